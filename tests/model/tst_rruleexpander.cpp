#include "model/RruleExpander.h"

#include <QTest>
#include <QTimeZone>

namespace {

// "2025-03-03T09:00:00Z", "...+01:00", "..." (local time) or "...@Europe/Berlin".
QDateTime at(const QString& text)
{
    const qsizetype zone = text.indexOf(u'@');
    if (zone < 0)
        return QDateTime::fromString(text, Qt::ISODate);
    const QDateTime wall = QDateTime::fromString(text.left(zone), Qt::ISODate);
    return QDateTime(wall.date(), wall.time(), QTimeZone(text.mid(zone + 1).toLatin1()));
}

QList<QDateTime> times(const QStringList& texts)
{
    QList<QDateTime> result;
    for (const QString& text : texts)
        result.append(at(text));
    return result;
}

Event series(const QString& rule, const QString& start, const QString& end = {},
    const QString& exceptionDates = {})
{
    Event event;
    event.id = QStringLiteral("ev-1");
    event.uid = QStringLiteral("uid-1");
    event.title = QStringLiteral("Series");
    event.recurrence_rule = rule;
    event.start_time = at(start);
    if (!end.isEmpty())
        event.end_time = at(end);
    event.exception_dates = exceptionDates;
    return event;
}

QList<QDateTime> starts(const QList<Event>& occurrences)
{
    QList<QDateTime> result;
    for (const Event& occurrence : occurrences)
        result.append(occurrence.start_time);
    return result;
}

} // namespace

class TestRruleExpander : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void occurrences_data();
    void occurrences();
    void occurrenceCopies();
    void startLimits_data();
    void startLimits();
    void nonRecurring_data();
    void nonRecurring();
};

