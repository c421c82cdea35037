// The year, month and week views on a store shaped like a real user's
// (RealisticStore.h: 100,000 resources unless BENCH_STORE_SIZES names another
// size first), with three filter rules, each against its reference in the
// same run:
// - the year view's first show (nothing kept from earlier reads) and its
//   reload after a change, until painted, against a plain SQL query of the
//   year's single events' days and calendars plus the day expansion of the
//   series that meet the year, and against the whole views' pipeline over
//   the year, which the year page read before;
// - the month and week views' reload after a change until painted, against
//   the range read the views make and its expansion, and beside it the
//   whole read of the range (with reminders and attendees) and its expansion.
#include "BenchHub.h"
#include "KeptReads.h"
#include "RealisticStore.h"
#include "app/AppState.h"
#include "model/EventExpansion.h"
#include "model/FilterRule.h"
#include "model/RruleExpander.h"
#include "model/WallClock.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/EventSpans.h"
#include "storage/FilterRuleRepository.h"
#include "storage/SqliteStatement.h"
#include "storage/StoredTime.h"
#include "views/MonthGridWidget.h"
#include "views/MonthView.h"
#include "views/ViewPipeline.h"
#include "views/WeekTimelineWidget.h"
#include "views/WeekView.h"
#include "views/YearGridWidget.h"
#include "views/YearView.h"

#include <QApplication>
#include <QSet>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

AppState* g_hub = nullptr;
constexpr qint64 kUnixEpochJd = 2440588;
constexpr qint64 kMsPerDay = 86400000;

int storeSize()
{
    const QByteArray sizes = qgetenv("BENCH_STORE_SIZES");
    const int size = sizes.split(',').first().toInt();
    return size > 0 ? size : 100000;
}

QDate today()
{
    return RealisticStore::kNow.toLocalTime().date();
}

bool fillStore(AppState& hub)
{
    QSqlQuery query(hub.database()->db());
    QStringList calendars;
    for (int c = 0; c < 5; ++c) {
        calendars.append(QStringLiteral("cal-%1").arg(c));
        if (!query.exec(QStringLiteral("INSERT INTO calendars (id, account_id, url, name, color) "
                                       "VALUES ('cal-%1', 'personal-local-account', "
                                       "'local://cal-%1', 'C%1', '#%2')")
                            .arg(c)
                            .arg(QString::number(0x336699 + c * 0x101010, 16))))
            return false;
    }
    if (!RealisticStore::fill(*hub.database(), *hub.events(), storeSize(), calendars))
        return false;
    // Two rules hide the events of two titles, one dims a third, as a user has them.
    const char* const titles[] = { "Meeting 13", "Meeting 42", "Meeting 7" };
    for (int r = 0; r < 3; ++r) {
        FilterRule rule;
        rule.id = QStringLiteral("rule-%1").arg(r);
        rule.name = QString::fromLatin1(titles[r]);
        rule.type = QLatin1String(FilterType::Pattern);
        rule.action = r == 2 ? QStringLiteral("dim") : QStringLiteral("hide");
        rule.conditions = QStringLiteral("{\"runtimeType\":\"pattern\",\"titleExact\":[\"%1\"]}")
                              .arg(QLatin1String(titles[r]));
        rule.priority = r;
        rule.created_at = rule.updated_at = RealisticStore::kNow;
        if (!hub.filterRules()->insert(rule))
            return false;
    }
    // As a later start finds it: statistics gathered, the spans derived.
    return query.exec(QStringLiteral("ANALYZE"))
        && !hub.events()
                ->getInRange(RealisticStore::kNow, RealisticStore::kNow.addDays(1), {})
                .isEmpty();
}

// The reference: the year's single events by their day and calendar, read by
// a plain query, and the day expansion of the series that meet the year.
void BM_YearSqlDaysAndSeriesExpansion(benchmark::State& state)
{
    const QDateTime from = ViewPipeline::localMidnight(QDate(today().year(), 1, 1));
    const QDateTime to = from.addYears(1);
    const EventSpans::Condition spans
        = EventSpans::rowsMeeting(from, to, EventSpans::windowAround(RealisticStore::kNow));
    const RruleExpander::Range range = RruleExpander::rangeOf(from, to);
    qsizetype days = 0;
    for (auto _ : state) {
        QHash<qint64, QString> dayCalendar;
        WallClock local(from);
        SqliteStatement singles(g_hub->database(),
            QStringLiteral("SELECT start_time, is_all_day, calendar_id FROM events "
                           "WHERE start_time >= ? AND start_time < ? AND deleted_at IS NULL "
                           "AND COALESCE(recurrence_rule, '') = '' "
                           "AND COALESCE(recurrence_dates, '') IN ('', '[]')"));
        singles.bind(from.date().addDays(-1).toString(Qt::ISODate));
        singles.bind(to.date().addDays(1).toString(Qt::ISODate));
        while (singles.next()) {
            const QDateTime start = singles.time(0);
            const qint64 day = singles.integer(1) != 0
                ? start.date().toJulianDay()
                : kUnixEpochJd + local.toWall(start.toMSecsSinceEpoch()) / kMsPerDay;
            dayCalendar.insert(day, singles.text(2));
        }
        SqliteStatement series(g_hub->database(),
            QStringLiteral("SELECT start_time, end_time, is_all_day, timezone, recurrence_rule, "
                           "recurrence_dates, exception_dates, calendar_id FROM events WHERE ")
                + spans.sql
                + QStringLiteral(" AND deleted_at IS NULL AND (COALESCE(recurrence_rule, '') != "
                                 "'' OR COALESCE(recurrence_dates, '') NOT IN ('', '[]'))"));
        for (const QVariant& value : spans.values)
            series.bind(value);
        while (series.next()) {
            Event event;
            event.start_time = series.time(0);
            event.end_time = series.optionalTime(1);
            event.is_all_day = series.integer(2) != 0;
            event.timezone = series.text(3);
            event.recurrence_rule = series.text(4);
            event.recurrence_dates = series.text(5);
            event.exception_dates = series.text(6);
            const QString calendar = series.text(7);
            for (const RruleExpander::Occurrence& occurrence :
                RruleExpander::occurrences(event, range))
                dayCalendar.insert(occurrence.julianDay, calendar);
        }
        days = dayCalendar.size();
        benchmark::DoNotOptimize(dayCalendar);
    }
    state.counters["days"] = double(days);
}

