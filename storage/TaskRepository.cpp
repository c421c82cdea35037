/*
 * Reads and writes tasks and their reminders in SQLite. Reads build on select() or
 * selectInCalendars(), map rows by column position and then attach the reminders in a second
 * query; where order by due date matters, they sort again by instant, since the stored texts carry
 * different offsets. insert() and update() share write(), which replaces a task's row and
 * reminders in one transaction. remove() only marks a row as deleted and pending, while
 * hardDelete() drops it. Successful writes report their calendar to a coalescer, whose signal
 * becomes tasksChanged.
 */
#include "storage/TaskRepository.h"

#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "model/RruleExpander.h"
#include "model/SyncStatus.h"
#include "model/WallClock.h"
#include "storage/ChangeCoalescer.h"
#include "storage/Database.h"
#include "storage/IdChunks.h"
#include "storage/JsonList.h"
#include "storage/RepositorySql.h"
#include "storage/StoredTime.h"
#include "storage/TransactionGuard.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

namespace {

// Every column that insert writes, in the order of the row mapping.
const QString kWriteCols = QStringLiteral(
    "id, calendar_id, uid, etag, href, title, description, status, priority, percent_complete, "
    "due_date, start_date, completed_date, categories, parent_task_uid, sort_order, color, "
    "recurrence_rule, sequence, raw_icalendar, created, last_modified, sync_status, deleted_at, "
    "due_is_date_only, start_is_date_only, repeat_mode, item_type");

// change_count is read but not written by insert; kUpdate raises it in SQL, so a caller's copy
// cannot set it back.
const QString kSelectCols = kWriteCols + QStringLiteral(", change_count");

// Ends in a space, so that a clause can be appended directly.
const QString kSelect = QStringLiteral("SELECT ") + kSelectCols + QStringLiteral(" FROM tasks ");

// The placeholders take contentValues(), last_modified, sync_status, tailValues() and the id, in
// that order: 19 + 1 + 1 + 5 + 1 = 27 values. `created` is left out, so an update keeps the stored
// one. The raised change_count lets markSynced() notice an edit made after a push was read.
const QString kUpdate = QStringLiteral(
    "UPDATE tasks SET calendar_id = ?, uid = ?, etag = ?, href = ?, title = ?, description = ?, "
    "status = ?, priority = ?, percent_complete = ?, due_date = ?, start_date = ?, "
    "completed_date = ?, categories = ?, parent_task_uid = ?, sort_order = ?, color = ?, "
    "recurrence_rule = ?, sequence = ?, raw_icalendar = ?, last_modified = ?, sync_status = ?, "
    "deleted_at = ?, due_is_date_only = ?, start_is_date_only = ?, repeat_mode = ?, "
    "item_type = ?, change_count = change_count + 1 WHERE id = ?");

const QString kPending = QStringLiteral("pending");
const QString kFromDueDate = QStringLiteral("fromDueDate");
const QString kFromCompletionDate = QStringLiteral("fromCompletionDate");
const QString kTaskItem = QStringLiteral("task");

// Stored times carry offsets of at most 14 hours (local times too), so a text
// window this much wider than the range holds every row whose instants touch
// it; the exact test runs on the parsed instants.
constexpr int kRangeMarginDays = 2;
// How far ahead a repeating task looks for its next date.
constexpr int kRollOnYears = 5;
// The id, 19 values of contentValues(), created, last_modified and sync_status, and 5 of
// tailValues(): 1 + 19 + 3 + 5 = 28. A new column has to be added here, in kWriteCols, in the enum
// below and in the value lists together.
constexpr qsizetype kWriteColumnCount = 28;

// Positions in kSelectCols, which readRow() uses in place of names. The order must follow that
// list exactly; ChangeCount comes last, at 28, because it is appended after the written columns.
enum Column {
    Id,
    CalendarId,
    Uid,
    Etag,
    Href,
    Title,
    Description,
    Status,
    Priority,
    PercentComplete,
    DueDate,
    StartDate,
    CompletedDate,
    Categories,
    ParentTaskUid,
    SortOrder,
    Color,
    RecurrenceRule,
    Sequence,
    RawICalendar,
    Created,
    LastModified,
    SyncState,
    DeletedAt,
    DueIsDateOnly,
    StartIsDateOnly,
    RepeatMode,
    ItemType,
    ChangeCount,
};

bool isSet(const std::optional<QDateTime>& t)
{
    // An optional may hold an invalid time; both that and an empty optional count as unset.
    return t && t->isValid();
}

// Local times go through the system zone's cached offsets: the C library
// would look at /etc/localtime again for every one.
qint64 instantKey(const std::optional<QDateTime>& t)
{
    // Undated tasks all share the largest key, so among themselves they fall through to
    // sort_order.
    return isSet(t) ? WallClock::instantOf(*t) : std::numeric_limits<qint64>::max();
}

// Orders by due instant with the undated tasks last (or first), ties by
// sort_order; rows equal in both keep the query's order. Each key is taken
// once, not once per comparison.
void sortByDue(QList<Task>& tasks, bool undatedFirst)
{
    using Key = std::tuple<bool, qint64, int, qsizetype>;
    // The tuple compares left to right: date group, instant, sort_order, original index. With
    // undatedFirst false, a dated task gets false in the first place and an undated one true, so
    // the dated ones lead; with undatedFirst true it is the other way round.
    std::vector<Key> keys;
    keys.reserve(tasks.size());
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const Task& t = tasks.at(i);
        keys.emplace_back(
            isSet(t.due_date) == undatedFirst, instantKey(t.due_date), t.sort_order, i);
    }
    // The index makes all keys distinct, so std::sort need not be stable for equal tasks to keep
    // their order.
    std::sort(keys.begin(), keys.end());
    QList<Task> sorted;
    sorted.reserve(tasks.size());
    for (const Key& key : keys)
        sorted.append(std::move(tasks[std::get<3>(key)]));
    tasks = std::move(sorted);
}

