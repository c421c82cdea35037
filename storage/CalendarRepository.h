#pragma once

#include "model/Calendar.h"
#include "storage/KeptRows.h"
#include "storage/UpdatedAt.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <optional>

class Database;
class QSqlQuery;

// The calendars of every account. Colours are repaired on the way out, never
// in the stored row.
class CalendarRepository : public QObject
{
    Q_OBJECT

public:
    CalendarRepository(Database* db, QObject* parent);

    // Live calendars by sort_order, then name; read again only after a write
    // to the table (by any connection).
    QList<Calendar> getAll() const;
    QList<Calendar> getByAccount(const QString& accountId) const;
    // The live calendar; a tombstone or a missing id gives nothing.
    std::optional<Calendar> getById(const QString& id) const;
    // Every soft-deleted calendar.
    QList<Calendar> getDeleted() const;

    // The caller sets created_at and updated_at before insert; update stamps
    // updated_at with now (or keeps the record's) and keeps id, created_at
    // and deleted_at.
    bool insert(const Calendar& calendar);
    bool update(const Calendar& calendar, UpdatedAt stamp = UpdatedAt::Now);
    // The calendar row alone: fails on the foreign keys while events or tasks
    // still reference it.
    bool remove(const QString& id);
    // The calendar with its events, tasks and their child rows, all or nothing.
    bool removeDeep(const QString& id);
    // The same deletion for callers without a repository; emits nothing.
    static bool deleteDeep(Database* db, const QString& id);
    // A tombstone for the cloud sync to push; events and tasks stay.
    bool softDelete(const QString& id);
    bool restore(const QString& id);
    bool setVisible(const QString& id, bool visible);
    // Makes this the one default calendar across all accounts.
    bool setDefault(const QString& id);

    static Calendar readRow(const QSqlQuery& query);

Q_SIGNALS:
    void calendarsChanged();

private:
    bool write(const QString& sql, const QVariantList& values, const char* failure = nullptr);

    Database* m_db;
    mutable KeptRows<Calendar> m_all;
};
