#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

class AppState;

// The one place that decides between the 12-hour and the 24-hour clock. Reads
// the preference on every call, so a change shows at the next repaint.
namespace TimeFormat {

// True only when "ui/timeFormat" holds exactly "24"; false without a hub or
// without a stored choice.
bool use24Hour(AppState* appState);

// "HH:mm" or "h:mm AP" (English AM and PM whatever the interface language).
QString eventTimeFormatString(AppState* appState);

// The time in its own representation: callers convert to local time first.
QString formatTime(AppState* appState, const QDateTime& time);
QString formatTime(AppState* appState, const QTime& time);

} // namespace TimeFormat
