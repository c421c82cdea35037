// The configuration sync of one device against the fake cloud: what it sends,
// what it makes of what another device sent (stored into the fake as that
// device's push), and that an unchanged configuration writes and sends
// nothing new.

#include "model/CalendarKey.h"
#include "model/Clock.h"
#include "model/FilterEngine.h"
#include "platform/StateHub.h"
#include "platform/orvoaccount/ApiClient.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/StorageFixture.h"
#include "storage/TaskRepository.h"
#include "storage/TemplateRepository.h"
#include "storage/ViewRepository.h"
#include "support/ConfigHub.h"
#include "support/FakeCloud.h"
#include "support/FakeConfigStore.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/MemorySecretStore.h"
#include "sync/cloud/ConfigRecords.h"
#include "sync/cloud/ConfigSyncService.h"
#include "sync/google/AuthService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using Orvessa::ConfigSyncService;
using State = ConfigSyncService::State;
namespace Records = Orvessa::ConfigRecords;

namespace {

// The address is both the sign-in name and the key under which the fake cloud files this user's
// records, so the sign-in in init() and the lookups by kAda speak of the same user.
const QString kAda = QStringLiteral("ada@example.org");
const QString kPassword = QStringLiteral("correct horse");
// The client's token store and Google::AuthService are both configured with this id, which is why
// all secrets the tests plant or look for sit in one place, m_secrets->entries[kAppId].
const QString kAppId = QStringLiteral("org.example.calendar.configtest");
// Tests search whole request bodies, the cloud's records and the secret store for this text. It
// therefore has to differ from all other fixture data, kPassword included, or a search would hit
// something harmless.
const QString kSecret = QStringLiteral("s3cret-pass");
// Cycles are counted by this log line, so it has to match the service's message exactly, arrow
// included. If the wording changes in one place only, checks that expect zero cycles go on passing
// without proving anything.
const QString kRunning = QStringLiteral("[ConfigSync] syncNow → running");
const QString kHome = QStringLiteral("https://dav.example.org/cal/ada/home/");

// Counts messages, not occurrences: a message that holds the text twice still adds one.
int countLines(const LogCapture& log, const QString& text)
{
    int count = 0;
    for (const QString& line : log.messages())
        count += line.contains(text) ? 1 : 0;
    return count;
}

// The service's two timers are told apart by kind alone: the repeating one drives the auto sync,
// the single-shot one is the debounce. The first match among the direct children wins, so another
// direct child timer of either kind would make the answer ambiguous. Callers get null when there
// is none.
QTimer* timerOf(ConfigSyncService& service, bool singleShot)
{
    const auto timers = service.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    for (QTimer* timer : timers) {
        if (timer->isSingleShot() == singleShot)
            return timer;
    }
    return nullptr;
}

// A url for which no key can be computed gives an empty string here instead of an error, so a
// mistyped fixture shows up as a failed lookup later on.
QString key(const QString& type, const QString& url)
{
    return Orvessa::CalendarKey::compute(type, url).value_or(QString());
}

// Times are days of March 2025 in UTC, so the day serves as a version number: millis(5) is newer
// than millis(2). The hour defaults to nine; millis(3, 10) is 2025-03-03T10:00:00Z, or
// 1740996000000.
qint64 millis(int dayOfMarch, int hour = 9)
{
    return QDateTime(QDate(2025, 3, dayOfMarch), QTime(hour, 0), Qt::UTC).toMSecsSinceEpoch();
}

QJsonObject change(const char* type, const QJsonObject& data)
{
    return Records::change(type, data);
}

// One signal spy per repository.
struct ChangeSignals
{
    // The spies count from construction on. A test creates this object after its setup and right
    // before the cycle it wants to measure, or its own inserts would be counted too.
    explicit ChangeSignals(StateHub* hub)
        : accounts(hub->accounts(), &AccountRepository::accountsChanged)
        , calendars(hub->calendars(), &CalendarRepository::calendarsChanged)
        , rules(hub->filterRules(), &FilterRuleRepository::filterRulesChanged)
        , views(hub->views(), &ViewRepository::viewsChanged)
        , templates(hub->templates(), &TemplateRepository::templatesChanged)
        , preferences(hub->preferences(), &PreferencesRepository::changed)
    { }
    // Preferences stay out of the sum because the pull keeps its cursor there, under
    // config/sync/since, so a cycle that changes no configuration may still write one.
    int total() const
    {
        return int(
            accounts.size() + calendars.size() + rules.size() + views.size() + templates.size());
    }
    QSignalSpy accounts;
    QSignalSpy calendars;
    QSignalSpy rules;
    QSignalSpy views;
    QSignalSpy templates;
    QSignalSpy preferences;
};

} // namespace

// Qt Test calls init() and cleanup() around each test function and, for those with a _data
// partner, around each row. A row therefore starts with an empty database, a new cloud and a
// service that has not run yet.
class TestConfigSyncService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fromMillis_data();
    void fromMillis();
    void isTombstone_data();
    void isTombstone();
    void buckets_data();
    void buckets();
    void toMillisOfAnInvalidTimeIsNow();

    void constructedIdleWithTimersStopped();
    void secondSyncNowWhileRunningIsRefused();
    void withoutApiClientNothingRuns();
    void anotherUsersSignInStartsNoCycle();
    void burstOfMutationsGivesOneCycle();
    void stopAutoSyncStopsTheDebounceToo();

    void pushCarriesNoSecret();
    void pullBringsAnAccountAndWhatNamesIt();
    void pulledAccountChanges();
    void unresolvedKeysStayAndGoBack();
    void failedPushFailsTheCycle_data();
    void failedPushFailsTheCycle();
    void bucketTurnedBackOnAsksForEverything();
    void discoveryEndsWithinItsBound();
    void providerDiscovery_data();
    void providerDiscovery();