bool inRange(const std::optional<QDateTime>& t, const QDateTime& from, const QDateTime& to)
{
    // The range is half open: a time equal to `to` belongs to the next range, so adjoining ranges
    // do not both report it.
    return isSet(t) && *t >= from && *t < to;
}

QStringList idsOf(const QList<Task>& tasks)
{
    QStringList ids;
    ids.reserve(tasks.size());
    for (const Task& task : tasks)
        ids.append(task.id);
    return ids;
}

Reminder readReminder(const QSqlQuery& row)
{
    Reminder reminder;
    reminder.id = row.value(0).toString();
    reminder.task_id = row.value(1).toString();
    reminder.minutes_before = row.value(2).toInt();
    reminder.action = row.value(3).toString();
    reminder.acknowledged = row.value(4).toInt() != 0;
    reminder.trigger_time = StoredTime::readOptional(row.value(5));
    return reminder;
}

QString orDefault(const QString& value, const QString& fallback)
{
    return value.isEmpty() ? fallback : value;
}

using RepositorySql::text;

// calendar_id to raw_icalendar, in column order: what insert and update write alike.
QVariantList contentValues(const Task& task)
{
    // SUMMARY is optional: a task without one is stored with an empty title
    // rather than refused by the column's NOT NULL.
    return { text(task.calendar_id), text(task.uid), text(task.etag), text(task.href),
        task.title.isNull() ? QStringLiteral("") : task.title, text(task.description),
        text(task.status), task.priority, task.percent_complete,
        StoredTime::bindValue(task.due_date), StoredTime::bindValue(task.start_date),
        StoredTime::bindValue(task.completed_date), JsonList::fromStrings(task.categories),
        text(task.parent_task_uid), task.sort_order, text(task.color), text(task.recurrence_rule),
        task.sequence, text(task.raw_icalendar) };
}

