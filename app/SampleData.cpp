/*
 * Fills the database with a fixed set of sample rows and takes them out again. load makes the
 * account first, then the calendars that point to it, then the events and tasks that point to the
 * calendars, adding up what it inserts. Every row has a fixed id and is skipped when that id is
 * already there, so load can run repeatedly and fills only the gaps. clear finds the rows by the
 * same ids, deletes them with its own SQL in one transaction and then notifies listeners.
 */
#include "app/SampleData.h"

#include "app/AppState.h"
#include "ical/ICalParser.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "model/Task.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/RepositorySql.h"
#include "storage/TaskRepository.h"
#include "storage/TransactionGuard.h"

#include <QStringList>

#include <optional>

namespace SampleData {

namespace {

// Later runs know their rows by these stored ids. clear spells the account id and the prefixes out
// again inside its SQL, so a change here needs the same change there.
const QString kSampleAccountId = QStringLiteral("sample-account");
const QString kSampleEventPrefix = QStringLiteral("sample-event-");
const QString kSampleTaskPrefix = QStringLiteral("sample-task-");
const QString kSampleCalPrefix = QStringLiteral("sample-cal-");
const QString kProdId = QStringLiteral("PRODID:-//Orvessa//Calendar Desktop//EN");
const QString kCrLf = QStringLiteral("\r\n");

struct SampleCalendar
{
    const char* id;
    const char* name;
    const char* color;
};

// Ids are kSampleCalPrefix followed by the suffix.
const SampleCalendar kCalendars[] = {
    { "work", "Work", "#1565C0" },
    { "personal", "Personal", "#2E7D32" },
    { "family", "Family", "#E65100" },
    { "birthdays", "Birthdays", "#6A1B9A" },
};

// kSampleCalPrefix must stay defined above these, as objects of one source file are initialised in
// the order of their definitions. The suffixes must match kCalendars.
const QString kWork = kSampleCalPrefix + QLatin1String("work");
const QString kPersonal = kSampleCalPrefix + QLatin1String("personal");
const QString kFamily = kSampleCalPrefix + QLatin1String("family");

// The hour and minute are wall-clock time in the user's own zone, so a 9:00 sample appears at 9:00
// wherever the program runs.
QDateTime atTime(QDate date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute), Qt::LocalTime);
}

