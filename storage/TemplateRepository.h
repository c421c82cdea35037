#pragma once

#include "model/EventTemplate.h"
#include "storage/UpdatedAt.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <optional>

class Database;
class QSqlQuery;

// The user's event templates, with their reminder offsets as a JSON array of
// minutes. Every write leaves the row "pending" for the configuration sync;
// markSynced records that a row is what the cloud holds.
class TemplateRepository : public QObject
{
    Q_OBJECT

public:
    TemplateRepository(Database* db, QObject* parent);

    // Live templates by sort_order, then name.
    QList<EventTemplate> getAll() const;
    QList<EventTemplate> getAllIncludingDeleted() const;
    // The live template; a tombstone gives nothing.
    std::optional<EventTemplate> getById(const QString& id) const;

    // A new row, with a fresh UUID when the record has no id, created_at from
    // the record (now when unset) and updated_at = now, or the record's when kept.
    bool insert(const EventTemplate& tmpl, UpdatedAt stamp = UpdatedAt::Now);
    // Rewrites the record's fields with updated_at = now (or the record's
    // when kept); created_at and deleted_at stay.
    bool update(const EventTemplate& tmpl, UpdatedAt stamp = UpdatedAt::Now);
    bool softDelete(const QString& id);
    bool hardDelete(const QString& id);
    // Marks the row "synced" after the configuration sync pushed `tmpl` or
    // wrote it from a pull (re-read after the write): only while the row's
    // change counter is still that of `tmpl`, so a change made in between,
    // in the same second too, stays pending.
    // Emits templatesChanged only when it marked the row.
    bool markSynced(const EventTemplate& tmpl);

    static EventTemplate readRow(const QSqlQuery& query);

Q_SIGNALS:
    void templatesChanged();

private:
    bool write(const QString& sql, const QVariantList& values, const char* failure = nullptr);

    Database* m_db;
};
