// The event store at 100,000 events: range reads through the repository
// against the same statements run straight through SQLite's C interface, and
// insert throughput.
#include "model/Event.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/IdChunks.h"
#include "storage/StoredTime.h"
#include "storage/TransactionGuard.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int kEvents = 100000;
constexpr int kRecurringEvery = 20; // 5 %
constexpr int kRemindersPerEvent = 3;
constexpr int kAttendeeEvery = 2; // 50,000 attendees
constexpr int kCalendars = 5;
constexpr int kInsertBatch = 10000;
constexpr int kRangeMarginDays = 1; // as the repository widens its text window

const QDateTime kFirstStart(QDate(2023, 7, 1), QTime(8, 0), Qt::UTC);
constexpr qint64 kSpacingSecs = 2 * 365 * 24 * 3600 / kEvents; // two years of events

// The repository's range statement, kept identical for the raw run.
const char* const kRangeSql = "SELECT id, calendar_id, uid, provider_event_id, etag, href, title, "
                              "description, location, geo_location, "
                              "start_time, end_time, is_all_day, timezone, recurrence_rule, "
                              "recurrence_dates, exception_dates, "
                              "recurrence_id, master_event_uid, status, event_url, conference_url, "
                              "organizer_email, organizer_name, "
                              "sequence, raw_icalendar, color, created, last_modified, "
                              "sync_status, deleted_at, related_to_uid FROM events "
                              "WHERE start_time < ? AND (end_time IS NULL OR end_time > ? OR "
                              "(recurrence_rule IS NOT NULL AND "
                              "recurrence_rule != '')) AND deleted_at IS NULL ORDER BY start_time";
const char* const kRemindersSql
    = "SELECT id, event_id, minutes_before, action, acknowledged, trigger_time FROM "
      "reminders WHERE event_id IN (%1) ORDER BY minutes_before ASC";
const char* const kAttendeesSql
    = "SELECT id, event_id, email, name, role, status, type, rsvp FROM attendees WHERE "
      "event_id IN (%1) ORDER BY name, email";

const char* const kIcs
    = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:%1\r\nSUMMARY:Meeting\r\n"
      "END:VEVENT\r\nEND:VCALENDAR\r\n";

Event sampleEvent(int n, const QString& prefix)
{
    Event event;
    event.id = prefix + QString::number(n);
    event.uid = event.id;
    event.calendar_id = QStringLiteral("cal-%1").arg(n % kCalendars);
    event.title = QStringLiteral("Meeting %1").arg(n);
    event.description = QStringLiteral("Weekly sync about the roadmap, item %1").arg(n);
    event.location = QStringLiteral("Room %1").arg(n % 40);
    QDateTime start = kFirstStart.addSecs(qint64(n) * kSpacingSecs);
    if (n % 4 == 1) { // some rows are stored with their zone's offset
        static const QTimeZone berlin("Europe/Berlin");
        start = start.toTimeZone(berlin);
        event.timezone = QStringLiteral("Europe/Berlin");
    }
    event.start_time = start;
    event.end_time = start.addSecs(3600);
    if (n % kRecurringEvery == 0)
        event.recurrence_rule = QStringLiteral("FREQ=WEEKLY;BYDAY=MO");
    event.raw_icalendar = QString::fromLatin1(kIcs).arg(event.uid);
    event.created = kFirstStart;
    event.last_modified = kFirstStart;
    event.sync_status = QStringLiteral("synced");
    for (int r = 0; r < kRemindersPerEvent; ++r) {
        Reminder reminder;
        reminder.minutes_before = (r + 1) * 10;
        event.reminders.append(reminder);
    }
    if (n % kAttendeeEvery == 0) {
        Attendee attendee;
        attendee.email = QStringLiteral("person%1@example.test").arg(n % 300);
        attendee.name = QStringLiteral("Person %1").arg(n % 300);
        event.attendees.append(attendee);
    }
    return event;
}

bool addCalendars(Database& db)
{
    QSqlQuery query(db.db());
    if (!query.exec(QStringLiteral(
            "INSERT INTO accounts (id, name, type) VALUES ('acc', 'Bench', 'caldav')")))
        return false;
    for (int c = 0; c < kCalendars; ++c) {
        if (!query.exec(QStringLiteral(
                "INSERT INTO calendars (id, account_id, url, name) VALUES ('cal-%1', 'acc', "
                "'u%1', 'C%1')")
                            .arg(c)))
            return false;
    }
    return true;
}

// The 100,000-event store, built once per run.
struct Store
{
    QTemporaryDir dir;
    Database database;
    std::unique_ptr<EventRepository> repo;
    sqlite3* raw = nullptr;

