#pragma once

#include "app/SyncClientFactory.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "sync/common/AccountMarks.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class AppState;
class CalDavSyncClient;
class QTimer;

namespace Webcal {
class SyncClient;
}

// Decides when each account syncs and runs its sync clients: a local edit
// queues its calendar for a run 300 ms after the last such edit, a 60 s tick
// starts a full pass when an account is due, and full passes come on request
// (the first 3 s after start). Results go out as status-bar messages; the
// clients' busy state and errors reach the state hub.
//
// CalDAV-family, Google, Microsoft, webcal and cloud accounts sync here.
// Cloud calendars sync only while the user is signed in to the cloud, as the
// user this data folder synced with: the full pass pushes calendar deletions,
// pulls the calendar list and then syncs each cloud calendar, the tick runs
// that step at least every five minutes, and a local edit queues its cloud
// calendar like any other.
class SyncOrchestrator : public QObject
{
    Q_OBJECT

public:
    // Who asked for a full pass. Rows a server refused are sent again only
    // when a user or the periodic tick asks, so a refusal cannot start pass
    // after pass through the automatic triggers.
    enum class Trigger { User, Periodic, Automatic };

    static constexpr int kQueuedSyncDelayMs = 300;
    static constexpr int kPeriodicTickMs = 60000;
    static constexpr int kFirstPassDelayMs = 3000;
    // A CalDAV calendar whose run failed is not queued again for this long.
    static constexpr int kFailureHoldSeconds = 60;
    // The tick pulls the cloud calendars at least this often: other devices'
    // edits arrive without a restart.
    static constexpr int kCloudPullSeconds = 300;
    // Stored untranslated as a CalDAV account's last sync error when no
    // password is stored for it, so that it is found in any language;
    // passwordMissingText() is what to show.
    static constexpr const char* kPasswordMissing = AccountMarks::kPasswordMissing;
    static QString passwordMissingText();

    // The factory (null: the real clients) is owned.
    explicit SyncOrchestrator(AppState* state, std::unique_ptr<SyncClientFactory> factory = nullptr,
        QObject* parent = nullptr);
    ~SyncOrchestrator() override;

    // Starts the periodic tick and the first full pass, 3 s from now.
    void start();

    void scheduleCalendarSync(const QString& calendarId);
    void runQueuedAutoSyncs();
    void runPeriodicSyncTick();
    void runSyncNow(Trigger trigger = Trigger::User);
    // Drops the sync cursors and the unsynced edits that reached a server
    // before (the server's copy wins; edits never pushed are kept and go up),
    // then runs the configuration sync and a full pass. CalDAV calendars drop
    // their edits in that pass, once their server has shown it still holds
    // them, and may be emptied by it. The caller has asked the user.
    void runForceFullSync();
    // The cloud run: one client per cloud account, each of its synced
    // calendars a run. Started by the cloud step once the list is pulled.
    void syncOrvessaAccounts(Trigger trigger = Trigger::User);
    bool cloudPassRunning() const { return m_cloudPassRunning; }

    QSet<QString> queuedCalendars() const { return m_autoSyncQueue; }
    QDateTime lastSyncFailureAt(const QString& calendarId) const
    {
        return m_lastSyncFailureAt.value(calendarId);
    }

Q_SIGNALS:
    void statusMessage(const QString& text, int milliseconds);

private:
    enum class Handlers { Queued, QueuedWithFailureMemory, Pass, PassWithFailureMemory };

    template<typename Client>
    void connectHandlers(Client* client, Handlers handlers, int countdown);
    void runAccountCalendars(const Account& account, const QString& password, Trigger trigger);
    void runWebcalCalendar(Webcal::SyncClient* client, const Calendar& calendar);
    // A Google or Microsoft client of a queued run for `calendar`.
    template<typename Client> void runQueuedProvider(Client* client, const Calendar& calendar);
    // One client of `create` per enabled account of `type` with calendars,
    // running them all; the number of accounts started.
    template<typename Client>
    int runProviderAccounts(const char* type,
        Client* (SyncClientFactory::*create)(StateHub*, QObject*), Trigger trigger);
    // Calendar deletions, then the calendar list, then the cloud run; one at a time.
    void runCloudStep(Trigger trigger);
    // Enabled cloud accounts that sync, each with its calendars whose sync is on.
    QList<QPair<Account, QList<Calendar>>> cloudCalendars() const;
    void markPasswordMissing(Account account);
    bool hasRowsToPush(const QString& calendarId) const;

    AppState* m_state;
    std::unique_ptr<SyncClientFactory> m_factory;
    QTimer* m_autoSyncTimer;
    QTimer* m_periodicSyncTimer;
    QSet<QString> m_autoSyncQueue;
    QHash<QString, QDateTime> m_lastSyncFailureAt;
    int m_syncedEventTotal = 0;
    bool m_cloudPassRunning = false;
    std::optional<QDateTime> m_lastCloudStepAt;
};
