/*
 * Builds a header row and a timeline over the same dates, both derived from one anchor date and
 * the mode. A change of anchor, horizon or first weekday rebuilds the header at once and requests
 * a reload, whose result reaches the timeline through handOn(). New forecasts touch the header
 * alone.
 */
#include "views/WeekView.h"

#include "app/AppState.h"
#include "model/Clock.h"
#include "services/weather/Service.h"
#include "views/EventActions.h"
#include "views/ViewWeather.h"
#include "views/WeekHeader.h"
#include "views/WeekTimelineWidget.h"

#include <QVBoxLayout>

namespace {
constexpr int kNowRepaintMs = 60000;
// Must equal the gutter width in WeekTimelineWidget.cpp, or the day names shift away from their
// columns.
constexpr int kGutterWidth = 64;
constexpr int kHeaderPadding = 8;
constexpr int kDefaultColumns = 7;
constexpr int kMinimumDays = 2;
} // namespace

WeekView::WeekView(AppState* state, bool week, QWidget* parent)
    : TimelineView(
        state, week ? QStringLiteral("week") : QStringLiteral("days"), kNowRepaintMs, parent)
    , m_weekMode(week)
    , m_header(new WeekHeader(this))
    , m_timeline(new WeekTimelineWidget(state))
    , m_anchorDate(Clock::today())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header->setContentsMargins(kGutterWidth, kHeaderPadding, 0, kHeaderPadding);
    addOverTimeline(m_header, layout);
    install(m_timeline, layout);

    if (m_state) {
        const auto rangeChanged = [this] {
            rebuildHeader();
            requestReload();
        };
        connect(m_state, &AppState::weekHorizonChanged, this, rangeChanged);
        connect(m_state, &AppState::firstDayOfWeekChanged, this, rangeChanged);
        if (m_state->weather())
            connect(m_state->weather(), &Weather::Service::forecastRefreshed, this,
                &WeekView::rebuildHeader);
    }
    connect(
        m_timeline, &WeekTimelineWidget::emptySlotActivated, m_actions, &EventActions::newEventAt);
    connect(m_timeline, &WeekTimelineWidget::eventMoveRequested, m_actions, &EventActions::move);
    rebuildHeader();
    requestReload();
}

void WeekView::setAnchorDate(QDate date)
{
    if (date == m_anchorDate)
        return;
    m_anchorDate = date;
    rebuildHeader();
    requestReload();
}

QDate WeekView::weekStart() const
{
    // Week mode moves the anchor back to the start of its week; days mode starts on the anchor
    // itself.
    return m_weekMode ? ViewPipeline::weekStartFor(m_anchorDate, m_state) : m_anchorDate;
}

int WeekView::columnCount() const
{
    // Week mode ignores the horizon. In days mode a horizon of 1 still gives two columns, and
    // without a state there are seven.
    if (m_weekMode || !m_state)
        return kDefaultColumns;
    return std::max(kMinimumDays, m_state->weekHorizon());
}

void WeekView::rebuildHeader()
{
    const int columns = columnCount();
    const QDate first = weekStart();
    const QDate today = Clock::today();
    const bool weather = ViewWeather::isShown(m_state);
    const QHash<QDate, QString> forecasts = ViewWeather::summariesFor(m_state, first, columns);
    QStringList texts;
    texts.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        const QDate day = first.addDays(i);
        QString text = day.toString(QStringLiteral("ddd\nMMM d"));
        // The line is added even for a day without a forecast, so each day has three lines and the
        // names stay level across the row.
        if (weather)
            text += QLatin1Char('\n') + forecasts.value(day);
        texts.append(text);
    }
    // Counted from the first shown day: if that is a Monday and today is Thursday, column 3 is
    // bold. A negative count or one past the last column means today is out of range, passed on as
    // -1.
    const qint64 todayColumn = first.daysTo(today);
    m_header->setDays(texts, todayColumn >= 0 && todayColumn < columns ? int(todayColumn) : -1);
}

void WeekView::handOn(const ViewPipeline::Data& data, QDate first, int days)
{
    m_timeline->setData(first, days, data.events, data.calendars.colors, data.dimmedIds,
        m_state ? m_state->syncableCalendarIds() : QSet<QString>(), data.calendars.readOnlyIds);
}
