#include "storage/TransactionGuard.h"

#include "storage/Database.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <sqlite3.h>

namespace {
// Savepoint names on a connection of its own only need to differ between
// guards that are open together.
quint64 nextSavepointNumber()
{
    static std::atomic<quint64> number = 0;
    return ++number;
}

const char* sqlOf(int verb)
{
    static const char* const texts[]
        = { "SAVEPOINT ", "RELEASE SAVEPOINT ", "ROLLBACK TO SAVEPOINT " };
    return texts[verb];
}
} // namespace

TransactionGuard::TransactionGuard(QSqlDatabase& db) : m_db(db), m_store(Database::holding(db))
{
    if (m_store) {
        m_depth = m_store->m_savepoints;
        m_store->beforeTransaction();
    } else {
        m_name = QStringLiteral("tx_%1").arg(nextSavepointNumber());
    }
    m_active = run(Verb::Begin);
    if (m_active && m_store)
        m_store->m_savepoints = m_depth + 1;
}

TransactionGuard::~TransactionGuard()
{
    rollback();
}

bool TransactionGuard::commit()
{
    if (!m_active)
        return false;
    // The release that ends the transaction is its commit: its time is kept
    // for work that has to fit its commit into a budget.
    sqlite3* handle = m_store ? m_store->handle() : nullptr;
    const bool commits = handle && sqlite3_get_autocommit(handle) == 0;
    QElapsedTimer clock;
    clock.start();
    if (!run(Verb::Release)) {
        const QString error = m_error;
        rollback();
        m_error = error;
        return false;
    }
    if (commits && sqlite3_get_autocommit(handle) != 0)
        m_store->noteCommit(clock.nsecsElapsed());
    m_active = false;
    end();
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
    run(Verb::RollbackTo);
    run(Verb::Release);
    end();
}

// An outer guard that ended first took this one's savepoint with it.
void TransactionGuard::end()
{
    if (m_store)
        m_store->m_savepoints = std::min(m_store->m_savepoints, m_depth);
}

bool TransactionGuard::run(Verb verb)
{
    const char* sql = sqlOf(int(verb));
    if (!m_store)
        return exec(QLatin1String(sql) + m_name);
    return step(QByteArray(sql) + "sp" + QByteArray::number(m_depth));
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

bool TransactionGuard::step(const QByteArray& sql)
{
    sqlite3* handle = m_store->handle();
    if (!handle) {
        m_error = QStringLiteral("the database is closed");
        return false;
    }
    sqlite3_stmt* statement = m_store->takeStatement(sql);
    const int code = statement ? sqlite3_step(statement) : sqlite3_errcode(handle);
    const bool done = code == SQLITE_DONE;
    if (!done) {
        m_error = QString::fromUtf8(sqlite3_errmsg(handle));
        m_noRoom = (sqlite3_extended_errcode(handle) & 0xff) == SQLITE_FULL;
    }
    if (statement)
        m_store->returnStatement(sql, statement);
    return done;
}
