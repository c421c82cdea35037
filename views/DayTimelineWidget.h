/*
 * Adapts the general timeline to one day, with signals that leave out the date because the owner
 * already knows which day it set.
 */
#pragma once

#include "views/TimelineWidget.h"

// The timeline of one day.
class DayTimelineWidget : public TimelineWidget
{
    Q_OBJECT

public:
    explicit DayTimelineWidget(AppState* state, QWidget* parent = nullptr);

    // Events of read-only calendars are shown but cannot be moved or resized.
    void setData(const QList<Event>& events, const QHash<QString, QString>& calendarColors,
        const QSet<QString>& dimmedIds, const QSet<QString>& syncableCalendarIds,
        const QSet<QString>& readOnlyCalendarIds = {});
    void setRenderedDate(QDate date);
    QDate renderedDate() const { return firstDate(); }

Q_SIGNALS:
    void emptySlotActivated(QTime time);
    // Has no day delta; DayView fills in 0 when it passes the move on.
    void eventMoveRequested(
        const QString& eventId, const QDateTime& instanceStart, int minuteOffset);

protected:
    void requestMove(const QString& eventId, const QDateTime& instanceStart, int dayDelta,
        int minuteOffset) override;
    void requestEmptySlot(QDate date, QTime time) override;
    // Ignores the horizontal position, and returns a null time while no valid date is rendered.
    QDateTime dropTimeAt(const QPoint& point) const override;
};