// deleted_at to item_type, in column order.
QVariantList tailValues(const Task& task)
{
    // An empty repeat_mode or item_type is stored as its default, the same one readRow() fills in,
    // so a task reads the same before and after a write.
    return { StoredTime::bindValue(task.deleted_at), task.due_is_date_only ? 1 : 0,
        task.start_is_date_only ? 1 : 0, orDefault(task.repeat_mode, kFromDueDate),
        orDefault(task.item_type, kTaskItem) };
}

// The rule's COUNT, 0 when it has none or one that is not above 0 (no limit).
int ruleCount(const QString& rule)
{
    // "FREQ=DAILY;COUNT=5" gives 5. Text after the sign that is no number reads as 0, and so does
    // a negative count.
    int count = 0;
    for (const QStringView part : QStringView(rule).tokenize(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq > 0 && part.first(eq).compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0)
            count = std::max(0, part.sliced(eq + 1).toInt());
    }
    return count;
}

QString withCount(const QString& rule, int count)
{
    // Changes only the number and keeps the other parts in place: "FREQ=DAILY;COUNT=5" with 4
    // becomes "FREQ=DAILY;COUNT=4". A rule without COUNT comes back as it was.
    QStringList parts = rule.split(u';');
    for (QString& part : parts) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq > 0
            && QStringView(part).first(eq).compare(QLatin1String("COUNT"), Qt::CaseInsensitive)
                == 0)
            part = part.left(eq + 1) + QString::number(count);
    }
    return parts.join(u';');
}

// The first start of `rule` counted from `anchor` that lies more than a second
// after it and within five years.
std::optional<QDateTime> nextOccurrence(const QString& rule, const QDateTime& anchor)
{
    // The expander works on events, so an event of no length stands in for the task. The window
    // opens a second after the anchor to leave out the date just done: a weekly rule anchored on 6
    // May at 09:00 gives 13 May at 09:00.
    Event series;
    series.start_time = anchor;
    series.end_time = anchor;
    series.recurrence_rule = rule;
    const QList<Event> next
        = RruleExpander::expand(series, anchor.addSecs(1), anchor.addYears(kRollOnYears));
    if (next.isEmpty())
        return std::nullopt;
    // Expansion gives a local-time series' occurrences in the system zone; a
    // local date stays stored as local time.
    const QDateTime& start = next.first().start_time;
    return anchor.timeSpec() == Qt::LocalTime ? start.toLocalTime() : start;
}

// Midnight of the time's own date, in its own time representation.
QDateTime atMidnight(QDateTime t)
{
    // Works on a copy and changes only the clock time, so the date and the offset or zone stay
    // with the value.
    t.setTime(QTime(0, 0));
    return t;
}

// Moves a repeating task on to its next date and reopens it. False when it has
// no next date and is to be completed for good.
bool rollOn(Task& task)
{
    // A task repeating from its completion counts from the current local time, whatever dates it
    // has. Otherwise the due date is the anchor, or the start date when there is no due date; with
    // neither there is nothing to count from.
    QDateTime anchor;
    if (task.repeat_mode == kFromCompletionDate)
        anchor = Clock::now().toLocalTime();
    else if (isSet(task.due_date))
        anchor = *task.due_date;
    else if (isSet(task.start_date))
        anchor = *task.start_date;
    else
        return false;
    // Both ways of returning false come before the first change to `task`, so setCompleted() can
    // go on to complete the same copy.
    const std::optional<QDateTime> next = nextOccurrence(task.recurrence_rule, anchor);
    if (!next)
        return false;

    // The rule is counted from the date just done, so what is left of a COUNT
    // goes with the next one.
    if (const int count = ruleCount(task.recurrence_rule); count > 0)
        task.recurrence_rule = withCount(task.recurrence_rule, count - 1);
    // Each date keeps its own date-only flag. A task without dates (repeating
    // from its completion) gets the next date as its due date.
    if (isSet(task.due_date) || !isSet(task.start_date))
        task.due_date = task.due_is_date_only ? atMidnight(*next) : *next;
    else
        task.start_date = task.start_is_date_only ? atMidnight(*next) : *next;
    // Clears what a completion sets, so the next date starts as an open task at 0 percent.
    task.status = QLatin1String(TaskStatus::NeedsAction);
    task.completed_date.reset();
    task.percent_complete = 0;
    return true;
}

} // namespace

