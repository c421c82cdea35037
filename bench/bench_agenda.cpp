// The agenda on a store of 5,000 events over two years, 200 of them recurring
// series, with 400 dated tasks: a reload of its 30 days (read, expansion,
// filter, day buckets and the rows, laid out and painted), against the
// pipeline's read, expansion and filter of the same 30 days alone.
#include "BenchHub.h"
#include "KeptReads.h"
#include "app/AppState.h"
#include "model/Clock.h"
#include "model/ViewDef.h"
#include "storage/Database.h"
#include "storage/ViewRepository.h"
#include "ui/panes/AgendaListWidget.h"
#include "views/ViewPipeline.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kEvents = 5000;
constexpr int kSeriesEvery = 25; // 200 series
constexpr int kTasks = 400;
constexpr int kCalendars = 4;
// Rounded down from 12,614.4, so the single events start about three and a half hours apart.
constexpr qint64 kSpacingSecs = qint64(2) * 365 * 24 * 3600 / kEvents;

const QDateTime kFirstStart(QDate(2023, 1, 2), QTime(8, 0), Qt::UTC);
// The start slot of number 2,500, 2024-01-02 07:43:20 UTC. The tasks, the view and the hub's
// current date are all set from it.
const QDateTime kNow = kFirstStart.addSecs(qint64(kEvents / 2) * kSpacingSecs);

// Taken in turn, 50 series each. The first three have no end and still recur at kNow; the last
// stops after 20 days.
const char* const kSeriesRules[] = {
    "FREQ=WEEKLY",
    "FREQ=WEEKLY;BYDAY=TU,TH",
    "FREQ=MONTHLY;BYMONTHDAY=15",
    "FREQ=DAILY;COUNT=20",
};

bool exec(QSqlQuery& query, const QString& sql)
{
    if (query.exec(sql))
        return true;
    std::fprintf(stderr, "failed: %s\n", qPrintable(sql));
    return false;
}

// Fills the hub's store and then sets the hub to what the benchmarks read: an active view, day
// mode and the date of kNow. It returns false at the first statement that fails.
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
        "INSERT INTO events (id, calendar_id, uid, title, location, start_time, end_time, "
        "is_all_day, recurrence_rule, raw_icalendar, sync_status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
        "?, 'BEGIN:VCALENDAR', 'synced')"));
    for (int n = 0; n < kEvents; ++n) {
        const QString id = QStringLiteral("event-%1").arg(n);
        // These numbers leave 3 when divided by 5 and series numbers leave 0, so an event is never
        // both.
        const bool allDay = n % 40 == 3;
        const bool series = n % kSeriesEvery == 0;
        // The series start in the store's first months, so they reach today.
        QDateTime start = (series ? kFirstStart.addSecs(qint64(n) * 1800)
                                  : kFirstStart.addSecs(qint64(n) * kSpacingSecs))
                              .toLocalTime();
        QDateTime end = start.addSecs(3600);
        if (allDay) {
            start.setTime(QTime(0, 0));
            end = start.addDays(1);
        }
        // Values are bound by position, so these calls must keep the order of the statement's
        // columns. The id is bound twice because it also serves as the uid.
        event.addBindValue(id);
        event.addBindValue(QStringLiteral("cal-%1").arg(n % kCalendars));
        event.addBindValue(id);
        event.addBindValue(QStringLiteral("Meeting about topic %1").arg(n % 300));
        event.addBindValue(n % 3 == 0 ? QStringLiteral("Room %1").arg(n % 20) : QString());
        event.addBindValue(start.toString(Qt::ISODate));
        event.addBindValue(end.toString(Qt::ISODate));
        event.addBindValue(allDay ? 1 : 0);
        // Event 50 is series 50 / 25 = 2 and gets the monthly rule. Single events bind a null
        // string, which is stored as NULL.
        event.addBindValue(series
                ? QString::fromLatin1(kSeriesRules[(n / kSeriesEvery) % std::size(kSeriesRules)])
                : QString());
        if (!event.exec()) {
            std::fprintf(stderr, "insert %d failed\n", n);
            return false;
        }
    }
    QSqlQuery task(db);
    task.prepare(QStringLiteral("INSERT INTO tasks (id, calendar_id, uid, title, due_date, "
                                "due_is_date_only, raw_icalendar) VALUES (?, ?, ?, ?, ?, 0, '')"));
    for (int n = 0; n < kTasks; ++n) {
        const QString id = QStringLiteral("task-%1").arg(n);
        task.addBindValue(id);
        task.addBindValue(QStringLiteral("cal-%1").arg(n % kCalendars));
        task.addBindValue(id);
        task.addBindValue(QStringLiteral("Follow up %1").arg(n));
        // One task every three hours around kNow: task 0 is due 25 days before it, task 200 at
        // kNow and task 399 almost 25 days after.
        task.addBindValue(
            kNow.addSecs(qint64(n - kTasks / 2) * 3 * 3600).toUTC().toString(Qt::ISODate));
        if (!task.exec())
            return false;
    }
    // ANALYZE comes after the commit so that the query planner's statistics describe the full
    // tables.
    if (!db.commit() || !exec(query, QStringLiteral("ANALYZE")))
        return false;
    ViewDef view;
    view.id = QStringLiteral("all");
    view.name = view.id;
    view.created_at = view.updated_at = kNow;
    // Stored before it is made active, so the active id names a view that exists.
    if (!hub.views()->insert(view))
        return false;
    hub.setActiveViewId(view.id);
    hub.setViewMode(QStringLiteral("day"));
    hub.setCurrentDate(kNow.toLocalTime().date());
    return true;
}

// Benchmark functions get only their state, so the hub reaches them through this pointer. They use
// it unchecked: it must be set before the first one runs.
AppState* g_hub = nullptr;

// The dates and calendar ids are worked out before the loop and stay off the clock. Freeing the
// loaded data is timed, as it goes out of scope inside the loop.
void BM_PipelineLoad30Days(benchmark::State& state)
{
    const QDateTime from = ViewPipeline::localMidnight(g_hub->currentDate());
    const QList<QString> ids = ViewPipeline::resolveActiveCalendarIds(g_hub);
    qsizetype shown = 0;
    for (auto _ : state) {
        forgetKeptReads(state, g_hub->database());
        const ViewPipeline::Data data
            = ViewPipeline::loadEvents(g_hub, ids, from, from.addDays(30));
        shown = data.events.size();
        benchmark::DoNotOptimize(data.events.data());
    }
    state.counters["occurrences"] = double(shown);
}

// Covers the same 30 days as BM_PipelineLoad30Days, so the difference between the two is roughly
// the agenda's own work on its rows.
void BM_AgendaReload(benchmark::State& state)
{
    AgendaListWidget agenda(g_hub, true, 30, QString());
    agenda.resize(340, 900);
    agenda.show();
    // The first layout and paint happen here, before the loop, so each round times a reload of a
    // widget already on show.
    QApplication::processEvents();
    for (auto _ : state) {
        forgetKeptReads(state, g_hub->database());
        agenda.reload();
        // The old rows go and the new ones are laid out and painted.
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_PipelineLoad30Days)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgendaReload)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must exist before any widget is made, so it comes before the run that creates the agenda.
    QApplication app(argc, argv);
    return BenchHub::run(argc, argv, kNow, g_hub, fillStore);
}
