#pragma once

#include "storage/Database.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

class TransactionGuard;

// The statement plumbing the record repositories share: prepared statements
// with positional values, failure lines made of the operation's label and the
// driver's text, and rows mapped through a repository's readRow.
namespace RepositorySql {

// A text to bind: the text itself, or NULL for a null text.
QVariant text(const QString& value);

// Prepares `sql`, binds `values` in order and runs it. When it fails and
// `failure` is given ("XRepository::insert failed:"), logs a warning made of
// it and the driver's error text.
bool exec(QSqlDatabase& db, const QString& sql, const QVariantList& values = {},
    const char* failure = nullptr);

// Like exec, keeping the prepared statement on the connection for the next
// run of `sql`: for a write made row by row in bursts (the marks of a push),
// whose statement the events' triggers make costly to prepare.
bool execKept(Database& db, const QString& sql, const QVariantList& values = {},
    const char* failure = nullptr);

// Like exec, for an UPDATE or DELETE: the number of rows it changed, or -1
// when it failed.
int execCount(QSqlDatabase& db, const QString& sql, const QVariantList& values = {},
    const char* failure = nullptr);

// Runs every statement in order, each with `values` bound, and stops at the
// first failure, logging `failure`, the error text, a line break, two blanks
// and the statement. Callers hold a transaction around it.
bool execEach(QSqlDatabase& db, const QStringList& statements, const QVariantList& values,
    const char* failure);

// Whether the guard began, and whether it committed; a failure of either is
// logged as `failure` with the driver's text.
bool begun(const TransactionGuard& tx, const char* failure);
bool commit(TransactionGuard& tx, const char* failure);

// Numbers `ids` 10, 20, 30, ... in list order, all or nothing: `sql` is an
// UPDATE binding the number, one now text shared by every row, and the id.
// Logs nothing.
bool renumber(QSqlDatabase& db, const QString& sql, const QList<QString>& ids);

// Binds `values` to the prepared query's placeholders in order and runs it.
bool bindAndExec(QSqlQuery& query, const QVariantList& values);

// The first column of every row; nothing when the statement fails.
std::optional<QStringList> column(
    QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Tells `db` of a read that failed (when it did).
void noteReadFailure(Database& db, const QSqlQuery& query);

// Every row of a select mapped by `readRow`; a failed statement gives none,
// and the store is told of it. The connection keeps the prepared statement
// for the next read of the text.
template<typename Record>
QList<Record> rows(Database& db, const QString& sql, const QVariantList& values,
    Record (*readRow)(const QSqlQuery&))
{
    QList<Record> result;
    std::optional<QSqlQuery> query = db.takeQuery(sql);
    if (!query)
        return result;
    if (bindAndExec(*query, values)) {
        while (query->next())
            result.append(readRow(*query));
    }
    noteReadFailure(db, *query);
    db.returnQuery(sql, std::move(*query));
    return result;
}

// The first row of a select mapped by `readRow`; empty when there is none or
// the statement fails.
template<typename Record>
std::optional<Record> firstRow(Database& db, const QString& sql, const QVariantList& values,
    Record (*readRow)(const QSqlQuery&))
{
    std::optional<QSqlQuery> query = db.takeQuery(sql);
    if (!query)
        return std::nullopt;
    std::optional<Record> result;
    if (bindAndExec(*query, values) && query->next())
        result = readRow(*query);
    noteReadFailure(db, *query);
    db.returnQuery(sql, std::move(*query));
    return result;
}

} // namespace RepositorySql
