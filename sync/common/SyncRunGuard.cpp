/*
 * Hands out turns per calendar: the first run starts at once, later ones queue in order of
 * arrival. The calendar stays marked as running while a turn passes from one run to the next. Each
 * started run must therefore end in one call of finish(), or the runs behind it never start.
 */
#include "sync/common/SyncRunGuard.h"

#include "platform/StateHub.h"

SyncRunGuard::SyncRunGuard(QObject* parent) : QObject(parent)
{ }

SyncRunGuard* SyncRunGuard::of(StateHub* hub)
{
    if (!hub)
        return nullptr;
    if (auto* guard = hub->findChild<SyncRunGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return guard;
    return new SyncRunGuard(hub);
}

void SyncRunGuard::enqueue(const QString& calendarId, QObject* context, std::function<void()> start)
{
    if (!m_running.contains(calendarId)) {
        // Marked before start() is called, so that a start which enqueues the same calendar again
        // is queued and does not run inside the first.
        m_running.insert(calendarId);
        start();
        return;
    }
    m_waiting[calendarId].append({ context, std::move(start) });
}

int SyncRunGuard::waiting(const QString& calendarId) const
{
    // value() gives an empty list for an unknown calendar without adding an entry. The run already
    // taken from the queue is not counted.
    return int(m_waiting.value(calendarId).size());
}

void SyncRunGuard::finish(const QString& calendarId)
{
    QList<Waiting>& queue = m_waiting[calendarId];
    while (!queue.isEmpty()) {
        Waiting next = queue.takeFirst();
        if (!next.context)
            continue;
        // Started from the event loop, never inside the report that ended the
        // run before it; the calendar stays taken meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this, calendarId, next] {
                // The context may have gone between queueing and this call. The turn is then
                // passed on, since no run will call finish() for it.
                if (next.context)
                    next.start();
                else
                    finish(calendarId);
            },
            Qt::QueuedConnection);
        return;
    }
    // Reached only with no live run left; this also drops the empty list that the lookup at the
    // top may have created.
    m_waiting.remove(calendarId);
    m_running.remove(calendarId);
}