TaskRepository::TaskRepository(Database* db, QObject* parent)
    : QObject(parent), m_db(db), m_changes(new ChangeCoalescer(this))
{
    // The write methods only notify the coalescer; listeners hear of a change when it fires.
    connect(m_changes, &ChangeCoalescer::fired, this, &TaskRepository::tasksChanged);
}

Task TaskRepository::readRow(const QSqlQuery& query)
{
    // Needs a query that selects kSelectCols, as values are taken by position. The reminders stay
    // empty here; the public reads attach them afterwards.
    Task task;
    task.id = query.value(Id).toString();
    task.calendar_id = query.value(CalendarId).toString();
    task.uid = query.value(Uid).toString();
    task.etag = query.value(Etag).toString();
    task.href = query.value(Href).toString();
    task.title = query.value(Title).toString();
    task.description = query.value(Description).toString();
    task.status = query.value(Status).toString();
    task.priority = query.value(Priority).toInt();
    task.percent_complete = query.value(PercentComplete).toInt();
    task.due_date = StoredTime::readOptional(query.value(DueDate));
    task.start_date = StoredTime::readOptional(query.value(StartDate));
    task.completed_date = StoredTime::readOptional(query.value(CompletedDate));
    task.categories = JsonList::toStrings(query.value(Categories).toString());
    task.parent_task_uid = query.value(ParentTaskUid).toString();
    task.sort_order = query.value(SortOrder).toInt();
    task.color = query.value(Color).toString();
    task.recurrence_rule = query.value(RecurrenceRule).toString();
    task.sequence = query.value(Sequence).toInt();
    task.raw_icalendar = query.value(RawICalendar).toString();
    task.created = StoredTime::read(query.value(Created));
    task.last_modified = StoredTime::read(query.value(LastModified));
    task.sync_status = query.value(SyncState).toString();
    task.deleted_at = StoredTime::readOptional(query.value(DeletedAt));
    task.due_is_date_only = query.value(DueIsDateOnly).toInt() != 0;
    task.start_is_date_only = query.value(StartIsDateOnly).toInt() != 0;
    task.repeat_mode = orDefault(query.value(RepeatMode).toString(), kFromDueDate);
    task.item_type = orDefault(query.value(ItemType).toString(), kTaskItem);
    task.change_count = query.value(ChangeCount).toLongLong();
    return task;
}

QList<Task> TaskRepository::select(const QString& clause, const QVariantList& values) const
{
    // `clause` is appended to the SELECT as it stands, and `values` fill its question marks in
    // order.
    return RepositorySql::rows(*m_db, kSelect + clause, values, &readRow);
}

// `clause` limited to the calendars (all of them for an empty list), then `order`.
QList<Task> TaskRepository::selectInCalendars(const QString& clause, const QVariantList& before,
    const QList<QString>& calendarIds, const QString& order) const
{
    if (calendarIds.isEmpty())
        return select(clause + order, before);
    QList<Task> tasks;
    // The calendar test is appended with AND, so a clause with an OR has to keep it inside
    // parentheses. The ids may be spread over several statements, each ordered only within itself,
    // which is why callers sort the result again.
    const bool ok = IdChunks::forEachRow(
        m_db->db(), kSelect + clause + QStringLiteral(" AND calendar_id IN (%1)") + order,
        calendarIds, [&tasks](const QSqlQuery& row) { tasks.append(readRow(row)); }, before);
    // A failure part of the way drops the rows already gathered: the caller gets an empty list,
    // not one that lacks some calendars.
    if (!ok)
        tasks.clear();
    return tasks;
}

