#pragma once

#include "model/Event.h"

#include <QList>

#include <optional>

class AppState;

// What is still ahead today and tomorrow in the calendars of the active View,
// for the tray. Keeps no state: each call reads the database afresh.
namespace UpcomingEvents {

// Today's and tomorrow's occurrences, filter rules applied, that have not yet
// ended (all-day ones of either day count all day), by start. They come from
// the views' read (EventRepository::getInRangeForViews): a write starting
// from one reads the row with getById first.
QList<Event> nextDayAndTomorrow(AppState* appState);

// The first of nextDayAndTomorrow.
std::optional<Event> next(AppState* appState);

} // namespace UpcomingEvents
