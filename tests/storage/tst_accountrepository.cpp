#include "model/Clock.h"
#include "storage/AccountRepository.h"
#include "storage/StorageFixture.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

const QDateTime kNow(QDate(2024, 5, 6), QTime(8, 30), Qt::UTC);
const QString kServer = QStringLiteral("https://dav.example.test/");

Account makeAccount(const QString& id, const QString& type = QStringLiteral("caldav"),
    const QString& username = QStringLiteral("ann"), const QString& server = kServer,
    const QDateTime& created = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC))
{
    Account account;
    account.id = id;
    account.name = id;
    account.type = type;
    account.username = username;
    account.server_url = server;
    account.created_at = created;
    account.updated_at = created;
    return account;
}

} // namespace

class TestAccountRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.info=false")); }
    void init();
    void cleanup();
    void canonicalUrl_data();
    void canonicalUrl();
    void sameCanonicalIdentity_data();
    void sameCanonicalIdentity();
    void findByCanonicalIdentity();
    void roundTripAndUpdate();
    void reorderNumbersByTens();
    void removeCascadesAndLeavesTombstone();
    void removeIsAllOrNothing();
    void dedupMergesIntoOlderAccount();
    void dedupMovesPendingRowsFirst();
    void dedupIsAllOrNothingPerAccount();
    void dedupLeavesOthersAlone_data();
    void dedupLeavesOthersAlone();
    void failedWritesEmitNothing();

private:
    bool addCalendar(const QString& id, const QString& accountId, const QString& url,
        const QVariant& deletedAt = {});
    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        return m_fixture->scalar(sql, values);
    }

    StorageFixture* m_fixture = nullptr;
    AccountRepository* m_repo = nullptr;
};

void TestAccountRepository::init()
{
    Clock::setFixedNow(kNow);
    m_fixture = new StorageFixture;
    QVERIFY(m_fixture->open());
    m_repo = new AccountRepository(&m_fixture->database, nullptr);
}

void TestAccountRepository::cleanup()
{
    delete m_repo;
    delete m_fixture;
    Clock::setFixedNow(std::nullopt);
}

bool TestAccountRepository::addCalendar(
    const QString& id, const QString& accountId, const QString& url, const QVariant& deletedAt)
{
    return m_fixture->exec(QStringLiteral("INSERT INTO calendars (id, account_id, url, name, "
                                          "deleted_at) VALUES (?, ?, ?, ?, ?)"),
        { id, accountId, url, id,
            deletedAt.isValid() ? deletedAt : QVariant(QMetaType::fromType<QString>()) });
}

void TestAccountRepository::canonicalUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("canonical");
    QTest::newRow("scheme and host lower case") << "HTTPS://DAV.Example.COM/cal"
                                                << "https://dav.example.com/cal";
    QTest::newRow("https default port") << "https://dav.example.com:443/cal"
                                        << "https://dav.example.com/cal";
    QTest::newRow("http default port") << "http://dav.example.com:80/cal"
                                       << "http://dav.example.com/cal";
    QTest::newRow("other port stays") << "https://dav.example.com:8443/cal/"
                                      << "https://dav.example.com:8443/cal";
    QTest::newRow("443 is no default for http") << "http://dav.example.com:443/"
                                                << "http://dav.example.com:443";
    QTest::newRow("trailing slashes") << "https://dav.example.com/cal///"
                                      << "https://dav.example.com/cal";
    QTest::newRow("user, query and fragment dropped")
        << "https://ann:secret@dav.example.com/cal/?x=1#top"
        << "https://dav.example.com/cal";
    QTest::newRow("path case stays") << "https://dav.example.com/Cal/Work"
                                     << "https://dav.example.com/Cal/Work";
    QTest::newRow("path decoded") << "https://dav.example.com/my%20cal/"
                                  << "https://dav.example.com/my cal";
    QTest::newRow("blanks trimmed") << "  https://dav.example.com/  "
                                    << "https://dav.example.com";
    QTest::newRow("bare word keeps its case") << "Calendar//"
                                              << "Calendar";
    QTest::newRow("path alone") << " /dav/Cal/ "
                                << "/dav/Cal";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blank") << "   "
                           << "";
}

