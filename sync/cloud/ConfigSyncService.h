#pragma once

#include <QObject>

class QTimer;
class StateHub;

namespace OrvoAccount {
class ApiClient;
}

namespace Orvessa {

// Carries the user's configuration between the devices of one cloud account,
// in cycles of one push and one pull. Cycles start from syncNow: every five
// minutes while auto-sync runs, and 2 s after the last of a burst of changes.
class ConfigSyncService : public QObject
{
    Q_OBJECT

public:
    enum class State { Idle, Syncing, Failed, AuthRequired, Offline };
    Q_ENUM(State)

    ConfigSyncService(StateHub* state, OrvoAccount::ApiClient* api, QObject* parent);

    bool isSyncing() const { return m_current == State::Syncing; }

public Q_SLOTS:
    // One cycle unless one is running; asynchronous.
    void syncNow();
    // (Re)starts the debounce, so a burst of changes gives one cycle.
    void syncOnMutation();
    // Keeps the phase of a timer that already runs.
    void startAutoSync();
    void stopAutoSync();

Q_SIGNALS:
    void stateChanged(Orvessa::ConfigSyncService::State state);

private:
    void setState(State state);
    void runPush();

    StateHub* m_state;
    OrvoAccount::ApiClient* m_api;
    QTimer* m_autoSyncTimer;
    QTimer* m_debounceTimer;
    State m_current = State::Idle;
};

} // namespace Orvessa
