#pragma once

#include <QDateTime>
#include <QPoint>
#include <QString>

class AppState;
class QWidget;

// A task row dropped on a calendar view becomes an event linked to the task
// or gives the task a start or due date, as the preference
// "ui/taskDropAction" says ("event", "start", "due"); any other value asks
// with a small menu at the drop point. Holds nothing between drops.
namespace TaskDropHandler {

// `when` is the time under the drop (only its date counts for an all-day
// drop); the menu opens at `globalPos`; `widget` is the view that took the
// drop: the parent of the menu and of the event form, and where the search
// for the main window's status bar starts.
void handleDrop(AppState* state, const QString& taskRowId, const QDateTime& when, bool allDay,
    const QPoint& globalPos, QWidget* widget);

} // namespace TaskDropHandler
