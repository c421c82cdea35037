/*
 * Exercises CalendarRepository against a newly built StorageFixture for each test and checks what
 * reads return, what the rows hold, and how often calendarsChanged fires. init and cleanup frame
 * each test: they pin Clock to a known time, add two accounts and create and destroy the
 * repository. Tests write through the repository, then either read back through it or go past it
 * with raw SQL where its mapping would hide the stored form. Tests that need to tell two writes
 * apart by time move the fixed clock forward between them. Signal spies are created or cleared
 * after the setup writes, so their counts cover the calls under test.
 */
#include "model/Clock.h"
#include "storage/CalendarRepository.h"
#include "storage/StorageFixture.h"
#include "storage/TransactionGuard.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// Four months later than the timestamps makeCalendar sets, so a compared time shows whether it
// came from the clock or from the calendar passed in.
const QDateTime kNow(QDate(2024, 5, 6), QTime(8, 30), Qt::UTC);

// The account must already exist for an insert of the result to succeed, so tests pass 'a1' or
// 'a2' from init. The url is derived from the id, e.g. "c1" ends in /cal/c1, which keeps urls
// distinct between calendars. Fields not set here keep the defaults of Calendar.
Calendar makeCalendar(const QString& id, const QString& accountId, const QString& name)
{
    Calendar calendar;
    calendar.id = id;
    calendar.account_id = accountId;
    calendar.url = QStringLiteral("https://dav.example.test/cal/") + id;
    calendar.name = name;
    calendar.created_at = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);
    calendar.updated_at = calendar.created_at;
    return calendar;
}

} // namespace

// Qt Test calls the private slots by reflection and runs init and cleanup around each test and
// each data row, so no test may rely on rows left by another.
class TestCalendarRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test. Only info output of the default category is silenced;
    // warnings must still get through, because several tests fail if an expected warning does not
    // arrive.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.info=false")); }
    void init();
    void cleanup();
    void colorsAreRepairedOnRead_data();
    void colorsAreRepairedOnRead();
    void roundTripAndStoredForm();
    void updateKeepsCreatedAndTombstone();
    void readsLeaveOutTombstones();
    void softDeleteAndRestoreKeepRows();
    void setDefaultKeepsOneAcrossAccounts();
    void removeFailsWhileRowsReferenceIt();
    void removeDeepDeletesEverythingUnderIt();
    void deepDeleteIsAllOrNothing();
    void failedWritesEmitNothing();

private:
    QVariant count(const QString& table, const QString& calendarId);

    // Both are created in init and deleted in cleanup. The repository holds a pointer to the
    // fixture's database, so the fixture has to outlive it.
    StorageFixture* m_fixture = nullptr;
    CalendarRepository* m_repo = nullptr;
};

// The accounts have to be in place before any test inserts a calendar, since an insert naming an
// unknown account is refused.
void TestCalendarRepository::init()
{
    Clock::setFixedNow(kNow);
    m_fixture = new StorageFixture;
    QVERIFY(m_fixture->open());
    QVERIFY(m_fixture->exec(
        QStringLiteral("INSERT INTO accounts (id, name, type) VALUES ('a1', 'A1', 'caldav'), "
                       "('a2', 'A2', 'google')")));
    m_repo = new CalendarRepository(&m_fixture->database, nullptr);
}

// The repository goes first because it was given the address of a database that lives inside the
// fixture. Clearing the fixed time keeps a clock that a test moved from lasting beyond it.
void TestCalendarRepository::cleanup()
{
    delete m_repo;
    delete m_fixture;
    Clock::setFixedNow(std::nullopt);
}

QVariant TestCalendarRepository::count(const QString& table, const QString& calendarId)
{
    // The table name is pasted into the statement because SQL placeholders cannot stand for
    // identifiers, so pass only literal names. The id is bound as a value.
    return m_fixture->scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE calendar_id = ?").arg(table), { calendarId });
}