private:
    // Runs one cycle to its end and returns the last state it signalled. The spy has to exist
    // before syncNow(), which signals the start before it returns. Offline stands for "nothing was
    // signalled", as when the cycle was refused. After a timeout the last state seen is returned,
    // so the caller's comparison tells whether the cycle got to its end.
    State cycle(int milliseconds = 10000)
    {
        QSignalSpy states(m_service.get(), &ConfigSyncService::stateChanged);
        m_service->syncNow();
        if (!QTest::qWaitFor([this] { return !m_service->isSyncing(); }, milliseconds))
            qWarning("the cycle did not end within %d ms", milliseconds);
        return states.isEmpty() ? State::Offline : states.last().first().value<State>();
    }
    // What another device of Ada's pushed.
    void fromOtherDevice(const char* type, const QJsonObject& data)
    {
        // QVERIFY returns from this helper only. When the store refuses a change, the test is
        // marked as failed but its remaining lines still run.
        QVERIFY(m_config->store(kAda, change(type, data)));
    }
    // Both times are set to day 1, so records that the tests stamp with day 2 or later are newer
    // than the local row. The returned copy lets a test change a field and write it back with
    // update().
    Account addAccount(const QString& id, const QString& type, const QString& server = kHome,
        const QString& user = QStringLiteral("ada"))
    {
        Account account;
        account.id = id;
        account.name = id;
        account.type = type;
        account.server_url = server;
        account.username = user;
        account.created_at = account.updated_at
            = QDateTime::fromMSecsSinceEpoch(millis(1), Qt::UTC);
        m_hub->accounts()->insert(account);
        return account;
    }
    // The canonical key is computed from type and url just as the tests compute it for records,
    // which is how a record that knows only the key finds this row. The id is local and is not
    // what other devices use to name the calendar.
    Calendar addCalendar(
        const QString& id, const QString& accountId, const QString& type, const QString& url)
    {
        Calendar calendar;
        calendar.id = id;
        calendar.account_id = accountId;
        calendar.url = url;
        calendar.name = id;
        calendar.canonical_key = key(type, url);
        calendar.sync_enabled = true;
        calendar.created_at = calendar.updated_at
            = QDateTime::fromMSecsSinceEpoch(millis(1), Qt::UTC);
        m_hub->calendars()->insert(calendar);
        return calendar;
    }
    // Bodies come back in the order of the log and as compact JSON text, so a test can search them
    // for a secret as well as parse them again. The log covers the whole test, so last() is the
    // push of the latest cycle.
    QStringList pushes() const
    {
        QStringList bodies;
        for (const FakeCloud::Logged& entry : m_cloud->log) {
            if (entry.path == QLatin1String("/sync/push"))
                bodies.append(
                    QString::fromUtf8(QJsonDocument(entry.body).toJson(QJsonDocument::Compact)));
        }
        return bodies;
    }
    // Every updated_at of the configuration's tables.
    QString times() const
    {
        // Joins id and updated_at of each row of five tables into one string. Comparing it before
        // and after a cycle reveals an added or removed row as well as a new time stamp. A write
        // that keeps updated_at goes unnoticed here, which is why tests count change signals too.
        return m_store
            ->scalar(QStringLiteral(
                "SELECT group_concat(t, ',') FROM (SELECT id || updated_at AS t FROM accounts "
                "UNION "
                "ALL SELECT id || updated_at FROM calendars UNION ALL SELECT id || updated_at FROM "
                "filter_rules UNION ALL SELECT id || updated_at FROM calendar_views UNION ALL "
                "SELECT id || updated_at FROM event_templates);"))
            .toString();
    }

    // The order follows who uses whom: the store of records refers to the cloud, the hub holds
    // pointers to the database and the client, the service to the hub and the client's api.
    // Members are destroyed from the last to the first, so even without cleanup() a user goes
    // before what it uses.
    std::unique_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<FakeCloud> m_cloud;
    std::unique_ptr<FakeConfigStore> m_config;
    std::unique_ptr<StorageFixture> m_store;
    std::unique_ptr<OrvoAccount::Client> m_account;
    std::unique_ptr<ConfigHub> m_hub;
    std::unique_ptr<ConfigSyncService> m_service;
};

// Builds the fixture from the bottom up and signs in before the hub and the service exist, so that
// both start with a client that is already logged in. A failed QVERIFY leaves at once, with the
// later members still null.
void TestConfigSyncService::init()
{
    m_secrets = std::make_unique<MemorySecretStore>();
    m_cloud = std::make_unique<FakeCloud>();
    m_config = std::make_unique<FakeConfigStore>(*m_cloud);
    m_cloud->addUser(kAda, kPassword);
    QVERIFY(m_cloud->listen());
    m_store = std::make_unique<StorageFixture>();
    QVERIFY(m_store->open());
    OrvoAccount::ClientConfig config;
    config.authServiceUrl = m_cloud->authUrl().toString();
    config.realm = QStringLiteral("orvessa");
    config.clientId = QStringLiteral("test-client");
    config.tokenStoreAppId = kAppId;
    m_account = std::make_unique<OrvoAccount::Client>(config);
    m_account->api()->setBaseUrl(m_cloud->apiUrl());
    // One second keeps a request that the cloud leaves unanswered well below the ten seconds
    // cycle() waits by default. The "no answer" row of the failed push depends on it.
    m_account->setRequestTimeout(1000);
    m_account->initialize();
    // QSignalSpy::wait() counts only signals that arrive while it runs, and the spy has to be
    // connected by then. It is created before login(), whose answer comes through the event loop.
    QSignalSpy signedIn(m_account->auth(), &OrvoAccount::AuthClient::loginSucceeded);
    m_account->auth()->login(kAda, kPassword);
    QVERIFY(signedIn.wait(5000));
    m_hub = std::make_unique<ConfigHub>(&m_store->database, m_account.get());
    m_service = std::make_unique<ConfigSyncService>(m_hub.get(), m_account->api(), nullptr);
    // The short interval lets a test outwait the debounce in a few hundred milliseconds. Rule
    // changes are the only repository signal wired to syncOnMutation() here; changes to accounts,
    // calendars, views or templates start no debounce in this fixture.
    m_service->setDebounceInterval(100);
    // As the state hub wires it.
    connect(m_hub->filterRules(), &FilterRuleRepository::filterRulesChanged, m_service.get(),
        &ConfigSyncService::syncOnMutation);
    // This configuration is static and outlives a test. Setting it each time also undoes what
    // providerDiscovery() configured, whose local server is gone by the next row.
    ProviderConfig google;
    google.tokenStoreAppId = kAppId;
    Google::AuthService::configure(google);
}

// Releases in the order of use: the service before the hub and the client, the hub before the
// client and the database, the record store before the cloud it refers to. The secret store goes
// last, so it is still there while the client shuts down.
void TestConfigSyncService::cleanup()
{
    m_service.reset();
    m_hub.reset();
    m_account.reset();
    m_store.reset();
    m_config.reset();
    m_cloud.reset();
    m_secrets.reset();
}

// ------------------------------------------------------------ value tables

