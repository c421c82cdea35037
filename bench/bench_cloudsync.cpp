// Cloud sync against a fake cloud in a process of its own, beside the CalDAV
// benchmark's first sync and unchanged re-sync of 5,000 events on a real
// Radicale, round after round in the same run: a first pull of 10,000
// events, an unchanged pull, a full re-pull of them (the change sequence
// dropped) and a push of 1,000 new events, each with its requests, the rows
// it wrote, its change notifications, the longest time the event loop stood
// still and the share of the time the fake spent answering. BM_Summary gives
// the medians and minimums of the rounds and their ratios to the CalDAV runs.
#include "CalDavBench.h"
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
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kCloudEvents = 10000;
constexpr int kPushEvents = 1000;
constexpr int kRounds = 3;
const QString kUser = QStringLiteral("ada@example.org");
const QString kSecret = QStringLiteral("bench");
const QString kBulk = QStringLiteral("bulk");

// The fake's side: this program started again with --serve-fake-cloud.
int serveFakeCloud(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    FakeCloud cloud;
    cloud.addUser(kUser, kSecret);
    cloud.seedEvents(kUser, kBulk, kCloudEvents);
    if (!cloud.listen())
        return 1;
    std::printf("%u\n", unsigned(cloud.server().port()));
    std::fflush(stdout);
    return app.exec();
}

// The fake cloud's process and what it says of its work.
struct FakeProcess
{
    QProcess process;
    quint16 port = 0;
    QNetworkAccessManager network;

    bool start()
    {
        process.start(QCoreApplication::applicationFilePath(), { "--serve-fake-cloud" });
        if (!process.waitForStarted() || !process.waitForReadyRead(60000))
            return false;
        port = quint16(process.readLine().trimmed().toUInt());
        return port != 0;
    }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
    }
    // Milliseconds spent answering, and requests answered, so far.
    std::pair<qint64, int> stats()
    {
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url("/_fake/stats"))));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        // The stats request itself is not one of the run's.
        return { qint64(body.value("busy_ms").toDouble()), body.value("requests").toInt() - 1 };
    }
    ~FakeProcess()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

FakeProcess& fake()
{
    static FakeProcess instance;
    static const bool started = instance.start();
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

// The figures of every round, by name.
std::map<std::string, std::vector<double>>& rounds()
{
    static std::map<std::string, std::vector<double>> figures;
    return figures;
}

void record(const std::string& name, const CalDavBench::RunFigures& figures)
{
    rounds()[name + "_ms"].push_back(double(figures.milliseconds));
    rounds()[name + "_stall_ms"].push_back(double(figures.longestStallMs));
    rounds()[name + "_requests"].push_back(figures.requests);
    rounds()[name + "_rows_written"].push_back(figures.rowsWritten);
}

void record(const std::string& name, const CloudFigures& figures)
{
    record(name, static_cast<const CalDavBench::RunFigures&>(figures));
    rounds()[name + "_notifications"].push_back(figures.notifications);
    rounds()[name + "_fake_share"].push_back(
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
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        CalDavBench::Store reference;
        bool ok = reference.open(CalDavBench::server().url());
        const CalDavBench::RunFigures first = CalDavBench::syncOnce(reference);
        const CalDavBench::RunFigures resync = CalDavBench::syncOnce(reference);
        ok = ok && first.completed && resync.completed;
        record("caldav_first", first);
        record("caldav_resync", resync);

        CloudStore store;
        ok = ok && store.open() && store.addCalendar(kBulk);
        const CloudFigures pull = cloudRun(store, kBulk);
        const CloudFigures unchanged = cloudRun(store, kBulk);
        ok = ok && store.hub->events()->getByCalendar(kBulk).size() == kCloudEvents;
        QSqlQuery clear(store.database.db());
        ok = ok && clear.exec(QStringLiteral("UPDATE calendars SET delta_sync_token = ''"));
        const CloudFigures repull = cloudRun(store, kBulk);
        const QString pushed = QStringLiteral("push-%1").arg(round++);
        ok = ok && store.addCalendar(pushed) && pendingEvents(store, pushed, kPushEvents);
        const CloudFigures push = cloudRun(store, pushed);
        ok = ok && pull.completed && unchanged.completed && repull.completed && push.completed
            && store.hub->events()->getPending(pushed).isEmpty();
        record("cloud_first_pull", pull);
        record("cloud_unchanged_pull", unchanged);
        record("cloud_full_repull", repull);
        record("cloud_push", push);
        if (!ok)
            state.SkipWithError("a run did not complete");
        state.SetIterationTime(double(clock.elapsed()) / 1000.0);
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double minimum(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// Medians and minimums of the rounds, and each cloud run against its CalDAV
// reference (the first pull at most twice the first sync; the unchanged pull
// at most the re-sync; the full re-pull and the push at most the first sync).
void BM_Summary(benchmark::State& state)
{
    for (auto _ : state) { }
    for (const auto& [name, values] : rounds()) {
        state.counters[name + "_median"] = median(values);
        state.counters[name + "_min"] = minimum(values);
    }
    const auto ratio = [&](const std::string& run, const std::string& reference) {
        std::vector<double> ratios;
        const std::vector<double>& runs = rounds()[run + "_ms"];
        const std::vector<double>& references = rounds()[reference + "_ms"];
        for (size_t i = 0; i < runs.size() && i < references.size(); ++i)
            ratios.push_back(references[i] > 0 ? runs[i] / references[i] : 0.0);
        state.counters["ratio_" + run + "_median"] = median(ratios);
        state.counters["ratio_" + run + "_min"] = minimum(ratios);
    };
    ratio("cloud_first_pull", "caldav_first");
    ratio("cloud_unchanged_pull", "caldav_resync");
    ratio("cloud_full_repull", "caldav_first");
    ratio("cloud_push", "caldav_first");
}

} // namespace

BENCHMARK(BM_Round)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Summary)->Iterations(1);

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--serve-fake-cloud") == 0)
        return serveFakeCloud(argc, argv);
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CalDavBench::server().process.stop();
    return 0;
}
