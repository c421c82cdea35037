/*
 * Drives a single TasksPaneRow through Qt Test and checks what comes out of it. A test stores
 * tasks in a fresh fixture, builds a row from one of them and sends it hand-made drag, mouse, key,
 * tooltip or context-menu events. The outcome is then read from the event's accepted flag, the
 * row's signals, the task as stored afterwards, or the pixels of a grabbed image. The last tests
 * skip the widget and call the TasksPaneFormat date functions directly. The fixture's state has to
 * exist before a row is built and must outlive it, since the row is handed a raw pointer to it.
 */
#include "app/TaskDragMime.h"
#include "model/ShownText.h"
#include "theme/Theme.h"
#include "ui/common/TasksPaneFixture.h"
#include "ui/panes/TasksPaneFormat.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolTip>

#include <memory>

// One task row: its geometry, its drag data, which drops it takes, its
// checkbox, and what it paints for dates, chips and the pending glyph.
namespace {

using Zone = TasksPaneRow::DropZone;
// The tooltip test counts the glyph's position back from this width, so a row resized to another
// width would move the glyph away from that point.
constexpr int kWidth = 360;

// sendEvent runs the handler before it returns, so the accepted flag already holds the row's
// answer. Only y varies between tests, because the drop zone depends on height alone; x stays at
// 100. The caller keeps ownership of the data.
bool sendDragEnter(QWidget* row, QMimeData* data, int y)
{
    QDragEnterEvent enter(QPoint(100, y), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &enter);
    return enter.isAccepted();
}

// Qt routes a drop to the widget that accepted the preceding drag enter, so callers send the enter
// first.
bool sendDrop(QWidget* row, QMimeData* data, int y)
{
    QDropEvent drop(QPointF(100, y), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &drop);
    return drop.isAccepted();
}

void sendMouse(QWidget* row, QEvent::Type type, const QPoint& pos)
{
    // Qt's buttons() lists what is still held after the event, so a release reports none, while
    // button() still names the left button that changed.
    const Qt::MouseButtons held
        = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(
        type, QPointF(pos), row->mapToGlobal(QPointF(pos)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(row, &event);
}

// Compares channel by channel and ignores alpha. The tolerance absorbs rounding and blending at
// painted edges.
bool near(const QColor& a, const QColor& b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether any pixel of the row comes near `colour`.
bool paints(QWidget* row, const QColor& colour)
{
    // grab() renders the widget into a pixmap without it being on screen, so these tests need no
    // window.
    const QImage image = row->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The tolerance is tighter than the default because two chip colours are close: (245,
            // 158, 11) and (255, 154, 0) differ by 10, 4 and 11. They would match within 12 but do
            // not within 8.
            if (near(image.pixelColor(x, y), colour, 8))
                return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name ending in
// _data. The helpers stay outside the slots section so that they are not run as tests.
class TestTasksPaneRow : public QObject
{
    Q_OBJECT

private:
    // Lives from init() to cleanup(). The rows are locals of the test functions, so they are gone
    // before the state they point to.
    std::unique_ptr<TasksPaneFixture> m_fixture;

    // Builds a row that is not shown, at the height it asks for at kWidth. The context is read
    // from the state at this moment, so a test sets up its calendars and tasks first. An empty
    // colour means that the row has none of its own.
    std::unique_ptr<TasksPaneRow> row(
        const Task& task, const QString& colour = QString(), int depth = 0)
    {
        auto widget = std::make_unique<TasksPaneRow>(m_fixture->state.get(), task, false, false,
            colour, depth, TasksPaneRow::Context::read(m_fixture->state.get()));
        widget->resize(kWidth, widget->heightForWidth(kWidth));
        return widget;
    }

    // Parent > child > grandchild, and a sibling of the child, in "cal".
    void storeTree()
    {
        Task parent = TasksPaneFixture::task(
            QStringLiteral("p"), QStringLiteral("cal"), QStringLiteral("Parent"));
        Task child = TasksPaneFixture::task(
            QStringLiteral("c"), QStringLiteral("cal"), QStringLiteral("Child"));
        // The tree is linked by uid, the same key that a drag carries, so ancestry can be followed
        // from g to c to p.
        child.parent_task_uid = parent.uid;
        Task grandchild = TasksPaneFixture::task(
            QStringLiteral("g"), QStringLiteral("cal"), QStringLiteral("Grandchild"));
        grandchild.parent_task_uid = child.uid;
        Task sibling = TasksPaneFixture::task(
            QStringLiteral("s"), QStringLiteral("cal"), QStringLiteral("Sibling"));
        sibling.parent_task_uid = parent.uid;
        for (const Task& task : { parent, child, grandchild, sibling })
            QVERIFY(m_fixture->store(task));
    }

private Q_SLOTS:
    void init()
    {
        // init() runs before every data row as well as every plain test, so a task completed in
        // one row is still open in the next.
        m_fixture = std::make_unique<TasksPaneFixture>();
        QVERIFY(m_fixture->start());
        // Most tasks below name "cal" as their calendar, so it is created here for all tests.
        QVERIFY(m_fixture->addTaskCalendar(QStringLiteral("cal"), QStringLiteral("Errands")));
    }

    // Qt Test calls this after a failed test too, so no state leaks into the next one.
    void cleanup() { m_fixture.reset(); }

    // A quarter of 40 is 10. Above covers y 0 to 9, Child 10 to 30 and Below 31 to 39, so the
    // boundary pixel at three quarters still belongs to the middle. A row without height has no
    // edges to aim at and yields Child.
    void zonesOfAFortyPixelRow_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("y");
        QTest::addColumn<Zone>("zone");
        QTest::newRow("top") << 40 << 0 << Zone::Above;
        QTest::newRow("last of the top quarter") << 40 << 9 << Zone::Above;
        QTest::newRow("first of the middle") << 40 << 10 << Zone::Child;
        QTest::newRow("last of the middle") << 40 << 30 << Zone::Child;
        QTest::newRow("first of the bottom quarter") << 40 << 31 << Zone::Below;
        QTest::newRow("bottom") << 40 << 39 << Zone::Below;
        QTest::newRow("no height") << 0 << 0 << Zone::Child;
    }

    void zonesOfAFortyPixelRow()
    {
        QFETCH(int, height);
        QFETCH(int, y);
        QFETCH(Zone, zone);
        auto widget = row(TasksPaneFixture::task(
            QStringLiteral("t"), QStringLiteral("cal"), QStringLiteral("Task")));
        // Replaces the natural height set by row(), since the zones are fractions of the actual
        // height.
        widget->resize(kWidth, height);
        QCOMPARE(widget->zoneForCursor(y), zone);
    }

    // The checkbox moves from 12 to 20 as soon as a colour string is given, even one that cannot
    // be parsed, while the strip is painted only for a colour that parses. "nope" tells the two
    // conditions apart.
    void checkboxAndStripFollowTheColour_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("checkboxX");
        QTest::addColumn<bool>("strip");
        QTest::newRow("grouped, no colour") << QString() << 12 << false;
        QTest::newRow("calendar colour") << QStringLiteral("#ff00aa") << 20 << true;
        QTest::newRow("unreadable colour") << QStringLiteral("nope") << 20 << false;
    }

    void checkboxAndStripFollowTheColour()
    {
        QFETCH(QString, colour);
        QFETCH(int, checkboxX);
        QFETCH(bool, strip);
        auto widget = row(TasksPaneFixture::task(
                              QStringLiteral("t"), QStringLiteral("cal"), QStringLiteral("Task")),
            colour, 2);
        QCOMPARE(widget->checkboxRect(), QRect(checkboxX, 10, 16, 16));
        // The indicator is indented 16 px per level of depth, here two levels: 12 + 32 + 32 = 76
        // without a colour and 20 + 32 + 32 = 84 with one. The checkbox itself does not move with
        // depth.
        QCOMPARE(widget->siblingIndicatorLeftX(), checkboxX + 32 + 2 * 16);
        const QImage image = widget->grab().toImage();
        // Samples one pixel near the left edge at mid-height, where the strip runs when there is
        // one.
        QCOMPARE(near(image.pixelColor(3, widget->height() / 2), QColor(0xff, 0x00, 0xaa)), strip);
    }

    void aDragCarriesTheUidAndTheRowId()
    {
        Task task = TasksPaneFixture::task(
            QStringLiteral("uid-7"), QStringLiteral("cal"), QStringLiteral("Task"));
        // Differs from the uid so that swapping the two formats would show.
        task.id = QStringLiteral("row-7");
        // createDragData() hands over a new object that the caller must delete; no QDrag takes it
        // here.
        std::unique_ptr<QMimeData> data(TasksPaneRow::createDragData(task));
        // The comparison covers the order as well: the uid comes first, the row id second, and
        // nothing else is offered.
        QCOMPARE(
            data->formats(), QStringList({ TaskDragMime::kTaskUid(), TaskDragMime::kTaskRowId() }));
        QCOMPARE(data->data(TaskDragMime::kTaskUid()), QByteArray("uid-7"));
        QCOMPARE(data->data(TaskDragMime::kTaskRowId()), QByteArray("row-7"));
        // Without a text format, a text field has nothing to insert when a task is dragged over
        // it.
        QVERIFY(!data->hasText());
    }

    // Refused are drops where the dragged task is the target or one of its ancestors, as making it
    // a child there would close a loop. For target g the ancestors are c and p, so p is refused,
    // while s, which is only a sibling of c, is accepted. Dropping c on p is accepted although c
    // is already its child.
    void dropsOnItselfAndItsDescendantsAreRefused_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("on itself") << "c"
                                   << "c" << false;
        QTest::newRow("parent on its child") << "p"
                                             << "c" << false;
        QTest::newRow("grandparent on its grandchild") << "p"
                                                       << "g" << false;
        QTest::newRow("child on its parent") << "c"
                                             << "p" << true;
        QTest::newRow("on a sibling") << "c"
                                      << "s" << true;
        QTest::newRow("on a sibling's child") << "s"
                                              << "g" << true;
    }

    void dropsOnItselfAndItsDescendantsAreRefused()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(bool, accepted);
        storeTree();
        auto widget = row(*m_fixture->stored(target));
        // At this height y = 20 lies in the middle zone, so an accepted drop asks for nesting.
        widget->resize(kWidth, 40);
        std::unique_ptr<QMimeData> data(TasksPaneRow::createDragData(*m_fixture->stored(dragged)));
        QSignalSpy dropped(widget.get(), &TasksPaneRow::rowDropTargeted);

        // Enter and drop are both checked, so a refusal already shows while the task is dragged
        // over the row.
        QCOMPARE(sendDragEnter(widget.get(), data.get(), 20), accepted);
        QCOMPARE(sendDrop(widget.get(), data.get(), 20), accepted);
        QCOMPARE(dropped.size(), accepted ? 1 : 0);
        if (accepted) {
            // The signal carries the dragged uid, the target's uid and the zone, in that order.
            // The stored tasks are not looked at here.
            QCOMPARE(dropped.first().at(0).toString(), dragged);
            QCOMPARE(dropped.first().at(1).toString(), target);
            QCOMPARE(dropped.first().at(2).value<Zone>(), Zone::Child);
        }
    }

    void aDropTakesTheZoneUnderTheCursor_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<Zone>("zone");
        QTest::newRow("above") << 3 << Zone::Above;
        QTest::newRow("below") << 36 << Zone::Below;
    }

    void aDropTakesTheZoneUnderTheCursor()
    {
        QFETCH(int, y);
        QFETCH(Zone, zone);
        storeTree();
        // The reminders pane's rows start no drags but still take drops.
        auto widget = row(*m_fixture->stored(QStringLiteral("s")));
        widget->setDraggable(false);
        widget->resize(kWidth, 40);
        std::unique_ptr<QMimeData> data(
            TasksPaneRow::createDragData(*m_fixture->stored(QStringLiteral("c"))));
        QSignalSpy dropped(widget.get(), &TasksPaneRow::rowDropTargeted);
        // Enters at 20, in the Child zone, on purpose. The drop at 3 or 36 must then report Above
        // or Below, which fails if the row keeps the zone from the moment of entry.
        QVERIFY(sendDragEnter(widget.get(), data.get(), 20));
        QDragMoveEvent move(
            QPoint(100, y), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget.get(), &move);
        QVERIFY(move.isAccepted());
        QVERIFY(sendDrop(widget.get(), data.get(), y));
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(dropped.first().at(2).value<Zone>(), zone);
    }

    // The uid format alone marks a task drag. Entering checks only that the format is present, so
    // an empty uid gets in; the drop reads the value and refuses it because it names no task.
    void aRowIdAloneIsNoTaskDrag()
    {
        auto widget = row(TasksPaneFixture::task(
            QStringLiteral("t"), QStringLiteral("cal"), QStringLiteral("Task")));
        QMimeData data;
        data.setData(TaskDragMime::kTaskRowId(), "other");
        QVERIFY(!sendDragEnter(widget.get(), &data, 10));
        QMimeData empty;
        empty.setData(TaskDragMime::kTaskUid(), QByteArray());
        QVERIFY(sendDragEnter(widget.get(), &empty, 10));
        QVERIFY(!sendDrop(widget.get(), &empty, 10));
    }

    // The box covers x 12 to 27. A release at 29 still toggles thanks to a small margin around it,
    // while 31 is outside and counts as a click on the row.
    void checkboxReleasesToggleCompletion_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("inside") << QPoint(20, 18) << true;
        QTest::newRow("2 px right of it") << QPoint(12 + 16 + 1, 18) << true;
        QTest::newRow("beyond the margin") << QPoint(12 + 16 + 3, 18) << false;
        QTest::newRow("on the title") << QPoint(120, 18) << false;
    }

