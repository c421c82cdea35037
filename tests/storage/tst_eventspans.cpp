/*
 * Writes events through the repository, raw SQL and the sqlite command line, then compares what
 * EventRepository reads through the span tables with plainQuery, an independent read of the events
 * table. Both row lists go through shown(), which expands them into occurrence texts, because the
 * spans may select fewer rows so long as the same occurrences show. spanFaults, missedBySpans and
 * markFaults look at the tables directly and return lists that are empty when all agrees, so a
 * failed comparison prints the offending rows. init() builds a new store under a fixed clock for
 * each test. The executable has a second role: with one environment variable set, main() runs the
 * bulk writer that the kill test starts as a child.
 */
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "storage/EventRepository.h"
#include "storage/EventSpans.h"
#include "storage/SqliteStatement.h"
#include "storage/StorageFixture.h"
#include "storage/StoredTime.h"
#include "storage/TransactionGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

#include <cstdio>
#include <limits>
#include <utility>

// The range read through the event spans against the plain query it stands
// for, and the spans kept in step by every writer, after a crash and when
// their tables are gone.

namespace {

// The span window is taken around Clock::now(), so which rows a range may leave out depends on
// this instant as well as on the events.
const QDateTime kNow(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
const QString kCal = QStringLiteral("cal");
// Its value is the path of the database to write, and its mere presence turns main() into the
// writer instead of the test run.
const char* const kWriterVariable = "EVENT_SPANS_WRITER";

// The columns in the order EventRepository::readRow maps them.
const QString kColumns = QStringLiteral(
    "id, calendar_id, uid, provider_event_id, etag, href, title, description, location, "
    "geo_location, start_time, end_time, is_all_day, timezone, recurrence_rule, "
    "recurrence_dates, exception_dates, recurrence_id, master_event_uid, status, event_url, "
    "conference_url, organizer_email, organizer_name, sequence, raw_icalendar, color, created, "
    "last_modified, sync_status, deleted_at, related_to_uid, change_count");

// Built in the machine's own zone, so the UTC instant of a range's edge differs between machines.
// A row meant to sit exactly on an edge, such as zero-at-from, has to be built with this helper
// too.
QDateTime local(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

// Either field is enough. sql-rdate has no rule and its own times lie in January, yet its
// recurrence date of June 12 has to keep it among the candidates for June.
bool isSeries(const Event& event)
{
    return !event.recurrence_rule.isEmpty() || !event.recurrence_dates.isEmpty();
}

// What the store read before its spans, with the changes made since: a
// zero-length event at the range's start belongs to it, recurrence dates
// alone make a series, and every override comes, wherever it was moved, so
// that none of its series' occurrences shows at its old time. The text
// window is a day wider; the instants decide.
QList<Event> plainQuery(QSqlDatabase& db, const QDateTime& from, const QDateTime& to)
{
    QSqlQuery query(db);
    // The stored end of a series is that of its first occurrence, so it says nothing about later
    // ones, and any series that starts before the window's end is taken. A NULL master_event_uid
    // compares as NULL and so does not count as an override.
    query.prepare(QStringLiteral("SELECT ") + kColumns
        + QStringLiteral(" FROM events WHERE ((start_time < ? AND (end_time IS NULL "
                         "OR end_time > ? OR COALESCE(recurrence_rule, '') != '' "
                         "OR COALESCE(recurrence_dates, '') != '')) OR (master_event_uid != '' "
                         "AND recurrence_id != '')) AND deleted_at IS NULL"));
    // Stored texts may carry an offset or a bare wall time and then sort some hours away from
    // their instant. A day on each side covers that difference, as zone offsets are shorter than a
    // day. The values are bound in the order of the ? marks: the range's end first, then its
    // start.
    query.addBindValue(StoredTime::toText(to.toUTC().addDays(1)));
    query.addBindValue(StoredTime::toText(from.toUTC().addDays(-1)));
    QList<Event> events;
    if (!query.exec())
        return events;
    while (query.next()) {
        const Event event = EventRepository::readRow(query);
        // Overrides skip the time checks below. Dropping one that was moved out of the range would
        // let expansion show the occurrence it replaces.
        if (!event.master_event_uid.isEmpty() && !event.recurrence_id.isEmpty()) {
            events.append(event);
            continue;
        }
        // The range is half open: an event that starts exactly at its end belongs to the next one.
        if (!event.start_time.isValid() || event.start_time >= to)
            continue;
        // An event that ends exactly at the range's start is over and goes, while zero-at-from,
        // whose start and end both equal it, stays. An event without an end passes here whatever
        // its age; shown() drops no-end from 2020 later, because there the start serves as the
        // end.
        if (!isSeries(event) && event.end_time && *event.end_time <= from
            && !(*event.end_time == event.start_time && event.start_time == from))
            continue;
        events.append(event);
    }
    return events;
}

// The occurrences a view shows in [from, to), as comparable texts.
QStringList shown(const QList<Event>& rows, const QDateTime& from, const QDateTime& to)
{
    QStringList keys;
    for (const Event& event : EventExpansion::expand(rows, from, to)) {
        // A missing end counts as an end at the start, so such an occurrence shows only if it
        // starts inside the range or exactly on its first instant.
        const QDateTime end = event.end_time.value_or(event.start_time);
        const bool zeroAtStart = end == event.start_time && event.start_time == from;
        // The range is applied again to each occurrence, so neither list can differ merely by what
        // expansion returns beyond the edges.
        if (event.start_time >= to || (end <= from && !zeroAtStart))
            continue;
        // The id comes first and holds no space, since missedBySpans cuts the key at its first
        // space. Times are written in UTC so that equal instants give equal texts whatever zone
        // the event is in. The arg() call with several strings replaces all markers at once, so a
        // percent sign in an id is left alone.
        keys.append(
            QStringLiteral("%1 %2 %3 %4")
                .arg(event.id, event.recurrence_id, event.start_time.toUTC().toString(Qt::ISODate),
                    end.toUTC().toString(Qt::ISODate)));
    }
    // The two reads may return their rows in different orders, which must not count as a
    // difference.
    keys.sort();
    return keys;
}

// Duplicates stay in the list, so a row returned twice by one read and once by another makes the
// lists differ.
QStringList ids(const QList<Event>& events)
{
    QStringList result;
    for (const Event& event : events)
        result.append(event.id);
    result.sort();
    return result;
}

// What breaks the spans' agreement with the events, one line per fault.
QStringList spanFaults(StorageFixture& f)
{
    // Each query returns the offending rows and nothing when the rule holds. Spans are tied to
    // events by rowid, not by id. A series has its span in one of two tables, hence the sum of
    // both counts: a queued row with a sum of 0 passes the first check, while a sum of 2 is a
    // fault even for a queued row.
    const std::pair<const char*, const char*> checks[] = {
        // A queued series is read in every range; one queued again keeps
        // its old span until it is derived.
        { "live event neither queued nor with exactly one span",
            "SELECT e.id FROM events e WHERE e.deleted_at IS NULL AND "
            "(SELECT count(*) FROM event_spans WHERE span_id = e.rowid) + "
            "(SELECT count(*) FROM series_spans WHERE span_id = e.rowid) != 1 "
            "AND e.rowid NOT IN (SELECT event_rowid FROM event_span_queue)" },
        { "event with two spans",
            "SELECT e.id FROM events e WHERE "
            "(SELECT count(*) FROM event_spans WHERE span_id = e.rowid) + "
            "(SELECT count(*) FROM series_spans WHERE span_id = e.rowid) > 1" },
        { "span of no live event",
            "SELECT span_id FROM event_spans WHERE span_id NOT IN "
            "(SELECT rowid FROM events WHERE deleted_at IS NULL) UNION ALL "
            "SELECT span_id FROM series_spans WHERE span_id NOT IN "
            "(SELECT rowid FROM events WHERE deleted_at IS NULL)" },
        { "days of no day-indexed series",
            "SELECT event_rowid FROM series_days WHERE event_rowid NOT IN "
            "(SELECT span_id FROM series_spans)" },
        { "single event outside its span",
            "SELECT r.event_rowid FROM event_span_rows r JOIN event_spans s "
            "ON s.span_id = r.event_rowid WHERE NOT r.is_series "
            "AND (s.span_start > r.span_start OR s.span_end < r.span_end)" },
        { "queued row that is no live series",
            "SELECT q.event_rowid FROM event_span_queue q LEFT JOIN event_span_rows r "
            "ON r.event_rowid = q.event_rowid WHERE r.event_rowid IS NULL OR NOT r.is_series" },
    };
    QStringList faults;
    for (const auto& [what, sql] : checks) {
        QSqlQuery query(f.database.db());
        if (!query.exec(QString::fromLatin1(sql))) {
            // A query that cannot run, for instance because its table is gone, counts as a fault
            // itself; otherwise a missing table would look like agreement.
            faults.append(QLatin1String(what) + QStringLiteral(": ") + query.lastQuery());
            continue;
        }
        while (query.next())
            faults.append(QLatin1String(what) + QStringLiteral(": ") + query.value(0).toString());
    }
    return faults;
}

// The rows that show an occurrence in [from, to) and that the spans, as they
// stand (nothing queued derived first), do not select.
QStringList missedBySpans(StorageFixture& f, const QDateTime& from, const QDateTime& to)
{
    // The condition is used directly and not through getInRange, which empties the queue as it
    // reads. This way the spans can be judged while series are still waiting in it.
    const EventSpans::Condition spans
        = EventSpans::rowsMeeting(from, to, EventSpans::windowAround(Clock::now()));
    SqliteStatement query(&f.database, QStringLiteral("SELECT id FROM events WHERE ") + spans.sql);
    // The condition's text and its values belong together: they are bound in list order to the ?
    // marks in the SQL.
    for (const QVariant& value : spans.values)
        query.bind(value);
    QSet<QString> selected;
    while (query.next())
        selected.insert(query.text(0));
    // next() ends the loop both at the last row and on an error, so success can only be asked for
    // afterwards. The error text then takes the place of the ids and makes the caller's comparison
    // fail.
    if (!query.succeeded())
        return { query.errorText() };
    QStringList missed;
    // Only rows that really show an occurrence count, as leaving out other candidates is what the
    // spans are for. The id is the key's part before the first space, and a daily series with
    // several occurrences in the range is still listed once.
    for (const QString& key : shown(plainQuery(f.database.db(), from, to), from, to)) {
        const QString id = key.section(u' ', 0, 0);
        if (!selected.contains(id) && !missed.contains(id))
            missed.append(id);
    }
    return missed;
}

int queued(StorageFixture& f)
{
    return f.scalar(QStringLiteral("SELECT count(*) FROM event_span_queue")).toInt();
}

// One text serves as id, uid and title, so results can be read by name. Overrides must set uid,
// master_event_uid and recurrence_id afterwards, and zoned events their timezone. Passing
// std::nullopt stores an event without an end.
Event makeEvent(const QString& id, const QDateTime& start, const std::optional<QDateTime>& end,
    const QString& rule = {})
{
    Event event;
    event.id = id;
    event.uid = id;
    event.calendar_id = kCal;
    event.title = id;
    event.start_time = start;
    event.end_time = end;
    event.recurrence_rule = rule;
    event.raw_icalendar = QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    return event;
}

// The events whose reminder mark disagrees with their reminders, and marks
// left without an event.
QStringList markFaults(StorageFixture& f)
{
    // Reminders name their event by id, whereas marks name it by rowid. The two can therefore
    // drift apart when an event's id changes or a rowid is used again. The second check joins the
    // events, so a mark whose event is gone turns up only in the third.
    const std::pair<const char*, const char*> checks[] = {
        { "reminder without its mark",
            "SELECT id FROM events WHERE id IN (SELECT event_id FROM reminders) "
            "AND rowid NOT IN (SELECT event_rowid FROM event_reminder_marks)" },
        { "mark without a reminder",
            "SELECT e.id FROM events e JOIN event_reminder_marks m ON m.event_rowid = e.rowid "
            "WHERE e.id NOT IN (SELECT event_id FROM reminders)" },
        { "mark of no event",
            "SELECT event_rowid FROM event_reminder_marks "
            "WHERE event_rowid NOT IN (SELECT rowid FROM events)" },
    };
    QStringList faults;
    for (const auto& [what, sql] : checks) {
        QSqlQuery query(f.database.db());
        // The first query that fails ends the check with a single line, so a missing marks table
        // is reported and not taken for a clean result.
        if (!query.exec(QLatin1String(sql)))
            return { QStringLiteral("cannot check: ") + QLatin1String(what) };
        while (query.next())
            faults.append(QLatin1String(what) + u' ' + query.value(0).toString());
    }
    return faults;
}

Reminder reminderOf(const QString& eventId, const QString& id)
{
    Reminder reminder;
    reminder.id = id;
    reminder.event_id = eventId;
    reminder.minutes_before = 15;
    return reminder;
}

// The writer of survivesKillDuringBulkWrite, run as a child process: writes
// batches of events (series among them) through the repository and raw SQL,
// and reads between them, until it is killed.
int runBulkWriter(const QString& path)
{
    // The loop below has no end of its own. The writer returns only on failure: 1 if the store
    // cannot be opened or migrated, 2 if an insert fails, 3 if a commit fails.
    Database database;
    if (!database.open(path) || !database.runMigrations())
        return 1;
    EventRepository repo(&database, nullptr);
    const char* const rules[] = { "FREQ=YEARLY", "FREQ=WEEKLY;COUNT=8", "FREQ=MONTHLY;BYDAY=2TU",
        "FREQ=DAILY;UNTIL=20240901T000000Z" };
    for (int batch = 0;; ++batch) {
        // Each batch of 200 events is one transaction, so a kill in its middle must leave none of
        // that batch behind.
        TransactionGuard tx(database.db());
        for (int i = 0; i < 200; ++i) {
            const int n = batch * 200 + i;
            // Starts run hour by hour from 1000 hours before kNow (n = 0, 2024-04-20 20:00 UTC) to
            // 3999 hours after it (n = 4999), and then repeat.
            const QDateTime start = kNow.addSecs(qint64(n % 5000) * 3600 - 1000 * 3600);
            // Every seventh event is a series, and n modulo 4 picks its rule: n = 7 takes the
            // daily one and n = 14 the monthly one.
            Event event = makeEvent(QStringLiteral("w%1").arg(n), start, start.addSecs(1800),
                n % 7 == 0 ? QString::fromLatin1(rules[n % 4]) : QString());
            if (!repo.insert(event))
                return 2;
            // Goes past the repository so that only the database's own triggers can keep the spans
            // in step. Row n / 2 becomes a yearly series three days after the start of event n: n
            // = 10 rewrites w5, and n = 11 rewrites it once more.
            QSqlQuery raw(database.db());
            raw.exec(QStringLiteral("UPDATE events SET recurrence_rule = 'FREQ=YEARLY', "
                                    "start_time = '%1' WHERE id = 'w%2'")
                         .arg(StoredTime::toText(start.addDays(3)))
                         .arg(n / 2));
            // Deletes lag behind the rewrites: row m is rewritten at n = 2m and deleted, if at
            // all, at about n = 3m. So n = 33 removes w11, which n = 22 and 23 had turned into a
            // series.
            if (n % 11 == 0)
                repo.hardDelete(QStringLiteral("w%1").arg(n / 3));
        }
        // The commit comes before the progress line, so each batch the parent has read about is
        // already in the store.
        if (!tx.commit())
            return 3;
        // Reading derives the series this batch has queued, so the kill may also fall while spans
        // are being written by a read.
        repo.getInRange(kNow, kNow.addDays(7), {});
        std::printf("batch %d\n", batch);
        // Output to a pipe is held back in a buffer; without the flush the parent would wait for
        // lines long since printed.
        std::fflush(stdout);
    }
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, with init() and cleanup()
// around each test and around each row of its _data function. The helpers sit outside the slots
// section so that they are not run as tests.
class TestEventSpans : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.info=false")); }
    void init();
    void cleanup();

    void rangeMatchesPlainQuery_data();
    void rangeMatchesPlainQuery();
    void followsEveryWriter();
    void windowMovesOn();
    void rebuiltWhenMissing();
    void storedEventsStayFound_data();
    void storedEventsStayFound();
    void survivesKillDuringBulkWrite();
    void remindersMarkedByEveryWriter();

private:
    // Every shape of stored event, written by the repository and by SQL.
    void addFixture();
    // The rows of the range; the views' read (which keeps series rows from
    // one read to the next) must find the same ones, or the result says so.
    QStringList read(const QDateTime& from, const QDateTime& to)
    {
        // Both reads cover the same range. If they differ, the result begins with "views:", which
        // matches no list of ids a test expects, and the failure prints both lists.
        const QStringList full = ids(m_repo->getInRange(from, to, {}));
        const QStringList views = ids(m_repo->getInRangeForViews(from, to, {}));
        return views == full ? full
                             : QStringList { "views:" } + views + QStringList { "full:" } + full;
    }

    // The repository holds a pointer to this fixture's database and must not outlive it.
    StorageFixture* m_fixture = nullptr;
    EventRepository* m_repo = nullptr;
};

void TestEventSpans::init()
{
    // Set before the store is opened, so that whatever reads the clock from then on sees kNow.
    Clock::setFixedNow(kNow);
    m_fixture = new StorageFixture;
    QVERIFY(m_fixture->open());
    QVERIFY(m_fixture->addCalendar(kCal));
    m_repo = new EventRepository(&m_fixture->database, nullptr);
}

void TestEventSpans::cleanup()
{
    // Deleted before the fixture, since it points into the fixture's database.
    delete m_repo;
    delete m_fixture;
    // The fixed time is shared by the whole process, and windowMovesOn leaves it in 2031.
    Clock::setFixedNow(std::nullopt);
}

// A failed QVERIFY in here returns from this helper alone, not from the test that called it; hence
// the currentTestFailed() checks after some of the calls.
void TestEventSpans::addFixture()
{
    const QDateTime utcNine(QDate(2024, 6, 10), QTime(9, 0), Qt::UTC);
    // The dates are chosen around the week of June 10, 2024. daily-count runs from June 8 to 12
    // and reaches into it, while daily-count-ended stops on May 3. quarterly falls on June 3, just
    // before it, and every-second-year meets 2023 and 2025 but not 2024.
    QList<Event> events {
        makeEvent("single", utcNine, utcNine.addSecs(3600)),
        makeEvent("zero-at-from", local(2024, 6, 10), local(2024, 6, 10)),
        makeEvent("ended", local(2024, 5, 2, 9), local(2024, 5, 2, 10)),
        makeEvent("no-end", local(2020, 1, 1, 9), std::nullopt),
        makeEvent("weekly", QDateTime(QDate(2019, 1, 7), QTime(9, 0), Qt::UTC),
            QDateTime(QDate(2019, 1, 7), QTime(10, 0), Qt::UTC), "FREQ=WEEKLY"),
        makeEvent("weekly-until", local(2024, 1, 1, 9), local(2024, 1, 1, 10),
            "FREQ=WEEKLY;UNTIL=20240301T000000Z"),
        makeEvent("daily-count", local(2024, 6, 8, 7), local(2024, 6, 8, 8), "FREQ=DAILY;COUNT=5"),
        makeEvent(
            "daily-count-ended", local(2024, 5, 1, 7), local(2024, 5, 1, 8), "FREQ=DAILY;COUNT=3"),
        makeEvent("birthday", local(1990, 6, 11), local(1990, 6, 12), "FREQ=YEARLY"),
        makeEvent("christmas", local(2000, 12, 25), local(2000, 12, 26), "FREQ=YEARLY"),
        makeEvent("monthly-15", local(2021, 1, 15, 18), local(2021, 1, 15, 19),
            "FREQ=MONTHLY;BYMONTHDAY=15"),
        makeEvent("month-end", local(2023, 1, 31), local(2023, 2, 1), "FREQ=MONTHLY;BYMONTHDAY=-1"),
        makeEvent("thanksgiving", local(2015, 11, 26), local(2015, 11, 27),
            "FREQ=YEARLY;BYMONTH=11;BYDAY=4TH"),
        makeEvent(
            "quarterly", local(2022, 3, 3, 12), local(2022, 3, 3, 13), "FREQ=MONTHLY;INTERVAL=3"),
        makeEvent("every-second-year", local(2019, 6, 12, 8), local(2019, 6, 12, 9),
            "FREQ=YEARLY;INTERVAL=2"),
    };
    // The indexes follow the list above: birthday, christmas, month-end and thanksgiving. An entry
    // added before them shifts all four.
    events[8].is_all_day = true;
    events[9].is_all_day = true;
    events[11].is_all_day = true;
    events[12].is_all_day = true;

    // Zoned series whose wall date is not their UTC date.
    const QTimeZone tokyo("Asia/Tokyo");
    // Half past midnight on July 1 in Tokyo is 15:30 UTC on June 30, so an index by day has to
    // find the series from the day before its wall date.
    Event tokyoYearly = makeEvent("tokyo-yearly", QDateTime(QDate(2010, 7, 1), QTime(0, 30), tokyo),
        QDateTime(QDate(2010, 7, 1), QTime(1, 30), tokyo), "FREQ=YEARLY");
    tokyoYearly.timezone = QStringLiteral("Asia/Tokyo");
    events.append(tokyoYearly);
    const QTimeZone berlin("Europe/Berlin");
    // Crosses midnight in Berlin but not in UTC, where it lasts from 22:30 to 23:15 on February 3.
    Event firstThursday
        = makeEvent("first-thursday", QDateTime(QDate(2022, 2, 3), QTime(23, 30), berlin),
            QDateTime(QDate(2022, 2, 4), QTime(0, 15), berlin), "FREQ=MONTHLY;BYDAY=1TH");
    firstThursday.timezone = QStringLiteral("Europe/Berlin");
    events.append(firstThursday);

    // An override moved into the week, a cancelled one and a tombstone.
    Event moved = makeEvent(
        "weekly-moved", utcNine.addDays(2).addSecs(3600), utcNine.addDays(2).addSecs(7200));
    // The shared uid and the recurrence id tie this row to the weekly series: its occurrence of
    // Monday, June 10 at 9:00 is replaced by one on Wednesday, June 12 at 10:00.
    moved.uid = QStringLiteral("weekly");
    moved.master_event_uid = QStringLiteral("weekly");
    moved.recurrence_id = QStringLiteral("20240610T090000Z");
    events.append(moved);
    Event cancelled
        = makeEvent("weekly-cancelled", utcNine.addDays(7), utcNine.addDays(7).addSecs(3600));
    cancelled.uid = QStringLiteral("weekly");
    cancelled.master_event_uid = QStringLiteral("weekly");
    cancelled.recurrence_id = QStringLiteral("20240617T090000Z");
    cancelled.status = QStringLiteral("cancelled");
    events.append(cancelled);
    Event tomb = makeEvent("tomb", utcNine, utcNine.addSecs(600));
    // Tombstones, one single and one series, stay in the events table but must have no span;
    // spanFaults looks for such spans.
    tomb.deleted_at = kNow;
    events.append(tomb);
    Event tombSeries = makeEvent("tomb-series", utcNine, utcNine.addSecs(600), "FREQ=DAILY");
    tombSeries.deleted_at = kNow;
    events.append(tombSeries);
    Event excluded = makeEvent(
        "excluded", local(2024, 6, 3, 10), local(2024, 6, 3, 11), "FREQ=WEEKLY;COUNT=3");
    // The count of three gives June 3, 10 and 17, and the exception takes away the 10th. The row
    // meets the week by its rule, yet no occurrence of it shows there.
    excluded.exception_dates = QStringLiteral("[\"20240610\"]");
    events.append(excluded);
    for (const Event& event : std::as_const(events))
        QVERIFY2(m_repo->insert(event), qPrintable(event.id));

    // Rows other programs write: offset and local forms, an all-day day and
    // recurrence dates without rule.
    const QString insert = QStringLiteral(
        "INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, is_all_day, "
        "recurrence_rule, recurrence_dates, raw_icalendar) VALUES (?, 'cal', ?, 'T', ?, ?, ?, ?, "
        "?, "
        "'')");
    // Each row fills the seven ? marks in order, with an empty QVariant stored as NULL. sql-offset
    // is 11:00 UTC written as 20:00 at +09:00. The start of sql-unreadable is no time at all, but
    // the row is live, so it too must leave the queue and end up with exactly one span.
    const QList<QVariantList> rows {
        { "sql-offset", "sql-offset", "2024-06-10T20:00:00+09:00", "2024-06-10T21:00:00+09:00", 0,
            QVariant(), QVariant() },
        { "sql-local", "sql-local", "2024-06-11T08:00:00", "2024-06-11T09:00:00", 0, QVariant(),
            QVariant() },
        { "sql-all-day", "sql-all-day", "2024-06-12T00:00:00", "2024-06-13T00:00:00", 1, QVariant(),
            QVariant() },
        { "sql-until-date", "sql-until-date", "2024-05-27T00:00:00", "2024-05-28T00:00:00", 1,
            "FREQ=DAILY;UNTIL=20240610", QVariant() },
        { "sql-rdate", "sql-rdate", "2024-01-10T15:00:00Z", "2024-01-10T16:00:00Z", 0, QVariant(),
            "[\"20240612T150000Z\"]" },
        { "sql-monthly", "sql-monthly", "2023-03-12T09:00:00Z", "2023-03-12T10:00:00Z", 0,
            "FREQ=MONTHLY", QVariant() },
        { "sql-unreadable", "sql-unreadable", "soon", QVariant(), 0, "FREQ=DAILY", QVariant() },
    };
    for (const QVariantList& row : rows) {
        QVariantList values = row;
        QVERIFY(m_fixture->exec(insert, values));
    }
}

void TestEventSpans::rangeMatchesPlainQuery_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QStringList>("absent"); // candidates of the plain query it need not read
    // Each row names events that start before the range's end, so the plain query returns them,
    // but that have no occurrence in it: weekly-until ended by March 1, and quarterly was last due
    // on June 3.
    QTest::newRow("week") << local(2024, 6, 10) << local(2024, 6, 17)
                          << QStringList { "christmas", "daily-count-ended", "every-second-year",
                                 "quarterly", "thanksgiving", "weekly-until" };
    QTest::newRow("day") << local(2024, 6, 10) << local(2024, 6, 11)
                         << QStringList { "christmas", "quarterly", "tokyo-yearly" };
    // The first Thursday of June 2024 is the 6th, so first-thursday, though monthly, is not due on
    // the 15th.
    QTest::newRow("the 15th") << local(2024, 6, 15) << local(2024, 6, 16)
                              << QStringList { "first-thursday", "weekly-until" };
    // daily-count starts on June 8 and has five occurrences, the last on June 12. An end derived
    // one day short would lose it here.
    QTest::newRow("a counted series' last day") << local(2024, 6, 12) << local(2024, 6, 13)
                                                << QStringList { "daily-count-ended", "christmas" };
    QTest::newRow("month") << local(2024, 6, 1) << local(2024, 7, 1)
                           << QStringList { "christmas", "thanksgiving", "weekly-until" };
    // The yearly Tokyo event falls on June 30 at 15:30 UTC in this range, while birthday, due on
    // June 11, must be left out.
    QTest::newRow("days around a Tokyo date")
        << local(2024, 6, 29) << local(2024, 7, 2) << QStringList { "birthday", "christmas" };
    QTest::newRow("week of a past year")
        << local(2015, 11, 23) << local(2015, 11, 30) << QStringList();
    QTest::newRow("across the index's last day")
        << local(2025, 12, 22) << local(2026, 1, 12) << QStringList { "weekly-until" };
    QTest::newRow("thanksgiving week")
        << local(2024, 11, 25) << local(2024, 12, 2) << QStringList { "birthday", "monthly-15" };
}

void TestEventSpans::rangeMatchesPlainQuery()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QStringList, absent);
    addFixture();
    // The helper's own checks cannot end this test, and going on with half the events would only
    // give misleading failures.
    if (QTest::currentTestFailed())
        return;
    // The series wait in the queue alone, and are read in every range
    // before their spans are derived and after.
    QVERIFY(queued(*m_fixture) > 0);
    QCOMPARE(m_fixture
                 ->scalar(QStringLiteral("SELECT count(*) FROM event_spans WHERE span_id IN "
                                         "(SELECT event_rowid FROM event_span_queue)"))
                 .toInt(),
        0);
    // Nothing has been derived yet, so this shows that the queue alone keeps the series from being
    // missed.
    QCOMPARE(missedBySpans(*m_fixture, from, to).join(u'|'), QString());
    const QList<Event> plain = plainQuery(m_fixture->database.db(), from, to);
    // This read derives the queued series as a side effect. The checks above need the full queue
    // and the ones below an empty one, so the order matters.
    const QList<Event> found = m_repo->getInRange(from, to, {});
    QCOMPARE(queued(*m_fixture), 0);
    QCOMPARE(missedBySpans(*m_fixture, from, to).join(u'|'), QString());
    // Occurrences are compared and not rows, because the spans may rightly return fewer rows than
    // the plain query.
    QCOMPARE(shown(found, from, to), shown(plain, from, to));
    QCOMPARE(shown(m_repo->getInRangeForViews(from, to, {}), from, to), shown(plain, from, to));