void TestRruleExpander::occurrences_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("exceptionDates");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");

    const QString march = QStringLiteral("2025-03-01T00:00:00Z");
    const QString april = QStringLiteral("2025-04-01T00:00:00Z");

    QTest::newRow("daily count") << "FREQ=DAILY;COUNT=3"
                                 << "2025-03-03T09:00:00Z"
                                 << "" << march << april
                                 << QStringList { "2025-03-03T09:00:00Z", "2025-03-04T09:00:00Z",
                                        "2025-03-05T09:00:00Z" };
    QTest::newRow("daily weekdays, weekend not counted")
        << "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;COUNT=4"
        << "2025-03-07T09:00:00Z"
        << "" << march << april
        << QStringList { "2025-03-07T09:00:00Z", "2025-03-10T09:00:00Z", "2025-03-11T09:00:00Z",
               "2025-03-12T09:00:00Z" };
    QTest::newRow("daily interval") << "FREQ=DAILY;INTERVAL=3"
                                    << "2025-03-03T09:00:00Z"
                                    << "" << march << "2025-03-13T00:00:00Z"
                                    << QStringList { "2025-03-03T09:00:00Z", "2025-03-06T09:00:00Z",
                                           "2025-03-09T09:00:00Z", "2025-03-12T09:00:00Z" };
    QTest::newRow("daily, weekday never reached")
        << "FREQ=DAILY;INTERVAL=7;BYDAY=MO"
        << "2025-03-04T09:00:00Z"
        << "" << march << "2100-01-01T00:00:00Z" << QStringList {};
    QTest::newRow("weekly from a wednesday skips the monday before")
        << "FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=3"
        << "2025-03-05T09:00:00Z"
        << "" << march << april
        << QStringList { "2025-03-05T09:00:00Z", "2025-03-07T09:00:00Z", "2025-03-10T09:00:00Z" };
    QTest::newRow("weekly every second week on the start's weekday")
        << "FREQ=WEEKLY;INTERVAL=2"
        << "2025-03-05T09:00:00Z"
        << "" << march << "2025-04-05T00:00:00Z"
        << QStringList { "2025-03-05T09:00:00Z", "2025-03-19T09:00:00Z", "2025-04-02T09:00:00Z" };
    QTest::newRow("weekly interval with days, weeks from monday")
        << "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH"
        << "2025-03-06T09:00:00Z"
        << "" << march << "2025-04-02T00:00:00Z"
        << QStringList { "2025-03-06T09:00:00Z", "2025-03-18T09:00:00Z", "2025-03-20T09:00:00Z",
               "2025-04-01T09:00:00Z" };
    QTest::newRow("weekly with only ordinal days uses the start's weekday")
        << "FREQ=WEEKLY;BYDAY=1MO;COUNT=2"
        << "2025-03-05T09:00:00Z"
        << "" << march << april << QStringList { "2025-03-05T09:00:00Z", "2025-03-12T09:00:00Z" };
    QTest::newRow("monthly first thursday")
        << "FREQ=MONTHLY;BYDAY=1TH"
        << "2025-01-02T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z"
        << "2025-05-01T00:00:00Z"
        << QStringList { "2025-01-02T09:00:00Z", "2025-02-06T09:00:00Z", "2025-03-06T09:00:00Z",
               "2025-04-03T09:00:00Z" };
    QTest::newRow("monthly last friday")
        << "FREQ=MONTHLY;BYDAY=-1FR"
        << "2025-01-31T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z"
        << "2025-05-01T00:00:00Z"
        << QStringList { "2025-01-31T09:00:00Z", "2025-02-28T09:00:00Z", "2025-03-28T09:00:00Z",
               "2025-04-25T09:00:00Z" };
    QTest::newRow("monthly fifth monday only where there is one")
        << "FREQ=MONTHLY;BYDAY=5MO"
        << "2025-03-31T09:00:00Z"
        << "" << march << "2025-07-01T00:00:00Z"
        << QStringList { "2025-03-31T09:00:00Z", "2025-06-30T09:00:00Z" };
    QTest::newRow("monthly 31st only in long months")
        << "FREQ=MONTHLY;BYMONTHDAY=31"
        << "2025-01-31T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z"
        << "2025-08-01T00:00:00Z"
        << QStringList { "2025-01-31T09:00:00Z", "2025-03-31T09:00:00Z", "2025-05-31T09:00:00Z",
               "2025-07-31T09:00:00Z" };
    QTest::newRow("monthly from the 31st never falls back")
        << "FREQ=MONTHLY"
        << "2025-01-31T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z"
        << "2025-08-01T00:00:00Z"
        << QStringList { "2025-01-31T09:00:00Z", "2025-03-31T09:00:00Z", "2025-05-31T09:00:00Z",
               "2025-07-31T09:00:00Z" };
    QTest::newRow("monthly interval counted from the start month")
        << "FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=31"
        << "2025-01-31T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z"
        << "2026-02-01T00:00:00Z"
        << QStringList { "2025-01-31T09:00:00Z", "2025-03-31T09:00:00Z", "2025-05-31T09:00:00Z",
               "2025-07-31T09:00:00Z", "2026-01-31T09:00:00Z" };
    QTest::newRow("monthly last day")
        << "FREQ=MONTHLY;BYMONTHDAY=-1"
        << "2025-01-31T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z"
        << "2025-05-01T00:00:00Z"
        << QStringList { "2025-01-31T09:00:00Z", "2025-02-28T09:00:00Z", "2025-03-31T09:00:00Z",
               "2025-04-30T09:00:00Z" };
    QTest::newRow("monthly weekday and month day together")
        << "FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13"
        << "2025-06-13T09:00:00Z"
        << ""
        << "2025-06-01T00:00:00Z"
        << "2027-01-01T00:00:00Z"
        << QStringList { "2025-06-13T09:00:00Z", "2026-02-13T09:00:00Z", "2026-03-13T09:00:00Z",
               "2026-11-13T09:00:00Z" };
    QTest::newRow("monthly with no readable day gives nothing")
        << "FREQ=MONTHLY;BYDAY=XX,0MO,+MO"
        << "2025-03-03T09:00:00Z"
        << "" << march << "2026-01-01T00:00:00Z" << QStringList {};
    QTest::newRow("yearly from a leap day")
        << "FREQ=YEARLY"
        << "2024-02-29T09:00:00Z"
        << ""
        << "2024-01-01T00:00:00Z"
        << "2033-01-01T00:00:00Z"
        << QStringList { "2024-02-29T09:00:00Z", "2028-02-29T09:00:00Z", "2032-02-29T09:00:00Z" };
    QTest::newRow("yearly ignores weekday and month day")
        << "FREQ=YEARLY;INTERVAL=2;BYDAY=MO;BYMONTHDAY=1"
        << "2025-03-05T09:00:00Z"
        << "" << march << "2030-01-01T00:00:00Z"
        << QStringList { "2025-03-05T09:00:00Z", "2027-03-05T09:00:00Z", "2029-03-05T09:00:00Z" };

    QTest::newRow("until date-time is inclusive")
        << "FREQ=DAILY;UNTIL=20250131T090000Z"
        << "2025-01-29T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z" << march
        << QStringList { "2025-01-29T09:00:00Z", "2025-01-30T09:00:00Z", "2025-01-31T09:00:00Z" };
    QTest::newRow("until date ends at midnight UTC")
        << "FREQ=DAILY;UNTIL=20250131"
        << "2025-01-29T09:00:00Z"
        << ""
        << "2025-01-01T00:00:00Z" << march
        << QStringList { "2025-01-29T09:00:00Z", "2025-01-30T09:00:00Z" };
    QTest::newRow("until without Z is UTC")
        << "FREQ=DAILY;UNTIL=20250131T090000"
        << "2025-01-29T10:00:00@Europe/Berlin"
        << ""
        << "2025-01-01T00:00:00Z" << march
        << QStringList { "2025-01-29T09:00:00Z", "2025-01-30T09:00:00Z", "2025-01-31T09:00:00Z" };

    QTest::newRow("exception instant removed but counted")
        << "FREQ=DAILY;COUNT=3"
        << "2025-03-04T09:00:00Z"
        << R"(["20250305T090000Z"])" << march << april
        << QStringList { "2025-03-04T09:00:00Z", "2025-03-06T09:00:00Z" };
    QTest::newRow("exception instant must match exactly")
        << "FREQ=DAILY;COUNT=3"
        << "2025-03-04T09:00:00Z"
        << R"(["20250305T090001Z"])" << march << april
        << QStringList { "2025-03-04T09:00:00Z", "2025-03-05T09:00:00Z", "2025-03-06T09:00:00Z" };
    QTest::newRow("exception date removes that day's occurrence")
        << "FREQ=DAILY;COUNT=3"
        << "2025-03-04T09:00:00Z"
        << R"(["20250305"])" << march << april
        << QStringList { "2025-03-04T09:00:00Z", "2025-03-06T09:00:00Z" };
    QTest::newRow("exception date of a local all-day series")
        << "FREQ=DAILY;COUNT=4"
        << "2025-03-03T00:00:00"
        << R"(["20250305"])"
        << "2025-03-01T00:00:00"
        << "2025-03-08T00:00:00"
        << QStringList { "2025-03-03T00:00:00", "2025-03-04T00:00:00", "2025-03-06T00:00:00" };
    QTest::newRow("exception date of a zoned series is its own date")
        << "FREQ=DAILY;COUNT=3"
        << "2025-03-04T00:30:00@Europe/Berlin"
        << R"(["20250304"])" << march << april
        << QStringList { "2025-03-05T00:30:00@Europe/Berlin", "2025-03-06T00:30:00@Europe/Berlin" };
    QTest::newRow("exception in local time")
        << "FREQ=DAILY;COUNT=3"
        << "2025-03-04T10:00:00"
        << R"(["20250305T100000"])" << march << april
        << QStringList { "2025-03-04T10:00:00", "2025-03-06T10:00:00" };
    QTest::newRow("exception text not an array")
        << "FREQ=DAILY;COUNT=2"
        << "2025-03-04T09:00:00Z"
        << "20250304" << march << april
        << QStringList { "2025-03-04T09:00:00Z", "2025-03-05T09:00:00Z" };
    QTest::newRow("unreadable exceptions skipped")
        << "FREQ=DAILY;COUNT=2"
        << "2025-03-04T09:00:00Z"
        << R"([5, null, "soon", "2025-03-04", "20250230", "20250304T250000Z", "20250305"])" << march
        << april << QStringList { "2025-03-04T09:00:00Z" };

    QTest::newRow("unsupported frequency gives the start")
        << "FREQ=HOURLY;COUNT=5"
        << "2025-03-04T09:00:00Z"
        << "" << march << april << QStringList { "2025-03-04T09:00:00Z" };
    QTest::newRow("no frequency gives the start")
        << "INTERVAL=2"
        << "2025-03-04T09:00:00Z"
        << "" << march << april << QStringList { "2025-03-04T09:00:00Z" };
    QTest::newRow("unsupported frequency outside the range")
        << "FREQ=HOURLY"
        << "2025-02-04T09:00:00Z"
        << "" << march << april << QStringList {};
    QTest::newRow("lower-case keys and values")
        << "freq=daily;count=2"
        << "2025-03-04T09:00:00Z"
        << "" << march << april << QStringList { "2025-03-04T09:00:00Z", "2025-03-05T09:00:00Z" };
    QTest::newRow("unreadable parts fall back")
        << "FREQ=DAILY;INTERVAL=abc;COUNT=-2;UNTIL=soon;;=x;BYDAY;BYMONTHDAY=0,40,x"
        << "2025-03-29T09:00:00Z"
        << "" << march << april
        << QStringList { "2025-03-29T09:00:00Z", "2025-03-30T09:00:00Z", "2025-03-31T09:00:00Z" };
    QTest::newRow("last value of a repeated key")
        << "FREQ=WEEKLY;FREQ=DAILY;COUNT=9;COUNT=2"
        << "2025-03-04T09:00:00Z"
        << "" << march << april << QStringList { "2025-03-04T09:00:00Z", "2025-03-05T09:00:00Z" };
    QTest::newRow("daily ignores ordinal days")
        << "FREQ=DAILY;BYDAY=1MO;COUNT=2"
        << "2025-03-04T09:00:00Z"
        << "" << march << april << QStringList { "2025-03-04T09:00:00Z", "2025-03-05T09:00:00Z" };

    QTest::newRow("zoned series keeps its wall-clock time")
        << "FREQ=DAILY"
        << "2025-03-29T09:00:00@Europe/Berlin"
        << "" << march << april
        << QStringList { "2025-03-29T08:00:00Z", "2025-03-30T07:00:00Z", "2025-03-31T07:00:00Z" };
    QTest::newRow("UTC series keeps its UTC time")
        << "FREQ=DAILY"
        << "2025-03-29T08:00:00Z"
        << "" << march << april
        << QStringList { "2025-03-29T08:00:00Z", "2025-03-30T08:00:00Z", "2025-03-31T08:00:00Z" };
    QTest::newRow("offset series keeps its offset")
        << "FREQ=DAILY"
        << "2025-03-29T09:00:00+01:00"
        << "" << march << april
        << QStringList { "2025-03-29T08:00:00Z", "2025-03-30T08:00:00Z", "2025-03-31T08:00:00Z" };
    QTest::newRow("local series keeps its wall-clock time")
        << "FREQ=WEEKLY"
        << "2025-03-05T09:00:00"
        << "" << march << "2025-04-03T00:00:00Z"
        << QStringList { "2025-03-05T09:00:00", "2025-03-12T09:00:00", "2025-03-19T09:00:00",
               "2025-03-26T09:00:00", "2025-04-02T09:00:00" };
    QTest::newRow("skipped hour read with the offset before")
        << "FREQ=DAILY"
        << "2025-03-29T02:30:00@Europe/Berlin"
        << "" << march << april
        << QStringList { "2025-03-29T01:30:00Z", "2025-03-30T01:30:00Z", "2025-03-31T00:30:00Z" };
    QTest::newRow("repeated hour read as its first occurrence")
        << "FREQ=DAILY"
        << "2025-10-25T02:30:00@Europe/Berlin"
        << ""
        << "2025-10-01T00:00:00Z"
        << "2025-10-28T00:00:00Z"
        << QStringList { "2025-10-25T00:30:00Z", "2025-10-26T00:30:00Z", "2025-10-27T01:30:00Z" };

    QTest::newRow("range before the series") << "FREQ=DAILY"
                                             << "2025-03-04T09:00:00Z"
                                             << ""
                                             << "2025-02-01T00:00:00Z"
                                             << "2025-03-04T09:00:00Z" << QStringList {};
}

