/*
 * Turns the stored clock choice into one Qt time pattern, which both formatTime() overloads share,
 * so full dates and bare times come out alike: 18:05 or 6:05 PM.
 */
#include "app/TimeFormat.h"

#include "app/AppState.h"
#include "storage/PreferencesRepository.h"

namespace {
const QString kTimeFormatKey = QStringLiteral("ui/timeFormat");
} // namespace

namespace TimeFormat {

bool use24Hour(AppState* appState)
{
    // A missing hub or preference store falls back to the 12-hour clock.
    if (!appState || !appState->preferences())
        return false;
    return appState->preferences()->get(kTimeFormatKey, QStringLiteral("12"))
        == QLatin1String("24");
}

QString eventTimeFormatString(AppState* appState)
{
    return use24Hour(appState) ? QStringLiteral("HH:mm") : QStringLiteral("h:mm AP");
}

QString formatTime(AppState* appState, const QDateTime& time)
{
    return time.toString(eventTimeFormatString(appState));
}

QString formatTime(AppState* appState, const QTime& time)
{
    return time.toString(eventTimeFormatString(appState));
}

} // namespace TimeFormat
