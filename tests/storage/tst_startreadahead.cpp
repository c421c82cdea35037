/*
 * Tests that a start of the program can read, before its views ask, the range of events the last
 * start showed. A range is remembered in a file beside the store, the open ahead guesses it, and
 * an event repository then lets the views claim that guess or drops it. The tests work on
 * temporary stores filled through SQL, change them at chosen moments between guess and take, and
 * compare the rows with a plain read of the same range. Captured log messages tell whether the
 * guess was used, since the rows alone must be the same either way.
 */
#include "model/Clock.h"
#include "storage/Database.h"
#include "storage/DatabaseOpenAhead.h"
#include "storage/EventRepository.h"
#include "storage/RangePrefetch.h"
#include "storage/StartRange.h"
#include "storage/StorageFixture.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Every range in the tests lies around this time: the usual week runs from Monday 3 June to Monday
// 10 June.
const QDateTime kNow(QDate(2024, 6, 5), QTime(12, 0), Qt::UTC); // a Wednesday
const QString kCalA = QStringLiteral("cal-a");
const QString kCalB = QStringLiteral("cal-b");
// Both texts are looked up in the captured log, so they must match the messages of the storage
// code. A row that expects neither passes an empty string.
const QString kTaken = QStringLiteral("the views take the range read ahead");
const QString kDropped = QStringLiteral("read ahead from the last start is dropped");

// Without a time zone argument this is midnight in the local zone, while the stored events have
// UTC times.
QDateTime localMidnight(int month, int day)
{
    return QDateTime(QDate(2024, month, day), QTime(0, 0));
}

// The end is the midnight after the last day: days(6, 3, 7, ...) runs from 3 June to 10 June.
// addDays counts calendar days, so the end stays at midnight across a clock change.
StartRange::Range days(int month, int day, int count, const QList<QString>& calendarIds)
{
    const QDateTime from = localMidnight(month, day);
    return { from, from.addDays(count), calendarIds };
}

// What a view makes of the rows, marked so that a test sees it ran.
QList<Event> prepared(const QList<Event>& rows)
{
    QList<Event> marked = rows;
    for (Event& event : marked)
        event.title.prepend(QStringLiteral("prepared "));
    return marked;
}

// Makes one string of id, title and start for each row, in the order given, so a comparison also
// catches a changed order and a failure prints the rows. Starts are written as milliseconds, which
// makes equal moments equal whatever zone they are held in.
QString describe(const QList<Event>& events)
{
    QStringList rows;
    for (const Event& event : events)
        rows.append(event.id + u' ' + event.title + u' '
            + QString::number(event.start_time.toMSecsSinceEpoch()));
    return rows.join(QStringLiteral(", "));
}

// The id also serves as uid and ends the title, and the event lasts one hour. The values are bound
// by position, so their order must follow the column list. Returns false when the statement fails.
bool insertEvent(QSqlQuery& query, const QString& id, const QString& calendarId,
    const QDateTime& start, const QString& rule = {})
{
    query.prepare(QStringLiteral(
        "INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, recurrence_rule, "
        "raw_icalendar) VALUES (?, ?, ?, ?, ?, ?, ?, '')"));
    for (const QVariant& value : { QVariant(id), QVariant(calendarId), QVariant(id),
             QVariant(QStringLiteral("Event ") + id), QVariant(start.toString(Qt::ISODate)),
             QVariant(start.addSecs(3600).toString(Qt::ISODate)), QVariant(rule) })
        query.addBindValue(value);
    return query.exec();
}

