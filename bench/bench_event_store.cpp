// The event store on 100,000 and 1,000,000 events (BenchStore.h): the week's
// and the month's range reads through the repository (after a change to a
// single event, and after a change to a series: the store keeps the series
// rows it read while no series changed) against the same
// statements run straight through SQLite's C interface, the plain query the
// store ran before its span index (start before the range's end, any series),
// and inserts in one transaction against the same statements prepared once.
#include "BenchStore.h"
#include "KeptReads.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/EventSpans.h"
#include "storage/IdChunks.h"
#include "storage/StoredTime.h"
#include "storage/TransactionGuard.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times the same work through EventRepository and through bare SQLite statements, so that the gap
// shows what the layer above SQLite costs. The reads share one store per size: BM_Range chooses
// the path by its Read value, and the raw paths go through a second, read-only connection to the
// same file. A raw read first collects the event ids and then fetches reminders and attendees for
// them in chunks. The insert benchmark builds a new database in each iteration instead. main fixes
// the clock, before any store exists, to the instant the ranges and sample events are placed
// around.
constexpr int kInsertBatch = 10000;
constexpr qint64 kMarginSecs = 86400; // the window margin of the range read

// The id must stay first, because drain collects column 0 as the key for the child rows.
const char* const kColumns
    = "id, calendar_id, uid, provider_event_id, etag, href, title, description, location, "
      "geo_location, start_time, end_time, is_all_day, timezone, recurrence_rule, "
      "recurrence_dates, exception_dates, recurrence_id, master_event_uid, status, event_url, "
      "conference_url, organizer_email, organizer_name, sequence, raw_icalendar, color, created, "
      "last_modified, sync_status, deleted_at, related_to_uid, change_count";
// Matches kColumns position by position, with NULL for the seven columns left out, among them the
// raw iCalendar text. A column added to one list needs its counterpart in the other.
const char* const kViewColumns
    = "id, calendar_id, uid, provider_event_id, NULL, NULL, title, description, location, NULL, "
      "start_time, end_time, is_all_day, timezone, recurrence_rule, recurrence_dates, "
      "exception_dates, recurrence_id, master_event_uid, status, NULL, conference_url, "
      "organizer_email, organizer_name, sequence, NULL, color, NULL, NULL, sync_status, "
      "deleted_at, related_to_uid, change_count";
// The statement of the store before its span index, bounds as ISO text.
const char* const kPlainWhere
    = " FROM events WHERE start_time < ?1 AND (end_time IS NULL OR end_time > ?2 OR "
      "(recurrence_rule IS NOT NULL AND recurrence_rule != '')) AND deleted_at IS NULL "
      "ORDER BY start_time";
// The %1 here and in the next statement is replaced by as many placeholders as there are ids in a
// chunk.
const char* const kRemindersSql
    = "SELECT id, event_id, minutes_before, action, acknowledged, trigger_time FROM "
      "reminders WHERE event_id IN (%1) ORDER BY minutes_before ASC";
const char* const kAttendeesSql
    = "SELECT id, event_id, email, name, role, status, type, rsvp FROM attendees WHERE "
      "event_id IN (%1) ORDER BY name, email";

// The account goes in first because the calendars belong to it; if that fails no calendars are
// added.
bool addAccount(sqlite3* db)
{
    return BenchStore::exec(db,
               "INSERT INTO accounts (id, name, type) VALUES ('acc', 'Bench', "
               "'caldav')")
        && BenchStore::addCalendars(db, "acc");
}

// One store, built when first asked for; asking for another size drops it.
struct Store
{
    // The directory is the first member and so removed last. The destructor body closes the raw
    // connection before any member goes, so both connections are shut before the file disappears.
    QTemporaryDir dir;
    Database database;
    std::unique_ptr<EventRepository> repo;
    sqlite3* raw = nullptr;

