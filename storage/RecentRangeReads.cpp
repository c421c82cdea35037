#include "storage/RecentRangeReads.h"

#include "model/OffThread.h"
#include "storage/Database.h"
#include "storage/SqliteStatement.h"

#include <sqlite3.h>

namespace {

// A week's page, its hidden count, the month grid and the agenda.
constexpr qsizetype kEntries = 4;
// Larger reads (a year) are not kept: their rows would stay in memory.
constexpr qsizetype kMaxRows = 20000;

} // namespace

void RecentRangeReads::drop(const std::function<bool(const Entry&)>& which)
{
    // An entry may hold the only copy of thousands of events (the read
    // before a change): they are freed on the pool, not on the reader's thread.
    QList<Entry> dropped;
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (which(m_entries[i])) {
            dropped.append(std::move(m_entries[i]));
            m_entries.remove(i);
        }
    }
    if (!dropped.isEmpty())
        OffThread::release(std::move(dropped));
}

RecentRangeReads::RecentRangeReads(Database* db) : m_db(db)
{ }

std::optional<RecentRangeReads::Stamp> RecentRangeReads::stamp() const
{
    sqlite3* handle = m_db ? m_db->handle() : nullptr;
    // Inside a transaction a rollback could take back rows read: nothing
    // read there is kept.
    if (!handle || !sqlite3_get_autocommit(handle))
        return std::nullopt;
    SqliteStatement version(
        m_db, QStringLiteral("PRAGMA data_version"), SqliteStatement::Reuse::Cached);
    if (!version.next())
        return std::nullopt;
    return Stamp { sqlite3_total_changes64(handle), version.integer64(0) };
}

std::optional<QList<Event>> RecentRangeReads::find(const QString& key, const Stamp& stamp)
{
    drop([&stamp](const Entry& entry) { return !(entry.stamp == stamp); });
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].key == key) {
            m_entries.move(i, 0);
            return m_entries.first().events;
        }
    }
    return std::nullopt;
}

void RecentRangeReads::keep(const QString& key, const Stamp& stamp, const QList<Event>& events)
{
    if (events.size() > kMaxRows)
        return;
    drop([&key](const Entry& entry) { return entry.key == key; });
    m_entries.prepend({ key, stamp, events });
    // Out of the list before it goes to the pool: the pool's copy must be
    // the last one, or this thread frees the events after all.
    if (m_entries.size() > kEntries) {
        QList<Entry> dropped = m_entries.mid(kEntries);
        m_entries.resize(kEntries);
        OffThread::release(std::move(dropped));
    }
}