// A store as an earlier start left it (or an earlier version, one migration
// behind): two calendars, a week of single events on either side of both
// week starts and a weekly series.
bool makeStore(const QString& path, bool upToDate = true)
{
    {
        // This block ends the lives of the query and the database before the connection is removed
        // below; Qt warns about removing a connection that is still in use.
        Database earlier;
        const QList<Database::Migration> all = Database::migrations();
        // Leaving out the last migration gives a store that the next open still has to upgrade.
        if (!earlier.open(path)
            || !earlier.runMigrations(upToDate ? all : all.mid(0, all.size() - 1)))
            return false;
        QSqlQuery query(earlier.db());
        // A Sunday. Events a0 to a8 fall at 09:00 UTC on 2 to 10 June, so a1 to a7 lie in the week
        // from 3 June while a0 and a8 lie just outside it, seen in UTC. The series starts 28 days
        // earlier, on 5 May, and so recurs on 2 and 9 June.
        const QDateTime nine(QDate(2024, 6, 2), QTime(9, 0), Qt::UTC);
        bool made = query.exec(QStringLiteral(
                        "INSERT INTO accounts (id, name, type) VALUES ('acc', 'Acc', 'caldav')"))
            && query.exec(QStringLiteral("INSERT INTO calendars (id, account_id, url, name) VALUES "
                                         "('cal-a', 'acc', 'local://a', 'A'), "
                                         "('cal-b', 'acc', 'local://b', 'B')"))
            && insertEvent(query, QStringLiteral("weekly"), kCalA, nine.addDays(-28),
                QStringLiteral("FREQ=WEEKLY"));
        // The condition on made stops at the first failed insert, and the result is carried to the
        // check at the end of the block.
        for (int day = 0; day < 9 && made; ++day)
            made = insertEvent(query, QStringLiteral("a%1").arg(day), kCalA, nine.addDays(day));
        made = made && insertEvent(query, QStringLiteral("b3"), kCalB, nine.addDays(3));
        // The spans of the series derived, as a read of the earlier start left them.
        EventRepository(&earlier, nullptr)
            .getInRange(localMidnight(6, 3), localMidnight(6, 10), {});
        if (!made)
            return false;
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    return true;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row,
// with init and cleanup around every row.
class TestStartReadAhead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Clock::setFixedNow(kNow);
        // The open ahead makes the program's connection of its own.
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    }
    // Clears the fixed time, so that it does not outlast the row that set it.
    void cleanup() { Clock::setFixedNow(std::nullopt); }
    void rangeRemembered_data();
    void rangeRemembered();
    void startsOnTheLastStartsRange_data();
    void startsOnTheLastStartsRange();
    void guessClaimedOrCancelled_data();
    void guessClaimedOrCancelled();
};

void TestStartReadAhead::rangeRemembered_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("recalled");
    QTest::newRow("none") << QByteArray() << false;
    // The second number is cut short, which also puts the end before the start, and no calendar
    // line follows.
    QTest::newRow("torn") << QByteArray("1717372800000 17173") << false;
    QTest::newRow("no calendar") << QByteArray("1717372800000 1717977600000\n") << false;
    QTest::newRow("reversed") << QByteArray("1717977600000 1717372800000\ncal-a\n") << false;
    // Well formed, but 366 days long: a range of that length is refused too.
    QTest::newRow("a year") << QByteArray("1704067200000 1735689600000\ncal-a\n") << false;
    QTest::newRow("words") << QByteArray("from to\ncal-a\n") << false;
    // The numbers differ by 604,800,000, which is seven days in milliseconds. One calendar id
    // follows on each further line.
    QTest::newRow("a week") << QByteArray("1717372800000 1717977600000\ncal-a\ncal-b\n") << true;
}

