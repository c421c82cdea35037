/*
 * Builds the application's shared state and links the user interface, the local database and the
 * cloud services through it. initialize() comes first: it opens the database, makes the
 * repositories, restores the view, creates the services, then seeds or repairs stored data. After
 * that, setters change a member, in some cases store it as a preference, and emit a signal, while
 * a sign-in starts a chain that leads to a request to sync. The same object keeps the back and
 * forward history, the count of running syncs and a cached set of calendar ids.
 */
#include "app/AppState.h"

#include "app/BuildConfig.h"
#include "app/Platform.h"
#include "app/ProviderConfigs.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/CalendarKey.h"
#include "model/Clock.h"
#include "model/LocalDefaults.h"
#include "model/UndoStack.h"
#include "model/ViewDef.h"
#include "platform/orvoaccount/ApiClient.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "platform/orvoaccount/ClientConfig.h"
#include "services/invitations/Service.h"
#include "services/weather/Service.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/DatabaseOpenAhead.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/RelaxedSync.h"
#include "storage/TaskRepository.h"
#include "storage/TemplateRepository.h"
#include "storage/TransactionGuard.h"
#include "storage/ViewRepository.h"
#include "sync/cloud/CalendarReconciler.h"
#include "sync/cloud/ConfigSyncService.h"
#include "sync/cloud/ConflictResolutionService.h"
#include "sync/cloud/SyncClient.h"
#include "theme/DesktopColorScheme.h"
#include "theme/ThemeManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kPendingSyncDelayMs = 2000;

// The default equals the minimum, so the height can only grow from it. restoreViewState() and
// setHourHeight() clamp to the same two limits.
constexpr int kMinHourHeight = 56;
constexpr int kMaxHourHeight = 200;
constexpr int kDefaultHourHeight = 56;
constexpr int kMinWeekHorizon = 2;
constexpr int kMaxWeekHorizon = 21;
constexpr int kDefaultWeekHorizon = 7;
constexpr int kDefaultWorkdayStart = 8;
constexpr int kDefaultWorkdayEnd = 18;

// These keys are already in users' stored preferences: a renamed key is not found there, and the
// setting falls back to its default.
const QString kActiveViewKey = QStringLiteral("ui/activeViewId");
const QString kViewDateKey = QStringLiteral("ui/viewDate");
const QString kViewModeKey = QStringLiteral("ui/viewMode");
const QString kHourHeightKey = QStringLiteral("ui/timelineHourHeight");
const QString kWeekHorizonKey = QStringLiteral("ui/weekHorizon");
const QString kDensityKeyPrefix = QStringLiteral("ui/density/");
const QString kWeekStartKey = QStringLiteral("ui/weekStartDay");
const QString kWorkdayStartKey = QStringLiteral("ui/workdayStart");
const QString kWorkdayEndKey = QStringLiteral("ui/workdayEnd");
// Marks of repairs that run once per store. With a changed string a store counts as not yet
// repaired, and the repair runs over the user's later choices.
const QString kRenamedFlag = QStringLiteral("migrations/orvoAccountRenamedV1");
const QString kSyncEnabledFlag = QStringLiteral("migrations/orvoSyncEnabledDefaultV1");
// The account name that this device's calendars sync with. Empty means that no cloud user has been
// recorded yet, which cloudUserMismatch() treats as no conflict.
const QString kCloudUserKey = QStringLiteral("orvessa/syncedUser");
// The mark on an account whose sign-in has lapsed, as for Google and Microsoft.
const QString kSignInRequired = QStringLiteral("Sign in required");

const QString kDefaultViewMode = QStringLiteral("week");
const QString kComfortable = QStringLiteral("comfortable");
const QString kCompact = QStringLiteral("compact");

const QString kOrvessaName = QStringLiteral("Orvessa");
const QString kLocalAccountColor = QStringLiteral("#4CAF50");
const QString kPersonalName = QStringLiteral("Personal");
const QString kPersonalColor = QStringLiteral("#4285F4");

// The cloud account's services. The hosts follow the maker's domain, a setting
// of the build; each can be overridden from the environment.
const QString kRealm = QStringLiteral("orvessa");
const QString kAppName = QStringLiteral("Orvessa Calendar");

// Territories whose week starts on Sunday; every other one starts on Monday.
constexpr std::array kSundayStart {
    QLocale::UnitedStates,
    QLocale::Canada,
    QLocale::Japan,
    QLocale::Israel,
    QLocale::Philippines,
    QLocale::Thailand,
    QLocale::SouthKorea,
    QLocale::Taiwan,
    QLocale::SaudiArabia,
    QLocale::UnitedArabEmirates,
    QLocale::Bahrain,
    QLocale::Algeria,
    QLocale::Egypt,
    QLocale::Iraq,
    QLocale::Jordan,
    QLocale::Kuwait,
    QLocale::Libya,
    QLocale::Oman,
    QLocale::Qatar,
    QLocale::Syria,
    QLocale::Yemen,
    QLocale::Belize,
    QLocale::DominicanRepublic,
    QLocale::Guatemala,
    QLocale::Honduras,
    QLocale::Mexico,
    QLocale::Nicaragua,
    QLocale::Panama,
    QLocale::ElSalvador,
    QLocale::Colombia,
    QLocale::Venezuela,
    QLocale::Peru,
    QLocale::Brazil,
    QLocale::SouthAfrica,
    QLocale::Australia,
    QLocale::NewZealand,
    QLocale::India,
    QLocale::Bangladesh,
    QLocale::Pakistan,
    QLocale::HongKong,
    QLocale::Macao,
    QLocale::China,
};