// Feeds colorsAreRepairedOnRead, which Qt Test pairs with this slot by the _data suffix. Three,
// six or eight hex digits are accepted, with or without '#'. Surrounding blanks are dropped, a
// missing '#' is added, and neither case nor length is normalised: "abc" reads as "#abc", not as
// six digits.
void TestCalendarRepository::colorsAreRepairedOnRead_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("read");
    QTest::newRow("six digits") << QVariant("#1a2B3c") << "#1a2B3c";
    QTest::newRow("three digits without #") << QVariant("abc") << "#abc";
    QTest::newRow("eight digits without #, case kept") << QVariant("80FFaa00") << "#80FFaa00";
    QTest::newRow("blanks around") << QVariant("  #123456 ") << "#123456";
    // From here on the text cannot be repaired and reads as the fallback colour. Four digits fall
    // in this group although the count lies between two accepted ones.
    QTest::newRow("empty") << QVariant("") << "#4285F4";
    QTest::newRow("blank") << QVariant("   ") << "#4285F4";
    QTest::newRow("named colour") << QVariant("red") << "#4285F4";
    QTest::newRow("four digits") << QVariant("#1234") << "#4285F4";
    QTest::newRow("non-hex digit") << QVariant("#12345g") << "#4285F4";
    QTest::newRow("hash alone") << QVariant("#") << "#4285F4";
}

void TestCalendarRepository::colorsAreRepairedOnRead()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, read);
    // Raw SQL puts the text in the table exactly as given. The fixed id 'c' can be reused because
    // each data row gets its own init and cleanup.
    QVERIFY(m_fixture->exec(QStringLiteral("INSERT INTO calendars (id, account_id, url, name, "
                                           "color) VALUES ('c', 'a1', 'u', 'C', ?)"),
        { stored }));
    // The single and the list read are checked separately, so a repair applied to just one of them
    // would show. value(0) yields a default Calendar on an empty list, which fails the comparison
    // instead of reading out of range.
    QCOMPARE(m_repo->getById(QStringLiteral("c"))->color, read);
    QCOMPARE(m_repo->getAll().value(0).color, read);
    // Reading never rewrites the stored colour.
    QCOMPARE(
        m_fixture->scalar(QStringLiteral("SELECT color FROM calendars WHERE id = 'c'")), stored);
}

void TestCalendarRepository::roundTripAndStoredForm()
{
    Calendar calendar
        = makeCalendar(QStringLiteral("c1"), QStringLiteral("a1"), QStringLiteral("Work"));
    // Left without '#' on purpose: the read gives "#123456" while the column keeps "123456", which
    // shows that the repair happens on reading and not on writing.
    calendar.color = QStringLiteral("123456");
    calendar.timezone = QStringLiteral("Europe/Berlin");
    calendar.is_visible = false;
    calendar.is_read_only = true;
    calendar.ctag = QStringLiteral("ctag-1");
    calendar.sync_token = QStringLiteral("token");
    calendar.supported_components = QStringLiteral("[\"VEVENT\",\"VTODO\"]");
    calendar.allow_tasks_override = true;
    calendar.sort_order = 7;
    calendar.canonical_key = QStringLiteral("key");
    calendar.sync_enabled = true;
    calendar.shared_with_me = true;
    QSignalSpy changed(m_repo, &CalendarRepository::calendarsChanged);
    QVERIFY(m_repo->insert(calendar));
    QCOMPARE(changed.size(), 1);

    const Calendar read = *m_repo->getById(QStringLiteral("c1"));
    QCOMPARE(read.account_id, calendar.account_id);
    QCOMPARE(read.url, calendar.url);
    QCOMPARE(read.color, QStringLiteral("#123456"));
    QCOMPARE(read.timezone, calendar.timezone);
    QCOMPARE(read.is_visible, false);
    QCOMPARE(read.is_read_only, true);
    QCOMPARE(read.ctag, calendar.ctag);
    QCOMPARE(read.sync_token, calendar.sync_token);
    // The token was not set before the insert, so it has to come back as a null string and not
    // merely an empty one.
    QVERIFY(read.delta_sync_token.isNull());
    QCOMPARE(read.supported_components, calendar.supported_components);
    QCOMPARE(read.allow_tasks_override, true);
    QCOMPARE(read.sort_order, 7);
    QCOMPARE(read.canonical_key, calendar.canonical_key);
    QCOMPARE(read.sync_enabled, true);
    QCOMPARE(read.is_shared, false);
    QCOMPARE(read.shared_with_me, true);
    QCOMPARE(read.created_at, calendar.created_at);
    QVERIFY(!read.deleted_at.isValid());

    // As stored: the colour unrepaired, the component list as written, unset
    // texts as NULL, flags as 1 and 0.
    QCOMPARE(sqliteCli(m_fixture->path(),
                 QStringLiteral("SELECT color, supported_components, typeof(description), "
                                "typeof(delta_sync_token), is_visible, is_read_only, created_at "
                                "FROM calendars WHERE id = 'c1';")),
        QStringLiteral("123456|[\"VEVENT\",\"VTODO\"]|null|null|0|1|2024-01-02T03:04:05Z"));
}

