#pragma once

#include "model/Event.h"
#include "storage/SeriesRowCache.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// The views' read of one range, made on a thread of its own over a reader
// connection to the store's file, while the program goes on building its
// window: the first week a start shows costs it no wait. The thread opens
// its connection at once and reads as soon as it is told the range.
class RangePrefetch
{
public:
    // What a caller makes of the rows read, run on the thread as well (the
    // views expand them and turn their times local).
    using Prepare = std::function<QList<Event>(const QList<Event>&)>;
    struct Range
    {
        QDateTime from;
        QDateTime to;
        QList<QString> calendarIds;
        Prepare prepare;
        // Called on the thread once the result stands (read or failed), so
        // that a caller can take it without waiting.
        std::function<void()> arrived;
    };
    struct Result
    {
        bool read = false;
        QList<Event> events;
        std::optional<QList<Event>> prepared; // when the range came with a Prepare
        SeriesRowCache::Rows series;
    };

    explicit RangePrefetch(const QString& path);
    // A prefetch never told a range ends without reading; either way this
    // waits for the thread, whose connection closes on it.
    ~RangePrefetch();
    RangePrefetch(const RangePrefetch&) = delete;
    RangePrefetch& operator=(const RangePrefetch&) = delete;

    // The range to read; the first one given counts.
    void read(Range range);
    bool hasRange() const;
    // Whether the range was given and its read has not finished yet.
    bool isReading() const;
    // What was read, once; waits for it. Nothing without a range.
    Result take();

private:
    void run(const QString& path);
    void finish();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Range> m_range;
    bool m_ended = false;
    bool m_done = false;
    Result m_result;
    std::thread m_thread;
};
