#pragma once

#include "model/Reminder.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace TaskStatus {
inline constexpr const char* NeedsAction = "needs-action";
inline constexpr const char* InProcess = "in-process";
inline constexpr const char* Completed = "completed";
inline constexpr const char* Cancelled = "cancelled";
} // namespace TaskStatus

// One to-do ("task") or set-and-forget reminder ("reminder"): a row of `tasks`
// with its `task_reminders` rows.
struct Task
{
    QString id;
    QString calendar_id;
    QString uid;
    QString etag;
    QString href;
    QString title;
    QString description;
    QString status = QStringLiteral("needs-action");
    int priority = 0;
    int percent_complete = 0;
    std::optional<QDateTime> due_date;
    std::optional<QDateTime> start_date;
    bool due_is_date_only = true;
    bool start_is_date_only = true;
    std::optional<QDateTime> completed_date;
    QStringList categories;
    QString parent_task_uid;
    int sort_order = 0;
    QString color;
    QString recurrence_rule;
    QString repeat_mode = QStringLiteral("fromDueDate");
    QString item_type = QStringLiteral("task");
    int sequence = 0;
    QString raw_icalendar;
    QDateTime created;
    QDateTime last_modified;
    QString sync_status = QStringLiteral("synced");
    std::optional<QDateTime> deleted_at;
    // Moved by every write of the row; markSynced compares it.
    qint64 change_count = 0;
    QList<Reminder> reminders;

    bool isCompleted() const { return status == QLatin1String(TaskStatus::Completed); }
    bool isCancelled() const { return status == QLatin1String(TaskStatus::Cancelled); }
    // Due on an earlier local calendar date than today; due earlier today is not overdue.
    bool isOverdue() const;
};
