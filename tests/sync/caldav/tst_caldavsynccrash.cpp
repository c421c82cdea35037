#include "CalDavSyncTestSupport.h"
#include "support/RadicaleServer.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("wonder land");
constexpr int kEvents = 5000;
// Radicale reads 5,000 new items slowly, more so on a busy machine.
constexpr int kSlowMs = 400000;

// The child process: one run on the database at `path`, saying each step of
// the apply as it goes.
int pullChild(const QString& path, const QString& calendarId)
{
    Database database;
    if (!database.open(path))
        return 2;
    RepositoryHub hub(&database);
    const std::optional<Calendar> calendar = hub.calendars()->getById(calendarId);
    if (!calendar)
        return 3;
    CalDavSyncClient client(&hub);
    client.setTimeout(kSlowMs);
    QObject::connect(&client, &CalDavSyncClient::calendarSyncProgress, [](const QString&, int n) {
        std::printf("progress %d\n", n);
        std::fflush(stdout);
    });
    const SyncOutcome outcome = runSync(client, *calendar, kUser, kPassword, QString(), kSlowMs);
    return outcome.completed ? 0 : 4;
}

} // namespace

class TestCalDavSyncCrash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedDuringPullLeavesTheStoreWhole();
};

// A run killed with -9 while it stores 5,000 events leaves the database whole
// (the pull is one transaction), and the next run completes.
void TestCalDavSyncCrash::killedDuringPullLeavesTheStoreWhole()
{
    RadicaleServer radicale;
    radicale.addUser(kUser, kPassword);
    QVERIFY2(radicale.start(), qPrintable(radicale.output()));
    const QString url = radicale.url(QStringLiteral("/alice/bulk/")).toString();
    bool seeded = false;
    device({ QStringLiteral("bulk"), url, kUser, kPassword, QString::number(kEvents) }, &seeded);
    QVERIFY(seeded);
    SyncFixture fixture;
    QVERIFY(fixture.open(url));

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--pull-child"), fixture.store.path(), fixture.calendar.id });
    QVERIFY(child.waitForStarted());
    QByteArray said;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     said += child.readAllStandardOutput();
                     return said.contains("progress") || child.state() == QProcess::NotRunning;
                 },
                 kSlowMs),
        "the child never began to store the pull");
    QVERIFY2(child.state() == QProcess::Running,
        qPrintable(QString::fromUtf8(child.readAllStandardError().right(2000))));
    child.kill();
    QVERIFY(child.waitForFinished());

    QCOMPARE(sqliteCli(fixture.store.path(), QStringLiteral("PRAGMA integrity_check;")),
        QStringLiteral("ok"));
    QCOMPARE(sqliteCli(fixture.store.path(), QStringLiteral("SELECT count(*) FROM events;")),
        QStringLiteral("0"));

    CalDavSyncClient client(fixture.hub.get());
    client.setTimeout(kSlowMs);
    const SyncOutcome outcome
        = runSync(client, fixture.storedCalendar(), kUser, kPassword, QString(), kSlowMs);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QCOMPARE(outcome.count, kEvents);
    QCOMPARE(fixture.hub->events()->getByCalendar(fixture.calendar.id).size(), kEvents);
    QCOMPARE(outcome.progress.size(), kEvents / CalDavSyncClient::kProgressStep);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--pull-child") == 0)
        return pullChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestCalDavSyncCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_caldavsynccrash.moc"