// Converts to UTC first, since the final Z declares UTC: 06:30 in a zone two hours ahead gives a
// stamp ending in T043000Z. The quotes in the pattern keep T and Z as plain letters.
QString utcStamp(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// Reads the uid, title, times, texts and rule, so addEvent must set these before the call.
QString minimalEventIcs(const Event& event)
{
    QStringList lines { QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"), kProdId,
        QStringLiteral("BEGIN:VEVENT"), QStringLiteral("UID:") + event.uid,
        QStringLiteral("SUMMARY:") + ICalParser::encodeText(event.title) };
    // All-day bounds are written as local dates. The seeds hold local midnight, which in a zone
    // ahead of UTC still falls on the previous UTC day, so a UTC date would be one day early.
    // DTEND names the first day after the event.
    if (event.is_all_day) {
        const QString form = QStringLiteral("yyyyMMdd");
        lines << QStringLiteral("DTSTART;VALUE=DATE:")
                + event.start_time.toLocalTime().toString(form);
        if (event.end_time)
            lines << QStringLiteral("DTEND;VALUE=DATE:")
                    + event.end_time->toLocalTime().toString(form);
    } else {
        lines << QStringLiteral("DTSTART:") + utcStamp(event.start_time);
        if (event.end_time)
            lines << QStringLiteral("DTEND:") + utcStamp(*event.end_time);
    }
    if (!event.location.isEmpty())
        lines << QStringLiteral("LOCATION:") + ICalParser::encodeText(event.location);
    if (!event.description.isEmpty())
        lines << QStringLiteral("DESCRIPTION:") + ICalParser::encodeText(event.description);
    // Not encoded like the texts above: the semicolons and commas in a rule such as
    // FREQ=WEEKLY;BYDAY=MO,WE,FR are its syntax and must stay bare.
    if (!event.recurrence_rule.isEmpty())
        lines << QStringLiteral("RRULE:") + event.recurrence_rule;
    lines << QStringLiteral("END:VEVENT") << QStringLiteral("END:VCALENDAR");
    return lines.join(kCrLf) + kCrLf;
}

// The status is upper-cased because iCalendar writes its status values in capitals, whatever case
// the model keeps.
QString minimalTaskIcs(const Task& task)
{
    QStringList lines { QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"), kProdId,
        QStringLiteral("BEGIN:VTODO"), QStringLiteral("UID:") + task.uid,
        QStringLiteral("SUMMARY:") + ICalParser::encodeText(task.title),
        QStringLiteral("STATUS:") + task.status.toUpper() };
    // In iCalendar priority 0 means that none is set, so leaving the line out says the same.
    if (task.priority > 0)
        lines << QStringLiteral("PRIORITY:") + QString::number(task.priority);
    if (task.due_date)
        lines << QStringLiteral("DUE:") + utcStamp(*task.due_date);
    lines << QStringLiteral("END:VTODO") << QStringLiteral("END:VCALENDAR");
    return lines.join(kCrLf) + kCrLf;
}

// True when the account was found or inserted; load stops on false. An account found without the
// sync exclusion gets it back, while settings such as its name and colour stay as they are.
bool ensureSampleAccount(AppState* state)
{
    AccountRepository* accounts = state->accounts();
    if (std::optional<Account> existing = accounts->getById(kSampleAccountId)) {
        if (!existing->exclude_from_sync) {
            existing->exclude_from_sync = true;
            existing->updated_at = Clock::now();
            accounts->update(*existing);
        }
        return true;
    }
    Account account;
    account.id = kSampleAccountId;
    account.name = QStringLiteral("Sample Data");
    account.type = QLatin1String(AccountType::Orvessa);
    account.enabled = true;
    account.exclude_from_sync = true;
    account.color = QStringLiteral("#9E9E9E");
    account.sync_interval_minutes = 0;
    account.created_at = account.updated_at = Clock::now();
    return accounts->insert(account);
}

// Returns how many calendars were new. One that fails to insert is not counted and does not stop
// the others. The account must exist first, because each calendar carries its id.
int ensureSampleCalendars(AppState* state)
{
    const QDateTime now = Clock::now();
    int inserted = 0;
    for (const SampleCalendar& sample : kCalendars) {
        const QString id = kSampleCalPrefix + QLatin1String(sample.id);
        if (state->calendars()->getById(id))
            continue;
        Calendar calendar;
        calendar.id = id;
        calendar.account_id = kSampleAccountId;
        calendar.url = QStringLiteral("local://calendar/") + id;
        calendar.name = QString::fromLatin1(sample.name);
        calendar.color = QString::fromLatin1(sample.color);
        calendar.timezone = QStringLiteral("UTC");
        calendar.is_visible = true;
        // Writable, so users can put their own entries here; clear deletes those together with the
        // calendar.
        calendar.is_read_only = false;
        calendar.is_default = false;
        calendar.sync_enabled = false;
        calendar.created_at = calendar.updated_at = now;
        if (state->calendars()->insert(calendar))
            ++inserted;
    }
    return inserted;
}

// One row of the table in load, filled by position: the order of the fields here is the order of
// the values there. allDay comes last with a default, so timed rows can leave it out.
struct EventSeed
{
    QString suffix;
    QString calendarId;
    QString title;
    QDateTime start;
    QDateTime end;
    QString location;
    QString description;
    QString rule;
    bool allDay = false;
};

// Raises the counter only when the insert succeeds. An event already stored keeps its old times,
// so a load on a later day does not move it to the new today.
void addEvent(AppState* state, const EventSeed& seed, int* counter)
{
    const QString id = kSampleEventPrefix + seed.suffix;
    if (state->events()->getById(id))
        return;
    Event event;
    event.id = id;
    event.calendar_id = seed.calendarId;
    event.uid = id;
    event.title = seed.title;
    event.start_time = seed.start;
    event.end_time = seed.end;
    event.is_all_day = seed.allDay;
    event.location = seed.location;
    event.description = seed.description;
    event.recurrence_rule = seed.rule;
    event.timezone = QStringLiteral("UTC");
    event.status = QLatin1String(EventStatus::Confirmed);
    event.created = event.last_modified = Clock::now();
    event.sync_status = QStringLiteral("synced");
    event.raw_icalendar = minimalEventIcs(event);
    if (state->events()->insert(event))
        ++*counter;
}

void addTask(AppState* state, const QString& suffix, const QString& calendarId,
    const QString& title, std::optional<QDateTime> due, int priority, bool completed, int* counter)
{
    const QString id = kSampleTaskPrefix + suffix;
    if (state->tasks()->getById(id))
        return;
    const QDateTime now = Clock::now();
    Task task;
    task.id = id;
    task.calendar_id = calendarId;
    task.uid = id;
    task.title = title;
    task.due_date = due;
    task.priority = priority;
    task.status = QLatin1String(completed ? TaskStatus::Completed : TaskStatus::NeedsAction);
    // A completed task also gets its percentage and completion time, so that the fields agree. The
    // time is that of the load, not the due date.
    if (completed) {
        task.percent_complete = 100;
        task.completed_date = now;
    }
    task.created = task.last_modified = now;
    task.sync_status = QStringLiteral("synced");
    task.raw_icalendar = minimalTaskIcs(task);
    if (state->tasks()->insert(task))
        ++*counter;
}

} // namespace

