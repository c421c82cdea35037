/*
 * Runs ConflictResolutionService against an EventRepository on a database that is opened afresh
 * for each test function and each data row. A test takes the stored row "e1", derives a differing
 * server copy from it and hands both to recordConflict(). It then resolves or clears the conflict
 * and checks three things: the list of open conflicts, the number of conflictsChanged signals, and
 * the row left in the store. The clock is fixed throughout, so detection times can be compared
 * exactly.
 */
#include "model/Clock.h"
#include "platform/StateHub.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/StorageFixture.h"
#include "sync/cloud/ConflictResolutionService.h"

#include <QSignalSpy>
#include <QTest>

using Sync::ConflictResolution;
using Sync::ConflictResolutionService;

namespace {

// Starting time for the fixed clock; tests step forward from it with addSecs() to tell an earlier
// moment from a later one.
const QDateTime kRecordedAt(QDate(2024, 5, 15), QTime(10, 0), Qt::UTC);

// A hub with just the database and the event store.
class EventHub : public StateHub
{
public:
    // The database is borrowed from the StorageFixture, so the fixture has to outlive this hub.
    explicit EventHub(Database* database)
    {
        m_database = database;
        m_events = new EventRepository(database, this);
    }
};

// Title, etag, sequence and sync_status differ from what serverVersion() sets, so a test can read
// off the stored row which side won. The quotes are part of the etag value.
Event localEvent(const QString& id)
{
    Event event;
    event.id = id;
    event.uid = id;
    event.calendar_id = QStringLiteral("cloud");
    event.title = QStringLiteral("Local title");
    event.start_time = QDateTime(QDate(2024, 6, 1), QTime(9, 0), Qt::UTC);
    event.end_time = event.start_time.addSecs(3600);
    event.raw_icalendar = QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    event.etag = QStringLiteral("\"local\"");
    event.sequence = 2;
    event.sync_status = QStringLiteral("pending");
    return event;
}

// Starts as a copy, so uid, calendar and times match the local event and only the overwritten
// fields conflict. The sequence is 3 against the local 2.
Event serverVersion(const Event& local)
{
    Event server = local;
    server.id.clear(); // the service puts the local id back
    server.title = QStringLiteral("Server title");
    server.etag = QStringLiteral("\"server\"");
    server.sequence = 3;
    server.sync_status = QStringLiteral("synced");
    return server;
}

} // namespace

class TestConflictResolutionService : public QObject
{
    Q_OBJECT

private:
    // Declared before the hub: members are destroyed in reverse order, so the hub goes before the
    // database it points to.
    std::unique_ptr<StorageFixture> m_store;
    std::unique_ptr<EventHub> m_hub;

    // The row as stored, after the pull's write.
    Event stored(const QString& id) { return m_hub->events()->getById(id).value_or(Event()); }

private Q_SLOTS:
    void init();
    void cleanup();
    void recordsOncePerLocalEvent();
    void unknownIdChangesNothing();
    void resolve_data();
    void resolve();
    void keepLocalKeepsALaterLocalEdit();
    void clearAll();
};

// The calendar is added before the event that names it in calendar_id. If a QVERIFY fails here, Qt
// Test does not run the test function itself.
void TestConflictResolutionService::init()
{
    Clock::setFixedNow(kRecordedAt);
    m_store = std::make_unique<StorageFixture>();
    QVERIFY(m_store->open());
    QVERIFY(m_store->addCalendar(QStringLiteral("cloud")));
    m_hub = std::make_unique<EventHub>(&m_store->database);
    QVERIFY(m_hub->events()->insert(localEvent(QStringLiteral("e1"))));
}

// The hub holds a pointer into the store, so it is dropped first. Passing nullopt ends the fixed
// time, so it does not leak past the test.
void TestConflictResolutionService::cleanup()
{
    m_hub.reset();
    m_store.reset();
    Clock::setFixedNow(std::nullopt);
}

// Three calls give two conflicts and two signals, because the second one for "e1" is ignored. "e2"
// is not inserted into the store, so recording does not depend on a stored row.
void TestConflictResolutionService::recordsOncePerLocalEvent()
{
    ConflictResolutionService service(m_hub.get(), nullptr);
    QSignalSpy changed(&service, &ConflictResolutionService::conflictsChanged);
    const Event first = stored(QStringLiteral("e1"));
    service.recordConflict(first, serverVersion(first));

    // One minute on: had the repeat replaced the first entry, detectedAt would read 10:01 instead
    // of 10:00 and the title would be "Changed again".
    Clock::setFixedNow(kRecordedAt.addSecs(60));
    Event again = first;
    again.title = QStringLiteral("Changed again");
    service.recordConflict(again, serverVersion(again));
    Event other = localEvent(QStringLiteral("e2"));
    service.recordConflict(other, serverVersion(other));

    QCOMPARE(changed.count(), 2);
    const auto conflicts = service.conflicts();
    QCOMPARE(conflicts.size(), 2);
    QCOMPARE(conflicts.at(0).localEvent.id, QStringLiteral("e1"));
    QCOMPARE(conflicts.at(0).localEvent.title, QStringLiteral("Local title"));
    QCOMPARE(conflicts.at(0).detectedAt, kRecordedAt);
    QCOMPARE(conflicts.at(1).localEvent.id, QStringLiteral("e2"));
    // Ids must be non-empty and without the braces that QUuid::toString() adds by default.
    QVERIFY(!conflicts.at(0).id.isEmpty() && !conflicts.at(0).id.contains(u'{'));
    QVERIFY(conflicts.at(0).id != conflicts.at(1).id);
}

