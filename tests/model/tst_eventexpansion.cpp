#include "model/EventExpansion.h"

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
// with the start's day of month.
QStringList describe(const QList<Event>& events)
{
    QStringList lines;
    for (const Event& event : events) {
        QString line = event.id;
        if (!event.recurrence_rule.isEmpty() && event.master_event_uid.isEmpty())
            line += u'@' + event.recurrence_id;
        lines.append(line + u' ' + QString::number(event.start_time.toUTC().date().day()));
    }
    return lines;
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
    void emptyMasterLogsDebugLine();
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
        master(QStringLiteral("w"), QStringLiteral("FREQ=WEEKLY"), utc(1, 8)),
        single(QStringLiteral("s2"), utc(28)),
    };

    const QStringList expected {
        QStringLiteral("s1 3"),
        QStringLiteral("s2 28"),
        QStringLiteral("m@20250302T090000Z 2"),
        QStringLiteral("moved 7"),
        QStringLiteral("cancelled 4"),
        QStringLiteral("second 5"),
        QStringLiteral("w@20250301T080000Z 1"),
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
