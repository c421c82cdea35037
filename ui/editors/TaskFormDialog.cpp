/*
 * Creates or edits one task, or a reminder, which is a task shown with fewer fields. A constructor
 * builds the widgets, fills the calendar box and, for a given task, copies its values into the
 * controls; setters can then seed a new one. The controls hold most of the input, while the rule,
 * the repeat mode and the reminder minutes live in members shown through refreshRecurrenceButton()
 * and rebuildRemindersUi(). On OK, onAccept() checks the input, reads the stored row again, lets
 * buildRecord() merge the form into it and hands the result to write().
 */
#include "ui/editors/TaskFormDialog.h"

#include "app/AppState.h"
#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/KeptReminders.h"
#include "model/RruleFormat.h"
#include "storage/CalendarRepository.h"
#include "storage/TaskRepository.h"
#include "theme/Theme.h"
#include "ui/common/CalendarChoice.h"
#include "ui/editors/DateTimePicker.h"
#include "ui/editors/DefaultCalendar.h"
#include "ui/editors/EditorFrame.h"
#include "ui/editors/RecurrenceEditDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kPriorityNone = 0;
constexpr int kPriorityHigh = 1;
constexpr int kPriorityMedium = 5;
constexpr int kPriorityLow = 9;
constexpr int kDialogWidth = 480;
constexpr int kRemoveButtonWidth = 28;
const QString kReminderType = QStringLiteral("reminder");

// Folds a priority number into one of the four values the priority box offers, so that findData()
// in prefillFromExisting() has a match for it: 0 gives 0, 2 gives 1, 4 gives 5 and 8 gives 9.
int priorityToBucket(int priority)
{
    if (priority < 1)
        return kPriorityNone;
    if (priority <= 3)
        return kPriorityHigh;
    if (priority <= 6)
        return kPriorityMedium;
    return kPriorityLow;
}

// The current local time to the minute: a picker shows no seconds.
QDateTime nowToTheMinute()
{
    QDateTime now = Clock::now().toLocalTime();
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    return now;
}

// Tells buildRecord() whether the edit left the due date as it was. A missing and an invalid date
// both count as unset, and two unset dates match; the date-only flag has to agree too, so turning
// a timed task into an all-day one counts as a change.
bool sameDue(const Task& a, const Task& b)
{
    const bool aSet = a.due_date && a.due_date->isValid();
    const bool bSet = b.due_date && b.due_date->isValid();
    return aSet == bSet && (!aSet || *a.due_date == *b.due_date)
        && a.due_is_date_only == b.due_is_date_only;
}

// Picks the statuses the Completed box has no way to show: such a task opens unticked, and without
// this test an untouched save would turn it into NeedsAction.
bool keepsOwnStatus(const Task& task)
{
    return task.status == QLatin1String(TaskStatus::InProcess) || task.isCancelled();
}

// A row of a check box and its picker.
QWidget* pickerRow(QCheckBox* check, DateTimePicker* picker, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    check->setParent(row);
    picker->setParent(row);
    layout->addWidget(check);
    layout->addWidget(picker, 1);
    return row;
}

} // namespace

TaskFormDialog::TaskFormDialog(AppState* state, QWidget* parent) : QDialog(parent), m_state(state)
{
    setUp(tr("New Task"));
}

// m_existing is set before setUp() runs, because buildLayout() picks its editing texts from it.
// Prefilling needs the widgets and the filled calendar box, and reminder mode comes last since it
// alters rows and texts that already exist.
TaskFormDialog::TaskFormDialog(AppState* state, const Task& task, QWidget* parent)
    : QDialog(parent), m_state(state), m_existing(task)
{
    setUp(tr("Edit Task"));
    prefillFromExisting();
    if (task.item_type == kReminderType)
        applyReminderMode();
}

void TaskFormDialog::setUp(const QString& windowTitle)
{
    EditorFrame::closeCards(m_state);
    setWindowTitle(windowTitle);
    setModal(true);
    buildLayout();
    populateCalendars();
}

