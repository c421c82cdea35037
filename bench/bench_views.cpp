// The calendar views on a store of 100,000 events over five years, 5 % of
// them recurring series, with 30 filter rules: the week view's reload after a
// change until it is painted and idle, against the raw range read, expansion
// and filter of the same week; and the paint of a busy week at device pixel
// ratio 1 and 2.
#include "app/AppState.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "model/FilterEngine.h"
#include "model/FilterRule.h"
#include "platform/orvoaccount/TokenStore.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "views/DayView.h"
#include "views/ViewPipeline.h"
#include "views/WeekTimelineWidget.h"
#include "views/WeekView.h"

#include <QApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kEvents = 100000;
constexpr int kRecurringEvery = 20; // 5 %
constexpr int kCalendars = 5;
constexpr int kRules = 30;
constexpr qint64 kSpacingSecs = qint64(5) * 365 * 24 * 3600 / kEvents;

const QDateTime kFirstStart(QDate(2021, 1, 4), QTime(8, 0), Qt::UTC);
const QDateTime kNow = kFirstStart.addSecs(qint64(kEvents / 2) * kSpacingSecs);

const char* const kSeriesRules[] = {
    "FREQ=WEEKLY;BYDAY=MO,WE,FR",
    "FREQ=DAILY;COUNT=30",
    "FREQ=MONTHLY;BYMONTHDAY=15",
    "FREQ=WEEKLY;INTERVAL=2;COUNT=20",
    "FREQ=DAILY;INTERVAL=3;UNTIL=20250101T000000Z",
};

bool exec(QSqlQuery& query, const QString& sql)
{
    if (query.exec(sql))
        return true;
    std::fprintf(stderr, "failed: %s\n", qPrintable(sql));
    return false;
}

bool fillStore(AppState& hub)
{
    QSqlDatabase db = hub.database()->db();
    QSqlQuery query(db);
    for (int c = 0; c < kCalendars; ++c) {
        if (!exec(query,
                QStringLiteral("INSERT INTO calendars (id, account_id, url, name, color) "
                               "VALUES ('cal-%1', 'personal-local-account', 'local://cal-%1', "
                               "'C%1', '#%2')")
                    .arg(c)
                    .arg(QString::number(0x336699 + c * 0x101010, 16))))
            return false;
    }
    if (!db.transaction())
        return false;
    QSqlQuery event(db);
    event.prepare(QStringLiteral(
        "INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, is_all_day, "
        "recurrence_rule, raw_icalendar, sync_status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
        "'BEGIN:VCALENDAR', 'synced')"));
    for (int n = 0; n < kEvents; ++n) {
        const QString id = QStringLiteral("event-%1").arg(n);
        const bool allDay = n % 50 == 7;
        QDateTime start = kFirstStart.addSecs(qint64(n) * kSpacingSecs).toLocalTime();
        QDateTime end = start.addSecs(3600);
        if (allDay) {
            start.setTime(QTime(0, 0));
            end = start.addDays(1);
        }
        event.addBindValue(id);
        event.addBindValue(QStringLiteral("cal-%1").arg(n % kCalendars));
        event.addBindValue(id);
        event.addBindValue(QStringLiteral("Meeting %1").arg(n % 500));
        event.addBindValue(start.toString(Qt::ISODate));
        event.addBindValue(end.toString(Qt::ISODate));
        event.addBindValue(allDay ? 1 : 0);
        event.addBindValue(n % kRecurringEvery == 0
                ? QString::fromLatin1(kSeriesRules[(n / kRecurringEvery) % std::size(kSeriesRules)])
                : QString());
        if (!event.exec()) {
            std::fprintf(stderr, "insert %d failed\n", n);
            return false;
        }
    }
    if (!db.commit() || !exec(query, QStringLiteral("ANALYZE")))
        return false;

    for (int r = 0; r < kRules; ++r) {
        FilterRule rule;
        rule.id = QStringLiteral("rule-%1").arg(r);
        rule.name = QStringLiteral("Rule %1").arg(r);
        rule.type = QLatin1String(FilterType::Pattern);
        rule.action = r % 3 == 0 ? QStringLiteral("dim") : QStringLiteral("hide");
        rule.conditions
            = QStringLiteral("{\"runtimeType\":\"pattern\",\"titleExact\":[\"Meeting %1\"]}")
                  .arg(r * 7);
        rule.priority = r;
        rule.created_at = kNow;
        rule.updated_at = kNow;
        if (!hub.filterRules()->insert(rule))
            return false;
    }
    return true;
}

AppState* g_hub = nullptr;

// What the pipeline's own work costs for the week: the range read,
// expansion and filter, as the store's callers did them before the views.
void BM_RawWeekReadExpandFilter(benchmark::State& state)
{
    const QDate first = ViewPipeline::weekStartFor(kNow.toLocalTime().date(), g_hub);
    const QDateTime from = ViewPipeline::localMidnight(first);
    const QDateTime to = from.addDays(7);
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

// The same without the stored text the views never show.
void BM_RawWeekReadExpand(benchmark::State& state)
{
    const QDate first = ViewPipeline::weekStartFor(kNow.toLocalTime().date(), g_hub);
    const QDateTime from = ViewPipeline::localMidnight(first);
    const QDateTime to = from.addDays(7);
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

void BM_WeekTimelinePaint(benchmark::State& state)
{
    const qreal ratio = qreal(state.range(0));
    const QDate first = ViewPipeline::weekStartFor(kNow.toLocalTime().date(), g_hub);
    WeekTimelineWidget timeline(g_hub);
    timeline.resize(1440, 900);
    const ViewPipeline::Calendars calendars = ViewPipeline::loadCalendars(g_hub);
    timeline.setData(first, 7, busyWeek(first), calendars.colors, {}, { QStringLiteral("cal-1") });
    QImage frame(timeline.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        timeline.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["blocks"] = double(timeline.paintedBlocks().size());
}

} // namespace

BENCHMARK(BM_RawWeekReadExpandFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWeekReadExpand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeekViewReloadAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeekTimelinePaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    OrvoAccount::TokenStore::setFactory([](const QString&) { return nullptr; });
    QTemporaryDir folder;
    qputenv("CALENDAR_DATA_DIR", folder.path().toUtf8());
    Clock::setFixedNow(kNow);
    auto hub = std::make_unique<AppState>();
    if (!folder.isValid() || !hub->initialize() || !fillStore(*hub)) {
        std::fprintf(stderr, "could not prepare the store of %d events\n", kEvents);
        return 1;
    }
    g_hub = hub.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