    explicit Store(int size)
    {
        const QString path = dir.filePath(QStringLiteral("calendar.db"));
        // Each step needs the one before: the migrations make the tables, the account and
        // calendars give the events their owners. Any failure ends the program, since no read
        // could be measured without the store.
        if (!database.open(path) || !database.runMigrations() || !addAccount(database.handle())
            || !BenchStore::fill(database.handle(), size)) {
            std::fprintf(stderr, "cannot create the store of %d events\n", size);
            std::exit(1);
        }
        repo = std::make_unique<EventRepository>(&database, nullptr);
        // The first read gives the series their ends, as a real start would.
        repo->getInRange(BenchStore::kNow, BenchStore::kNow.addSecs(1), {});
        // Opened only after the filling and the first read, so it sees the finished rows; being
        // read-only it cannot alter what the repository measures.
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Store() { sqlite3_close(raw); }
};

Store& store(int size)
{
    // Starts with size 0, so the first request for a real size always builds.
    static std::pair<int, std::unique_ptr<Store>> current;
    if (current.first != size) {
        // The old store is dropped before the new one is built, so two large databases never exist
        // side by side. References handed out for the former size end here.
        current.second.reset();
        current = { size, std::make_unique<Store>(size) };
    }
    return *current.second;
}

struct Range
{
    QDateTime from;
    QDateTime to;
};

// The views pass local times: the week (Monday on) and the month around "now".
Range rangeFor(int days)
{
    const QDate today = BenchStore::kNow.toLocalTime().date();
    // Qt numbers Monday 1 to Sunday 7: on a Thursday 1 - 4 steps back three days, on a Monday
    // none. Any length but 7 starts at the first of the month.
    const QDate first
        = days == 7 ? today.addDays(1 - today.dayOfWeek()) : QDate(today.year(), today.month(), 1);
    const QDateTime from(first, QTime(0, 0), Qt::LocalTime);
    // The end is the given number of days on, so the month is 31 days even when the calendar month
    // is shorter. Adding days in local time keeps midnight across a clock change.
    return { from, from.addDays(days) };
}

// Reads every column of every row, as a caller of the C interface must.
size_t drain(sqlite3_stmt* stmt, std::vector<std::string>* firstColumn)
{
    // The sum only gives the reads a result that is used. Integers add their value and not their
    // width, so it is no true size.
    size_t bytes = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER) {
                bytes += static_cast<size_t>(sqlite3_column_int(stmt, c));
            } else {
                // The text is asked for before its length, since the first call may convert the
                // value and the second then counts the converted bytes. A NULL column gives a null
                // pointer and length 0.
                const unsigned char* text = sqlite3_column_text(stmt, c);
                bytes += static_cast<size_t>(sqlite3_column_bytes(stmt, c));
                // SQLite's pointer is good only until the next step, so the id is copied. It has
                // to be non-null text, as it is built into a string without a check.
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
    // SQLite limits the parameters of one statement, so the ids go in chunks. With a limit of 500,
    // 1,200 ids would make three statements of 500, 500 and 200; no ids make none.
    for (size_t start = 0; start < ids.size(); start += IdChunks::kMaxIds) {
        const size_t count = std::min<size_t>(IdChunks::kMaxIds, ids.size() - start);
        // The text is made anew for each chunk because the last one may need fewer placeholders.
        // This is part of the measured time.
        const QByteArray sql = QString::fromLatin1(sqlTemplate)
                                   .arg(IdChunks::placeholders(qsizetype(count)))
                                   .toUtf8();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        // Parameters count from 1. SQLite may keep the pointers without copying, as ids outlives
        // the statement finalized below.
        for (size_t i = 0; i < count; ++i)
            sqlite3_bind_text(stmt, int(i + 1), ids[start + i].c_str(), -1, SQLITE_STATIC);
        bytes += drain(stmt, nullptr);
        sqlite3_finalize(stmt);
    }
    return bytes;
}

// The first four values read through the repository, the Raw ones through SQLite directly;
// BM_Range branches on that split.
enum class Read { Views, ViewsOneSeries, ViewsEverySeries, Full, RawViews, RawFull, RawPlain };

void BM_Range(benchmark::State& state, Read read)
{
    // Sizes and days come from the Args set in main. Building the store, if this size is not the
    // current one, happens before the timed loop.
    Store& s = store(int(state.range(0)));
    const Range range = rangeFor(int(state.range(1)));
    const bool plain = read == Read::RawPlain;
    // The repository's range statement, made by the same function.
    const EventSpans::Condition spans
        = EventSpans::rowsMeeting(range.from, range.to, EventSpans::windowAround(BenchStore::kNow));
    // Only RawViews takes the short column list. The text is put together once outside the loop,
    // so the raw figures hold preparing, binding and stepping but not this.
    const std::string sql = std::string("SELECT ")
        + (read == Read::RawViews ? kViewColumns : kColumns)
        + (plain ? std::string(kPlainWhere)
                 : " FROM events WHERE " + spans.sql.toStdString()
                    + " AND deleted_at IS NULL ORDER BY start_time");
    // The plain statement compares times as text, so the bounds are written in UTC by the same
    // function as the stored values. Each is moved out by a day: a range from Monday 00:00 UTC
    // binds Sunday 00:00 as its lower bound.
    const QByteArray toText = StoredTime::toText(range.to.toUTC().addSecs(kMarginSecs)).toUtf8();
    const QByteArray fromText
        = StoredTime::toText(range.from.toUTC().addSecs(-kMarginSecs)).toUtf8();
    size_t rows = 0;
    for (auto _ : state) {
        if (read == Read::Views || read == Read::ViewsOneSeries || read == Read::ViewsEverySeries
            || read == Read::Full) {
            // Done in every iteration, or from the second one on the repository could answer with
            // the series rows it had kept.
            forgetKeptReads(state, &s.database);
            changeSeries(state, &s.database,
                read == Read::ViewsOneSeries         ? SeriesChange::One
                    : read == Read::ViewsEverySeries ? SeriesChange::Every
                                                     : SeriesChange::None);
            const QList<Event> found = read != Read::Full
                ? s.repo->getInRangeForViews(range.from, range.to, {})
                : s.repo->getInRange(range.from, range.to, {});
            rows = size_t(found.size());
            benchmark::DoNotOptimize(found.data());
            continue;
        }
        sqlite3_stmt* stmt = nullptr;
        // Prepared again in each iteration, so a raw read carries its full cost and not just the
        // stepping.
        sqlite3_prepare_v2(s.raw, sql.c_str(), -1, &stmt, nullptr);
        if (plain) {
            sqlite3_bind_text(stmt, 1, toText.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, fromText.constData(), -1, SQLITE_STATIC);
        } else {
            int index = 1;
            // The values stand in the order of the placeholders in the condition. Doubles and
            // integers are bound as what they are, so SQLite compares numbers with numbers.
            for (const QVariant& value : spans.values) {
                if (value.typeId() == QMetaType::Double)
                    sqlite3_bind_double(stmt, index++, value.toDouble());
                else
                    sqlite3_bind_int64(stmt, index++, value.toLongLong());
            }
        }
        // The child statements need the complete list of ids, so the event rows are read to the
        // end first.
        std::vector<std::string> ids;
        size_t bytes = drain(stmt, &ids);
        sqlite3_finalize(stmt);
        bytes += rawChildren(s.raw, kRemindersSql, ids);
        bytes += rawChildren(s.raw, kAttendeesSql, ids);
        rows = ids.size();
        benchmark::DoNotOptimize(bytes);
    }
    // Holds the count of the last iteration and lets a reader see whether two paths found equally
    // many events.
    state.counters["rows"] = double(rows);
}

// Everything follows from n, so each run inserts the same batch: event 1234 is "Meeting 234" in
// "Room 34" with "Agenda item 70". Event 0 both recurs and has an attendee, as 0 divides evenly by
// every interval.
Event sampleEvent(int n)
{
    Event event;
    event.id = QStringLiteral("new") + QString::number(n);
    event.uid = event.id;
    event.calendar_id = QStringLiteral("cal-%1").arg(n % BenchStore::kCalendars);
    event.title = QStringLiteral("Meeting %1").arg(n % 500);
    event.description = QStringLiteral("Agenda item %1").arg(n % 97);
    event.location = QStringLiteral("Room %1").arg(n % 40);
    // One event every kSpacingSecs from the fixed now, each an hour long.
    event.start_time = BenchStore::kNow.addSecs(qint64(n) * BenchStore::kSpacingSecs);
    event.end_time = event.start_time.addSecs(3600);
    if (n % BenchStore::kRecurringEvery == 0)
        event.recurrence_rule
            = BenchStore::ruleFor(n / BenchStore::kRecurringEvery, event.start_time);
    event.raw_icalendar = QString::fromUtf8(BenchStore::storedText(n, event.title));
    event.created = BenchStore::kNow;
    event.last_modified = BenchStore::kNow;
    event.sync_status = QStringLiteral("synced");
    Reminder reminder;
    reminder.id = event.id + QStringLiteral("-r");
    reminder.minutes_before = 15;
    event.reminders.append(reminder);
    if (n % BenchStore::kAttendeeEvery == 0) {
        Attendee attendee;
        attendee.id = event.id + QStringLiteral("-a");
        attendee.email = QStringLiteral("person%1@example.test").arg(n % 300);
        attendee.name = QStringLiteral("Person");
        event.attendees.append(attendee);
    }
    return event;
}

// The statements EventRepository::insert runs for one event, prepared once.
struct RawInsert
{
    BenchStore::Statement event;
    BenchStore::Statement deleteReminders;
    BenchStore::Statement reminder;
    BenchStore::Statement deleteAttendees;
    BenchStore::Statement attendee;

