/*
 * Tests the invitation service on a real database, with the clock fixed and fake Google and Graph
 * servers in place of the providers. init() builds the database, the hub, the service and a set of
 * accounts and calendars anew for each test function; tests then add events and read them back
 * through snapshot() or answer them with respond(). An answer on a CalDAV calendar is written to
 * the stored row at once, while one on a Google or Microsoft calendar reaches the row after the
 * provider has confirmed it. The tests at the end check the text and word conversions of Rsvp on
 * their own.
 */
#include "ical/ICalParser.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "platform/StateHub.h"
#include "services/invitations/Rsvp.h"
#include "services/invitations/Service.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/StorageFixture.h"
#include "support/FakeGoogle.h"
#include "support/FakeGraph.h"
#include "support/MemorySecretStore.h"
#include "sync/google/AuthService.h"
#include "sync/google/SyncClient.h"
#include "sync/microsoft/AuthService.h"
#include "sync/microsoft/SyncClient.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

// The tests measure their times from this moment, Monday 10 June 2024 at 12:00 UTC, so what is new
// and what is past does not depend on the day they run.
const QDateTime kNow(QDate(2024, 6, 10), QTime(12, 0), Qt::UTC);
const QString kMe = QStringLiteral("me@example.org");

// A hub with the stores the invitations read.
class InvitationHub : public StateHub
{
public:
    // The repositories are children of the hub and use the database without owning it, so the
    // database has to outlive the hub.
    explicit InvitationHub(Database* database)
    {
        m_database = database;
        m_accounts = new AccountRepository(database, this);
        m_calendars = new CalendarRepository(database, this);
        m_events = new EventRepository(database, this);
    }
};

QString fixtureScript()
{
    // The directory comes from the environment, so CALENDAR_TEST_SOURCE_DIR has to be set by
    // whoever starts the test.
    return qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
        + QStringLiteral("/services/invitation_fixture.py");
}

// Runs the python3-icalendar helper; its output, or a null text on failure.
QString runFixture(const QStringList& arguments, const QString& input = QString())
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList { fixtureScript() } + arguments);
    // If Python is missing this returns a null text, as does a failing script, so callers have to
    // check the result before using it.
    if (!python.waitForStarted(10000))
        return QString();
    python.write(input.toUtf8());
    // Closing the channel gives the script its end of input; a script that reads to the end would
    // otherwise wait until the timeout.
    python.closeWriteChannel();
    // A run longer than 30 seconds counts as a failure, just like an exit code other than 0. The
    // script's error output goes to the log so that the reason is visible.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qWarning().noquote() << python.readAllStandardError();
        return QString();
    }
    // Trimming removes the final line break, so the result can be compared with a plain string.
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

Attendee attendee(const QString& email, const QString& status)
{
    Attendee a;
    a.email = email;
    a.status = status;
    return a;
}

} // namespace

class TestInvitations : public QObject
{
    Q_OBJECT

private:
    // No secret store of this machine is asked.
    MemorySecretStore secrets;
    // These three build on each other from top to bottom: the hub holds a pointer to the database
    // in the store, and the service a pointer to the hub. cleanup() therefore releases them in
    // reverse.
    std::unique_ptr<StorageFixture> store;
    std::unique_ptr<InvitationHub> hub;
    std::unique_ptr<Invitations::Service> service;

