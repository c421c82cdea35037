/*
 * Runs TemplateRepository against an SQLite database opened by StorageFixture, with the clock
 * pinned so that time stamps can be compared exactly. init() builds a new fixture and repository
 * before each test function or data row, and cleanup() takes them down, which lets the tests reuse
 * ids such as "t1". Writes mostly go through the repository and are then checked from the outside,
 * by SQL over the fixture's connection or by sqliteCli on the file, as well as by reading them
 * back. A QSignalSpy on templatesChanged counts the announcements, since when a write stays silent
 * is part of what is tested.
 */
#include "model/Clock.h"
#include "storage/StorageFixture.h"
#include "storage/TemplateRepository.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

namespace {

// The pinned time. It differs from kCreated, so a stamp read back shows whether it came from the
// clock or from the record.
const QDateTime kNow(QDate(2024, 5, 6), QTime(8, 30), Qt::UTC);
const QDateTime kCreated(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);

// The title is filled in because a row without one breaks a NOT NULL constraint. updated_at stays
// unset, as the repository stamps it on insert.
EventTemplate makeTemplate(const QString& id, const QString& name, int sortOrder = 0)
{
    EventTemplate tmpl;
    tmpl.id = id;
    tmpl.name = name;
    tmpl.title = QStringLiteral("Standup");
    tmpl.sort_order = sortOrder;
    tmpl.created_at = kCreated;
    return tmpl;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, and init() and cleanup() run around each row.
class TestTemplateRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Turns off only the info messages of the default category. Warnings stay on, because the
    // failure tests wait for them.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.info=false")); }
    void init();
    void cleanup();
    void remindersStoredAsWritten_data();
    void remindersStoredAsWritten();
    void storedRemindersRead_data();
    void storedRemindersRead();
    void insertFillsIdAndTimes();
    void everyWriteLeavesPending();
    void markSyncedOnlyWhatWasSynced();
    void orderAndTombstones();
    void failedWritesEmitNothing();

private:
    // Reads the column by SQL, which also reaches a tombstone; getById() returns nothing for a
    // deleted template.
    QString syncStatus(const QString& id)
    {
        return m_fixture
            ->scalar(QStringLiteral("SELECT sync_status FROM event_templates WHERE id = ?"), { id })
            .toString();
    }

    // Both objects are owned by the test, made in init() and deleted in cleanup().
    StorageFixture* m_fixture = nullptr;
    TemplateRepository* m_repo = nullptr;
};

void TestTemplateRepository::init()
{
    // Pinned before the database opens, so that any use of Clock from here on sees kNow.
    Clock::setFixedNow(kNow);
    m_fixture = new StorageFixture;
    QVERIFY(m_fixture->open());
    m_repo = new TemplateRepository(&m_fixture->database, nullptr);
}

void TestTemplateRepository::cleanup()
{
    // The repository goes first because it was given a pointer to the fixture's database.
    delete m_repo;
    delete m_fixture;
    // Lifts the pin, so the fixed time doesn't outlast the test.
    Clock::setFixedNow(std::nullopt);
}

void TestTemplateRepository::remindersStoredAsWritten_data()
{
    QTest::addColumn<QList<int>>("reminders");
    QTest::addColumn<QString>("stored");
    QTest::newRow("two") << QList<int> { 15, 60 } << "[15,60]";
    QTest::newRow("order kept") << QList<int> { 60, 0, 15 } << "[60,0,15]";
    // An empty list has to be written out as "[]"; leaving the column out of the statement would
    // store its default instead.
    QTest::newRow("none, not the column default") << QList<int>() << "[]";
}

void TestTemplateRepository::remindersStoredAsWritten()
{
    QFETCH(QList<int>, reminders);
    QFETCH(QString, stored);
    EventTemplate tmpl = makeTemplate(QStringLiteral("t1"), QStringLiteral("Daily"));
    tmpl.reminders = reminders;
    QVERIFY(m_repo->insert(tmpl));
    // sqliteCli gets the file's path, not the open connection, so this compares the text that
    // reached the file. The getById() check below then covers the way back.
    QCOMPARE(sqliteCli(m_fixture->path(),
                 QStringLiteral("SELECT reminders FROM event_templates WHERE id = 't1';")),
        stored);
    QCOMPARE(m_repo->getById(QStringLiteral("t1"))->reminders, reminders);

    // An update replaces the whole list: the first row goes from [15,60] to [5], with nothing
    // merged.
    tmpl.reminders = { 5 };
    QVERIFY(m_repo->update(tmpl));
    QCOMPARE(sqliteCli(m_fixture->path(),
                 QStringLiteral("SELECT reminders FROM event_templates WHERE id = 't1';")),
        QStringLiteral("[5]"));
}

void TestTemplateRepository::storedRemindersRead_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("reminders");
    // Three stored entries read as two numbers, 10 and 0, so an entry that can't be used doesn't
    // make the whole list fail.
    QTest::newRow("numbers, a fraction and a string")
        << "[10, 30.5, \"x\"]" << QList<int> { 10, 0 };
    QTest::newRow("booleans, nulls and nesting skipped")
        << "[true, null, [1], {\"a\":1}, 45]" << QList<int> { 45 };
    // 1e12 doesn't fit an int and reads as 0 but keeps its place in the list. Negative numbers
    // pass through unchanged.
    QTest::newRow("out of int range") << "[1e12, -5]" << QList<int> { 0, -5 };
    QTest::newRow("object") << "{\"minutes\":15}" << QList<int>();
    // Without brackets the text is no JSON array, so the result is an empty list and not a partial
    // one holding 15.
    QTest::newRow("not JSON") << "15,60" << QList<int>();
    QTest::newRow("empty") << "" << QList<int>();
}

