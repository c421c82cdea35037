#include "storage/TransactionGuard.h"

#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <sqlite3.h>

namespace {
// Savepoint names only need to differ between guards that are open together
// (a reader on another thread counts with them).
quint64 nextSavepointNumber()
{
    static std::atomic<quint64> number = 0;
    return ++number;
}
} // namespace

TransactionGuard::TransactionGuard(QSqlDatabase& db)
    : m_db(db), m_name(QStringLiteral("tx_%1").arg(nextSavepointNumber()))
{
    m_active = exec(QStringLiteral("SAVEPOINT ") + m_name);
}

TransactionGuard::~TransactionGuard()
{
    rollback();
}

bool TransactionGuard::commit()
{
    if (!m_active)
        return false;
    if (!exec(QStringLiteral("RELEASE SAVEPOINT ") + m_name)) {
        const QString error = m_error;
        rollback();
        m_error = error;
        return false;
    }
    m_active = false;
    return true;
}

void TransactionGuard::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    // ROLLBACK TO keeps the savepoint open; RELEASE then closes it (and ends
    // the transaction when the savepoint started it). When SQLite has already
    // rolled the whole transaction back, both fail harmlessly.
    exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    exec(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

bool TransactionGuard::exec(const QString& sql)
{
    QSqlQuery query(m_db);
    if (query.exec(sql))
        return true;
    m_error = query.lastError().text();
    m_noRoom = (query.lastError().nativeErrorCode().toInt() & 0xff) == SQLITE_FULL;
    return false;
}
