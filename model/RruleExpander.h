#pragma once

#include "model/Event.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

// Expands recurring events. Understands the recurrence-rule subset that the
// editor and the providers write: FREQ DAILY, WEEKLY, MONTHLY and YEARLY with
// INTERVAL, COUNT, UNTIL, BYDAY and (MONTHLY only) BYMONTHDAY; every other rule
// part is ignored.
//
// Recurrence dates (`recurrence_dates`) add occurrences and exception dates
// (`exception_dates`) remove them. Both are JSON arrays of texts: "yyyyMMdd"
// names the occurrence on that date at the series' time of day,
// "yyyyMMddTHHmmssZ" an instant, and "yyyyMMddTHHmmss" a wall-clock time of
// the series' own zone; of a period ("start/end" or "start/duration") the
// start counts. UNTIL reads the same way, a bare date standing for the whole
// of that day in the series' zone. An all-day series' dates are calendar
// dates: a UTC time names the date it is a local midnight of (midnightDate);
// its UNTIL is the date written, of a UTC time too, so that its last day is
// the same in every zone. Blanks around rule parts and list entries are
// allowed ("BYDAY=MO, TU").
//
// All arithmetic happens on the wall clock of the series start's own time
// representation (UTC, a fixed offset, a zone, or local time), so a zoned or
// local series keeps its time of day across clock changes. A timed event whose
// `timezone` holds a zone's definition (TimeZones::isDefinition) uses that
// zone's rules instead, whatever form its start has, and its occurrences carry
// the offset they have there. Local time is read through the system zone
// resolved once, never through the C library: the occurrences of a local-time
// series carry that zone (same wall-clock times).
namespace RruleExpander {

// A range as instants, converted once for expanding many events over it:
// [fromMs, toMs); an invalid start reaches back without limit, an invalid end
// makes the range empty.
struct Range
{
    qint64 fromMs = 0;
    qint64 toMs = 0;
    bool valid = false;
};

Range rangeOf(const QDateTime& rangeStart, const QDateTime& rangeEnd);

// True for an event that expands into occurrences: it has a rule or recurrence
// dates.
bool isRecurring(const Event& event);

// True for the master of a series: a recurring event that is no override (it
// has no recurrence id). The one test of "is this a series" for the views, the
// cards and the edit paths, so a series of recurrence dates alone is one too.
bool isSeriesMaster(const Event& event);

// The calendar date whose local midnight in some zone (they run from UTC−12
// to UTC+14) is the UTC time `utc`: a time before 10:00 is the midnight of its
// own date, one after 12:00 that of the next. In between both can be:
// `preferred` decides when it is one of them, else the more widely used zones
// (Hawaii at 10:00, New Zealand, Fiji and Tonga after it). An all-day series'
// occurrence written as such a time (an exception date, an override's
// recurrence id) so keeps its date when the zone changes.
QDate midnightDate(const QDateTime& utc, QDate preferred = {});

// The occurrences of `event` that overlap [rangeStart, rangeEnd), ascending by
// start; a zero-length one at the range start belongs to it. A recurring event
// gives one copy of itself per occurrence, differing only in start_time,
// end_time and recurrence_id (the UTC start, "yyyyMMddTHHmmssZ"). The series
// start is an occurrence only when the rule names it: a start on a day that
// BYDAY (or a monthly BYMONTHDAY) leaves out is skipped and not counted, as
// python-dateutil does. Each occurrence lasts the series'
// duration: whole days of wall-clock time when the series' end lies whole days
// after its start (so it keeps its time of day across a clock change),
// otherwise the exact length, and one hour when the series has no end. An
// event that does not recur gives itself when it overlaps the range.
//
// COUNT counts every start of the rule from the series start on, also those
// before the range and the excluded ones; recurrence dates do not count. The
// work is bounded, not the years a series may run: generation jumps close to
// the range and takes at most 10000 starts from there.
QList<Event> expand(const Event& event, const QDateTime& rangeStart, const QDateTime& rangeEnd);
// With `zone`, the times of a timed series' occurrences are made in that
// zone (the same instants), for a caller that shows them there: one
// conversion less per time than making and then converting them.
QList<Event> expand(const Event& event, const Range& range, const QTimeZone* zone = nullptr);

// What expand gives of a recurring event, without the copies: each
// occurrence's start and end instant and the date it starts on in the series'
// own time representation (an all-day series' calendar date), ascending. Its
// recurrence id is the UTC form of the start to the second. Nothing for an
// event that does not recur.
struct Occurrence
{
    qint64 startMs;
    qint64 endMs;
    qint64 julianDay;
};
QList<Occurrence> occurrences(const Event& event, const Range& range);
// The recurrence id expand() gives the occurrence that starts at `startMs`.
QString recurrenceId(qint64 startMs);

} // namespace RruleExpander
