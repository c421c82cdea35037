/*
 * Turns a line of typed text into a stored event, to-do or reminder, or into an unsaved event for
 * a preview. commit() runs store(), which parses the text, picks a calendar, builds the item with
 * its iCalendar text and inserts it through the task or event repository; the first step that
 * fails sets a Refusal and yields an empty id. preview() shares the parser, the calendar choice
 * and buildSeed() but writes nothing.
 */
#include "app/QuickAdd.h"

#include "app/AppState.h"
#include "ical/ICalParser.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/NLParser.h"
#include "model/Task.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/TaskRepository.h"

#include <QCoreApplication>
#include <QUuid>

namespace {

// The quoted Z is printed as it stands and converts nothing, so a time must be in UTC before it is
// formatted with this.
const QLatin1String kUtcFormat("yyyyMMdd'T'HHmmss'Z'");
const QLatin1String kDateFormat("yyyyMMdd");
const QLatin1String kPending("pending");

using QuickAdd::Refusal;

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Whether the item may go into `calendar`: never a read-only one, and a to-do
// or reminder only where tasks are held.
bool canHold(const Calendar& calendar, bool isTask)
{
    return !calendar.is_read_only && (!isTask || calendar.supportsTasks());
}

// The hint when it names a live calendar that can hold the item; otherwise the
// first default, else the first visible, else the first of those that can, in
// the repository's order. Empty, with `why` set, when none can.
QString pickCalendarId(AppState* appState, const QString& calendarHint, bool isTask, Refusal& why)
{
    if (!appState || !appState->calendars()) {
        why = Refusal::NoCalendar;
        return {};
    }
    CalendarRepository* calendars = appState->calendars();
    // The hint is a wish, not a demand: an unknown, read-only or unsuitable calendar falls through
    // to the general choice without a refusal.
    if (!calendarHint.isEmpty()) {
        const std::optional<Calendar> hinted = calendars->getById(calendarHint);
        if (hinted && canHold(*hinted, isTask))
            return hinted->id;
    }
    const QList<Calendar> all = calendars->getAll();
    const Calendar* firstVisible = nullptr;
    const Calendar* first = nullptr;
    bool anyWritable = false;
    for (const Calendar& calendar : all) {
        // Noted before unfit calendars are skipped, so that the refusal below can tell calendars
        // that are all read-only from writable ones that hold no tasks.
        anyWritable = anyWritable || !calendar.is_read_only;
        if (!canHold(calendar, isTask))
            continue;
        // A default ends the search at once, even when hidden. One that cannot hold the item was
        // skipped above: with A hidden, B visible and C a read-only default, B is picked.
        if (calendar.is_default)
            return calendar.id;
        if (!firstVisible && calendar.is_visible)
            firstVisible = &calendar;
        if (!first)
            first = &calendar;
    }
    if (firstVisible)
        return firstVisible->id;
    if (first)
        return first->id;
    // An event fits in any writable calendar, so NoTaskCalendar can come up only for a to-do or
    // reminder.
    why = all.isEmpty() ? Refusal::NoCalendar
        : anyWritable   ? Refusal::NoTaskCalendar
                        : Refusal::NoWritableCalendar;
    return {};
}

// The event's own iCalendar text. An all-day event keeps its local dates as
// DATE values, so it lands on the same days in every time zone.
QString buildMinimalIcs(const Event& event)
{
    QString out = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                 "PRODID:-//Orvessa//Calendar Desktop//EN\r\nBEGIN:VEVENT\r\n");
    out += QLatin1String("UID:") + event.uid + QLatin1String("\r\n");
    out += QLatin1String("DTSTAMP:") + Clock::now().toString(kUtcFormat) + QLatin1String("\r\n");
    out += QLatin1String("SUMMARY:") + ICalParser::encodeText(event.title) + QLatin1String("\r\n");
    const bool hasEnd = event.end_time && event.end_time->isValid();
    if (event.is_all_day) {
        // DTEND as a DATE is exclusive, so it must lie past the first day: a start on 20300305
        // with no end, or with an end on that same day, gives 20300306.
        const QDate first = event.start_time.date();
        const QDate end
            = hasEnd && event.end_time->date() > first ? event.end_time->date() : first.addDays(1);
        out += QLatin1String("DTSTART;VALUE=DATE:") + first.toString(kDateFormat)
            + QLatin1String("\r\nDTEND;VALUE=DATE:") + end.toString(kDateFormat)
            + QLatin1String("\r\n");
    } else {
        // A timed event without a valid end gets a DTEND equal to its DTSTART, which makes it an
        // event of no length.
        const QString start = event.start_time.toUTC().toString(kUtcFormat);
        out += QLatin1String("DTSTART:") + start + QLatin1String("\r\nDTEND:")
            + (hasEnd ? event.end_time->toUTC().toString(kUtcFormat) : start)
            + QLatin1String("\r\n");
    }
    if (!event.related_to_uid.isEmpty())
        out += QLatin1String("RELATED-TO;RELTYPE=PARENT:") + event.related_to_uid
            + QLatin1String("\r\n");
    out += QLatin1String("END:VEVENT\r\nEND:VCALENDAR\r\n");
    return out;
}

QString titleOf(const QString& text, const NLParser::ParsedEvent& parsed)
{
    // When the parser leaves no title, the whole typed text stands in, so an item is not stored
    // without one.
    return parsed.title.isEmpty() ? text.trimmed() : parsed.title;
}

