#include "app/TaskDragMime.h"
#include "model/Clock.h"
#include "storage/PreferencesRepository.h"
#include "views/MonthGridWidget.h"
#include "views/MonthView.h"
#include "views/ViewFixture.h"

#include <QMimeData>
#include <QTest>
#include <QTimeZone>

#include <algorithm>

// The month view: cell geometry and chip rows, the overflow label, on which
// day an event shows in every zone, what clicks and drops report, and the
// density and week-start settings.
namespace {

// With weeks from Monday the grid starts on 29 April, which puts this day in cell 16.
const QDate kMay(2024, 5, 15); // May 2024 starts on a Wednesday

// Half an hour long, in local time and in the calendar "cal".
Event timed(const QString& id, QDate day, QTime start)
{
    const QDateTime begin = localTime(day, start);
    return ViewFixture::event(id, QStringLiteral("cal"), begin, begin.addSecs(1800));
}

// Events start on the hour from 8:00, so `count` can be 16 at most before the hour leaves the day.
// Ids carry only the day of the month ("e15-0"), so equal day numbers in two months would clash.
QList<Event> eventsOn(QDate day, int count)
{
    QList<Event> events;
    for (int i = 0; i < count; ++i)
        events.append(timed(QStringLiteral("e%1-%2").arg(day.day()).arg(i), day, QTime(8 + i, 0)));
    return events;
}

// The grid day whose cell holds each drawn chip.
QHash<QString, QDate> chipDays(const MonthGridWidget& grid)
{
    // A chip counts for a cell only when it lies wholly inside it; one that crosses a border is
    // left out. Each id keeps a single day, so a second chip of the same event does not show up
    // here and has to be counted apart.
    QHash<QString, QDate> days;
    for (const MonthGridWidget::Block& block : grid.paintedBlocks()) {
        for (int k = 0; k < 42; ++k) {
            if (grid.cellRect(k).contains(block.rect))
                days.insert(block.eventId, grid.gridStartDate().addDays(k));
        }
    }
    return days;
}

} // namespace

class TestMonthView : public QObject
{
    Q_OBJECT

private:
    ViewFixture fixture;

