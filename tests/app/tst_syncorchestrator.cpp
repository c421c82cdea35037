#include "app/AppState.h"
#include "app/Platform.h"
#include "app/SyncClientFactory.h"
#include "app/SyncOrchestrator.h"
#include "model/Clock.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/TaskRepository.h"
#include "support/FakeCloud.h"
#include "support/MemorySecretStore.h"
#include "sync/caldav/CalDavSyncClient.h"
#include "sync/caldav/CalDavSyncMemory.h"
#include "sync/cloud/SyncClient.h"
#include "sync/google/SyncClient.h"
#include "sync/microsoft/SyncClient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <memory>

namespace {

const QDateTime kNow(QDate(2024, 5, 15), QTime(10, 0), Qt::UTC);

// A CalDAV client that only says it started; the test reports for it.
class FakeCalDav : public CalDavSyncClient
{
public:
    using CalDavSyncClient::CalDavSyncClient;

    QStringList calendars;
    QString server;
    QString password;

    void syncCalendar(const Calendar& calendar, const QString& serverUrl, const QString&,
        const QString& secret, const QString&) override
    {
        calendars.append(calendar.id);
        server = serverUrl;
        password = secret;
        Q_EMIT calendarSyncStarted(calendar.id);
    }
    void complete(const QString& id, int count) { Q_EMIT calendarSyncCompleted(id, count); }
    void fail(const QString& id, const QString& reason) { Q_EMIT calendarSyncFailed(id, reason); }
};

// A cloud client that records what it is asked; the test reports for it.
class FakeCloudClient : public Orvessa::SyncClient
{
public:
    using Orvessa::SyncClient::SyncClient;

    QStringList calendars;
    int deletionPushes = 0;
    int listPulls = 0;
    std::function<void()> deletionsDone;

    void syncCalendar(const Calendar& calendar) override
    {
        calendars.append(calendar.id);
        Q_EMIT calendarSyncStarted(calendar.id);
    }
    void pullCalendarList() override { ++listPulls; }
    void pushCalendarDeletions(std::function<void()> done) override
    {
        ++deletionPushes;
        deletionsDone = std::move(done);
    }
    void complete(const QString& id, int count) { Q_EMIT calendarSyncCompleted(id, count); }
    void listPulled() { Q_EMIT calendarListPulled(0); }
};

// A Google or Microsoft client that only says it started; the test reports for it.
template<typename Client> class FakeProviderClient : public Client
{
public:
    using Client::Client;

    QStringList calendars;

    void syncCalendar(const Calendar& calendar) override
    {
        calendars.append(calendar.id);
        Q_EMIT this->calendarSyncStarted(calendar.id);
    }
    void complete(const QString& id, int count) { Q_EMIT this->calendarSyncCompleted(id, count); }
    void fail(const QString& id, const QString& reason)
    {
        Q_EMIT this->calendarSyncFailed(id, reason);
    }
};
using FakeGoogleClient = FakeProviderClient<Google::SyncClient>;
using FakeMicrosoftClient = FakeProviderClient<Microsoft::SyncClient>;

struct FakeFactory : SyncClientFactory
{
    QList<QPointer<FakeCalDav>>* clients = nullptr;
    QList<QPointer<FakeGoogleClient>>* googleClients = nullptr;
    QList<QPointer<FakeMicrosoftClient>>* microsoftClients = nullptr;
    QList<QPointer<FakeCloudClient>>* cloudClients = nullptr;
    QList<QPair<QString, bool>>* discoveries = nullptr; // account, found calendars
    bool discoveryFails = false;

    CalDavSyncClient* createCalDav(StateHub* state, QObject* parent) override
    {
        auto* client = new FakeCalDav(state, parent);
        clients->append(client);
        return client;
    }
    Google::SyncClient* createGoogle(StateHub* state, QObject* parent) override
    {
        auto* client = new FakeGoogleClient(state, parent);
        googleClients->append(client);
        return client;
    }
    Microsoft::SyncClient* createMicrosoft(StateHub* state, QObject* parent) override
    {
        auto* client = new FakeMicrosoftClient(state, parent);
        microsoftClients->append(client);
        return client;
    }
    Orvessa::SyncClient* createCloud(
        StateHub* state, OrvoAccount::ApiClient* api, QObject* parent) override
    {
        auto* client = new FakeCloudClient(state, api, parent);
        cloudClients->append(client);
        return client;
    }
    void discover(const Account& account, const QString&, QObject* context, Discovered discovered,
        Failed failed) override
    {
        discoveries->append({ account.id, !discoveryFails });
        const bool fails = discoveryFails;
        QTimer::singleShot(0, context, [fails, discovered, failed] {
            if (fails)
                failed(QStringLiteral("no principal"));
            else
                discovered({});
        });
    }
};

struct Status
{
    QString text;
    int milliseconds = -1;
};

} // namespace

