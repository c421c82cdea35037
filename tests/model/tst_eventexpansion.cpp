#include "model/EventExpansion.h"
#include "model/ExpansionAhead.h"
#include "model/TimesInZone.h"

#include <QLoggingCategory>
#include <QTest>

namespace {

const QDateTime kFrom(QDate(2025, 3, 1), QTime(0, 0), Qt::UTC);
const QDateTime kTo(QDate(2025, 3, 8), QTime(0, 0), Qt::UTC);

QDateTime utc(int day, int hour = 9)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, 0), Qt::UTC);
}

Event single(const QString& id, const QDateTime& start)
{
    Event event;
    event.id = id;
    event.uid = id;
    event.start_time = start;
    event.end_time = start.addSecs(3600);
    return event;
}

Event master(const QString& id, const QString& rule, const QDateTime& start)
{
    Event event = single(id, start);
    event.recurrence_rule = rule;
    return event;
}

Event override(const QString& id, const QString& masterUid, const QString& recurrenceId,
    const QDateTime& start, const QString& status = QStringLiteral("confirmed"))
{
    Event event = single(id, start);
    event.master_event_uid = masterUid;
    event.recurrence_id = recurrenceId;
    event.status = status;
    return event;
}

// "id" for a row as stored, "id@recurrence id" for an occurrence of a master,
// with the start's day of month (an all-day event's own date).
QStringList describe(const QList<Event>& events)
{
    QStringList lines;
    for (const Event& event : events) {
        QString line = event.id;
        const bool series = !event.recurrence_rule.isEmpty() || !event.recurrence_dates.isEmpty();
        if (series && event.master_event_uid.isEmpty())
            line += u'@' + event.recurrence_id;
        const QDate day
            = event.is_all_day ? event.start_time.date() : event.start_time.toUTC().date();
        lines.append(line + u' ' + QString::number(day.day()));
    }
    return lines;
}

QDateTime localDay(int day)
{
    return QDateTime(QDate(2025, 3, day), QTime(0, 0), Qt::LocalTime);
}

QString utcId(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

Event allDay(Event row, int day)
{
    row.is_all_day = true;
    row.start_time = localDay(day);
    row.end_time = localDay(day + 1);
    return row;
}

} // namespace

class TestEventExpansion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void singlesUnchanged();
    void overridesAndMasters();
    void classification();
    void allDayOverrideByDate_data();
    void allDayOverrideByDate();
    void allDayOverrideOfOneDayOnce();
    void recurrenceDatesMakeASeries();
    void emptyMasterLogsDebugLine();
    void expansionAheadGivesWhatExpandGives_data();
    void expansionAheadGivesWhatExpandGives();
    void timesInZoneGiveWhatTheZoneGives();
};

void TestEventExpansion::singlesUnchanged()
{
    const QList<Event> input { single(QStringLiteral("b"), utc(20)),
        single(QStringLiteral("a"), utc(2)), single(QStringLiteral("c"), utc(1).addYears(-3)) };
    QCOMPARE(describe(EventExpansion::expand(input, kFrom, kTo)), describe(input));
}

void TestEventExpansion::overridesAndMasters()
{
    const QString daily = QStringLiteral("FREQ=DAILY;COUNT=4");
    const QList<Event> input {
        override(QStringLiteral("moved-in"), QStringLiteral("m"),
            QStringLiteral("20250201T090000Z"), utc(6)),
        master(QStringLiteral("m"), daily, utc(2)),
        single(QStringLiteral("s1"), utc(3)),
        // Replaces the occurrence of the 3rd in place, at its own (moved) time.
        override(QStringLiteral("moved"), QStringLiteral("m"), QStringLiteral("20250303T090000Z"),
            utc(7, 15)),
        // A cancelled override still takes the place of its occurrence.
        override(QStringLiteral("cancelled"), QStringLiteral("m"),
            QStringLiteral("20250304T090000Z"), utc(4),
            QString::fromLatin1(EventStatus::Cancelled)),
        // Two rows for the 5th: the later one wins.
        override(QStringLiteral("first"), QStringLiteral("m"), QStringLiteral("20250305T090000Z"),
            utc(5)),
        override(QStringLiteral("second"), QStringLiteral("m"), QStringLiteral("20250305T090000Z"),
            utc(5, 10)),
        // Match no occurrence: kept at the end unless cancelled.
        override(QStringLiteral("orphan"), QStringLiteral("gone"),
            QStringLiteral("20250302T090000Z"), utc(2)),
        override(QStringLiteral("orphan-cancelled"), QStringLiteral("gone"),
            QStringLiteral("20250303T090000Z"), utc(3),
            QString::fromLatin1(EventStatus::Cancelled)),
        // Moved out of the range: neither the occurrence nor the override
        // shows here, however it was read.
        override(QStringLiteral("moved-out"), QStringLiteral("w"),
            QStringLiteral("20250301T080000Z"), utc(1, 8).addDays(-10)),
        override(QStringLiteral("orphan-outside"), QStringLiteral("gone"),
            QStringLiteral("20250304T090000Z"), utc(20)),
        master(QStringLiteral("w"), QStringLiteral("FREQ=WEEKLY"), utc(1, 8)),
        master(QStringLiteral("y"), QStringLiteral("FREQ=WEEKLY"), utc(1, 10)),
        single(QStringLiteral("s2"), utc(28)),
    };

    const QStringList expected {
        QStringLiteral("s1 3"),
        QStringLiteral("s2 28"),
        QStringLiteral("m@20250302T090000Z 2"),
        QStringLiteral("moved 7"),
        QStringLiteral("cancelled 4"),
        QStringLiteral("second 5"),
        QStringLiteral("y@20250301T100000Z 1"),
        QStringLiteral("moved-in 6"),
        QStringLiteral("orphan 2"),
    };
    QCOMPARE(describe(EventExpansion::expand(input, kFrom, kTo)), expected);
}

