// Moving a calendar to the cloud and merging duplicate calendars, beside the
// CalDAV benchmark's first sync of 5,000 events on a real Radicale, round
// after round in the same run: the upgrade of an on-device calendar of 5,000
// events and 1,000 tasks against a fake cloud in a process of its own (the
// registration and every upload answered), and the merge here of two
// calendars of 5,000 events each that share a server id, half of their
// events in both. Each with its requests, the rows it wrote, its change
// notifications per repository and the longest time the event loop stood
// still. BM_Summary gives the medians and minimums of the rounds and their
// ratios to the CalDAV first sync.
#include "CloudBench.h"
#include "ical/ICalParser.h"
#include "storage/RepositorySql.h"
#include "storage/TransactionGuard.h"
#include "sync/cloud/CalendarReconciler.h"
#include "sync/cloud/CalendarUpgradeService.h"
#include "sync/common/SyncRunGuard.h"

#include <QTest>

using namespace CloudBench;
using FakeServiceBench::rounds;

namespace {

constexpr int kEvents = 5000;
constexpr int kTasks = 1000;
constexpr int kRounds = 3;

// `count` events in the calendar from `first` on, as an editor stores them:
// a text of their own, synced or pending.
bool addEvents(
    CloudStore& store, const QString& calendarId, int first, int count, const QString& status)
{
    TransactionGuard tx(store.database.db());
    for (int n = first; n < first + count; ++n) {
        Event event;
        event.id = QStringLiteral("%1-%2").arg(calendarId).arg(n);
        event.uid = QStringLiteral("event-%1@bench").arg(n);
        event.calendar_id = calendarId;
        event.title = QStringLiteral("Meeting %1").arg(n);
        event.start_time = QDateTime(QDate(2025, 1, 1), QTime(9, 0), Qt::UTC).addSecs(n * 3600);
        event.end_time = event.start_time.addSecs(1800);
        event.raw_icalendar = ICalParser::serializeEventToVCalendar(event);
        event.sync_status = status;
        if (status == QLatin1String("synced")) {
            event.href = QStringLiteral("/calendars/%1/events/%2").arg(calendarId, event.uid);
            event.etag = QStringLiteral("e%1").arg(n);
        }
        if (!store.hub->events()->insert(event))
            return false;
    }
    return tx.commit();
}

bool addTasks(CloudStore& store, const QString& calendarId, int count)
{
    TransactionGuard tx(store.database.db());
    for (int n = 0; n < count; ++n) {
        Task task;
        task.id = QStringLiteral("%1-task-%2").arg(calendarId).arg(n);
        task.uid = QStringLiteral("task-%1@bench").arg(n);
        task.calendar_id = calendarId;
        task.title = QStringLiteral("Chore %1").arg(n);
        task.due_date = QDateTime(QDate(2025, 2, 1), QTime(0, 0)).addDays(n % 60);
        task.raw_icalendar = ICalParser::serializeTaskToVCalendar(task);
        task.sync_status = QStringLiteral("pending");
        if (!store.hub->tasks()->insert(task))
            return false;
    }
    return tx.commit();
}

int count(CloudStore& store, const QString& sql)
{
    const std::optional<QStringList> rows = RepositorySql::column(store.database.db(), sql);
    return rows && !rows->isEmpty() ? rows->first().toInt() : -1;
}

// The change notifications of the event, task and calendar repositories.
struct Notices
{
    QSignalSpy events;
    QSignalSpy tasks;
    QSignalSpy calendars;

