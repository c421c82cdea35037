#pragma once

#include "views/TimelineWidget.h"

// The timeline of a run of day columns: a week or the days of the horizon.
class WeekTimelineWidget : public TimelineWidget
{
    Q_OBJECT

public:
    explicit WeekTimelineWidget(AppState* state, QWidget* parent = nullptr);

    // `dayCount` columns from `weekStart` (at least one). Events of read-only
    // calendars are shown but cannot be moved or resized.
    void setData(QDate weekStart, int dayCount, const QList<Event>& events,
        const QHash<QString, QString>& calendarColors, const QSet<QString>& dimmedIds,
        const QSet<QString>& syncableCalendarIds, const QSet<QString>& readOnlyCalendarIds = {});
    QDate weekStart() const { return firstDate(); }
    int dayCount() const { return TimelineWidget::dayCount(); }
    int columnWidthPx() const;

Q_SIGNALS:
    void emptySlotActivated(QDate date, QTime time);
    void eventMoveRequested(
        const QString& eventId, const QDateTime& instanceStart, int dayDelta, int minuteOffset);

protected:
    void requestMove(const QString& eventId, const QDateTime& instanceStart, int dayDelta,
        int minuteOffset) override;
    void requestEmptySlot(QDate date, QTime time) override;
    QDateTime dropTimeAt(const QPoint& point) const override;
};
