/*
 * Turns a task's priority number and stored dates into the words, colours and calendar days that
 * the panes show. Label and colour both go through bandOf(), so they cannot disagree about where a
 * band ends. Due and start dates go through calendarDate(), and the overdue test compares its
 * result. No state is kept: the current day is passed in by the caller.
 */
#include "ui/panes/TasksPaneFormat.h"

#include "views/ViewPipeline.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

enum class Band { None, High, Medium, Low };

// Negative numbers count as no priority and there is no upper limit: 3 is High, 4 is Medium, 7 and
// 12 are both Low.
Band bandOf(int priority)
{
    if (priority <= 0)
        return Band::None;
    if (priority <= 3)
        return Band::High;
    return priority <= 6 ? Band::Medium : Band::Low;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("TasksPaneFormat", text);
}

} // namespace

namespace TasksPaneFormat {

QString priorityLabel(int priority)
{
    switch (bandOf(priority)) {
    case Band::High:
        return tr("High");
    case Band::Medium:
        return tr("Medium");
    case Band::Low:
        return tr("Low");
    case Band::None:
        break;
    }
    return {};
}

QColor priorityColor(int priority)
{
    switch (bandOf(priority)) {
    case Band::High:
        return QColor(0xef, 0x44, 0x44);
    case Band::Medium:
        return QColor(0xf5, 0x9e, 0x0b);
    case Band::Low:
        return QColor(0x3b, 0x82, 0xf6);
    case Band::None:
        break;
    }
    return {};
}

QDate calendarDate(const QDateTime& time, bool dateOnly)
{
    if (!time.isValid())
        return {};
    return dateOnly ? time.date() : ViewPipeline::toLocal(time).date();
}

std::optional<QDate> dueDay(const Task& task)
{
    // A date that is present but invalid counts as no date at all.
    if (!task.due_date || !task.due_date->isValid())
        return std::nullopt;
    return calendarDate(*task.due_date, task.due_is_date_only);
}

std::optional<QDate> startDay(const Task& task)
{
    if (!task.start_date || !task.start_date->isValid())
        return std::nullopt;
    return calendarDate(*task.start_date, task.start_is_date_only);
}

bool isOverdue(const Task& task, QDate today)
{
    if (task.isCompleted() || task.isCancelled())
        return false;
    const std::optional<QDate> due = dueDay(task);
    // Strictly before: a task due at 09:00 today is not overdue at 10:00, only from tomorrow on.
    return due && *due < today;
}

QString formatDay(QDate day, QDate today)
{
    if (day == today)
        return tr("Today");
    if (day == today.addDays(1))
        return tr("Tomorrow");
    if (day == today.addDays(-1))
        return tr("Yesterday");
    return QLocale::c().toString(day, QStringLiteral("MMM d, yyyy"));
}

} // namespace TasksPaneFormat