class TestSyncOrchestrator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void editsInThreeCalendarsGiveOneQueuedRun();
    void queuedRunSkipsWhatItCannotRun();
    void failureHoldsQueueing_data();
    void failureHoldsQueueing();
    void tickStartsAPassWhenAnAccountIsDue_data();
    void tickStartsAPassWhenAnAccountIsDue();
    void passSummary_data();
    void passSummary();
    void passCountsEveryCalendarsReport();
    void busyFollowsEachCalendarsOwnRun();
    void forcedSyncKeepsNeverPushedRows();
    void providerRunsQueuedAndInPasses_data();
    void providerRunsQueuedAndInPasses();
    void cloudSyncsOnlyWhileSignedIn();
    void cloudStepRunsDeletionsListThenCalendars();
    void tickPullsCloudCalendarsEveryFiveMinutes_data();
    void tickPullsCloudCalendarsEveryFiveMinutes();
    void editedCloudCalendarIsQueued();
    void otherUserGetsNothingUntilConfirmed();
    void lapsedCloudSignInIsMarked();

private:
    bool signIn(const QString& user);
    void tryEveryCloudTrigger(SyncOrchestrator& sync, const QString& calendar);
    FakeCloudClient* cloudClient(int index) const { return m_cloudClients.value(index).data(); }
    QString addAccount(const QString& type, const QString& password = QString(),
        bool enabled = true, int intervalMinutes = 15);
    QString addCalendar(const QString& accountId);
    Event addPending(const QString& calendarId, const QString& href = QString(),
        const QString& providerId = QString());
    std::unique_ptr<SyncOrchestrator> orchestrator(bool discoveryFails = false);
    FakeCalDav* client(int index) const { return m_clients.value(index).data(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<FakeCloud> m_cloud;
    QList<QPointer<FakeCloudClient>> m_cloudClients;
    std::unique_ptr<AppState> m_state;
    QList<QPointer<FakeCalDav>> m_clients;
    template<typename Fake>
    void runQueuedAndInPasses(const QString& type, const QList<QPointer<Fake>>& clients);

    QList<QPointer<FakeGoogleClient>> m_googleClients;
    QList<QPointer<FakeMicrosoftClient>> m_microsoftClients;
    QList<QPair<QString, bool>> m_discoveries;
    QList<Status> m_statuses;
};

void TestSyncOrchestrator::init()
{
    Clock::setFixedNow(kNow);
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("CALENDAR_DATA_DIR", m_dir->path().toUtf8());
    m_secrets = std::make_unique<MemorySecretStore>();
    m_cloud = std::make_unique<FakeCloud>();
    m_cloud->addUser(QStringLiteral("ada@example.org"), QStringLiteral("pw"));
    m_cloud->addUser(QStringLiteral("bob@example.org"), QStringLiteral("pw"));
    QVERIFY(m_cloud->listen());
    qputenv("AUTH_API_URL", m_cloud->authUrl().toString().toUtf8());
    qputenv("SYNC_API_URL", m_cloud->apiUrl().toString().toUtf8());
    m_state = std::make_unique<AppState>();
    QVERIFY(m_state->initialize());
    m_clients.clear();
    m_googleClients.clear();
    m_microsoftClients.clear();
    m_cloudClients.clear();
    m_discoveries.clear();
    m_statuses.clear();
}

void TestSyncOrchestrator::cleanup()
{
    m_state.reset();
    m_secrets.reset();
    m_cloud.reset();
    qunsetenv("AUTH_API_URL");
    qunsetenv("SYNC_API_URL");
    qunsetenv("CALENDAR_DATA_DIR");
    m_dir.reset();
    Clock::setFixedNow(std::nullopt);
}

QString TestSyncOrchestrator::addAccount(
    const QString& type, const QString& password, bool enabled, int intervalMinutes)
{
    Account account;
    account.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    account.name = type + QStringLiteral(" account");
    account.type = type;
    account.server_url = QStringLiteral("https://dav.example.com/");
    account.username = QStringLiteral("ann");
    account.enabled = enabled;
    account.sync_interval_minutes = intervalMinutes;
    account.created_at = account.updated_at = Clock::now();
    m_state->accounts()->insert(account);
    if (!password.isEmpty())
        m_secrets->entries[Platform::tokenStoreAppId()].insert(
            QStringLiteral("caldav-password-") + account.id, password);
    return account.id;
}

QString TestSyncOrchestrator::addCalendar(const QString& accountId)
{
    Calendar calendar;
    calendar.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    calendar.account_id = accountId;
    calendar.url = QStringLiteral("https://dav.example.com/cal/") + calendar.id + u'/';
    calendar.name = calendar.id.left(8);
    calendar.ctag = QStringLiteral("ctag");
    calendar.created_at = calendar.updated_at = Clock::now();
    m_state->calendars()->insert(calendar);
    return calendar.id;
}

Event TestSyncOrchestrator::addPending(
    const QString& calendarId, const QString& href, const QString& providerId)
{
    Event event;
    event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    event.uid = event.id;
    event.calendar_id = calendarId;
    event.title = QStringLiteral("Edit");
    event.start_time = kNow.addDays(1);
    event.href = href;
    event.provider_event_id = providerId;
    event.raw_icalendar = QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    event.sync_status = QStringLiteral("pending");
    m_state->events()->insert(event);
    return event;
}

std::unique_ptr<SyncOrchestrator> TestSyncOrchestrator::orchestrator(bool discoveryFails)
{
    auto factory = std::make_unique<FakeFactory>();
    factory->clients = &m_clients;
    factory->googleClients = &m_googleClients;
    factory->microsoftClients = &m_microsoftClients;
    factory->cloudClients = &m_cloudClients;
    factory->discoveries = &m_discoveries;
    factory->discoveryFails = discoveryFails;
    auto sync = std::make_unique<SyncOrchestrator>(m_state.get(), std::move(factory));
    connect(sync.get(), &SyncOrchestrator::statusMessage,
        [this](const QString& text, int milliseconds) {
            m_statuses.append({ text, milliseconds });
        });
    return sync;
}

// Each edited calendar is queued; 300 ms after the last, one run starts a
// client per calendar, holding back rows a server refused before.
void TestSyncOrchestrator::editsInThreeCalendarsGiveOneQueuedRun()
{
    const QString account = addAccount(QStringLiteral("caldav"), QStringLiteral("pw"));
    const QString icloud = addAccount(QStringLiteral("icloud"), QStringLiteral("pw2"));
    const QStringList calendars { addCalendar(account), addCalendar(account), addCalendar(icloud) };
    const auto sync = orchestrator();
    for (const QString& calendar : calendars)
        addPending(calendar);
    QTest::qWait(200); // the store's change notice, which queues the last of them
    for (const QString& calendar : calendars)
        sync->scheduleCalendarSync(calendar);
    QCOMPARE(sync->queuedCalendars().size(), 3);
    QTest::qWait(100);
    QElapsedTimer sinceLast;
    sync->scheduleCalendarSync(calendars.first()); // restarts the 300 ms
    sinceLast.start();
    QTRY_COMPARE_WITH_TIMEOUT(m_clients.size(), 3, 1000);
    QVERIFY(sinceLast.elapsed() >= 290);
    QStringList started;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(client(i)->calendars.size(), 1);
        QVERIFY(!client(i)->retriesRefusedRows());
        started += client(i)->calendars;
    }
    started.sort();
    QStringList expected = calendars;
    expected.sort();
    QCOMPARE(started, expected);
    QVERIFY(sync->queuedCalendars().isEmpty());

    // A completion shows its count, a queued run's with nothing shows nothing.
    client(0)->complete(client(0)->calendars.first(), 0);
    client(1)->complete(client(1)->calendars.first(), 2);
    QCOMPARE(m_statuses.size(), 1);
    QCOMPARE(m_statuses.first().text, QStringLiteral("Synced 2 events"));
    QCOMPARE(m_statuses.first().milliseconds, 3000);
    QTRY_VERIFY(!client(0) && !client(1));
    QVERIFY(client(2));
}

