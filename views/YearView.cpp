#include "views/YearView.h"

#include "app/AppState.h"
#include "model/Clock.h"
#include "views/ReloadGate.h"
#include "views/ViewPipeline.h"
#include "views/YearGridWidget.h"

#include <QScrollArea>
#include <QVBoxLayout>

YearView::YearView(AppState* state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_grid(new YearGridWidget(this))
    , m_anchorDate(Clock::today())
    , m_gate(new ReloadGate(this, [this] { reload(); }))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The twelve months need more room than a small screen leaves the view
    // beside the side columns: they scroll there, rather than the window
    // growing past the screen or squeezing the sidebar.
    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(m_grid);
    layout->addWidget(area, 1);
    m_gate->followData(m_state);
    connect(m_grid, &YearGridWidget::dayActivated, this, &YearView::dayActivated);
    m_grid->setFirstDayOfWeek(ViewPipeline::firstDayOfWeek(m_state));
    if (m_state)
        connect(
            m_state, &AppState::firstDayOfWeekChanged, m_grid, &YearGridWidget::setFirstDayOfWeek);
    m_gate->request();
}

void YearView::setAnchorDate(QDate date)
{
    const bool sameYear = m_anchorDate.isValid() && date.year() == m_anchorDate.year();
    m_anchorDate = date;
    if (!sameYear)
        m_gate->request();
}

void YearView::reload()
{
    const int year = m_anchorDate.year();
    const QHash<QDate, QString> colors
        = ViewPipeline::loadDayColors(m_state, QDate(year, 1, 1), QDate(year + 1, 1, 1));
    const QList<QDate> days = colors.keys();
    m_grid->setData(year, colors, QSet<QDate>(days.cbegin(), days.cend()));
}
