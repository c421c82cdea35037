/*
 * Checks what becomes of a stored task when it is dropped at a time on the calendar. Some tests
 * send Qt drag events to a day timeline, others call TaskDropHandler::handleDrop with a time of
 * their own; both then read the store, the status bar and whatever form or menu opened. The stored
 * ui/taskDropAction preference picks the path: event, due, start or, failing those, a menu. init()
 * builds a new store, window and timeline for each test or data row, and cleanup() takes them
 * down. A test that expects a form or menu registers its answer before the drop, so that the
 * answer is waiting when the window opens.
 */
#include "app/TaskDragMime.h"
#include "storage/EventRepository.h"
#include "storage/PreferencesRepository.h"
#include "ui/common/TasksPaneFixture.h"
#include "ui/editors/DateTimePicker.h"
#include "ui/editors/EventFormDialog.h"
#include "ui/panes/TaskDropHandler.h"
#include "ui/window/UiDialogProvider.h"
#include "views/DayTimelineWidget.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>

#include <memory>

// A task dropped on the calendar: through the day timeline to the drop
// handler, which makes a linked event in the event form or sets a date.
namespace {

const QDate kToday = TasksPaneFixture::kToday;
// Pixels per hour. The timeline is made 24 * 56 = 1344 pixels high, and dropAt1052() turns its
// time into a y position with the same factor; if the two differed, the drop would land on another
// time.
constexpr int kHour = 56;

// Sends the enter event first and stops if the widget refuses it, because Qt delivers no drop to a
// widget that turned the drag away. The caller keeps ownership of the data, which must live
// through both events.
bool sendDrop(QWidget* widget, QMimeData* data, const QPoint& pos)
{
    QDragEnterEvent enter(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(pos), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

// Formats with the system locale, so the expected status messages hold on a machine with any
// regional settings.
QString shortDateTime(const QDateTime& time)
{
    return QLocale::system().toString(time, QLocale::ShortFormat);
}

} // namespace

class TestTaskDrop : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TasksPaneFixture> m_fixture;
    // The state gets a pointer to this in init(). It outlives that state, because cleanup() resets
    // the fixture while the test object still exists.
    UiDialogProvider m_dialogs;
    std::unique_ptr<QMainWindow> m_window;
    // Owned by m_window as its central widget, so it is valid from init() until cleanup() resets
    // the window, and no test deletes it.
    DayTimelineWidget* m_day = nullptr;

    AppState* state() const { return m_fixture->state.get(); }

    void setAction(const QString& action)
    {
        QVERIFY(state()->preferences()->set(QStringLiteral("ui/taskDropAction"), action));
    }

    // The task as the tasks pane drags it onto the day at 10:52.
    bool dropAt1052()
    {
        const Task task = *m_fixture->stored(QStringLiteral("row-1"));
        // No QDrag takes the mime data over here, so the unique_ptr has to free it.
        std::unique_ptr<QMimeData> data(TasksPaneRow::createDragData(task));
        // In whole numbers y is 560 + 2912 / 60 = 608, just short of 10:52 on the 56-pixel scale.
        // The tests expect 10:45 from it, so the drop time is snapped to a quarter of an hour.
        return sendDrop(m_day, data.get(), QPoint(300, 10 * kHour + 52 * kHour / 60));
    }

    QString status() const { return m_window->statusBar()->currentMessage(); }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<TasksPaneFixture>();
        QVERIFY(m_fixture->start());
        QVERIFY(m_fixture->addTaskCalendar(
            QStringLiteral("errands"), QStringLiteral("Errands"), QStringLiteral("#f6bf26")));
        state()->setDialogs(&m_dialogs);
        Task task = TasksPaneFixture::task(
            QStringLiteral("task-uid"), QStringLiteral("errands"), QStringLiteral("Write report"));
        // The row id differs from the UID on purpose of the checks below: handleDrop() and
        // stored() take "row-1", while a linked event is looked up by "task-uid". Mixing the two
        // up would make a test fail.
        task.id = QStringLiteral("row-1");
        task.description = QStringLiteral("Numbers for Q2");
        task.color = QStringLiteral("#33b679");
        // A date-only due date, three days away from the drop day, so a test can tell a date that
        // was set from one that was left alone.
        task.due_date = dateOnly(kToday.addDays(3));
        task.sequence = 4;
        QVERIFY(m_fixture->store(task));

        m_window = std::make_unique<QMainWindow>();
        m_day = new DayTimelineWidget(state());
        // The drop position gives only a time of day; the date the tests expect comes from the day
        // shown here.
        m_day->setRenderedDate(kToday);
        m_window->setCentralWidget(m_day);
        m_window->resize(876, 24 * kHour);
        // No test calls show() on the window, and a layout is not applied before that, so the
        // timeline is given its size directly.
        m_day->resize(876, 24 * kHour);
    }