void TestRruleExpander::occurrences()
{
    QFETCH(QString, rule);
    QFETCH(QString, start);
    QFETCH(QString, exceptionDates);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);

    const Event event = series(rule, start, {}, exceptionDates);
    const QList<Event> occurrences = RruleExpander::expand(event, at(from), at(to));
    QCOMPARE(starts(occurrences), times(expected));
    for (const Event& occurrence : occurrences) {
        QCOMPARE(occurrence.start_time.timeSpec(), event.start_time.timeSpec());
        QCOMPARE(occurrence.start_time.timeZone(), event.start_time.timeZone());
    }
}

void TestRruleExpander::occurrenceCopies()
{
    Event master
        = series(QStringLiteral("FREQ=DAILY;COUNT=2"), QStringLiteral("2025-03-05T09:30:00+01:00"));
    master.calendar_id = QStringLiteral("cal");
    master.location = QStringLiteral("Room 4");
    master.reminders.append(Reminder {});
    master.attendees.append(Attendee {});

    const QList<Event> noEnd = RruleExpander::expand(master,
        at(QStringLiteral("2025-03-01T00:00:00Z")), at(QStringLiteral("2025-04-01T00:00:00Z")));
    QCOMPARE(noEnd.size(), 2);
    QCOMPARE(noEnd[0].recurrence_id, QStringLiteral("20250305T083000Z"));
    QCOMPARE(noEnd[1].recurrence_id, QStringLiteral("20250306T083000Z"));
    QCOMPARE(noEnd[1].end_time, at(QStringLiteral("2025-03-06T09:30:00Z")));
    for (const Event& copy : noEnd) {
        QCOMPARE(copy.id, master.id);
        QCOMPARE(copy.uid, master.uid);
        QCOMPARE(copy.calendar_id, master.calendar_id);
        QCOMPARE(copy.location, master.location);
        QCOMPARE(copy.recurrence_rule, master.recurrence_rule);
        QCOMPARE(copy.reminders.size(), 1);
        QCOMPARE(copy.attendees.size(), 1);
    }

    // The series duration carries over; an occurrence overlapping the range start is kept.
    master.end_time = at(QStringLiteral("2025-03-05T11:00:00+01:00"));
    const QList<Event> withEnd = RruleExpander::expand(master,
        at(QStringLiteral("2025-03-06T09:00:00Z")), at(QStringLiteral("2025-04-01T00:00:00Z")));
    QCOMPARE(withEnd.size(), 1);
    QCOMPARE(withEnd[0].start_time, at(QStringLiteral("2025-03-06T08:30:00Z")));
    QCOMPARE(withEnd[0].end_time, at(QStringLiteral("2025-03-06T10:00:00Z")));
}