void TestConfigSyncService::fromMillis_data()
{
    // With "now" set, the value cannot be read as a time and the current time is expected instead;
    // the third column is then ignored and holds zero as a filler.
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("now");
    QTest::addColumn<qint64>("expected");
    const qint64 instant = millis(3, 10);
    QTest::newRow("whole milliseconds") << QJsonValue(double(instant)) << false << instant;
    // A double holds whole numbers exactly up to 2^53, about 9.0e15, so a present-day time in
    // milliseconds keeps its fraction of 0.75 and the row really tests the cut.
    QTest::newRow("a fraction is dropped")
        << QJsonValue(double(instant) + 0.75) << false << instant;
    // The negative value shows that the cut goes towards zero: -1500.9 becomes -1500, where
    // rounding down would give -1501.
    QTest::newRow("before the epoch") << QJsonValue(-1500.9) << false << qint64(-1500);
    QTest::newRow("ISO text in UTC") << QJsonValue("2025-03-03T10:00:00Z") << false << instant;
    // Eleven o'clock at one hour ahead of UTC is ten o'clock UTC, the same instant as the row
    // above. Dropping the offset would be an hour off.
    QTest::newRow("ISO text with an offset")
        << QJsonValue("2025-03-03T11:00:00+01:00") << false << instant;
    QTest::newRow("empty text") << QJsonValue("") << true << qint64(0);
    QTest::newRow("text that is no date") << QJsonValue("soon") << true << qint64(0);
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << true << qint64(0);
    // Undefined is what QJsonObject::value() returns for a key that is not there, so this row
    // covers a record without the time field.
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << true << qint64(0);
    QTest::newRow("boolean") << QJsonValue(true) << true << qint64(0);
    QTest::newRow("array") << QJsonValue(QJsonArray { 1 }) << true << qint64(0);
    // The number is far above the largest qint64, about 9.2e18, and converting such a double
    // directly is undefined in C++. The range has to be checked before the conversion.
    QTest::newRow("beyond any calendar") << QJsonValue(1e300) << true << qint64(0);
}

void TestConfigSyncService::fromMillis()
{
    QFETCH(QJsonValue, value);
    QFETCH(bool, now);
    QFETCH(qint64, expected);
    // The substitute time cannot be known exactly, so it is bracketed: not earlier than this
    // reading and not later than one taken after the call.
    const qint64 before = Clock::now().toMSecsSinceEpoch();
    const QDateTime read = Records::fromMillis(value);
    QVERIFY(read.isValid());
    if (!now) {
        QCOMPARE(read.toMSecsSinceEpoch(), expected);
    } else {
        QVERIFY(read.toMSecsSinceEpoch() >= before);
        QVERIFY(read.toMSecsSinceEpoch() <= Clock::now().toMSecsSinceEpoch());
    }
}

void TestConfigSyncService::isTombstone_data()
{
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("no deleted_at") << QJsonObject { { "id", "r" } } << false;
    QTest::newRow("null") << QJsonObject { { "deleted_at", QJsonValue::Null } } << false;
    QTest::newRow("empty text") << QJsonObject { { "deleted_at", "" } } << false;
    QTest::newRow("zero") << QJsonObject { { "deleted_at", 0 } } << false;
    QTest::newRow("one") << QJsonObject { { "deleted_at", 1 } } << true;
    QTest::newRow("a time") << QJsonObject { { "deleted_at", double(millis(2)) } } << true;
    QTest::newRow("any text") << QJsonObject { { "deleted_at", "no" } } << true;
    QTest::newRow("false") << QJsonObject { { "deleted_at", false } } << true;
    QTest::newRow("true") << QJsonObject { { "deleted_at", true } } << true;
    QTest::newRow("array") << QJsonObject { { "deleted_at", QJsonArray() } } << true;
    QTest::newRow("object") << QJsonObject { { "deleted_at", QJsonObject() } } << true;
}

void TestConfigSyncService::isTombstone()
{
    QFETCH(QJsonObject, data);
    QFETCH(bool, deleted);
    QCOMPARE(Records::isTombstone(data), deleted);
}

void TestConfigSyncService::buckets_data()
{
    // No row at all means on, so a new device syncs everything. Once a value is stored, just "1"
    // and "true" mean on; "yes" or an empty string switches the bucket off.
    QTest::addColumn<QString>("stored"); // "-": no row
    QTest::addColumn<bool>("on");
    QTest::newRow("absent") << "-" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("true") << "true" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("empty") << "" << false;
}

void TestConfigSyncService::buckets()
{
    QFETCH(QString, stored);
    QFETCH(bool, on);
    const QStringList keys { "config/sync/filters", "config/sync/views", "config/sync/templates",
        "config/sync/accounts", "config/sync/settings" };
    // The "-" row writes nothing, so the getters meet the empty table that init() made and answer
    // with their default. An empty string, in contrast, is stored as a value of its own.
    for (const QString& bucket : keys) {
        if (stored != QLatin1String("-"))
            m_hub->preferences()->set(bucket, stored);
    }
    QCOMPARE(m_service->syncFilters(), on);
    QCOMPARE(m_service->syncViews(), on);
    QCOMPARE(m_service->syncTemplates(), on);
    QCOMPARE(m_service->syncAccounts(), on);
    QCOMPARE(m_service->syncSettings(), on);
}

// An invalid time becomes the current one, while a valid time passes through unchanged. The
// expected key is spelled out because passwords are stored under it: another prefix would leave
// those already stored unfound. The array check uses "b" before "a" to show that order is kept,
// not sorted.
void TestConfigSyncService::toMillisOfAnInvalidTimeIsNow()
{
    const qint64 before = Clock::now().toMSecsSinceEpoch();
    const qint64 read = Records::toMillis(QDateTime());
    QVERIFY(read >= before && read <= Clock::now().toMSecsSinceEpoch());
    QCOMPARE(Records::toMillis(QDateTime::fromMSecsSinceEpoch(millis(3), Qt::UTC)), millis(3));
    QCOMPARE(Records::tokenKeyFor(QStringLiteral("a1")), QStringLiteral("caldav-password-a1"));
    QCOMPARE(Records::toStringArray({ "b", "a" }), (QJsonArray { "b", "a" }));
}

// ----------------------------------------------------------------- service

void TestConfigSyncService::constructedIdleWithTimersStopped()
{
    // A service of its own is needed because init() shortened the debounce of m_service. The null
    // hub also pins that the constructor, isSyncing() and the timers' setup work without one.
    ConfigSyncService service(nullptr, m_account->api(), nullptr);
    QVERIFY(!service.isSyncing());
    QTimer* autoSync = timerOf(service, false);
    QTimer* debounce = timerOf(service, true);
    QVERIFY(autoSync && debounce);
    // Five minutes between automatic cycles and two seconds of quiet after a change are the
    // defaults. Neither timer may run until startAutoSync() or syncOnMutation() is called.
    QCOMPARE(autoSync->interval(), 300000);
    QCOMPARE(debounce->interval(), 2000);
    QVERIFY(!autoSync->isActive() && !debounce->isActive());
}

void TestConfigSyncService::secondSyncNowWhileRunningIsRefused()
{
    LogCapture log;
    QSignalSpy states(m_service.get(), &ConfigSyncService::stateChanged);
    // The first call marks the service as running before it returns, with no event loop in
    // between. That is what lets the second call see it and give up.
    m_service->syncNow();
    m_service->syncNow();
    QVERIFY(m_service->isSyncing());
    QCOMPARE(countLines(log, kRunning), 1);
    QCOMPARE(countLines(log, QStringLiteral("[ConfigSync] syncNow skipped — already syncing")), 1);
    QTRY_VERIFY(!m_service->isSyncing());
    // One signal for the start and one for the end. The refused call adds none, so a listener
    // never sees a state for a cycle that did not happen.
    QCOMPARE(states.count(), 2);
    QCOMPARE(states.at(1).at(0).value<State>(), State::Idle);
}

