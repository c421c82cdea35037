/*
 * Pairs each enqueue on the hub's guard with a finish, made by end() or, for runs still listed, by
 * the destructor.
 */
#include "sync/common/CalendarRuns.h"

#include "sync/common/SyncRunGuard.h"

CalendarRuns::~CalendarRuns()
{
    if (SyncRunGuard* guard = SyncRunGuard::of(m_hub)) {
        for (const QString& calendarId : std::as_const(m_running))
            guard->finish(calendarId);
    }
}

void CalendarRuns::start(const QString& calendarId, QObject* context, std::function<void()> begin)
{
    m_running.append(calendarId);
    SyncRunGuard::of(m_hub)->enqueue(calendarId, context, std::move(begin));
}

void CalendarRuns::end(const QString& calendarId)
{
    // Takes out one entry, so a calendar started twice stays listed once.
    m_running.removeOne(calendarId);
    if (SyncRunGuard* guard = SyncRunGuard::of(m_hub))
        guard->finish(calendarId);
}
