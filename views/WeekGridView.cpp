/*
 * Connects the card grid to the state hub. Changes of data, date or forecast all go through the
 * reload gate, whose callback `reload` reads the range and hands it to the grid. Density skips the
 * gate, because it changes only how the grid paints. Event gestures of the grid go to
 * EventActions, and a click on a day leaves as this page's own signal.
 */
#include "views/WeekGridView.h"

#include "app/AppState.h"
#include "services/weather/Service.h"
#include "views/EventActions.h"
#include "views/ReloadGate.h"
#include "views/ViewPipeline.h"
#include "views/ViewWeather.h"
#include "views/WeekGridWidget.h"

#include <QVBoxLayout>

namespace {
// WeekGridWidget paints eight cards by a constant of its own; a smaller number here would leave
// its last cards without events.
constexpr int kDays = 8;
constexpr int kMargin = 8;
const QString kMode = QStringLiteral("grid");
} // namespace

WeekGridView::WeekGridView(AppState* state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_grid(new WeekGridWidget(this))
    , m_actions(new EventActions(state, this))
    , m_gate(new ReloadGate(this, [this] { reload(); }))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(0);
    layout->addWidget(m_grid, 1);

    if (m_state) {
        m_gate->followData(m_state);
        connect(m_state, &AppState::currentDateChanged, m_gate, &ReloadGate::request);
        if (m_state->weather())
            connect(m_state->weather(), &Weather::Service::forecastRefreshed, m_gate,
                &ReloadGate::request);
        // The connection below reports only later changes, so the present density is read here.
        m_grid->setCompact(m_state->isCompact(kMode));
        connect(m_state, &AppState::densityChanged, this,
            [this](const QString& mode, const QString& density) {
                if (mode == kMode)
                    m_grid->setCompact(density == QLatin1String("compact"));
            });
    }
    connect(m_grid, &WeekGridWidget::eventSelected, m_actions, &EventActions::openPopover);
    connect(m_grid, &WeekGridWidget::eventActivated, m_actions, &EventActions::openEditor);
    connect(m_grid, &WeekGridWidget::eventContextRequested, m_actions, &EventActions::showMenu);
    connect(m_grid, &WeekGridWidget::dayActivated, this, &WeekGridView::dayActivated);
    m_gate->request();
}

void WeekGridView::reload()
{
    if (!m_state)
        return;
    // The range starts on the current date itself, not on a week start: the 5th shows the 5th to
    // the 12th.
    const QDate start = m_state->currentDate();
    const QHash<QDate, QString> weather = ViewWeather::summariesFor(m_state, start, kDays);
    const ViewPipeline::Data data = m_gate->load(m_state, start, kDays);
    m_grid->setData(start, data.events, data.calendars.colors, data.dimmedIds, weather);
}
