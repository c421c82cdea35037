/*
 * Adapts the shared timeline to a run of day columns: data goes down to the base class, whose move
 * and empty-slot hooks come back out as signals, and a drop point becomes a date and time.
 */
#include "views/WeekTimelineWidget.h"

#include <algorithm>

namespace {
constexpr int kGutterWidth = 64;
} // namespace

WeekTimelineWidget::WeekTimelineWidget(AppState* state, QWidget* parent)
    : TimelineWidget(state, Kind::Week, parent)
{ }

void WeekTimelineWidget::setData(QDate weekStart, int dayCount, const QList<Event>& events,
    const QHash<QString, QString>& calendarColors, const QSet<QString>& dimmedIds,
    const QSet<QString>& syncableCalendarIds, const QSet<QString>& readOnlyCalendarIds)
{
    setRange(weekStart, dayCount);
    setEvents(events, calendarColors, dimmedIds, syncableCalendarIds, readOnlyCalendarIds);
}

int WeekTimelineWidget::columnWidthPx() const
{
    // At least one pixel, because dropTimeAt() divides by it.
    return std::max(1, columnWidth());
}

void WeekTimelineWidget::requestMove(
    const QString& eventId, const QDateTime& instanceStart, int dayDelta, int minuteOffset)
{
    Q_EMIT eventMoveRequested(eventId, instanceStart, dayDelta, minuteOffset);
}

void WeekTimelineWidget::requestEmptySlot(QDate date, QTime time)
{
    Q_EMIT emptySlotActivated(date, time);
}

QDateTime WeekTimelineWidget::dropTimeAt(const QPoint& point) const
{
    if (!weekStart().isValid() || point.x() < kGutterWidth)
        return {};
    // Pixels left over beyond the last column count as the last day: with seven columns of 100
    // pixels, x = 770 gives 706 / 100 = 7, clamped to 6.
    const int column = std::clamp((point.x() - kGutterWidth) / columnWidthPx(), 0, dayCount() - 1);
    return QDateTime(weekStart().addDays(column), slotTimeAt(point.y()), Qt::LocalTime);
}
