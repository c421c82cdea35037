/*
 * Runs ViewRepository against a new SQLite database for each test function, with the clock pinned
 * to kNow. Opening the database already creates one built-in view, so the expected lists and
 * counts include it. The tests pin down who decides each value: insert() stores times and sync
 * state as the caller gives them, update() stamps its own time but takes the caller's sync state,
 * and reorder() and softDelete() set the state to pending themselves. Tombstones vanish from
 * getAll() but stay readable through getById() until they are hard deleted. A spy on viewsChanged
 * counts the announcements.
 */
#include "model/Clock.h"
#include "storage/StorageFixture.h"
#include "storage/ViewRepository.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// The pinned time, kept apart from kCreated so that a stamp shows its source.
const QDateTime kNow(QDate(2024, 5, 6), QTime(8, 30), Qt::UTC);
const QDateTime kCreated(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);

// Sets both times because insert() doesn't fill them in, and a missing created_at breaks a NOT
// NULL constraint. sync_status keeps the record's own default.
ViewDef makeView(const QString& id, const QString& name, int sortOrder = 0)
{
    ViewDef view;
    view.id = id;
    view.name = name;
    view.sort_order = sortOrder;
    view.created_at = kCreated;
    view.updated_at = kCreated;
    return view;
}

} // namespace

// Each test slot starts from the fixture that init() has just opened, so no test relies on another
// having run.
class TestViewRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Hides the default category's info messages and leaves the warnings that
    // failedWritesEmitNothing() expects.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.info=false")); }
    void init();
    void cleanup();
    void freshDatabaseHasBuiltInView();
    void defaultFirstThenOrderThenName();
    void insertStoresRecordAsIs();
    void updateStampsTimeAndKeepsTombstone();
    void reorderNumbersByTens();
    void softAndHardDelete();
    void failedWritesEmitNothing();

private:
    // Owned by the test. The repository works on the fixture's database and must not outlive it.
    StorageFixture* m_fixture = nullptr;
    ViewRepository* m_repo = nullptr;
};

void TestViewRepository::init()
{
    Clock::setFixedNow(kNow);
    m_fixture = new StorageFixture;
    QVERIFY(m_fixture->open());
    m_repo = new ViewRepository(&m_fixture->database, nullptr);
}

void TestViewRepository::cleanup()
{
    // Reverse order of creation, because the repository holds a pointer to the fixture's database.
    delete m_repo;
    delete m_fixture;
    Clock::setFixedNow(std::nullopt);
}

void TestViewRepository::freshDatabaseHasBuiltInView()
{
    // Nothing has been inserted yet, so this row comes from opening the database.
    const QList<ViewDef> views = m_repo->getAll();
    QCOMPARE(views.size(), 1);
    QCOMPARE(views[0].id, QLatin1String(ViewDefaults::AllCalendarsId));
    QCOMPARE(views[0].name, QStringLiteral("All Calendars"));
    QVERIFY(views[0].is_default);
    QCOMPARE(views[0].calendar_ids, QStringLiteral("[]"));
    QCOMPARE(views[0].sync_status, QStringLiteral("synced"));
    QVERIFY(views[0].color.isNull());
    // SQLite's own column-default time reads as a valid UTC time.
    QVERIFY(views[0].created_at.isValid());
    QVERIFY(!views[0].deleted_at);
}

void TestViewRepository::defaultFirstThenOrderThenName()
{
    // The built-in view gives up its default flag, which leaves the view inserted next as the only
    // default.
    QVERIFY(m_fixture->exec(
        QStringLiteral("UPDATE calendar_views SET is_default = 0 WHERE id = 'all-calendars'")));
    // 99 is the highest sort_order here, so this view can come first only because of is_default.
    ViewDef last = makeView(QStringLiteral("default"), QStringLiteral("Default"), 99);
    last.is_default = true;
    QVERIFY(m_repo->insert(last));
    QVERIFY(m_repo->insert(makeView(QStringLiteral("b"), QStringLiteral("b"), 5)));
    QVERIFY(m_repo->insert(makeView(QStringLiteral("A"), QStringLiteral("A"), 5)));
    QVERIFY(m_repo->insert(makeView(QStringLiteral("gone"), QStringLiteral("a"), 1)));
    QVERIFY(m_repo->softDelete(QStringLiteral("gone")));
    // After the default comes sort_order: the built-in view has 0, and "A" and "b" share 5 and are
    // ordered by name.
    QCOMPARE(idsOf(m_repo->getAll()), QStringList({ "default", "all-calendars", "A", "b" }));
    // With tombstones included, "gone" takes its normal place: its 1 falls between 0 and 5.
    QCOMPARE(idsOf(m_repo->getAllIncludingDeleted()),
        QStringList({ "default", "all-calendars", "gone", "A", "b" }));
}

