#pragma once

#include <QString>

class PreferencesRepository;

// Which calendar a new event or task starts in. The user either names a fixed
// default calendar in the settings or picks "(use last calendar)", stored as
// the sentinel; the editors record the calendar of every successful save so
// that the sentinel can follow it. `isTask` picks the task keys.
namespace DefaultCalendar {

// "__last_used__": no calendar has this id.
QString sentinel();
// "ui/defaultTaskCalendarId" or "ui/defaultCalendarId".
QString defaultKey(bool isTask);
// "ui/lastUsedTaskCalendarId" or "ui/lastUsedEventCalendarId".
QString lastUsedKey(bool isTask);

// The calendar id to preselect, possibly empty. The caller checks that it
// still names a calendar it offers.
QString preferredCalendarId(PreferencesRepository* preferences, bool isTask);
// Remembers `calendarId` as the last one used; an empty id writes nothing.
void recordLastUsed(PreferencesRepository* preferences, bool isTask, const QString& calendarId);

} // namespace DefaultCalendar
