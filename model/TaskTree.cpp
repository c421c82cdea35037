#include "model/TaskTree.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Visit
{
    qsizetype index; // into the input
    int depth;
};

// Parent links resolved to input indices. Tasks are grouped by uid: every
// task whose uid is U shares the children of U, so with repeated uids a task
// can be reached twice. The children of uid number u are
// children[childBegin[u]] .. children[childBegin[u + 1] - 1], in input order.
struct Forest
{
    QList<qsizetype> roots;
    QList<qsizetype> uidOf; // task -> uid number
    QList<qsizetype> parentOf; // task -> uid number of its parent, or -1
    QList<qsizetype> firstWithUid; // uid number -> first task with it
    QList<qsizetype> childBegin;
    QList<qsizetype> children;
};

Forest group(const QList<Task>& tasks)
{
    const qsizetype n = tasks.size();
    Forest f;
    QHash<QString, qsizetype> uidNumbers;
    uidNumbers.reserve(n);
    f.uidOf.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        auto it = uidNumbers.constFind(tasks[i].uid);
        if (it == uidNumbers.cend()) {
            it = uidNumbers.insert(tasks[i].uid, f.firstWithUid.size());
            f.firstWithUid.append(i);
        }
        f.uidOf.append(*it);
    }

    QList<qsizetype> counts(f.firstWithUid.size(), 0);
    f.parentOf.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QString& parent = tasks[i].parent_task_uid;
        const qsizetype p = parent.isEmpty() ? -1 : uidNumbers.value(parent, -1);
        f.parentOf.append(p);
        if (p < 0)
            f.roots.append(i);
        else
            ++counts[p];
    }

    f.childBegin.reserve(counts.size() + 1);
    f.childBegin.append(0);
    for (qsizetype c : std::as_const(counts))
        f.childBegin.append(f.childBegin.last() + c);
    f.children.resize(n - f.roots.size());
    QList<qsizetype> next = f.childBegin; // filled in index order
    for (qsizetype i = 0; i < n; ++i) {
        if (f.parentOf[i] >= 0)
            f.children[next[f.parentOf[i]]++] = i;
    }
    return f;
}

void sortRange(QList<qsizetype>::iterator begin, QList<qsizetype>::iterator end,
    const QList<Task>& tasks, const TaskTree::Comparator& lessThan)
{
    // Stable, and merge-based, so even a comparator that is not a strict
    // weak order cannot make the sort run off its range.
    std::stable_sort(
        begin, end, [&](qsizetype a, qsizetype b) { return lessThan(tasks[a], tasks[b]); });
}

// Pre-order walk from `root` over tasks not yet visited: a task already shown
// is never entered again, which cuts every loop.
void walk(qsizetype root, const Forest& forest, QList<bool>& visited, QList<Visit>& out)
{
    QList<Visit> stack { { root, 0 } };
    while (!stack.isEmpty()) {
        const Visit v = stack.takeLast();
        if (visited[v.index])
            continue;
        visited[v.index] = true;
        out.append(v);
        const qsizetype u = forest.uidOf[v.index];
        for (qsizetype c = forest.childBegin[u + 1] - 1; c >= forest.childBegin[u]; --c) {
            const qsizetype child = forest.children[c];
            if (!visited[child])
                stack.append({ child, v.depth + 1 });
        }
    }
}

// A task not reached from any root hangs below a loop of parent links. Climb
// its parent chain (every task on it is unvisited too) to the first task met
// twice: that one lies on the loop and becomes the loop's root. `climbedFrom`
// marks each task with the start of the climb that passed it.
qsizetype loopEntry(qsizetype start, const Forest& forest, QList<qsizetype>& climbedFrom)
{
    qsizetype at = start;
    while (climbedFrom[at] != start) {
        climbedFrom[at] = start;
        at = forest.firstWithUid[forest.parentOf[at]];
    }
    return at;
}

QList<Visit> walkAll(const QList<Task>& tasks, const TaskTree::Comparator& lessThan)
{
    Forest forest = group(tasks);
    if (lessThan) {
        sortRange(forest.roots.begin(), forest.roots.end(), tasks, lessThan);
        const auto children = forest.children.begin();
        for (qsizetype u = 0; u + 1 < forest.childBegin.size(); ++u)
            sortRange(children + forest.childBegin[u], children + forest.childBegin[u + 1], tasks,
                lessThan);
    }

    QList<Visit> out;
    out.reserve(tasks.size());
    QList<bool> visited(tasks.size(), false);
    for (qsizetype root : std::as_const(forest.roots))
        walk(root, forest, visited, out);
    // Each climb ends in a loop whose walk takes in the whole climb, so the
    // climbs never overlap and this stays linear.
    QList<qsizetype> climbedFrom(tasks.size(), -1);
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        if (!visited[i])
            walk(loopEntry(i, forest, climbedFrom), forest, visited, out);
    }
    return out;
}

} // namespace

namespace TaskTree {

QList<TreeTask> flatten(const QList<Task>& tasks, const Comparator& lessThan)
{
    QList<TreeTask> result;
    if (tasks.isEmpty())
        return result;
    const QList<Visit> visits = walkAll(tasks, lessThan);
    result.reserve(visits.size());
    for (const Visit& v : visits)
        result.append({ tasks[v.index], v.depth });
    return result;
}

Comparator withManualSortOrder(Comparator fallback)
{
    return [fallback = std::move(fallback)](const Task& a, const Task& b) {
        if (a.sort_order != 0 && b.sort_order != 0)
            return a.sort_order < b.sort_order;
        if (a.sort_order != 0)
            return true;
        if (b.sort_order != 0)
            return false;
        return fallback ? fallback(a, b) : false;
    };
}

QSet<QString> completedKeptByActiveTree(const QList<Task>& tasks)
{
    QSet<QString> kept;
    if (tasks.isEmpty())
        return kept;
    // In pre-order each tree is one run that starts at depth 0.
    const QList<Visit> visits = walkAll(tasks, {});
    for (qsizetype begin = 0; begin < visits.size();) {
        qsizetype end = begin + 1;
        while (end < visits.size() && visits[end].depth > 0)
            ++end;
        const bool active = std::any_of(visits.begin() + begin, visits.begin() + end,
            [&](const Visit& v) { return !tasks[v.index].isCompleted(); });
        if (active) {
            for (qsizetype i = begin; i < end; ++i) {
                const Task& t = tasks[visits[i].index];
                if (t.isCompleted())
                    kept.insert(t.uid);
            }
        }
        begin = end;
    }
    return kept;
}

} // namespace TaskTree
