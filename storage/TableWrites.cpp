#include "storage/TableWrites.h"

#include "storage/Database.h"
#include "storage/SqliteStatement.h"

#include <QHash>
#include <QMutex>

#include <array>
#include <atomic>
#include <sqlite3.h>

namespace TableWrites {

namespace {

constexpr std::array kTables = { "accounts", "calendars", "filter_rules" };
constexpr const char* kFunction = "kept_rows_written";

// One connection's counts, owned by its SQL function: SQLite frees them
// when the connection closes.
struct Counts
{
    // Told apart from a connection opened later at the same address.
    qint64 connection = 0;
    std::array<std::atomic<qint64>, kTables.size()> writes {};
    qint64 installedAtSchema = -1;
};

QMutex g_mutex;
QHash<sqlite3*, Counts*> g_counts;
std::atomic<qint64> g_connections = 0;

void counted(sqlite3_context* context, int, sqlite3_value** values)
{
    auto* counts = static_cast<Counts*>(sqlite3_user_data(context));
    const int table = sqlite3_value_int(values[0]);
    if (table >= 0 && table < int(kTables.size()))
        ++counts->writes[size_t(table)];
}

void forget(void* data)
{
    auto* counts = static_cast<Counts*>(data);
    {
        const QMutexLocker lock(&g_mutex);
        for (auto it = g_counts.begin(); it != g_counts.end(); ++it) {
            if (it.value() == counts) {
                g_counts.erase(it);
                break;
            }
        }
    }
    delete counts;
}

Counts* countsOf(sqlite3* handle)
{
    {
        const QMutexLocker lock(&g_mutex);
        if (Counts* counts = g_counts.value(handle))
            return counts;
    }
    auto* counts = new Counts;
    counts->connection = ++g_connections;
    // SQLite calls forget() when the function is replaced or the
    // connection closes, and also when the registration fails.
    if (sqlite3_create_function_v2(
            handle, kFunction, 1, SQLITE_UTF8, counts, &counted, nullptr, nullptr, &forget)
        != SQLITE_OK)
        return nullptr;
    const QMutexLocker lock(&g_mutex);
    g_counts.insert(handle, counts);
    return counts;
}

// The triggers live in the connection's temporary schema; a change of the
// file's schema (a table made again) may have dropped them.
bool install(sqlite3* handle, Counts& counts, qint64 schemaVersion)
{
    if (counts.installedAtSchema == schemaVersion)
        return true;
    QByteArray sql;
    for (size_t i = 0; i < kTables.size(); ++i) {
        for (const char* operation : { "INSERT", "UPDATE", "DELETE" }) {
            sql += QByteArray("CREATE TEMP TRIGGER IF NOT EXISTS kept_rows_") + kTables[i] + '_'
                + QByteArray(operation).toLower() + " AFTER " + operation + " ON main." + kTables[i]
                + " BEGIN SELECT " + kFunction + '(' + QByteArray::number(int(i)) + "); END;";
        }
    }
    if (sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    counts.installedAtSchema = schemaVersion;
    return true;
}

} // namespace

std::optional<Stamp> stamp(Database* db, Table table)
{
    sqlite3* handle = db ? db->handle() : nullptr;
    if (!handle || !sqlite3_get_autocommit(handle))
        return std::nullopt;
    Counts* counts = countsOf(handle);
    if (!counts)
        return std::nullopt;
    // Plain pragmas: their table-valued forms prepare a statement at every step.
    const auto pragma = [db](const QString& sql) -> std::optional<qint64> {
        SqliteStatement statement(db, sql, SqliteStatement::Reuse::Cached);
        if (!statement.next())
            return std::nullopt;
        return statement.integer64(0);
    };
    const std::optional<qint64> dataVersion = pragma(QStringLiteral("PRAGMA data_version"));
    const std::optional<qint64> schemaVersion = pragma(QStringLiteral("PRAGMA schema_version"));
    if (!dataVersion || !schemaVersion)
        return std::nullopt;
    if (!install(handle, *counts, *schemaVersion))
        return std::nullopt;
    return Stamp { counts->connection, counts->writes[size_t(table)].load(), *dataVersion,
        *schemaVersion };
}

} // namespace TableWrites
