/*
 * Ties the day timeline to data loading and to the event actions. A new date requests a reload,
 * handOn passes the loaded data to the timeline, and the timeline's signals go to m_actions.
 */
#include "views/DayView.h"

#include "app/AppState.h"
#include "model/Clock.h"
#include "views/DayTimelineWidget.h"
#include "views/EventActions.h"

#include <QVBoxLayout>

namespace {
constexpr int kNowRepaintMs = 30000;
} // namespace

DayView::DayView(AppState* state, QWidget* parent)
    : TimelineView(state, QStringLiteral("day"), kNowRepaintMs, parent)
    , m_timeline(new DayTimelineWidget(state))
    , m_date(Clock::today())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    install(m_timeline, layout);
    // The signal carries only a time; m_date is read when it arrives, so the current day is used.
    connect(m_timeline, &DayTimelineWidget::emptySlotActivated, m_actions,
        [this](QTime time) { m_actions->newEventAt(m_date, time); });
    connect(m_timeline, &DayTimelineWidget::eventMoveRequested, m_actions,
        [this](const QString& id, const QDateTime& start, int minutes) {
            m_actions->move(id, start, 0, minutes);
        });
    // Comes last, once the timeline is installed and connected.
    requestReload();
}

void DayView::setDate(QDate date)
{
    if (date == m_date)
        return;
    m_date = date;
    requestReload();
}

void DayView::handOn(const ViewPipeline::Data& data, QDate first, int)
{
    m_timeline->setData(data.events, data.calendars.colors, data.dimmedIds,
        m_state ? m_state->syncableCalendarIds() : QSet<QString>(), data.calendars.readOnlyIds);
    // The day comes with the data, not from m_date.
    m_timeline->setRenderedDate(first);
}
