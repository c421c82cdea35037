/*
 * Checks how a calendar is picked for a new event or task, by writing preference keys and asking
 * DefaultCalendar for the answer. Events and tasks have their own pair of keys: a default, holding
 * a calendar id or a sentinel, and a last used id that counts only while the default holds the
 * sentinel. One test feeds ready-made keys to preferredCalendarId(); the other lets
 * recordLastUsed() write them and then reads them back. The fixture is rebuilt before each test
 * and each data row, so keys do not carry over.
 */
#include "storage/PreferencesRepository.h"
#include "support/WidgetFixture.h"
#include "ui/editors/DefaultCalendar.h"

#include <QTest>

class TestDefaultCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<WidgetFixture>();
        QVERIFY(m_fixture->start());
    }
    void cleanup() { m_fixture.reset(); }

    void preferredCalendar_data()
    {
        QTest::addColumn<bool>("isTask");
        QTest::addColumn<QStringList>("settings"); // key, value, key, value, ...
        QTest::addColumn<QString>("expected");

        const QString sentinel = DefaultCalendar::sentinel();
        QTest::newRow("nothing set") << false << QStringList {} << QString();
        QTest::newRow("fixed default")
            << false << QStringList { "ui/defaultCalendarId", "cal-a" } << "cal-a";
        QTest::newRow("last used") << false
                                   << QStringList { "ui/defaultCalendarId", sentinel,
                                          "ui/lastUsedEventCalendarId", "cal-b" }
                                   << "cal-b";
        // The sentinel must not come back as if it were a calendar id: with no last used id
        // recorded the answer is empty.
        QTest::newRow("last used never recorded")
            << false << QStringList { "ui/defaultCalendarId", sentinel } << QString();
        QTest::newRow("last used without sentinel is ignored")
            << false << QStringList { "ui/lastUsedEventCalendarId", "cal-b" } << QString();
        QTest::newRow("tasks read their own keys")
            << true
            << QStringList { "ui/defaultCalendarId", "cal-a", "ui/defaultTaskCalendarId", "cal-c" }
            << "cal-c";
        // The event key holds cal-b as a decoy; a task lookup that fell through to the event keys
        // would return it instead of cal-d.
        QTest::newRow("tasks last used")
            << true
            << QStringList { "ui/defaultTaskCalendarId", sentinel, "ui/lastUsedEventCalendarId",
                   "cal-b", "ui/lastUsedTaskCalendarId", "cal-d" }
            << "cal-d";
    }

    void preferredCalendar()
    {
        QFETCH(bool, isTask);
        QFETCH(QStringList, settings);
        QFETCH(QString, expected);
        PreferencesRepository* preferences = m_fixture->state->preferences();
        // Takes the list two by two, key then value. An empty list sets nothing, which is what the
        // first row needs.
        for (qsizetype i = 0; i + 1 < settings.size(); i += 2)
            QVERIFY(preferences->set(settings[i], settings[i + 1]));
        QCOMPARE(DefaultCalendar::preferredCalendarId(preferences, isTask), expected);
    }

    void recordLastUsedWritesOnlyAnId()
    {
        PreferencesRepository* preferences = m_fixture->state->preferences();
        DefaultCalendar::recordLastUsed(preferences, false, QStringLiteral("cal-a"));
        // An empty id must not overwrite the one recorded before it: the event key is still
        // expected to hold cal-a below.
        DefaultCalendar::recordLastUsed(preferences, false, QString());
        DefaultCalendar::recordLastUsed(preferences, true, QStringLiteral("cal-t"));
        QCOMPARE(preferences->get(QStringLiteral("ui/lastUsedEventCalendarId")),
            std::optional<QString>(QStringLiteral("cal-a")));
        QCOMPARE(preferences->get(QStringLiteral("ui/lastUsedTaskCalendarId")),
            std::optional<QString>(QStringLiteral("cal-t")));
        // Recorded whatever the default key holds, so switching it later takes effect at once.
        preferences->set(DefaultCalendar::defaultKey(false), DefaultCalendar::sentinel());
        QCOMPARE(DefaultCalendar::preferredCalendarId(preferences, false), QStringLiteral("cal-a"));
    }

private:
    std::unique_ptr<WidgetFixture> m_fixture;
};

QTEST_MAIN(TestDefaultCalendar)
#include "tst_defaultcalendar.moc"
