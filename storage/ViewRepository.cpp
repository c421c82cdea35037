/*
 * Stores Views as calendar_views rows. select() joins one column list with a condition, and
 * readRow turns each result row into a ViewDef by position. Insert, update and both deletes pass
 * through write(), which emits viewsChanged after success; reorder hands its list to renumber and
 * emits the signal once for the whole list. Insert and update store the sync_status found in the
 * record, while reorder and softDelete set "pending" themselves.
 */
#include "storage/ViewRepository.h"

#include "storage/Database.h"
#include "storage/RepositorySql.h"
#include "storage/StoredTime.h"

#include <QSqlQuery>

namespace {

// The order is fixed by readRow, which reads id at index 0 through deleted_at at index 9.
const QString kSelectCols = QStringLiteral(
    "id, name, color, calendar_ids, is_default, sort_order, sync_status, created_at, updated_at, "
    "deleted_at");

// The columns insert and update both write, in the order they bind them.
QVariantList contentValues(const ViewDef& v)
{
    using RepositorySql::text;
    // The sync status is written as the record has it, so the caller decides whether an insert or
    // update leaves the row waiting for a sync.
    return { text(v.name), text(v.color), text(v.calendar_ids), int(v.is_default), v.sort_order,
        text(v.sync_status) };
}

// The condition is everything after the table name, so it may be a lone ORDER BY. Both arguments
// are filled in one pass, so a percent sign in the condition is not taken for a placeholder.
QString select(const char* condition)
{
    return QStringLiteral("SELECT %1 FROM calendar_views %2")
        .arg(kSelectCols, QLatin1String(condition));
}

} // namespace

ViewRepository::ViewRepository(Database* db, QObject* parent) : QObject(parent), m_db(db)
{ }

ViewDef ViewRepository::readRow(const QSqlQuery& query)
{
    ViewDef view;
    view.id = query.value(0).toString();
    view.name = query.value(1).toString();
    view.color = query.value(2).toString();
    view.calendar_ids = query.value(3).toString();
    view.is_default = query.value(4).toInt() != 0;
    view.sort_order = query.value(5).toInt();
    view.sync_status = query.value(6).toString();
    view.created_at = StoredTime::read(query.value(7));
    view.updated_at = StoredTime::read(query.value(8));
    view.deleted_at = StoredTime::readOptional(query.value(9));
    return view;
}

QList<ViewDef> ViewRepository::getAll() const
{
    // The flag is stored as 1 or 0, so descending order puts the default View first.
    return RepositorySql::rows(*m_db,
        select("WHERE deleted_at IS NULL ORDER BY is_default DESC, sort_order, name"), {},
        &readRow);
}

QList<ViewDef> ViewRepository::getAllIncludingDeleted() const
{
    return RepositorySql::rows(
        *m_db, select("ORDER BY is_default DESC, sort_order, name"), {}, &readRow);
}

std::optional<ViewDef> ViewRepository::getById(const QString& id) const
{
    return RepositorySql::firstRow(*m_db, select("WHERE id = ?"), { id }, &readRow);
}

bool ViewRepository::insert(const ViewDef& view)
{
    QVariantList values { RepositorySql::text(view.id) };
    // Nine values in all: the id, six from contentValues and the two times, in the order of the
    // column list below.
    values << contentValues(view) << StoredTime::bindValue(view.created_at)
           << StoredTime::bindValue(view.updated_at);
    return write(QStringLiteral("INSERT INTO calendar_views (id, name, color, calendar_ids, "
                                "is_default, sort_order, sync_status, created_at, updated_at) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        values, "ViewRepository::insert failed:");
}

bool ViewRepository::update(const ViewDef& view, UpdatedAt stamp)
{
    QVariantList values = contentValues(view);
    // The time follows the six content values and the id closes the list, matching the WHERE
    // placeholder.
    values << (stamp == UpdatedAt::Now ? StoredTime::nowText()
                                       : StoredTime::textOrNow(view.updated_at))
           << RepositorySql::text(view.id);
    return write(QStringLiteral("UPDATE calendar_views SET name = ?, color = ?, calendar_ids = ?, "
                                "is_default = ?, sort_order = ?, sync_status = ?, updated_at = ? "
                                "WHERE id = ?"),
        values, "ViewRepository::update failed:");
}

bool ViewRepository::reorder(const QList<QString>& ids)
{
    // An empty list changes no row, so it succeeds without a signal.
    if (ids.isEmpty())
        return true;
    // Only the listed Views get new numbers: for b, a the row b becomes 10 and a becomes 20, while
    // an unlisted View keeps its old sort_order and may land between them.
    if (!RepositorySql::renumber(m_db->db(),
            QStringLiteral("UPDATE calendar_views SET sort_order = ?, sync_status = 'pending', "
                           "updated_at = ? WHERE id = ?"),
            ids))
        return false;
    Q_EMIT viewsChanged();
    return true;
}

bool ViewRepository::softDelete(const QString& id)
{
    const QString now = StoredTime::nowText();
    return write(
        QStringLiteral("UPDATE calendar_views SET deleted_at = ?, sync_status = 'pending', "
                       "updated_at = ? WHERE id = ?"),
        { now, now, id });
}

bool ViewRepository::hardDelete(const QString& id)
{
    // No tombstone remains, so even getAllIncludingDeleted no longer returns the View.
    return write(QStringLiteral("DELETE FROM calendar_views WHERE id = ?"), { id });
}

bool ViewRepository::write(const QString& sql, const QVariantList& values, const char* failure)
{
    if (!RepositorySql::exec(m_db->db(), sql, values, failure))
        return false;
    Q_EMIT viewsChanged();
    return true;
}