// On an empty database a full run returns 30: 4 calendars, 18 events and 8 tasks. Rows are
// inserted one by one with no transaction around them here, so a failure midway leaves the earlier
// rows in place and the next load tries the missing ones again.
int load(AppState* state)
{
    if (!ensureSampleAccount(state))
        return 0;
    int count = ensureSampleCalendars(state);

    // Read once, so all offsets count from the same day even if midnight passes during the load.
    // timed(-1, 15, 0) is yesterday at 15:00.
    const QDate today = Clock::today();
    const auto day = [today](int offset) { return today.addDays(offset); };
    const auto timed = [&](int offset, int h, int m) { return atTime(day(offset), h, m); };
    const auto midnight = [&](int offset) { return atTime(day(offset), 0, 0); };

    // Ends are exclusive: midnight(6) to midnight(9) covers days 6, 7 and 8, and midnight(0) to
    // midnight(1) is today alone. Each suffix must be unique, as addEvent would pass over the
    // second of two equal ones.
    const EventSeed events[] = {
        { QStringLiteral("yesterday-retro"), kWork, QStringLiteral("Sprint retrospective"),
            timed(-1, 15, 0), timed(-1, 16, 0), {},
            QStringLiteral("Review what went well and what to improve"), {} },
        { QStringLiteral("today-deadline"), kWork, QStringLiteral("Project Phoenix deadline"),
            midnight(0), midnight(1), {}, QStringLiteral("Final submission for Project Phoenix"),
            {}, true },
        { QStringLiteral("today-run"), kPersonal, QStringLiteral("Morning run"), timed(0, 6, 30),
            timed(0, 7, 15), {}, {}, {} },
        { QStringLiteral("today-standup"), kWork, QStringLiteral("Team standup"), timed(0, 9, 0),
            timed(0, 9, 30), {}, {}, QStringLiteral("FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR") },
        { QStringLiteral("today-design"), kWork, QStringLiteral("Design review"), timed(0, 10, 30),
            timed(0, 11, 30), {}, QStringLiteral("Review new dashboard mockups with design team"),
            {} },
        { QStringLiteral("today-lunch"), kPersonal, QStringLiteral("Lunch with Priya"),
            timed(0, 12, 0), timed(0, 13, 0), QStringLiteral("Saffron Table - Market St"), {}, {} },
        { QStringLiteral("today-sprint"), kWork, QStringLiteral("Sprint planning"), timed(0, 14, 0),
            timed(0, 15, 30), {}, QStringLiteral("Plan next sprint priorities and assignments"),
            {} },
        { QStringLiteral("today-yoga"), kPersonal, QStringLiteral("Yoga class"), timed(0, 17, 30),
            timed(0, 18, 30), QStringLiteral("Lotus Loft Yoga"), {},
            QStringLiteral("FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE,FR") },
        { QStringLiteral("today-date"), kFamily, QStringLiteral("Date night"), timed(0, 19, 0),
            timed(0, 21, 0), QStringLiteral("Chez Margaux"), {}, {} },
        { QStringLiteral("tom-client"), kWork, QStringLiteral("Client presentation"),
            timed(1, 10, 0), timed(1, 11, 0), QStringLiteral("Conference Room B"),
            QStringLiteral("Q1 progress presentation for Northwind Logistics"), {} },
        { QStringLiteral("tom-dentist"), kPersonal, QStringLiteral("Dentist appointment"),
            timed(1, 14, 0), timed(1, 15, 0), QStringLiteral("Dr. Alvarez Dental Care"), {}, {} },
        { QStringLiteral("d2-1on1"), kWork, QStringLiteral("1:1 with manager"), timed(2, 11, 0),
            timed(2, 11, 30), {}, {}, QStringLiteral("FREQ=WEEKLY") },
        { QStringLiteral("d2-pickup"), kFamily, QStringLiteral("Pick up kids"), timed(2, 15, 45),
            timed(2, 16, 15), QStringLiteral("Hawthorne Elementary"), {},
            QStringLiteral("FREQ=WEEKLY;BYDAY=MO,WE,FR") },
        { QStringLiteral("d3-bookclub"), kPersonal, QStringLiteral("Book club"), timed(3, 19, 0),
            timed(3, 21, 0), QStringLiteral("Downtown Library"), {},
            QStringLiteral("FREQ=MONTHLY;BYDAY=1TH") },
        { QStringLiteral("d5-happy-hour"), kWork, QStringLiteral("Happy hour"), timed(5, 17, 0),
            timed(5, 19, 0), QStringLiteral("The Copper Still"), {}, {} },
        { QStringLiteral("d5-birthday"), kFamily, QStringLiteral("Mia's birthday party"),
            timed(5, 15, 0), timed(5, 18, 0), QStringLiteral("42 Oak Street"),
            QStringLiteral("Bring a wrapped gift and swimsuit"), {} },
        { QStringLiteral("d2-redeye"), kPersonal,
            QStringLiteral("Red-eye to Tokyo (multi-day timed)"), timed(2, 21, 30), timed(4, 6, 15),
            QStringLiteral("SFO → NRT"), {}, {} },
        { QStringLiteral("d6-conf"), kWork, QStringLiteral("DevSummit 2026 (multi-day all-day)"),
            midnight(6), midnight(9), QStringLiteral("Harbor Convention Center"),
            QStringLiteral("Three-day conference, badge required"), {}, true },
    };
    for (const EventSeed& seed : events)
        addEvent(state, seed, &count);

    addTask(state, QStringLiteral("review-mockups"), kWork, QStringLiteral("Review design mockups"),
        timed(1, 17, 0), 5, false, &count);
    addTask(state, QStringLiteral("q1-report"), kWork, QStringLiteral("Prepare Q1 report"),
        timed(-2, 17, 0), 2, false, &count);
    addTask(state, QStringLiteral("anniversary"), kFamily,
        QStringLiteral("Book restaurant for anniversary"), timed(7, 17, 0), 4, false, &count);
    addTask(state, QStringLiteral("buy-gift"), kFamily, QStringLiteral("Buy birthday gift for Mom"),
        timed(14, 17, 0), 3, false, &count);
    addTask(state, QStringLiteral("dentist-followup"), kPersonal,
        QStringLiteral("Schedule dentist follow-up"), timed(12, 12, 0), 8, false, &count);
    // With no due date and priority 0, its iCalendar text has neither a DUE nor a PRIORITY line.
    addTask(state, QStringLiteral("buy-milk"), kPersonal, QStringLiteral("Buy milk"), std::nullopt,
        0, false, &count);
    addTask(state, QStringLiteral("renew-license"), kPersonal,
        QStringLiteral("Renew driver's license"), timed(30, 17, 0), 5, false, &count);
    addTask(state, QStringLiteral("old-completed"), kWork, QStringLiteral("File expense report"),
        timed(-3, 17, 0), 5, true, &count);
    return count;
}