    void checkboxReleasesToggleCompletion()
    {
        QFETCH(QPoint, pos);
        QFETCH(bool, toggles);
        QVERIFY(m_fixture->store(TasksPaneFixture::task(
            QStringLiteral("t"), QStringLiteral("cal"), QStringLiteral("Task"))));
        auto widget = row(*m_fixture->stored(QStringLiteral("t")));
        QSignalSpy selected(widget.get(), &TasksPaneRow::rowSelected);
        sendMouse(widget.get(), QEvent::MouseButtonPress, pos);
        sendMouse(widget.get(), QEvent::MouseButtonRelease, pos);
        // Reads the task back from the store, so this proves that the change was saved and not
        // just drawn.
        QCOMPARE(m_fixture->stored(QStringLiteral("t"))->isCompleted(), toggles);
        // A click either toggles or selects, never both.
        QCOMPARE(selected.size(), toggles ? 0 : 1);
        if (!toggles) {
            QCOMPARE(selected.first().at(0).toString(), QStringLiteral("t"));
            // The rectangle is in global coordinates and spans the whole row.
            QCOMPARE(selected.first().at(1).toRect(),
                QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
        }
    }

    // A repeating task makes a double completion visible: each completion moves the due date on by
    // a day and leaves the task open. Counting twice would give today plus two days.
    void aDoubleClickOnTheCheckboxCompletesOnce()
    {
        Task repeating = TasksPaneFixture::task(
            QStringLiteral("r"), QStringLiteral("cal"), QStringLiteral("Water plants"));
        repeating.due_date = dateOnly(TasksPaneFixture::kToday);
        repeating.recurrence_rule = QStringLiteral("FREQ=DAILY");
        QVERIFY(m_fixture->store(repeating));
        auto widget = row(*m_fixture->stored(QStringLiteral("r")));
        QSignalSpy activated(widget.get(), &TasksPaneRow::rowActivated);
        const QPoint box = widget->checkboxRect().center();
        // What a double click delivers.
        sendMouse(widget.get(), QEvent::MouseButtonPress, box);
        sendMouse(widget.get(), QEvent::MouseButtonRelease, box);
        // Qt sends this in place of a second press. The release that follows must not complete the
        // task again.
        sendMouse(widget.get(), QEvent::MouseButtonDblClick, box);
        sendMouse(widget.get(), QEvent::MouseButtonRelease, box);

        // Fetched after the whole sequence, since the row was built from the earlier version of
        // the task.
        const Task stored = *m_fixture->stored(QStringLiteral("r"));
        QCOMPARE(stored.due_date->date(), TasksPaneFixture::kToday.addDays(1));
        QCOMPARE(stored.sequence, 1);
        QVERIFY(!stored.isCompleted());
        QCOMPARE(activated.size(), 0);
        // The same event over the title does activate the row, so the zero above comes from the
        // position and not from a missing signal.
        sendMouse(widget.get(), QEvent::MouseButtonDblClick, QPoint(150, 18));
        QCOMPARE(activated.size(), 1);
    }

    // Return activates the row without the mouse, and Space completes the task in the store.
    void keysCompleteAndEdit()
    {
        QVERIFY(m_fixture->store(TasksPaneFixture::task(
            QStringLiteral("t"), QStringLiteral("cal"), QStringLiteral("Task"))));
        auto widget = row(*m_fixture->stored(QStringLiteral("t")));
        QSignalSpy activated(widget.get(), &TasksPaneRow::rowActivated);
        QTest::keyClick(widget.get(), Qt::Key_Return);
        QCOMPARE(activated.size(), 1);
        QTest::keyClick(widget.get(), Qt::Key_Space);
        QVERIFY(m_fixture->stored(QStringLiteral("t"))->isCompleted());
    }

    // A read-only calendar's task opens its card and nothing else.
    void readOnlyTasksStayAsTheyAre()
    {
        QVERIFY(m_fixture->addCalendar({ QStringLiteral("shared"), QStringLiteral("acc"),
            QStringLiteral("Shared"), QStringLiteral("#000000"), true, /*readOnly*/ true }));
        storeTree();
        Task task = TasksPaneFixture::task(
            QStringLiteral("r"), QStringLiteral("shared"), QStringLiteral("Theirs"));
        QVERIFY(m_fixture->store(task));
        auto widget = row(*m_fixture->stored(QStringLiteral("r")));
        QSignalSpy selected(widget.get(), &TasksPaneRow::rowSelected);
        QSignalSpy activated(widget.get(), &TasksPaneRow::rowActivated);
        QSignalSpy menu(widget.get(), &TasksPaneRow::rowContextRequested);
        // The checkbox is tried by mouse and by Space, the two ways that complete a writable task.
        const QPoint box = widget->checkboxRect().center();
        sendMouse(widget.get(), QEvent::MouseButtonPress, box);
        sendMouse(widget.get(), QEvent::MouseButtonRelease, box);
        QTest::keyClick(widget.get(), Qt::Key_Space);
        QVERIFY(!m_fixture->stored(QStringLiteral("r"))->isCompleted());
        sendMouse(widget.get(), QEvent::MouseButtonPress, QPoint(150, 18));
        sendMouse(widget.get(), QEvent::MouseButtonRelease, QPoint(150, 18));
        sendMouse(widget.get(), QEvent::MouseButtonDblClick, QPoint(150, 18));
        QContextMenuEvent request(
            QContextMenuEvent::Mouse, QPoint(150, 18), widget->mapToGlobal(QPoint(150, 18)));
        QApplication::sendEvent(widget.get(), &request);
        // The checkbox click and the title click together give one selection, so trying to tick a
        // read-only task does not open its card.
        QCOMPARE(selected.size(), 1);
        QCOMPARE(activated.size(), 0);
        QCOMPARE(menu.size(), 0);
        // With acceptDrops off, Qt does not offer drags to the row at all, so its handlers need
        // not refuse them one by one.
        QVERIFY(!widget->acceptDrops());
    }

    // The glyph needs both a pending task and an account that syncs to a server. A recorded sync
    // error replaces the waiting text only for tasks of the calendar that failed.
    void pendingGlyphTellsTheSyncState_data()
    {
        QTest::addColumn<QString>("accountType");
        QTest::addColumn<QString>("syncStatus");
        QTest::addColumn<bool>("failedHere");
        QTest::addColumn<QString>("tip"); // empty: no glyph
        QTest::newRow("pending in CalDAV") << "caldav"
                                           << "pending" << false << "Waiting to sync";
        QTest::newRow("after a failed sync of its calendar")
            << "caldav"
            << "pending" << true << "Server returned HTTP 507";
        QTest::newRow("synced") << "caldav"
                                << "synced" << false << "";
        QTest::newRow("pending on the device") << "orvessa"
                                               << "pending" << false << "";
    }

    void pendingGlyphTellsTheSyncState()
    {
        QFETCH(QString, accountType);
        QFETCH(QString, syncStatus);
        QFETCH(bool, failedHere);
        QFETCH(QString, tip);
        QVERIFY(m_fixture->addAccount(
            QStringLiteral("second"), QStringLiteral("Second"), qPrintable(accountType)));
        QVERIFY(m_fixture->addCalendar(
            { QStringLiteral("second-cal"), QStringLiteral("second"), QStringLiteral("Second") }));
        AppState* state = m_fixture->state.get();
        state->syncOpBegan();
        // An error is recorded in every case. When failedHere is false it belongs to "cal", which
        // shows that one calendar's failure does not appear on another's tasks.
        state->recordSyncError(failedHere ? QStringLiteral("second-cal") : QStringLiteral("cal"),
            QStringLiteral("Server returned HTTP 507"));
        state->syncOpEnded(true);

        Task task = TasksPaneFixture::task(
            QStringLiteral("t"), QStringLiteral("second-cal"), QStringLiteral("Task"));
        // The task goes straight to the row without being stored, so the status under test is
        // exactly the one set here.
        task.sync_status = syncStatus;
        auto widget = row(task);
        // Unlike the other tests, this one shows the row, so that the tooltip has a real window to
        // appear over.
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        // The glyph sits at the end of the title line, left of the chevron.
        const QPoint glyph(kWidth - 12 - 14 - 12 - 8, 14);
        QHelpEvent help(QEvent::ToolTip, glyph, widget->mapToGlobal(glyph));
        QApplication::sendEvent(widget.get(), &help);
        // A server's words are shown as they are, never as markup.
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(),
            failedHere ? ShownText::toolTip(tip) : tip);
        // The tooltip belongs to the application and not to the row, so it is dismissed here
        // instead of being left for the next data row.
        QToolTip::hideText();
    }

