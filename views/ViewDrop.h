#pragma once

#include <QDateTime>
#include <QPoint>

#include <functional>

class AppState;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QWidget;

// The drops the day and week timelines and the month grid take: local .ics
// files, which go to the import of the main window, and task rows, which go
// to the task drop handler at the time under the drop point. The widgets
// write nothing themselves.
namespace ViewDrop {

// A task row or a local .ics file; the position plays no part here.
bool accepts(const QMimeData* data);
// Accepts an entering or moving drag that `accepts`, ignores any other.
void answerDrag(QDragMoveEvent* event);

// Files first: a drag that carries both is an import. `timeAt` maps the drop
// point (whole widget pixels) to the local time handed on for a task, or to
// an invalid time where the widget refuses the drop.
void drop(QDropEvent* event, QWidget* widget, AppState* state,
    const std::function<QDateTime(const QPoint&)>& timeAt, bool allDay);

} // namespace ViewDrop