    // Fewer rows, never others.
    const QStringList plainIds = ids(plain);
    for (const QString& id : ids(found))
        QVERIFY2(plainIds.contains(id), qPrintable(id));
    for (const QString& id : std::as_const(absent)) {
        // The id has to be a candidate of the plain query first. Without this, a misspelt name
        // would count as left out and prove nothing.
        QVERIFY2(plainIds.contains(id), qPrintable(id));
        QVERIFY2(!ids(found).contains(id), qPrintable(id));
    }
    QCOMPARE(spanFaults(*m_fixture), QStringList());
}

void TestEventSpans::followsEveryWriter()
{
    const QDateTime from = local(2024, 6, 10);
    const QDateTime to = local(2024, 6, 17);
    // SQL that writes prints nothing, so the added .print gives every successful run some output,
    // and only a null result counts as failure. The tool writes from outside the program, so the
    // spans can follow only through what is in the database itself.
    const auto cli = [this](const QString& sql) {
        return !sqliteCli(m_fixture->path(), sql + QStringLiteral("\n.print ok")).isNull();
    };
    QVERIFY(cli(QStringLiteral(
        "INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, recurrence_rule, "
        "raw_icalendar) VALUES ('b', 'cal', 'b', 'Birthday', '1990-06-12T08:00:00Z', "
        "'1990-06-12T09:00:00Z', 'FREQ=YEARLY', '');")));
    // June 12 lies in the week read. The July read below checks that a yearly series is not simply
    // returned for every range.
    QCOMPARE(read(from, to), QStringList { "b" });
    QCOMPARE(read(local(2024, 7, 15), local(2024, 7, 22)), QStringList());

    // The rule ends before the range; then the series moves by a month.
    QVERIFY(cli(QStringLiteral("UPDATE events SET recurrence_rule = "
                               "'FREQ=YEARLY;UNTIL=20200101T000000Z' WHERE id = 'b';")));
    // With the rule ending in 2020 the old span must shrink; one left as it was would still return
    // the series for 2024.
    QCOMPARE(read(from, to), QStringList());
    QVERIFY(cli(QStringLiteral("UPDATE events SET recurrence_rule = 'FREQ=YEARLY', start_time = "
                               "'1990-07-17T08:00:00Z', end_time = '1990-07-17T09:00:00Z' "
                               "WHERE id = 'b';")));
    QCOMPARE(read(from, to), QStringList());
    // The series has moved from June 12 to July 17, so the two ranges swap their results.
    QCOMPARE(read(local(2024, 7, 15), local(2024, 7, 22)), QStringList { "b" });

    // The repository's writes: a longer rule, a tombstone, its undo, a purge.
    Event series = *m_repo->getById(QStringLiteral("b"));
    // Weekly from July 17, 1990, a Tuesday, the series meets Tuesday, June 11, 2024 and so comes
    // back into the June week.
    series.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
    QVERIFY(m_repo->update(series));
    QCOMPARE(read(from, to), QStringList { "b" });
    QVERIFY(m_repo->remove(QStringLiteral("b")));
    QCOMPARE(read(from, to), QStringList());
    // remove() only sets a tombstone: getById still has to find the row, and its result is used
    // here without a check for empty.
    QVERIFY(m_repo->restoreDeleted(*m_repo->getById(QStringLiteral("b"))));
    QCOMPARE(read(from, to), QStringList { "b" });
    QCOMPARE(spanFaults(*m_fixture), QStringList());
    // This time the row itself goes, and its span must go with it; a span left behind would be
    // reported as one of no live event.
    QVERIFY(cli(QStringLiteral("DELETE FROM events WHERE id = 'b';")));
    QCOMPARE(read(from, to), QStringList());
    QCOMPARE(spanFaults(*m_fixture), QStringList());
}

