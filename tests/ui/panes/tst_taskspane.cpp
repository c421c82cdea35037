/*
 * Drives a TasksPane on a real store and checks both directions: which rows it lists, and what it
 * writes back. A test stores tasks and preferences, builds the pane and compares its outline, a
 * list of lines with section headings in brackets and subtasks indented. Input arrives as drag,
 * mouse and context menu events sent to a row, and the result is read from the store. The pane
 * catches up with store changes later than the write, so checks of the list after a write poll
 * with QTRY_COMPARE. Answers to boxes, menus and forms are registered before the event that opens
 * them.
 */
#include "model/ViewDef.h"
#include "storage/PreferencesRepository.h"
#include "storage/ViewRepository.h"
#include "ui/common/TasksPaneFixture.h"
#include "ui/editors/TaskFormDialog.h"
#include "ui/panes/TaskDetailsPopover.h"
#include "ui/panes/TasksPane.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>

#include <functional>
#include <memory>

// The tasks pane over a real store: what it lists under each filter and
// toggle, in which order and sections, and what its drops, checkboxes and
// row menu write.
namespace {

using Zone = TasksPaneRow::DropZone;
const QDate kToday = TasksPaneFixture::kToday;

// Reduces an outline to bare titles for tests where order and nesting don't matter: lines starting
// with "[" are section headings and are dropped, and indents are trimmed. "[Work / Errands 2]",
// "Open parent", "  Done child" becomes "Done child", "Open parent". Expected lists must be sorted
// too.
QStringList titlesOnly(const QStringList& outline)
{
    QStringList titles;
    for (const QString& line : outline) {
        if (!line.startsWith(u'['))
            titles.append(line.trimmed());
    }
    titles.sort();
    return titles;
}

// The empty state's title (0) and text (1).
QLabel* emptyLabel(TasksPane* pane, int index)
{
    auto* panel = pane->findChild<QWidget*>(QStringLiteral("emptyState"));
    // isVisibleTo() asks whether the panel would show if the pane did, so this works on a pane
    // that was never shown. A null result means that the empty state is hidden.
    if (!panel || !panel->isVisibleTo(pane))
        return nullptr;
    // Takes direct children alone, so labels inside nested widgets don't shift the index; value()
    // gives null for an index past the end.
    return panel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).value(index);
}

// Drags `dragged` onto the listed row of `target` at the top, middle or
// bottom, and lets the pane handle the drop.
bool dropOn(TasksPane* pane, const Task& dragged, const QString& target, Zone zone)
{
    TasksPaneRow* row = rowTitled(pane, target);
    if (!row)
        return false;
    // The row tells the zone from the y position. One pixel inside the top or bottom edge means
    // above or below, the middle means child: 1, 29 or 15 on a row 30 pixels high.
    const int y = zone == Zone::Above ? 1
        : zone == Zone::Below         ? row->height() - 1
                                      : row->height() / 2;
    std::unique_ptr<QMimeData> data(TasksPaneRow::createDragData(dragged));
    QDragEnterEvent enter(QPoint(100, y), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(row, &enter);
    QDropEvent drop(QPointF(100, y), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(row, &drop);
    // Lets pending work run before the caller looks. The row may be gone after this, so it isn't
    // used again.
    settle();
    // True means that the row took both events, not that something was written: refused and failed
    // moves in the tests below return true as well.
    return enter.isAccepted() && drop.isAccepted();
}

void clickCheckbox(TasksPaneRow* row)
{
    const QPointF at = row->checkboxRect().center();
    for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        // The last button argument is the set of buttons held down after the event, so the press
        // carries the left button and the release carries none, as with a real mouse.
        QMouseEvent event(type, at, row->mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        QApplication::sendEvent(row, &event);
    }
}

// Opens the row menu of `row` and triggers the entry `text`; the entries
// seen are kept in `entries`.
// `meanwhile` runs while the menu is open, before the entry is chosen.
void chooseFromMenu(QObject* owner, TasksPaneRow* row, const QString& text, QStringList* entries,
    const std::function<void()>& meanwhile = {})
{
    // The texts are collected in a first pass, before `meanwhile` can change the store, and the
    // entry is triggered in a second. If no entry has the text, nothing is triggered and the menu
    // just closes, so a caller that depends on the entry should check `entries`.
    ModalAnswers::onNext<QMenu>(owner, [text, entries, meanwhile](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                entries->append(action->text());
        }
        if (meanwhile)
            meanwhile();
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                action->trigger();
        }
        menu->close();
    });
    // The event carries the position twice, local to the row and global, because the menu is
    // placed in screen coordinates.
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, QPoint(50, 10), row->mapToGlobal(QPoint(50, 10)));
    QApplication::sendEvent(row, &event);
    settle();
}

} // namespace

class TestTasksPane : public QObject
{
    Q_OBJECT

private:
    // Built anew for each test and data row. The _data functions run before init(), so they can't
    // use it and work from constants such as kToday.
    std::unique_ptr<TasksPaneFixture> m_fixture;

    AppState* state() const { return m_fixture->state.get(); }

    // Builds the pane without showing it, which is enough for reading rows and sending clicks. The
    // drop tests show it and wait for exposure first, so that the rows have their real geometry.
    // The caller's unique_ptr ends with the test function, before cleanup() destroys the state the
    // pane uses.
    std::unique_ptr<TasksPane> pane()
    {
        auto widget = std::make_unique<TasksPane>(state());
        widget->resize(360, 900);
        return widget;
    }

    // A pane shown in a main window, whose status bar takes its messages.
    TasksPane* shownIn(QMainWindow& window, QSize size = QSize(400, 800))
    {
        // The window takes ownership through setCentralWidget(), so the returned pointer is valid
        // as long as the caller's window.
        auto* widget = new TasksPane(state());
        window.setCentralWidget(widget);
        window.resize(size);
        window.show();
        return widget;
    }