// The event `text` describes in `calendarId`; with `assignIds` also its
// identifiers, timestamps and iCalendar text, ready to store.
Event buildSeed(const QString& text, const NLParser::ParsedEvent& parsed, const QString& calendarId,
    bool assignIds)
{
    Event event;
    if (text.trimmed().isEmpty())
        return event;
    event.title = titleOf(text, parsed);
    event.start_time = parsed.start;
    event.end_time = parsed.end;
    event.is_all_day = parsed.allDay;
    event.timezone = QStringLiteral("UTC");
    event.calendar_id = calendarId;
    event.status = QLatin1String(EventStatus::Confirmed);
    event.sync_status = kPending;
    if (assignIds) {
        event.id = newId();
        event.uid = event.id;
        event.created = Clock::now();
        event.last_modified = event.created;
        event.sequence = 0;
        // The iCalendar text comes last because it copies the uid, title and times set before it.
        event.raw_icalendar = buildMinimalIcs(event);
    }
    return event;
}

// A to-do or, with `isReminder`, a set-and-forget reminder. A parsed time is
// the due moment of either. A date without time makes a to-do due on that day
// as a date-only value, and a reminder due at 09:00 that day. A reminder with a
// due moment fires then.
Task buildTaskSeed(const QString& text, const NLParser::ParsedEvent& parsed,
    const QString& calendarId, bool isReminder)
{
    Task task;
    task.id = newId();
    task.uid = task.id;
    task.calendar_id = calendarId;
    task.title = titleOf(text, parsed);
    task.item_type = QLatin1String(isReminder ? "reminder" : "task");
    task.status = QLatin1String(TaskStatus::NeedsAction);
    task.categories = parsed.tags;
    // A time wins over allDay. With neither, the task gets no due date, and a reminder then gets
    // no alarm either.
    if (parsed.hasTime) {
        task.due_date = parsed.start;
        task.due_is_date_only = false;
    } else if (parsed.allDay) {
        QDateTime due = parsed.start;
        due.setTime(isReminder ? QTime(9, 0) : QTime(0, 0));
        task.due_date = due;
        task.due_is_date_only = !isReminder;
    }
    if (isReminder && task.due_date) {
        // Zero minutes before puts the alarm on the due moment itself: a reminder for a bare date,
        // due at 09:00, fires at 09:00.
        Reminder atDue;
        atDue.task_id = task.id;
        atDue.minutes_before = 0;
        task.reminders.append(atDue);
    }
    task.created = Clock::now();
    task.last_modified = task.created;
    task.sequence = 0;
    task.sync_status = kPending;
    task.raw_icalendar = ICalParser::serializeTaskToVCalendar(task);
    return task;
}

QString store(AppState* appState, const QString& text, const QString& calendarHint, Refusal& why)
{
    if (text.trimmed().isEmpty()) {
        why = Refusal::EmptyText;
        return {};
    }
    // The reference moment is local, so that it carries the user's own day: 23:30 UTC on the 4th
    // is already 01:30 on the 5th at UTC+2.
    const NLParser::ParsedEvent parsed = NLParser::parse(text, Clock::now().toLocalTime());
    if (!parsed.start.isValid()) {
        why = Refusal::InvalidDate;
        return {};
    }
    const bool isTask = parsed.isReminder || parsed.isTask;
    const QString calendarId = pickCalendarId(appState, calendarHint, isTask, why);
    // pickCalendarId() has set `why` by now. Past this point appState is not null, since a null
    // one yields no calendar; the inserts below rely on that.
    if (calendarId.isEmpty())
        return {};

    QString id;
    bool stored = false;
    if (isTask) {
        const Task task = buildTaskSeed(text, parsed, calendarId, parsed.isReminder);
        id = task.id;
        stored = appState->tasks() && appState->tasks()->insert(task);
    } else {
        const Event event = buildSeed(text, parsed, calendarId, true);
        id = event.id;
        stored = appState->events() && appState->events()->insert(event);
    }
    if (!stored) {
        why = Refusal::StoreFailed;
        return {};
    }
    return id;
}

} // namespace

namespace QuickAdd {

QString commit(
    AppState* appState, const QString& text, const QString& calendarHint, Refusal* refusal)
{
    Refusal why = Refusal::None;
    const QString id = store(appState, text, calendarHint, why);
    if (refusal)
        *refusal = why;
    return id;
}

Event preview(AppState* appState, const QString& text, const QString& calendarHint)
{
    if (text.trimmed().isEmpty())
        return Event();
    const NLParser::ParsedEvent parsed = NLParser::parse(text, Clock::now().toLocalTime());
    Refusal unused = Refusal::None;
    // The calendar is chosen as for an event even when the text describes a to-do, so it can
    // differ from the one commit() picks. When none can be picked, the preview simply has an empty
    // calendar id.
    return buildSeed(text, parsed, pickCalendarId(appState, calendarHint, false, unused), false);
}

QString refusalMessage(Refusal refusal)
{
    // Without a default label a compiler can warn about a Refusal added without a message; the
    // return after the switch covers values outside the enum.
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::EmptyText:
        return QCoreApplication::translate("QuickAdd", "Type what to add first.");
    case Refusal::InvalidDate:
        return QCoreApplication::translate(
            "QuickAdd", "That date does not exist; nothing was added.");
    case Refusal::NoCalendar:
        return QCoreApplication::translate(
            "QuickAdd", "There is no calendar to add to; add a calendar first.");
    case Refusal::NoWritableCalendar:
        return QCoreApplication::translate(
            "QuickAdd", "Every calendar is read-only; nothing was added.");
    case Refusal::NoTaskCalendar:
        return QCoreApplication::translate(
            "QuickAdd", "No writable calendar can hold tasks; nothing was added.");
    case Refusal::StoreFailed:
        return QCoreApplication::translate("QuickAdd", "The item could not be saved.");
    }
    return {};
}

} // namespace QuickAdd
