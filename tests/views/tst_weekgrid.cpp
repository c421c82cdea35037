/*
 * Gives the grid a list of events, forces a paint with grab(), then reads back the rectangles of
 * cards and pills to check layout, counts and colours, or sends mouse releases into them. Most
 * tests build a bare widget and need no stored events; one goes through the fixture's database and
 * a full view, to cover reading by date and the route from a click to the selection. The painted
 * lists are read after a grab, so a test that changes data or date has to grab again first.
 * Fixture state outlives a test, except for the clock and dialogs that cleanup() resets.
 */
#include "model/Clock.h"
#include "theme/Theme.h"
#include "views/ViewFixture.h"
#include "views/WeekGridView.h"
#include "views/WeekGridWidget.h"

#include <QTest>

// The eight-day grid: columns by width, card capacity, the overflow line,
// the pills' short times and text colour, the today outline, what a click
// reports, and the view on a real database in every zone.
namespace {

// Day of the first card, fixed so that expected indexes can be written down: card n shows kStart
// plus n days.
const QDate kStart(2024, 5, 15);

// Start is local wall time, but the end is reached by adding elapsed seconds. An event that
// crosses a clock change therefore ends at a shifted wall time, still the right length.
Event timed(const QString& id, QDate day, QTime start, int minutes = 30)
{
    const QDateTime begin = localTime(day, start);
    return ViewFixture::event(id, QStringLiteral("cal"), begin, begin.addSecs(minutes * 60));
}

QList<Event> eventsOn(QDate day, int count)
{
    QList<Event> events;
    // One event an hour from 8:00, so they don't share a start. QTime(24, 0) is invalid, which
    // limits count to 16. The id holds only the day of the month: the 16th gives "e16-0", and the
    // same day of another month would repeat it.
    for (int i = 0; i < count; ++i)
        events.append(timed(QStringLiteral("e%1-%2").arg(day.day()).arg(i), day, QTime(8 + i, 0)));
    return events;
}

// Counts what was painted, not what was passed in: events folded into the overflow line are left
// out. The widget must have been grabbed before.
int pillsOn(const WeekGridWidget& grid, QDate day)
{
    int count = 0;
    for (const WeekGridWidget::Block& block : grid.paintedBlocks())
        count += block.start.toLocalTime().date() == day ? 1 : 0;
    return count;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each test the rows of
// its _data slot. The fixture and grid() stay outside the slots section, so they are not run as
// tests.
class TestWeekGrid : public QObject
{
    Q_OBJECT

private:
    ViewFixture fixture;

    // The default size gives 4 columns and 2 rows, each card 220 by 240. The colour map has an
    // entry for "cal", the calendar that timed() puts its events in.
    std::unique_ptr<WeekGridWidget> grid(const QList<Event>& events, QSize size = { 880, 480 })
    {
        auto widget = std::make_unique<WeekGridWidget>();
        widget->resize(size);
        widget->setData(
            kStart, events, { { QStringLiteral("cal"), QStringLiteral("#3366cc") } }, {}, {});
        // Renders at once without showing a window; callers read the painted lists straight after.
        widget->grab();
        return widget;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fixture.start());
        QVERIFY(fixture.addCalendar(QStringLiteral("cal"), QStringLiteral("#3366cc")));
    }
    void cleanup()
    {
        // Runs after a failed test too, so a fixed clock can't leak into the next one. Fresh
        // dialogs start the count of recorded cards at zero, which the view test relies on.
        Clock::setFixedNow(std::nullopt);
        fixture.dialogs = RecordingDialogs();
    }

    void columnsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // Each pair sits on both sides of a switch at 220 pixels a column: 8 * 220 = 1760, 4 * 220
        // = 880, 2 * 220 = 440. One pixel less halves the columns, so 1759 gives 4, not 7, and
        // columns times rows stays 8.
        QTest::newRow("1760") << 1760 << 8 << 1;
        QTest::newRow("1759") << 1759 << 4 << 2;
        QTest::newRow("880") << 880 << 4 << 2;
        QTest::newRow("879") << 879 << 2 << 4;
        QTest::newRow("440") << 440 << 2 << 4;
        QTest::newRow("439") << 439 << 1 << 8;
    }

