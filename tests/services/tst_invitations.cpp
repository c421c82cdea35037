#include "platform/StateHub.h"
#include "services/invitations/Service.h"
#include "storage/AccountRepository.h"
#include "storage/EventRepository.h"
#include "storage/StorageFixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A hub with the two stores the invitations follow.
class InvitationHub : public StateHub
{
public:
    explicit InvitationHub(Database* database)
    {
        m_database = database;
        m_accounts = new AccountRepository(database, this);
        m_events = new EventRepository(database, this);
    }
};

} // namespace

class TestInvitations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsEventAndAccountChanges();
};

void TestInvitations::followsEventAndAccountChanges()
{
    StorageFixture store;
    QVERIFY(store.open());
    QVERIFY(store.addCalendar(QStringLiteral("work")));
    InvitationHub hub(&store.database);
    Invitations::Service service(&hub, nullptr);
    QSignalSpy changed(&service, &Invitations::Service::invitationsChanged);

    Event event;
    event.id = QStringLiteral("e1");
    event.uid = event.id;
    event.calendar_id = QStringLiteral("work");
    event.title = QStringLiteral("Review");
    event.start_time = QDateTime(QDate(2024, 6, 1), QTime(9, 0), Qt::UTC);
    event.raw_icalendar = QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    QVERIFY(hub.events()->insert(event));
    QVERIFY(changed.wait(1000)); // after the store's coalescing
    QCOMPARE(changed.count(), 1);

    Account account;
    account.id = QStringLiteral("dav");
    account.name = QStringLiteral("Work");
    account.type = QStringLiteral("caldav");
    account.created_at = QDateTime(QDate(2024, 6, 1), QTime(9, 0), Qt::UTC);
    account.updated_at = account.created_at;
    QVERIFY(hub.accounts()->insert(account));
    QCOMPARE(changed.count(), 2);
}

QTEST_GUILESS_MAIN(TestInvitations)
#include "tst_invitations.moc"
