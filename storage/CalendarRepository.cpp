/*
 * Keeps the calendar rows and offers two kinds of deletion: a tombstone that restore can lift, and
 * a hard delete, with or without the calendar's contents. Single statements go through write,
 * which emits calendarsChanged after success. Work of several statements runs in a transaction and
 * signals after the commit. The static deleteDeep emits nothing, so account removal and merging
 * can use it as a step of their own transaction, while removeDeep adds the signal for a deletion
 * on its own.
 */
#include "storage/CalendarRepository.h"

#include "storage/Database.h"
#include "storage/RepositorySql.h"
#include "storage/StoredTime.h"
#include "storage/TransactionGuard.h"

#include <QSqlQuery>

namespace {

// The positions 0 to 23 are what readRow relies on. The order differs from that of insert, where
// allow_tasks_override comes before the two timestamps, so the lists cannot be copied from one
// another.
const QString kSelectCols = QStringLiteral(
    "id, account_id, url, name, description, color, timezone, is_visible, is_read_only, "
    "is_default, ctag, sync_token, delta_sync_token, supported_components, sort_order, "
    "canonical_key, sync_enabled, is_shared, shared_with_me, last_sync_error, created_at, "
    "updated_at, allow_tasks_override, deleted_at");

// Stands in for a stored colour that cannot be used, so a calendar read from the table always has
// a colour in "#" form.
const QString kFallbackColor = QStringLiteral("#4285F4");

// Children before parents, so the foreign keys never refuse a step.
const QStringList kStatements = {
    QStringLiteral(
        "DELETE FROM attendees WHERE event_id IN (SELECT id FROM events WHERE calendar_id = ?)"),
    QStringLiteral(
        "DELETE FROM attachments WHERE event_id IN (SELECT id FROM events WHERE calendar_id = ?)"),
    QStringLiteral(
        "DELETE FROM reminders WHERE event_id IN (SELECT id FROM events WHERE calendar_id = ?)"),
    QStringLiteral("DELETE FROM task_reminders WHERE task_id IN "
                   "(SELECT id FROM tasks WHERE calendar_id = ?)"),
    QStringLiteral("DELETE FROM events WHERE calendar_id = ?"),
    QStringLiteral("DELETE FROM tasks WHERE calendar_id = ?"),
    QStringLiteral("DELETE FROM calendars WHERE id = ?"),
};

// Spelled out for ASCII because QChar's own digit test also accepts digits of other scripts, which
// are no part of a hex colour.
bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A usable "#rgb", "#rrggbb" or "#aarrggbb" colour, or the fallback blue.
QString normalizeColor(const QString& color)
{
    const QString trimmed = color.trimmed();
    const bool hasHash = trimmed.startsWith(u'#');
    // A view into trimmed, not a copy, so trimmed has to live as long as digits is used.
    const QStringView digits = QStringView(trimmed).mid(hasHash ? 1 : 0);
    // The length is judged without the "#": "4285F4" has six digits and becomes "#4285F4", while
    // "#12" has two and gives the fallback.
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8)
        return kFallbackColor;
    for (QChar c : digits) {
        if (!isHexDigit(c))
            return kFallbackColor;
    }
    return hasHash ? trimmed : QLatin1Char('#') + trimmed;
}

// The columns insert and update both write, in the order they bind them; the
// colour as given, unrepaired.
QVariantList contentValues(const Calendar& c)
{
    using RepositorySql::text;
    // These 20 values must follow the column order of both insert and update, from account_id to
    // allow_tasks_override. Flags are bound as 0 or 1, which readRow turns back into bool with !=
    // 0.
    return { text(c.account_id), text(c.url), text(c.name), text(c.description), text(c.color),
        text(c.timezone), int(c.is_visible), int(c.is_read_only), int(c.is_default), text(c.ctag),
        text(c.sync_token), text(c.delta_sync_token), text(c.supported_components), c.sort_order,
        text(c.canonical_key), int(c.sync_enabled), int(c.is_shared), int(c.shared_with_me),
        text(c.last_sync_error), int(c.allow_tasks_override) };
}

QString select(const char* condition)
{
    return QStringLiteral("SELECT %1 FROM calendars %2").arg(kSelectCols, QLatin1String(condition));
}

} // namespace

CalendarRepository::CalendarRepository(Database* db, QObject* parent) : QObject(parent), m_db(db)
{ }

