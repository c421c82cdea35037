/*
 * Checks TaskRepository on a real database: what it writes for tasks and their reminders, how its
 * queries filter and order, how completion moves a repeating task on, and when it signals a
 * change. For each test init() fixes Clock at kNow, opens a fixture with two calendars and builds
 * a repository on it; cleanup() takes this apart again. Tests write through the repository and
 * read back through stored(), or by SQL where the column's own content matters. With the clock
 * standing still, timestamps can be compared exactly. The signal tests wait on the real event
 * loop, which the fixed clock does not affect.
 */
#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "storage/StorageFixture.h"
#include "storage/TaskRepository.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

// Lets a Task be a column of a QTest data table; completion_data() hands whole tasks to
// completion().
Q_DECLARE_METATYPE(Task)

namespace {

const QString kCalA = QStringLiteral("cal-a");
const QString kCalB = QStringLiteral("cal-b");
// A whole second, since StoredTime drops milliseconds and a fraction could not survive being
// stored in that form.
const QDateTime kNow(QDate(2025, 3, 12), QTime(10, 30), Qt::UTC);

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

// How the completion tests write a due date that has no time of day: midnight in the machine's own
// zone.
QDateTime localMidnight(const QDate& date)
{
    return QDateTime(date, QTime(0, 0), Qt::LocalTime);
}

Task makeTask(const QString& id, const QString& calendarId = kCalA)
{
    Task t;
    t.id = id;
    // uid and id are the same text, so tests can look a task up either way by one name.
    t.uid = id;
    t.calendar_id = calendarId;
    t.title = QStringLiteral("Task ") + id;
    // Serialized last, so the text contains the fields set above. Whatever a test changes on the
    // returned task afterwards is not in this text.
    t.raw_icalendar = ICalParser::serializeTaskToVCalendar(t);
    return t;
}

// An id or action left out is for the repository to fill in; insertAndUpdateDefaults() checks with
// what.
Reminder reminder(int minutes, const QString& id = QString(), const QString& action = QString())
{
    Reminder r;
    r.id = id;
    r.minutes_before = minutes;
    r.action = action;
    return r;
}

// Keeps the order of the tasks, so one comparison checks both which tasks a query returns and how
// it sorts them.
QStringList ids(const QList<Task>& tasks)
{
    QStringList out;
    for (const Task& t : tasks)
        out << t.id;
    return out;
}

// Turns an unset date into a null variant, so that "no date" can be an expected value in a data
// table and be compared like a date.
QVariant opt(const std::optional<QDateTime>& t)
{
    return t ? QVariant(*t) : QVariant();
}

} // namespace

class TestTaskRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Some tests make writes fail on purpose; what the default category warns about meanwhile
        // stays out of the output.
        QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    }
    void init();
    void cleanup();

    void changesCoalesce();
    void storedColumns_data();
    void storedColumns();
    void insertAndUpdateDefaults();
    void writesAreAllOrNothing();
    void untitledTaskIsKept();
    void reminderRowsFollowTheTask();
    void tombstones();
    void calendarOrderIsByInstant();
    void dueRange();
    void undated();
    void markSynced();
    void completion_data();
    void completion();
    void completionWritesTheRecord();
    void reopenAndMissing();

private:
    // A missing task comes back as a default Task, so a comparison fails instead of the program
    // crashing. Tests about existence therefore call getById() themselves.
    Task stored(const QString& id) const { return m_repo->getById(id).value_or(Task()); }

    // Both objects are made in init() and deleted in cleanup(), once for each test and each data
    // row, so no row meets what another one wrote.
    StorageFixture* m_fixture = nullptr;
    TaskRepository* m_repo = nullptr;
};

void TestTaskRepository::init()
{
    Clock::setFixedNow(kNow);
    m_fixture = new StorageFixture;
    QVERIFY(m_fixture->open());
    QVERIFY(m_fixture->addCalendar(kCalA));
    QVERIFY(m_fixture->addCalendar(kCalB));
    // The repository gets a pointer to the database inside the fixture, so the fixture has to live
    // longer.
    m_repo = new TaskRepository(&m_fixture->database, nullptr);
}

