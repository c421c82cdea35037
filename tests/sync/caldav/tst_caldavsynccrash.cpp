#include "CalDavSyncTestSupport.h"
#include "support/RadicaleServer.h"
#include "sync/caldav/CalDavEventApply.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("wonder land");
constexpr int kEvents = 5000;
// The child stops here, in the middle of a step's transaction, until killed.
constexpr int kKilledAt = kEvents / 2;
// Every tenth event is a series, whose span the killed run had not derived yet.
constexpr int kSeriesEvery = 10;
// Where the bulk events lie.
const QDateTime kBulkFrom(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
const QDateTime kBulkTo(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);

QStringList sortedIds(const QList<Event>& events)
{
    QStringList ids;
    for (const Event& event : events)
        ids.append(event.id);
    ids.sort();
    ids.removeDuplicates();
    return ids;
}

// The live rows that no range read would find: neither spanned nor queued.
int unfound(const QString& path)
{
    return sqliteCli(path,
        QStringLiteral("SELECT count(*) FROM events e WHERE deleted_at IS NULL "
                       "AND rowid NOT IN (SELECT span_id FROM event_spans) "
                       "AND rowid NOT IN (SELECT span_id FROM series_spans) "
                       "AND rowid NOT IN (SELECT event_rowid FROM event_span_queue);"))
        .toInt();
}

// The child process: one run on the database at `path`, saying each step of
// the apply as it goes and standing still at kKilledAt.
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
    client.setTimeout(kNoDeadline);
    QObject::connect(&client, &CalDavSyncClient::calendarSyncProgress, [](const QString&, int n) {
        std::printf("progress %d\n", n);
        std::fflush(stdout);
        while (n == kKilledAt)
            QThread::sleep(60);
    });
    const SyncOutcome outcome
        = runSync(client, *calendar, kUser, kPassword, QString(), kNoDeadline);
    return outcome.completed ? 0 : 4;
}

} // namespace

class TestCalDavSyncCrash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedDuringPullLeavesTheStoreWhole();
};

// A run killed with -9 halfway through storing 5,000 events (a tenth of
// them series) leaves the database whole:
// every step of the pull is one transaction, a partial pull holds no event
// twice, every event it stored is found by range reads, and it leaves no change tag (not even an
// earlier run's), so the next run, in a new process, reads the calendar again and completes it; it
// keeps the server's tag. No step
// here has a deadline of its own: a busy machine is slow, ctest's timeout
// ends a run that hangs.
void TestCalDavSyncCrash::killedDuringPullLeavesTheStoreWhole()
{
    RadicaleServer radicale;
    radicale.addUser(kUser, kPassword);
    QVERIFY2(radicale.start(), qPrintable(radicale.output()));
    const QString url = radicale.url(QStringLiteral("/alice/bulk/")).toString();
    bool seeded = false;
    device({ QStringLiteral("bulk"), url, kUser, kPassword, QString::number(kEvents),
               QString::number(kSeriesEvery) },
        &seeded);
    QVERIFY(seeded);
    SyncFixture fixture;
    QVERIFY(fixture.open(url));
    // The tag of an earlier run, which the first step of this one forgets.
    Calendar earlier = fixture.storedCalendar();
    earlier.ctag = QStringLiteral("tag of an earlier run");
    QVERIFY(fixture.hub->calendars()->update(earlier));
    // One process writes a store at a time: the child, while it runs.
    fixture.store.database.close();

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--pull-child"), fixture.store.path(), fixture.calendar.id });
    QVERIFY(child.waitForStarted());
    const QByteArray stopped = QByteArray("progress ") + QByteArray::number(kKilledAt) + '\n';
    QByteArray said;
    QVERIFY(QTest::qWaitFor(
        [&] {
            said += child.readAllStandardOutput();
            return said.contains(stopped) || child.state() == QProcess::NotRunning;
        },
        kNoDeadline));
    QVERIFY2(child.state() == QProcess::Running,
        qPrintable(QString::fromUtf8(child.readAllStandardError().right(2000))));
    child.kill();
    QVERIFY(child.waitForFinished(-1));
    // The lock the killed child held is taken over, and says how it ended.
    QVERIFY(fixture.store.database.open(fixture.store.path()));
    QVERIFY(fixture.store.database.runMigrations());
    QVERIFY(fixture.store.database.previousRunEndedUncleanly());

    QCOMPARE(sqliteCli(fixture.store.path(), QStringLiteral("PRAGMA integrity_check;")),
        QStringLiteral("ok"));
    const int partial
        = sqliteCli(fixture.store.path(), QStringLiteral("SELECT count(*) FROM events;")).toInt();
    QVERIFY(partial < kEvents);
    QCOMPARE(
        sqliteCli(fixture.store.path(), QStringLiteral("SELECT count(DISTINCT uid) FROM events;"))
            .toInt(),
        partial);
    QVERIFY(fixture.storedCalendar().ctag.isEmpty());
    // The next start shows every event stored: its series wait in the queue
    // and are read in every range until their spans are derived.
    QVERIFY(
        sqliteCli(fixture.store.path(), QStringLiteral("SELECT count(*) FROM event_span_queue;"))
            .toInt()
        > 0);
    QCOMPARE(unfound(fixture.store.path()), 0);
    const QStringList stored = sortedIds(fixture.hub->events()->getByCalendar(fixture.calendar.id));
    QCOMPARE(stored.size(), partial);
    QCOMPARE(sortedIds(fixture.hub->events()->getInRange(kBulkFrom, kBulkTo, {})), stored);

    CalDavSyncClient client(fixture.hub.get());
    client.setTimeout(kNoDeadline);
    const SyncOutcome outcome
        = runSync(client, fixture.storedCalendar(), kUser, kPassword, QString(), kNoDeadline);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    // The rows the killed run stored carry their etags: the restart reads
    // the rest.
    QCOMPARE(outcome.count, kEvents - partial);
    QCOMPARE(fixture.hub->events()->getByCalendar(fixture.calendar.id).size(), kEvents);
    QCOMPARE(outcome.progress.size(), (kEvents - partial) / CalDavEventApply::kProgressStep);
    QVERIFY(!fixture.storedCalendar().ctag.isEmpty());
    QCOMPARE(sqliteCli(fixture.store.path(), QStringLiteral("PRAGMA integrity_check;")),
        QStringLiteral("ok"));
    QCOMPARE(unfound(fixture.store.path()), 0);
    QCOMPARE(fixture.hub->events()->getInRange(kBulkFrom, kBulkTo, {}).size(), kEvents);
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