// Generation always starts at the series start: what lies before the range
// counts toward COUNT and the cap of 10000 starts.
void TestRruleExpander::startLimits_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("count includes starts before the range")
        << "FREQ=DAILY;COUNT=5"
        << "2025-03-01T09:00:00Z"
        << "2025-03-04T00:00:00Z"
        << "2025-03-10T00:00:00Z" << QStringList { "2025-03-04T09:00:00Z", "2025-03-05T09:00:00Z" };
    QTest::newRow("cap ends at the 10000th start")
        << "FREQ=DAILY"
        << "1997-08-16T09:00:00Z"
        << "2024-12-30T00:00:00Z"
        << "2025-01-03T00:00:00Z" << QStringList { "2024-12-30T09:00:00Z", "2024-12-31T09:00:00Z" };
    QTest::newRow("cap counts weekly days")
        << "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"
        << "1990-01-01T09:00:00Z"
        << "2028-04-27T00:00:00Z"
        << "2028-05-31T00:00:00Z" << QStringList { "2028-04-27T09:00:00Z", "2028-04-28T09:00:00Z" };
    QTest::newRow("cap counts zoned days")
        << "FREQ=DAILY"
        << "1997-08-16T09:00:00@Europe/Berlin"
        << "2024-12-31T00:00:00Z"
        << "2025-01-03T00:00:00Z" << QStringList { "2024-12-31T09:00:00@Europe/Berlin" };
}

