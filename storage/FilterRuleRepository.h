#pragma once

#include "model/FilterRule.h"
#include "storage/KeptRows.h"
#include "storage/UpdatedAt.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <optional>

class Database;
class QSqlQuery;

// The client-side filter rules, with their calendar lists and conditions kept
// as the JSON texts the filter engine reads. Every list comes in evaluation
// order: priority, then name.
class FilterRuleRepository : public QObject
{
    Q_OBJECT

public:
    FilterRuleRepository(Database* db, QObject* parent);

    // Live rules, enabled or not.
    QList<FilterRule> getAll() const;
    QList<FilterRule> getAllIncludingDeleted() const;
    // Read again only after a write to the table (by any connection).
    QList<FilterRule> getEnabled() const;
    // The rule with that id, tombstone or not.
    std::optional<FilterRule> getById(const QString& id) const;

    // Every value as the record holds it (the caller sets id and both times).
    bool insert(const FilterRule& rule);
    // Rewrites the record's fields with updated_at = now (or the record's
    // when kept); created_at and deleted_at stay.
    bool update(const FilterRule& rule, UpdatedAt stamp = UpdatedAt::Now);
    bool setEnabled(const QString& id, bool enabled);
    // Priorities 10, 20, 30, ... in list order, all marked pending.
    bool reorder(const QList<QString>& ids);
    bool softDelete(const QString& id);
    bool hardDelete(const QString& id);

    static FilterRule readRow(const QSqlQuery& query);

Q_SIGNALS:
    void filterRulesChanged();

private:
    bool write(const QString& sql, const QVariantList& values, const char* failure = nullptr);

    Database* m_db;
    mutable KeptRows<FilterRule> m_enabled;
};
