/*
 * Reads and writes two pairs of settings, one for events and one for tasks, each holding a default
 * calendar id and the id last saved to. Reading follows the default to the last-used id when it
 * holds the sentinel.
 */
#include "ui/editors/DefaultCalendar.h"

#include "storage/PreferencesRepository.h"

QString DefaultCalendar::sentinel()
{
    return QStringLiteral("__last_used__");
}

QString DefaultCalendar::defaultKey(bool isTask)
{
    return isTask ? QStringLiteral("ui/defaultTaskCalendarId")
                  : QStringLiteral("ui/defaultCalendarId");
}

QString DefaultCalendar::lastUsedKey(bool isTask)
{
    return isTask ? QStringLiteral("ui/lastUsedTaskCalendarId")
                  : QStringLiteral("ui/lastUsedEventCalendarId");
}

QString DefaultCalendar::preferredCalendarId(PreferencesRepository* preferences, bool isTask)
{
    if (!preferences)
        return {};
    const QString value = preferences->get(defaultKey(isTask), QString());
    if (value == sentinel())
        return preferences->get(lastUsedKey(isTask), QString());
    return value;
}

// Written whatever the default is, so that a later switch to the sentinel finds an id.
void DefaultCalendar::recordLastUsed(
    PreferencesRepository* preferences, bool isTask, const QString& calendarId)
{
    // A failed write is not reported: the next save writes it again.
    if (preferences && !calendarId.isEmpty())
        preferences->set(lastUsedKey(isTask), calendarId);
}
