#pragma once

#include "ui/panes/TasksPaneRow.h"

#include <QString>

class AppState;

// A task dropped on a row of the tasks pane: nested under it, or placed
// before or after it among its siblings by hand.
namespace TasksPaneDrop {

// The manual order between two neighbours' sort orders (0: no neighbour or
// never placed): 10000 between two unplaced, prev + 10000 after the last,
// max(1, next - 10000) before the first, else the truncated midpoint. Wider
// than int: a result above INT_MAX asks for a renumbering.
qint64 midpoint(int prevOrder, int nextOrder);

enum class Outcome {
    Moved,
    Unchanged, // nothing to do, or a task not found: nothing written
    OtherCalendar, // the two tasks are in different calendars: nothing written
    Failed, // the store refused: nothing written
};

struct Result
{
    Outcome outcome = Outcome::Unchanged;
    QString draggedTitle;
};

// Writes the move; siblings that leave no free order between them are
// renumbered 10000, 20000, ... in the same transaction.
Result apply(AppState* state, const QString& draggedUid, const QString& targetUid,
    TasksPaneRow::DropZone zone);

} // namespace TasksPaneDrop
