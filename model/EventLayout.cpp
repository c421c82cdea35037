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

void closeCluster(QList<EventLayout::Placement>& result, qsizetype begin)
{
    int highest = 0;
    for (qsizetype i = begin; i < result.size(); ++i)
        highest = std::max(highest, result[i].column);
    for (qsizetype i = begin; i < result.size(); ++i)
        result[i].columnCount = highest + 1;
}

} // namespace

namespace EventLayout {

QList<Placement> compute(QList<Event> events)
{
    std::vector<Span> spans;
    spans.reserve(events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        const qint64 start = instant(e.start_time);
        spans.push_back({ start, e.end_time ? instant(*e.end_time) : start, i });
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });

    QList<Placement> result;
    result.reserve(events.size());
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

        result.append({ std::move(events[span.index]), column, 1 });
        running.push_back(pos);
    }
    if (!result.isEmpty())
        closeCluster(result, clusterBegin);
    return result;
}

} // namespace EventLayout