    bool addAccount(const QString& id, const QString& type, const QString& username)
    {
        Account account;
        account.id = id;
        account.name = id;
        account.type = type;
        account.username = username;
        // Both timestamps take the fixed moment, so stored rows are the same on each run.
        account.created_at = account.updated_at = kNow;
        return hub->accounts()->insert(account);
    }
    bool addCalendar(const QString& id, const QString& accountId, bool visible = true)
    {
        Calendar calendar;
        calendar.id = id;
        calendar.account_id = accountId;
        // The URL is a placeholder built from the id. The Google test replaces it with a calendar
        // address, while the Graph test creates its event under this very URL.
        calendar.url = QStringLiteral("https://dav.example.org/") + id;
        calendar.name = id;
        calendar.is_visible = visible;
        calendar.created_at = calendar.updated_at = kNow;
        return hub->calendars()->insert(calendar);
    }
    // An hour-long event from `startHours` hours after now.
    bool addInvite(const QString& id, const QString& calendarId, int startHours,
        const QList<Attendee>& attendees, const QString& status = QStringLiteral("confirmed"))
    {
        // The id also serves as uid and title, so the lists of ids in the tests read like
        // descriptions of the cases.
        Event event;
        event.id = event.uid = id;
        event.calendar_id = calendarId;
        event.title = id;
        // A negative number of hours puts the event in the past. The widening to qint64 comes
        // before the multiplication, so the product is formed in 64 bits.
        event.start_time = kNow.addSecs(qint64(startHours) * 3600);
        event.end_time = event.start_time.addSecs(3600);
        event.status = status;
        event.attendees = attendees;
        event.raw_icalendar = QStringLiteral("");
        return hub->events()->insert(event);
    }
    // Keeps the order of the events, so a comparison with its result checks the sorting too.
    static QStringList ids(const QList<Event>& events)
    {
        QStringList result;
        for (const Event& event : events)
            result.append(event.id);
        return result;
    }

private Q_SLOTS:
    void init()
    {
        // The clock is set before the service is created, so the service never sees the real time.
        Clock::setFixedNow(kNow);
        store = std::make_unique<StorageFixture>();
        QVERIFY(store->open());
        hub = std::make_unique<InvitationHub>(&store->database);
        service = std::make_unique<Invitations::Service>(hub.get(), nullptr);
        // The capital letters are intended: the address has to match attendees and userEmails()
        // regardless of case.
        QVERIFY(addAccount(
            QStringLiteral("dav"), QStringLiteral("caldav"), QStringLiteral("Me@Example.org")));
        QVERIFY(addAccount(QStringLiteral("google"), QStringLiteral("google"),
            QStringLiteral("me@gmail.example")));
        QVERIFY(addAccount(
            QStringLiteral("ms"), QStringLiteral("microsoft"), QStringLiteral("me@work.example")));
        QVERIFY(addCalendar(QStringLiteral("work"), QStringLiteral("dav")));
        // This calendar is invisible, which is what keeps its invitation out of both lists in
        // sortsInvitationsIntoNewAndPast().
        QVERIFY(addCalendar(QStringLiteral("hidden"), QStringLiteral("dav"), false));
        QVERIFY(addCalendar(QStringLiteral("gcal"), QStringLiteral("google")));
        QVERIFY(addCalendar(QStringLiteral("outlook"), QStringLiteral("ms")));
    }
    void cleanup()
    {
        // The service goes first because it uses the hub, then the hub because it uses the
        // database.
        service.reset();
        hub.reset();
        store.reset();
        // Gives the real time back, so that the fixed moment does not leak into what runs next.
        Clock::setFixedNow(std::nullopt);
    }

    void followsEventAndAccountChanges()
    {
        QSignalSpy changed(service.get(), &Invitations::Service::invitationsChanged);
        QVERIFY(addInvite(QStringLiteral("e1"), QStringLiteral("work"), 2, {}));
        QVERIFY(changed.wait(1000)); // after the store's coalescing
        // The count is kept instead of assuming 1, as the test does not depend on how many signals
        // one insert causes.
        const int afterEvent = int(changed.count());
        QVERIFY(
            addAccount(QStringLiteral("other"), QStringLiteral("caldav"), QStringLiteral("x@y.z")));
        // The account change has to be reported inside the insert call, since the event loop does
        // not run between the two lines, and it has to add exactly one signal.
        QCOMPARE(changed.count(), afterEvent + 1);
    }