// Calendars of a cloud account are not queued while signed out, nor calendars
// without rows to push; a disabled account's calendar is queued and then skipped, and one
// without a stored password records the untranslated marker.
void TestSyncOrchestrator::queuedRunSkipsWhatItCannotRun()
{
    const QString cloud = addCalendar(addAccount(QStringLiteral("orvessa")));
    const QString clean = addCalendar(addAccount(QStringLiteral("caldav"), QStringLiteral("pw")));
    const QString disabled
        = addCalendar(addAccount(QStringLiteral("caldav"), QStringLiteral("pw"), false));
    const QString noPasswordAccount = addAccount(QStringLiteral("zoho"));
    const QString noPassword = addCalendar(noPasswordAccount);
    const auto sync = orchestrator();
    addPending(cloud);
    addPending(disabled);
    Event deleted = addPending(noPassword, QStringLiteral("/cal/x.ics"));
    m_state->events()->remove(deleted.id); // a tombstone alone is worth a run
    QTest::qWait(200);
    for (const QString& calendar : { cloud, clean, disabled, noPassword })
        sync->scheduleCalendarSync(calendar);
    QCOMPARE(sync->queuedCalendars(), QSet<QString>({ disabled, noPassword }));
    QTest::qWait(400);
    QVERIFY(m_clients.isEmpty());
    QCOMPARE(m_state->accounts()->getById(noPasswordAccount)->last_sync_error,
        QStringLiteral("Password missing"));
    QVERIFY(m_statuses.isEmpty());
}

// A CalDAV calendar whose run failed is not queued for 60 s; a failure time
// in the future (the clock went back) holds nothing. Nothing is queued while
// any run is busy.
void TestSyncOrchestrator::failureHoldsQueueing_data()
{
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<bool>("queued");
    QTest::newRow("59 s") << 59 << false;
    QTest::newRow("60 s") << 60 << true;
    QTest::newRow("clock went back") << -5 << true;
}