void TestAccountRepository::canonicalUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, canonical);
    QCOMPARE(AccountRepository::canonicalUrl(url), canonical);
}

void TestAccountRepository::sameCanonicalIdentity_data()
{
    QTest::addColumn<QStringList>("a"); // server, calendar home, principal
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("same host, everything else differs")
        << QStringList { "https://dav.example.com/a/", "https://dav.example.com/home/a/",
               "https://dav.example.com/p/a/" }
        << QStringList { "http://DAV.example.com:8080/b", "https://other.test/home/b/",
               "https://other.test/p/b/" }
        << true;
    QTest::newRow("other hosts, same calendar home")
        << QStringList { "https://a.example.com/", "HTTPS://home.example.com:443/ann/", "" }
        << QStringList { "https://b.example.com/", "https://home.example.com/ann", "" } << true;
    QTest::newRow("other hosts, same principal")
        << QStringList { "https://a.example.com/", "", "https://p.example.com/ann/" }
        << QStringList { "https://b.example.com/", "", "https://p.example.com/ann" } << true;
    QTest::newRow("other hosts, homes differ")
        << QStringList { "https://a.example.com/", "https://home.example.com/ann/", "" }
        << QStringList { "https://b.example.com/", "https://home.example.com/bob/", "" } << false;
    QTest::newRow("same server text without a host")
        << QStringList { "dav-server/", "", "" } << QStringList { "dav-server", "", "" } << true;
    QTest::newRow("server texts differ only in case")
        << QStringList { "dav-server", "", "" } << QStringList { "DAV-server", "", "" } << false;
    QTest::newRow("nothing set") << QStringList { "", "", "" } << QStringList { "", "", "" }
                                 << false;
    QTest::newRow("other hosts, nothing else")
        << QStringList { "https://a.example.com/dav", "", "" }
        << QStringList { "https://b.example.com/dav", "", "" } << false;
}

void TestAccountRepository::sameCanonicalIdentity()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(bool, same);
    QCOMPARE(AccountRepository::sameCanonicalIdentity(a[0], a[1], a[2], b[0], b[1], b[2]), same);
    QCOMPARE(AccountRepository::sameCanonicalIdentity(b[0], b[1], b[2], a[0], a[1], a[2]), same);
}

void TestAccountRepository::findByCanonicalIdentity()
{
    Account stored = makeAccount(QStringLiteral("a1"));
    stored.server_url = QStringLiteral("https://dav.example.test/remote.php/dav");
    stored.calendar_home_set = QStringLiteral("https://dav.example.test/calendars/ann/");
    QVERIFY(m_repo->insert(stored));
    QVERIFY(m_repo->insert(makeAccount(QStringLiteral("gone"), QStringLiteral("icloud"))));
    QVERIFY(m_repo->remove(QStringLiteral("gone")));

    const auto find = [this](const QString& type, const QString& user, const QString& server) {
        const std::optional<Account> found = m_repo->findByCanonicalIdentity(
            type, user, server, QStringLiteral("https://elsewhere.test/h"), QString());
        return found ? found->id : QString();
    };
    QCOMPARE(find(QStringLiteral("caldav"), QStringLiteral("ann"),
                 QStringLiteral("HTTPS://dav.example.test/other/path")),
        QStringLiteral("a1"));
    QCOMPARE(find(QStringLiteral("caldav"), QString(), kServer), QString());
    QCOMPARE(find(QStringLiteral("caldav"), QStringLiteral("Ann"), kServer), QString());
    QCOMPARE(find(QStringLiteral("zoho"), QStringLiteral("ann"), kServer), QString());
    QCOMPARE(find(QStringLiteral("caldav"), QStringLiteral("ann"),
                 QStringLiteral("https://other.test/")),
        QString());
    // A tombstone is never found.
    QCOMPARE(find(QStringLiteral("icloud"), QStringLiteral("ann"), kServer), QString());
}