    void sortsInvitationsIntoNewAndPast()
    {
        const QString needs = QStringLiteral("needs-action");
        // The first attendee has accepted but is someone else, so this answer must not count. The
        // second is the user, written in another case.
        const QList<Attendee> mine
            = { attendee(QStringLiteral("ana@example.com"), QStringLiteral("accepted")),
                  attendee(QStringLiteral("ME@example.org"), needs) };
        QVERIFY(addInvite(QStringLiteral("later"), QStringLiteral("work"), 48, mine));
        QVERIFY(addInvite(QStringLiteral("soon"), QStringLiteral("work"), 2, mine));
        // The status is compared without regard to case, and the address is the one of the Google
        // account, so each account's address counts as the user's.
        QVERIFY(addInvite(QStringLiteral("upper case"), QStringLiteral("gcal"), 5,
            { attendee(QStringLiteral("me@gmail.example"), QStringLiteral("NEEDS-ACTION")) }));
        QVERIFY(addInvite(QStringLiteral("accepted"), QStringLiteral("work"), 3,
            { attendee(kMe, QStringLiteral("accepted")) }));
        // It started 30 hours ago and ended 29 hours ago, so it can no longer be new and goes to
        // the past list although it was never answered.
        QVERIFY(addInvite(QStringLiteral("ended unanswered"), QStringLiteral("work"), -30, mine));
        QVERIFY(addInvite(QStringLiteral("hidden calendar"), QStringLiteral("hidden"), 2, mine));
        QVERIFY(addInvite(QStringLiteral("cancelled"), QStringLiteral("work"), 2, mine,
            QStringLiteral("cancelled")));
        QVERIFY(addInvite(QStringLiteral("not mine"), QStringLiteral("work"), 2,
            { attendee(QStringLiteral("ana@example.com"), needs) }));
        // 24 * 100 hours are 100 days, which puts the event at 2 March 2024. That is too old for
        // either list, while the series below, 14 days back, is still kept.
        QVERIFY(addInvite(QStringLiteral("too far back"), QStringLiteral("work"), -24 * 100, mine));
        // A series judged by its stored start, which lies in the past.
        Event series;
        series.id = series.uid = QStringLiteral("weekly");
        series.calendar_id = QStringLiteral("work");
        series.title = series.id;
        // The stored start is 27 May. With a weekly rule another occurrence would begin exactly
        // now, on 10 June, yet the series is expected among the past ones.
        series.start_time = kNow.addDays(-14);
        series.end_time = series.start_time.addSecs(1800);
        series.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
        series.attendees = { attendee(kMe, needs) };
        series.raw_icalendar = QStringLiteral("");
        QVERIFY(hub->events()->insert(series));
        // Without an end an invitation is judged by its start.
        Event noEnd = series;
        noEnd.id = noEnd.uid = QStringLiteral("no end, started");
        // The copy brings the weekly rule along, so it is cleared to leave a single event.
        noEnd.recurrence_rule.clear();
        // One minute past its start is enough to make it a past invitation, as there is no end
        // that could keep it current.
        noEnd.start_time = kNow.addSecs(-60);
        noEnd.end_time.reset();
        QVERIFY(hub->events()->insert(noEnd));

        const Invitations::InvitationsData data = service->snapshot();
        // New invitations come with the earliest start first: 2, 5 and 48 hours from now.
        QCOMPARE(ids(data.pending),
            QStringList(
                { QStringLiteral("soon"), QStringLiteral("upper case"), QStringLiteral("later") }));
        // Past and answered ones come with the latest start first: 3 hours ahead, 1 minute ago, 30
        // hours ago and 14 days ago. "accepted" is listed here although it lies in the future,
        // because an answer settles it.
        QCOMPARE(ids(data.responded),
            QStringList({ QStringLiteral("accepted"), QStringLiteral("no end, started"),
                QStringLiteral("ended unanswered"), QStringLiteral("weekly") }));
        QCOMPARE(service->pendingCount(), 3);
        QCOMPARE(service->userEmails(),
            QSet<QString>(
                { kMe, QStringLiteral("me@gmail.example"), QStringLiteral("me@work.example") }));
    }

