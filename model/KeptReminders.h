#pragma once

#include "model/Reminder.h"

#include <QList>

// The reminders an editor saves. A reminder whose offset and anchor (an
// event's start, a task's due date) did not change is the same reminder: it
// keeps its id, acknowledged flag, trigger time and action, so a save never
// shows a notification that already fired, and a series' fired occurrences
// stay recorded under its id. Any other reminder is armed afresh.
namespace KeptReminders {

// One reminder per entry of `minutes`, in that order; each takes an unused
// reminder of `previous` with the same offset when `anchorUnchanged`.
QList<Reminder> rebuild(
    const QList<Reminder>& previous, const QList<int>& minutes, bool anchorUnchanged);

} // namespace KeptReminders
