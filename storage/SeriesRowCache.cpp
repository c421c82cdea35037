#include "storage/SeriesRowCache.h"

#include "storage/Database.h"
#include "storage/SqliteStatement.h"

#include <sqlite3.h>
#include <utility>

namespace {

// About a kilobyte a row: a store with more series than this starts over
// rather than keep every series it was ever asked for.
constexpr qsizetype kMaxRows = 30000;

} // namespace

SeriesRowCache::SeriesRowCache(Database* db) : m_db(db)
{ }

bool SeriesRowCache::refresh()
{
    SqliteStatement generation(m_db,
        QStringLiteral("SELECT value FROM series_generation WHERE id = 1"),
        SqliteStatement::Reuse::Cached);
    if (!generation.next()) {
        forget();
        return false;
    }
    const qint64 value = generation.integer64(0);
    if (m_generation == value)
        return true;
    // A generation moved inside a transaction may yet be rolled back, and
    // then moved to the same value by other writes: it is not taken on.
    const bool settled = sqlite3_get_autocommit(m_db->handle());
    if (!settled || !m_generation || value < *m_generation || !dropChangedSince(*m_generation))
        forget();
    if (settled)
        m_generation = value;
    return true;
}

// Drops the rows the writes after `generation` named; false when not every
// one of those writes is still named.
bool SeriesRowCache::dropChangedSince(qint64 generation)
{
    SqliteStatement changes(m_db,
        QStringLiteral("SELECT generation, event_rowid FROM series_changes WHERE generation >= ? "
                       "ORDER BY generation"),
        SqliteStatement::Reuse::Cached);
    changes.bind(generation + 1);
    bool first = true;
    while (changes.next()) {
        if (first && changes.integer64(0) != generation + 1)
            return false;
        first = false;
        m_rows.remove(changes.integer64(1));
    }
    return changes.succeeded() && !first;
}

void SeriesRowCache::forget()
{
    m_generation.reset();
    m_rows.clear();
}

const Event* SeriesRowCache::find(qint64 rowid) const
{
    const auto it = m_rows.constFind(rowid);
    return it == m_rows.constEnd() ? nullptr : &*it;
}

void SeriesRowCache::keep(qint64 rowid, const Event& event)
{
    if (!m_generation || !sqlite3_get_autocommit(m_db->handle()))
        return;
    if (m_rows.size() >= kMaxRows)
        m_rows.clear();
    m_rows.insert(rowid, event);
}

SeriesRowCache::Rows SeriesRowCache::release()
{
    return { std::exchange(m_generation, std::nullopt), std::exchange(m_rows, {}) };
}

void SeriesRowCache::adopt(Rows rows)
{
    if (!m_rows.isEmpty() || !rows.generation)
        return;
    m_generation = rows.generation;
    m_rows = std::move(rows.rows);
}
