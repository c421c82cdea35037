// Cloud sync against a fake cloud in a process of its own, beside the CalDAV
// benchmark's first sync and unchanged re-sync of 5,000 events on a real
// Radicale, round after round in the same run: a first pull of 10,000
// events, an unchanged pull, a full re-pull of them (the change sequence
// dropped) and a push of 1,000 new events, each with its requests, the rows
// it wrote, its change notifications, the longest time the event loop stood
// still and the share of the time the fake spent answering. BM_Summary gives
// the medians and minimums of the rounds and their ratios to the CalDAV runs.
#include "FakeServiceBench.h"
#include "model/Account.h"
#include "platform/orvoaccount/ApiClient.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "support/CloudHub.h"
#include "support/FakeCloud.h"
#include "support/MemorySecretStore.h"
#include "sync/cloud/ConflictResolutionService.h"
#include "sync/cloud/SyncClient.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

constexpr int kCloudEvents = 10000;
constexpr int kPushEvents = 1000;
constexpr int kRounds = 3;
const QString kUser = QStringLiteral("ada@example.org");
const QString kSecret = QStringLiteral("bench");
const QString kBulk = QStringLiteral("bulk");

// The fake's side: this program started again with --serve-fake-cloud.
int serveFakeCloud()
{
    FakeCloud cloud;
    cloud.addUser(kUser, kSecret);
    cloud.seedEvents(kUser, kBulk, kCloudEvents);
    return FakeServiceBench::serve(cloud);
}

FakeServiceBench::FakeProcess& fake()
{
    static FakeServiceBench::FakeProcess instance;
    static const bool started = instance.start(QStringLiteral("--serve-fake-cloud"));
    Q_UNUSED(started);
    return instance;
}

// Our store with the device's cloud account.
struct CloudStore
{
    QTemporaryDir dir;
    Database database;
    std::unique_ptr<CloudHub> hub;

    bool open()
    {
        if (!database.open(dir.filePath(QStringLiteral("calendar.db")))
            || !database.runMigrations())
            return false;
        hub = std::make_unique<CloudHub>(&database);
        Account account;
        account.id = QStringLiteral("personal-local-account");
        account.name = QStringLiteral("Orvessa");
        account.type = QLatin1String(AccountType::Orvessa);
        account.created_at = account.updated_at = QDateTime::currentDateTimeUtc();
        return hub->accounts()->insert(account);
    }
    bool addCalendar(const QString& id)
    {
        Calendar calendar;
        calendar.id = id;
        calendar.account_id = QStringLiteral("personal-local-account");
        calendar.url = QStringLiteral("orvessa://") + id;
        calendar.name = id;
        calendar.sync_enabled = true;
        calendar.created_at = calendar.updated_at = QDateTime::currentDateTimeUtc();
        return hub->calendars()->insert(calendar);
    }
};

// The account client, signed in to the fake.
OrvoAccount::Client* account()
{
    static MemorySecretStore secrets;
    static std::unique_ptr<OrvoAccount::Client> client;
    if (client)
        return client->isAuthenticated() ? client.get() : nullptr;
    OrvoAccount::ClientConfig config;
    config.authServiceUrl = fake().url(QStringLiteral("/auth"));
    config.realm = QStringLiteral("orvessa");
    config.clientId = QStringLiteral("bench");
    config.tokenStoreAppId = QStringLiteral("org.example.calendar.bench");
    client = std::make_unique<OrvoAccount::Client>(config);
    client->api()->setBaseUrl(QUrl(fake().url(QStringLiteral("/calendar/v1"))));
    client->setRequestTimeout(CalDavBench::kRunMs);
    client->initialize();
    QSignalSpy signedIn(client->auth(), &OrvoAccount::AuthClient::loginSucceeded);
    client->auth()->login(kUser, kSecret);
    signedIn.wait(10000);
    return client->isAuthenticated() ? client.get() : nullptr;
}

struct CloudFigures : CalDavBench::RunFigures
{
    int notifications = 0;
    qint64 fakeMs = 0;
};

