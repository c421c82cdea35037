#pragma once

#include "model/Task.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// How the task and reminder panes name priorities and dates.
namespace TasksPaneFormat {

// 1-3 "High", 4-6 "Medium", 7 and above "Low"; empty for no priority.
QString priorityLabel(int priority);
// The chip colour of that priority; invalid for no priority.
QColor priorityColor(int priority);

// The calendar date a task date stands for. A date-only value is the date it
// was stored with, in every zone (it never passes through another zone's
// midnight); a timed value is the local date of its instant.
QDate calendarDate(const QDateTime& time, bool dateOnly);
std::optional<QDate> dueDay(const Task& task);
std::optional<QDate> startDay(const Task& task);
// Open, with a due date on a calendar date before `today`.
bool isOverdue(const Task& task, QDate today);

// "Today", "Tomorrow" or "Yesterday" near `today`, else "MMM d, yyyy" with
// English month names whatever the locale.
QString formatDay(QDate day, QDate today);

} // namespace TasksPaneFormat
