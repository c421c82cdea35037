// The tray's selection of today's and tomorrow's upcoming events on stores of
// 100,000 and 1,000,000 events (BenchStore.h), with filter rules enabled,
// against the views' read of the same two days alone (after a change to a
// single event: the series rows stay kept).
#include "BenchStore.h"
#include "KeptReads.h"
#include "app/AppState.h"
#include "app/UpcomingEvents.h"
#include "model/Clock.h"
#include "model/LocalDefaults.h"
#include "platform/orvoaccount/TokenStore.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

namespace {

struct Store
{
    QTemporaryDir folder;
    std::unique_ptr<AppState> hub;

    explicit Store(int events)
    {
        qputenv("CALENDAR_DATA_DIR", folder.path().toUtf8());
        hub = std::make_unique<AppState>();
        if (!folder.isValid() || !hub->initialize() || !fill(events)) {
            std::fprintf(stderr, "could not prepare the store of %d events\n", events);
            std::exit(1);
        }
    }

    bool fill(int events)
    {
        sqlite3* db = hub->database()->handle();
        if (!BenchStore::addCalendars(db, LocalDefaults::LocalAccountId)
            || !BenchStore::fill(db, events))
            return false;
        if (!BenchStore::addFilterRules(hub->filterRules()))
            return false;
        // A first read derives the series' spans, as the first start does.
        UpcomingEvents::nextDayAndTomorrow(hub.get());
        return true;
    }
};

AppState* hubOf(int events)
{
    static std::pair<int, std::unique_ptr<Store>> current;
    if (current.first != events) {
        current.second.reset();
        current = { events, std::make_unique<Store>(events) };
    }
    return current.second->hub.get();
}

// After a change to a single event (the store keeps the series rows it
// read), to one series, or to every series.
void BM_NextDayAndTomorrow(benchmark::State& state, SeriesChange change)
{
    AppState* hub = hubOf(int(state.range(0)));
    qsizetype count = 0;
    for (auto _ : state) {
        forgetKeptReads(state, hub->database());
        changeSeries(state, hub->database(), change);
        const QList<Event> upcoming = UpcomingEvents::nextDayAndTomorrow(hub);
        count = upcoming.size();
        benchmark::DoNotOptimize(upcoming.data());
    }
    state.counters["events"] = double(count);
}

// The reference: the repository's read of the same two days of every
// calendar, without expansion, filtering or the View's calendars.
void BM_ReadTwoDays(benchmark::State& state)
{
    AppState* hub = hubOf(int(state.range(0)));
    const QDate today = Clock::today();
    const QDateTime from(today, QTime(0, 0), Qt::LocalTime);
    const QDateTime to(today.addDays(1), QTime(23, 59, 59), Qt::LocalTime);
    qsizetype rows = 0;
    for (auto _ : state) {
        forgetKeptReads(state, hub->database());
        const QList<Event> read = hub->events()->getInRangeForViews(from, to, {});
        rows = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    state.counters["rows"] = double(rows);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    // No secret store: the hub runs signed out.
    OrvoAccount::TokenStore::setFactory([](const QString&) { return nullptr; });
    Clock::setFixedNow(BenchStore::kNow);
    for (int size : BenchStore::sizes()) {
        for (const auto& [name, change] : kSeriesChanges) {
            benchmark::RegisterBenchmark((std::string("BM_NextDayAndTomorrow") + name).c_str(),
                BM_NextDayAndTomorrow, change)
                ->Arg(size)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark("BM_ReadTwoDays", BM_ReadTwoDays)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