void TestEventSpans::windowMovesOn()
{
    QVERIFY(m_repo->insert(makeEvent(QStringLiteral("b"), local(1990, 6, 12, 8),
        local(1990, 6, 12, 9), QStringLiteral("FREQ=YEARLY"))));
    // Derives the series while the window still lies around June 2024. The clock then moves
    // without any write to the event, so no trigger queues it again and the later reads have to
    // notice by themselves.
    QCOMPARE(read(local(2024, 6, 10), local(2024, 6, 17)), QStringList { "b" });

    // Years later the days of the new window are listed, and the old years
    // are still read right.
    Clock::setFixedNow(QDateTime(QDate(2031, 3, 1), QTime(12, 0), Qt::UTC));
    QCOMPARE(read(local(2031, 6, 9), local(2031, 6, 16)), QStringList { "b" });
    QCOMPARE(read(local(2031, 7, 7), local(2031, 7, 14)), QStringList());
    QCOMPARE(read(local(2024, 6, 10), local(2024, 6, 17)), QStringList { "b" });
    // Days are stored as Julian day numbers. The store holds a single event, so exactly one entry
    // for June 12, 2031 shows that its day was listed for the new window, and listed once.
    QCOMPARE(m_fixture
                 ->scalar(QStringLiteral("SELECT count(*) FROM series_days WHERE day = ?"),
                     { QDate(2031, 6, 12).toJulianDay() })
                 .toInt(),
        1);
    QCOMPARE(spanFaults(*m_fixture), QStringList());
}

