#include "storage/RangePrefetch.h"

#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/SqliteStatement.h"

#include <sqlite3.h>
#include <system_error>

namespace {

// SQLite asks this every so many steps of a statement: a cancelled guess
// stops there instead of reading on.
int stopWhenCancelled(void* cancelled)
{
    return static_cast<std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
}

constexpr int kStepsBetweenChecks = 1000;

} // namespace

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
    {
        const std::lock_guard lock(m_mutex);
        if (m_guess && !m_claimed)
            m_cancelled = true;
    }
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

void RangePrefetch::guess(Range range)
{
    range.prepare = {};
    range.arrived = {};
    {
        const std::lock_guard lock(m_mutex);
        if (m_range || m_ended)
            return;
        m_guess = true;
        m_range = std::move(range);
    }
    m_wake.notify_one();
}

bool RangePrefetch::claim(Prepare prepare, std::function<void()> arrived)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_guess || m_claimed || m_ended)
            return false;
        m_claimed = true;
        m_range->prepare = std::move(prepare);
        m_range->arrived = std::move(arrived);
    }
    m_wake.notify_one();
    return true;
}

void RangePrefetch::cancel()
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_guess || m_claimed)
            return;
        m_cancelled = true;
        m_ended = true;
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
    if (ready)
        sqlite3_progress_handler(
            reader.handle(), kStepsBetweenChecks, &stopWhenCancelled, &m_cancelled);
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_range || m_ended; });
    if (!m_range)
        return;
    const Range asked = *m_range;
    const bool guess = m_guess;
    lock.unlock();
    if (asked.after.valid())
        asked.after.wait();
    if (ready && !m_cancelled) {
        EventRepository events(&reader, nullptr);
        m_result.events = events.getInRangeForViews(asked.from, asked.to, asked.calendarIds);
        m_result.series = events.releaseKeptSeries();
        // A failed read comes back empty: only rows read stand for the range.
        m_result.read = !m_result.events.isEmpty();
    }
    lock.lock();
    // A guess learns here what the views make of its rows, and whom to tell.
    if (guess)
        m_wake.wait(lock, [this] { return m_claimed || m_ended; });
    const Range range = *m_range;
    lock.unlock();
    if (m_cancelled)
        m_result = {};
    if (m_result.read && range.prepare)
        m_result.prepared = range.prepare(m_result.events);
    lock.lock();
    m_done = true;
    lock.unlock();
    if (range.arrived)
        range.arrived();
}
