/*
 * Times EventLayout::compute on two synthetic days of events, one where all of them overlap and
 * one with random starts and lengths. Each benchmark builds its list from the registered argument
 * before the timed loop in run starts, so only the layout is measured. Fixed random seeds keep the
 * input the same from run to run.
 */
#include "model/EventLayout.h"

#include <QRandomGenerator>

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

const QDateTime kDay(QDate(2025, 3, 5), QTime(0, 0), Qt::UTC);

Event makeEvent(int i, int startMinute, int minutes)
{
    Event e;
    e.id = e.uid = QStringLiteral("event-%1").arg(i);
    e.title = QStringLiteral("Meeting %1").arg(i);
    e.calendar_id = QStringLiteral("cal");
    e.start_time = kDay.addSecs(startMinute * 60);
    e.end_time = e.start_time.addSecs(minutes * 60);
    return e;
}

// Every event overlaps every other: the running list grows to all of them.
QList<Event> allOverlapping(int count)
{
    QList<Event> events;
    // Starts are one minute apart and each event lasts 360 minutes, so all overlap only while
    // count is at most 360: with 200, the last starts at 11:19 and the first ends at 14:00.
    for (int i = 0; i < count; ++i)
        events.append(makeEvent(i, 8 * 60 + i, 6 * 60));
    std::shuffle(events.begin(), events.end(), QRandomGenerator(1));
    return events;
}

// A crowded working day: starts between 08:00 and 18:00, 15 to 120 minutes.
QList<Event> crowdedDay(int count)
{
    QRandomGenerator rng(2);
    QList<Event> events;
    for (int i = 0; i < count; ++i)
        events.append(makeEvent(i, 8 * 60 + rng.bounded(600), 15 + rng.bounded(106)));
    return events;
}

void run(benchmark::State& state, const QList<Event>& events)
{
    for (auto _ : state) {
        QList<EventLayout::Placement> placed = EventLayout::compute(events);
        benchmark::DoNotOptimize(placed.data());
    }
    state.SetItemsProcessed(state.iterations() * events.size());
}

void BM_LayoutAllOverlapping(benchmark::State& state)
{
    run(state, allOverlapping(int(state.range(0))));
}

void BM_LayoutCrowdedDay(benchmark::State& state)
{
    run(state, crowdedDay(int(state.range(0))));
}

} // namespace

// Target: below 1 ms for 200 overlapping events on one day.
BENCHMARK(BM_LayoutAllOverlapping)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutCrowdedDay)->Arg(200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