void TestConfigSyncService::withoutApiClientNothingRuns()
{
    LogCapture log;
    // The hub is real here, so the missing api client alone is what stops the cycle. It is refused
    // before any state is signalled, and a listener sees neither a start nor a failure.
    ConfigSyncService service(m_hub.get(), nullptr, nullptr);
    QSignalSpy states(&service, &ConfigSyncService::stateChanged);
    service.syncNow();
    QCOMPARE(countLines(log, QStringLiteral("[ConfigSync] syncNow skipped — no api client")), 1);
    QCOMPARE(states.count(), 0);
}

// Signed in as another user than the one this data folder synced with: no
// trigger sends anything.
void TestConfigSyncService::anotherUsersSignInStartsNoCycle()
{
    bool allowed = false;
    // The gate reads the flag by reference, so changing the flag later changes the answer without
    // setting a new gate. It is asked anew for each attempt, which the last line of this test
    // relies on.
    m_service->setCycleGate([&allowed] { return allowed; });
    QSignalSpy states(m_service.get(), &ConfigSyncService::stateChanged);
    m_service->syncNow();
    m_service->syncOnMutation();
    // Three times the debounce of 100 ms set in init(), so the trigger from syncOnMutation() has
    // come due and been turned away by the gate too, not merely delayed.
    QTest::qWait(300);
    QCOMPARE(states.count(), 0);
    QVERIFY(m_cloud->apiRequests().isEmpty());
    allowed = true;
    QCOMPARE(cycle(), State::Idle);
}

void TestConfigSyncService::burstOfMutationsGivesOneCycle()
{
    LogCapture log;
    // The five calls come at about 0, 300, 600, 900 and 1200 ms and the loop ends at 1500 ms. That
    // is before the two seconds of even the first call are over, so no cycle may have begun.
    // Counted from the last call the timer is due at about 3200 ms, well inside the three seconds
    // allowed after the loop.
    m_service->setDebounceInterval(2000);
    for (int n = 0; n < 5; ++n) {
        m_service->syncOnMutation();
        QTest::qWait(300);
    }
    QCOMPARE(countLines(log, kRunning), 0);
    QTRY_COMPARE_WITH_TIMEOUT(countLines(log, kRunning), 1, 3000);
    // The extra wait would expose a second cycle left over from one of the earlier calls.
    QTest::qWait(500);
    QCOMPARE(countLines(log, kRunning), 1);
}

void TestConfigSyncService::stopAutoSyncStopsTheDebounceToo()
{
    QTimer* autoSync = timerOf(*m_service, false);
    QTimer* debounce = timerOf(*m_service, true);
    m_service->startAutoSync();
    QVERIFY(autoSync->isActive());
    m_service->syncOnMutation();
    QVERIFY(debounce->isActive());
    // A debounce left running would start a cycle after the caller asked for quiet, so both timers
    // stop. The stop is no lasting ban: the next mutation starts the debounce again although auto
    // sync stays off.
    m_service->stopAutoSync();
    QVERIFY(!autoSync->isActive() && !debounce->isActive());
    m_service->syncOnMutation();
    QVERIFY(debounce->isActive());
}

// ------------------------------------------------------------------- push

// Passwords and sign-ins stay in this device's secret store, which the push
// never opens; excluded accounts send no calendar preferences.
void TestConfigSyncService::pushCarriesNoSecret()
{
    const QString id = QStringLiteral("dav-1");
    addAccount(id, QStringLiteral("caldav"));
    Account excluded = addAccount(QStringLiteral("dav-excluded"), QStringLiteral("caldav"),
        QStringLiteral("https://other.example.org/"), QStringLiteral("bo"));
    excluded.exclude_from_sync = true;
    // UpdatedAt::Kept writes the row without a new time stamp, so it keeps the day 1 of
    // addAccount() and the flag is the one thing that changed.
    m_hub->accounts()->update(excluded, UpdatedAt::Kept);
    addAccount(QStringLiteral("google-1"), QStringLiteral("google"));
    // The same secret is planted in the three places a push could pick it up from: the password of
    // a normal account, that of an excluded one and the refresh token of a Google sign-in. A
    // single text search then covers them all.
    m_secrets->entries[kAppId].insert(Records::tokenKeyFor(id), kSecret);
    m_secrets->entries[kAppId].insert(
        Records::tokenKeyFor(QStringLiteral("dav-excluded")), kSecret);
    m_secrets->entries[kAppId].insert(Google::AuthService::tokenKeyFor(QStringLiteral("google-1")),
        QStringLiteral("{\"refresh_token\":\"%1\"}").arg(kSecret));
    addCalendar(QStringLiteral("work"), id, QStringLiteral("caldav"), kHome + "work/");
    addCalendar(QStringLiteral("hidden"), QStringLiteral("dav-excluded"), QStringLiteral("caldav"),
        QStringLiteral("https://other.example.org/x/"));
    // Read after the fixture is complete and compared right after syncNow() returns, before the
    // event loop runs. The pull that follows may open the store for discovery, so a comparison at
    // the end of the cycle would prove nothing about the push.
    const int opened = m_secrets->opened;

    // The push is built and sent before syncNow returns.
    QSignalSpy states(m_service.get(), &ConfigSyncService::stateChanged);
    m_service->syncNow();
    QCOMPARE(m_secrets->opened, opened);
    QTRY_VERIFY(!m_service->isSyncing());
    QCOMPARE(states.last().first().value<State>(), State::Idle);
    const QStringList bodies = pushes();
    QCOMPARE(bodies.size(), 1);
    QVERIFY(!bodies.first().contains(kSecret));
    QVERIFY(!m_config->holdsText(kSecret));
    const FakeConfigStore::Record* account = m_config->find(kAda, "caldav_accounts", id);
    QVERIFY(account);
    QVERIFY(account->data.value("password").isNull());
    QVERIFY(m_config->find(kAda, "oauth_accounts", "google-1"));
    // The calendar's preference is filed under its canonical key, not the local id "work", since
    // another device has its own local ids.
    QVERIFY(m_config->find(kAda, "calendar_preferences", key("caldav", kHome + "work/")));
    QVERIFY(!m_config->find(
        kAda, "calendar_preferences", key("caldav", "https://other.example.org/x/")));

    // Its own records come back: nothing is written, and the next cycles send
    // nothing new.
    const QString before = times();
    const qint64 number = m_config->lastNumber(kAda);
    // Created after the first cycle, so just the two repeats are counted. The second repeat starts
    // from what the first one left behind and would catch a service that keeps sending its own
    // records to and fro.
    ChangeSignals changes(m_hub.get());
    for (int n = 0; n < 2; ++n)
        QCOMPARE(cycle(), State::Idle);
    QCOMPARE(times(), before);
    QCOMPARE(m_config->lastNumber(kAda), number);
    QCOMPARE(changes.total(), 0);
    QVERIFY(!timerOf(*m_service, true)->isActive());
}

