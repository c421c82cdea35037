#include "storage/RecentRangeReads.h"

#include "storage/Database.h"
#include "storage/SqliteStatement.h"

#include <sqlite3.h>

namespace {

// A week's page, its hidden count, the month grid and the agenda.
constexpr qsizetype kEntries = 4;
// Larger reads (a year) are not kept: their rows would stay in memory.
constexpr qsizetype kMaxRows = 20000;

} // namespace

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
    m_entries.removeIf([&stamp](const Entry& entry) { return !(entry.stamp == stamp); });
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
    m_entries.removeIf([&key](const Entry& entry) { return entry.key == key; });
    m_entries.prepend({ key, stamp, events });
    if (m_entries.size() > kEntries)
        m_entries.resize(kEntries);
}
