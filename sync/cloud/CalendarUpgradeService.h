#pragma once

#include "model/Calendar.h"

#include <QObject>
#include <QString>

class StateHub;

namespace OrvoAccount {
class ApiClient;
}

namespace Orvessa {

// Moves one on-device calendar of the cloud account into the cloud: the
// calendar is registered, its row takes the cloud address with sync on, and
// its events and tasks are uploaded. One upgrade per object; its creator
// deletes it (deferred) on upgradeCompleted or upgradeFailed.
//
// Only the address, its key, the sync flag and the time of the change are
// written to the calendar, so what the user changes while the registration
// is on its way stays. An uploaded row is marked synced (unless edited
// meanwhile); a row whose upload failed is left pending, so the calendar's
// next run sends it. While the uploads run, the calendar counts as syncing.
class CalendarUpgradeService : public QObject
{
    Q_OBJECT

public:
    CalendarUpgradeService(StateHub* state, OrvoAccount::ApiClient* api, QObject* parent);

    // A refusal is signalled before this returns; otherwise the outcome
    // comes later. Exactly one of upgradeCompleted and upgradeFailed follows.
    void upgradeCalendar(const Calendar& calendar);

Q_SIGNALS:
    void upgradeStarted(const QString& calendarId);
    // The local row points at the cloud; uploads may still be on their way.
    void upgradeCompleted(const QString& calendarId, const QString& serverId);
    // `reason` is for the user.
    void upgradeFailed(const QString& calendarId, const QString& reason);

private:
    void onRegistered(const Calendar& calendar, const QString& accountId, const QString& serverId,
        const QString& url, const std::optional<QString>& key);

    StateHub* m_state;
    OrvoAccount::ApiClient* m_api;
};

} // namespace Orvessa
