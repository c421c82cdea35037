/*
 * Switches SQLite's synchronous level on one connection for the object's lifetime, then restores
 * the level read at construction.
 */
#include "storage/RelaxedSync.h"

#include <QSqlQuery>
#include <QVariant>

RelaxedSync::RelaxedSync(QSqlDatabase& db, Level level) : m_db(db)
{
    QSqlQuery query(m_db);
    if (query.exec(QStringLiteral("PRAGMA synchronous")) && query.next())
        m_previous = query.value(0).toInt();
    // SQLite refuses this change inside a transaction, so construct before one begins.
    query.exec(level == Level::Off ? QStringLiteral("PRAGMA synchronous=OFF")
                                   : QStringLiteral("PRAGMA synchronous=NORMAL"));
}

RelaxedSync::~RelaxedSync()
{
    QSqlQuery query(m_db);
    // Likewise needs the transaction finished first.
    query.exec(QStringLiteral("PRAGMA synchronous=%1").arg(m_previous));
}