void TestRruleExpander::startLimits()
{
    QFETCH(QString, rule);
    QFETCH(QString, start);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);

    QCOMPARE(starts(RruleExpander::expand(series(rule, start), at(from), at(to))), times(expected));
}

void TestRruleExpander::nonRecurring_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("kept");

    // The range is 10:00 to 12:00 UTC on 4 March 2025.
    QTest::newRow("inside") << "2025-03-04T10:30:00Z"
                            << "2025-03-04T11:00:00Z" << true;
    QTest::newRow("ends at the range start") << "2025-03-04T09:00:00Z"
                                             << "2025-03-04T10:00:00Z" << false;
    QTest::newRow("starts at the range end") << "2025-03-04T12:00:00Z"
                                             << "2025-03-04T13:00:00Z" << false;
    QTest::newRow("spans the range") << "2025-03-03T00:00:00Z"
                                     << "2025-03-05T00:00:00Z" << true;
    QTest::newRow("without end runs on") << "2025-01-01T00:00:00Z"
                                         << "" << true;
    QTest::newRow("invalid start") << ""
                                   << "" << false;
}

void TestRruleExpander::nonRecurring()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, kept);

    const Event event = series({}, start, end);
    const QList<Event> result = RruleExpander::expand(event,
        at(QStringLiteral("2025-03-04T10:00:00Z")), at(QStringLiteral("2025-03-04T12:00:00Z")));
    QCOMPARE(result.size(), kept ? 1 : 0);
    if (kept) {
        QCOMPARE(result[0].start_time, event.start_time);
        QCOMPARE(result[0].end_time, event.end_time);
        QVERIFY(result[0].recurrence_id.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestRruleExpander)
#include "tst_rruleexpander.moc"
