#pragma once

#include "model/Event.h"

#include <QDateTime>
#include <QList>

// Expands recurring events. Understands the recurrence-rule subset that the
// editor and the providers write: FREQ DAILY, WEEKLY, MONTHLY and YEARLY with
// INTERVAL, COUNT, UNTIL, BYDAY and (MONTHLY only) BYMONTHDAY; every other rule
// part is ignored. Exception dates (a JSON array of "yyyyMMdd" or
// "yyyyMMddTHHmmss[Z]" texts) remove occurrences; recurrence dates are not used.
namespace RruleExpander {

// The occurrences of `event` that overlap [rangeStart, rangeEnd), ascending by
// start. A recurring event gives one copy of itself per occurrence, differing
// only in start_time, end_time (start plus the series duration, one hour when
// the series has no end) and recurrence_id (the UTC start, "yyyyMMddTHHmmssZ").
// An event without a rule gives itself when it overlaps the range.
//
// Generation always starts at the series start, so COUNT and the cap of 10000
// starts also count the starts before the range and the excluded ones.
QList<Event> expand(const Event& event, const QDateTime& rangeStart, const QDateTime& rangeEnd);

} // namespace RruleExpander
