/*
 * Wraps one SQLite statement from preparing to release: values are bound in order, next steps
 * through the rows, and the column readers look at the current row. The first failed bind or step
 * sets m_failed, after which next refuses to step. Failures are also passed to the Database, with
 * whether the statement was a read. A cached statement is borrowed from the Database and returned
 * by the destructor.
 */
#include "storage/SqliteStatement.h"

#include "storage/Database.h"
#include "storage/StoredTime.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(Database* db, const QString& sql, Reuse reuse)
    : m_db(db), m_sql(sql.toUtf8()), m_reuse(reuse)
{
    sqlite3* handle = db->handle();
    if (!handle)
        return;
    if (reuse == Reuse::Cached) {
        m_stmt = db->takeStatement(m_sql);
    } else if (sqlite3_prepare_v2(handle, m_sql.constData(), int(m_sql.size()), &m_stmt, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    if (!m_stmt) {
        m_error = QString::fromUtf8(sqlite3_errmsg(handle));
        // Without a prepared statement SQLite cannot say whether it only reads, so the text's
        // first word decides.
        const bool read = sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
        db->noteFailure(sqlite3_errcode(handle), m_error, read);
    }
}

SqliteStatement::~SqliteStatement()
{
    if (!m_stmt)
        return;
    if (m_reuse == Reuse::Cached && m_db->handle())
        m_db->returnStatement(m_sql, m_stmt);
    else
        sqlite3_finalize(m_stmt);
}

void SqliteStatement::fail()
{
    m_failed = true;
    sqlite3* handle = sqlite3_db_handle(m_stmt);
    // The first message is kept, as later failures may only follow from it; the Database is still
    // told of each.
    if (m_error.isEmpty())
        m_error = QString::fromUtf8(sqlite3_errmsg(handle));
    m_db->noteFailure(sqlite3_errcode(handle), m_error, sqlite3_stmt_readonly(m_stmt) != 0);
}

void SqliteStatement::bind(const QVariant& value)
{
    // Null is tested before the type, so a null integer binds NULL and not 0. Types not named here
    // are bound as their text.
    if (value.isNull())
        bindNull();
    else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        bind(value.toLongLong());
    else if (value.typeId() == QMetaType::Double)
        bindReal(value.toDouble());
    else
        bind(value.toString());
}

void SqliteStatement::bind(const QString& value)
{
    if (!m_stmt)
        return;
    if (value.isNull()) {
        bindNull();
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone when this
    // returns. Parameters count from 1.
    if (sqlite3_bind_text(
            m_stmt, m_nextParameter++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT)
        != SQLITE_OK)
        fail();
}

void SqliteStatement::bind(qint64 value)
{
    if (m_stmt && sqlite3_bind_int64(m_stmt, m_nextParameter++, value) != SQLITE_OK)
        fail();
}

void SqliteStatement::bindReal(double value)
{
    if (m_stmt && sqlite3_bind_double(m_stmt, m_nextParameter++, value) != SQLITE_OK)
        fail();
}

void SqliteStatement::bindNull()
{
    if (m_stmt && sqlite3_bind_null(m_stmt, m_nextParameter++) != SQLITE_OK)
        fail();
}

bool SqliteStatement::next()
{
    // After a failed bind the statement must not run, or it would work with NULL in that value's
    // place.
    if (!m_stmt || m_failed)
        return false;
    const int result = sqlite3_step(m_stmt);
    if (result == SQLITE_ROW)
        return true;
    // Callers stop at the first false: another step after SQLITE_DONE would start the statement
    // over.
    if (result != SQLITE_DONE)
        fail();
    return false;
}

bool SqliteStatement::exec()
{
    while (next()) { }
    return succeeded();
}

QString SqliteStatement::text(int column) const
{
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!utf8)
        return {};
    // The byte count is asked for after the text, so it is the length of the UTF-8 form.
    return QString::fromUtf8(utf8, sqlite3_column_bytes(m_stmt, column));
}

QUtf8StringView SqliteStatement::utf8(int column) const
{
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!utf8)
        return {};
    return QUtf8StringView(utf8, sqlite3_column_bytes(m_stmt, column));
}

int SqliteStatement::integer(int column) const
{
    // NULL reads as 0 here, as it does in integer64 and real.
    return sqlite3_column_int(m_stmt, column);
}

qint64 SqliteStatement::integer64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QDateTime SqliteStatement::time(int column) const
{
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!utf8)
        return {};
    return StoredTime::fromUtf8(QUtf8StringView(utf8, sqlite3_column_bytes(m_stmt, column)));
}

std::optional<QDateTime> SqliteStatement::optionalTime(int column) const
{
    QDateTime value = time(column);
    if (!value.isValid())
        return std::nullopt;
    return value;
}
