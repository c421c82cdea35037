#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

// The rule texts of recurring edits (RRULE values without "RRULE:"). Parts
// are kept in their order; empty parts go.
namespace RecurringEditsRules {

// The value of the rule's last `key` part (upper-case key), or an empty text.
QString value(const QString& rule, QLatin1String key);

// The rule ending at `until` (written in UTC, a local time as the floating
// time it is): UNTIL replaced in its place or appended, COUNT dropped.
QString clipRruleWithUntil(const QString& rule, const QDateTime& until);

// The rule with the value of each `key` part (upper-case key) replaced by
// `change` of it; an empty result drops the part.
QString replaced(
    const QString& rule, QLatin1String key, const std::function<QString(const QString&)>& change);

// The day parts of the rule moved along with its occurrence on `from` that
// moved to `to` (dates of the series' own time representation), so that it
// lands there and the other occurrences follow by the same rule:
// - the plain weekdays of a daily or weekly rule shift by the days moved;
// - a monthly or yearly rule's BYMONTHDAY and BYDAY entries name their day in
//   the moved occurrence's month (a yearly BYDAY without BYMONTH: its year),
//   move with it and are named again where they land: counted from the same
//   end while they stay in that month, from the end they entered by when they
//   cross into the next or the previous one, and BYMONTH follows the months
//   crossed. So the 15th becomes the 16th, the second Tuesday moved a day the
//   second Wednesday (or the third, where the second Tuesday is the 14th), the
//   last day (-1) moved a day later the 1st, the last Friday the last
//   Saturday (or the first Saturday, where that Friday ends its month). Days
//   that not every month has stay as RFC 5545 reads them: the 31st moved a
//   day later becomes the 1st of every month, the 15th moved to the 29th
//   skips short Februaries. An entry naming no day of the moved occurrence's
//   month (a 31st in April, a fifth Monday) moves as in a month that has it.
QString withDaysMoved(const QString& rule, QDate from, QDate to);

} // namespace RecurringEditsRules