void TestTaskRepository::cleanup()
{
    // The repository goes first, as it points into the fixture.
    delete m_repo;
    delete m_fixture;
    Clock::setFixedNow(std::nullopt);
}

void TestTaskRepository::changesCoalesce()
{
    QSignalSpy spy(m_repo, &TaskRepository::tasksChanged);
    m_repo->notifyChanged(QStringLiteral("A"));
    // Short enough for the second call to fall into the same burst, so A is replaced before it is
    // signalled.
    QTest::qWait(100);
    m_repo->notifyChanged(QStringLiteral("B"));
    QVERIFY(spy.wait(1000));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toString(), QStringLiteral("B"));

    // A burst of writes of several calendars: one signal, the last calendar's.
    QVERIFY(m_repo->insert(makeTask("t1", kCalA)));
    QVERIFY(m_repo->insert(makeTask("t2", kCalB)));
    // Removing an unknown task succeeds and still notifies, with no calendar to name. As the last
    // call of the burst it decides what the signal carries, which is why an empty id is expected
    // and not cal-b.
    QVERIFY(m_repo->remove(QStringLiteral("no-such-task")));
    QVERIFY(spy.wait(1000));
    // The spy is not cleared, so 2 is the total: one signal for the first burst and one for the
    // three writes.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.last().first().toString(), QString());
    // Longer than the delay, so that a late extra signal would still be counted.
    QTest::qWait(200);
    QCOMPARE(spy.count(), 2);
}

void TestTaskRepository::storedColumns_data()
{
    QTest::addColumn<QString>("categories");
    QTest::addColumn<QString>("repeatMode");
    QTest::addColumn<QString>("itemType");
    QTest::addColumn<QStringList>("expectedCategories");
    QTest::addColumn<QString>("expectedRepeatMode");
    QTest::addColumn<QString>("expectedItemType");

    QTest::newRow("list") << "[\"Work\",\"Errands\"]"
                          << "fromCompletionDate"
                          << "reminder" << QStringList { "Work", "Errands" } << "fromCompletionDate"
                          << "reminder";
    QTest::newRow("empty list, empty texts") << "[]"
                                             << ""
                                             << "" << QStringList {} << "fromDueDate"
                                             << "task";
    // A bare word is not taken as a single category; text that is no JSON array gives an empty
    // list.
    QTest::newRow("not json") << "Work"
                              << "fromDueDate"
                              << "task" << QStringList {} << "fromDueDate"
                              << "task";
    QTest::newRow("non-strings stay as empty entries")
        << "[1,\"a\"]"
        << "fromDueDate"
        << "task" << QStringList { "", "a" } << "fromDueDate"
        << "task";
}

void TestTaskRepository::storedColumns()
{
    QFETCH(QString, categories);
    QFETCH(QString, repeatMode);
    QFETCH(QString, itemType);
    // Written by plain SQL, because insert() would turn a list into proper JSON, and the point is
    // how reading copes with text it did not write.
    QVERIFY(m_fixture->exec(
        QStringLiteral("INSERT INTO tasks (id, calendar_id, uid, title, raw_icalendar, categories, "
                       "repeat_mode, item_type) VALUES ('r', 'cal-a', 'r', 'x', '', ?, ?, ?)"),
        { categories, repeatMode, itemType }));
    const Task t = stored(QStringLiteral("r"));
    QTEST(t.categories, "expectedCategories");
    QTEST(t.repeat_mode, "expectedRepeatMode");
    QTEST(t.item_type, "expectedItemType");
}

