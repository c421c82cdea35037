/*
 * Sets up a calendar-sync test that needs no outside server: a fake cloud listening locally, a
 * real client signed in to it, and a fresh store reached through the hub's repositories. open()
 * has to succeed before the helpers below are used, since it creates the hub and the client they
 * dereference. Tests then seed rows on the device side or on the server side, run a sync or a
 * calendar-list pull, and compare the stored rows and the request log with what they expect.
 */
#pragma once

#include "ical/ICalParser.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "platform/StateHub.h"
#include "platform/orvoaccount/ApiClient.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/StorageFixture.h"
#include "storage/TaskRepository.h"
#include "support/CloudHub.h"
#include "support/FakeCloud.h"
#include "support/MemorySecretStore.h"
#include "support/RunReports.h"
#include "sync/cloud/ConflictResolutionService.h"
#include "sync/cloud/SyncClient.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The signals of one calendar run.
// A fake cloud with the users "ada@example.org" and "bob@example.org", an
// account client signed in as Ada (1 s request timeout), and a fresh store
// with the device's cloud account.
struct CloudFixture
{
    // A plain constexpr literal, so static objects in the tests can be built from it regardless of
    // the order in which statics are initialised.
    static constexpr const char* kAccountId = "personal-local-account";
    static inline const QString kAda = QStringLiteral("ada@example.org");
    static inline const QString kBob = QStringLiteral("bob@example.org");
    static inline const QString kPassword = QStringLiteral("correct horse");

    // Members are destroyed in reverse order, so the client and the hub go before the store and
    // the cloud. The hub holds a pointer to store.database and must not outlive it; keep the two
    // smart pointers below the objects they use.
    MemorySecretStore secrets;
    FakeCloud cloud;
    StorageFixture store;
    std::unique_ptr<CloudHub> hub;
    std::unique_ptr<OrvoAccount::Client> account;

    // Returns false as soon as listening, opening the store, signing in or inserting the account
    // fails, so a test should check the result and stop there.
    bool open()
    {
        cloud.addUser(kAda, kPassword);
        cloud.addUser(kBob, kPassword);
        if (!cloud.listen() || !store.open())
            return false;
        // Built after store.open() has succeeded, because the hub works on that database from here
        // on.
        hub = std::make_unique<CloudHub>(&store.database);
        OrvoAccount::ClientConfig config;
        config.authServiceUrl = cloud.authUrl().toString();
        config.realm = QStringLiteral("orvessa");
        config.clientId = QStringLiteral("test-client");
        config.tokenStoreAppId = QStringLiteral("org.example.calendar.cloudtest");
        account = std::make_unique<OrvoAccount::Client>(config);
        account->api()->setBaseUrl(cloud.apiUrl());
        account->setRequestTimeout(1000);
        account->initialize();
        // The spy has to exist before login() is called. It records emissions from its
        // construction on, and wait() then runs the event loop for up to 5 s until the reply
        // arrives.
        QSignalSpy signedIn(account->auth(), &OrvoAccount::AuthClient::loginSucceeded);
        account->auth()->login(kAda, kPassword);
        if (!signedIn.wait(5000))
            return false;
        return addAccount(QString::fromLatin1(kAccountId), false);
    }

    OrvoAccount::ApiClient* api() const { return account->api(); }

    // Returns whether the row was stored. The id doubles as the name, and `excluded` marks an
    // account that sync must leave out.
    bool addAccount(const QString& id, bool excluded)
    {
        Account record;
        record.id = id;
        record.name = id;
        record.type = QLatin1String(AccountType::Orvessa);
        record.exclude_from_sync = excluded;
        record.created_at = record.updated_at = Clock::now();
        return hub->accounts()->insert(record);
    }

    // Stores a calendar with sync enabled, named after its id, under the fixture's own account
    // unless another is given.
    Calendar addCalendar(const QString& id, const QString& url,
        const QString& accountId = QString::fromLatin1(kAccountId))
    {
        Calendar calendar;
        calendar.id = id;
        calendar.account_id = accountId;
        calendar.url = url;
        calendar.name = id;
        calendar.sync_enabled = true;
        calendar.created_at = calendar.updated_at = Clock::now();
        hub->calendars()->insert(calendar);
        // Read back, so the caller compares against what the store holds and not the struct filled
        // in above. The row must exist, because the optional is dereferenced unchecked.
        return *hub->calendars()->getById(id);
    }

    // An unknown id gives a default-constructed Calendar, not an error. To test that a calendar is
    // gone, ask the repository's getById() instead.
    Calendar calendar(const QString& id) const
    {
        return hub->calendars()->getById(id).value_or(Calendar());
    }

    // A row as the event editor stores a new one: pending, with no server data.
    Event addPending(const QString& calendarId, const QString& uid, const QString& title,
        const QString& raw = QString())
    {
        Event event;
        // The row id comes from the uid alone: uid "a" gives "a-row", whatever the calendar. Use
        // different uids when adding rows to several calendars.
        event.id = uid + QStringLiteral("-row");
        event.calendar_id = calendarId;
        event.uid = uid;
        event.title = title;
        event.start_time = QDateTime(QDate(2024, 6, 3), QTime(9, 0), Qt::UTC);
        event.end_time = event.start_time.addSecs(3600);
        // The generated text matches the columns: it starts at 09:00 UTC on 3 June 2024 and lasts
        // PT1H, the 3600 s added above. A caller that passes its own `raw` has to keep the two in
        // step itself.
        event.raw_icalendar
            = raw.isEmpty() ? vcalendar(uid, title, QStringLiteral("20240603T090000Z")) : raw;
        event.sync_status = QStringLiteral("pending");
        hub->events()->insert(event);
        return *hub->events()->getById(event.id);
    }

