/*
 * Runs a RemindersPane against a fresh store for each test and compares what it lists, asks and
 * saves with fixed expectations. A test stores its tasks first, builds the pane next, then reads
 * the pane through outline() or listedRows() and checks saved rows through m_fixture->stored().
 * Message boxes, menus and the form are answered by handlers that have to be registered before the
 * click or event that opens them. Dates are offsets from the fixture's kToday, so the section a
 * reminder falls in does not depend on the day of the run.
 */
#include "model/ViewDef.h"
#include "storage/ViewRepository.h"
#include "ui/common/TasksPaneFixture.h"
#include "ui/editors/TaskFormDialog.h"
#include "ui/panes/RemindersPane.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <memory>

// The reminders pane over a real store: its sections by local date, the
// completed list with Clear, and what its rows and menu write.
namespace {

const QDate kToday = TasksPaneFixture::kToday;

// The item type is what turns the fixture's plain task into a reminder. The default calendar is
// the one init() adds; a test that passes another id adds that calendar first.
Task reminder(const QString& uid, const QString& title, const QString& calendar = "errands")
{
    Task task = TasksPaneFixture::task(uid, calendar, title);
    task.item_type = QStringLiteral("reminder");
    return task;
}

QToolButton* completedToggle(QWidget* pane)
{
    return FormDriver::withText<QToolButton>(pane, QStringLiteral("Completed"));
}

} // namespace

class TestRemindersPane : public QObject
{
    Q_OBJECT

private:
    // Rebuilt for each test, so rows, views and triggers from one test do not reach the next. It
    // owns the AppState that state() hands out as a plain pointer, which is dead after cleanup().
    std::unique_ptr<TasksPaneFixture> m_fixture;

    AppState* state() const { return m_fixture->state.get(); }

    // The pane is sized but not shown, which is why tests ask isVisibleTo(pane) and not
    // isVisible(). It has no parent, so the returned pointer is its sole owner; as a local in the
    // test it is destroyed before cleanup() takes the state away.
    std::unique_ptr<RemindersPane> pane()
    {
        auto widget = std::make_unique<RemindersPane>(state());
        widget->resize(340, 700);
        return widget;
    }

    // A failed QVERIFY returns from this helper only: the test is marked as failed but carries on
    // with its next line.
    void store(const Task& task) { QVERIFY(m_fixture->store(task)); }

private Q_SLOTS:
    // Qt Test calls this before each test function. The calendar has to exist before a test stores
    // anything, since reminder() files into it by default.
    void init()
    {
        m_fixture = std::make_unique<TasksPaneFixture>();
        QVERIFY(m_fixture->start());
        QVERIFY(m_fixture->addTaskCalendar(QStringLiteral("errands"), QStringLiteral("Errands")));
    }

    void cleanup() { m_fixture.reset(); }

