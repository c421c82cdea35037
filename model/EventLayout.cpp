#include "model/EventLayout.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Instants as milliseconds, so sorting and overlap tests never convert zones
// again; an invalid time sorts first, as QDateTime itself orders it.
qint64 instant(const QDateTime& time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

struct Span
{
    qint64 start;
    qint64 end;
    qsizetype index; // into the input
};

void closeCluster(QList<EventLayout::Slot>& result, qsizetype begin)
{
    int highest = 0;
    for (qsizetype i = begin; i < result.size(); ++i)
        highest = std::max(highest, result[i].column);
    for (qsizetype i = begin; i < result.size(); ++i)
        result[i].columnCount = highest + 1;
}

} // namespace

namespace EventLayout {

QList<Slot> place(const QList<Interval>& intervals)
{
    std::vector<Span> spans;
    spans.reserve(intervals.size());
    for (qsizetype i = 0; i < intervals.size(); ++i)
        spans.push_back({ intervals[i].start, intervals[i].end, i });
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });

    QList<Slot> result;
    result.reserve(intervals.size());
    std::vector<qsizetype> running; // indices into spans and result alike
    std::vector<bool> taken;
    qsizetype clusterBegin = 0;

    for (qsizetype pos = 0; pos < qsizetype(spans.size()); ++pos) {
        const Span& span = spans[pos];
        std::erase_if(running, [&](qsizetype r) { return spans[r].end <= span.start; });
        if (running.empty() && !result.isEmpty()) {
            closeCluster(result, clusterBegin);
            clusterBegin = result.size();
        }

        // Columns of the running entries are all below running.size() + 1,
        // so the smallest free one is found among that many.
        taken.assign(running.size() + 1, false);
        for (qsizetype r : running) {
            const auto column = std::size_t(result[r].column);
            if (column < taken.size())
                taken[column] = true;
        }
        const int column = int(std::find(taken.begin(), taken.end(), false) - taken.begin());

        result.append({ span.index, column, 1 });
        running.push_back(pos);
    }
    if (!result.isEmpty())
        closeCluster(result, clusterBegin);
    return result;
}

QList<Placement> compute(QList<Event> events)
{
    QList<Interval> intervals;
    intervals.reserve(events.size());
    for (const Event& e : std::as_const(events)) {
        const qint64 start = instant(e.start_time);
        intervals.append({ start, e.end_time ? instant(*e.end_time) : start });
    }
    QList<Placement> result;
    result.reserve(events.size());
    for (const Slot& slot : place(intervals))
        result.append({ std::move(events[slot.index]), slot.column, slot.columnCount });
    return result;
}

} // namespace EventLayout
