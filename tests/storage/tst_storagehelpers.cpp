/*
 * Checks the small helpers under the storage code: the text form of times, JSON lists kept in text
 * columns, nested transactions, id lists split over statements, delayed change signals and reused
 * prepared statements. The time and JSON tests are conversions fed from data tables. The
 * transaction, chunk and query tests each open a StorageFixture of their own, write through its
 * exec() and read the outcome back. They count on the tables being empty at that point, because
 * several compare the whole content of settings. Clock is shared by the whole program, so the test
 * that fixes it also releases it.
 */
#include "model/Clock.h"
#include "storage/ChangeCoalescer.h"
#include "storage/IdChunks.h"
#include "storage/JsonList.h"
#include "storage/RepositorySql.h"
#include "storage/StorageFixture.h"
#include "storage/StoredTime.h"
#include "storage/TransactionGuard.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <memory>
#include <sqlite3.h>
#include <vector>

class TestStorageHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.info=false")); }
    void storedTimeWritesItsOwnForm_data();
    void storedTimeWritesItsOwnForm();
    void storedTimeReadsLikeQt_data();
    void storedTimeReadsLikeQt();
    void storedTimeUnsetValues();
    void storedTimeNow();
    void jsonStrings_data();
    void jsonStrings();
    void jsonInts_data();
    void jsonInts();
    void transactionCommitsOrRollsBack();
    void transactionNestsInsideOpenTransaction();
    void nestedGuardsUndoExactly_data();
    void nestedGuardsUndoExactly();
    void idChunksLoseNoRow();
    void changeCoalescerBurst();
    void keptQueriesReadCurrentRows();
};

void TestStorageHelpers::storedTimeWritesItsOwnForm_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    const QDate date(2024, 3, 10);
    // The fraction is cut off, not rounded: 09:00:00.750 becomes 09:00:00 and not 09:00:01.
    QTest::newRow("utc, milliseconds dropped")
        << QDateTime(date, QTime(9, 0, 0, 750), Qt::UTC) << "2024-03-10T09:00:00Z";
    QTest::newRow("fixed offset") << QDateTime(date, QTime(9, 0), Qt::OffsetFromUTC, -5 * 3600)
                                  << "2024-03-10T09:00:00-05:00";
    // Only the offset is written, not the zone's name. Berlin is still on winter time on 10 March,
    // hence +01:00.
    QTest::newRow("zone") << QDateTime(date, QTime(9, 0), QTimeZone("Europe/Berlin"))
                          << "2024-03-10T09:00:00+01:00";
    // A local time carries no mark, so the same text means another instant on a machine in another
    // zone.
    QTest::newRow("local") << QDateTime(date, QTime(9, 0), Qt::LocalTime) << "2024-03-10T09:00:00";
    // The expected text is null, which the test tells apart from a text without characters.
    QTest::newRow("invalid") << QDateTime() << QString();
}

void TestStorageHelpers::storedTimeWritesItsOwnForm()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    QCOMPARE(StoredTime::toText(time), text);
    // QCOMPARE takes a null and an empty QString as equal, so nullness needs a check of its own.
    // The bind value must be null as well, so that an invalid time reaches the column as NULL.
    QCOMPARE(StoredTime::toText(time).isNull(), text.isNull());
    QCOMPARE(StoredTime::bindValue(time).isNull(), text.isNull());
    if (!text.isNull()) {
        const QDateTime back = StoredTime::fromText(text);
        // Reading back may lose the milliseconds and nothing else: for the first row 750 ms are
        // taken off the original before comparing, for the others 0.
        QCOMPARE(back, time.addMSecs(-time.time().msec()));
        // QDateTime compares instants, so a time read back at the wrong offset but the right
        // instant would pass the line above.
        QCOMPARE(back.offsetFromUtc(), time.offsetFromUtc());
    }
}

