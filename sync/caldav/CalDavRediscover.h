#pragma once

#include "sync/caldav/CalDavParse.h"

#include <QList>
#include <QString>

class StateHub;

namespace CalDavRediscover {

// Stores the calendars a discovery found under the account: new urls become
// new rows, a stub that waits for discovery (sync off, read-only, keyed) is
// revived (found by url or by canonical key), every other known row stays as
// it is. Nothing is ever removed.
// Returns the number of rows inserted.
int upsertDiscoveredCalendars(StateHub* appState, const QString& accountId,
    const QList<CalDavParse::DiscoveredCalendar>& calendars);

} // namespace CalDavRediscover
