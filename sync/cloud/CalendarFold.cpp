#include "sync/cloud/CalendarFold.h"

#include "platform/StateHub.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/RepositorySql.h"
#include "storage/StoredTime.h"
#include "storage/TaskRepository.h"
#include "storage/TransactionGuard.h"

#include <QDebug>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <vector>

namespace {

constexpr const char* kFailure = "[Reconcile] moving rows failed:";
const QString kPending = QStringLiteral("pending");

struct Row
{
    QString id;
    QString identity;
    bool pending = false;
    QString href;
    QString etag;
};

struct Table
{
    QString name;
    QString identity; // SQL of a row's identity
    QStringList children; // tables whose rows go first, by event_id
};

const Table& eventTable()
{
    static const Table table {
        QStringLiteral("events"), QStringLiteral("uid || char(10) || COALESCE(recurrence_id, '')"),
        { QStringLiteral("attendees"), QStringLiteral("attachments"), QStringLiteral("reminders") }
    };
    return table;
}

const Table& taskTable()
{
    // Task reminders go with their task (ON DELETE CASCADE).
    static const Table table { QStringLiteral("tasks"), QStringLiteral("uid"), {} };
    return table;
}

bool run(QSqlQuery& query, const QVariantList& values)
{
    if (RepositorySql::bindAndExec(query, values))
        return true;
    qWarning().noquote() << kFailure << query.lastError().text();
    return false;
}

std::optional<QList<Row>> rowsOf(QSqlDatabase& db, const Table& table, const QString& calendarId)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT id, %1, sync_status, COALESCE(href, ''), "
                                      "COALESCE(etag, '') FROM %2 WHERE calendar_id = ? ORDER "
                                      "BY rowid")
                           .arg(table.identity, table.name))
        || !run(query, { calendarId }))
        return std::nullopt;
    QList<Row> rows;
    while (query.next())
        rows.append({ query.value(0).toString(), query.value(1).toString(),
            query.value(2).toString() == kPending, query.value(3).toString(),
            query.value(4).toString() });
    return rows;
}

struct Counts
{
    int left = 0;
    int unpushedLeft = 0;
    bool changed = false;
};

bool foldTable(QSqlDatabase& db, const Table& table, const QString& from, const QString& into,
    bool unpushedOnly, Counts& counts)
{
    const std::optional<QList<Row>> theirs = rowsOf(db, table, into);
    const std::optional<QList<Row>> mine = rowsOf(db, table, from);
    if (!theirs || !mine)
        return false;
    QHash<QString, Row> present;
    for (const Row& row : *theirs)
        present.insert(row.identity, row);

    std::vector<QSqlQuery> purgeChildren;
    for (const QString& child : table.children) {
        purgeChildren.emplace_back(db);
        purgeChildren.back().prepare(
            QStringLiteral("DELETE FROM %1 WHERE event_id = ?").arg(child));
    }
    QSqlQuery purgeRow(db);
    purgeRow.prepare(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table.name));
    QSqlQuery move(db);
    move.prepare(QStringLiteral("UPDATE %1 SET calendar_id = ?, last_modified = ?, href = ?, "
                                "etag = ?, sync_status = ? WHERE id = ?")
                     .arg(table.name));
    const auto purge = [&](const QString& id) {
        for (QSqlQuery& child : purgeChildren) {
            if (!run(child, { id }))
                return false;
        }
        return run(purgeRow, { id });
    };
    const QString now = StoredTime::nowText();

    for (const Row& row : *mine) {
        if (unpushedOnly && !row.pending) {
            ++counts.left;
            continue;
        }
        const auto known = present.constFind(row.identity);
        if (known == present.constEnd()) {
            // Never on a server: it goes up with its new calendar.
            const bool pending = row.pending || (row.href.isEmpty() && row.etag.isEmpty());
            if (!run(move,
                    { into, now, RepositorySql::text(row.href), RepositorySql::text(row.etag),
                        pending ? kPending : QStringLiteral("synced"), row.id }))
                return false;
            present.insert(row.identity, { row.id, row.identity, pending, row.href, row.etag });
        } else if (!row.pending) {
            if (!purge(row.id))
                return false;
        } else if (!known->pending) {
            // The unpushed change replaces the survivor's synced copy and
            // goes up over what the server holds of it.
            const Row replaced = *known;
            if (!purge(replaced.id)
                || !run(move,
                    { into, now, RepositorySql::text(replaced.href),
                        RepositorySql::text(replaced.etag), kPending, row.id }))
                return false;
            present.insert(
                row.identity, { row.id, row.identity, true, replaced.href, replaced.etag });
        } else {
            qWarning().noquote() << "[Reconcile] both calendars hold an unpushed change of"
                                 << table.name << "row" << row.id << "- it stays where it is";
            ++counts.left;
            ++counts.unpushedLeft;
            continue;
        }
        counts.changed = true;
    }
    return true;
}

} // namespace

namespace Orvessa::CalendarFold {

Result fold(StateHub* hub, const Calendar& duplicate, const Calendar& survivor, bool unpushedOnly)
{
    Result result;
    QSqlDatabase& db = hub->database()->db();
    Counts events;
    Counts tasks;
    {
        TransactionGuard tx(db);
        if (!RepositorySql::begun(tx, kFailure)
            || !foldTable(db, eventTable(), duplicate.id, survivor.id, unpushedOnly, events)
            || !foldTable(db, taskTable(), duplicate.id, survivor.id, unpushedOnly, tasks)
            || !RepositorySql::commit(tx, kFailure)) {
            result.eventsLeft = -1;
            result.tasksLeft = -1;
            return result;
        }
    }
    result.saved = true;
    result.eventsLeft = events.left;
    result.tasksLeft = tasks.left;
    result.unpushedLeft = events.unpushedLeft + tasks.unpushedLeft;
    if (events.changed) {
        hub->events()->notifyChanged(duplicate.id);
        hub->events()->notifyChanged(survivor.id);
    }
    if (tasks.changed) {
        hub->tasks()->notifyChanged(duplicate.id);
        hub->tasks()->notifyChanged(survivor.id);
    }
    return result;
}

} // namespace Orvessa::CalendarFold
