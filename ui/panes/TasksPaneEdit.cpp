/*
 * The shared ways to read, change and remove tasks from the user interface, and to tell the user
 * how that went. Content edits pass through store(), which marks the task for sync and rebuilds
 * its calendar text; the list versions run inside one transaction. change() reads the task afresh
 * through current() before editing it, so a caller passes an id and an edit rather than an old
 * copy. Messages go to the main window's status bar where one is found.
 */
#include "ui/panes/TasksPaneEdit.h"

#include "app/AppState.h"
#include "ical/ICalParser.h"
#include "model/ShownText.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/TaskRepository.h"
#include "storage/TransactionGuard.h"
#include "ui/editors/TaskFormDialog.h"
#include "ui/panes/TaskDetailsPopover.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

#include <functional>

namespace {

constexpr int kFailureTimeoutMs = 5000;

// The sequence goes up before the text is made, so the text is built from the new number, say 4
// after 3. `task` is a copy, so the caller's own keeps its old values.
bool store(TaskRepository* tasks, Task task)
{
    task.sequence += 1;
    task.sync_status = QStringLiteral("pending");
    task.raw_icalendar = ICalParser::serializeTaskToVCalendar(task);
    return tasks->update(task);
}

// Stops at the first refused write; leaving without commit() gives up the writes before it. An
// empty list still opens and commits a transaction.
bool inOneTransaction(
    AppState* state, const QList<Task>& tasks, const std::function<bool(const Task&)>& write)
{
    if (!state || !state->tasks() || !state->database())
        return false;
    TransactionGuard tx(state->database()->db());
    if (!tx.isActive())
        return false;
    for (const Task& task : tasks) {
        if (!write(task))
            return false;
    }
    return tx.commit();
}

} // namespace

namespace TasksPaneEdit {

// Says nothing to the user; the caller has to act on false.
bool write(AppState* state, Task task)
{
    return state && state->tasks() && store(state->tasks(), std::move(task));
}

// False means the task was gone or the write failed. Either way a report has been attempted here,
// so callers needn't add their own.
bool change(
    AppState* state, const QString& taskId, const std::function<void(Task&)>& edit, QWidget* widget)
{
    std::optional<Task> task = current(state, taskId, widget);
    if (!task)
        return false;
    edit(*task);
    if (!store(state->tasks(), *task)) {
        reportWriteFailure(widget);
        return false;
    }
    return true;
}

std::optional<Task> current(AppState* state, const QString& taskId, QWidget* widget)
{
    if (!state || !state->tasks())
        return std::nullopt;
    std::optional<Task> task = state->tasks()->getById(taskId);
    if (task && !task->deleted_at)
        return task;
    // A row that is only marked deleted still has its title for the message; one that can't be
    // found is called "The task".
    const QString name = task && !task->title.isEmpty()
        ? task->title
        : QCoreApplication::translate("TasksPane", "The task");
    showStatus(widget,
        QCoreApplication::translate("TasksPane", "\"%1\" was deleted meanwhile.").arg(name),
        kFailureTimeoutMs);
    return std::nullopt;
}

bool writeAll(AppState* state, const QList<Task>& tasks)
{
    return inOneTransaction(
        state, tasks, [state](const Task& task) { return store(state->tasks(), task); });
}

bool removeAll(AppState* state, const QList<Task>& tasks)
{
    return inOneTransaction(
        state, tasks, [state](const Task& task) { return state->tasks()->remove(task.id); });
}

// Begins with the widget itself, and gives null for a null widget or when no ancestor is a main
// window.
QMainWindow* findMainWindow(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* window = qobject_cast<QMainWindow*>(w))
            return window;
    }
    return nullptr;
}

// The result tells whether there was a status bar to use, so reportWriteFailure() can fall back to
// a box.
bool showStatus(QWidget* widget, const QString& message, int timeoutMs)
{
    QMainWindow* window = findMainWindow(widget);
    if (!window)
        return false;
    window->statusBar()->showMessage(ShownText::cut(message), timeoutMs);
    return true;
}

void reportWriteFailure(QWidget* widget)
{
    const QString message
        = QCoreApplication::translate("TasksPane", "Couldn't update task — see log.");
    // The box is only for a widget outside a main window; without a widget nothing is shown.
    if (showStatus(widget, message, kFailureTimeoutMs) || !widget)
        return;
    QMessageBox box(QMessageBox::Warning,
        QCoreApplication::translate("TasksPane", "Couldn't update task"), message, QMessageBox::Ok,
        widget);
    box.exec();
}

void openCard(AppState* state, const QString& taskId, const QRect& globalRect, QWidget* host)
{
    if (!state || !state->tasks())
        return;
    const std::optional<Task> task = state->tasks()->getById(taskId);
    if (!task)
        return;
    auto* card = new TaskDetailsPopover(state, *task, host);
    // An empty rectangle, such as a default QRect, isn't valid and centres the card.
    if (globalRect.isValid())
        card->showNear(globalRect);
    else
        card->showCentered();
}

void openEditForm(AppState* state, const QString& taskId, QWidget* parent)
{
    if (!state || !state->tasks())
        return;
    const std::optional<Task> task = state->tasks()->getById(taskId);
    if (!task)
        return;
    TaskFormDialog dialog(state, *task, parent);
    dialog.exec();
}

// Needs a state with a task repository, as neither is checked here. The new value is the opposite
// of what `task` says, not of what is stored.
void toggleCompletion(AppState* state, const Task& task, QWidget* parent)
{
    if (!state->tasks()->setCompleted(task.id, !task.isCompleted()))
        reportWriteFailure(parent);
}

void confirmRemove(AppState* state, const Task& task, const QString& title, QWidget* parent)
{
    const QString question
        = QCoreApplication::translate("TasksPane", "Delete \"%1\"? This cannot be undone.")
              .arg(task.title);
    // Nothing is removed unless the answer is Yes, and a No ends without a report.
    if (confirm(parent, title, question) && !state->tasks()->remove(task.id))
        reportWriteFailure(parent);
}

bool checkCalendars(AppState* state, QWidget* parent)
{
    // A missing state or repository counts as having no calendars.
    if (state && state->calendars() && !state->calendars()->getAll().isEmpty())
        return true;
    inform(parent, QCoreApplication::translate("TasksPane", "No calendars"),
        QCoreApplication::translate("TasksPane", "Create a calendar first."));
    return false;
}

bool confirm(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Task titles end up in this text; left to detect the format, the box could take a title such
    // as "<b>x</b>" for markup.
    box.setTextFormat(Qt::PlainText);
    // Enter then means No, so a stray key press deletes nothing.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void inform(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    // Plain for the same reason as in confirm(): dropOnRow() passes a text holding a task's title.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace TasksPaneEdit