void TestTaskRepository::insertAndUpdateDefaults()
{
    Task t = makeTask("t1");
    t.categories = QStringList { "Work", "Errands" };
    // Status and both times are cleared so that insert() has to supply them.
    t.sync_status.clear();
    t.created = QDateTime();
    t.last_modified = QDateTime();
    // The first reminder leaves id and action to the repository, the second brings its own, which
    // must be kept.
    t.reminders
        = { reminder(15), reminder(0, QStringLiteral("fixed-id"), QStringLiteral("audio")) };
    QVERIFY(m_repo->insert(t));

    QCOMPARE(m_fixture->scalar("SELECT categories FROM tasks WHERE id = 't1'").toString(),
        QStringLiteral("[\"Work\",\"Errands\"]"));
    Task read = stored("t1");
    // An insert without a status counts as synced, while the update further down without one
    // counts as pending.
    QCOMPARE(read.sync_status, QStringLiteral("synced"));
    QCOMPARE(read.created, kNow);
    QCOMPARE(read.last_modified, kNow);
    QCOMPARE(read.reminders.size(), 2);
    // The order of the reminders is not relied on; the minutes tell the two apart.
    for (const Reminder& r : std::as_const(read.reminders)) {
        QCOMPARE(r.task_id, QStringLiteral("t1"));
        QVERIFY(r.event_id.isEmpty());
        QVERIFY(!r.trigger_time.has_value());
        if (r.minutes_before == 15) {
            // A UUID has 32 hex digits and 4 hyphens, so 36 characters; with braces it would be
            // 38.
            QCOMPARE(r.id.size(), 36);
            QVERIFY(!r.id.contains(u'{'));
            QCOMPARE(r.action, QStringLiteral("display"));
        } else {
            QCOMPARE(r.id, QStringLiteral("fixed-id"));
            QCOMPARE(r.action, QStringLiteral("audio"));
        }
    }
    // The column must hold a real NULL and not a text for "unset". Neither reminder has a trigger
    // time, so whichever row comes first will do.
    QCOMPARE(
        m_fixture->scalar("SELECT trigger_time IS NULL FROM task_reminders LIMIT 1").toInt(), 1);

    // An hour passes, so that the two times can part: created must stay at 10:30 while
    // last_modified moves to 11:30.
    const QDateTime later = kNow.addSecs(3600);
    Clock::setFixedNow(later);
    read.sync_status.clear();
    read.categories.clear();
    QVERIFY(m_repo->update(read));
    read = stored("t1");
    QCOMPARE(read.sync_status, QStringLiteral("pending"));
    QCOMPARE(read.created, kNow);
    QCOMPARE(read.last_modified, later);
    // A cleared list is stored as an empty JSON array, not as NULL.
    QCOMPARE(m_fixture->scalar("SELECT categories FROM tasks WHERE id = 't1'").toString(),
        QStringLiteral("[]"));
}

void TestTaskRepository::writesAreAllOrNothing()
{
    QSignalSpy spy(m_repo, &TaskRepository::tasksChanged);
    Task t = makeTask("t1");
    // Two reminders with one id: the second row collides, so the insert fails on the reminders and
    // not on the task's own data.
    t.reminders = { reminder(5, QStringLiteral("same")), reminder(10, QStringLiteral("same")) };
    QVERIFY(!m_repo->insert(t));
    // Neither the task nor the first reminder may be left behind by the failed insert.
    QCOMPARE(m_fixture->scalar("SELECT COUNT(*) FROM tasks").toInt(), 0);
    QCOMPARE(m_fixture->scalar("SELECT COUNT(*) FROM task_reminders").toInt(), 0);

    t.reminders = { reminder(5, QStringLiteral("r1")) };
    QVERIFY(m_repo->insert(t));
    Task changed = t;
    changed.title = QStringLiteral("Changed");
    // The title and the reminders change in one update. When the reminders fail, the old title and
    // the old reminder r1 must both still be there.
    changed.reminders = { reminder(1, QStringLiteral("dup")), reminder(2, QStringLiteral("dup")) };
    QVERIFY(!m_repo->update(changed));
    const Task read = stored("t1");
    QCOMPARE(read.title, t.title);
    QCOMPARE(read.reminders.size(), 1);
    QCOMPARE(read.reminders.first().id, QStringLiteral("r1"));

    // Inside a caller's transaction only the failed write is undone.
    QVERIFY(m_fixture->database.db().transaction());
    QVERIFY(m_repo->insert(makeTask("t2")));
    // Fails inside the caller's transaction, after t2 was inserted. A rollback of the whole
    // transaction would take t2 along.
    QVERIFY(!m_repo->update(changed));
    QVERIFY(m_fixture->database.db().commit());
    QVERIFY(m_repo->getById("t2").has_value());
    QCOMPARE(stored("t1").title, t.title);

    QVERIFY(spy.wait(1000));
    // The event loop first runs in the wait above, so the successful inserts of t1 and t2 share
    // one signal.
    QCOMPARE(spy.count(), 1);
}

