/*
 * Drives a CalDAV sync client against a calendar in a fresh local database and gathers what the
 * run reported. A test opens a SyncFixture, adds local rows, calls runSync(), and reads the result
 * back through row() and storedCalendar(). device() works on the calendar from outside, through a
 * Python script in a process of its own. The fixture's account and calendar members stay as they
 * were inserted, so what a run writes shows only in what is read back from the hub.
 */
#pragma once

#include "RepositoryHub.h"
#include "ical/ICalParser.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "sync/caldav/CalDavSyncClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <limits>

// For waits that only a hang would outlast: the test's own timeout ends it.
constexpr int kNoDeadline = std::numeric_limits<int>::max();

// The signals of one CalDAV run.
struct SyncOutcome
{
    bool finished = false; // exactly one terminal report came
    bool completed = false;
    // Stays -1 without a completion, which tells a failed run from one that completed with 0.
    int count = -1;
    QString reason;
    QList<int> progress;
};

inline SyncOutcome runSync(CalDavSyncClient& client, const Calendar& calendar,
    const QString& user = QString(), const QString& password = QString(),
    const QString& serverUrl = QString(), int milliseconds = 60000)
{
    // The spies must exist before syncCalendar() is called: signals emitted during that call count
    // too, and the start is checked as soon as it returns.
    QSignalSpy started(&client, &CalDavSyncClient::calendarSyncStarted);
    QSignalSpy progress(&client, &CalDavSyncClient::calendarSyncProgress);
    QSignalSpy completed(&client, &CalDavSyncClient::calendarSyncCompleted);
    QSignalSpy failed(&client, &CalDavSyncClient::calendarSyncFailed);
    client.syncCalendar(
        calendar, serverUrl.isEmpty() ? calendar.url : serverUrl, user, password, QString());
    SyncOutcome outcome;
    // The start has to be announced once, before syncCalendar() returns. Otherwise the default
    // outcome comes back at once, with finished false.
    if (started.size() != 1)
        return outcome;
    // Running out of time only warns; with no report at all, finished then stays false.
    if (!QTest::qWaitFor([&] { return completed.size() + failed.size() > 0; }, milliseconds))
        qWarning("no report within %d ms", milliseconds);
    // A second report would come from the same turn of the event loop.
    QTest::qWait(10);
    // One completion plus one failure makes 2, so finished is false although completed is true and
    // reason is filled. Check finished as well as completed.
    outcome.finished = completed.size() + failed.size() == 1;
    outcome.completed = completed.size() == 1;
    if (!completed.isEmpty())
        outcome.count = completed.first().at(1).toInt();
    if (!failed.isEmpty())
        outcome.reason = failed.first().at(1).toString();
    for (const QList<QVariant>& step : std::as_const(progress))
        outcome.progress.append(step.at(1).toInt());
    return outcome;
}

// A hub over a fresh database with one CalDAV account and one calendar at `url`.
struct SyncFixture : HubFixture
{
    Account account;
    Calendar calendar;

    bool open(
        const QString& url, const QString& components = QStringLiteral("[\"VEVENT\",\"VTODO\"]"))
    {
        if (!HubFixture::open())
            return false;
        account.id = QStringLiteral("account-1");
        account.name = QStringLiteral("Radicale");
        account.type = QString::fromLatin1(AccountType::CalDAV);
        account.server_url = url;
        account.username = QStringLiteral("alice");
        account.created_at = Clock::now();
        account.updated_at = account.created_at;
        calendar.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        calendar.account_id = account.id;
        calendar.url = url;
        calendar.name = QStringLiteral("Work");
        calendar.supported_components = components;
        calendar.created_at = Clock::now();
        calendar.updated_at = calendar.created_at;
        // The account goes in first because the calendar row carries its id; if that insert fails,
        // no calendar is inserted.
        return hub->accounts()->insert(account) && hub->calendars()->insert(calendar);
    }

    // Dereferences the lookup, so the calendar row must still be in the database.
    Calendar storedCalendar() const { return *hub->calendars()->getById(calendar.id); }

    // As after a run cut short: the next run reads the whole calendar again.
    bool forgetChangeTag()
    {
        // Starts from the stored row, not from the calendar member, so that whatever earlier runs
        // wrote to the other fields survives the update.
        Calendar stored = storedCalendar();
        stored.ctag.clear();
        return hub->calendars()->update(stored);
    }

    // A new local event as an editor stores it: pending, with its own text.
    Event addLocalEvent(const QString& uid, const QString& title, const QDateTime& start)
    {
        Event event;
        event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        event.uid = uid;
        event.calendar_id = calendar.id;
        event.title = title;
        event.start_time = start;
        event.end_time = start.addSecs(3600);
        event.sync_status = QStringLiteral("pending");
        // Serialized after the title and times are set, so the text agrees with the columns. A
        // field changed below this line would be missing from the text.
        event.raw_icalendar = ICalParser::serializeEventToVCalendar(event);
        hub->events()->insert(event);
        return event;
    }

    Task addLocalTask(const QString& uid, const QString& title)
    {
        Task task;
        task.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        task.uid = uid;
        task.calendar_id = calendar.id;
        task.title = title;
        task.sync_status = QStringLiteral("pending");
        task.raw_icalendar = ICalParser::serializeTaskToVCalendar(task);
        hub->tasks()->insert(task);
        return task;
    }

    std::optional<Event> row(const QString& uid, const QString& recurrenceId = QString()) const
    {
        const std::optional<Event> found
            = hub->events()->getByUidAndRecurrenceId(uid, calendar.id, recurrenceId);
        // The first lookup only supplies the id; the row returned is the one read by that id.
        return found ? hub->events()->getById(found->id) : std::nullopt;
    }
};

// Runs tests/sync/caldav/caldav_device.py, another device on the calendar.
inline QByteArray device(const QStringList& arguments, bool* ok = nullptr)
{
    // With the variable unset the path becomes /sync/caldav/caldav_device.py, and the script is
    // not found.
    const QString script = qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
        + QStringLiteral("/sync/caldav/caldav_device.py");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList { script } + arguments);
    // Radicale stores thousands of new items slowly on a busy machine.
    const bool done = python.waitForFinished(-1) && python.exitCode() == 0;
    // Also reached when python3 cannot be started, as waitForFinished() then returns false. The
    // message takes the first argument, so the list must not be empty.
    if (!done)
        qWarning().noquote() << "caldav_device.py" << arguments.first()
                             << "failed:" << python.readAllStandardError();
    if (ok)
        *ok = done;
    // Whatever was printed is returned after a failure too, so only ok tells the two apart.
    return python.readAllStandardOutput();
}