// Account types whose calendars sync with a server of their own.
const std::array<const char*, 5> kSyncableTypes { AccountType::CalDAV, AccountType::ICloud,
    AccountType::Zoho, AccountType::Google, AccountType::Microsoft };

// Turns "agenda" and "list" into "week" and passes any other text through unchecked. Both
// restoring and setting the mode go through here, so m_viewMode holds neither of the two names.
// Mapping twice, as setViewModeAndDate() does, changes nothing, since "week" maps to itself.
QString viewModeFor(const QString& mode)
{
    if (mode == QLatin1String("agenda") || mode == QLatin1String("list"))
        return kDefaultViewMode;
    return mode;
}

// The variable's bytes as UTF-8 when set and not empty, else the built-in value.
QString overridden(const char* variable, const QString& builtIn)
{
    const QByteArray value = qgetenv(variable);
    return value.isEmpty() ? builtIn : QString::fromUtf8(value);
}

// The environment is read when createServices() runs, so a changed variable takes effect at the
// next start. The token store id is the same one that AccountSecrets opens its store with.
OrvoAccount::ClientConfig accountClientConfig()
{
    const QString domain = QString::fromLatin1(BuildConfig::kOrganizationDomain);
    OrvoAccount::ClientConfig config;
    config.authServiceUrl
        = overridden("AUTH_API_URL", QStringLiteral("https://auth.%1/v1").arg(domain));
    config.realm = overridden("AUTH_REALM_SLUG", kRealm);
    config.accountApiUrl
        = overridden("ACCOUNT_API_URL", QStringLiteral("https://api.%1/account/v1").arg(domain));
    config.clientId
        = overridden("AUTH_CLIENT_ID", QString::fromLatin1(BuildConfig::kAccountClientId));
    config.tokenStoreAppId = Platform::tokenStoreAppId();
    config.appName = kAppName;
    config.appVersion = QCoreApplication::applicationVersion();
    config.accountPortalUrl
        = overridden("ACCOUNT_PORTAL_URL", QStringLiteral("https://account.%1").arg(domain));
    return config;
}

// The address of the calendar sync, separate from accountApiUrl. createServices() sets it on the
// client's ApiClient, which the config sync, the calendar list pull and the reconciler share.
QString syncApiUrl()
{
    return overridden("SYNC_API_URL",
        QStringLiteral("https://api.%1/calendar/v1")
            .arg(QString::fromLatin1(BuildConfig::kOrganizationDomain)));
}

} // namespace

AppState::AppState(QObject* parent) : StateHub(parent)
{ }

AppState::~AppState() = default;

// Returns false before any repository exists when the database cannot be opened or migrated. On
// success the signals come in a fixed order: viewStateRestored once the view is known, before
// theme and services exist, and databaseReady last, when seeding and repairs are through.
bool AppState::initialize()
{
    const QString path = Platform::databasePath();
    qInfo().noquote() << "Opening database at:" << path;
    bool ready = false;
    if (std::unique_ptr<Database> ahead = DatabaseOpenAhead::take(path, &ready)) {
        // Ownership passes from the unique_ptr to this object as Qt parent; keeping both would
        // delete the database twice. In this branch `ready` is whatever take() reported, and
        // nothing is opened or migrated again.
        m_database = ahead.release();
        m_database->setParent(this);
    } else {
        m_database = new Database(this);
        ready = m_database->open(path) && m_database->runMigrations();
    }
    if (!ready)
        return false;
    // The desktop's portal answers while the repositories are made: the bus
    // connection is ready by now (see SessionBusWarmUp).
    auto* desktopScheme = new DesktopColorScheme(this);

    m_preferences = new PreferencesRepository(m_database, this);
    connect(m_preferences, &PreferencesRepository::changed, this, &AppState::onPreferenceChanged);
    m_accounts = new AccountRepository(m_database, this);
    m_calendars = new CalendarRepository(m_database, this);
    m_events = new EventRepository(m_database, this);
    // The first page's read starts at once when the window asks for it; a
    // store this start made has no event to read ahead.
    if (!m_database->isNewFile())
        m_events->prepareViewsPrefetch();
    m_tasks = new TaskRepository(m_database, this);

    // A burst of changes asks for one sync, 2 s after its last change, when
    // rows are still waiting for a push.
    m_pendingSyncTimer = new QTimer(this);
    m_pendingSyncTimer->setSingleShot(true);
    m_pendingSyncTimer->setInterval(kPendingSyncDelayMs);
    connect(m_pendingSyncTimer, &QTimer::timeout, this, &AppState::checkPendingSync);
    // start() on a running timer begins the wait anew: changes at 0 s and 1.5 s lead to a single
    // check at 3.5 s.
    connect(m_events, &EventRepository::eventsChanged, m_pendingSyncTimer,
        [this] { m_pendingSyncTimer->start(); });
    connect(m_tasks, &TaskRepository::tasksChanged, m_pendingSyncTimer,
        [this] { m_pendingSyncTimer->start(); });

    m_views = new ViewRepository(m_database, this);
    m_filterRules = new FilterRuleRepository(m_database, this);
    m_templates = new TemplateRepository(m_database, this);
    // Needs m_preferences and m_views, so it stays below both. It must also precede the signal,
    // whose receivers can then read the restored values.
    restoreViewState();
    Q_EMIT viewStateRestored();

    m_theme = new ThemeManager(m_preferences, desktopScheme, this);
    m_theme->applyStoredMode();
    m_theme->applyStoredFontScale();
    m_undoStack = new UndoStack(this);

    createServices();

    // The services must exist by now: the signed-in chain uses m_configSync and the client's API,
    // and the client's signals were connected in createServices() before this call could change
    // the sign-in state.
    m_orvoAccount->initialize();
    const bool signedIn = m_orvoAccount->isAuthenticated();
    qInfo().noquote() << "[AppState] post-initialize isAuthenticated=" << signedIn;
    if (signedIn)
        runSignedInChain();
    runStartRepairs(signedIn);
    Q_EMIT databaseReady();
    return true;
}

