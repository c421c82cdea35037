/*
 * Stores event templates as event_templates rows. Reads share one column list and hand each row to
 * readRow, which picks values by position; insert and update bind their values by position too,
 * with contentValues supplying the part they have in common. Insert, update and both deletes end
 * in write(), which emits templatesChanged once the statement has succeeded. markSynced runs its
 * own statement because its result depends on how many rows were hit. The change counter ties an
 * edit to a sync: update raises it, readRow carries it in the record, and markSynced compares the
 * two.
 */
#include "storage/TemplateRepository.h"

#include "storage/Database.h"
#include "storage/JsonList.h"
#include "storage/RepositorySql.h"
#include "storage/StoredTime.h"

#include <QSqlQuery>
#include <QUuid>

namespace {

// readRow takes these columns by index, 0 for id up to 15 for change_count, so a column added or
// moved here has to change there as well. The text ends at the table name; callers append clauses
// that begin with a space.
const QString kSelectCols = QStringLiteral(
    "SELECT id, name, title, description, location, color, is_all_day, duration_minutes, "
    "recurrence_rule, calendar_id, reminders, sort_order, created_at, updated_at, deleted_at, "
    "change_count FROM event_templates");

// The content columns in the order the writes bind them.
QVariantList contentValues(const EventTemplate& t)
{
    using RepositorySql::text;
    // Eleven values, name to sort_order, which must stay in step with the column order in both the
    // INSERT and the UPDATE.
    return { text(t.name), text(t.title), text(t.description), text(t.location), text(t.color),
        int(t.is_all_day), t.duration_minutes, text(t.recurrence_rule), text(t.calendar_id),
        JsonList::fromInts(t.reminders), t.sort_order };
}

} // namespace

TemplateRepository::TemplateRepository(Database* db, QObject* parent) : QObject(parent), m_db(db)
{ }

EventTemplate TemplateRepository::readRow(const QSqlQuery& query)
{
    EventTemplate tmpl;
    tmpl.id = query.value(0).toString();
    tmpl.name = query.value(1).toString();
    tmpl.title = query.value(2).toString();
    tmpl.description = query.value(3).toString();
    tmpl.location = query.value(4).toString();
    tmpl.color = query.value(5).toString();
    tmpl.is_all_day = query.value(6).toInt() != 0;
    tmpl.duration_minutes = query.value(7).toInt();
    tmpl.recurrence_rule = query.value(8).toString();
    tmpl.calendar_id = query.value(9).toString();
    tmpl.reminders = JsonList::toInts(query.value(10).toString());
    tmpl.sort_order = query.value(11).toInt();
    tmpl.created_at = StoredTime::read(query.value(12));
    tmpl.updated_at = StoredTime::read(query.value(13));
    // NULL marks a live row, hence the optional read.
    tmpl.deleted_at = StoredTime::readOptional(query.value(14));
    // A snapshot of the counter at this read. markSynced matches it against the row, so the record
    // passed there has to come from a read.
    tmpl.change_count = query.value(15).toLongLong();
    return tmpl;
}

QList<EventTemplate> TemplateRepository::getAll() const
{
    return RepositorySql::rows(*m_db,
        kSelectCols + QStringLiteral(" WHERE deleted_at IS NULL ORDER BY sort_order, name"), {},
        &readRow);
}

QList<EventTemplate> TemplateRepository::getAllIncludingDeleted() const
{
    return RepositorySql::rows(
        *m_db, kSelectCols + QStringLiteral(" ORDER BY sort_order, name"), {}, &readRow);
}

std::optional<EventTemplate> TemplateRepository::getById(const QString& id) const
{
    return RepositorySql::firstRow(*m_db,
        kSelectCols + QStringLiteral(" WHERE deleted_at IS NULL AND id = ?"), { id }, &readRow);
}

bool TemplateRepository::insert(const EventTemplate& tmpl, UpdatedAt stamp)
{
    const QString now = StoredTime::nowText();
    // The record is const, so a generated id reaches only the row, not the caller's copy.
    const QString id
        = tmpl.id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : tmpl.id;
    QVariantList values { id };
    // A kept but invalid updated_at also falls back to now. Both fallbacks use the same text, so a
    // new record without times gets equal created_at and updated_at.
    values << contentValues(tmpl)
           << (tmpl.created_at.isValid() ? StoredTime::toText(tmpl.created_at) : now)
           << (stamp == UpdatedAt::Kept && tmpl.updated_at.isValid()
                      ? StoredTime::toText(tmpl.updated_at)
                      : now);
    return write(
        QStringLiteral("INSERT INTO event_templates (id, name, title, description, location, "
                       "color, is_all_day, duration_minutes, recurrence_rule, calendar_id, "
                       "reminders, sort_order, sync_status, created_at, updated_at) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'pending', ?, ?)"),
        values, "TemplateRepository::insert failed:");
}

bool TemplateRepository::update(const EventTemplate& tmpl, UpdatedAt stamp)
{
    QVariantList values = contentValues(tmpl);
    // The id comes last because the WHERE placeholder does: eleven content values, the time, then
    // the id.
    values << (stamp == UpdatedAt::Now ? StoredTime::nowText()
                                       : StoredTime::textOrNow(tmpl.updated_at))
           << RepositorySql::text(tmpl.id);
    // The counter grows from the row's own value, not the record's, so an update from an older
    // copy still moves it. If a sync read the row at 4 and this makes it 5, markSynced with 4
    // matches nothing and the row stays pending.
    return write(
        QStringLiteral("UPDATE event_templates SET name = ?, title = ?, description = ?, "
                       "location = ?, color = ?, is_all_day = ?, duration_minutes = ?, "
                       "recurrence_rule = ?, calendar_id = ?, reminders = ?, sort_order = ?, "
                       "sync_status = 'pending', updated_at = ?, change_count = change_count + 1 "
                       "WHERE id = ?"),
        values, "TemplateRepository::update failed:");
}

bool TemplateRepository::softDelete(const QString& id)
{
    // One reading of the clock serves both columns, so deletion time and updated_at agree.
    const QString now = StoredTime::nowText();
    return write(QStringLiteral("UPDATE event_templates SET deleted_at = ?, "
                                "sync_status = 'pending', updated_at = ? WHERE id = ?"),
        { now, now, id });
}

bool TemplateRepository::hardDelete(const QString& id)
{
    return write(QStringLiteral("DELETE FROM event_templates WHERE id = ?"), { id });
}

bool TemplateRepository::markSynced(const EventTemplate& tmpl)
{
    // The status condition leaves an already synced row out of the count, so a repeated call
    // reports zero rows and emits nothing.
    const int marked = RepositorySql::execCount(m_db->db(),
        QStringLiteral("UPDATE event_templates SET sync_status = 'synced' WHERE id = ? "
                       "AND change_count = ? AND sync_status != 'synced'"),
        { RepositorySql::text(tmpl.id), tmpl.change_count },
        "TemplateRepository::markSynced failed:");
    // Negative means the statement failed. Zero is still a success: the row had changed, was
    // already synced or is gone.
    if (marked < 0)
        return false;
    if (marked > 0)
        Q_EMIT templatesChanged();
    return true;
}

bool TemplateRepository::write(const QString& sql, const QVariantList& values, const char* failure)
{
    if (!RepositorySql::exec(m_db->db(), sql, values, failure))
        return false;
    // Directly connected slots run before this returns, so a slot that reloads the list already
    // reads the new state.
    Q_EMIT templatesChanged();
    return true;
}