void TestViewRepository::insertStoresRecordAsIs()
{
    ViewDef view = makeView(QStringLiteral("v1"), QStringLiteral("Work"));
    view.color = QStringLiteral("#ff0000");
    view.calendar_ids = QStringLiteral("[\"c1\",\"c2\"]");
    // Not the default state, so reading it back proves that insert() doesn't force "pending".
    view.sync_status = QStringLiteral("synced");
    QSignalSpy changed(m_repo, &ViewRepository::viewsChanged);
    QVERIFY(m_repo->insert(view));
    QCOMPARE(changed.size(), 1);
    // Both times are kCreated, not the pinned clock, and are stored as UTC text ending in Z.
    // typeof() tells a real NULL from an empty text, which would print the same. The bars are the
    // separators between the columns.
    QCOMPARE(sqliteCli(m_fixture->path(),
                 QStringLiteral("SELECT calendar_ids, sync_status, created_at, updated_at, "
                                "typeof(deleted_at) FROM calendar_views WHERE id = 'v1';")),
        QStringLiteral("[\"c1\",\"c2\"]|synced|2024-01-02T03:04:05Z|2024-01-02T03:04:05Z|null"));
    const ViewDef read = *m_repo->getById(QStringLiteral("v1"));
    QCOMPARE(read.color, view.color);
    QCOMPARE(read.calendar_ids, view.calendar_ids);
    QCOMPARE(read.sync_status, view.sync_status);
    QCOMPARE(read.updated_at, kCreated);

    // The record's default sync state is "pending".
    QVERIFY(m_repo->insert(makeView(QStringLiteral("v2"), QStringLiteral("New"))));
    QCOMPARE(m_repo->getById(QStringLiteral("v2"))->sync_status, QStringLiteral("pending"));
}

void TestViewRepository::updateStampsTimeAndKeepsTombstone()
{
    QVERIFY(m_repo->insert(makeView(QStringLiteral("v1"), QStringLiteral("Work"))));
    QVERIFY(m_repo->softDelete(QStringLiteral("v1")));
    // Half a minute after the deletion, so the update's stamp and the deletion time can't be
    // confused.
    const QDateTime later = kNow.addSecs(30);
    Clock::setFixedNow(later);
    // getById() returns the view although it is deleted.
    ViewDef view = *m_repo->getById(QStringLiteral("v1"));
    view.name = QStringLiteral("Renamed");
    view.calendar_ids = QStringLiteral("[\"c9\"]");
    // softDelete() left the row pending. The update takes this value over as given, so callers
    // choose the sync state themselves.
    view.sync_status = QStringLiteral("synced");
    // This and the cleared deleted_at must have no effect: an update can neither change the
    // creation time nor bring a deleted view back.
    view.created_at = later;
    view.deleted_at.reset();
    QSignalSpy changed(m_repo, &ViewRepository::viewsChanged);
    QVERIFY(m_repo->update(view));
    QCOMPARE(changed.size(), 1);
    const ViewDef read = *m_repo->getById(QStringLiteral("v1"));
    QCOMPARE(read.name, QStringLiteral("Renamed"));
    QCOMPARE(read.calendar_ids, view.calendar_ids);
    QCOMPARE(read.sync_status, QStringLiteral("synced"));
    QCOMPARE(read.created_at, kCreated);
    QCOMPARE(read.updated_at, later);
    // Still the time of softDelete(), neither cleared nor moved to the update's time.
    QCOMPARE(read.deleted_at, std::optional<QDateTime>(kNow));

    // An id without a row is no failure.
    QVERIFY(m_repo->update(makeView(QStringLiteral("missing"), QStringLiteral("M"))));
    // The signal follows each successful statement, even one that matched no row.
    QCOMPARE(changed.size(), 2);
}