    explicit RawInsert(sqlite3* db)
        : event(db,
            "INSERT INTO events (id, calendar_id, uid, provider_event_id, etag, href, title, "
            "description, location, geo_location, start_time, end_time, is_all_day, timezone, "
            "recurrence_rule, recurrence_dates, exception_dates, recurrence_id, "
            "master_event_uid, status, event_url, conference_url, organizer_email, "
            "organizer_name, sequence, raw_icalendar, color, created, last_modified, "
            "sync_status, deleted_at, related_to_uid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        , deleteReminders(db, "DELETE FROM reminders WHERE event_id = ?")
        , reminder(db,
              "INSERT INTO reminders (id, event_id, minutes_before, action, acknowledged, "
              "trigger_time) VALUES (?, ?, ?, ?, ?, ?)")
        , deleteAttendees(db, "DELETE FROM attendees WHERE event_id = ?")
        , attendee(db,
              "INSERT INTO attendees (id, event_id, email, name, role, status, type, rsvp) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
    { }

    // Keeps null and empty apart: a null string becomes SQL NULL, an empty one is bound as text.
    static void text(BenchStore::Statement& s, int index, const QString& value)
    {
        if (value.isNull())
            sqlite3_bind_null(s.stmt, index);
        else
            s.text(index, value.toUtf8());
    }

    bool insert(const Event& e)
    {
        // The arrays follow the column list of the statement, with index running through all of
        // them: 12 texts, the all-day flag at 13, 11 texts at 14 to 24, the sequence at 25 and 7
        // texts at 26 to 32. A new column shifts every later position.
        const QString texts[] = { e.id, e.calendar_id, e.uid, e.provider_event_id, e.etag, e.href,
            e.title, e.description, e.location, e.geo_location, StoredTime::toText(e.start_time),
            StoredTime::toText(e.end_time) };
        int index = 1;
        for (const QString& value : texts)
            text(event, index++, value);
        sqlite3_bind_int(event.stmt, index++, e.is_all_day ? 1 : 0);
        const QString more[] = { e.timezone, e.recurrence_rule, e.recurrence_dates,
            e.exception_dates, e.recurrence_id, e.master_event_uid, e.status, e.event_url,
            e.conference_url, e.organizer_email, e.organizer_name };
        for (const QString& value : more)
            text(event, index++, value);
        sqlite3_bind_int(event.stmt, index++, e.sequence);
        const QString tail[] = { e.raw_icalendar, e.color, StoredTime::toText(e.created),
            StoredTime::toText(e.last_modified), e.sync_status, StoredTime::toText(e.deleted_at),
            e.related_to_uid };
        for (const QString& value : tail)
            text(event, index++, value);
        if (!event.run())
            return false;
        // A new event has no reminders or attendees to delete, yet both statements run so that the
        // work equals the repository's.
        text(deleteReminders, 1, e.id);
        if (!deleteReminders.run())
            return false;
        for (const Reminder& r : e.reminders) {
            text(reminder, 1, r.id);
            text(reminder, 2, e.id);
            sqlite3_bind_int(reminder.stmt, 3, r.minutes_before);
            text(reminder, 4, QStringLiteral("display"));
            sqlite3_bind_int(reminder.stmt, 5, 0);
            // The trigger is the start less the lead time: 15 minutes before is 900 seconds
            // earlier.
            text(reminder, 6, StoredTime::toText(e.start_time.addSecs(-60 * r.minutes_before)));
            if (!reminder.run())
                return false;
        }
        text(deleteAttendees, 1, e.id);
        if (!deleteAttendees.run())
            return false;
        for (const Attendee& a : e.attendees) {
            const QString values[] = { a.id, e.id, a.email, a.name, QStringLiteral("required"),
                QStringLiteral("needs-action"), a.type };
            // The seven texts fill parameters 1 to 7, which leaves 8 for the flag below.
            for (int i = 0; i < 7; ++i)
                text(attendee, i + 1, values[i]);
            sqlite3_bind_int(attendee.stmt, 8, a.rsvp ? 1 : 0);
            if (!attendee.run())
                return false;
        }
        return true;
    }
};

void BM_Insert10kInOneTransaction(benchmark::State& state, bool raw)
{
    // Made once before the loop, so building the events costs the measurement nothing.
    QList<Event> batch;
    for (int n = 0; n < kInsertBatch; ++n)
        batch.append(sampleEvent(n));
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointers so that both can be destroyed while the timing is paused, the database
        // before its directory.
        auto dir = std::make_unique<QTemporaryDir>();
        auto database = std::make_unique<Database>();
        if (!database->open(dir->filePath(QStringLiteral("calendar.db")))
            || !database->runMigrations() || !addAccount(database->handle())) {
            state.SkipWithError("cannot create a database");
            // Reporting an error does not leave the loop by itself.
            break;
        }
        EventRepository repo(database.get(), nullptr);
        state.ResumeTiming();
        bool ok = true;
        if (raw) {
            BenchStore::exec(database->handle(), "BEGIN");
            // Prepared within the timed part, but once for all 10,000 events, so its share of each
            // insert is tiny.
            RawInsert statements(database->handle());
            // The insert stands before ok in the expression, so a failure does not stop the rest
            // and the batch keeps its full size.
            for (const Event& event : std::as_const(batch))
                ok = statements.insert(event) && ok;
            BenchStore::exec(database->handle(), "COMMIT");
        } else {
            // One transaction for the batch; without it each statement would commit on its own and
            // the figure would mostly show the disk.
            TransactionGuard tx(database->db());
            for (const Event& event : std::as_const(batch))
                ok = repo.insert(event) && ok;
            tx.commit();
        }
        state.PauseTiming();
        if (!ok)
            state.SkipWithError("an insert failed");
        database.reset();
        dir.reset();
        state.ResumeTiming();
    }
    // Three iterations make 30,000 items, from which the library prints inserts per second.
    state.SetItemsProcessed(state.iterations() * kInsertBatch);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt loads its SQL drivers as plugins, for which the application object should exist first.
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    Clock::setFixedNow(BenchStore::kNow);
    const std::pair<const char*, Read> reads[] = { { "BM_WeekForViews", Read::Views },
        { "BM_WeekForViewsOneSeriesChanged", Read::ViewsOneSeries },
        { "BM_WeekForViewsEverySeriesChanged", Read::ViewsEverySeries },
        { "BM_RawWeekForViews", Read::RawViews }, { "BM_WeekFull", Read::Full },
        { "BM_RawWeekFull", Read::RawFull }, { "BM_RawPlainQueryBefore", Read::RawPlain } };
    // The size is the outer loop because store() keeps a single one: in registration order all
    // reads of a size share a store, and it is built once.
    for (int size : BenchStore::sizes()) {
        for (int days : { 7, 31 }) {
            for (const auto& [name, read] : reads) {
                // Only the 31-day runs get a suffix, so "BM_WeekForViews" becomes
                // "BM_WeekForViewsMonth" and keeps the word Week.
                const std::string label = std::string(name) + (days == 7 ? "" : "Month");
                benchmark::RegisterBenchmark(label.c_str(), BM_Range, read)
                    ->Args({ size, days })
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    // The last argument chooses the path: false for the repository, true for the raw statements.
    // The iterations are fixed, as each one creates and migrates a database that the library's own
    // count would not allow for.
    benchmark::RegisterBenchmark(
        "BM_Insert10kInOneTransaction", BM_Insert10kInOneTransaction, false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark(
        "BM_RawInsert10kInOneTransaction", BM_Insert10kInOneTransaction, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
