// Switching the view area between its six modes on a store of 100,000
// events: each switch, until the new page is painted and the loop idle,
// against the work no switch can avoid, measured in the same iterations: the
// range read, expansion and filter of the page's range and of the hidden
// count's range. Between switches the date moves by a year and a week, so
// every page reads its range again.
#include "KeptReads.h"
#include "ViewBenchStore.h"
#include "app/AppState.h"
#include "model/Clock.h"
#include "model/FilterRule.h"
#include "platform/orvoaccount/TokenStore.h"
#include "storage/FilterRuleRepository.h"
#include "views/ViewArea.h"
#include "views/ViewPipeline.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using namespace ViewBenchStore;

const char* const kModes[] = { "day", "days", "week", "grid", "month", "year" };
constexpr int kDateJump = 371;

AppState* g_hub = nullptr;
ViewArea* g_area = nullptr;
QWidget* g_window = nullptr;

// The pipeline over the page's range and over the hidden count's range, as
// the page and the view area run it for `mode` on `date`.
void unavoidableWork(const QString& mode, QDate date)
{
    const QList<QString> ids = ViewPipeline::resolveActiveCalendarIds(g_hub);
    const auto run = [&ids](QDate first, int days) {
        const QDateTime from = ViewPipeline::localMidnight(first);
        benchmark::DoNotOptimize(
            ViewPipeline::loadEvents(g_hub, ids, from, from.addDays(days)).events.data());
    };
    const QDate monthGrid = ViewPipeline::firstDayOfMonthGrid(date, g_hub->firstDayOfWeek());
    const QDate week = ViewPipeline::weekStartFor(date, g_hub);
    const int horizon = std::max(2, g_hub->weekHorizon());
    if (mode == QLatin1String("day")) {
        run(date, 1);
        run(date, 1);
    } else if (mode == QLatin1String("days")) {
        run(date, horizon);
        run(date, horizon);
    } else if (mode == QLatin1String("week")) {
        run(week, 7);
        run(week, 7);
    } else if (mode == QLatin1String("grid")) {
        run(date, 8);
        run(date, 8);
    } else if (mode == QLatin1String("month")) {
        run(monthGrid, 42);
        run(monthGrid, 42);
    } else {
        benchmark::DoNotOptimize(ViewPipeline::loadDayColors(
            g_hub, QDate(date.year(), 1, 1), QDate(date.year() + 1, 1, 1)));
        run(monthGrid, 42);
    }
}

// A rule that hides the events of one title, as a user has one: with it the
// hidden count reads its range on every switch.
bool addHidingRule(AppState& hub)
{
    FilterRule rule;
    rule.id = QStringLiteral("rule-hide");
    rule.name = QStringLiteral("Meeting 13");
    rule.type = QLatin1String(FilterType::Pattern);
    rule.conditions = QStringLiteral(R"({"runtimeType":"pattern","titleExact":["Meeting 13"]})");
    rule.created_at = kNow;
    rule.updated_at = kNow;
    return hub.filterRules()->insert(rule);
}

void settle()
{
    g_window->repaint();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void BM_ModeSwitch(benchmark::State& state)
{
    const QString mode = QLatin1String(kModes[state.range(0)]);
    // Every switch comes from the mode before it in the bar.
    const QString from = QLatin1String(kModes[(state.range(0) + 5) % 6]);
    const QDate base = kNow.toLocalTime().date();
    double switchSeconds = 0;
    double referenceSeconds = 0;
    int round = 0;
    for (auto _ : state) {
        g_area->setMode(from);
        g_hub->setCurrentDate(base.addDays(++round % 2 == 0 ? 0 : kDateJump));
        settle();

        forgetKeptReads(g_hub->database());
        QElapsedTimer clock;
        clock.start();
        g_area->setMode(mode);
        settle();
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        switchSeconds += seconds;

        clock.restart();
        unavoidableWork(mode, g_hub->currentDate());
        referenceSeconds += clock.nsecsElapsed() / 1e9;
    }
    state.counters["reference_ms"]
        = benchmark::Counter(referenceSeconds * 1000 / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(switchSeconds / referenceSeconds);
}

} // namespace

BENCHMARK(BM_ModeSwitch)
    ->DenseRange(0, 5)
    ->ArgNames({ "mode" })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    OrvoAccount::TokenStore::setFactory([](const QString&) { return nullptr; });
    QTemporaryDir folder;
    qputenv("CALENDAR_DATA_DIR", folder.path().toUtf8());
    Clock::setFixedNow(kNow);
    auto hub = std::make_unique<AppState>();
    if (!folder.isValid() || !hub->initialize() || !fillStore(*hub) || !addHidingRule(*hub)) {
        std::fprintf(stderr, "could not prepare the store of %d events\n", kEvents);
        return 1;
    }
    g_hub = hub.get();
    {
        // The view area at the centre column's size in the main window.
        QWidget window;
        window.resize(800, 860);
        ViewArea area(g_hub, &window);
        area.resize(window.size());
        window.show();
        g_window = &window;
        g_area = &area;
        settle();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    return 0;
}
