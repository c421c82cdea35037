#pragma once

#include "ical/WrittenZone.h"
#include "model/Event.h"

#include <QDateTime>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <optional>

// The lines the writers build from a record: times in the event's own zone,
// exception and extra dates, the instance's RECURRENCE-ID and the rule.
// Shared by the whole-text writer and the in-place update of stored texts.
namespace ICalWriterLines {

// The zone an event's times are written in: the zone of its start, else its
// `timezone` when that names a zone we trust or holds a zone's definition, else
// floating when its stored text gives its start as a floating time (no "Z",
// no TZID that names a zone). UTC for all-day events and UTC.
WrittenZone eventZone(const Event& event);

// "NAME;VALUE=DATE:yyyyMMdd" from the stored date as it is, else "NAME" with
// the time in `zone`.
QString dateTimeLine(
    QLatin1String name, const QDateTime& t, bool dateOnly, const WrittenZone& zone);

// One line per entry of a stored date list (exception_dates, recurrence_dates):
// dates as dates, instants in `zone`, a wall-clock time of the series' own
// zone as it is.
QStringList dateListLines(QLatin1String name, const QString& json, const WrittenZone& zone);

// The RECURRENCE-ID of an instance: an all-day series names its instances by
// date, a zoned one by the wall-clock time in its zone, a floating one by its
// floating time.
QString recurrenceIdLine(const Event& event, const WrittenZone& zone);

// "RRULE:" and `rule` with its UNTIL in the start's value type, as RFC 5545
// requires: a date for an all-day series; for a floating one a floating time;
// for another timed one the UTC time, where a bare date is the end of that day
// and a floating time one of the series' zone. Blanks around list entries are
// dropped ("BYDAY=MO, TU" is written "BYDAY=MO,TU").
QString ruleLine(const QString& rule, bool dateOnly, const WrittenZone& zone);

// The earliest time an event's text names (start, instance, dates), from
// which its VTIMEZONE must cover the zone.
QDateTime earliestTime(const Event& event);

// The day an all-day series' instance stands for, from its stored recurrence
// id: a date, or the UTC form of local midnight read in whatever zone the
// reading device had (zones run from UTC-12 to UTC+14). `startDay` is the
// instance's own start date and decides where both days are possible.
QDate instanceDay(const QString& recurrenceId, QDate startDay);

bool isOverride(const Event& event);
// iCalendar names an instance by its series' UID and its RECURRENCE-ID.
QString textUid(const Event& event);
bool isValidTime(const std::optional<QDateTime>& t);

} // namespace ICalWriterLines