void TestTaskRepository::untitledTaskIsKept()
{
    // A VTODO without SUMMARY is a task like any other.
    const QList<Task> pulled
        = ICalParser::parseTasks(QStringLiteral("BEGIN:VTODO\r\nUID:u\r\nEND:VTODO\r\n"));
    QCOMPARE(pulled.size(), 1);
    Task t = pulled.first();
    // The parsed text supplies the uid; the local id and the calendar are for the caller to set
    // before inserting.
    t.id = QStringLiteral("u");
    t.calendar_id = kCalA;
    QVERIFY(m_repo->insert(t));
    QCOMPARE(stored("u").title, QString());
}

void TestTaskRepository::reminderRowsFollowTheTask()
{
    Task t = makeTask("t1");
    t.reminders = { reminder(5), reminder(10) };
    QVERIFY(m_repo->insert(t));
    t.reminders.clear();
    // The reminders in the task replace the stored ones as a set, so an empty list deletes the
    // rows.
    QVERIFY(m_repo->update(t));
    QCOMPARE(m_fixture->scalar("SELECT COUNT(*) FROM task_reminders").toInt(), 0);

    t.reminders = { reminder(5), reminder(10) };
    QVERIFY(m_repo->update(t));
    QCOMPARE(m_fixture->scalar("SELECT COUNT(*) FROM task_reminders").toInt(), 2);
    // Takes the row and its reminders out of the database, unlike remove(), which leaves a
    // tombstone.
    QVERIFY(m_repo->hardDelete("t1"));
    QVERIFY(!m_repo->getById("t1").has_value());
    QCOMPARE(m_fixture->scalar("SELECT COUNT(*) FROM task_reminders").toInt(), 0);
}

void TestTaskRepository::tombstones()
{
    Task t = makeTask("t1");
    t.reminders = { reminder(5) };
    QVERIFY(m_repo->insert(t));
    QVERIFY(!m_repo->hasPending());
    // Marks the task as deleted and pending but keeps its row, so the checks below find it through
    // some queries and not through others.
    QVERIFY(m_repo->remove("t1"));

    QVERIFY(m_repo->getByCalendar(kCalA).isEmpty());
    QVERIFY(!m_repo->findByUid("t1").has_value());
    QVERIFY(!m_repo->findByUid(QString()).has_value());
    // The lookup by uid within a calendar does return tombstones, while findByUid() above skips
    // them. Callers must not swap the two.
    QVERIFY(m_repo->getByUid("t1", kCalA).has_value());
    QCOMPARE(ids(m_repo->getByCalendarIncludingDeleted(kCalA)), QStringList { "t1" });
    // A deleted task has to show up among the pending ones, or its deletion could never be pushed.
    QCOMPARE(ids(m_repo->getPending(kCalA)), QStringList { "t1" });
    QVERIFY(m_repo->hasPending());
    const Task tombstone = stored("t1");
    QCOMPARE(tombstone.deleted_at, std::optional<QDateTime>(kNow));
    QCOMPARE(tombstone.last_modified, kNow);
    // The reminders stay with the tombstone; only hardDelete() removes them.
    QCOMPARE(tombstone.reminders.size(), 1);
}

