#pragma once

#include "model/Account.h"
#include "model/Calendar.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class PreferencesRepository;
class QTimer;
class StateHub;

namespace OrvoAccount {
class ApiClient;
}

namespace Orvessa {

namespace ConfigRecords {
class CalendarRefs;
}

// Carries the user's configuration between the devices of one cloud account,
// in cycles of one push and one pull. Cycles start from syncNow: every five
// minutes while auto-sync runs, and 2 s after the last of a burst of changes.
//
// The push sends every filter rule, View, template, account, feed, calendar
// preference and the week start of the buckets that are on; no password or
// sign-in ever travels. The pull applies accounts first, discovers the
// calendars of accounts that arrived without any, then calendar preferences
// (stub calendars for the ones not found yet), rules, Views, templates and
// the week start. Each of its two passes is one transaction that writes only
// what differs, keeps the records' own times and ends with one change signal
// per repository, so two idle devices send each other nothing new.
class ConfigSyncService : public QObject
{
    Q_OBJECT

public:
    enum class State { Idle, Syncing, Failed, AuthRequired, Offline };
    Q_ENUM(State)

    static constexpr int kAutoSyncMs = 300000;
    static constexpr int kDebounceMs = 2000;
    // A discovery that has not reported by then counts as failed.
    static constexpr int kDiscoveryBoundMs = 60000;
    // Set when the user chose the week start on this device: a pulled one
    // is not taken then.
    static constexpr const char* kWeekStartCustomKey = "ui/weekStartDay/customized";
    // When the week start was last set (milliseconds since the epoch), here
    // or by a pull; the record carries it.
    static constexpr const char* kWeekStartSetAtKey = "ui/weekStartDay/setAt";

    ConfigSyncService(StateHub* state, OrvoAccount::ApiClient* api, QObject* parent);
    ~ConfigSyncService() override;

    bool isSyncing() const { return m_current == State::Syncing; }

    // The buckets: absent means on.
    bool syncFilters() const;
    bool syncViews() const;
    bool syncTemplates() const;
    bool syncAccounts() const;
    bool syncSettings() const;

    // While the gate answers false (another cloud user than the one this data
    // folder synced with is signed in), no cycle starts.
    void setCycleGate(std::function<bool()> allowed) { m_gate = std::move(allowed); }
    void setAutoSyncInterval(int milliseconds);
    void setDebounceInterval(int milliseconds);
    void setDiscoveryBound(int milliseconds) { m_discoveryBoundMs = milliseconds; }

    // The week start the user chose on this device: stored with its time and
    // marked as this device's own choice.
    static void recordWeekStartChoice(PreferencesRepository* preferences, int day);

public Q_SLOTS:
    // One cycle unless one is running; asynchronous.
    void syncNow();
    // (Re)starts the debounce, so a burst of changes gives one cycle; a pull's
    // own writes start none.
    void syncOnMutation();
    // Keeps the phase of a timer that already runs.
    void startAutoSync();
    void stopAutoSync();

Q_SIGNALS:
    void stateChanged(Orvessa::ConfigSyncService::State state);

private:
    class Pass;
    struct Discovery;
    struct ProviderListing;

    void setState(State state);
    void runPush();
    QJsonArray snapshot(QList<QString>& deletedAccounts) const;
    void runPull();
    void onPulled(const QJsonObject& reply);
    void applySecondPass(const QJsonArray& changes);
    void finalizePull(const QJsonObject& reply);
    void endCycle(State state);

    bool applyCaldavAccount(const QJsonObject& data, QString* discover);
    void applyWebcalCalendar(const QJsonObject& data);
    bool applyOauthAccount(const QJsonObject& data, QString* discover);
    const Account* findAccount(const QString& id) const;
    void applyFilterRule(const QJsonObject& data);
    void applyCalendarView(const QJsonObject& data);
    void applyEventTemplate(const QJsonObject& data);
    void applyCalendarPreference(const QJsonObject& data);
    void applyInitialSetting(const QJsonObject& data);

    void runPostAccountDiscovery(
        const QList<QString>& accountIds, const QJsonArray& changes, const QJsonObject& reply);
    void runCalDavDiscovery(const Account& account, std::function<void()> completion);
    void runGoogleDiscovery(const Account& account, std::function<void()> completion);
    void runMicrosoftDiscovery(const Account& account, std::function<void()> completion);
    // Lists the provider's calendars with a usable access token and takes
    // them in; `provider` holds what Google and Microsoft do differently.
    template<typename Auth, typename Client, typename Entry>
    static ProviderListing listingOf(
        const char* name, const char* type, Calendar (*convert)(const Entry&));
    void runProviderDiscovery(
        const Account& account, const ProviderListing& provider, std::function<void()> completion);
    void adoptListedCalendars(
        const Account& account, const ProviderListing& provider, const QList<Calendar>& listed);
    void markAccountNeedsAuth(const QString& accountId, const QString& text);
    void markPasswordMissing(const QString& accountId);
    void removePulledAccount(const std::optional<Account>& target);
    void removeAccountSecrets(const QString& accountId) const;
    QString secretStoreId() const;

    void onPreferenceChanged(const QString& key);
    bool bucketOn(const char* key) const;

    StateHub* m_state;
    OrvoAccount::ApiClient* m_api;
    QTimer* m_autoSyncTimer;
    QTimer* m_debounceTimer;
    State m_current = State::Idle;
    // The push of the running cycle failed with this state.
    std::optional<State> m_pushFailure;
    std::function<bool()> m_gate;
    int m_discoveryBoundMs = kDiscoveryBoundMs;
    // Holds the clients of the running discovery; deleted with it.
    QPointer<QObject> m_discoveryScope;
    // The pass being applied, with the calendars it reads; null between passes.
    Pass* m_pass = nullptr;
    // The buckets as last seen, so that one turned back on is noticed.
    QSet<QString> m_bucketsOff;
    mutable std::optional<Account> m_found;
};

} // namespace Orvessa