    void columnsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const auto widget = grid({}, { width, 480 });
        const WeekGridWidget::Layout layout = widget->computeLayout();
        QCOMPARE(layout.columns, columns);
        QCOMPARE(layout.rows, rows);
        // Integer division drops the remainder: 1759 / 4 is 439, with 3 pixels left over.
        QCOMPARE(layout.cellWidth, width / columns);
        // Four rows reach the limit exactly, 480 / 4 = 120. Eight would get 60 each and are raised
        // to 120, so together they need 960, more than the widget's height.
        QCOMPARE(layout.cellHeight, std::max(120, 480 / rows)); // never below 120
    }

    void cardsHoldTheirCapacity_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("pills");
        QTest::addColumn<int>("capacity");
        // Once the events exceed the capacity, the overflow line takes one place. With room for 7,
        // 8 events leave 6 pills and a line standing for 2; with room for 9, 12 events leave 8
        // pills and a line for 4.
        QTest::newRow("exactly full") << false << 7 << 7 << 7;
        QTest::newRow("one too many") << false << 8 << 6 << 7;
        QTest::newRow("compact full") << true << 9 << 9 << 9;
        QTest::newRow("compact over") << true << 12 << 8 << 9;
    }

    void cardsHoldTheirCapacity()
    {
        QFETCH(bool, compact);
        QFETCH(int, events);
        QFETCH(int, pills);
        QFETCH(int, capacity);
        auto widget = std::make_unique<WeekGridWidget>();
        widget->resize(880, 480);
        widget->setCompact(compact);
        widget->setData(kStart, eventsOn(kStart.addDays(1), events), {}, {}, {});
        widget->grab();
        // The capacities in the table belong to a card of this size. Checking the size first makes
        // a changed layout fail here and not as a puzzling pill count.
        QCOMPARE(widget->computeLayout().cellWidth, 220);
        QCOMPARE(widget->computeLayout().cellHeight, 240);
        QCOMPARE(widget->pillCapacity(), capacity);
        QCOMPARE(pillsOn(*widget, kStart.addDays(1)), pills);
    }

    void compactStartTimes_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        // Hours 0 and 12 both read as 12 and later ones drop 12, so 23 becomes 11. The minutes
        // keep their leading zero, the hour has none.
        QTest::newRow("morning") << QTime(9, 5) << QStringLiteral("9:05a");
        QTest::newRow("noon") << QTime(12, 30) << QStringLiteral("12:30p");
        QTest::newRow("after midnight") << QTime(0, 15) << QStringLiteral("12:15a");
        QTest::newRow("last minute") << QTime(23, 59) << QStringLiteral("11:59p");
    }

    void compactStartTimes()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(WeekGridWidget::compactTimePrefix(time), text);
    }

    void textColourFollowsTheFill_data()
    {
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QColor>("text");
        QTest::newRow("yellow") << QStringLiteral("#f6bf26") << QColor(0, 0, 0, 220);
        QTest::newRow("blue") << QStringLiteral("#3366cc") << QColor(255, 255, 255, 240);
        QTest::newRow("white") << QStringLiteral("#ffffff") << QColor(0, 0, 0, 220);
    }

    void textColourFollowsTheFill()
    {
        QFETCH(QString, fill);
        QFETCH(QColor, text);
        // QColor equality includes alpha, so the opacity of the text, 220 for black and 240 for
        // white, is checked along with its colour.
        QCOMPARE(WeekGridWidget::textOnFill(QColor::fromString(fill)), text);
        QColor dimmed = QColor::fromString(fill);
        dimmed.setAlphaF(0.45f); // the alpha plays no part
        QCOMPARE(WeekGridWidget::textOnFill(dimmed), text);
    }

    // An event shows on the day it starts only: once for several days, not
    // at all when it began before the first card.
    void eventsShowOnTheirFirstDay()
    {
        // Runs from 17 May 9:00 to 20 May 9:00 and so touches four cards, yet one block is
        // expected.
        Event long_
            = timed(QStringLiteral("three-days"), kStart.addDays(2), QTime(9, 0), 3 * 24 * 60);
        // Runs from 14 May 20:00 to 15 May 20:00: it overlaps the first card but starts the day
        // before it.
        Event before = timed(QStringLiteral("before"), kStart.addDays(-1), QTime(20, 0), 24 * 60);
        const auto widget = grid({ long_, before });
        QCOMPARE(widget->paintedBlocks().size(), 1);
        QCOMPARE(widget->paintedBlocks().first().eventId, QStringLiteral("three-days"));
        QCOMPARE(widget->paintedCells().size(), 8);
        QVERIFY(widget->paintedCells()[2].rect.contains(widget->paintedBlocks().first().rect));
    }

    void clicksActivateDaysOrSelectPills()
    {
        // Nine events on a card with room for seven leave six pills and an overflow line for
        // three, so index 5 below is the last pill.
        const auto widget = grid(eventsOn(kStart, 9));
        QSignalSpy days(widget.get(), &WeekGridWidget::dayActivated);
        QSignalSpy selected(widget.get(), &WeekGridWidget::eventSelected);
        const QRect card = widget->paintedCells().first().rect;
        const QRect pill = widget->paintedBlocks().first().rect;

        sendMouse(widget.get(), QEvent::MouseButtonRelease, pill.center());
        QCOMPARE(selected.last().at(0).toString(), widget->paintedBlocks().first().eventId);
        // Only the size of the reported rectangle is compared, which leaves its coordinate system
        // open.
        QCOMPARE(selected.last().at(2).toRect().size(), pill.size());
        // The header, the overflow line and the empty bottom corner must all report the card's
        // day.
        for (const QPoint& point : { QPoint(card.center().x(), card.top() + 15), // header
                 QPoint(
                     card.center().x(), widget->paintedBlocks()[5].rect.bottom() + 12), // "+3 more"
                 QPoint(card.right() - 2, card.bottom() - 2) }) {
            sendMouse(widget.get(), QEvent::MouseButtonRelease, point);
            QCOMPARE(days.last().at(0).toDate(), kStart);
        }
        // Three and not four: the earlier click on the pill activated no day.
        QCOMPARE(days.size(), 3);
        // Just past the card's right edge lies the gap between cards. A click there reports an
        // empty event id, clearing the selection, and activates no day.
        sendMouse(
            widget.get(), QEvent::MouseButtonRelease, QPoint(card.right() + 3, card.center().y()));
        QCOMPARE(selected.last().at(0).toString(), QString());
        QCOMPARE(days.size(), 3);
    }

    void todayIsOutlinedByTheClock()
    {
        // Noon keeps the fixed time well away from a date boundary. It has to be set before grid()
        // paints.
        Clock::setFixedNow(localTime(kStart.addDays(3), QTime(12, 0)));
        const auto widget = grid({});
        const QImage image = widget->grab().toImage();
        const QRect todayCard = widget->paintedCells()[3].rect;
        const QRect otherCard = widget->paintedCells()[1].rect;
        // Samples the middle of the card's top edge. Widget coordinates serve as image pixels,
        // which holds at a device pixel ratio of 1.
        const auto edge
            = [&](const QRect& card) { return image.pixelColor(card.center().x(), card.top()); };
        const QColor accent = Theme::accent();
        // Only the hue is compared, within 12 degrees, because a blended edge pixel need not match
        // the accent exactly.
        QVERIFY(std::abs(edge(todayCard).hue() - accent.hue()) < 12);
        QVERIFY(edge(otherCard) != edge(todayCard));
    }

    // On the store: the view reads eight days from the current date; a
    // timed event shows on its local day, an all-day one on its stored date.
    void viewShowsEventsOnTheirDaysInEveryZone()
    {
        // Late enough to fall on 5 June in zones east of UTC, for example at UTC+2, so the
        // expected day is computed below and not written out.
        const QDateTime lateUtc(QDate(2024, 6, 4), QTime(23, 30), Qt::UTC);
        QVERIFY(fixture.add(ViewFixture::event(
            QStringLiteral("late-utc"), QStringLiteral("cal"), lateUtc, lateUtc.addSecs(1800))));
        // Midnight UTC is still 5 June in zones to the west. The test expects 6 June everywhere,
        // so the date must not be converted to local time.
        Event allDay = ViewFixture::event(QStringLiteral("holiday"), QStringLiteral("cal"),
            QDateTime(QDate(2024, 6, 6), QTime(0, 0), Qt::UTC),
            QDateTime(QDate(2024, 6, 7), QTime(0, 0), Qt::UTC));
        allDay.is_all_day = true;
        QVERIFY(fixture.add(allDay));
        fixture.state->setCurrentDate(QDate(2024, 6, 3));

        WeekGridView view(fixture.state.get());
        view.resize(1800, 500);
        view.show();
        view.grid()->grab();
        QHash<QString, QDate> shownOn;
        // Finds each pill's day from the card that encloses it, so the painted position is tested
        // and not the block's own start. A pill missing or outside the cards yields an invalid
        // date and fails the comparison.
        for (const WeekGridWidget::Block& block : view.grid()->paintedBlocks()) {
            for (const WeekGridWidget::CellHit& cell : view.grid()->paintedCells()) {
                if (cell.rect.contains(block.rect))
                    shownOn.insert(block.eventId, cell.date);
            }
        }
        QCOMPARE(shownOn.value(QStringLiteral("late-utc")), lateUtc.toLocalTime().date());
        QCOMPARE(shownOn.value(QStringLiteral("holiday")), QDate(2024, 6, 6));

        QSignalSpy days(&view, &WeekGridView::dayActivated);
        const QRect firstCard = view.grid()->paintedCells().first().rect;
        // No event starts on 3 June, so the centre of the first card is free of pills.
        sendMouse(view.grid(), QEvent::MouseButtonRelease, firstCard.center());
        QCOMPARE(days.last().at(0).toDate(), QDate(2024, 6, 3));
        // Dereferenced without a check for the end: the comparison for "holiday" above has already
        // returned if the pill was not painted.
        const WeekGridWidget::Block holiday = *std::find_if(view.grid()->paintedBlocks().cbegin(),
            view.grid()->paintedBlocks().cend(),
            [](const WeekGridWidget::Block& b) { return b.eventId == QLatin1String("holiday"); });
        sendMouse(view.grid(), QEvent::MouseButtonRelease, holiday.rect.center());
        // One card in total, so the click on the day before it opened none.
        QCOMPARE(fixture.dialogs.cards.size(), 1);
        QCOMPARE(fixture.state->selectedEventId(), QStringLiteral("holiday"));

        // A new current date is followed without the view area.
        fixture.state->setCurrentDate(QDate(2024, 6, 6));
        view.grid()->grab();
        QCOMPARE(view.grid()->paintedCells().first().date, QDate(2024, 6, 6));
    }

    void screenshots()
    {
        const QDate day(2024, 9, 9);
        Clock::setFixedNow(localTime(day.addDays(2), QTime(10, 0)));
        QList<Event> events;
        const QStringList titles { QStringLiteral("Team standup"), QStringLiteral("Design review"),
            QStringLiteral("Lunch with Sam"), QStringLiteral("Dentist"), QStringLiteral("Gym"),
            QStringLiteral("Call the bank"), QStringLiteral("Pick up parcel"),
            QStringLiteral("Book club"), QStringLiteral("Late film") };
        for (int i = 0; i < 8; ++i) {
            // The cards get 1, 6, 2, 7, 3, 8, 4 and 9 events, a mix of sparse and crowded ones.
            // The largest n is 8, the last index of titles; a longer loop needs more titles.
            for (int n = 0; n <= (i * 5) % 9; ++n) {
                Event e = timed(QStringLiteral("s%1-%2").arg(i).arg(n), day.addDays(i),
                    QTime(8 + n, n % 2 ? 30 : 0));
                e.title = titles[n];
                e.color = n % 3 == 0 ? QStringLiteral("#f6bf26")
                    : n % 3 == 1     ? QStringLiteral("#3366cc")
                                     : QStringLiteral("#0b8043");
                events.append(e);
            }
        }
        Event trip = ViewFixture::event(QStringLiteral("trip"), QStringLiteral("cal"),
            QDateTime(day.addDays(4), QTime(0, 0), Qt::LocalTime),
            QDateTime(day.addDays(6), QTime(0, 0), Qt::LocalTime));
        trip.title = QStringLiteral("Conference trip");
        trip.is_all_day = true;
        events.append(trip);
        WeekGridWidget widget;
        widget.resize(900, 520);
        widget.setData(day, events, { { QStringLiteral("cal"), QStringLiteral("#8e24aa") } },
            { QStringLiteral("s1-1") }, {});
        QVERIFY(saveScreenshots(fixture.state->theme(), &widget, QStringLiteral("views-grid")));
    }
};

// Supplies main() with the QApplication that widgets need. The class is declared in a .cpp file,
// so its moc output is included after it.
QTEST_MAIN(TestWeekGrid)
#include "tst_weekgrid.moc"