// Returns 0 on failure and also when there was nothing to delete. A sample event moved to another
// calendar is still found by its id, and a user's own entry in a sample calendar by its
// calendar_id.
int clear(AppState* state)
{
    // Children before their rows, as the foreign keys require: the rows under
    // the sample events and the events and tasks a user added to a sample
    // calendar (a task's reminders go with it). Only the records are counted.
    const QString sampleEvents = QStringLiteral(
        "SELECT id FROM events WHERE id LIKE 'sample-event-%' OR calendar_id LIKE 'sample-cal-%'");
    // The flag tells whether a statement's rows count towards the result. The first three
    // statements find their rows through the events table, so they must run before the events go;
    // the account goes last, after the calendars that point to it.
    const QList<std::pair<QString, bool>> statements {
        { QStringLiteral("DELETE FROM reminders WHERE event_id IN (%1)").arg(sampleEvents), false },
        { QStringLiteral("DELETE FROM attendees WHERE event_id IN (%1)").arg(sampleEvents), false },
        { QStringLiteral("DELETE FROM attachments WHERE event_id IN (%1)").arg(sampleEvents),
            false },
        { QStringLiteral("DELETE FROM events WHERE id LIKE 'sample-event-%' "
                         "OR calendar_id LIKE 'sample-cal-%'"),
            true },
        { QStringLiteral("DELETE FROM tasks WHERE id LIKE 'sample-task-%' "
                         "OR calendar_id LIKE 'sample-cal-%'"),
            true },
        { QStringLiteral("DELETE FROM calendars WHERE id LIKE 'sample-cal-%'"), true },
        { QStringLiteral("DELETE FROM accounts WHERE id = 'sample-account'"), true },
    };
    // All or nothing: a failure leaves every sample row in place.
    QSqlDatabase& db = state->database()->db();
    TransactionGuard tx(db);
    if (!RepositorySql::begun(tx, "SampleData::clear failed:"))
        return 0;
    int removed = 0;
    for (const auto& [sql, counted] : statements) {
        // A negative count means the statement failed. Returning here leaves the transaction
        // uncommitted, so earlier deletions do not stand and 0 is the right total even if removed
        // has grown.
        const int rows = RepositorySql::execCount(db, sql, {}, "SampleData::clear failed:");
        if (rows < 0)
            return 0;
        if (counted)
            removed += rows;
    }
    if (!RepositorySql::commit(tx, "SampleData::clear failed:"))
        return 0;
    // The SQL above bypassed the repositories' own methods, so their listeners are told here, and
    // only after the commit, when a fresh read shows the final state.
    Q_EMIT state->calendars()->calendarsChanged();
    state->events()->notifyChanged(QString());
    state->tasks()->notifyChanged(QString());
    return removed;
}

} // namespace SampleData
