#include "storage/RangePrefetch.h"

#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/SqliteStatement.h"

#include <system_error>

RangePrefetch::RangePrefetch(const QString& path)
{
    try {
        m_thread = std::thread(&RangePrefetch::run, this, path);
    } catch (const std::system_error&) {
        // No thread to spare: the views read the range themselves.
        m_threadEnd.set_value();
    }
}

RangePrefetch::~RangePrefetch()
{
    finish();
}

void RangePrefetch::read(Range range)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_range || m_ended)
            return;
        m_range = std::move(range);
    }
    m_wake.notify_one();
}

bool RangePrefetch::hasRange() const
{
    const std::lock_guard lock(m_mutex);
    return m_range.has_value();
}

bool RangePrefetch::isReading() const
{
    const std::lock_guard lock(m_mutex);
    return m_range && !m_done && m_thread.joinable();
}

std::shared_future<void> RangePrefetch::ended() const
{
    return m_threadEnded;
}

RangePrefetch::Result RangePrefetch::take()
{
    finish();
    return std::exchange(m_result, {});
}

void RangePrefetch::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ended = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void RangePrefetch::run(const QString& path)
{
    // Whatever way this ends, a later read ahead waiting for it goes on.
    struct Ended
    {
        std::promise<void>& end;
        ~Ended() { end.set_value(); }
    } ended { m_threadEnd };
    Database reader;
    bool ready = reader.openReader(path);
    if (ready) {
        // The first statement reads the schema: done while the range is not
        // known yet, in a read of its own that holds no snapshot.
        SqliteStatement schema(&reader, QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1"));
        ready = schema.next() || schema.succeeded();
    }
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_range || m_ended; });
    if (!m_range)
        return;
    const Range range = *m_range;
    lock.unlock();
    if (range.after.valid())
        range.after.wait();
    if (ready) {
        EventRepository events(&reader, nullptr);
        m_result.events = events.getInRangeForViews(range.from, range.to, range.calendarIds);
        m_result.series = events.releaseKeptSeries();
        // A failed read comes back empty: only rows read stand for the range.
        m_result.read = !m_result.events.isEmpty();
        if (m_result.read && range.prepare)
            m_result.prepared = range.prepare(m_result.events);
    }
    lock.lock();
    m_done = true;
    lock.unlock();
    if (range.arrived)
        range.arrived();
}
