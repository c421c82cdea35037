/*
 * Runs a filter rule repository against an SQLite database and checks what it returns, what it
 * stores and when it announces a change. Each test gets a newly opened fixture and a repository
 * bound to that fixture's database, with the clock pinned so that time stamps can be compared
 * exactly. Writes go through the repository; results are read back through its getters or, where
 * the stored form matters, by an SQL query on the database file. A signal spy is created after the
 * setup inserts when only later writes should count.
 */
#include "model/Clock.h"
#include "storage/FilterRuleRepository.h"
#include "storage/StorageFixture.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// Differs from kCreated so that a test can tell a time stamped by the repository from one supplied
// by the caller.
const QDateTime kNow(QDate(2024, 5, 6), QTime(8, 30), Qt::UTC);
const QDateTime kCreated(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);

// Both time stamps are kCreated, and rules made with the default priority tie at 100, so their
// order then depends on the name alone.
FilterRule makeRule(const QString& id, const QString& name, int priority = 100)
{
    FilterRule rule;
    rule.id = id;
    rule.name = name;
    rule.type = QLatin1String(FilterType::Pattern);
    rule.conditions = QStringLiteral("{\"titlePattern\":\"standup\"}");
    rule.priority = priority;
    rule.created_at = kCreated;
    rule.updated_at = kCreated;
    return rule;
}

} // namespace

// Qt Test runs the private slots as tests in declaration order, with init() before and cleanup()
// after each one, so no test relies on rows left by another.
class TestFilterRuleRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Silences only info output of the default category; warnings still arrive, which the
    // ignoreMessage() expectations depend on.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.info=false")); }
    void init();
    void cleanup();
    void evaluationOrder();
    void liveEnabledAndTombstones();
    void roundTripAndStoredJson();
    void updateStampsTimeAndKeepsCreated();
    void setEnabledMarksPending();
    void reorderNumbersByTens();
    void softThenHardDelete();
    void failedWritesEmitNothing();

private:
    // Both objects are owned here and deleted by hand in cleanup(). The repository holds a pointer
    // to the fixture's database member.
    StorageFixture* m_fixture = nullptr;
    FilterRuleRepository* m_repo = nullptr;
};

void TestFilterRuleRepository::init()
{
    Clock::setFixedNow(kNow);
    m_fixture = new StorageFixture;
    // QVERIFY returns from init() on failure, so the repository is only built on an opened
    // database.
    QVERIFY(m_fixture->open());
    m_repo = new FilterRuleRepository(&m_fixture->database, nullptr);
}

void TestFilterRuleRepository::cleanup()
{
    // The repository goes first because the database it points to is part of the fixture.
    delete m_repo;
    delete m_fixture;
    Clock::setFixedNow(std::nullopt);
}

void TestFilterRuleRepository::evaluationOrder()
{
    QVERIFY(m_repo->insert(makeRule(QStringLiteral("rb"), QStringLiteral("b"), 20)));
    QVERIFY(m_repo->insert(makeRule(QStringLiteral("rz"), QStringLiteral("z"), 10)));
    QVERIFY(m_repo->insert(makeRule(QStringLiteral("rA"), QStringLiteral("A"), 20)));
    // Lower priority comes first, so "z" at 10 leads despite its name; the two rules at 20 tie and
    // are ordered by name, "A" before "b". The insertion order was b, z, A.
    QCOMPARE(idsOf(m_repo->getAll()), QStringList({ "rz", "rA", "rb" }));
}

void TestFilterRuleRepository::liveEnabledAndTombstones()
{
    QVERIFY(m_repo->insert(makeRule(QStringLiteral("on"), QStringLiteral("on"))));
    FilterRule off = makeRule(QStringLiteral("off"), QStringLiteral("off"));
    off.enabled = false;
    QVERIFY(m_repo->insert(off));
    QVERIFY(m_repo->insert(makeRule(QStringLiteral("gone"), QStringLiteral("gone"))));
    QVERIFY(m_repo->softDelete(QStringLiteral("gone")));
    QCOMPARE(idsOf(m_repo->getEnabled()), QStringList({ "on" }));
    QCOMPARE(idsOf(m_repo->getAll()), QStringList({ "off", "on" }));
    QCOMPARE(idsOf(m_repo->getAllIncludingDeleted()), QStringList({ "gone", "off", "on" }));
    // Lookup by id still finds a soft-deleted rule, unlike getAll() and getEnabled().
    QVERIFY(m_repo->getById(QStringLiteral("gone"))->deleted_at);
}

