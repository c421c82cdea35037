/*
 * Prepares, binds and runs SQL for the repositories, on a query made for the call or on one
 * borrowed from the Database and handed back afterwards. Values go in by position, so their order
 * must be that of the placeholders. Failures come back as return values, and a warning is logged
 * where a label is given.
 */
#include "storage/RepositorySql.h"

#include "storage/StoredTime.h"
#include "storage/TransactionGuard.h"

#include <QDebug>
#include <QSqlError>

namespace {

// Steps of ten leave nine free numbers between neighbours.
constexpr int kOrderStep = 10;

// Runs the statement; on failure logs `failure` (when given) with the error.
bool run(QSqlQuery& query, const QString& sql, const QVariantList& values, const char* failure)
{
    const bool ok = query.prepare(sql) && RepositorySql::bindAndExec(query, values);
    if (!ok && failure)
        qWarning().noquote() << failure << query.lastError().text();
    return ok;
}

} // namespace

namespace RepositorySql {

QVariant text(const QString& value)
{
    // Only a null string becomes NULL; an empty one stays an empty text.
    return value.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(value);
}

void noteReadFailure(Database& db, const QSqlQuery& query)
{
    // A query that ran well has no valid error, so this can follow every read, failed or not.
    const QSqlError error = query.lastError();
    if (error.isValid())
        db.noteFailure(error.nativeErrorCode().toInt(), error.text(), true);
}

bool bindAndExec(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    return query.exec();
}

bool exec(QSqlDatabase& db, const QString& sql, const QVariantList& values, const char* failure)
{
    QSqlQuery query(db);
    return run(query, sql, values, failure);
}

bool execKept(Database& db, const QString& sql, const QVariantList& values, const char* failure)
{
    std::optional<QSqlQuery> query = db.takeQuery(sql);
    if (!query)
        return false;
    const bool ok = bindAndExec(*query, values);
    if (!ok && failure)
        qWarning().noquote() << failure << query->lastError().text();
    // The query goes back after a failure too, and only once its error text has been read, since
    // the move empties it here.
    db.returnQuery(sql, std::move(*query));
    return ok;
}

int execCount(QSqlDatabase& db, const QString& sql, const QVariantList& values, const char* failure)
{
    QSqlQuery query(db);
    // -1 keeps a failure apart from a statement that matched no row, which gives 0.
    if (!run(query, sql, values, failure))
        return -1;
    return query.numRowsAffected();
}

bool execEach(QSqlDatabase& db, const QStringList& statements, const QVariantList& values,
    const char* failure)
{
    for (const QString& sql : statements) {
        QSqlQuery query(db);
        // No label is passed, so run stays quiet and the failure is logged once, below, with its
        // statement.
        if (run(query, sql, values, nullptr))
            continue;
        qWarning().noquote() << failure << query.lastError().text() + QStringLiteral("\n  ") + sql;
        return false;
    }
    return true;
}

bool begun(const TransactionGuard& tx, const char* failure)
{
    if (!tx.isActive())
        qWarning().noquote() << failure << tx.errorText();
    return tx.isActive();
}

bool commit(TransactionGuard& tx, const char* failure)
{
    if (tx.commit())
        return true;
    qWarning().noquote() << failure << tx.errorText();
    return false;
}

bool renumber(QSqlDatabase& db, const QString& sql, const QList<QString>& ids)
{
    TransactionGuard tx(db);
    if (!tx.isActive())
        return false;
    const QString now = StoredTime::nowText();
    int order = kOrderStep;
    for (const QString& id : ids) {
        // Leaving here skips the commit, which is what keeps the numbering all or nothing.
        if (!exec(db, sql, { order, now, id }))
            return false;
        order += kOrderStep;
    }
    return tx.commit();
}

std::optional<QStringList> column(QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // An unset result means failure; a select without rows gives an empty list.
    if (!run(query, sql, values, nullptr))
        return std::nullopt;
    QStringList result;
    while (query.next())
        result.append(query.value(0).toString());
    return result;
}

} // namespace RepositorySql
