#include "MicrosoftSyncTestSupport.h"
#include "support/StandStill.h"

#include <QCoreApplication>

namespace {

constexpr int kEvents = 5000;
constexpr int kNoDeadline = std::numeric_limits<int>::max();
// The child stands still here, inside a step's transaction, until killed.
constexpr int kKilledAt = kEvents / 2;

// The child process: one run of the calendar on the database at `path`,
// against the fake Graph at `base`, until it is killed.
int syncChild(const QString& path, const QString& calendarId, const QString& base)
{
    MemorySecretStore secrets;
    ProviderConfig config;
    config.clientId = QStringLiteral("client");
    config.signInBase = config.tokenBase = config.apiBase = base;
    config.tokenStoreAppId = kTokenStoreId;
    config.requestTimeoutMs = 600000;
    Microsoft::AuthService::configure(config);
    Database database;
    if (!database.open(path))
        return 2;
    // Counted by a temporary table, not by scanning the events at each update.
    if (!StandStill::prepare(database,
            {
                QStringLiteral("CREATE TEMP TABLE renamed_rows (n INTEGER)"),
                QStringLiteral("INSERT INTO renamed_rows VALUES (0)"),
                QStringLiteral(
                    "CREATE TEMP TRIGGER count_renamed AFTER UPDATE ON events "
                    "WHEN NEW.title LIKE '%, again' BEGIN UPDATE renamed_rows SET n = n + 1; END"),
                QStringLiteral("CREATE TEMP TRIGGER stop_here AFTER UPDATE ON renamed_rows "
                               "WHEN NEW.n = %1 BEGIN SELECT stand_still(); END")
                    .arg(kKilledAt),
            }))
        return 5;
    RepositoryHub hub(&database);
    const std::optional<Calendar> calendar = hub.calendars()->getById(calendarId);
    if (!calendar)
        return 3;
    Microsoft::AuthService::storeTokens(calendar->account_id,
        { QStringLiteral("access-0"), QStringLiteral("refresh-1"), Clock::now().addSecs(3600) });
    Microsoft::SyncClient client(&hub);
    const RunOutcome outcome = runMicrosoft(client, *calendar, kNoDeadline);
    return outcome.completed ? 0 : 4;
}

int renamed(const QString& path)
{
    return sqliteCli(
        path, QStringLiteral("SELECT count(*) FROM events WHERE title LIKE '%, again';"))
        .toInt();
}

} // namespace

class TestMicrosoftSyncCrash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedDuringTheApplyLeavesTheStoreWhole();
};

// A run killed with -9 while it stores a round of 5,000 changed events
// leaves the database whole: every step of the apply is one transaction, the
// delta link of the round before stays (it is stored with the last step), and
// the next run brings the rest. No step here has a deadline of its own: a busy
// machine is slow, ctest's timeout ends a run that hangs.
void TestMicrosoftSyncCrash::killedDuringTheApplyLeavesTheStoreWhole()
{
    MicrosoftFixture fixture;
    QVERIFY(fixture.open());
    const QDateTime first = Clock::now().addMonths(-5);
    QStringList ids;
    for (int i = 0; i < kEvents; ++i)
        ids << fixture.graph
                   .createEvent(kGraphCalendar,
                       graphEvent(QStringLiteral("Event %1").arg(i), first.addSecs(3600 * 3 * i)))
                   .value("id")
                   .toString();
    Microsoft::SyncClient client(fixture.hub.get());
    RunOutcome outcome = runMicrosoft(client, fixture.calendar, kNoDeadline);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QCOMPARE(fixture.hub->events()->getByCalendar(fixture.calendar.id).size(), kEvents);
    const QString cursor = fixture.storedCalendar().delta_sync_token;
    QVERIFY(!cursor.isEmpty());

    for (int i = 0; i < kEvents; ++i)
        fixture.graph.updateEvent(
            ids[i], { { "subject", QStringLiteral("Event %1, again").arg(i) } });
    // One process writes a store at a time: the child, while it runs.
    fixture.store.database.close();
    QProcess child;
    QString why;
    // Killed inside a step once part of the round is stored.
    QVERIFY2(StandStill::start(child,
                 { QStringLiteral("--sync-child"), fixture.store.path(), fixture.calendar.id,
                     fixture.graph.base() },
                 &why),
        qPrintable(why));
    child.kill();
    QVERIFY(child.waitForFinished(-1));
    QVERIFY(fixture.store.database.open(fixture.store.path()));

    QCOMPARE(sqliteCli(fixture.store.path(), QStringLiteral("PRAGMA integrity_check;")),
        QStringLiteral("ok"));
    const int partial = renamed(fixture.store.path());
    QVERIFY2(partial > 0 && partial < kKilledAt, qPrintable(QString::number(partial)));
    QCOMPARE(
        sqliteCli(fixture.store.path(), QStringLiteral("SELECT count(*) FROM events;")).toInt(),
        kEvents);
    QCOMPARE(fixture.storedCalendar().delta_sync_token, cursor);

    outcome = runMicrosoft(client, fixture.storedCalendar(), kNoDeadline);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QCOMPARE(outcome.count, kEvents);
    QCOMPARE(renamed(fixture.store.path()), kEvents);
    QCOMPARE(fixture.hub->events()->getByCalendar(fixture.calendar.id).size(), kEvents);
    QVERIFY(fixture.storedCalendar().delta_sync_token != cursor);
    QCOMPARE(sqliteCli(fixture.store.path(), QStringLiteral("PRAGMA integrity_check;")),
        QStringLiteral("ok"));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--sync-child") == 0)
        return syncChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
            QString::fromLocal8Bit(argv[4]));
    TestMicrosoftSyncCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_microsoftsynccrash.moc"
