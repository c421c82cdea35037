#pragma once

#include "model/Event.h"
#include "model/FilterEngine.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QTimeZone>

#include <functional>
#include <optional>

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
//
// With `zone` (the machine's zone), every timed event comes with its times
// in that zone: the occurrences as RruleExpander::expand makes them, every
// other row through showTimesIn.
QList<Event> expand(const QList<Event>& events, const QDateTime& rangeStart,
    const QDateTime& rangeEnd, const QTimeZone* zone = nullptr);
// expand() with each master's occurrences from `occurrencesOf`, which gives
// what RruleExpander::expand(master, rangeOf(rangeStart, rangeEnd), zone)
// gives: for occurrences made ahead on other threads (ExpansionAhead).
using Occurrences = std::function<QList<Event>(const Event& master)>;
QList<Event> expand(const QList<Event>& events, const QDateTime& rangeStart,
    const QDateTime& rangeEnd, const QTimeZone* zone, const Occurrences& occurrencesOf);

// Whether expand() makes occurrences of `row`: a recurring row that is no
// override.
bool isMaster(const Event& row);
// Whether `time` is given in `zone`.
bool isIn(const QDateTime& time, const QTimeZone& zone);
// `time` as the wall clock of `zone`, the machine's zone, shows it: a local
// time is rebuilt in the zone, a time in the zone stays as it is.
QDateTime shownIn(const QDateTime& time, const QTimeZone& zone);
// A timed event's start and end through shownIn, only those not in the zone
// yet written; all-day dates stay as stored.
void showTimesIn(Event& event, const QTimeZone& zone);

// The first shown event of a day: its own colour (empty when it has none)
// and its calendar.
struct DayStart
{
    QString color;
    QString calendarId;
};

// What expand() and FilterEngine::apply with `rules` give of `events`, by
// the day each shown event starts on, for the days of the range (the local
// dates from rangeStart's up to rangeEnd's, rangeStart being a local time):
// the first event of each day in their order, without a copy of any
// occurrence. A day is an all-day event's date as stored, a timed event's
// local date.
QHash<QDate, DayStart> firstStarts(const QList<Event>& events, const QDateTime& rangeStart,
    const QDateTime& rangeEnd, const FilterEngine::CompiledRules& rules);

// The day an override of an all-day series stands for: that of its
// recurrence id, a date, a floating date-time, or the UTC form of local
// midnight in whatever zone the device that read it had; where two days can
// be, the one the row itself starts on.
std::optional<QDate> overriddenDay(const Event& row);

// Whether `series` is timed and in local time: its occurrences are wall-clock
// times in whatever zone the machine has, and its instances are named by
// floating recurrence ids ("yyyyMMddTHHmmss").
bool isFloating(const Event& series);

// What names the occurrence a row stands for within its series, the same
// however its recurrence id was written: a date ("yyyyMMdd") for an all-day
// row or a date-form id, the UTC form of a floating id's wall-clock time here,
// the recurrence id itself otherwise (empty for a master or a single event).
QString instanceKey(const Event& row);

} // namespace EventExpansion