void TaskRepository::attachReminders(QList<Task>& tasks) const
{
    if (tasks.isEmpty())
        return;
    // Gathers the reminders by task id first, so each task then takes its list with one lookup.
    QHash<QString, QList<Reminder>> byTask;
    const bool ok = IdChunks::forEachRow(m_db->db(),
        QStringLiteral("SELECT id, task_id, minutes_before, action, acknowledged, trigger_time "
                       "FROM task_reminders WHERE task_id IN (%1)"),
        idsOf(tasks), [&byTask](const QSqlQuery& row) {
            Reminder reminder = readReminder(row);
            byTask[reminder.task_id].append(std::move(reminder));
        });
    // When the query fails, the tasks are still returned, with their reminder lists left as they
    // were.
    if (!ok)
        return;
    for (Task& task : tasks)
        task.reminders = byTask.value(task.id);
}

QList<Task> TaskRepository::getByCalendar(const QString& calendarId) const
{
    QList<Task> tasks = select(QStringLiteral("WHERE calendar_id = ? AND deleted_at IS NULL "
                                              "ORDER BY due_date IS NULL, due_date, sort_order"),
        { calendarId });
    // SQL has ordered by text, which is not the order of instants: "2024-05-01T08:00:00Z" comes
    // before "2024-05-01T09:00:00+02:00" as text, yet the second is 07:00 UTC and thus earlier.
    sortByDue(tasks, false);
    // One statement for the whole calendar: an IN list of every task's id
    // costs SQLite more to parse than the reminder rows cost to read.
    QHash<QString, QList<Reminder>> byTask;
    // Repeats the task query's conditions in the join, so that it reads reminders for just the
    // tasks loaded above.
    const QList<Reminder> reminders = RepositorySql::rows(*m_db,
        QStringLiteral("SELECT r.id, r.task_id, r.minutes_before, r.action, r.acknowledged, "
                       "r.trigger_time FROM task_reminders r JOIN tasks t ON t.id = r.task_id "
                       "WHERE t.calendar_id = ? AND t.deleted_at IS NULL"),
        { calendarId }, &readReminder);
    for (const Reminder& reminder : reminders)
        byTask[reminder.task_id].append(reminder);
    for (Task& task : tasks)
        task.reminders = byTask.value(task.id);
    return tasks;
}

QList<Task> TaskRepository::getByCalendarIncludingDeleted(const QString& calendarId) const
{
    // No test of deleted_at, so tasks marked by remove() are in the list along with the live ones.
    QList<Task> tasks = select(
        QStringLiteral("WHERE calendar_id = ? ORDER BY due_date IS NULL, due_date, sort_order"),
        { calendarId });
    sortByDue(tasks, false);
    attachReminders(tasks);
    return tasks;
}

QList<Task> TaskRepository::getInDueRange(
    const QDateTime& from, const QDateTime& to, const QList<QString>& calendarIds) const
{
    // The columns are compared as text, whatever their offset. For a range from
    // 2024-05-10T00:00:00Z, a due date of "2024-05-09T20:00:00-05:00" is 01:00 UTC on the 10th and
    // belongs in it, though its text sorts before the start; the lower bound of 8 May lets it
    // through to the exact test.
    const QVariant low = StoredTime::bindValue(from.toUTC().addDays(-kRangeMarginDays));
    const QVariant high = StoredTime::bindValue(to.toUTC().addDays(kRangeMarginDays));
    QList<Task> candidates = selectInCalendars(
        QStringLiteral("WHERE deleted_at IS NULL AND ((due_date IS NOT NULL AND due_date >= ? "
                       "AND due_date < ?) OR (start_date IS NOT NULL AND start_date >= ? AND "
                       "start_date < ?))"),
        { low, high, low, high }, calendarIds, QStringLiteral(" ORDER BY due_date, sort_order"));
    QList<Task> tasks;
    tasks.reserve(candidates.size());
    for (Task& task : candidates) {
        // Either date is enough, and a task with both in the range is still added once.
        if (inRange(task.due_date, from, to) || inRange(task.start_date, from, to))
            tasks.append(std::move(task));
    }
    // Tasks that are here for their start date alone have no due date and come first.
    sortByDue(tasks, true);
    attachReminders(tasks);
    return tasks;
}