    void cleanup()
    {
        // The window goes first: the timeline in it was built on the fixture's state and must not
        // outlive it.
        m_window.reset();
        m_fixture.reset();
    }

    void eventActionOpensALinkedEventForm_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    // Fills the variables from inside the open form, then compares them once the drop has
    // returned. Accepting must leave one linked event and cancelling none; the drop counts as
    // accepted either way.
    void eventActionOpensALinkedEventForm()
    {
        QFETCH(bool, accept);
        setAction(QStringLiteral("event"));
        QString title;
        QString notes;
        QDateTime start;
        QDateTime end;
        // Starts as the opposite of what is expected, so the check below fails if the form never
        // opened.
        bool allDay = true;
        QString windowTitle;
        ModalAnswers::onNext<EventFormDialog>(m_window.get(), [&](EventFormDialog* form) {
            windowTitle = form->windowTitle();
            title = field<QLineEdit>(form, "title")->text();
            notes = field<QPlainTextEdit>(form, "notes")->toPlainText();
            start = field<DateTimePicker>(form, "start")->dateTime();
            end = field<DateTimePicker>(form, "end")->dateTime();
            allDay = field<QCheckBox>(form, "allDay")->isChecked();
            if (accept)
                clickOk(form);
            else
                form->reject();
        });
        QVERIFY(dropAt1052());
        QCOMPARE(windowTitle, QStringLiteral("New Event"));
        QCOMPARE(title, QStringLiteral("Write report"));
        QCOMPARE(notes, QStringLiteral("Numbers for Q2"));
        // The event starts at the snapped time and lasts one hour, 10:45 to 11:45.
        QCOMPARE(start, local(kToday, 10, 45));
        QCOMPARE(end, local(kToday, 11, 45));
        QVERIFY(!allDay);

        const QList<Event> linked
            = state()->events()->findByRelatedToUid(QStringLiteral("task-uid"));
        QCOMPARE(linked.size(), accept ? 1 : 0);
        if (accept) {
            const Event& event = linked.first();
            QCOMPARE(event.title, QStringLiteral("Write report"));
            QCOMPARE(event.calendar_id, QStringLiteral("errands"));
            QCOMPARE(event.color, QStringLiteral("#33b679"));
            QCOMPARE(event.start_time, local(kToday, 10, 45));
            QCOMPARE(*event.end_time, local(kToday, 11, 45));
            QVERIFY(!event.id.isEmpty());
        }
        // The task itself is not touched.
        QCOMPARE(m_fixture->stored(QStringLiteral("row-1"))->sequence, 4);
    }

    // A dropped due date is a local change waiting for sync: the status becomes "pending", while
    // the sequence and the stored calendar text stay as they were. The old date-only flag must be
    // cleared, or 10:45 would count as a bare date.
    void dueActionSetsTheDateAndKeepsTheText()
    {
        setAction(QStringLiteral("due"));
        const Task before = *m_fixture->stored(QStringLiteral("row-1"));
        QVERIFY(dropAt1052());
        const Task after = *m_fixture->stored(QStringLiteral("row-1"));
        QCOMPARE(*after.due_date, local(kToday, 10, 45));
        QVERIFY(!after.due_is_date_only);
        QVERIFY(!after.start_date);
        QCOMPARE(after.sequence, before.sequence);
        QCOMPARE(after.raw_icalendar, before.raw_icalendar);
        QCOMPARE(after.sync_status, QStringLiteral("pending"));
        QCOMPARE(status(),
            QStringLiteral("Set due date for \"Write report\" to %1")
                .arg(shortDateTime(local(kToday, 10, 45))));
    }

    // Anything but the three exact words asks, at the drop point, on the
    // next turn of the event loop.
    void otherValuesAsk_data()
    {
        QTest::addColumn<QString>("action"); // empty: no preference stored
        QTest::newRow("not set") << QString();
        QTest::newRow("ask") << "ask";
        QTest::newRow("other case") << "Event";
        QTest::newRow("upper case") << "DUE";
    }