void TestSyncOrchestrator::failureHoldsQueueing()
{
    QFETCH(int, secondsLater);
    QFETCH(bool, queued);
    const QString calendar
        = addCalendar(addAccount(QStringLiteral("caldav"), QStringLiteral("pw")));
    const auto sync = orchestrator();
    addPending(calendar);
    QTest::qWait(200);
    sync->scheduleCalendarSync(calendar);
    QTRY_COMPARE_WITH_TIMEOUT(m_clients.size(), 1, 1000);
    QVERIFY(m_state->isSyncing());
    sync->scheduleCalendarSync(calendar);
    QVERIFY(sync->queuedCalendars().isEmpty());

    client(0)->fail(calendar, QStringLiteral("Server returned HTTP 500"));
    QCOMPARE(m_statuses.last().text, QStringLiteral("Server returned HTTP 500"));
    QCOMPARE(m_statuses.last().milliseconds, 5000);
    QCOMPARE(sync->lastSyncFailureAt(calendar), kNow);
    QVERIFY(!m_state->isSyncing());
    Clock::setFixedNow(kNow.addSecs(secondsLater));
    sync->scheduleCalendarSync(calendar);
    QCOMPARE(sync->queuedCalendars().contains(calendar), queued);
}

void TestSyncOrchestrator::tickStartsAPassWhenAnAccountIsDue_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("lastSyncSecondsAgo"); // -1: never synced
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("pass");
    QTest::newRow("never synced") << QStringLiteral("caldav") << 15 << -1 << true << true;
    QTest::newRow("interval 0") << QStringLiteral("caldav") << 0 << -1 << true << false;
    QTest::newRow("899 s of 15 min") << QStringLiteral("caldav") << 15 << 899 << true << false;
    QTest::newRow("900 s of 15 min") << QStringLiteral("caldav") << 15 << 900 << true << true;
    QTest::newRow("disabled") << QStringLiteral("caldav") << 15 << -1 << false << false;
    QTest::newRow("webcal") << QStringLiteral("webcal") << 15 << -1 << true << false;
    QTest::newRow("cloud") << QStringLiteral("orvessa") << 15 << -1 << true << false;
}

void TestSyncOrchestrator::tickStartsAPassWhenAnAccountIsDue()
{
    QFETCH(QString, type);
    QFETCH(int, interval);
    QFETCH(int, lastSyncSecondsAgo);
    QFETCH(bool, enabled);
    QFETCH(bool, pass);
    const QString id = addAccount(type, QString(), enabled, interval);
    Account account = *m_state->accounts()->getById(id);
    if (lastSyncSecondsAgo >= 0)
        account.last_sync_time = kNow.addSecs(-lastSyncSecondsAgo);
    QVERIFY(m_state->accounts()->update(account));
    const auto sync = orchestrator();
    sync->runPeriodicSyncTick();
    QCOMPARE(!m_statuses.isEmpty(), pass);
}

// The summary of a pass, and the password marker it clears again.
void TestSyncOrchestrator::passSummary_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("discoveryFails");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("no account") << QString() << QString() << false
                                << QStringLiteral(
                                       "No sync accounts configured. Add one in Calendar Accounts.")
                                << 5000;
    QTest::newRow("no password") << QStringLiteral("caldav") << QString() << false
                                 << QStringLiteral("All caught up, nothing waiting to sync.")
                                 << 5000;
    QTest::newRow("discovered") << QStringLiteral("caldav") << QStringLiteral("pw") << false
                                << QStringLiteral("Syncing 1 account(s)…") << 0;
    QTest::newRow("discovery failed") << QStringLiteral("icloud") << QStringLiteral("pw") << true
                                      << QStringLiteral("Syncing 1 account(s)…") << 0;
}

void TestSyncOrchestrator::passSummary()
{
    QFETCH(QString, type);
    QFETCH(QString, password);
    QFETCH(bool, discoveryFails);
    QFETCH(QString, summary);
    QFETCH(int, milliseconds);
    QString accountId;
    QString calendar;
    // The calendars kept on this computer belong to a cloud-type account too.
    for (Account account : m_state->accounts()->getAll()) {
        account.enabled = false;
        QVERIFY(m_state->accounts()->update(account));
    }
    if (!type.isEmpty()) {
        accountId = addAccount(type, password);
        calendar = addCalendar(accountId);
        Account account = *m_state->accounts()->getById(accountId);
        account.last_sync_error = QStringLiteral("Password missing");
        QVERIFY(m_state->accounts()->update(account));
    }
    const auto sync = orchestrator(discoveryFails);
    sync->runSyncNow();
    QCOMPARE(m_statuses.last().text, summary);
    QCOMPARE(m_statuses.last().milliseconds, milliseconds);
    if (type.isEmpty())
        return;
    const Account account = *m_state->accounts()->getById(accountId);
    QCOMPARE(account.last_sync_time, std::optional<QDateTime>(kNow));
    QCOMPARE(account.last_sync_error,
        password.isEmpty() ? QStringLiteral("Password missing") : QString());
    if (password.isEmpty()) {
        QVERIFY(m_discoveries.isEmpty());
        return;
    }
    // Discovered or not, the account's calendars run on one client.
    QTRY_COMPARE_WITH_TIMEOUT(m_clients.size(), 1, 1000);
    QCOMPARE(client(0)->calendars, QStringList { calendar });
    QCOMPARE(client(0)->password, password);
    QVERIFY(client(0)->retriesRefusedRows());
}

