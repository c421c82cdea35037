#include "NotificationDaemonMock.h"
#include "app/FreedesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {

// A notification daemon inside the test process that holds its answer to
// Notify until released: the notifier can only get past notify() and on to
// the answer if it does not wait for the daemon.
class HoldingDaemon : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    using QObject::QObject;

    bool hasHeldCall() const { return m_held.type() == QDBusMessage::MethodCallMessage; }
    void release(quint32 id) { m_connection.send(m_held.createReply(QVariant::fromValue(id))); }
    void setConnection(const QDBusConnection& connection) { m_connection = connection; }

public Q_SLOTS:
    quint32 Notify(const QString&, quint32, const QString&, const QString&, const QString&,
        const QStringList&, const QVariantMap&, qint32)
    {
        setDelayedReply(true);
        m_held = message();
        return 0;
    }

private:
    QDBusMessage m_held;
    QDBusConnection m_connection { QString() };
};

// Emits the given signals until the spy sees one more emission (each round
// waits a little), since the notifier learns the id only when the answer to
// its call has come through the event loop.
bool emitUntilClicked(const std::function<void()>& emit, QSignalSpy& spy)
{
    const qsizetype before = spy.size();
    for (int round = 0; round < 100 && spy.size() == before; ++round) {
        emit();
        spy.wait(100);
    }
    return spy.size() > before;
}

} // namespace

class TestFreedesktopNotifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void absentServiceFailsTheCall();
    void serviceStartedOnDemand();
    void slowServiceNeverBlocks();
    void sendsTheNotifyCall();
    void activationReachesClicked();
    void bodyIsMarkupOnlyWhereTheServiceReadsIt_data();
    void bodyIsMarkupOnlyWhereTheServiceReadsIt();

private:
    NotificationDaemonMock m_mock;
};

void TestFreedesktopNotifier::initTestCase()
{
    QVERIFY(m_mock.startBus());
}

// Nobody owns the name and the bus cannot start anybody: the caller hears
// that the notification was not shown.
void TestFreedesktopNotifier::absentServiceFailsTheCall()
{
    FreedesktopNotifier notifier;
    QVERIFY(notifier.isAvailable());
    std::optional<bool> shown;
    notifier.notify("Summary", "Body", "event", QDate(2025, 3, 4), 15000,
        [&shown](bool taken) { shown = taken; });
    QTRY_VERIFY(shown.has_value());
    QVERIFY(!*shown);
}

// A desktop may start its notification service only for the first call.
void TestFreedesktopNotifier::serviceStartedOnDemand()
{
    QVERIFY(!m_mock.isDaemonRunning());
    QVERIFY(m_mock.installActivatableDaemon());
    const auto cleanup = qScopeGuard([this] { m_mock.removeActivatableDaemon(); });
    FreedesktopNotifier notifier;
    QVERIFY(notifier.isAvailable());
    QSignalSpy clicked(&notifier, &FreedesktopNotifier::clicked);
    std::optional<bool> shown;
    notifier.notify("Dentist", "Starting now (10:00)", "event-1", QDate(2025, 3, 4), 15000,
        [&shown](bool taken) { shown = taken; });
    QTRY_VERIFY_WITH_TIMEOUT(shown.has_value(), 20000);
    QVERIFY(*shown);
    QCOMPARE(m_mock.calls("Notify").size(), 1);
    // The signals of the daemon that the bus started reach the notifier.
    const auto invoke = [this] {
        m_mock.emitSignal("ActionInvoked", "us", { quint32(1), QString("default") });
    };
    QVERIFY(emitUntilClicked(invoke, clicked));
    QCOMPARE(clicked.first().at(0).toString(), QString("event-1"));
}

void TestFreedesktopNotifier::slowServiceNeverBlocks()
{
    QDBusConnection daemonBus = QDBusConnection::connectToBus(m_mock.busAddress(), "holding");
    const auto release = qScopeGuard([&daemonBus] {
        daemonBus.unregisterService(NotificationDaemonMock::kService);
        QDBusConnection::disconnectFromBus("holding");
    });
    QVERIFY(daemonBus.isConnected());
    HoldingDaemon daemon;
    daemon.setConnection(daemonBus);
    QVERIFY(daemonBus.registerObject(
        NotificationDaemonMock::kPath, &daemon, QDBusConnection::ExportAllSlots));
    QVERIFY(daemonBus.registerService(NotificationDaemonMock::kService));

    FreedesktopNotifier notifier;
    QVERIFY(notifier.isAvailable());
    QSignalSpy clicked(&notifier, &FreedesktopNotifier::clicked);
    notifier.notify("Dentist", "Starting now (15:00)", "event-7", QDate(2025, 3, 4), 15000);

    // Back from notify() with the call still unanswered.
    QTRY_VERIFY(daemon.hasHeldCall());
    daemon.release(42);
    const auto actionInvoked = [&daemonBus] {
        QDBusMessage signal = QDBusMessage::createSignal(
            NotificationDaemonMock::kPath, NotificationDaemonMock::kService, "ActionInvoked");
        signal << quint32(42) << QString("default");
        daemonBus.send(signal);
    };
    QVERIFY(emitUntilClicked(actionInvoked, clicked));
    QCOMPARE(clicked.first().at(0).toString(), QString("event-7"));
    QCOMPARE(clicked.first().at(1).toDate(), QDate(2025, 3, 4));
}

