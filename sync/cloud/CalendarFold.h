#pragma once

#include "model/Calendar.h"

class StateHub;

// Moves the events and tasks of one calendar into another, as a merge of
// duplicate calendars does. Rows are matched by identity (an event's UID
// and recurrence id, a task's UID): a row the other calendar lacks moves
// over with its sync state; a row never on a server moves as pending, so it
// goes up with its new calendar. Of two rows with one identity, the
// survivor's stays, unless only the duplicate's holds a change not yet
// pushed: that one then takes the survivor's place and its server
// identifiers. Two unpushed rows of one identity are both kept, the
// duplicate's in its calendar. No row with an unpushed change is deleted.
namespace Orvessa::CalendarFold {

struct Result
{
    bool saved = false; // false: nothing changed (one transaction)
    int eventsLeft = 0; // rows still in the duplicate
    int tasksLeft = 0;
    int unpushedLeft = 0; // of them, rows with unpushed changes
};

// `unpushedOnly`: only rows with unpushed changes move (a duplicate the user
// discards); the others stay where they are. One change notification per
// repository and calendar touched.
Result fold(StateHub* hub, const Calendar& duplicate, const Calendar& survivor, bool unpushedOnly);

} // namespace Orvessa::CalendarFold
