/*
 * Stores filter rules in the filter_rules table and reads them back as FilterRule values. Reads
 * combine one shared column list with a condition and turn each row into a rule by column
 * position, so the list and the row reader must keep the same order. Single-statement writes go
 * through one helper that emits filterRulesChanged after success, while reordering renumbers many
 * rows and emits the signal itself. Deletion has two stages: a soft delete keeps the row with
 * deleted_at set, and a hard delete removes it.
 */
#include "storage/FilterRuleRepository.h"

#include "storage/Database.h"
#include "storage/RepositorySql.h"
#include "storage/StoredTime.h"

#include <QSqlQuery>

namespace {

// The order is a contract with readRow(), which reads by index: a column inserted in the middle
// shifts every later one. Adding it at the end leaves the existing indexes valid.
const QString kSelectCols = QStringLiteral(
    "id, name, type, enabled, calendar_ids, conditions, action, priority, event_uid, "
    "event_calendar_id, suppress_reminders, sync_status, created_at, updated_at, deleted_at");

// The columns insert and update both write, in the order they bind them.
QVariantList contentValues(const FilterRule& r)
{
    using RepositorySql::text;
    // These eleven values fill the placeholders from name to sync_status in both statements, so a
    // change here must be matched in the SQL of insert() and update().
    return { text(r.name), text(r.type), int(r.enabled), text(r.calendar_ids), text(r.conditions),
        text(r.action), r.priority, text(r.event_uid), text(r.event_calendar_id),
        int(r.suppress_reminders), text(r.sync_status) };
}

QString select(const char* condition)
{
    return QStringLiteral("SELECT %1 FROM filter_rules %2")
        .arg(kSelectCols, QLatin1String(condition));
}

} // namespace

FilterRuleRepository::FilterRuleRepository(Database* db, QObject* parent)
    : QObject(parent), m_db(db)
{ }

FilterRule FilterRuleRepository::readRow(const QSqlQuery& query)
{
    FilterRule rule;
    rule.id = query.value(0).toString();
    rule.name = query.value(1).toString();
    rule.type = query.value(2).toString();
    rule.enabled = query.value(3).toInt() != 0;
    rule.calendar_ids = query.value(4).toString();
    rule.conditions = query.value(5).toString();
    rule.action = query.value(6).toString();
    rule.priority = query.value(7).toInt();
    rule.event_uid = query.value(8).toString();
    rule.event_calendar_id = query.value(9).toString();
    rule.suppress_reminders = query.value(10).toInt() != 0;
    rule.sync_status = query.value(11).toString();
    rule.created_at = StoredTime::read(query.value(12));
    rule.updated_at = StoredTime::read(query.value(13));
    // Stays optional because a live rule has NULL here; the reads of live rules filter on that
    // same NULL.
    rule.deleted_at = StoredTime::readOptional(query.value(14));
    return rule;
}

QList<FilterRule> FilterRuleRepository::getAll() const
{
    return RepositorySql::rows(
        *m_db, select("WHERE deleted_at IS NULL ORDER BY priority, name"), {}, &readRow);
}

QList<FilterRule> FilterRuleRepository::getAllIncludingDeleted() const
{
    return RepositorySql::rows(*m_db, select("ORDER BY priority, name"), {}, &readRow);
}

QList<FilterRule> FilterRuleRepository::getEnabled() const
{
    // The lambda is the loader for m_enabled and holds the query; the table named beside it is the
    // one that query reads.
    return m_enabled.get(m_db, TableWrites::Table::FilterRules, [this] {
        return RepositorySql::rows(*m_db,
            select("WHERE deleted_at IS NULL AND enabled = 1 ORDER BY priority, name"), {},
            &readRow);
    });
}

// Unlike getAll(), this does not filter on deleted_at, so a soft-deleted rule is found too.
std::optional<FilterRule> FilterRuleRepository::getById(const QString& id) const
{
    return RepositorySql::firstRow(*m_db, select("WHERE id = ?"), { id }, &readRow);
}

bool FilterRuleRepository::insert(const FilterRule& rule)
{
    QVariantList values { RepositorySql::text(rule.id) };
    // The id comes first and the two times last, giving fourteen values for fourteen placeholders.
    // deleted_at is not written, even when the rule carries one.
    values << contentValues(rule) << StoredTime::bindValue(rule.created_at)
           << StoredTime::bindValue(rule.updated_at);
    return write(QStringLiteral("INSERT INTO filter_rules (id, name, type, enabled, calendar_ids, "
                                "conditions, action, priority, event_uid, event_calendar_id, "
                                "suppress_reminders, sync_status, created_at, updated_at) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        values, "FilterRuleRepository::insert failed:");
}

// Leaves created_at and deleted_at as stored, so it cannot restore a soft-deleted rule. The
// sync_status is taken from the rule, whereas setEnabled(), reorder() and softDelete() force
// 'pending'.
bool FilterRuleRepository::update(const FilterRule& rule, UpdatedAt stamp)
{
    QVariantList values = contentValues(rule);
    // Any stamp other than Now keeps the rule's own updated_at, with the current time as the
    // fallback. The id is bound last, for the WHERE clause.
    values << (stamp == UpdatedAt::Now ? StoredTime::nowText()
                                       : StoredTime::textOrNow(rule.updated_at))
           << RepositorySql::text(rule.id);
    return write(QStringLiteral("UPDATE filter_rules SET name = ?, type = ?, enabled = ?, "
                                "calendar_ids = ?, conditions = ?, action = ?, priority = ?, "
                                "event_uid = ?, event_calendar_id = ?, suppress_reminders = ?, "
                                "sync_status = ?, updated_at = ? WHERE id = ?"),
        values, "FilterRuleRepository::update failed:");
}

bool FilterRuleRepository::setEnabled(const QString& id, bool enabled)
{
    return write(QStringLiteral("UPDATE filter_rules SET enabled = ?, sync_status = 'pending', "
                                "updated_at = ? WHERE id = ?"),
        { int(enabled), StoredTime::nowText(), id });
}

bool FilterRuleRepository::reorder(const QList<QString>& ids)
{
    // With nothing to renumber this succeeds without emitting the signal.
    if (ids.isEmpty())
        return true;
    if (!RepositorySql::renumber(m_db->db(),
            QStringLiteral("UPDATE filter_rules SET priority = ?, sync_status = 'pending', "
                           "updated_at = ? WHERE id = ?"),
            ids))
        return false;
    Q_EMIT filterRulesChanged();
    return true;
}

bool FilterRuleRepository::softDelete(const QString& id)
{
    // Taken once so that deleted_at and updated_at hold the identical time.
    const QString now = StoredTime::nowText();
    return write(QStringLiteral("UPDATE filter_rules SET deleted_at = ?, sync_status = 'pending', "
                                "updated_at = ? WHERE id = ?"),
        { now, now, id });
}

bool FilterRuleRepository::hardDelete(const QString& id)
{
    return write(QStringLiteral("DELETE FROM filter_rules WHERE id = ?"), { id });
}

bool FilterRuleRepository::write(
    const QString& sql, const QVariantList& values, const char* failure)
{
    if (!RepositorySql::exec(m_db->db(), sql, values, failure))
        return false;
    // Reached only after the statement succeeded, so listeners that read the rules again find the
    // new state.
    Q_EMIT filterRulesChanged();
    return true;
}