    // Builds the task and returns it without storing it, so a test can set more fields first and
    // then pass it to store(). The UID also serves as the row id, which is why the tests look
    // tasks up by it.
    Task add(const QString& uid, const QString& title, const QString& calendar = "errands")
    {
        Task task = TasksPaneFixture::task(uid, calendar, title);
        return task;
    }

    void store(const Task& task) { QVERIFY(m_fixture->store(task)); }

    void setPreference(const QString& key, const QString& value)
    {
        QVERIFY(state()->preferences()->set(key, value));
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<TasksPaneFixture>();
        QVERIFY(m_fixture->start());
        QVERIFY(m_fixture->addTaskCalendar(QStringLiteral("errands"), QStringLiteral("Errands")));
    }

    void cleanup() { m_fixture.reset(); }

    void withoutCalendarsTheEmptyStateShows()
    {
        QVERIFY(m_fixture->removeSeededCalendar());
        auto widget = pane();
        // The list and the empty state take each other's place, so the scroll area must be hidden
        // while the labels show.
        QVERIFY(!widget->findChild<QScrollArea*>()->isVisibleTo(widget.get()));
        QCOMPARE(emptyLabel(widget.get(), 0)->text(), QStringLiteral("No tasks yet"));
        QCOMPARE(emptyLabel(widget.get(), 1)->text(),
            QStringLiteral("Create a task to track what needs doing."));
        // The box is modal, so its answer has to be registered before the click that opens it.
        auto box = ModalAnswers::answerBox(this, QMessageBox::Ok);
        buttonWithText(widget.get(), QStringLiteral("+ New Task"))->click();
        QVERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("No calendars"));
        QCOMPARE(box->text, QStringLiteral("Create a calendar first."));
    }

    void emptyTextsFollowTheFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("today") << "today"
                               << "Nothing due today"
                               << "Switch the filter to see other tasks.";
        QTest::newRow("this week") << "thisweek"
                                   << "Nothing due this week"
                                   << "Switch the filter to see other tasks.";
        QTest::newRow("overdue") << "overdue"
                                 << "Nothing overdue"
                                 << "You're caught up. Nice.";
        QTest::newRow("unknown text reads as all") << "Overdue"
                                                   << "No tasks yet"
                                                   << "Create a task to track what needs doing.";
    }

    void emptyTextsFollowTheFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // The three real filters get a stored task they must leave out: nine days ahead is neither
        // today, within the week nor overdue. For "Overdue", which is read as the "all" filter,
        // the store stays empty, as that filter would list the task.
        if (filter == filter.toLower()) {
            // Listed by no date filter.
            Task later = add(QStringLiteral("later"), QStringLiteral("Later"));
            later.due_date = dateOnly(kToday.addDays(9));
            store(later);
        }
        // Set before the pane is built, because the pane reads its filter from the preferences
        // when it is made.
        setPreference(QStringLiteral("ui/tasksFilter"), filter);
        auto widget = pane();
        QVERIFY(listedRows(widget.get()).isEmpty());
        QCOMPARE(emptyLabel(widget.get(), 0)->text(), title);
        QCOMPARE(emptyLabel(widget.get(), 1)->text(), text);
    }

    // Filters go by the due date's calendar date: a date-only date is the
    // date stored, a timed one the local date of its instant.
    void filtersGoByTheLocalDate_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("titles");
        // 23:30 UTC yesterday is 00:30 today in a zone one hour ahead of UTC, but still yesterday
        // in UTC itself or west of it. The expected lists are therefore worked out for the zone
        // the test runs in.
        const QDateTime lateUtc(kToday.addDays(-1), QTime(23, 30), Qt::UTC);
        const QDate lateDay = lateUtc.toLocalTime().date();
        QStringList today { "Date-only today", "Date-only today, UTC form" };
        // Copied from `today` before the late task can be added to it, which is why that task is
        // appended to `week` separately below.
        QStringList week = today + QStringList { "In six days" };
        // A completed task still counts as overdue as long as completed tasks aren't hidden.
        QStringList overdue { "Done yesterday" };
        (lateDay == kToday ? today : overdue).append(QStringLiteral("Timed late UTC"));
        if (lateDay == kToday)
            week.append(QStringLiteral("Timed late UTC"));
        // "A reminder" is stored by the test but is in none of the lists: the pane leaves that
        // item type out even when it is due today.
        QStringList all { "Date-only today", "Date-only today, UTC form", "Timed late UTC",
            "In six days", "In seven days", "Done yesterday", "No date", "Start only" };
        // titlesOnly() returns sorted titles, so the expected ones must be sorted the same way.
        for (QStringList* list : { &today, &week, &overdue, &all })
            list->sort();
        QTest::newRow("all") << "all" << all;
        QTest::newRow("today") << "today" << today;
        QTest::newRow("this week") << "thisweek" << week;
        QTest::newRow("overdue") << "overdue" << overdue;
    }

    void filtersGoByTheLocalDate()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, titles);
        Task local = add(QStringLiteral("a"), QStringLiteral("Date-only today"));
        local.due_date = dateOnly(kToday);
        Task utc = add(QStringLiteral("b"), QStringLiteral("Date-only today, UTC form"));
        // A date-only date held as midnight UTC. Converting it to local time would move it to the
        // day before in zones west of UTC, for example to 19:00 yesterday at UTC-5, so the stored
        // date has to be taken as it is.
        utc.due_date = QDateTime(kToday, QTime(0, 0), Qt::UTC);
        Task timed = add(QStringLiteral("c"), QStringLiteral("Timed late UTC"));
        timed.due_date = QDateTime(kToday.addDays(-1), QTime(23, 30), Qt::UTC);
        timed.due_is_date_only = false;
        Task six = add(QStringLiteral("d"), QStringLiteral("In six days"));
        // The week filter covers today and the six days after it: six days ahead is listed, seven
        // is not.
        six.due_date = dateOnly(kToday.addDays(6));
        Task seven = add(QStringLiteral("e"), QStringLiteral("In seven days"));
        seven.due_date = dateOnly(kToday.addDays(7));
        Task done = add(QStringLiteral("f"), QStringLiteral("Done yesterday"));
        done.due_date = dateOnly(kToday.addDays(-1));
        done.status = QLatin1String(TaskStatus::Completed);
        Task undated = add(QStringLiteral("g"), QStringLiteral("No date"));
        Task started = add(QStringLiteral("h"), QStringLiteral("Start only"));
        started.start_date = dateOnly(kToday);
        Task reminder = add(QStringLiteral("i"), QStringLiteral("A reminder"));
        reminder.item_type = QStringLiteral("reminder");
        reminder.due_date = dateOnly(kToday);
        for (const Task& task : { local, utc, timed, six, seven, done, undated, started, reminder })
            store(task);
        setPreference(QStringLiteral("ui/tasksFilter"), filter);
        auto widget = pane();
        QCOMPARE(titlesOnly(outline(widget.get())), titles);
    }

    // Hiding completed tasks removes a finished root with everything under it, but keeps a
    // finished subtask while its parent is open. A cancelled subtask goes even then. Both settings
    // are also saved as preferences.
    void hideCompletedKeepsWhatAnOpenTreeHolds()
    {
        Task open = add(QStringLiteral("open"), QStringLiteral("Open parent"));
        Task doneChild = add(QStringLiteral("done-child"), QStringLiteral("Done child"));
        doneChild.parent_task_uid = open.uid;
        doneChild.status = QLatin1String(TaskStatus::Completed);
        Task cancelledChild = add(QStringLiteral("cancelled"), QStringLiteral("Cancelled child"));
        cancelledChild.parent_task_uid = open.uid;
        cancelledChild.status = QLatin1String(TaskStatus::Cancelled);
        Task doneRoot = add(QStringLiteral("done-root"), QStringLiteral("Done root"));
        doneRoot.status = QLatin1String(TaskStatus::Completed);
        doneRoot.due_date = dateOnly(kToday.addDays(-1));
        Task doneLeaf = add(QStringLiteral("done-leaf"), QStringLiteral("Done leaf"));
        doneLeaf.parent_task_uid = doneRoot.uid;
        doneLeaf.status = QLatin1String(TaskStatus::Completed);
        for (const Task& task : { open, doneChild, cancelledChild, doneRoot, doneLeaf })
            store(task);

        auto widget = pane();
        widget->setFilter(TasksPane::Filter::Overdue);
        // The leaf has no due date of its own, so the overdue filter lists its parent without it,
        // and the section count is 1.
        QCOMPARE(outline(widget.get()), QStringList({ "[Work / Errands 1]", "Done root" }));
        widget->setFilter(TasksPane::Filter::All);
        widget->setHideCompleted(true);
        QCOMPARE(outline(widget.get()),
            QStringList({ "[Work / Errands 2]", "Open parent", "  Done child" }));
        widget->setFilter(TasksPane::Filter::Overdue);
        // The one overdue task is completed, so with both settings on nothing is left, not even a
        // section heading.
        QCOMPARE(outline(widget.get()), QStringList());
        QCOMPARE(state()->preferences()->get(QStringLiteral("ui/tasksFilter")),
            std::optional<QString>(QStringLiteral("overdue")));
        QCOMPARE(state()->preferences()->get(QStringLiteral("ui/tasksHideCompleted")),
            std::optional<QString>(QStringLiteral("1")));
        // Read again by a new pane.
        auto again = pane();
        QCOMPARE(again->filter(), TasksPane::Filter::Overdue);
        QVERIFY(again->hideCompleted());
    }

    void sectionsAndNesting()
    {
        // An account with an empty name: its section is headed "[Home 1]", without the "account /
        // " part that "[Work / Errands 3]" has.
        QVERIFY(m_fixture->addAccount(QStringLiteral("nameless"), "", AccountType::CalDAV));
        QVERIFY(m_fixture->addCalendar({ QStringLiteral("home"), QStringLiteral("nameless"),
            QStringLiteral("Home"), QStringLiteral("#ff0000") }));
        Task parent = add(QStringLiteral("parent"), QStringLiteral("Parent"));
        Task sub = add(QStringLiteral("sub"), QStringLiteral("Subtask"));
        sub.parent_task_uid = parent.uid;
        Task grand = add(QStringLiteral("grand"), QStringLiteral("Grandchild"));
        grand.parent_task_uid = sub.uid;
        Task elsewhere = add(QStringLiteral("elsewhere"), QStringLiteral("Elsewhere"), "home");
        // The parent lies in another calendar. Grouped, the task is a root in its own calendar's
        // section; ungrouped, it is nested under the parent.
        elsewhere.parent_task_uid = parent.uid;
        for (const Task& task : { parent, sub, grand, elsewhere })
            store(task);

        auto widget = pane();
        // A section's count includes nested tasks, so Parent, Subtask and Grandchild make 3.
        QCOMPARE(outline(widget.get()),
            QStringList({ "[Work / Errands 3]", "Parent", "  Subtask", "    Grandchild", "[Home 1]",
                "Elsewhere" }));
        widget->setGroupByCalendar(false);
        QCOMPARE(outline(widget.get()),
            QStringList({ "Parent", "  Elsewhere", "  Subtask", "    Grandchild" }));
        // Ungrouped rows carry their calendar's colour strip.
        QCOMPARE(rowTitled(widget.get(), QStringLiteral("Elsewhere"))->checkboxRect().x(), 20);

        // A subtask whose parent the filter leaves out is a root.
        grand = *m_fixture->stored(QStringLiteral("grand"));
        grand.due_date = dateOnly(kToday);
        QVERIFY(state()->tasks()->update(grand));
        widget->setFilter(TasksPane::Filter::Today);
        QCOMPARE(outline(widget.get()), QStringList({ "Grandchild" }));
    }

    // An empty list and text that isn't a JSON list both mean no restriction. Naming a hidden
    // calendar in the View doesn't bring it back: a task must pass both the calendar's visibility
    // and the View's list.
    void onlyVisibleCalendarsOfTheActiveView_data()
    {
        QTest::addColumn<QString>("calendarIds"); // of the active View; empty: no View
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("no active View") << "" << QStringList { "In errands", "In shop" };
        QTest::newRow("empty list") << "[]" << QStringList { "In errands", "In shop" };
        QTest::newRow("not a list") << "{\"a\":1}" << QStringList { "In errands", "In shop" };
        QTest::newRow("one calendar") << "[\"shop\"]" << QStringList { "In shop" };
        QTest::newRow("names the hidden one")
            << "[\"hidden\",\"errands\"]" << QStringList { "In errands" };
    }

    void onlyVisibleCalendarsOfTheActiveView()
    {
        QFETCH(QString, calendarIds);
        QFETCH(QStringList, titles);
        QVERIFY(m_fixture->addTaskCalendar(QStringLiteral("shop"), QStringLiteral("Shop")));
        QVERIFY(m_fixture->addTaskCalendar(
            QStringLiteral("hidden"), QStringLiteral("Hidden"), QStringLiteral("#000000"), false));
        store(add(QStringLiteral("1"), QStringLiteral("In errands")));
        store(add(QStringLiteral("2"), QStringLiteral("In shop"), "shop"));
        store(add(QStringLiteral("3"), QStringLiteral("In hidden"), "hidden"));
        if (!calendarIds.isEmpty()) {
            ViewDef view;
            view.id = QStringLiteral("group");
            view.name = QStringLiteral("Group");
            view.calendar_ids = calendarIds;
            view.created_at = view.updated_at = Clock::now();
            QVERIFY(state()->views()->insert(view));
        }
        // Set in each row. In the first one no View with this id exists, and the pane then lists
        // the visible calendars as if no View were active.
        state()->setActiveViewId(QStringLiteral("group"));
        auto widget = pane();
        QCOMPARE(titlesOnly(outline(widget.get())), titles);
    }

    // The expected outline spells out the sort keys. Tasks with a sort order come first, by that
    // number, even when completed. Among the rest, completed ones go last whatever their priority;
    // the open ones go by priority from 1 to 9 with unset after 9, then by due date with none
    // last, then by title.
    void manualOrderOutranksTheRest()
    {
        Task placedDone = add(QStringLiteral("1"), QStringLiteral("Placed, done"));
        placedDone.status = QLatin1String(TaskStatus::Completed);
        placedDone.sort_order = 20000;
        Task placed = add(QStringLiteral("2"), QStringLiteral("Placed first"));
        placed.sort_order = 10000;
        Task low = add(QStringLiteral("3"), QStringLiteral("Low priority"));
        low.priority = 9;
        Task high = add(QStringLiteral("4"), QStringLiteral("High priority"));
        high.priority = 1;
        Task later = add(QStringLiteral("5"), QStringLiteral("Due later"));
        later.due_date = dateOnly(kToday.addDays(3));
        Task sooner = add(QStringLiteral("6"), QStringLiteral("Due sooner"));
        // A timed due date compared with a date-only one: tomorrow at 09:00 comes before the date
        // three days ahead.
        sooner.due_date = QDateTime(kToday.addDays(1), QTime(9, 0), Qt::LocalTime);
        sooner.due_is_date_only = false;
        Task beta = add(QStringLiteral("7"), QStringLiteral("beta"));
        Task alpha = add(QStringLiteral("8"), QStringLiteral("Alpha"));
        Task done = add(QStringLiteral("9"), QStringLiteral("Done"));
        done.status = QLatin1String(TaskStatus::Completed);
        done.priority = 1;
        for (const Task& task : { placedDone, placed, low, high, later, sooner, beta, alpha, done })
            store(task);
        auto widget = pane();
        QCOMPARE(outline(widget.get()),
            QStringList({ "[Work / Errands 9]", "Placed first", "Placed, done", "High priority",
                "Low priority", "Due sooner", "Due later", "Alpha", "beta", "Done" }));
    }

    // Siblings with these sort orders; the dragged task lands next to the
    // named one.
    void dropsPlaceTasksByHand_data()
    {
        QTest::addColumn<QList<int>>("orders");
        QTest::addColumn<int>("target");
        QTest::addColumn<Zone>("zone");
        QTest::addColumn<int>("landed");
        QTest::addColumn<QList<int>>("after"); // the siblings' orders afterwards
        QTest::addColumn<int>("row"); // where the dragged task is listed then
        // A sort order of 0 means not placed. The first placed task gets 10000 and its siblings
        // keep 0, so it is listed above both of them, although it was dropped below the first.
        QTest::newRow("between two unplaced")
            << QList<int> { 0, 0 } << 0 << Zone::Below << 10000 << QList<int> { 0, 0 } << 0;
        // Past the last sibling the order grows by 10000, from 30000 to 40000.
        QTest::newRow("below the last") << QList<int> { 10000, 20000, 30000 } << 2 << Zone::Below
                                        << 40000 << QList<int> { 10000, 20000, 30000 } << 3;
        // Above a first sibling at 10000 the task gets 1 and not 0, since 0 would make it unplaced
        // again.
        QTest::newRow("above the first") << QList<int> { 10000, 20000 } << 0 << Zone::Above << 1
                                         << QList<int> { 10000, 20000 } << 0;
        // Between two placed siblings it takes the middle: (10000 + 20000) / 2 = 15000, with no
        // sibling touched.
        QTest::newRow("midpoint") << QList<int> { 10000, 20000 } << 1 << Zone::Above << 15000
                                  << QList<int> { 10000, 20000 } << 1;
        // No whole number lies between 10000 and 10001, so the siblings are spread out again to
        // 10000, 20000 and 30000, and the dragged task takes the middle of the new gap, 15000.
        QTest::newRow("no room renumbers") << QList<int> { 10000, 10001, 10002 } << 0 << Zone::Below
                                           << 15000 << QList<int> { 10000, 20000, 30000 } << 1;
    }

    void dropsPlaceTasksByHand()
    {
        QFETCH(QList<int>, orders);
        QFETCH(int, target);
        QFETCH(Zone, zone);
        QFETCH(int, landed);
        QFETCH(QList<int>, after);
        QFETCH(int, row);
        for (int i = 0; i < orders.size(); ++i) {
            Task sibling = add(QStringLiteral("s%1").arg(i), QStringLiteral("Sibling %1").arg(i));
            sibling.sort_order = orders.at(i);
            store(sibling);
        }
        // The title sorts after every "Sibling", so without a sort order this task would be listed
        // last. A higher row in the results is the work of the drop.
        Task dragged = add(QStringLiteral("x"), QStringLiteral("Zz dragged"));
        dragged.sequence = 3;
        store(dragged);
        auto widget = pane();
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));

        QVERIFY(dropOn(widget.get(), dragged, QStringLiteral("Sibling %1").arg(target), zone));
        const Task moved = *m_fixture->stored(QStringLiteral("x"));
        QCOMPARE(moved.sort_order, landed);
        // A move raises the sequence by one and marks the task for sync. The stored calendar text
        // must carry the new order as well, which the check on raw_icalendar covers.
        QCOMPARE(moved.sequence, 4);
        QCOMPARE(moved.sync_status, QStringLiteral("pending"));
        QVERIFY(
            moved.raw_icalendar.contains(QStringLiteral("X-ORVESSA-SORT-ORDER:%1").arg(landed)));
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(m_fixture->stored(QStringLiteral("s%1").arg(i))->sort_order, after.at(i));
        // The outline's first line is the section heading, so row 0 is found at index 1.
        QTRY_COMPARE(outline(widget.get()).indexOf(QStringLiteral("Zz dragged")), row + 1);
    }

    // Dropping on the middle of a row changes the parent and leaves the sort order alone, so the
    // 30000 set here survives the move.
    void childDrops()
    {
        Task parent = add(QStringLiteral("p"), QStringLiteral("Parent"));
        Task child = add(QStringLiteral("c"), QStringLiteral("Child"));
        child.parent_task_uid = parent.uid;
        child.sort_order = 30000;
        Task other = add(QStringLiteral("o"), QStringLiteral("Other"));
        for (const Task& task : { parent, child, other })
            store(task);
        auto widget = pane();
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));

        // Onto the parent it already has: nothing written.
        QVERIFY(dropOn(widget.get(), child, QStringLiteral("Parent"), Zone::Child));
        // An unchanged sequence shows that no write took place, even though the drop itself was
        // accepted.
        QCOMPARE(m_fixture->stored(QStringLiteral("c"))->sequence, 0);
        QVERIFY(dropOn(widget.get(), child, QStringLiteral("Other"), Zone::Child));
        const Task moved = *m_fixture->stored(QStringLiteral("c"));
        QCOMPARE(moved.parent_task_uid, QStringLiteral("o"));
        QCOMPARE(moved.sort_order, 30000);
        QCOMPARE(moved.sequence, 1);
        // Neither root is placed by hand, so they go by title and "Other", now holding the child,
        // comes before "Parent".
        QTRY_COMPARE(outline(widget.get()),
            QStringList({ "[Work / Errands 3]", "Other", "  Child", "Parent" }));
    }

    void dropsAcrossCalendarsAreRefused()
    {
        QVERIFY(m_fixture->addTaskCalendar(QStringLiteral("shop"), QStringLiteral("Shop")));
        Task here = add(QStringLiteral("here"), QStringLiteral("Here"));
        Task there = add(QStringLiteral("there"), QStringLiteral("Bread"), "shop");
        store(here);
        store(there);
        auto widget = pane();
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        auto box = ModalAnswers::answerBox(this, QMessageBox::Ok);
        // Dropping above a row, not onto it, is refused as well: it would make the task a sibling
        // in a calendar it doesn't belong to.
        QVERIFY(dropOn(widget.get(), there, QStringLiteral("Here"), Zone::Above));
        QVERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("Can't move task"));
        QCOMPARE(box->text,
            QStringLiteral("Subtasks must belong to the same calendar as their parent. Move "
                           "\"Bread\" to the same calendar first."));
        QCOMPARE(m_fixture->stored(QStringLiteral("there"))->sequence, 0);
    }

    // A task moved to another calendar leaves a tombstone with its UID in
    // the first; the drop finds the live task.
    void aDropFindsTheLiveTaskPastItsTombstone()
    {
        QVERIFY(m_fixture->addTaskCalendar(QStringLiteral("shop"), QStringLiteral("Shop")));
        Task moving = add(QStringLiteral("m"), QStringLiteral("Moving"));
        store(moving);
        Task copy = moving;
        // The copy keeps its UID and gets a row id of its own. After the move two rows share the
        // UID "m": the deleted one in errands and the live one in shop, so a lookup by UID alone
        // can hit the wrong row.
        copy.id = QStringLiteral("m-in-shop");
        copy.calendar_id = QStringLiteral("shop");
        // Rebuilt from the copy, so that the row for the new calendar has calendar text matching
        // its fields.
        copy.raw_icalendar = ICalParser::serializeTaskToVCalendar(copy);
        QVERIFY(state()->tasks()->moveToCalendar(moving.id, copy));
        Task target = add(QStringLiteral("t"), QStringLiteral("Target"), "shop");
        target.sort_order = 10000;
        store(target);
        auto widget = pane();
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        // Watched while the pane lives: no box is expected.
        auto box = ModalAnswers::answerBox(widget.get(), QMessageBox::Ok);
        QVERIFY(dropOn(widget.get(), *m_fixture->stored(QStringLiteral("m-in-shop")),
            QStringLiteral("Target"), Zone::Below));
        QVERIFY(!box->shown);
        // Placed below the last sibling: 10000 + 10000.
        QCOMPARE(m_fixture->stored(QStringLiteral("m-in-shop"))->sort_order, 20000);
    }

    // The renumbering and the move are one write: a refused move leaves the
    // siblings as they were, and says so.
    void aFailedDropWritesNothing()
    {
        for (int i = 0; i < 2; ++i) {
            Task sibling = add(QStringLiteral("s%1").arg(i), QStringLiteral("Sibling %1").arg(i));
            // Orders 10000 and 10001 leave no room between them, so the drop has to renumber
            // before it can place the task.
            sibling.sort_order = 10000 + i;
            store(sibling);
        }
        Task dragged = add(QStringLiteral("x"), QStringLiteral("Dragged"));
        dragged.priority = 9;
        store(dragged);
        // The trigger refuses updates of the dragged row alone. The siblings' updates would pass,
        // so if they still have their old orders afterwards, they were rolled back together with
        // the failed move.
        QVERIFY(m_fixture->sql(
            QStringLiteral("CREATE TRIGGER refuse_x BEFORE UPDATE ON tasks WHEN NEW.id = 'x' BEGIN "
                           "SELECT RAISE(ABORT, 'refused'); END")));
        QMainWindow window;
        TasksPane* widget = shownIn(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(dropOn(widget, dragged, QStringLiteral("Sibling 0"), Zone::Below));
        QCOMPARE(window.statusBar()->currentMessage(),
            QStringLiteral("Couldn't update task — see log."));
        QCOMPARE(m_fixture->stored(QStringLiteral("s0"))->sort_order, 10000);
        QCOMPARE(m_fixture->stored(QStringLiteral("s1"))->sort_order, 10001);
        QCOMPARE(m_fixture->stored(QStringLiteral("s1"))->sequence, 0);

        // A refused completion says so too, and the row stays as stored.
        window.statusBar()->clearMessage();
        // The status bar was cleared just before this, so the message found next must come from
        // the click and not from the drop.
        clickCheckbox(rowTitled(widget, QStringLiteral("Dragged")));
        QCOMPARE(window.statusBar()->currentMessage(),
            QStringLiteral("Couldn't update task — see log."));
        QVERIFY(!m_fixture->stored(QStringLiteral("x"))->isCompleted());
    }

    // Completing a repeating task moves it to its next date and uses up one of the count, so it
    // stays open: due a week later, with COUNT=2 turned into COUNT=1. At COUNT=1 there is no next
    // date, so the second click completes it and the due date stays.
    void completingARepeatingTaskRollsItOn()
    {
        Task repeating = add(QStringLiteral("r"), QStringLiteral("Water plants"));
        repeating.due_date = dateOnly(kToday);
        repeating.recurrence_rule = QStringLiteral("FREQ=WEEKLY;COUNT=2");
        store(repeating);
        auto widget = pane();

        clickCheckbox(rowTitled(widget.get(), QStringLiteral("Water plants")));
        Task stored = *m_fixture->stored(QStringLiteral("r"));
        QCOMPARE(stored.due_date->date(), kToday.addDays(7));
        QVERIFY(stored.due_is_date_only);
        QVERIFY(!stored.isCompleted());
        QCOMPARE(stored.recurrence_rule, QStringLiteral("FREQ=WEEKLY;COUNT=1"));
        // The pane shows the next date once the store has announced it.
        QTRY_COMPARE(rowTitled(widget.get(), QStringLiteral("Water plants"))->task().due_date,
            stored.due_date);

        // The last of the count completes for good.
        clickCheckbox(rowTitled(widget.get(), QStringLiteral("Water plants")));
        stored = *m_fixture->stored(QStringLiteral("r"));
        QVERIFY(stored.isCompleted());
        QCOMPARE(stored.due_date->date(), kToday.addDays(7));
        // One step for each of the two clicks.
        QCOMPARE(stored.sequence, 2);
    }

    void aClickOpensTheTaskCard()
    {
        store(add(QStringLiteral("t"), QStringLiteral("Call the bank")));
        QMainWindow window;
        TasksPane* widget = shownIn(window, QSize(700, 600));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TasksPaneRow* row = rowTitled(widget, QStringLiteral("Call the bank"));
        // The point lies to the right of the checkbox, so the click opens the card and doesn't
        // complete the task.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(120, 14));
        // Looked up from the window and not the pane, because the card's geometry is compared with
        // the window's own rectangle below.
        auto* card = window.findChild<TaskDetailsPopover*>();
        QVERIFY(card);
        QVERIFY(card->isVisible());
        // Beside the row, inside the window.
        QVERIFY(window.rect().contains(card->geometry()));
    }

    // Each task starts at 30 percent. Marking it in progress sets 50 and clearing that sets 0,
    // while cancelling, restoring and moving to the top level leave the 30.
    void rowMenuEdits_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("statusAfter");
        QTest::addColumn<int>("percentAfter");
        QTest::addColumn<QString>("parentAfter");
        QTest::newRow("mark in progress") << "needs-action"
                                          << "Mark In Progress"
                                          << "in-process" << 50 << "p";
        QTest::newRow("clear in progress") << "in-process"
                                           << "Clear In Progress"
                                           << "needs-action" << 0 << "p";
        QTest::newRow("mark cancelled keeps percent") << "in-process"
                                                      << "Mark Cancelled"
                                                      << "cancelled" << 30 << "p";
        QTest::newRow("restore") << "cancelled"
                                 << "Restore Task"
                                 << "needs-action" << 30 << "p";
        QTest::newRow("make top-level") << "needs-action"
                                        << "Make Top-Level"
                                        << "needs-action" << 30 << "";
    }

    void rowMenuEdits()
    {
        QFETCH(QString, status);
        QFETCH(QString, entry);
        QFETCH(QString, statusAfter);
        QFETCH(int, percentAfter);
        QFETCH(QString, parentAfter);
        store(add(QStringLiteral("p"), QStringLiteral("Parent")));
        Task task = add(QStringLiteral("t"), QStringLiteral("Task"));
        task.parent_task_uid = QStringLiteral("p");
        task.status = status;
        task.percent_complete = 30;
        task.sequence = 5;
        // Set on a task that isn't completed, to show that none of these entries clears the field.
        task.completed_date = Clock::now();
        store(task);
        auto widget = pane();
        QStringList entries;
        // Rows are looked up by exact title, and the row is used before the edit can rebuild the
        // list.
        chooseFromMenu(this, rowTitled(widget.get(), QStringLiteral("Task")), entry, &entries);
        QCOMPARE(entries.first(), QStringLiteral("Edit…"));
        QVERIFY(entries.contains(entry));
        QCOMPARE(entries.last(), QStringLiteral("Delete"));
        const Task stored = *m_fixture->stored(QStringLiteral("t"));
        QCOMPARE(stored.status, statusAfter);
        QCOMPARE(stored.percent_complete, percentAfter);
        QCOMPARE(stored.parent_task_uid, parentAfter);
        // From 5 to 6: each entry makes a single write, even when it changes both status and
        // percent.
        QCOMPARE(stored.sequence, 6);
        QCOMPARE(stored.sync_status, QStringLiteral("pending"));
        QVERIFY(stored.completed_date.has_value());
        // Reads the status back out of the stored calendar text, which must agree with the field.
        // If nothing parses, value(0) gives a default task and the comparison reports it.
        QCOMPARE(ICalParser::parseTasks(stored.raw_icalendar).value(0).status, statusAfter);
    }

    // What a pull or an edit wrote while the menu was open stays: the entry
    // writes only what it changes, on the task as it is then; a task deleted
    // meanwhile is reported and left deleted.
    void rowMenuWritesOnlyWhatItChanges_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("in progress after a pull") << "Mark In Progress" << false;
        QTest::newRow("top-level after a pull") << "Make Top-Level" << false;
        QTest::newRow("cancelled after a pull") << "Mark Cancelled" << false;
        QTest::newRow("complete after a pull") << "Mark Complete" << false;
        QTest::newRow("deleted meanwhile") << "Mark In Progress" << true;
    }

    // The callback plays the part of a sync while the menu is open, changing title, description
    // and priority. A handler that wrote back the task copy from the row would undo all three.
    void rowMenuWritesOnlyWhatItChanges()
    {
        QFETCH(QString, entry);
        QFETCH(bool, deleted);
        store(add(QStringLiteral("p"), QStringLiteral("Parent")));
        Task task = add(QStringLiteral("t"), QStringLiteral("Task"));
        task.parent_task_uid = QStringLiteral("p");
        store(task);
        // In a main window, because the message about the deleted task goes to its status bar.
        QMainWindow window;
        TasksPane* widget = shownIn(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList entries;
        chooseFromMenu(this, rowTitled(widget, QStringLiteral("Task")), entry, &entries, [&] {
            if (deleted) {
                QVERIFY(state()->tasks()->remove(QStringLiteral("t")));
                return;
            }
            Task pulled = *m_fixture->stored(QStringLiteral("t"));
            pulled.title = QStringLiteral("Task, renamed on the phone");
            pulled.description = QStringLiteral("Notes from the phone");
            pulled.priority = 1;
            QVERIFY(state()->tasks()->update(pulled));
        });
        const Task stored = *m_fixture->stored(QStringLiteral("t"));
        if (deleted) {
            // Removal keeps the row with deleted_at set, so the test can also check that the menu
            // entry did not change its status.
            QVERIFY(stored.deleted_at.has_value());
            QCOMPARE(stored.status, task.status);
            QCOMPARE(window.statusBar()->currentMessage(),
                QStringLiteral("\"Task\" was deleted meanwhile."));
            return;
        }
        QCOMPARE(stored.title, QStringLiteral("Task, renamed on the phone"));
        QCOMPARE(stored.description, QStringLiteral("Notes from the phone"));
        QCOMPARE(stored.priority, 1);
        if (entry == QLatin1String("Make Top-Level"))
            QVERIFY(stored.parent_task_uid.isEmpty());
        else if (entry == QLatin1String("Mark Complete"))
            QVERIFY(stored.isCompleted());
        else
            QCOMPARE(stored.status,
                entry == QLatin1String("Mark Cancelled") ? QStringLiteral("cancelled")
                                                         : QStringLiteral("in-process"));
    }

    // The parent is marked deleted, and its subtask stays in the store. With the parent no longer
    // listed, the child appears as a root and the section count drops to 1.
    void deletingAParentLeavesItsSubtasks()
    {
        store(add(QStringLiteral("p"), QStringLiteral("Parent")));
        Task child = add(QStringLiteral("c"), QStringLiteral("Child"));
        child.parent_task_uid = QStringLiteral("p");
        store(child);
        auto widget = pane();
        QStringList entries;
        // Registered before the menu is opened, since choosing Delete brings up the confirmation
        // while the menu call is still running.
        auto box = ModalAnswers::answerBox(this, QMessageBox::Yes);
        chooseFromMenu(this, rowTitled(widget.get(), QStringLiteral("Parent")),
            QStringLiteral("Delete"), &entries);
        // The entry is offered for subtasks; this task has no parent.
        QVERIFY(!entries.contains(QStringLiteral("Make Top-Level")));
        QCOMPARE(box->title, QStringLiteral("Delete task?"));
        QCOMPARE(box->text, QStringLiteral("Delete \"Parent\"? This cannot be undone."));
        QVERIFY(m_fixture->stored(QStringLiteral("p"))->deleted_at.has_value());
        QTRY_COMPARE(outline(widget.get()), QStringList({ "[Work / Errands 1]", "Child" }));
    }

    void addSubtaskOpensTheFormUnderTheTask()
    {
        QVERIFY(m_fixture->addTaskCalendar(QStringLiteral("shop"), QStringLiteral("Shop")));
        // Kept in the second calendar, so the test can tell whether the new subtask follows its
        // parent or lands in errands.
        store(add(QStringLiteral("p"), QStringLiteral("Groceries"), "shop"));
        auto widget = pane();
        // The form opens as a result of the menu entry, so its answer has to be waiting before
        // chooseFromMenu() runs.
        ModalAnswers::onNext<TaskFormDialog>(this, [](TaskFormDialog* form) {
            form->findChild<QLineEdit*>(QStringLiteral("title"))->setText(QStringLiteral("Milk"));
            clickOk(form);
        });
        QStringList entries;
        chooseFromMenu(this, rowTitled(widget.get(), QStringLiteral("Groceries")),
            QStringLiteral("Add Subtask"), &entries);
        const QList<Task> stored = state()->tasks()->getByCalendar(QStringLiteral("shop"));
        QCOMPARE(stored.size(), 2);
        // No order is assumed for the returned list, so the new task is picked by title. If
        // neither has that title, the second is taken and the next comparison fails.
        const Task& milk = stored.at(stored.at(0).title == QLatin1String("Milk") ? 0 : 1);
        QCOMPARE(milk.title, QStringLiteral("Milk"));
        QCOMPARE(milk.parent_task_uid, QStringLiteral("p"));
        QTRY_COMPARE(
            outline(widget.get()), QStringList({ "[Work / Shop 2]", "Groceries", "  Milk" }));
    }

    // Saves the pane in three states: grouped, ungrouped with notes and categories, and empty. The
    // test checks that saving succeeds and compares no pictures.
    void screenshots()
    {
        QVERIFY(m_fixture->addTaskCalendar(
            QStringLiteral("shop"), QStringLiteral("Shop"), QStringLiteral("#e67c73")));
        Task plan = add(QStringLiteral("1"), QStringLiteral("Plan the team offsite"));
        plan.priority = 1;
        // The one overdue task of the set. Removing it further down is what leaves the overdue
        // filter empty.
        plan.due_date = dateOnly(kToday.addDays(-2));
        plan.start_date = dateOnly(kToday.addDays(-5));
        plan.description = QStringLiteral("Venue, budget and agenda.");
        plan.categories = { QStringLiteral("Work"), QStringLiteral("Travel") };
        Task venue = add(QStringLiteral("2"), QStringLiteral("Book the venue"));
        venue.parent_task_uid = plan.uid;
        venue.status = QLatin1String(TaskStatus::InProcess);
        venue.priority = 5;
        venue.due_date = dateOnly(kToday);
        Task budget = add(QStringLiteral("3"), QStringLiteral("Send the budget to finance"));
        budget.parent_task_uid = plan.uid;
        budget.status = QLatin1String(TaskStatus::Completed);
        Task cancelled = add(QStringLiteral("4"), QStringLiteral("Print the handouts"));
        cancelled.status = QLatin1String(TaskStatus::Cancelled);
        cancelled.priority = 8;
        Task bread = add(QStringLiteral("5"),
            QStringLiteral("Buy bread, oat milk and a birthday card for Sam on the way home"),
            "shop");
        bread.due_date = QDateTime(kToday.addDays(1), QTime(18, 0), Qt::LocalTime);
        bread.due_is_date_only = false;
        bread.sync_status = QStringLiteral("pending");
        for (const Task& task : { plan, venue, budget, cancelled, bread })
            store(task);
        auto widget = pane();
        widget->resize(340, 620);
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        QVERIFY(saveScreenshots(state()->theme(), widget.get(), QStringLiteral("tasks-pane")));
        widget->setGroupByCalendar(false);
        widget->setShowNotes(true);
        widget->setShowCategories(true);
        // Gives the rows time to be laid out again after the three switches, so the picture shows
        // the new state.
        QTest::qWait(20);
        QVERIFY(saveScreenshots(
            state()->theme(), widget.get(), QStringLiteral("tasks-pane-ungrouped")));
        widget->setFilter(TasksPane::Filter::Overdue);
        widget->setHideCompleted(true);
        // Deleted with plain SQL, past the repository, so the pane hears nothing of it and has to
        // be told to reload.
        QVERIFY(m_fixture->sql(QStringLiteral("DELETE FROM tasks WHERE id = '1'")));
        widget->reload();
        QVERIFY(
            saveScreenshots(state()->theme(), widget.get(), QStringLiteral("tasks-pane-empty")));
    }
};

QTEST_MAIN(TestTasksPane)
#include "tst_taskspane.moc"