// What every start checks and mends is mended again by the next start should
// a power cut lose it, so these writes need not wait for the disk (a first
// start makes five of them).
void AppState::runStartRepairs(bool signedIn)
{
    // Lives until the function returns and so covers both the branch for a new store and the
    // checks for an existing one.
    const RelaxedSync relaxed(m_database->db());
    // A store this start made holds no account, calendar or sample data: the
    // checks below would read every table to find nothing, so it gets the
    // device's calendar at once and the one-time repairs are marked as done,
    // as those checks leave such a store.
    if (m_database->isNewFile()) {
        // When signed in, nothing is seeded here and kRenamedFlag stays unset, because there may
        // be no local account yet. That matches renameOrvessaAccount(), which also leaves the flag
        // alone until it finds the account.
        const bool seeded = !signedIn && seedLocalCalendar(true, true, true);
        m_preferences->setBool(kSyncEnabledFlag, true);
        if (seeded)
            m_preferences->setBool(kRenamedFlag, true);
        return;
    }
    // With a sign-in, seeding is left to runSignedInChain(), which waits for the cloud's calendar
    // list. Seeding earlier could add a second calendar beside one that is about to arrive.
    if (!signedIn)
        seedDefaultCalendarIfMissing();
    excludeSampleDataFromSync();
    enableSyncOnLegacyOrvessaCalendars();
    renameOrvessaAccount();
}

// The order matters in places: m_orvoAccount comes before m_configSync, which takes its API
// client, and the auth signals are connected before initialize() starts the client. The cycle gate
// is a lambda, so the user is compared anew whenever it is asked and not once at creation.
void AppState::createServices()
{
    m_weather = new Weather::Service(this, this);
    m_conflicts = new Sync::ConflictResolutionService(this, this);
    m_invitations = new Invitations::Service(this, this);

    ProviderConfigs::install();
    m_orvoAccount = new OrvoAccount::Client(accountClientConfig(), this);
    m_orvoAccount->api()->setBaseUrl(QUrl(syncApiUrl(), QUrl::TolerantMode));

    m_configSync = new Orvessa::ConfigSyncService(this, m_orvoAccount->api(), this);
    // Another user's account gets none of this folder's configuration either.
    m_configSync->setCycleGate([this] { return !cloudUserMismatch(); });
    connect(m_filterRules, &FilterRuleRepository::filterRulesChanged, m_configSync,
        &Orvessa::ConfigSyncService::syncOnMutation);
    connect(
        m_orvoAccount, &OrvoAccount::Client::authStateChanged, this, &AppState::onAuthStateChanged);
    OrvoAccount::AuthClient* auth = m_orvoAccount->auth();
    connect(auth, &OrvoAccount::AuthClient::sessionExpired, this,
        [this] { markCloudSignInLapsed(true); });
    connect(auth, &OrvoAccount::AuthClient::loginSucceeded, this,
        [this] { markCloudSignInLapsed(false); });
}

// Writes the members directly instead of calling the setters, so restoring adds no history entry,
// emits no change signal and stores nothing back.
void AppState::restoreViewState()
{
    const QString storedView
        = m_preferences->get(kActiveViewKey, QLatin1String(ViewDefaults::AllCalendarsId));
    // A View deleted here but not yet pushed is still stored; it is no choice.
    const auto view = m_views->getById(storedView);
    if (view && !view->deleted_at) {
        m_activeViewId = storedView;
    } else {
        const QList<ViewDef> views = m_views->getAll();
        // Falls back to the first View, or to an empty id when there is none. The stored
        // preference is left as it was until setActiveViewId() replaces it.
        m_activeViewId = views.isEmpty() ? QString() : views.first().id;
    }
    m_currentDate = Clock::today();
    m_viewMode = viewModeFor(m_preferences->get(kViewModeKey, kDefaultViewMode));
    // Stored numbers are not taken on trust: an hour height of 500 becomes 200 and a week horizon
    // of 1 becomes 2.
    m_hourHeight = std::clamp(
        m_preferences->getInt(kHourHeightKey, kDefaultHourHeight), kMinHourHeight, kMaxHourHeight);
    m_weekHorizon = std::clamp(m_preferences->getInt(kWeekHorizonKey, kDefaultWeekHorizon),
        kMinWeekHorizon, kMaxWeekHorizon);
}

