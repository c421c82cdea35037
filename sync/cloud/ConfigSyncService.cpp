/*
 * Runs configuration sync as one cycle: the whole local configuration is pushed, then the changes
 * since the stored cursor are pulled and applied. Accounts come first, in a transaction of their
 * own, and those without usable calendars are asked for them over the network. Only then does a
 * second transaction take calendar preferences, rules, Views, templates and settings, which name
 * calendars by keys that the discovery may just have brought in. `m_pass` points at the open
 * transaction, and the apply methods write and note their changes through it. `finalizePull`
 * stores the cursor in the second transaction and ends the cycle.
 */
#include "sync/cloud/ConfigSyncService.h"

#include "model/CalendarKey.h"
#include "model/Clock.h"
#include "model/JsonField.h"
#include "model/ViewDef.h"
#include "platform/StateHub.h"
#include "platform/orvoaccount/ApiClient.h"
#include "platform/orvoaccount/Client.h"
#include "platform/orvoaccount/TokenStore.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/FilterRuleRepository.h"
#include "storage/JsonList.h"
#include "storage/PreferencesRepository.h"
#include "storage/TemplateRepository.h"
#include "storage/TransactionGuard.h"
#include "storage/ViewRepository.h"
#include "sync/caldav/CalDavClient.h"
#include "sync/caldav/CalDavDiscovery.h"
#include "sync/caldav/CalDavRediscover.h"
#include "sync/caldav/WebcalSyncClient.h"
#include "sync/cloud/ConfigRecords.h"
#include "sync/common/AccessTokenGate.h"
#include "sync/common/AccountMarks.h"
#include "sync/google/AuthService.h"
#include "sync/google/CalendarClient.h"
#include "sync/microsoft/AuthService.h"
#include "sync/microsoft/CalendarClient.h"

#include <QDebug>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMap>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include <type_traits>

// The threshold is warning, so the `qCDebug` lines stay silent unless the logging rules enable
// this category; plain `qInfo` and `qWarning` do not depend on it.
Q_LOGGING_CATEGORY(lcConfigSync, "calendar.configsync", QtWarningMsg)

namespace Orvessa {

using namespace ConfigRecords;

namespace {

// A bucket whose preference was never written counts as on, see `bucketOn`.
const char* const kBucketFilters = "config/sync/filters";
const char* const kBucketViews = "config/sync/views";
const char* const kBucketTemplates = "config/sync/templates";
const char* const kBucketAccounts = "config/sync/accounts";
const char* const kBucketSettings = "config/sync/settings";
// Holds the timestamp of the last pull that was stored, as text. Removing it makes the next pull
// start from "0", which asks for everything.
const QString kSinceCursor = QStringLiteral("config/sync/since");
const QString kWeekStartDayKey = QLatin1String(ConfigRecords::kWeekStartKey);
const QString kWeekStartCustom = QLatin1String(ConfigSyncService::kWeekStartCustomKey);
const QString kWeekStartSetAt = QLatin1String(ConfigSyncService::kWeekStartSetAtKey);
// Has to equal the fallback for a stub's name in `readCalendarPreference`; `keepsItsChoices`
// recognises an unnamed stub by it.
const QString kPendingName = QStringLiteral("Pending");
const QString kDefaultColor = QStringLiteral("#4285F4");
// A stored 0 stands outside this range and means that no day was chosen, so it is neither sent nor
// accepted.
constexpr int kFirstDay = 1;
constexpr int kLastDay = 7;

const std::array<const char*, 5> kBuckets { kBucketFilters, kBucketViews, kBucketTemplates,
    kBucketAccounts, kBucketSettings };

bool isType(const QString& type, const char* name)
{
    return type == QLatin1String(name);
}

// The cloud account's type is not in here: its records share the CalDAV form, so callers add it
// where the form counts, but it gets no discovery.
bool isCalDavFamily(const QString& type)
{
    return isType(type, AccountType::CalDAV) || isType(type, AccountType::ICloud)
        || isType(type, AccountType::Zoho);
}

bool isOAuthType(const QString& type)
{
    return isType(type, AccountType::Google) || isType(type, AccountType::Microsoft);
}

QString textOf(const QJsonObject& data, const char* key, const QString& fallback = QString())
{
    const QJsonValue value = data.value(QLatin1String(key));
    return value.isString() ? value.toString() : fallback;
}

bool sameInstant(const QDateTime& a, const QDateTime& b)
{
    // Compares moments and not their notation, so 12:00 UTC equals 14:00 at +02:00. Two invalid
    // times are equal, one invalid and one valid are not.
    return a.isValid() == b.isValid()
        && (!a.isValid() || a.toMSecsSinceEpoch() == b.toMSecsSinceEpoch());
}

// The conditions compared as JSON when both parse, else as text.
bool sameConditions(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const QJsonDocument left = QJsonDocument::fromJson(a.toUtf8());
    const QJsonDocument right = QJsonDocument::fromJson(b.toUtf8());
    // When the first text does not parse, the two count as different, since the plain comparison
    // above already failed.
    return !left.isNull() && left == right;
}

bool sameList(const QString& a, const QString& b)
{
    // Spacing inside the stored text does not matter, the order of the entries does.
    return JsonList::toStrings(a) == JsonList::toStrings(b);
}

bool sameRule(const FilterRule& a, const FilterRule& b)
{
    // The time of the change is part of the comparison, so a record with equal content but a newer
    // time is still written and the row takes that time. The id and the creation time are left
    // out.
    return a.name == b.name && a.type == b.type && a.action == b.action && a.enabled == b.enabled
        && a.priority == b.priority && sameConditions(a.conditions, b.conditions)
        && sameList(a.calendar_ids, b.calendar_ids) && a.event_uid == b.event_uid
        && a.event_calendar_id == b.event_calendar_id
        && a.suppress_reminders == b.suppress_reminders && sameInstant(a.updated_at, b.updated_at);
}

bool sameView(const ViewDef& a, const ViewDef& b)
{
    return a.name == b.name && a.color == b.color && sameList(a.calendar_ids, b.calendar_ids)
        && a.is_default == b.is_default && a.sort_order == b.sort_order
        && sameInstant(a.updated_at, b.updated_at);
}

bool sameTemplate(const EventTemplate& a, const EventTemplate& b)
{
    return a.name == b.name && a.title == b.title && a.description == b.description
        && a.location == b.location && a.color == b.color && a.is_all_day == b.is_all_day
        && a.duration_minutes == b.duration_minutes && a.recurrence_rule == b.recurrence_rule
        && a.calendar_id == b.calendar_id && a.reminders == b.reminders
        && a.sort_order == b.sort_order && sameInstant(a.updated_at, b.updated_at);
}

bool sameAccount(const Account& a, const Account& b)
{
    // The pins are compared although no record carries them, because `applyCaldavAccount` clears
    // them when an account moves to another server, and that alone has to be saved.
    return a.name == b.name && a.server_url == b.server_url && a.username == b.username
        && a.calendar_home_set == b.calendar_home_set && a.principal_url == b.principal_url
        && a.sync_interval_minutes == b.sync_interval_minutes && a.color == b.color
        && a.exclude_from_sync == b.exclude_from_sync
        && a.trusted_cert_sha256 == b.trusted_cert_sha256
        && a.pending_cert_sha256 == b.pending_cert_sha256
        && sameInstant(a.updated_at, b.updated_at);
}

bool samePreferences(const Calendar& a, const Calendar& b)
{
    // Covers the fields a preference record can change; the rest of the calendar cannot differ, as
    // the caller compares a row with an edited copy of it.
    return a.is_visible == b.is_visible && a.color == b.color && a.name == b.name
        && a.sort_order == b.sort_order && a.sync_enabled == b.sync_enabled
        && a.canonical_key == b.canonical_key && sameInstant(a.updated_at, b.updated_at);
}

// A pulled record over the stored row, with the times it carries: inserted
// when there is none, written when it is at least as new and differs. True
// when something was written.
template<typename Repository, typename Record, typename Same>
bool takePulled(
    Repository* repository, const std::optional<Record>& stored, Record record, Same same)
{
    // The template repository's insert takes a choice about the time where the others take none,
    // and the sync status is copied for the others only. `if constexpr` keeps the branch that does
    // not fit a record type from being compiled.
    constexpr bool kTemplate = std::is_same_v<Record, EventTemplate>;
    if (!stored) {
        if constexpr (kTemplate)
            return repository->insert(record, UpdatedAt::Kept);
        else
            return repository->insert(record);
    }
    // On equal times the pulled record wins: with a row of time 1000, a different record of time
    // 1000 is written and one of 999 is dropped. Returning false for an equal record keeps an idle
    // pull from causing signals.
    if (record.updated_at < stored->updated_at || same(record, *stored))
        return false;
    // The record does not carry the sync status, so without this line the reader's default would
    // overwrite the stored one.
    if constexpr (!kTemplate)
        record.sync_status = stored->sync_status;
    return repository->update(record, UpdatedAt::Kept);
}

// Where a password may go: scheme, host and port.
bool sameOrigin(const QString& a, const QString& b)
{
    const QUrl left = CalDavDiscovery::withScheme(QUrl(a.trimmed()));
    const QUrl right = CalDavDiscovery::withScheme(QUrl(b.trimmed()));
    return left.scheme().compare(right.scheme(), Qt::CaseInsensitive) == 0
        && left.host().compare(right.host(), Qt::CaseInsensitive) == 0
        && left.port(left.scheme() == QLatin1String("http") ? 80 : 443)
        == right.port(right.scheme() == QLatin1String("http") ? 80 : 443);
}

// A stub keeps what the other device chose for it (its name and colour);
// only one still named "Pending" takes the provider's.
bool keepsItsChoices(const Calendar& calendar)
{
    // These are the marks `applyCalendarPreference` puts on a stub. They have to be tested before
    // a calendar is adopted, since adoption turns sync on.
    return !calendar.sync_enabled && calendar.is_read_only && !calendar.canonical_key.isEmpty()
        && calendar.name != kPendingName;
}

QString countsByType(const QJsonArray& changes)
{
    // The map keeps the types sorted, so the log reads for example "calendar_views=2
    // filter_rules=3".
    QMap<QString, int> counts;
    for (const QJsonValue& change : changes)
        ++counts[change.toObject().value(QStringLiteral("type")).toString()];
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts.append(QStringLiteral("%1=%2").arg(it.key()).arg(it.value()));
    return parts.join(u' ');
}

} // namespace

// One pass of a pull: one transaction, the repositories' signals held back
// and sent once each at its end, and the live calendars read once.
class ConfigSyncService::Pass
{
public:
    explicit Pass(StateHub* hub) : m_hub(hub), m_tx(hub->database()->db())
    {
        // From here until `finish` these repositories emit nothing, so each write has to be noted
        // in the flags below or its listeners will not hear of it.
        block(hub->accounts());
        block(hub->calendars());
        block(hub->filterRules());
        block(hub->views());
        block(hub->templates());
        block(hub->preferences());
    }

