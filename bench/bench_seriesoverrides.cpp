// The views' week read on 100,000 events (BenchStore.h) whose 500 weekly
// series have 10 moved occurrences each around "now": most moved by two
// hours, one in ten two months ahead and one in ten forty days back. The
// read after a change to a single event (the store keeps the series rows),
// and the read with the expansion the views run on it.
#include "BenchStore.h"
#include "KeptReads.h"
#include "model/EventExpansion.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kEvents = 100000;
constexpr int kOverridesPerSeries = 10;
constexpr qint64 kWeekSecs = 7 * 86400;

// The moved occurrences of every weekly series without end (one in 200 rows
// of the store), the weeks around "now", in one transaction.
bool addOverrides(sqlite3* db)
{
    if (!BenchStore::exec(db, "BEGIN"))
        return false;
    BenchStore::Statement insert(db,
        "INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, timezone, "
        "recurrence_id, master_event_uid, raw_icalendar, created, last_modified, sync_status) "
        "VALUES (?, ?, ?, ?, ?, ?, 'UTC', ?, ?, '', ?, ?, 'synced')");
    const QByteArray stamp = BenchStore::kNow.toString(Qt::ISODate).toUtf8();
    int series = 0;
    for (int n = 0; n < kEvents; n += BenchStore::kRecurringEvery * 10) {
        const QByteArray uid = "e" + QByteArray::number(n);
        const QDateTime start = BenchStore::kNewest.addSecs(-qint64(n) * BenchStore::kSpacingSecs);
        const qint64 weeks = (start.secsTo(BenchStore::kNow) + kWeekSecs - 1) / kWeekSecs;
        for (int i = 0; i < kOverridesPerSeries; ++i) {
            const qint64 week = weeks - kOverridesPerSeries / 2 + i;
            if (week < 1)
                continue;
            const QDateTime occurrence = start.addSecs(week * kWeekSecs).toUTC();
            const qint64 shift = i == 0 ? 60 * 86400 : i == 1 ? -40 * 86400 : 7200;
            const QDateTime moved = occurrence.addSecs(shift);
            const QByteArray id = uid + "-o" + QByteArray::number(i);
            insert.text(1, id);
            insert.text(2, "cal-" + QByteArray::number(n % BenchStore::kCalendars));
            insert.text(3, uid);
            insert.text(4, "Moved " + QByteArray::number(i));
            insert.text(5, moved.toString(Qt::ISODate).toUtf8());
            insert.text(6, moved.addSecs(3600).toString(Qt::ISODate).toUtf8());
            insert.text(7, occurrence.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toUtf8());
            insert.text(8, uid);
            insert.text(9, stamp);
            insert.text(10, stamp);
            if (!insert.run()) {
                std::fprintf(stderr, "override insert failed: %s\n", sqlite3_errmsg(db));
                return false;
            }
        }
        ++series;
    }
    std::fprintf(stderr, "%d series with moved occurrences\n", series);
    return BenchStore::exec(db, "COMMIT") && BenchStore::exec(db, "ANALYZE");
}

struct Store
{
    QTemporaryDir dir;
    Database database;
    std::unique_ptr<EventRepository> repo;

    Store()
    {
        if (!BenchStore::create(database, dir.filePath(QStringLiteral("calendar.db")), kEvents)
            || !addOverrides(database.handle()))
            std::exit(1);
        repo = std::make_unique<EventRepository>(&database, nullptr);
        repo->getInRange(BenchStore::kNow, BenchStore::kNow.addSecs(1), {});
    }
};

Store& store()
{
    static Store s;
    return s;
}

// The week (Monday on) around "now" in local time, as the week view reads it.
std::pair<QDateTime, QDateTime> week()
{
    const QDate today = BenchStore::kNow.toLocalTime().date();
    const QDateTime from(today.addDays(1 - today.dayOfWeek()), QTime(0, 0), Qt::LocalTime);
    return { from, from.addDays(7) };
}

void BM_WeekRead(benchmark::State& state)
{
    Store& s = store();
    const auto [from, to] = week();
    qsizetype rows = 0;
    for (auto _ : state) {
        forgetKeptReads(state, &s.database);
        const QList<Event> found = s.repo->getInRangeForViews(from, to, {});
        rows = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["rows"] = double(rows);
}

void BM_WeekReadExpand(benchmark::State& state)
{
    Store& s = store();
    const auto [from, to] = week();
    qsizetype shown = 0;
    for (auto _ : state) {
        forgetKeptReads(state, &s.database);
        const QList<Event> events
            = EventExpansion::expand(s.repo->getInRangeForViews(from, to, {}), from, to);
        shown = events.size();
        benchmark::DoNotOptimize(events.data());
    }
    state.counters["events"] = double(shown);
}

} // namespace

BENCHMARK(BM_WeekRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeekReadExpand)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
