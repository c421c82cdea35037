#pragma once

#include "storage/TableWrites.h"

#include <QList>

#include <optional>
#include <utility>

class Database;

// One list of a table's rows, read again only when the table may have
// changed (TableWrites): a view reads the calendars and the filter rules at
// every reload after an event changed, which changes neither.
template<typename Row> class KeptRows
{
public:
    template<typename Read> QList<Row> get(Database* db, TableWrites::Table table, Read read)
    {
        const std::optional<TableWrites::Stamp> now = TableWrites::stamp(db, table);
        if (now && m_stamp == now)
            return m_rows;
        QList<Row> rows = read();
        m_stamp = now;
        m_rows = now ? rows : QList<Row>();
        return rows;
    }

private:
    std::optional<TableWrites::Stamp> m_stamp;
    QList<Row> m_rows;
};