QList<Task> TaskRepository::getUndated(const QList<QString>& calendarIds) const
{
    // Undated means without a due date: a task with only a start date is listed too.
    QList<Task> tasks = selectInCalendars(
        QStringLiteral("WHERE deleted_at IS NULL AND due_date IS NULL AND status NOT IN "
                       "('completed', 'cancelled')"),
        {}, calendarIds, QStringLiteral(" ORDER BY sort_order, last_modified DESC"));
    // Chunks of a long calendar list come one after the other: order them as one.
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) {
        if (a.sort_order != b.sort_order)
            return a.sort_order < b.sort_order;
        return a.last_modified > b.last_modified;
    });
    attachReminders(tasks);
    return tasks;
}

std::optional<Task> TaskRepository::getById(const QString& id) const
{
    // Finds soft-deleted rows as well, since deleted_at is not tested.
    QList<Task> tasks = select(QStringLiteral("WHERE id = ?"), { id });
    if (tasks.isEmpty())
        return std::nullopt;
    tasks.resize(1);
    attachReminders(tasks);
    return std::move(tasks.first());
}

std::optional<Task> TaskRepository::getByUid(const QString& uid, const QString& calendarId) const
{
    // Like getById(), this also returns a task marked as deleted, but only from the given
    // calendar.
    QList<Task> tasks
        = select(QStringLiteral("WHERE uid = ? AND calendar_id = ? LIMIT 1"), { uid, calendarId });
    if (tasks.isEmpty())
        return std::nullopt;
    attachReminders(tasks);
    return std::move(tasks.first());
}

std::optional<Task> TaskRepository::findByUid(const QString& uid) const
{
    // An empty uid identifies no task, so it is turned away before the query.
    if (uid.isEmpty())
        return std::nullopt;
    // Searches all calendars and, unlike getByUid(), skips soft-deleted rows.
    QList<Task> tasks
        = select(QStringLiteral("WHERE uid = ? AND deleted_at IS NULL LIMIT 1"), { uid });
    if (tasks.isEmpty())
        return std::nullopt;
    attachReminders(tasks);
    return std::move(tasks.first());
}

QList<Task> TaskRepository::getPending(const QString& calendarId) const
{
    // Includes soft-deleted tasks, because remove() marks them pending and their deletion is still
    // to be pushed. The longest unchanged come first.
    QList<Task> tasks = select(
        QStringLiteral("WHERE calendar_id = ? AND sync_status = 'pending' ORDER BY last_modified"),
        { calendarId });
    attachReminders(tasks);
    return tasks;
}

bool TaskRepository::hasPending() const
{
    // A query that fails reads as nothing pending.
    QSqlQuery query(m_db->db());
    return query.exec(QStringLiteral("SELECT 1 FROM tasks WHERE sync_status = 'pending' LIMIT 1"))
        && query.next();
}

void TaskRepository::notifyChanged(const QString& calendarId)
{
    m_changes->notify(calendarId);
}

bool TaskRepository::insert(const Task& task)
{
    return write(task, true);
}

bool TaskRepository::update(const Task& task)
{
    return write(task, false);
}

bool TaskRepository::write(const Task& task, bool isInsert)
{
    const char* failure
        = isInsert ? "TaskRepository::insert failed:" : "TaskRepository::update failed:";
    // Covers the row and its reminders together; a step that fails returns before the commit.
    TransactionGuard tx(m_db->db());
    if (!RepositorySql::begun(tx, failure))
        return false;
    QVariantList values;
    if (isInsert) {
        // An insert keeps the caller's created and last_modified when they are valid and counts as
        // synced unless told otherwise, which suits a task that was fetched. A task made locally
        // has to come with its sync_status set to pending.
        values << text(task.id) << contentValues(task) << StoredTime::textOrNow(task.created)
               << StoredTime::textOrNow(task.last_modified)
               << orDefault(task.sync_status, QLatin1String(SyncStatus::Synced))
               << tailValues(task);
    } else {
        // An update stamps last_modified itself and ignores the one in `task`; an empty
        // sync_status becomes pending.
        values << contentValues(task) << StoredTime::nowText()
               << orDefault(task.sync_status, kPending) << tailValues(task) << text(task.id);
    }
    const QString sql = isInsert ? QStringLiteral("INSERT INTO tasks (") + kWriteCols
            + QStringLiteral(") VALUES (") + IdChunks::placeholders(kWriteColumnCount) + u')'
                                 : kUpdate;
    // The steps run in this order and stop at the first failure. The task's row has to exist
    // before its reminders, which refer to it.
    if (!RepositorySql::exec(m_db->db(), sql, values, failure) || !writeReminders(task)
        || !RepositorySql::commit(tx, failure))
        return false;
    // Sent only once the commit has gone through, so a failed write reports no change.
    notifyChanged(task.calendar_id);
    return true;
}