void TestTaskRepository::calendarOrderIsByInstant()
{
    // The texts sort the other way round: 23:00 at -05:00 is 04:00 UTC.
    Task late = makeTask("late");
    late.due_date = QDateTime(QDate(2025, 3, 1), QTime(23, 0), Qt::OffsetFromUTC, -5 * 3600);
    Task early = makeTask("early");
    early.due_date = utc(2025, 3, 2, 2);
    Task second = makeTask("undated-2");
    // Without due dates sort_order decides, and undated tasks come after the dated ones.
    second.sort_order = 20000;
    Task first = makeTask("undated-1");
    first.sort_order = 10000;
    // Inserted in an order that differs from the expected one, so the result cannot come from the
    // order of the rows.
    for (const Task& t : { second, late, first, early })
        QVERIFY(m_repo->insert(t));
    QCOMPARE(ids(m_repo->getByCalendar(kCalA)),
        (QStringList { "early", "late", "undated-1", "undated-2" }));
}

void TestTaskRepository::dueRange()
{
    const QDateTime from = utc(2025, 1, 1);
    const QDateTime to = utc(2025, 1, 2);
    // An invalid time leaves the field unset instead of storing an invalid date, which is how
    // start-only gets no due date.
    const auto add = [this](const char* id, const QDateTime& due, const QDateTime& start = {},
                         const QString& calendar = kCalA) {
        Task t = makeTask(id, calendar);
        if (due.isValid())
            t.due_date = due;
        if (start.isValid())
            t.start_date = start;
        return m_repo->insert(t);
    };
    // The range includes its start and excludes its end: at-from is found, at-to is not.
    QVERIFY(add("at-from", from));
    QVERIFY(add("at-to", to));
    // Due on 5 January, outside the range, but it starts at 08:00 on the 1st, and a start inside
    // the range is enough.
    QVERIFY(add("starts-inside", utc(2025, 1, 5), utc(2025, 1, 1, 8)));
    QVERIFY(add("start-only", QDateTime(), utc(2025, 1, 1, 12)));
    // 23:30 at -02:00 is past the range; 00:30 at +02:00 is inside it.
    QVERIFY(
        add("offset-after", QDateTime(QDate(2025, 1, 1), QTime(23, 30), Qt::OffsetFromUTC, -7200)));
    QVERIFY(
        add("offset-inside", QDateTime(QDate(2025, 1, 2), QTime(0, 30), Qt::OffsetFromUTC, 7200)));
    QVERIFY(add("other-calendar", utc(2025, 1, 1, 6), QDateTime(), kCalB));
    QVERIFY(add("before", utc(2024, 12, 31, 23, 59)));
    Task done = makeTask("completed");
    // Completed tasks stay in this result; the removed one below does not.
    done.status = QStringLiteral("completed");
    done.due_date = utc(2025, 1, 1, 18);
    QVERIFY(m_repo->insert(done));
    QVERIFY(add("deleted", utc(2025, 1, 1, 9)));
    QVERIFY(m_repo->remove("deleted"));

    // Sorted by due instant, with the task that has none in front: 00:00, 06:00, 18:00, then 22:30
    // (00:30 at +02:00), then 5 January. An empty calendar list stands for all calendars.
    QCOMPARE(ids(m_repo->getInDueRange(from, to, {})),
        (QStringList { "start-only", "at-from", "other-calendar", "completed", "offset-inside",
            "starts-inside" }));
    QCOMPARE(ids(m_repo->getInDueRange(from, to, { kCalA })),
        (QStringList { "start-only", "at-from", "completed", "offset-inside", "starts-inside" }));
    // A list naming an unknown calendar finds nothing; it does not fall back to all calendars.
    QVERIFY(m_repo->getInDueRange(from, to, { QStringLiteral("cal-none") }).isEmpty());
}

void TestTaskRepository::undated()
{
    Task open = makeTask("open-with-start");
    // A start alone does not make a task dated here. As start-only in dueRange() shows, such a
    // task can also be found by its range, so the two queries may overlap.
    open.start_date = utc(2025, 1, 1, 9);
    open.sort_order = 2;
    Task other = makeTask("open");
    other.sort_order = 1;
    Task done = makeTask("done");
    done.status = QStringLiteral("completed");
    Task cancelled = makeTask("cancelled");
    cancelled.status = QStringLiteral("cancelled");
    Task dated = makeTask("dated");
    dated.due_date = utc(2025, 1, 1);
    for (const Task& t : { open, other, done, cancelled, dated })
        QVERIFY(m_repo->insert(t));
    // Completed and cancelled tasks are left out, and sort_order 1 comes before 2.
    QCOMPARE(ids(m_repo->getUndated({})), (QStringList { "open", "open-with-start" }));
    QCOMPARE(ids(m_repo->getUndated({ kCalB })), QStringList {});
}