void TestEventExpansion::classification()
{
    // A recurrence id without a master uid is no override.
    Event ruled = master(QStringLiteral("ruled"), QStringLiteral("FREQ=DAILY;COUNT=2"), utc(2));
    ruled.recurrence_id = QStringLiteral("20250202T090000Z");
    Event plain = single(QStringLiteral("plain"), utc(3));
    plain.recurrence_id = QStringLiteral("20250303T090000Z");
    const QList<Event> result = EventExpansion::expand({ ruled, plain }, kFrom, kTo);
    QCOMPARE(describe(result),
        (QStringList { QStringLiteral("plain 3"), QStringLiteral("ruled@20250302T090000Z 2"),
            QStringLiteral("ruled@20250303T090000Z 3") }));
    QCOMPARE(result[0].recurrence_id, plain.recurrence_id);
}

// A daily all-day series from 1 to 9 March (local midnights) whose occurrence
// of 5 March was overridden on a device in some zone: the override replaces
// exactly that day's occurrence in every zone the test runs in.
void TestEventExpansion::allDayOverrideByDate_data()
{
    QTest::addColumn<QString>("recurrenceId");
    QTest::addColumn<int>("startDay"); // of the override row
    QTest::addColumn<int>("replacedDay");

    QTest::newRow("date") << "20250305" << 7 << 5;
    QTest::newRow("floating date-time") << "20250305T000000" << 7 << 5;
    QTest::newRow("read in UTC") << "20250305T000000Z" << 7 << 5;
    QTest::newRow("read in Berlin") << "20250304T230000Z" << 7 << 5;
    QTest::newRow("read in New York") << "20250305T050000Z" << 7 << 5;
    QTest::newRow("read in Tokyo") << "20250304T150000Z" << 7 << 5;
    QTest::newRow("read in Adelaide") << "20250304T133000Z" << 7 << 5;
    QTest::newRow("read in Honolulu") << "20250305T100000Z" << 7 << 5;
    QTest::newRow("read in Auckland") << "20250304T110000Z" << 7 << 5;
    QTest::newRow("read in Kiritimati, kept on its day") << "20250304T100000Z" << 5 << 5;
    QTest::newRow("read in Honolulu, kept on its day") << "20250305T100000Z" << 5 << 5;
}