void TestEventSpans::rebuiltWhenMissing()
{
    addFixture();
    const QDateTime from = local(2024, 6, 10);
    const QDateTime to = local(2024, 6, 17);
    const QStringList before = read(from, to);
    QVERIFY(!before.isEmpty());
    // The connection is closed before another program changes the schema, and the next open starts
    // from the changed file.
    m_fixture->database.close();
    QVERIFY(!sqliteCli(m_fixture->path(),
        QStringLiteral("DROP TABLE event_spans; DROP TRIGGER event_spans_update;\n.print ok"))
                 .isNull());

    QVERIFY(m_fixture->database.open(m_fixture->path()));
    // One table and one trigger were dropped, hence the 2 in the message. The expectation has to
    // be set before runMigrations() gives the warning, and Qt Test fails the test if the message
    // never comes.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^Rebuilding the event spans: 2 of their schema")));
    QVERIFY(m_fixture->database.runMigrations());
    QCOMPARE(read(from, to), before);
    QCOMPARE(spanFaults(*m_fixture), QStringList());

    // The rebuilt triggers follow writes again.
    QVERIFY(
        m_fixture->exec(QStringLiteral("UPDATE events SET start_time = '2023-06-12T09:00:00Z', "
                                       "end_time = '2023-06-12T10:00:00Z' WHERE id = 'single'")));
    // The event was moved back to June 2023 by raw SQL. It has no rule, so it leaves the week of
    // 2024 only if the rebuilt trigger updated its span.
    QVERIFY(!read(from, to).contains(QStringLiteral("single")));
    QCOMPARE(spanFaults(*m_fixture), QStringList());
}