    // Calls the handler directly with 14:30, which is stored as given. The menu lambda records
    // position and entries, triggers one entry and closes the menu, so that its event loop can
    // end.
    void otherValuesAsk()
    {
        QFETCH(QString, action);
        if (!action.isEmpty())
            setAction(action);
        QStringList entries;
        QPoint shownAt;
        ModalAnswers::onNext<QMenu>(m_window.get(), [&](QMenu* menu) {
            shownAt = menu->pos();
            for (QAction* entry : menu->actions()) {
                entries << entry->text();
                if (entry->text() == QLatin1String("Set due date"))
                    entry->trigger();
            }
            menu->close();
        });
        const QDateTime when = local(kToday, 14, 30);
        const QPoint at = m_day->mapToGlobal(QPoint(300, 120)); // room for the menu below
        TaskDropHandler::handleDrop(state(), QStringLiteral("row-1"), when, false, at, m_day);
        QVERIFY(entries.isEmpty()); // not yet: the view finishes its drop first
        // Polling runs the event loop, which is what lets the postponed menu open.
        QTRY_COMPARE(
            entries, QStringList({ "Create event from task", "Set start date", "Set due date" }));
        QCOMPARE(shownAt, at);
        const Task after = *m_fixture->stored(QStringLiteral("row-1"));
        QCOMPARE(*after.due_date, when);
        QVERIFY(!after.due_is_date_only);
        QCOMPARE(status(),
            QStringLiteral("Set due date for \"Write report\" to %1").arg(shortDateTime(when)));
    }

