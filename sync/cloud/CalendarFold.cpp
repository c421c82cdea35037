/*
 * Empties one calendar into another in short transactions, first the events, then the tasks. run()
 * keeps calling step() from the event loop; step() reads batches through foldRows, and foldRow
 * decides for each row whether it moves, is deleted or stays. The position (table and rowid) and
 * the counts live in the object between steps and are set back when a step's transaction fails, so
 * they match what the database holds. The change notices go out once, when the fold ends.
 */
#include "sync/cloud/CalendarFold.h"

#include "platform/StateHub.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/RelaxedSync.h"
#include "storage/RepositorySql.h"
#include "storage/StoredTime.h"
#include "storage/TaskRepository.h"
#include "storage/TransactionGuard.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QPointer>
#include <QSqlError>
#include <QTimer>

#include <limits>
#include <vector>

namespace {

constexpr const char* kFailure = "[Reconcile] moving rows failed:";
const QString kPending = QStringLiteral("pending");
// The work of a step; its commit comes on top, within the 25 ms a step may
// hold the event loop.
constexpr int kStepMs = 12;
// Rows read at a time inside a step.
constexpr int kBatchRows = 16;
// Shared by all folds of the process; 0 means that only the time limits a step.
int s_rowsPerStep = 0;

bool exec(QSqlQuery& query, const QVariantList& values)
{
    if (RepositorySql::bindAndExec(query, values))
        return true;
    qWarning().noquote() << kFailure << query.lastError().text();
    return false;
}

} // namespace

namespace Orvessa {

// What differs between events and tasks, so that prepare() can build the same statements for both.
struct CalendarFold::Table
{
    QString name;
    QString recurrenceId; // SQL of the instance part of a row's identity
    QString sameIdentity; // SQL condition: a row of the identity bound next
    QStringList children; // tables whose rows go first, by event_id
};

// Prepared once per fold, used by every step.
struct CalendarFold::Statements
{
    struct Of
    {
        QSqlQuery next; // the duplicate's rows after the cursor
        QSqlQuery twin; // the survivor's row of one identity
        std::vector<QSqlQuery> purgeChildren;
        QSqlQuery purge;
        QSqlQuery move;
    };
    std::vector<Of> tables;
};

CalendarFold::CalendarFold(
    StateHub* hub, const Calendar& duplicate, const Calendar& survivor, bool unpushedOnly)
    : m_hub(hub), m_from(duplicate.id), m_into(survivor.id), m_unpushedOnly(unpushedOnly)
{
    // Starts true and turns false at the first failed step. A calendar folded into itself is over
    // at once, without a change and as a success; otherwise its rows would be taken for their own
    // twins and deleted.
    m_result.saved = true;
    if (m_from == m_into)
        m_over = true;
}

// Defined here because the unique_ptr needs the complete Statements type to delete it.
CalendarFold::~CalendarFold() = default;

void CalendarFold::setRowsPerStep(int rows)
{
    s_rowsPerStep = qMax(0, rows);
}

// A task has no recurrence id, so its instance part is the empty string on both sides. The
// condition '' = ? is then true, and both tables can bind the same three values.
const CalendarFold::Table& CalendarFold::tableAt(int index)
{
    // Task reminders go with their task (ON DELETE CASCADE).
    static const CalendarFold::Table tables[] = {
        { QStringLiteral("events"), QStringLiteral("COALESCE(recurrence_id, '')"),
            QStringLiteral("uid = ? AND calendar_id = ? AND COALESCE(recurrence_id, '') = ?"),
            { QStringLiteral("attendees"), QStringLiteral("attachments"),
                QStringLiteral("reminders") } },
        { QStringLiteral("tasks"), QStringLiteral("''"),
            QStringLiteral("uid = ? AND calendar_id = ? AND '' = ?"), {} },
    };
    return tables[index];
}

bool CalendarFold::prepare()
{
    QSqlDatabase& db = m_hub->database()->db();
    m_statements = std::make_unique<Statements>();
    for (int index = 0; index < 2; ++index) {
        const Table& table = tableAt(index);
        Statements::Of of { QSqlQuery(db), QSqlQuery(db), {}, QSqlQuery(db), QSqlQuery(db) };
        of.next.setForwardOnly(true);
        of.twin.setForwardOnly(true);
        // Reading on from a rowid suits a table that changes during the fold. Moved rows drop out
        // of the calendar_id condition, so an OFFSET would skip rows, while rows that stay behind
        // are passed and not read again.
        bool ok = of.next.prepare(
                      QStringLiteral("SELECT rowid, id, uid, %1, sync_status, COALESCE(href, ''), "
                                     "COALESCE(etag, '') FROM %2 WHERE calendar_id = ? AND "
                                     "rowid > ? ORDER BY rowid LIMIT ?")
                          .arg(table.recurrenceId, table.name))
            && of.twin.prepare(QStringLiteral("SELECT id, sync_status, COALESCE(href, ''), "
                                              "COALESCE(etag, '') FROM %1 WHERE %2 LIMIT 1")
                                   .arg(table.name, table.sameIdentity))
            && of.purge.prepare(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table.name))
            && of.move.prepare(
                QStringLiteral("UPDATE %1 SET calendar_id = ?, last_modified = ?, href = ?, "
                               "etag = ?, sync_status = ? WHERE id = ?")
                    .arg(table.name));
        for (const QString& child : table.children) {
            of.purgeChildren.emplace_back(db);
            ok = ok
                && of.purgeChildren.back().prepare(
                    QStringLiteral("DELETE FROM %1 WHERE event_id = ?").arg(child));
        }
        if (!ok) {
            qWarning().noquote() << kFailure << of.next.lastError().text()
                                 << of.twin.lastError().text() << of.move.lastError().text();
            return false;
        }
        m_statements->tables.push_back(std::move(of));
    }
    return true;
}

