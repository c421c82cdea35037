/*
 * Splits a long id list into slices and runs one freshly prepared statement per slice, passing
 * rows straight to the callback without collecting them.
 */
#include "storage/IdChunks.h"

#include <algorithm>

namespace IdChunks {

QString placeholders(qsizetype count)
{
    QString text;
    text.reserve(count * 2);
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += QLatin1Char('?');
    }
    return text;
}

bool forEachRow(QSqlDatabase& db, const QString& sql, const QStringList& ids,
    const std::function<void(const QSqlQuery&)>& onRow, const QVariantList& before,
    const QVariantList& after)
{
    for (qsizetype start = 0; start < ids.size(); start += kMaxIds) {
        // The last chunk takes what is left: 1200 ids run as 500, 500 and 200.
        const qsizetype count = std::min(kMaxIds, ids.size() - start);
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(sql.arg(placeholders(count))))
            return false;
        // Values bind by position, so this order must match the marks in the SQL text.
        for (const QVariant& value : before)
            query.addBindValue(value);
        for (qsizetype i = start; i < start + count; ++i)
            query.addBindValue(ids[i]);
        for (const QVariant& value : after)
            query.addBindValue(value);
        // Rows of earlier chunks have already reached onRow when a later one fails.
        if (!query.exec())
            return false;
        while (query.next())
            onRow(query);
    }
    return true;
}

} // namespace IdChunks