void TestFilterRuleRepository::roundTripAndStoredJson()
{
    FilterRule rule = makeRule(QStringLiteral("r1"), QStringLiteral("Hide one"));
    rule.type = QLatin1String(FilterType::Specific);
    rule.calendar_ids = QStringLiteral("[\"c1\",\"c2\"]");
    rule.action = QLatin1String(FilterAction::Dim);
    rule.event_uid = QStringLiteral("uid-1");
    rule.event_calendar_id = QStringLiteral("c1");
    rule.suppress_reminders = true;
    // Insert stores the caller's sync status as given, whereas setEnabled(), reorder() and
    // softDelete() set it to "pending".
    rule.sync_status = QStringLiteral("synced");
    QSignalSpy changed(m_repo, &FilterRuleRepository::filterRulesChanged);
    QVERIFY(m_repo->insert(rule));
    QCOMPARE(changed.size(), 1);

    // Checks the stored text itself, which a round trip through the repository could not reveal:
    // JSON unchanged, the flag as 1, the time as ISO text in UTC. typeof() tells a real NULL from
    // an empty string.
    QCOMPARE(sqliteCli(m_fixture->path(),
                 QStringLiteral("SELECT calendar_ids, conditions, action, suppress_reminders, "
                                "sync_status, created_at, typeof(deleted_at) FROM filter_rules;")),
        QStringLiteral("[\"c1\",\"c2\"]|{\"titlePattern\":\"standup\"}|dim|1|synced|"
                       "2024-01-02T03:04:05Z|null"));
    const FilterRule read = *m_repo->getById(QStringLiteral("r1"));
    QCOMPARE(read.type, rule.type);
    QCOMPARE(read.calendar_ids, rule.calendar_ids);
    QCOMPARE(read.conditions, rule.conditions);
    QCOMPARE(read.event_uid, rule.event_uid);
    QCOMPARE(read.event_calendar_id, rule.event_calendar_id);
    QVERIFY(read.suppress_reminders);
    // Insert keeps the supplied updated_at; the pinned clock, kNow, is not used.
    QCOMPARE(read.updated_at, kCreated);
}

void TestFilterRuleRepository::updateStampsTimeAndKeepsCreated()
{
    QVERIFY(m_repo->insert(makeRule(QStringLiteral("r1"), QStringLiteral("Rule"))));
    const QDateTime later = kNow.addSecs(45);
    Clock::setFixedNow(later);
    FilterRule rule = makeRule(QStringLiteral("r1"), QStringLiteral("Renamed"), 5);
    // Both supplied times must be ignored: created_at keeps its stored value and updated_at comes
    // from the clock, here 08:30:45. The sync status is taken from the caller.
    rule.created_at = later;
    rule.updated_at = kCreated.addDays(-30);
    rule.sync_status = QStringLiteral("synced");
    QVERIFY(m_repo->update(rule));
    const FilterRule read = *m_repo->getById(QStringLiteral("r1"));
    QCOMPARE(read.name, QStringLiteral("Renamed"));
    QCOMPARE(read.priority, 5);
    QCOMPARE(read.sync_status, QStringLiteral("synced"));
    QCOMPARE(read.created_at, kCreated);
    QCOMPARE(read.updated_at, later);
}

void TestFilterRuleRepository::setEnabledMarksPending()
{
    FilterRule rule = makeRule(QStringLiteral("r1"), QStringLiteral("Rule"));
    rule.sync_status = QStringLiteral("synced");
    QVERIFY(m_repo->insert(rule));
    QSignalSpy changed(m_repo, &FilterRuleRepository::filterRulesChanged);
    QVERIFY(m_repo->setEnabled(QStringLiteral("r1"), false));
    QCOMPARE(changed.size(), 1);
    const FilterRule read = *m_repo->getById(QStringLiteral("r1"));
    QVERIFY(!read.enabled);
    QCOMPARE(read.sync_status, QStringLiteral("pending"));
    // The row was inserted with kCreated, so kNow proves that setEnabled() stamped it.
    QCOMPARE(read.updated_at, kNow);
    QVERIFY(m_repo->getEnabled().isEmpty());
}

void TestFilterRuleRepository::reorderNumbersByTens()
{
    for (int i = 1; i <= 10; ++i) {
        // Names are zero-padded to two digits, n01 to n10, so that text order matches numeric
        // order.
        FilterRule rule = makeRule(
            QStringLiteral("r%1").arg(i), QStringLiteral("n%1").arg(i, 2, 10, QLatin1Char('0')));
        rule.sync_status = QStringLiteral("synced");
        QVERIFY(m_repo->insert(rule));
    }
    QVERIFY(m_repo->insert(makeRule(QStringLiteral("left-out"), QStringLiteral("n05b"))));
    QSignalSpy changed(m_repo, &FilterRuleRepository::filterRulesChanged);
    // r3 first, then r1, r2, r4, ..., r10.
    QList<QString> order { QStringLiteral("r3"), QStringLiteral("r1"), QStringLiteral("r2") };
    for (int i = 4; i <= 10; ++i)
        order.append(QStringLiteral("r%1").arg(i));
    QVERIFY(m_repo->reorder(order));
    QCOMPARE(changed.size(), 1);
    // Positions become priorities in steps of ten: r3=10, r1=20, r2=30. The inner ORDER BY fixes
    // the order in which the pairs are joined, and the other two columns show one shared time
    // stamp and "pending" replacing "synced".
    QCOMPARE(sqliteCli(m_fixture->path(),
                 QStringLiteral("SELECT group_concat(id || '=' || priority, ' '), "
                                "COUNT(DISTINCT updated_at), group_concat(DISTINCT sync_status) "
                                "FROM (SELECT * FROM filter_rules WHERE id IN ('r1','r2','r3') "
                                "ORDER BY id);")),
        QStringLiteral("r1=20 r2=30 r3=10|1|pending"));
    // The rule left out keeps 100 and sorts with the tenth (100), by name.
    const QStringList ids = idsOf(m_repo->getAll());
    // r10 is tenth and gets 10 * 10 = 100, equal to the untouched rule, and "n05b" sorts before
    // "n10".
    QCOMPARE(ids.mid(ids.size() - 2), QStringList({ "left-out", "r10" }));

    // An empty order succeeds but emits nothing, so the count stays at one.
    QVERIFY(m_repo->reorder({}));
    QCOMPARE(changed.size(), 1);
}