void TestAccountRepository::roundTripAndUpdate()
{
    Account account = makeAccount(QStringLiteral("a1"));
    account.calendar_home_set = QStringLiteral("https://dav.example.test/home/");
    account.sync_interval_minutes = 30;
    account.last_sync_time = QDateTime(QDate(2024, 4, 1), QTime(12, 0), Qt::UTC);
    account.enabled = false;
    account.color = QStringLiteral("#00ff00");
    account.exclude_from_sync = true;
    account.trusted_cert_sha256 = QStringLiteral("ab:cd");
    QSignalSpy changed(m_repo, &AccountRepository::accountsChanged);
    QVERIFY(m_repo->insert(account));

    Account read = *m_repo->getById(QStringLiteral("a1"));
    QCOMPARE(read.calendar_home_set, account.calendar_home_set);
    QCOMPARE(read.sync_interval_minutes, 30);
    QCOMPARE(read.last_sync_time, account.last_sync_time);
    QCOMPARE(read.enabled, false);
    QCOMPARE(read.color, account.color);
    QCOMPARE(read.exclude_from_sync, true);
    QCOMPARE(read.trusted_cert_sha256, account.trusted_cert_sha256);
    QVERIFY(read.pending_cert_sha256.isNull());
    QCOMPARE(read.created_at, account.created_at);
    QVERIFY(!read.deleted_at);

    read.name = QStringLiteral("Renamed");
    read.last_sync_time.reset();
    read.created_at = kNow;
    QVERIFY(m_repo->update(read));
    QCOMPARE(changed.size(), 2);
    read = *m_repo->getById(QStringLiteral("a1"));
    QCOMPARE(read.name, QStringLiteral("Renamed"));
    QVERIFY(!read.last_sync_time);
    QCOMPARE(read.created_at, account.created_at);
    QCOMPARE(read.updated_at, kNow);
    QCOMPARE(sqliteCli(m_fixture->path(),
                 QStringLiteral("SELECT typeof(last_sync_time), enabled, exclude_from_sync, "
                                "updated_at, sort_order FROM accounts;")),
        QStringLiteral("null|0|1|2024-05-06T08:30:00Z|0"));
}

