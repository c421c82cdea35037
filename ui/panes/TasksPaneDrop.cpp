/*
 * Works out where a dropped task goes and writes it there. A drop onto a row changes only the
 * parent; a drop above or below also takes the target's parent and a sort order between its new
 * neighbours. Orders are spaced widely so that most moves write a single task, and the siblings
 * are renumbered only when no number fits.
 */
#include "ui/panes/TasksPaneDrop.h"

#include "app/AppState.h"
#include "storage/TaskRepository.h"
#include "ui/panes/TasksPaneEdit.h"
#include "ui/panes/TasksPaneListing.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kStep = 10000;

// An index past either end gives 0, the same as a sibling never placed, so midpoint() treats both
// as no neighbour.
int orderAt(const QList<Task>& siblings, qsizetype index)
{
    return index >= 0 && index < siblings.size() ? siblings.at(index).sort_order : 0;
}

// Neighbours 5 and 6 have no whole number between them: the midpoint, 5, would tie with the first.
// The difference is taken in 64 bits so that it can't overflow.
bool needsRenumbering(int prevOrder, int nextOrder, qint64 order)
{
    const bool noRoom = prevOrder != 0 && nextOrder != 0 && qint64(nextOrder) - prevOrder <= 1;
    return noRoom || order > std::numeric_limits<int>::max();
}

TasksPaneDrop::Result written(bool ok, const Task& dragged)
{
    return { ok ? TasksPaneDrop::Outcome::Moved : TasksPaneDrop::Outcome::Failed, dragged.title };
}

} // namespace

namespace TasksPaneDrop {

qint64 midpoint(int prevOrder, int nextOrder)
{
    if (prevOrder == 0 && nextOrder == 0)
        return kStep;
    if (nextOrder == 0)
        return qint64(prevOrder) + kStep;
    // 0 means unplaced, so the result stops at 1: before a first row at 10000 the order is 1, not
    // 0.
    if (prevOrder == 0)
        return std::max<qint64>(1, qint64(nextOrder) - kStep);
    return (qint64(prevOrder) + nextOrder) / 2;
}

Result apply(AppState* state, const QString& draggedUid, const QString& targetUid,
    TasksPaneRow::DropZone zone)
{
    if (!state || !state->tasks() || zone == TasksPaneRow::DropZone::None)
        return {};
    // Live rows only: a task moved to another calendar leaves a tombstone
    // with its UID behind.
    const std::optional<Task> dragged = state->tasks()->findByUid(draggedUid);
    const std::optional<Task> target = state->tasks()->findByUid(targetUid);
    if (!dragged || !target)
        return {};
    if (dragged->calendar_id != target->calendar_id)
        return { Outcome::OtherCalendar, dragged->title };

    Task moved = *dragged;
    if (zone == TasksPaneRow::DropZone::Child) {
        // Already a child of the target, so nothing is written.
        if (dragged->parent_task_uid == target->uid)
            return {};
        moved.parent_task_uid = target->uid;
        return written(TasksPaneEdit::write(state, moved), moved);
    }

    const QString parent = target->parent_task_uid;
    QList<Task> siblings = state->tasks()->getByCalendar(target->calendar_id);
    // The dragged task is left out, or it could count as its own neighbour.
    siblings.removeIf([&](const Task& task) {
        return task.uid == dragged->uid || task.parent_task_uid != parent;
    });
    std::stable_sort(siblings.begin(), siblings.end(), TasksPaneListing::rowOrder());
    const auto at = std::find_if(siblings.cbegin(), siblings.cend(),
        [&](const Task& task) { return task.uid == target->uid; });
    if (at == siblings.cend())
        return {};
    const qsizetype i = at - siblings.cbegin();
    // With siblings A, B, C and target B (i = 1), Above gives the gap 0/1 between A and B, and
    // Below gives 1/2 between B and C. Above A gives -1, which orderAt() reads as no neighbour.
    const qsizetype before = zone == TasksPaneRow::DropZone::Above ? i - 1 : i;
    const qsizetype after = before + 1;

    qint64 order = midpoint(orderAt(siblings, before), orderAt(siblings, after));
    QList<Task> writes;
    if (needsRenumbering(orderAt(siblings, before), orderAt(siblings, after), order)) {
        // A = 5 and B = 6 become 10000 and 20000, and a task dropped between them gets 15000.
        for (qsizetype k = 0; k < siblings.size(); ++k) {
            siblings[k].sort_order = int((k + 1) * kStep);
            writes.append(siblings.at(k));
        }
        order = midpoint(orderAt(siblings, before), orderAt(siblings, after));
    }
    moved.parent_task_uid = parent;
    moved.sort_order = int(std::min<qint64>(order, std::numeric_limits<int>::max()));
    writes.append(moved);
    return written(TasksPaneEdit::writeAll(state, writes), moved);
}

} // namespace TasksPaneDrop