// Expects a query built on kSelectCols. The colour is repaired here and not in the table, so the
// stored text changes only if a calendar read this way is later passed to update.
Calendar CalendarRepository::readRow(const QSqlQuery& query)
{
    Calendar calendar;
    calendar.id = query.value(0).toString();
    calendar.account_id = query.value(1).toString();
    calendar.url = query.value(2).toString();
    calendar.name = query.value(3).toString();
    calendar.description = query.value(4).toString();
    calendar.color = normalizeColor(query.value(5).toString());
    calendar.timezone = query.value(6).toString();
    calendar.is_visible = query.value(7).toInt() != 0;
    calendar.is_read_only = query.value(8).toInt() != 0;
    calendar.is_default = query.value(9).toInt() != 0;
    calendar.ctag = query.value(10).toString();
    calendar.sync_token = query.value(11).toString();
    calendar.delta_sync_token = query.value(12).toString();
    calendar.supported_components = query.value(13).toString();
    calendar.sort_order = query.value(14).toInt();
    calendar.canonical_key = query.value(15).toString();
    calendar.sync_enabled = query.value(16).toInt() != 0;
    calendar.is_shared = query.value(17).toInt() != 0;
    calendar.shared_with_me = query.value(18).toInt() != 0;
    calendar.last_sync_error = query.value(19).toString();
    calendar.created_at = StoredTime::read(query.value(20));
    calendar.updated_at = StoredTime::read(query.value(21));
    calendar.allow_tasks_override = query.value(22).toInt() != 0;
    calendar.deleted_at = StoredTime::read(query.value(23));
    return calendar;
}

// Hands the query to m_all as a loader tied to the calendars table instead of running it here. The
// other getters query the database directly.
QList<Calendar> CalendarRepository::getAll() const
{
    return m_all.get(m_db, TableWrites::Table::Calendars, [this] {
        return RepositorySql::rows(
            *m_db, select("WHERE deleted_at IS NULL ORDER BY sort_order, name"), {}, &readRow);
    });
}

// Leaves tombstones out, so it cannot serve to find everything an account owns; AccountRepository
// lists the ids itself when it removes an account.
QList<Calendar> CalendarRepository::getByAccount(const QString& accountId) const
{
    return RepositorySql::rows(*m_db,
        select("WHERE account_id = ? AND deleted_at IS NULL ORDER BY sort_order, name"),
        { accountId }, &readRow);
}

// A soft-deleted calendar is reported as absent; getDeleted is the way to see it.
std::optional<Calendar> CalendarRepository::getById(const QString& id) const
{
    return RepositorySql::firstRow(
        *m_db, select("WHERE id = ? AND deleted_at IS NULL"), { id }, &readRow);
}

QList<Calendar> CalendarRepository::getDeleted() const
{
    return RepositorySql::rows(*m_db, select("WHERE deleted_at IS NOT NULL"), {}, &readRow);
}

