#pragma once

#include "storage/Database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QtEndian>

// Runs a script through the sqlite3 command-line tool; its output, or a null text on failure.
inline QString sqliteCli(const QString& path, const QString& script)
{
    QProcess cli;
    cli.start(QStringLiteral("sqlite3"), { QStringLiteral("-bail"), path });
    if (!cli.waitForStarted())
        return {};
    cli.write(script.toUtf8());
    cli.closeWriteChannel();
    if (!cli.waitForFinished(-1) || cli.exitCode() != 0) {
        qWarning().noquote() << "sqlite3 failed:" << cli.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(cli.readAllStandardOutput()).trimmed();
}

inline QByteArray sha256Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Overwrites the header of a page of the events table: its root, an
// interior page of the tree, or the leaf of rows at its right end.
inline bool damageEventsPage(const QString& path, bool leaf)
{
    const int pageSize = sqliteCli(path, QStringLiteral("PRAGMA page_size;")).toInt();
    qint64 page = sqliteCli(
        path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'events';"))
                      .toLongLong();
    QFile file(path);
    if (pageSize <= 0 || page <= 1 || !file.open(QIODevice::ReadWrite))
        return false;
    const auto header = [&](qint64 number) {
        file.seek((number - 1) * pageSize);
        return file.read(12);
    };
    QByteArray bytes = header(page);
    const auto type = [&bytes] { return bytes.isEmpty() ? 0 : int(quint8(bytes.at(0))); };
    if (type() != 0x05) // an interior page of a table
        return false;
    while (leaf && type() == 0x05) {
        page = qFromBigEndian<quint32>(bytes.constData() + 8); // its right-most child
        bytes = header(page);
    }
    if (leaf && type() != 0x0d)
        return false;
    file.seek((page - 1) * pageSize);
    return file.write(QByteArray(8, '\xff')) == 8;
}

// The ids of records, in list order.
template<typename Record> QStringList idsOf(const QList<Record>& records)
{
    QStringList ids;
    for (const Record& record : records)
        ids.append(record.id);
    return ids;
}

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

    // An event row of a calendar; a non-null `deletedAt` makes it a tombstone.
    bool addEvent(const QString& id, const QString& calendarId, const QString& uid,
        const QString& syncStatus = QStringLiteral("synced"), const QVariant& deletedAt = {},
        const QString& title = QStringLiteral("Event"))
    {
        return exec(QStringLiteral("INSERT INTO events (id, calendar_id, uid, title, start_time, "
                                   "raw_icalendar, sync_status, deleted_at) "
                                   "VALUES (?, ?, ?, ?, '2024-03-10T09:00:00Z', '', ?, ?)"),
            { id, calendarId, uid, title, syncStatus,
                deletedAt.isValid() ? deletedAt : QVariant(QMetaType::fromType<QString>()) });
    }

    bool addTask(const QString& id, const QString& calendarId, const QString& uid,
        const QString& syncStatus = QStringLiteral("synced"), const QVariant& deletedAt = {})
    {
        return exec(QStringLiteral("INSERT INTO tasks (id, calendar_id, uid, title, raw_icalendar, "
                                   "sync_status, deleted_at) VALUES (?, ?, ?, 'Task', '', ?, ?)"),
            { id, calendarId, uid, syncStatus,
                deletedAt.isValid() ? deletedAt : QVariant(QMetaType::fromType<QString>()) });
    }
};
