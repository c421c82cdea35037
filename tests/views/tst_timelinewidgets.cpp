/*
 * Builds day and week timelines from events made by timed(), paints them once through dayWidget()
 * or weekWidget(), and checks the painted blocks, single pixels or emitted signals. Pointer,
 * wheel, key and drop events are synthesised and sent straight to the widget, with signal spies
 * attached beforehand. Most numbers follow from a fixed layout: a gutter of 64 pixels, 56 pixels
 * to the hour and 140 to a day of the week. The fixture, the fixed clock and the recorded dialogs
 * are shared, and cleanup() resets the last two after each test.
 */
#include "app/MainWindowBase.h"
#include "app/TaskDragMime.h"
#include "model/Clock.h"
#include "theme/Theme.h"
#include "theme/ThemeManager.h"
#include "views/DayTimelineWidget.h"
#include "views/ViewFixture.h"
#include "views/WeekTimelineWidget.h"

#include <QMimeData>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

// Geometry, painting and the pointer, wheel, keyboard and drop handling of
// the day and week timelines, on events handed to them directly.
namespace {

const QDate kDay(2024, 5, 15); // a Wednesday
const QDate kMonday(2024, 5, 13);
// Pixels to the hour in a widget 24 * 56 = 1344 pixels high. A quarter of an hour is exactly 14
// pixels, so positions at quarter hours come out without rounding.
constexpr int kHour = 56;

Event timed(const QString& id, QDate day, QTime start, int minutes)
{
    const QDateTime begin = localTime(day, start);
    Event e = ViewFixture::event(id, QStringLiteral("cal"), begin, begin.addSecs(minutes * 60));
    e.raw_icalendar.clear();
    return e;
}

void sendWheel(QWidget* widget, int delta, Qt::KeyboardModifiers modifiers, bool* accepted)
{
    // The event is sent with its accepted flag cleared, as events start out accepted. The flag
    // read back then gives the widget's answer instead of the initial state. A delta of 120 is one
    // notch of a common wheel.
    QWheelEvent event(QPointF(300, 300), widget->mapToGlobal(QPointF(300, 300)), QPoint(),
        QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    event.setAccepted(false);
    QApplication::sendEvent(widget, &event);
    *accepted = event.isAccepted();
}

// The caller owns the returned data and has to delete it; the tests put it into a unique_ptr.
QMimeData* taskDrag(const QByteArray& id)
{
    auto* data = new QMimeData;
    data->setData(TaskDragMime::kTaskRowId(), id);
    return data;
}

// The main window as the drops see it: only the import is recorded.
class StandInWindow : public MainWindowBase
{
public:
    QStringList imported;
    void setTrayIcon(QSystemTrayIcon*) override { }
    void setNotificationService(NotificationService*) override { }
    void focusWindow() override { }
    void showToday() override { }
    void openNewEventDialog() override { }
    void quickAddFromCommand(const QString&) override { }
    void importIcsFromCommand(const QString& path) override { imported.append(path); }
    void runSyncNow() override { }
    void focusEvent(const QString&, QDate) override { }
    void focusTask(const QString&) override { }
    void showQuickAddDialog() override { }
    void quitApplication() override { }
};

// Compares channel by channel and ignores alpha. The tolerance allows for the small differences
// that antialiasing and blending leave in a grabbed picture.
bool near(const QColor& a, const QColor& b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestTimelineWidgets : public QObject
{
    Q_OBJECT

private:
    ViewFixture fixture;

    // The default width gives round numbers: blocks start at 68, just right of the gutter, and
    // share 800 pixels, which leaves 8 free at the right edge of the 876.
    std::unique_ptr<DayTimelineWidget> dayWidget(
        const QList<Event>& events, int width = 876, const QSet<QString>& readOnly = {})
    {
        auto widget = std::make_unique<DayTimelineWidget>(fixture.state.get());
        widget->resize(width, 24 * kHour);
        widget->setData(
            events, { { QStringLiteral("cal"), QStringLiteral("#3366cc") } }, {}, {}, readOnly);
        widget->setRenderedDate(kDay);
        // Paints the widget without showing it. paintedBlocks() reports what was last painted, so
        // it has to be painted before a test reads the blocks, and again after a change of date.
        widget->grab();
        return widget;
    }

    std::unique_ptr<WeekTimelineWidget> weekWidget(const QList<Event>& events, int days = 7)
    {
        auto widget = std::make_unique<WeekTimelineWidget>(fixture.state.get());
        // Chosen so that a day column is 140 pixels wide beside the 64 of the gutter: seven days
        // need 1044 pixels.
        widget->resize(64 + days * 140, 24 * kHour);
        widget->setData(kMonday, days, events,
            { { QStringLiteral("cal"), QStringLiteral("#3366cc") } }, {}, {});
        widget->grab();
        return widget;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(fixture.start()); }
    void cleanup()
    {
        // Lets the clock run again, also when a test failed halfway after fixing it.
        Clock::setFixedNow(std::nullopt);
        fixture.dialogs = RecordingDialogs();
    }

    void overlappingEventsShareTheWidth()
    {
        // All three events run between 10:00 and 10:30, so each needs a column of its own.
        const auto widget = dayWidget({ timed(QStringLiteral("a"), kDay, QTime(9, 0), 120),
            timed(QStringLiteral("b"), kDay, QTime(9, 30), 60),
            timed(QStringLiteral("c"), kDay, QTime(10, 0), 60) });
        const QList<TimelineWidget::Block> blocks = widget->paintedBlocks();
        QCOMPARE(blocks.size(), 3);
        // Two gaps of 2 pixels leave 796 of the 800 for three columns, which gives 265 each after
        // rounding down. The next columns start 267 further on, at 335 and 602. The first block
        // runs from 9 * 56 = 504 for two hours.
        QCOMPARE(blocks[0].rect, QRect(68, 9 * kHour, 265, 2 * kHour));
        QCOMPARE(blocks[1].rect.x(), 335);
        QCOMPARE(blocks[2].rect.x(), 602);
        QCOMPARE(blocks[2].rect.width(), 265);

        // The bar at each block's left edge is drawn in the calendar colour.
        const QImage image = widget->grab().toImage();
        for (const TimelineWidget::Block& block : blocks)
            QVERIFY(near(image.pixelColor(block.rect.x() + 1, block.rect.center().y()),
                QColor(QStringLiteral("#3366cc"))));
    }

    // A dimmed block is drawn fainter, its outline when selected still in
    // the full colour.
    void dimmedEventsAreFainter()
    {
        auto widget = std::make_unique<DayTimelineWidget>(fixture.state.get());
        widget->resize(876, 24 * kHour);
        widget->setData({ timed(QStringLiteral("plain"), kDay, QTime(9, 0), 60),
                            timed(QStringLiteral("dim"), kDay, QTime(11, 0), 60) },
            { { QStringLiteral("cal"), QStringLiteral("#3366cc") } }, { QStringLiteral("dim") },
            {});
        widget->setRenderedDate(kDay);
        // A working day of 24 hours turns the shading off, so the faint fill is measured against
        // the plain base colour.
        widget->setWorkdayHours(0, 24);
        widget->setSelectedEventId(QStringLiteral("dim"));
        const QImage image = widget->grab().toImage();
        const QRect plain = widget->paintedBlocks()[0].rect;
        const QRect dim = widget->paintedBlocks()[1].rect;
        const QColor base = widget->palette().base().color();
        // Adds up how far the three channels lie from the background. A smaller sum means a
        // fainter block, in a light palette as well as in a dark one.
        const auto distance = [&](const QColor& c) {
            return std::abs(c.red() - base.red()) + std::abs(c.green() - base.green())
                + std::abs(c.blue() - base.blue());
        };
        // The sample lies near the lower right corner, away from the title and the border. Both
        // blocks have the full width, so the same x serves for the dimmed one.
        const QPoint inside(plain.right() - 20, plain.bottom() - 5);
        const int plainFill = distance(image.pixelColor(inside));
        const int dimFill = distance(image.pixelColor(inside.x(), dim.bottom() - 5));
        QVERIFY(dimFill * 2 < plainFill);
        // Sampled in the top edge, where the selection outline runs. The tolerance is wide,
        // because the outline is blended with what lies under it, but a dimmed outline should
        // still fall outside.
        QVERIFY(near(image.pixelColor(dim.center().x(), dim.top() + 1),
            QColor(QStringLiteral("#3366cc")), 40));
    }

    void workingHoursAreShadedOutsideTheGutter()
    {
        const auto widget = dayWidget({});
        widget->setWorkdayHours(9, 17);
        const QImage image = widget->grab().toImage();
        const QColor surface = widget->palette().base().color();
        // 20 pixels below the hour is about 21 minutes past it, clear of the hour lines. The
        // column at x 300 lies in the event area, the one at 20 in the gutter, which has to stay
        // unshaded.
        const QColor before = image.pixelColor(300, 8 * kHour + 20);
        const QColor inside = image.pixelColor(300, 12 * kHour + 20);
        const QColor after = image.pixelColor(300, 17 * kHour + 20);
        QVERIFY(near(inside, surface, 1));
        QVERIFY(!near(before, surface, 1));
        QCOMPARE(after, before);
        QVERIFY(near(image.pixelColor(20, 8 * kHour + 20), surface, 1));

        widget->setWorkdayHours(0, 24);
        QVERIFY(near(widget->grab().toImage().pixelColor(300, 2 * kHour + 20), surface, 1));
    }

    void nowLineMarksTheCurrentTime()
    {
        Clock::setFixedNow(localTime(kDay, QTime(10, 30)));
        const auto day = dayWidget({});
        // 10:30 lies at 10.5 * 56 = 588. The week widget further down has the same height, so this
        // y serves for it too.
        const int y = day->yForTime(QTime(10, 30));
        QImage image = day->grab().toImage();
        QVERIFY(near(image.pixelColor(400, y), Theme::danger()));
        // Four pixels above the line, at the edge of the gutter, it is still red: the line begins
        // with a marker that is taller than the line itself.
        QVERIFY(near(image.pixelColor(64, y - 4), Theme::danger()));
        // The same time on another day must not be marked: the clock still says the 15th while the
        // widget shows the 16th.
        day->setRenderedDate(kDay.addDays(1));
        QVERIFY(!near(day->grab().toImage().pixelColor(400, y), Theme::danger()));

        // The week widget: only in today's column, in its fixed red.
        const auto week = weekWidget({});
        image = week->grab().toImage();
        const int column = week->columnWidthPx();
        // Column 2, counted from Monday the 13th, is Wednesday the 15th, the day of the fixed
        // clock. Column 4, the Friday, is the counter-check.
        QVERIFY(near(image.pixelColor(64 + 2 * column + column / 2, y), QColor(220, 53, 69)));
        QVERIFY(!near(image.pixelColor(64 + 4 * column + column / 2, y), QColor(220, 53, 69)));
    }

    void eventCrossingMidnightIsDrawnOnBothDays()
    {
        Event late = timed(QStringLiteral("late"), kDay, QTime(22, 0), 4 * 60);
        const auto widget = dayWidget({ late });
        QVERIFY(widget->multiDayIds().contains(QStringLiteral("late")));
        QCOMPARE(widget->paintedBlocks().first().rect.top(), 22 * kHour);
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height,
        // hence the added 1 wherever a bottom edge is compared.
        QCOMPARE(widget->paintedBlocks().first().rect.bottom() + 1, 24 * kHour);
        widget->setRenderedDate(kDay.addDays(1));
        widget->grab();
        QCOMPARE(widget->paintedBlocks().size(), 1);
        QCOMPARE(widget->paintedBlocks().first().rect.top(), 0);
        QCOMPARE(widget->paintedBlocks().first().rect.height(), 2 * kHour);
        // The second piece starts at midnight and not at the event's 22:00. It covers the
        // remaining two hours, from 0 to 112 pixels.
        QCOMPARE(widget->paintedBlocks().first().start, localTime(kDay.addDays(1), QTime(0, 0)));

        const auto week = weekWidget({ late });
        QCOMPARE(week->paintedBlocks().size(), 2);
        // Both pieces carry the id of the one event, so a press on either of them concerns the
        // same event.
        QCOMPARE(week->paintedBlocks()[0].id, week->paintedBlocks()[1].id);

        // Ending exactly at midnight: to the bottom edge, nothing the next day.
        const auto untilMidnight
            = dayWidget({ timed(QStringLiteral("m"), kDay, QTime(23, 0), 60) });
        QCOMPARE(untilMidnight->paintedBlocks().first().rect.bottom() + 1, 24 * kHour);
        // The event counts as spanning days although it paints on one day alone. That matters
        // beyond painting, since events listed here cannot be dragged.
        QVERIFY(untilMidnight->multiDayIds().contains(QStringLiteral("m")));
        untilMidnight->setRenderedDate(kDay.addDays(1));
        untilMidnight->grab();
        QVERIFY(untilMidnight->paintedBlocks().isEmpty());
    }

    // The pieces of a day laid out side by side, as "id column/columns
    // top-bottom" in minutes of the day (bottom "min": the minimum height).
    void piecesOfADay_data()
    {
        QTest::addColumn<QList<Event>>("events");
        QTest::addColumn<QStringList>("expected");
        const QDate before = kDay.addDays(-1);
        QTest::newRow("touching ends do not overlap")
            << QList<Event> { timed(QStringLiteral("a"), kDay, QTime(9, 0), 60),
                   timed(QStringLiteral("b"), kDay, QTime(10, 0), 60) }
            << QStringList { "a 0/1 540-600", "b 0/1 600-660" };
        // The events are handed over out of order. b ends at 10:30 just as c begins, so c takes
        // over b's column; a overlaps both, so all three are laid out in two columns, not three.
        QTest::newRow("chain of three in two columns")
            << QList<Event> { timed(QStringLiteral("c"), kDay, QTime(10, 30), 90),
                   timed(QStringLiteral("a"), kDay, QTime(9, 0), 120),
                   timed(QStringLiteral("b"), kDay, QTime(9, 30), 60) }
            << QStringList { "a 0/2 540-660", "b 1/2 570-630", "c 1/2 630-720" };
        // a began the evening before and runs until 02:00, so it is cut to 0-120. c is cut at
        // midnight, minute 1440. d was over at 21:00 the day before and must not appear at all.
        QTest::newRow("from the day before and past midnight")
            << QList<Event> { timed(QStringLiteral("a"), before, QTime(22, 0), 4 * 60),
                   timed(QStringLiteral("b"), kDay, QTime(1, 0), 120),
                   timed(QStringLiteral("c"), kDay, QTime(23, 0), 120),
                   timed(QStringLiteral("d"), before, QTime(20, 0), 60) }
            << QStringList { "a 0/2 0-120", "b 1/2 60-180", "c 0/1 1380-1440" };
        Event open = timed(QStringLiteral("open"), kDay, QTime(9, 0), 0);
        open.end_time.reset();
        // Without an end the event has no length and overlaps nothing, so it keeps the full width,
        // although another one starts at the same moment. Only its painted height is raised to the
        // minimum.
        QTest::newRow("without end, beside one that starts with it")
            << QList<Event> { open, timed(QStringLiteral("a"), kDay, QTime(9, 0), 60),
                   timed(QStringLiteral("b"), kDay, QTime(9, 15), 45) }
            << QStringList { "a 0/2 540-600", "b 1/2 555-600", "open 0/1 540-min" };
    }

    void piecesOfADay()
    {
        QFETCH(QList<Event>, events);
        QFETCH(QStringList, expected);
        const auto widget = dayWidget(events);
        QFont title = widget->font();
        title.setBold(true);
        // The least height of a block is one line of the bold title and 8 pixels. It depends on
        // the font of the machine, so it is computed here and not written as a number.
        const int minimum = QFontMetrics(title).height() + 8;
        QStringList shown;
        for (const TimelineWidget::Block& block : widget->paintedBlocks()) {
            const QRect& r = block.rect;
            // Works back from a width to the number of columns. n columns of width w with gaps of
            // 2 fill 800 pixels, so n is 802 / (w + 2): 802 / 267 gives 3, 802 / 401 gives 2 and
            // 802 / 802 gives 1.
            const int columns = 802 / (r.width() + 2);
            const int column = (r.x() - 68) / (r.width() + 2);
            // Confirms the number just derived by computing the width from it again. An odd width
            // would otherwise slip through the rounding of the division above.
            QCOMPARE(r.width(), (800 - (columns - 1) * 2) / columns);
            const int top = r.top() * 60 / kHour;
            // A block raised to the minimum rarely ends on a whole minute, so its end is printed
            // as "min". If the minimum happens to be a multiple of 14 pixels, the end is a real
            // quarter hour and is printed as a number.
            const QString bottom = r.height() == minimum && r.height() * 60 % kHour != 0
                ? QStringLiteral("min")
                : QString::number((r.bottom() + 1) * 60 / kHour);
            shown.append(QStringLiteral("%1 %2/%3 %4-%5")
                             .arg(block.id)
                             .arg(column)
                             .arg(columns)
                             .arg(top)
                             .arg(bottom));
            // A piece clipped to the day starts at its midnight; the
            // occurrence keeps its own start.
            const Event& event = *std::find_if(
                events.cbegin(), events.cend(), [&](const Event& e) { return e.id == block.id; });
            QCOMPARE(block.occurrenceStart, event.start_time);
            // For event a of the third row, which began the evening before, this gives midnight,
            // while occurrenceStart above stays at 22:00.
            QCOMPARE(block.start, std::max(event.start_time, localTime(kDay, QTime(0, 0))));
        }
        // The pieces are compared in text order, so the expected lists have to be written in that
        // order as well.
        shown.sort();
        QCOMPARE(shown, expected);
    }

    // The bell of an event with reminders and the upload mark of an event
    // waiting to go up are painted in the block's top right, in light and
    // dark; a block without them shows neither.
    void marksShowInLightAndDark()
    {
        Event bell = timed(QStringLiteral("bell"), kDay, QTime(9, 0), 60);
        bell.childrenRead = false;
        // Says that reminders exist in storage although none have been loaded into the event. The
        // bell has to go by this flag, as there is no list of reminders to look at.
        bell.remindersStored = true;
        Event upload = timed(QStringLiteral("upload"), kDay, QTime(11, 0), 60);
        upload.sync_status = QStringLiteral("pending");
        Event both = timed(QStringLiteral("both"), kDay, QTime(13, 0), 60);
        both.childrenRead = false;
        both.remindersStored = true;
        both.sync_status = QStringLiteral("pending");
        const Event plain = timed(QStringLiteral("plain"), kDay, QTime(15, 0), 60);
        DayTimelineWidget widget(fixture.state.get());
        widget.resize(876, 24 * kHour);
        widget.setRenderedDate(kDay);
        for (const char* mode : { "light", "dark" }) {
            fixture.state->theme()->setMode(QString::fromLatin1(mode));
            widget.setData({ bell, upload, both, plain },
                { { QStringLiteral("cal"), QStringLiteral("#3366cc") } }, {},
                { QStringLiteral("cal") });
            const QImage image = widget.grab().toImage();
            // Read after the change of mode, because the text colour is what the marks are
            // recognised by and it differs between light and dark.
            const QColor text = widget.palette().windowText().color();
            QHash<QString, QRect> rects;
            for (const TimelineWidget::Block& block : widget.paintedBlocks())
                rects.insert(block.id, block.rect);
            // Pixels of the mark strip (the top right, 40 pixels wide) that
            // differ from the plain block's and lean to the text colour.
            const auto markPixels = [&](const QString& id, int fromRight, int toRight) {
                const QRect& rect = rects.value(id);
                const QRect& reference = rects.value(QStringLiteral("plain"));
                int count = 0;
                for (int dy = 0; dy < 20; ++dy) {
                    for (int dx = fromRight; dx < toRight; ++dx) {
                        const QColor here = image.pixelColor(rect.right() - dx, rect.top() + dy);
                        const QColor there
                            = image.pixelColor(reference.right() - dx, reference.top() + dy);
                        // How much nearer this pixel is to the text's lightness than the same
                        // pixel of the plain block. With text at 240, a plain pixel at 60 and a
                        // mark at 200, that is 180 - 40 = 140. Using distances makes it work for
                        // dark text on light as well.
                        const int towards = std::abs(there.lightness() - text.lightness())
                            - std::abs(here.lightness() - text.lightness());
                        // Adds one for each pixel that clearly leans towards the text. The
                        // threshold of 40 passes over faint differences in the fill.
                        count += towards > 40;
                    }
                }
                return count;
            };
            QVERIFY2(markPixels(QStringLiteral("bell"), 0, 20) > 10, mode);
            // A single mark takes the outermost 20 pixels and leaves the next 20 empty. With both
            // marks present, the second one is drawn in that inner slot.
            QCOMPARE(markPixels(QStringLiteral("bell"), 20, 40), 0);
            QVERIFY2(markPixels(QStringLiteral("upload"), 0, 20) > 10, mode);
            QVERIFY2(markPixels(QStringLiteral("both"), 0, 20) > 10, mode);
            QVERIFY2(markPixels(QStringLiteral("both"), 20, 40) > 10, mode);
        }
        QVERIFY(
            saveScreenshots(fixture.state->theme(), &widget, QStringLiteral("views-day-marks")));
    }

    void shortEventsGetTheMinimumHeightAndTallWidgetsStretch()
    {
        const auto widget = dayWidget({ timed(QStringLiteral("short"), kDay, QTime(9, 0), 10) });
        QFont title = widget->font();
        title.setBold(true);
        // Ten minutes would be about 9 pixels, too low for a line of text, so the minimum applies.
        QCOMPARE(widget->paintedBlocks().first().rect.height(), QFontMetrics(title).height() + 8);

        widget->resize(876, 1440);
        // The hours share a taller widget, 1440 / 24 = 60, but do not shrink in a lower one: 1200
        // / 24 would be 50, and 56 is kept.
        QCOMPARE(widget->hourHeight(), 60);
        widget->resize(876, 1200);
        QCOMPARE(widget->hourHeight(), 56);
    }

    void snapping_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("minutes");
        // The turning point lies between these two rows: 7 pixels are 7.5 minutes and round up to
        // 15, while 6 pixels are about 6.4 minutes and round to 0. The negative row checks that
        // movement upwards rounds in the same way.
        QTest::newRow("7 px") << 7 << 15;
        QTest::newRow("6 px") << 6 << 0;
        QTest::newRow("-7 px") << -7 << -15;
        QTest::newRow("42 px") << 42 << 45;
    }

    void snapping()
    {
        QFETCH(int, pixels);
        QFETCH(int, minutes);
        QCOMPARE(dayWidget({})->snapMinutes(pixels), minutes);
    }

    void dragMovesOrSelects_data()
    {
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<int>("movedMinutes"); // 0: a click
        // A point about 21 minutes into the event that runs from 10:00 to 11:00, so each press
        // lands on its block.
        const QPoint press(300, 10 * kHour + 20);
        QTest::newRow("7 px down") << QList<QPoint> { press + QPoint(0, 7) } << 15;
        QTest::newRow("6 px down") << QList<QPoint> { press + QPoint(0, 6) } << 0;
        // The day timeline has one day only, so sideways movement changes nothing and the press
        // still counts as a click.
        QTest::newRow("horizontal only") << QList<QPoint> { press + QPoint(120, 0) } << 0;
        // Goes down half an hour and returns to within one pixel. What counts is the distance at
        // the release, not the farthest point reached.
        QTest::newRow("down and back")
            << QList<QPoint> { press + QPoint(0, kHour / 2), press + QPoint(0, 1) } << 0;
        QTest::newRow("an hour up") << QList<QPoint> { press + QPoint(0, -kHour) } << -60;
    }

    void dragMovesOrSelects()
    {
        QFETCH(QList<QPoint>, moves);
        QFETCH(int, movedMinutes);
        const auto widget = dayWidget({ timed(QStringLiteral("e"), kDay, QTime(10, 0), 60) });
        QSignalSpy moved(widget.get(), &DayTimelineWidget::eventMoveRequested);
        QSignalSpy selected(widget.get(), &TimelineWidget::eventSelected);
        const QPoint press(300, 10 * kHour + 20);
        sendMouse(widget.get(), QEvent::MouseButtonPress, press);
        for (const QPoint& point : moves)
            sendMouse(widget.get(), QEvent::MouseMove, point);
        sendMouse(widget.get(), QEvent::MouseButtonRelease, moves.last());
        if (movedMinutes == 0) {
            // A drag that snaps to zero minutes has to behave as a click: no move is asked for,
            // and the event is selected once, with its start.
            QCOMPARE(moved.size(), 0);
            QCOMPARE(selected.size(), 1);
            QCOMPARE(selected.first().at(0).toString(), QStringLiteral("e"));
            QCOMPARE(selected.first().at(1).toDateTime(), localTime(kDay, QTime(10, 0)));
        } else {
            QCOMPARE(moved.size(), 1);
            // The signal carries the start before the move and the change in minutes separately.
            // The receiver needs the old start to tell which occurrence of a series was dragged.
            QCOMPARE(moved.first().at(1).toDateTime(), localTime(kDay, QTime(10, 0)));
            QCOMPARE(moved.first().at(2).toInt(), movedMinutes);
            QCOMPARE(selected.size(), 0);
        }
    }

    // A short block grows to the minimum height and overlaps the next event's
    // block; the one painted on top is pressed, hovered and clicked alike.
    void pressTakesTheBlockOnTop()
    {
        const auto widget = dayWidget({ timed(QStringLiteral("below"), kDay, QTime(9, 0), 10),
            timed(QStringLiteral("above"), kDay, QTime(9, 15), 60) });
        const QRect below = widget->paintedBlocks()[0].rect;
        const QRect above = widget->paintedBlocks()[1].rect;
        // The first event lasts 10 minutes but is painted at the minimum height, while the second
        // starts just 14 pixels below its top. This check and the one on the overlap point make
        // sure that the font of the machine does produce the overlap.
        QVERIFY(below.intersects(above));
        const QPoint overlap(300, above.top() + 2);
        QVERIFY(below.contains(overlap));
        QCOMPARE(widget->eventIdAt(overlap), QStringLiteral("above"));

        QSignalSpy moved(widget.get(), &DayTimelineWidget::eventMoveRequested);
        // Dragging from the shared point tells which block the press took. If the search ran in
        // the order of the day instead of from the top, the signal would name "below".
        drag(widget.get(), overlap, overlap + QPoint(0, kHour));
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().at(0).toString(), QStringLiteral("above"));
        QCOMPARE(moved.first().at(1).toDateTime(), localTime(kDay, QTime(9, 15)));
    }

    void bottomHandleResizes()
    {
        const auto widget = dayWidget({ timed(QStringLiteral("e"), kDay, QTime(10, 0), 30) });
        const QRect block = widget->paintedBlocks().first().rect; // 28 px: handle 7 rows + 1
        // Tests the edge of the handle from both sides: seven rows above the bottom row still
        // belong to it, the eighth is already the body of the block, where a drag moves the event.
        QVERIFY(widget->isOnResizeHandle(QPoint(300, block.bottom() - 7), block));
        QVERIFY(!widget->isOnResizeHandle(QPoint(300, block.bottom() - 8), block));
        QSignalSpy resized(widget.get(), &TimelineWidget::eventResizeRequested);
        QSignalSpy moved(widget.get(), &DayTimelineWidget::eventMoveRequested);
        // From one pixel above the bottom to 13 below it makes 14 pixels, a quarter of an hour.
        // The change is sent as minutes, and the drag must not count as a move as well.
        drag(widget.get(), QPoint(300, block.bottom() - 1), QPoint(300, block.bottom() + 13));
        QCOMPARE(moved.size(), 0);
        QCOMPARE(resized.size(), 1);
        QCOMPARE(resized.first().at(2).toInt(), 15);
    }

    // Multi-day events and events of read-only calendars select but never drag.
    void lockedEventsDoNotDrag_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("startHour");
        QTest::addColumn<int>("minutes");
        // Ending exactly at midnight is enough to make the event span days, so it is locked
        // although it paints on this day alone.
        QTest::newRow("until next midnight") << false << 23 << 60;
        QTest::newRow("read-only calendar") << true << 10 << 60;
    }