// The id, the 20 content values and the two timestamps make 23 values. deleted_at is not written,
// so it is left to the column's default.
bool CalendarRepository::insert(const Calendar& calendar)
{
    QVariantList values { RepositorySql::text(calendar.id) };
    values << contentValues(calendar) << StoredTime::bindValue(calendar.created_at)
           << StoredTime::bindValue(calendar.updated_at);
    return write(
        QStringLiteral(
            "INSERT INTO calendars (id, account_id, url, name, description, color, timezone, "
            "is_visible, is_read_only, is_default, ctag, sync_token, delta_sync_token, "
            "supported_components, sort_order, canonical_key, sync_enabled, is_shared, "
            "shared_with_me, last_sync_error, allow_tasks_override, created_at, updated_at) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        values, "CalendarRepository::insert failed:");
}

// deleted_at and created_at are not among the columns, so saving a calendar neither restores a
// tombstone nor changes its age. The id is bound last because its placeholder stands in the WHERE
// clause.
bool CalendarRepository::update(const Calendar& calendar, UpdatedAt stamp)
{
    QVariantList values = contentValues(calendar);
    values << (stamp == UpdatedAt::Now ? StoredTime::nowText()
                                       : StoredTime::textOrNow(calendar.updated_at))
           << RepositorySql::text(calendar.id);
    return write(
        QStringLiteral(
            "UPDATE calendars SET account_id = ?, url = ?, name = ?, description = ?, color = ?, "
            "timezone = ?, is_visible = ?, is_read_only = ?, is_default = ?, ctag = ?, "
            "sync_token = ?, delta_sync_token = ?, supported_components = ?, sort_order = ?, "
            "canonical_key = ?, sync_enabled = ?, is_shared = ?, shared_with_me = ?, "
            "last_sync_error = ?, allow_tasks_override = ?, updated_at = ? WHERE id = ?"),
        values, "CalendarRepository::update failed:");
}

// Deletes the calendar row alone and has no step for events or tasks; removeDeep clears those
// first.
bool CalendarRepository::remove(const QString& id)
{
    return write(QStringLiteral("DELETE FROM calendars WHERE id = ?"), { id },
        "CalendarRepository::remove failed:");
}

bool CalendarRepository::removeDeep(const QString& id)
{
    if (!deleteDeep(m_db, id))
        return false;
    Q_EMIT calendarsChanged();
    return true;
}

// Runs the statements in list order with the same id, as each has exactly one placeholder. A
// failed step returns before the commit, so the calendar is not left with half its contents.
// Callers that need listeners told must emit the signal themselves.
bool CalendarRepository::deleteDeep(Database* db, const QString& id)
{
    constexpr const char* kFailure = "CalendarRepository::deleteDeep failed:";
    TransactionGuard tx(db->db());
    return RepositorySql::begun(tx, kFailure)
        && RepositorySql::execEach(db->db(), kStatements, { id }, kFailure)
        && RepositorySql::commit(tx, kFailure);
}

// Events and tasks stay in place, which is what lets restore bring the calendar back whole.
// Calling it on a tombstone moves deleted_at to the present.
bool CalendarRepository::softDelete(const QString& id)
{
    const QString now = StoredTime::nowText();
    return write(QStringLiteral("UPDATE calendars SET deleted_at = ?, updated_at = ? WHERE id = ?"),
        { now, now, id }, "CalendarRepository::softDelete failed:");
}

// Clears the tombstone mark and stamps updated_at with now, so the row counts as changed at the
// time of the restore and not of the deletion.
bool CalendarRepository::restore(const QString& id)
{
    return write(
        QStringLiteral("UPDATE calendars SET deleted_at = NULL, updated_at = ? WHERE id = ?"),
        { StoredTime::nowText(), id }, "CalendarRepository::restore failed:");
}

// Writes the one flag without needing the whole record, so other columns cannot be overwritten
// with older values. updated_at moves even if the flag already had this value.
bool CalendarRepository::setVisible(const QString& id, bool visible)
{
    return write(QStringLiteral("UPDATE calendars SET is_visible = ?, updated_at = ? WHERE id = ?"),
        { int(visible), StoredTime::nowText(), id });
}

// Clearing and setting share one transaction, so no reader on another connection finds two
// defaults or none in between. Neither step uses write, which would signal after the first of
// them.
bool CalendarRepository::setDefault(const QString& id)
{
    const QString now = StoredTime::nowText();
    TransactionGuard tx(m_db->db());
    if (!tx.isActive())
        return false;
    // Only a calendar that loses the flag gets a new updated_at. With A as default and B chosen, A
    // is cleared and B is set; with A chosen again, id != ? spares A and nothing is cleared.
    if (!RepositorySql::exec(m_db->db(),
            QStringLiteral("UPDATE calendars SET is_default = 0, updated_at = ? "
                           "WHERE is_default = 1 AND id != ?"),
            { now, id }, "CalendarRepository::setDefault clear failed:"))
        return false;
    if (!RepositorySql::exec(m_db->db(),
            QStringLiteral("UPDATE calendars SET is_default = 1, updated_at = ? WHERE id = ?"),
            { now, id }, "CalendarRepository::setDefault set failed:"))
        return false;
    if (!tx.commit())
        return false;
    Q_EMIT calendarsChanged();
    return true;
}

// Every successful call emits the signal, so a step inside a larger transaction should use exec
// instead and leave the signal until after the commit.
bool CalendarRepository::write(const QString& sql, const QVariantList& values, const char* failure)
{
    if (!RepositorySql::exec(m_db->db(), sql, values, failure))
        return false;
    Q_EMIT calendarsChanged();
    return true;
}
