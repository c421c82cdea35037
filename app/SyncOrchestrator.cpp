/*
 * Decides when calendars sync and leads a client for each kind of account through the run. A local
 * change puts its calendar into a queue, which a delayed timer empties with one client per
 * calendar; a pass, begun after start-up, by the periodic tick or on request, goes through all
 * enabled accounts. In a pass CalDAV accounts run calendar discovery first, and cloud accounts
 * push calendar deletions and pull the calendar list. Calendar runs are tied to the hub's busy
 * count first, then to the handlers that show results and release the client, and only then
 * started.
 */
#include "app/SyncOrchestrator.h"

#include "app/AppState.h"
#include "app/Platform.h"
#include "app/SyncClientFactory.h"
#include "model/Clock.h"
#include "model/SyncStatus.h"
#include "platform/orvoaccount/Client.h"
#include "platform/orvoaccount/TokenStore.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/TaskRepository.h"
#include "sync/caldav/CalDavRediscover.h"
#include "sync/caldav/CalDavSyncClient.h"
#include "sync/caldav/CalDavSyncMemory.h"
#include "sync/caldav/WebcalSyncClient.h"
#include "sync/cloud/ConfigSyncService.h"
#include "sync/cloud/SyncClient.h"
#include "sync/common/SyncRefusals.h"
#include "sync/common/SyncRunGuard.h"
#include "sync/google/SyncClient.h"
#include "sync/microsoft/SyncClient.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

// Times in milliseconds sent along with the status messages. A failure gets longer than a result,
// and a message of a pass longer than the same message of a queued run.
constexpr int kQueuedResultMs = 3000;
constexpr int kPassResultMs = 4000;
constexpr int kQueuedFailureMs = 5000;
constexpr int kPassFailureMs = 6000;
constexpr int kSummaryMs = 5000;
constexpr int kDiscoveredMs = 4000;
constexpr int kClearedMs = 4000;
constexpr int kSecondsPerMinute = 60;
// The account id follows: an account with the id a1 has its password under caldav-password-a1. A
// changed prefix would no longer find the passwords already stored.
const QString kPasswordKeyPrefix = QStringLiteral("caldav-password-");
const QString kConfigSyncCursorKey = QStringLiteral("config/sync/since");

// These three types share one client class, sign in with a stored password and go through
// discovery in a pass.
bool isCalDavFamily(const QString& type)
{
    return type == QLatin1String(AccountType::CalDAV) || type == QLatin1String(AccountType::ICloud)
        || type == QLatin1String(AccountType::Zoho);
}

bool isType(const Account& account, const char* type)
{
    return account.type == QLatin1String(type);
}

bool syncsWithAServer(const Account& account)
{
    return isCalDavFamily(account.type) || isType(account, AccountType::Google)
        || isType(account, AccountType::Microsoft) || isType(account, AccountType::Webcal)
        || isType(account, AccountType::Orvessa);
}

// The calendar's runs counted one by one: a report ends only a run of its
// own calendar, so one calendar's failure never ends another's run.
bool takeOne(QHash<QString, int>& open, const QString& calendarId)
{
    const auto known = open.find(calendarId);
    // A report without an open run changes nothing, so a repeated one cannot end more runs in the
    // hub than were begun.
    if (known == open.end() || *known < 1)
        return false;
    // With two runs open for one calendar, the first report leaves 1 and the second removes the
    // entry; a third finds nothing and returns false.
    if (--*known == 0)
        open.erase(known);
    return true;
}