// ------------------------------------------------------------------- pull

// Another device's account arrives with whatever names its calendar: a rule
// listed before it, a View, a template, the calendar's preference (a stub
// here) and the week start; a password in the record is never stored.
void TestConfigSyncService::pullBringsAnAccountAndWhatNamesIt()
{
    const QString calendarUrl = kHome + "lunch/";
    const QString calendarKey = key("caldav", calendarUrl);
    // The rule is stored first, so it comes before the account and the calendar it names. Keys can
    // be resolved only once the whole batch is known; resolving them record by record would leave
    // this rule without its calendar.
    fromOtherDevice("filter_rules",
        { { "id", "rule-1" }, { "name", "No lunch" }, { "type", "pattern" }, { "action", "hide" },
            { "enabled", true }, { "priority", 10 },
            { "conditions",
                QJsonObject {
                    { "runtimeType", "pattern" }, { "titleContains", QJsonArray { "Lunch" } } } },
            { "calendar_keys", QJsonArray { calendarKey } }, { "created_at", double(millis(2)) },
            { "updated_at", double(millis(2)) } });
    fromOtherDevice("caldav_accounts",
        { { "id", "dav-a" }, { "account_type", "caldav" }, { "server_url", kHome },
            { "username", "ada" }, { "display_name", "Work server" },
            { "calendar_home_set", kHome }, { "principal_url", "" },
            { "sync_interval_minutes", 30 }, { "color", "#112233" }, { "exclude_from_sync", false },
            { "password", kSecret }, { "created_at", double(millis(1)) },
            { "updated_at", double(millis(2)) } });
    fromOtherDevice("calendar_preferences",
        { { "canonical_key", calendarKey }, { "is_visible", true }, { "color_override", "#aa0000" },
            { "display_name_override", "Lunch" }, { "sort_order", 3 }, { "sync_enabled", false },
            { "account_id", "dav-a" }, { "calendar_url", calendarUrl }, { "provider", "caldav" },
            { "created_at", double(millis(1)) }, { "updated_at", double(millis(2)) } });
    fromOtherDevice("calendar_views",
        { { "id", "view-1" }, { "name", "Both" }, { "color", "#00aa00" },
            { "calendar_keys", QJsonArray { calendarKey } }, { "is_default", false },
            { "sort_order", 1 }, { "created_at", double(millis(2)) },
            { "updated_at", double(millis(2)) } });
    fromOtherDevice("event_templates",
        { { "id", "tmpl-1" }, { "name", "Standup" }, { "title", "Standup" },
            { "duration_minutes", 15 }, { "calendar_key", calendarKey },
            { "reminders", QJsonArray { 10, "x", 30 } }, { "created_at", double(millis(2)) },
            { "updated_at", double(millis(2)) } });
    fromOtherDevice("initial_settings",
        { { "key", "ui/weekStartDay" }, { "value", "1" }, { "type", "int" },
            { "updated_at", double(millis(2, 8)) } });
    // A record type this device does not know must be passed over without ending the cycle or
    // holding back the other records.
    fromOtherDevice("unknown_type", { { "id", "x" } });

    ChangeSignals changes(m_hub.get());
    QSignalSpy fullSync(m_hub.get(), &StateHub::syncNowRequested);
    QCOMPARE(cycle(), State::Idle);

    const std::optional<Account> account = m_hub->accounts()->getById("dav-a");
    QVERIFY(account);
    QCOMPARE(account->name, QStringLiteral("Work server"));
    // The record did contain a password, but it is discarded and this device has none of its own,
    // so the account arrives marked as needing one.
    QCOMPARE(account->last_sync_error, QStringLiteral("Password missing"));
    // The row keeps the time from the record. Stamped with the current time it would look newer
    // than the cloud's copy and go back as a change.
    QCOMPARE(account->updated_at.toMSecsSinceEpoch(), millis(2));
    QVERIFY(!m_secrets->holdsText(kSecret));
    const QList<Calendar> calendars = m_hub->calendars()->getByAccount("dav-a");
    QCOMPARE(calendars.size(), 1);
    const Calendar stub = calendars.first();
    QCOMPARE(stub.name, QStringLiteral("Lunch"));
    QCOMPARE(stub.color, QStringLiteral("#aa0000"));
    // Until the account's calendars have been listed, nothing is known about write access, so the
    // stub is read-only. Its sync_enabled is false because the preference says so.
    QVERIFY(stub.is_read_only && !stub.sync_enabled);
    // Records name calendars by key, rows by local id. The pull has replaced the key with the id
    // of the stub, held as JSON text; the template below has the same replacement in a single
    // field.
    QCOMPARE(m_hub->filterRules()->getById("rule-1")->calendar_ids,
        QStringLiteral("[\"%1\"]").arg(stub.id));
    QCOMPARE(
        m_hub->views()->getById("view-1")->calendar_ids, QStringLiteral("[\"%1\"]").arg(stub.id));
    const std::optional<EventTemplate> tmpl = m_hub->templates()->getById("tmpl-1");
    QCOMPARE(tmpl->calendar_id, stub.id);
    // An entry that is no number reads as 0 and keeps its place, so 10, "x", 30 becomes 10, 0, 30
    // and is not shortened to two reminders.
    QCOMPARE(tmpl->reminders, (QList<int> { 10, 0, 30 }));
    QCOMPARE(tmpl->updated_at.toMSecsSinceEpoch(), millis(2));
    QCOMPARE(m_hub->preferences()->getInt("ui/weekStartDay", 0), 1);
    // The arrived account asks the hub for one full sync. The count is checked again after three
    // more cycles, because the same account coming back unchanged must not ask again.
    QCOMPARE(fullSync.size(), 1);
    // One signal per repository and pass; the marks of the discovery between them.
    QCOMPARE(changes.rules.size(), 1);
    QCOMPARE(changes.views.size(), 1);
    QCOMPARE(changes.templates.size(), 1);
    QCOMPARE(changes.calendars.size(), 1);
    QVERIFY(changes.accounts.size() <= 2);
    // The rule's signal fired during the pull and is wired to syncOnMutation(), yet no debounce
    // may be pending: applying another device's change is not a change of this device.
    QVERIFY(!timerOf(*m_service, true)->isActive());

    // What it sends back is what it got: the cloud records no change.
    const qint64 number = m_config->lastNumber(kAda);
    const QString before = times();
    for (int n = 0; n < 3; ++n)
        QCOMPARE(cycle(), State::Idle);
    QCOMPARE(m_config->lastNumber(kAda), number);
    QCOMPARE(times(), before);
    QCOMPARE(fullSync.size(), 1);
}

