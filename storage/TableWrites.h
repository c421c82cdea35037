#pragma once

#include <QtGlobal>

#include <optional>

class Database;

// Tells whether a table may have changed since a copy of its rows was read.
// This connection's writes to it are counted by temporary triggers, so the
// repositories' writes, raw SQL and the foreign keys' cascades all count;
// every other connection's commits (another process, a reader thread) move
// SQLite's data version. A copy kept under a stamp holds while the stamp is
// unchanged.
namespace TableWrites {

enum class Table { Accounts, Calendars, FilterRules };

struct Stamp
{
    qint64 connection = 0;
    qint64 writes = 0;
    qint64 dataVersion = 0;
    qint64 schemaVersion = 0;
    bool operator==(const Stamp&) const = default;
};

// Nothing when it cannot be told: no open connection, a transaction under
// way (a rollback could take back rows read in it), or triggers that could
// not be made. Then nothing is to be kept.
std::optional<Stamp> stamp(Database* db, Table table);

} // namespace TableWrites