    // Sections compare local calendar dates; a date-only date is the date
    // stored, whatever form it was stored in.
    void openRemindersBySection()
    {
        QVERIFY(m_fixture->addTaskCalendar(
            QStringLiteral("hidden"), QStringLiteral("Hidden"), QStringLiteral("#000000"), false));
        // Eleven tasks go in and seven rows are expected (1 overdue, 2 today, 2 upcoming, 2
        // undated). The cancelled, the completed, the ordinary task and the one in the hidden
        // calendar must each stay out.
        Task late = reminder(QStringLiteral("1"), QStringLiteral("Late yesterday"));
        // One minute before today begins. A rule that waited for 24 hours to pass could still call
        // this current; comparing dates makes it overdue.
        late.due_date = QDateTime(kToday.addDays(-1), QTime(23, 59), Qt::LocalTime);
        late.due_is_date_only = false;
        Task morning = reminder(QStringLiteral("2"), QStringLiteral("This morning"));
        morning.due_date = QDateTime(kToday, QTime(10, 0), Qt::LocalTime);
        morning.due_is_date_only = false;
        Task utcForm = reminder(QStringLiteral("3"), QStringLiteral("Date-only, UTC form"));
        // Converting this to local time would move it in zones west of UTC: at UTC-5 it becomes
        // 19:00 yesterday and would land in Overdue. It is expected in Today, ahead of the
        // reminder timed at 10:00.
        utcForm.due_date = QDateTime(kToday, QTime(0, 0), Qt::UTC);
        // Stored before the reminder due tomorrow but expected after it, so Upcoming has to sort
        // by due date and not by the order of storing.
        Task nextWeek = reminder(QStringLiteral("4"), QStringLiteral("Next week"));
        nextWeek.due_date = dateOnly(kToday.addDays(7));
        Task tomorrow = reminder(QStringLiteral("5"), QStringLiteral("Tomorrow"));
        tomorrow.due_date = dateOnly(kToday.addDays(1));
        // Neither of these two has a due date. "bins" has the lower id and is stored first, yet is
        // listed second, so the undated section goes by title.
        Task b = reminder(QStringLiteral("6"), QStringLiteral("bins"));
        Task a = reminder(QStringLiteral("7"), QStringLiteral("Altar flowers"));
        Task cancelled = reminder(QStringLiteral("8"), QStringLiteral("Cancelled"));
        cancelled.status = QLatin1String(TaskStatus::Cancelled);
        Task done = reminder(QStringLiteral("9"), QStringLiteral("Done"));
        done.status = QLatin1String(TaskStatus::Completed);
        Task todo = TasksPaneFixture::task(
            QStringLiteral("10"), QStringLiteral("errands"), QStringLiteral("A task"));
        Task hidden = reminder(QStringLiteral("11"), QStringLiteral("Hidden"), "hidden");
        for (const Task& task :
            { late, morning, utcForm, nextWeek, tomorrow, b, a, cancelled, done, todo, hidden })
            store(task);
        // A View that names the hidden calendar still leaves it out.
        ViewDef view;
        view.id = QStringLiteral("group");
        view.name = QStringLiteral("Group");
        // The field holds a JSON array as text, hence the escaped quotes.
        view.calendar_ids = QStringLiteral("[\"hidden\",\"errands\"]");
        view.created_at = view.updated_at = Clock::now();
        QVERIFY(state()->views()->insert(view));
        // The view has to be inserted before its id is made active, and both happen before the
        // pane is built, so the first listing already uses it.
        state()->setActiveViewId(view.id);

        auto widget = pane();
        QCOMPARE(outline(widget.get()),
            QStringList({ "[Overdue 1]", "Late yesterday", "[Today 2]", "Date-only, UTC form",
                "This morning", "[Upcoming 2]", "Tomorrow", "Next week", "[No date 2]",
                "Altar flowers", "bins" }));
        for (TasksPaneRow* row : listedRows(widget.get()))
            QCOMPARE(row->checkboxRect().x(), 20); // each with its calendar's strip
    }

    void completedListAndClear()
    {
        // The expected order is newest first: completed today, then 5 days ago, then 9 days ago.
        // The tasks are stored in a different order, so that order cannot pass by chance.
        Task old = reminder(QStringLiteral("old"), QStringLiteral("Done long ago"));
        old.status = QLatin1String(TaskStatus::Completed);
        old.completed_date = QDateTime(kToday.addDays(-9), QTime(9, 0), Qt::UTC);
        Task recent = reminder(QStringLiteral("recent"), QStringLiteral("Done this morning"));
        recent.status = QLatin1String(TaskStatus::Completed);
        recent.completed_date = QDateTime(kToday, QTime(7, 0), Qt::UTC);
        Task undated = reminder(QStringLiteral("undated"), QStringLiteral("Done last week"));
        undated.status = QLatin1String(TaskStatus::Completed);
        Task cancelled = reminder(QStringLiteral("cancelled"), QStringLiteral("Cancelled"));
        cancelled.status = QLatin1String(TaskStatus::Cancelled);
        for (const Task& task : { old, recent, undated, cancelled })
            store(task);
        // This reminder has no completion date, so its place must come from last_modified. Day -5
        // puts it between day 0 and day -9; the value is written straight into the table to fix it
        // exactly.
        QVERIFY(m_fixture->sql(
            QStringLiteral("UPDATE tasks SET last_modified = '%1' WHERE id = 'undated'")
                .arg(QDateTime(kToday.addDays(-5), QTime(9, 0), Qt::UTC).toString(Qt::ISODate))));

        auto widget = pane();
        auto* clear = buttonWithText(widget.get(), QStringLiteral("Clear"));
        // Three completed and one cancelled reminder are stored, yet the open list is empty and
        // shows its placeholder. Clear belongs to the completed list and stays hidden until the
        // toggle is clicked.
        QVERIFY(listedRows(widget.get()).isEmpty());
        QVERIFY(FormDriver::withText<QLabel>(widget.get(), QStringLiteral("No reminders yet"))
                    ->isVisibleTo(widget.get()));
        QVERIFY(!clear->isVisibleTo(widget.get()));

        completedToggle(widget.get())->click();
        QVERIFY(clear->isVisibleTo(widget.get()));
        // The heading counts 3 of the 4 stored rows: a cancelled reminder is not a completed one,
        // and Clear must not touch it later.
        QCOMPARE(outline(widget.get()),
            QStringList(
                { "[Completed 3]", "Done this morning", "Done last week", "Done long ago" }));

        // A new instance starts on the open reminders.
        auto other = pane();
        QVERIFY(!other->showsCompleted());
        QVERIFY(listedRows(other.get()).isEmpty());

        // Registered before the click because the answer is read right after click() returns.
        // Answering No must leave the rows as they were.
        auto no = ModalAnswers::answerBox(widget.get(), QMessageBox::No);
        clear->click();
        QCOMPARE(no->title, QStringLiteral("Clear completed reminders?"));
        QCOMPARE(
            no->text, QStringLiteral("Delete all 3 completed reminder(s)? This cannot be undone."));
        QVERIFY(!m_fixture->stored(QStringLiteral("old"))->deleted_at);

        auto yes = ModalAnswers::answerBox(widget.get(), QMessageBox::Yes);
        clear->click();
        QVERIFY(yes->shown);
        // Clear does not remove rows from the table. Each one can still be read back, now with
        // deleted_at set and its sync status at "pending".
        for (const char* id : { "old", "recent", "undated" }) {
            const Task stored = *m_fixture->stored(QLatin1String(id));
            QVERIFY(stored.deleted_at.has_value());
            QCOMPARE(stored.sync_status, QStringLiteral("pending"));
        }
        QVERIFY(!m_fixture->stored(QStringLiteral("cancelled"))->deleted_at);
        // Polls because the pane may refresh its list after the click has returned.
        QTRY_VERIFY(listedRows(widget.get()).isEmpty());

        // Nothing completed in view: Clear asks nothing.
        auto none = ModalAnswers::answerBox(widget.get(), QMessageBox::Yes);
        clear->click();
        // Gives a late question time to appear; checking straight after the click could pass too
        // early.
        QTest::qWait(30);
        QVERIFY(!none->shown);
    }