bool CalendarFold::step()
{
    if (m_over)
        return true;
    QElapsedTimer clock;
    clock.start();
    // Preparing waits for the first step, so a constructed fold has not touched the database yet.
    if (!m_statements && !prepare()) {
        m_result.saved = false;
        m_over = true;
        return true;
    }
    QSqlDatabase& db = m_hub->database()->db();
    // A step lost to a power cut is only done again by the next fold.
    const RelaxedSync relaxed(db);
    TransactionGuard tx(db);
    bool ok = RepositorySql::begun(tx, kFailure);
    // Without a row limit the budget is the largest int, and only the clock ends the step.
    int budget = s_rowsPerStep > 0 ? s_rowsPerStep : std::numeric_limits<int>::max();
    // A rollback restores the rows but not these members, so their values are kept for the failure
    // branch.
    const qint64 cursor = m_cursor;
    const int table = m_table;
    const Result counts = m_result;
    const bool eventsChanged = m_eventsChanged;
    const bool tasksChanged = m_tasksChanged;
    // The clock is read between batches, so a step can run past kStepMs by the time of one batch
    // of at most 16 rows.
    while (ok && m_table < 2 && budget > 0 && clock.elapsed() < kStepMs) {
        bool tableDone = false;
        ok = foldRows(tableAt(m_table), budget, tableDone);
        if (ok && tableDone) {
            // The next table starts from rowid 0. If there is time left, the same step goes on
            // with it.
            ++m_table;
            m_cursor = 0;
        }
    }
    // After a failed statement the commit is not even tried.
    if (!ok || !RepositorySql::commit(tx, kFailure)) {
        // What this step did is undone; the steps before it stay.
        m_cursor = cursor;
        m_table = table;
        m_result = counts;
        m_eventsChanged = eventsChanged;
        m_tasksChanged = tasksChanged;
        m_result.saved = false;
        // -1 marks the number of rows left as unknown, since the fold did not get to the end.
        m_result.eventsLeft = m_result.tasksLeft = -1;
        m_over = true;
        // The flags are back to their values before this step, so this tells only of changes that
        // were committed.
        notify();
        return true;
    }
    m_over = m_table >= 2;
    if (m_over)
        notify();
    return m_over;
}

bool CalendarFold::foldRows(const Table& table, int& budget, bool& tableDone)
{
    Statements::Of& of = m_statements->tables[m_table];
    if (!exec(of.next, { m_from, m_cursor, qMin(budget, kBatchRows) }))
        return false;
    struct Row
    {
        qint64 rowid;
        QString id, uid, recurrenceId;
        bool pending;
        QString href, etag;
    };
    // The batch is read completely and the query finished before foldRow changes the same table,
    // so no open read runs over rows being moved.
    std::vector<Row> rows;
    while (of.next.next())
        rows.push_back({ of.next.value(0).toLongLong(), of.next.value(1).toString(),
            of.next.value(2).toString(), of.next.value(3).toString(),
            of.next.value(4).toString() == kPending, of.next.value(5).toString(),
            of.next.value(6).toString() });
    of.next.finish();
    // Only an empty batch ends the table. With 20 rows and no row limit, the reads return 16, 4
    // and 0 rows.
    tableDone = rows.empty();
    for (const Row& row : rows) {
        if (!foldRow(table, row.id, row.uid, row.recurrenceId, row.pending, row.href, row.etag))
            return false;
        // Advances past rows that stay in the duplicate too; without that they would be read again
        // for ever.
        m_cursor = row.rowid;
        --budget;
    }
    return true;
}