// Turns changes of stored preferences into signals with ready values. The first day is worked out
// again through firstDayOfWeek(), so a stored value outside the weekdays yields the locale's day.
// Either workday key sends both hours, so that receivers need not look up the other one.
void AppState::onPreferenceChanged(const QString& key)
{
    if (key == kWeekStartKey) {
        Q_EMIT firstDayOfWeekChanged(firstDayOfWeek());
    } else if (key == kWorkdayStartKey || key == kWorkdayEndKey) {
        Q_EMIT workdayHoursChanged(m_preferences->getInt(kWorkdayStartKey, kDefaultWorkdayStart),
            m_preferences->getInt(kWorkdayEndKey, kDefaultWorkdayEnd));
    }
}

// Only SignedIn starts the chain; each other state stops the automatic config sync.
// cloudUserChanged goes out in both cases and comes last, after the chain has had the chance to
// record the user.
void AppState::onAuthStateChanged(OrvoAccount::AuthState state)
{
    qInfo().noquote() << "[AppState] authStateChanged →" << int(state);
    if (state == OrvoAccount::AuthState::SignedIn)
        runSignedInChain();
    else
        m_configSync->stopAutoSync();
    Q_EMIT cloudUserChanged();
}

QString AppState::cloudSyncedUser() const
{
    return m_preferences->get(kCloudUserKey, QString());
}

// True only when both names are known and differ. A first sign-in, with no recorded user, is
// therefore no mismatch, and neither is being signed out. For that reason false does not mean that
// syncing is allowed: ask cloudSyncAllowed() for that.
bool AppState::cloudUserMismatch() const
{
    if (!m_orvoAccount || !m_orvoAccount->isAuthenticated())
        return false;
    const QString signedIn = m_orvoAccount->auth()->accountName();
    const QString synced = cloudSyncedUser();
    // E-mail addresses: letter case aside.
    return !signedIn.isEmpty() && !synced.isEmpty()
        && signedIn.compare(synced, Qt::CaseInsensitive) != 0;
}

bool AppState::cloudSyncAllowed() const
{
    return m_orvoAccount && m_orvoAccount->isAuthenticated() && !cloudUserMismatch();
}

// cloudSyncAllowed() has already ruled out a different recorded user, so in effect this writes
// only when none is recorded. Replacing one user by another is left to confirmCloudUser().
void AppState::rememberCloudUser()
{
    if (!cloudSyncAllowed())
        return;
    const QString signedIn = m_orvoAccount->auth()->accountName();
    if (!signedIn.isEmpty() && signedIn.compare(cloudSyncedUser(), Qt::CaseInsensitive) != 0)
        m_preferences->set(kCloudUserKey, signedIn);
}

// The user's consent to sync this device's calendars with another cloud user. Does nothing unless
// such a mismatch exists, so a repeated call does not start the chain twice.
void AppState::confirmCloudUser()
{
    if (!m_orvoAccount || !m_orvoAccount->isAuthenticated())
        return;
    const QString signedIn = m_orvoAccount->auth()->accountName();
    if (signedIn.isEmpty() || !cloudUserMismatch())
        return;
    qInfo().noquote() << "[AppState] this device's calendars now sync with the signed-in user";
    // Has to be stored before the chain runs: runSignedInChain() checks for a mismatch first and
    // would return at once with the old name still recorded.
    m_preferences->set(kCloudUserKey, signedIn);
    Q_EMIT cloudUserChanged();
    runSignedInChain();
}

// A current sign-in outweighs marks still left on accounts. Otherwise one enabled, synced Orvessa
// account bearing the exact text of kSignInRequired is enough; other sync errors do not count.
bool AppState::cloudSignInLapsed() const
{
    if (m_orvoAccount && m_orvoAccount->isAuthenticated())
        return false;
    const QList<Account> accounts = m_accounts->getAll();
    return std::any_of(accounts.cbegin(), accounts.cend(), [](const Account& account) {
        return account.enabled && !account.exclude_from_sync
            && account.type == QLatin1String(AccountType::Orvessa)
            && account.last_sync_error == kSignInRequired;
    });
}

void AppState::markCloudSignInLapsed(bool lapsed)
{
    for (Account account : m_accounts->getAll()) {
        if (account.type != QLatin1String(AccountType::Orvessa) || account.exclude_from_sync)
            continue;
        // Skips accounts that already are as asked. Clearing with an error such as "timeout"
        // compares false with false and skips, so errors of another kind survive; setting the
        // mark, however, replaces such an error.
        if (lapsed == (account.last_sync_error == kSignInRequired))
            continue;
        account.last_sync_error = lapsed ? kSignInRequired : QString();
        m_accounts->update(account, UpdatedAt::Kept);
    }
}