bool TaskRepository::writeReminders(const Task& task)
{
    // The stored reminders are replaced as a whole. A task passed with an empty list therefore
    // loses the ones it had, so update a task that was read with its reminders attached.
    if (!RepositorySql::exec(m_db->db(),
            QStringLiteral("DELETE FROM task_reminders WHERE task_id = ?"), { text(task.id) },
            "TaskRepository::writeReminders delete failed:"))
        return false;
    for (const Reminder& reminder : task.reminders) {
        // A reminder without an id gets a new one here, which moveToCalendar() relies on; one that
        // has an id keeps it.
        const QVariantList values {
            orDefault(reminder.id, QUuid::createUuid().toString(QUuid::WithoutBraces)),
            text(task.id),
            reminder.minutes_before,
            orDefault(reminder.action, QStringLiteral("display")),
            reminder.acknowledged ? 1 : 0,
            StoredTime::bindValue(reminder.trigger_time),
        };
        if (!RepositorySql::exec(m_db->db(),
                QStringLiteral("INSERT INTO task_reminders (id, task_id, "
                               "minutes_before, action, acknowledged, "
                               "trigger_time) VALUES (?, ?, ?, ?, ?, ?)"),
                values, "TaskRepository::writeReminders insert failed:"))
            return false;
    }
    return true;
}

QString TaskRepository::calendarOf(const QString& id) const
{
    // An unknown id gives an empty string.
    return RepositorySql::firstRow<QString>(*m_db,
        QStringLiteral("SELECT calendar_id FROM tasks WHERE id = ?"), { id },
        [](const QSqlQuery& query) { return query.value(0).toString(); })
        .value_or(QString());
}

bool TaskRepository::remove(const QString& id)
{
    const QString calendarId = calendarOf(id);
    // Taken once, so deleted_at and last_modified hold the same text.
    const QString now = StoredTime::nowText();
    if (!RepositorySql::exec(m_db->db(),
            QStringLiteral("UPDATE tasks SET deleted_at = ?, sync_status = "
                           "'pending', last_modified = ? WHERE id = ?"),
            { now, now, id }, "TaskRepository::remove failed:"))
        return false;
    notifyChanged(calendarId);
    return true;
}

bool TaskRepository::hardDelete(const QString& id)
{
    // Has to be read before the delete, as the row that names the calendar is gone afterwards.
    const QString calendarId = calendarOf(id);
    // The reminder rows go with the row (ON DELETE CASCADE).
    if (!RepositorySql::exec(m_db->db(), QStringLiteral("DELETE FROM tasks WHERE id = ?"), { id },
            "TaskRepository::hardDelete failed:"))
        return false;
    notifyChanged(calendarId);
    return true;
}

bool TaskRepository::markSynced(const Task& pushed, const QString& href, const QString& etag)
{
    const QString calendarId = calendarOf(pushed.id);
    // The status turns to synced only if change_count is still the one that was pushed. If the
    // task was read at 4 and update() has since made it 5, the row keeps its pending status and
    // the later edit is pushed in its turn. href and etag are stored in both cases.
    if (!RepositorySql::execKept(*m_db,
            QStringLiteral("UPDATE tasks SET href = ?, etag = ?, sync_status = CASE "
                           "WHEN change_count = ? THEN 'synced' ELSE sync_status END WHERE id = ?"),
            { text(href), text(etag), pushed.change_count, pushed.id }))
        return false;
    notifyChanged(calendarId);
    return true;
}