void TestFreedesktopNotifier::sendsTheNotifyCall()
{
    QVERIFY(m_mock.startDaemon());
    FreedesktopNotifier notifier;
    QVERIFY(notifier.isAvailable());
    notifier.notify(
        "Dentist", "In 10 minutes (09:50) · Main St", "event-1", QDate(2025, 3, 4), 15000);

    QList<QVariantList> calls;
    QTRY_COMPARE((calls = m_mock.calls("Notify")).size(), 1);
    const QVariantList& args = calls.first();
    QCOMPARE(args.size(), 8);
    QCOMPARE(args.at(0), QVariant(QString("Orvessa Calendar")));
    QCOMPARE(args.at(1).metaType(), QMetaType::fromType<quint32>()); // D-Bus u
    QCOMPARE(args.at(1).toUInt(), 0u);
    QCOMPARE(args.at(2), QVariant(QString("orvessa-calendar")));
    QCOMPARE(args.at(3), QVariant(QString("Dentist")));
    QCOMPARE(args.at(4), QVariant(QString("In 10 minutes (09:50) · Main St")));
    QCOMPARE(args.at(5).toStringList(), QStringList({ "default", "Open" }));
    const QVariantMap hints = args.at(6).toMap();
    QCOMPARE(hints.size(), 2);
    QCOMPARE(hints.value("desktop-entry"), QVariant(QString("orvessa-calendar")));
    QCOMPARE(hints.value("urgency").metaType(), QMetaType::fromType<uchar>()); // D-Bus y
    QCOMPARE(hints.value("urgency").toInt(), 1);
    QCOMPARE(args.at(7).metaType(), QMetaType::fromType<qint32>()); // D-Bus i
    QCOMPARE(args.at(7).toInt(), 15000);
}

void TestFreedesktopNotifier::activationReachesClicked()
{
    QVERIFY(m_mock.startDaemon());
    FreedesktopNotifier notifier;
    QVERIFY(notifier.isAvailable());
    QSignalSpy clicked(&notifier, &FreedesktopNotifier::clicked);
    const QDate date(2025, 3, 4);
    notifier.notify("Dentist", "Starting now (10:00)", "event-1", date, 15000); // id 1
    notifier.notify("Buy milk", "Due today", QString(), date, 15000); // id 2: a task
    notifier.notify("Standup", "Starting now (11:00)", "event-3", date.addDays(1), 15000); // id 3
    QTRY_COMPARE(m_mock.calls("Notify").size(), 3);

    const auto invoke = [this](quint32 id) {
        m_mock.emitSignal("ActionInvoked", "us", { id, QString("default") });
    };
    // The task's notification, another program's and then the event's.
    QVERIFY(emitUntilClicked([&] { invoke(2), invoke(999), invoke(1); }, clicked));
    for (const QVariantList& click : std::as_const(clicked))
        QCOMPARE(click, QVariantList({ QString("event-1"), date }));

    // A closed notification no longer opens its event; the others still do.
    m_mock.emitSignal("NotificationClosed", "uu", { quint32(1), quint32(2) });
    clicked.clear();
    QVERIFY(emitUntilClicked([&] { invoke(1), invoke(3); }, clicked));
    for (const QVariantList& click : std::as_const(clicked))
        QCOMPARE(click, QVariantList({ QString("event-3"), date.addDays(1) }));
}

// A server's location or title in the body is escaped for a service that
// reads the body as markup, so it shows no link or image and a bare "&"
// breaks nothing; for any other service it goes as it is.
void TestFreedesktopNotifier::bodyIsMarkupOnlyWhereTheServiceReadsIt_data()
{
    QTest::addColumn<QString>("capabilities");
    QTest::addColumn<QString>("body");
    const QString hostile = QStringLiteral(
        "In 10 minutes (09:50) · <a href=\"https://evil.example/\">Tom & Jerry's</a>"
        "<img src=\"file:///dev/zero\"/>");
    QTest::newRow("body-markup")
        << QStringLiteral("body body-markup")
        << QStringLiteral("In 10 minutes (09:50) · &lt;a href=&quot;https://evil.example/&quot;"
                          "&gt;Tom &amp; Jerry's&lt;/a&gt;&lt;img src=&quot;file:///dev/zero&quot;"
                          "/&gt;");
    QTest::newRow("plain body") << QStringLiteral("body") << hostile;
}

void TestFreedesktopNotifier::bodyIsMarkupOnlyWhereTheServiceReadsIt()
{
    QFETCH(QString, capabilities);
    QFETCH(QString, body);
    QVERIFY(m_mock.startDaemon(capabilities));
    FreedesktopNotifier notifier;
    notifier.notify(QStringLiteral("<b>Dentist</b>"),
        QStringLiteral("In 10 minutes (09:50) · <a href=\"https://evil.example/\">Tom & "
                       "Jerry's</a><img src=\"file:///dev/zero\"/>"),
        QStringLiteral("event-1"), QDate(2025, 3, 4), 15000);
    QList<QVariantList> calls;
    QTRY_COMPARE((calls = m_mock.calls("Notify")).size(), 1);
    QCOMPARE(calls.first().at(3).toString(), QStringLiteral("<b>Dentist</b>")); // never markup
    QCOMPARE(calls.first().at(4).toString(), body);
}

QTEST_GUILESS_MAIN(TestFreedesktopNotifier)
#include "tst_freedesktopnotifier.moc"