// What follows a sign-in, in order: record the user, start the config sync, pull the calendar
// list, seed a calendar if none came, reconcile, and then ask for a sync or for the user's
// decision. The steps after the pull run later, from signals, so the function returns before they
// are done.
void AppState::runSignedInChain()
{
    // Another user's account gets nothing of this folder before the user says so.
    if (cloudUserMismatch()) {
        qInfo().noquote() << "[AppState] signed in as another user than this device synced "
                             "with; cloud sync waits for the user's confirmation";
        return;
    }
    // Comes after the mismatch check and before any syncing, so that the next sign-in can be
    // compared with the user whose cloud this device starts to sync with.
    rememberCloudUser();
    qInfo().noquote() << "[AppState] onAuthenticated firing — kicking ConfigSync";
    m_configSync->startAutoSync();
    m_configSync->syncNow();

    OrvoAccount::ApiClient* api = m_orvoAccount->api();
    auto* client = new Orvessa::SyncClient(this, api, this);
    connect(
        client, &Orvessa::SyncClient::calendarListPulled, this,
        [this, client] {
            client->deleteLater();
            // Runs after the pull on purpose: a calendar of the cloud account that has just
            // arrived makes this return without seeding a duplicate.
            seedDefaultCalendarIfMissing();
            runReconciler(
                true, [](Orvessa::CalendarReconciler* reconciler) { reconciler->reconcile(); });
        },
        Qt::SingleShotConnection);
    client->pullCalendarList();
}

// Makes a reconciler for one run, connects to its end and only then calls `start`, so that a run
// that finishes at once is still noticed. `mayAsk` decides whether matches found are put to the
// user or dropped in favour of going straight on to the sync.
void AppState::runReconciler(bool mayAsk, std::function<void(Orvessa::CalendarReconciler*)> start)
{
    auto* reconciler = new Orvessa::CalendarReconciler(this, m_orvoAccount->api(), this);
    connect(
        reconciler, &Orvessa::CalendarReconciler::finished, this,
        [this, reconciler, mayAsk] {
            // deleteLater() only takes effect back in the event loop, so reading matches() just
            // below is still valid.
            reconciler->deleteLater();
            m_calendarMatches
                = mayAsk ? reconciler->matches() : QList<Orvessa::CalendarReconciler::Match>();
            if (m_calendarMatches.isEmpty())
                Q_EMIT syncNowRequested();
            else
                Q_EMIT calendarMatchesFound();
        },
        Qt::SingleShotConnection);
    start(reconciler);
}

// Takes the user's answers to calendarMatchesFound. The pending matches are cleared in each case.
// With no decisions, or when the sign-in has ended or changed user in the meantime, it skips the
// reconciler and asks for a sync alone.
void AppState::resolveCalendarMatches(const QList<Orvessa::CalendarReconciler::Decision>& decisions)
{
    m_calendarMatches.clear();
    if (decisions.isEmpty() || !cloudSyncAllowed()) {
        Q_EMIT syncNowRequested();
        return;
    }
    // What is left undecided (a merge the cloud refused) is asked after the
    // next sign-in.
    runReconciler(false,
        [decisions](Orvessa::CalendarReconciler* reconciler) { reconciler->resolve(decisions); });
}

// The change signals alone do not say whether anything needs pushing. Checking for pending rows
// keeps changes that leave none, such as rows already synced, from requesting another sync.
void AppState::checkPendingSync()
{
    if (m_events->hasPending() || m_tasks->hasPending())
        Q_EMIT syncNowRequested();
}

// Needs no flag of its own: once the account is excluded, or when it does not exist, each later
// start returns at the first check.
void AppState::excludeSampleDataFromSync()
{
    auto account = m_accounts->getById(QLatin1String(LocalDefaults::SampleAccountId));
    if (!account || account->exclude_from_sync)
        return;
    account->exclude_from_sync = true;
    account->updated_at = Clock::now().toUTC();
    if (m_accounts->update(*account))
        qInfo().noquote() << "[AppState] excluded Sample Data from sync";
}

// Runs once per store. Without the flag, a calendar whose sync the user turns off later would be
// switched on again at the next start.
void AppState::enableSyncOnLegacyOrvessaCalendars()
{
    if (m_preferences->getBool(kSyncEnabledFlag, false))
        return;
    int enabled = 0;
    const QList<Calendar> calendars = m_calendars->getAll();
    for (Calendar calendar : calendars) {
        // Leaves out calendars shared by others and read-only ones, and below those whose account
        // is missing, of another type or excluded from sync. Excluding the sample account runs
        // before this, so its calendars are already passed over.
        if (calendar.sync_enabled || calendar.shared_with_me || calendar.is_read_only)
            continue;
        const auto account = m_accounts->getById(calendar.account_id);
        if (!account || account->type != QLatin1String(AccountType::Orvessa)
            || account->exclude_from_sync)
            continue;
        calendar.sync_enabled = true;
        calendar.updated_at = Clock::now().toUTC();
        if (m_calendars->update(calendar))
            ++enabled;
    }
    if (enabled > 0)
        qInfo().noquote() << "[AppState] enabled Orvessa sync on" << enabled
                          << "existing calendar(s)";
    m_preferences->setBool(kSyncEnabledFlag, true);
}

