// The calendar views on a store of 100,000 events over five years, 5 % of
// them recurring series, with 30 filter rules: the week view's reload after a
// change until it is painted and idle, and the year view's reload, each
// against the raw range read, expansion and filter of the same range; and the
// paint of a busy week and of a busy month at device pixel ratio 1 and 2,
// and one frame of a drag over the busy week.
#include "BenchHub.h"
#include "KeptReads.h"
#include "ViewBenchStore.h"
#include "app/AppState.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "model/FilterEngine.h"
#include "model/FilterRule.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "views/DayView.h"
#include "views/MonthGridWidget.h"
#include "views/ViewPipeline.h"
#include "views/WeekTimelineWidget.h"
#include "views/WeekView.h"
#include "views/YearGridWidget.h"
#include "views/YearView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QSqlQuery>

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace ViewBenchStore;

AppState* g_hub = nullptr;

// [from, to) of the week, or of the year, around the store's middle.
std::pair<QDateTime, QDateTime> rangeOf(bool year)
{
    const QDate today = kNow.toLocalTime().date();
    const QDate first = year ? QDate(today.year(), 1, 1) : ViewPipeline::weekStartFor(today, g_hub);
    const QDateTime from = ViewPipeline::localMidnight(first);
    return { from, year ? from.addYears(1) : from.addDays(7) };
}

// What the pipeline's own work costs: the range read, expansion and filter,
// as the store's other callers do them.
void BM_RawReadExpandFilter(benchmark::State& state)
{
    const auto [from, to] = rangeOf(state.range(0) == 1);
    const QList<QString> ids = ViewPipeline::resolveActiveCalendarIds(g_hub);
    qsizetype shown = 0;
    for (auto _ : state) {
        const QList<Event> rows = g_hub->events()->getInRange(from, to, ids);
        const FilterEngine::FilterResult result = FilterEngine::apply(
            EventExpansion::expand(rows, from, to), g_hub->filterRules()->getEnabled());
        shown = result.events.size();
        benchmark::DoNotOptimize(result.events.data());
    }
    state.counters["events"] = double(shown);
}

// The read and expansion alone.
void BM_RawReadExpand(benchmark::State& state)
{
    const auto [from, to] = rangeOf(state.range(0) == 1);
    const QList<QString> ids = ViewPipeline::resolveActiveCalendarIds(g_hub);
    for (auto _ : state) {
        const QList<Event> events
            = EventExpansion::expand(g_hub->events()->getInRange(from, to, ids), from, to);
        benchmark::DoNotOptimize(events.data());
    }
}

// A change signal until the shown week is painted and the loop idle; a
// hidden day page and a hidden days page only note that they are stale.
void BM_WeekViewReloadAfterChange(benchmark::State& state)
{
    QWidget window;
    window.resize(1440, 900);
    auto* week = new WeekView(g_hub, true, &window);
    week->resize(1440, 900);
    auto* hiddenDay = new DayView(g_hub, &window);
    auto* hiddenDays = new WeekView(g_hub, false, &window);
    hiddenDay->hide();
    hiddenDays->hide();
    week->setAnchorDate(kNow.toLocalTime().date());
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        forgetKeptReads(state, g_hub->database());
        Q_EMIT g_hub->events()->eventsChanged(QString());
        week->timeline()->repaint();
        QApplication::processEvents();
    }
}

// A busy week: 200 events, 30 of them overlapping on one afternoon.
QList<Event> busyWeek(QDate first)
{
    QList<Event> events;
    for (int i = 0; i < 200; ++i) {
        Event e;
        e.id = QStringLiteral("busy-%1").arg(i);
        e.calendar_id = QStringLiteral("cal-%1").arg(i % kCalendars);
        e.title = QStringLiteral("Planning session %1 with the whole team").arg(i);
        const bool overlapping = i < 30;
        const QDate day = first.addDays(overlapping ? 2 : i % 7);
        const QTime time
            = overlapping ? QTime(14, (i % 4) * 10) : QTime(6 + (i / 7) % 16, (i % 4) * 15);
        e.start_time = QDateTime(day, time, Qt::LocalTime);
        e.end_time = e.start_time.addSecs(overlapping ? 5400 : 2700);
        e.sync_status = i % 5 == 0 ? QStringLiteral("pending") : QStringLiteral("synced");
        if (i % 3 == 0)
            e.reminders.append(Reminder());
        events.append(e);
    }
    return events;
}

// The year view reads its year again and repaints.
void BM_YearViewReload(benchmark::State& state)
{
    YearView view(g_hub);
    view.resize(1440, 900);
    view.setAnchorDate(kNow.toLocalTime().date());
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        forgetKeptReads(state, g_hub->database());
        view.reload();
        view.grid()->repaint();
        QApplication::processEvents();
    }
}