void TestTaskRepository::markSynced()
{
    Task t = makeTask("t1");
    t.sync_status = QStringLiteral("pending");
    t.sequence = 3;
    QVERIFY(m_repo->insert(t));
    // The task as it was read for the push, with the times set by insert(). markSynced() needs
    // this copy to see whether the row has changed since.
    const Task pushed = stored("t1");

    QVERIFY(m_repo->markSynced(pushed, QStringLiteral("/cal/t1.ics"), QStringLiteral("\"e1\"")));
    Task read = stored("t1");
    QCOMPARE(read.sync_status, QStringLiteral("synced"));
    QCOMPARE(read.href, QStringLiteral("/cal/t1.ics"));
    QCOMPARE(read.etag, QStringLiteral("\"e1\""));
    // Recording a push is no edit: neither the sequence nor last_modified may move.
    QCOMPARE(read.sequence, 3);
    QCOMPARE(read.last_modified, pushed.last_modified);

    // Edited while its push ran: the edit stays pending.
    read.title = QStringLiteral("Edited meanwhile");
    read.sequence += 1;
    read.sync_status = QStringLiteral("pending");
    Clock::setFixedNow(kNow.addSecs(5));
    QVERIFY(m_repo->update(read));
    // The snapshot is out of date by now. The new etag is still recorded, because the push did
    // happen, but the status must stay pending or the edit would never be sent.
    QVERIFY(m_repo->markSynced(pushed, QStringLiteral("/cal/t1.ics"), QStringLiteral("\"e2\"")));
    read = stored("t1");
    QCOMPARE(read.sync_status, QStringLiteral("pending"));
    QCOMPARE(read.etag, QStringLiteral("\"e2\""));
    QCOMPARE(read.title, QStringLiteral("Edited meanwhile"));

    // Edited in the same second as the push's read, by the repository with
    // the same sequence or by another program's SQL: still pending.
    const Task second = stored("t1");
    // Time and sequence are those of the snapshot, so only the title differs. Comparing timestamps
    // or sequence numbers alone would miss this edit.
    Task sameSecond = second;
    sameSecond.title = QStringLiteral("Same second");
    QVERIFY(m_repo->update(sameSecond));
    QVERIFY(m_repo->markSynced(second, QStringLiteral("/cal/t1.ics"), QStringLiteral("\"e3\"")));
    QCOMPARE(stored("t1").sync_status, QStringLiteral("pending"));
    const Task third = stored("t1");
    // The sqlite program changes the title and leaves sequence, last_modified and status alone.
    // UPDATE prints nothing itself, so .print gives the output that shows the script ran.
    QVERIFY(!sqliteCli(m_fixture->path(),
        QStringLiteral("UPDATE tasks SET title = 'Elsewhere' WHERE id = 't1';\n.print ok"))
                 .isNull());
    QVERIFY(m_repo->markSynced(third, QStringLiteral("/cal/t1.ics"), QStringLiteral("\"e4\"")));
    QCOMPARE(stored("t1").sync_status, QStringLiteral("pending"));
    // With the row passed exactly as it is stored now, nothing differs and the task becomes
    // synced.
    QVERIFY(
        m_repo->markSynced(stored("t1"), QStringLiteral("/cal/t1.ics"), QStringLiteral("\"e5\"")));
    QCOMPARE(stored("t1").sync_status, QStringLiteral("synced"));
}

