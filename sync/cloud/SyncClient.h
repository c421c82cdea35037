#pragma once

#include <QObject>

class StateHub;

namespace OrvoAccount {
class ApiClient;
}

namespace Orvessa {

// Keeps the cloud calendars in step with the cloud sync API. Short-lived: its
// creator deletes it (deferred) after the last signal of what it started.
class SyncClient : public QObject
{
    Q_OBJECT

public:
    SyncClient(StateHub* state, OrvoAccount::ApiClient* api, QObject* parent);

    // Returns at once; ends with exactly one calendarListPulled, later.
    void pullCalendarList();

Q_SIGNALS:
    // The number of calendars the pull inserted here (0 when it failed).
    void calendarListPulled(int newCount);

private:
    StateHub* m_state;
    OrvoAccount::ApiClient* m_api;
};

} // namespace Orvessa