// A pass client runs every calendar of its account and goes once each has
// reported, a failure included; the total grows over the pass.
void TestSyncOrchestrator::passCountsEveryCalendarsReport()
{
    const QString account = addAccount(QStringLiteral("caldav"), QStringLiteral("pw"));
    const QString first = addCalendar(account);
    const QString second = addCalendar(account);
    const QString third = addCalendar(account);
    const auto sync = orchestrator();
    sync->runSyncNow(SyncOrchestrator::Trigger::Automatic);
    QTRY_COMPARE_WITH_TIMEOUT(m_clients.size(), 1, 1000);
    FakeCalDav* pass = client(0);
    QCOMPARE(pass->calendars.size(), 3);
    QVERIFY(!pass->retriesRefusedRows());

    pass->complete(first, 3);
    QCOMPARE(m_statuses.last().text, QStringLiteral("Synced 3 events"));
    pass->complete(second, 0);
    QCOMPARE(m_statuses.last().text, QStringLiteral("Synced 3 events"));
    QCOMPARE(m_statuses.last().milliseconds, 4000);
    QTest::qWait(20);
    QVERIFY(client(0));
    pass->fail(third, QStringLiteral("Network error: down"));
    QCOMPARE(m_statuses.last().text, QStringLiteral("Network error: down"));
    QCOMPARE(m_statuses.last().milliseconds, 6000);
    QCOMPARE(sync->lastSyncFailureAt(third), kNow);
    QTRY_VERIFY(!client(0));
}

// Each calendar's report ends that calendar's own run: a failure of one never
// ends another's, a report without a run changes nothing, and a client gone
// with runs open ends them as failures.
void TestSyncOrchestrator::busyFollowsEachCalendarsOwnRun()
{
    const QString account = addAccount(QStringLiteral("caldav"), QStringLiteral("pw"));
    const QString first = addCalendar(account);
    const QString second = addCalendar(account);
    const QString third = addCalendar(account);
    const auto sync = orchestrator();
    QSignalSpy busy(m_state.get(), &AppState::syncBusyChanged);
    sync->runSyncNow();
    QTRY_COMPARE_WITH_TIMEOUT(m_clients.size(), 1, 1000);
    FakeCalDav* pass = client(0);
    QCOMPARE(busy.size(), 1);

    pass->fail(first, QStringLiteral("refused"));
    pass->complete(first, 1); // a second report of that calendar: no run of it is open
    QVERIFY(m_state->isSyncing());
    QCOMPARE(m_state->lastSyncErrorMessage(), QStringLiteral("refused"));
    pass->complete(second, 1);
    QVERIFY(m_state->isSyncing());
    QCOMPARE(busy.size(), 1);

    delete pass; // the third never reported
    QVERIFY(!m_state->isSyncing());
    QVERIFY(m_state->lastSyncErrored());
    QCOMPARE(m_state->lastSyncErrorCalendar(), first);
    QCOMPARE(busy.size(), 2);
    Q_UNUSED(third);
}