    // The menu's entry sets the date on the task as it is when chosen: a
    // pull that arrived while it was open stays; a task deleted meanwhile is
    // reported and left as it is.
    void menuWritesOnlyTheDate_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("renamed meanwhile") << false;
        QTest::newRow("deleted meanwhile") << true;
    }

    // Changes the store from inside the open menu, before the entry is triggered. Had the handler
    // kept the task it read at the drop, the new title and description would be overwritten.
    void menuWritesOnlyTheDate()
    {
        QFETCH(bool, deleted);
        ModalAnswers::onNext<QMenu>(m_window.get(), [&](QMenu* menu) {
            if (deleted) {
                // Removal marks the row and keeps it: stored() still finds it below, with
                // deleted_at set.
                QVERIFY(state()->tasks()->remove(QStringLiteral("row-1")));
            } else {
                Task pulled = *m_fixture->stored(QStringLiteral("row-1"));
                pulled.title = QStringLiteral("Write the quarterly report");
                pulled.description = QStringLiteral("Numbers for Q2 and Q3");
                QVERIFY(state()->tasks()->update(pulled));
            }
            for (QAction* entry : menu->actions()) {
                if (entry->text() == QLatin1String("Set start date"))
                    entry->trigger();
            }
            menu->close();
        });
        const QDateTime when = local(kToday, 14, 30);
        const QPoint at = m_day->mapToGlobal(QPoint(300, 120));
        TaskDropHandler::handleDrop(state(), QStringLiteral("row-1"), when, false, at, m_day);
        // handleDrop() returns before the menu opens, so the status message is the sign that the
        // choice was carried out.
        QTRY_VERIFY(!status().isEmpty());
        const Task after = *m_fixture->stored(QStringLiteral("row-1"));
        if (deleted) {
            QVERIFY(after.deleted_at.has_value());
            QVERIFY(!after.start_date);
            QCOMPARE(status(), QStringLiteral("\"Write report\" was deleted meanwhile."));
            return;
        }
        QCOMPARE(*after.start_date, when);
        QCOMPARE(after.title, QStringLiteral("Write the quarterly report"));
        QCOMPARE(after.description, QStringLiteral("Numbers for Q2 and Q3"));
        // The message names the task by its new title, which shows that the task was read again
        // after the menu choice.
        QCOMPARE(status(),
            QStringLiteral("Set start date for \"Write the quarterly report\" to %1")
                .arg(shortDateTime(when)));
    }

    // With no preference stored the drop would ask, but the view is deleted before the event loop
    // runs again. The wait gives a postponed menu the time to appear if it were still coming.
    void noMenuWhenTheViewIsGone()
    {
        auto* view = new QWidget(m_window.get());
        bool shown = false;
        ModalAnswers::onNext<QMenu>(m_window.get(), [&shown](QMenu* menu) {
            shown = true;
            menu->close();
        });
        TaskDropHandler::handleDrop(
            state(), QStringLiteral("row-1"), local(kToday, 9, 0), false, QPoint(10, 10), view);
        delete view;
        QTest::qWait(50);
        QVERIFY(!shown);
    }

    // For an all-day drop the noon passed in is discarded: the start becomes local midnight with
    // the date-only flag set, and the message shows a date without a time. No menu opens, so the
    // drop point can be null.
    void allDayStartIsTheDateAlone()
    {
        setAction(QStringLiteral("start"));
        TaskDropHandler::handleDrop(
            state(), QStringLiteral("row-1"), local(kToday, 12, 0), true, QPoint(), m_day);
        const Task after = *m_fixture->stored(QStringLiteral("row-1"));
        QCOMPARE(*after.start_date, local(kToday, 0, 0));
        QVERIFY(after.start_is_date_only);
        QCOMPARE(*after.due_date, dateOnly(kToday.addDays(3))); // left alone
        QCOMPARE(status(),
            QStringLiteral("Set start date for \"Write report\" to %1")
                .arg(QLocale::system().toString(kToday, QLocale::ShortFormat)));
    }

    // The end of an all-day event is exclusive: a one-day event on kToday is stored from 00:00
    // that day to 00:00 the day after.
    void allDayEventEndsAtTheNextMidnight()
    {
        setAction(QStringLiteral("event"));
        bool allDay = false;
        ModalAnswers::onNext<EventFormDialog>(m_window.get(), [&allDay](EventFormDialog* form) {
            allDay = field<QCheckBox>(form, "allDay")->isChecked();
            clickOk(form);
        });
        TaskDropHandler::handleDrop(
            state(), QStringLiteral("row-1"), local(kToday, 12, 0), true, QPoint(), m_day);
        QVERIFY(allDay);
        const QList<Event> linked
            = state()->events()->findByRelatedToUid(QStringLiteral("task-uid"));
        QCOMPARE(linked.size(), 1);
        QVERIFY(linked.first().is_all_day);
        QCOMPARE(linked.first().start_time, local(kToday, 0, 0));
        QCOMPARE(*linked.first().end_time, local(kToday.addDays(1), 0, 0));
    }

    void messagesNameTheTaskOrSayItFailed()
    {
        setAction(QStringLiteral("due"));
        Task untitled = *m_fixture->stored(QStringLiteral("row-1"));
        untitled.title.clear();
        QVERIFY(state()->tasks()->update(untitled));
        QVERIFY(dropAt1052());
        QVERIFY(status().startsWith(QStringLiteral("Set due date for \"Task\" to ")));

        // The trigger makes SQLite refuse any update of a task from here on, so it has to come
        // after the first drop, which must succeed. Preferences can still be written.
        QVERIFY(m_fixture->sql(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tasks "
                                              "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        // The preference is read at each drop, so the change takes effect on the same timeline
        // without rebuilding it.
        setAction(QStringLiteral("start"));
        // The drop is still accepted when the write fails; the failure shows in the status bar
        // instead.
        QVERIFY(dropAt1052());
        QCOMPARE(status(), QStringLiteral("Couldn't update task — see log."));
        QVERIFY(!m_fixture->stored(QStringLiteral("row-1"))->start_date);
    }

    void ignoredDrops_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QDateTime>("when");
        QTest::newRow("empty id") << QString() << local(kToday, 9, 0);
        QTest::newRow("invalid time") << "row-1" << QDateTime();
        QTest::newRow("no such task") << "gone" << local(kToday, 9, 0);
        QTest::newRow("a deleted task") << "deleted" << local(kToday, 9, 0);
    }

    // The "due" action would write at once, without a menu, so an unchanged due date and an empty
    // status bar prove that the drop was ignored.
    void ignoredDrops()
    {
        QFETCH(QString, id);
        QFETCH(QDateTime, when);
        Task deleted = TasksPaneFixture::task(
            QStringLiteral("deleted"), QStringLiteral("errands"), QStringLiteral("Deleted"));
        QVERIFY(m_fixture->store(deleted));
        QVERIFY(state()->tasks()->remove(deleted.id));
        setAction(QStringLiteral("due"));
        TaskDropHandler::handleDrop(state(), id, when, false, QPoint(), m_day);
        QCOMPARE(status(), QString());
        QCOMPARE(
            *m_fixture->stored(QStringLiteral("row-1"))->due_date, dateOnly(kToday.addDays(3)));
        QVERIFY(!m_fixture->stored(QStringLiteral("deleted"))->due_date);
    }
};

// QTEST_MAIN supplies the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTaskDrop)
#include "tst_taskdrop.moc"
