/*
 * Wraps the reminders pane in a top-level window whose geometry is stored on close and restored at
 * the end of construction.
 */
#include "ui/panes/DetachedRemindersWindow.h"

#include "ui/panes/DetachedWindowGeometry.h"
#include "ui/panes/RemindersPane.h"

#include <QCloseEvent>

namespace {

const QLatin1String kGeometryKey("ui/detachedRemindersWindow/geometry");

} // namespace

DetachedRemindersWindow::DetachedRemindersWindow(AppState* state, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_pane(new RemindersPane(state, this))
{
    setWindowTitle(tr("Reminders — Orvessa Calendar"));
    // The default size, which stays when no geometry is stored; restoring must therefore come
    // after it.
    resize(360, 720);
    setCentralWidget(m_pane);
    DetachedWindowGeometry::restore(state, this, kGeometryKey);
}

void DetachedRemindersWindow::closeEvent(QCloseEvent* event)
{
    DetachedWindowGeometry::save(m_state, this, kGeometryKey);
    QMainWindow::closeEvent(event);
}
