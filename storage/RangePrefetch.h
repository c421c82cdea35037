#pragma once

#include "model/Event.h"
#include "storage/SeriesRowCache.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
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
        // The end of a read ahead asked for before this one (ended()): this
        // one reads after it, so that the first one has the processor and
        // the memory to itself instead of halving them with the later ones.
        std::shared_future<void> after;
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
    // A range read before anyone asked for it (what the last start read
    // first), without its Prepare and arrival: the thread reads it and then
    // waits for claim() to hand it those, or for cancel().
    void guess(Range range);
    // The guess's range, once the views ask for it: false when this read
    // holds no guess, or it was claimed or cancelled already.
    bool claim(Prepare prepare, std::function<void()> arrived);
    // Stops a guess nobody claimed: its SQL is interrupted, and it comes
    // back unread. A guess dropped unclaimed is cancelled as well.
    void cancel();
    bool hasRange() const;
    // Whether the range was given and its read has not finished yet.
    bool isReading() const;
    // What was read, once; waits for it. Nothing without a range.
    Result take();
    // Ready once the thread has ended (read, failed or never told a range).
    std::shared_future<void> ended() const;

private:
    void run(const QString& path);
    void finish();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Range> m_range;
    bool m_guess = false;
    bool m_claimed = false;
    std::atomic<bool> m_cancelled = false;
    bool m_ended = false;
    bool m_done = false;
    Result m_result;
    std::promise<void> m_threadEnd;
    std::shared_future<void> m_threadEnded = m_threadEnd.get_future().share();
    std::thread m_thread;
};
