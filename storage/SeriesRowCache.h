#pragma once

#include "model/Event.h"

#include <QHash>
#include <QtGlobal>

#include <optional>

class Database;

// The recurring events (with their reminders and guests) that the views'
// range reads read, kept while no series changed: weekly meetings,
// birthdays and monthly dates fall in every range a view reads, and reading
// them again is most of what a read costs. The store's series generation,
// moved by triggers on every write to a series row or to its children
// (raw SQL and other programs included), tells when kept rows may be stale,
// and the series changes it names tell which.
class SeriesRowCache
{
public:
    explicit SeriesRowCache(Database* db);

    // Compares the kept rows with the store's generation and drops those
    // written since; false when the generation cannot be read (nothing is
    // then found or kept).
    bool refresh();
    bool isEmpty() const { return m_rows.isEmpty(); }
    const Event* find(qint64 rowid) const;
    // Keeps a series row read since the last refresh. Nothing read inside a
    // transaction is kept: a rollback would move the generation back.
    void keep(qint64 rowid, const Event& event);

    // The kept rows with the generation they were read at, to hand to the
    // cache of another connection to the same file.
    struct Rows
    {
        std::optional<qint64> generation;
        QHash<qint64, Event> rows;
    };
    Rows release();
    // Takes rows another connection read, when this cache holds none: its
    // next refresh drops those written since their generation, as its own.
    void adopt(Rows rows);

private:
    bool dropChangedSince(qint64 generation);
    void forget();

    Database* m_db;
    std::optional<qint64> m_generation;
    QHash<qint64, Event> m_rows;
};
