#pragma once

#include <QObject>

class StateHub;

namespace OrvoAccount {
class ApiClient;
}

namespace Orvessa {

// Merges duplicate calendars of the cloud account after sign-in. Short-lived:
// its creator deletes it (deferred) after finished.
class CalendarReconciler : public QObject
{
    Q_OBJECT

public:
    CalendarReconciler(StateHub* state, OrvoAccount::ApiClient* api, QObject* parent);

    // One pass; finished comes exactly once, before this returns when no
    // server request is needed, so connect to it first.
    void reconcile();

Q_SIGNALS:
    void finished(int removedCalendars);

private:
    StateHub* m_state;
    OrvoAccount::ApiClient* m_api;
};

} // namespace Orvessa