    void lockedEventsDoNotDrag()
    {
        QFETCH(bool, readOnly);
        QFETCH(int, startHour);
        QFETCH(int, minutes);
        const auto widget
            = dayWidget({ timed(QStringLiteral("e"), kDay, QTime(startHour, 0), minutes) }, 876,
                readOnly ? QSet<QString> { QStringLiteral("cal") } : QSet<QString>());
        const QRect block = widget->paintedBlocks().first().rect;
        QSignalSpy moved(widget.get(), &DayTimelineWidget::eventMoveRequested);
        QSignalSpy resized(widget.get(), &TimelineWidget::eventResizeRequested);
        QSignalSpy selected(widget.get(), &TimelineWidget::eventSelected);
        // Two drags, one from the middle, which would move the event, and one from the bottom
        // edge, which would resize it. Both have to come to nothing.
        drag(widget.get(), block.center(), block.center() + QPoint(0, kHour));
        drag(widget.get(), QPoint(block.center().x(), block.bottom() - 1),
            QPoint(block.center().x(), block.bottom() + kHour));
        QCOMPARE(moved.size() + resized.size(), 0);
        sendMouse(widget.get(), QEvent::MouseMove, block.center());
        // Hovering shows the two kinds of lock differently: an event of a read-only calendar gets
        // the pointing hand, one that spans days keeps the arrow.
        QCOMPARE(widget->cursor().shape(), readOnly ? Qt::PointingHandCursor : Qt::ArrowCursor);
        sendMouse(widget.get(), QEvent::MouseButtonPress, block.center());
        sendMouse(widget.get(), QEvent::MouseButtonRelease, block.center());
        // The last selection is read and not the first, since the fruitless drags above may have
        // selected the event too.
        QCOMPARE(selected.last().at(0).toString(), QStringLiteral("e"));
    }

