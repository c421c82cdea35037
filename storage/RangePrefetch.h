#pragma once

#include "model/Event.h"
#include "storage/SeriesRowCache.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <future>

// The views' read of one range, made on a thread of its own over a reader
// connection to the store's file, while the program goes on building its
// window: the first week a start shows costs it no wait.
class RangePrefetch
{
public:
    struct Result
    {
        bool read = false;
        QList<Event> events;
        SeriesRowCache::Rows series;
    };

    RangePrefetch(const QString& path, const QDateTime& from, const QDateTime& to,
        const QList<QString>& calendarIds);
    // Waits for the read: its connection closes on its thread.
    ~RangePrefetch();
    RangePrefetch(const RangePrefetch&) = delete;
    RangePrefetch& operator=(const RangePrefetch&) = delete;

    // What was read, once; waits for it.
    Result take();

private:
    std::future<Result> m_result;
};
