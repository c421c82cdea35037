// Start-up of the state hub on a store of 100,000 events: opening the
// migrated database, creating the repositories, the theme and the services,
// the start-up repairs and restoring the view state.
#include "app/AppState.h"
#include "platform/orvoaccount/TokenStore.h"
#include "storage/Database.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kEvents = 100000;
constexpr int kPendingEvery = 50;

// Seeds the hub's own tables once, then fills its Personal calendar.
bool prepareStore(const QString& folder)
{
    qputenv("CALENDAR_DATA_DIR", folder.toUtf8());
    if (!AppState().initialize())
        return false;
    Database database;
    if (!database.open(folder + QStringLiteral("/calendar.db")))
        return false;
    QSqlQuery query(database.db());
    if (!database.db().transaction())
        return false;
    query.prepare(QStringLiteral(
        "INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, raw_icalendar, "
        "sync_status) VALUES (?, 'orvessa-personal-default', ?, 'Meeting', ?, ?, '', ?)"));
    const QDateTime first(QDate(2023, 7, 1), QTime(8, 0), Qt::UTC);
    for (int n = 0; n < kEvents; ++n) {
        const QString id = QStringLiteral("event-%1").arg(n);
        const QDateTime start = first.addSecs(qint64(n) * 630);
        query.addBindValue(id);
        query.addBindValue(id);
        query.addBindValue(start.toString(Qt::ISODate));
        query.addBindValue(start.addSecs(3600).toString(Qt::ISODate));
        query.addBindValue(
            n % kPendingEvery == 0 ? QStringLiteral("pending") : QStringLiteral("synced"));
        if (!query.exec())
            return false;
    }
    if (!database.db().commit())
        return false;
    return query.exec(QStringLiteral("SELECT count(*) FROM events")) && query.next()
        && query.value(0).toInt() == kEvents;
}

void BM_Initialize(benchmark::State& state)
{
    for (auto _ : state) {
        auto hub = std::make_unique<AppState>();
        if (!hub->initialize()) {
            state.SkipWithError("initialize failed");
            return;
        }
        state.PauseTiming();
        hub.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Initialize)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    // No secret store: the start is measured signed out.
    OrvoAccount::TokenStore::setFactory([](const QString&) { return nullptr; });
    QTemporaryDir folder;
    if (!folder.isValid() || !prepareStore(folder.path())) {
        std::fprintf(stderr, "could not prepare the store of %d events\n", kEvents);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
