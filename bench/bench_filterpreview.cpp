// The filter editor's live preview on a store of 100,000 events, 5 % of them
// recurring: a keystroke in the phrase field runs the rule over the expanded
// events of the next 30 days, and opening the form reads and expands them.
// The reference is that read and expansion alone.
#include "KeptReads.h"
#include "app/AppState.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "platform/orvoaccount/TokenStore.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "ui/editors/FilterFormDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Measures the filter form against a temporary database filled once per process. prepareStore lets
// a short-lived AppState initialize the folder, then writes the rows through its own connection in
// one transaction. main opens a second AppState on the result and shares it with the three
// benchmarks through g_state, so the store must be filled before that and the pointer set before
// they run.
constexpr int kEvents = 100000;
constexpr int kRecurringEvery = 20; // 5 %
// At this spacing a 30-day window holds about 4,114 stored starts (2,592,000 / 630), before any
// recurrence is expanded.
constexpr qint64 kSpacingSeconds = 630; // 100,000 events over two years
const QString kCalendar = QStringLiteral("orvessa-personal-default");

// Not owned: main's hub holds the object. The benchmarks use it without a check, so it is valid
// only between the assignment and the reset in main.
AppState* g_state = nullptr;

// Recurring rows have n = 0, 20, 40 and so on, giving weekly, daily, monthly in turn. The weekly
// and monthly series have no end, so old ones still reach the previewed window, while a daily one
// stops after 20 occurrences.
QString rruleFor(int n)
{
    switch ((n / kRecurringEvery) % 3) {
    case 0:
        return QStringLiteral("FREQ=WEEKLY");
    case 1:
        return QStringLiteral("FREQ=DAILY;COUNT=20");
    default:
        return QStringLiteral("FREQ=MONTHLY");
    }
}

// Fills the hub's Personal calendar: two years of events centred on today.
bool prepareStore(const QString& folder)
{
    qputenv("CALENDAR_DATA_DIR", folder.toUtf8());
    // The temporary AppState is destroyed once this condition is evaluated, before the connection
    // below opens the database in the same folder.
    if (!AppState().initialize())
        return false;
    Database database;
    if (!database.open(folder + QStringLiteral("/calendar.db")))
        return false;
    QSqlQuery query(database.db());
    // One transaction spares a commit per row. A failed insert returns before the commit, and main
    // then gives up on the store.
    if (!database.db().transaction())
        return false;
    // Values are bound by position, so the addBindValue calls must keep the order of this column
    // list; id and uid get the same text.
    query.prepare(QStringLiteral(
        "INSERT INTO events (id, calendar_id, uid, title, description, location, start_time, "
        "end_time, recurrence_rule, raw_icalendar, sync_status) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'synced')"));
    const QStringList titles { QStringLiteral("Team standup"), QStringLiteral("Lunch with Ana"),
        QStringLiteral("Code review"), QStringLiteral("Planning"), QStringLiteral("Gym"),
        QStringLiteral("1:1 with Sam"), QStringLiteral("Dentist"), QStringLiteral("Retro") };
    // Starting 365 days back puts "now" between rows 50,057 and 50,058 (31,536,000 / 630), with
    // the rest in the future.
    const QDateTime first = Clock::now().toUTC().addDays(-365);
    for (int n = 0; n < kEvents; ++n) {
        const QString id = QStringLiteral("event-%1").arg(n);
        const QDateTime start = first.addSecs(qint64(n) * kSpacingSeconds);
        const bool recurring = n % kRecurringEvery == 0;
        const QString title = titles[n % titles.size()];
        query.addBindValue(id);
        query.addBindValue(kCalendar);
        query.addBindValue(id);
        query.addBindValue(title);
        query.addBindValue(QStringLiteral("Agenda and notes for %1").arg(title));
        query.addBindValue(n % 4 ? QString() : QStringLiteral("Room %1").arg(n % 9));
        query.addBindValue(start.toString(Qt::ISODate));
        query.addBindValue(start.addSecs(3600).toString(Qt::ISODate));
        query.addBindValue(recurring ? rruleFor(n) : QString());
        query.addBindValue(QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:%1"
                                          "\r\nSUMMARY:%2\r\nDTSTART:%3\r\nEND:VEVENT\r\n"
                                          "END:VCALENDAR\r\n")
                               .arg(id, title, start.toString(QStringLiteral("yyyyMMddTHHmmssZ"))));
        if (!query.exec())
            return false;
    }
    return database.db().commit();
}

void BM_PreviewKeystroke(benchmark::State& state)
{
    // Created outside the loop, so the cost of opening the form is not counted as typing.
    FilterFormDialog dialog(g_state, nullptr);
    auto* phrases = dialog.findChild<QLineEdit*>(QStringLiteral("phrases"));
    // Neighbouring texts differ, also from the last back to the first, because QLineEdit signals a
    // change only when the text really changes.
    const QStringList typed { QStringLiteral("stand"), QStringLiteral("standu"),
        QStringLiteral("standup"), QStringLiteral("standup, lun") };
    int n = 0;
    for (auto _ : state)
        phrases->setText(typed[n++ % typed.size()]);
}
BENCHMARK(BM_PreviewKeystroke)->Unit(benchmark::kMillisecond);

// Opening the form: its first preview reads and expands the window.
void BM_OpenForm(benchmark::State& state)
{
    for (auto _ : state) {
        // Done in each iteration, as in BM_ReadAndExpandOnly, so that the two start alike and can
        // be compared. The dialog's destruction is timed here too.
        forgetKeptReads(state, g_state->database());
        FilterFormDialog dialog(g_state, nullptr);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_OpenForm)->Unit(benchmark::kMillisecond);

void BM_ReadAndExpandOnly(benchmark::State& state)
{
    for (auto _ : state) {
        forgetKeptReads(state, g_state->database());
        // The window starts at local midnight, not at the current time, and addDays keeps its end
        // at midnight across a clock change. Read and expansion get the same bounds.
        const QDateTime start(Clock::today(), QTime(0, 0), Qt::LocalTime);
        const QDateTime end = start.addDays(30);
        const QList<Event> expanded = EventExpansion::expand(
            g_state->events()->getInRangeForViews(start, end, {}), start, end);
        benchmark::DoNotOptimize(expanded.size());
    }
}
BENCHMARK(BM_ReadAndExpandOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    // Installed before prepareStore creates the first AppState, so the null factory is already in
    // place for both instances.
    OrvoAccount::TokenStore::setFactory([](const QString&) { return nullptr; });
    // Declared before hub, so it is destroyed after it: the directory is removed only once the
    // AppState using it is gone.
    QTemporaryDir folder;
    if (!folder.isValid() || !prepareStore(folder.path())) {
        std::fprintf(stderr, "could not prepare the store of %d events\n", kEvents);
        return 1;
    }
    auto hub = std::make_unique<AppState>();
    if (!hub->initialize()) {
        std::fprintf(stderr, "could not open the store\n");
        return 1;
    }
    g_state = hub.get();
    // QApplication has already taken Qt's own options out of argv, which leaves the benchmark
    // flags for this call.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_state = nullptr;
    return 0;
}