bool CalendarFold::foldRow(const Table& table, const QString& id, const QString& uid,
    const QString& recurrenceId, bool pending, const QString& href, const QString& etag)
{
    Statements::Of& of = m_statements->tables[m_table];
    const bool events = m_table == 0;
    int& left = events ? m_result.eventsLeft : m_result.tasksLeft;
    // The row is only counted; the survivor is not searched for a twin.
    if (m_unpushedOnly && !pending) {
        ++left;
        return true;
    }
    if (!exec(of.twin, { uid, m_into, recurrenceId }))
        return false;
    const bool twinFound = of.twin.next();
    // The values are copied because finish() below releases the result. They are used after that,
    // once the twin may already be deleted.
    const QString twinId = twinFound ? of.twin.value(0).toString() : QString();
    const bool twinPending = twinFound && of.twin.value(1).toString() == kPending;
    const QString twinHref = twinFound ? of.twin.value(2).toString() : QString();
    const QString twinEtag = twinFound ? of.twin.value(3).toString() : QString();
    of.twin.finish();

    // Deletes a row after its child rows. Where an unpushed duplicate replaces a synced twin, this
    // runs on the twin before the move, so the survivor does not hold two rows of one identity in
    // between.
    const auto purge = [&of](const QString& row) {
        for (QSqlQuery& child : of.purgeChildren) {
            if (!exec(child, { row }))
                return false;
        }
        return exec(of.purge, { row });
    };
    const QString now = StoredTime::nowText();
    if (!twinFound) {
        // Never on a server: it goes up with its new calendar.
        const bool goesUp = pending || (href.isEmpty() && etag.isEmpty());
        if (!exec(of.move,
                { m_into, now, RepositorySql::text(href), RepositorySql::text(etag),
                    goesUp ? kPending : QStringLiteral("synced"), id }))
            return false;
    } else if (!pending) {
        // The survivor's row wins here whether or not it has an unpushed change of its own, since
        // the duplicate's copy holds none.
        if (!purge(id))
            return false;
    } else if (!twinPending) {
        // The unpushed change replaces the survivor's synced copy and goes up
        // over what the server holds of it.
        if (!purge(twinId)
            || !exec(of.move,
                { m_into, now, RepositorySql::text(twinHref), RepositorySql::text(twinEtag),
                    kPending, id }))
            return false;
    } else {
        qWarning().noquote() << "[Reconcile] both calendars hold an unpushed change of"
                             << table.name << "row" << id << "- it stays where it is";
        // Counted as left and as unpushed, which lets the caller see that the duplicate must not
        // be thrown away. The change flags stay as they were.
        ++left;
        ++m_result.unpushedLeft;
        return true;
    }
    (events ? m_eventsChanged : m_tasksChanged) = true;
    return true;
}

// Both calendars are named, because one lost rows and the other may have gained them.
void CalendarFold::notify() const
{
    if (m_eventsChanged) {
        m_hub->events()->notifyChanged(m_from);
        m_hub->events()->notifyChanged(m_into);
    }
    if (m_tasksChanged) {
        m_hub->tasks()->notifyChanged(m_from);
        m_hub->tasks()->notifyChanged(m_into);
    }
}

namespace {

// Held by a shared_ptr that each timer's lambda copies, so the fold and its callback live from one
// step to the next.
struct Runner
{
    CalendarFold fold;
    QPointer<QObject> context;
    CalendarFold::Done done;
};

// Runs one step, then either reports or asks for the next. If the context has died in between, no
// timer is set and `done` is not called; the steps already committed stay.
void stepOn(const std::shared_ptr<Runner>& runner)
{
    if (runner->fold.step()) {
        runner->done(runner->fold.result());
        return;
    }
    // A timer, not a posted call: timers and input due meanwhile come first.
    if (runner->context)
        QTimer::singleShot(1, runner->context, [runner] { stepOn(runner); });
}

} // namespace

void CalendarFold::run(StateHub* hub, const Calendar& duplicate, const Calendar& survivor,
    bool unpushedOnly, QObject* context, Done done)
{
    // CalendarFold can be neither copied nor moved, so it is built in place inside the Runner.
    stepOn(
        std::shared_ptr<Runner>(new Runner { CalendarFold(hub, duplicate, survivor, unpushedOnly),
            QPointer<QObject>(context), std::move(done) }));
}

} // namespace Orvessa
