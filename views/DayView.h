#pragma once

#include "views/TimelineView.h"

class DayTimelineWidget;

// The page of the "day" mode: one day's all-day strip and timeline.
class DayView : public TimelineView
{
    Q_OBJECT

public:
    explicit DayView(AppState* state, QWidget* parent = nullptr);

    // Reloads for another day; the scroll position stays.
    void setDate(QDate date);
    QDate date() const { return m_date; }
    DayTimelineWidget* timeline() const { return m_timeline; }

protected:
    QDate rangeStart() const override { return m_date; }
    int rangeDays() const override { return 1; }
    void handOn(const ViewPipeline::Data& data, QDate first, int days) override;

private:
    DayTimelineWidget* m_timeline;
    QDate m_date;
};