void TestEventSpans::storedEventsStayFound_data()
{
    // The number of migrations the old store has had: 17 means that the first 17 of the list are
    // run before any event is written.
    QTest::addColumn<int>("version");
    QTest::newRow("stored before the spans") << 17;
    QTest::newRow("series queued with spans without end") << 22;
}

// A store an earlier version wrote, its series queued under spans without
// end or derived, keeps every event found in every range once migrated.
void TestEventSpans::storedEventsStayFound()
{
    QFETCH(int, version);
    m_fixture->database.close();
    // init() has already migrated this file fully, so it must go to get an older schema. Its -wal
    // and -shm companions go too, or SQLite would find the log of a database that no longer
    // exists.
    for (const QString& suffix : { "", "-wal", "-shm" })
        QFile::remove(m_fixture->path() + suffix);
    QVERIFY(m_fixture->database.open(m_fixture->path()));
    QVERIFY(m_fixture->database.runMigrations(Database::migrations().mid(0, version)));
    // The calendar that init() added went with the deleted file.
    QVERIFY(m_fixture->addCalendar(kCal));
    addFixture();
    if (QTest::currentTestFailed())
        return;
    if (version >= 18) {
        // Derived, then two of them written again by raw SQL: queued anew.
        QElapsedTimer clock;
        clock.start();
        // Repeats until the call reports that it is done. The count of 2 below relies on it: only
        // with an empty queue are the two rows updated next the only ones in it.
        while (!m_repo->deriveQueuedSpans(clock, std::numeric_limits<int>::max())) { }
        // Monday is the default week start, so the added part changes the rule's text but not its
        // occurrences. The series are queued again while their spans remain correct.
        QVERIFY(m_fixture->exec(
            QStringLiteral("UPDATE events SET recurrence_rule = recurrence_rule || ';WKST=MO' "
                           "WHERE id IN ('weekly', 'birthday')")));
        QCOMPARE(queued(*m_fixture), 2);
    }
    m_fixture->database.close();

    QVERIFY(m_fixture->database.open(m_fixture->path()));
    QVERIFY(m_fixture->database.runMigrations());
    // Checked before any read, so it is the migration and not a later derivation that has to leave
    // the tables in agreement.
    QCOMPARE(spanFaults(*m_fixture), QStringList());
    QCOMPARE(m_fixture
                 ->scalar(QStringLiteral("SELECT count(*) FROM event_spans WHERE span_id IN "
                                         "(SELECT event_rowid FROM event_span_queue)"))
                 .toInt(),
        0);
    const std::pair<QDateTime, QDateTime> ranges[] = {
        { local(2024, 6, 10), local(2024, 6, 17) },
        { local(2024, 11, 25), local(2024, 12, 2) },
        { local(2015, 11, 23), local(2015, 11, 30) },
    };
    // A loop of its own, ahead of the one with getInRange: that call derives the queued series, so
    // in a single loop only the first range would be checked with the series still waiting.
    for (const auto& [from, to] : ranges)
        QCOMPARE(missedBySpans(*m_fixture, from, to).join(u'|'), QString());
    for (const auto& [from, to] : ranges) {
        const QList<Event> plain = plainQuery(m_fixture->database.db(), from, to);
        QCOMPARE(shown(m_repo->getInRange(from, to, {}), from, to), shown(plain, from, to));
        QCOMPARE(missedBySpans(*m_fixture, from, to).join(u'|'), QString());
    }
    QCOMPARE(spanFaults(*m_fixture), QStringList());
}

