#pragma once

#include <QString>

// Short English phrases for stored recurrence rules and reminder offsets,
// translated through the "RruleFormat" (weekday names) and "QObject" contexts.
namespace RruleFormat {

// The sentence for an RRULE value (without the property name), e.g.
// "Every 2 weeks · Mon, Wed, Fri"; empty for an empty rule. Reads FREQ,
// INTERVAL, BYDAY, BYMONTHDAY, COUNT and UNTIL, and ignores every other key.
QString humanReadable(const QString& rrule);

// "At time of event", "15 min before", "1 hour(s) before", "2 day(s) before";
// a negative offset is after the start: "15 min after the start".
QString humanReadableReminder(int minutes);

} // namespace RruleFormat