    // Clear deletes all or none: one refused row keeps every row.
    void aFailedClearDeletesNothing()
    {
        for (const char* id : { "a", "b", "c" }) {
            Task done = reminder(QLatin1String(id), QStringLiteral("Done %1").arg(id));
            done.status = QLatin1String(TaskStatus::Completed);
            store(done);
        }
        // Deleting is an UPDATE that sets deleted_at, so this trigger refuses it for row c alone.
        // In SQLite, ABORT undoes just the failing statement: changes already made to a and b
        // would stay unless the whole Clear is one transaction that is rolled back.
        QVERIFY(m_fixture->sql(
            QStringLiteral("CREATE TRIGGER refuse_c BEFORE UPDATE ON tasks WHEN NEW.id = 'c' BEGIN "
                           "SELECT RAISE(ABORT, 'refused'); END")));
        auto widget = pane();
        // Switches the list by code and not by a click, so the toggle button has to follow the
        // pane's state.
        widget->setShowCompleted(true);
        QVERIFY(completedToggle(widget.get())->isChecked());
        // Two boxes are expected in turn: this handler says Yes to the question, the next one
        // records the error box and closes it. The list "seen" is captured by reference and filled
        // when that second box opens.
        auto question = ModalAnswers::answerBox(widget.get(), QMessageBox::Yes);
        QStringList seen;
        ModalAnswers::onNext<QMessageBox>(
            widget.get(),
            [&seen](QMessageBox* box) {
                seen << box->windowTitle() << box->text();
                box->accept();
            },
            nullptr);
        widget->clearCompleted();
        QVERIFY(question->shown);
        QTRY_COMPARE(
            seen, QStringList({ "Couldn't update task", "Couldn't update task — see log." }));
        for (const char* id : { "a", "b", "c" })
            QVERIFY(!m_fixture->stored(QLatin1String(id))->deleted_at);
    }

