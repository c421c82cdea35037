/*
 * Checks how a zone name becomes a QTimeZone and how a local date and time in such a zone becomes
 * an instant. The name tests compare the verdict on an id with the zone actually found, and repeat
 * lookups because answers are cached between calls. The wall clock tests get their zone through
 * the same name lookup, then convert and compare in UTC. Their rows centre on clock changes, where
 * a local time may be missing or occur twice.
 */
#include "model/TimeZones.h"

#include <QTest>

class TestTimeZones : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameRule_data();
    void nameRule();
    void manyDistinctNamesForgetTheOldest();
    void wallClock_data();
    void wallClock();
};

void TestTimeZones::nameRule_data()
{
    QTest::addColumn<QString>("name");
    // This is separate from whether a zone is found: the Windows names below are false here yet
    // still give one. An empty zoneId means that no valid zone is expected.
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QString>("zoneId");

    QTest::newRow("listed") << "Europe/Berlin" << true << "Europe/Berlin";
    QTest::newRow("utc") << "UTC" << true << "UTC";
    // Qt lists only zone.tab's ids; these are zone files all the same.
    QTest::newRow("backward link") << "US/Eastern" << true << "US/Eastern";
    // An older name keeps its own id and is not replaced by the current spelling.
    QTest::newRow("old name") << "Asia/Calcutta" << true << "Asia/Calcutta";
    QTest::newRow("etc") << "Etc/UTC" << true << "Etc/UTC";
    QTest::newRow("posix style") << "EST5EDT" << true << "EST5EDT";
    // Windows names are translated to a zone id, so the result differs from the name given.
    QTest::newRow("windows name") << "W. Europe Standard Time" << false << "Europe/Berlin";
    QTest::newRow("windows eastern") << "Eastern Standard Time" << false << "America/New_York";
    // Qt would read these as a path or as UTC+0.
    QTest::newRow("path escape") << "../../../../etc/passwd" << false << "";
    QTest::newRow("escape inside") << "Europe/../../../etc/passwd" << false << "";
    QTest::newRow("absolute") << "/etc/passwd" << false << "";
    QTest::newRow("hidden part") << "Europe/.Berlin" << false << "";
    QTest::newRow("empty part") << "Europe//Berlin" << false << "";
    QTest::newRow("trailing slash") << "Europe/Berlin/" << false << "";
    // This file sits beside the zone files but holds a table, so existing in that folder is not
    // enough.
    QTest::newRow("no zone file") << "zone.tab" << false << "";
    QTest::newRow("folder") << "Europe" << false << "";
    // Spellings that lack the slash are not repaired: neither this one nor the underscore and
    // dashed forms below lead to a zone.
    QTest::newRow("letters only") << "IndianReunion" << false << "";
    QTest::newRow("underscore form") << "Europe_Berlin" << false << "";
    QTest::newRow("dashed form") << "US-Eastern" << false << "";
    QTest::newRow("cyrillic") << QStringLiteral("Москва") << false << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("overlong") << QString(4000, u'A') << false << "";
}

void TestTimeZones::nameRule()
{
    QFETCH(QString, name);
    QFETCH(bool, trusted);
    QFETCH(QString, zoneId);
    QCOMPARE(TimeZones::isTrustedId(name), trusted);
    // Twice: the second answer comes from the cache.
    for (int i = 0; i < 2; ++i) {
        const QTimeZone zone = TimeZones::fromName(name);
        QCOMPARE(zone.isValid(), !zoneId.isEmpty());
        if (zone.isValid())
            QCOMPARE(QString::fromLatin1(zone.id()), zoneId);
    }
}

void TestTimeZones::manyDistinctNamesForgetTheOldest()
{
    // More names than the cache keeps: it starts over, and answers stay right.
    for (int i = 0; i < 5000; ++i)
        QVERIFY(!TimeZones::fromName(QStringLiteral("Custom Zone %1").arg(i)).isValid());
    QVERIFY(TimeZones::fromName(QStringLiteral("Europe/Berlin")).isValid());
    // This name was first asked for early in the loop, so its answer has to hold even after the
    // cache has started over.
    QVERIFY(!TimeZones::fromName(QStringLiteral("Custom Zone 1")).isValid());
}

