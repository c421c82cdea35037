/*
 * Turns the stored calendars and tasks into the rows of the tasks pane. collect() makes two passes
 * over the calendars: the first reads the visible ones and settles which completed tasks stay, the
 * second filters the tasks and flattens them into trees. The second pass needs the result of the
 * first, because a completed task is judged by the tree it belongs to. The filter texts and the
 * sibling order stand apart from that path and use no store.
 */
#include "ui/panes/TasksPaneListing.h"

#include "app/AppState.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/ViewDef.h"
#include "model/WallClock.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/TaskRepository.h"
#include "storage/ViewRepository.h"
#include "ui/common/CalendarChecklist.h"
#include "ui/panes/TasksPaneFormat.h"

#include <QCoreApplication>

namespace {

// Ranks a task without a priority behind the numbered ones: priorities 0, 5 and 1 rank 100, 5 and
// 1, so the order is 1, 5, 0.
constexpr int kNoPriorityRank = 100;
constexpr int kWeekDays = 7;

int priorityRank(const Task& task)
{
    return task.priority == 0 ? kNoPriorityRank : task.priority;
}

bool hasDue(const Task& task)
{
    return task.due_date && task.due_date->isValid();
}

// Each test decides only where the two tasks differ, else the next one is asked. Titles are
// compared only when both tasks are undated; two dated tasks due at the same instant are equal,
// neither being less.
bool fallbackLess(const Task& a, const Task& b)
{
    if (a.isCompleted() != b.isCompleted())
        return !a.isCompleted();
    if (priorityRank(a) != priorityRank(b))
        return priorityRank(a) < priorityRank(b);
    if (hasDue(a) != hasDue(b))
        return hasDue(a);
    if (!hasDue(a))
        return QString::localeAwareCompare(a.title, b.title) < 0;
    return WallClock::instantOf(*a.due_date) < WallClock::instantOf(*b.due_date);
}

// Falls back to the calendar's name alone when its account is not found or has no name.
QString sectionTitle(AppState* state, const Calendar& calendar)
{
    if (state->accounts()) {
        const std::optional<Account> account = state->accounts()->getById(calendar.account_id);
        if (account && !account->name.isEmpty())
            return QCoreApplication::translate("TasksPane", "%1 / %2")
                .arg(account->name, calendar.name);
    }
    return calendar.name;
}

} // namespace

namespace TasksPaneListing {

int Listing::rowCount() const
{
    int count = 0;
    for (const Section& section : sections)
        count += int(section.entries.size());
    return count;
}

QString filterText(Filter filter)
{
    switch (filter) {
    case Filter::Today:
        return QStringLiteral("today");
    case Filter::ThisWeek:
        return QStringLiteral("thisweek");
    case Filter::Overdue:
        return QStringLiteral("overdue");
    case Filter::All:
        break;
    }
    return QStringLiteral("all");
}

Filter filterFromText(const QString& text)
{
    // Compares with filterText() itself, so the two directions cannot drift apart.
    for (const Filter filter : { Filter::Today, Filter::ThisWeek, Filter::Overdue }) {
        if (text == filterText(filter))
            return filter;
    }
    return Filter::All;
}

bool matchesFilter(
    const Task& task, const Options& options, const QSet<QString>& keptCompleted, QDate today)
{
    if (task.item_type == QLatin1String("reminder"))
        return false;
    // Stands before the All shortcut, so that hiding completed tasks works without a date filter
    // too.
    if (options.hideCompleted && (task.isCompleted() || task.isCancelled())
        && !keptCompleted.contains(task.uid))
        return false;
    if (options.filter == Filter::All)
        return true;
    const std::optional<QDate> due = TasksPaneFormat::dueDay(task);
    if (!due)
        return false;
    switch (options.filter) {
    case Filter::Today:
        return *due == today;
    case Filter::ThisWeek:
        // Seven days counted from today, not a calendar week: on the 10th, tasks due from the 10th
        // to the 16th pass and the 17th does not.
        return *due >= today && *due < today.addDays(kWeekDays);
    case Filter::Overdue:
        // Goes by the date alone, unlike isOverdue(): a completed task passes too when completed
        // tasks are not hidden.
        return *due < today;
    case Filter::All:
        break;
    }
    return true;
}

TaskTree::Comparator rowOrder()
{
    return TaskTree::withManualSortOrder(&fallbackLess);
}

QSet<QString> viewCalendarIds(AppState* state)
{
    if (!state || !state->views())
        return {};
    const std::optional<ViewDef> view = state->views()->getById(state->activeViewId());
    if (!view)
        return {};
    QSet<QString> ids;
    for (const QString& id : CalendarChecklist::parseIds(view->calendar_ids))
        ids.insert(id);
    return ids;
}

Listing collect(AppState* state, const Options& options, QDate today)
{
    Listing listing;
    if (!state || !state->calendars() || !state->tasks())
        return listing;
    const QList<Calendar> calendars = state->calendars()->getAll();
    listing.hasCalendars = !calendars.isEmpty();

    // Each visible calendar is read once; the completed tasks that Hide
    // completed keeps come from all of them, whatever the View.
    QHash<QString, QList<Task>> tasksOf;
    QList<Task> visibleTasks;
    for (const Calendar& calendar : calendars) {
        // Before the visibility test, so that hidden calendars have their colour listed as well.
        listing.colors.insert(calendar.id, calendar.color);
        if (!calendar.is_visible)
            continue;
        QList<Task> tasks = state->tasks()->getByCalendar(calendar.id);
        // Must come before the move below, which gives the list away.
        if (options.hideCompleted)
            visibleTasks.append(tasks);
        tasksOf.insert(calendar.id, std::move(tasks));
    }
    if (options.hideCompleted)
        listing.keptCompleted = TaskTree::completedKeptByActiveTree(visibleTasks);
    const QSet<QString>& kept = listing.keptCompleted;
    const QSet<QString> allowed = viewCalendarIds(state);
    const TaskTree::Comparator order = rowOrder();

    QList<Task> ungrouped;
    for (const Calendar& calendar : calendars) {
        if (!calendar.is_visible || (!allowed.isEmpty() && !allowed.contains(calendar.id)))
            continue;
        QList<Task> listed;
        for (const Task& task : tasksOf.value(calendar.id)) {
            if (matchesFilter(task, options, kept, today))
                listed.append(task);
        }
        if (!options.groupByCalendar) {
            // Flattened once after the loop, so that siblings are ordered across the calendars and
            // not calendar by calendar.
            ungrouped.append(listed);
            continue;
        }
        if (listed.isEmpty())
            continue;
        listing.sections.append(
            { sectionTitle(state, calendar), calendar.color, TaskTree::flatten(listed, order) });
    }
    if (!options.groupByCalendar && !ungrouped.isEmpty())
        listing.sections.append({ QString(), QString(), TaskTree::flatten(ungrouped, order) });
    return listing;
}

} // namespace TasksPaneListing