// The forced sync drops edits that reached a server before (its copy wins)
// and keeps deletions and rows that never reached one; CalDAV calendars
// leave that to their run. Cursors go, and a full pass follows.
void TestSyncOrchestrator::forcedSyncKeepsNeverPushedRows()
{
    const QString caldav = addAccount(QStringLiteral("caldav"), QStringLiteral("pw"));
    const QString calendar = addCalendar(caldav);
    const QString google = addCalendar(addAccount(QStringLiteral("google")));
    const Event edited = addPending(calendar, QStringLiteral("/cal/a.ics"));
    const Event created = addPending(calendar);
    const Event deleted = addPending(calendar, QStringLiteral("/cal/d.ics"));
    m_state->events()->remove(deleted.id);
    Event googleEdited = addPending(google, QString(), QStringLiteral("g-1"));
    googleEdited.etag = QStringLiteral("\"31\"");
    QVERIFY(m_state->events()->update(googleEdited));
    const Event googleCreated = addPending(google);
    Event microsoftEdited = addPending(
        addCalendar(addAccount(QStringLiteral("microsoft"))), QString(), QStringLiteral("AAMk-1"));
    microsoftEdited.etag = QStringLiteral("CK7");
    QVERIFY(m_state->events()->update(microsoftEdited));
    Event cloudEdited = addPending(addCalendar(addAccount(QStringLiteral("orvessa"))),
        QStringLiteral("/calendars/c/events/x"));
    cloudEdited.etag = QStringLiteral("e4");
    QVERIFY(m_state->events()->update(cloudEdited));
    Task task;
    task.id = task.uid = QStringLiteral("task-new");
    task.calendar_id = calendar;
    task.title = QStringLiteral("New task");
    task.sync_status = QStringLiteral("pending");
    task.raw_icalendar = QStringLiteral("");
    QVERIFY(m_state->tasks()->insert(task));
    Task pushedTask = task;
    pushedTask.id = pushedTask.uid = QStringLiteral("task-pushed");
    pushedTask.href = QStringLiteral("/cal/task-pushed.ics");
    QVERIFY(m_state->tasks()->insert(pushedTask));
    Account account = *m_state->accounts()->getById(caldav);
    account.last_sync_time = kNow.addDays(-1);
    QVERIFY(m_state->accounts()->update(account));
    m_state->preferences()->set(QStringLiteral("config/sync/since"), QStringLiteral("12345"));

    const auto sync = orchestrator();
    sync->runForceFullSync();
    const auto state
        = [this](const Event& event) { return m_state->events()->getById(event.id)->sync_status; };
    // CalDAV rows wait for their run to find the calendar on the server.
    QCOMPARE(state(edited), QStringLiteral("pending"));
    QVERIFY(CalDavSyncMemory::of(m_state.get())->takeServerCopyRequest(calendar));
    QCOMPARE(state(created), QStringLiteral("pending"));
    QCOMPARE(state(deleted), QStringLiteral("pending"));
    QCOMPARE(state(googleEdited), QStringLiteral("synced"));
    QVERIFY(m_state->events()->getById(googleEdited.id)->etag.isEmpty());
    QCOMPARE(state(googleCreated), QStringLiteral("pending"));
    QCOMPARE(state(microsoftEdited), QStringLiteral("synced"));
    QVERIFY(m_state->events()->getById(microsoftEdited.id)->etag.isEmpty());
    // The cloud's next pull writes its copy over the edit: the etag no longer matches.
    QCOMPARE(state(cloudEdited), QStringLiteral("synced"));
    QVERIFY(m_state->events()->getById(cloudEdited.id)->etag.isEmpty());
    QVERIFY(!CalDavSyncMemory::of(m_state.get())->takeServerCopyRequest(google));
    QCOMPARE(m_state->tasks()->getById(task.id)->sync_status, QStringLiteral("pending"));
    QCOMPARE(m_state->tasks()->getById(pushedTask.id)->sync_status, QStringLiteral("pending"));
    QVERIFY(m_state->calendars()->getById(calendar)->ctag.isEmpty());
    QVERIFY(!m_state->preferences()->get(QStringLiteral("config/sync/since")));
    QCOMPARE(m_statuses.at(m_statuses.size() - 2).text,
        QStringLiteral("Cleared 4 calendar sync token(s), running full sync…"));
    // The pass that follows stamps the accounts anew and retries every row.
    QCOMPARE(
        m_state->accounts()->getById(account.id)->last_sync_time, std::optional<QDateTime>(kNow));
    QCOMPARE(m_statuses.last().text, QStringLiteral("Syncing 3 account(s)…"));
    QTRY_COMPARE_WITH_TIMEOUT(m_clients.size(), 1, 1000);
    QVERIFY(client(0)->retriesRefusedRows());
    QCOMPARE(m_googleClients.size(), 1);
    QVERIFY(m_googleClients.first()->retriesRefusedRows());
    QCOMPARE(m_microsoftClients.size(), 1);
    QVERIFY(m_microsoftClients.first()->retriesRefusedRows());
}

void TestSyncOrchestrator::providerRunsQueuedAndInPasses_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("google") << "google";
    QTest::newRow("microsoft") << "microsoft";
}

// An edited Google or Microsoft calendar is queued and its client leaves
// refused rows to other runs; a pass runs an account's calendars on one
// client, which goes once each has reported: a failure ends only its own
// calendar's run.
void TestSyncOrchestrator::providerRunsQueuedAndInPasses()
{
    QFETCH(QString, type);
    if (type == QLatin1String("google"))
        runQueuedAndInPasses(type, m_googleClients);
    else
        runQueuedAndInPasses(type, m_microsoftClients);
}

template<typename Fake>
void TestSyncOrchestrator::runQueuedAndInPasses(
    const QString& type, const QList<QPointer<Fake>>& clients)
{
    const QString account = addAccount(type);
    const QStringList calendars { addCalendar(account), addCalendar(account),
        addCalendar(account) };
    const auto sync = orchestrator();
    addPending(calendars.first(), QString(), QStringLiteral("g-1"));
    QTest::qWait(200);
    sync->scheduleCalendarSync(calendars.first());
    QTRY_COMPARE_WITH_TIMEOUT(clients.size(), 1, 1000);
    Fake* queued = clients.first();
    QCOMPARE(queued->calendars, QStringList { calendars.first() });
    QVERIFY(!queued->retriesRefusedRows());
    queued->complete(calendars.first(), 1);
    QTRY_VERIFY(!clients.first());

    sync->runSyncNow();
    QCOMPARE(m_statuses.last().text, QStringLiteral("Syncing 1 account(s)…"));
    QCOMPARE(clients.size(), 2);
    Fake* pass = clients.last();
    QStringList ran = pass->calendars;
    QStringList all = calendars;
    ran.sort();
    all.sort();
    QCOMPARE(ran, all);
    QVERIFY(pass->retriesRefusedRows());
    pass->fail(calendars[1], QStringLiteral("\"Lunch\": the server refused the change"));
    QCOMPARE(m_statuses.last().milliseconds, 6000);
    QVERIFY(m_state->isSyncing());
    QCOMPARE(m_state->lastSyncErrorCalendar(), calendars[1]);
    // Such a failure holds back no queueing.
    QVERIFY(!sync->lastSyncFailureAt(calendars[1]).isValid());
    pass->complete(calendars[0], 2);
    QTest::qWait(20);
    QVERIFY(clients.last());
    pass->complete(calendars[2], 1);
    QCOMPARE(m_statuses.last().text, QStringLiteral("Synced 3 events"));
    QVERIFY(!m_state->isSyncing());
    QTRY_VERIFY(!clients.last());
}

