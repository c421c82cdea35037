/*
 * Turns a task row dropped on a calendar view into a prefilled event form or a new start or due
 * date on the task. handleDrop checks its input, reads the task and the stored preference, then
 * goes straight to createEventFromTask or setTaskDate, or to offerChoices, whose menu entries end
 * in the same two functions. The event path works from the task as read at the drop, whereas the
 * date path reads the task again by id just before it writes.
 */
#include "ui/panes/TaskDropHandler.h"

#include "app/AppState.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "model/Task.h"
#include "storage/PreferencesRepository.h"
#include "storage/TaskRepository.h"
#include "ui/editors/EventFormDialog.h"
#include "ui/panes/TasksPaneEdit.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTimer>

// The helpers sit inside the namespace so that lupdate files their texts under
// the context that tr() looks them up in.
namespace TaskDropHandler {
namespace {

const QString kTaskDropActionKey = QStringLiteral("ui/taskDropAction");
constexpr int kFailureTimeoutMs = 5000;
constexpr int kDoneTimeoutMs = 4000;

QString tr(const char* text)
{
    return QCoreApplication::translate("TaskDropHandler", text);
}

// Takes the date in local time, not in the zone `when` carries: 23:30 UTC on 4 May, seen two hours
// ahead of UTC, gives 5 May 00:00.
QDateTime startOfDay(const QDateTime& when)
{
    return QDateTime(when.toLocalTime().date(), QTime(0, 0), Qt::LocalTime);
}

void createEventFromTask(
    AppState* state, const Task& task, const QDateTime& when, bool allDay, QWidget* parent)
{
    Event event;
    event.title = task.title;
    event.description = task.description;
    event.is_all_day = allDay;
    if (allDay) {
        event.start_time = startOfDay(when);
        // addDays() counts calendar days, so the end stays at midnight even when a clock change
        // makes the day 23 or 25 hours long.
        event.end_time = event.start_time.addDays(1);
    } else {
        event.start_time = when;
        event.end_time = when.addSecs(3600);
    }
    event.calendar_id = task.calendar_id;
    // A task without a colour leaves the event's default in place.
    if (!task.color.isEmpty())
        event.color = task.color;
    event.related_to_uid = task.uid;
    // The form saves an event without id as a new one, only on OK.
    EventFormDialog form(state, event, parent);
    form.exec();
}

// Sets the date on the task as it is now: a pull or an edit that arrived
// while the menu was open stays.
void setTaskDate(AppState* state, const QString& taskId, bool setStart, const QDateTime& when,
    bool dateOnly, QWidget* widget)
{
    // current() has already told the user when the task is gone, so a plain return is enough.
    std::optional<Task> current = TasksPaneEdit::current(state, taskId, widget);
    if (!current)
        return;
    Task& task = *current;
    const QDateTime value = dateOnly ? startOfDay(when) : when;
    if (setStart) {
        task.start_date = value;
        task.start_is_date_only = dateOnly;
    } else {
        task.due_date = value;
        task.due_is_date_only = dateOnly;
    }
    // A drop keeps the sequence and the stored text: the push writes the
    // task from its record.
    task.last_modified = Clock::now();
    task.sync_status = QStringLiteral("pending");
    // Goes to the repository directly, because TasksPaneEdit::write() would raise the sequence and
    // rebuild the stored text.
    if (!state->tasks()->update(task)) {
        TasksPaneEdit::showStatus(widget, tr("Couldn't update task — see log."), kFailureTimeoutMs);
        return;
    }
    const QString name = task.title.isEmpty() ? tr("Task") : task.title;
    const QLocale locale = QLocale::system();
    const QString date = dateOnly ? locale.toString(value.date(), QLocale::ShortFormat)
                                  : locale.toString(value, QLocale::ShortFormat);
    const QString message
        = setStart ? tr("Set start date for \"%1\" to %2") : tr("Set due date for \"%1\" to %2");
    // Both values go in with one arg() call: chained calls would take a "%2" inside the task's
    // title for the place of the date.
    TasksPaneEdit::showStatus(widget, message.arg(name, date), kDoneTimeoutMs);
}

void offerChoices(AppState* state, const Task& task, const QDateTime& when, bool allDay,
    const QPoint& globalPos, QWidget* widget)
{
    QPointer<QWidget> view(widget);
    // The zero timer lets the drop handler return to the event loop before the menu opens. The
    // lambda copies the task and the time, since the caller's references are gone by then.
    QTimer::singleShot(0, widget, [=] {
        if (!view)
            return;
        // popup() returns at once, so the menu can't live on the stack; it deletes itself when it
        // closes.
        auto* menu = new QMenu(view);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(menu->addAction(tr("Create event from task")), &QAction::triggered, view,
            [=] { createEventFromTask(state, task, when, allDay, view); });
        QObject::connect(menu->addAction(tr("Set start date")), &QAction::triggered, view,
            [=] { setTaskDate(state, task.id, true, when, allDay, view); });
        QObject::connect(menu->addAction(tr("Set due date")), &QAction::triggered, view,
            [=] { setTaskDate(state, task.id, false, when, allDay, view); });
        menu->popup(globalPos);
    });
}

} // namespace

void handleDrop(AppState* state, const QString& taskRowId, const QDateTime& when, bool allDay,
    const QPoint& globalPos, QWidget* widget)
{
    if (!state || !state->tasks() || taskRowId.isEmpty() || !when.isValid())
        return;
    const std::optional<Task> task = state->tasks()->getById(taskRowId);
    // A row with deleted_at set counts as gone, the same test that TasksPaneEdit::current() makes.
    if (!task || task->deleted_at)
        return;
    const QString action = state->preferences()
        ? state->preferences()->get(kTaskDropActionKey, QStringLiteral("ask"))
        : QStringLiteral("ask");
    // Only the asking branch needs a widget, to own the menu; without one it does nothing.
    if (action == QLatin1String("event"))
        createEventFromTask(state, *task, when, allDay, widget);
    else if (action == QLatin1String("start"))
        setTaskDate(state, task->id, true, when, allDay, widget);
    else if (action == QLatin1String("due"))
        setTaskDate(state, task->id, false, when, allDay, widget);
    else if (widget)
        offerChoices(state, *task, when, allDay, globalPos, widget);
}

} // namespace TaskDropHandler
