#include "ui/panes/Sidebar.h"

#include "ui/panes/AgendaListWidget.h"
#include "views/MiniMonthCalendar.h"

#include <QVBoxLayout>

namespace {

constexpr int kAgendaDays = 30;
constexpr int kMargin = 12;

} // namespace

void Sidebar::readAhead(AppState* state)
{
    AgendaListWidget::readAhead(state, kAgendaDays);
}

Sidebar::Sidebar(AppState* state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_agenda(new AgendaListWidget(
          state, true, kAgendaDays, QStringLiteral("ui/sidebarAgendaMode"), this))
    , m_miniMonth(new MiniMonthCalendar(state, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(8);
    layout->addWidget(m_miniMonth, 0);
    layout->addWidget(m_agenda, 1);
    // Never narrower than the month at its own size: its days and the
    // agenda's words stay readable in a small window.
    setMinimumWidth(m_miniMonth->sizeHint().width() + 2 * kMargin);
}