// The views paint the bell from the reminder marks: every writer keeps them
// in step, the repository's and raw SQL's, for single events, series and
// their overrides, and an older store gets them from its reminders.
void TestEventSpans::remindersMarkedByEveryWriter()
{
    const QDateTime from = local(2024, 6, 10);
    const QDateTime to = local(2024, 6, 17);
    const QDateTime utcNine(QDate(2024, 6, 10), QTime(9, 0), Qt::UTC);
    // The ids of the week's occurrences that show a bell, once each.
    const auto belled = [&] {
        QStringList ids;
        // The read returns stored rows and not expanded occurrences, so weekly is listed although
        // weekly-moved replaces its occurrence of June 10.
        for (const Event& event : m_repo->getInRangeForViews(from, to, {}))
            if (event.remindersStored && !ids.contains(event.id))
                ids.append(event.id);
        ids.sort();
        return ids;
    };
    const auto cli = [this](const QString& sql) {
        return !sqliteCli(m_fixture->path(), sql + QStringLiteral("\n.print ok")).isNull();
    };

    Event single = makeEvent("single", utcNine, utcNine.addSecs(3600));
    single.reminders = { reminderOf("single", "r-single") };
    Event plain = makeEvent("plain", utcNine.addDays(1), utcNine.addDays(1).addSecs(3600));
    Event weekly = makeEvent(
        "weekly", utcNine.addDays(-14), utcNine.addDays(-14).addSecs(3600), "FREQ=WEEKLY");
    // Two reminders, so that one can be taken away while the event must keep its mark.
    weekly.reminders = { reminderOf("weekly", "r-weekly-1"), reminderOf("weekly", "r-weekly-2") };
    Event moved = makeEvent(
        "weekly-moved", utcNine.addDays(2).addSecs(3600), utcNine.addDays(2).addSecs(7200));
    moved.uid = QStringLiteral("weekly");
    moved.master_event_uid = QStringLiteral("weekly");
    moved.recurrence_id = QStringLiteral("20240610T090000Z");
    moved.reminders = { reminderOf("weekly-moved", "r-moved") };
    Event daily = makeEvent("daily", utcNine.addDays(-3).addSecs(1800),
        utcNine.addDays(-3).addSecs(3600), "FREQ=DAILY");
    for (const Event& event : { single, plain, weekly, moved, daily })
        QVERIFY(m_repo->insert(event));
    QCOMPARE(markFaults(*m_fixture), QStringList());
    QCOMPARE(belled(), (QStringList { "single", "weekly", "weekly-moved" }));

    // The repository replaces an event's reminders with its own list.
    weekly = *m_repo->getById(QStringLiteral("weekly"));
    // r-weekly-2 is left, so the mark has to stay. Only after the list is cleared below does
    // weekly lose its bell.
    weekly.reminders.removeFirst();
    QVERIFY(m_repo->update(weekly));
    QCOMPARE(markFaults(*m_fixture), QStringList());
    QCOMPARE(belled(), (QStringList { "single", "weekly", "weekly-moved" }));
    weekly.reminders.clear();
    QVERIFY(m_repo->update(weekly));
    plain = *m_repo->getById(QStringLiteral("plain"));
    plain.reminders = { reminderOf("plain", "r-plain") };
    QVERIFY(m_repo->update(plain));
    QCOMPARE(markFaults(*m_fixture), QStringList());
    QCOMPARE(belled(), (QStringList { "plain", "single", "weekly-moved" }));

    // Raw SQL: a reminder added to a series, one taken away, one moved to
    // another event, which keeps the mark of the one it still has.
    QVERIFY(cli(QStringLiteral(
        "INSERT INTO reminders (id, event_id, minutes_before) VALUES ('r-daily', 'daily', 5);"
        "DELETE FROM reminders WHERE event_id = 'weekly-moved';"
        "INSERT INTO reminders (id, event_id, minutes_before) VALUES ('r-plain-2', 'plain', 5);"
        "UPDATE reminders SET event_id = 'single' WHERE id = 'r-plain';")));
    QCOMPARE(markFaults(*m_fixture), QStringList());
    // plain gives r-plain to single but keeps its bell through r-plain-2, while single now has two
    // reminders. weekly-moved lost its only one.
    QCOMPARE(belled(), (QStringList { "daily", "plain", "single" }));
    QVERIFY(
        cli(QStringLiteral("UPDATE reminders SET event_id = 'weekly' WHERE id = 'r-plain-2';")));
    QCOMPARE(markFaults(*m_fixture), QStringList());
    // r-plain-2 was the last reminder of plain, so its move takes the mark from plain and gives
    // one to weekly.
    QCOMPARE(belled(), (QStringList { "daily", "single", "weekly" }));

    // A tombstone and its undo keep the row and its mark.
    QVERIFY(m_repo->remove(QStringLiteral("single")));
    // The bell disappears because the tombstone hides the event from the read, not because its
    // mark was removed; the undo then needs no new mark.
    QCOMPARE(belled(), (QStringList { "daily", "weekly" }));
    QVERIFY(m_repo->restoreDeleted(*m_repo->getById(QStringLiteral("single"))));
    QCOMPARE(markFaults(*m_fixture), QStringList());
    QCOMPARE(belled(), (QStringList { "daily", "single", "weekly" }));

    // Without the foreign key's check: an event gone with its reminders left,
    // a later event taking its rowid, the event coming back to its reminders,
    // and an event given another id.
    QVERIFY(cli(QStringLiteral(
        "PRAGMA foreign_keys = OFF;"
        "DELETE FROM events WHERE id = 'daily';"
        "INSERT INTO events (rowid, id, calendar_id, uid, title, start_time, end_time, "
        "raw_icalendar) SELECT max(rowid) + 1, 'taker', 'cal', 'taker', 'Taker', "
        "'2024-06-12T09:00:00Z', '2024-06-12T10:00:00Z', '' FROM events;")));
    QCOMPARE(markFaults(*m_fixture), QStringList());
    // daily was inserted last, so once it is gone max(rowid) + 1 is the rowid it had. A mark left
    // behind would now give taker a bell it has no reminder for.
    QCOMPARE(belled(), (QStringList { "single", "weekly" }));
    QVERIFY(cli(
        QStringLiteral("PRAGMA foreign_keys = OFF;"
                       "INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, "
                       "recurrence_rule, raw_icalendar) VALUES ('daily', 'cal', 'daily', 'Daily', "
                       "'2024-06-07T09:30:00Z', '2024-06-07T10:00:00Z', 'FREQ=DAILY', '');"
                       "UPDATE events SET id = 'single-renamed' WHERE id = 'single';")));
    QCOMPARE(markFaults(*m_fixture), QStringList());
    // daily finds r-daily still waiting under its id and gets its mark back. The reminders of
    // single still name the old id, so the renamed event has none and loses its bell.
    QCOMPARE(belled(), (QStringList { "daily", "weekly" }));

    // A store from before the marks gets them from its reminders.
    QVERIFY(cli(QStringLiteral(
        "DROP TABLE event_reminder_marks;"
        "DROP TRIGGER event_reminder_marks_insert; DROP TRIGGER event_reminder_marks_delete;"
        "DROP TRIGGER event_reminder_marks_move; DROP TRIGGER event_reminder_marks_event_insert;"
        "DROP TRIGGER event_reminder_marks_event_id; DROP TRIGGER "
        "event_reminder_marks_event_delete;"
        "DELETE FROM schema_version WHERE version = 25;")));
    // The pointer is cleared as the repository is deleted, so that cleanup() does not delete it
    // twice if reopening fails. With version 25 no longer recorded, opening the store has to
    // create the marks anew.
    delete std::exchange(m_repo, nullptr);
    QVERIFY(m_fixture->open());
    m_repo = new EventRepository(&m_fixture->database, nullptr);
    // Two events have reminders now, daily and weekly. Those that still name single belong to no
    // event and must not give a mark.
    QCOMPARE(
        m_fixture->scalar(QStringLiteral("SELECT count(*) FROM event_reminder_marks")).toInt(), 2);
    QCOMPARE(markFaults(*m_fixture), QStringList());
    QCOMPARE(belled(), (QStringList { "daily", "weekly" }));
}

