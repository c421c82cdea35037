/*
 * Shows the grid of one month and keeps it current. A new anchor date, a data signal, a refreshed
 * forecast or a changed first weekday ends in the gate's request(), which runs reload() at once on
 * a visible page and otherwise on its next show. reload() works out the first date of the grid,
 * reads the range through the gate and hands rows and weather to the grid. Density changes go
 * straight to the grid without a reload.
 */
#include "views/MonthView.h"

#include "app/AppState.h"
#include "model/Clock.h"
#include "services/weather/Service.h"
#include "views/EventActions.h"
#include "views/MonthGridWidget.h"
#include "views/ReloadGate.h"
#include "views/ViewPipeline.h"
#include "views/ViewWeather.h"

#include <QVBoxLayout>

namespace {
// Six weeks of seven days. Events and weather are both asked for with this length, so they cover
// the same dates.
constexpr int kDays = 42;
const QString kMode = QStringLiteral("month");
} // namespace

MonthView::MonthView(AppState* appState, QWidget* parent)
    : QWidget(parent)
    , m_appState(appState)
    , m_grid(new MonthGridWidget(appState, this))
    , m_anchorDate(Clock::today())
    , m_actions(new EventActions(appState, this))
    , m_gate(new ReloadGate(this, [this] { reload(); }))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);

    if (m_appState) {
        m_gate->followData(m_appState);
        if (m_appState->weather())
            connect(m_appState->weather(), &Weather::Service::forecastRefreshed, m_gate,
                &ReloadGate::request);
        m_grid->setCompact(m_appState->isCompact(kMode));
        m_grid->setFirstDayOfWeek(m_appState->firstDayOfWeek());
        connect(m_appState, &AppState::densityChanged, this,
            [this](const QString& mode, const QString& density) {
                if (mode == kMode)
                    m_grid->setCompact(density == QLatin1String("compact"));
            });
        connect(m_appState, &AppState::firstDayOfWeekChanged, this, [this](Qt::DayOfWeek day) {
            // The weekday also shifts the first date of the grid, so drawing again is not enough:
            // the range has to be read anew.
            m_grid->setFirstDayOfWeek(day);
            m_gate->request();
        });
    }
    connect(m_grid, &MonthGridWidget::eventSelected, m_actions, &EventActions::openPopover);
    connect(m_grid, &MonthGridWidget::eventActivated, m_actions, &EventActions::openEditor);
    connect(m_grid, &MonthGridWidget::eventContextRequested, m_actions, &EventActions::showMenu);
    // The page is still hidden while it is being constructed, so this leaves it marked stale and
    // the first show loads it.
    m_gate->request();
}

void MonthView::setAnchorDate(QDate date)
{
    if (date == m_anchorDate)
        return;
    m_anchorDate = date;
    m_gate->request();
}

void MonthView::reload()
{
    const QDate first
        = ViewPipeline::firstDayOfMonthGrid(m_anchorDate, ViewPipeline::firstDayOfWeek(m_appState));
    const ViewPipeline::Data data = m_gate->load(m_appState, first, kDays);
    m_grid->setData(m_anchorDate, data.events, data.calendars.colors, data.dimmedIds,
        ViewWeather::summariesFor(m_appState, first, kDays));
}
