#include "app/TaskDragMime.h"
#include "model/Clock.h"
#include "storage/PreferencesRepository.h"
#include "views/MonthGridWidget.h"
#include "views/MonthView.h"
#include "views/ViewFixture.h"

#include <QMimeData>
#include <QTest>

// The month view: cell geometry and chip rows, the overflow label, on which
// day an event shows in every zone, what clicks and drops report, and the
// density and week-start settings.
namespace {

const QDate kMay(2024, 5, 15); // May 2024 starts on a Wednesday

Event timed(const QString& id, QDate day, QTime start)
{
    const QDateTime begin = localTime(day, start);
    return ViewFixture::event(id, QStringLiteral("cal"), begin, begin.addSecs(1800));
}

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
    void initTestCase()
    {
        QVERIFY(fixture.start());
        QVERIFY(fixture.addCalendar(QStringLiteral("cal"), QStringLiteral("#0b8043")));
        fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 1);
    }
    void cleanup()
    {
        Clock::setFixedNow(std::nullopt);
        fixture.dialogs = RecordingDialogs();
    }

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
        QCOMPARE(widget->paintedBlocks().size(), chips);
        // The label below the chips opens nothing.
        const QRect last = widget->paintedBlocks().last().rect;
        const QPoint label(last.left() + 10, last.bottom() + 10);
        QCOMPARE(widget->eventIdAt(label), QString());
    }

    void aOneRowCellShowsOnlyTheLabel()
    {
        // 640 x 328: cells of 50 px leave one chip row.
        auto widget = std::make_unique<MonthGridWidget>(fixture.state.get());
        widget->setMinimumSize(0, 0);
        widget->resize(640, 328);
        widget->setData(kMay, eventsOn(kMay, 2), {}, {}, {});
        widget->grab();
        QCOMPARE(widget->chipRows(), 1);
        QVERIFY(widget->paintedBlocks().isEmpty());
    }

    // Timed events on the local day of their instant, all-day ones on their
    // stored date, each in one cell only: its first day.
    void eventsShowOnTheirDayInEveryZone()
    {
        const QDateTime lateUtc(QDate(2024, 5, 20), QTime(23, 30), Qt::UTC);
        Event late = ViewFixture::event(
            QStringLiteral("late"), QStringLiteral("cal"), lateUtc, lateUtc.addSecs(1800));
        Event holiday = ViewFixture::event(QStringLiteral("holiday"), QStringLiteral("cal"),
            QDateTime(QDate(2024, 5, 9), QTime(0, 0), Qt::UTC),
            QDateTime(QDate(2024, 5, 10), QTime(0, 0), Qt::UTC));
        holiday.is_all_day = true;
        Event trip = timed(QStringLiteral("trip"), QDate(2024, 5, 27), QTime(9, 0));
        trip.end_time = trip.start_time.addDays(3);
        QVERIFY(fixture.add(late));
        QVERIFY(fixture.add(holiday));
        QVERIFY(fixture.add(trip));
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
        int tripChips = 0;
        for (const MonthGridWidget::Block& block : view.grid()->paintedBlocks())
            tripChips += block.eventId == QLatin1String("trip") ? 1 : 0;
        QCOMPARE(tripChips, 1);

        // A chip opens the card; empty space clears the selection, and a
        // double click there does nothing.
        QSignalSpy selected(view.grid(), &MonthGridWidget::eventSelected);
        QSignalSpy activated(view.grid(), &MonthGridWidget::eventActivated);
        const MonthGridWidget::Block chip = view.grid()->paintedBlocks().first();
        sendMouse(view.grid(), QEvent::MouseButtonRelease, chip.rect.center());
        QCOMPARE(fixture.dialogs.cards.size(), 1);
        QCOMPARE(fixture.state->selectedEventId(), chip.eventId);
        const QPoint empty = view.grid()->cellRect(41).center();
        sendMouse(view.grid(), QEvent::MouseButtonRelease, empty);
        QCOMPARE(selected.last().at(0).toString(), QString());
        QCOMPARE(fixture.state->selectedEventId(), QString());
        sendMouse(view.grid(), QEvent::MouseButtonDblClick, empty);
        QCOMPARE(activated.size(), 0);
        sendMouse(view.grid(), QEvent::MouseButtonDblClick, chip.rect.center());
        QCOMPARE(fixture.dialogs.edited.size(), 1);
    }

    void settingsOfOtherModesLeaveTheGrid()
    {
        MonthView view(fixture.state.get());
        view.setAnchorDate(kMay);
        view.resize(1000, 720);
        view.show();
        fixture.state->setDensityFor(QStringLiteral("week"), QStringLiteral("compact"));
        QCOMPARE(view.grid()->chipRows(), 4);
        fixture.state->setDensityFor(QStringLiteral("month"), QStringLiteral("compact"));
        QCOMPARE(view.grid()->chipRows(), 6);
        fixture.state->setDensityFor(QStringLiteral("month"), QStringLiteral("comfortable"));
        fixture.state->setDensityFor(QStringLiteral("week"), QStringLiteral("comfortable"));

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
        QTest::newRow("third row, Friday")
            << QPoint(4 * 142 + 5, 28 + 2 * 115 + 5) << QDate(2024, 5, 17);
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
        QCOMPARE(sendDrop(widget.get(), &data, pos), date.isValid());
        QCOMPARE(fixture.dialogs.taskDrops.size(), date.isValid() ? 1 : 0);
        if (date.isValid()) {
            QCOMPARE(fixture.dialogs.taskDrops.first().time, localTime(date, QTime(12, 0)));
            QVERIFY(fixture.dialogs.taskDrops.first().allDay);
        }
    }

    void screenshots()
    {
        const QDate day(2024, 9, 18);
        Clock::setFixedNow(localTime(day, QTime(10, 0)));
        QList<Event> events = eventsOn(day, 6);
        const QStringList titles { QStringLiteral("Standup"), QStringLiteral("Design review"),
            QStringLiteral("Lunch with Sam"), QStringLiteral("Dentist"), QStringLiteral("Gym"),
            QStringLiteral("Book club") };
        for (int i = 0; i < events.size(); ++i)
            events[i].title = titles[i];
        for (int d : { 2, 5, 9, 12, 23, 26, 30 }) {
            Event e = timed(QStringLiteral("w%1").arg(d), QDate(2024, 9, d), QTime(9, 30));
            e.title = d % 2 ? QStringLiteral("Piano lesson") : QStringLiteral("Quarterly planning");
            e.color = d % 2 ? QStringLiteral("#e67c73") : QString();
            events.append(e);
        }
        Event birthday = ViewFixture::event(QStringLiteral("bday"), QStringLiteral("cal"),
            QDateTime(QDate(2024, 10, 3), QTime(0, 0), Qt::LocalTime),
            QDateTime(QDate(2024, 10, 4), QTime(0, 0), Qt::LocalTime));
        birthday.title = QStringLiteral("Ada's birthday");
        birthday.is_all_day = true;
        events.append(birthday);
        MonthGridWidget widget(fixture.state.get());
        widget.resize(1000, 720);
        widget.setData(day, events, { { QStringLiteral("cal"), QStringLiteral("#0b8043") } },
            { QStringLiteral("w12") }, {});
        QVERIFY(saveScreenshots(fixture.state->theme(), &widget, QStringLiteral("views-month")));
    }
};

QTEST_MAIN(TestMonthView)
#include "tst_monthview.moc"