// The file beside the store gives a range a view shows, or none.
void TestStartReadAhead::rangeRemembered()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, recalled);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    // An empty text writes no file at all, so the first row tests a missing file. Otherwise the
    // file closes at the end of this block, which flushes the text before it is recalled.
    if (!text.isEmpty()) {
        QFile file(StartRange::filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const std::optional<StartRange::Range> range = StartRange::recall(path);
    QCOMPARE(range.has_value(), recalled);
    if (!range)
        return;
    QCOMPARE(range->calendarIds, (QList<QString> { kCalA, kCalB }));
    // What is remembered comes back as it was.
    const StartRange::Range day = days(6, 5, 1, { QStringLiteral("ü@example.test#1") });
    // Replaces the file the row wrote. The id holds a letter outside ASCII as well as '@' and '#',
    // so it comes back equal only if writing and reading agree on the encoding.
    StartRange::remember(path, day);
    QCOMPARE(StartRange::recall(path), day);
}

// Each row gives the range left by the last start, the range the views ask for now, what happens
// in between, and the message expected in the log. An empty log means that neither message may
// appear.
void TestStartReadAhead::startsOnTheLastStartsRange_data()
{
    QTest::addColumn<std::optional<StartRange::Range>>("remembered");
    QTest::addColumn<StartRange::Range>("asked");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("log");
    const StartRange::Range week = days(6, 3, 7, { kCalA });
    QTest::newRow("the same week") << std::optional(week) << week << QString() << kTaken;
    QTest::newRow("another day") << std::optional(days(6, 4, 1, { kCalA }))
                                 << days(6, 5, 1, { kCalA }) << QString() << kDropped;
    // The two weeks share six days, yet the guess is dropped: overlap is not enough, the range has
    // to be the same.
    QTest::newRow("another week start")
        << std::optional(week) << days(6, 2, 7, { kCalA }) << QString() << kDropped;
    QTest::newRow("another View's calendars")
        << std::optional(week) << days(6, 3, 7, { kCalA, kCalB }) << QString() << kDropped;
    // A guess that covers more calendars than asked is dropped as well, not filtered.
    QTest::newRow("a calendar hidden since")
        << std::optional(days(6, 3, 7, { kCalA, kCalB })) << week << QString() << kDropped;
    QTest::newRow("an event stored by another program after the guess began")
        << std::optional(week) << week << QStringLiteral("sqlite3") << kDropped;
    QTest::newRow("an event stored by this program after the guess began")
        << std::optional(week) << week << QStringLiteral("repository") << kDropped;
    QTest::newRow("a calendar hidden by another program after the guess began")
        << std::optional(days(6, 3, 7, { kCalA, kCalB })) << days(6, 3, 7, { kCalA, kCalB })
        << QStringLiteral("hidden") << kDropped;
    // The guess counts as taken here because the views asked before the write. Its rows are out of
    // date by the time they are collected, which the test checks separately.
    QTest::newRow("an event stored after the views asked")
        << std::optional(week) << week << QStringLiteral("after asking") << kTaken;
    QTest::newRow("another range read before the views asked")
        << std::optional(week) << week << QStringLiteral("other read") << kDropped;
    QTest::newRow("a store upgraded at the open")
        << std::optional(week) << week << QStringLiteral("upgrade") << kTaken;
    QTest::newRow("no range remembered")
        << std::optional<StartRange::Range>() << week << QString() << QString();
    // The range file exists but the store does not, so there is nothing to guess from and nothing
    // is logged.
    QTest::newRow("a fresh folder beside a range remembered")
        << std::optional(week) << week << QStringLiteral("fresh") << QString();
}

// A start reads what the last one read first before its views can ask;
// whatever they ask and whatever was written meanwhile, they get what a
// read at the moment they take it gives, and the next start guesses what
// they asked.
void TestStartReadAhead::startsOnTheLastStartsRange()
{
    QFETCH(std::optional<StartRange::Range>, remembered);
    QFETCH(StartRange::Range, asked);
    QFETCH(QString, action);
    QFETCH(QString, log);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    const bool fresh = action == QLatin1String("fresh");
    if (!fresh)
        QVERIFY(makeStore(path, action != QLatin1String("upgrade")));
    // Has to be written before the open ahead is constructed, as that is where the remembered
    // range gets used.
    if (remembered)
        StartRange::remember(path, *remembered);

    // Set up before the open begins, so that no message logged from then on is missed.
    const LogCapture logs;
    const DatabaseOpenAhead opening(path);
    bool ready = false;
    const std::unique_ptr<Database> database = DatabaseOpenAhead::take(path, &ready);
    QVERIFY(database && ready);
    EventRepository events(database.get(), nullptr);
    // Comes before the actions below, so that their writes and reads fall between the start of the
    // guess and the request of the views.
    events.prepareViewsPrefetch();
    // The new event starts eight hours into the range asked for, so a correct result must include
    // it. The same lambda serves the write before the views ask and the one after.
    const auto storeNew = [&] {
        Event added;
        added.id = added.uid = QStringLiteral("new");
        added.calendar_id = kCalA;
        added.title = QStringLiteral("Added");
        added.raw_icalendar = QStringLiteral("");
        added.start_time = asked.from.addSecs(8 * 3600);
        return events.insert(added);
    };
    // Changes the store from outside this program's connection. changes() gives the number of rows
    // touched by the last statement, so the expected "1" proves that a2, which lies in the week,
    // was really updated.
    if (action == QLatin1String("sqlite3")) {
        QCOMPARE(sqliteCli(path,
                     QStringLiteral("UPDATE events SET title = 'Elsewhere' WHERE id = 'a2'; "
                                    "SELECT changes();")),
            QStringLiteral("1"));
    } else if (action == QLatin1String("hidden")) {
        // The count is that of the DELETE alone, and b3 is the only event of cal-b.
        QCOMPARE(sqliteCli(path,
                     QStringLiteral("UPDATE calendars SET is_visible = 0 WHERE id = 'cal-b'; "
                                    "DELETE FROM events WHERE calendar_id = 'cal-b'; "
                                    "SELECT changes();")),
            QStringLiteral("1"));
    } else if (action == QLatin1String("repository")) {
        QVERIFY(storeNew());
    } else if (action == QLatin1String("other read")) {
        // The week before holds a0 and the series' occurrence of 2 June, so this read does return
        // rows.
        QVERIFY(!events.getInRangeForViews(localMidnight(5, 27), localMidnight(6, 3), { kCalA })
                     .isEmpty());
    }
    // Atomic because the callback sets it on another thread while this one reads it later.
    std::atomic<bool> preparedOnThread = false;
    const std::thread::id gui = std::this_thread::get_id();
    events.prefetchForViews(asked.from, asked.to, asked.calendarIds, [&](const QList<Event>& rows) {
        preparedOnThread = std::this_thread::get_id() != gui;
        return prepared(rows);
    });
    // As at a start: the agenda's later days after the page's.
    events.prefetchForViews(asked.to, asked.to.addDays(23), asked.calendarIds);
    if (action == QLatin1String("after asking"))
        QVERIFY(storeNew());
    // An empty result means that nothing usable was read ahead, and the caller has to read the
    // range itself.
    const std::optional<QList<Event>> ahead
        = events.takePreparedForViews(asked.from, asked.to, asked.calendarIds);
    // The fallback applies the same marking, so both ways give rows that can be compared with the
    // expected ones.
    const QList<Event> shown = ahead
        ? *ahead
        : prepared(events.getInRangeForViews(asked.from, asked.to, asked.calendarIds));
    if (ahead)
        QVERIFY(preparedOnThread);

    // A second connection reads the store after all writes are done, and so gives the rows the
    // views ought to have been shown.
    Database later;
    QVERIFY(later.openReader(path));
    const QList<Event> expected
        = prepared(EventRepository(&later, nullptr)
                       .getInRangeForViews(asked.from, asked.to, asked.calendarIds));
    QCOMPARE(describe(shown), describe(expected));
    if (!fresh)
        QVERIFY(expected.size() > 1);
    // Read ahead unless the store was written after the views asked (the
    // same range's later reads then read it again); an empty store has no
    // row to read ahead.
    QCOMPARE(ahead.has_value(), !fresh && action != QLatin1String("after asking"));
    // The message tells of the guess, not of the rows: a dropped guess can still be followed by a
    // read ahead for the range asked, and a taken one can be out of date when collected.
    QCOMPARE(logs.contains(kTaken), log == kTaken);
    QCOMPARE(logs.contains(kDropped), log == kDropped);
    // The range asked for first is the one remembered, whatever was guessed. Neither the agenda's
    // later days nor the other read may replace it.
    QCOMPARE(StartRange::recall(path), std::optional(asked));
}

void TestStartReadAhead::guessClaimedOrCancelled_data()
{
    // Names how the guess ends: claimed by a view, cancelled, taken without a claim, or destroyed.
    QTest::addColumn<QString>("end");
    QTest::newRow("claimed") << QStringLiteral("claim");
    QTest::newRow("cancelled") << QStringLiteral("cancel");
    QTest::newRow("taken unclaimed") << QStringLiteral("take");
    QTest::newRow("dropped unclaimed") << QStringLiteral("drop");
}

// A guess reads as a read told its range, and tells no one until it is
// claimed; a cancelled one comes back unread.
void TestStartReadAhead::guessClaimedOrCancelled()
{
    QFETCH(QString, end);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    QVERIFY(makeStore(path));
    const StartRange::Range week = days(6, 3, 7, { kCalA });
    // An ordinary read of the same range, whose rows and prepared rows are the measure for the
    // guess.
    RangePrefetch told(path);
    told.read({ week.from, week.to, week.calendarIds, &prepared, {}, {} });
    const RangePrefetch::Result read = told.take();
    QVERIFY(read.read && read.prepared);

    // Declared before the guess so that it outlives it: the callbacks hold a reference to it, also
    // when a failed check returns early.
    std::atomic<int> arrivals = 0;
    auto guess = std::make_unique<RangePrefetch>(path);
    guess->guess({ week.from, week.to, week.calendarIds, &prepared, [&] { ++arrivals; }, {} });
    QVERIFY(guess->hasRange());
    if (end == QLatin1String("drop")) {
        // Destroying an unclaimed guess must not call the callback it was given.
        guess.reset();
        QCOMPARE(arrivals.load(), 0);
        return;
    }
    if (end == QLatin1String("claim")) {
        // A guess can be claimed once. The second claim is refused, and its callback must not add
        // to the count.
        QVERIFY(guess->claim(&prepared, [&] { ++arrivals; }));
        QVERIFY(!guess->claim(&prepared, [&] { ++arrivals; }));
    } else if (end == QLatin1String("cancel")) {
        // After a cancel there is nothing left to claim.
        guess->cancel();
        QVERIFY(!guess->claim(&prepared, [&] { ++arrivals; }));
    }
    const RangePrefetch::Result result = guess->take();
    // Checked after take, when the read is over. A claim counts one arrival although both the
    // guess and the claim were given a callback; the other ends count none.
    QCOMPARE(arrivals.load(), end == QLatin1String("claim") ? 1 : 0);
    // A guess taken without a claim has still been read; only a cancel leaves it unread.
    QCOMPARE(result.read, end != QLatin1String("cancel"));
    if (end == QLatin1String("cancel"))
        return;
    QCOMPARE(describe(result.events), describe(read.events));
    // What the views make of it is made for the views that claimed it only.
    QCOMPARE(result.prepared.has_value(), end == QLatin1String("claim"));
    if (result.prepared)
        QCOMPARE(describe(*result.prepared), describe(*read.prepared));
}

// Runs the tests with a core application and no GUI. The moc file is included below because the
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestStartReadAhead)
#include "tst_startreadahead.moc"
