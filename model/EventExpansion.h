#pragma once

#include "model/Event.h"

#include <QDateTime>
#include <QList>
#include <QLoggingCategory>

// "calendar.expansion": debug lines about expansion, off unless logging rules
// enable them.
Q_DECLARE_LOGGING_CATEGORY(lcEventExpansion)

namespace EventExpansion {

// Turns the rows loaded for a range into the events to show there: single
// events as they are (not tested against the range), every recurring master
// (a row with a rule or recurrence dates) replaced by its occurrences in
// [rangeStart, rangeEnd), an occurrence with an override row replaced by that
// row. An override matches by its recurrence id; one of an all-day series by
// the date it names, in whatever form and zone it was written. Overrides that
// replace no occurrence come last unless they are cancelled: instances moved
// into the range, or rows whose master is not in the input. An override shows
// only where its own times meet the range: one moved out of it replaces its
// occurrence with nothing here.
//
// Order: singles in input order, then each master's occurrences master by
// master, then the leftover overrides in input order.
QList<Event> expand(
    const QList<Event>& events, const QDateTime& rangeStart, const QDateTime& rangeEnd);

} // namespace EventExpansion
