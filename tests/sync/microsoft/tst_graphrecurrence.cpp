/*
 * Checks that a recurrence rule keeps its dates when it is translated for Graph. An Event with the
 * rule goes through EventMapper::toJson, the fake stores the result and expands it, and the starts
 * are compared with those a Python helper works out from the rule text. The helper is found
 * through CALENDAR_TEST_SOURCE_DIR and run once for each row. One fake serves all rows, each
 * asking for its own series by id.
 */
#include "support/FakeGraph.h"
#include "sync/microsoft/EventMapper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include <QTimeZone>

namespace {

// Rules without COUNT or UNTIL never end, so both sides are cut here. The end itself is excluded.
const QDateTime kUntil(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC);

// python3-dateutil's starts of the rule itself, on the zone's wall clock.
QList<QDateTime> dateutilStarts(
    const QString& rule, const QDateTime& wallStart, const QString& zone)
{
    // The request is one line of JSON on standard input and the answer an array of ISO times. A
    // missing interpreter, a timeout or unreadable output all end in an empty list, which the test
    // rejects, so no failure passes for a match.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        { qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
            + QStringLiteral("/support/graph_recurrence.py") });
    // The start is sent as a bare clock time with the zone beside it. The end is converted to that
    // zone first: midnight UTC on 2027-01-01 becomes 2026-12-31T19:00:00 in New York.
    const QJsonObject request { { "rrule", rule },
        { "start", wallStart.toString("yyyy-MM-dd'T'HH:mm:ss") }, { "zone", zone },
        { "until",
            kUntil.toTimeZone(QTimeZone(zone.toUtf8())).toString("yyyy-MM-dd'T'HH:mm:ss") } };
    python.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    // Closing the input tells the helper that no further request follows.
    python.closeWriteChannel();
    python.waitForFinished(20000);
    QList<QDateTime> starts;
    const QByteArray out = python.readAllStandardOutput();
    for (const QJsonValue& value : QJsonDocument::fromJson(out).array())
        starts.append(QDateTime::fromString(value.toString(), Qt::ISODate));
    if (starts.isEmpty())
        qWarning() << out << python.readAllStandardError();
    return starts;
}

} // namespace

// Every rule the mapper sends to Graph repeats there on the dates the rule
// itself gives: the Graph side is python3-dateutil driven by the reference's
// description of each pattern and range (in the fake), the rule side
// python3-dateutil reading the RRULE; neither is the calendar's expander.
class TestGraphRecurrence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sameDates_data();
    void sameDates();

private:
    // Its calendar is added once for all rows. The series of earlier rows stay in it, so
    // occurrences must be asked for by id.
    FakeGraph m_graph;
};

void TestGraphRecurrence::initTestCase()
{
    QVERIFY(m_graph.listen());
    m_graph.addCalendar("cal", "Calendar");
}

void TestGraphRecurrence::sameDates_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDateTime>("start"); // wall-clock time in the zone
    QTest::addColumn<bool>("allDay");

    // The start, 12 March, need not fit the rule: the second Tuesday was the 11th, so that series
    // begins on 8 April. The week start matters too: with TU,SU every other week, Monday weeks
    // give Sunday the 16th first, while weeks from Sunday give the 23rd.
    const struct
    {
        const char* name;
        const char* rule;
    } rules[] = {
        { "daily", "FREQ=DAILY;COUNT=20" },
        { "every third day", "FREQ=DAILY;INTERVAL=3;UNTIL=20250601T070000Z" },
        { "weekdays", "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;COUNT=30" },
        { "bare weekly", "FREQ=WEEKLY" },
        { "fortnightly", "FREQ=WEEKLY;BYDAY=MO,WE,FR;INTERVAL=2;COUNT=25" },
        { "fortnightly with a Sunday", "FREQ=WEEKLY;BYDAY=TU,SU;INTERVAL=2;COUNT=25" },
        { "fortnightly from Sunday", "FREQ=WEEKLY;BYDAY=TU,SU;INTERVAL=2;WKST=SU;COUNT=25" },
        { "monthly", "FREQ=MONTHLY" },
        { "monthly on the 10th", "FREQ=MONTHLY;BYMONTHDAY=10;COUNT=8" },
        { "second Tuesday", "FREQ=MONTHLY;BYDAY=2TU" },
        { "last Friday", "FREQ=MONTHLY;BYDAY=-1FR;UNTIL=20260101T000000Z" },
        { "quarterly first Monday", "FREQ=MONTHLY;INTERVAL=3;BYDAY=1MO;COUNT=6" },
        { "yearly", "FREQ=YEARLY" },
        { "yearly on a given day", "FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=12;COUNT=3" },
        { "until the morning of the last day", "FREQ=DAILY;UNTIL=20250315T060000Z" },
    };
    // Each across a clock change, in zones east and west of UTC and in UTC.
    const QDate date(2025, 3, 12); // a Wednesday
    // The zone decides where an UNTIL in UTC falls. With 20250315T060000Z, 09:30 in Berlin is
    // 08:30 UTC, so the 14th is the last day; in Kolkata it is 04:00 UTC and the 15th still
    // counts.
    for (const auto& entry : rules) {
        for (const char* zone : { "Europe/Berlin", "America/New_York", "Asia/Kolkata", "UTC" }) {
            QTest::addRow("%s, %s", entry.name, zone)
                << entry.rule << zone << QDateTime(date, QTime(9, 30)) << false;
        }
        QTest::addRow("%s, all day", entry.name)
            << entry.rule << "Europe/Berlin" << QDateTime(date, QTime(0, 0)) << true;
    }
}

// The fake is asked from a day before the start, so an occurrence placed too early would show up
// as a difference. That day also covers midnight in Berlin, which is 23:00 UTC on the day before.
void TestGraphRecurrence::sameDates()
{
    QFETCH(QString, rule);
    QFETCH(QString, zone);
    QFETCH(QDateTime, start);
    QFETCH(bool, allDay);

    Event event;
    event.title = QStringLiteral("Series");
    event.is_all_day = allDay;
    event.timezone = zone;
    event.recurrence_rule = rule;
    // An all-day event starts at midnight of the machine's own zone, whatever its timezone field
    // says; a timed one starts in its zone.
    event.start_time = allDay ? QDateTime(start.date(), QTime(0, 0), Qt::LocalTime)
                              : QDateTime(start.date(), start.time(), QTimeZone(zone.toUtf8()));
    event.end_time = allDay ? event.start_time.addDays(1) : event.start_time.addSecs(3600);
    QString refusal;
    // A rule the mapper can't express would be named in refusal. Each rule in the table is one it
    // must accept.
    const QJsonObject body = Microsoft::EventMapper::toJson(event, &refusal);
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    QString error;
    const QJsonObject made = m_graph.createEvent("cal", body, &error);
    QVERIFY2(!made.isEmpty(), qPrintable(error));

    QList<QDateTime> expected
        = dateutilStarts(rule, start, allDay ? QStringLiteral("Europe/Berlin") : zone);
    QVERIFY(!expected.isEmpty());
    // The all-day series goes out as dates in the event's zone name.
    const QList<QDateTime> actual = m_graph.occurrenceStarts(made.value("id").toString(),
        QDateTime(start.date(), QTime(0, 0), Qt::UTC).addDays(-1), kUntil);
    // Drops a start that falls on the end itself, so both lists cover the same span.
    expected.removeIf([](const QDateTime& time) { return time >= kUntil; });
    QCOMPARE(actual, expected);
}

QTEST_GUILESS_MAIN(TestGraphRecurrence)
#include "tst_graphrecurrence.moc"