void TaskFormDialog::buildLayout()
{
    const bool editing = m_existing.has_value();
    QVBoxLayout* layout = EditorFrame::column(this);
    m_header = EditorFrame::heading(editing ? tr("Edit task") : tr("New task"), this);
    layout->addWidget(m_header);
    m_subtitle
        = EditorFrame::hint(editing ? tr("Update the task and save to apply.")
                                    : tr("Drop a quick to-do; due date and priority are optional."),
            this);
    layout->addWidget(m_subtitle);
    layout->addSpacing(8);

    m_form = EditorFrame::form();
    layout->addLayout(m_form);

    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setPlaceholderText(tr("Buy birthday gift, prep Q1 report…"));
    m_form->addRow(tr("&Title"), m_title);

    m_calendar = new QComboBox(this);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_form->addRow(tr("&Calendar"), m_calendar);

    const Qt::DayOfWeek firstDay = m_state ? m_state->firstDayOfWeek() : Qt::Monday;
    m_hasStart = new QCheckBox(tr("Set start date"));
    m_hasStart->setObjectName(QStringLiteral("hasStart"));
    m_start = new DateTimePicker(firstDay);
    m_start->setObjectName(QStringLiteral("start"));
    m_start->setDateTime(nowToTheMinute());
    m_start->setEnabled(false);
    m_startRow = pickerRow(m_hasStart, m_start, this);
    connect(m_hasStart, &QCheckBox::toggled, this, &TaskFormDialog::onStartToggled);
    m_form->addRow(tr("&Starts"), m_startRow);

    m_hasDue = new QCheckBox(tr("Set due date"));
    m_hasDue->setObjectName(QStringLiteral("hasDue"));
    m_due = new DateTimePicker(firstDay);
    m_due->setObjectName(QStringLiteral("due"));
    m_due->setDateTime(nowToTheMinute().addDays(1));
    m_due->setEnabled(false);
    m_dueRow = pickerRow(m_hasDue, m_due, this);
    connect(m_hasDue, &QCheckBox::toggled, this, &TaskFormDialog::onDueToggled);
    m_form->addRow(tr("&Due"), m_dueRow);

    m_remindersField = buildRemindersField();
    m_form->addRow(tr("Re&minders"), m_remindersField);

    m_repeat = new QPushButton(tr("Does not repeat"), this);
    m_repeat->setObjectName(QStringLiteral("repeat"));
    m_repeat->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px;"));
    connect(m_repeat, &QPushButton::clicked, this, &TaskFormDialog::onEditRecurrence);
    m_form->addRow(tr("&Repeat"), m_repeat);

    m_repeatFrom = new QComboBox(this);
    m_repeatFrom->setObjectName(QStringLiteral("repeatFrom"));
    m_repeatFrom->addItem(tr("Due date"), QStringLiteral("fromDueDate"));
    m_repeatFrom->addItem(tr("Completion date"), QStringLiteral("fromCompletionDate"));
    m_repeatFrom->setToolTip(tr("Due date: next due = current due + interval.\nCompletion date: "
                                "next due = today + interval."));
    m_repeatFrom->setEnabled(false);
    // Connected after the two items are added, so the selection that addItem() makes in an empty
    // box does not write m_repeatMode. From here on the member follows the box.
    connect(m_repeatFrom, &QComboBox::currentIndexChanged, this,
        [this] { m_repeatMode = m_repeatFrom->currentData().toString(); });
    m_form->addRow(tr("Repeats &from"), m_repeatFrom);

    m_priority = new QComboBox(this);
    m_priority->setObjectName(QStringLiteral("priority"));
    m_priority->addItem(tr("— None"), kPriorityNone);
    m_priority->addItem(tr("● High"), kPriorityHigh);
    m_priority->addItem(tr("● Medium"), kPriorityMedium);
    m_priority->addItem(tr("● Low"), kPriorityLow);
    m_form->addRow(tr("&Priority"), m_priority);

    m_completed = new QCheckBox(tr("Completed"), this);
    m_completed->setObjectName(QStringLiteral("completed"));
    m_form->addRow(QString(), m_completed);

    m_categories = new QLineEdit(this);
    m_categories->setObjectName(QStringLiteral("categories"));
    m_categories->setPlaceholderText(tr("e.g. Personal, Health, Errands"));
    m_form->addRow(tr("&Categories"), m_categories);

    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setPlaceholderText(tr("Steps, links, context…"));
    m_notes->setMinimumHeight(110);
    m_notes->setMaximumHeight(160);
    m_form->addRow(tr("&Notes"), m_notes);

    QDialogButtonBox* buttons
        = EditorFrame::footer(layout, this, editing ? tr("Save changes") : tr("Create task"));
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &TaskFormDialog::onAccept);

    rebuildRemindersUi();
    // Wider only when a field would be cut (long dates, large fonts).
    resize(std::max(kDialogWidth, sizeHint().width()), sizeHint().height());
    m_title->setFocus();
}