    // Each case looks for one colour anywhere in the row. Priority 5 gives the medium chip, 2 the
    // high one and 0 none. Completion removes both the chip and the overdue colour, while
    // cancelling keeps the chip. Only a date before today is overdue: -1 paints the danger colour,
    // 0 does not.
    void chipsAndDueColours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("priority");
        QTest::addColumn<int>("dueInDays"); // 99: no due date
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("painted");
        const QColor high(0xef, 0x44, 0x44);
        const QColor medium(0xf5, 0x9e, 0x0b);
        const QColor inProgress(255, 154, 0);
        QTest::newRow("medium priority") << "needs-action" << 5 << 99 << medium << true;
        QTest::newRow("high priority") << "needs-action" << 2 << 99 << high << true;
        QTest::newRow("no priority") << "needs-action" << 0 << 99 << medium << false;
        QTest::newRow("completed keeps no chip") << "completed" << 5 << 99 << medium << false;
        QTest::newRow("cancelled keeps its priority") << "cancelled" << 5 << 99 << medium << true;
        QTest::newRow("in progress") << "in-process" << 0 << 99 << inProgress << true;
        QTest::newRow("overdue in danger") << "needs-action" << 0 << -1 << Theme::danger() << true;
        QTest::newRow("due today, not overdue")
            << "needs-action" << 0 << 0 << Theme::danger() << false;
        QTest::newRow("completed, not overdue")
            << "completed" << 0 << -1 << Theme::danger() << false;
    }

    void chipsAndDueColours()
    {
        QFETCH(QString, status);
        QFETCH(int, priority);
        QFETCH(int, dueInDays);
        QFETCH(QColor, colour);
        QFETCH(bool, painted);
        Task task = TasksPaneFixture::task(
            QStringLiteral("t"), QStringLiteral("cal"), QStringLiteral("Task"));
        task.status = status;
        task.priority = priority;
        // 99 stands for a task without a due date, so it cannot be used as a real offset in the
        // table.
        if (dueInDays != 99)
            task.due_date = dateOnly(TasksPaneFixture::kToday.addDays(dueInDays));
        // The temporary row lives until the whole expression has been evaluated, so the pointer
        // stays valid while paints() grabs it.
        QCOMPARE(paints(row(task).get(), colour), painted);
    }

    // Only offsets -1, 0 and 1 have names; from two days on the full date is written. The expected
    // texts follow from the fixture's fixed today, June 10, 2025.
    void daysAreNamedNearToday_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text");
        QTest::newRow("today") << 0 << "Today";
        QTest::newRow("tomorrow") << 1 << "Tomorrow";
        QTest::newRow("yesterday") << -1 << "Yesterday";
        QTest::newRow("in two days") << 2 << "Jun 12, 2025";
        QTest::newRow("in a year") << 365 << "Jun 10, 2026";
    }

    void daysAreNamedNearToday()
    {
        QFETCH(int, offset);
        QFETCH(QString, text);
        const QDate today = TasksPaneFixture::kToday;
        // Today is passed in, so the result does not depend on the clock of the machine.
        QCOMPARE(TasksPaneFormat::formatDay(today.addDays(offset), today), text);
    }

    // Other writers keep a date-only value as the UTC time of its midnight;
    // it still names its own date, in every zone.
    void dateOnlyValuesKeepTheirDate_data()
    {
        QTest::addColumn<QDateTime>("stored");
        QTest::addColumn<bool>("dateOnly");
        QTest::addColumn<QDate>("day");
        // Converting this to local time would go wrong west of Greenwich: at -05:00 it is 19:00 on
        // June 9.
        const QDateTime utcMidnight(QDate(2025, 6, 10), QTime(0, 0), Qt::UTC);
        const QDateTime lateUtc(QDate(2025, 6, 9), QTime(23, 30), Qt::UTC);
        QTest::newRow("date-only at UTC midnight") << utcMidnight << true << QDate(2025, 6, 10);
        QTest::newRow("date-only at local midnight")
            << dateOnly(QDate(2025, 6, 10)) << true << QDate(2025, 6, 10);
        // This instant is 15:00 UTC on June 9, so a conversion to UTC would lose the day as well.
        // The date has to be read in the value's own offset.
        QTest::newRow("date-only at +09:00 midnight") << QDateTime(QDate(2025, 6, 10), QTime(0, 0),
            Qt::OffsetFromUTC, 9 * 3600) << true << QDate(2025, 6, 10);
        // A timed value does follow the local zone: 23:30 UTC on June 9 is 01:30 on June 10 at
        // +02:00. The expected day is computed at run time so that the test holds wherever it
        // runs.
        QTest::newRow("timed, late UTC") << lateUtc << false << lateUtc.toLocalTime().date();
        QTest::newRow("timed at UTC midnight")
            << utcMidnight << false << utcMidnight.toLocalTime().date();
    }

    void dateOnlyValuesKeepTheirDate()
    {
        QFETCH(QDateTime, stored);
        // This local hides the dateOnly() helper used by the data function, so the helper cannot
        // be called from here on.
        QFETCH(bool, dateOnly);
        QFETCH(QDate, day);
        Task task;
        task.due_date = stored;
        task.due_is_date_only = dateOnly;
        QCOMPARE(TasksPaneFormat::dueDay(task), std::optional<QDate>(day));
        // Overdue compares days and not instants. A value falling on June 10 is not overdue on
        // June 10, whatever its time.
        QCOMPARE(TasksPaneFormat::isOverdue(task, QDate(2025, 6, 10)), day < QDate(2025, 6, 10));
    }
};

// Supplies main() with the application object that the widgets need. As the class with Q_OBJECT is
// defined in a .cpp file, its moc output has to be included below it.
QTEST_MAIN(TestTasksPaneRow)
#include "tst_taskspanerow.moc"
