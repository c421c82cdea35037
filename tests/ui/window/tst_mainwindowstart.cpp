/*
 * Compares two main windows over the same data: one built normally, and one built while
 * FirstFrameQueue is held. The first gives the reference for what the side panes should hold; the
 * second must show its view at once, keep the panes blank, and match the reference after
 * release(). init() stores one event, one task and one reminder in a single calendar, so that each
 * pane has something to show. The hold is static and not tied to a window, so the reference has to
 * be taken before it.
 */
#include "app/FirstFrameQueue.h"
#include "model/Event.h"
#include "storage/EventRepository.h"
#include "ui/common/TasksPaneFixture.h"
#include "ui/panes/AgendaCanvas.h"
#include "ui/panes/AgendaListWidget.h"
#include "ui/panes/RemindersPane.h"
#include "ui/panes/TasksPane.h"
#include "ui/panes/TasksPaneRow.h"
#include "ui/window/MainWindow.h"
#include "views/MiniMonthCalendar.h"
#include "views/ViewArea.h"

#include <QLabel>
#include <QTest>

// The main window of a starting program: its first frame shows the view with
// its events while the side panes wait (the tasks and reminders panes are not
// even built); once the start releases them they show what a window built at
// any other time shows.
namespace {

const QString kColour = QStringLiteral("#34a853");

// What the side panes show.
struct Panes
{
    int agendaEntries = 0;
    QSet<QDate> markedDays;
    QStringList rows;
    int viewWidth = 0;

    bool operator==(const Panes& other) const
    {
        return agendaEntries == other.agendaEntries && markedDays == other.markedDays
            && rows == other.rows && viewWidth == other.viewWidth;
    }
};

// No rows for a pane not built yet.
QStringList rowTitles(QWidget* pane)
{
    QStringList titles;
    if (!pane)
        return titles;
    // isVisibleTo() asks whether a row would show if the pane did, so hidden rows are left out
    // even when the pane itself is not on screen.
    for (const TasksPaneRow* row : pane->findChildren<TasksPaneRow*>()) {
        if (row->isVisibleTo(pane))
            titles.append(row->task().title);
    }
    return titles;
}

Panes panesOf(MainWindow& window)
{
    Panes panes;
    // The agenda, the mini month and the view are taken to exist in every window, held or not.
    // Only the tasks and reminders panes may be missing, and rowTitles() turns those into empty
    // lists.
    panes.agendaEntries = window.findChild<AgendaListWidget*>()->canvas()->count();
    panes.markedDays = window.findChild<MiniMonthCalendar*>()->eventDays();
    // Tasks come before reminders, the order the test's expected list relies on.
    panes.rows
        = rowTitles(window.findChild<TasksPane*>()) + rowTitles(window.findChild<RemindersPane*>());
    panes.viewWidth = window.findChild<ViewArea*>()->width();
    return panes;
}

bool showsColour(QWidget* widget, const QColor& colour)
{
    // RGB32 gives one 32-bit value per pixel, which is what reading a line as QRgb needs.
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the top byte, which holds no colour. The match is exact, so one pixel
            // in the pure colour is enough and blended shades don't count.
            if ((line[x] & 0xffffff) == (colour.rgb() & 0xffffff))
                return true;
        }
    }
    return false;
}

} // namespace

class TestMainWindowStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sidePanesFillAfterTheFirstFrame();

private:
    std::unique_ptr<TasksPaneFixture> m_fixture;
};

void TestMainWindowStart::init()
{
    // Built anew before each test function and dropped in cleanup().
    m_fixture = std::make_unique<TasksPaneFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->addTaskCalendar(QStringLiteral("work"), QStringLiteral("Work"), kColour));
    // A fixed day instead of the real date, so the shown week holds the event whenever the test
    // runs.
    const QDate today = TasksPaneFixture::kToday;
    m_fixture->state->setCurrentDate(today);
    Event event;
    event.id = event.uid = QStringLiteral("standup");
    event.calendar_id = QStringLiteral("work");
    event.title = QStringLiteral("Stand-up");
    event.start_time = local(today, 14, 0);
    event.end_time = local(today, 15, 0);
    // The raw text repeats the fields above, with the local times turned into UTC to suit the
    // trailing Z.
    event.raw_icalendar
        = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
                         "BEGIN:VEVENT\r\nUID:standup\r\nSUMMARY:Stand-up\r\n"
                         "DTSTART:%1\r\nDTEND:%2\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
              .arg(event.start_time.toUTC().toString("yyyyMMdd'T'HHmmss'Z'"),
                  event.end_time->toUTC().toString("yyyyMMdd'T'HHmmss'Z'"));
    QVERIFY(m_fixture->state->events()->insert(event));
    Task task = TasksPaneFixture::task(QStringLiteral("report"), QStringLiteral("work"), "Report");
    task.due_date = dateOnly(today);
    task.due_is_date_only = true;
    QVERIFY(m_fixture->store(task));
    Task reminder
        = TasksPaneFixture::task(QStringLiteral("call"), QStringLiteral("work"), "Call back");
    reminder.item_type = QStringLiteral("reminder");
    QVERIFY(m_fixture->store(reminder));
}

void TestMainWindowStart::cleanup()
{
    m_fixture.reset();
}

void TestMainWindowStart::sidePanesFillAfterTheFirstFrame()
{
    // Built at any other time, the panes are filled with the window.
    Panes reference;
    {
        // The inner scope destroys this window before the second is built; only the copied values
        // remain.
        MainWindow window(m_fixture->state.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        settle();
        reference = panesOf(window);
    }
    // Without these checks the last comparison could pass with two windows that are both empty.
    QVERIFY(reference.agendaEntries > 0);
    QVERIFY(reference.markedDays.contains(TasksPaneFixture::kToday));
    QCOMPARE(reference.rows, QStringList({ "Report", "Call back" }));

    // Has to come before the window is built, since its panes are set up then.
    FirstFrameQueue::hold();
    MainWindow window(m_fixture->state.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    settle();
    // The view has its week, as wide as it stays; the panes are blank, not
    // telling of nothing to show.
    QVERIFY(showsColour(window.findChild<ViewArea*>(), QColor(kColour)));
    // The width is the reference's own: the view must already have its final size and not jump
    // when the panes fill.
    Panes blank;
    blank.viewWidth = reference.viewWidth;
    QCOMPARE(panesOf(window), blank);
    // Missing altogether, not merely hidden.
    QVERIFY(!window.findChild<TasksPane*>() && !window.findChild<RemindersPane*>());
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("agendaEmptyLabel"))->isVisible());
    QVERIFY(FirstFrameQueue::isHeld());

    FirstFrameQueue::release();
    QVERIFY(!FirstFrameQueue::isHeld());
    // Polled, because the panes may need some turns of the event loop to fill after the release.
    QTRY_VERIFY(panesOf(window) == reference);
}

QTEST_MAIN(TestMainWindowStart)
#include "tst_mainwindowstart.moc"