QWidget* TaskFormDialog::buildRemindersField()
{
    auto* field = new QWidget(this);
    auto* column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* list = new QWidget(field);
    list->setObjectName(QStringLiteral("reminderList"));
    m_reminderList = new QVBoxLayout(list);
    m_reminderList->setContentsMargins(0, 0, 0, 0);
    m_reminderList->setSpacing(2);
    column->addWidget(list);

    auto* addRow = new QHBoxLayout;
    addRow->setSpacing(8);
    m_reminderPreset = new QComboBox(field);
    m_reminderPreset->setObjectName(QStringLiteral("reminderPreset"));
    m_reminderPreset->addItem(tr("At due time"), 0);
    m_reminderPreset->addItem(tr("10 minutes before"), 10);
    m_reminderPreset->addItem(tr("30 minutes before"), 30);
    m_reminderPreset->addItem(tr("1 hour before"), 60);
    m_reminderPreset->addItem(tr("1 day before"), 1440);
    m_reminderPreset->addItem(tr("2 days before"), 2880);
    addRow->addWidget(m_reminderPreset, 1);
    auto* add = new QPushButton(tr("Add"), field);
    add->setObjectName(QStringLiteral("addReminder"));
    connect(add, &QPushButton::clicked, this, &TaskFormDialog::addReminder);
    addRow->addWidget(add);
    column->addLayout(addRow);
    return field;
}

void TaskFormDialog::populateCalendars()
{
    if (!m_state)
        return;
    CalendarChoice::fill(m_calendar, CalendarChoice::writable(m_state, /*forTasks*/ true),
        DefaultCalendar::preferredCalendarId(m_state->preferences(), /*isTask*/ true));
}

// Narrows the box to one calendar and disables it. If that calendar is gone or read-only, the box
// stays empty and onAccept() refuses to save.
void TaskFormDialog::lockCalendar(const QString& calendarId)
{
    // Subtasks live in their parent's calendar: offered is that one alone,
    // when it may be written to.
    m_calendar->clear();
    if (m_state && m_state->calendars()) {
        const std::optional<Calendar> calendar = m_state->calendars()->getById(calendarId);
        if (calendar && !calendar->is_read_only) {
            const QList<CalendarChoice::Entry> all = CalendarChoice::writable(m_state, true);
            const auto listed = std::find_if(all.cbegin(), all.cend(),
                [&](const CalendarChoice::Entry& e) { return e.calendar.id == calendarId; });
            CalendarChoice::fill(m_calendar,
                { listed != all.cend() ? *listed
                                       : CalendarChoice::Entry { calendar->name, *calendar } },
                calendarId);
        }
    }
    m_calendar->setEnabled(false);
    m_calendar->setToolTip(tr("Subtasks stay in their parent task's calendar."));
}

void TaskFormDialog::prefillFromExisting()
{
    const Task& task = *m_existing;
    m_title->setText(task.title);
    // A subtask is tied to its parent's calendar, whereas another task only gets its own calendar
    // preselected; the user may pick a different one, which write() treats as a move.
    if (!task.parent_task_uid.isEmpty())
        lockCalendar(task.calendar_id);
    else if (const int index = m_calendar->findData(task.calendar_id); index >= 0)
        m_calendar->setCurrentIndex(index);
    if (task.due_date && task.due_date->isValid()) {
        m_hasDue->setChecked(true);
        m_due->setDateTime(task.due_date->toLocalTime());
        m_due->setDateOnly(task.due_is_date_only);
    }
    if (task.start_date && task.start_date->isValid()) {
        m_hasStart->setChecked(true);
        m_start->setDateTime(task.start_date->toLocalTime());
        m_start->setDateOnly(task.start_is_date_only);
    }
    m_rule = task.recurrence_rule;
    // Set before refreshRecurrenceButton(), which selects the matching entry of the box from it. A
    // task without a mode gets the due-date mode.
    m_repeatMode = task.repeat_mode.isEmpty() ? QStringLiteral("fromDueDate") : task.repeat_mode;
    refreshRecurrenceButton();
    m_categories->setText(task.categories.join(QStringLiteral(", ")));
    m_priority->setCurrentIndex(m_priority->findData(priorityToBucket(task.priority)));
    m_completed->setChecked(task.isCompleted());
    m_notes->setPlainText(task.description);
    m_reminderMinutes.clear();
    for (const Reminder& reminder : task.reminders)
        m_reminderMinutes.append(reminder.minutes_before);
    std::sort(m_reminderMinutes.begin(), m_reminderMinutes.end());
    rebuildRemindersUi();
}