// A full pass, the tick ten minutes later and an edit in `calendar`.
void TestSyncOrchestrator::tryEveryCloudTrigger(SyncOrchestrator& sync, const QString& calendar)
{
    addPending(calendar);
    QTest::qWait(200);
    sync.runSyncNow();
    Clock::setFixedNow(kNow.addSecs(600));
    sync.runPeriodicSyncTick();
    sync.scheduleCalendarSync(calendar);
}

bool TestSyncOrchestrator::signIn(const QString& user)
{
    OrvoAccount::AuthClient* auth = m_state->orvoAccount()->auth();
    QSignalSpy succeeded(auth, &OrvoAccount::AuthClient::loginSucceeded);
    auth->login(user, QStringLiteral("pw"));
    // The sign-in's own list pull goes to the fake; it is not this test's concern.
    return succeeded.wait(5000) && m_state->orvoAccount()->isAuthenticated();
}

// Signed out, no cloud step, cloud run or queued cloud run starts, and the
// cloud account is not counted; signed in, they do.
void TestSyncOrchestrator::cloudSyncsOnlyWhileSignedIn()
{
    const QString calendar = addCalendar(addAccount(QStringLiteral("orvessa")));
    const auto sync = orchestrator();
    tryEveryCloudTrigger(*sync, calendar);
    QVERIFY(sync->queuedCalendars().isEmpty());
    QVERIFY(m_cloudClients.isEmpty());
    QCOMPARE(m_statuses.last().text, QStringLiteral("All caught up, nothing waiting to sync."));
    QVERIFY(m_cloud->apiRequests().isEmpty());

    QVERIFY(signIn(QStringLiteral("ada@example.org")));
    sync->runSyncNow();
    QCOMPARE(m_cloudClients.size(), 1);
    // The device's own account and the test's, each with calendars.
    QCOMPARE(m_statuses.last().text, QStringLiteral("Syncing 2 account(s)…"));
    QCOMPARE(m_state->cloudSyncedUser(), QStringLiteral("ada@example.org"));
}

// The cloud step pushes deletions, then pulls the list, then runs one client
// per cloud account over its synced calendars; a second pass meanwhile
// starts no second step.
void TestSyncOrchestrator::cloudStepRunsDeletionsListThenCalendars()
{
    const QString account = addAccount(QStringLiteral("orvessa"));
    const QString first = addCalendar(account);
    const QString second = addCalendar(account);
    addCalendar(account); // its sync is off
    for (const QString& id : { first, second }) {
        Calendar calendar = *m_state->calendars()->getById(id);
        calendar.sync_enabled = true;
        QVERIFY(m_state->calendars()->update(calendar));
    }
    Account excluded = *m_state->accounts()->getById(addAccount(QStringLiteral("orvessa")));
    excluded.exclude_from_sync = true;
    QVERIFY(m_state->accounts()->update(excluded));
    addCalendar(excluded.id);
    for (Calendar calendar :
        m_state->calendars()->getByAccount(QStringLiteral("personal-local-account"))) {
        calendar.sync_enabled = false;
        QVERIFY(m_state->calendars()->update(calendar));
    }
    QVERIFY(signIn(QStringLiteral("ada@example.org")));
    const auto sync = orchestrator();

    sync->runSyncNow();
    sync->runSyncNow();
    QCOMPARE(m_cloudClients.size(), 1);
    FakeCloudClient* step = cloudClient(0);
    QCOMPARE(step->deletionPushes, 1);
    QCOMPARE(step->listPulls, 0);
    QVERIFY(sync->cloudPassRunning());
    step->deletionsDone();
    QCOMPARE(step->listPulls, 1);
    step->listPulled();
    QVERIFY(!sync->cloudPassRunning());
    QCOMPARE(m_cloudClients.size(), 2);
    FakeCloudClient* run = cloudClient(1);
    QStringList started = run->calendars;
    started.sort();
    QStringList expected { first, second };
    expected.sort();
    QCOMPARE(started, expected);
    QVERIFY(run->retriesRefusedRows());
    QVERIFY(m_state->isSyncing());
    run->complete(first, 2);
    QCOMPARE(m_statuses.last().text, QStringLiteral("Synced 2 events"));
    run->complete(second, 0);
    QTRY_VERIFY(!cloudClient(0) && !cloudClient(1));
    QVERIFY(!m_state->isSyncing());
}

void TestSyncOrchestrator::tickPullsCloudCalendarsEveryFiveMinutes_data()
{
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<bool>("step");
    QTest::newRow("299 s") << 299 << false;
    QTest::newRow("300 s") << 300 << true;
}

// With no account due, the tick still pulls the cloud calendars five minutes
// after the last cloud step.
void TestSyncOrchestrator::tickPullsCloudCalendarsEveryFiveMinutes()
{
    QFETCH(int, secondsLater);
    QFETCH(bool, step);
    QVERIFY(signIn(QStringLiteral("ada@example.org")));
    const auto sync = orchestrator();
    sync->runPeriodicSyncTick(); // the first: no cloud step ran yet
    QCOMPARE(m_cloudClients.size(), 1);
    cloudClient(0)->deletionsDone();
    cloudClient(0)->listPulled();
    const qsizetype before = m_cloudClients.size();
    Clock::setFixedNow(kNow.addSecs(secondsLater));
    sync->runPeriodicSyncTick();
    QCOMPARE(m_cloudClients.size() > before, step);
    QVERIFY(m_statuses.isEmpty()); // no full pass
}