void TestCalendarRepository::updateKeepsCreatedAndTombstone()
{
    Calendar calendar
        = makeCalendar(QStringLiteral("c1"), QStringLiteral("a1"), QStringLiteral("Work"));
    QVERIFY(m_repo->insert(calendar));
    QVERIFY(m_repo->softDelete(QStringLiteral("c1")));
    // One minute after the soft delete, 08:31 against 08:30, so the times written by the two calls
    // can be told apart.
    const QDateTime later = kNow.addSecs(60);
    Clock::setFixedNow(later);
    calendar.name = QStringLiteral("Renamed");
    // A changed creation time is handed in to show that update ignores it. The local copy also has
    // no deletion time, and the row must stay deleted all the same.
    calendar.created_at = later;
    QSignalSpy changed(m_repo, &CalendarRepository::calendarsChanged);
    QVERIFY(m_repo->update(calendar));
    QCOMPARE(changed.size(), 1);
    QVERIFY(!m_repo->getById(QStringLiteral("c1")));
    // The row is still a tombstone, so it is reachable through getDeleted but not through getById.
    // updated_at comes from the clock at the update, while deleted_at still holds the time of the
    // soft delete.
    const Calendar read = m_repo->getDeleted().value(0);
    QCOMPARE(read.name, QStringLiteral("Renamed"));
    QCOMPARE(read.created_at, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
    QCOMPARE(read.updated_at, later);
    QCOMPARE(read.deleted_at, kNow);
}

void TestCalendarRepository::readsLeaveOutTombstones()
{
    QVERIFY(m_repo->insert(
        makeCalendar(QStringLiteral("b"), QStringLiteral("a1"), QStringLiteral("b"))));
    QVERIFY(m_repo->insert(
        makeCalendar(QStringLiteral("Z"), QStringLiteral("a1"), QStringLiteral("Z"))));
    Calendar first
        = makeCalendar(QStringLiteral("first"), QStringLiteral("a2"), QStringLiteral("z"));
    // With the name "z" this calendar would come last by name, so its place at the front proves
    // that sort_order is compared first. "b" was inserted before "Z", so insertion order cannot
    // pass for the name order either.
    first.sort_order = -1;
    QVERIFY(m_repo->insert(first));
    QVERIFY(m_repo->insert(
        makeCalendar(QStringLiteral("gone"), QStringLiteral("a1"), QStringLiteral("a"))));
    QVERIFY(m_repo->softDelete(QStringLiteral("gone")));

    // Order, then name in byte order (upper case first).
    QCOMPARE(idsOf(m_repo->getAll()), QStringList({ "first", "Z", "b" }));
    QCOMPARE(idsOf(m_repo->getByAccount(QStringLiteral("a1"))), QStringList({ "Z", "b" }));
    QCOMPARE(idsOf(m_repo->getDeleted()), QStringList({ "gone" }));
    QVERIFY(!m_repo->getById(QStringLiteral("gone")));
    QVERIFY(!m_repo->getById(QStringLiteral("missing")));
}

void TestCalendarRepository::softDeleteAndRestoreKeepRows()
{
    QVERIFY(m_repo->insert(
        makeCalendar(QStringLiteral("c1"), QStringLiteral("a1"), QStringLiteral("Work"))));
    QVERIFY(m_fixture->addEvent(QStringLiteral("e1"), QStringLiteral("c1"), QStringLiteral("u1")));
    QVERIFY(m_fixture->addTask(QStringLiteral("t1"), QStringLiteral("c1"), QStringLiteral("u2")));
    QSignalSpy changed(m_repo, &CalendarRepository::calendarsChanged);
    QVERIFY(m_repo->softDelete(QStringLiteral("c1")));
    QCOMPARE(m_repo->getDeleted().value(0).updated_at, kNow);
    // Ninety seconds on, 08:31:30, so the updated_at set by restore differs from the one set by
    // softDelete.
    const QDateTime later = kNow.addSecs(90);
    Clock::setFixedNow(later);
    QVERIFY(m_repo->restore(QStringLiteral("c1")));
    QCOMPARE(changed.size(), 2);

    const std::optional<Calendar> restored = m_repo->getById(QStringLiteral("c1"));
    QVERIFY(restored);
    QCOMPARE(restored->updated_at, later);
    // Asks the column itself, because restore has to leave NULL there. The counts after it show
    // that the event and the task came through both steps.
    QVERIFY(m_fixture->scalar(QStringLiteral("SELECT deleted_at FROM calendars WHERE id = 'c1'"))
                .isNull());
    QCOMPARE(count(QStringLiteral("events"), QStringLiteral("c1")).toInt(), 1);
    QCOMPARE(count(QStringLiteral("tasks"), QStringLiteral("c1")).toInt(), 1);
}

// The flag is exclusive over the whole table, not per account, and tombstones are included. The
// starting rows ask for it in both accounts, one of them soft-deleted.
void TestCalendarRepository::setDefaultKeepsOneAcrossAccounts()
{
    Calendar old = makeCalendar(QStringLiteral("old"), QStringLiteral("a1"), QStringLiteral("Old"));
    old.is_default = true;
    QVERIFY(m_repo->insert(old));
    Calendar deleted
        = makeCalendar(QStringLiteral("deleted"), QStringLiteral("a2"), QStringLiteral("D"));
    deleted.is_default = true;
    QVERIFY(m_repo->insert(deleted));
    QVERIFY(m_repo->softDelete(QStringLiteral("deleted")));
    QVERIFY(m_repo->insert(
        makeCalendar(QStringLiteral("new"), QStringLiteral("a2"), QStringLiteral("New"))));

    QSignalSpy changed(m_repo, &CalendarRepository::calendarsChanged);
    QVERIFY(m_repo->setDefault(QStringLiteral("new")));
    QCOMPARE(changed.size(), 1);
    // The query does not filter on deleted_at, so a flag left on a tombstone would add its id to
    // the text and break the match.
    QCOMPARE(m_fixture->scalar(
                 QStringLiteral("SELECT group_concat(id) FROM calendars WHERE is_default = 1")),
        QVariant(QStringLiteral("new")));

    // An unknown id still clears every flag and counts as success.
    QVERIFY(m_repo->setDefault(QStringLiteral("missing")));
    QCOMPARE(
        m_fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM calendars WHERE is_default = 1"))
            .toInt(),
        0);
    // The call with the unknown id emitted too, so the signal does not prove that some calendar is
    // now the default.
    QCOMPARE(changed.size(), 2);
}

void TestCalendarRepository::removeFailsWhileRowsReferenceIt()
{
    QVERIFY(m_repo->insert(
        makeCalendar(QStringLiteral("c1"), QStringLiteral("a1"), QStringLiteral("Work"))));
    QVERIFY(m_fixture->addEvent(QStringLiteral("e1"), QStringLiteral("c1"), QStringLiteral("u1")));
    QSignalSpy changed(m_repo, &CalendarRepository::calendarsChanged);
    // The expectation must be registered before the call that logs. It also works as a check: the
    // test fails if no warning matches.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^CalendarRepository::remove failed: .*FOREIGN KEY")));
    QVERIFY(!m_repo->remove(QStringLiteral("c1")));
    QCOMPARE(changed.size(), 0);
    QVERIFY(m_repo->getById(QStringLiteral("c1")));

    // A row that no event references goes; so does an id with no row.
    QVERIFY(m_repo->insert(
        makeCalendar(QStringLiteral("empty"), QStringLiteral("a1"), QStringLiteral("E"))));
    QVERIFY(m_repo->remove(QStringLiteral("empty")));
    QVERIFY(m_repo->remove(QStringLiteral("missing")));
    // One signal each for the insert, the removal of "empty" and the removal of the missing id.
    // The refused removal added none.
    QCOMPARE(changed.size(), 3);
    QVERIFY(!m_repo->getById(QStringLiteral("empty")));
}

void TestCalendarRepository::removeDeepDeletesEverythingUnderIt()
{
    QVERIFY(m_repo->insert(
        makeCalendar(QStringLiteral("c1"), QStringLiteral("a1"), QStringLiteral("Work"))));
    QVERIFY(m_repo->insert(
        makeCalendar(QStringLiteral("other"), QStringLiteral("a1"), QStringLiteral("O"))));
    QVERIFY(m_fixture->addEvent(QStringLiteral("e1"), QStringLiteral("c1"), QStringLiteral("u1")));
    QVERIFY(m_fixture->addEvent(QStringLiteral("e2"), QStringLiteral("c1"), QStringLiteral("u2"),
        QStringLiteral("pending"), QStringLiteral("2024-05-01T00:00:00Z")));
    // Shares "u1" with event e1 but belongs to the other calendar, so it survives only if rows are
    // chosen by calendar. Its reminder r2 likewise has to outlive r1.
    QVERIFY(
        m_fixture->addEvent(QStringLiteral("keep"), QStringLiteral("other"), QStringLiteral("u1")));
    QVERIFY(m_fixture->addTask(QStringLiteral("t1"), QStringLiteral("c1"), QStringLiteral("u3")));
    QVERIFY(m_fixture->exec(QStringLiteral(
        "INSERT INTO attendees (id, event_id, email) VALUES ('at1', 'e1', 'x@example.test')")));
    QVERIFY(m_fixture->exec(QStringLiteral(
        "INSERT INTO attachments (id, event_id, filename) VALUES ('f1', 'e1', 'a.pdf')")));
    QVERIFY(m_fixture->exec(QStringLiteral(
        "INSERT INTO reminders (id, event_id, minutes_before) VALUES ('r1', 'e2', 15), "
        "('r2', 'keep', 5)")));
    QVERIFY(m_fixture->exec(QStringLiteral(
        "INSERT INTO task_reminders (id, task_id, minutes_before) VALUES ('tr1', 't1', 0)")));

    QSignalSpy changed(m_repo, &CalendarRepository::calendarsChanged);
    QVERIFY(m_repo->removeDeep(QStringLiteral("c1")));
    QCOMPARE(changed.size(), 1);
    // || joins the counts as text in the order queried: attendees 0, attachments 0, reminders 1
    // (r2), task_reminders 0, events 1 (keep), tasks 0, calendars 1 (other).
    QCOMPARE(m_fixture->scalar(QStringLiteral(
                 "SELECT (SELECT COUNT(*) FROM attendees) || (SELECT COUNT(*) FROM attachments) "
                 "|| (SELECT COUNT(*) FROM reminders) || (SELECT COUNT(*) FROM task_reminders) "
                 "|| (SELECT COUNT(*) FROM events) || (SELECT COUNT(*) FROM tasks) "
                 "|| (SELECT COUNT(*) FROM calendars)")),
        QVariant(QStringLiteral("0010101")));

    // The static form deletes the same way and emits nothing.
    QVERIFY(CalendarRepository::deleteDeep(&m_fixture->database, QStringLiteral("other")));
    // Still the one signal from removeDeep. Code that calls the static form has to announce the
    // change itself.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM events")).toInt(), 0);
}

void TestCalendarRepository::deepDeleteIsAllOrNothing()
{
    QVERIFY(m_repo->insert(
        makeCalendar(QStringLiteral("c1"), QStringLiteral("a1"), QStringLiteral("Work"))));
    QVERIFY(m_fixture->addEvent(QStringLiteral("e1"), QStringLiteral("c1"), QStringLiteral("u1")));
    QVERIFY(m_fixture->exec(QStringLiteral(
        "INSERT INTO reminders (id, event_id, minutes_before) VALUES ('r1', 'e1', 15)")));
    QVERIFY(m_fixture->addTask(QStringLiteral("t1"), QStringLiteral("c1"), QStringLiteral("u2")));
    // Deleting the tasks, the sixth of seven steps, fails.
    QVERIFY(m_fixture->exec(QStringLiteral("CREATE TRIGGER keep_tasks BEFORE DELETE ON tasks BEGIN "
                                           "SELECT RAISE(ABORT, 'kept'); END")));

    QSignalSpy changed(m_repo, &CalendarRepository::calendarsChanged);
    // The newline is spelled out because '.' does not match one by default. The message has to
    // carry the database error and, on the next line, the statement that failed.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(
            QStringLiteral("^CalendarRepository::deleteDeep failed: kept.*\n  DELETE FROM tasks")));
    QVERIFY(!m_repo->removeDeep(QStringLiteral("c1")));
    QCOMPARE(changed.size(), 0);
    QVERIFY(m_repo->getById(QStringLiteral("c1")));
    QCOMPARE(count(QStringLiteral("events"), QStringLiteral("c1")).toInt(), 1);
    QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM reminders")).toInt(), 1);

    // Inside a caller's transaction only the deletion is undone.
    TransactionGuard outer(m_fixture->database.db());
    QVERIFY(outer.isActive());
    QVERIFY(m_repo->setVisible(QStringLiteral("c1"), false));
    // An expectation is used up by one message, so the second failure needs its own.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^CalendarRepository::deleteDeep failed:")));
    QVERIFY(!CalendarRepository::deleteDeep(&m_fixture->database, QStringLiteral("c1")));
    QVERIFY(outer.commit());
    QCOMPARE(m_repo->getById(QStringLiteral("c1"))->is_visible, false);
    QCOMPARE(count(QStringLiteral("events"), QStringLiteral("c1")).toInt(), 1);
}