// What the year page read before it had a read of its own: the whole
// pipeline over the year (every occurrence an event, with reminders and
// attendees, filtered and localised), reduced to the first colour of each day.
void BM_YearThroughPipeline(benchmark::State& state)
{
    const int year = today().year();
    for (auto _ : state) {
        forgetKeptReads(state, g_hub->database());
        const ViewPipeline::Data data = ViewPipeline::load(
            g_hub, QDate(year, 1, 1), QDate(year, 1, 1).daysTo(QDate(year + 1, 1, 1)));
        QHash<QDate, QString> colors;
        for (const Event& event : data.events) {
            const QDate day = event.start_time.date();
            if (!colors.contains(day))
                colors.insert(day,
                    event.color.isEmpty() ? data.calendars.colors.value(event.calendar_id)
                                          : event.color);
        }
        benchmark::DoNotOptimize(colors);
    }
}

// A new year page, as when the user first switches to the year: nothing kept
// from earlier reads.
void BM_YearViewFirstShow(benchmark::State& state)
{
    for (auto _ : state) {
        forgetKeptReads(state, g_hub->database());
        changeSeries(state, g_hub->database(), SeriesChange::Every);
        YearView view(g_hub);
        view.resize(1440, 900);
        view.setAnchorDate(today());
        view.show();
        view.grid()->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        view.hide();
        state.ResumeTiming();
    }
}

// A shown page after a change to one event, until its `painted` widget is painted again.
template<typename View>
void reloadAfterChange(benchmark::State& state, View& view, QWidget* painted)
{
    view.resize(1440, 900);
    view.setAnchorDate(today());
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        forgetKeptReads(state, g_hub->database());
        Q_EMIT g_hub->events()->eventsChanged(QString());
        painted->repaint();
        QApplication::processEvents();
    }
}

void BM_YearViewReloadAfterChange(benchmark::State& state)
{
    YearView view(g_hub);
    reloadAfterChange(state, view, view.grid());
}

// The month grid's or the week's range: the read the views make, and its expansion.
std::pair<QDateTime, QDateTime> rangeOf(bool month)
{
    const Qt::DayOfWeek firstDay = g_hub->firstDayOfWeek();
    const QDate first = month ? ViewPipeline::firstDayOfMonthGrid(today(), firstDay)
                              : ViewPipeline::weekStart(today(), firstDay);
    const QDateTime from = ViewPipeline::localMidnight(first);
    return { from, from.addDays(month ? 42 : 7) };
}

// With argument 1 second, the whole read of the range instead (every
// column, reminders and attendees), as the views read it before they left
// the children to what shows them.
void BM_RawReadExpand(benchmark::State& state)
{
    const auto [from, to] = rangeOf(state.range(0) == 1);
    const bool whole = state.range(1) == 1;
    const QList<QString> ids = ViewPipeline::resolveActiveCalendarIds(g_hub);
    for (auto _ : state) {
        forgetKeptReads(state, g_hub->database());
        const QList<Event> rows = whole ? g_hub->events()->getInRange(from, to, ids)
                                        : g_hub->events()->getInRangeForViews(from, to, ids);
        const QList<Event> events = EventExpansion::expand(rows, from, to);
        benchmark::DoNotOptimize(events.data());
    }
}

void BM_MonthViewReloadAfterChange(benchmark::State& state)
{
    MonthView view(g_hub);
    reloadAfterChange(state, view, view.grid());
}

void BM_WeekViewReloadAfterChange(benchmark::State& state)
{
    WeekView view(g_hub, true);
    reloadAfterChange(state, view, view.timeline());
}

} // namespace

BENCHMARK(BM_YearSqlDaysAndSeriesExpansion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearThroughPipeline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearViewFirstShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearViewReloadAfterChange)->Unit(benchmark::kMillisecond);
// Arguments: 1 the month grid, 0 the week; 1 the whole read, 0 the views' read.
BENCHMARK(BM_RawReadExpand)
    ->Args({ 1, 0 })
    ->Args({ 0, 0 })
    ->Args({ 1, 1 })
    ->Args({ 0, 1 })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthViewReloadAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeekViewReloadAfterChange)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return BenchHub::run(argc, argv, RealisticStore::kNow, g_hub, fillStore);
}