// The type is kept in m_newItemType either way, and buildRecord() reads it when there is no stored
// row. The form changes only for a new reminder, which starts with one entry of 0 minutes, "At due
// time", unless the list has entries already.
void TaskFormDialog::setNewItemType(const QString& itemType)
{
    m_newItemType = itemType;
    if (itemType != kReminderType || m_existing)
        return;
    if (m_reminderMinutes.isEmpty()) {
        m_reminderMinutes.append(0);
        rebuildRemindersUi();
    }
    applyReminderMode();
}

// Ties a new task to a parent, or frees it again when uid is empty: the box is then refilled,
// since lockCalendar() may have cut it to one calendar. buildRecord() uses the uid only without a
// stored row, so a saved task keeps its parent.
void TaskFormDialog::setParentTaskUid(const QString& uid)
{
    m_parentTaskUid = uid;
    if (uid.isEmpty()) {
        m_calendar->setEnabled(true);
        m_calendar->setToolTip(QString());
        populateCalendars();
        return;
    }
    const std::optional<Task> parent
        = m_state && m_state->tasks() ? m_state->tasks()->findByUid(uid) : std::nullopt;
    if (parent) {
        lockCalendar(parent->calendar_id);
        return;
    }
    m_calendar->setEnabled(false);
    m_calendar->setToolTip(tr("Subtasks stay in their parent task's calendar."));
}

void TaskFormDialog::setInitialCalendarId(const QString& calendarId)
{
    // An id the box does not offer, for example any but the parent's after lockCalendar(), leaves
    // the selection as it was.
    if (const int index = m_calendar->findData(calendarId); index >= 0)
        m_calendar->setCurrentIndex(index);
}

void TaskFormDialog::setInitialTitle(const QString& title)
{
    if (!title.isEmpty())
        m_title->setText(title);
}

void TaskFormDialog::setInitialDueDate(const QDateTime& due)
{
    if (!due.isValid())
        return;
    m_hasDue->setChecked(true);
    m_due->setDateTime(due.toLocalTime());
}

void TaskFormDialog::setInitialCategories(const QStringList& categories)
{
    if (!categories.isEmpty())
        m_categories->setText(categories.join(QStringLiteral(", ")));
}

// Turns the task form into the reminder form in place; there is no way back, and a second call
// does nothing. Hidden fields keep their values and buildRecord() still reads them, so a reminder
// that had a start date does not lose it on save.
void TaskFormDialog::applyReminderMode()
{
    if (m_reminderMode)
        return;
    m_reminderMode = true;
    const bool editing = m_existing.has_value();
    setWindowTitle(editing ? tr("Edit Reminder") : tr("New Reminder"));
    m_header->setText(editing ? tr("Edit reminder") : tr("New reminder"));
    m_subtitle->setText(tr("A reminder is a to-do that nudges you at the time you set."));
    for (QWidget* field : { m_startRow, m_remindersField, static_cast<QWidget*>(m_priority),
             static_cast<QWidget*>(m_completed) })
        m_form->setRowVisible(field, false);
    if (auto* label = qobject_cast<QLabel*>(m_form->labelForField(m_dueRow)))
        label->setText(tr("Remind me"));
    if (auto* label = qobject_cast<QLabel*>(m_form->labelForField(m_categories)))
        label->setText(tr("Tags"));
    // A reminder has to have a time, so the tick is forced, which also enables the picker through
    // onDueToggled(), and then the box is hidden so that it cannot be cleared.
    m_hasDue->setChecked(true);
    m_hasDue->hide();
    m_ok->setText(editing ? tr("Save changes") : tr("Create reminder"));
    // Wider only when a field would be cut (long dates, large fonts).
    resize(std::max(kDialogWidth, sizeHint().width()), sizeHint().height());
}

void TaskFormDialog::addReminder()
{
    const int minutes = m_reminderPreset->currentData().toInt();
    // A lead time already listed is not added again: choosing the 10-minute preset twice leaves
    // one row.
    if (m_reminderMinutes.contains(minutes))
        return;
    m_reminderMinutes.append(minutes);
    std::sort(m_reminderMinutes.begin(), m_reminderMinutes.end());
    rebuildRemindersUi();
}

