/*
 * Builds a window with the month navigator above the agenda and carries its geometry from one
 * opening to the next. The constructor sets a default size and the content first and restores the
 * stored geometry last, so that it wins; closeEvent stores it before the base class handles the
 * close.
 */
#include "ui/panes/DetachedAgendaWindow.h"

#include "ui/panes/AgendaListWidget.h"
#include "ui/panes/DetachedWindowGeometry.h"
#include "views/MiniMonthCalendar.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace {

const QLatin1String kGeometryKey("ui/detachedAgendaWindow/geometry");
constexpr int kAgendaDays = 30;

} // namespace

DetachedAgendaWindow::DetachedAgendaWindow(AppState* state, QWidget* parent)
    : QMainWindow(parent), m_state(state)
{
    setWindowTitle(tr("Agenda — Orvessa Calendar"));
    resize(380, 720);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    m_miniMonth = new MiniMonthCalendar(state, central);
    m_agenda = new AgendaListWidget(
        state, true, kAgendaDays, QStringLiteral("ui/detachedAgendaMode"), central);
    // Stretch 0 against 1: extra height goes to the agenda.
    layout->addWidget(m_miniMonth, 0);
    layout->addWidget(m_agenda, 1);
    setCentralWidget(central);
    DetachedWindowGeometry::restore(state, this, kGeometryKey);
}

void DetachedAgendaWindow::closeEvent(QCloseEvent* event)
{
    DetachedWindowGeometry::save(m_state, this, kGeometryKey);
    QMainWindow::closeEvent(event);
}