void TestAccountRepository::reorderNumbersByTens()
{
    for (const char* id : { "c", "b", "a", "left-out" })
        QVERIFY(m_repo->insert(makeAccount(QString::fromLatin1(id))));
    QVERIFY(m_fixture->exec(
        QStringLiteral("UPDATE accounts SET sort_order = 5 WHERE id = 'left-out'")));
    QSignalSpy changed(m_repo, &AccountRepository::accountsChanged);
    QVERIFY(m_repo->reorder({ QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b") }));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(sqliteCli(m_fixture->path(),
                 QStringLiteral("SELECT group_concat(id || '=' || sort_order, ' ') FROM "
                                "(SELECT id, sort_order FROM accounts ORDER BY id);")),
        QStringLiteral("a=20 b=30 c=10 left-out=5"));
    QCOMPARE(scalar(QStringLiteral("SELECT updated_at FROM accounts WHERE id = 'b'")).toString(),
        QStringLiteral("2024-05-06T08:30:00Z"));

    // A new account has order 0 and comes first; equal orders go by name, upper case first.
    QVERIFY(m_repo->insert(makeAccount(QStringLiteral("new"))));
    QVERIFY(m_repo->insert(makeAccount(QStringLiteral("New"))));
    QCOMPARE(idsOf(m_repo->getAll()), QStringList({ "New", "new", "left-out", "c", "a", "b" }));

    changed.clear();
    QVERIFY(m_repo->reorder({}));
    QCOMPARE(changed.size(), 0);
}

void TestAccountRepository::removeCascadesAndLeavesTombstone()
{
    QVERIFY(m_repo->insert(makeAccount(QStringLiteral("a1"))));
    QVERIFY(m_repo->insert(makeAccount(QStringLiteral("a2"))));
    QVERIFY(addCalendar(QStringLiteral("c1"), QStringLiteral("a1"), kServer + QStringLiteral("1")));
    QVERIFY(addCalendar(QStringLiteral("c2"), QStringLiteral("a1"), kServer + QStringLiteral("2"),
        QStringLiteral("2024-04-01T00:00:00Z")));
    QVERIFY(
        addCalendar(QStringLiteral("other"), QStringLiteral("a2"), kServer + QStringLiteral("3")));
    QVERIFY(m_fixture->addEvent(QStringLiteral("e1"), QStringLiteral("c1"), QStringLiteral("u1"),
        QStringLiteral("pending")));
    QVERIFY(m_fixture->addEvent(QStringLiteral("e2"), QStringLiteral("c2"), QStringLiteral("u2")));
    QVERIFY(
        m_fixture->addEvent(QStringLiteral("keep"), QStringLiteral("other"), QStringLiteral("u1")));
    QVERIFY(m_fixture->addTask(QStringLiteral("t1"), QStringLiteral("c2"), QStringLiteral("u3")));
    QVERIFY(m_fixture->exec(QStringLiteral(
        "INSERT INTO attendees (id, event_id, email) VALUES ('at', 'e1', 'x@example.test')")));
    QVERIFY(m_fixture->exec(QStringLiteral(
        "INSERT INTO reminders (id, event_id, minutes_before) VALUES ('r', 'e2', 10)")));
    QVERIFY(m_fixture->exec(QStringLiteral(
        "INSERT INTO task_reminders (id, task_id, minutes_before) VALUES ('tr', 't1', 0)")));

    QSignalSpy changed(m_repo, &AccountRepository::accountsChanged);
    QVERIFY(m_repo->remove(QStringLiteral("a1")));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(idsOf(m_repo->getAll()), QStringList({ "a2" }));
    QCOMPARE(idsOf(m_repo->getAllIncludingDeleted()), QStringList({ "a1", "a2" }));
    QVERIFY(!m_repo->getById(QStringLiteral("a1")));
    const Account tombstone = m_repo->getAllIncludingDeleted().value(0);
    QCOMPARE(tombstone.deleted_at, kNow);
    QCOMPARE(tombstone.updated_at, kNow);
    QCOMPARE(scalar(QStringLiteral(
                 "SELECT group_concat(id) FROM (SELECT id FROM calendars UNION ALL "
                 "SELECT id FROM events UNION ALL SELECT id FROM tasks UNION ALL "
                 "SELECT id FROM attendees UNION ALL SELECT id FROM reminders UNION ALL "
                 "SELECT id FROM task_reminders)")),
        QVariant(QStringLiteral("other,keep")));

    // Reaping deletes tombstones only, and sends no signal.
    QVERIFY(m_repo->reapTombstone(QStringLiteral("a2")));
    QVERIFY(m_repo->getById(QStringLiteral("a2")));
    QVERIFY(m_repo->reapTombstone(QStringLiteral("a1")));
    QCOMPARE(idsOf(m_repo->getAllIncludingDeleted()), QStringList({ "a2" }));
    QCOMPARE(changed.size(), 1);
}

void TestAccountRepository::removeIsAllOrNothing()
{
    QVERIFY(m_repo->insert(makeAccount(QStringLiteral("a1"))));
    QVERIFY(addCalendar(QStringLiteral("c1"), QStringLiteral("a1"), kServer + QStringLiteral("1")));
    QVERIFY(addCalendar(QStringLiteral("c2"), QStringLiteral("a1"), kServer + QStringLiteral("2")));
    QVERIFY(m_fixture->addEvent(QStringLiteral("e1"), QStringLiteral("c1"), QStringLiteral("u1")));
    QVERIFY(m_fixture->addTask(QStringLiteral("t2"), QStringLiteral("c2"), QStringLiteral("u2")));
    QVERIFY(m_fixture->exec(QStringLiteral("CREATE TRIGGER keep_tasks BEFORE DELETE ON tasks "
                                           "BEGIN SELECT RAISE(ABORT, 'kept'); END")));

    QSignalSpy changed(m_repo, &AccountRepository::accountsChanged);
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^CalendarRepository::deleteDeep failed: kept")));
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^AccountRepository::cascadeDeleteCalendars failed:")));
    QVERIFY(!m_repo->remove(QStringLiteral("a1")));
    QCOMPARE(changed.size(), 0);
    QVERIFY(m_repo->getById(QStringLiteral("a1")));
    QCOMPARE(
        scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM calendars) || "
                              "(SELECT COUNT(*) FROM events) || (SELECT COUNT(*) FROM tasks)")),
        QVariant(QStringLiteral("211")));
}

