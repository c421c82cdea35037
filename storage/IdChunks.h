#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// Binding lists of ids into "IN (...)". SQLite refuses a statement with more
// host parameters than its limit (999 in the oldest versions we run on), so a
// long list is sent in chunks of at most kMaxIds, one statement each.
namespace IdChunks {

inline constexpr qsizetype kMaxIds = 500;

// "?,?,?" for `count` values.
QString placeholders(qsizetype count);

// Runs `sql`, whose "%1" stands for the placeholders, once per chunk of `ids`,
// binding `before`, then the chunk's ids, then `after`, and hands every row to
// `onRow` (rows of one chunk in the statement's order, chunks in list order).
// An empty list runs nothing. Returns false at the first chunk that fails.
bool forEachRow(QSqlDatabase& db, const QString& sql, const QStringList& ids,
    const std::function<void(const QSqlQuery&)>& onRow, const QVariantList& before = {},
    const QVariantList& after = {});

} // namespace IdChunks
