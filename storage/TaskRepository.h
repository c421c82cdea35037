#pragma once

#include "model/Task.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class ChangeCoalescer;
class Database;
class QSqlQuery;

// The tasks table, to-dos and set-and-forget reminders alike, with each task's
// task_reminders rows. No cache: every read is a query, and every list read
// attaches the reminders with one query per chunk of tasks. Every successful
// write calls notifyChanged; tasksChanged follows once per burst, 150 ms after
// its last write, carrying the calendar id of that write.
class TaskRepository : public QObject
{
    Q_OBJECT

public:
    TaskRepository(Database* db, QObject* parent);

    // Tasks with a due date first, by due instant, then the undated ones; ties
    // by sort_order.
    QList<Task> getByCalendar(const QString& calendarId) const;
    QList<Task> getByCalendarIncludingDeleted(const QString& calendarId) const;
    // Live tasks due or starting within [from, to), compared as instants
    // whatever form the times are stored in; every status and item type. Tasks
    // without due date come first, then by due instant. An empty calendar list
    // means every calendar.
    QList<Task> getInDueRange(
        const QDateTime& from, const QDateTime& to, const QList<QString>& calendarIds) const;
    // Live open tasks without due date, by sort_order, latest change first.
    QList<Task> getUndated(const QList<QString>& calendarIds) const;
    // Tombstones included.
    std::optional<Task> getById(const QString& id) const;
    // The first row of that UID in that calendar, tombstones included.
    std::optional<Task> getByUid(const QString& uid, const QString& calendarId) const;
    // One live row of that UID in any calendar; none for an empty UID.
    std::optional<Task> findByUid(const QString& uid) const;
    // The calendar's rows waiting for a push, tombstones included, oldest change first.
    QList<Task> getPending(const QString& calendarId) const;
    bool hasPending() const;

    // For code that writes task rows with its own SQL.
    void notifyChanged(const QString& calendarId);

    static Task readRow(const QSqlQuery& query);

    // The task row with its reminder rows, all or nothing (a savepoint inside a
    // caller's transaction). insert stores "synced" for an empty sync_status and
    // now for invalid created/last_modified; update stores "pending" for an
    // empty sync_status, sets last_modified to now and keeps created.
    bool insert(const Task& task);
    bool update(const Task& task);
    // Soft delete: a pending tombstone, reminder rows kept.
    bool remove(const QString& id);
    // Completes (`completed`) or reopens the task. A repeating task that gets
    // completed rolls on to its next date instead and stays open; when its rule
    // has a COUNT, the count left goes with it and the last one completes for
    // good. Sequence + 1, "pending", the iCalendar text rewritten.
    bool setCompleted(const QString& id, bool completed);
    // Deletes the row; its reminder rows go with it.
    bool hardDelete(const QString& id);
    // Records a push of `pushed` (the record the pusher read): stores the
    // server's href and etag, and marks the row "synced" only when its change
    // counter is still that of `pushed`. A row edited while the push ran, in
    // the same second too, stays pending and is pushed next time.
    bool markSynced(const Task& pushed, const QString& href, const QString& etag);

Q_SIGNALS:
    void tasksChanged(const QString& calendarId);

private:
    QList<Task> select(const QString& clause, const QVariantList& values) const;
    QList<Task> selectInCalendars(const QString& clause, const QVariantList& before,
        const QList<QString>& calendarIds, const QString& order) const;
    void attachReminders(QList<Task>& tasks) const;
    bool writeReminders(const Task& task);
    bool write(const Task& task, bool isInsert);
    QString calendarOf(const QString& id) const;

    Database* m_db;
    ChangeCoalescer* m_changes;

public:
    // A task taken to another calendar: tombstones the row `oldId` (the next
    // sync deletes it there) and inserts `moved`, its copy under its own id
    // with the same uid, its reminders as new rows. Its subtasks, and theirs,
    // move with it the same way (same uid, new id, no href or etag, pending,
    // their text rewritten). All in one transaction: a failure leaves every
    // row as it was.
    bool moveToCalendar(const QString& oldId, const Task& moved);
};