void TestEventSpans::survivesKillDuringBulkWrite()
{
    // The child opens the store itself, so for now the parent holds no connection that could lock
    // it.
    m_fixture->database.close();
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kWriterVariable), m_fixture->path());
    writer.setProcessEnvironment(environment);
    // Starts this same executable without arguments; the variable added to the copied environment
    // is what makes it the writer.
    writer.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(writer.waitForStarted());
    // Killed amid a batch: a few batches in, at whatever it is doing then.
    int batches = 0;
    // Each wait may take up to 30 seconds. If the child stops or stalls, the loop ends with too
    // few batches and the next check prints what it wrote to stderr.
    while (batches < 4 && writer.waitForReadyRead(30000)) {
        while (writer.canReadLine())
            batches += writer.readLine().startsWith("batch") ? 1 : 0;
    }
    QVERIFY2(batches >= 4, writer.readAllStandardError().constData());
    QTest::qWait(37);
    writer.kill();
    QVERIFY(writer.waitForFinished());
    // A writer that had returned one of its error codes would have exited normally, so this proves
    // that the kill ended it.
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

    // Opening the store again makes SQLite discard the batch that was not committed; batches
    // already reported must still be there.
    QVERIFY(m_fixture->database.open(m_fixture->path()));
    QVERIFY(m_fixture->database.runMigrations());
    // Four batches insert 800 events, n = 0 to 799, and delete one for each multiple of 11, which
    // makes 73 and leaves 727. Later batches add far more than they delete, so 600 is a bound the
    // store cannot fall below.
    QVERIFY(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM events")).toInt() >= 600);
    // Checked before the first read, so it judges the tables as the crash left them. The same
    // check at the end covers the spans those reads derived.
    QCOMPARE(spanFaults(*m_fixture), QStringList());
    for (const auto& [from, to] :
        { std::pair(kNow, kNow.addDays(7)), std::pair(kNow.addDays(-60), kNow.addDays(-30)),
            std::pair(kNow.addDays(120), kNow.addDays(127)) }) {
        QCOMPARE(shown(m_repo->getInRange(from, to, {}), from, to),
            shown(plainQuery(m_fixture->database.db(), from, to), from, to));
    }
    QCOMPARE(spanFaults(*m_fixture), QStringList());
}

int main(int argc, char** argv)
{
    // Both roles need the application object first; the test asks it for the path of the
    // executable it starts as the writer.
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kWriterVariable)) {
        // The child does not go through init(), so it fixes the clock itself. Otherwise it would
        // derive spans for a window around the real date and not the one the parent reads with.
        Clock::setFixedNow(kNow);
        return runBulkWriter(qEnvironmentVariable(kWriterVariable));
    }
    TestEventSpans test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eventspans.moc"