    // False when no transaction could be opened; the callers then write nothing and the cycle ends
    // as failed.
    bool isActive() const { return m_tx.isActive(); }

    // Read on first use and patched by `calendarWritten` afterwards. Copy a calendar out before
    // writing it, because that call may append to this very list.
    const QList<Calendar>& calendars()
    {
        if (!m_calendars)
            m_calendars = m_hub->calendars()->getAll();
        return *m_calendars;
    }
    // Built from the list above and thrown away after each calendar write, so a key that a stub
    // has just brought in resolves for the next record.
    const CalendarRefs& refs()
    {
        if (!m_refs)
            m_refs.emplace(calendars());
        return *m_refs;
    }
    const QList<Calendar>& deletedCalendars()
    {
        if (!m_deleted)
            m_deleted = m_hub->calendars()->getDeleted();
        return *m_deleted;
    }
    // A calendar this pass wrote, as written.
    void calendarWritten(const Calendar& calendar, bool inserted)
    {
        wroteCalendars = true;
        if (m_calendars) {
            // A list that was not read yet needs no patch: its first read will find the new row.
            if (inserted) {
                m_calendars->append(calendar);
            } else {
                for (Calendar& known : *m_calendars) {
                    if (known.id == calendar.id)
                        known = calendar;
                }
            }
        }
        // The write may have added a key or changed one, and the maps are cheap to rebuild from
        // the list.
        m_refs.reset();
    }
    // Deleting an account can take several calendars with it, so the list is dropped and read
    // again when next needed, not patched.
    void calendarsRemoved()
    {
        wroteCalendars = true;
        m_calendars.reset();
        m_refs.reset();
    }

    // Commits, then lets each repository that was written say so once. False,
    // with nothing kept and nothing said, when the commit failed.
    bool finish()
    {
        const bool committed = m_tx.commit();
        if (!committed)
            qWarning().noquote() << "[ConfigSync] pull could not be stored:" << m_tx.errorText();
        // The blockers go before any signal is sent, or the signals below would be swallowed. They
        // go after a failed commit too, so that the repositories can speak again.
        m_blockers.clear();
        if (!committed)
            return false;
        // Sent only after the commit, so a listener that reads at once finds the stored rows.
        // Accounts come before calendars because calendars refer to them.
        if (wroteAccounts)
            Q_EMIT m_hub->accounts()->accountsChanged();
        if (wroteCalendars)
            Q_EMIT m_hub->calendars()->calendarsChanged();
        if (wroteRules)
            Q_EMIT m_hub->filterRules()->filterRulesChanged();
        if (wroteViews)
            Q_EMIT m_hub->views()->viewsChanged();
        if (wroteTemplates)
            Q_EMIT m_hub->templates()->templatesChanged();
        // Preferences signal per key, so the keys are collected one by one where the other
        // repositories need only a flag.
        for (const QString& key : std::as_const(changedKeys))
            Q_EMIT m_hub->preferences()->changed(key);
        return true;
    }

    bool wroteAccounts = false;
    bool wroteCalendars = false;
    bool wroteRules = false;
    bool wroteViews = false;
    bool wroteTemplates = false;
    QStringList changedKeys;

private:
    void block(QObject* repository)
    {
        // A repository the hub does not have is passed over, since there are no signals to hold.
        if (repository)
            m_blockers.emplace_back(std::make_unique<QSignalBlocker>(repository));
    }