void TaskFormDialog::rebuildRemindersUi()
{
    // Deferred: the click that asks for a rebuild comes from a row's button.
    while (QLayoutItem* item = m_reminderList->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once, since the deletion waits for the event loop and the old rows would
            // otherwise still show among the new ones.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    QWidget* list = m_reminderList->parentWidget();
    if (m_reminderMinutes.isEmpty()) {
        auto* empty = new QLabel(tr("No reminders"), list);
        empty->setProperty("muted", true);
        m_reminderList->addWidget(empty);
        return;
    }
    for (const int minutes : std::as_const(m_reminderMinutes)) {
        auto* row = new QWidget(list);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(reminderLabel(minutes), row), 1);
        auto* remove = new QPushButton(QString(QChar(0x2715)), row);
        remove->setFlat(true);
        remove->setFixedWidth(kRemoveButtonWidth);
        remove->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
        remove->setToolTip(tr("Remove reminder"));
        // Captures the minutes rather than a row index, which other changes to the list would
        // outdate. removeAll() also drops duplicates that came with the task: with 10, 10 and 30,
        // removing a 10 leaves 30.
        connect(remove, &QPushButton::clicked, this, [this, minutes] {
            m_reminderMinutes.removeAll(minutes);
            rebuildRemindersUi();
        });
        layout->addWidget(remove);
        m_reminderList->addWidget(row);
    }
}

// Uses the largest unit that has been reached: 30 stays in minutes, 120 is 2 hours and 2880 is 2
// days. One hour and one day have texts of their own for the singular.
QString TaskFormDialog::reminderLabel(int minutes) const
{
    if (minutes == 0)
        return tr("At due time");
    if (minutes < 60)
        return tr("%1 minutes before").arg(minutes);
    if (minutes < 1440) {
        const int hours = minutes / 60;
        return hours == 1 ? tr("1 hour before") : tr("%1 hours before").arg(hours);
    }
    const int days = minutes / 1440;
    return days == 1 ? tr("1 day before") : tr("%1 days before").arg(days);
}

// Brings the button and the "Repeats from" box in line with m_rule and m_repeatMode; call it after
// setting either. The box is disabled without a rule. A mode it does not list leaves its selection
// alone, and m_repeatMode keeps that value for buildRecord().
void TaskFormDialog::refreshRecurrenceButton()
{
    m_repeat->setText(
        m_rule.isEmpty() ? tr("Does not repeat") : RruleFormat::humanReadable(m_rule));
    m_repeatFrom->setEnabled(!m_rule.isEmpty());
    if (const int index = m_repeatFrom->findData(m_repeatMode); index >= 0)
        m_repeatFrom->setCurrentIndex(index);
}

void TaskFormDialog::onStartToggled(bool on)
{
    m_start->setEnabled(on);
}

void TaskFormDialog::onDueToggled(bool on)
{
    m_due->setEnabled(on);
}