    void noAddressNoInvitations()
    {
        // With a bare user name such as "me" no account supplies a mail address any more, so the
        // service cannot tell which attendee is the user.
        for (const Account& account : hub->accounts()->getAll()) {
            Account changed = account;
            changed.username = QStringLiteral("me");
            QVERIFY(hub->accounts()->update(changed));
        }
        QVERIFY(addInvite(QStringLiteral("soon"), QStringLiteral("work"), 2,
            { attendee(kMe, QStringLiteral("needs-action")) }));
        // The attendee would have matched the account set up by init(), so the empty result comes
        // from the changed user names.
        QCOMPARE(service->pendingCount(), 0);
        QVERIFY(service->snapshot().responded.isEmpty());
    }

    void answerGoesIntoTheStoredText()
    {
        // The start is written as 20240612T120000Z, two days ahead of the fixed now, so the
        // invitation is a new one.
        const QString text = runFixture({ QStringLiteral("write"),
            kNow.addDays(2).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")) });
        QVERIFY2(!text.isEmpty(), "python3-icalendar wrote no invitation");
        QList<Event> parsed = ICalParser::parse(text);
        QCOMPARE(parsed.size(), 1);
        Event invite = parsed.first();
        // The parsed event needs the id under which it is stored and the calendar it belongs to,
        // because the answer is applied to the row found by that id.
        invite.id = QStringLiteral("invite");
        invite.calendar_id = QStringLiteral("work");
        QVERIFY(hub->events()->insert(invite));
        // Read back from the database, so the later comparison is between two stored states and
        // not with the parser's result.
        const Event before = *hub->events()->getById(invite.id);
        QCOMPARE(ids(service->snapshot().pending), QStringList { invite.id });

        QSignalSpy changed(service.get(), &Invitations::Service::invitationsChanged);
        // The address is passed in capitals and still has to find the attendee line. For this
        // CalDAV account the row is written before the call returns.
        QVERIFY(
            service->respond(invite, QStringLiteral("ME@EXAMPLE.ORG"), QStringLiteral("accepted")));
        QVERIFY(changed.count() >= 1);

        const Event stored = *hub->events()->getById(invite.id);
        // The row is marked as changed here and not yet pushed.
        QCOMPARE(stored.sync_status, QStringLiteral("pending"));
        // An attendee's answer is no new revision of the event, so the sequence number must stay
        // as it was.
        QCOMPARE(stored.sequence, before.sequence);
        for (const Attendee& a : stored.attendees) {
            if (a.email == kMe)
                QCOMPARE(a.status, QStringLiteral("accepted"));
        }
        // A separate iCalendar library reads the stored text, so the check does not rely on the
        // program's own parser. The output has the user's answer first, then the fixed now as
        // 20240610T120000Z, and last the other guest, whose answer must be unchanged.
        const QString read = runFixture({ QStringLiteral("read"), kMe }, stored.raw_icalendar);
        QCOMPARE(read,
            QStringLiteral("ACCEPTED 3 %1 ana@example.com=ACCEPTED")
                .arg(kNow.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))));
        // Once answered, the event leaves the list of new invitations although it still lies two
        // days ahead.
        QVERIFY(service->snapshot().pending.isEmpty());

        // Declining later rewrites the same line again.
        QVERIFY(service->respond(invite, kMe, QStringLiteral("declined")));
        // The call above passed the old copy of the event, which still had no answer, and the
        // stored text has to end up with the new one.
        QVERIFY(runFixture(
            { QStringLiteral("read"), kMe }, hub->events()->getById(invite.id)->raw_icalendar)
                    .startsWith(QLatin1String("DECLINED 3 ")));
    }