    StateHub* m_hub;
    TransactionGuard m_tx;
    std::vector<std::unique_ptr<QSignalBlocker>> m_blockers;
    std::optional<QList<Calendar>> m_calendars;
    std::optional<CalendarRefs> m_refs;
    std::optional<QList<Calendar>> m_deleted;
};

// The discoveries of one pull: counted as they report, each once, and ended
// all together when the bound passes; their clients live in `scope`.
struct ConfigSyncService::Discovery
{
    // The accounts that have not reported yet; the report that brings it to 0 ends the discovery.
    int remaining = 0;
    // The pulled changes and the reply wait here while the network answers, because the second
    // pass and the cursor need them afterwards.
    QJsonArray changes;
    QJsonObject reply;
    // Owned by the service and parent of the clients and of the time limit, so deleting it stops
    // whatever is still running.
    QPointer<QObject> scope;
    // Set by whichever comes first, the last report or the time limit; later reports are ignored.
    bool finished = false;
};

// What the Google and Microsoft discoveries do differently.
struct ConfigSyncService::ProviderListing
{
    QString name; // "Google", for the log
    // Goes into the canonical key of each listed calendar, together with its address.
    QString type;
    // Asks the hub's token gate for the account's access token (one refresh
    // per account, shared with its calendar syncs).
    std::function<void(StateHub* hub, const QString& accountId, QObject* context,
        AccessTokenGate::Granted granted, AccessTokenGate::Refused refused)>
        acquire;
    // Lists with the token, renewed through the gate once when refused:
    // `listed` gets the calendars (url, name, colour, description,
    // writability), `failed` the reason and the HTTP status (0 without one).
    std::function<void(StateHub* hub, const QString& accountId, QObject* parent,
        const QString& token, std::function<void(const QList<Calendar>&)> listed,
        std::function<void(const QString&, int)> failed)>
        list;
    // The listing carries descriptions (Google's does, Microsoft's not).
    bool describes = true;
    // The colour of a new calendar listed without one.
    QString fallbackColor;
};

ConfigSyncService::ConfigSyncService(StateHub* state, OrvoAccount::ApiClient* api, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_api(api)
    , m_autoSyncTimer(new QTimer(this))
    , m_debounceTimer(new QTimer(this))
{
    m_autoSyncTimer->setInterval(kAutoSyncMs);
    m_debounceTimer->setInterval(kDebounceMs);
    // Single-shot and restarted with each change, so a run of quick edits leads to one sync after
    // the last of them.
    m_debounceTimer->setSingleShot(true);
    connect(m_autoSyncTimer, &QTimer::timeout, this, &ConfigSyncService::syncNow);
    connect(m_debounceTimer, &QTimer::timeout, this, &ConfigSyncService::syncNow);
    if (m_state && m_state->preferences()) {
        for (const char* bucket : kBuckets) {
            // The buckets that are off at the start are remembered, because the change signal
            // tells only the new value and not whether the bucket was off before.
            if (!bucketOn(bucket))
                m_bucketsOff.insert(QLatin1String(bucket));
        }
        connect(m_state->preferences(), &PreferencesRepository::changed, this,
            &ConfigSyncService::onPreferenceChanged);
    }
}

ConfigSyncService::~ConfigSyncService() = default;

void ConfigSyncService::setAutoSyncInterval(int milliseconds)
{
    // Qt starts a running timer over with the new interval, so the time already waited is lost.
    m_autoSyncTimer->setInterval(milliseconds);
}

void ConfigSyncService::setDebounceInterval(int milliseconds)
{
    m_debounceTimer->setInterval(milliseconds);
}

bool ConfigSyncService::bucketOn(const char* key) const
{
    // Without a hub or preferences there is nothing that could turn a bucket off, so it counts as
    // on.
    return !m_state || !m_state->preferences()
        || m_state->preferences()->getBool(QLatin1String(key), true);
}

bool ConfigSyncService::syncFilters() const
{
    return bucketOn(kBucketFilters);
}

bool ConfigSyncService::syncViews() const
{
    return bucketOn(kBucketViews);
}

bool ConfigSyncService::syncTemplates() const
{
    return bucketOn(kBucketTemplates);
}

bool ConfigSyncService::syncAccounts() const
{
    return bucketOn(kBucketAccounts);
}

bool ConfigSyncService::syncSettings() const
{
    return bucketOn(kBucketSettings);
}

void ConfigSyncService::recordWeekStartChoice(PreferencesRepository* preferences, int day)
{
    // Choosing the same day again leaves the time alone, so the record pushed for it does not
    // change. An unset day reads as 0, so choosing 0 then does nothing either.
    if (!preferences || preferences->getInt(kWeekStartDayKey, 0) == day)
        return;
    // The time and the flag are written before the day, so a listener on the day finds both in
    // place. Day 0 clears the flag, which lets a week start from the cloud in again.
    preferences->set(kWeekStartSetAt, QString::number(Clock::now().toMSecsSinceEpoch()));
    preferences->setBool(kWeekStartCustom, day != 0);
    preferences->setInt(kWeekStartDayKey, day);
}

// A bucket turned back on asks for everything again: the pulls while it was
// off moved the cursor past its changes.
void ConfigSyncService::onPreferenceChanged(const QString& key)
{
    const QByteArray latin = key.toLatin1();
    if (std::none_of(kBuckets.cbegin(), kBuckets.cend(),
            [&latin](const char* bucket) { return latin == bucket; }))
        return;
    if (!bucketOn(latin.constData())) {
        m_bucketsOff.insert(key);
    } else if (m_bucketsOff.remove(key)) {
        // The removal succeeds only when the bucket had been off, so storing "on" for one that is
        // already on does not cause a full pull.
        qCDebug(lcConfigSync).noquote() << "[ConfigSync]" << key << "on again: full pull next";
        m_state->preferences()->remove(kSinceCursor);
    }
}

void ConfigSyncService::syncNow()
{
    // A call during a cycle is dropped and not queued; what changed meanwhile goes with the next
    // cycle, as each push sends everything.
    if (m_current == State::Syncing) {
        qInfo() << "[ConfigSync] syncNow skipped — already syncing";
        return;
    }
    if (!m_api) {
        qInfo() << "[ConfigSync] syncNow skipped — no api client";
        return;
    }
    // Without a gate the sync is allowed; with one it is asked anew for each cycle, so a change of
    // user takes effect at the next call.
    if (m_gate && !m_gate()) {
        qInfo() << "[ConfigSync] syncNow skipped — signed in as another user than this device "
                   "synced with";
        return;
    }
    qInfo() << "[ConfigSync] syncNow → running";
    // A failure belongs to one cycle only and is cleared before the push can set it.
    m_pushFailure.reset();
    setState(State::Syncing);
    runPush();
}

void ConfigSyncService::syncOnMutation()
{
    // A pull's own writes are no change to send.
    if (m_pass)
        return;
    // Starting a running timer restarts it, so the sync waits until no change has come for the
    // whole interval.
    m_debounceTimer->start();
}

void ConfigSyncService::startAutoSync()
{
    // Starting again would reset the countdown, and repeated calls could put the next sync off
    // again and again.
    if (!m_autoSyncTimer->isActive())
        m_autoSyncTimer->start();
}

void ConfigSyncService::stopAutoSync()
{
    // A pending debounce goes too, so an edit made just before is not sent by it. A cycle already
    // under way runs on to its end.
    m_autoSyncTimer->stop();
    m_debounceTimer->stop();
}

void ConfigSyncService::setState(State state)
{
    if (state == m_current)
        return;
    // The state is stored before the signal, so a handler that calls `syncNow` on Syncing is
    // turned away.
    m_current = state;
    Q_EMIT stateChanged(state);
}

// The cycle's end: a failed push fails the cycle even when its pull came through.
void ConfigSyncService::endCycle(State state)
{
    // A push answered with 500 followed by a good pull ends as Failed, not Idle. When the pull
    // itself failed, its own state stands and the push's is dropped.
    if (state == State::Idle && m_pushFailure)
        state = *m_pushFailure;
    m_pushFailure.reset();
    setState(state);
}

QString ConfigSyncService::secretStoreId() const
{
    // Empty without an account client; the secret store is then opened under an empty name.
    return m_state && m_state->orvoAccount() ? m_state->orvoAccount()->config().tokenStoreAppId
                                             : QString();
}

// ------------------------------------------------------------------- push

QJsonArray ConfigSyncService::snapshot(QList<QString>& deletedAccounts) const
{
    // Collects the full configuration each time and not what changed since the last push, so a
    // failed push needs no repeat list. `deletedAccounts` is only appended to, with the ids of the
    // account tombstones that go out in this batch.
    QJsonArray changes;
    if (!m_state)
        return changes;
    const QList<Calendar> calendars = m_state->calendars()->getAll();
    // Deleted accounts are included because their tombstones tell the other devices of the
    // deletion.
    const QList<Account> accounts = m_state->accounts()->getAllIncludingDeleted();
    const CalendarRefs refs(calendars);

    if (syncFilters()) {
        for (const FilterRule& rule : m_state->filterRules()->getAllIncludingDeleted())
            changes.append(change(kFilterRules, writeFilterRule(rule, refs)));
    }
    if (syncViews()) {
        for (const ViewDef& view : m_state->views()->getAllIncludingDeleted()) {
            // The built-in View exists on each device under the same id, so it is not sent;
            // `applyCalendarView` refuses it on the way in as well.
            if (view.id != QLatin1String(ViewDefaults::AllCalendarsId))
                changes.append(change(kViews, writeView(view, refs)));
        }
    }
    if (syncTemplates()) {
        for (const EventTemplate& tmpl : m_state->templates()->getAllIncludingDeleted())
            changes.append(change(kTemplates, writeTemplate(tmpl, refs)));
    }
    if (syncAccounts()) {
        // The map points into `accounts`, so that list must stay unchanged for as long as the map
        // is used.
        QHash<QString, const Account*> byId;
        for (const Account& account : accounts)
            byId.insert(account.id, &account);
        for (const Account& account : accounts) {
            // The cloud account travels in the CalDAV form. Types that fit neither form, such as
            // the feed account, are skipped here; the feeds themselves follow in the next loop.
            const bool calDav
                = isCalDavFamily(account.type) || isType(account.type, AccountType::Orvessa);
            if (!calDav && !isOAuthType(account.type))
                continue;
            changes.append(calDav ? change(kCalDavAccounts, writeCalDavAccount(account))
                                  : change(kOAuthAccounts, writeOAuthAccount(account)));
            if (account.deleted_at && !account.id.isEmpty())
                deletedAccounts.append(account.id);
        }
        for (const Calendar& calendar : calendars) {
            const Account* account = byId.value(calendar.account_id);
            // The subscriptions account is not sent as an account, each of its calendars is.
            // Excluding the account from sync holds all of its feeds back.
            if (account && isType(account->type, AccountType::Webcal)
                && !account->exclude_from_sync)
                changes.append(change(kCalDavAccounts, writeFeed(calendar, *account)));
        }
        for (const Calendar& calendar : calendars) {
            const Account* account = byId.value(calendar.account_id);
            // Without a key the other device could not tell which calendar is meant. A calendar
            // whose account row is gone still travels, with a null provider.
            if (calendar.canonical_key.isEmpty() || (account && account->exclude_from_sync))
                continue;
            changes.append(
                change(kCalendarPreferences, writeCalendarPreference(calendar, account)));
        }
    }
    if (syncSettings()) {
        PreferencesRepository* preferences = m_state->preferences();
        // The default of -1 lies outside the range, so a week start that was never set sends
        // nothing.
        const int day = preferences->getInt(kWeekStartDayKey, -1);
        if (day >= kFirstDay && day <= kLastDay) {
            // The time it was set, not the push's: an unchanged week start
            // sends the same record every time.
            const qint64 setAt = preferences->get(kWeekStartSetAt, QString()).toLongLong();
            // Without a stored time the text converts to 0, and the record carries the start of
            // 1970, which is just as stable from push to push.
            changes.append(change(kInitialSettings,
                writeWeekStart(day, QDateTime::fromMSecsSinceEpoch(setAt, Qt::UTC))));
        }
    }
    return changes;
}

void ConfigSyncService::runPush()
{
    QList<QString> deletedAccounts;
    const QJsonArray changes = snapshot(deletedAccounts);
    // With nothing to send, for example when all buckets are off, the cycle goes straight to its
    // pull.
    if (changes.isEmpty()) {
        qCDebug(lcConfigSync) << "[ConfigSync] push: no local changes, skipping";
        runPull();
        return;
    }
    qCDebug(lcConfigSync).noquote()
        << "[ConfigSync] push:" << changes.size() << "changes" << countsByType(changes);
    // The reply may come after the service is gone; the guarded pointer then turns it into
    // nothing.
    const QPointer<ConfigSyncService> self(this);
    m_api->post(QStringLiteral("/sync/push"), { { QStringLiteral("changes"), changes } },
        [self, deletedAccounts](bool ok, int status, const QJsonObject& reply) {
            if (!self)
                return;
            if (ok) {
                qCDebug(lcConfigSync) << "[ConfigSync] push ok";
                // The tombstones may go only once the server has accepted them, or the other
                // devices would not learn of the deletion. The ids come from the snapshot, so an
                // account deleted while the request was on its way keeps its tombstone for the
                // next push.
                for (const QString& id : deletedAccounts)
                    self->m_state->accounts()->reapTombstone(id);
            } else {
                qWarning().noquote()
                    << "[ConfigSync] push FAILED status=" << status << "body="
                    << QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
                // The failure is only noted: the pull still runs, and `endCycle` reports it at the
                // end. A 401 asks for a new sign-in, other statuses count as a plain failure.
                self->m_pushFailure = status == 401 ? State::AuthRequired : State::Failed;
            }
            self->runPull();
        });
}

// ------------------------------------------------------------------- pull

void ConfigSyncService::runPull()
{
    // Without a stored cursor the text "0" asks for all changes.
    const QString since = m_state ? m_state->preferences()->get(kSinceCursor, QStringLiteral("0"))
                                  : QStringLiteral("0");
    qCDebug(lcConfigSync).noquote() << "[ConfigSync] pull since=" << since;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("since"), since);
    const QPointer<ConfigSyncService> self(this);
    m_api->get(
        QStringLiteral("/sync/pull"),
        [self](bool ok, int status, const QJsonObject& reply) {
            if (!self)
                return;
            if (!ok) {
                qWarning().noquote() << "[ConfigSync] pull FAILED status=" << status;
                // Nothing was applied and the cursor stays, so the next cycle asks for the same
                // changes again.
                self->endCycle(status == 401 ? State::AuthRequired : State::Failed);
                return;
            }
            self->onPulled(reply);
        },
        query);
}

void ConfigSyncService::onPulled(const QJsonObject& reply)
{
    const QJsonArray changes = reply.value(QStringLiteral("changes")).toArray();
    qCDebug(lcConfigSync).noquote()
        << "[ConfigSync] pull received" << changes.size() << "changes" << countsByType(changes)
        << "ts="
        << QJsonDocument(QJsonArray { reply.value(QStringLiteral("timestamp")) })
               .toJson(QJsonDocument::Compact);
    if (!m_state) {
        endCycle(State::Idle);
        return;
    }

    QList<QString> discover;
    {
        // The block closes this first transaction before any network work begins, so no
        // transaction stays open while servers answer.
        Pass pass(m_state);
        if (!pass.isActive()) {
            endCycle(State::Failed);
            return;
        }
        // The apply methods reach the pass through this pointer. It refers to a local object, so
        // it has to be cleared before the block ends.
        m_pass = &pass;
        for (const QJsonValue& value : changes) {
            const QJsonObject change = value.toObject();
            const QString type = change.value(QStringLiteral("type")).toString();
            const bool calDav = type == QLatin1String(kCalDavAccounts);
            // Only accounts are taken now. The other records have to wait, because they may name
            // calendars that a discovery is still to bring in.
            if ((!calDav && type != QLatin1String(kOAuthAccounts)) || !syncAccounts())
                continue;
            const QJsonObject data = change.value(QStringLiteral("data")).toObject();
            QString id;
            const bool taken
                = calDav ? applyCaldavAccount(data, &id) : applyOauthAccount(data, &id);
            // A pull can name an account twice; it is listed once, so it starts one discovery and
            // counts once.
            if (taken && !id.isEmpty() && !discover.contains(id))
                discover.append(id);
        }
        // `m_pass` is still set while the signals go out, so `syncOnMutation` does not take them
        // for edits by the user.
        const bool stored = pass.finish();
        m_pass = nullptr;
        if (!stored) {
            // The cursor was not touched, so the next pull brings these changes once more.
            endCycle(State::Failed);
            return;
        }
    }
    // With accounts to discover, the cycle stays in Syncing and goes on in the discovery's
    // `finish`.
    if (!discover.isEmpty()) {
        runPostAccountDiscovery(discover, changes, reply);
        return;
    }
    applySecondPass(changes);
    finalizePull(reply);
}

void ConfigSyncService::applySecondPass(const QJsonArray& changes)
{
    auto pass = std::make_unique<Pass>(m_state);
    // `m_pass` stays null in this case, which `finalizePull` reads as a failed cycle.
    if (!pass->isActive())
        return;
    // The pass stays open on return, owned through the raw pointer until `finalizePull` takes it
    // back. Each call therefore has to be followed by that one.
    m_pass = pass.release();
    // Preferences get a loop of their own ahead of the rest: the stubs they create give the rules,
    // Views and templates below calendars for their keys, whatever the order of the reply.
    if (syncAccounts()) {
        for (const QJsonValue& value : changes) {
            const QJsonObject change = value.toObject();
            if (change.value(QStringLiteral("type")).toString()
                == QLatin1String(kCalendarPreferences))
                applyCalendarPreference(change.value(QStringLiteral("data")).toObject());
        }
    }
    for (const QJsonValue& value : changes) {
        const QJsonObject change = value.toObject();
        const QString type = change.value(QStringLiteral("type")).toString();
        const QJsonObject data = change.value(QStringLiteral("data")).toObject();
        // Each bucket is asked here again, so records of one that is off are passed over although
        // the cursor moves on.
        if (type == QLatin1String(kFilterRules) && syncFilters())
            applyFilterRule(data);
        else if (type == QLatin1String(kViews) && syncViews())
            applyCalendarView(data);
        else if (type == QLatin1String(kTemplates) && syncTemplates())
            applyEventTemplate(data);
        else if (type == QLatin1String(kInitialSettings) && syncSettings())
            applyInitialSetting(data);
    }
}

// Stores the cursor with the second pass's writes, in its transaction, and
// ends the cycle.
void ConfigSyncService::finalizePull(const QJsonObject& reply)
{
    // Ownership returns to a smart pointer at once, so the pass is destroyed on each way out of
    // this method.
    std::unique_ptr<Pass> pass(std::exchange(m_pass, nullptr));
    if (!pass) {
        endCycle(State::Failed);
        return;
    }
    const QJsonValue timestamp = reply.value(QStringLiteral("timestamp"));
    QString cursor;
    // A number is written as a whole one: 1700000000123 becomes "1700000000123", where the text of
    // a double could come out in exponent form. A text is kept as it came, and any other type
    // leaves the cursor alone.
    if (timestamp.isDouble())
        cursor = QString::number(qint64(std::trunc(timestamp.toDouble())));
    else if (timestamp.isString())
        cursor = timestamp.toString();
    // An unchanged cursor is not written again: an idle cycle writes nothing.
    if (!cursor.isEmpty() && m_state->preferences()->get(kSinceCursor) != cursor
        && m_state->preferences()->set(kSinceCursor, cursor))
        pass->changedKeys.append(kSinceCursor);
    // The pass's own signals restart no debounce: it is still the pass.
    m_pass = pass.get();
    // The cursor and the records are committed together: either both are stored or the next pull
    // repeats both.
    const bool stored = pass->finish();
    m_pass = nullptr;
    endCycle(stored ? State::Idle : State::Failed);
}

// --------------------------------------------------------------- accounts

const Account* ConfigSyncService::findAccount(const QString& id) const
{
    // The result lives in a member that the next call overwrites, so a caller that needs the
    // account for longer has to copy it.
    m_found = m_state->accounts()->getById(id);
    return m_found ? &*m_found : nullptr;
}

// A pulled tombstone: the account goes with its calendars and its secrets.
void ConfigSyncService::removePulledAccount(const std::optional<Account>& target)
{
    // An unknown account needs no deletion, and when the row could not be removed its secrets stay
    // with it.
    if (!target || !m_state->accounts()->remove(target->id))
        return;
    removeAccountSecrets(target->id);
    m_pass->wroteAccounts = true;
    // The calendars went with the account, so the pass must not go on using its cached list.
    m_pass->calendarsRemoved();
}

void ConfigSyncService::removeAccountSecrets(const QString& accountId) const
{
    std::unique_ptr<OrvoAccount::TokenStore> store
        = OrvoAccount::TokenStore::create(secretStoreId());
    if (!store) {
        qWarning().noquote() << "[ConfigSync] no secret store answered: the secrets of account"
                             << accountId << "stay";
        return;
    }
    // The account's type is not passed in, so the keys of all three kinds are removed.
    for (const QString& key : { tokenKeyFor(accountId), Google::AuthService::tokenKeyFor(accountId),
             Microsoft::AuthService::tokenKeyFor(accountId) })
        store->remove(key);
}

bool ConfigSyncService::applyCaldavAccount(const QJsonObject& data, QString* discover)
{
    // Returns false only for a record without an id. True means that the record was dealt with,
    // even by ignoring it; whether a discovery is due shows in `discover` alone.
    const QString id = textOf(data, "id");
    if (id.isEmpty())
        return false;
    const QString type = textOf(data, "account_type", QLatin1String(AccountType::CalDAV));
    // A feed arrives among the account records, so it has to be sorted out before anything here
    // takes its id for an account's.
    if (type == QLatin1String(kFeedRowType)) {
        applyWebcalCalendar(data);
        return true;
    }
    const auto ownType = [](const QString& candidate) {
        return isCalDavFamily(candidate) || isType(candidate, AccountType::Orvessa);
    };
    // Only CalDAV-family and cloud accounts travel as these records.
    if (!ownType(type)) {
        qCDebug(lcConfigSync).noquote()
            << "[ConfigSync] caldav account" << id << "of type" << type << "ignored";
        return true;
    }
    std::optional<Account> target;
    // Copied out at once, since the pointer is good only until the next lookup.
    if (const Account* found = findAccount(id))
        target = *found;
    // An id that belongs to a Google account here, for instance, is left untouched by a CalDAV
    // record.
    if (target && !ownType(target->type))
        return true;
    const Account incoming = readCalDavAccount(data, Account());
    // The same server account added by hand on two devices has two ids. Matching on type, user and
    // addresses joins them instead of adding a second one.
    if (!target && !isType(type, AccountType::Orvessa)) {
        target = m_state->accounts()->findByCanonicalIdentity(type, incoming.username,
            incoming.server_url, incoming.calendar_home_set, incoming.principal_url);
        if (target)
            qCDebug(lcConfigSync).noquote() << "[ConfigSync] Matched incoming account" << id
                                            << "to local" << target->id << "by canonical identity";
    }

    // Tested after the match, so a deletion under the other device's id also reaches the local
    // account.
    if (isTombstone(data)) {
        removePulledAccount(target);
        return true;
    }

    // After a match the local id stays in use, because the calendars and the stored password hang
    // on it.
    QString writtenId = id;
    bool isNew = false;
    if (target) {
        writtenId = target->id;
        // Starts from the local row, so fields the record does not carry keep their values.
        Account updated = readCalDavAccount(data, *target);
        // Another server or another user: this device's password and pin
        // were for the old one, and go nowhere else.
        if (!sameOrigin(updated.server_url, target->server_url)
            || updated.username != target->username) {
            qCDebug(lcConfigSync).noquote() << "[ConfigSync] account" << target->id
                                            << "moved: its password and pin are dropped";
            if (std::unique_ptr<OrvoAccount::TokenStore> store
                = OrvoAccount::TokenStore::create(secretStoreId()))
                store->remove(tokenKeyFor(target->id));
            updated.trusted_cert_sha256.clear();
            updated.pending_cert_sha256.clear();
        }
        if (!sameAccount(updated, *target) && m_state->accounts()->update(updated, UpdatedAt::Kept))
            m_pass->wroteAccounts = true;
    } else {
        Account account;
        account.id = id;
        // The name shown when the record brings none.
        account.name = QStringLiteral("CalDAV");
        account.type = type;
        account.enabled = true;
        // The times are set here because the reader leaves the creation time alone.
        account.created_at = fromMillis(data.value(QStringLiteral("created_at"))).toUTC();
        account.updated_at = fromMillis(data.value(QStringLiteral("updated_at"))).toUTC();
        account = readCalDavAccount(data, account);
        isNew = m_state->accounts()->insert(account);
        m_pass->wroteAccounts = m_pass->wroteAccounts || isNew;
    }
    // A password that arrives anyway is never stored: none is sent from here.

    if (discover && !isType(type, AccountType::Orvessa)
        && m_state->calendars()->getByAccount(writtenId).isEmpty()) {
        // Any calendar at all counts as a sign that the account was discovered before. The check
        // uses the written id, so a matched account is judged by its local calendars.
        qCDebug(lcConfigSync).noquote()
            << "[ConfigSync] caldav account"
            << textOf(data, "display_name", QStringLiteral("CalDAV"))
            << (isNew ? "(new)" : "(existing, no calendars)") << "→ scheduling discovery";
        *discover = writtenId;
    }
    return true;
}

void ConfigSyncService::applyWebcalCalendar(const QJsonObject& data)
{
    // A feed is recognised by its address and not by the record's id, which is built from the
    // calendar id of the device that sent it.
    const Feed feed = readFeed(data);
    if (feed.url.isEmpty())
        return;
    const bool tombstone = isTombstone(data);
    // The ensuring call does not say whether it created the account, so its absence is tested
    // first to know whether a signal is due.
    if (!m_state->accounts()->getById(QLatin1String(Webcal::kSubscriptionsAccountId))) {
        Webcal::ensureSubscriptionsAccount(m_state);
        m_pass->wroteAccounts = true;
    }
    const Account subscriptions = Webcal::ensureSubscriptionsAccount(m_state);
    std::optional<Calendar> found;
    for (const Calendar& calendar : m_pass->calendars()) {
        if (calendar.url == feed.url) {
            found = calendar;
            break;
        }
    }
    if (tombstone) {
        // The deletion removes the calendar found by address; a tombstone for a feed unknown here
        // does nothing.
        if (found && m_state->calendars()->removeDeep(found->id))
            m_pass->calendarsRemoved();
        return;
    }
    // A known feed is left as it is; changes to its name and colour come with the calendar
    // preference record.
    if (found)
        return;
    Calendar calendar;
    // The feed gets an id of this device; what joins it to its twin elsewhere is the key below,
    // computed from the address.
    calendar.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    calendar.account_id = subscriptions.id;
    calendar.url = feed.url;
    calendar.name = feed.name;
    calendar.color = feed.color;
    calendar.timezone = QStringLiteral("UTC");
    calendar.is_visible = true;
    calendar.is_read_only = true;
    calendar.canonical_key
        = CalendarKey::compute(QLatin1String(AccountType::Webcal), feed.url).value_or(QString());
    calendar.created_at = feed.createdAt;
    calendar.updated_at = feed.updatedAt;
    if (m_state->calendars()->insert(calendar))
        m_pass->calendarWritten(calendar, true);
}

bool ConfigSyncService::applyOauthAccount(const QJsonObject& data, QString* discover)
{
    const QString id = textOf(data, "id");
    if (id.isEmpty())
        return false;
    std::optional<Account> target;
    // Accounts of this kind are matched by id alone, without the search by identity that CalDAV
    // accounts get.
    if (const Account* found = findAccount(id))
        target = *found;
    // Only Google and Microsoft accounts travel as these records.
    if (target && !isOAuthType(target->type))
        return true;
    if (isTombstone(data)) {
        // For an account that is not here the target is empty, and the tombstone has no effect.
        removePulledAccount(target);
        return true;
    }
    bool isNew = false;
    Account written;
    if (target) {
        written = readOAuthAccount(data, *target);
        if (!sameAccount(written, *target) && m_state->accounts()->update(written, UpdatedAt::Kept))
            m_pass->wroteAccounts = true;
    } else {
        // A record that names no provider is taken as a Google account; one that names another
        // type is ignored.
        const QString provider = textOf(data, "provider", QLatin1String(AccountType::Google));
        if (!isOAuthType(provider)) {
            qCDebug(lcConfigSync).noquote()
                << "[ConfigSync] oauth account" << id << "of type" << provider << "ignored";
            return true;
        }
        written.id = id;
        written.type = provider;
        // The provider's type serves as the name until the reader finds a display name that is not
        // empty.
        written.name = provider;
        written.enabled = true;
        written.created_at = fromMillis(data.value(QStringLiteral("created_at"))).toUTC();
        written.updated_at = fromMillis(data.value(QStringLiteral("updated_at"))).toUTC();
        written = readOAuthAccount(data, written);
        isNew = m_state->accounts()->insert(written);
        m_pass->wroteAccounts = m_pass->wroteAccounts || isNew;
    }
    if (!discover)
        return true;
    const QList<Calendar> calendars = m_state->calendars()->getByAccount(written.id);
    // Stubs have sync off and are read-only, so they do not count. An account that holds nothing
    // but stubs, or only read-only calendars, is therefore discovered again when its record comes.
    const bool hasReal = std::any_of(calendars.cbegin(), calendars.cend(),
        [](const Calendar& calendar) { return calendar.sync_enabled && !calendar.is_read_only; });
    if (isNew || !hasReal) {
        qCDebug(lcConfigSync).noquote()
            << "[ConfigSync] oauth account" << textOf(data, "display_name")
            << "type=" << written.type << (isNew ? "(new)" : "(existing, no real cals)")
            << "→ scheduling discovery";
        *discover = written.id;
    }
    return true;
}

// ------------------------------------------------- rules, Views, templates

void ConfigSyncService::applyFilterRule(const QJsonObject& data)
{
    const QString id = textOf(data, "id");
    if (id.isEmpty())
        return;
    FilterRuleRepository* rules = m_state->filterRules();
    const std::optional<FilterRule> stored = rules->getById(id);
    if (isTombstone(data)) {
        // The row is removed outright and no tombstone is left, since the deletion came from the
        // cloud and need not be sent there.
        if (stored && rules->hardDelete(id))
            m_pass->wroteRules = true;
        return;
    }
    int resolved = 0;
    const FilterRule rule = readFilterRule(data, m_pass->refs(), &resolved);
    // Counts the raw entries, so "unresolved" in the log includes both keys kept for later and
    // entries that are no key at all.
    const int keys = int(data.value(QStringLiteral("calendar_keys")).toArray().size());
    qCDebug(lcConfigSync).noquote()
        << "[ConfigSync] filter_rule" << rule.name << "type=" << rule.type
        << "canonical_keys=" << keys << "resolved=" << resolved << "unresolved=" << keys - resolved
        << "event_uid=" << rule.event_uid << "event_cal_key_resolved="
        << (m_pass->refs().idOf(textOf(data, "event_calendar_key")).has_value() ? "true" : "false")
        << "conditions_len=" << rule.conditions.size();
    // The call stands before the flag on purpose: the other way round, `||` would skip the write
    // as soon as one rule had been written in this pass.
    m_pass->wroteRules = takePulled(rules, stored, rule, sameRule) || m_pass->wroteRules;
}

void ConfigSyncService::applyCalendarView(const QJsonObject& data)
{
    const QString id = textOf(data, "id");
    // The built-in View belongs to each device, so a record cannot change or delete it.
    if (id.isEmpty() || id == QLatin1String(ViewDefaults::AllCalendarsId))
        return;
    ViewRepository* views = m_state->views();
    const std::optional<ViewDef> stored = views->getById(id);
    if (isTombstone(data)) {
        if (stored && views->hardDelete(id))
            m_pass->wroteViews = true;
        return;
    }
    // As with rules, the write has to come before the flag in the `||`.
    m_pass->wroteViews
        = takePulled(views, stored, readView(data, m_pass->refs()), sameView) || m_pass->wroteViews;
}

void ConfigSyncService::applyEventTemplate(const QJsonObject& data)
{
    const QString id = textOf(data, "id");
    if (id.isEmpty())
        return;
    TemplateRepository* templates = m_state->templates();
    const std::optional<EventTemplate> stored = templates->getById(id);
    if (isTombstone(data)) {
        // A tombstone of this device's goes too; only a live row says so.
        if (templates->hardDelete(id) && stored)
            m_pass->wroteTemplates = true;
        return;
    }
    // A missing row and an older one are both handled in `takePulled`; the flag again comes
    // second, so that the write always runs.
    m_pass->wroteTemplates
        = takePulled(templates, stored, readTemplate(data, m_pass->refs()), sameTemplate)
        || m_pass->wroteTemplates;
}

// ------------------------------------------ calendar preferences, settings

void ConfigSyncService::applyCalendarPreference(const QJsonObject& data)
{
    const CalendarPreference preference = readCalendarPreference(data);
    if (preference.key.isEmpty())
        return;
    // The usual case: a calendar here has the key, and the lines after this branch only adjust it.
    std::optional<QString> targetId = m_pass->refs().idOf(preference.key);
    if (!targetId) {
        // A stub needs an account to hang under and an address. Without them, or for an account
        // not on this device, the record is dropped.
        if (preference.accountId.isEmpty() || preference.calendarUrl.isEmpty()
            || !findAccount(preference.accountId))
            return;
        std::optional<Calendar> byUrl;
        for (const Calendar& calendar : m_pass->calendars()) {
            // The address finds a calendar that has no key yet, or one whose key was made
            // differently.
            if (calendar.account_id == preference.accountId
                && calendar.url == preference.calendarUrl) {
                byUrl = calendar;
                break;
            }
        }
        // A calendar deleted on this device is not brought back.
        for (const Calendar& deleted : m_pass->deletedCalendars()) {
            // Either match is enough, so a calendar that was deleted before it ever had a key is
            // still recognised by its address.
            if (deleted.canonical_key == preference.key || deleted.url == preference.calendarUrl)
                return;
        }
        if (byUrl) {
            // Only an empty key is filled in; a calendar that already has one keeps it.
            if (byUrl->canonical_key.isEmpty()) {
                byUrl->canonical_key = preference.key;
                if (m_state->calendars()->update(*byUrl, UpdatedAt::Kept))
                    m_pass->calendarWritten(*byUrl, false);
            }
            // From here the found calendar goes through the same changes as one found by key.
            targetId = byUrl->id;
        } else {
            // The stub holds the place of a calendar the other device has, so that rules and Views
            // can name it. It is read-only with sync off until a discovery finds it at the
            // provider and `adoptListedCalendars` turns it into a real one.
            Calendar stub;
            stub.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            stub.account_id = preference.accountId;
            stub.url = preference.calendarUrl;
            stub.name = preference.stubName;
            stub.color = preference.color.isEmpty() ? kDefaultColor : preference.color;
            stub.timezone = QStringLiteral("UTC");
            stub.is_visible = preference.visible.value_or(true);
            stub.is_read_only = true;
            stub.sync_enabled = false;
            stub.canonical_key = preference.key;
            stub.sort_order = preference.sortOrder.value_or(0);
            stub.created_at = preference.createdAt;
            stub.updated_at = preference.updatedAt;
            if (m_state->calendars()->insert(stub)) {
                m_pass->calendarWritten(stub, true);
                qCDebug(lcConfigSync).noquote()
                    << "[ConfigSync] Stubbed calendar" << preference.key << "under"
                    << preference.accountId << "(" << stub.name << ")";
            }
            // The stub was built from the preference, so there is nothing left to apply.
            return;
        }
    }
    std::optional<Calendar> target;
    for (const Calendar& calendar : m_pass->calendars()) {
        if (calendar.id == *targetId)
            target = calendar;
    }
    if (!target)
        return;
    // The edits go to a copy, which is compared with the original at the end to avoid a needless
    // write.
    Calendar changed = *target;
    // Each field changes only when the record says something: an unset flag, an empty colour or an
    // empty name leaves the local value.
    if (preference.visible)
        changed.is_visible = *preference.visible;
    if (!preference.color.isEmpty())
        changed.color = preference.color;
    if (!preference.name.isEmpty())
        changed.name = preference.name;
    if (preference.sortOrder)
        changed.sort_order = *preference.sortOrder;
    // Sync is only turned on here and not off, and only for a calendar of the cloud account. A
    // false in the record has no effect, since writers send it for the calendars of all other
    // accounts.
    if (preference.syncEnabled && *preference.syncEnabled && !changed.sync_enabled) {
        const Account* account = findAccount(changed.account_id);
        if (account && isType(account->type, AccountType::Orvessa))
            changed.sync_enabled = true;
    }
    // Takes over the record's time, so the next push sends the same time and not a newer one.
    changed.updated_at = preference.updatedAt;
    if (samePreferences(changed, *target))
        return;
    if (m_state->calendars()->update(changed, UpdatedAt::Kept))
        m_pass->calendarWritten(changed, false);
}

void ConfigSyncService::applyInitialSetting(const QJsonObject& data)
{
    const Setting setting = readSetting(data);
    // The week start is the only setting taken over; an empty value covers one that was no text.
    if (setting.key.isEmpty() || setting.value.isEmpty() || setting.key != kWeekStartDayKey)
        return;
    PreferencesRepository* preferences = m_state->preferences();
    // A day the user picked on this device outranks the cloud's.
    if (preferences->getBool(kWeekStartCustom, false))
        return;
    bool parsed = false;
    const int day = setting.value.toInt(&parsed, 10);
    // "3" is accepted, while "3.5" does not parse and "8" is out of range; both leave the setting
    // as it was.
    if (!parsed || day < kFirstDay || day > kLastDay)
        return;
    const QString setAt = QString::number(setting.updatedAt.toMSecsSinceEpoch());
    // Stored even when the day is the same, so this device's next push repeats the record with the
    // cloud's time.
    if (preferences->get(kWeekStartSetAt, QString()) != setAt)
        preferences->set(kWeekStartSetAt, setAt);
    if (preferences->getInt(kWeekStartDayKey, 0) == day)
        return;
    preferences->setInt(kWeekStartDayKey, day);
    // The repository is silenced during the pass, so the key is noted for `finish` to announce.
    m_pass->changedKeys.append(kWeekStartDayKey);
}

// -------------------------------------------------------------- discovery

void ConfigSyncService::runPostAccountDiscovery(
    const QList<QString>& accountIds, const QJsonArray& changes, const QJsonObject& reply)
{
    // Shared by the completions and the timer, so it lives until the last of them is gone. No pass
    // is open meanwhile: what the discoveries write goes to the repositories directly and signals
    // as usual.
    auto discovery = std::make_shared<Discovery>();
    // The full number is set before any discovery starts, so an account that reports at once
    // cannot end the whole too early.
    discovery->remaining = int(accountIds.size());
    discovery->changes = changes;
    discovery->reply = reply;
    discovery->scope = new QObject(this);
    // The discovery methods make their clients children of this object, which is why it has to be
    // set before the loop.
    m_discoveryScope = discovery->scope;
    // Called by the last report or by the time limit, and effective once. The pulled records are
    // applied only now, when the calendars they name have had their chance to appear.
    const auto finish = [this, discovery] {
        if (discovery->finished)
            return;
        discovery->finished = true;
        // Late answers of clients still running go with them.
        if (discovery->scope)
            discovery->scope->deleteLater();
        applySecondPass(discovery->changes);
        finalizePull(discovery->reply);
        // Asks for a sync of the calendars once the configuration cycle has ended, so that newly
        // found ones are filled.
        Q_EMIT m_state->syncNowRequested();
    };
    qInfo().noquote() << "[ConfigSync] post-account discovery for" << accountIds.size()
                      << "account(s):" << accountIds.join(u' ');
    // The scope is the timer's context, so deleting it when the discovery ends also cancels the
    // time limit.
    QTimer::singleShot(m_discoveryBoundMs, discovery->scope, [finish, bound = m_discoveryBoundMs] {
        qWarning().noquote() << "[ConfigSync] discovery did not end within" << bound
                             << "ms; the accounts that did not report count as failed";
        finish();
    });
    for (const QString& id : accountIds) {
        // One flag per account, so a client that reports twice lowers the count once.
        auto reported = std::make_shared<bool>(false);
        const std::function<void()> completion = [discovery, reported, finish] {
            if (*reported || discovery->finished)
                return;
            *reported = true;
            if (--discovery->remaining == 0)
                finish();
        };
        // Read again, because the account may have changed or gone since the pass wrote it.
        const std::optional<Account> account = m_state->accounts()->getById(id);
        if (!account) {
            qWarning().noquote() << "[ConfigSync] discovery skipped for" << id
                                 << "(account row vanished)";
            // Each way out has to report, or the cycle would hang in Syncing until the time limit.
            completion();
        } else if (isCalDavFamily(account->type)) {
            runCalDavDiscovery(*account, completion);
        } else if (isType(account->type, AccountType::Google)) {
            runGoogleDiscovery(*account, completion);
        } else if (isType(account->type, AccountType::Microsoft)) {
            runMicrosoftDiscovery(*account, completion);
        } else {
            qCDebug(lcConfigSync).noquote() << "[ConfigSync] no discovery handler for type"
                                            << account->type << "account" << account->name;
            completion();
        }
        // Accounts that fail at once can bring the count to 0 inside the loop; the second pass has
        // then already run.
        if (discovery->finished)
            return;
    }
}

void ConfigSyncService::markPasswordMissing(const QString& accountId)
{
    std::optional<Account> account = m_state->accounts()->getById(accountId);
    // An account that already has the mark is not written again, so a repeated discovery causes no
    // signal.
    if (!account || account->last_sync_error == QLatin1String(AccountMarks::kPasswordMissing))
        return;
    account->last_sync_error = QString::fromLatin1(AccountMarks::kPasswordMissing);
    // The mark concerns this device only, so the time of change stays and the account does not
    // look newer than its cloud record.
    m_state->accounts()->update(*account, UpdatedAt::Kept);
}

void ConfigSyncService::runCalDavDiscovery(const Account& account, std::function<void()> completion)
{
    QString password;
    // A store that does not open gives an empty password, which is then handled like one that was
    // never typed in.
    if (std::unique_ptr<OrvoAccount::TokenStore> store
        = OrvoAccount::TokenStore::create(secretStoreId()))
        password = store->read(tokenKeyFor(account.id)).value_or(QString());
    // All three are needed to log in. An account that has just come from another device stops
    // here, since only its address and user travelled.
    if (account.server_url.isEmpty() || account.username.isEmpty() || password.isEmpty()) {
        QString missing;
        if (account.server_url.isEmpty())
            missing += QStringLiteral("url ");
        if (account.username.isEmpty())
            missing += QStringLiteral("user ");
        if (password.isEmpty()) {
            missing += QStringLiteral("password ");
            // Passwords never travel: the user types it on this device.
            markPasswordMissing(account.id);
        }
        qWarning().noquote() << "[ConfigSync] CalDAV discovery skipped for" << account.id
                             << "type=" << account.type << "missing=" << missing;
        completion();
        return;
    }
    qCDebug(lcConfigSync).noquote() << "[ConfigSync] running CalDAV discovery for" << account.id
                                    << "(" << account.server_url << ")";
    // As a child of the scope the client ends with the time limit. Without a scope the service
    // itself is the parent.
    auto* client = new CalDavClient(m_discoveryScope ? m_discoveryScope.data() : this);
    const QUrl server(account.server_url);
    client->setCredentials(account.username, password, CalDavDiscovery::withScheme(server));
    // The pin has to be set before the first request, because it decides whether the server's
    // certificate is accepted.
    if (!account.trusted_cert_sha256.isEmpty())
        client->setTrustedCertSha256(account.trusted_cert_sha256);
    // The discovery belongs to the client, so deleting the client removes both.
    auto* discovery = new CalDavDiscovery(client, client);
    const QString accountId = account.id;
    connect(discovery, &CalDavDiscovery::completed, client,
        [this, client, accountId, completion](const QList<CalDavParse::DiscoveredCalendar>& found) {
            const int added
                = CalDavRediscover::upsertDiscoveredCalendars(m_state, accountId, found);
            qCDebug(lcConfigSync).noquote() << "[ConfigSync] CalDAV discovery completed: found"
                                            << found.size() << "calendar(s)," << added << "added";
            // Deleted later and not at once, since this code runs inside a signal of the client's
            // own child.
            client->deleteLater();
            completion();
        });
    connect(discovery, &CalDavDiscovery::failed, client,
        [client, accountId, completion](const QString& reason) {
            qWarning().noquote() << "[ConfigSync] CalDAV discovery FAILED for" << accountId << ":"
                                 << reason;
            client->deleteLater();
            completion();
        });
    // Started last, so that an answer given immediately finds both handlers connected.
    discovery->start(server);
}

// Joins the sign-in service and the client of one provider into a `ProviderListing`, so that
// `runProviderDiscovery` works without knowing their types. `convert` is a plain function pointer,
// which the stored lambdas can copy without any tie to the caller.
template<typename Auth, typename Client, typename Entry>
ConfigSyncService::ProviderListing ConfigSyncService::listingOf(
    const char* name, const char* type, Calendar (*convert)(const Entry&))
{
    ProviderListing provider;
    provider.name = QLatin1String(name);
    provider.type = QLatin1String(type);
    provider.acquire = [](StateHub* hub, const QString& accountId, QObject* context,
                           AccessTokenGate::Granted granted, AccessTokenGate::Refused refused) {
        AccessTokenGate::of(hub)->acquire<Auth>(
            accountId, context, std::move(granted), std::move(refused));
    };
    provider.list = [convert](StateHub* hub, const QString& accountId, QObject* parent,
                        const QString& token, std::function<void(const QList<Calendar>&)> listed,
                        std::function<void(const QString&, int)> failed) {
        // A new client for each listing, deleted by whichever of the two handlers below runs.
        auto* client = new Client(parent);
        client->setAccessToken(token);
        // The renewal goes through the same gate as the first token, so the listing and the
        // calendar syncs do not refresh one account side by side.
        client->setRenewal(AccessTokenGate::of(hub)->renewal<Auth>(accountId, client,
            [](AccessTokenGate::Failure, const QString& reason) { return reason; }));
        connect(client, &Client::calendarsListed, client,
            [client, listed, convert](const QList<Entry>& found) {
                QList<Calendar> calendars;
                for (const Entry& entry : found)
                    calendars.append(convert(entry));
                client->deleteLater();
                listed(calendars);
            });
        connect(client, &Client::requestFailed, client, [client, failed](const QString& reason) {
            client->deleteLater();
            // The client can still be asked for its status here, because `deleteLater` waits for
            // the event loop.
            failed(reason, client->failedStatus());
        });
        client->listCalendars();
    };
    return provider;
}

void ConfigSyncService::runGoogleDiscovery(const Account& account, std::function<void()> completion)
{
    // The unary plus turns the lambda into a function pointer; without it the compiler could not
    // deduce `Entry` from the argument.
    ProviderListing google = listingOf<Google::AuthService, Google::CalendarClient>(
        "Google", AccountType::Google, +[](const Google::DiscoveredCalendar& entry) {
            Calendar calendar;
            // The provider's calendar id stands in the address field, and the canonical key is
            // computed from it.
            calendar.url = entry.id;
            calendar.name = entry.summary;
            calendar.description = entry.description;
            calendar.color = entry.backgroundColor;
            // Any role other than these two, such as "reader", makes the calendar read-only.
            calendar.is_read_only = entry.accessRole != QLatin1String("owner")
                && entry.accessRole != QLatin1String("writer");
            return calendar;
        });
    google.fallbackColor = kDefaultColor;
    runProviderDiscovery(account, google, std::move(completion));
}

void ConfigSyncService::runMicrosoftDiscovery(
    const Account& account, std::function<void()> completion)
{
    ProviderListing microsoft = listingOf<Microsoft::AuthService, Microsoft::CalendarClient>(
        "Microsoft", AccountType::Microsoft, +[](const Microsoft::DiscoveredCalendar& entry) {
            Calendar calendar;
            calendar.url = entry.id;
            calendar.name = entry.name;
            calendar.color = entry.color;
            // Here the listing says directly whether the user may edit, so no role has to be
            // interpreted.
            calendar.is_read_only = !entry.canEdit;
            return calendar;
        });
    // Graph lists no descriptions; a calendar listed without a colour keeps none.
    microsoft.describes = false;
    runProviderDiscovery(account, microsoft, std::move(completion));
}

void ConfigSyncService::runProviderDiscovery(
    const Account& account, const ProviderListing& provider, std::function<void()> completion)
{
    QObject* scope = m_discoveryScope ? m_discoveryScope.data() : this;
    const QPointer<ConfigSyncService> self(this);
    // The account and the provider are copied into the handlers, because the answer comes after
    // this call and its references are gone.
    const auto listed = [self, account, provider, completion](const QList<Calendar>& calendars) {
        if (self)
            self->adoptListedCalendars(account, provider, calendars);
        completion();
    };
    const auto failed = [self, account, provider, completion](const QString& reason, int status) {
        qWarning().noquote() << "[ConfigSync]" << provider.name << "discovery FAILED for"
                             << account.name << ":" << reason;
        // Only a refused token needs the user; a network failure passes.
        if (self && (status == 401 || status == 403))
            self->markAccountNeedsAuth(account.id, QLatin1String(AccountMarks::kSignInRequired));
        completion();
    };
    // Two steps in a row: the gate gives a token, then the listing uses it. Each branch ends in
    // `completion`, which the count of open accounts relies on.
    provider.acquire(
        m_state, account.id, scope,
        [self, scope, account, provider, listed, failed](const QString& token) {
            if (self)
                provider.list(self->m_state, account.id, scope, token, listed, failed);
        },
        [self, account, provider, completion](
            AccessTokenGate::Failure failure, const QString& reason) {
            // A refresh the provider refused for good is marked by the gate.
            if (failure == AccessTokenGate::Failure::NoCredentials) {
                // The normal case for an account that arrived from another device: its tokens did
                // not travel, so the user has to sign in here.
                qCDebug(lcConfigSync).noquote()
                    << "[ConfigSync]" << provider.name << "discovery: no tokens for" << account.name
                    << "→ needs sign-in";
                if (self)
                    self->markAccountNeedsAuth(
                        account.id, QLatin1String(AccountMarks::kSignInRequired));
            } else {
                // Other failures are only logged and leave no mark from here, so a later cycle can
                // try again.
                qWarning().noquote() << "[ConfigSync]" << provider.name
                                     << "token refresh FAILED for" << account.name << ":" << reason;
            }
            completion();
        });
}

void ConfigSyncService::adoptListedCalendars(
    const Account& account, const ProviderListing& provider, const QList<Calendar>& listed)
{
    CalendarRepository* repository = m_state->calendars();
    int adopted = 0;
    int inserted = 0;
    for (const Calendar& entry : listed) {
        // Built from the provider and the calendar id, so it equals the key another device
        // computed for the same calendar. It is empty when none can be computed.
        const QString key = CalendarKey::compute(provider.type, entry.url).value_or(QString());
        // Read anew for each entry, so a calendar inserted a moment ago is found when the listing
        // names it twice.
        const QList<Calendar> known = repository->getByAccount(account.id);
        auto match = std::find_if(known.cbegin(), known.cend(),
            [&entry](const Calendar& calendar) { return calendar.url == entry.url; });
        // The address is tried first; the key then finds a stub or a row whose address is written
        // differently. An empty key is not searched, or it would match any calendar without one.
        if (match == known.cend() && !key.isEmpty())
            match = std::find_if(known.cbegin(), known.cend(),
                [&key](const Calendar& calendar) { return calendar.canonical_key == key; });
        if (match != known.cend()) {
            Calendar calendar = *match;
            // Has to be asked before sync is turned on below, which would hide that this was a
            // stub.
            const bool keep = keepsItsChoices(calendar);
            if (!keep) {
                calendar.name = entry.name;
                // A listing without a colour leaves the one the calendar has.
                if (!entry.color.isEmpty())
                    calendar.color = entry.color;
            }
            if (provider.describes)
                calendar.description = entry.description;
            // The provider's word on writing replaces the stub's read-only state, and turning sync
            // on makes it an ordinary calendar.
            calendar.is_read_only = entry.is_read_only;
            calendar.sync_enabled = true;
            // A key that is already there stays, since rules and Views on other devices may refer
            // to it.
            if (calendar.canonical_key.isEmpty())
                calendar.canonical_key = key;
            // When the stub's choices were kept, the time of the other device stays with them.
            // Otherwise name and colour came from the provider just now, and the row takes the
            // current time.
            repository->update(calendar, keep ? UpdatedAt::Kept : UpdatedAt::Now);
            ++adopted;
            continue;
        }
        Calendar calendar;
        calendar.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        calendar.account_id = account.id;
        calendar.url = entry.url;
        calendar.name = entry.name;
        calendar.description = provider.describes ? entry.description : QString();
        // A new calendar needs some colour; the fallback is empty for Microsoft, so there it may
        // stay without one.
        calendar.color = entry.color.isEmpty() ? provider.fallbackColor : entry.color;
        calendar.timezone = QStringLiteral("UTC");
        calendar.is_visible = true;
        calendar.is_read_only = entry.is_read_only;
        calendar.sync_enabled = true;
        calendar.canonical_key = key;
        calendar.created_at = Clock::now().toUTC();
        // Both times are equal, so the calendar starts as unchanged since its creation.
        calendar.updated_at = calendar.created_at;
        if (repository->insert(calendar))
            ++inserted;
    }
    qCDebug(lcConfigSync).noquote()
        << "[ConfigSync]" << provider.name << "discovery completed for" << account.name
        << ": adopted=" << adopted << "inserted=" << inserted;
    // A listing that came through proves that the sign-in works, so an old error mark is cleared.
    // The account is read again because the copy passed in dates from before the request.
    std::optional<Account> fresh = m_state->accounts()->getById(account.id);
    if (fresh && !fresh->last_sync_error.isEmpty()) {
        fresh->last_sync_error.clear();
        m_state->accounts()->update(*fresh, UpdatedAt::Kept);
    }
}

void ConfigSyncService::markAccountNeedsAuth(const QString& accountId, const QString& text)
{
    std::optional<Account> account = m_state->accounts()->getById(accountId);
    // Repeating the same mark would write and signal for nothing; another text replaces the one
    // that is there.
    if (!account || account->last_sync_error == text)
        return;
    account->last_sync_error = text;
    // As with the missing password, the time stays, because the mark says nothing about the
    // configuration itself.
    m_state->accounts()->update(*account, UpdatedAt::Kept);
}

} // namespace Orvessa