void TestTemplateRepository::storedRemindersRead()
{
    QFETCH(QString, stored);
    QFETCH(QList<int>, reminders);
    // Written by SQL because insert() would only produce the repository's own form of the list.
    // Columns not named here take their defaults.
    QVERIFY(m_fixture->exec(QStringLiteral("INSERT INTO event_templates (id, name, title, "
                                           "reminders) VALUES ('t1', 'T', 'T', ?)"),
        { stored }));
    QCOMPARE(m_repo->getById(QStringLiteral("t1"))->reminders, reminders);
}

void TestTemplateRepository::insertFillsIdAndTimes()
{
    // No id and no valid created_at: insert() has to supply both.
    EventTemplate tmpl = makeTemplate(QString(), QStringLiteral("Fresh"));
    tmpl.created_at = QDateTime();
    // An old time given on purpose. It reads back as kNow, so insert() stamps updated_at whatever
    // the record holds.
    tmpl.updated_at = kCreated;
    tmpl.description = QStringLiteral("Notes");
    tmpl.is_all_day = true;
    tmpl.duration_minutes = 1440;
    tmpl.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
    tmpl.calendar_id = QStringLiteral("c1");
    QSignalSpy changed(m_repo, &TemplateRepository::templatesChanged);
    QVERIFY(m_repo->insert(tmpl));
    QCOMPARE(changed.size(), 1);

    // The new id isn't known here, hence getAll(). value(0) gives a default template if the list
    // is empty, so a lost row shows up as a failed comparison.
    const EventTemplate read = m_repo->getAll().value(0);
    // 36 characters are 32 hex digits and 4 hyphens, so the id has no braces, which would make it
    // 38. fromString() accepts both forms and couldn't tell them apart.
    QCOMPARE(read.id.size(), 36);
    QVERIFY(!QUuid::fromString(read.id).isNull());
    QCOMPARE(read.created_at, kNow);
    QCOMPARE(read.updated_at, kNow);
    QCOMPARE(read.description, tmpl.description);
    QVERIFY(read.is_all_day);
    QCOMPARE(read.duration_minutes, 1440);
    QCOMPARE(read.recurrence_rule, tmpl.recurrence_rule);
    QCOMPARE(read.calendar_id, tmpl.calendar_id);
    QVERIFY(read.location.isNull());
    QVERIFY(!read.deleted_at);

    // A valid created_at is kept.
    QVERIFY(m_repo->insert(makeTemplate(QStringLiteral("t2"), QStringLiteral("Kept"))));
    QCOMPARE(m_repo->getById(QStringLiteral("t2"))->created_at, kCreated);
}