void TestConflictResolutionService::unknownIdChangesNothing()
{
    ConflictResolutionService service(m_hub.get(), nullptr);
    const Event local = stored(QStringLiteral("e1"));
    service.recordConflict(local, serverVersion(local));
    // Attached after the conflict is recorded, so the expected count of 0 covers resolve() alone.
    QSignalSpy changed(&service, &ConflictResolutionService::conflictsChanged);
    service.resolve(QStringLiteral("no-such-conflict"), ConflictResolution::KeepServer);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(service.conflicts().size(), 1);
    QCOMPARE(stored(QStringLiteral("e1")).title, QStringLiteral("Local title"));
}

// Each row names a choice and the title, etag and sync status the stored event must have
// afterwards.
void TestConflictResolutionService::resolve_data()
{
    QTest::addColumn<ConflictResolution>("choice");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("etag");
    QTest::addColumn<QString>("syncStatus");

    // The local version goes up over the server's copy: with its etag.
    QTest::newRow("keep local") << ConflictResolution::KeepLocal << "Local title"
                                << "\"server\""
                                << "pending";
    // The row takes all three values from the server copy; "synced" means no local change is left
    // pending.
    QTest::newRow("keep server") << ConflictResolution::KeepServer << "Server title"
                                 << "\"server\""
                                 << "synced";
    // Skipping leaves the row as it was, yet resolve() still expects the conflict to leave the
    // list and one signal to be sent.
    QTest::newRow("skip") << ConflictResolution::Skip << "Local title"
                          << "\"local\""
                          << "pending";
}

void TestConflictResolutionService::resolve()
{
    QFETCH(ConflictResolution, choice);
    QFETCH(QString, title);
    QFETCH(QString, etag);
    QFETCH(QString, syncStatus);

    ConflictResolutionService service(m_hub.get(), nullptr);
    const Event local = stored(QStringLiteral("e1"));
    service.recordConflict(local, serverVersion(local));
    QSignalSpy changed(&service, &ConflictResolutionService::conflictsChanged);

    // The service makes up the conflict id, so it is read back from the list.
    service.resolve(service.conflicts().first().id, choice);
    QCOMPARE(changed.count(), 1);
    QVERIFY(service.conflicts().isEmpty());
    // Looking up "e1" also shows that the server copy, whose id was cleared, was written under the
    // local id. A missing row would come back as a default Event and fail the title comparison.
    const Event row = stored(QStringLiteral("e1"));
    QCOMPARE(row.title, title);
    QCOMPARE(row.etag, etag);
    QCOMPARE(row.sync_status, syncStatus);
    QCOMPARE(row.calendar_id, QStringLiteral("cloud"));
}

// The conflict was recorded with the title "Local title", but the row changes before it is
// resolved. Keeping the local version has to mean the row as it is now; writing back the recorded
// copy would lose the later edit.
void TestConflictResolutionService::keepLocalKeepsALaterLocalEdit()
{
    ConflictResolutionService service(m_hub.get(), nullptr);
    const Event local = stored(QStringLiteral("e1"));
    service.recordConflict(local, serverVersion(local));

    Clock::setFixedNow(kRecordedAt.addSecs(120));
    Event edited = local;
    edited.title = QStringLiteral("Edited after the pull");
    // Raises the sequence from 2 to 3, the same number the server copy carries.
    edited.sequence = local.sequence + 1;
    QVERIFY(m_hub->events()->update(edited));

    service.resolve(service.conflicts().first().id, ConflictResolution::KeepLocal);
    const Event row = stored(QStringLiteral("e1"));
    QCOMPARE(row.title, QStringLiteral("Edited after the pull"));
    QCOMPARE(row.sync_status, QStringLiteral("pending"));
}

// Clearing an empty list sends no signal. After that, one signal comes from recording and one from
// clearing, which makes 2, and the stored event stays untouched.
void TestConflictResolutionService::clearAll()
{
    ConflictResolutionService service(m_hub.get(), nullptr);
    QSignalSpy changed(&service, &ConflictResolutionService::conflictsChanged);
    service.clearAll();
    QCOMPARE(changed.count(), 0);

    const Event local = stored(QStringLiteral("e1"));
    service.recordConflict(local, serverVersion(local));
    service.clearAll();
    QCOMPARE(changed.count(), 2);
    QVERIFY(service.conflicts().isEmpty());
    QCOMPARE(stored(QStringLiteral("e1")).title, QStringLiteral("Local title"));
}

QTEST_GUILESS_MAIN(TestConflictResolutionService)
#include "tst_conflictresolutionservice.moc"
