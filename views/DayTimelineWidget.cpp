/*
 * Narrows the shared timeline to a single day: the range is one day long, and requests from the
 * base class leave as signals without their day part, which tells a listener nothing new here.
 */
#include "views/DayTimelineWidget.h"

DayTimelineWidget::DayTimelineWidget(AppState* state, QWidget* parent)
    : TimelineWidget(state, Kind::Day, parent)
{ }

void DayTimelineWidget::setData(const QList<Event>& events,
    const QHash<QString, QString>& calendarColors, const QSet<QString>& dimmedIds,
    const QSet<QString>& syncableCalendarIds, const QSet<QString>& readOnlyCalendarIds)
{
    setEvents(events, calendarColors, dimmedIds, syncableCalendarIds, readOnlyCalendarIds);
}

void DayTimelineWidget::setRenderedDate(QDate date)
{
    setRange(date, 1);
}

void DayTimelineWidget::requestMove(
    const QString& eventId, const QDateTime& instanceStart, int, int minuteOffset)
{
    // The day delta is dropped, leaving the shift in minutes.
    Q_EMIT eventMoveRequested(eventId, instanceStart, minuteOffset);
}

void DayTimelineWidget::requestEmptySlot(QDate, QTime time)
{
    Q_EMIT emptySlotActivated(time);
}

QDateTime DayTimelineWidget::dropTimeAt(const QPoint& point) const
{
    // The gutter takes drops too: a task dropped on an hour label gets that hour.
    if (!renderedDate().isValid())
        return {};
    // Only the height of the point picks the time, read as local time on the rendered day.
    return QDateTime(renderedDate(), slotTimeAt(point.y()), Qt::LocalTime);
}