void TestStorageHelpers::storedTimeReadsLikeQt_data()
{
    // The fast reader must agree with Qt's ISO parser on every form it takes.
    QTest::addColumn<QString>("text");
    // Beside well-formed times the list holds a real and a false leap day (2024 and 2023), an hour
    // 25, a month 13, a fraction, shortened forms and an offset without a colon. 02:30 on 31 March
    // 2024 does not exist in Central European local time, so on a machine set to that zone the row
    // also covers the clock change.
    for (const char* text : { "2024-03-10T09:00:00Z", "2024-03-10T09:00:00",
             "2024-03-10T09:00:00+02:00", "2024-03-10T09:00:00-09:30", "2024-03-10T09:00:00+00:00",
             "2024-03-31T02:30:00", "2024-02-29T23:59:59Z", "2023-02-29T10:00:00Z",
             "2024-03-10T25:00:00Z", "2024-03-10T09:00:00.250Z", "2024-03-10T09:00", "2024-03-10",
             "2024-03-10T09:00:00+0200", "2024-13-10T09:00:00Z", "garbage" })
        QTest::newRow(text) << QString::fromLatin1(text);
}

void TestStorageHelpers::storedTimeReadsLikeQt()
{
    QFETCH(QString, text);
    // The expected value is computed by Qt at run time, so whatever Qt accepts or refuses is the
    // rule here, also for the odd forms.
    const QDateTime expected = QDateTime::fromString(text, Qt::ISODate);
    const QDateTime actual = StoredTime::fromText(text);
    QCOMPARE(StoredTime::fromUtf8(text.toUtf8()), actual);
    QCOMPARE(actual.isValid(), expected.isValid());
    QCOMPARE(actual, expected);
    // Equal instants are not enough: 09:00+02:00 and 07:00Z compare equal, so the kind of time and
    // the offset are compared separately.
    QCOMPARE(actual.timeSpec(), expected.timeSpec());
    QCOMPARE(actual.offsetFromUtc(), expected.offsetFromUtc());
}

void TestStorageHelpers::storedTimeUnsetValues()
{
    QVERIFY(!StoredTime::readOptional(QVariant()).has_value());
    // This variant is null but has a type, unlike the one above, which has neither value nor type.
    // Both must count as unset.
    QVERIFY(!StoredTime::readOptional(QVariant(QMetaType::fromType<QString>())).has_value());
    QVERIFY(!StoredTime::readOptional(QStringLiteral("")).has_value());
    QVERIFY(!StoredTime::readOptional(QStringLiteral("next tuesday")).has_value());
    // read() reports failure through an invalid QDateTime where readOptional() gives no value. The
    // text has the right shape, but 30 February does not exist.
    QVERIFY(!StoredTime::read(QStringLiteral("2024-02-30T10:00:00Z")).isValid());
    QVERIFY(StoredTime::bindValue(std::optional<QDateTime>()).isNull());
    // SQLite's column defaults write UTC without a zone mark.
    const QDateTime sqliteDefault = StoredTime::fromText(u"2024-03-10 09:00:00");
    QCOMPARE(sqliteDefault.timeSpec(), Qt::UTC);
    QCOMPARE(sqliteDefault, QDateTime(QDate(2024, 3, 10), QTime(9, 0), Qt::UTC));
}

void TestStorageHelpers::storedTimeNow()
{
    // The fixed time has an offset and a fraction on purpose: 12:00:00.400 at +02:00 must come out
    // as 10:00:00Z, converted to UTC and cut to the second.
    Clock::setFixedNow(QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0, 400), Qt::OffsetFromUTC, 7200));
    QCOMPARE(StoredTime::nowText(), QStringLiteral("2024-05-01T10:00:00Z"));
    QCOMPARE(StoredTime::textOrNow(QDateTime()), QStringLiteral("2024-05-01T10:00:00Z"));
    // A valid time is kept in its own form and is not converted to UTC; only an invalid one is
    // replaced by the present time.
    QCOMPARE(StoredTime::textOrNow(QDateTime(QDate(2020, 1, 1), QTime(8, 0), Qt::LocalTime)),
        QStringLiteral("2020-01-01T08:00:00"));
    // Gives the real clock back; the setting is static and would otherwise stay in force for the
    // tests that follow.
    Clock::setFixedNow(std::nullopt);
}