    void rowMenu()
    {
        // Due today and repeating weekly, so completing it should move it exactly 7 days on, from
        // Today to Upcoming.
        Task weekly = reminder(QStringLiteral("w"), QStringLiteral("Take out the bins"));
        weekly.due_date = dateOnly(kToday);
        weekly.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
        store(weekly);
        auto widget = pane();
        TasksPaneRow* row = rowTitled(widget.get(), QStringLiteral("Take out the bins"));
        QStringList entries;
        // Runs once the menu is open. It notes every entry, with "-" for a separator, triggers one
        // action on the way, and then closes the menu so that the code waiting on it can go on.
        ModalAnswers::onNext<QMenu>(widget.get(), [&entries](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
                if (action->text() == QLatin1String("Mark Complete"))
                    action->trigger();
            }
            menu->close();
        });
        // The event is built by hand and carries both the position in the row and the matching
        // global one. sendEvent() delivers it directly and does not take ownership, so it can live
        // on the stack.
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, QPoint(60, 10), row->mapToGlobal(QPoint(60, 10)));
        QApplication::sendEvent(row, &event);
        settle();
        QCOMPARE(entries, QStringList({ "Edit…", "Mark Complete", "-", "Delete" }));
        // A repeating reminder moves on and stays open.
        const Task stored = *m_fixture->stored(QStringLiteral("w"));
        QCOMPARE(stored.due_date->date(), kToday.addDays(7));
        QVERIFY(!stored.isCompleted());
        QTRY_COMPARE(outline(widget.get()), QStringList({ "[Upcoming 1]", "Take out the bins" }));

        // Armed before the menu handler, because triggering Delete inside the menu is what brings
        // up this question.
        auto box = ModalAnswers::answerBox(widget.get(), QMessageBox::Yes);
        ModalAnswers::onNext<QMenu>(widget.get(), [](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->text() == QLatin1String("Delete"))
                    action->trigger();
            }
            menu->close();
        });
        // Looked up again because completing the reminder changed the list, and the earlier row
        // widget may no longer exist.
        row = rowTitled(widget.get(), QStringLiteral("Take out the bins"));
        QContextMenuEvent again(
            QContextMenuEvent::Mouse, QPoint(60, 10), row->mapToGlobal(QPoint(60, 10)));
        QApplication::sendEvent(row, &again);
        settle();
        QCOMPARE(box->title, QStringLiteral("Delete reminder?"));
        QCOMPARE(box->text, QStringLiteral("Delete \"Take out the bins\"? This cannot be undone."));
        QVERIFY(m_fixture->stored(QStringLiteral("w"))->deleted_at.has_value());
    }

    void newReminderOpensTheReminderForm()
    {
        auto widget = pane();
        QString title;
        // Rejecting the form closes it without saving; the test needs no more than its title,
        // which shows that the form opened for a reminder and not for a task.
        ModalAnswers::onNext<TaskFormDialog>(widget.get(), [&title](TaskFormDialog* form) {
            title = form->windowTitle();
            form->reject();
        });
        buttonWithText(widget.get(), QStringLiteral("+ New Reminder"))->click();
        QCOMPARE(title, QStringLiteral("New Reminder"));

        // The same button must now show a message in place of the form. The box handler is
        // registered before the click, as the text is read straight after it.
        QVERIFY(m_fixture->removeSeededCalendar());
        auto box = ModalAnswers::answerBox(widget.get(), QMessageBox::Ok);
        buttonWithText(widget.get(), QStringLiteral("+ New Reminder"))->click();
        QCOMPARE(box->title, QStringLiteral("No calendars"));
        QCOMPARE(box->text, QStringLiteral("Create a calendar first."));
    }

    void screenshots()
    {
        QVERIFY(m_fixture->addTaskCalendar(
            QStringLiteral("home"), QStringLiteral("Home"), QStringLiteral("#8e24aa")));
        // One reminder for each open section: overdue, today, upcoming and undated, plus one
        // completed for the second set of pictures. The parcel's long title shows how a row copes
        // with text wider than the 320-pixel pane.
        Task call = reminder(QStringLiteral("1"), QStringLiteral("Call the dentist back"));
        call.due_date = QDateTime(kToday.addDays(-1), QTime(16, 0), Qt::LocalTime);
        call.due_is_date_only = false;
        Task pills = reminder(QStringLiteral("2"), QStringLiteral("Vitamins"), "home");
        pills.due_date = dateOnly(kToday);
        pills.categories = { QStringLiteral("Health") };
        Task parcel = reminder(QStringLiteral("3"),
            QStringLiteral("Pick up the parcel from the post office before it goes back"));
        parcel.due_date = dateOnly(kToday.addDays(3));
        Task idea = reminder(QStringLiteral("4"), QStringLiteral("Gift idea for Mia"), "home");
        Task done = reminder(QStringLiteral("5"), QStringLiteral("Renew the parking permit"));
        done.status = QLatin1String(TaskStatus::Completed);
        done.completed_date = Clock::now();
        for (const Task& task : { call, pills, parcel, idea, done })
            store(task);
        auto widget = pane();
        widget->resize(320, 560);
        widget->show();
        // The pane has to be on screen before it is captured, unlike in the other tests, which
        // never show it.
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        QVERIFY(saveScreenshots(state()->theme(), widget.get(), QStringLiteral("reminders-pane")));
        widget->setShowCompleted(true);
        QVERIFY(saveScreenshots(
            state()->theme(), widget.get(), QStringLiteral("reminders-pane-completed")));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included below;
// without it the test does not link.
QTEST_MAIN(TestRemindersPane)
#include "tst_reminderspane.moc"