    void refusedAnswersWriteNothing()
    {
        QVERIFY(addInvite(QStringLiteral("e"), QStringLiteral("work"), 2,
            { attendee(kMe, QStringLiteral("needs-action")) }));
        const Event stored = *hub->events()->getById(QStringLiteral("e"));
        QSignalSpy changed(service.get(), &Invitations::Service::invitationsChanged);
        // The address belongs to no attendee of the event, so the call returns false.
        QVERIFY(!service->respond(
            stored, QStringLiteral("someone@else.org"), QStringLiteral("accepted")));
        Event gone = stored;
        // The id has no row in the database. The attendee would match, so the missing row alone is
        // the reason for the refusal.
        gone.id = QStringLiteral("missing");
        QVERIFY(!service->respond(gone, kMe, QStringLiteral("accepted")));
        // Neither refusal may send a signal or mark the row as changed, or a push would follow for
        // an answer that was never given.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(
            hub->events()->getById(QStringLiteral("e"))->sync_status, QStringLiteral("synced"));
    }

    void providerAnswersWaitForTheProvider_data()
    {
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("reasonStart");
        // No tokens have been stored for this account so far, so the client has to give up before
        // it can send anything.
        QTest::newRow("google, not signed in") << "gcal"
                                               << "me@gmail.example"
                                               << "accepted"
                                               << "No saved Google credentials. Sign in again.";
        QTest::newRow("microsoft, not signed in")
            << "outlook"
            << "me@work.example"
            << "tentative"
            << "No saved Microsoft credentials. Sign in again.";
        // Withdrawing an answer is refused for Microsoft whether or not the user is signed in, so
        // this reason comes before the one about credentials.
        QTest::newRow("microsoft, taking back") << "outlook"
                                                << "me@work.example"
                                                << "needs-action"
                                                << "Microsoft accounts can't take back a response.";
    }
    void providerAnswersWaitForTheProvider()
    {
        QFETCH(QString, calendar);
        QFETCH(QString, email);
        QFETCH(QString, answer);
        QFETCH(QString, reasonStart);
        QVERIFY(addInvite(
            QStringLiteral("p"), calendar, 2, { attendee(email, QStringLiteral("needs-action")) }));
        const Event before = *hub->events()->getById(QStringLiteral("p"));
        QSignalSpy failed(service.get(), &Invitations::Service::respondFailed);
        // True means that the answer was taken on, not that it arrived. The outcome follows later
        // through respondFailed or invitationsChanged.
        QVERIFY(service->respond(before, email, answer));
        // Nothing is reported or stored before the provider answers.
        QCOMPARE(failed.count(), 0);
        QVERIFY(failed.wait(1000));
        // Only the start is compared, so further words may follow the reason.
        QVERIFY(failed.first().first().toString().startsWith(reasonStart));
        const Event after = *hub->events()->getById(QStringLiteral("p"));
        // After the failure the row has to be exactly as before, including last_modified, so that
        // no sync takes it for a local edit.
        QCOMPARE(after.attendees.first().status, QStringLiteral("needs-action"));
        QCOMPARE(after.sync_status, before.sync_status);
        QCOMPARE(after.last_modified, before.last_modified);
    }

    void confirmationLandsOnTheRowAsItIsNow()
    {
        QVERIFY(addInvite(QStringLiteral("g"), QStringLiteral("gcal"), 2,
            { attendee(QStringLiteral("me@gmail.example"), QStringLiteral("needs-action")) }));
        // This starts the real client, but the event loop does not run in this test, so its own
        // result cannot arrive before the one emitted below.
        QVERIFY(service->respond(*hub->events()->getById(QStringLiteral("g")),
            QStringLiteral("me@gmail.example"), QStringLiteral("accepted")));
        // The service creates the client as its child for the answer it is sending, which makes it
        // reachable here without access to private members.
        auto* client = service->findChild<Google::SyncClient*>();
        QVERIFY(client);
        // A pull lands before Google confirms.
        Event pulled = *hub->events()->getById(QStringLiteral("g"));
        // The row now differs from the copy that was handed to respond(). If the service wrote
        // that copy back, the new room would be lost.
        pulled.location = QStringLiteral("Room 7");
        QVERIFY(hub->events()->update(pulled));
        QSignalSpy changed(service.get(), &Invitations::Service::invitationsChanged);
        // Emitted by hand in place of the provider's reply, with the new etag as its argument.
        Q_EMIT client->rsvpSent(QStringLiteral("\"etag-2\""));
        // Deleting the client ends the real attempt, so it cannot report a second outcome.
        delete client;

        const Event stored = *hub->events()->getById(QStringLiteral("g"));
        // The room from the pull and the answer have to stand side by side, which shows that the
        // answer was put into the row as read at confirmation time.
        QCOMPARE(stored.location, QStringLiteral("Room 7"));
        QCOMPARE(stored.attendees.first().status, QStringLiteral("accepted"));
        QCOMPARE(stored.etag, QStringLiteral("\"etag-2\""));
        // The provider already has the answer, so the row must not be queued for another push.
        QCOMPARE(stored.sync_status, QStringLiteral("synced"));
        QCOMPARE(changed.count(), 1);
    }

    void googleAnswerReachesGoogle_data()
    {
        QTest::addColumn<bool>("editedHere");
        QTest::newRow("synced") << false;
        QTest::newRow("with an edit not yet pushed") << true;
    }
    // The answer goes to Google in the guest list, with notifications; the
    // row takes Google's etag and the answer, and an edit not yet pushed
    // stays pending.
    void googleAnswerReachesGoogle()
    {
        QFETCH(bool, editedHere);
        FakeGoogle google;
        QVERIFY(google.listen());
        ProviderConfig config;
        config.clientId = QStringLiteral("client");
        config.clientSecret = QStringLiteral("secret");
        // Both the calendar requests and the token requests go to the fake server.
        config.apiBase = config.tokenBase = google.apiBase();
        config.tokenStoreAppId = QStringLiteral("org.example.calendar.invitations");
        config.requestTimeoutMs = 5000;
        Google::AuthService::configure(config);
        // The access token is valid for another hour, so the client can use it right away and
        // needs no refresh first.
        Google::AuthService::storeTokens(QStringLiteral("google"),
            { QStringLiteral("a1"), QStringLiteral("r1"),
                QDateTime::currentDateTimeUtc().addSecs(3600) });
        // The fake server has to know the same token.
        google.accessTokens.insert(QStringLiteral("a1"));
        // init() gave this calendar a placeholder URL. For Google it has to hold the calendar's
        // address, under which the fake server keeps its events.
        Calendar calendar = *hub->calendars()->getById(QStringLiteral("gcal"));
        calendar.url = QStringLiteral("me@gmail.example");
        QVERIFY(hub->calendars()->update(calendar));
        // The user's entry differs in case from the local row and carries a comment. Both matter:
        // the entry has to be found all the same, and its other fields have to survive the answer.
        const QJsonArray guests { QJsonObject { { "email", "ann@example.com" },
                                      { "organizer", true }, { "responseStatus", "accepted" } },
            QJsonObject { { "email", "Me@Gmail.example" }, { "responseStatus", "needsAction" },
                { "comment", "maybe" } } };
        google.put(calendar.url,
            { { "id", "inv00001" }, { "summary", "Review" }, { "attendees", guests },
                { "start", QJsonObject { { "dateTime", "2024-06-10T14:00:00Z" } } } });
        QVERIFY(addInvite(QStringLiteral("g"), QStringLiteral("gcal"), 2,
            { attendee(QStringLiteral("ann@example.com"), QStringLiteral("accepted")),
                attendee(QStringLiteral("me@gmail.example"), QStringLiteral("needs-action")) }));
        Event row = *hub->events()->getById(QStringLiteral("g"));
        // This id ties the local row to the event on the server, and it appears in the request
        // path checked below.
        row.provider_event_id = QStringLiteral("inv00001");
        row.sync_status = QStringLiteral("synced");
        // The changed room is known only here. Because it still has to be pushed, confirming the
        // answer must not set the row to "synced".
        if (editedHere) {
            row.location = QStringLiteral("Room 9");
            row.sync_status = QStringLiteral("pending");
        }
        QVERIFY(hub->events()->update(row));

        QSignalSpy changed(service.get(), &Invitations::Service::invitationsChanged);
        QVERIFY(
            service->respond(row, QStringLiteral("me@gmail.example"), QStringLiteral("accepted")));
        // The exchange runs over real sockets, so the test waits up to ten seconds for the one
        // signal that marks the confirmed answer.
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 10000);
        // The last request is the one that carried the answer; any that came before it are not
        // checked.
        const FakeService::Logged answer = google.apiRequests().last();
        QCOMPARE(answer.method, "PATCH");
        QVERIFY(answer.target.endsWith("/events/inv00001?sendUpdates=all"));
        const QJsonObject stored = google.event(calendar.url, QStringLiteral("inv00001"))->resource;
        const QJsonArray answered = stored.value("attendees").toArray();
        // The organizer's entry has to come back field by field as it was. The guest list is sent
        // as a whole, so anything left out would be lost on the server.
        QCOMPARE(answered[0], guests[0]);
        QCOMPARE(answered[1].toObject().value("responseStatus"), "accepted");
        QCOMPARE(answered[1].toObject().value("comment"), "maybe");
        const Event after = *hub->events()->getById(QStringLiteral("g"));
        // The row takes the etag the server holds after the change, so the next sync does not see
        // the user's own answer as a foreign edit.
        QCOMPARE(after.etag, stored.value("etag").toString());
        QCOMPARE(after.attendees.last().status, QStringLiteral("accepted"));
        // With editedHere the row stays "pending" and keeps "Room 9"; without it the row is
        // "synced" and the room is empty.
        QCOMPARE(
            after.sync_status, editedHere ? QStringLiteral("pending") : QStringLiteral("synced"));
        QCOMPARE(after.location, editedHere ? QStringLiteral("Room 9") : QString());
    }

    // The answer goes to Graph's action with "sendResponse" true; the row
    // takes the answer, and no change key, as Graph's answer carries none.
    void microsoftAnswerReachesGraph()
    {
        FakeGraph graph;
        QVERIFY(graph.listen());
        ProviderConfig config;
        config.clientId = QStringLiteral("client");
        // Sign-in, calendar and token addresses all lead to the fake server.
        config.signInBase = config.apiBase = config.tokenBase = graph.base();
        config.tokenStoreAppId = QStringLiteral("org.example.calendar.invitations");
        config.requestTimeoutMs = 5000;
        Microsoft::AuthService::configure(config);
        Microsoft::AuthService::storeTokens(QStringLiteral("ms"),
            { QStringLiteral("a1"), QStringLiteral("r1"),
                QDateTime::currentDateTimeUtc().addSecs(3600) });
        graph.setAccessToken(QStringLiteral("a1"));
        // Graph keeps the time and its zone in separate fields, so the time has no Z at the end.
        const QJsonObject at { { "dateTime", "2024-06-10T14:00:00" }, { "timeZone", "UTC" } };
        // The server chooses the id, so it is read from the created event and put into the row
        // below.
        const QString id = graph
                               .createEvent(QStringLiteral("https://dav.example.org/outlook"),
                                   { { "subject", "Review" }, { "start", at }, { "end", at } })
                               .value("id")
                               .toString();
        QVERIFY(addInvite(QStringLiteral("m"), QStringLiteral("outlook"), 2,
            { attendee(QStringLiteral("ann@example.com"), QStringLiteral("accepted")),
                attendee(QStringLiteral("me@work.example"), QStringLiteral("needs-action")) }));
        Event row = *hub->events()->getById(QStringLiteral("m"));
        row.provider_event_id = id;
        // An old change key is set on purpose, so the test can tell that it is removed.
        row.etag = QStringLiteral("CK1");
        QVERIFY(hub->events()->update(row));

        QSignalSpy changed(service.get(), &Invitations::Service::invitationsChanged);
        QVERIFY(
            service->respond(row, QStringLiteral("me@work.example"), QStringLiteral("declined")));
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 10000);
        // One answer and no more: a repeated request would send the organizer a second notice.
        QCOMPARE(graph.answers().size(), 1);
        QCOMPARE(graph.answers().first().value("id").toString(), id);
        // The stored word is "declined", while Graph's action is named by the verb, "decline".
        QCOMPARE(graph.answers().first().value("action").toString(), "decline");
        QVERIFY(graph.answers().first().value("sendResponse").toBool());
        const Event after = *hub->events()->getById(QStringLiteral("m"));
        QCOMPARE(after.attendees.last().status, QStringLiteral("declined"));
        // The old key "CK1" no longer describes the event on the server after the answer, so it
        // must not stay in the row.
        QVERIFY(after.etag.isEmpty());
        QCOMPARE(after.sync_status, QStringLiteral("synced"));
    }

    void googleWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("google");
        QTest::newRow("accepted") << "accepted"
                                  << "accepted";
        QTest::newRow("declined") << "declined"
                                  << "declined";
        QTest::newRow("tentative") << "tentative"
                                   << "tentative";
        // The comparison is exact, so "Accepted" with a capital is not recognised and falls back
        // to "needsAction", the same as an invitation without an answer.
        QTest::newRow("capital") << "Accepted"
                                 << "needsAction";
        QTest::newRow("needs-action") << "needs-action"
                                      << "needsAction";
    }
    void googleWords()
    {
        QFETCH(QString, word);
        QFETCH(QString, google);
        QCOMPARE(Rsvp::googleResponseStatus(word), google);
    }

    void answeredTextKeepsOtherLines()
    {
        // An alarm's attendee is no participant; an unknown address changes nothing.
        const QString raw = QStringLiteral(
            "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:u\r\nDTSTAMP:20240101T000000Z\r\n"
            "ATTENDEE;PARTSTAT=NEEDS-ACTION:MAILTO:me@example.org\r\n"
            "ATTENDEE:mailto:ana@example.com\r\nBEGIN:VALARM\r\nACTION:EMAIL\r\n"
            "ATTENDEE:mailto:me@example.org\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        // The user's address occurs twice in the text, once as a participant and once inside the
        // alarm, and the first of these is the one to change.
        const QString answered = Rsvp::answeredText(raw, kMe, QStringLiteral("tentative"), kNow);
        // Only the PARTSTAT value is replaced; the capitals in "MAILTO:" show that the rest of the
        // line is kept as it was written.
        QVERIFY(answered.contains(
            QLatin1String("ATTENDEE;PARTSTAT=TENTATIVE:MAILTO:me@example.org\r\n")));
        QVERIFY(answered.contains(QLatin1String("ATTENDEE:mailto:ana@example.com\r\n")));
        // The alarm's line directly follows its ACTION line, so this finds that occurrence and
        // shows that it got no PARTSTAT.
        QVERIFY(
            answered.contains(QLatin1String("ACTION:EMAIL\r\nATTENDEE:mailto:me@example.org\r\n")));
        // The time stamp moves from 1 January to the moment passed in, 10 June 2024 at 12:00 UTC.
        QVERIFY(answered.contains(QLatin1String("DTSTAMP:20240610T120000Z\r\n")));
        // With an unknown address the whole text comes back unchanged, and DTSTAMP too keeps its
        // old value.
        QCOMPARE(Rsvp::answeredText(raw, QStringLiteral("x@y.z"), QStringLiteral("accepted"), kNow),
            raw);
    }
};

QTEST_GUILESS_MAIN(TestInvitations)
#include "tst_invitations.moc"
