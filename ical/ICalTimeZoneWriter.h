#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>

// The one VTIMEZONE writer. Every text the program writes with a TZID holds
// the VTIMEZONE of that zone, so that other readers get the same instants as
// we do: the event writer, the in-place update of stored texts, the event
// forms and the CalDAV push all go through here.
namespace ICalTimeZoneWriter {

// The VTIMEZONE component (CRLF lines, folded, ending in CRLF) of `zone` under
// the name `tzid` (empty: the zone's id) for every time from `from` on: the
// change in force at `from`, each later change until the zone settles on a
// yearly rule, and that rule as an RRULE, so times in any later year read
// right. Empty for an invalid zone.
QString component(const QTimeZone& zone, const QDateTime& from, const QString& tzid = QString());

// `text` (one VCALENDAR) with a VTIMEZONE added for every TZID that it names
// and does not define, when the name is a zone we trust or a Windows zone
// name (each covers the earliest time written with it), or the TZID of one of
// `definitions` (VTIMEZONE blocks, added as they are). The new components go
// before the calendar's first component. A TZID that names none of these was
// read as local time: it is dropped, so that its times go floating. Every
// other line stays as it is. A text without VCALENDAR comes back unchanged.
QString addMissing(const QString& text, const QStringList& definitions = {});

} // namespace ICalTimeZoneWriter