void TestEventExpansion::allDayOverrideByDate()
{
    QFETCH(QString, recurrenceId);
    QFETCH(int, startDay);
    QFETCH(int, replacedDay);

    // Where this zone's own midnight has that UTC text, it is that day's own
    // recurrence id, and wins (Honolulu's midnight is Kiritimati's of the next day).
    for (int day = 1; day <= 9; ++day) {
        if (utcId(localDay(day)) == recurrenceId)
            replacedDay = day;
    }
    const Event series
        = allDay(master(QStringLiteral("m"), QStringLiteral("FREQ=DAILY;COUNT=9"), {}), 1);
    const Event moved
        = allDay(override(QStringLiteral("o"), QStringLiteral("m"), recurrenceId, {}), startDay);

    const QList<Event> result
        = EventExpansion::expand({ series, moved }, localDay(1), localDay(12));
    QList<int> occurrenceDays;
    int overrides = 0;
    for (const Event& event : result) {
        if (event.id == moved.id)
            ++overrides;
        else
            occurrenceDays.append(event.start_time.date().day());
    }
    QCOMPARE(overrides, 1);
    QList<int> expected { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    expected.removeOne(replacedDay);
    QCOMPARE(occurrenceDays, expected);
    QCOMPARE(result[replacedDay - 1].id, moved.id);
}

// Rows that name one day in different forms: the later one is used, the
// other never shows beside it; a cancelled one hides its day.
void TestEventExpansion::allDayOverrideOfOneDayOnce()
{
    const Event series
        = allDay(master(QStringLiteral("m"), QStringLiteral("FREQ=DAILY;COUNT=4"), {}), 1);
    Event gone = allDay(override(QStringLiteral("gone"), QStringLiteral("m"),
                            QStringLiteral("20250304T000000"), {}),
        4);
    gone.status = QString::fromLatin1(EventStatus::Cancelled);
    const QList<Event> input {
        allDay(
            override(QStringLiteral("early"), QStringLiteral("m"), QStringLiteral("20250302"), {}),
            2),
        series,
        allDay(override(QStringLiteral("late"), QStringLiteral("m"), utcId(localDay(2)), {}), 2),
        gone,
    };
    QCOMPARE(describe(EventExpansion::expand(input, localDay(1), localDay(10))),
        (QStringList { QStringLiteral("m@") + utcId(localDay(1)) + QStringLiteral(" 1"),
            QStringLiteral("late 2"),
            QStringLiteral("m@") + utcId(localDay(3)) + QStringLiteral(" 3"),
            QStringLiteral("gone 4") }));
}

// A row with recurrence dates and no rule is a series; its occurrences take
// their overrides like any other.
void TestEventExpansion::recurrenceDatesMakeASeries()
{
    Event dated = single(QStringLiteral("d"), utc(2));
    dated.recurrence_dates = QStringLiteral(R"(["20250304T090000Z","20250306T090000Z"])");
    const QList<Event> result
        = EventExpansion::expand({ dated,
                                     override(QStringLiteral("o"), QStringLiteral("d"),
                                         QStringLiteral("20250304T090000Z"), utc(4, 12)) },
            kFrom, kTo);
    QCOMPARE(describe(result),
        (QStringList { QStringLiteral("d@20250302T090000Z 2"), QStringLiteral("o 4"),
            QStringLiteral("d@20250306T090000Z 6") }));
}

void TestEventExpansion::emptyMasterLogsDebugLine()
{
    Event excluded = master(QStringLiteral("m"), QStringLiteral("FREQ=DAILY;COUNT=1"), utc(2));
    excluded.uid = QStringLiteral("uid-m");
    excluded.title = QStringLiteral("Gym");
    excluded.exception_dates = QStringLiteral(R"(["20250302T090000Z"])");

    QVERIFY(!lcEventExpansion().isDebugEnabled());
    QVERIFY(EventExpansion::expand({ excluded }, kFrom, kTo).isEmpty());

    QLoggingCategory::setFilterRules(QStringLiteral("calendar.expansion.debug=true"));
    QTest::ignoreMessage(QtDebugMsg,
        "master uid= uid-m title= Gym rrule= FREQ=DAILY;COUNT=1 dtstart= "
        "2025-03-02T09:00:00Z → 0 occurrences in range 2025-03-01T00:00:00Z ... "
        "2025-03-08T00:00:00Z");
    QVERIFY(EventExpansion::expand({ excluded }, kFrom, kTo).isEmpty());
}

QTEST_GUILESS_MAIN(TestEventExpansion)
#include "tst_eventexpansion.moc"

void TestEventExpansion::expansionAheadGivesWhatExpandGives_data()
{
    QTest::addColumn<QString>("given");
    // Which masters reach add() before expand(): all, none, every other one,
    // each twice, and one that the rows then no longer hold.
    QTest::newRow("all") << QStringLiteral("all");
    QTest::newRow("none") << QStringLiteral("none");
    QTest::newRow("every other") << QStringLiteral("every other");
    QTest::newRow("twice") << QStringLiteral("twice");
    QTest::newRow("dropped from the rows") << QStringLiteral("dropped");
}

void TestEventExpansion::expansionAheadGivesWhatExpandGives()
{
    QFETCH(QString, given);
    // More masters than one batch takes, in zones, all-day and floating,
    // with overrides moved into and out of the range, between singles.
    const char* const zones[] = { "Europe/Berlin", "Asia/Tokyo", "America/New_York" };
    QList<Event> rows;
    for (int i = 0; i < 60; ++i) {
        const QString id = QStringLiteral("m%1").arg(i);
        const QTimeZone zone(zones[i % 3]);
        Event row = master(id, i % 2 ? QStringLiteral("FREQ=DAILY") : QStringLiteral("FREQ=WEEKLY"),
            QDateTime(QDate(2025, 2, 20 + i % 5), QTime(6 + i % 12, 0), zone));
        row.end_time = row.start_time.addSecs(1800);
        row.timezone = QString::fromLatin1(zone.id());
        if (i % 9 == 0)
            row = allDay(row, 1 + i % 3);
        if (i % 11 == 0)
            row.start_time = QDateTime(row.start_time.date(), QTime(8, 0), Qt::LocalTime);
        rows.append(row);
        if (i % 7 == 3 && !row.is_all_day) {
            const QDateTime second = row.start_time.addDays(i % 2 ? 10 : 14);
            rows.append(override(id + QStringLiteral("-in"), id, utcId(second), utc(4, 12)));
            const QDateTime third = row.start_time.addDays(i % 2 ? 11 : 21);
            rows.append(override(id + QStringLiteral("-out"), id, utcId(third), utc(20)));
        }
        rows.append(single(QStringLiteral("s%1").arg(i),
            QDateTime(QDate(2025, 3, 1 + i % 7), QTime(i % 24, 30), QTimeZone(zones[i % 3]))));
    }
    const QTimeZone local = QTimeZone::systemTimeZone();
    ExpansionAhead ahead(kFrom, kTo, &local);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (given == QLatin1String("none") || (given == QLatin1String("every other") && i % 2))
            continue;
        ahead.add(rows[i]);
        if (given == QLatin1String("twice"))
            ahead.add(rows[i]);
    }
    if (given == QLatin1String("dropped"))
        rows.removeAt(0);
    const QList<Event> expected = EventExpansion::expand(rows, kFrom, kTo, &local);
    const auto described = [](const QList<Event>& events) {
        QStringList lines;
        for (const Event& event : events)
            lines.append(event.id + u'@' + event.recurrence_id + u' '
                + event.start_time.toString(Qt::ISODateWithMs) + u' '
                + QString::fromLatin1(event.start_time.timeZone().id()) + u' '
                + (event.end_time ? event.end_time->toString(Qt::ISODateWithMs) : QString()));
        return lines;
    };
    QVERIFY(expected.size() > 200);
    QCOMPARE(described(ahead.expand(rows)), described(expected));
}

