/*
 * Exercises PreferencesRepository against a real database: what it returns for stored, malformed
 * and absent values, and when it emits changed. A fresh StorageFixture and repository are built
 * before each test function and data row and destroyed after it, so no key carries over. The typed
 * reads are table-driven: a function ending in _data supplies the rows, and its namesake stores
 * the text, unless it is null, and reads it back.
 */
#include "storage/PreferencesRepository.h"
#include "storage/StorageFixture.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

class TestPreferencesRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.info=false")); }
    void init();
    void cleanup();
    void presentEmptyValue();
    void getInt_data();
    void getInt();
    void getBool_data();
    void getBool();
    void setEmitsEveryTime();
    void removeAbsentKey();
    void failedWriteEmitsNothing();

private:
    StorageFixture* m_fixture = nullptr;
    PreferencesRepository* m_prefs = nullptr;
};

void TestPreferencesRepository::init()
{
    m_fixture = new StorageFixture;
    QVERIFY(m_fixture->open());
    // The repository works on the fixture's database through a plain pointer, so the database must
    // be open by now and outlive it.
    m_prefs = new PreferencesRepository(&m_fixture->database, nullptr);
}

void TestPreferencesRepository::cleanup()
{
    // Goes first because it points into the fixture's database.
    delete m_prefs;
    delete m_fixture;
}

void TestPreferencesRepository::presentEmptyValue()
{
    QVERIFY(!m_prefs->get(QStringLiteral("ui/none")).has_value());
    QCOMPARE(
        m_prefs->get(QStringLiteral("ui/none"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    QVERIFY(m_prefs->set(QStringLiteral("ui/empty"), QStringLiteral("")));
    // A null QString equals an empty one, so this asserts that the optional holds a value, not
    // that the text is non-null.
    QCOMPARE(m_prefs->get(QStringLiteral("ui/empty")), std::optional<QString>(QString()));
    // A stored empty string is a value, so the default must not replace it.
    QCOMPARE(m_prefs->get(QStringLiteral("ui/empty"), QStringLiteral("dflt")), QString());
    // The type column keeps its default.
    QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT type FROM settings WHERE key = 'ui/empty'"))
                 .toString(),
        QStringLiteral("string"));
}

void TestPreferencesRepository::getInt_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << "42" << 42;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("letters after digits") << "12ab" << 99;
    QTest::newRow("empty") << "" << 99;
    QTest::newRow("hex is not base 10") << "0x10" << 99;
    // A null QString marks the absent key; the empty row above is non-null and is really stored.
    QTest::newRow("absent") << QString() << 99;
}

void TestPreferencesRepository::getInt()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    if (!stored.isNull())
        QVERIFY(m_prefs->set(QStringLiteral("ui/n"), stored));
    // 99 occurs in no stored text, so getting it back means the fallback was taken.
    QCOMPARE(m_prefs->getInt(QStringLiteral("ui/n"), 99), expected);
}

void TestPreferencesRepository::getBool_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    // Each row with a stored value takes the default opposite to its expected result, so a read
    // that fell back would fail.
    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("true") << "true" << false << true;
    QTest::newRow("0 with default true") << "0" << true << false;
    QTest::newRow("True is not true") << "True" << true << false;
    QTest::newRow("yes") << "yes" << true << false;
    QTest::newRow("absent with default true") << QString() << true << true;
}

void TestPreferencesRepository::getBool()
{
    QFETCH(QString, stored);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    if (!stored.isNull())
        QVERIFY(m_prefs->set(QStringLiteral("ui/b"), stored));
    QCOMPARE(m_prefs->getBool(QStringLiteral("ui/b"), defaultValue), expected);
}

void TestPreferencesRepository::setEmitsEveryTime()
{
    QSignalSpy changed(m_prefs, &PreferencesRepository::changed);
    m_prefs->setBool(QStringLiteral("ui/startMinimized"), true);
    QCOMPARE(m_prefs->get(QStringLiteral("ui/startMinimized")),
        std::optional<QString>(QStringLiteral("1")));
    // Writes the same value again: the signal reports each successful write, not a change of
    // value.
    m_prefs->setBool(QStringLiteral("ui/startMinimized"), true);
    m_prefs->setInt(QStringLiteral("ui/weekStartDay"), 7);
    QCOMPARE(m_prefs->get(QStringLiteral("ui/weekStartDay")),
        std::optional<QString>(QStringLiteral("7")));
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("ui/startMinimized"));
    QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("ui/startMinimized"));
    QCOMPARE(changed.at(2).at(0).toString(), QStringLiteral("ui/weekStartDay"));
    m_prefs->setBool(QStringLiteral("ui/startMinimized"), false);
    QCOMPARE(m_prefs->get(QStringLiteral("ui/startMinimized")),
        std::optional<QString>(QStringLiteral("0")));
}

void TestPreferencesRepository::removeAbsentKey()
{
    QVERIFY(m_prefs->set(QStringLiteral("weather/unit"), QStringLiteral("celsius")));
    // Attached after the set, so only signals from the two removes would be counted.
    QSignalSpy changed(m_prefs, &PreferencesRepository::changed);
    QVERIFY(m_prefs->remove(QStringLiteral("weather/unit")));
    // The key is already gone, and removing it still counts as success.
    QVERIFY(m_prefs->remove(QStringLiteral("weather/unit")));
    QCOMPARE(changed.size(), 0);
    QVERIFY(!m_prefs->get(QStringLiteral("weather/unit")).has_value());
}

void TestPreferencesRepository::failedWriteEmitsNothing()
{
    QVERIFY(m_prefs->set(QStringLiteral("ui/x"), QStringLiteral("1")));
    // Without the table the later statements on it fail, which separates a failed write from one
    // that merely changes nothing.
    QVERIFY(m_fixture->exec(QStringLiteral("DROP TABLE settings")));
    QSignalSpy changed(m_prefs, &PreferencesRepository::changed);
    QVERIFY(!m_prefs->set(QStringLiteral("ui/x"), QStringLiteral("1")));
    QVERIFY(!m_prefs->remove(QStringLiteral("ui/x")));
    QVERIFY(!m_prefs->get(QStringLiteral("ui/x")).has_value());
    QCOMPARE(changed.size(), 0);
}

QTEST_GUILESS_MAIN(TestPreferencesRepository)
#include "tst_preferencesrepository.moc"