    void doubleClickOnFreeSpaceAsksForASlot_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QTime>("slot"); // invalid: nothing asked
        // 52 minutes are 48 pixels after rounding down, so the point is y 608, or about 10:51, and
        // belongs to the quarter that starts at 10:45.
        QTest::newRow("10:52") << QPoint(300, 10 * kHour + 52 * kHour / 60) << QTime(10, 45);
        QTest::newRow("top edge") << QPoint(300, 0) << QTime(0, 0);
        // The last row is about 23:59. Rounding to the nearest quarter would give 24:00, which is
        // no valid time, so the slot has to be the quarter that contains the point.
        QTest::newRow("bottom edge") << QPoint(300, 24 * kHour - 1) << QTime(23, 45);
        QTest::newRow("gutter") << QPoint(30, 10 * kHour) << QTime();
    }

    void doubleClickOnFreeSpaceAsksForASlot()
    {
        QFETCH(QPoint, pos);
        QFETCH(QTime, slot);
        const auto widget = dayWidget({});
        QSignalSpy asked(widget.get(), &DayTimelineWidget::emptySlotActivated);
        sendMouse(widget.get(), QEvent::MouseButtonDblClick, pos);
        QCOMPARE(asked.size(), slot.isValid() ? 1 : 0);
        if (slot.isValid())
            QCOMPARE(asked.first().at(0).toTime(), slot);

        const auto week = weekWidget({});
        QSignalSpy weekAsked(week.get(), &WeekTimelineWidget::emptySlotActivated);
        // A point in the gutter keeps its x. Any other is placed 5 pixels into column 3, so the
        // week has to report the Thursday beside the same time as the day view.
        sendMouse(week.get(), QEvent::MouseButtonDblClick,
            QPoint(pos.x() < 64 ? pos.x() : 64 + 3 * week->columnWidthPx() + 5, pos.y()));
        QCOMPARE(weekAsked.size(), slot.isValid() ? 1 : 0);
        if (slot.isValid()) {
            QCOMPARE(weekAsked.first().at(0).toDate(), kMonday.addDays(3));
            QCOMPARE(weekAsked.first().at(1).toTime(), slot);
        }
    }

    void doubleClickOnAnEventActivatesIt()
    {
        const auto widget = dayWidget({ timed(QStringLiteral("e"), kDay, QTime(10, 0), 60) });
        QSignalSpy activated(widget.get(), &TimelineWidget::eventActivated);
        QSignalSpy asked(widget.get(), &DayTimelineWidget::emptySlotActivated);
        sendMouse(
            widget.get(), QEvent::MouseButtonDblClick, widget->paintedBlocks()[0].rect.center());
        QCOMPARE(activated.size(), 1);
        // The double click opens the event and must not also ask for a new one in the slot under
        // it.
        QCOMPARE(asked.size(), 0);
    }

    void weekDragMovesWholeColumns_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("pressColumn");
        QTest::addColumn<int>("dx"); // in column widths, times 10
        QTest::addColumn<int>("dayDelta");
        // Five tenths of a column of 140 are 70 pixels, and half a column already counts as a day.
        // Four tenths are 56 pixels, too few, so the drag remains a click.
        QTest::newRow("half a column right") << 7 << 2 << 5 << 1;
        QTest::newRow("less than half") << 7 << 2 << 4 << 0;
        // Four columns to the right of column 5 would be column 9, but the week ends at column 6,
        // so the move is held to one day.
        QTest::newRow("past the last column") << 7 << 5 << 40 << 1;
        // With ten days shown, column 9 moved back by 9.5 columns would land before the first, so
        // it is held at column 0, nine days earlier.
        QTest::newRow("tenth back to the first") << 10 << 9 << -95 << -9;
    }

    void weekDragMovesWholeColumns()
    {
        QFETCH(int, days);
        QFETCH(int, pressColumn);
        QFETCH(int, dx);
        QFETCH(int, dayDelta);
        // A daily series: each column holds its own occurrence.
        QList<Event> occurrences;
        // The occurrences share one id, so the id alone does not tell which was pressed. The start
        // sent with the signal has to be that of the pressed column.
        for (int i = 0; i < days; ++i)
            occurrences.append(
                timed(QStringLiteral("daily"), kMonday.addDays(i), QTime(10, 0), 60));
        const auto week = weekWidget(occurrences, days);
        const int column = week->columnWidthPx();
        const QPoint press(64 + pressColumn * column + column / 2, 10 * kHour + 20);
        QSignalSpy moved(week.get(), &WeekTimelineWidget::eventMoveRequested);
        QSignalSpy selected(week.get(), &TimelineWidget::eventSelected);
        drag(week.get(), press, press + QPoint(dx * column / 10, 0));
        if (dayDelta == 0) {
            QCOMPARE(moved.size(), 0);
            QCOMPARE(selected.first().at(1).toDateTime(),
                localTime(kMonday.addDays(pressColumn), QTime(10, 0)));
            return;
        }
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().at(1).toDateTime(),
            localTime(kMonday.addDays(pressColumn), QTime(10, 0)));
        QCOMPARE(moved.first().at(2).toInt(), dayDelta);
        QCOMPARE(moved.first().at(3).toInt(), 0);
    }

    void ctrlWheelZoomsByWholeNotches()
    {
        const auto widget = dayWidget({});
        QSignalSpy zoom(widget.get(), &TimelineWidget::zoomRequested);
        bool accepted = false;
        sendWheel(widget.get(), 120, Qt::ControlModifier, &accepted);
        QVERIFY(accepted);
        // Half a notch is taken, so that the scroll area does not scroll in the middle of a zoom,
        // but it does not zoom by itself.
        sendWheel(widget.get(), 60, Qt::ControlModifier, &accepted);
        QVERIFY(accepted);
        // Two whole notches back give -2. The half notch from before must not reduce that to -1,
        // as adding it in would: 60 - 240 is -180, one and a half notches.
        sendWheel(widget.get(), -240, Qt::ControlModifier, &accepted);
        QCOMPARE(zoom.size(), 2);
        QCOMPARE(zoom[0].at(0).toInt(), 1);
        QCOMPARE(zoom[1].at(0).toInt(), -2);
        sendWheel(widget.get(), 120, Qt::NoModifier, &accepted);
        QVERIFY(!accepted); // left to the scroll area
        QCOMPARE(zoom.size(), 2);
    }

    // No pixel of a block's text lies outside the part of its block that
    // shows: two quarter-hour neighbours are drawn at the minimum height, so
    // the second covers the first's lower part; three side-by-side slivers
    // too narrow for a letter show their colour only, and their tooltips
    // name them with their time.
    void textStaysInsideItsBlock()
    {
        const QDate tuesday = kMonday.addDays(1);
        const QDate thursday = kMonday.addDays(3);
        QList<Event> events { timed(QStringLiteral("Standup with the whole team"), tuesday,
                                  QTime(9, 0), 15),
            timed(QStringLiteral("Handover"), tuesday, QTime(9, 15), 15) };
        for (int i = 0; i < 3; ++i)
            events.append(timed(QStringLiteral("Sliver %1").arg(i), thursday, QTime(13, 0), 60));
        WeekTimelineWidget widget(fixture.state.get());
        // Seven columns share 640 - 64 = 576 pixels, about 82 each. Three events side by side then
        // get less than 30 pixels apiece, which the test makes sure of further down.
        widget.resize(640, 24 * kHour);
        const auto render = [&widget](const QList<Event>& shown) {
            widget.setData(kMonday, 7, shown,
                { { QStringLiteral("cal"), QStringLiteral("#3366cc") } }, {}, {});
            return widget.grab().toImage();
        };
        // A copy without titles has the same blocks. Its picture is the reference: a pixel that
        // differs from it later can come only from a title.
        QList<Event> untitled = events;
        for (Event& event : untitled)
            event.title.clear();
        const QImage blank = render(untitled);
        const QList<TimelineWidget::Block> blocks = widget.paintedBlocks();
        // The loop below pairs events and blocks by index, which relies on the blocks being
        // painted in the order in which the events are listed.
        QCOMPARE(blocks.size(), events.size());
        QVERIFY(blocks[1].rect.intersects(blocks[0].rect));

        for (qsizetype i = 0; i < events.size(); ++i) {
            // One title at a time is restored, so the differing pixels belong to this event and
            // can be checked against its own block.
            QList<Event> one = untitled;
            one[i].title = events[i].title;
            const QImage image = render(one);
            // The part of the block that stays visible: its rectangle without those of the blocks
            // painted after it, which lie on top.
            QRegion shows(blocks[i].rect);
            for (qsizetype j = i + 1; j < blocks.size(); ++j)
                shows -= blocks[j].rect;
            int textPixels = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixel(x, y) == blank.pixel(x, y))
                        continue;
                    ++textPixels;
                    QVERIFY2(shows.contains(QPoint(x, y)),
                        qPrintable(QStringLiteral("%1 paints at %2, %3")
                                       .arg(events[i].title)
                                       .arg(x)
                                       .arg(y)));
                }
            }
            const bool sliver = events[i].title.startsWith(QLatin1String("Sliver"));
            // Requires some text in the wide blocks as well. Otherwise a widget that drew no
            // titles at all would pass the check on stray pixels.
            QVERIFY2(sliver ? textPixels == 0 : textPixels > 0, qPrintable(events[i].title));
        }
        // Paints all titles again, since the last picture in the loop carried a single one and the
        // tooltip should name its event.
        render(events);
        // Blocks 0 and 1 are the Tuesday pair and 2 to 4 the slivers, so this is the middle one,
        // with a neighbour on either side.
        const QString sliverId = widget.paintedBlocks()[3].id;
        const QRect sliver = widget.paintedBlocks()[3].rect;
        QVERIFY(sliver.width() < 30);
        QHelpEvent help(QEvent::ToolTip, sliver.center(), widget.mapToGlobal(sliver.center()));
        QApplication::sendEvent(&widget, &help);
        QVERIFY(QToolTip::isVisible());
        // The tooltip is rich text. Turning it into plain text keeps tags and escaped characters
        // from getting in the way of the search.
        const QString tip = QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText();
        QVERIFY2(tip.contains(sliverId) && tip.contains(QStringLiteral("1:00 PM – 2:00 PM")),
            qPrintable(tip));
        QToolTip::hideText();
        QVERIFY(
            saveScreenshots(fixture.state->theme(), &widget, QStringLiteral("views-week-slivers")));
    }

    // The gutter's labels fit the gutter in the font they are painted in,
    // at every font size.
    void hourLabelsFitTheGutter()
    {
        const auto widget = dayWidget({});
        for (const int points : { 11, 14, 16, 22 }) {
            QFont larger = widget->font();
            larger.setPointSize(points);
            widget->setFont(larger);
            const QFontMetrics metrics(widget->hourLabelFont());
            // The labels are at least one point smaller than the widget's font and may be smaller
            // still, so their width is measured in their own font and not in the widget's.
            QVERIFY(widget->hourLabelFont().pointSizeF() <= points - 1);
            for (int hour = 1; hour < 24; ++hour) {
                const QRect label = widget->hourLabelRect(hour);
                const QString text = QTime(hour, 0).toString(QStringLiteral("h AP"));
                // Besides fitting its rectangle, a label has to stay inside the widget on the left
                // and be centred on its hour line, with one pixel allowed for rounding.
                QVERIFY2(metrics.horizontalAdvance(text) <= label.width() && label.left() >= 0
                        && metrics.height() <= label.height()
                        && std::abs(label.center().y() - widget->yForTime(QTime(hour, 0))) <= 1,
                    qPrintable(QStringLiteral("%1 at %2 pt").arg(text).arg(points)));
            }
        }
    }

    void tabCyclesThroughTimedEvents()
    {
        Event allDay = timed(QStringLiteral("all-day"), kDay, QTime(0, 0), 24 * 60);
        allDay.is_all_day = true;
        // The later event comes first and the all-day one lies between them, so stepping in list
        // order, or through all the events, would give the wrong sequence.
        const auto widget = dayWidget({ timed(QStringLiteral("late"), kDay, QTime(15, 0), 60),
            allDay, timed(QStringLiteral("early"), kDay, QTime(9, 0), 60) });
        QSignalSpy focused(widget.get(), &TimelineWidget::eventFocused);
        // The widget only announces which event should get the focus. This helper plays the view's
        // part and sets that id as the selection, without which the next key would start from the
        // old place.
        const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(widget.get(), Qt::Key(key), modifiers);
            const QString id = focused.isEmpty() ? QString() : focused.last().at(0).toString();
            widget->setSelectedEventId(id);
            return id;
        };
        QCOMPARE(press(Qt::Key_Tab), QStringLiteral("early"));
        QCOMPARE(press(Qt::Key_Down), QStringLiteral("late"));
        QCOMPARE(press(Qt::Key_Tab), QStringLiteral("early")); // wraps
        // Shift+Tab arrives as Backtab. From the first event it wraps round to the last.
        QCOMPARE(press(Qt::Key_Backtab, Qt::ShiftModifier), QStringLiteral("late"));
        widget->setSelectedEventId(QString());
        // With nothing selected, going backwards starts at the last event, just as going forwards
        // starts at the first.
        QCOMPARE(press(Qt::Key_Up), QStringLiteral("late"));

        // Return opens the selection's card, with a rectangle only when shown here.
        QSignalSpy selected(widget.get(), &TimelineWidget::eventSelected);
        QTest::keyClick(widget.get(), Qt::Key_Return);
        QVERIFY(selected.last().at(2).toRect().isValid());
        // An id that is not among the painted blocks, as when the selected event lies on another
        // day. Return still reports it, but there is no block to place the card beside, so the
        // rectangle is invalid.
        widget->setSelectedEventId(QStringLiteral("elsewhere"));
        QTest::keyClick(widget.get(), Qt::Key_Return);
        QCOMPARE(selected.last().at(0).toString(), QStringLiteral("elsewhere"));
        QVERIFY(!selected.last().at(2).toRect().isValid());
    }

    void taskDropsTakeTheQuarterHourUnderThePoint_data()
    {
        QTest::addColumn<bool>("week");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QDateTime>("time"); // invalid: refused
        const int y1052 = 10 * kHour + 52 * kHour / 60;
        QTest::newRow("day at 10:52")
            << false << QPoint(300, y1052) << localTime(kDay, QTime(10, 45));
        QTest::newRow("day bottom edge")
            << false << QPoint(300, 24 * kHour - 1) << localTime(kDay, QTime(23, 45));
        // In the day view the gutter takes drops, since there is only one day to choose. The point
        // is about 14:09, nearer to 14:15 than to 14:00, so this row shows that the time is
        // rounded down and not to the nearest quarter.
        QTest::newRow("day gutter at 14:10")
            << false << QPoint(20, 14 * kHour + 10 * kHour / 60) << localTime(kDay, QTime(14, 0));
        // At the same height in the week view the time is known but no day is, so the drop is
        // refused.
        QTest::newRow("week gutter") << true << QPoint(20, y1052) << QDateTime();
        // One pixel past the seventh column counts as the last day, the Sunday, and is not taken
        // as a day beyond the week.
        QTest::newRow("week right of the last column")
            << true << QPoint(64 + 7 * 140 + 1, y1052)
            << localTime(kMonday.addDays(6), QTime(10, 45));
        QTest::newRow("week column 2") << true << QPoint(64 + 2 * 140 + 3, y1052)
                                       << localTime(kMonday.addDays(2), QTime(10, 45));
    }

    void taskDropsTakeTheQuarterHourUnderThePoint()
    {
        QFETCH(bool, week);
        QFETCH(QPoint, pos);
        QFETCH(QDateTime, time);
        std::unique_ptr<TimelineWidget> widget;
        if (week) {
            widget = weekWidget({});
            // Three pixels wider than the columns need, too few to widen them, so that the point
            // right of the last column still lies inside the widget.
            widget->resize(64 + 7 * 140 + 3, 24 * kHour);
        } else {
            widget = dayWidget({});
        }
        std::unique_ptr<QMimeData> data(taskDrag("task-7"));
        QCOMPARE(sendDrop(widget.get(), data.get(), pos), time.isValid());
        QCOMPARE(fixture.dialogs.taskDrops.size(), time.isValid() ? 1 : 0);
        if (time.isValid()) {
            QCOMPARE(fixture.dialogs.taskDrops.first().taskId, QStringLiteral("task-7"));
            QCOMPARE(fixture.dialogs.taskDrops.first().time, time);
            QVERIFY(!fixture.dialogs.taskDrops.first().allDay);
        }
    }

    void icsFilesGoToTheImport()
    {
        StandInWindow window;
        auto* widget = new DayTimelineWidget(fixture.state.get());
        // The window takes ownership of the widget, which is why it is made with new and not
        // deleted here. Being its child is also the widget's one link to the window that records
        // the imports.
        window.setCentralWidget(widget);
        widget->setRenderedDate(kDay);
        widget->resize(876, 24 * kHour);

        QMimeData files;
        // Mixes an upper-case extension, a text file and a lower-case one. The two calendars have
        // to arrive in this order, the text file being passed over without spoiling the drop. The
        // task id added below must be ignored.
        files.setUrls({ QUrl::fromLocalFile(QStringLiteral("/tmp/A.ICS")),
            QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt")),
            QUrl::fromLocalFile(QStringLiteral("/tmp/b.ics")) });
        files.setData(TaskDragMime::kTaskRowId(), "task-1"); // files win
        QVERIFY(sendDrop(widget, &files, QPoint(300, 300)));
        QCOMPARE(window.imported,
            QStringList({ QStringLiteral("/tmp/A.ICS"), QStringLiteral("/tmp/b.ics") }));
        QVERIFY(fixture.dialogs.taskDrops.isEmpty());

        QMimeData link;
        // A web address ending in .ics is no local file, so it is refused instead of being handed
        // to the import as a path.
        link.setUrls({ QUrl(QStringLiteral("https://example.org/feed.ics")) });
        QVERIFY(!sendDrop(widget, &link, QPoint(300, 300)));

        // The task format is present but the id is empty. There is no task to schedule, so the
        // drop is refused and no dialog is asked.
        std::unique_ptr<QMimeData> empty(taskDrag(QByteArray()));
        QVERIFY(!sendDrop(widget, empty.get(), QPoint(300, 300)));
        QVERIFY(fixture.dialogs.taskDrops.isEmpty());
    }
};

QTEST_MAIN(TestTimelineWidgets)
#include "tst_timelinewidgets.moc"
