#pragma once

#include "model/Task.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

// One row of the indented task list.
struct TreeTask
{
    Task task;
    int depth = 0; // 0 for a root
};

// Sub-tasks under their parent (linked by parent_task_uid = the parent's uid).
// A task whose parent is not in the list is a root. Every task of the input
// appears exactly once, even when uids repeat or parent links form a loop:
// a loop that no root reaches is entered at one of its tasks, which is then
// shown as a root.
namespace TaskTree {

// True when the first task sorts before the second; may be empty.
using Comparator = std::function<bool(const Task&, const Task&)>;

// Depth-first: each task followed directly by its whole subtree; siblings and
// roots sorted by `lessThan`, or in input order when it is empty.
QList<TreeTask> flatten(const QList<Task>& tasks, const Comparator& lessThan);

// Tasks placed by hand (non-zero sort_order) first, by sort_order; the rest
// by `fallback`, or all equal when it is empty.
Comparator withManualSortOrder(Comparator fallback);

// Uids of the completed tasks that stay visible while completed tasks are
// hidden: those in a tree that still holds a task that is not completed.
QSet<QString> completedKeptByActiveTree(const QList<Task>& tasks);

} // namespace TaskTree
