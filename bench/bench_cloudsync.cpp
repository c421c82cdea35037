// Cloud sync against a fake cloud in a process of its own, beside the CalDAV
// benchmark's first sync and unchanged re-sync of 5,000 events on a real
// Radicale, round after round in the same run: a first pull of 10,000
// events, an unchanged pull, a full re-pull of them (the change sequence
// dropped) and a push of 1,000 new events, each with its requests, the rows
// it wrote, its change notifications, the longest time the event loop stood
// still and the share of the time the fake spent answering. BM_Summary gives
// the medians and minimums of the rounds and their ratios to the CalDAV runs.
#include "CloudBench.h"
#include "sync/cloud/ConflictResolutionService.h"
#include "sync/cloud/SyncClient.h"

#include <QTest>
#include <QUuid>

using namespace CloudBench;

namespace {

constexpr int kCloudEvents = 10000;
constexpr int kPushEvents = 1000;
constexpr int kRounds = 3;
const QString kBulk = QStringLiteral("bulk");

// The fake's side.
int serveFakeCloud()
{
    return serveFake([](FakeCloud& cloud) { cloud.seedEvents(kUser, kBulk, kCloudEvents); });
}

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
    if (!started(state))
        return;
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
    return FakeServiceBench::main(argc, argv, kServeFlag, serveFakeCloud);
}