// Ties the client's runs to the hub's busy count and error record. Connected
// before the runner's own handlers, so the hub knows a result before the
// runner shows it and releases the client.
template<typename Client> void trackSyncBusy(Client* client, AppState* state)
{
    // Shared by the handlers below rather than kept in the client, because the destroyed handler
    // still reads it when the client's own members are gone.
    auto open = std::make_shared<QHash<QString, int>>();
    QObject::connect(client, &Client::calendarSyncStarted, state, [open, state](const QString& id) {
        ++(*open)[id];
        state->syncOpBegan();
    });
    QObject::connect(
        client, &Client::calendarSyncCompleted, state, [open, state](const QString& id, int) {
            if (takeOne(*open, id))
                state->syncOpEnded(false);
        });
    QObject::connect(client, &Client::calendarSyncFailed, state,
        [open, state](const QString& id, const QString& reason) {
            // Looked up before anything is written, so a failure without an open run leaves no
            // error record. The error is recorded before the run ends, so it is already there when
            // the busy count drops.
            if (open->value(id) < 1)
                return;
            state->recordSyncError(id, reason);
            takeOne(*open, id);
            state->syncOpEnded(true);
        });
    // A client released with runs still open ends them as failures.
    QObject::connect(client, &QObject::destroyed, state, [open, state] {
        // Two runs open for one calendar and one for another end as three failures. Without this
        // the hub would stay busy for good, and scheduleCalendarSync queues nothing while it is
        // busy.
        for (int runs : std::as_const(*open)) {
            while (runs-- > 0)
                state->syncOpEnded(true);
        }
        open->clear();
    });
}

// The secret store of one run, opened when the first password is wanted.
class RunSecrets
{
public:
    explicit RunSecrets(SyncClientFactory* factory) : m_factory(factory) { }

    // Empty when there is no store, no entry or an empty one.
    QString passwordOf(const Account& account)
    {
        // The flag is kept apart from the pointer so that a failed opening is remembered too: with
        // five accounts and no store, the factory is asked once, not five times.
        if (!m_opened) {
            m_store = m_factory->openSecrets();
            m_opened = true;
        }
        if (!m_store)
            return {};
        return m_store->read(kPasswordKeyPrefix + account.id).value_or(QString());
    }

private:
    SyncClientFactory* m_factory;
    std::unique_ptr<OrvoAccount::TokenStore> m_store;
    bool m_opened = false;
};

// A row of a calendar that never reached its server (no href, or for Google
// and Microsoft no provider id): a forced sync has no server copy to prefer.
bool neverPushed(const Event& event, bool providerIds)
{
    return providerIds ? event.provider_event_id.isEmpty() : event.href.isEmpty();
}

} // namespace

// Accounts store the untranslated text as a marker, so comparing it with last_sync_error works in
// any language. Only the text for display is translated, here.
QString SyncOrchestrator::passwordMissingText()
{
    return QCoreApplication::translate("SyncOrchestrator", kPasswordMissing);
}