void AppState::renameOrvessaAccount()
{
    if (m_preferences->getBool(kRenamedFlag, false))
        return;
    auto account = m_accounts->getById(QLatin1String(LocalDefaults::LocalAccountId));
    if (!account)
        return; // tried again at the next start
    static const QStringList kOldNames { QStringLiteral("On This Device"),
        QStringLiteral("On this device"), QStringLiteral("Personal") };
    // Compares whole names with exact letter case, so a name the user chose, say "Home", is kept.
    // The flag is set afterwards with or without a rename, and a user who later picks one of the
    // old names keeps it.
    if (account->type == QLatin1String(AccountType::Orvessa) && kOldNames.contains(account->name)) {
        const QString oldName = account->name;
        account->name = kOrvessaName;
        if (m_accounts->update(*account))
            qInfo() << "[AppState] renamed" << oldName << "account to Orvessa";
    }
    m_preferences->setBool(kRenamedFlag, true);
}

// Makes sure the device has a calendar to write to, with as little change as possible. It returns
// when both local rows exist, revives a deleted Personal calendar, stops if an Orvessa account has
// some calendar, and otherwise adds just what is missing. It can be called at each start and after
// each calendar list pull, since a second call finds the rows in place.
void AppState::seedDefaultCalendarIfMissing()
{
    const QString accountId = QLatin1String(LocalDefaults::LocalAccountId);
    const QString calendarId = QLatin1String(LocalDefaults::PersonalCalendarId);
    const bool hasAccount = m_accounts->getById(accountId).has_value();
    const bool hasCalendar = m_calendars->getById(calendarId).has_value();
    if (hasAccount && hasCalendar)
        return;

    const QList<Calendar> deleted = m_calendars->getDeleted();
    const bool tombstoned = std::any_of(deleted.cbegin(), deleted.cend(),
        [&calendarId](const Calendar& calendar) { return calendar.id == calendarId; });
    // A deleted row still occupies the fixed id, so it is brought back instead of inserting a
    // second one. Nothing further is seeded in this case.
    if (tombstoned) {
        if (m_calendars->restore(calendarId))
            qInfo().noquote() << "[AppState] revived tombstoned Personal calendar: the device had "
                                 "no calendar left to write to";
        return;
    }

    QSet<QString> orvessaAccounts;
    const QList<Account> accounts = m_accounts->getAll();
    for (const Account& account : accounts) {
        if (account.type == QLatin1String(AccountType::Orvessa))
            orvessaAccounts.insert(account.id);
    }
    const QList<Calendar> calendars = m_calendars->getAll();
    bool hasDefault = false;
    for (const Calendar& calendar : calendars) {
        if (orvessaAccounts.contains(calendar.account_id))
            return; // the user already has a calendar of the cloud account
        hasDefault = hasDefault || calendar.is_default;
    }
    // Each argument asks for one missing piece. With only a CalDAV calendar that is already the
    // default, the call becomes (true, true, false): account and calendar are added and the
    // default stays where it is.
    seedLocalCalendar(!hasAccount, !hasCalendar, !hasDefault);
}

// The account and its calendar come together or not at all: an account
// without its calendar would leave the device nothing to write to.
bool AppState::seedLocalCalendar(bool withAccount, bool withCalendar, bool asDefault)
{
    const QString accountId = QLatin1String(LocalDefaults::LocalAccountId);
    // Both inserts belong to this transaction, and only commit() at the end makes them last. The
    // early returns must therefore stay ahead of it, so that a failed calendar insert does not
    // leave the account behind.
    TransactionGuard tx(m_database->db());
    if (!tx.isActive()) {
        qWarning().noquote() << "Failed to seed local account:" << tx.errorText();
        return false;
    }
    const QDateTime now = Clock::now().toUTC();
    if (withAccount) {
        Account account;
        account.id = accountId;
        account.name = kOrvessaName;
        account.type = QLatin1String(AccountType::Orvessa);
        account.enabled = true;
        account.color = kLocalAccountColor;
        account.sync_interval_minutes = 0;
        account.created_at = now;
        account.updated_at = now;
        if (!m_accounts->insert(account)) {
            qWarning().noquote() << "Failed to seed local account";
            return false;
        }
    }
    if (withCalendar) {
        Calendar calendar;
        calendar.id = QLatin1String(LocalDefaults::PersonalCalendarId);
        calendar.account_id = accountId;
        calendar.url = QLatin1String(LocalDefaults::PersonalCalendarUrl);
        calendar.name = kPersonalName;
        calendar.color = kPersonalColor;
        calendar.timezone = QStringLiteral("UTC");
        calendar.is_visible = true;
        calendar.is_read_only = false;
        // The default calendar is one across all accounts: another one stays.
        calendar.is_default = asDefault;
        // On-device calendars hold to-dos and reminders as well as events.
        calendar.supported_components = QStringLiteral("[\"VEVENT\",\"VTODO\"]");
        calendar.sync_enabled = true;
        // Computed from the account type and URL set above, so the URL must be assigned first.
        // Where no key results, the field gets an empty string.
        calendar.canonical_key
            = Orvessa::CalendarKey::compute(QLatin1String(AccountType::Orvessa), calendar.url)
                  .value_or(QString());
        calendar.created_at = now;
        calendar.updated_at = now;
        if (!m_calendars->insert(calendar)) {
            qWarning().noquote() << "Failed to seed Personal calendar";
            return false;
        }
    }
    if (!tx.commit()) {
        qWarning().noquote() << "Failed to seed local account:" << tx.errorText();
        return false;
    }
    return true;
}