// A month with 2,000 events: about 65 a day, most cells full.
void BM_MonthGridPaint(benchmark::State& state)
{
    const qreal ratio = qreal(state.range(0));
    const QDate anchor = kNow.toLocalTime().date();
    const QDate first = ViewPipeline::firstDayOfMonthGrid(anchor, g_hub->firstDayOfWeek());
    QList<Event> events;
    for (int i = 0; i < 2000; ++i) {
        Event e;
        e.id = QStringLiteral("month-%1").arg(i);
        e.calendar_id = QStringLiteral("cal-%1").arg(i % kCalendars);
        e.title = QStringLiteral("Review of the quarterly numbers %1").arg(i);
        e.start_time
            = QDateTime(first.addDays(i % 42), QTime(7 + i % 12, (i % 4) * 15), Qt::LocalTime);
        e.end_time = e.start_time.addSecs(1800);
        events.append(e);
    }
    MonthGridWidget grid(g_hub);
    grid.resize(1440, 900);
    grid.setFirstDayOfWeek(g_hub->firstDayOfWeek());
    grid.setData(anchor, events, ViewPipeline::loadCalendars(g_hub).colors, {}, {});
    QPixmap frame(grid.size() * ratio); // as grab() renders an opaque widget
    frame.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        grid.render(&frame);
        benchmark::DoNotOptimize(frame.cacheKey());
    }
    state.counters["chips"] = double(grid.paintedBlocks().size());
}

void BM_WeekTimelinePaint(benchmark::State& state)
{
    const qreal ratio = qreal(state.range(0));
    const QDate first = ViewPipeline::weekStartFor(kNow.toLocalTime().date(), g_hub);
    WeekTimelineWidget timeline(g_hub);
    timeline.resize(1440, 900);
    const ViewPipeline::Calendars calendars = ViewPipeline::loadCalendars(g_hub);
    timeline.setData(first, 7, busyWeek(first), calendars.colors, {}, { QStringLiteral("cal-1") });
    QPixmap frame(timeline.size() * ratio); // as grab() renders an opaque widget
    frame.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        timeline.render(&frame);
        benchmark::DoNotOptimize(frame.cacheKey());
    }
    state.counters["blocks"] = double(timeline.paintedBlocks().size());
}

// One frame of a drag over the busy week: the pointer moves and the
// preview's old and new places are painted, as the widget asks for them
// (the platform would paint them at its next frame).
void BM_WeekTimelineDragFrame(benchmark::State& state)
{
    const QDate first = ViewPipeline::weekStartFor(kNow.toLocalTime().date(), g_hub);
    WeekTimelineWidget timeline(g_hub);
    timeline.resize(1440, 900);
    timeline.setData(first, 7, busyWeek(first), ViewPipeline::loadCalendars(g_hub).colors, {}, {});
    timeline.show();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents(); // exposed, and painted once
    timeline.grab();
    // A block in the middle of the shown hours, with room to move.
    const QList<TimelineWidget::Block>& blocks = timeline.paintedBlocks();
    const TimelineWidget::Block block = *std::find_if(blocks.cbegin(), blocks.cend(),
        [](const TimelineWidget::Block& b) { return b.rect.top() > 400 && b.rect.bottom() < 650; });
    const QPoint from = block.rect.center();
    const auto send = [&](QEvent::Type type, const QPoint& at) {
        QMouseEvent event(type, QPointF(at), timeline.mapToGlobal(QPointF(at)), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&timeline, &event);
    };
    // Where the preview stands for a pointer offset, with its label above.
    const int column = timeline.columnWidthPx();
    const auto previewAt = [&](const QPoint& offset) {
        const int days = std::clamp(int(std::lround(double(offset.x()) / column)), -6, 6);
        const int minutes = timeline.snapMinutes(offset.y());
        return block.rect.translated(days * column, minutes * timeline.hourHeight() / 60)
            .adjusted(-2, -20, 2, 2);
    };
    send(QEvent::MouseButtonPress, from);
    QPoint offset(0, 0);
    for (auto _ : state) {
        const QPoint next((offset.x() + 40) % 320, (offset.y() + 14) % 112);
        send(QEvent::MouseMove, from + next);
        timeline.repaint(QRegion(previewAt(offset)) + previewAt(next));
        offset = next;
    }
    send(QEvent::MouseButtonRelease, from);
}

} // namespace

// Argument 0: the week, 1: the year.
BENCHMARK(BM_RawReadExpandFilter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadExpand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeekViewReloadAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearViewReload)->Unit(benchmark::kMillisecond);
// Argument: the device pixel ratio.
BENCHMARK(BM_WeekTimelinePaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthGridPaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeekTimelineDragFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return BenchHub::run(argc, argv, kNow, g_hub, fillStore);
}