// Each instant is converted once and then taken as it was made: the same
// instant given in another form, other instants of the same wall-clock time,
// a clock change's instants in the zone and in the program's zone, local and
// invalid times must still come back as the zone itself makes them.
void TestEventExpansion::timesInZoneGiveWhatTheZoneGives()
{
    const QDateTime change(QDate(2025, 3, 30), QTime(1, 0), Qt::UTC); // Europe's spring change
    const QTimeZone berlin("Europe/Berlin");
    const QTimeZone tokyo("Asia/Tokyo");
    QList<QDateTime> times;
    for (const QDateTime& instant : { utc(4, 9), change.addSecs(-1), change, change.addSecs(1800),
             QDateTime(QDate(2025, 11, 2), QTime(6, 30), Qt::UTC) }) {
        times << instant << instant.toOffsetFromUtc(-5 * 3600) << instant.toTimeZone(berlin)
              << instant.toTimeZone(tokyo)
              << instant.toLocalTime()
              // Other instants of the same wall-clock time.
              << QDateTime(instant.date(), instant.time(), tokyo)
              << QDateTime(instant.date(), instant.time(), Qt::OffsetFromUTC, 3600);
    }
    times << QDateTime(QDate(2025, 3, 30), QTime(2, 30), Qt::LocalTime) << localDay(4)
          << QDateTime();
    const auto described = [](const QDateTime& time) {
        return time.toString(Qt::ISODateWithMs) + u' ' + QString::number(time.timeSpec()) + u' '
            + QString::fromLatin1(time.timeZone().id()) + u' '
            + QString::number(time.offsetFromUtc()) + u' ' + QString::number(time.isValid());
    };
    for (const QTimeZone& zone : { berlin, tokyo, QTimeZone::systemTimeZone() }) {
        TimesInZone memo(zone);
        for (int pass = 0; pass < 2; ++pass) {
            for (const QDateTime& time : std::as_const(times)) {
                QCOMPARE(described(memo.converted(time)), described(time.toTimeZone(zone)));
                QCOMPARE(
                    described(memo.shown(time)), described(EventExpansion::shownIn(time, zone)));
            }
        }
    }
}
