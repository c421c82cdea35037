/*
 * Runs the task form against a real repository and compares what OK stores with what the form
 * showed. A typical test inserts a task, opens the form on it, changes fields, presses OK through
 * pressOk() and reads the row back. pressOk() returns the title of the message box that came up,
 * or an empty string when the form was accepted. Each test gets its own fixture with three
 * calendars, two of which take tasks, and a pinned clock, so default due dates and completion
 * times can be compared exactly.
 */
#include "ical/ICalParser.h"
#include "storage/PreferencesRepository.h"
#include "storage/TaskRepository.h"
#include "ui/common/EditorFixture.h"
#include "ui/editors/DateTimePicker.h"
#include "ui/editors/TaskFormDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The day the clock is pinned to; the form's default due date falls on the day after.
const QDate kDay(2025, 6, 10);

// Collects the labels that would be visible if the dialog were shown, so it also works on dialogs
// that have not been. The "No reminders" placeholder is a label as well and appears in the result
// when the list is empty.
QStringList reminderTexts(QWidget* dialog)
{
    QStringList texts;
    for (QLabel* label : field<QWidget>(dialog, "reminderList")->findChildren<QLabel*>()) {
        if (label->isVisibleTo(dialog))
            texts << label->text();
    }
    return texts;
}

void addPreset(QWidget* dialog, const QString& text)
{
    auto* presets = field<QComboBox>(dialog, "reminderPreset");
    // The text has to match a preset exactly: findText gives -1 otherwise, which clears the
    // selection.
    presets->setCurrentIndex(presets->findText(text));
    QTest::mouseClick(field<QPushButton>(dialog, "addReminder"), Qt::LeftButton);
    // Delivers pending events, so that a caller reading the list next sees it after the click has
    // taken effect.
    QCoreApplication::processEvents();
}

// Builds a task as if it had been synchronised before, with etag, href and sequence 2. The id and
// uid are fixed, so a second task in the same test must be given its own. No due date and no
// reminders are set.
Task storedTask(const QString& calendarId, const QString& title)
{
    Task task;
    task.id = QStringLiteral("task-1");
    task.uid = QStringLiteral("task-uid-1");
    task.calendar_id = calendarId;
    task.title = title;
    task.sequence = 2;
    task.created = QDateTime(QDate(2025, 1, 2), QTime(9, 0), Qt::UTC);
    task.etag = QStringLiteral("\"e1\"");
    task.href = QStringLiteral("/tasks/task-1.ics");
    task.color = QStringLiteral("#33b679");
    task.sort_order = 20000;
    // Serialized after the other fields so that the text includes them. Fields a test changes
    // later are not in this text.
    task.raw_icalendar = ICalParser::serializeTaskToVCalendar(task);
    return task;
}

} // namespace

class TestTaskFormDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row, unlike initTestCase. The tests need that: they
    // reuse the id "task-1", delete calendars and install a trigger.
    void init()
    {
        m_fixture = std::make_unique<EditorFixture>();
        QVERIFY(m_fixture->start());
        // Leaves just the calendars added below, so the counts and positions in the calendar box
        // are known.
        QVERIFY(m_fixture->removeSeededCalendar());
        // The account comes first because the calendars refer to its id.
        QVERIFY(m_fixture->addAccount(
            QStringLiteral("acc"), QStringLiteral("Work"), AccountType::CalDAV));
        QVERIFY(m_fixture->addCalendar({ QStringLiteral("cal-a"), QStringLiteral("acc"),
            QStringLiteral("Errands"), QStringLiteral("#f6bf26") }));
        QVERIFY(m_fixture->addCalendar({ QStringLiteral("cal-b"), QStringLiteral("acc"),
            QStringLiteral("Projects"), QStringLiteral("#8e24aa") }));
        // The last argument switches tasks off for this calendar. It stands for one the form must
        // not offer.
        QVERIFY(m_fixture->addCalendar(
            { QStringLiteral("cal-events"), QStringLiteral("acc"), QStringLiteral("Meetings"),
                QStringLiteral("#000000"), true, false, false, /*tasks*/ false }));
        // The odd 35 seconds show that the form cuts its default due time to the minute.
        fixLocalNow(kDay, QTime(11, 20, 35));
    }

    void cleanup() { m_fixture.reset(); }

    void offersOnlyCalendarsThatTakeTasks()
    {
        TaskFormDialog dialog(m_fixture->state.get());
        auto* calendars = field<QComboBox>(&dialog, "calendar");
        // Two of the three calendars are listed; "Meetings" is missing because it takes no tasks.
        QCOMPARE(calendars->count(), 2);
        QCOMPARE(calendars->itemText(0), QStringLiteral("Work / Errands"));
        QCOMPARE(calendars->itemText(1), QStringLiteral("Work / Projects"));
        // The due field is disabled until its box is ticked, but already holds a value: one day
        // after now, 11:20:35 becoming 11:20.
        QVERIFY(!field<DateTimePicker>(&dialog, "due")->isEnabled());
        QCOMPARE(field<DateTimePicker>(&dialog, "due")->dateTime(), local(kDay.addDays(1), 11, 20));
        QCOMPARE(reminderTexts(&dialog), QStringList { QStringLiteral("No reminders") });
    }

    void validation_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("taskCalendars");
        QTest::addColumn<QString>("boxTitle");
        // No calendar takes tasks in this row either, so it also shows that the title is checked
        // before the calendar.
        QTest::newRow("blank title") << "   " << false << "Title required";
        QTest::newRow("no calendar takes tasks") << "Buy milk" << false << "No calendars";
    }

    void validation()
    {
        QFETCH(QString, title);
        QFETCH(bool, taskCalendars);
        QFETCH(QString, boxTitle);
        // Done before the form is built, so that it finds "cal-events" as the sole calendar.
        if (!taskCalendars)
            QVERIFY(
                m_fixture->sql(QStringLiteral("DELETE FROM calendars WHERE id != 'cal-events'")));
        TaskFormDialog dialog(m_fixture->state.get());
        field<QLineEdit>(&dialog, "title")->setText(title);
        QCOMPARE(pressOk(&dialog), boxTitle);
        // The form was not accepted: result() still has its initial value, which equals Rejected.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void newTaskIsStored()
    {
        // Set before the form is built, which picks its calendar from it. "cal-b" is second in the
        // list, so the check below cannot pass by the first entry being selected anyway.
        m_fixture->state->preferences()->set(
            QStringLiteral("ui/defaultTaskCalendarId"), QStringLiteral("cal-b"));
        TaskFormDialog dialog(m_fixture->state.get());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Task"));
        QCOMPARE(field<QComboBox>(&dialog, "calendar")->currentData().toString(),
            QStringLiteral("cal-b"));
        field<QLineEdit>(&dialog, "title")->setText(QStringLiteral("  Renew passport  "));
        clickIndicator(field<QCheckBox>(&dialog, "hasDue"));
        QVERIFY(field<DateTimePicker>(&dialog, "due")->isEnabled());
        // The same preset twice gives one reminder. The list is ordered by lead time, so 10
        // minutes comes before 1 hour although it was added last.
        addPreset(&dialog, QStringLiteral("1 hour before"));
        addPreset(&dialog, QStringLiteral("1 hour before"));
        addPreset(&dialog, QStringLiteral("10 minutes before"));
        QCOMPARE(reminderTexts(&dialog),
            (QStringList { QStringLiteral("10 minutes before"), QStringLiteral("1 hour before") }));
        // Entries are trimmed and empty ones dropped: " Work,, Home ," gives Work and Home.
        field<QLineEdit>(&dialog, "categories")->setText(QStringLiteral(" Work,, Home ,"));
        auto* priority = field<QComboBox>(&dialog, "priority");
        priority->setCurrentIndex(priority->findText(QStringLiteral("● Medium")));
        QCOMPARE(pressOk(&dialog), QString());

        const QList<Task> tasks = m_fixture->state->tasks()->getByCalendar(QStringLiteral("cal-b"));
        QCOMPARE(tasks.size(), 1);
        const Task& task = tasks.first();
        QCOMPARE(task.title, QStringLiteral("Renew passport"));
        // A new task uses one identifier as both id and uid.
        QCOMPARE(task.uid, task.id);
        QCOMPARE(task.sequence, 0);
        QCOMPARE(task.sync_status, QStringLiteral("pending"));
        QCOMPARE(task.categories, (QStringList { QStringLiteral("Work"), QStringLiteral("Home") }));
        QCOMPARE(task.priority, 5);
        QCOMPARE(*task.due_date, local(kDay.addDays(1), 11, 20));
        QVERIFY(!task.due_is_date_only);
        QVERIFY(!task.start_is_date_only);
        QVERIFY(!task.start_date);
        QCOMPARE(task.reminders.size(), 2);
        QCOMPARE(task.reminders.at(0).minutes_before, 10);
        QCOMPARE(task.reminders.at(1).minutes_before, 60);
        // Parses the stored iCalendar text back to see that it agrees with the columns. value(0)
        // gives a default task when parsing yields nothing, so the comparison fails instead of
        // reading past the end.
        const QList<Task> text = ICalParser::parseTasks(task.raw_icalendar);
        QCOMPARE(text.value(0).uid, task.uid);
        QCOMPARE(text.value(0).title, task.title);
        // Saving also records the calendar as the last used one.
        QCOMPARE(m_fixture->state->preferences()->get(QStringLiteral("ui/lastUsedTaskCalendarId")),
            std::optional<QString>(QStringLiteral("cal-b")));
    }

    void priorityBuckets_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("saved");
        // The form knows four levels, saved as 0, 1, 5 and 9. Stored values between them are moved
        // to their level on saving, even if the user touches nothing: 2 is shown as High and
        // becomes 1. The rows 3 and 4 mark the border between High and Medium.
        QTest::newRow("negative") << -3 << "— None" << 0;
        QTest::newRow("none") << 0 << "— None" << 0;
        QTest::newRow("high") << 2 << "● High" << 1;
        QTest::newRow("top of high") << 3 << "● High" << 1;
        QTest::newRow("medium") << 4 << "● Medium" << 5;
        QTest::newRow("low") << 7 << "● Low" << 9;
    }

    void priorityBuckets()
    {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, saved);
        Task task = storedTask(QStringLiteral("cal-a"), QStringLiteral("Sort mail"));
        task.priority = stored;
        QVERIFY(m_fixture->state->tasks()->insert(task));
        TaskFormDialog dialog(m_fixture->state.get(), task);
        QCOMPARE(field<QComboBox>(&dialog, "priority")->currentText(), shown);
        QCOMPARE(pressOk(&dialog), QString());
        QCOMPARE(m_fixture->state->tasks()->getById(task.id)->priority, saved);
    }

    void reminderLabels_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("label");
        QTest::newRow("at due time") << 0 << "At due time";
        QTest::newRow("minutes") << 45 << "45 minutes before";
        // Labels use the largest unit that fits and round down: 90 minutes is 1 hour, 150 is 2
        // hours, and 2000 is 1 day of 1440 minutes.
        QTest::newRow("an hour and a half") << 90 << "1 hour before";
        QTest::newRow("two and a half hours") << 150 << "2 hours before";
        QTest::newRow("a day and more") << 2000 << "1 day before";
        QTest::newRow("days") << 4320 << "3 days before";
    }

    void reminderLabels()
    {
        QFETCH(int, minutes);
        QFETCH(QString, label);
        Task task = storedTask(QStringLiteral("cal-a"), QStringLiteral("Call"));
        Reminder reminder;
        reminder.minutes_before = minutes;
        task.reminders = { reminder };
        // The task is not inserted: the labels come from the object handed to the form, and
        // nothing is saved here.
        TaskFormDialog dialog(m_fixture->state.get(), task);
        QCOMPARE(reminderTexts(&dialog), QStringList { label });
    }

    void newReminderMode()
    {
        TaskFormDialog dialog(m_fixture->state.get());
        dialog.setNewItemType(QStringLiteral("reminder"));
        dialog.show();
        // The window has to be shown for the visibility checks below to mean something, as
        // isVisible() is false for any child of a hidden window.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Reminder"));
        // The caption has no name to look it up by, so it is reached through the form row of its
        // field.
        auto* form = dialog.findChild<QFormLayout*>();
        QCOMPARE(qobject_cast<QLabel*>(form->labelForField(field<QLineEdit>(&dialog, "categories")))
                     ->text(),
            QStringLiteral("Tags"));
        QVERIFY(!field<QComboBox>(&dialog, "priority")->isVisible());
        QVERIFY(!field<QCheckBox>(&dialog, "completed")->isVisible());
        QVERIFY(!field<QCheckBox>(&dialog, "hasDue")->isVisible());
        QVERIFY(!field<QComboBox>(&dialog, "reminderPreset")->isVisible());
        // The due box is hidden in this mode, so the due field is enabled without it.
        QVERIFY(field<DateTimePicker>(&dialog, "due")->isEnabled());
        field<QLineEdit>(&dialog, "title")->setText(QStringLiteral("Take the bins out"));
        QCOMPARE(pressOk(&dialog), QString());
        const Task saved
            = m_fixture->state->tasks()->getByCalendar(QStringLiteral("cal-a")).value(0);
        QCOMPARE(saved.item_type, QStringLiteral("reminder"));
        QVERIFY(!saved.due_is_date_only);
        QCOMPARE(*saved.due_date, local(kDay.addDays(1), 11, 20));
        // The preset box is hidden, yet one reminder at the due time is stored, which makes the
        // saved item fire.
        QCOMPARE(saved.reminders.size(), 1);
        QCOMPARE(saved.reminders.first().minutes_before, 0);
        QCOMPARE(saved.priority, 0);
        QVERIFY(!saved.start_date);
    }

    void editedReminderWithoutAlarmGetsOne()
    {
        Task task = storedTask(QStringLiteral("cal-a"), QStringLiteral("Water plants"));
        task.item_type = QStringLiteral("reminder");
        QVERIFY(m_fixture->state->tasks()->insert(task));
        // The stored item has neither a due date nor a reminder. Saving fills in both: the due
        // date the form proposes and one reminder at that time.
        TaskFormDialog dialog(m_fixture->state.get(), task);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Reminder"));
        dialog.setNewItemType(QStringLiteral("task")); // no effect on an edit
        QCOMPARE(pressOk(&dialog), QString());
        const Task saved = *m_fixture->state->tasks()->getById(task.id);
        QCOMPARE(saved.item_type, QStringLiteral("reminder"));
        QCOMPARE(*saved.due_date, local(kDay.addDays(1), 11, 20));
        QCOMPARE(saved.reminders.size(), 1);
        QCOMPARE(saved.reminders.first().minutes_before, 0);
    }

    void editKeepsWhatTheFormDoesNotShow()
    {
        Task task = storedTask(QStringLiteral("cal-a"), QStringLiteral("Plan trip"));
        task.parent_task_uid = QStringLiteral("parent-uid");
        // A due date without a time is stored as midnight plus the date-only flag.
        task.due_date = local(kDay, 0, 0);
        task.due_is_date_only = true;
        QVERIFY(m_fixture->state->tasks()->insert(task));
        TaskFormDialog dialog(m_fixture->state.get(), task);
        QVERIFY(field<DateTimePicker>(&dialog, "due")->isDateOnly());
        field<QLineEdit>(&dialog, "title")->setText(QStringLiteral("Plan the trip"));
        QCOMPARE(pressOk(&dialog), QString());
        const Task saved = *m_fixture->state->tasks()->getById(task.id);
        QCOMPARE(saved.title, QStringLiteral("Plan the trip"));
        // From here on come fields the form has no control for, or that were left alone. They have
        // to survive the save; etag and href stay because the task remains in its calendar.
        QCOMPARE(saved.uid, task.uid);
        QCOMPARE(saved.created, task.created);
        QCOMPARE(saved.parent_task_uid, task.parent_task_uid);
        QCOMPARE(saved.item_type, task.item_type);
        QCOMPARE(saved.sort_order, task.sort_order);
        QCOMPARE(saved.color, task.color);
        QCOMPARE(saved.etag, task.etag);
        QCOMPARE(saved.href, task.href);
        // One save raises the sequence by one, from the 2 set in storedTask().
        QCOMPARE(saved.sequence, 3);
        QVERIFY(saved.due_is_date_only);
        QCOMPARE(saved.due_date->date(), kDay);
    }

    void statusFollowsTheCompletedBox_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("tick"); // toggle the box
        QTest::addColumn<QString>("savedStatus");
        QTest::addColumn<int>("savedPercent");
        QTest::addColumn<bool>("keepsCompletedDate");
        QTest::newRow("completed stays")
            << "completed" << 100 << false << "completed" << 100 << true;
        // Unticking resets the percentage to 0 and drops the completion date.
        QTest::newRow("completed unticked")
            << "completed" << 100 << true << "needs-action" << 0 << false;
        // The box has no state for "in-process" or "cancelled". As long as it is not toggled,
        // status and percentage are kept as stored.
        QTest::newRow("in process kept")
            << "in-process" << 40 << false << "in-process" << 40 << false;
        QTest::newRow("cancelled kept") << "cancelled" << 0 << false << "cancelled" << 0 << false;
        // Ticking sets 100 percent and a new completion date.
        QTest::newRow("in process ticked")
            << "in-process" << 40 << true << "completed" << 100 << false;
    }

    void statusFollowsTheCompletedBox()
    {
        QFETCH(QString, status);
        QFETCH(int, percent);
        QFETCH(bool, tick);
        QFETCH(QString, savedStatus);
        QFETCH(int, savedPercent);
        QFETCH(bool, keepsCompletedDate);
        Task task = storedTask(QStringLiteral("cal-a"), QStringLiteral("Report"));
        task.status = status;
        task.percent_complete = percent;
        const QDateTime completedAt(QDate(2025, 5, 1), QTime(8, 0), Qt::UTC);
        // Well before the pinned time, so a date that was kept can be told from one set on saving.
        if (status == QLatin1String("completed"))
            task.completed_date = completedAt;
        task.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
        task.due_date = local(kDay, 9, 0);
        task.due_is_date_only = false;
        QVERIFY(m_fixture->state->tasks()->insert(task));
        TaskFormDialog dialog(m_fixture->state.get(), task);
        dialog.show();
        if (tick)
            clickIndicator(field<QCheckBox>(&dialog, "completed"));
        QCOMPARE(pressOk(&dialog), QString());
        const Task saved = *m_fixture->state->tasks()->getById(task.id);
        QCOMPARE(saved.status, savedStatus);
        QCOMPARE(saved.percent_complete, savedPercent);
        if (keepsCompletedDate)
            QCOMPARE(*saved.completed_date, completedAt);
        // An exact comparison works because init() pinned the clock.
        if (savedStatus == QLatin1String("completed") && !keepsCompletedDate)
            QCOMPARE(*saved.completed_date, Clock::now());
        if (savedStatus == QLatin1String("needs-action"))
            QVERIFY(!saved.completed_date);
        // Completing from the form does not roll a repeating task on.
        QCOMPARE(*saved.due_date, local(kDay, 9, 0));
    }

    void remindersKeepTheirStateWhileTheDueDateStays()
    {
        Task task = storedTask(QStringLiteral("cal-a"), QStringLiteral("Pay rent"));
        task.due_date = local(kDay, 9, 0);
        task.due_is_date_only = false;
        Reminder fired;
        fired.minutes_before = 60;
        // The reminder counts as already dealt with; whether that survives depends on the due
        // date.
        fired.acknowledged = true;
        task.reminders = { fired };
        QVERIFY(m_fixture->state->tasks()->insert(task));
        // Read back so that the reminder ids compared below are those held by the database.
        const Task stored = *m_fixture->state->tasks()->getById(task.id);

        TaskFormDialog dialog(m_fixture->state.get(), stored);
        // Changes something other than the due date, so the reminder keeps both its id and its
        // acknowledged state.
        field<QPlainTextEdit>(&dialog, "notes")->setPlainText(QStringLiteral("IBAN in the folder"));
        QCOMPARE(pressOk(&dialog), QString());
        const Task kept = *m_fixture->state->tasks()->getById(task.id);
        QCOMPARE(kept.reminders.size(), 1);
        QCOMPARE(kept.reminders.first().id, stored.reminders.first().id);
        QVERIFY(kept.reminders.first().acknowledged);

        // Opened on the row as just saved, not on the older copy.
        TaskFormDialog later(m_fixture->state.get(), kept);
        field<DateTimePicker>(&later, "due")->setDateTime(local(kDay.addDays(7), 9, 0));
        QCOMPARE(pressOk(&later), QString());
        const Task rearmed = *m_fixture->state->tasks()->getById(task.id);
        // With the due date a week later the reminder has to fire again, so it is replaced: a new
        // id, not acknowledged.
        QVERIFY(!rearmed.reminders.first().acknowledged);
        QVERIFY(rearmed.reminders.first().id != stored.reminders.first().id);
    }

    void subtaskStaysInItsParentsCalendar()
    {
        Task parent = storedTask(QStringLiteral("cal-b"), QStringLiteral("Move house"));
        QVERIFY(m_fixture->state->tasks()->insert(parent));
        TaskFormDialog dialog(m_fixture->state.get());
        dialog.setParentTaskUid(parent.uid);
        // For a subtask the calendar is not just selected: the box is narrowed to this single
        // entry and disabled.
        dialog.setInitialCalendarId(parent.calendar_id);
        auto* calendars = field<QComboBox>(&dialog, "calendar");
        QVERIFY(!calendars->isEnabled());
        QCOMPARE(
            calendars->toolTip(), QStringLiteral("Subtasks stay in their parent task's calendar."));
        QCOMPARE(calendars->count(), 1);
        QCOMPARE(calendars->currentData().toString(), QStringLiteral("cal-b"));
        field<QLineEdit>(&dialog, "title")->setText(QStringLiteral("Book the van"));
        QCOMPARE(pressOk(&dialog), QString());
        const QList<Task> tasks = m_fixture->state->tasks()->getByCalendar(QStringLiteral("cal-b"));
        QCOMPARE(tasks.size(), 2);
        // Picks the subtask by uid, so the order in which the repository returns the rows does not
        // matter.
        const Task& child = tasks.at(0).uid == parent.uid ? tasks.at(1) : tasks.at(0);
        QCOMPARE(child.parent_task_uid, parent.uid);
        QCOMPARE(child.item_type, QStringLiteral("task"));
    }

    void calendarChangeMovesTheTaskAndItsSubtasks()
    {
        Task parent = storedTask(QStringLiteral("cal-a"), QStringLiteral("Garden"));
        Reminder reminder;
        reminder.minutes_before = 30;
        parent.reminders = { reminder };
        parent.due_date = local(kDay, 18, 0);
        parent.due_is_date_only = false;
        QVERIFY(m_fixture->state->tasks()->insert(parent));
        Task child = storedTask(QStringLiteral("cal-a"), QStringLiteral("Buy seeds"));
        // storedTask() gives fixed identifiers, so both are replaced. The iCalendar text still
        // carries the parent's uid at this point, which gives the later check of the text
        // something to catch.
        child.id = QStringLiteral("task-2");
        child.uid = QStringLiteral("task-uid-2");
        child.parent_task_uid = parent.uid;
        QVERIFY(m_fixture->state->tasks()->insert(child));
        Task grandchild = child;
        grandchild.id = QStringLiteral("task-3");
        grandchild.uid = QStringLiteral("task-uid-3");
        grandchild.title = QStringLiteral("Compare prices");
        // Attached to the child, not the parent, so the move has to follow more than one level.
        grandchild.parent_task_uid = child.uid;
        QVERIFY(m_fixture->state->tasks()->insert(grandchild));

        TaskFormDialog dialog(
            m_fixture->state.get(), *m_fixture->state->tasks()->getById(parent.id));
        auto* calendars = field<QComboBox>(&dialog, "calendar");
        calendars->setCurrentIndex(calendars->findData(QStringLiteral("cal-b")));
        QCOMPARE(pressOk(&dialog), QString());

        // A move leaves the old rows in place, marked as deleted and still in their former
        // calendar. getById() finds them, while getByCalendar() leaves them out.
        for (const QString& id : { parent.id, child.id, grandchild.id }) {
            const Task old = *m_fixture->state->tasks()->getById(id);
            QVERIFY2(old.deleted_at.has_value(), qPrintable(id));
            QCOMPARE(old.calendar_id, QStringLiteral("cal-a"));
        }
        QVERIFY(m_fixture->state->tasks()->getByCalendar(QStringLiteral("cal-a")).isEmpty());
        const QList<Task> moved = m_fixture->state->tasks()->getByCalendar(QStringLiteral("cal-b"));
        QCOMPARE(moved.size(), 3);
        QStringList uids;
        for (const Task& task : moved) {
            uids << task.uid;
            // The copies are new rows with new ids but the same uids.
            QVERIFY(task.id != parent.id && task.id != child.id && task.id != grandchild.id);
            // The copy carries no href or etag: those belonged to the item in the old calendar.
            QVERIFY(task.href.isEmpty() && task.etag.isEmpty());
            QCOMPARE(task.sync_status, QStringLiteral("pending"));
            // Holds for the subtasks only if their text was written anew, as it was built with
            // another uid.
            QCOMPARE(ICalParser::parseTasks(task.raw_icalendar).value(0).uid, task.uid);
            if (task.uid == parent.uid)
                QCOMPARE(task.reminders.size(), 1);
        }
        // Sorted because the row order is not part of the test; the expected list is already in
        // ascending order.
        uids.sort();
        QCOMPARE(uids, (QStringList { parent.uid, child.uid, grandchild.uid }));
        // Parent links go by uid, and the uids did not change, so the hierarchy is intact in the
        // new calendar.
        QCOMPARE(m_fixture->state->tasks()->findByUid(child.uid)->parent_task_uid, parent.uid);
    }

    void failedMoveLeavesEveryTask()
    {
        Task parent = storedTask(QStringLiteral("cal-a"), QStringLiteral("Garden"));
        QVERIFY(m_fixture->state->tasks()->insert(parent));
        Task child = storedTask(QStringLiteral("cal-a"), QStringLiteral("Buy seeds"));
        child.id = QStringLiteral("task-2");
        child.uid = QStringLiteral("task-uid-2");
        child.parent_task_uid = parent.uid;
        // Inserted before the trigger below exists, which would refuse this row as well.
        QVERIFY(m_fixture->state->tasks()->insert(child));
        // The subtask's copy is refused, after the parent's went in.
        QVERIFY(m_fixture->sql(QStringLiteral(
            "CREATE TEMP TRIGGER refuse_child BEFORE INSERT ON tasks WHEN NEW.uid = 'task-uid-2' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));

        TaskFormDialog dialog(
            m_fixture->state.get(), *m_fixture->state->tasks()->getById(parent.id));
        dialog.show();
        auto* calendars = field<QComboBox>(&dialog, "calendar");
        calendars->setCurrentIndex(calendars->findData(QStringLiteral("cal-b")));
        QCOMPARE(pressOk(&dialog), QStringLiteral("Database Error"));
        // After a failed save the form stays open with its contents.
        QVERIFY(dialog.isVisible());
        // Both tasks are still live in the old calendar and the new one is empty, so the parent's
        // copy did not remain. The move is stored as a whole or not at all.
        QCOMPARE(m_fixture->state->tasks()->getByCalendar(QStringLiteral("cal-a")).size(), 2);
        QVERIFY(m_fixture->state->tasks()->getByCalendar(QStringLiteral("cal-b")).isEmpty());
        // The raised sequence is undone too.
        QCOMPARE(m_fixture->state->tasks()->getById(parent.id)->sequence, 2);
    }

    void taskOfAnUnofferedCalendarMovesToTheShownOne()
    {
        Task task = storedTask(QStringLiteral("cal-events"), QStringLiteral("Stray"));
        QVERIFY(m_fixture->state->tasks()->insert(task));
        TaskFormDialog dialog(m_fixture->state.get(), task);
        // The task's own calendar is not offered, so the first one that takes tasks is selected.
        // Pressing OK without touching the box therefore moves the task.
        QCOMPARE(field<QComboBox>(&dialog, "calendar")->currentData().toString(),
            QStringLiteral("cal-a"));
        QCOMPARE(pressOk(&dialog), QString());
        const QList<Task> moved = m_fixture->state->tasks()->getByCalendar(QStringLiteral("cal-a"));
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().uid, task.uid);
    }

    void prefillsOfANewForm()
    {
        TaskFormDialog dialog(m_fixture->state.get());
        dialog.setInitialTitle(QStringLiteral("Dentist"));
        dialog.setInitialDueDate(local(kDay, 15, 30));
        dialog.setInitialCategories({ QStringLiteral("Health"), QStringLiteral("Me") });
        dialog.setInitialCalendarId(QStringLiteral("cal-b"));
        QCOMPARE(field<QLineEdit>(&dialog, "title")->text(), QStringLiteral("Dentist"));
        // Setting an initial due date also ticks the box, which is off in a plain new form.
        QVERIFY(field<QCheckBox>(&dialog, "hasDue")->isChecked());
        QCOMPARE(field<DateTimePicker>(&dialog, "due")->dateTime(), local(kDay, 15, 30));
        // Categories are joined with a comma and a space, a form that is split and trimmed again
        // on saving.
        QCOMPARE(field<QLineEdit>(&dialog, "categories")->text(), QStringLiteral("Health, Me"));
        QCOMPARE(field<QComboBox>(&dialog, "calendar")->currentData().toString(),
            QStringLiteral("cal-b"));
    }

    void screenshots()
    {
        Task task
            = storedTask(QStringLiteral("cal-a"), QStringLiteral("Prepare the quarterly report"));
        // Fills many of the form's fields, so the picture shows them in use. The task is not
        // inserted, as OK is not pressed.
        task.due_date = local(kDay, 17, 0);
        task.due_is_date_only = false;
        task.priority = 1;
        task.categories = { QStringLiteral("Work"), QStringLiteral("Finance") };
        task.description = QStringLiteral("Numbers from the sheet, charts from last time.");
        task.recurrence_rule = QStringLiteral("FREQ=MONTHLY;BYDAY=-1FR");
        Reminder hour;
        hour.minutes_before = 60;
        Reminder day;
        // A full day, 24 times 60 minutes.
        day.minutes_before = 1440;
        task.reminders = { hour, day };
        TaskFormDialog edit(m_fixture->state.get(), task);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QVERIFY(
            saveScreenshots(m_fixture->state->theme(), &edit, QStringLiteral("task-form-edit")));

        TaskFormDialog reminder(m_fixture->state.get());
        // Set before show(), so the picture has the reduced reminder layout from the start.
        reminder.setNewItemType(QStringLiteral("reminder"));
        reminder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reminder));
        QVERIFY(saveScreenshots(
            m_fixture->state->theme(), &reminder, QStringLiteral("task-form-reminder")));
    }

private:
    // Replaced for each test by init() and cleanup(). Dialogs hold a pointer into its state, so
    // they are locals that end before it does.
    std::unique_ptr<EditorFixture> m_fixture;
};

QTEST_MAIN(TestTaskFormDialog)
#include "tst_taskformdialog.moc"
