// The tasks pane over 2,000 tasks in four calendars, nested three deep, 200
// of them repeating: the data phase of a reload (read, filter, sort, trees),
// the whole reload until its rows are shown, and, as the references of the
// same run, the store's reads alone and as many plain labels built, shown and
// replaced the same way (the widget build is the reload less the data phase).
// A burst of task writes must reload the pane once.
#include "BenchHub.h"
#include "app/AppState.h"
#include "app/Application.h"
#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "storage/Database.h"
#include "storage/TaskRepository.h"
#include "theme/Theme.h"
#include "ui/panes/ListRebuild.h"
#include "ui/panes/TasksPane.h"
#include "ui/panes/TasksPaneListing.h"
#include "ui/panes/TasksPaneParts.h"
#include "ui/panes/TasksPaneRow.h"

#include <QApplication>
#include <QChildEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTasks = 2000;
constexpr int kCalendars = 4;
constexpr int kRepeatingEvery = kTasks / 200;
const QDateTime kNow(QDate(2025, 6, 10), QTime(9, 30), Qt::UTC);

AppState* g_hub = nullptr;

const char* const kTitles[] = { "Renew the passport", "Call the plumber about the leak",
    "Draft the quarterly report", "Buy birthday present", "Book flights for the conference",
    "Review pull requests", "Water the plants", "Pay the electricity bill" };

// Roots with two children each, and a grandchild under every other child.
Task makeTask(int n)
{
    Task task;
    task.id = QStringLiteral("task-%1").arg(n);
    task.uid = task.id;
    task.calendar_id = QStringLiteral("cal-%1").arg(n % kCalendars);
    task.title = QStringLiteral("%1 %2").arg(QLatin1String(kTitles[n % 8])).arg(n);
    const int slot = (n / kCalendars) % 6;
    const int base = n - slot * kCalendars;
    if (slot == 1 || slot == 2)
        task.parent_task_uid = QStringLiteral("task-%1").arg(base);
    else if (slot == 3)
        task.parent_task_uid = QStringLiteral("task-%1").arg(base + kCalendars);
    task.priority = n % 5 == 0 ? 1 + n % 9 : 0;
    if (n % 3 != 0) {
        const QDate day = kNow.date().addDays(n % 40 - 10);
        task.due_is_date_only = n % 2 == 0;
        task.due_date = task.due_is_date_only ? QDateTime(day, QTime(0, 0), Qt::LocalTime)
                                              : QDateTime(day, QTime(9 + n % 8, 0), Qt::UTC);
    }
    if (n % 7 == 0)
        task.status = QStringLiteral("completed");
    if (n % kRepeatingEvery == 0)
        task.recurrence_rule = QStringLiteral("FREQ=WEEKLY;BYDAY=MO");
    if (n % 11 == 0)
        task.sort_order = 10000 * (n % 50 + 1);
    task.sync_status = n % 13 == 0 ? QStringLiteral("pending") : QStringLiteral("synced");
    task.created = task.last_modified = kNow;
    task.raw_icalendar = ICalParser::serializeTaskToVCalendar(task);
    return task;
}

bool fillStore(AppState& hub)
{
    QSqlQuery query(hub.database()->db());
    for (int c = 0; c < kCalendars; ++c) {
        if (!query.exec(QStringLiteral("INSERT INTO calendars (id, account_id, url, name, color, "
                                       "supported_components) VALUES ('cal-%1', "
                                       "'personal-local-account', 'local://cal-%1', 'List %1', "
                                       "'#3366%2', '[\"VEVENT\",\"VTODO\"]')")
                            .arg(c)
                            .arg(c * 30 + 10))) {
            return false;
        }
    }
    if (!hub.database()->db().transaction())
        return false;
    for (int n = 0; n < kTasks; ++n) {
        if (!hub.tasks()->insert(makeTask(n)))
            return false;
    }
    return hub.database()->db().commit();
}

// Counts the widgets a pane's list gets: one reload builds every header and
// row anew.
class RowCounter : public QObject
{
public:
    int rows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded
            && static_cast<QChildEvent*>(event)->child()->isWidgetType())
            ++rows;
        return false;
    }
};

void BM_TasksPaneDataPhase(benchmark::State& state)
{
    const QDate today = Clock::today();
    int rows = 0;
    for (auto _ : state) {
        const TasksPaneListing::Listing listing
            = TasksPaneListing::collect(g_hub, TasksPaneListing::Options(), today);
        rows = listing.rowCount();
        benchmark::DoNotOptimize(listing.sections.data());
    }
    state.counters["rows"] = rows;
}

// What of the data phase is the store's: the four calendars' task reads.
void BM_StoreReads(benchmark::State& state)
{
    for (auto _ : state) {
        for (int c = 0; c < kCalendars; ++c) {
            const QList<Task> tasks
                = g_hub->tasks()->getByCalendar(QStringLiteral("cal-%1").arg(c));
            benchmark::DoNotOptimize(tasks.data());
        }
    }
}

// The whole reload, data phase included, until the new rows are shown and
// the old ones deleted.
void BM_TasksPaneReload(benchmark::State& state)
{
    TasksPane pane(g_hub);
    pane.resize(340, 900);
    pane.show();
    QApplication::processEvents();
    pane.reload(); // the first paint fills the glyph caches
    QApplication::processEvents();
    for (auto _ : state) {
        pane.reload();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The reference: as many labels, replaced in a list the panes' way.
void BM_PlainLabels(benchmark::State& state)
{
    QWidget pane;
    auto* main = new QVBoxLayout(&pane);
    const TasksPaneParts::List list = TasksPaneParts::addList(&pane, main);
    pane.resize(340, 900);
    pane.show();
    QApplication::processEvents();
    const int count = int(state.range(0));
    for (auto _ : state) {
        {
            const ListRebuild rebuild(list.scroll);
            TasksPaneParts::clearList(list.layout);
            for (int i = 0; i < count; ++i) {
                list.layout->insertWidget(
                    i, new QLabel(QStringLiteral("Task %1").arg(i), list.host));
            }
        }
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Twenty task writes in a row, then the store's and the pane's debounce:
// one reload.
void BM_TasksPaneBurst(benchmark::State& state)
{
    TasksPane pane(g_hub);
    pane.show();
    QApplication::processEvents();
    RowCounter counter;
    pane.findChild<QScrollArea*>()->widget()->installEventFilter(&counter);
    const TasksPaneListing::Listing listing = TasksPaneListing::collect(g_hub, {}, Clock::today());
    const int rowsPerReload = listing.rowCount() + int(listing.sections.size());
    int bursts = 0;
    for (auto _ : state) {
        Task task = *g_hub->tasks()->getById(QStringLiteral("task-1"));
        for (int i = 0; i < 20; ++i) {
            task.percent_complete = i;
            g_hub->tasks()->update(task);
            QApplication::processEvents();
        }
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 600)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ++bursts;
    }
    state.counters["reloads_per_burst"] = double(counter.rows) / rowsPerReload / bursts;
}

} // namespace

BENCHMARK(BM_TasksPaneDataPhase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TasksPaneReload)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLabels)->Arg(kTasks)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TasksPaneBurst)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Application::loadFonts();
    QApplication::setFont(QFont(Theme::sansFamily(), Theme::FontSizeBody));
    return BenchHub::run(argc, argv, kNow, g_hub, fillStore);
}