void TestStorageHelpers::jsonStrings_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("two") << R"(["Work","Errands"])" << QStringList { "Work", "Errands" };
    QTest::newRow("empty list") << "[]" << QStringList();
    QTest::newRow("unicode") << "[\"Büro\"]" << QStringList { QStringLiteral("Büro") };
}

void TestStorageHelpers::jsonStrings()
{
    QFETCH(QString, json);
    QFETCH(QStringList, values);
    // The JSON is compared as text, so it must be in compact form, without spaces after the
    // commas.
    QCOMPARE(JsonList::fromStrings(values), json);
    QCOMPARE(JsonList::toStrings(json), values);
}

void TestStorageHelpers::jsonInts_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("two") << "[15,60]" << QList<int> { 15, 60 };
    QTest::newRow("empty list") << "[]" << QList<int>();
}

void TestStorageHelpers::jsonInts()
{
    QFETCH(QString, json);
    QFETCH(QList<int>, values);
    QCOMPARE(JsonList::fromInts(values), json);
    QCOMPARE(JsonList::toInts(json), values);

    // Reading is forgiving: the stored text may come from anywhere.
    QCOMPARE(JsonList::toStrings(QStringLiteral("Work")), QStringList());
    // Valid JSON that is not an array gives an empty list, the same as text that is no JSON.
    QCOMPARE(JsonList::toStrings(QStringLiteral("{\"a\":1}")), QStringList());
    QCOMPARE(JsonList::toStrings(QString()), QStringList());
    // Entries that are not strings keep their place as null strings, so three entries stay three.
    QCOMPARE(JsonList::toStrings(QStringLiteral("[1,\"a\",null]")),
        (QStringList { QString(), "a", QString() }));
    // Numbers are treated differently from strings: six entries come back as four. 10 and -3
    // survive, and the four entries between them leave just two zeros, so a position in the result
    // need not match the position in the JSON.
    QCOMPARE(JsonList::toInts(QStringLiteral("[10,30.5,\"x\",true,1e12,-3]")),
        (QList<int> { 10, 0, 0, -3 }));
    QCOMPARE(JsonList::toInts(QStringLiteral("not json")), QList<int>());
}

void TestStorageHelpers::transactionCommitsOrRollsBack()
{
    StorageFixture f;
    QVERIFY(f.open());
    QSqlDatabase& db = f.database.db();
    {
        TransactionGuard tx(db);
        QVERIFY(tx.isActive());
        QVERIFY(f.exec(QStringLiteral("INSERT INTO settings (key, value) VALUES ('kept', '1')")));
        QVERIFY(tx.commit());
        // Once committed the guard is inactive, so its destructor at the end of the block must not
        // undo the row.
        QVERIFY(!tx.isActive());
    }
    {
        // This guard is never committed; leaving the block destroys it, and that rolls the insert
        // back.
        TransactionGuard tx(db);
        QVERIFY(
            f.exec(QStringLiteral("INSERT INTO settings (key, value) VALUES ('dropped', '1')")));
    }
    // Had the second insert survived, the list would also hold 'dropped'.
    QCOMPARE(f.scalar(QStringLiteral("SELECT group_concat(key) FROM settings")).toString(),
        QStringLiteral("kept"));
    // Nothing is left open: a plain transaction can begin.
    QVERIFY(db.transaction());
    QVERIFY(db.commit());
}