void TestViewRepository::reorderNumbersByTens()
{
    for (const char* id : { "v1", "v2", "v3" })
        QVERIFY(m_repo->insert(makeView(QString::fromLatin1(id), QString::fromLatin1(id))));
    // Starts all rows as synced, so a pending row afterwards is one that reorder() wrote.
    QVERIFY(m_fixture->exec(QStringLiteral("UPDATE calendar_views SET sync_status = 'synced'")));
    QSignalSpy changed(m_repo, &ViewRepository::viewsChanged);
    // Numbers follow the position in the list, starting at 10: v3 gets 10, v1 gets 20 and v2 gets
    // 30. The three updates share one signal.
    QVERIFY(m_repo->reorder({ QStringLiteral("v3"), QStringLiteral("v1"), QStringLiteral("v2") }));
    QCOMPARE(changed.size(), 1);
    // The inner query sorts by id, so the joined text has a fixed order. The built-in view isn't
    // in the list and must keep its number, state and time; that time was set when the database
    // was created, so it is read from the row for %1.
    QCOMPARE(sqliteCli(m_fixture->path(),
                 QStringLiteral("SELECT group_concat(id || '=' || sort_order || ' ' || sync_status "
                                "|| ' ' || updated_at, ', ') FROM (SELECT * FROM calendar_views "
                                "ORDER BY id);")),
        QStringLiteral("all-calendars=0 synced %1, v1=20 pending %2, v2=30 pending %2, "
                       "v3=10 pending %2")
            .arg(m_fixture
                     ->scalar(QStringLiteral(
                         "SELECT updated_at FROM calendar_views WHERE id = 'all-calendars'"))
                     .toString(),
                QStringLiteral("2024-05-06T08:30:00Z")));

    // An empty list succeeds without emitting anything.
    QVERIFY(m_repo->reorder({}));
    QCOMPARE(changed.size(), 1);
}

void TestViewRepository::softAndHardDelete()
{
    QVERIFY(m_repo->insert(makeView(QStringLiteral("v1"), QStringLiteral("Work"))));
    // Clears the pending state left by the insert, so the state checked below comes from
    // softDelete().
    QVERIFY(m_fixture->exec(QStringLiteral("UPDATE calendar_views SET sync_status = 'synced'")));
    QSignalSpy changed(m_repo, &ViewRepository::viewsChanged);
    QVERIFY(m_repo->softDelete(QStringLiteral("v1")));
    QCOMPARE(idsOf(m_repo->getAll()), QStringList({ "all-calendars" }));
    // The tombstone is hidden from getAll() but still found by id, with the deletion time in both
    // time columns.
    const ViewDef tombstone = *m_repo->getById(QStringLiteral("v1"));
    QCOMPARE(tombstone.deleted_at, std::optional<QDateTime>(kNow));
    QCOMPARE(tombstone.updated_at, kNow);
    QCOMPARE(tombstone.sync_status, QStringLiteral("pending"));

    QVERIFY(m_repo->hardDelete(QStringLiteral("v1")));
    QVERIFY(!m_repo->getById(QStringLiteral("v1")));
    QVERIFY(m_repo->hardDelete(QStringLiteral("missing")));
    // One soft and two hard deletes, the one for the missing id included.
    QCOMPARE(changed.size(), 3);
}

void TestViewRepository::failedWritesEmitNothing()
{
    QSignalSpy changed(m_repo, &ViewRepository::viewsChanged);
    // Constraints: times left unset, a taken id.
    ViewDef undated = makeView(QStringLiteral("v1"), QStringLiteral("Work"));
    // Only created_at is cleared. Here it makes the insert fail rather than being replaced by the
    // current time.
    undated.created_at = QDateTime();
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^ViewRepository::insert failed: NOT NULL")));
    QVERIFY(!m_repo->insert(undated));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^ViewRepository::insert failed: UNIQUE")));
    // The built-in view already holds this id in a new database.
    QVERIFY(!m_repo->insert(
        makeView(QLatin1String(ViewDefaults::AllCalendarsId), QStringLiteral("X"))));
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^ViewRepository::update failed: NOT NULL")));
    // A null name is stored as NULL. The id has to belong to an existing row, or the update would
    // match nothing and succeed.
    QVERIFY(!m_repo->update(makeView(QLatin1String(ViewDefaults::AllCalendarsId), QString())));
    // Only the built-in view is left, so the failed inserts added no row.
    QCOMPARE(m_repo->getAll().size(), 1);

    // With the connection closed, all five kinds of write must return false and stay silent.
    m_fixture->database.close();
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^ViewRepository::insert failed:")));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^ViewRepository::update failed:")));
    QVERIFY(!m_repo->insert(makeView(QStringLiteral("v2"), QStringLiteral("V"))));
    QVERIFY(!m_repo->update(makeView(QStringLiteral("v2"), QStringLiteral("V"))));
    // The list needs an id, since reorder() reports success for an empty one.
    QVERIFY(!m_repo->reorder({ QStringLiteral("v2") }));
    QVERIFY(!m_repo->softDelete(QStringLiteral("v2")));
    QVERIFY(!m_repo->hardDelete(QStringLiteral("v2")));
    QCOMPARE(changed.size(), 0);
    // Reading through the closed connection gives an empty list, although the built-in view is
    // still stored.
    QVERIFY(m_repo->getAll().isEmpty());
}

// Runs the slots under a QCoreApplication. The .moc include that follows supplies the meta-object
// code for the class above.
QTEST_GUILESS_MAIN(TestViewRepository)
#include "tst_viewrepository.moc"
