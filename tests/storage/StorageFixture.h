#pragma once

#include "storage/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

// A migrated database in a fresh temporary folder, with small helpers to
// seed and inspect rows behind the repositories' backs.
class StorageFixture
{
public:
    QTemporaryDir dir;
    Database database;

    QString path() const { return dir.filePath(QStringLiteral("calendar.db")); }
    bool open() { return database.open(path()) && database.runMigrations(); }

    bool exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery query(database.db());
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (query.exec())
            return true;
        qWarning().noquote() << "fixture statement failed:" << query.lastError().text() << sql;
        return false;
    }

    // The first column of the first row, or an invalid value.
    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery query(database.db());
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec() || !query.next())
            return {};
        return query.value(0);
    }

    // An account and a calendar, so events and tasks can reference it.
    bool addCalendar(const QString& calendarId, const QString& accountId = QStringLiteral("acc"))
    {
        return exec(QStringLiteral(
                        "INSERT OR IGNORE INTO accounts (id, name, type) VALUES (?, ?, 'caldav')"),
                   { accountId, accountId })
            && exec(QStringLiteral(
                        "INSERT INTO calendars (id, account_id, url, name) VALUES (?, ?, ?, ?)"),
                { calendarId, accountId, QStringLiteral("https://example.test/") + calendarId,
                    calendarId });
    }
};