void TestStorageHelpers::transactionNestsInsideOpenTransaction()
{
    StorageFixture f;
    QVERIFY(f.open());
    QSqlDatabase& db = f.database.db();
    // The transaction is begun on the connection itself, not by a guard, so the guards below have
    // to notice that one is open. SQLite refuses a BEGIN inside a transaction.
    QVERIFY(db.transaction());
    QVERIFY(f.exec(QStringLiteral("INSERT INTO settings (key, value) VALUES ('outer', '1')")));
    {
        TransactionGuard inner(db);
        QVERIFY(inner.isActive());
        QVERIFY(f.exec(
            QStringLiteral("INSERT INTO settings (key, value) VALUES ('inner-dropped', '1')")));
        inner.rollback();
    }
    {
        TransactionGuard inner(db);
        QVERIFY(
            f.exec(QStringLiteral("INSERT INTO settings (key, value) VALUES ('inner-kept', '1')")));
        QVERIFY(inner.commit());
    }
    // The caller's transaction is still open and decides for everything.
    QVERIFY(!db.transaction());
    QVERIFY(db.rollback());
    // Even 'inner-kept' is gone, although its commit() returned true: inside an open transaction a
    // guard's commit is only provisional.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM settings")).toInt(), 0);

    // The same nesting again, now with the caller committing, so the inner row must stay.
    QVERIFY(db.transaction());
    {
        TransactionGuard inner(db);
        QVERIFY(
            f.exec(QStringLiteral("INSERT INTO settings (key, value) VALUES ('inner-kept', '1')")));
        QVERIFY(inner.commit());
    }
    QVERIFY(db.commit());
    QCOMPARE(f.scalar(QStringLiteral("SELECT group_concat(key) FROM settings")).toString(),
        QStringLiteral("inner-kept"));
}

// Guards nest by depth on the store's connection. A script: a letter inserts
// that key, '(' makes a guard, ')' commits the innermost, '!' rolls it back,
// '^' rolls back the outermost while inner ones stay (they end last, in
// their destructors).
void TestStorageHelpers::nestedGuardsUndoExactly_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("kept");
    // Traced: a goes into the outer guard, b into the inner one and is undone with it, c goes into
    // the outer guard again, which commits. That leaves a and c.
    QTest::newRow("inner rolls back, outer commits") << "(a(b!c)"
                                                     << "a,c";
    // b was committed, but only into the outer guard, whose rollback takes a, b and c together.
    QTest::newRow("outer rolls back after inner released") << "(a(b)c!"
                                                           << "";
    // c is released into the middle guard, so rolling the middle one back removes b, c and d. The
    // later e belongs to the outer guard and stays.
    QTest::newRow("middle rolls back, innermost released") << "(a(b(c)d!e)"
                                                           << "a,e";
    // After each rollback a new guard opens at the depth just left. Were the depth counted
    // wrongly, c or e would vanish with b or d.
    QTest::newRow("siblings after a rollback") << "(a(b!(c)(d!(e))"
                                               << "a,c,e";
    // Two inner guards are still alive when the outermost has already undone everything; their
    // destructors must neither fail nor bring anything back.
    QTest::newRow("outermost first") << "(a(b(c^"
                                     << "";
    // Three outermost guards in a row: the first commits a for good, the second drops b, the third
    // keeps c and loses only the nested d.
    QTest::newRow("guards after guards") << "(a)(b!(c(d!)"
                                         << "a,c";
}

void TestStorageHelpers::nestedGuardsUndoExactly()
{
    QFETCH(QString, script);
    QFETCH(QString, kept);
    StorageFixture f;
    QVERIFY(f.open());
    QSqlDatabase& db = f.database.db();
    {
        // Used as a stack with the innermost guard at the back. Holding pointers means that a
        // guard stays in place when the vector grows.
        std::vector<std::unique_ptr<TransactionGuard>> open;
        for (const QChar step : script) {
            if (step == u'(') {
                open.push_back(std::make_unique<TransactionGuard>(db));
                QVERIFY(open.back()->isActive());
            } else if (step == u')') {
                QVERIFY(open.back()->commit());
                open.pop_back();
            } else if (step == u'!') {
                open.back()->rollback();
                open.pop_back();
            } else if (step == u'^') {
                // The guard is not taken off the stack, so its destructor runs later on a guard
                // that has already been rolled back.
                open.front()->rollback();
            } else {
                QVERIFY(
                    f.exec(QStringLiteral("INSERT INTO settings (key, value) VALUES ('%1', '1')")
                               .arg(step)));
            }
        }
        // Guards must end innermost first. The vector's own destructor does not promise that
        // order, so they are popped one by one.
        while (!open.empty())
            open.pop_back();
    }
    // group_concat has no order of its own, so the inner query sorts the keys. With no rows it
    // yields NULL, which coalesce turns into text.
    QCOMPARE(f.scalar(QStringLiteral("SELECT coalesce(group_concat(key), '') FROM "
                                     "(SELECT key FROM settings ORDER BY key)"))
                 .toString(),
        kept);
    // Nothing is left open, and the next guard starts at the top again.
    QVERIFY(db.transaction());
    QVERIFY(db.rollback());
    {
        TransactionGuard tx(db);
        QVERIFY(f.exec(QStringLiteral("INSERT INTO settings (key, value) VALUES ('z', '1')")));
        QVERIFY(tx.commit());
    }
    QVERIFY(db.transaction());
    QVERIFY(db.rollback());
    // No script uses 'z', so exactly one row shows that the guard's commit reached the database
    // and the probe's rollback had nothing to undo.
    QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM settings WHERE key = 'z'")).toInt(), 1);
}

