/*
 * Checks how EventLayout::compute places overlapping events side by side. The table test writes
 * events as short strings, timed() turns them into Event values on one UTC day, and each placement
 * is flattened to text, so order, column and column count are compared together. Two further tests
 * build their events in code, for a long chain and for mixed time zones.
 */
#include "model/EventLayout.h"

#include <QTest>
#include <QTimeZone>

namespace {

// "HH:mm-HH:mm" on one day, or "HH:mm" for an event without end; the title
// names the event in the expectations.
Event timed(const QString& title, const QString& span)
{
    const QDate day(2025, 3, 5);
    // Without a '-' there is one part, so end_time stays unset. Hours need two digits to fit
    // "HH:mm".
    const QStringList parts = span.split(u'-');
    Event e;
    e.id = title;
    e.title = title;
    e.start_time = QDateTime(day, QTime::fromString(parts[0], u"HH:mm"), Qt::UTC);
    if (parts.size() > 1)
        e.end_time = QDateTime(day, QTime::fromString(parts[1], u"HH:mm"), Qt::UTC);
    return e;
}

} // namespace

class TestEventLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compute_data();
    void compute();
    void clusterWidthIsItsWidestPoint();
    void comparesInstantsAcrossZones();
};

void TestEventLayout::compute_data()
{
    // Events as "title=span" (given in input order); expected as
    // "title:column/columnCount" in output order.
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty") << QStringList() << QStringList();
    QTest::newRow("touching events do not overlap")
        << QStringList { "b=10:00-11:00", "a=09:00-10:00" } << QStringList { "a:0/1", "b:0/1" };
    // b frees column 1 at 10:00, so c takes it at 10:30 while a still holds column 0.
    QTest::newRow("freed column is reused") << QStringList { "a=09:00-11:00", "b=09:30-10:00",
        "c=10:30-12:00" } << QStringList { "a:0/2", "b:1/2", "c:1/2" };
    QTest::newRow("shorter of equal starts first") << QStringList { "long=09:00-10:00",
        "short=09:00-09:30" } << QStringList { "short:0/2", "long:1/2" };
    // Neither event covers any time, so even an equal start is no overlap and each keeps the full
    // width.
    QTest::newRow("zero-length events at one start")
        << QStringList { "a=09:00", "b=09:00" } << QStringList { "a:0/1", "b:0/1" };
    QTest::newRow("zero-length event inside a longer one")
        << QStringList { "a=09:00-10:00", "z=09:30" } << QStringList { "a:0/2", "z:1/2" };
    QTest::newRow("cluster, gap, single") << QStringList { "d=13:00-14:00", "a=09:00-10:00",
        "b=09:15-10:00", "c=09:30-10:00" } << QStringList { "a:0/3", "b:1/3", "c:2/3", "d:0/1" };
    // Equal starts are ordered by end: b, c, a. At 10:00 b's column 0 is free again, so d goes
    // there and not to a fourth column.
    QTest::newRow("lowest free column, not the next one")
        << QStringList { "a=09:00-12:00", "b=09:00-10:00", "c=09:00-11:00", "d=10:00-10:30" }
        << QStringList { "b:0/3", "c:1/3", "a:2/3", "d:0/3" };
}

void TestEventLayout::compute()
{
    QFETCH(QStringList, events);
    QFETCH(QStringList, expected);

    QList<Event> input;
    for (const QString& spec : events) {
        const QStringList kv = spec.split(u'=');
        input.append(timed(kv[0], kv[1]));
    }
    QStringList actual;
    for (const EventLayout::Placement& p : EventLayout::compute(input))
        actual.append(
            QStringLiteral("%1:%2/%3").arg(p.event.title).arg(p.column).arg(p.columnCount));
    QCOMPARE(actual, expected);
}

void TestEventLayout::clusterWidthIsItsWidestPoint()
{
    // A chain of pairwise overlaps is one cluster of two columns, however
    // long: each event overlaps only its neighbours.
    QList<Event> chain;
    // One-hour events start every half hour: 08:00-09:00, 08:30-09:30, 09:00-10:00. The third
    // reuses column 0, freed at 09:00, so columns alternate.
    for (int i = 0; i < 10; ++i) {
        const QTime start = QTime(8, 0).addSecs(i * 1800);
        chain.append(timed(QString::number(i),
            start.toString(u"HH:mm") + u'-' + start.addSecs(3600).toString(u"HH:mm")));
    }
    const QList<EventLayout::Placement> placed = EventLayout::compute(chain);
    QCOMPARE(placed.size(), chain.size());
    for (qsizetype i = 0; i < placed.size(); ++i) {
        QCOMPARE(placed[i].event.title, QString::number(i));
        QCOMPARE(placed[i].column, int(i % 2));
        QCOMPARE(placed[i].columnCount, 2);
    }
}

void TestEventLayout::comparesInstantsAcrossZones()
{
    // 10:30 in Berlin (UTC+1 in March) is 09:30 UTC: inside a's hour.
    Event a = timed(QStringLiteral("a"), QStringLiteral("09:00-10:00"));
    Event b;
    b.title = QStringLiteral("b");
    b.start_time = QDateTime(QDate(2025, 3, 5), QTime(10, 30), QTimeZone("Europe/Berlin"));
    b.end_time = b.start_time.addSecs(1800);
    // b is passed first but starts later as an instant. Compared by wall clock, 10:30 would fall
    // after a's end and b would get column 0 of 1.
    const QList<EventLayout::Placement> placed = EventLayout::compute({ b, a });
    QCOMPARE(placed.size(), 2);
    QCOMPARE(placed[0].event.title, QStringLiteral("a"));
    QCOMPARE(placed[1].column, 1);
    QCOMPARE(placed[1].columnCount, 2);
}

// Runs on QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestEventLayout)
#include "tst_eventlayout.moc"