void TestTaskRepository::completion_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QVariant>("due");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QString>("rule");

    // The local date at 10:30 UTC, which may already be the 13th in zones far to the east; hence
    // it is computed and not written out.
    const QDate today = kNow.toLocalTime().date();
    const QDateTime march10 = localMidnight(QDate(2025, 3, 10));
    // One variable serves all the rows: each row stores a copy, and calling makeTask() again
    // clears what the rows before had set.
    Task t = makeTask("t");
    t.due_date = march10;
    t.recurrence_rule = QStringLiteral("FREQ=DAILY");
    // One step from the due date, even though 11 March is also past at kNow. Missed days are not
    // skipped.
    QTest::newRow("daily from its due date")
        << t << "needs-action" << QVariant(localMidnight(QDate(2025, 3, 11))) << QVariant()
        << "FREQ=DAILY";

    t.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
    t.repeat_mode = QStringLiteral("fromCompletionDate");
    // Counted from the day of completion: with today being 12 March the next date is the 19th, not
    // the 17th that the due date would give.
    QTest::newRow("weekly from its completion")
        << t << "needs-action" << QVariant(localMidnight(today.addDays(7))) << QVariant()
        << "FREQ=WEEKLY";

    t = makeTask("t");
    t.due_date = utc(2025, 3, 10, 9);
    t.due_is_date_only = false;
    t.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
    QTest::newRow("timed due keeps its time")
        << t << "needs-action" << QVariant(utc(2025, 3, 17, 9)) << QVariant() << "FREQ=WEEKLY";

    t = makeTask("t");
    t.start_date = QDateTime(QDate(2025, 3, 10), QTime(9, 0), Qt::LocalTime);
    t.start_is_date_only = false;
    t.recurrence_rule = QStringLiteral("FREQ=DAILY");
    // Only the start exists, so only the start moves on; no due date is invented.
    QTest::newRow("start only keeps its own time")
        << t << "needs-action" << QVariant()
        << QVariant(QDateTime(QDate(2025, 3, 11), QTime(9, 0), Qt::LocalTime)) << "FREQ=DAILY";

    t = makeTask("t");
    t.due_date = march10;
    t.recurrence_rule = QStringLiteral("FREQ=DAILY;COUNT=3");
    // The next occurrence becomes the task's own date, so the rule must hold what remains: 3
    // becomes 2.
    QTest::newRow("count carried on")
        << t << "needs-action" << QVariant(localMidnight(QDate(2025, 3, 11))) << QVariant()
        << "FREQ=DAILY;COUNT=2";
    t.recurrence_rule = QStringLiteral("FREQ=DAILY;count=1");
    // The part is recognised in lower case too. The last occurrence completes the task and leaves
    // date and rule as they were.
    QTest::newRow("last of the count completes")
        << t << "completed" << QVariant(march10) << QVariant() << "FREQ=DAILY;count=1";
    t.recurrence_rule = QStringLiteral("FREQ=DAILY;UNTIL=20250310T120000Z");
    // The next date would be 11 March, beyond an end at noon UTC on the 10th, so the task
    // completes.
    QTest::newRow("until passed completes") << t << "completed" << QVariant(march10) << QVariant()
                                            << "FREQ=DAILY;UNTIL=20250310T120000Z";

    t = makeTask("t");
    t.recurrence_rule = QStringLiteral("FREQ=DAILY");
    // Counting from the due date needs a date to start from; without one the task cannot move on
    // and completes.
    QTest::newRow("no dates from the due date completes")
        << t << "completed" << QVariant() << QVariant() << "FREQ=DAILY";
    t.repeat_mode = QStringLiteral("fromCompletionDate");
    // Counting from the completion needs no earlier date, so the task gets a due date, tomorrow,
    // that it did not have before.
    QTest::newRow("no dates from completion rolls on from now")
        << t << "needs-action" << QVariant(localMidnight(today.addDays(1))) << QVariant()
        << "FREQ=DAILY";

    t = makeTask("t");
    t.due_date = march10;
    QTest::newRow("single task completes")
        << t << "completed" << QVariant(march10) << QVariant() << "";
}