// Shared view state

AppState::NavState AppState::navState() const
{
    return { m_viewMode, m_currentDate, m_weekHorizon };
}

// Takes a snapshot of mode, date and week horizon, so setters must call it before they change a
// member. A new step clears the forward list, because going forward would otherwise lead to a
// place that no longer follows the current one. During a replay it does nothing.
void AppState::recordHistory()
{
    if (m_replayingHistory)
        return;
    m_backHistory.append(navState());
    m_forwardHistory.clear();
}

void AppState::setActiveViewId(const QString& id)
{
    if (id == m_activeViewId)
        return;
    m_activeViewId = id;
    if (m_preferences)
        m_preferences->set(kActiveViewKey, id);
    Q_EMIT activeViewChanged(id);
}

void AppState::setSelectedEventId(const QString& id)
{
    if (id == m_selectedEventId)
        return;
    m_selectedEventId = id;
    Q_EMIT selectedEventChanged(id);
}

// An invalid date is ignored, so m_currentDate keeps its last valid value. History is recorded
// first, since it has to hold the date being left.
void AppState::setCurrentDate(QDate date)
{
    if (!date.isValid() || date == m_currentDate)
        return;
    recordHistory();
    m_currentDate = date;
    if (m_preferences)
        m_preferences->set(kViewDateKey, date.toString(Qt::ISODate));
    Q_EMIT currentDateChanged(date);
}

void AppState::setViewMode(const QString& mode)
{
    const QString mapped = viewModeFor(mode);
    if (mapped == m_viewMode)
        return;
    recordHistory();
    m_viewMode = mapped;
    if (m_preferences)
        m_preferences->set(kViewModeKey, mapped);
    Q_EMIT viewModeChanged(mapped);
}

// Changes mode and date as one history step. From week on the 1st to month on the 9th, calling the
// two setters separately would need two steps back; here a single one returns to both old values.
// An invalid date changes the mode alone.
void AppState::setViewModeAndDate(const QString& mode, QDate date)
{
    const QString mapped = viewModeFor(mode);
    const bool modeChanges = mapped != m_viewMode;
    const bool dateChanges = date.isValid() && date != m_currentDate;
    if (!modeChanges && !dateChanges)
        return;
    recordHistory();
    // Set after the one entry was recorded, so the setters below still store and emit but add no
    // entries. Receivers hear of the date first and see the old mode at that moment.
    m_replayingHistory = true;
    if (dateChanges)
        setCurrentDate(date);
    if (modeChanges)
        setViewMode(mapped);
    m_replayingHistory = false;
}

// Moves one entry from one list to the other and applies it. Back and forward are the same
// operation with the lists swapped: with A in the back list and B on screen, going back shows A
// and puts B in the forward list. An empty list leaves things as they are.
void AppState::stepHistory(QList<NavState>& from, QList<NavState>& to)
{
    if (from.isEmpty())
        return;
    const NavState target = from.takeLast();
    // The present state must be saved before the setters below overwrite it.
    to.append(navState());
    // Without this the setters would call recordHistory(), which appends to the back list and
    // clears the forward list in the middle of the step.
    m_replayingHistory = true;
    if (target.viewMode != m_viewMode)
        setViewMode(target.viewMode);
    if (target.date.isValid() && target.date != m_currentDate)
        setCurrentDate(target.date);
    if (target.weekHorizon != m_weekHorizon)
        setWeekHorizon(target.weekHorizon);
    m_replayingHistory = false;
}

void AppState::navigateBack()
{
    stepHistory(m_backHistory, m_forwardHistory);
}

void AppState::navigateForward()
{
    stepHistory(m_forwardHistory, m_backHistory);
}

// Clamps before comparing: 30 becomes 21, and when 21 is already set there is no history entry, no
// write and no signal.
void AppState::setWeekHorizon(int days)
{
    const int clamped = std::clamp(days, kMinWeekHorizon, kMaxWeekHorizon);
    if (clamped == m_weekHorizon)
        return;
    recordHistory();
    m_weekHorizon = clamped;
    if (m_preferences)
        m_preferences->setInt(kWeekHorizonKey, clamped);
    Q_EMIT weekHorizonChanged(clamped);
}

// Unlike the week horizon, the hour height is no part of the history: zooming is not undone by
// going back.
void AppState::setHourHeight(int pixels)
{
    const int clamped = std::clamp(pixels, kMinHourHeight, kMaxHourHeight);
    if (clamped == m_hourHeight)
        return;
    m_hourHeight = clamped;
    if (m_preferences)
        m_preferences->setInt(kHourHeightKey, clamped);
    Q_EMIT hourHeightChanged(clamped);
}

void AppState::setFilterHiddenCount(int count)
{
    if (count == m_filterHiddenCount)
        return;
    m_filterHiddenCount = count;
    Q_EMIT filterHiddenCountChanged(count);
}

QString AppState::densityFor(const QString& mode) const
{
    if (!m_preferences)
        return kComfortable;
    return m_preferences->get(kDensityKeyPrefix + mode, kComfortable);
}

