#pragma once

#include "views/TimelineView.h"

class WeekHeader;
class WeekTimelineWidget;

// The pages of the "week" mode (seven days from the week start of the anchor
// date) and of the "days" mode (the horizon's days from the anchor itself):
// a header of day names over the all-day strip and the timeline.
class WeekView : public TimelineView
{
    Q_OBJECT

public:
    WeekView(AppState* state, bool week, QWidget* parent = nullptr);

    // Reloads for another anchor; the scroll position stays.
    void setAnchorDate(QDate date);
    QDate anchorDate() const { return m_anchorDate; }
    // The first shown date.
    QDate weekStart() const;
    int columnCount() const;
    void rebuildHeader();
    WeekTimelineWidget* timeline() const { return m_timeline; }
    WeekHeader* header() const { return m_header; }

protected:
    QDate rangeStart() const override { return weekStart(); }
    int rangeDays() const override { return columnCount(); }
    void handOn(const ViewPipeline::Data& data, QDate first, int days) override;

private:
    const bool m_weekMode;
    WeekHeader* m_header;
    WeekTimelineWidget* m_timeline;
    QDate m_anchorDate;
};
