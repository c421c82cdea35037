#include "storage/SqliteStatement.h"

#include "storage/Database.h"
#include "storage/StoredTime.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(Database* db, const QString& sql)
{
    sqlite3* handle = db->handle();
    if (!handle)
        return;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &m_stmt, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::bind(const QVariant& value)
{
    if (!m_stmt)
        return;
    const int index = m_nextParameter++;
    int result = SQLITE_OK;
    if (value.isNull()) {
        result = sqlite3_bind_null(m_stmt, index);
    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
        result = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
    } else {
        const QByteArray utf8 = value.toString().toUtf8();
        result = sqlite3_bind_text(
            m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    if (result != SQLITE_OK)
        m_failed = true;
}

bool SqliteStatement::next()
{
    if (!m_stmt || m_failed)
        return false;
    const int result = sqlite3_step(m_stmt);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE)
        m_failed = true;
    return false;
}

QString SqliteStatement::text(int column) const
{
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!utf8)
        return {};
    return QString::fromUtf8(utf8, sqlite3_column_bytes(m_stmt, column));
}

int SqliteStatement::integer(int column) const
{
    return sqlite3_column_int(m_stmt, column);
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
