#pragma once

#include "model/VTimeZoneRules.h"

#include <QString>
#include <QTimeZone>

// Which platform zone a VTIMEZONE stands for, when its TZID names none. The
// zone must have the definition's offsets and changes in every year the
// events span; among those that do, the first of these wins:
// 1. an id the definition names itself: its X-LIC-LOCATION, or the TZID
//    written with other separators ("Europe_Berlin", "US-Eastern");
// 2. the zone of the Windows zone the TZID names (CLDR, through Qt);
// 3. a zone whose city the TZID names ("(UTC+07:00) Bangkok, Hanoi" gives
//    Asia/Bangkok), the default zone of a Windows zone first, else the first
//    city in the text;
// 4. the default zone of a Windows zone with those rules: those the TZID
//    names first ("(UTC) Coordinated Universal Time" names "UTC"), then those
//    that cover more places ("Eastern Standard Time" before "US Eastern
//    Standard Time");
// 5. the machine's zone.
// Since the chosen id is what gets stored and sent, other programs then show
// a zone that users know. None of them: the definition's own rules are used.
namespace IanaZoneChoice {

QTimeZone choose(const VTimeZoneRules& rules, const QString& tzid, const QString& location,
    int firstYear, int lastYear);

} // namespace IanaZoneChoice