void TestStorageHelpers::idChunksLoseNoRow()
{
    StorageFixture f;
    QVERIFY(f.open());
    QStringList ids;
    {
        // One transaction for the whole loop; otherwise SQLite would commit each of the 2345
        // inserts separately, which is slow.
        TransactionGuard tx(f.database.db());
        for (int i = 0; i < 2345; ++i) {
            ids.append(QStringLiteral("k%1").arg(i));
            QVERIFY(
                f.exec(QStringLiteral("INSERT INTO settings (key, value, type) VALUES (?, ?, ?)"),
                    { ids.last(), QString::number(i),
                        i % 2 ? QStringLiteral("odd") : QStringLiteral("even") }));
        }
        QVERIFY(tx.commit());
    }
    // No comma at the end, so the text fits between the parentheses of IN ().
    QCOMPARE(IdChunks::placeholders(3), QStringLiteral("?,?,?"));
    QStringList seen;
    // %1 takes the placeholders of the ids. The extra value is bound before them, as its question
    // mark comes first in the SQL. ORDER BY sorts within one statement only, so the check below is
    // on the number of rows and not on their order.
    QVERIFY(IdChunks::forEachRow(f.database.db(),
        QStringLiteral("SELECT key FROM settings WHERE type = ? AND key IN (%1) ORDER BY key"), ids,
        [&seen](const QSqlQuery& row) { seen.append(row.value(0).toString()); },
        { QStringLiteral("odd") }));
    // The odd numbers below 2345 run from 1 to 2343, which makes 1172; the other 1173 rows are
    // filtered out by type.
    QCOMPARE(seen.size(), 1172);
    // An empty list is a success without rows.
    QVERIFY(IdChunks::forEachRow(f.database.db(),
        QStringLiteral("SELECT key FROM settings WHERE key IN (%1)"), {},
        [](const QSqlQuery&) { QFAIL("no statement runs for an empty list"); }));
    // A statement that cannot be prepared must be reported as false, not passed off as a list
    // without matches.
    QVERIFY(!IdChunks::forEachRow(f.database.db(),
        QStringLiteral("SELECT nope FROM settings WHERE key IN (%1)"), ids,
        [](const QSqlQuery&) {}));
}

