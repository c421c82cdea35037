/*
 * Tests drags and routes drops for the views: .ics paths go to the main window's import, a task
 * row's id goes to the dialog provider. The drop reads the mime data anew instead of relying on
 * the answer given while the drag moved.
 */
#include "views/ViewDrop.h"

#include "app/AppState.h"
#include "app/DialogProvider.h"
#include "app/MainWindowBase.h"
#include "app/TaskDragMime.h"
#include "views/IcsDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace ViewDrop {

bool accepts(const QMimeData* data)
{
    return data && (data->hasFormat(TaskDragMime::kTaskRowId()) || IcsDrop::hasIcs(data));
}

void answerDrag(QDragMoveEvent* event)
{
    if (accepts(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void drop(QDropEvent* event, QWidget* widget, AppState* state,
    const std::function<QDateTime(const QPoint&)>& timeAt, bool allDay)
{
    const QMimeData* data = event->mimeData();
    const QStringList paths = IcsDrop::localPathsIn(data);
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        if (auto* window = qobject_cast<MainWindowBase*>(widget->window())) {
            for (const QString& path : paths)
                window->importIcsFromCommand(path);
        }
        return;
    }
    if (!data || !data->hasFormat(TaskDragMime::kTaskRowId())) {
        event->ignore();
        return;
    }
    const QString taskId = QString::fromUtf8(data->data(TaskDragMime::kTaskRowId()));
    const QPoint point = event->position().toPoint();
    // An empty id skips `timeAt` and leaves the time invalid, so it ends in the same refusal as a
    // point the widget rejects.
    const QDateTime time = taskId.isEmpty() ? QDateTime() : timeAt(point);
    if (!time.isValid()) {
        event->ignore();
        return;
    }
    if (state && state->dialogs()) {
        // The handler gets the point in screen coordinates, while `timeAt` above needs it relative
        // to the widget.
        state->dialogs()->handleTaskDrop(
            state, taskId, time, allDay, widget->mapToGlobal(point), widget);
    }
    event->acceptProposedAction();
}

} // namespace ViewDrop
