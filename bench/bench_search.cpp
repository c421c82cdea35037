// Event search per keystroke on 100,000 events (BenchStore.h): the search
// dialog's read (all time, every calendar ticked, 300 rows at most) and the
// command palette's event rows (15 at most), each against the same LIKE
// statement run straight through SQLite's C interface. The texts go from
// one that matches nearly every row to one that matches none, which reads
// the whole table.
#include "BenchStore.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/StoredTime.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kStoreSize = 100000;
constexpr int kDialogCap = 300;
constexpr int kPaletteRows = 15;
// The search dialog's "All time", ten years either side of now.
constexpr int kAllTimeDays = 3650;
constexpr int kMarginDays = 1;

const char* const kTexts[] = { "Me", "Meeting 4", "Meeting 42", "Room 7", "no such text" };

// The columns the store reads for a list of hits: the views' ones, without the stored text.
const char* const kColumns
    = "id, calendar_id, uid, provider_event_id, NULL, NULL, title, description, location, NULL, "
      "start_time, end_time, is_all_day, timezone, recurrence_rule, recurrence_dates, "
      "exception_dates, recurrence_id, master_event_uid, status, NULL, conference_url, "
      "organizer_email, organizer_name, sequence, NULL, color, NULL, NULL, sync_status, "
      "deleted_at, related_to_uid, change_count";
const char* const kMatch = "(title LIKE ?1 ESCAPE '\\' OR location LIKE ?1 ESCAPE '\\' OR "
                           "description LIKE ?1 ESCAPE '\\')";

struct Store
{
    QTemporaryDir dir;
    Database database;
    std::unique_ptr<EventRepository> repo;
    sqlite3* raw = nullptr;

    Store()
    {
        const QString path = dir.filePath(QStringLiteral("calendar.db"));
        if (!BenchStore::create(database, path, kStoreSize))
            std::exit(1);
        repo = std::make_unique<EventRepository>(&database, nullptr);
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Store() { sqlite3_close(raw); }
};

Store& store()
{
    static Store instance;
    return instance;
}

QList<QString> calendarIds()
{
    QList<QString> ids;
    for (int c = 0; c < BenchStore::kCalendars; ++c)
        ids.append(QStringLiteral("cal-%1").arg(c));
    return ids;
}

QByteArray pattern(const char* text)
{
    return QByteArray("%") + text + "%";
}

// Steps through every row reading every column, as a caller of the C interface must.
size_t drain(sqlite3_stmt* stmt, size_t* rows)
{
    size_t bytes = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++*rows;
        for (int c = 0; c < columns; ++c) {
            sqlite3_column_text(stmt, c);
            bytes += static_cast<size_t>(sqlite3_column_bytes(stmt, c));
        }
    }
    return bytes;
}

// Reports the rows of the last run and the text searched.
template<typename Search> void measure(benchmark::State& state, Search search)
{
    const char* text = kTexts[state.range(0)];
    size_t rows = 0;
    for (auto _ : state)
        rows = search(text);
    state.counters["rows"] = double(rows);
    state.SetLabel(text);
}

// The statement through the C interface, the pattern as ?1 and `bounds` as ?2 on.
size_t runRaw(sqlite3* db, const std::string& sql, const QByteArray& like,
    const QList<QByteArray>& bounds = {})
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, like.constData(), -1, SQLITE_STATIC);
    for (int i = 0; i < bounds.size(); ++i)
        sqlite3_bind_text(stmt, i + 2, bounds[i].constData(), -1, SQLITE_STATIC);
    size_t rows = 0;
    benchmark::DoNotOptimize(drain(stmt, &rows));
    sqlite3_finalize(stmt);
    return rows;
}

void BM_SearchDialog(benchmark::State& state)
{
    Store& s = store();
    const QDateTime now = BenchStore::kNow.toLocalTime();
    const QList<QString> calendars = calendarIds();
    measure(state, [&](const char* text) {
        const QList<Event> found = s.repo->searchInRange(QString::fromLatin1(text),
            now.addDays(-kAllTimeDays), now.addDays(kAllTimeDays), calendars, kDialogCap);
        benchmark::DoNotOptimize(found.data());
        return size_t(found.size());
    });
}

void BM_SearchDialogRaw(benchmark::State& state)
{
    Store& s = store();
    const QDateTime now = BenchStore::kNow.toLocalTime();
    // The store's text window: a day wider than the range on either side.
    const QList<QByteArray> bounds {
        StoredTime::toText(now.addDays(-kAllTimeDays - kMarginDays).toUTC()).toUtf8(),
        StoredTime::toText(now.addDays(kAllTimeDays + kMarginDays).toUTC()).toUtf8(),
    };
    const std::string sql = std::string("SELECT ") + kColumns
        + " FROM events WHERE deleted_at IS NULL AND start_time >= ?2 AND start_time <= ?3 AND "
          "calendar_id IN ('cal-0', 'cal-1', 'cal-2', 'cal-3', 'cal-4') AND "
        + kMatch + " ORDER BY start_time, id LIMIT 300";
    measure(state, [&](const char* text) { return runRaw(s.raw, sql, pattern(text), bounds); });
}

void BM_PaletteRows(benchmark::State& state)
{
    Store& s = store();
    measure(state, [&](const char* text) {
        const QList<Event> found = s.repo->search(QString::fromLatin1(text), kPaletteRows);
        benchmark::DoNotOptimize(found.data());
        return size_t(found.size());
    });
}

void BM_PaletteRowsRaw(benchmark::State& state)
{
    Store& s = store();
    const std::string sql = std::string("SELECT ") + kColumns
        + " FROM events WHERE deleted_at IS NULL AND " + kMatch + " ORDER BY start_time LIMIT 15";
    measure(state, [&](const char* text) { return runRaw(s.raw, sql, pattern(text)); });
}

void texts(benchmark::internal::Benchmark* bench)
{
    for (int i = 0; i < int(std::size(kTexts)); ++i)
        bench->Arg(i);
    bench->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_SearchDialog)->Apply(texts);
BENCHMARK(BM_SearchDialogRaw)->Apply(texts);
BENCHMARK(BM_PaletteRows)->Apply(texts);
BENCHMARK(BM_PaletteRowsRaw)->Apply(texts);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