void TestTaskRepository::completion()
{
    QFETCH(Task, task);
    // Starting values that differ from the results: 40 must turn into 100 or 0, and 2 into 3.
    task.percent_complete = 40;
    task.sequence = 2;
    QVERIFY(m_repo->insert(task));
    QVERIFY(m_repo->setCompleted(task.id, true));

    const Task read = stored(task.id);
    QTEST(read.status, "status");
    QTEST(opt(read.due_date), "due");
    QTEST(opt(read.start_date), "start");
    QTEST(read.recurrence_rule, "rule");
    const bool done = read.status == QLatin1String("completed");
    // A task that moved on to its next date is open again, so it has no completion date and its
    // progress is back at 0.
    QCOMPARE(opt(read.completed_date), done ? QVariant(kNow) : QVariant());
    QCOMPARE(read.percent_complete, done ? 100 : 0);
    // Raised by exactly one, whether the task completed or moved on.
    QCOMPARE(read.sequence, 3);
    QCOMPARE(read.sync_status, QStringLiteral("pending"));
    QCOMPARE(read.last_modified, kNow);
}

void TestTaskRepository::completionWritesTheRecord()
{
    Task t = makeTask("t");
    t.due_date = localMidnight(QDate(2025, 3, 10));
    t.recurrence_rule = QStringLiteral("FREQ=DAILY;COUNT=2");
    t.reminders = { reminder(30, QStringLiteral("r1")) };
    QVERIFY(m_repo->insert(t));

    QVERIFY(m_repo->setCompleted("t", true));
    Task read = stored("t");
    // Columns and iCalendar text must agree. makeTask() serialized the task before date, rule and
    // reminder were set, so finding them in the text shows that the repository wrote it anew.
    const QList<Task> text = ICalParser::parseTasks(read.raw_icalendar);
    QCOMPARE(text.size(), 1);
    QCOMPARE(opt(text.first().due_date), opt(read.due_date));
    QCOMPARE(text.first().recurrence_rule, QStringLiteral("FREQ=DAILY;COUNT=1"));
    QCOMPARE(text.first().reminders.size(), 1);
    QCOMPARE(read.reminders.size(), 1);
    // Moving on to the next date keeps the reminder under its old id.
    QCOMPARE(read.reminders.first().id, QStringLiteral("r1"));

    // The second and last one completes the task for good.
    QVERIFY(m_repo->setCompleted("t", true));
    read = stored("t");
    QCOMPARE(read.status, QStringLiteral("completed"));
    QCOMPARE(
        ICalParser::parseTasks(read.raw_icalendar).first().status, QStringLiteral("completed"));
}

void TestTaskRepository::reopenAndMissing()
{
    Task t = makeTask("t");
    t.recurrence_rule = QStringLiteral("FREQ=DAILY");
    t.due_date = localMidnight(QDate(2025, 3, 10));
    t.status = QStringLiteral("completed");
    t.completed_date = utc(2025, 3, 1);
    QVERIFY(m_repo->insert(t));

    // Completing a completed task completes it again, even when it repeats.
    QVERIFY(m_repo->setCompleted("t", true));
    // The completion date moves from 1 March to now, while the due date stays, as no next
    // occurrence is made.
    QCOMPARE(stored("t").completed_date, std::optional<QDateTime>(kNow));
    QCOMPARE(stored("t").due_date, t.due_date);

    // Reopening clears the completion date and the progress and makes the task open again.
    QVERIFY(m_repo->setCompleted("t", false));
    const Task reopened = stored("t");
    QCOMPARE(reopened.status, QStringLiteral("needs-action"));
    QVERIFY(!reopened.completed_date.has_value());
    QCOMPARE(reopened.percent_complete, 0);

    // Lets the signal of the writes above fire before the spy exists; otherwise it would be
    // counted below.
    QTest::qWait(200);
    QSignalSpy spy(m_repo, &TaskRepository::tasksChanged);
    // An unknown task is a failure here and sends no signal, unlike remove(), which succeeds and
    // notifies.
    QVERIFY(!m_repo->setCompleted("missing", true));
    QTest::qWait(200);
    QCOMPARE(spy.count(), 0);
}

QTEST_GUILESS_MAIN(TestTaskRepository)
#include "tst_taskrepository.moc"