void TestTimeZones::wallClock_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDateTime>("wall");
    QTest::addColumn<QDateTime>("utc");

    const auto utc = [](int y, int mo, int d, int h, int mi) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
    };
    // UTC here merely carries the date and time fields. With local time, the machine's own clock
    // changes could alter a value such as 02:30 before the test uses it.
    const auto wall = [](int y, int mo, int d, int h, int mi) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
    };
    // Berlin is one hour ahead of UTC in winter and two in summer, so 09:00 becomes 08:00 here and
    // 07:00 in the next row.
    QTest::newRow("winter") << "Europe/Berlin" << wall(2025, 1, 15, 9, 0) << utc(2025, 1, 15, 8, 0);
    QTest::newRow("summer") << "Europe/Berlin" << wall(2025, 7, 15, 9, 0) << utc(2025, 7, 15, 7, 0);
    // In the gap: the offset before it, so 02:30 reads as 03:30 summer time.
    QTest::newRow("gap") << "Europe/Berlin" << wall(2025, 3, 30, 2, 30) << utc(2025, 3, 30, 1, 30);
    // 03:00 exists and already has the summer offset, giving 01:00 UTC. That is earlier than the
    // result for 02:30 above, so wall time order is not kept across a gap.
    QTest::newRow("after gap") << "Europe/Berlin" << wall(2025, 3, 30, 3, 0)
                               << utc(2025, 3, 30, 1, 0);
    // In the overlap: the first of the two 02:30s, still in summer time.
    QTest::newRow("overlap") << "Europe/Berlin" << wall(2025, 10, 26, 2, 30)
                             << utc(2025, 10, 26, 0, 30);
    QTest::newRow("after overlap")
        << "Europe/Berlin" << wall(2025, 10, 26, 3, 0) << utc(2025, 10, 26, 2, 0);
    // The offset before the gap is five hours behind UTC, so 02:30 becomes 07:30. In the overlap
    // below, the first 01:30 is still four hours behind and becomes 05:30.
    QTest::newRow("new york gap") << "America/New_York" << wall(2025, 3, 9, 2, 30)
                                  << utc(2025, 3, 9, 7, 30);
    QTest::newRow("new york overlap")
        << "America/New_York" << wall(2025, 11, 2, 1, 30) << utc(2025, 11, 2, 5, 30);
    // Standard time here is 9:30 ahead of UTC, so 02:15 less 9:30 falls on the previous day at
    // 16:45.
    QTest::newRow("adelaide half hour gap")
        << "Australia/Adelaide" << wall(2025, 10, 5, 2, 15) << utc(2025, 10, 4, 16, 45);
    // The island skipped a whole day when it crossed the date line.
    QTest::newRow("skipped day") << "Pacific/Kiritimati" << wall(1994, 12, 31, 12, 0)
                                 << utc(1994, 12, 31, 22, 0);
}

void TestTimeZones::wallClock()
{
    QFETCH(QString, zone);
    QFETCH(QDateTime, wall);
    QFETCH(QDateTime, utc);
    const QTimeZone tz = TimeZones::fromName(zone);
    QVERIFY(tz.isValid());
    // Date and time are passed separately, which leaves behind the UTC label that the row's value
    // carries.
    const QDateTime t = TimeZones::fromWallClock(wall.date(), wall.time(), tz);
    QVERIFY(t.isValid());
    QCOMPARE(t.toUTC(), utc);
    // QDateTime equality compares instants and ignores the zone, so the result's zone needs its
    // own check.
    QCOMPARE(t.timeZone(), tz);
}

QTEST_GUILESS_MAIN(TestTimeZones)
#include "tst_timezones.moc"
