/*
 * Wraps the tasks pane in a top-level window whose geometry is stored on close and restored at the
 * end of construction.
 */
#include "ui/panes/DetachedTasksWindow.h"

#include "ui/panes/DetachedWindowGeometry.h"
#include "ui/panes/TasksPane.h"

#include <QCloseEvent>

namespace {

const QLatin1String kGeometryKey("ui/detachedTasksWindow/geometry");

} // namespace

DetachedTasksWindow::DetachedTasksWindow(AppState* state, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_pane(new TasksPane(state, this))
{
    setWindowTitle(tr("Tasks — Orvessa Calendar"));
    // The default size, which stays when no geometry is stored; restoring must therefore come
    // after it.
    resize(360, 720);
    setCentralWidget(m_pane);
    DetachedWindowGeometry::restore(state, this, kGeometryKey);
}

void DetachedTasksWindow::closeEvent(QCloseEvent* event)
{
    DetachedWindowGeometry::save(m_state, this, kGeometryKey);
    QMainWindow::closeEvent(event);
}
