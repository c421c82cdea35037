#include "ui/panes/Sidebar.h"

#include "ui/panes/AgendaListWidget.h"
#include "views/MiniMonthCalendar.h"

#include <QVBoxLayout>

namespace {

constexpr int kAgendaDays = 30;

} // namespace

Sidebar::Sidebar(AppState* state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_miniMonth(new MiniMonthCalendar(state, this))
    , m_agenda(new AgendaListWidget(
          state, true, kAgendaDays, QStringLiteral("ui/sidebarAgendaMode"), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(m_miniMonth, 0);
    layout->addWidget(m_agenda, 1);
}