    Store()
    {
        if (!database.open(dir.filePath(QStringLiteral("calendar.db"))) || !database.runMigrations()
            || !addCalendars(database)) {
            std::fprintf(stderr, "cannot create the store\n");
            std::exit(1);
        }
        repo = std::make_unique<EventRepository>(&database, nullptr);
        TransactionGuard tx(database.db());
        for (int n = 0; n < kEvents; ++n) {
            if (!repo->insert(sampleEvent(n, QStringLiteral("e")))) {
                std::fprintf(stderr, "insert failed\n");
                std::exit(1);
            }
        }
        tx.commit();
        QSqlQuery(database.db()).exec(QStringLiteral("ANALYZE"));
        sqlite3_open_v2(dir.filePath(QStringLiteral("calendar.db")).toUtf8().constData(), &raw,
            SQLITE_OPEN_READONLY, nullptr);
        printPlan();
    }
    ~Store() { sqlite3_close(raw); }

    void printPlan() const
    {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = std::string("EXPLAIN QUERY PLAN ") + kRangeSql;
        sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, "2025-03-12T00:00:00Z", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, "2025-03-01T00:00:00Z", -1, SQLITE_STATIC);
        std::printf("EXPLAIN QUERY PLAN of the range query:\n");
        while (sqlite3_step(stmt) == SQLITE_ROW)
            std::printf("  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        sqlite3_finalize(stmt);
        std::fflush(stdout);
    }
};

Store& store()
{
    static Store instance;
    return instance;
}

struct Range
{
    QDateTime from;
    QDateTime to;
};

Range rangeFor(int days)
{
    // The views pass local times; weeks and months near the end of the data,
    // where most rows start before the range.
    const QDateTime from(QDate(2025, 3, 3), QTime(0, 0), Qt::LocalTime);
    return { from, from.addDays(days) };
}

// Reads every column of every row, as a caller of the C interface must.
size_t drain(sqlite3_stmt* stmt, std::vector<std::string>* firstColumn)
{
    size_t bytes = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER) {
                bytes += static_cast<size_t>(sqlite3_column_int(stmt, c));
            } else {
                const unsigned char* text = sqlite3_column_text(stmt, c);
                bytes += static_cast<size_t>(sqlite3_column_bytes(stmt, c));
                if (c == 0 && firstColumn)
                    firstColumn->emplace_back(reinterpret_cast<const char*>(text));
            }
        }
    }
    return bytes;
}

size_t rawChildren(sqlite3* db, const char* sqlTemplate, const std::vector<std::string>& ids)
{
    size_t bytes = 0;
    for (size_t start = 0; start < ids.size(); start += IdChunks::kMaxIds) {
        const size_t count = std::min<size_t>(IdChunks::kMaxIds, ids.size() - start);
        const QByteArray sql = QString::fromLatin1(sqlTemplate)
                                   .arg(IdChunks::placeholders(qsizetype(count)))
                                   .toUtf8();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        for (size_t i = 0; i < count; ++i)
            sqlite3_bind_text(stmt, int(i + 1), ids[start + i].c_str(), -1, SQLITE_STATIC);
        bytes += drain(stmt, nullptr);
        sqlite3_finalize(stmt);
    }
    return bytes;
}

void BM_GetInRange(benchmark::State& state)
{
    Store& s = store();
    const Range range = rangeFor(int(state.range(0)));
    size_t events = 0;
    for (auto _ : state) {
        const QList<Event> found = s.repo->getInRange(range.from, range.to, {});
        events = size_t(found.size());
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["events"] = double(events);
}

void BM_RawQuery(benchmark::State& state)
{
    Store& s = store();
    const Range range = rangeFor(int(state.range(0)));
    const QByteArray to = StoredTime::toText(range.to.toUTC().addDays(kRangeMarginDays)).toUtf8();
    const QByteArray from
        = StoredTime::toText(range.from.toUTC().addDays(-kRangeMarginDays)).toUtf8();
    size_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(s.raw, kRangeSql, -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, to.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, from.constData(), -1, SQLITE_STATIC);
        std::vector<std::string> ids;
        size_t bytes = drain(stmt, &ids);
        sqlite3_finalize(stmt);
        bytes += rawChildren(s.raw, kRemindersSql, ids);
        bytes += rawChildren(s.raw, kAttendeesSql, ids);
        rows = ids.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["events"] = double(rows);
}

void BM_Insert10kInOneTransaction(benchmark::State& state)
{
    QList<Event> batch;
    for (int n = 0; n < kInsertBatch; ++n)
        batch.append(sampleEvent(n, QStringLiteral("new")));
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        auto database = std::make_unique<Database>();
        if (!database->open(dir->filePath(QStringLiteral("calendar.db")))
            || !database->runMigrations() || !addCalendars(*database)) {
            state.SkipWithError("cannot create a database");
            break;
        }
        EventRepository repo(database.get(), nullptr);
        state.ResumeTiming();
        TransactionGuard tx(database->db());
        for (const Event& event : std::as_const(batch))
            repo.insert(event);
        tx.commit();
        state.PauseTiming();
        database.reset();
        dir.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInsertBatch);
}

} // namespace

BENCHMARK(BM_GetInRange)->Arg(7)->Arg(31)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawQuery)->Arg(7)->Arg(31)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert10kInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    benchmark::Initialize(&argc, argv);
    store();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