SyncOrchestrator::SyncOrchestrator(
    AppState* state, std::unique_ptr<SyncClientFactory> factory, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_factory(factory ? std::move(factory) : std::make_unique<SyncClientFactory>())
    , m_autoSyncTimer(new QTimer(this))
    , m_periodicSyncTimer(new QTimer(this))
{
    m_autoSyncTimer->setSingleShot(true);
    m_autoSyncTimer->setInterval(kQueuedSyncDelayMs);
    connect(m_autoSyncTimer, &QTimer::timeout, this, &SyncOrchestrator::runQueuedAutoSyncs);
    m_periodicSyncTimer->setInterval(kPeriodicTickMs);
    connect(m_periodicSyncTimer, &QTimer::timeout, this, &SyncOrchestrator::runPeriodicSyncTick);
    connect(m_state->events(), &EventRepository::eventsChanged, this,
        &SyncOrchestrator::scheduleCalendarSync);
    connect(m_state->tasks(), &TaskRepository::tasksChanged, this,
        &SyncOrchestrator::scheduleCalendarSync);
}

// Deleting a client emits destroyed, whose handlers clear m_cloudPassRunning and end open runs in
// the hub. QObject's destructor would delete the children only after the members of this class are
// gone.
SyncOrchestrator::~SyncOrchestrator()
{
    // The clients go first, while everything their handlers touch is still here.
    const QList<QObject*> clients = children();
    // The loop walks a copy of the list, since each deleted child takes itself out of children().
    for (QObject* child : clients) {
        if (child != m_autoSyncTimer && child != m_periodicSyncTimer)
            delete child;
    }
}

void SyncOrchestrator::start()
{
    // The tick only looks for accounts that are due, while the single shot below runs a full pass
    // without asking. Being Periodic and not Automatic, that pass also tries refused rows again.
    m_periodicSyncTimer->start();
    QTimer::singleShot(kFirstPassDelayMs, this, [this] { runSyncNow(Trigger::Periodic); });
}

bool SyncOrchestrator::hasRowsToPush(const QString& calendarId) const
{
    // Rows a server refused wait for a user or periodic run.
    const SyncRefusals* refusals = SyncRefusals::of(m_state);
    for (const Event& event : m_state->events()->getPending(calendarId)) {
        if (!refusals->isRefused(event))
            return true;
    }
    for (const Task& task : m_state->tasks()->getPending(calendarId)) {
        if (!refusals->isRefused(task))
            return true;
    }
    return false;
}

void SyncOrchestrator::scheduleCalendarSync(const QString& calendarId)
{
    // Rows that a run writes are reported as changes as well. Without this check a run could queue
    // the next one for its own calendar.
    if (m_state->isSyncing())
        return;
    const auto failed = m_lastSyncFailureAt.constFind(calendarId);
    if (failed != m_lastSyncFailureAt.constEnd()) {
        const qint64 seconds = failed->secsTo(Clock::now());
        // The hold keeps a failing calendar from being tried again at each edit. A negative age
        // means the clock was set back after the failure; the calendar is then let through instead
        // of being held until the old time comes round again. Only CalDAV runs record failures
        // here.
        if (seconds >= 0 && seconds < kFailureHoldSeconds)
            return;
    }
    const std::optional<Calendar> calendar = m_state->calendars()->getById(calendarId);
    if (!calendar)
        return;
    const std::optional<Account> account = m_state->accounts()->getById(calendar->account_id);
    if (!account)
        return;
    // A cloud calendar goes up only while signed in, and only when it syncs.
    if (isType(*account, AccountType::Orvessa)
        && (!m_state->cloudSyncAllowed() || account->exclude_from_sync || !calendar->sync_enabled))
        return;
    // A change signal does not say whether something is left to send. Without a pending row that
    // may be pushed, a run would have no local edit to deliver.
    if (!hasRowsToPush(calendarId))
        return;
    m_autoSyncQueue.insert(calendarId);
    // Starting a running timer begins its delay anew, so a burst of edits ends in one run,
    // kQueuedSyncDelayMs after the last of them. The queue is a set: ten edits in one calendar are
    // one entry.
    m_autoSyncTimer->start();
}

void SyncOrchestrator::markPasswordMissing(Account account)
{
    // Returns early when the marker is already there, so an account that stays without a password
    // is not written again in each run.
    if (account.last_sync_error == QLatin1String(kPasswordMissing))
        return;
    account.last_sync_error = QString::fromLatin1(kPasswordMissing);
    m_state->accounts()->update(account, UpdatedAt::Kept);
}

// Shows the client's results and releases it after its last report. The countdown has to equal the
// number of syncCalendar calls that follow: too high, and the client is never released by its
// reports; too low, and it goes while calendars are still running. The client is also the context
// of both handlers, so they end with it.
template<typename Client>
void SyncOrchestrator::connectHandlers(Client* client, Handlers handlers, int countdown)
{
    const bool pass = handlers == Handlers::Pass || handlers == Handlers::PassWithFailureMemory;
    const bool remember = handlers == Handlers::QueuedWithFailureMemory
        || handlers == Handlers::PassWithFailureMemory;
    // Both handlers count down the same number: of three calendars, two completed and one failed
    // bring it to 0. A plain int captured by value would give each handler a count of its own.
    auto left = std::make_shared<int>(countdown);
    // A queued-run client serves one calendar, a pass client all of an
    // account's: it goes once each of them has reported.
    const auto countDown = [client, pass, left] {
        if (!pass || --*left <= 0)
            client->deleteLater();
    };
    connect(client, &Client::calendarSyncCompleted, client,
        [this, pass, countDown](const QString&, int count) {
            if (pass) {
                // The total runs across all clients of a pass: calendars reporting 3, 0 and 4
                // events show 3, 3 and 7. runSyncNow sets it back to 0.
                m_syncedEventTotal += count;
                Q_EMIT statusMessage(tr("Synced %1 events").arg(m_syncedEventTotal), kPassResultMs);
            } else if (count > 0) {
                // A queued run that brought no events stays silent, since nobody asked for it; a
                // pass reports even a total of 0.
                Q_EMIT statusMessage(tr("Synced %1 events").arg(count), kQueuedResultMs);
            }
            countDown();
        });
    connect(client, &Client::calendarSyncFailed, client,
        [this, pass, remember, countDown](const QString& calendarId, const QString& reason) {
            // scheduleCalendarSync measures its hold from this time. A failure in a pass counts as
            // well, so an edit shortly after it does not start another attempt.
            if (remember)
                m_lastSyncFailureAt.insert(calendarId, Clock::now());
            Q_EMIT statusMessage(reason, pass ? kPassFailureMs : kQueuedFailureMs);
            countDown();
        });
}

// A feed client refreshes one calendar at a time, whoever asked.
void SyncOrchestrator::runWebcalCalendar(Webcal::SyncClient* client, const Calendar& calendar)
{
    SyncRunGuard* guard = SyncRunGuard::of(m_state);
    // The job starts the refresh when the calendar's turn comes, which may be after another
    // client's refresh. It holds a copy of the calendar, as the caller's loop variable is gone by
    // then.
    guard->enqueue(calendar.id, client, [client, calendar, guard] {
        auto done = std::make_shared<bool>(false);
        const QString id = calendar.id;
        const auto release = [guard, id, done] {
            // A completed client is destroyed a little later, so release is called at least twice.
            // The flag lets only the first call through; a second finish could end the turn of the
            // next job for the same calendar.
            if (!*done) {
                *done = true;
                guard->finish(id);
            }
        };
        QObject::connect(client, &Webcal::SyncClient::calendarSyncCompleted, guard,
            [release, id](const QString& calendarId, int) {
                // One client may serve several feeds of an account, and each of its reports
                // reaches the handlers of each started job. Only the report with this id ends this
                // turn.
                if (calendarId == id)
                    release();
            });
        QObject::connect(client, &Webcal::SyncClient::calendarSyncFailed, guard,
            [release, id](const QString& calendarId, const QString&) {
                if (calendarId == id)
                    release();
            });
        // A client deleted in the middle of a refresh sends no report. Its destruction gives the
        // turn back, so that later refreshes of the calendar do not wait forever.
        QObject::connect(client, &QObject::destroyed, guard, release);
        client->syncCalendar(calendar);
    });
}

// Serves Google and Microsoft, whose clients need nothing but the calendar: no password or server
// address is passed. The countdown of 1 matches the single syncCalendar call.
template<typename Client>
void SyncOrchestrator::runQueuedProvider(Client* client, const Calendar& calendar)
{
    // A queued run follows a local edit, so rows the server has refused are left out; passes
    // started by the user or the periodic tick try them again.
    client->setRetryRefusedRows(false);
    trackSyncBusy(client, m_state);
    connectHandlers(client, Handlers::Queued, 1);
    client->syncCalendar(calendar);
}

// Starts one client for each enabled account of the type and returns how many accounts were
// started, which runSyncNow adds to its message. An account's calendars share the client.
template<typename Client>
int SyncOrchestrator::runProviderAccounts(
    const char* type, Client* (SyncClientFactory::*create)(StateHub*, QObject*), Trigger trigger)
{
    int started = 0;
    for (const Account& account : m_state->accounts()->getAll()) {
        if (!account.enabled || !isType(account, type))
            continue;
        const QList<Calendar> calendars = m_state->calendars()->getByAccount(account.id);
        // Without calendars there would be no report to count down, and the client would stay
        // until the orchestrator goes.
        if (calendars.isEmpty())
            continue;
        ++started;
        // A call through a pointer to a virtual member still reaches the override, so a factory
        // passed in by a test is used here too.
        Client* client = (m_factory.get()->*create)(m_state, this);
        client->setRetryRefusedRows(trigger != Trigger::Automatic);
        trackSyncBusy(client, m_state);
        connectHandlers(client, Handlers::Pass, int(calendars.size()));
        for (const Calendar& calendar : calendars)
            client->syncCalendar(calendar);
    }
    return started;
}

void SyncOrchestrator::runQueuedAutoSyncs()
{
    // The queue is emptied before any client starts, so a calendar queued during the loop goes
    // into the next run instead of changing the set being walked.
    const QSet<QString> queued = m_autoSyncQueue;
    m_autoSyncQueue.clear();
    RunSecrets secrets(m_factory.get());
    for (const QString& calendarId : queued) {
        const std::optional<Calendar> calendar = m_state->calendars()->getById(calendarId);
        if (!calendar)
            continue;
        const std::optional<Account> account = m_state->accounts()->getById(calendar->account_id);
        // scheduleCalendarSync does not look at enabled, and an account may have been disabled or
        // removed during the delay.
        if (!account || !account->enabled)
            continue;
        if (isCalDavFamily(account->type)) {
            const QString password = secrets.passwordOf(*account);
            if (password.isEmpty()) {
                qInfo().noquote() << "[AutoSync] skip — no password for account" << account->id
                                  << "(" << account->name << ")";
                // The calendar leaves the queue, but its rows stay pending. The marker on the
                // account remains until a pass finds a password again.
                markPasswordMissing(*account);
                continue;
            }
            CalDavSyncClient* client = m_factory->createCalDav(m_state, this);
            client->setRetryRefusedRows(false);
            trackSyncBusy(client, m_state);
            connectHandlers(client, Handlers::QueuedWithFailureMemory, 1);
            client->syncCalendar(*calendar, account->server_url, account->username, password,
                account->trusted_cert_sha256);
        } else if (isType(*account, AccountType::Google)) {
            runQueuedProvider(m_factory->createGoogle(m_state, this), *calendar);
        } else if (isType(*account, AccountType::Microsoft)) {
            runQueuedProvider(m_factory->createMicrosoft(m_state, this), *calendar);
        } else if (isType(*account, AccountType::Webcal)) {
            Webcal::SyncClient* client = m_factory->createWebcal(m_state, this);
            trackSyncBusy(client, m_state);
            connectHandlers(client, Handlers::Queued, 1);
            // Goes through the guard instead of calling syncCalendar directly, since a pass may be
            // refreshing the same feed at this moment.
            runWebcalCalendar(client, *calendar);
        } else if (isType(*account, AccountType::Orvessa)) {
            // The same conditions as when the calendar was queued, asked again because the user
            // may have signed out or switched syncing off during the delay.
            if (!m_state->cloudSyncAllowed() || account->exclude_from_sync
                || !calendar->sync_enabled)
                continue;
            Orvessa::SyncClient* client
                = m_factory->createCloud(m_state, m_state->orvoAccount()->api(), this);
            client->setRetryRefusedRows(false);
            trackSyncBusy(client, m_state);
            connectHandlers(client, Handlers::Queued, 1);
            client->syncCalendar(*calendar);
        }
    }
}

void SyncOrchestrator::runPeriodicSyncTick()
{
    const QDateTime now = Clock::now();
    for (const Account& account : m_state->accounts()->getAll()) {
        // An interval of 0 or less takes the account out of the periodic check. Cloud and feed
        // accounts are left out because runSyncNow does not stamp them: without a last sync time
        // they would be due at each tick.
        if (!account.enabled || account.sync_interval_minutes <= 0
            || isType(account, AccountType::Orvessa) || isType(account, AccountType::Webcal))
            continue;
        // An account never synced is due at once. With an interval of 15 minutes it is due from
        // 900 seconds on; at 899 it waits for a later tick.
        if (!account.last_sync_time
            || account.last_sync_time->secsTo(now)
                >= qint64(account.sync_interval_minutes) * kSecondsPerMinute) {
            // One due account starts a pass over all enabled accounts, cloud step included, so
            // there is nothing left to look for in this tick.
            runSyncNow(Trigger::Periodic);
            return;
        }
    }
    // No account is due: the cloud calendars still come every five minutes.
    if (m_state->cloudSyncAllowed()
        && (!m_lastCloudStepAt || m_lastCloudStepAt->secsTo(now) >= kCloudPullSeconds
            || m_lastCloudStepAt->secsTo(now) < 0))
        runCloudStep(Trigger::Periodic);
}

// Accounts without calendars are left out, but calendars that are switched off stay in the lists.
// syncOrvessaAccounts removes those itself.
QList<QPair<Account, QList<Calendar>>> SyncOrchestrator::cloudCalendars() const
{
    QList<QPair<Account, QList<Calendar>>> cloud;
    for (const Account& account : m_state->accounts()->getAll()) {
        if (!account.enabled || account.exclude_from_sync || !isType(account, AccountType::Orvessa))
            continue;
        const QList<Calendar> calendars = m_state->calendars()->getByAccount(account.id);
        if (!calendars.isEmpty())
            cloud.append({ account, calendars });
    }
    return cloud;
}

void SyncOrchestrator::runCloudStep(Trigger trigger)
{
    // The tick and a pass can both ask for this step. A second one is dropped while the first is
    // still waiting for its calendar list.
    if (m_cloudPassRunning || !m_state->cloudSyncAllowed())
        return;
    m_cloudPassRunning = true;
    // Stamped at the start, so a step that fails is tried again after the usual interval and not
    // at the next tick.
    m_lastCloudStepAt = Clock::now();
    m_state->rememberCloudUser();
    Orvessa::SyncClient* client
        = m_factory->createCloud(m_state, m_state->orvoAccount()->api(), this);
    connect(client, &QObject::destroyed, this, [this] { m_cloudPassRunning = false; });
    // This client only handles deletions and the list. Once the list is in, it is released, and
    // the calendars are synced with a new client for each account.
    connect(client, &Orvessa::SyncClient::calendarListPulled, client, [this, client, trigger] {
        m_cloudPassRunning = false;
        client->deleteLater();
        syncOrvessaAccounts(trigger);
    });
    const QPointer<Orvessa::SyncClient> guarded(client);
    // Deletions go up before the list comes down; otherwise the list could still name a calendar
    // that was deleted here. The callback may arrive after the client has gone, which the guarded
    // pointer notices and a plain one would not.
    client->pushCalendarDeletions([guarded] {
        if (guarded)
            guarded->pullCalendarList();
    });
}

void SyncOrchestrator::syncOrvessaAccounts(Trigger trigger)
{
    // Asked again because pulling the list takes time, and the user may have signed out meanwhile.
    if (!m_state->cloudSyncAllowed())
        return;
    // Read from storage only now, so calendars the list has just brought are synced in the same
    // pass.
    for (const auto& [account, calendars] : cloudCalendars()) {
        QList<Calendar> synced = calendars;
        synced.removeIf([](const Calendar& calendar) { return !calendar.sync_enabled; });
        if (synced.isEmpty())
            continue;
        Orvessa::SyncClient* client
            = m_factory->createCloud(m_state, m_state->orvoAccount()->api(), this);
        client->setRetryRefusedRows(trigger != Trigger::Automatic);
        trackSyncBusy(client, m_state);
        // Counts the filtered list: with five calendars, two of them switched off, three reports
        // release the client. Counting all five would keep it alive.
        connectHandlers(client, Handlers::Pass, int(synced.size()));
        for (const Calendar& calendar : std::as_const(synced))
            client->syncCalendar(calendar);
    }
}

// Second half of a CalDAV account's pass, run after discovery whether it succeeded or failed. The
// calendars are read here and not before, so newly discovered ones take part at once.
void SyncOrchestrator::runAccountCalendars(
    const Account& account, const QString& password, Trigger trigger)
{
    const QList<Calendar> calendars = m_state->calendars()->getByAccount(account.id);
    if (calendars.isEmpty())
        return;
    CalDavSyncClient* client = m_factory->createCalDav(m_state, this);
    client->setRetryRefusedRows(trigger != Trigger::Automatic);
    trackSyncBusy(client, m_state);
    connectHandlers(client, Handlers::PassWithFailureMemory, int(calendars.size()));
    for (const Calendar& calendar : calendars)
        client->syncCalendar(
            calendar, account.server_url, account.username, password, account.trusted_cert_sha256);
}

void SyncOrchestrator::runSyncNow(Trigger trigger)
{
    m_syncedEventTotal = 0;
    // Stamped when the pass starts, whatever comes of it: the tick measures from here.
    const QDateTime now = Clock::now();
    for (Account account : m_state->accounts()->getAll()) {
        // Leaves out the same two types as runPeriodicSyncTick, which does not measure them.
        if (!account.enabled || isType(account, AccountType::Orvessa)
            || isType(account, AccountType::Webcal))
            continue;
        account.last_sync_time = now;
        m_state->accounts()->update(account, UpdatedAt::Kept);
    }

    RunSecrets secrets(m_factory.get());
    int started = 0;
    // Read again after the stamping: the updates below write whole accounts back, and copies from
    // before would restore the old sync time.
    for (Account account : m_state->accounts()->getAll()) {
        if (!account.enabled || !isCalDavFamily(account.type))
            continue;
        const QString password = secrets.passwordOf(account);
        if (password.isEmpty()) {
            qInfo().noquote() << "[Sync] Skipping account" << account.name
                              << "— no password in keyring for" << Platform::tokenStoreAppId();
            markPasswordMissing(account);
            continue;
        }
        // The password is there again, so the marker goes. Any other error text is left alone.
        if (account.last_sync_error == QLatin1String(kPasswordMissing)) {
            account.last_sync_error.clear();
            m_state->accounts()->update(account, UpdatedAt::Kept);
        }
        // Counted before discovery has answered, even when the account has no calendars yet, since
        // discovery may bring some.
        ++started;
        // Returns before the result is known. The callbacks therefore hold copies of the account
        // and password, and the context keeps them from running once the orchestrator is gone.
        m_factory->discover(
            account, password, this,
            [this, account, password, trigger](
                const QList<CalDavParse::DiscoveredCalendar>& calendars) {
                const int added
                    = CalDavRediscover::upsertDiscoveredCalendars(m_state, account.id, calendars);
                if (added > 0)
                    Q_EMIT statusMessage(
                        tr("Discovered %n new calendar(s).", nullptr, added), kDiscoveredMs);
                runAccountCalendars(account, password, trigger);
            },
            [this, account, password, trigger](const QString& reason) {
                // A failed discovery only means that no new calendars are learned; the ones
                // already known are still synced with the stored address and credentials.
                qWarning().noquote() << "[Sync] Rediscovery skipped:" << reason;
                runAccountCalendars(account, password, trigger);
            });
    }

    started += runProviderAccounts(AccountType::Google, &SyncClientFactory::createGoogle, trigger);
    started += runProviderAccounts(
        AccountType::Microsoft, &SyncClientFactory::createMicrosoft, trigger);

    // The accounts with calendars count; the list may bring calendars to the others.
    if (m_state->cloudSyncAllowed()) {
        started += int(cloudCalendars().size());
        runCloudStep(trigger);
    }

    for (const Account& account : m_state->accounts()->getAll()) {
        if (!account.enabled || !isType(account, AccountType::Webcal))
            continue;
        const QList<Calendar> calendars = m_state->calendars()->getByAccount(account.id);
        if (calendars.isEmpty())
            continue;
        ++started;
        Webcal::SyncClient* client = m_factory->createWebcal(m_state, this);
        trackSyncBusy(client, m_state);
        connectHandlers(client, Handlers::Pass, int(calendars.size()));
        for (const Calendar& calendar : calendars)
            runWebcalCalendar(client, calendar);
    }

    if (started > 0) {
        Q_EMIT statusMessage(tr("Syncing %1 account(s)…").arg(started), 0);
        return;
    }
    const QList<Account> accounts = m_state->accounts()->getAll();
    // Nothing was started, so the message depends on whether any enabled account is of a type that
    // syncs with a server.
    const bool anySource = std::any_of(accounts.cbegin(), accounts.cend(),
        [](const Account& account) { return account.enabled && syncsWithAServer(account); });
    Q_EMIT statusMessage(anySource
            ? tr("All caught up, nothing waiting to sync.")
            : tr("No sync accounts configured. Add one in Calendar Accounts."),
        kSummaryMs);
}

// Drops local edits the server can replace, clears the stored sync positions and then runs a user
// pass. The clearing has to come first, because the pass hands its clients the calendars as they
// are stored at that time.
void SyncOrchestrator::runForceFullSync()
{
    QHash<QString, QString> accountTypes;
    for (const Account& account : m_state->accounts()->getAll())
        accountTypes.insert(account.id, account.type);

    int discarded = 0;
    int cleared = 0;
    const QString synced = QString::fromLatin1(SyncStatus::Synced);
    for (Calendar calendar : m_state->calendars()->getAll()) {
        const QString type = accountTypes.value(calendar.account_id);
        const bool providerIds = type == QLatin1String(AccountType::Google)
            || type == QLatin1String(AccountType::Microsoft);
        const bool cloud = type == QLatin1String(AccountType::Orvessa);
        // A CalDAV run drops the edits itself once it has found the calendar
        // on its server: one deleted there keeps them.
        const bool caldav = isCalDavFamily(type);
        if (caldav)
            CalDavSyncMemory::of(m_state)->requestServerCopy(calendar.id);
        // Deletions stay pending and are still pushed; so is whatever never
        // reached a server, since no server copy of it can win.
        for (Event event : caldav ? QList<Event>() : m_state->events()->getPending(calendar.id)) {
            if (event.deleted_at || neverPushed(event, providerIds))
                continue;
            // Takes the row out of the pending ones, so the coming run does not push the edit over
            // the server's copy.
            event.sync_status = synced;
            // A cloud, Google or Microsoft pull keeps a row whose etag is
            // the server's: without it, the server's copy is written over the edit.
            if (cloud || providerIds)
                event.etag.clear();
            if (m_state->events()->update(event))
                ++discarded;
        }
        for (Task task : caldav ? QList<Task>() : m_state->tasks()->getPending(calendar.id)) {
            if (task.deleted_at || task.href.isEmpty())
                continue;
            task.sync_status = synced;
            if (m_state->tasks()->update(task))
                ++discarded;
        }
        // With none of the three values set there is no position to forget. Skipping the write
        // also keeps the number in the message to calendars that were really reset.
        if (calendar.ctag.isEmpty() && calendar.sync_token.isEmpty()
            && calendar.delta_sync_token.isEmpty())
            continue;
        calendar.ctag.clear();
        calendar.sync_token.clear();
        calendar.delta_sync_token.clear();
        if (m_state->calendars()->update(calendar, UpdatedAt::Kept))
            ++cleared;
    }
    if (discarded > 0)
        qInfo().noquote() << "[ForceFullSync] Discarded" << discarded
                          << "unsynced local edit(s) so the server's copy can win.";

    for (Account account : m_state->accounts()->getAll()) {
        if (!account.last_sync_time)
            continue;
        // The pass below stamps the enabled accounts again. A disabled one keeps the empty time,
        // so with a sync interval it is due at the first tick after it is enabled.
        account.last_sync_time.reset();
        m_state->accounts()->update(account, UpdatedAt::Kept);
    }
    // Has to go before syncNow below, so that the config sync does not carry on from the stored
    // position.
    m_state->preferences()->remove(kConfigSyncCursorKey);
    Q_EMIT statusMessage(
        tr("Cleared %n calendar sync token(s), running full sync…", nullptr, cleared), kClearedMs);
    if (m_state->configSync())
        m_state->configSync()->syncNow();
    // As a user run it also tries again the rows a server refused earlier.
    runSyncNow(Trigger::User);
}