// A pulled change of where an account lives drops this device's password and
// pin; a key the record lacks keeps the local value; a record type takes only
// its own account types; a tombstone takes the account's secrets too.
void TestConfigSyncService::pulledAccountChanges()
{
    const QString id = QStringLiteral("dav-1");
    Account local = addAccount(id, QStringLiteral("caldav"));
    local.trusted_cert_sha256 = QStringLiteral("AB12");
    m_hub->accounts()->update(local, UpdatedAt::Kept);
    addAccount(QStringLiteral("google-1"), QStringLiteral("google"));
    addCalendar(QStringLiteral("work"), id, QStringLiteral("caldav"), kHome + "work/");
    // A reference into the live store, so the checks below see what the service itself removed.
    QHash<QString, QString>& store = m_secrets->entries[kAppId];
    store.insert(Records::tokenKeyFor(id), kSecret);

    // The record has no server_url and no display_name, so both keep their local values while the
    // colour changes. Username and server stay the same, so password and pin survive as well.
    fromOtherDevice("caldav_accounts",
        { { "id", id }, { "account_type", "caldav" }, { "username", "ada" }, { "color", "#445566" },
            { "updated_at", double(millis(5)) } });
    QCOMPARE(cycle(), State::Idle);
    std::optional<Account> account = m_hub->accounts()->getById(id);
    QCOMPARE(account->color, QStringLiteral("#445566"));
    QCOMPARE(account->name, id);
    QCOMPARE(account->server_url, kHome);
    QCOMPARE(store.value(Records::tokenKeyFor(id)), kSecret);
    QCOMPARE(account->trusted_cert_sha256, QStringLiteral("AB12"));

    // The same server under another port: the password stays here.
    fromOtherDevice("caldav_accounts",
        { { "id", id }, { "server_url", "https://dav.example.org:8443/cal/ada/home/" },
            { "updated_at", double(millis(6)) } });
    QCOMPARE(cycle(), State::Idle);
    account = m_hub->accounts()->getById(id);
    QCOMPARE(account->server_url, QStringLiteral("https://dav.example.org:8443/cal/ada/home/"));
    // The host is the same and just the port differs, yet password and pin are both gone. Any part
    // of the address counts, since a password meant for one server must not be sent to another.
    QVERIFY(!store.contains(Records::tokenKeyFor(id)));
    QVERIFY(account->trusted_cert_sha256.isEmpty());

    // The password is put back so that the next record, which changes the username and leaves the
    // server out, is tested on its own.
    store.insert(Records::tokenKeyFor(id), kSecret);
    fromOtherDevice("caldav_accounts",
        { { "id", id }, { "username", "eve" }, { "updated_at", double(millis(7)) } });
    QCOMPARE(cycle(), State::Idle);
    QCOMPARE(m_hub->accounts()->getById(id)->username, QStringLiteral("eve"));
    QVERIFY(!store.contains(Records::tokenKeyFor(id)));

    // Records of the other kind for these ids change nothing.
    fromOtherDevice("oauth_accounts",
        { { "id", id }, { "provider", "google" }, { "display_name", "Taken over" },
            { "updated_at", double(millis(8)) } });
    fromOtherDevice("caldav_accounts",
        { { "id", "google-1" }, { "account_type", "caldav" }, { "display_name", "Taken over" },
            { "updated_at", double(millis(8)) } });
    fromOtherDevice("caldav_accounts",
        { { "id", "new-google" }, { "account_type", "google" },
            { "updated_at", double(millis(8)) } });
    fromOtherDevice("oauth_accounts",
        { { "id", "new-caldav" }, { "provider", "caldav" }, { "updated_at", double(millis(8)) } });
    QCOMPARE(cycle(), State::Idle);
    QCOMPARE(m_hub->accounts()->getById(id)->type, QStringLiteral("caldav"));
    QCOMPARE(m_hub->accounts()->getById(id)->name, id);
    QCOMPARE(m_hub->accounts()->getById("google-1")->name, QStringLiteral("google-1"));
    QVERIFY(!m_hub->accounts()->getById("new-google"));
    QVERIFY(!m_hub->accounts()->getById("new-caldav"));

    // The password was dropped further up and the Google sign-in was never stored in this test.
    // Both have to be present before the tombstones arrive, or the final search of the store would
    // pass without a removal.
    store.insert(Records::tokenKeyFor(id), kSecret);
    store.insert(Google::AuthService::tokenKeyFor(QStringLiteral("google-1")), kSecret);
    fromOtherDevice("caldav_accounts",
        { { "id", id }, { "deleted_at", double(millis(9)) }, { "updated_at", double(millis(9)) } });
    fromOtherDevice("oauth_accounts",
        { { "id", "google-1" }, { "deleted_at", double(millis(9)) },
            { "updated_at", double(millis(9)) } });
    QCOMPARE(cycle(), State::Idle);
    QVERIFY(!m_hub->accounts()->getById(id));
    QVERIFY(!m_hub->accounts()->getById("google-1"));
    // The calendars go with their account, although no tombstone was sent for them.
    QVERIFY(m_hub->calendars()->getByAccount(id).isEmpty());
    QVERIFY(!m_secrets->holdsText(kSecret));
}

