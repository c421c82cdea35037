#include "model/ExpansionAhead.h"

#include "model/EventExpansion.h"
#include "model/OffThread.h"
#include "model/RruleExpander.h"

#include <QMutex>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <future>

namespace {

// Masters per batch: the first few, so the pool begins early; each next
// batch twice the last, up to a size whose expansion still ends while the
// caller reads the overrides. Every batch costs the caller a list and, when
// the tasks ran dry, a task's start.
constexpr qsizetype kFirstBatch = 24;
constexpr qsizetype kLargestBatch = 128;
// Tasks that take the batches from the queue. Starting a task wakes an idle
// pool thread, which costs the caller about as much as expanding a few
// masters: a task started for every batch slowed the read it runs beside.
constexpr qsizetype kMaxTasks = 4;
// Ahead of the pool's frees (OffThread::release), which can wait: the caller
// waits for these.
constexpr int kTaskPriority = 1;

} // namespace

struct ExpansionAhead::Batch
{
    QList<Event> masters;
    RruleExpander::Range range;
    std::optional<QTimeZone> zone;
    QList<QList<Event>> occurrences;
    // Whoever claims the batch first runs it: a pool thread, or the caller
    // that needs it before the pool came to it.
    std::atomic<bool> claimed = false;
    std::promise<void> done;
    std::shared_future<void> finished = done.get_future().share();

    bool claim() { return !claimed.exchange(true); }
    void run()
    {
        occurrences.reserve(masters.size());
        const QTimeZone* shownIn = zone ? &*zone : nullptr;
        for (const Event& master : std::as_const(masters))
            occurrences.append(RruleExpander::expand(master, range, shownIn));
        done.set_value();
    }
};

// The batches no task has taken yet, shared with the tasks that take them.
struct ExpansionAhead::Queue
{
    QMutex mutex;
    std::deque<std::shared_ptr<Batch>> waiting;
    qsizetype tasks = 0;

    // A task: runs the waiting batches until there are none.
    void drain()
    {
        for (;;) {
            std::shared_ptr<Batch> batch;
            {
                QMutexLocker lock(&mutex);
                if (waiting.empty()) {
                    --tasks;
                    return;
                }
                batch = std::move(waiting.front());
                waiting.pop_front();
            }
            if (batch->claim())
                batch->run();
        }
    }
};

ExpansionAhead::ExpansionAhead(
    const QDateTime& rangeStart, const QDateTime& rangeEnd, const QTimeZone* zone)
    : m_rangeStart(rangeStart)
    , m_rangeEnd(rangeEnd)
    , m_batchSize(kFirstBatch)
    , m_queue(std::make_shared<Queue>())
{
    if (zone)
        m_zone = *zone;
}

ExpansionAhead::~ExpansionAhead()
{
    {
        // A batch not begun by now is one no row asked for.
        QMutexLocker lock(&m_queue->mutex);
        m_queue->waiting.clear();
    }
    // The masters' copies are freed on the pool.
    if (!m_batches.isEmpty())
        OffThread::release(std::move(m_batches));
}

void ExpansionAhead::add(const Event& row)
{
    if (!EventExpansion::isMaster(row) || m_placed.contains(row.id))
        return;
    // Sized once per batch: growing it moves every master it holds.
    if (m_pending.capacity() < m_batchSize)
        m_pending.reserve(m_batchSize);
    m_placed.insert(row.id, { m_batches.size(), m_pending.size() });
    m_pending.append(row);
    if (m_pending.size() >= m_batchSize)
        flush();
}

void ExpansionAhead::flush()
{
    if (m_pending.isEmpty())
        return;
    auto batch = std::make_shared<Batch>();
    batch->masters = std::move(m_pending);
    m_pending = {};
    batch->range = RruleExpander::rangeOf(m_rangeStart, m_rangeEnd);
    batch->zone = m_zone;
    m_batches.append(batch);
    m_batchSize = std::min(2 * m_batchSize, kLargestBatch);
    bool start = false;
    {
        // Another task only when batches pile up: one that keeps pace
        // takes them all.
        QMutexLocker lock(&m_queue->mutex);
        m_queue->waiting.push_back(std::move(batch));
        if (m_queue->tasks < std::min(kMaxTasks, qsizetype(m_queue->waiting.size()))) {
            ++m_queue->tasks;
            start = true;
        }
    }
    if (start)
        QThreadPool::globalInstance()->start([queue = m_queue] { queue->drain(); }, kTaskPriority);
}

QList<Event> ExpansionAhead::expand(const QList<Event>& rows)
{
    flush();
    const RruleExpander::Range range = RruleExpander::rangeOf(m_rangeStart, m_rangeEnd);
    const QTimeZone* zone = m_zone ? &*m_zone : nullptr;
    return EventExpansion::expand(
        rows, m_rangeStart, m_rangeEnd, zone, [&](const Event& master) -> QList<Event> {
            // Each master's occurrences are taken once: a second row of the
            // same id is expanded here.
            const auto placed = m_placed.find(master.id);
            if (placed != m_placed.end()) {
                const auto [index, place] = *placed;
                m_placed.erase(placed);
                Batch& batch = *m_batches[index];
                if (batch.claim())
                    batch.run();
                batch.finished.wait();
                return std::move(batch.occurrences[place]);
            }
            return RruleExpander::expand(master, range, zone);
        });
}