void TestAccountRepository::dedupMergesIntoOlderAccount()
{
    QVERIFY(m_repo->insert(makeAccount(QStringLiteral("older"))));
    QVERIFY(m_repo->insert(makeAccount(QStringLiteral("newer"), QStringLiteral("caldav"),
        QStringLiteral("ann"), QStringLiteral("HTTPS://DAV.example.test:443/dav/"),
        QDateTime(QDate(2024, 2, 1), QTime(0, 0), Qt::UTC))));
    QVERIFY(addCalendar(QStringLiteral("work"), QStringLiteral("older"),
        QStringLiteral("https://dav.example.test/cal/work/")));
    QVERIFY(addCalendar(QStringLiteral("work-dup"), QStringLiteral("newer"),
        QStringLiteral("https://DAV.example.test/cal/work")));
    QVERIFY(addCalendar(QStringLiteral("home"), QStringLiteral("newer"),
        QStringLiteral("https://dav.example.test/cal/home/")));
    QVERIFY(addCalendar(QStringLiteral("home-again"), QStringLiteral("newer"),
        QStringLiteral("https://dav.example.test/cal/home")));
    QVERIFY(addCalendar(QStringLiteral("old-tombstone"), QStringLiteral("newer"),
        QStringLiteral("https://dav.example.test/cal/old"),
        QStringLiteral("2024-03-01T00:00:00Z")));
    QVERIFY(
        m_fixture->addEvent(QStringLiteral("w1"), QStringLiteral("work"), QStringLiteral("u1")));
    QVERIFY(m_fixture->addEvent(
        QStringLiteral("w1-dup"), QStringLiteral("work-dup"), QStringLiteral("u1")));
    QVERIFY(m_fixture->addTask(
        QStringLiteral("wt-dup"), QStringLiteral("work-dup"), QStringLiteral("u2")));
    QVERIFY(
        m_fixture->addEvent(QStringLiteral("h1"), QStringLiteral("home"), QStringLiteral("u3")));
    QVERIFY(m_fixture->addEvent(
        QStringLiteral("o1"), QStringLiteral("old-tombstone"), QStringLiteral("u4")));

    QSignalSpy changed(m_repo, &AccountRepository::accountsChanged);
    QCOMPARE(m_repo->dedupExistingByCredentials(), 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(idsOf(m_repo->getAll()), QStringList({ "older" }));
    QCOMPARE(
        scalar(QStringLiteral("SELECT deleted_at FROM accounts WHERE id = 'newer'")).toString(),
        QStringLiteral("2024-05-06T08:30:00Z"));
    // The new address moved over, the duplicates of known ones went with their rows.
    QCOMPARE(scalar(QStringLiteral("SELECT group_concat(id || '@' || account_id) FROM "
                                   "(SELECT id, account_id FROM calendars ORDER BY id)")),
        QVariant(QStringLiteral("home@older,work@older")));
    QCOMPARE(scalar(QStringLiteral("SELECT group_concat(id) FROM (SELECT id FROM events UNION ALL "
                                   "SELECT id FROM tasks ORDER BY 1)")),
        QVariant(QStringLiteral("h1,w1")));

    // Running again finds nothing more.
    QCOMPARE(m_repo->dedupExistingByCredentials(), 0);
    QCOMPARE(changed.size(), 1);
}

void TestAccountRepository::dedupMovesPendingRowsFirst()
{
    const QString tombstoneTime = QStringLiteral("2024-04-01T00:00:00Z");
    QVERIFY(m_repo->insert(makeAccount(QStringLiteral("older"))));
    QVERIFY(m_repo->insert(makeAccount(QStringLiteral("newer"), QStringLiteral("caldav"),
        QStringLiteral("ann"), kServer, QDateTime(QDate(2024, 2, 1), QTime(0, 0), Qt::UTC))));
    QVERIFY(addCalendar(
        QStringLiteral("work"), QStringLiteral("older"), kServer + QStringLiteral("work/")));
    QVERIFY(addCalendar(
        QStringLiteral("team"), QStringLiteral("older"), kServer + QStringLiteral("team/")));
    QVERIFY(addCalendar(
        QStringLiteral("work-dup"), QStringLiteral("newer"), kServer + QStringLiteral("work")));
    QVERIFY(addCalendar(
        QStringLiteral("team-dup"), QStringLiteral("newer"), kServer + QStringLiteral("team")));
    QVERIFY(addCalendar(QStringLiteral("dropped"), QStringLiteral("newer"),
        kServer + QStringLiteral("dropped"), tombstoneTime));

    // The surviving calendar: synced copies, one with a reminder, and a change of its own.
    QVERIFY(m_fixture->addEvent(
        QStringLiteral("edit"), QStringLiteral("work"), QStringLiteral("u-edit")));
    QVERIFY(m_fixture->exec(QStringLiteral(
        "INSERT INTO reminders (id, event_id, minutes_before) VALUES ('r-old', 'edit', 15)")));
    QVERIFY(m_fixture->addEvent(
        QStringLiteral("del"), QStringLiteral("work"), QStringLiteral("u-del")));
    QVERIFY(m_fixture->addEvent(
        QStringLiteral("same"), QStringLiteral("work"), QStringLiteral("u-same")));
    QVERIFY(m_fixture->addTask(
        QStringLiteral("task"), QStringLiteral("work"), QStringLiteral("t-edit")));
    QVERIFY(m_fixture->addEvent(QStringLiteral("mine"), QStringLiteral("work"),
        QStringLiteral("u-mine"), QStringLiteral("pending")));
    // The duplicate: a new event, an edit, a deletion, a new task and an edited
    // task still to push, and a synced copy.
    QVERIFY(m_fixture->addEvent(QStringLiteral("dup-new"), QStringLiteral("work-dup"),
        QStringLiteral("u-new"), QStringLiteral("pending")));
    QVERIFY(m_fixture->addEvent(QStringLiteral("dup-edit"), QStringLiteral("work-dup"),
        QStringLiteral("u-edit"), QStringLiteral("pending"), {}, QStringLiteral("Edited")));
    QVERIFY(m_fixture->exec(QStringLiteral(
        "INSERT INTO reminders (id, event_id, minutes_before) VALUES ('r-new', 'dup-edit', 5)")));
    QVERIFY(m_fixture->addEvent(QStringLiteral("dup-del"), QStringLiteral("work-dup"),
        QStringLiteral("u-del"), QStringLiteral("pending"), tombstoneTime));
    QVERIFY(m_fixture->addEvent(
        QStringLiteral("dup-same"), QStringLiteral("work-dup"), QStringLiteral("u-same")));
    QVERIFY(m_fixture->addTask(QStringLiteral("dup-task-new"), QStringLiteral("work-dup"),
        QStringLiteral("t-new"), QStringLiteral("pending")));
    QVERIFY(m_fixture->addTask(QStringLiteral("dup-task-edit"), QStringLiteral("work-dup"),
        QStringLiteral("t-edit"), QStringLiteral("pending")));
    // Both sides changed the same event: neither may go, so "team-dup" stays.
    QVERIFY(m_fixture->addEvent(QStringLiteral("team-both"), QStringLiteral("team"),
        QStringLiteral("u-both"), QStringLiteral("pending"), {}, QStringLiteral("Here")));
    QVERIFY(m_fixture->addEvent(QStringLiteral("team-dup-both"), QStringLiteral("team-dup"),
        QStringLiteral("u-both"), QStringLiteral("pending"), {}, QStringLiteral("There")));
    QVERIFY(m_fixture->addEvent(
        QStringLiteral("team-dup-synced"), QStringLiteral("team-dup"), QStringLiteral("u-other")));
    // A deleted calendar still holding an unpushed change.
    QVERIFY(m_fixture->addTask(QStringLiteral("dropped-task"), QStringLiteral("dropped"),
        QStringLiteral("t-dropped"), QStringLiteral("pending")));

    QCOMPARE(m_repo->dedupExistingByCredentials(), 1);
    QCOMPARE(idsOf(m_repo->getAll()), QStringList({ "older" }));

    const auto rowsOf = [this](const QString& table, const QString& calendarId) {
        return scalar(QStringLiteral("SELECT group_concat(id) FROM (SELECT id FROM %1 "
                                     "WHERE calendar_id = ? ORDER BY id)")
                          .arg(table),
            { calendarId })
            .toString();
    };
    // Every unpushed row of the duplicate now lives in the surviving calendar,
    // in place of the synced copy it changes; the synced duplicate went.
    QCOMPARE(rowsOf(QStringLiteral("events"), QStringLiteral("work")),
        QStringLiteral("dup-del,dup-edit,dup-new,mine,same"));
    QCOMPARE(rowsOf(QStringLiteral("tasks"), QStringLiteral("work")),
        QStringLiteral("dup-task-edit,dup-task-new"));
    QCOMPARE(scalar(QStringLiteral("SELECT title || '/' || sync_status FROM events WHERE id = "
                                   "'dup-edit'")),
        QVariant(QStringLiteral("Edited/pending")));
    QCOMPARE(scalar(QStringLiteral("SELECT deleted_at FROM events WHERE id = 'dup-del'")),
        QVariant(tombstoneTime));
    QCOMPARE(scalar(QStringLiteral("SELECT group_concat(id) FROM reminders")),
        QVariant(QStringLiteral("r-new")));
    QVERIFY(scalar(QStringLiteral("SELECT COUNT(*) FROM calendars WHERE id = 'work-dup'")).toInt()
        == 0);
    // The calendar with a two-sided change is kept whole, under the survivor.
    QCOMPARE(scalar(QStringLiteral("SELECT account_id FROM calendars WHERE id = 'team-dup'")),
        QVariant(QStringLiteral("older")));
    QCOMPARE(rowsOf(QStringLiteral("events"), QStringLiteral("team-dup")),
        QStringLiteral("team-dup-both,team-dup-synced"));
    QCOMPARE(rowsOf(QStringLiteral("events"), QStringLiteral("team")), QStringLiteral("team-both"));
    // So is the deleted calendar with its pending task, still deleted.
    QCOMPARE(scalar(QStringLiteral("SELECT account_id || ' ' || deleted_at FROM calendars "
                                   "WHERE id = 'dropped'")),
        QVariant(QStringLiteral("older ") + tombstoneTime));
    QCOMPARE(
        rowsOf(QStringLiteral("tasks"), QStringLiteral("dropped")), QStringLiteral("dropped-task"));
}

void TestAccountRepository::dedupIsAllOrNothingPerAccount()
{
    QVERIFY(m_repo->insert(makeAccount(QStringLiteral("older"))));
    QVERIFY(m_repo->insert(makeAccount(QStringLiteral("newer"), QStringLiteral("caldav"),
        QStringLiteral("ann"), kServer, QDateTime(QDate(2024, 2, 1), QTime(0, 0), Qt::UTC))));
    QVERIFY(addCalendar(
        QStringLiteral("work"), QStringLiteral("older"), kServer + QStringLiteral("work")));
    QVERIFY(addCalendar(
        QStringLiteral("home"), QStringLiteral("newer"), kServer + QStringLiteral("home")));
    QVERIFY(addCalendar(
        QStringLiteral("work-dup"), QStringLiteral("newer"), kServer + QStringLiteral("work")));
    QVERIFY(
        m_fixture->addEvent(QStringLiteral("e"), QStringLiteral("work-dup"), QStringLiteral("u")));
    // Moving "home" succeeds, deleting the duplicate's events then fails.
    QVERIFY(m_fixture->exec(QStringLiteral("CREATE TRIGGER keep_events BEFORE DELETE ON events "
                                           "BEGIN SELECT RAISE(ABORT, 'kept'); END")));

    QSignalSpy changed(m_repo, &AccountRepository::accountsChanged);
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^CalendarRepository::deleteDeep failed: kept")));
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(
            QStringLiteral("^AccountRepository::dedupExistingByCredentials failed:")));
    QCOMPARE(m_repo->dedupExistingByCredentials(), 0);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(idsOf(m_repo->getAll()), QStringList({ "newer", "older" }));
    QCOMPARE(scalar(QStringLiteral("SELECT account_id FROM calendars WHERE id = 'home'")),
        QVariant(QStringLiteral("newer")));
    QCOMPARE(scalar(QStringLiteral("SELECT calendar_id FROM events WHERE id = 'e'")),
        QVariant(QStringLiteral("work-dup")));
}