// Calendars that are not on this device stay named by their keys: the rule
// covers only the calendars it names (none here: it hides nothing), and the
// records go back as they came.
void TestConfigSyncService::unresolvedKeysStayAndGoBack()
{
    addAccount(QStringLiteral("dav-1"), QStringLiteral("caldav"));
    const Calendar here
        = addCalendar(QStringLiteral("here"), QStringLiteral("dav-1"), "caldav", kHome + "here/");
    const QString elsewhere = key("caldav", QStringLiteral("https://elsewhere.example.org/c/"));
    // The absent calendar comes first and the present one second. Rebuilding the list as
    // "resolved, then unresolved" would swap them, and the record would go back changed.
    const QJsonArray keys { elsewhere, here.canonical_key };
    fromOtherDevice("filter_rules",
        { { "id", "both" }, { "name", "Both" }, { "type", "pattern" }, { "action", "hide" },
            { "enabled", true }, { "priority", 1 },
            { "conditions",
                QJsonObject {
                    { "runtimeType", "pattern" }, { "titleContains", QJsonArray { "Lunch" } } } },
            { "calendar_keys", keys }, { "created_at", double(millis(2)) },
            { "updated_at", double(millis(2)) } });
    fromOtherDevice("filter_rules",
        { { "id", "away" }, { "name", "Away" }, { "type", "pattern" }, { "action", "hide" },
            { "enabled", true }, { "priority", 2 },
            { "conditions",
                QJsonObject {
                    { "runtimeType", "pattern" }, { "titleContains", QJsonArray { "Lunch" } } } },
            { "calendar_keys", QJsonArray { elsewhere } }, { "created_at", double(millis(2)) },
            { "updated_at", double(millis(2)) } });
    fromOtherDevice("calendar_views",
        { { "id", "group" }, { "name", "Group" }, { "calendar_keys", keys },
            { "created_at", double(millis(2)) }, { "updated_at", double(millis(2)) } });
    fromOtherDevice("event_templates",
        { { "id", "tmpl" }, { "name", "T" }, { "calendar_key", elsewhere },
            { "created_at", double(millis(2)) }, { "updated_at", double(millis(2)) } });
    QCOMPARE(cycle(), State::Idle);

    // The rule names one calendar, which this device lacks. Losing that name would leave a rule
    // that no longer knows it was limited to certain calendars.
    const FilterRule away = *m_hub->filterRules()->getById("away");
    Event lunch;
    lunch.id = QStringLiteral("e1");
    lunch.calendar_id = here.id;
    lunch.title = QStringLiteral("Lunch");
    lunch.start_time = QDateTime(QDate(2025, 3, 3), QTime(12, 0), Qt::UTC);
    lunch.end_time = lunch.start_time.addSecs(3600);
    // The title matches both rules, so the calendars alone decide. "away" names none that is here
    // and hides nothing; "both" also names the event's calendar and hides it, which proves that
    // the condition itself works.
    QCOMPARE(FilterEngine::apply({ lunch }, { away }).hiddenCount, 0);
    QCOMPARE(
        FilterEngine::apply({ lunch }, { *m_hub->filterRules()->getById("both") }).hiddenCount, 1);

    const qint64 number = m_config->lastNumber(kAda);
    // A cycle pushes before it pulls, so the first one could not send these records yet. The
    // second push is the one that shows what this device makes of them.
    QCOMPARE(cycle(), State::Idle);
    QCOMPARE(m_config->lastNumber(kAda), number);
    QHash<QString, QJsonObject> sent;
    const QJsonArray changes
        = QJsonDocument::fromJson(pushes().last().toUtf8()).object().value("changes").toArray();
    // Records are looked up by their id. Those that carry none end up together under the empty
    // key, which is never read.
    for (const QJsonValue& value : changes) {
        const QJsonObject data = value.toObject().value("data").toObject();
        sent.insert(data.value("id").toString(), data);
    }
    QCOMPARE(sent.value("both").value("calendar_keys").toArray(), keys);
    QCOMPARE(sent.value("away").value("calendar_keys").toArray(), QJsonArray { elsewhere });
    QCOMPARE(sent.value("group").value("calendar_keys").toArray(), keys);
    QCOMPARE(sent.value("tmpl").value("calendar_key").toString(), elsewhere);
}

void TestConfigSyncService::failedPushFailsTheCycle_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<State>("ending");
    // A refused sign-in needs the user and has a state of its own; a server error and a missing
    // answer both end as Failed. Status 0 is this table's sign for no answer and is turned into a
    // silent fault below.
    QTest::newRow("401") << 401 << State::AuthRequired;
    QTest::newRow("500") << 500 << State::Failed;
    QTest::newRow("no answer") << 0 << State::Failed;
}

// The pull still runs and applies; the cycle ends as the push did.
void TestConfigSyncService::failedPushFailsTheCycle()
{
    QFETCH(int, status);
    QFETCH(State, ending);
    FakeCloud::Fault fault;
    fault.method = "POST";
    // The pattern is anchored at both ends and limited to POST, so the push alone fails and the
    // pull still gets its answers.
    fault.path = QRegularExpression(QStringLiteral("^/sync/push$"));
    fault.status = status;
    fault.silent = status == 0;
    fault.times = -1;
    m_cloud->addFault(fault);
    fromOtherDevice("event_templates",
        { { "id", "tmpl" }, { "name", "Arrived" }, { "updated_at", double(millis(2)) } });
    addAccount(QStringLiteral("dav-1"), QStringLiteral("caldav"));
    QCOMPARE(cycle(), ending);
    QVERIFY(m_hub->templates()->getById("tmpl"));
    // The cursor is stored although the push failed: what was pulled has been applied and need not
    // be fetched again.
    QVERIFY(m_hub->preferences()->get("config/sync/since"));
}

// A bucket switched off skips its changes while the cursor moves past them;
// switched on again, the next pull asks for everything.
void TestConfigSyncService::bucketTurnedBackOnAsksForEverything()
{
    // Switched off before the first cycle, so the template is seen and passed over. From then on
    // the cursor lies behind it and an ordinary pull would not bring it again.
    m_hub->preferences()->setBool(QStringLiteral("config/sync/templates"), false);
    fromOtherDevice("event_templates",
        { { "id", "tmpl" }, { "name", "Arrived" }, { "updated_at", double(millis(2)) } });
    QCOMPARE(cycle(), State::Idle);
    QVERIFY(!m_hub->templates()->getById("tmpl"));
    QVERIFY(m_hub->preferences()->get("config/sync/since"));
    // Writing the value it already has must leave the cursor alone. Only the change from off to on
    // clears it, and that happens in the write itself, before the next cycle begins.
    m_hub->preferences()->setBool(QStringLiteral("config/sync/templates"), false);
    QVERIFY(m_hub->preferences()->get("config/sync/since"));
    m_hub->preferences()->setBool(QStringLiteral("config/sync/templates"), true);
    QVERIFY(!m_hub->preferences()->get("config/sync/since"));
    QCOMPARE(cycle(), State::Idle);
    QVERIFY(m_hub->templates()->getById("tmpl"));
}

// A server that never answers holds the cycle no longer than the bound;
// the rest of the pull is applied and its one late answer changes nothing.
void TestConfigSyncService::discoveryEndsWithinItsBound()
{
    LocalHttpServer silent;
    silent.setFallback(
        [](const LocalHttpServer::Request&) { return LocalHttpServer::Response::noAnswer(); });
    QVERIFY(silent.listen());
    // The bound of 400 ms is what ends the wait for the silent server. The limit of three seconds
    // checked below leaves room for a slow machine but would still expose a cycle that waits for a
    // long network timeout.
    m_service->setDiscoveryBound(400);
    // Without a password the account would just be marked as missing one and the server never
    // asked. The check that the server received a request guards against the same empty success.
    m_secrets->entries[kAppId].insert(Records::tokenKeyFor("dav-a"), kSecret);
    fromOtherDevice("caldav_accounts",
        { { "id", "dav-a" }, { "server_url", silent.url("/dav/").toString() },
            { "username", "ada" }, { "updated_at", double(millis(2)) } });
    fromOtherDevice("event_templates",
        { { "id", "tmpl" }, { "name", "After" }, { "updated_at", double(millis(2)) } });
    QSignalSpy fullSync(m_hub.get(), &StateHub::syncNowRequested);
    QElapsedTimer took;
    took.start();
    QCOMPARE(cycle(5000), State::Idle);
    QVERIFY2(took.elapsed() < 3000, qPrintable(QString::number(took.elapsed())));
    QVERIFY(!silent.requests().isEmpty());
    QVERIFY(m_hub->templates()->getById("tmpl"));
    QCOMPARE(fullSync.size(), 1);
    // Gives the abandoned discovery time to finish in its own way after the cycle has ended. It
    // must neither ask for a second full sync nor leave an error on the account.
    QTest::qWait(600);
    QCOMPARE(fullSync.size(), 1);
    QVERIFY(m_hub->accounts()->getById("dav-a")->last_sync_error.isEmpty());
}