// Anything other than "compact" is stored as "comfortable". As densityFor() returns "comfortable"
// for a mode without an entry, choosing it there writes nothing and emits nothing.
void AppState::setDensityFor(const QString& mode, const QString& density)
{
    if (!m_preferences)
        return;
    const QString normalised = density == kCompact ? kCompact : kComfortable;
    if (normalised == densityFor(mode))
        return;
    m_preferences->set(kDensityKeyPrefix + mode, normalised);
    Q_EMIT densityChanged(mode, normalised);
}

bool AppState::isCompact(const QString& mode) const
{
    return densityFor(mode) == kCompact;
}

// The user's choice wins and may be any day. Only without one does the system's territory decide,
// and then between Sunday and Monday.
Qt::DayOfWeek AppState::firstDayOfWeek() const
{
    if (m_preferences) {
        // Qt counts Monday as 1 to Sunday as 7, so the default of 0 falls outside the range and
        // means that no choice is stored.
        const int stored = m_preferences->getInt(kWeekStartKey, 0);
        if (stored >= Qt::Monday && stored <= Qt::Sunday)
            return Qt::DayOfWeek(stored);
    }
    const QLocale::Territory territory = QLocale::system().territory();
    const bool sunday
        = std::find(kSundayStart.cbegin(), kSundayStart.cend(), territory) != kSundayStart.cend();
    return sunday ? Qt::Sunday : Qt::Monday;
}

// Sync state

void AppState::syncOpBegan()
{
    // Overlapping operations form one batch. Only the step from 0 to 1 announces busy and forgets
    // the failure of the previous batch; a second operation just raises the count. Each call needs
    // a matching syncOpEnded(), or the busy state never ends.
    if (++m_runningSyncOps == 1) {
        m_batchFailed = false;
        Q_EMIT syncBusyChanged(true);
    }
}

void AppState::syncOpEnded(bool failed)
{
    // An end without a beginning is ignored, which keeps the count from going below zero and the
    // next batch from starting without its signal.
    if (m_runningSyncOps < 1)
        return;
    // One failure marks the whole batch: if the first of two operations fails and the second
    // succeeds, the batch still ends as failed.
    if (failed)
        m_batchFailed = true;
    if (--m_runningSyncOps > 0)
        return;
    // Settled before syncBusyChanged(false) goes out, so whoever reacts to the end of the batch
    // already reads its final result. The signal is sent only when the result differs from the
    // last batch's.
    if (m_lastSyncErrored != m_batchFailed) {
        m_lastSyncErrored = m_batchFailed;
        Q_EMIT lastSyncErroredChanged(m_lastSyncErrored);
    }
    // The stored message and calendar outlive a failed batch and go only with a batch that had no
    // failure.
    if (!m_batchFailed) {
        m_lastSyncErrorMessage.clear();
        m_lastSyncErrorCalendar.clear();
    }
    Q_EMIT syncBusyChanged(false);
}

// Keeps just the latest error, so a second one in the same batch replaces the first. It does not
// mark the batch as failed; that takes syncOpEnded(true).
void AppState::recordSyncError(const QString& calendarId, const QString& message)
{
    m_lastSyncErrorCalendar = calendarId;
    m_lastSyncErrorMessage = message;
}

// Collects the calendars whose account type is in kSyncableTypes, which leaves out Orvessa
// accounts. Only the type counts here: disabled accounts and calendars with sync turned off are
// included, so callers must filter those themselves.
QSet<QString> AppState::syncableCalendarIds() const
{
    if (!m_accounts || !m_calendars)
        return {};
    // Both stamps are taken before the tables are read. Should a write come in between, the cached
    // set carries the older stamp, and the next call reads again instead of returning outdated
    // ids.
    const std::optional<TableWrites::Stamp> accountsStamp
        = TableWrites::stamp(m_database, TableWrites::Table::Accounts);
    const std::optional<TableWrites::Stamp> calendarsStamp
        = TableWrites::stamp(m_database, TableWrites::Table::Calendars);
    // The cached set serves only while both tables bear the stamps it was built with; a change to
    // either one is enough to rebuild it.
    if (m_syncable && accountsStamp && calendarsStamp && m_syncable->accounts == *accountsStamp
        && m_syncable->calendars == *calendarsStamp)
        return m_syncable->ids;
    QSet<QString> accountIds;
    const QList<Account> accounts = m_accounts->getAll();
    for (const Account& account : accounts) {
        const bool syncable = std::any_of(kSyncableTypes.cbegin(), kSyncableTypes.cend(),
            [&account](const char* type) { return account.type == QLatin1String(type); });
        if (syncable)
            accountIds.insert(account.id);
    }
    QSet<QString> calendarIds;
    const QList<Calendar> calendars = m_calendars->getAll();
    for (const Calendar& calendar : calendars) {
        if (accountIds.contains(calendar.account_id))
            calendarIds.insert(calendar.id);
    }
    // The old set is dropped first, so when a stamp is unavailable nothing is cached and the next
    // call reads the tables again.
    m_syncable.reset();
    if (accountsStamp && calendarsStamp)
        m_syncable = SyncableIds { *accountsStamp, *calendarsStamp, calendarIds };
    return calendarIds;
}
