// The state hub on stores of 100,000 and 1,000,000 events (BenchStore.h):
// its start (opening the migrated database, the repositories, the theme and
// the services, the start-up repairs, the view state) followed by the read of
// the week the window shows first, and that week's read, expansion and
// filtering alone, as the views do it.
#include "BenchStore.h"
#include "KeptReads.h"
#include "app/AppState.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "model/FilterEngine.h"
#include "model/LocalDefaults.h"
#include "platform/orvoaccount/TokenStore.h"
#include "storage/CalendarRepository.h"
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

// The hub's own tables seeded by a first start, then the store and two
// filter rules.
bool prepareStore(int events)
{
    AppState hub;
    if (!hub.initialize())
        return false;
    sqlite3* db = hub.database()->handle();
    if (!BenchStore::addCalendars(db, LocalDefaults::LocalAccountId)
        || !BenchStore::fill(db, events))
        return false;
    if (!BenchStore::addFilterRules(hub.filterRules()))
        return false;
    // A first read derives the series' spans, as the first start does.
    hub.events()->getInRange(BenchStore::kNow, BenchStore::kNow.addSecs(1), {});
    return true;
}

// What the window shows first: the week of the hub's current date, from its
// first weekday, of the visible calendars, expanded and filtered.
qsizetype showWeek(AppState& hub)
{
    const QDate date = hub.currentDate();
    const int back = (date.dayOfWeek() - int(hub.firstDayOfWeek()) + 7) % 7;
    const QDateTime from(date.addDays(-back), QTime(0, 0), Qt::LocalTime);
    const QDateTime to = from.addDays(7);
    QList<QString> calendarIds;
    for (const Calendar& calendar : hub.calendars()->getAll()) {
        if (calendar.is_visible)
            calendarIds.append(calendar.id);
    }
    QList<Event> occurrences
        = EventExpansion::expand(hub.events()->getInRangeForViews(from, to, calendarIds), from, to);
    return FilterEngine::apply(std::move(occurrences), hub.filterRules()->getEnabled())
        .events.size();
}

struct Store
{
    QTemporaryDir folder;
    explicit Store(int events)
    {
        qputenv("CALENDAR_DATA_DIR", folder.path().toUtf8());
        if (!folder.isValid() || !prepareStore(events)) {
            std::fprintf(stderr, "could not prepare the store of %d events\n", events);
            std::exit(1);
        }
    }
};

void useStore(int events)
{
    static std::pair<int, std::unique_ptr<Store>> current;
    if (current.first != events) {
        current.second.reset();
        current = { events, std::make_unique<Store>(events) };
    }
}

void BM_StartAndShowWeek(benchmark::State& state)
{
    useStore(int(state.range(0)));
    qsizetype shown = 0;
    for (auto _ : state) {
        auto hub = std::make_unique<AppState>();
        if (!hub->initialize()) {
            state.SkipWithError("initialize failed");
            return;
        }
        shown = showWeek(*hub);
        state.PauseTiming();
        hub.reset();
        state.ResumeTiming();
    }
    state.counters["shown"] = double(shown);
}

// The week again after a change: to a single event (the store keeps the
// series rows it read), to one series, or to every series.
void BM_ShownWeek(benchmark::State& state, SeriesChange change)
{
    useStore(int(state.range(0)));
    AppState hub;
    if (!hub.initialize()) {
        state.SkipWithError("initialize failed");
        return;
    }
    // The window's first read, at its start.
    qsizetype shown = showWeek(hub);
    for (auto _ : state) {
        forgetKeptReads(state, hub.database());
        changeSeries(state, hub.database(), change);
        benchmark::DoNotOptimize(shown = showWeek(hub));
    }
    state.counters["shown"] = double(shown);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    // No secret store: the start is measured signed out.
    OrvoAccount::TokenStore::setFactory([](const QString&) { return nullptr; });
    Clock::setFixedNow(BenchStore::kNow);
    for (int size : BenchStore::sizes()) {
        benchmark::RegisterBenchmark("BM_StartAndShowWeek", BM_StartAndShowWeek)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond);
        for (const auto& [name, change] : kSeriesChanges) {
            benchmark::RegisterBenchmark(
                (std::string("BM_ShownWeek") + name).c_str(), BM_ShownWeek, change)
                ->Arg(size)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