void TestTemplateRepository::everyWriteLeavesPending()
{
    QVERIFY(m_repo->insert(makeTemplate(QStringLiteral("t1"), QStringLiteral("Daily"))));
    QCOMPARE(syncStatus(QStringLiteral("t1")), QStringLiteral("pending"));
    // Set to synced by SQL between the writes; otherwise "pending" could be left over from the
    // insert.
    QVERIFY(m_fixture->exec(QStringLiteral("UPDATE event_templates SET sync_status = 'synced'")));
    const QDateTime later = kNow.addSecs(20);
    Clock::setFixedNow(later);
    EventTemplate tmpl = makeTemplate(QStringLiteral("t1"), QStringLiteral("Renamed"));
    // update() must ignore this: created_at still reads as kCreated below, while updated_at moves
    // to the new clock time.
    tmpl.created_at = later;
    QVERIFY(m_repo->update(tmpl));
    QCOMPARE(syncStatus(QStringLiteral("t1")), QStringLiteral("pending"));
    const EventTemplate read = *m_repo->getById(QStringLiteral("t1"));
    QCOMPARE(read.name, QStringLiteral("Renamed"));
    QCOMPARE(read.created_at, kCreated);
    QCOMPARE(read.updated_at, later);

    QVERIFY(m_fixture->exec(QStringLiteral("UPDATE event_templates SET sync_status = 'synced'")));
    QVERIFY(m_repo->softDelete(QStringLiteral("t1")));
    QCOMPARE(syncStatus(QStringLiteral("t1")), QStringLiteral("pending"));
}

// markSynced() takes the record that was synced and marks the row only if it still matches. A
// mismatch is no error: it returns true, leaves the row pending and emits nothing.
void TestTemplateRepository::markSyncedOnlyWhatWasSynced()
{
    // A pulled template: written, read back, marked.
    EventTemplate pulled = makeTemplate(QStringLiteral("t1"), QStringLiteral("Pulled"));
    pulled.description = QString(QStringLiteral(""));
    pulled.reminders = { 10 };
    QVERIFY(m_repo->insert(pulled));
    QSignalSpy changed(m_repo, &TemplateRepository::templatesChanged);
    // Read back rather than reusing `pulled`, whose updated_at was never set while the row's was
    // stamped by insert().
    const EventTemplate written = *m_repo->getById(QStringLiteral("t1"));
    QVERIFY(m_repo->markSynced(written));
    QCOMPARE(syncStatus(QStringLiteral("t1")), QStringLiteral("synced"));
    QCOMPARE(changed.size(), 1);
    // Marking again changes nothing and says nothing.
    QVERIFY(m_repo->markSynced(written));
    QCOMPARE(changed.size(), 1);

    // A push of `sent` whose answer comes after the user changed the template
    // in the same second: the change stays pending.
    const EventTemplate sent = *m_repo->getById(QStringLiteral("t1"));
    EventTemplate edited = sent;
    edited.reminders = { 10, 30 };
    QVERIFY(m_repo->update(edited));
    // The clock hasn't moved, so both versions carry the same updated_at. Only the reminders, {10}
    // against {10, 30}, tell them apart, and comparing times alone would mark the unsent edit as
    // synced.
    QCOMPARE(m_repo->getById(QStringLiteral("t1"))->updated_at, sent.updated_at);
    changed.clear();
    QVERIFY(m_repo->markSynced(sent));
    QCOMPARE(syncStatus(QStringLiteral("t1")), QStringLiteral("pending"));
    QCOMPARE(changed.size(), 0);

    // Nor does a deletion made meanwhile become synced.
    const EventTemplate beforeDelete = *m_repo->getById(QStringLiteral("t1"));
    QVERIFY(m_repo->softDelete(QStringLiteral("t1")));
    QVERIFY(m_repo->markSynced(beforeDelete));
    QCOMPARE(syncStatus(QStringLiteral("t1")), QStringLiteral("pending"));
    // Read with the deleted rows included, because getById() hides tombstones. The deletion leaves
    // the template's content in place.
    QCOMPARE(m_repo->getAllIncludingDeleted().value(0).reminders, QList<int>({ 10, 30 }));
}

