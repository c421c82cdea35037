#pragma once

#include "model/Event.h"
#include "storage/RecurringEditScope.h"

#include <QDateTime>
#include <QList>

#include <optional>

class EventRepository;

// Carries a drag or resize of one occurrence of a recurring event into the
// stored rows, as far as the chosen scope reaches. Every row written is
// "pending" with a stored iCalendar text that agrees with it; each scope
// writes all its rows or none.
namespace RecurringEdits {

// `master` is the stored series master (a rule, recurrence dates or both) as read by id (with its
// reminders and attendees), `oldStart` the occurrence's start before the change, `newStart` and
// `newEnd` its new times.
// - ThisEvent: a new override row replaces that one occurrence.
// - ThisAndFollowing: the series ends before the occurrence and a new series
//   (what the old one still owed: the remaining COUNT or the UNTIL, exception
//   and recurrence dates, overrides, reminders and attendees) carries on from
//   the new time. At the series' first occurrence this is the same as
//   AllOccurrences.
// - AllOccurrences: the master moves, and takes the new duration when
//   `newEnd` is set; its exception and recurrence dates, UNTIL and the
//   recurrence ids of its overrides move with it.
// Both move the rule's day parts with the occurrence (RecurringEditsRules::
// withDaysMoved): it lands where it was dropped. Where a monthly rule then no
// longer names the moved series start, the series starts at the rule's
// occurrence in that month.
// True when the change was stored; false when nothing was written: cancelled
// or unknown scope, no repository, no recurring master, invalid times or a
// failed write.
bool apply(EventRepository* repository, const Event& master, const QDateTime& oldStart,
    const QDateTime& newStart, const std::optional<QDateTime>& newEnd, RecurringEditScope scope);

// The overrides (of one series) whose occurrence is at or after `from`: an
// all-day one by the date it names.
QList<Event> overridesFrom(const QList<Event>& overrides, const QDateTime& from);

// `master` ending before its occurrence at `from`: its rule gets an UNTIL
// just before it and its recurrence dates from `from` on go; the rest is as
// it was (the stored text is not brought in step).
Event endedBefore(Event master, const QDateTime& from);

// The text naming `master`'s timed occurrence at `start`, as a recurrence id or an
// exception date: UTC, or the wall-clock time for a floating series.
QString formatRecurrenceId(const Event& master, const QDateTime& start);

} // namespace RecurringEdits
