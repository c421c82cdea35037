#include "storage/SeriesRowCache.h"

#include "storage/Database.h"
#include "storage/SqliteStatement.h"

#include <sqlite3.h>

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
        m_generation.reset();
        m_rows.clear();
        return false;
    }
    const qint64 value = generation.integer64(0);
    if (m_generation != value) {
        m_rows.clear();
        m_generation = value;
    }
    return true;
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