// An edit in a cloud calendar queues it; the queued run holds back rows the
// server refused. Calendars that do not sync are not queued.
void TestSyncOrchestrator::editedCloudCalendarIsQueued()
{
    const QString account = addAccount(QStringLiteral("orvessa"));
    const QString calendar = addCalendar(account);
    Calendar off = *m_state->calendars()->getById(addCalendar(account));
    off.sync_enabled = false;
    QVERIFY(m_state->calendars()->update(off));
    QVERIFY(signIn(QStringLiteral("ada@example.org")));
    Calendar synced = *m_state->calendars()->getById(calendar);
    synced.sync_enabled = true;
    QVERIFY(m_state->calendars()->update(synced));
    const auto sync = orchestrator();
    addPending(calendar);
    addPending(off.id);
    QTest::qWait(200);
    sync->scheduleCalendarSync(calendar);
    sync->scheduleCalendarSync(off.id);
    QCOMPARE(sync->queuedCalendars(), QSet<QString>({ calendar }));
    QTRY_COMPARE_WITH_TIMEOUT(m_cloudClients.size(), 1, 1000);
    QCOMPARE(cloudClient(0)->calendars, QStringList({ calendar }));
    QVERIFY(!cloudClient(0)->retriesRefusedRows());
    cloudClient(0)->complete(calendar, 1);
    QCOMPARE(m_statuses.last().text, QStringLiteral("Synced 1 events"));
    QTRY_VERIFY(!cloudClient(0));
}

// Signed in as another user than the one this folder synced with, nothing
// goes to the cloud, not even the sign-in's calendar list, until the user
// confirms; then the sign-in's sync follows.
void TestSyncOrchestrator::otherUserGetsNothingUntilConfirmed()
{
    const QString calendar = addCalendar(addAccount(QStringLiteral("orvessa")));
    m_state->preferences()->set(
        QStringLiteral("orvessa/syncedUser"), QStringLiteral("Ada@Example.org"));
    QSignalSpy userChanged(m_state.get(), &AppState::cloudUserChanged);
    QVERIFY(signIn(QStringLiteral("ada@example.org")));
    QVERIFY(!m_state->cloudUserMismatch()); // letter case aside
    m_state->orvoAccount()->auth()->logout();
    QVERIFY(signIn(QStringLiteral("bob@example.org")));
    QVERIFY(m_state->cloudUserMismatch());
    QVERIFY(!m_state->cloudSyncAllowed());
    QVERIFY(userChanged.size() >= 3);

    const auto sync = orchestrator();
    tryEveryCloudTrigger(*sync, calendar);
    QTest::qWait(400);
    QVERIFY(m_cloudClients.isEmpty());
    QVERIFY(m_cloud->apiRequests(QStringLiteral("bob@example.org")).isEmpty());
    QCOMPARE(m_state->cloudSyncedUser(), QStringLiteral("Ada@Example.org"));

    m_state->confirmCloudUser();
    QCOMPARE(m_state->cloudSyncedUser(), QStringLiteral("bob@example.org"));
    QVERIFY(m_state->cloudSyncAllowed());
    QTRY_VERIFY(!m_cloud->apiRequests(QStringLiteral("bob@example.org")).isEmpty());
    sync->runSyncNow();
    QCOMPARE(m_cloudClients.size(), 1);
}

// A sign-in the service no longer accepts marks the cloud account until the
// next sign-in; a sign-out of the user's own does not.
void TestSyncOrchestrator::lapsedCloudSignInIsMarked()
{
    QVERIFY(signIn(QStringLiteral("ada@example.org")));
    QVERIFY(!m_state->cloudSignInLapsed());
    m_state->orvoAccount()->auth()->logout();
    QVERIFY(!m_state->cloudSignInLapsed());

    QVERIFY(signIn(QStringLiteral("ada@example.org")));
    m_cloud->revokeSessions(QStringLiteral("ada@example.org"));
    QSignalSpy expired(m_state->orvoAccount()->auth(), &OrvoAccount::AuthClient::sessionExpired);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no longer accepted"));
    m_state->orvoAccount()->auth()->refreshToken({});
    QVERIFY(expired.wait());
    QVERIFY(m_state->cloudSignInLapsed());
    QCOMPARE(
        m_state->accounts()->getById(QStringLiteral("personal-local-account"))->last_sync_error,
        QStringLiteral("Sign in required"));

    QVERIFY(signIn(QStringLiteral("ada@example.org")));
    QVERIFY(!m_state->cloudSignInLapsed());
    QVERIFY(m_state->accounts()
                ->getById(QStringLiteral("personal-local-account"))
                ->last_sync_error.isEmpty());
}

QTEST_MAIN(TestSyncOrchestrator)
#include "tst_syncorchestrator.moc"