void TestConfigSyncService::providerDiscovery_data()
{
    // The token endpoint matters only in the rows with 401, as the other answers cause no renewal.
    // A definite refusal gives the mark: 401 again with a renewed token, a refused grant, or 403.
    // Trouble that may pass, such as 500, no answer or a failed renewal, leaves it empty, so the
    // user is not asked to sign in for nothing.
    QTest::addColumn<bool>("tokens");
    QTest::addColumn<int>("status"); // of the calendar list; 0: no answer
    QTest::addColumn<int>("refresh"); // of the token endpoint, asked after a 401
    QTest::addColumn<QString>("mark");
    QTest::newRow("no tokens") << false << 200 << 200 << "Sign in required";
    QTest::newRow("token refused after renewal") << true << 401 << 200 << "Sign in required";
    QTest::newRow("grant refused") << true << 401 << 400 << "Sign in required";
    QTest::newRow("renewal failed") << true << 401 << 500 << "";
    QTest::newRow("access refused") << true << 403 << 200 << "Sign in required";
    QTest::newRow("server error") << true << 500 << 200 << "";
    QTest::newRow("no answer") << true << 0 << 200 << "";
}

// A Google account pulled here: without tokens it needs a sign-in; a listing
// the provider refuses (once more after the token gate renewed the token, or
// with the grant refused) asks for one too, one that fails otherwise leaves no
// mark. Signed in, the next pull of the account lists its calendars and takes
// over the stub that its calendar's preference made, by url.
void TestConfigSyncService::providerDiscovery()
{
    QFETCH(bool, tokens);
    QFETCH(int, status);
    QFETCH(int, refresh);
    QFETCH(QString, mark);
    LocalHttpServer api;
    // The handler reads this by reference, so the test can turn the same server from refusing to
    // answering halfway through. The refresh status is captured by value and stays fixed for the
    // row.
    int listed = status;
    api.on("GET", QStringLiteral("/calendar/v3/users/me/calendarList"),
        [&listed](const LocalHttpServer::Request&) {
            if (listed == 0)
                return LocalHttpServer::Response::noAnswer();
            if (listed != 200)
                return LocalHttpServer::Response::json(listed, { { "error", "refused" } });
            return LocalHttpServer::Response::json(200,
                { { "items",
                    QJsonArray {
                        QJsonObject { { "id", "team@example.org" }, { "summary", "Team (server)" },
                            { "backgroundColor", "#0b8043" }, { "accessRole", "writer" } } } } });
        });
    api.on("POST", QStringLiteral("/token"), [refresh](const LocalHttpServer::Request&) {
        if (refresh == 400)
            return LocalHttpServer::Response::json(400, { { "error", "invalid_grant" } });
        if (refresh != 200)
            return LocalHttpServer::Response::json(refresh, { { "error", "server_error" } });
        return LocalHttpServer::Response::json(200,
            { { "access_token", "renewed" }, { "expires_in", 3600 }, { "token_type", "Bearer" } });
    });
    QVERIFY(api.listen());
    ProviderConfig google;
    google.clientId = QStringLiteral("client");
    google.clientSecret = QStringLiteral("secret");
    google.tokenStoreAppId = kAppId;
    google.apiBase = google.tokenBase = api.url().toString();
    // A short limit, so the row without an answer ends by the request's own timeout and not by the
    // ten seconds of cycle().
    google.requestTimeoutMs = 300;
    Google::AuthService::configure(google);
    ProviderTokens stored;
    stored.accessToken = QStringLiteral("access");
    stored.refreshToken = QStringLiteral("refresh");
    // Two minutes ahead, so the token has not expired when the list is asked for. The renewal in
    // this test is meant to follow a 401, not the clock.
    stored.expiresAt = Clock::now().toUTC().addSecs(120);
    if (tokens)
        QVERIFY(Google::AuthService::storeTokens(QStringLiteral("g-1"), stored));
    const QString teamKey = key("google", "team@example.org");
    // The same record with a selectable day. Sent again with day 3 it is newer than the local row
    // from day 2, and so counts as a change that starts discovery again.
    const auto account = [](int day) {
        return QJsonObject { { "id", "g-1" }, { "provider", "google" },
            { "user_email", "ada@example.org" }, { "display_name", "Ada's Google" },
            { "updated_at", double(millis(day)) } };
    };
    fromOtherDevice("oauth_accounts", account(2));
    fromOtherDevice("calendar_preferences",
        { { "canonical_key", teamKey }, { "display_name_override", "Team" },
            { "color_override", "#123456" }, { "account_id", "g-1" },
            { "calendar_url", "team@example.org" }, { "updated_at", double(millis(2)) } });
    QCOMPARE(cycle(), State::Idle);
    QCOMPARE(m_hub->accounts()->getById("g-1")->last_sync_error, mark);
    const QList<Calendar> before = m_hub->calendars()->getByAccount("g-1");
    // The preference makes the stub in each row, whether the listing was refused, failed or was
    // never tried. A failed discovery must not take it away.
    QCOMPARE(before.size(), 1);
    QVERIFY(before.first().is_read_only && !before.first().sync_enabled);

    // Stored again for all rows: the first had no tokens, and others may have had theirs renewed
    // or refused. The second half thus begins signed in alike.
    QVERIFY(Google::AuthService::storeTokens(QStringLiteral("g-1"), stored));
    listed = 200;
    fromOtherDevice("oauth_accounts", account(3));
    QCOMPARE(cycle(), State::Idle);
    QVERIFY(m_hub->accounts()->getById("g-1")->last_sync_error.isEmpty());
    const QList<Calendar> after = m_hub->calendars()->getByAccount("g-1");
    QCOMPARE(after.size(), 1);
    // The listed calendar takes over the stub's row instead of adding another, so rules, views and
    // templates that hold its local id stay valid.
    QCOMPARE(after.first().id, before.first().id);
    // The user's overrides win over the server's "Team (server)" and #0b8043. Access does come
    // from the listing: the role "writer" lifts the read-only mark, and the calendar now takes
    // part in syncing.
    QCOMPARE(after.first().name, QStringLiteral("Team"));
    QCOMPARE(after.first().color, QStringLiteral("#123456"));
    QVERIFY(!after.first().is_read_only && after.first().sync_enabled);
}

// The guiless main creates a QCoreApplication, which supplies the event loop for timers and
// network without needing a display. The class is declared in this source file, so its generated
// moc code has to be included below.
QTEST_GUILESS_MAIN(TestConfigSyncService)
#include "tst_configsyncservice.moc"