void TestStorageHelpers::changeCoalescerBurst()
{
    // Declared before the coalescer so that it is destroyed after it; a QObject parent that went
    // first would delete a child living on the stack.
    QObject owner;
    ChangeCoalescer coalescer(&owner);
    QSignalSpy fired(&coalescer, &ChangeCoalescer::fired);
    QElapsedTimer clock;
    coalescer.notify(QStringLiteral("A"));
    QTest::qWait(60);
    coalescer.notify(QStringLiteral("B"));
    // Counted from the second call. If the delay still ran from the first, the signal would come
    // after about 150 - 60 = 90 ms and miss the bound of 120.
    clock.start();
    QVERIFY(fired.wait(1000));
    // The second call restarted the 150 ms (a coarse timer may fire a little early).
    QVERIFY2(clock.elapsed() >= 120, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(fired.size(), 1);
    // The last id wins and A is lost. Taking the entry out also empties the spy for the next part.
    QCOMPARE(fired.takeFirst().at(0).toString(), QStringLiteral("B"));

    coalescer.notify(QString());
    QVERIFY(fired.wait(1000));
    QCOMPARE(fired.takeFirst().at(0).toString(), QString());
    // Twice the delay passes without another signal, so the timer does not repeat.
    QVERIFY(!fired.wait(300));
}

namespace {

QString nameOf(const QSqlQuery& query)
{
    return query.value(0).toString();
}

// Whether a statement of the connection is still between its first step and
// its reset, which holds a read open.
bool anyStatementBusy(sqlite3* handle)
{
    // Walks every prepared statement of the connection, including those kept inside the helpers,
    // which a test cannot reach otherwise.
    for (sqlite3_stmt* statement = sqlite3_next_stmt(handle, nullptr); statement;
         statement = sqlite3_next_stmt(handle, statement)) {
        if (sqlite3_stmt_busy(statement))
            return true;
    }
    return false;
}

} // namespace

// The reads keep their prepared statements: a later read of the same text
// binds its own values, sees every row written since by anyone, leaves no
// read open, and works again after the connection was closed and reopened.
void TestStorageHelpers::keptQueriesReadCurrentRows()
{
    StorageFixture f;
    QVERIFY(f.open());
    // One text for all the reads below, since the text is what identifies a kept statement.
    const QString sql = QStringLiteral(
        "SELECT name FROM accounts WHERE type = ? AND deleted_at IS NULL ORDER BY name");
    const auto names = [&f, &sql](const QString& type) {
        return RepositorySql::rows(f.database, sql, { type }, &nameOf);
    };
    const auto insert = [&f](const QString& id, const QString& type) {
        return f.exec(QStringLiteral("INSERT INTO accounts (id, name, type) VALUES (?, ?, ?)"),
            { id, QStringLiteral("Account ") + id, type });
    };
    QVERIFY(insert(QStringLiteral("b"), QStringLiteral("caldav")));
    QCOMPARE(names(QStringLiteral("caldav")), QStringList { "Account b" });
    QVERIFY(insert(QStringLiteral("a"), QStringLiteral("caldav")));
    QVERIFY(insert(QStringLiteral("c"), QStringLiteral("google")));
    // Account a was written after the first read and sorts before b, so a result held from that
    // read would show.
    QCOMPARE(names(QStringLiteral("caldav")), (QStringList { "Account a", "Account b" }));
    // The same statement with another value: a binding left from the previous call would return
    // the caldav accounts.
    QCOMPARE(names(QStringLiteral("google")), QStringList { "Account c" });

    // The first row of several is read, and the statement is reset after it.
    QCOMPARE(RepositorySql::firstRow(f.database, sql, { QStringLiteral("caldav") }, &nameOf),
        QStringLiteral("Account a"));
    QVERIFY(!anyStatementBusy(f.database.handle()));
    // No matching row gives no value, which differs from a row whose name is empty.
    QCOMPARE(RepositorySql::firstRow(f.database, sql, { QStringLiteral("local") }, &nameOf),
        std::nullopt);

    // Kept statements belong to the old connection and are useless on the next one, so they must
    // not outlive the close.
    f.database.close();
    QVERIFY(f.open());
    QVERIFY(insert(QStringLiteral("d"), QStringLiteral("google")));
    QCOMPARE(names(QStringLiteral("google")), (QStringList { "Account c", "Account d" }));
    // A text that does not prepare reads nothing, every time.
    for (int i = 0; i < 2; ++i) {
        // The second pass would expose a failed statement that had been kept and was used again.
        QCOMPARE(RepositorySql::rows(
                     f.database, QStringLiteral("SELECT name FROM nowhere"), {}, &nameOf),
            QStringList());
    }
}

// A QCoreApplication is enough: it supplies the event loop for the signal waits and needs no
// display.
QTEST_GUILESS_MAIN(TestStorageHelpers)
#include "tst_storagehelpers.moc"
