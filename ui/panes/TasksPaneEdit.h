#pragma once

#include "model/Task.h"

#include <QString>

#include <functional>
#include <optional>

class AppState;
class QMainWindow;
class QRect;
class QWidget;

// The writes the panes make outside the task form, and how they report.
namespace TasksPaneEdit {

// Stores `task` as changed by a pane's menu or drop: sequence + 1, "pending",
// the iCalendar text rewritten from the record.
bool write(AppState* state, Task task);
// Applies `edit` to the task as stored now and stores it as write() does:
// a menu or a drop changes only what it names, whatever a pull or an edit
// wrote since it opened. A task deleted meanwhile is reported on the status
// bar above `widget` ("\"%1\" was deleted meanwhile."), a failed write too;
// false then.
bool change(AppState* state, const QString& taskId, const std::function<void(Task&)>& edit,
    QWidget* widget);
// The task as stored now; nothing, reported as change() does, when it was
// deleted meanwhile.
std::optional<Task> current(AppState* state, const QString& taskId, QWidget* widget);
// The same for several tasks, all or none.
bool writeAll(AppState* state, const QList<Task>& tasks);
// Soft-deletes the tasks, all or none.
bool removeAll(AppState* state, const QList<Task>& tasks);

// The first widget of `widget`'s parent chain (itself first) that is a main
// window, or null.
QMainWindow* findMainWindow(QWidget* widget);
// Shows `message` on the status bar of the main window above `widget`;
// false when there is none.
bool showStatus(QWidget* widget, const QString& message, int timeoutMs);
// "Couldn't update task — see log.": on the status bar, or in a warning box
// where no main window is above `widget`.
void reportWriteFailure(QWidget* widget);

// The actions the panes' rows and menus share.
// The task card beside `globalRect` (centred in `host` when it is invalid),
// when the task still exists.
void openCard(AppState* state, const QString& taskId, const QRect& globalRect, QWidget* host);
// The edit form of the stored task, when it still exists.
void openEditForm(AppState* state, const QString& taskId, QWidget* parent);
// Completes or reopens `task` (a repeating task rolls on); says so on failure.
void toggleCompletion(AppState* state, const Task& task, QWidget* parent);
// Asks `question` ("Delete \"%1\"? This cannot be undone.") and soft-deletes on Yes.
void confirmRemove(AppState* state, const Task& task, const QString& title, QWidget* parent);
// False, after the "No calendars" box, when there is no calendar to write to.
bool checkCalendars(AppState* state, QWidget* parent);

// Message boxes whose texts hold task titles, shown as plain text.
// A Yes/No question with No as the default; true for Yes.
bool confirm(QWidget* parent, const QString& title, const QString& text);
void inform(QWidget* parent, const QString& title, const QString& text);

} // namespace TasksPaneEdit