void TaskFormDialog::onEditRecurrence()
{
    // The due date goes first, then the start date, then today: with a start on the 3rd and a due
    // date on the 10th, the 10th seeds the defaults. A picker counts only when its box is ticked,
    // because it holds a date even when unused.
    const QDate anchor = m_hasDue->isChecked() ? m_due->date()
        : m_hasStart->isChecked()              ? m_start->date()
                                               : Clock::today();
    RecurrenceEditDialog dialog(
        m_rule, anchor, m_state ? m_state->firstDayOfWeek() : Qt::Monday, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_rule = dialog.rrule();
    refreshRecurrenceButton();
}

void TaskFormDialog::onAccept()
{
    if (m_title->text().trimmed().isEmpty()) {
        QMessageBox::warning(this, tr("Title required"), tr("Please enter a title for the task."));
        m_title->setFocus();
        return;
    }
    if (m_calendar->count() == 0) {
        QMessageBox::warning(this, tr("No calendars"), tr("Create a calendar first."));
        return;
    }
    // A task given without an id is a prefilled draft, not a stored row: it is inserted as new,
    // and buildRecord() can still take its parent and item type from it.
    const bool isEdit = m_existing && !m_existing->id.isEmpty();
    std::optional<Task> stored;
    if (isEdit && m_state && m_state->tasks()) {
        // The store's row: it holds the text the server sent and any later
        // pull. A row gone meanwhile is saved as new.
        stored = m_state->tasks()->getById(m_existing->id);
    }
    // Gives a reminder at least the entry at its due time, even when the edited one came with
    // none, as its reminder list is hidden and offers no way to add one. Done before
    // buildRecord(), which reads the list.
    if (m_reminderMode && m_hasDue->isChecked() && m_reminderMinutes.isEmpty())
        m_reminderMinutes.append(0);
    const Task record = buildRecord(stored);
    if (!write(record, stored)) {
        QMessageBox::critical(this, tr("Database Error"), tr("Could not save the task."));
        return;
    }
    // Remembered only after a successful write. write() returns false without a state, so m_state
    // is not null here.
    DefaultCalendar::recordLastUsed(m_state->preferences(), true, record.calendar_id);
    accept();
}

// Merges the form into the row the store has now, or into a blank task. Starting from the stored
// row keeps the fields the form has no control for, such as the uid, href and etag.
Task TaskFormDialog::buildRecord(const std::optional<Task>& stored) const
{
    const QDateTime now = Clock::now();
    Task record = stored ? *stored : Task();
    if (stored) {
        record.sequence += 1;
    } else {
        record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // A new task uses one value for both. They part when write() moves the task, which changes
        // the id and keeps the uid.
        record.uid = record.id;
        record.created = now;
        record.sequence = 0;
        // A parent set through setParentTaskUid() wins over the one of a prefilled draft; the same
        // order holds for the item type below.
        if (!m_parentTaskUid.isEmpty())
            record.parent_task_uid = m_parentTaskUid;
        else if (m_existing)
            record.parent_task_uid = m_existing->parent_task_uid;
        if (!m_newItemType.isEmpty())
            record.item_type = m_newItemType;
        else if (m_existing)
            record.item_type = m_existing->item_type;
    }
    record.calendar_id = m_calendar->currentData().toString();
    record.title = m_title->text().trimmed();
    record.description = m_notes->toPlainText();
    record.priority = m_priority->currentData().toInt();
    record.due_date
        = m_hasDue->isChecked() ? std::optional<QDateTime>(m_due->dateTime()) : std::nullopt;
    record.start_date
        = m_hasStart->isChecked() ? std::optional<QDateTime>(m_start->dateTime()) : std::nullopt;
    record.recurrence_rule = m_rule;
    record.repeat_mode = m_repeatMode.isEmpty() ? QStringLiteral("fromDueDate") : m_repeatMode;
    // A reminder needs a clock time, so its due date is saved as timed even if the picker is set
    // to date only.
    record.due_is_date_only = !m_reminderMode && m_due->isDateOnly();
    record.start_is_date_only = m_start->isDateOnly();
    record.categories.clear();
    // Splits at commas and drops blank pieces, so "Home, , Work," gives Home and Work.
    for (const QString& piece : m_categories->text().split(u',')) {
        if (const QString category = piece.trimmed(); !category.isEmpty())
            record.categories.append(category);
    }
    if (m_completed->isChecked()) {
        record.status = QLatin1String(TaskStatus::Completed);
        record.percent_complete = 100;
        // A valid completion date is kept: correcting the title of a task finished last week does
        // not make it finished today.
        if (!record.completed_date || !record.completed_date->isValid())
            record.completed_date = now;
    } else if (!(stored && keepsOwnStatus(*stored))) {
        // An in-process or cancelled task keeps its status and percentage:
        // the form offers no control that would change them.
        record.status = QLatin1String(TaskStatus::NeedsAction);
        record.percent_complete = 0;
        record.completed_date.reset();
    }
    // Runs after the due fields are set, because sameDue() compares them with the stored ones. A
    // new task passes no old reminders and false.
    record.reminders = KeptReminders::rebuild(stored ? stored->reminders : QList<Reminder>(),
        m_reminderMinutes, stored && sameDue(*stored, record));
    for (Reminder& reminder : record.reminders)
        reminder.task_id = record.id;
    record.last_modified = now;
    record.sync_status = QStringLiteral("pending");
    return record;
}

bool TaskFormDialog::write(const Task& record, const std::optional<Task>& stored)
{
    if (!m_state || !m_state->tasks())
        return false;
    Task saved = record;
    const bool moved = stored && stored->calendar_id != record.calendar_id;
    if (moved) {
        // A new resource in the other calendar: same uid, no server identity.
        saved.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        saved.href.clear();
        saved.etag.clear();
        // buildRecord() filled in the old id, which this copy no longer has.
        for (Reminder& reminder : saved.reminders)
            reminder.task_id = saved.id;
    }
    // Made last, once a move has changed the id and cleared the server fields, so the text is
    // built from the record as it is stored.
    saved.raw_icalendar = ICalParser::serializeTaskToVCalendar(saved);
    if (moved)
        return m_state->tasks()->moveToCalendar(stored->id, saved);
    return stored ? m_state->tasks()->update(saved) : m_state->tasks()->insert(saved);
}