void TestAccountRepository::dedupLeavesOthersAlone_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("google") << "google"
                            << "ann" << kServer << false;
    QTest::newRow("microsoft") << "microsoft"
                               << "ann" << kServer << false;
    QTest::newRow("webcal") << "webcal"
                            << "ann" << kServer << false;
    QTest::newRow("orvessa") << "orvessa"
                             << "ann" << kServer << false;
    QTest::newRow("no user name") << "caldav"
                                  << "" << kServer << false;
    QTest::newRow("another user") << "caldav"
                                  << "bob" << kServer << false;
    QTest::newRow("another server") << "caldav"
                                    << "ann"
                                    << "https://other.test/" << false;
    QTest::newRow("other type of the family") << "icloud"
                                              << "ann" << kServer << false;
    QTest::newRow("tombstone") << "caldav"
                               << "ann" << kServer << true;
}

void TestAccountRepository::dedupLeavesOthersAlone()
{
    QFETCH(QString, type);
    QFETCH(QString, username);
    QFETCH(QString, server);
    QFETCH(bool, deleted);
    const bool family = type == QLatin1String("caldav") || type == QLatin1String("icloud");
    Account first = makeAccount(
        QStringLiteral("first"), family ? QStringLiteral("caldav") : type, username, server);
    QVERIFY(m_repo->insert(first));
    // Only "another user" names a different user on the second account.
    const QString secondUser = username == QLatin1String("bob") ? QStringLiteral("ann") : username;
    QVERIFY(m_repo->insert(makeAccount(QStringLiteral("second"), type, secondUser, kServer,
        QDateTime(QDate(2024, 2, 1), QTime(0, 0), Qt::UTC))));
    if (deleted)
        QVERIFY(m_repo->remove(QStringLiteral("first")));
    QVERIFY(addCalendar(
        QStringLiteral("cal"), QStringLiteral("second"), kServer + QStringLiteral("c")));

    QCOMPARE(m_repo->dedupExistingByCredentials(), 0);
    QCOMPARE(m_repo->getAll().size(), deleted ? 1 : 2);
    QCOMPARE(scalar(QStringLiteral("SELECT account_id FROM calendars WHERE id = 'cal'")),
        QVariant(QStringLiteral("second")));
}