void TestFilterRuleRepository::softThenHardDelete()
{
    QVERIFY(m_repo->insert(makeRule(QStringLiteral("r1"), QStringLiteral("Rule"))));
    QSignalSpy changed(m_repo, &FilterRuleRepository::filterRulesChanged);
    QVERIFY(m_repo->softDelete(QStringLiteral("r1")));
    const FilterRule tombstone = *m_repo->getById(QStringLiteral("r1"));
    QCOMPARE(tombstone.deleted_at, std::optional<QDateTime>(kNow));
    QCOMPARE(tombstone.updated_at, kNow);
    QCOMPARE(tombstone.sync_status, QStringLiteral("pending"));
    QVERIFY(m_repo->hardDelete(QStringLiteral("r1")));
    // One signal for the soft delete and one for the hard delete.
    QCOMPARE(changed.size(), 2);
    QVERIFY(!m_repo->getById(QStringLiteral("r1")));
    QVERIFY(m_repo->getAllIncludingDeleted().isEmpty());
}

void TestFilterRuleRepository::failedWritesEmitNothing()
{
    QSignalSpy changed(m_repo, &FilterRuleRepository::filterRulesChanged);
    FilterRule undated = makeRule(QStringLiteral("r1"), QStringLiteral("Rule"));
    undated.created_at = QDateTime();
    // The expectation must be registered before the call that logs the warning, and the test fails
    // if no matching message arrives.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^FilterRuleRepository::insert failed: NOT NULL")));
    QVERIFY(!m_repo->insert(undated));
    // The same id is accepted now, so the failed insert left no row behind.
    QVERIFY(m_repo->insert(makeRule(QStringLiteral("r1"), QStringLiteral("Rule"))));
    FilterRule noConditions = makeRule(QStringLiteral("r1"), QStringLiteral("Rule"));
    // A null string is stored as NULL, which the column rejects.
    noConditions.conditions = QString();
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^FilterRuleRepository::update failed: NOT NULL")));
    QVERIFY(!m_repo->update(noConditions));
    // Renumbering is all or nothing: the second row fails, the first keeps its priority.
    QVERIFY(m_repo->insert(makeRule(QStringLiteral("r2"), QStringLiteral("Other"))));
    // The trigger aborts any update of r2, so reorder() fails after r1 would already have been
    // given priority 10. Reading 100 afterwards shows that the change was rolled back.
    QVERIFY(m_fixture->exec(QStringLiteral("CREATE TRIGGER keep_r2 BEFORE UPDATE ON filter_rules "
                                           "WHEN NEW.id = 'r2' BEGIN SELECT RAISE(ABORT, 'kept'); "
                                           "END")));
    // Drops the signals of the successful inserts above, so that the zero counts below cover only
    // what follows.
    changed.clear();
    QVERIFY(!m_repo->reorder({ QStringLiteral("r1"), QStringLiteral("r2") }));
    QCOMPARE(m_repo->getById(QStringLiteral("r1"))->priority, 100);
    QCOMPARE(changed.size(), 0);

    // Closing comes last because nothing here reopens the database. From then on writes return
    // false and reads come back empty, even though r1 and r2 were stored.
    m_fixture->database.close();
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^FilterRuleRepository::insert failed:")));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^FilterRuleRepository::update failed:")));
    QVERIFY(!m_repo->insert(makeRule(QStringLiteral("r2"), QStringLiteral("R"))));
    QVERIFY(!m_repo->update(makeRule(QStringLiteral("r1"), QStringLiteral("R"))));
    QVERIFY(!m_repo->setEnabled(QStringLiteral("r1"), false));
    QVERIFY(!m_repo->reorder({ QStringLiteral("r1") }));
    QVERIFY(!m_repo->softDelete(QStringLiteral("r1")));
    QVERIFY(!m_repo->hardDelete(QStringLiteral("r1")));
    QCOMPARE(changed.size(), 0);
    QVERIFY(m_repo->getAll().isEmpty());
    QVERIFY(!m_repo->getById(QStringLiteral("r1")));
}

// Needs only a core application, so the tests run without a display. The moc output is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestFilterRuleRepository)
#include "tst_filterrulerepository.moc"
