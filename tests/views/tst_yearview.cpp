/*
 * Builds a year page over the fixture's database, paints it and checks it through single pixels: a
 * fixed spot near the bottom of a day cell shows either a dot or the plain background. The painted
 * list holds 42 cells for each month in order, which lets a test address one date in one card even
 * where neighbouring months repeat it. Stored events and preferences carry over from test to test,
 * so the read test uses a different year from the dot test and puts back the week start it
 * changes.
 */
#include "model/Clock.h"
#include "storage/Database.h"
#include "storage/PreferencesRepository.h"
#include "views/ViewFixture.h"
#include "views/YearGridWidget.h"
#include "views/YearView.h"

#include <QSqlQuery>
#include <QTest>

// The year view: each month's grid start, which days carry a dot and in
// which colour, the click on any day cell, and when it reads the store.
namespace {

// The cell of `date` inside the card of `month` (neighbour days appear twice).
QRect cellOf(const YearGridWidget& grid, int month, QDate date)
{
    const QList<YearGridWidget::DayHit>& hits = grid.paintedDays();
    // March, for example, begins at index 2 * 42 = 84. Inside one card a date occurs once, so the
    // first match is the right one.
    const qsizetype first = qsizetype(month - 1) * 42;
    for (qsizetype i = first; i < first + 42 && i < hits.size(); ++i) {
        if (hits[i].date == date)
            return hits[i].rect;
    }
    // An invalid rectangle means that the card doesn't show the date or nothing has been painted
    // yet; callers can test it with isValid().
    return {};
}

// The cell comes from the previous paint and the pixel from a new one, so the grid must have been
// painted at its present size before. The spot is the cell's horizontal centre, 4 pixels above its
// bottom.
QColor dotColour(YearGridWidget& grid, int month, QDate date)
{
    const QRect cell = cellOf(grid, month, date);
    return grid.grab().toImage().pixelColor(cell.center().x(), cell.bottom() - 4);
}

} // namespace

class TestYearView : public QObject
{
    Q_OBJECT

private:
    ViewFixture fixture;

