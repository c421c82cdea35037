#pragma once

#include "model/ViewDef.h"
#include "storage/UpdatedAt.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <optional>

class Database;
class QSqlQuery;

// The saved Views (Calendar Groups). They travel between devices with the
// configuration sync, so every row keeps a sync state and a deleted View
// stays as a tombstone until that sync has pushed it.
class ViewRepository : public QObject
{
    Q_OBJECT

public:
    ViewRepository(Database* db, QObject* parent);

    // Live Views: the default one first, then by sort_order, then name.
    QList<ViewDef> getAll() const;
    QList<ViewDef> getAllIncludingDeleted() const;
    // The View with that id, tombstone or not.
    std::optional<ViewDef> getById(const QString& id) const;

    // Every value as the record holds it (the caller sets both times).
    bool insert(const ViewDef& view);
    // Rewrites the record's fields with updated_at = now (or the record's
    // when kept); created_at and deleted_at stay (a tombstone stays one).
    bool update(const ViewDef& view, UpdatedAt stamp = UpdatedAt::Now);
    // Orders 10, 20, 30, ... in list order, all marked pending.
    bool reorder(const QList<QString>& ids);
    bool softDelete(const QString& id);
    bool hardDelete(const QString& id);

    static ViewDef readRow(const QSqlQuery& query);

Q_SIGNALS:
    void viewsChanged();

private:
    bool write(const QString& sql, const QVariantList& values, const char* failure = nullptr);

    Database* m_db;
};