void TestAccountRepository::failedWritesEmitNothing()
{
    QVERIFY(m_repo->insert(makeAccount(QStringLiteral("a1"))));
    QSignalSpy changed(m_repo, &AccountRepository::accountsChanged);
    // Constraints: a taken id, a missing name.
    Account unnamed = makeAccount(QStringLiteral("a2"));
    unnamed.name = QString();
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^AccountRepository::insert failed: UNIQUE")));
    QVERIFY(!m_repo->insert(makeAccount(QStringLiteral("a1"))));
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^AccountRepository::insert failed: NOT NULL")));
    QVERIFY(!m_repo->insert(unnamed));
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^AccountRepository::update failed: NOT NULL")));
    unnamed.id = QStringLiteral("a1");
    QVERIFY(!m_repo->update(unnamed));
    QCOMPARE(m_repo->getById(QStringLiteral("a1"))->name, QStringLiteral("a1"));

    m_fixture->database.close();
    for (const char* operation : { "insert", "update", "remove", "reapTombstone" })
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(
                QStringLiteral("^AccountRepository::%1 failed:").arg(QLatin1String(operation))));
    QVERIFY(!m_repo->insert(makeAccount(QStringLiteral("a3"))));
    QVERIFY(!m_repo->update(makeAccount(QStringLiteral("a1"))));
    QVERIFY(!m_repo->remove(QStringLiteral("a1")));
    QVERIFY(!m_repo->reapTombstone(QStringLiteral("a1")));
    QVERIFY(!m_repo->reorder({ QStringLiteral("a1") }));
    QCOMPARE(m_repo->dedupExistingByCredentials(), 0);
    QCOMPARE(changed.size(), 0);
    QVERIFY(m_repo->getAll().isEmpty());
}

QTEST_GUILESS_MAIN(TestAccountRepository)
#include "tst_accountrepository.moc"