    explicit Notices(CloudHub* hub)
        : events(hub->events(), &EventRepository::eventsChanged)
        , tasks(hub->tasks(), &TaskRepository::tasksChanged)
        , calendars(hub->calendars(), &CalendarRepository::calendarsChanged)
    { }
    // After the store's last notice, 150 ms after its last write.
    void settle() { QTest::qWait(2 * 150); }
    void record(const std::string& name)
    {
        rounds()[name + "_event_notices"].push_back(double(events.size()));
        rounds()[name + "_task_notices"].push_back(double(tasks.size()));
        rounds()[name + "_calendar_notices"].push_back(double(calendars.size()));
    }
};

// The upgrade of an on-device calendar, until every upload has its answer.
bool upgradeOnce(const QString& calendarId)
{
    CloudStore store;
    if (!store.open()
        || !store.addCalendar(calendarId, QStringLiteral("local://calendar/") + calendarId, false)
        || !addEvents(store, calendarId, 0, kEvents, QStringLiteral("pending"))
        || !addTasks(store, calendarId, kTasks))
        return false;
    OrvoAccount::Client* client = account();
    CloudFigures figures;
    const auto [busyBefore, requestsBefore] = fake().stats();
    const int changesBefore = sqlite3_total_changes(store.database.handle());
    Notices notices(store.hub.get());
    Orvessa::CalendarUpgradeService upgrade(store.hub.get(), client->api(), nullptr);
    bool completed = false;
    QObject::connect(&upgrade, &Orvessa::CalendarUpgradeService::upgradeCompleted,
        [&completed] { completed = true; });
    QObject::connect(&upgrade, &Orvessa::CalendarUpgradeService::upgradeFailed,
        [](const QString&, const QString& why) {
            qWarning().noquote() << "upgrade failed:" << why;
        });
    QTimer ended;
    ended.setInterval(2);
    CalDavBench::timed(figures, [&](QEventLoop& loop) {
        QObject::connect(&ended, &QTimer::timeout, &loop, [&] {
            if (completed && !SyncRunGuard::of(store.hub.get())->isRunning(calendarId))
                loop.quit();
        });
        ended.start();
        upgrade.upgradeCalendar(*store.hub->calendars()->getById(calendarId));
    });
    ended.stop();
    notices.settle();
    const auto [busyAfter, requestsAfter] = fake().stats();
    figures.completed = completed;
    figures.requests = requestsAfter - requestsBefore;
    figures.fakeMs = busyAfter - busyBefore;
    figures.rowsWritten = sqlite3_total_changes(store.database.handle()) - changesBefore;
    record("upgrade", figures);
    notices.record("upgrade");
    const int synced = count(store,
        QStringLiteral("SELECT (SELECT count(*) FROM events WHERE "
                       "sync_status = 'synced') + (SELECT count(*) "
                       "FROM tasks WHERE sync_status = 'synced')"));
    rounds()["upgrade_rows_synced"].push_back(synced);
    return completed && synced == kEvents + kTasks && figures.requests == 1 + kEvents + kTasks;
}

// The merge of an on-device calendar and its cloud twin, 5,000 events each,
// 2,500 of them in both.
bool mergeOnce()
{
    CloudStore store;
    const QDateTime older = QDateTime::currentDateTimeUtc().addDays(-1);
    if (!store.open()
        || !store.addCalendar(
            QStringLiteral("here"), QStringLiteral("local://calendar/twin"), true, older)
        || !store.addCalendar(QStringLiteral("there"), QStringLiteral("orvessa://twin"))
        || !addEvents(store, QStringLiteral("here"), 0, kEvents, QStringLiteral("synced"))
        || !addEvents(
            store, QStringLiteral("there"), kEvents / 2, kEvents, QStringLiteral("synced")))
        return false;
    QTest::qWait(2 * 150); // the set-up's own notice
    CalDavBench::RunFigures figures;
    const int changesBefore = sqlite3_total_changes(store.database.handle());
    Notices notices(store.hub.get());
    Orvessa::CalendarReconciler reconciler(store.hub.get(), account()->api(), nullptr);
    int removed = -1;
    CalDavBench::timed(figures, [&](QEventLoop& loop) {
        QObject::connect(&reconciler, &Orvessa::CalendarReconciler::finished, &loop, [&](int n) {
            removed = n;
            loop.quit();
        });
        // A small merge with no request ends before reconcile() returns.
        QTimer::singleShot(0, &reconciler, [&reconciler] { reconciler.reconcile(); });
    });
    notices.settle();
    figures.completed = removed == 1;
    figures.rowsWritten = sqlite3_total_changes(store.database.handle()) - changesBefore;
    FakeServiceBench::record("merge", figures);
    notices.record("merge");
    return figures.completed
        && count(store, QStringLiteral("SELECT count(*) FROM events WHERE calendar_id = 'here'"))
        == kEvents * 3 / 2;
}

// One round: the CalDAV reference, the upgrade and the merge.
void BM_Round(benchmark::State& state)
{
    if (!started(state))
        return;
    int round = 0;
    FakeServiceBench::runRounds(state, [&] {
        const bool upgraded = upgradeOnce(QStringLiteral("upgrade-%1").arg(round++));
        return mergeOnce() && upgraded;
    });
}

// Medians and minimums of the rounds; the upgrade at most twice the CalDAV
// first sync, the merge at most once.
void BM_Summary(benchmark::State& state)
{
    for (auto _ : state) { }
    FakeServiceBench::summarise(state);
    FakeServiceBench::ratio(state, "upgrade", "caldav_first");
    FakeServiceBench::ratio(state, "merge", "caldav_first");
}

} // namespace

BENCHMARK(BM_Round)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Summary)->Iterations(1);

// The fake's side: an empty cloud.
int serveFakeCloud()
{
    return serveFake([](FakeCloud&) {});
}

int main(int argc, char** argv)
{
    return FakeServiceBench::main(argc, argv, kServeFlag, serveFakeCloud);
}