    // Makes a grid for May 2024 that is ready to be asked for its blocks. grab() renders the
    // widget without showing it; after later changes to data or font a test has to grab again.
    std::unique_ptr<MonthGridWidget> grid(
        const QList<Event>& events, QSize size = { 1000, 720 }, bool compact = false)
    {
        auto widget = std::make_unique<MonthGridWidget>(fixture.state.get());
        widget->resize(size);
        widget->setCompact(compact);
        widget->setData(kMay, events, {}, {}, {});
        widget->grab();
        return widget;
    }

private Q_SLOTS:
    // The calendar's colour is looked up again, pixel by pixel, in the chip dots of
    // eachDayInTimeOrder().
    void initTestCase()
    {
        QVERIFY(fixture.start());
        QVERIFY(fixture.addCalendar(QStringLiteral("cal"), QStringLiteral("#0b8043")));
        fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 1);
    }
    // Qt Test calls this after each test function and each data row, also when one has failed.
    // Counts such as "one card opened" thus start from zero, and no fixed clock leaks into the
    // next test.
    void cleanup()
    {
        Clock::setFixedNow(std::nullopt);
        fixture.dialogs = RecordingDialogs();
    }

    // Below the 28 px row of day names, 1000 x 720 gives cells of 1000 / 7 = 142 by 692 / 6 = 115
    // px, and 640 x 480 gives 91 by 75. The divisions round down. Compact density leaves the cells
    // as they are and only fits more chips in.
    void cellsAndChipRows_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<int>("rows");
        QTest::newRow("size hint") << QSize(1000, 720) << false << QSize(142, 115) << 4;
        QTest::newRow("size hint, compact") << QSize(1000, 720) << true << QSize(142, 115) << 6;
        QTest::newRow("minimum") << QSize(640, 480) << false << QSize(91, 75) << 2;
        QTest::newRow("minimum, compact") << QSize(640, 480) << true << QSize(91, 75) << 3;
    }

    void cellsAndChipRows()
    {
        QFETCH(QSize, size);
        QFETCH(bool, compact);
        QFETCH(QSize, cell);
        QFETCH(int, rows);
        const auto widget = grid({}, size, compact);
        QCOMPARE(widget->cellRect(0), QRect(QPoint(0, 28), cell));
        QCOMPARE(widget->chipRows(), rows);
    }

    // A larger font makes the chips and the day-number row taller rather
    // than cutting their text: the text stands out of its chip no more than
    // at the default size, so a cell holds fewer chips.
    void rowsGrowWithTheFont()
    {
        // How far a line of chip text, set one point smaller than the widget's font, is taller
        // than its chip. The result is negative when the text has room to spare.
        const auto overflow = [](const MonthGridWidget& widget) {
            QFont chip = widget.font();
            chip.setPointSizeF(chip.pointSizeF() - 1);
            return QFontMetrics(chip).height() - widget.paintedBlocks().first().rect.height();
        };
        // At a height of 1400 the cells are 228 px tall, enough for three chips at both font
        // sizes, so no overflow label gets in the way.
        const auto widget = grid(eventsOn(kMay, 3), { 1000, 1400 });
        const int rows = widget->chipRows();
        const int atDefault = overflow(*widget);
        QFont larger = widget->font();
        larger.setPointSize(larger.pointSize() + 5);
        widget->setFont(larger);
        // Painted again so that the blocks belong to the new font and not to the old one.
        widget->grab();
        // Compared with the default size and not with zero, so text that already stands out a
        // little there is allowed, but no more of it.
        QVERIFY(overflow(*widget) <= atDefault);
        QVERIFY(widget->chipRows() < rows);
        const QList<MonthGridWidget::Block> blocks = widget->paintedBlocks();
        QCOMPARE(blocks.size(), 3);
        QVERIFY(blocks[1].rect.top() > blocks[0].rect.bottom());
        // The gap between the cell's top and the first chip holds the day number, so it must be at
        // least one line of the larger font.
        QVERIFY(
            blocks[0].rect.top() - widget->cellRect(int(widget->gridStartDate().daysTo(kMay))).top()
            >= QFontMetrics(larger).height());
    }

    // The cell has four rows. Four events fill them; from the fifth on, the last row goes to the
    // label, which leaves three chips however many events follow.
    void fullCellsEndInAnOverflowLabel_data()
    {
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("chips");
        QTest::newRow("as many as rows") << 4 << 4;
        QTest::newRow("one more") << 5 << 3;
        QTest::newRow("many more") << 9 << 3;
    }

    void fullCellsEndInAnOverflowLabel()
    {
        QFETCH(int, events);
        QFETCH(int, chips);
        const auto widget = grid(eventsOn(kMay, events));
        // The label is not among the painted blocks, so the count is of chips alone.
        QCOMPARE(widget->paintedBlocks().size(), chips);
        // The label below the chips opens nothing.
        const QRect last = widget->paintedBlocks().last().rect;
        // Ten pixels below the last chip is inside the label when there is one, and a bare spot in
        // the row with four events. Neither may give an event id.
        const QPoint label(last.left() + 10, last.bottom() + 10);
        QCOMPARE(widget->eventIdAt(label), QString());
    }

    void aOneRowCellShowsOnlyTheLabel()
    {
        // 640 x 328: cells of 50 px leave one chip row.
        auto widget = std::make_unique<MonthGridWidget>(fixture.state.get());
        // A height of 328 is below the widget's minimum, and resize() would be held at that
        // minimum. The limit is therefore lifted first, which the grid() helper does not do.
        widget->setMinimumSize(0, 0);
        widget->resize(640, 328);
        widget->setData(kMay, eventsOn(kMay, 2), {}, {}, {});
        widget->grab();
        QCOMPARE(widget->chipRows(), 1);
        // Two events do not fit in one row, and the label takes that row, so no chip is left.
        QVERIFY(widget->paintedBlocks().isEmpty());
    }

    // Events handed to the grid in other zones than the local one are put on
    // the local day of their instant, in instant order; the next data
    // replaces them.
    void eventsGivenInOtherZonesShowOnTheirLocalDay()
    {
        const QDateTime lateUtc(QDate(2024, 5, 20), QTime(23, 30), Qt::UTC);
        const QDateTime tokyo(QDate(2024, 5, 21), QTime(8, 0), QTimeZone("Asia/Tokyo"));
        const Event late = ViewFixture::event(
            QStringLiteral("late"), QStringLiteral("cal"), lateUtc, lateUtc.addSecs(1800));
        // 23:00 UTC: half an hour before "late", wherever the grid runs.
        const Event early
            = ViewFixture::event(QStringLiteral("early"), QStringLiteral("cal"), tokyo, {});
        // Handed over in the wrong order, so that "early" can come first only if the grid sorts by
        // instant. "early" is also given without an end time.
        auto widget = grid({ late, early });
        const QHash<QString, QDate> days = chipDays(*widget);
        QCOMPARE(days.value(QStringLiteral("late")), lateUtc.toLocalTime().date());
        QCOMPARE(days.value(QStringLiteral("early")), tokyo.toLocalTime().date());
        // The blocks are taken in the order the grid reports them, with no sorting here.
        QStringList order;
        for (const MonthGridWidget::Block& block : widget->paintedBlocks())
            order.append(block.eventId);
        QCOMPARE(order, QStringList({ QStringLiteral("early"), QStringLiteral("late") }));
        QCOMPARE(widget->paintedBlocks().first().start.toLocalTime(), tokyo.toLocalTime());

        // Only "next" may remain, which shows that new data replaces the old and is not added to
        // it.
        widget->setData(kMay, { timed(QStringLiteral("next"), kMay, QTime(9, 0)) }, {}, {}, {});
        widget->grab();
        QCOMPARE(chipDays(*widget).keys(), QList<QString>({ QStringLiteral("next") }));
    }

    // Timed events on the local day of their instant, all-day ones on their
    // stored date, each in one cell only: its first day.
    void eventsShowOnTheirDayInEveryZone()
    {
        // 23:30 UTC is already 1:30 on the 21st in Berlin but still the 20th in New York; the
        // expected day is therefore computed in the local zone.
        const QDateTime lateUtc(QDate(2024, 5, 20), QTime(23, 30), Qt::UTC);
        Event late = ViewFixture::event(
            QStringLiteral("late"), QStringLiteral("cal"), lateUtc, lateUtc.addSecs(1800));
        // Stored at midnight UTC. Turned into local time west of Greenwich it would slip to the
        // 8th, so the date has to be used as stored.
        Event holiday = ViewFixture::event(QStringLiteral("holiday"), QStringLiteral("cal"),
            QDateTime(QDate(2024, 5, 9), QTime(0, 0), Qt::UTC),
            QDateTime(QDate(2024, 5, 10), QTime(0, 0), Qt::UTC));
        holiday.is_all_day = true;
        // Runs from 27 to 30 May but may show on the 27th only.
        Event trip = timed(QStringLiteral("trip"), QDate(2024, 5, 27), QTime(9, 0));
        trip.end_time = trip.start_time.addDays(3);
        QVERIFY(fixture.add(late));
        QVERIFY(fixture.add(holiday));
        QVERIFY(fixture.add(trip));
        // One day before the first cell, to check the lower edge of the range.
        QVERIFY(fixture.add(timed(QStringLiteral("before-grid"), QDate(2024, 4, 28), QTime(9, 0))));

        MonthView view(fixture.state.get());
        view.setAnchorDate(kMay);
        view.resize(1000, 720);
        view.show();
        view.grid()->grab();
        QCOMPARE(view.grid()->gridStartDate(), QDate(2024, 4, 29));
        const QHash<QString, QDate> days = chipDays(*view.grid());
        QCOMPARE(days.value(QStringLiteral("late")), lateUtc.toLocalTime().date());
        QCOMPARE(days.value(QStringLiteral("holiday")), QDate(2024, 5, 9));
        QCOMPARE(days.value(QStringLiteral("trip")), QDate(2024, 5, 27));
        QVERIFY(!days.contains(QStringLiteral("before-grid")));
        // chipDays() keeps one day per id, so repeated chips of the trip can be seen only by
        // counting blocks.
        int tripChips = 0;
        for (const MonthGridWidget::Block& block : view.grid()->paintedBlocks())
            tripChips += block.eventId == QLatin1String("trip") ? 1 : 0;
        QCOMPARE(tripChips, 1);

        // A chip opens the card; empty space clears the selection, and a
        // double click there does nothing.
        QSignalSpy selected(view.grid(), &MonthGridWidget::eventSelected);
        QSignalSpy activated(view.grid(), &MonthGridWidget::eventActivated);
        // Copied before any click, as the rectangle and id are needed again after the view has
        // reacted.
        const MonthGridWidget::Block chip = view.grid()->paintedBlocks().first();
        // The release alone is sent, and it is enough to select the event and open its card.
        sendMouse(view.grid(), QEvent::MouseButtonRelease, chip.rect.center());
        QCOMPARE(fixture.dialogs.cards.size(), 1);
        QCOMPARE(fixture.state->selectedEventId(), chip.eventId);
        // The last cell is 9 June, which has no event here.
        const QPoint empty = view.grid()->cellRect(41).center();
        sendMouse(view.grid(), QEvent::MouseButtonRelease, empty);
        // Clearing is reported as a selection with an empty id, and the state follows it.
        QCOMPARE(selected.last().at(0).toString(), QString());
        QCOMPARE(fixture.state->selectedEventId(), QString());
        sendMouse(view.grid(), QEvent::MouseButtonDblClick, empty);
        QCOMPARE(activated.size(), 0);
        sendMouse(view.grid(), QEvent::MouseButtonDblClick, chip.rect.center());
        QCOMPARE(fixture.dialogs.edited.size(), 1);
    }

    // A busy month as the store and the expansion hand it over (single
    // events first, each series' occurrences after them): every cell lists
    // its chips all-day first, then by start instant, zones compared as
    // instants, then the shorter first; a multi-day event only on its first
    // day. The chips stand where the hit blocks say, light and dark.
    void eachDayInTimeOrder()
    {
        const QTimeZone berlin("Europe/Berlin");
        const QTimeZone newYork("America/New_York");
        // One event or series. Start and end carry their own zone, and a null rule means a single
        // event.
        struct Row
        {
            const char* id;
            QDateTime start;
            QDateTime end;
            bool allDay = false;
            const char* rule = nullptr;
        };
        const QDate tuesday(2024, 5, 14);
        // Listed out of time order on purpose. In Berlin, "new york sync" starts at 16:00 like
        // "late single" and "conference" at 9:00 like "standup" on the 13th, so only the end can
        // decide between them. The two lunches share their start in any zone.
        const QList<Row> rows {
            { "late single", localTime(tuesday, QTime(16, 0)), localTime(tuesday, QTime(17, 0)) },
            { "berlin call", QDateTime(tuesday, QTime(8, 0), berlin),
                QDateTime(tuesday, QTime(8, 45), berlin) },
            { "new york sync", QDateTime(tuesday, QTime(10, 0), newYork),
                QDateTime(tuesday, QTime(10, 30), newYork) },
            { "long lunch", localTime(tuesday, QTime(12, 0)), localTime(tuesday, QTime(14, 0)) },
            { "short lunch", localTime(tuesday, QTime(12, 0)), localTime(tuesday, QTime(12, 30)) },
            { "conference", localTime(tuesday.addDays(-1), QTime(9, 0)),
                localTime(tuesday.addDays(1), QTime(17, 0)) },
            { "day off", QDateTime(tuesday, QTime(0, 0), Qt::LocalTime),
                QDateTime(tuesday.addDays(1), QTime(0, 0), Qt::LocalTime), true },
            { "standup", QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::LocalTime),
                QDateTime(QDate(2024, 5, 1), QTime(9, 15), Qt::LocalTime), false,
                "FREQ=DAILY;COUNT=31" },
            { "review", QDateTime(QDate(2024, 5, 2), QTime(7, 30), newYork),
                QDateTime(QDate(2024, 5, 2), QTime(8, 0), newYork), false, "FREQ=WEEKLY;COUNT=5" },
        };
        // Only these rows in the month.
        const QDateTime from(QDate(2024, 4, 1), QTime(0, 0), Qt::LocalTime);
        // The events of the previous test are still stored and would add chips, so April to June
        // is emptied first.
        for (const Event& left :
            fixture.state->events()->getInRange(from, from.addMonths(3), { QStringLiteral("cal") }))
            QVERIFY(fixture.state->events()->remove(left.id));
        for (const Row& row : rows) {
            Event event = ViewFixture::event(
                QString::fromLatin1(row.id), QStringLiteral("cal"), row.start, row.end);
            event.is_all_day = row.allDay;
            // fromLatin1() turns a null pointer into a null string, so single events end up with
            // no rule.
            event.recurrence_rule = QString::fromLatin1(row.rule);
            QVERIFY(fixture.add(event));
        }

        MonthView view(fixture.state.get());
        view.setAnchorDate(kMay);
        view.resize(1000, 1400); // eleven chip rows: nothing overflows
        view.show();
        view.grid()->grab();

        // What each cell must list, from the rows themselves: the local day a
        // chip stands on, and the order of instants.
        struct Expected
        {
            QString id;
            QDate day;
            bool allDay;
            QDateTime start;
            QDateTime end;
        };
        QList<Expected> expected;
        const QDate first = view.grid()->gridStartDate();
        for (const Row& row : rows) {
            // These counts repeat the COUNT values of the rules above, so a changed rule needs a
            // change here too.
            const int count = row.rule ? (QByteArray(row.rule).contains("WEEKLY") ? 5 : 31) : 1;
            const int step = row.rule && QByteArray(row.rule).contains("WEEKLY") ? 7 : 1;
            for (int n = 0; n < count; ++n) {
                // Days are added in the row's own zone, which keeps its wall clock: the weekly
                // review is at 7:30 in New York each time. Only afterwards is it turned into a
                // local day.
                const QDateTime start = row.start.addDays(n * step);
                // An all-day row takes its date as written, with no zone conversion.
                const QDate day = row.allDay ? start.date() : start.toLocalTime().date();
                if (day >= first && day < first.addDays(42))
                    expected.append({ QString::fromLatin1(row.id), day, row.allDay, start.toUTC(),
                        row.end.addDays(n * step).toUTC() });
            }
        }
        // With equal starts, the earlier end means the shorter event. At 16:00 in Berlin this puts
        // the sync, which ends at 16:30, before the single event that ends at 17:00.
        std::stable_sort(
            expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
                if (a.allDay != b.allDay)
                    return a.allDay;
                return a.start != b.start ? a.start < b.start : a.end < b.end;
            });
        // The list is already sorted, so appending keeps each day in its required order.
        QHash<QDate, QStringList> wanted;
        for (const Expected& e : expected)
            wanted[e.day].append(e.id);

        QHash<QDate, QStringList> shown;
        QList<MonthGridWidget::Block> blocks = view.grid()->paintedBlocks();
        // Order is judged by where the chips stand on screen, not by their place in the list.
        // Chips in neighbouring cells can share a height, but they go to different days below.
        std::stable_sort(blocks.begin(), blocks.end(),
            [](const auto& a, const auto& b) { return a.rect.top() < b.rect.top(); });
        for (const MonthGridWidget::Block& block : std::as_const(blocks)) {
            for (int k = 0; k < 42; ++k) {
                if (view.grid()->cellRect(k).contains(block.rect))
                    shown[first.addDays(k)].append(block.eventId);
            }
        }
        // Days without chips have no key on either side, so a chip too many fails here just as a
        // missing one does.
        QCOMPARE(shown, wanted);
        // In the fixed zone of the tests the Tuesday reads, top to bottom:
        if (QTimeZone::systemTimeZoneId() == "Europe/Berlin") {
            // The instants are, after the all-day event, 8:00, 9:00, 12:00 twice and 16:00 twice.
            // The conference, which began on Monday, is absent.
            QCOMPARE(shown.value(tuesday),
                QStringList({ "day off", "berlin call", "standup", "short lunch", "long lunch",
                    "new york sync", "late single" }));
            QCOMPARE(shown.value(tuesday.addDays(-1)).count(QStringLiteral("conference")), 1);
            QVERIFY(!shown.value(tuesday.addDays(1)).contains(QStringLiteral("conference")));
        }

        // The dot of every chip is painted in the calendar's colour.
        for (const char* mode : { "light", "dark" }) {
            fixture.state->theme()->setMode(QString::fromLatin1(mode));
            // The grab comes before the blocks are read, so both belong to the same paint.
            const QImage image = view.grid()->grab().toImage();
            for (const MonthGridWidget::Block& block : view.grid()->paintedBlocks()) {
                // Five pixels from the left, at half height, lies within the dot. The colour must
                // match exactly, so the point has to stay clear of the dot's smoothed edge.
                const QPoint dot(block.rect.left() + 5, block.rect.top() + block.rect.height() / 2);
                QCOMPARE(image.pixelColor(dot).name(), QStringLiteral("#0b8043"));
            }
        }
        fixture.state->theme()->setMode(QStringLiteral("light"));
        QVERIFY(saveScreenshots(
            fixture.state->theme(), view.grid(), QStringLiteral("views-month-time-order")));
        // Leaves the store without these rows for the tests that follow.
        for (const Row& row : rows)
            QVERIFY(fixture.state->events()->remove(QString::fromLatin1(row.id)));
    }

    void settingsOfOtherModesLeaveTheGrid()
    {
        MonthView view(fixture.state.get());
        view.setAnchorDate(kMay);
        view.resize(1000, 720);
        view.show();
        // A density set for the week mode must leave the month at its four rows; the month's own
        // setting then gives six, as in the table for 1000 x 720.
        fixture.state->setDensityFor(QStringLiteral("week"), QStringLiteral("compact"));
        QCOMPARE(view.grid()->chipRows(), 4);
        fixture.state->setDensityFor(QStringLiteral("month"), QStringLiteral("compact"));
        QCOMPARE(view.grid()->chipRows(), 6);
        fixture.state->setDensityFor(QStringLiteral("month"), QStringLiteral("comfortable"));
        fixture.state->setDensityFor(QStringLiteral("week"), QStringLiteral("comfortable"));

        // 7 stands for Sunday, so the grid begins a day earlier, on 28 April. The open view takes
        // up the change without being rebuilt.
        fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 7);
        QCOMPARE(view.grid()->gridStartDate(), QDate(2024, 4, 28));
        fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 1);
        QCOMPARE(view.grid()->gridStartDate(), QDate(2024, 4, 29));
    }

    void tasksDropAsAllDayAtNoon_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QDate>("date"); // invalid: refused
        QTest::newRow("a leading day") << QPoint(10, 40) << QDate(2024, 4, 29);
        // Column 4 of row 2 is cell 18, and 29 April plus 18 days is Friday 17 May.
        QTest::newRow("third row, Friday")
            << QPoint(4 * 142 + 5, 28 + 2 * 115 + 5) << QDate(2024, 5, 17);
        // Six rows of 115 px from y = 28 end at 718, so rounding leaves two pixels below them. A
        // drop there counts for the sixth row, whose first day is 3 June.
        QTest::newRow("below the sixth row") << QPoint(20, 719) << QDate(2024, 6, 3);
        QTest::newRow("day-name row") << QPoint(20, 10) << QDate();
    }

    void tasksDropAsAllDayAtNoon()
    {
        QFETCH(QPoint, pos);
        QFETCH(QDate, date);
        const auto widget = grid({});
        QMimeData data;
        data.setData(TaskDragMime::kTaskRowId(), "task-3");
        // sendDrop() tells whether the drop was taken. A refused one must also leave no record,
        // which is why the count is checked for both outcomes.
        QCOMPARE(sendDrop(widget.get(), &data, pos), date.isValid());
        QCOMPARE(fixture.dialogs.taskDrops.size(), date.isValid() ? 1 : 0);
        if (date.isValid()) {
            // The time is noon of the day in local time, though the drop is flagged as all-day.
            QCOMPARE(fixture.dialogs.taskDrops.first().time, localTime(date, QTime(12, 0)));
            QVERIFY(fixture.dialogs.taskDrops.first().allDay);
        }
    }

    void screenshots()
    {
        const QDate day(2024, 9, 18);
        Clock::setFixedNow(localTime(day, QTime(10, 0)));
        // Six events in a cell of four rows give three chips and the overflow label, so the
        // picture shows both.
        QList<Event> events = eventsOn(day, 6);
        const QStringList titles { QStringLiteral("Standup"), QStringLiteral("Design review"),
            QStringLiteral("Lunch with Sam"), QStringLiteral("Dentist"), QStringLiteral("Gym"),
            QStringLiteral("Book club") };
        // There must be as many titles as events, since both lists are read with the same index.
        for (int i = 0; i < events.size(); ++i)
            events[i].title = titles[i];
        // Odd days get a colour of their own; even days leave it empty and so show an event
        // without one.
        for (int d : { 2, 5, 9, 12, 23, 26, 30 }) {
            Event e = timed(QStringLiteral("w%1").arg(d), QDate(2024, 9, d), QTime(9, 30));
            e.title = d % 2 ? QStringLiteral("Piano lesson") : QStringLiteral("Quarterly planning");
            e.color = d % 2 ? QStringLiteral("#e67c73") : QString();
            events.append(e);
        }
        // 3 October lies in the trailing days of the September grid, which runs from 26 August to
        // 6 October.
        Event birthday = ViewFixture::event(QStringLiteral("bday"), QStringLiteral("cal"),
            QDateTime(QDate(2024, 10, 3), QTime(0, 0), Qt::LocalTime),
            QDateTime(QDate(2024, 10, 4), QTime(0, 0), Qt::LocalTime));
        birthday.title = QStringLiteral("Ada's birthday");
        birthday.is_all_day = true;
        events.append(birthday);
        MonthGridWidget widget(fixture.state.get());
        widget.resize(1000, 720);
        // The grid gets its data by hand here, so the calendar's colour is passed along as a map
        // from calendar id to colour.
        widget.setData(day, events, { { QStringLiteral("cal"), QStringLiteral("#0b8043") } },
            { QStringLiteral("w12") }, {});
        QVERIFY(saveScreenshots(fixture.state->theme(), &widget, QStringLiteral("views-month")));
    }
};

QTEST_MAIN(TestMonthView)
#include "tst_monthview.moc"
