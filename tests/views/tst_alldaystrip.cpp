/*
 * Tests the strip partly through its static functions, which turn events into columns and rows,
 * and partly through a painted widget. Helpers build all-day events relative to one fixed Monday,
 * and `strip()` sizes, fills and paints a widget so that its recorded rectangles can be read. The
 * expected pixels follow from a label area of 64, day columns of 100, bars 20 high and gaps of 2
 * between rows. After a click that changes the height, a test must resize and paint again before
 * it reads rectangles.
 */
#include "views/AllDayStrip.h"
#include "views/ViewFixture.h"

#include <QContextMenuEvent>
#include <QTest>

// The all-day strip: the days a bar covers, the packing into rows, the
// collapsed overflow with its chips, and what a click reports.
namespace {

// Column 0 of the week in these tests, so column n is 4 March plus n days.
const QDate kMonday(2024, 3, 4);

// The end is the first day no longer covered, as in iCalendar; without one `end_time` stays unset.
Event allDay(const QString& id, QDate first, std::optional<QDate> exclusiveEnd)
{
    Event e;
    e.id = id;
    e.title = id;
    e.calendar_id = QStringLiteral("cal");
    e.is_all_day = true;
    e.start_time = QDateTime(first, QTime(0, 0), Qt::LocalTime);
    if (exclusiveEnd)
        e.end_time = QDateTime(*exclusiveEnd, QTime(0, 0), Qt::LocalTime);
    return e;
}

// A bar over columns [from, to] of the week from kMonday.
Event bar(const QString& id, int from, int to)
{
    // One day is added because the end is exclusive: columns 3 to 4 run from 7 March to 9 March.
    return allDay(id, kMonday.addDays(from), kMonday.addDays(to + 1));
}

// Sends a single event and no press before it: the strip is expected to react to the release or to
// the double click alone.
void click(QWidget* widget, const QPoint& pos, QEvent::Type type = QEvent::MouseButtonRelease)
{
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestAllDayStrip : public QObject
{
    Q_OBJECT

private:
    WidgetFixture fixture;

    std::unique_ptr<AllDayStrip> strip(const QList<Event>& events, int days = 7)
    {
        auto widget = std::make_unique<AllDayStrip>();
        // Makes each day column exactly 100 pixels wide beside the label area of 64.
        widget->resize(64 + days * 100, 200);
        widget->setData(64, kMonday, days, events, {}, {});
        // The wanted height depends on the rows, so it is known only after the events are set.
        widget->resize(widget->width(), widget->sizeHint().height());
        // Painting fills the rectangles that the tests read back.
        widget->grab();
        return widget;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(fixture.start()); }

    void columnsOfAnAllDayEvent_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("end"); // invalid: no end
        QTest::addColumn<int>("startCol"); // -1: outside the week
        QTest::addColumn<int>("endCol");
        QTest::newRow("exclusive end") << QDate(2024, 3, 4) << QDate(2024, 3, 5) << 0 << 0;
        // An end equal to the start would cover no day if taken strictly; it still counts as one
        // day.
        QTest::newRow("end on the start") << QDate(2024, 3, 4) << QDate(2024, 3, 4) << 0 << 0;
        QTest::newRow("no end") << QDate(2024, 3, 6) << QDate() << 2 << 2;
        // 10 March is exclusive, so the last day is Saturday the 9th, column 5; the days before
        // Monday are cut off.
        QTest::newRow("cut at the first column")
            << QDate(2024, 3, 1) << QDate(2024, 3, 10) << 0 << 5;
        QTest::newRow("cut at the last column")
            << QDate(2024, 3, 9) << QDate(2024, 3, 20) << 5 << 6;
        // The exclusive end falls on the Monday itself, so the last covered day is 3 March and
        // nothing reaches the week.
        QTest::newRow("before the week") << QDate(2024, 2, 26) << QDate(2024, 3, 4) << -1 << -1;
        QTest::newRow("after the week") << QDate(2024, 3, 11) << QDate(2024, 3, 12) << -1 << -1;
    }

    void columnsOfAnAllDayEvent()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, end);
        QFETCH(int, startCol);
        QFETCH(int, endCol);
        const Event e = allDay(
            QStringLiteral("e"), first, end.isValid() ? std::optional<QDate>(end) : std::nullopt);
        int from = -1;
        int to = -1;
        QCOMPARE(AllDayStrip::computeColRange(e, kMonday, 7, from, to), startCol >= 0);
        // The two columns are compared only when the event touches the week.
        if (startCol >= 0) {
            QCOMPARE(from, startCol);
            QCOMPARE(to, endCol);
        }
    }

    void barsArePackedLongestFirst()
    {
        const auto widget
            = strip({ bar(QStringLiteral("0-2"), 0, 2), bar(QStringLiteral("1-1"), 1, 1),
                bar(QStringLiteral("3-4"), 3, 4), bar(QStringLiteral("0-6"), 0, 6) });
        QHash<QString, int> rows;
        for (const AllDayStrip::PlacedBar& placed : AllDayStrip::packRows(
                 { bar(QStringLiteral("0-2"), 0, 2), bar(QStringLiteral("1-1"), 1, 1),
                     bar(QStringLiteral("3-4"), 3, 4), bar(QStringLiteral("0-6"), 0, 6) },
                 kMonday, 7))
            rows.insert(placed.id, placed.row);
        // At column 0 the longest bar goes first: 0-6 takes row 0 and 0-2 row 1. Then 1-1 collides
        // with both and gets row 2, while 3-4 fits into row 1 behind 0-2.
        QCOMPARE(rows.value(QStringLiteral("0-2")), 1);
        QCOMPARE(rows.value(QStringLiteral("1-1")), 2);
        QCOMPARE(rows.value(QStringLiteral("3-4")), 1);
        QCOMPARE(rows.value(QStringLiteral("0-6")), 0);
        QCOMPARE(widget->rowCount(), 3);
        // Three rows: 2 * 4 margin, 3 * 20 bars and 2 * 2 gaps make 72.
        QCOMPARE(widget->sizeHint().height(), 72);
        QVERIFY(widget->overflowChipRects().isEmpty());
        QCOMPARE(widget->paintedBlocks().size(), 4);
        // 0-6 spans the whole week; 1-1 sits in row 2.
        QCOMPARE(widget->paintedBlocks()[0].rect, QRect(66, 4, 7 * 100 - 4, 20));
        QCOMPARE(widget->paintedBlocks()[2].rect, QRect(64 + 100 + 2, 48, 96, 20));
    }

    void overflowCollapsesIntoChips()
    {
        QList<Event> events;
        for (int i = 0; i < 5; ++i)
            events.append(bar(QStringLiteral("same-%1").arg(i), 2, 2));
        events.append(bar(QStringLiteral("long"), 2, 4)); // sorted first at column 2
        events.append(bar(QStringLiteral("other"), 0, 0));
        const auto widget = strip(events);
        // All six rows are counted, although the collapsed height has room for three.
        QCOMPARE(widget->rowCount(), 6);
        QCOMPARE(widget->sizeHint().height(), 72);
        // Rows 0 and 1 of column 2 hold "long" and one of the five; four are hidden
        // there, and "long"'s columns 3 and 4 have nothing hidden.
        QCOMPARE(widget->overflowChipRects().size(), 1);
        QCOMPARE(widget->overflowChipRects().first(), QRect(64 + 200 + 2, 48, 96, 20));
        // "long", one of the five and "other" are painted; the third row is given to the chip.
        QCOMPARE(widget->paintedBlocks().size(), 3);

        QSignalSpy selected(widget.get(), &AllDayStrip::eventSelected);
        click(widget.get(), widget->overflowChipRects().first().center());
        QVERIFY(widget->isExpanded());
        // Margins 8, six bars 120, five gaps 10 and the collapse bar 14 make 152.
        QCOMPARE(widget->sizeHint().height(), 2 * 4 + 6 * 20 + 5 * 2 + 14);
        widget->resize(widget->width(), widget->sizeHint().height());
        widget->grab();
        QCOMPARE(widget->paintedBlocks().size(), 7);
        QVERIFY(widget->overflowChipRects().isEmpty());
        QVERIFY(!widget->collapseBarRect().isNull());
        click(widget.get(), widget->collapseBarRect().center());
        QVERIFY(!widget->isExpanded());
        QCOMPARE(widget->sizeHint().height(), 72);
        // Neither the chip nor the collapse bar may count as a click on an event.
        QCOMPARE(selected.size(), 0);
    }

    void hiddenBarCountsInEveryColumnItCovers()
    {
        const auto widget = strip({ bar(QStringLiteral("a"), 0, 6), bar(QStringLiteral("b"), 0, 6),
            bar(QStringLiteral("c"), 0, 6), bar(QStringLiteral("d"), 2, 4) });
        // Four rows leave two for bars, so "c" and "d" are hidden. "c" spans the week, which gives
        // a chip in every column, including those "d" does not reach.
        QCOMPARE(widget->overflowChipRects().size(), 7);
        QCOMPARE(widget->rowCount(), 4);
    }

    void clicksReportTheBarUnderThePointer()
    {
        Event timedAcrossDays;
        timedAcrossDays.id = QStringLiteral("timed");
        timedAcrossDays.start_time = QDateTime(kMonday, QTime(20, 0), Qt::LocalTime);
        timedAcrossDays.end_time = timedAcrossDays.start_time.addDays(2);
        const auto widget = strip({ bar(QStringLiteral("one"), 0, 0), timedAcrossDays }, 1);
        // The timed event runs over two days but is not marked all-day, so the strip leaves it
        // out.
        QCOMPARE(widget->paintedBlocks().size(), 1);
        // A single day column: the bar runs from 66 to the right edge less 2.
        QCOMPARE(widget->paintedBlocks().first().rect, QRect(66, 4, 100 - 4, 20));

        QSignalSpy selected(widget.get(), &AllDayStrip::eventSelected);
        QSignalSpy activated(widget.get(), &AllDayStrip::eventActivated);
        QSignalSpy context(widget.get(), &AllDayStrip::eventContextRequested);
        click(widget.get(), QPoint(100, 14));
        QCOMPARE(selected.last().at(0).toString(), QStringLiteral("one"));
        QCOMPARE(selected.last().at(1).toRect().size(), QSize(96, 20));
        click(widget.get(), QPoint(30, 14)); // the label area
        // A click beside the bars reports an empty id and a null rectangle instead of staying
        // silent.
        QCOMPARE(selected.last().at(0).toString(), QString());
        QVERIFY(selected.last().at(1).toRect().isNull());
        click(widget.get(), QPoint(100, 14), QEvent::MouseButtonDblClick);
        QCOMPARE(activated.size(), 1);
        QContextMenuEvent menu(
            QContextMenuEvent::Mouse, QPoint(100, 14), widget->mapToGlobal(QPoint(100, 14)));
        QApplication::sendEvent(widget.get(), &menu);
        QCOMPARE(context.size(), 1);
    }
};

QTEST_MAIN(TestAllDayStrip)
#include "tst_alldaystrip.moc"