    // A task as the task editor stores a new one: pending, with no server data.
    Task addPendingTask(const QString& calendarId, const QString& uid, const QString& title)
    {
        Task task;
        task.id = uid + QStringLiteral("-task");
        task.calendar_id = calendarId;
        task.uid = uid;
        task.title = title;
        // Serialised after uid and title are set, so the text carries them; the status that
        // follows is a column of the row.
        task.raw_icalendar = ICalParser::serializeTaskToVCalendar(task);
        task.sync_status = QStringLiteral("pending");
        hub->tasks()->insert(task);
        return *hub->tasks()->getById(task.id);
    }

    // Finds the row by uid, calendar and recurrence id, then reads it again by its row id. An
    // empty recurrence id is the default; nullopt means there is no such row.
    std::optional<Event> row(const QString& calendarId, const QString& uid,
        const QString& recurrenceId = QString()) const
    {
        const std::optional<Event> found
            = hub->events()->getByUidAndRecurrenceId(uid, calendarId, recurrenceId);
        return found ? hub->events()->getById(found->id) : std::nullopt;
    }

    // A text as another program sends it, written by hand.
    static QString vcalendar(const QString& uid, const QString& summary, const QString& start,
        const QString& extra = QString())
    {
        // The four values go in with one arg() call, so a "%1" inside a summary is not replaced in
        // turn. `extra` sits directly before END:VEVENT and therefore has to be whole lines, each
        // ending in \r\n. Nothing is escaped.
        return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n"
                              "BEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:20240101T000000Z\r\n"
                              "DTSTART:%3\r\nDURATION:PT1H\r\nSUMMARY:%2\r\n%4"
                              "END:VEVENT\r\nEND:VCALENDAR\r\n")
            .arg(uid, summary, start, extra);
    }

    // What another device of Ada's stores on the server.
    QString serverEvent(const QString& calendarId, const QString& uid, const QString& summary,
        const QString& extra = QString(), const QString& recurrenceId = QString())
    {
        // The id ends in "-other", so it differs from the "-row" id addPending() gives the same
        // uid: the two sides share the uid but not the row id.
        QJsonObject body = { { QStringLiteral("id"), uid + QStringLiteral("-other") },
            { QStringLiteral("uid"), uid }, { QStringLiteral("title"), summary },
            { QStringLiteral("raw_icalendar"),
                vcalendar(uid, summary, QStringLiteral("20240603T090000Z"), extra) } };
        // The key is left out for an ordinary event instead of being sent as an empty string.
        if (!recurrenceId.isEmpty())
            body.insert(QStringLiteral("recurrence_id"), recurrenceId);
        return cloud.storeEvent(kAda, calendarId, body);
    }

    RunOutcome sync(Orvessa::SyncClient& client, const Calendar& calendar, int milliseconds = 10000)
    {
        return awaitRun(client, calendar, milliseconds);
    }

    // Uses a new client for the run, so nothing held in a client object carries over to the next
    // call; what persists is in the store and the cloud. Use the overload above to keep one client
    // across runs.
    RunOutcome sync(const QString& calendarId)
    {
        Orvessa::SyncClient client(hub.get(), api(), nullptr);
        return sync(client, calendar(calendarId));
    }

    // One calendar-list pull: the counts of every calendarListPulled it sent.
    QList<int> pullList()
    {
        Orvessa::SyncClient client(hub.get(), api(), nullptr);
        // Connected before the pull starts, so no emission is missed. If none comes within 10 s
        // the returned list is empty, which a test sees as a wrong count.
        QSignalSpy pulled(&client, &Orvessa::SyncClient::calendarListPulled);
        client.pullCalendarList();
        pulled.wait(10000);
        QTest::qWait(20); // a second one would come meanwhile
        QList<int> counts;
        for (const QList<QVariant>& signal : std::as_const(pulled))
            counts.append(signal.first().toInt());
        return counts;
    }

    // The API requests logged from `from` on, as "METHOD target" with the
    // target below the API base, escapes kept.
    QStringList requests(qsizetype from = 0) const
    {
        // The length of the API base path, cut from the front of each target: with a base path of
        // four characters, "/api/calendars/W1" is listed as "/calendars/W1".
        const qsizetype base = cloud.apiUrl().path().size();
        QStringList lines;
        const QList<FakeCloud::Logged> logged = cloud.apiRequests();
        for (qsizetype i = from; i < logged.size(); ++i)
            lines.append(QString::fromLatin1(logged[i].method) + u' '
                + QString::fromLatin1(logged[i].target.mid(base)));
        return lines;
    }
    // Take this before an action and pass it to requests() to see just the requests that the
    // action caused.
    qsizetype logged() const { return cloud.apiRequests().size(); }
};