    std::unique_ptr<YearView> view(QDate anchor)
    {
        auto page = std::make_unique<YearView>(fixture.state.get());
        page->setAnchorDate(anchor);
        page->resize(1100, 720);
        page->show();
        // Paints without waiting for the event loop, so the list of day cells is filled when the
        // page is returned.
        page->grid()->grab();
        return page;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fixture.start());
        // Pure red and pure blue allow exact comparisons and can't be confused with each other.
        QVERIFY(fixture.addCalendar(QStringLiteral("red"), QStringLiteral("#ff0000")));
        QVERIFY(fixture.addCalendar(QStringLiteral("blue"), QStringLiteral("#0000ff")));
        // Weeks start on Monday from here on. Expected grid starts in later tests depend on it.
        fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 1);
    }
    void cleanup() { Clock::setFixedNow(std::nullopt); }

    void gridStarts_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<QDate>("start");
        // 1 January 2024 is a Monday, so the grid starts on it with no days before. 1 February is
        // a Thursday and goes back three days. With Sunday first, the value 7 in Qt::DayOfWeek,
        // January goes back one day into 2023.
        QTest::newRow("January, Monday first") << 1 << 1 << QDate(2024, 1, 1);
        QTest::newRow("February, Monday first") << 2 << 1 << QDate(2024, 1, 29);
        QTest::newRow("January, Sunday first") << 1 << 7 << QDate(2023, 12, 31);
    }

    void gridStarts()
    {
        QFETCH(int, month);
        QFETCH(int, firstDay);
        QFETCH(QDate, start);
        QCOMPARE(YearGridWidget::firstDayOfGrid(2024, month, Qt::DayOfWeek(firstDay)), start);
    }

    // The first day of each event carries the dot, in the colour of the
    // first event of that day; all-day dates hold in every zone.
    void dotsMarkStartDays()
    {
        // Converted to local time, this start would fall on 9 March west of UTC; the dot is
        // expected on the 10th in every zone.
        Event allDay = ViewFixture::event(QStringLiteral("utc-all-day"), QStringLiteral("red"),
            QDateTime(QDate(2024, 3, 10), QTime(0, 0), Qt::UTC),
            QDateTime(QDate(2024, 3, 11), QTime(0, 0), Qt::UTC));
        allDay.is_all_day = true;
        QVERIFY(fixture.add(allDay));
        // Falls on 10 or 11 April depending on the zone, in either case inside April's card.
        const QDateTime lateUtc(QDate(2024, 4, 10), QTime(23, 30), Qt::UTC);
        QVERIFY(fixture.add(ViewFixture::event(
            QStringLiteral("late"), QStringLiteral("blue"), lateUtc, lateUtc.addSecs(1800))));
        // Two events share 12 June, blue at 8:00 and red at 15:00; the day's single dot must be
        // blue.
        QVERIFY(fixture.addTimed(QStringLiteral("first"), QStringLiteral("blue"),
            localTime(QDate(2024, 6, 12), QTime(8, 0)), 30));
        QVERIFY(fixture.addTimed(QStringLiteral("second"), QStringLiteral("red"),
            localTime(QDate(2024, 6, 12), QTime(15, 0)), 30));
        // Lasts until 2 June 9:00, so 31 May and 1 June are covered by the event but must stay
        // without a dot.
        QVERIFY(fixture.addTimed(QStringLiteral("long"), QStringLiteral("red"),
            localTime(QDate(2024, 5, 30), QTime(9, 0)), 3 * 24 * 60));
        // Ends at 3:00 on 1 January 2024. It reaches into the year shown but starts before it, so
        // 1 January gets no dot.
        QVERIFY(fixture.addTimed(QStringLiteral("new-year"), QStringLiteral("red"),
            localTime(QDate(2023, 12, 31), QTime(22, 0)), 5 * 60));

        const auto page = view(QDate(2024, 7, 1));
        // A reference into the page, which has to stay alive as long as grid is used.
        YearGridWidget& grid = *page->grid();
        QCOMPARE(dotColour(grid, 3, QDate(2024, 3, 10)), QColor(255, 0, 0));
        const QDate lateDay = lateUtc.toLocalTime().date();
        QCOMPARE(dotColour(grid, 4, lateDay), QColor(0, 0, 255));
        QCOMPARE(dotColour(grid, 6, QDate(2024, 6, 12)), QColor(0, 0, 255));
        QCOMPARE(dotColour(grid, 5, QDate(2024, 5, 30)), QColor(255, 0, 0));
        // 29 May has no event, so its pixel gives the plain background that the days below are
        // compared with.
        const QColor noDot = dotColour(grid, 5, QDate(2024, 5, 29));
        QCOMPARE(dotColour(grid, 5, QDate(2024, 5, 31)), noDot);
        QCOMPARE(dotColour(grid, 6, QDate(2024, 6, 1)), noDot);
        QCOMPARE(dotColour(grid, 1, QDate(2024, 1, 1)), noDot);
        // 30 May in June's card is a neighbour day: no dot there.
        QVERIFY(cellOf(grid, 6, QDate(2024, 5, 30)).isValid());
        QCOMPARE(dotColour(grid, 6, QDate(2024, 5, 30)), noDot);
    }

    void aClickOnANeighbourDayOpensIt()
    {
        const auto page = view(QDate(2024, 2, 14));
        QSignalSpy activated(page.get(), &YearView::dayActivated);
        // With Monday first, 29 January is the first cell of February's card. The month argument
        // picks that cell and not the one in January's own card.
        const QRect cell = cellOf(*page->grid(), 2, QDate(2024, 1, 29));
        QVERIFY(cell.isValid());
        sendMouse(page->grid(), QEvent::MouseButtonRelease, cell.center());
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().at(0).toDate(), QDate(2024, 1, 29));
        // Titles and margins open nothing.
        sendMouse(page->grid(), QEvent::MouseButtonRelease, QPoint(4, 4));
        QCOMPARE(activated.size(), 1);
    }

    // Within a year the anchor moves without reading; another year reads.
    // A new week start only repaints.
    void readsOnlyForAnotherYear()
    {
        // If that signal arrived after the page is built, it could cause a read that picks up the
        // row inserted below too early.
        QTest::qWait(200); // the earlier inserts' change signal
        const auto page = view(QDate(2025, 3, 5));
        // Plain SQL on the connection goes around the fixture's way of adding events, so the page
        // isn't told of the new row and can show it only after reading again.
        QSqlQuery query(fixture.state->database()->db());
        QVERIFY(query.exec(QStringLiteral(
            "INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, raw_icalendar) "
            "VALUES ('quiet', 'red', 'quiet', 'quiet', '2025-08-20T10:00:00', "
            "'2025-08-20T11:00:00', '')")));
        const QColor noDot = dotColour(*page->grid(), 8, QDate(2025, 8, 19));
        // Same year, so the row is in the database but its dot must still be missing.
        page->setAnchorDate(QDate(2025, 11, 5));
        QCOMPARE(dotColour(*page->grid(), 8, QDate(2025, 8, 20)), noDot);
        // Going to 2026 and back makes 2025 be read afresh, and the red dot appears.
        page->setAnchorDate(QDate(2026, 1, 5));
        QCOMPARE(page->grid()->year(), 2026);
        page->setAnchorDate(QDate(2025, 1, 5));
        QCOMPARE(dotColour(*page->grid(), 8, QDate(2025, 8, 20)), QColor(255, 0, 0));

        fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 7);
        page->grid()->grab();
        // 1 January 2025 is a Wednesday, so a grid starting on Sunday goes back three days. The
        // anchor wasn't set again: the preference and a repaint are enough.
        QCOMPARE(page->grid()->paintedDays().first().date, QDate(2024, 12, 29));
        // Restores the Monday start for the tests that follow, since the fixture is shared.
        fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 1);
    }

    void screenshots()
    {
        // A fixed clock keeps the marking of today the same in each run's pictures.
        Clock::setFixedNow(localTime(QDate(2024, 9, 18), QTime(10, 0)));
        const auto page = view(QDate(2024, 9, 18));
        QVERIFY(saveScreenshots(fixture.state->theme(), page.get(), QStringLiteral("views-year")));
    }
};

// Widgets need the QApplication that this macro sets up. The moc output below belongs to the class
// declared in this .cpp file.
QTEST_MAIN(TestYearView)
#include "tst_yearview.moc"