bool TaskRepository::setCompleted(const QString& id, bool completed)
{
    const std::optional<Task> stored = getById(id);
    if (!stored)
        return false;
    Task task = *stored;
    // The order of the tests matters: rollOn() changes `task`, so it runs only for an open task
    // with a rule. Completing a task that is already completed does not skip a date.
    const bool rolledOn
        = completed && !stored->isCompleted() && !task.recurrence_rule.isEmpty() && rollOn(task);
    // Reached for a plain task, for reopening, and for a repeating task whose rule has no further
    // date.
    if (!rolledOn) {
        task.status = QLatin1String(completed ? TaskStatus::Completed : TaskStatus::NeedsAction);
        task.completed_date = completed ? std::optional<QDateTime>(Clock::now()) : std::nullopt;
        task.percent_complete = completed ? 100 : 0;
    }
    task.sequence += 1;
    task.sync_status = kPending;
    // Serialized after the other changes, so that the stored iCalendar text agrees with the new
    // status, dates and sequence.
    task.raw_icalendar = ICalParser::serializeTaskToVCalendar(task);
    return update(task);
}

bool TaskRepository::moveToCalendar(const QString& oldId, const Task& moved)
{
    const char* failure = "TaskRepository::moveToCalendar failed:";
    // Read before the row is marked deleted; its uid and calendar lead to the subtasks below. The
    // old row stays in the table, so `moved` must bring an id of its own.
    const std::optional<Task> old = getById(oldId);
    if (!old)
        return false;
    // The tombstones keep their reminder rows, so the copies' get ids of their own.
    const auto freshReminders = [](Task& task) {
        // writeReminders() gives each reminder with an empty id a new one.
        for (Reminder& reminder : task.reminders)
            reminder.id.clear();
    };
    Task copy = moved;
    freshReminders(copy);
    TransactionGuard tx(m_db->db());
    // remove() and insert() run inside this transaction, and insert() opens its own guard within
    // it.
    if (!RepositorySql::begun(tx, failure) || !remove(oldId) || !insert(copy))
        return false;
    // Subtasks level by level; a parent chain that loops is moved once.
    QStringList parents { old->uid };
    // Holds the uids already moved, starting with the task itself.
    QSet<QString> seen { old->uid };
    // `parents` is a queue. For a task A with child B and grandchild C, the first round takes A,
    // moves B and queues it; the second takes B and moves C; the third finds nothing under C and
    // the loop ends.
    while (!parents.isEmpty()) {
        // The whole level is read into a list first, so the writes below do not disturb a running
        // query.
        QList<Task> children = select(
            QStringLiteral("WHERE parent_task_uid = ? AND calendar_id = ? AND deleted_at IS NULL"),
            { parents.takeFirst(), old->calendar_id });
        attachReminders(children);
        for (Task child : children) {
            if (seen.contains(child.uid))
                continue;
            seen.insert(child.uid);
            parents.append(child.uid);
            // Kept because the copy gets a new id before the old row is removed.
            const QString childId = child.id;
            child.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            child.calendar_id = moved.calendar_id;
            // These belong to the copy in the old calendar. The uid is not changed, so the
            // parent_task_uid of deeper subtasks still points to the right parent.
            child.href.clear();
            child.etag.clear();
            child.sequence += 1;
            child.sync_status = kPending;
            // Set here because insert() keeps the last_modified it is given, while update() would
            // stamp its own.
            child.last_modified = Clock::now();
            freshReminders(child);
            // Comes after the changes above, so that the text carries the raised sequence.
            child.raw_icalendar = ICalParser::serializeTaskToVCalendar(child);
            if (!remove(childId) || !insert(child))
                return false;
        }
    }
    // One commit for the task and its whole tree of subtasks; an earlier return leaves it out.
    return RepositorySql::commit(tx, failure);
}
