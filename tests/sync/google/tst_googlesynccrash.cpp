#include "GoogleSyncTestSupport.h"
#include "support/StandStill.h"

#include <QCoreApplication>

namespace {

constexpr int kEvents = 5000;
// The child stands still here, inside a step's transaction, until killed.
constexpr int kKilledAt = kEvents / 2;

// The child process: one run on the database at `path`, against the
// parent's fake Google at `api`.
int pullChild(const QString& path, const QString& calendarId, const QString& api)
{
    Database database;
    if (!database.open(path))
        return 2;
    RepositoryHub hub(&database);
    const std::optional<Calendar> calendar = hub.calendars()->getById(calendarId);
    if (!calendar)
        return 3;
    if (!StandStill::prepare(database,
            { QStringLiteral("CREATE TEMP TRIGGER stop_here AFTER INSERT ON events "
                             "WHEN (SELECT count(*) FROM events) = %1 "
                             "BEGIN SELECT stand_still(); END")
                    .arg(kKilledAt) }))
        return 4;
    MemorySecretStore secrets;
    ProviderConfig config;
    config.clientId = QStringLiteral("client");
    config.clientSecret = QStringLiteral("secret");
    config.apiBase = config.tokenBase = api;
    config.tokenStoreAppId = kTokenStoreId;
    config.requestTimeoutMs = 60000;
    Google::AuthService::configure(config);
    Google::AuthService::storeTokens(calendar->account_id,
        { QStringLiteral("access-0"), QStringLiteral("refresh-1"),
            QDateTime::currentDateTimeUtc().addSecs(3600) });
    Google::SyncClient client(&hub);
    const RunOutcome outcome = runGoogle(client, *calendar, std::numeric_limits<int>::max());
    return outcome.completed ? 0 : 5;
}

} // namespace

class TestGoogleSyncCrash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedDuringTheApplyLeavesTheStoreWhole();
};

// A run killed with -9 halfway through storing 5,000 events leaves the
// database whole: every step is one transaction, a partial apply holds no
// event twice and keeps the cursor it started from, and the next run
// completes it.
void TestGoogleSyncCrash::killedDuringTheApplyLeavesTheStoreWhole()
{
    GoogleFixture fixture;
    QVERIFY(fixture.open());
    // A first run stores a cursor; the 5,000 events come in after it.
    fixture.google.put(kSelf, googleEvent("Before", QDateTime(QDate(2023, 12, 1), QTime(9, 0))));
    {
        Google::SyncClient first(fixture.hub.get());
        QVERIFY(runGoogle(first, fixture.storedCalendar()).completed);
    }
    const QString cursor = fixture.storedCalendar().sync_token;
    QVERIFY(!cursor.isEmpty());
    fixture.google.seed(kSelf, kEvents);
    // One process writes a store at a time: the child, while it runs.
    fixture.store.database.close();

    QProcess child;
    QString why;
    QVERIFY2(StandStill::start(child,
                 { QStringLiteral("--pull-child"), fixture.store.path(), fixture.calendar.id,
                     fixture.google.apiBase() },
                 &why),
        qPrintable(why));
    child.kill();
    QVERIFY(child.waitForFinished(-1));
    QVERIFY(fixture.store.database.open(fixture.store.path()));
    QVERIFY(fixture.store.database.previousRunEndedUncleanly());

    const QString path = fixture.store.path();
    QCOMPARE(sqliteCli(path, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    const int partial = sqliteCli(path, QStringLiteral("SELECT count(*) FROM events;")).toInt();
    QVERIFY(partial > 0 && partial < kKilledAt);
    QCOMPARE(
        sqliteCli(path, QStringLiteral("SELECT count(DISTINCT provider_event_id) FROM events;"))
            .toInt(),
        partial);
    QCOMPARE(fixture.storedCalendar().sync_token, cursor);

    Google::SyncClient client(fixture.hub.get());
    const RunOutcome outcome = runGoogle(client, fixture.storedCalendar(), 300000);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QCOMPARE(outcome.count, kEvents);
    QCOMPARE(fixture.hub->events()->getByCalendar(fixture.calendar.id).size(), kEvents + 1);
    QVERIFY(fixture.storedCalendar().sync_token != cursor);
    QCOMPARE(sqliteCli(path, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--pull-child") == 0)
        return pullChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
            QString::fromLocal8Bit(argv[4]));
    TestGoogleSyncCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_googlesynccrash.moc"
