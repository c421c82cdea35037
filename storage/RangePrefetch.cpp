#include "storage/RangePrefetch.h"

#include "storage/Database.h"
#include "storage/EventRepository.h"

#include <system_error>

namespace {

RangePrefetch::Result readRange(
    const QString& path, const QDateTime& from, const QDateTime& to, const QList<QString>& ids)
{
    RangePrefetch::Result result;
    Database reader;
    if (!reader.openReader(path))
        return result;
    EventRepository events(&reader, nullptr);
    result.events = events.getInRangeForViews(from, to, ids);
    result.series = events.releaseKeptSeries();
    // A failed read comes back empty: only rows read stand for the range.
    result.read = !result.events.isEmpty();
    return result;
}

} // namespace

RangePrefetch::RangePrefetch(const QString& path, const QDateTime& from, const QDateTime& to,
    const QList<QString>& calendarIds)
{
    try {
        m_result = std::async(std::launch::async, readRange, path, from, to, calendarIds);
    } catch (const std::system_error&) {
        // No thread to spare: the views read the range themselves.
    }
}

RangePrefetch::~RangePrefetch()
{
    if (m_result.valid())
        m_result.wait();
}

RangePrefetch::Result RangePrefetch::take()
{
    return m_result.valid() ? m_result.get() : Result {};
}