CloudFigures cloudRun(CloudStore& store, const QString& calendarId)
{
    CloudFigures figures;
    OrvoAccount::Client* client = account();
    if (!client || !store.hub)
        return figures;
    const auto [busyBefore, requestsBefore] = fake().stats();
    const int changesBefore = sqlite3_total_changes(store.database.handle());
    QSignalSpy changed(store.hub->events(), &EventRepository::eventsChanged);
    Orvessa::SyncClient sync(store.hub.get(), client->api(), nullptr);
    CalDavBench::timed(figures, [&](QEventLoop& loop) {
        QObject::connect(
            &sync, &Orvessa::SyncClient::calendarSyncCompleted, &loop, [&](const QString&, int) {
                figures.completed = true;
                loop.quit();
            });
        QObject::connect(&sync, &Orvessa::SyncClient::calendarSyncFailed, &loop,
            [&](const QString&, const QString& why) {
                qWarning().noquote() << "cloud sync failed:" << why;
                loop.quit();
            });
        sync.syncCalendar(*store.hub->calendars()->getById(calendarId));
    });
    QTest::qWait(2 * 150); // the change notice comes 150 ms after the last write
    const auto [busyAfter, requestsAfter] = fake().stats();
    figures.notifications = int(changed.size());
    figures.requests = requestsAfter - requestsBefore;
    figures.fakeMs = busyAfter - busyBefore;
    figures.rowsWritten = sqlite3_total_changes(store.database.handle()) - changesBefore;
    return figures;
}

void record(const std::string& name, const CloudFigures& figures)
{
    FakeServiceBench::record(name, figures);
    FakeServiceBench::rounds()[name + "_notifications"].push_back(figures.notifications);
    FakeServiceBench::rounds()[name + "_fake_share"].push_back(
        figures.milliseconds > 0 ? double(figures.fakeMs) / double(figures.milliseconds) : 0.0);
}

bool pendingEvents(CloudStore& store, const QString& calendarId, int count)
{
    for (int n = 0; n < count; ++n) {
        Event event;
        event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        event.uid = event.id + QStringLiteral("@bench");
        event.calendar_id = calendarId;
        event.title = QStringLiteral("Pushed %1").arg(n);
        event.start_time = QDateTime(QDate(2025, 1, 1), QTime(9, 0), Qt::UTC).addSecs(n * 3600);
        event.end_time = event.start_time.addSecs(1800);
        event.raw_icalendar = QStringLiteral(
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\nBEGIN:VEVENT\r\nUID:%1\r\n"
            "DTSTAMP:20250101T000000Z\r\nDTSTART:%2\r\nDURATION:PT30M\r\nSUMMARY:%3\r\n"
            "END:VEVENT\r\nEND:VCALENDAR\r\n")
                                  .arg(event.uid,
                                      event.start_time.toString(
                                          QStringLiteral("yyyyMMdd'T'HHmmss'Z'")),
                                      event.title);
        event.sync_status = QStringLiteral("pending");
        if (!store.hub->events()->insert(event))
            return false;
    }
    return true;
}

// One round: the CalDAV reference and the cloud runs, one after the other.
void BM_Round(benchmark::State& state)
{
    if (!CalDavBench::server().ready || !account()) {
        state.SkipWithError("Radicale or the fake cloud did not start");
        return;
    }
    int round = 0;
    FakeServiceBench::runRounds(state, [&] {
        CloudStore store;
        bool ok = store.open() && store.addCalendar(kBulk);
        const CloudFigures pull = cloudRun(store, kBulk);
        const CloudFigures unchanged = cloudRun(store, kBulk);
        ok = ok && store.hub->events()->getByCalendar(kBulk).size() == kCloudEvents;
        QSqlQuery clear(store.database.db());
        ok = ok && clear.exec(QStringLiteral("UPDATE calendars SET delta_sync_token = ''"));
        const CloudFigures repull = cloudRun(store, kBulk);
        const QString pushed = QStringLiteral("push-%1").arg(round++);
        ok = ok && store.addCalendar(pushed) && pendingEvents(store, pushed, kPushEvents);
        const CloudFigures push = cloudRun(store, pushed);
        record("cloud_first_pull", pull);
        record("cloud_unchanged_pull", unchanged);
        record("cloud_full_repull", repull);
        record("cloud_push", push);
        return ok && pull.completed && unchanged.completed && repull.completed && push.completed
            && store.hub->events()->getPending(pushed).isEmpty();
    });
}

// Medians and minimums of the rounds, and each cloud run against its CalDAV
// reference (the first pull at most twice the first sync; the unchanged pull
// at most the re-sync; the full re-pull and the push at most the first sync).
void BM_Summary(benchmark::State& state)
{
    for (auto _ : state) { }
    FakeServiceBench::summarise(state);
    FakeServiceBench::ratio(state, "cloud_first_pull", "caldav_first");
    FakeServiceBench::ratio(state, "cloud_unchanged_pull", "caldav_resync");
    FakeServiceBench::ratio(state, "cloud_full_repull", "caldav_first");
    FakeServiceBench::ratio(state, "cloud_push", "caldav_first");
}

} // namespace

BENCHMARK(BM_Round)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Summary)->Iterations(1);

int main(int argc, char** argv)
{
    return FakeServiceBench::main(argc, argv, "--serve-fake-cloud", serveFakeCloud);
}