void TestTemplateRepository::orderAndTombstones()
{
    // Inserted out of order on purpose. "z" comes first by its sort_order of 0, and "A" and "b"
    // share 1, so the name decides between them.
    QVERIFY(m_repo->insert(makeTemplate(QStringLiteral("b"), QStringLiteral("b"), 1)));
    QVERIFY(m_repo->insert(makeTemplate(QStringLiteral("z"), QStringLiteral("z"), 0)));
    QVERIFY(m_repo->insert(makeTemplate(QStringLiteral("A"), QStringLiteral("A"), 1)));
    QCOMPARE(idsOf(m_repo->getAll()), QStringList({ "z", "A", "b" }));

    QSignalSpy changed(m_repo, &TemplateRepository::templatesChanged);
    QVERIFY(m_repo->softDelete(QStringLiteral("A")));
    QVERIFY(!m_repo->getById(QStringLiteral("A")));
    QCOMPARE(idsOf(m_repo->getAll()), QStringList({ "z", "b" }));
    const QList<EventTemplate> all = m_repo->getAllIncludingDeleted();
    // The tombstone keeps its place in the order, which makes it all[1] below.
    QCOMPARE(idsOf(all), QStringList({ "z", "A", "b" }));
    QCOMPARE(all[1].deleted_at, std::optional<QDateTime>(kNow));
    QCOMPARE(all[1].updated_at, kNow);

    QVERIFY(m_repo->hardDelete(QStringLiteral("A")));
    QVERIFY(m_repo->hardDelete(QStringLiteral("missing")));
    QCOMPARE(idsOf(m_repo->getAllIncludingDeleted()), QStringList({ "z", "b" }));
    // One soft and two hard deletes. Removing an id without a row succeeds and still emits.
    QCOMPARE(changed.size(), 3);
}

void TestTemplateRepository::failedWritesEmitNothing()
{
    QVERIFY(m_repo->insert(makeTemplate(QStringLiteral("t1"), QStringLiteral("Daily"))));
    QVERIFY(m_repo->softDelete(QStringLiteral("t1")));
    QSignalSpy changed(m_repo, &TemplateRepository::templatesChanged);
    // Constraints: the id of a tombstone, a missing title.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^TemplateRepository::insert failed: UNIQUE")));
    // A tombstone still holds its id, so "t1" can't be inserted again until it is hard deleted.
    QVERIFY(!m_repo->insert(makeTemplate(QStringLiteral("t1"), QStringLiteral("Again"))));
    EventTemplate untitled = makeTemplate(QStringLiteral("t2"), QStringLiteral("Untitled"));
    untitled.title = QString();
    // The expected warning must be registered before the call that logs it, and the test fails if
    // it never comes.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^TemplateRepository::insert failed: NOT NULL")));
    QVERIFY(!m_repo->insert(untitled));
    // "t1" has a row, though a deleted one. With "t2" the update would match no row, and the
    // constraint would never be checked.
    untitled.id = QStringLiteral("t1");
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^TemplateRepository::update failed: NOT NULL")));
    QVERIFY(!m_repo->update(untitled));
    QCOMPARE(m_repo->getAllIncludingDeleted().size(), 1);

    // From here on each call fails for want of a connection, not because of its data.
    m_fixture->database.close();
    for (const char* operation : { "insert", "update", "markSynced" })
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(
                QStringLiteral("^TemplateRepository::%1 failed:").arg(QLatin1String(operation))));
    const EventTemplate tmpl = makeTemplate(QStringLiteral("t3"), QStringLiteral("T"));
    QVERIFY(!m_repo->insert(tmpl));
    QVERIFY(!m_repo->update(tmpl));
    QVERIFY(!m_repo->markSynced(tmpl));
    QVERIFY(!m_repo->softDelete(QStringLiteral("t1")));
    QVERIFY(!m_repo->hardDelete(QStringLiteral("t1")));
    QCOMPARE(changed.size(), 0);
    // A failed read gives an empty list, so callers can't tell it from an empty table.
    QVERIFY(m_repo->getAllIncludingDeleted().isEmpty());
}

// Needs no display, as it sets up a QCoreApplication. The .moc include below is required because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestTemplateRepository)
#include "tst_templaterepository.moc"