void TestCalendarRepository::failedWritesEmitNothing()
{
    QSignalSpy changed(m_repo, &CalendarRepository::calendarsChanged);
    // A constraint: the account does not exist.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^CalendarRepository::insert failed:")));
    QVERIFY(!m_repo->insert(
        makeCalendar(QStringLiteral("c"), QStringLiteral("nobody"), QStringLiteral("C"))));
    QVERIFY(m_repo->insert(
        makeCalendar(QStringLiteral("c1"), QStringLiteral("a1"), QStringLiteral("Work"))));
    // Drops the signal of the successful insert, so the final count covers just the calls made
    // after the close.
    changed.clear();

    // The repository stays alive with a closed database. Its writes must return false and its
    // reads must come back empty.
    m_fixture->database.close();
    const Calendar calendar
        = makeCalendar(QStringLiteral("c2"), QStringLiteral("a1"), QStringLiteral("C"));
    // Registers one expected warning per name. removeDeep reports under "deleteDeep", which is why
    // its own name is not listed. setVisible and setDefault are called below as well, but no
    // warning is required of them.
    for (const char* operation :
        { "insert", "update", "remove", "softDelete", "restore", "deleteDeep" })
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(
                QStringLiteral("^CalendarRepository::%1 failed:").arg(QLatin1String(operation))));
    QVERIFY(!m_repo->insert(calendar));
    QVERIFY(!m_repo->update(calendar));
    QVERIFY(!m_repo->remove(QStringLiteral("c1")));
    QVERIFY(!m_repo->softDelete(QStringLiteral("c1")));
    QVERIFY(!m_repo->restore(QStringLiteral("c1")));
    QVERIFY(!m_repo->removeDeep(QStringLiteral("c1")));
    QVERIFY(!m_repo->setVisible(QStringLiteral("c1"), false));
    QVERIFY(!m_repo->setDefault(QStringLiteral("c1")));
    QCOMPARE(changed.size(), 0);
    // c1 was inserted before the close, so an empty result here comes from the failed read and not
    // from an empty table.
    QVERIFY(m_repo->getAll().isEmpty());
    QVERIFY(!m_repo->getById(QStringLiteral("c1")));
}

// Starts the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCalendarRepository)
#include "tst_calendarrepository.moc"
