#pragma once

#include "model/Event.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>

class AppState;

// What every calendar view shows: the active View's calendars, the stored
// events of a range for them, expanded into occurrences and filtered by the
// enabled rules, with the colour of each calendar. Every call reads the
// events again; the calendars and rules come from their repositories, which
// read them again after any write to their tables, so a view never shows
// stale data.
namespace ViewPipeline {

// The colour painted for an event whose own and calendar colour are empty or
// unreadable.
inline constexpr const char* kFallbackColor = "#4285F4";

struct Calendars
{
    QHash<QString, QString> colors; // every live calendar, visible or not
    QSet<QString> readOnlyIds; // events of these cannot be moved or deleted
};

struct Data
{
    QList<Event> events; // filtered, in expansion order
    QSet<QString> dimmedIds;
    int hiddenCount = 0;
    Calendars calendars;
};

// The calendar ids of the active View in its order; every visible calendar
// when the View lists none (or its list is unreadable); empty when no View
// has the active id. A soft-deleted View still counts.
QList<QString> resolveActiveCalendarIds(AppState* state);
// The same, but a missing View also means every visible calendar.
QList<QString> resolveCalendarIdsOrVisible(AppState* state);

// The stored week start, or the system locale's without a state hub.
Qt::DayOfWeek firstDayOfWeek(AppState* state);
// The first day of the week holding `date`; a date on `firstDay` starts its own.
QDate weekStart(QDate date, Qt::DayOfWeek firstDay);
QDate weekStartFor(QDate date, AppState* state);
// The first of 42 days: the week start of the first of `date`'s month.
QDate firstDayOfMonthGrid(QDate date, Qt::DayOfWeek firstDay);

// The system's zone, resolved once: a conversion through it costs no call
// of the C library, which re-reads /etc/localtime each time when TZ is unset.
// A system zone that is UTC all along is QTimeZone::utc().
const QTimeZone& localZone();
// `time` as the local wall clock shows it.
QDateTime toLocal(const QDateTime& time);
// A timed event's start and end through toLocal; all-day dates stay as stored.
void toLocalTimes(Event& event);
QList<Event> withLocalTimes(QList<Event> events);
// `date` at 00:00 local time.
QDateTime localMidnight(QDate date);

// Reads, expands and filters [from, to) over `calendarIds`; an empty list
// reads nothing. The times come in the local zone (toLocal), so painting
// and hit testing compare them without converting again.
Data loadEvents(
    AppState* state, const QList<QString>& calendarIds, const QDateTime& from, const QDateTime& to);
Calendars loadCalendars(AppState* state);
// The whole pipeline over `days` days from `first`, with the calendars.
Data load(AppState* state, QDate first, int days);
// What a year page paints of [first, end): per day, the colour of the first
// event load() would show starting on it (its own, else its calendar's),
// read and expanded to days only, without an event per occurrence.
QHash<QDate, QString> loadDayColors(AppState* state, QDate first, QDate end);
// Starts the store's read of what load(state, first, days) reads on a thread
// of its own, which also expands the rows and turns their times local, for a
// page that loads when it is first shown.
void prefetch(AppState* state, QDate first, int days);

// `event` with its stored reminders and attendees, which the views' read
// leaves out: for what shows or edits them (a card, the editor).
Event withChildren(AppState* state, const Event& event);

// Lets go of `events`. When nothing else holds them they are freed on a pool
// thread: freeing a week's thousands of events, each with its own strings
// and times, would cost the GUI thread milliseconds of a reload.
void releaseElsewhere(QList<Event>&& events);

// The events of `events` (times local) by the date they start on, each day
// in the grids' order: all-day events first, then by start instant, then by
// end instant (the shorter first; an event without an end ends at its
// start). The pointers point into `events`.
QHash<QDate, QList<const Event*>> byStartDay(const QList<Event>& events);
// `events` through withLocalTimes, then byStartDay over them: where the
// times are local already (the pipeline's), one pass reads each time once
// for both.
QHash<QDate, QList<const Event*>> localByStartDay(QList<Event>& events);

// The event's own colour, else its calendar's, else the fallback; a text
// that is no colour also gives the fallback.
QColor displayColor(const Event& event, const QHash<QString, QString>& calendarColors);
QColor parsedColor(const QString& text);

} // namespace ViewPipeline
