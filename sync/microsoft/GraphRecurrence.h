#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// Converts between Graph's "recurrence" object (a "pattern" and a "range")
// and the RRULE value text an event holds ("FREQ=WEEKLY;BYDAY=MO,WE"). What
// goes out either means on Graph exactly what the rule means here or is
// refused with a reason: a series Graph would repeat differently, or refuse
// with HTTP 400, is never sent.
namespace Microsoft::GraphRecurrence {

// The rule of a Graph recurrence; empty when it has no pattern of a type
// known here. Weekday positions ("relativeMonthly", "relativeYearly") read as
// ordinal BYDAY entries, a week start other than Monday as WKST.
QString parseRecurrenceRule(const QJsonObject& recurrence);

struct Built
{
    // {"pattern": …, "range": …}; empty for an empty rule or a refused one.
    QJsonObject recurrence;
    // Why Graph cannot hold the rule, for a message about the event; empty
    // when it can.
    QString refusal;
};

// The Graph recurrence of `rrule` for a series starting at `start`, which
// must be the wall-clock time in the event's own zone: the weekday of a bare
// WEEKLY, the day of a bare MONTHLY, the range's start date and the last
// date an UNTIL allows are all read there. Invalid values read as the
// expander reads them (an INTERVAL that is no number is 1); parts Graph has
// no form for (a BYMONTHDAY list, BYSETPOS, an ordinal other than 1 to 4 and
// -1, BYDAY on a yearly rule, an hourly rule, ...) give a refusal.
Built buildRecurrence(const QString& rrule, const QDateTime& start, bool allDay);

} // namespace Microsoft::GraphRecurrence
