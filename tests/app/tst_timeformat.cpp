/*
 * Checks how a time of day is written in 12-hour or 24-hour form, depending on a stored
 * preference. One AppState on a temporary data folder is opened once and shared by the data rows,
 * so a row first stores or removes the preference and sets the default locale. It then compares
 * the text, the 24-hour flag and the format string that TimeFormat gives for that state, or for a
 * null one.
 */
#include "app/AppState.h"
#include "app/TimeFormat.h"
#include "storage/PreferencesRepository.h"
#include "support/MemorySecretStore.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestTimeFormat : public QObject
{
    Q_OBJECT

private:
    MemorySecretStore m_secrets;
    QTemporaryDir m_folder;
    // Declared last because members are destroyed in reverse order: the state goes before the
    // secret store and the folder.
    std::unique_ptr<AppState> m_state;

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void formatsByPreference_data();
    void formatsByPreference();
};

void TestTimeFormat::initTestCase()
{
    // Set before the AppState is built and initialized, so that what either reads from the
    // variable is the temporary folder.
    qputenv("CALENDAR_DATA_DIR", m_folder.path().toUtf8());
    m_state = std::make_unique<AppState>();
    QVERIFY(m_state->initialize());
}

void TestTimeFormat::cleanup()
{
    // The default locale belongs to the whole process, so ja_JP from one row must not outlast it.
    QLocale::setDefault(QLocale::c());
}

void TestTimeFormat::formatsByPreference_data()
{
    QTest::addColumn<bool>("withHub");
    QTest::addColumn<QString>("stored"); // null: no row
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");

    const QTime evening(17, 30);
    QTest::newRow("no row is 12-hour") << true << QString() << "C" << evening << "5:30 PM";
    QTest::newRow("24") << true << "24"
                        << "C" << evening << "17:30";
    QTest::newRow("12") << true << "12"
                        << "C" << evening << "5:30 PM";
    // Nothing but the exact text "24" selects 24-hour time: "240", "24h" and " 24" all fall back
    // to 12-hour.
    QTest::newRow("begins with 24") << true << "240"
                                    << "C" << evening << "5:30 PM";
    QTest::newRow("24 with a suffix") << true << "24h"
                                      << "C" << evening << "5:30 PM";
    QTest::newRow("24 with a blank") << true << " 24"
                                     << "C" << evening << "5:30 PM";
    QTest::newRow("no hub") << false << QString() << "C" << evening << "5:30 PM";
    QTest::newRow("24-hour keeps the leading zero") << true << "24"
                                                    << "C" << QTime(9, 5) << "09:05";
    QTest::newRow("12-hour drops it") << true << QString() << "C" << QTime(9, 5) << "9:05 AM";
    QTest::newRow("midnight") << true << QString() << "C" << QTime(0, 0) << "12:00 AM";
    QTest::newRow("noon") << true << QString() << "C" << QTime(12, 0) << "12:00 PM";
    QTest::newRow("24-hour midnight") << true << "24"
                                      << "C" << QTime(0, 0) << "00:00";
    QTest::newRow("English markers in Japanese")
        << true << QString() << "ja_JP" << QTime(8, 0) << "8:00 AM";
}

void TestTimeFormat::formatsByPreference()
{
    QFETCH(bool, withHub);
    QFETCH(QString, stored);
    QFETCH(QString, locale);
    QFETCH(QTime, time);
    QFETCH(QString, expected);

    const QString key = QStringLiteral("ui/timeFormat");
    // A null text stands for a missing row. Removing must succeed without a row too: "midnight"
    // follows a row that has already removed it.
    QVERIFY(stored.isNull() ? m_state->preferences()->remove(key)
                            : m_state->preferences()->set(key, stored));
    QLocale::setDefault(QLocale(locale));
    AppState* state = withHub ? m_state.get() : nullptr;

    QCOMPARE(TimeFormat::formatTime(state, time), expected);
    // The space before AM or PM tells the forms apart: "5:30 PM" has one, "17:30" has none.
    const bool twelveHour = expected.contains(u' ');
    QCOMPARE(TimeFormat::use24Hour(state), !twelveHour);
    QCOMPARE(
        TimeFormat::eventTimeFormatString(state), QLatin1String(twelveHour ? "h:mm AP" : "HH:mm"));
    // A UTC instant is written as it stands, not in the local zone of the test.
    QCOMPARE(TimeFormat::formatTime(state, QDateTime(QDate(2024, 1, 15), time, Qt::UTC)), expected);
}

QTEST_MAIN(TestTimeFormat)
#include "tst_timeformat.moc"
