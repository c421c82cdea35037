/*
 * Lists the stored accounts with their calendars and carries out what the user picks on a row or
 * in the add menu. The repositories are the source of truth: handlers take ids, read the record
 * again and write changes back, and change signals restart a zero-interval timer that rebuilds the
 * whole list. Provider sign-ins run asynchronously from OAuth through calendar listing to the
 * import, which stores tokens before the account row and the row before its calendars. Removing a
 * calendar takes one of three paths, depending on whether it lives in the cloud, on a CalDAV
 * server or just on this device. Callbacks for network work are mostly bound to the dialog, which
 * also parents the helper objects and keeps count of the wait cursors it has set.
 */
#include "ui/sources/ManageSourcesDialog.h"

#include "app/AccountSecrets.h"
#include "app/AppState.h"
#include "app/MainWindowBase.h"
#include "app/Platform.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "platform/orvoaccount/ShareMembersDialog.h"
#include "platform/orvoaccount/TokenStore.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/TaskRepository.h"
#include "storage/TransactionGuard.h"
#include "sync/caldav/AccountClient.h"
#include "sync/caldav/CalDavClient.h"
#include "sync/caldav/CalDavDiscovery.h"
#include "sync/caldav/CalDavRediscover.h"
#include "sync/cloud/CalendarUpgradeService.h"
#include "sync/cloud/SharingBackend.h"
#include "sync/cloud/SyncClient.h"
#include "sync/google/AuthService.h"
#include "sync/google/CalendarClient.h"
#include "sync/microsoft/AuthService.h"
#include "sync/microsoft/CalendarClient.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"
#include "ui/common/PlainMessage.h"
#include "ui/sources/AccountFormDialog.h"
#include "ui/sources/AccountRow.h"
#include "ui/sources/CalDavConnectionDialog.h"
#include "ui/sources/CalendarDeleteConfirm.h"
#include "ui/sources/CalendarFormDialog.h"
#include "ui/sources/CalendarRow.h"
#include "ui/sources/HolidayPickerDialog.h"
#include "ui/sources/OAuthProgressDialog.h"
#include "ui/sources/ProviderImport.h"
#include "ui/sources/SourceRowParts.h"
#include "ui/sources/WebcalSubscriptionDialog.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

using namespace SourceRowParts;

namespace {

constexpr int kMinWidth = 720;
constexpr int kStartWidth = 820;
constexpr int kStartHeight = 560;
constexpr int kAddGlyphSize = 16;
constexpr int kDoneMinWidth = 80;
// Compared literally with an account's stored last_sync_error in needsSignIn, so it must not go
// through tr(): a translated text would no longer match.
const QLatin1String kSignInRequired("Sign in required");
// A calendar whose URL starts with this can be shared at once and is announced as a cloud
// deletion. Without it, shareCalendar runs an upgrade first.
const QLatin1String kCloudUrlPrefix("orvessa://");

// What the Google and Microsoft flows say and store, in each provider's words.
struct ProviderTexts
{
    // Besides the wording, this flag picks the service, client and token-clearing classes in the
    // connect, list and import steps.
    bool google = false;
    QString name;
    // Stored just when an account row is created; signing in again leaves the colour of an
    // existing account as it is.
    QString color;
    QString unnamed; // a new account's name when the sign-in gave none
    QString signInFailed;
    QString importing;
    QString importFailed;
    QString noCalendars;
    QString notSaved;
};

// Every type other than Google gets the Microsoft texts, so callers have to pass one of these two.
// As a free function it calls ManageSourcesDialog::tr explicitly, which keeps the strings in the
// dialog's translation context.
ProviderTexts providerTexts(const QString& type)
{
    ProviderTexts texts;
    if (type == QLatin1String(AccountType::Google)) {
        texts.google = true;
        texts.name = ManageSourcesDialog::tr("Google");
        texts.color = QStringLiteral("#EA4335");
        texts.signInFailed = ManageSourcesDialog::tr("Google sign-in failed");
        texts.importing = ManageSourcesDialog::tr("Importing calendars from Google…");
        texts.importFailed = ManageSourcesDialog::tr("Google import failed");
        texts.noCalendars = ManageSourcesDialog::tr("Google reports no calendars on this account.");
        texts.notSaved = ManageSourcesDialog::tr("Could not save the Google account row.");
        return texts;
    }
    texts.name = ManageSourcesDialog::tr("Microsoft");
    texts.color = QStringLiteral("#0078D4");
    texts.unnamed = ManageSourcesDialog::tr("Microsoft Account");
    texts.signInFailed = ManageSourcesDialog::tr("Microsoft sign-in failed");
    texts.importing = ManageSourcesDialog::tr("Importing calendars from Microsoft…");
    texts.importFailed = ManageSourcesDialog::tr("Microsoft import failed");
    texts.noCalendars = ManageSourcesDialog::tr("Microsoft reports no calendars on this account.");
    texts.notSaved = ManageSourcesDialog::tr("Could not save the Microsoft account row.");
    return texts;
}

// Lists the calendars with `client`, which is deleted once it has answered.
template<typename Calendar, typename Client>
void listWith(Client* client, QObject* context, const QString& accessToken,
    std::function<void(const QString&)> failed,
    std::function<void(const QList<ProviderImport::ProviderCalendar>&)> listed)
{
    // The token has to be set before listCalendars, which starts the request. Both connections use
    // `context` as receiver, so once that object is destroyed neither callback runs any more. The
    // callbacks are captured by value because this function returns before the answer comes.
    client->setAccessToken(accessToken);
    QObject::connect(
        client, &Client::requestFailed, context, [client, failed](const QString& reason) {
            client->deleteLater();
            failed(reason);
        });
    QObject::connect(client, &Client::calendarsListed, context,
        [client, listed](const QList<Calendar>& calendars) {
            client->deleteLater();
            // Each provider has its own calendar type; converting here lets the import work on one
            // common type. The caller names Calendar explicitly, while Client is deduced from the
            // pointer.
            listed(ProviderImport::from(calendars));
        });
    client->listCalendars();
}

// Formats a colour for style sheets as lower-case #rrggbb; QColor(234, 67, 53) gives "#ea4335".
// HexRgb drops the alpha channel, so a translucent colour comes out opaque.
QString hex(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

// Exact, case-sensitive match; an empty list gives false.
bool isOneOf(const QString& type, std::initializer_list<const char*> types)
{
    for (const char* candidate : types) {
        if (type == QLatin1String(candidate))
            return true;
    }
    return false;
}

// Accounts whose secrets live in the secret store.
bool holdsSecrets(const QString& type)
{
    // For a type not listed here removeAccount skips the secret store, so a new type that stores a
    // password or tokens has to be added.
    return isOneOf(type,
        { AccountType::CalDAV, AccountType::ICloud, AccountType::Zoho, AccountType::Google,
            AccountType::Microsoft });
}

// Calendars the next cloud pass deletes from the cloud.
bool isCloudCalendar(const Calendar& calendar, const std::optional<Account>& account)
{
    // A missing account, an account excluded from sync and a calendar that someone else shared
    // with this user all give false. removeCalendar then does not mark the calendar for the cloud
    // pass to delete.
    return account && account->type == QLatin1String(AccountType::Orvessa)
        && !account->exclude_from_sync && !calendar.shared_with_me;
}

// Counts in SQL instead of loading the events, as just the number is needed for the delete
// confirmation. A failed query counts as 0, so the confirmation still appears.
int storedEventCount(AppState* state, const QString& calendarId)
{
    QSqlQuery query(state->database()->db());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM events WHERE calendar_id = ?"));
    query.addBindValue(calendarId);
    if (!query.exec() || !query.next())
        return 0;
    return query.value(0).toInt();
}

} // namespace

// The order matters: buildLayout creates the list that refresh fills, and refresh stops the timer,
// so both must exist before the first refresh. That first call is direct, so the dialog opens with
// its rows in place.
ManageSourcesDialog::ManageSourcesDialog(
    AppState* state, MainWindowBase* mainWindow, QWidget* parent)
    : QDialog(parent), m_state(state), m_mainWindow(mainWindow)
{
    setWindowTitle(tr("Calendar Accounts"));
    setModal(true);
    buildLayout();

    // Removing an account announces each of its calendars and the account:
    // one rebuild covers them all.
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    // Zero means the timeout comes once control is back in the event loop. Starting a timer that
    // is already pending just restarts it, so a burst of signals still ends in a single timeout.
    m_refreshTimer->setInterval(0);
    connect(m_refreshTimer, &QTimer::timeout, this, &ManageSourcesDialog::refresh);
    // qOverload<> selects the start() without arguments, because QTimer also has an overload that
    // takes an interval.
    connect(m_state->accounts(), &AccountRepository::accountsChanged, m_refreshTimer,
        qOverload<>(&QTimer::start));
    connect(m_state->calendars(), &CalendarRepository::calendarsChanged, m_refreshTimer,
        qOverload<>(&QTimer::start));

    refresh();
    setMinimumWidth(kMinWidth);
    resize(kStartWidth, kStartHeight);
}

// Override cursors are stacked for the whole application. If the dialog goes away during a CalDAV
// refresh, the finish callback never runs, and without this loop the wait cursor would stay on the
// other windows.
ManageSourcesDialog::~ManageSourcesDialog()
{
    for (; m_waitCursors > 0; --m_waitCursors)
        QApplication::restoreOverrideCursor();
}

// Builds the fixed frame of the dialog: the scrolling card, the add button and Done. The account
// rows are not made here; refresh inserts them into m_list.
void ManageSourcesDialog::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(12);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("accountsCard"));
    // The theme colours are read inside the callback, not captured, so each run takes the current
    // ones. The object name in the selector keeps the border off the frames inside the card,
    // QLabel included, since QLabel is a QFrame too.
    PaletteFollower::attach(card, [card] {
        card->setStyleSheet(
            QStringLiteral("QFrame#accountsCard {  background: %1;  border: 1px "
                           "solid %2;  border-radius: %3px;}")
                .arg(hex(Theme::surface()), hex(Theme::border()), QStringLiteral("10")));
    });
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    auto* scroll = new QScrollArea(card);
    scroll->setObjectName(QStringLiteral("accountsScroll"));
    // Lets the list host follow the viewport's width; otherwise the scroll area would leave the
    // host's size alone.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea#accountsScroll { background: transparent; }"));
    m_listHost = new QWidget(scroll);
    m_listHost->setObjectName(QStringLiteral("accountsListHost"));
    m_listHost->setStyleSheet(
        QStringLiteral("QWidget#accountsListHost { background: transparent; }"));
    m_list = new QVBoxLayout(m_listHost);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    // This stretch stays the last item for the life of the dialog and pushes the rows to the top.
    // refresh relies on it: it clears down to one item and inserts each row just before it.
    m_list->addStretch(1);
    scroll->setWidget(m_listHost);
    cardLayout->addWidget(scroll);
    outer->addWidget(card, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    auto* add = new QToolButton(this);
    add->setObjectName(QStringLiteral("addAccount"));
    add->setText(tr("  Add Account"));
    add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button has no action of its own, so a press anywhere on it opens the menu.
    add->setPopupMode(QToolButton::InstantPopup);
    add->setCursor(Qt::PointingHandCursor);
    add->setMenu(buildAddMenu());
    PaletteFollower::attach(add, [add] {
        add->setIcon(Theme::iconFromGlyph(kAddGlyph, kAddGlyphSize, Theme::textPrimary()));
        add->setStyleSheet(
            QStringLiteral("QToolButton {  border: 1px solid %1;  border-radius: "
                           "6px;  padding: 6px 14px;  font-weight: bold;}"
                           "QToolButton:hover { background: %2; border-color: %3; }"
                           "QToolButton::menu-indicator { image: none; width: 0; }")
                .arg(hex(Theme::border()), hex(Theme::surfaceMuted()), hex(Theme::borderStrong())));
    });
    bottom->addWidget(add);
    bottom->addStretch(1);
    auto* done = new QPushButton(tr("Done"), this);
    done->setDefault(true);
    done->setMinimumWidth(kDoneMinWidth);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(done);
    outer->addLayout(bottom, 0);
}

// Builds the menu once, while the dialog is constructed, so whether the provider entries appear is
// settled then.
QMenu* ManageSourcesDialog::buildAddMenu()
{
    auto* menu = new QMenu(this);
    // Each child dialog runs after the menu has closed; what it stores comes
    // back through the repositories' signals.
    const auto entry = [this, menu](const QString& text, auto open) {
        QAction* action = menu->addAction(text);
        // `open` is taken as auto so that each entry can pass its own lambda type. Queued delivery
        // puts the call off to the next turn of the event loop.
        connect(action, &QAction::triggered, this, open, Qt::QueuedConnection);
        return action;
    };
    entry(tr("Local Calendar…"), [this] {
        CalendarFormDialog form(m_state, this);
        form.exec();
    });
    entry(tr("Orvessa…"), [this] { addOrvessaAccount(); });
    // Only builds that carry the provider's OAuth client offer it.
    if (Google::AuthService::isConfigured())
        entry(tr("Google…"), [this] { connectGoogleAccount(QString()); });
    if (Microsoft::AuthService::isConfigured())
        entry(tr("Microsoft…"), [this] { connectMicrosoftAccount(QString()); });
    entry(tr("CalDAV Server…"), [this] {
        CalDavConnectionDialog connection(m_state, this);
        connection.exec();
    });
    entry(tr("Subscription (ICS URL)…"), [this] {
        WebcalSubscriptionDialog subscription(m_state, this);
        subscription.exec();
    });
    entry(tr("Holiday Calendars…"), [this] {
        HolidayPickerDialog holidays(m_state, this);
        holidays.exec();
    });
    return menu;
}

// Creates no account row itself. A user who is already signed in just gets a message that points
// to the calendar rows, and anyone else gets the login window.
void ManageSourcesDialog::addOrvessaAccount()
{
    OrvoAccount::Client* client = m_state->orvoAccount();
    if (!client)
        return;
    if (client->isAuthenticated()) {
        PlainMessage::show(this, QMessageBox::Information, tr("Orvessa account ready"),
            tr("You're signed in to Orvessa. Existing local calendars can be upgraded from each "
               "calendar's row."));
        return;
    }
    client->auth()->showLogin(this);
}

void ManageSourcesDialog::connectGoogleAccount(const QString& accountId)
{
    connectProviderAccount(QLatin1String(AccountType::Google), accountId);
}

void ManageSourcesDialog::connectMicrosoftAccount(const QString& accountId)
{
    connectProviderAccount(QLatin1String(AccountType::Microsoft), accountId);
}

// Passes the id on, so the new tokens go to this very account instead of one found by e-mail.
// Types other than Google and Microsoft are ignored.
void ManageSourcesDialog::reauthenticateAccount(const QString& accountId)
{
    const std::optional<Account> account = m_state->accounts()->getById(accountId);
    if (!account)
        return;
    if (account->type == QLatin1String(AccountType::Google))
        connectGoogleAccount(accountId);
    else if (account->type == QLatin1String(AccountType::Microsoft))
        connectMicrosoftAccount(accountId);
}

// Starts the browser sign-in and returns at once; the outcome arrives through the service's
// signals. boundId is the account to reconnect, or empty when adding one. It is only carried along
// here and first used in importProviderAccount.
void ManageSourcesDialog::connectProviderAccount(const QString& type, const QString& boundId)
{
    const ProviderTexts texts = providerTexts(type);
    // The cast gives both branches of the conditional a common type, since the two service classes
    // are unrelated pointer types apart from their base. Parenting to the dialog cleans the
    // service up if no answer ever comes.
    OAuthService* service = texts.google ? static_cast<OAuthService*>(new Google::AuthService(this))
                                         : new Microsoft::AuthService(this);
    QPointer<OAuthProgressDialog> progress = new OAuthProgressDialog(texts.name, this);
    // The user's own cancel ends the attempt silently in any language.
    auto cancelled = std::make_shared<bool>(false);
    // Both flags are shared pointers because the lambdas that use them outlive this function. This
    // one tells the code after start() whether the failure signal was already delivered during
    // that call.
    auto ended = std::make_shared<bool>(false);
    connect(progress, &QDialog::rejected, service, [service, cancelled] {
        *cancelled = true;
        service->cancel();
    });
    connect(service, &OAuthService::signInFailed, this,
        [this, service, progress, cancelled, ended, texts](const QString& reason) {
            *ended = true;
            service->deleteLater();
            if (progress) {
                // Closing with accept, not reject, is essential: reject would emit rejected, set
                // the cancelled flag just before it is tested below, and so swallow a genuine
                // error message.
                progress->accept();
                progress->deleteLater();
            }
            // The flag covers a cancel made in the progress dialog, whatever language the reason
            // is in. The text test covers a cancel reported by the service itself.
            if (*cancelled || reason.contains(QLatin1String("cancelled"), Qt::CaseInsensitive))
                return;
            PlainMessage::show(this, QMessageBox::Warning, texts.signInFailed, reason);
        });
    connect(service, &OAuthService::signInSucceeded, this,
        [this, type, boundId, service, progress, texts](const OAuthSignInResult& result) {
            service->deleteLater();
            // The progress dialog stays open with a new text while the calendars are listed;
            // listProviderCalendars closes it. The QPointer guards against the dialog having been
            // deleted meanwhile.
            if (progress)
                progress->setStatus(texts.importing);
            listProviderCalendars(type, boundId, result, progress);
        });
    service->start();
    // A sign-in that failed at once has nothing to wait for.
    if (!*ended && progress)
        progress->show();
}

// Second step of the sign-in: fetches the provider's calendar list and hands it to the import.
// Nothing has been stored yet, so a failure here leaves accounts and secrets as they were.
void ManageSourcesDialog::listProviderCalendars(const QString& type, const QString& boundId,
    const OAuthSignInResult& result, QPointer<OAuthProgressDialog> progress)
{
    const ProviderTexts texts = providerTexts(type);
    // Runs before any message box or import, so the progress dialog does not linger behind them.
    // accept avoids the rejected signal, which stands for a cancel by the user.
    const auto closeProgress = [progress] {
        if (progress) {
            progress->accept();
            progress->deleteLater();
        }
    };
    const auto failed = [this, texts, closeProgress](const QString& reason) {
        closeProgress();
        PlainMessage::show(this, QMessageBox::Warning, texts.importFailed, reason);
    };
    // The whole sign-in result is captured, not just the access token, because the import also
    // needs the refresh token, expiry, name and e-mail.
    const auto listed = [this, type, boundId, result, closeProgress](
                            const QList<ProviderImport::ProviderCalendar>& calendars) {
        closeProgress();
        importProviderAccount(type, boundId, result, calendars);
    };
    if (texts.google)
        listWith<Google::DiscoveredCalendar>(
            new Google::CalendarClient(this), this, result.accessToken, failed, listed);
    else
        listWith<Microsoft::DiscoveredCalendar>(
            new Microsoft::CalendarClient(this), this, result.accessToken, failed, listed);
}

// Last step of the sign-in. All the refusals come before the first write: no calendars, a bound
// account that is gone, or a different user. After that the order is tokens, account row,
// calendars.
void ManageSourcesDialog::importProviderAccount(const QString& type, const QString& boundId,
    const OAuthSignInResult& result, const QList<ProviderImport::ProviderCalendar>& calendars)
{
    const ProviderTexts texts = providerTexts(type);
    if (calendars.isEmpty()) {
        PlainMessage::show(this, QMessageBox::Information, tr("No calendars"), texts.noCalendars);
        return;
    }
    // Signing in again: the account of the row, or the one that this e-mail
    // already connects, so that no second copy of its events is made.
    std::optional<Account> account;
    // A bound id that no longer resolves stops the import instead of creating a new account, as
    // the user may have removed the row while the browser was open.
    if (!boundId.isEmpty()) {
        account = m_state->accounts()->getById(boundId);
        if (!account) {
            PlainMessage::show(this, QMessageBox::Critical, tr("Database Error"),
                tr("The account row this sign-in was bound to no longer exists."));
            return;
        }
    } else {
        account = ProviderImport::accountWithEmail(m_state, type, result.email);
    }
    // Another person's tokens would sync this account's calendars.
    if (account && !account->username.isEmpty()
        && account->username.compare(result.email, Qt::CaseInsensitive) != 0) {
        // Reached when the account has a username and the sign-in's e-mail differs by more than
        // letter case. A missing e-mail counts as different, since the user cannot be verified,
        // and gets its own text because there is no second name to show. An account without a
        // username passes and takes over the e-mail below.
        const QString text = result.email.isEmpty()
            ? tr("This account is connected as %1, but the browser's sign-in gave no e-mail "
                 "address. Nothing was changed: sign in as %1 to reconnect it.")
                  .arg(account->username)
            : tr("This account is connected as %1, but the browser signed in as %2. Nothing was "
                 "changed: sign in as %1 to reconnect it, or add %2 as an account of its own.")
                  .arg(account->username, result.email);
        PlainMessage::show(this, QMessageBox::Warning, texts.signInFailed, text);
        return;
    }

    // The tokens first: an account that exists needs them at once.
    const QString accountId
        = account ? account->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString problem = AccountSecrets::storeProviderSignIn(
        type, accountId, { result.accessToken, result.refreshToken, result.expiresAt });
    if (!problem.isEmpty()) {
        PlainMessage::show(this, QMessageBox::Warning, texts.signInFailed, problem);
        return;
    }
    // Forgets the cached answer of needsSignIn. A remembered "no sign-in" would otherwise keep the
    // account marked after its tokens were stored.
    m_signedIn.remove(accountId);

    const QDateTime now = Clock::now();
    if (account) {
        // The account takes the name the provider gives, or else the e-mail; when both are empty
        // the old name stays. This replaces a name the account had before.
        if (!result.name.isEmpty())
            account->name = result.name;
        else if (!result.email.isEmpty())
            account->name = result.email;
        if (!result.email.isEmpty())
            account->username = result.email;
        // Without this, a stored "Sign in required" would make needsSignIn return true before it
        // even looks at the new tokens.
        account->last_sync_error.clear();
        account->updated_at = now;
        m_state->accounts()->update(*account);
    } else {
        // Fills the same optional that the update branch uses, so the calendar import at the end
        // works on a valid account in either case.
        account.emplace();
        account->id = accountId;
        account->name = !result.name.isEmpty() ? result.name
            : !result.email.isEmpty()          ? result.email
                                               : texts.unnamed;
        account->type = type;
        account->color = texts.color;
        account->username = result.email;
        account->enabled = true;
        account->created_at = account->updated_at = now;
        if (!m_state->accounts()->insert(*account)) {
            // The tokens were stored under an id that now has no row. Nothing would ever refer to
            // them again, so they are cleared before the error is shown.
            if (texts.google)
                Google::AuthService::clearTokens(accountId);
            else
                Microsoft::AuthService::clearTokens(accountId);
            PlainMessage::show(this, QMessageBox::Critical, tr("Database Error"), texts.notSaved);
            return;
        }
    }
    ProviderImport::upsertCalendars(m_state, *account, calendars);
}

// Tells whether an account row should ask for a new sign-in; other account types answer false. A
// recorded sync error decides first, without touching the secret store. Otherwise the answer is
// read from the store once per account and kept in m_signedIn for later rebuilds.
bool ManageSourcesDialog::needsSignIn(
    const Account& account, std::unique_ptr<OrvoAccount::TokenStore>& store)
{
    if (!isOneOf(account.type, { AccountType::Google, AccountType::Microsoft }))
        return false;
    if (account.last_sync_error == kSignInRequired)
        return true;
    auto known = m_signedIn.constFind(account.id);
    if (known == m_signedIn.constEnd()) {
        // Created on first need and handed back through the reference, so one refresh opens the
        // store at most once, and not at all when every answer is cached.
        if (!store)
            store = OrvoAccount::TokenStore::create(Platform::tokenStoreAppId());
        known = m_signedIn.insert(
            account.id, AccountSecrets::hasProviderSignIn(store.get(), account.type, account.id));
    }
    return !*known;
}

// Rebuilds the list from the repositories: each account in repository order, followed by its
// calendars. No row is updated in place, so anything a row should keep has to be stored in the
// repositories or in this dialog.
void ManageSourcesDialog::refresh()
{
    // A direct call satisfies a rebuild that is already pending, so that one is dropped.
    m_refreshTimer->stop();
    // Stops at one item, the trailing stretch.
    while (m_list->count() > 1) {
        QLayoutItem* item = m_list->takeAt(0);
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }

    const QList<Account> accounts = m_state->accounts()->getAll();
    std::unique_ptr<OrvoAccount::TokenStore> store;
    // Inserts just before the stretch. With three rows and the stretch count() is 4, so the next
    // widget goes to index 3.
    const auto append
        = [this](QWidget* widget) { m_list->insertWidget(m_list->count() - 1, widget); };
    // The index is used to put a separator between accounts and none above the first.
    for (int i = 0; i < accounts.size(); ++i) {
        const Account& account = accounts.at(i);
        if (i > 0)
            append(makeSeparator(m_listHost));
        append(new AccountRow(account, needsSignIn(account, store), this, m_listHost));
        for (const Calendar& calendar : m_state->calendars()->getByAccount(account.id))
            append(new CalendarRow(calendar, isOrvessaAccount(account.type), this, m_listHost));
    }
    if (accounts.isEmpty()) {
        auto* empty = new QLabel(
            tr("No accounts yet. Click \"Add Account\" below to get started."), m_listHost);
        empty->setObjectName(QStringLiteral("noAccounts"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(24, 48, 24, 48);
        PaletteFollower::attach(empty, [empty] {
            empty->setStyleSheet(QStringLiteral("color: %1;").arg(hex(Theme::textMuted())));
        });
        append(empty);
    }
}

// Maps the action names of an account row to handlers; an unknown name does nothing. Up is -1
// because a lower index stands higher in the list.
void ManageSourcesDialog::onAccountAction(const QString& action, const QString& accountId)
{
    if (action == QLatin1String("sync"))
        syncAccount(accountId);
    else if (action == QLatin1String("edit"))
        editAccount(accountId);
    else if (action == QLatin1String("addcal"))
        addCalendarTo(accountId);
    else if (action == QLatin1String("refresh"))
        refreshAccountCalendars(accountId);
    else if (action == QLatin1String("remove"))
        removeAccount(accountId);
    else if (action == QLatin1String("up"))
        moveAccount(accountId, -1);
    else if (action == QLatin1String("down"))
        moveAccount(accountId, +1);
}

// Counterpart for calendar rows, again ignoring unknown names. Making a calendar the default needs
// no handler here, as the repository does it in one call.
void ManageSourcesDialog::onCalendarAction(const QString& action, const QString& calendarId)
{
    if (action == QLatin1String("edit"))
        editCalendar(calendarId);
    else if (action == QLatin1String("toggle"))
        toggleCalendarVisible(calendarId);
    else if (action == QLatin1String("default"))
        m_state->calendars()->setDefault(calendarId);
    else if (action == QLatin1String("remove"))
        removeCalendar(calendarId);
    else if (action == QLatin1String("share"))
        shareCalendar(calendarId);
}

// Swaps the account with its neighbour and stores the complete order. With accounts A, B, C,
// moving B by -1 goes from index 1 to 0 and gives B, A, C. Moving A up gives target -1 and changes
// nothing.
void ManageSourcesDialog::moveAccount(const QString& accountId, int delta)
{
    QList<QString> ids;
    for (const Account& account : m_state->accounts()->getAll())
        ids.append(account.id);
    const qsizetype index = ids.indexOf(accountId);
    // The account may have been removed since the row was drawn; indexOf then gives -1.
    if (index < 0)
        return;
    const qsizetype target = index + delta;
    if (target < 0 || target >= ids.size())
        return;
    ids.swapItemsAt(index, target);
    m_state->accounts()->reorder(ids);
}

// The id is unused: the pass is started through the main window, which is not told about a
// particular account.
void ManageSourcesDialog::syncAccount(const QString&)
{
    runSyncPass();
}

// Common entry for the row's sync action and for changes that should go out soon. Without a main
// window it does nothing.
void ManageSourcesDialog::runSyncPass()
{
    if (m_mainWindow)
        m_mainWindow->runSyncNow();
}

// Opens the sharing window, first moving the calendar to the cloud if needed. The user check comes
// before the upgrade, since the upgrade itself would already send the calendar to whoever is
// signed in.
void ManageSourcesDialog::shareCalendar(const QString& calendarId)
{
    const std::optional<Calendar> calendar = m_state->calendars()->getById(calendarId);
    OrvoAccount::Client* client = m_state->orvoAccount();
    if (!calendar || !client)
        return;
    // This device's calendars go to no other user than the one they sync with.
    if (m_state->cloudUserMismatch()) {
        PlainMessage::show(this, QMessageBox::Warning, tr("Couldn't prepare calendar"),
            tr("This device's calendars sync with another Orvessa user. Choose in the account "
               "window whether they go to the one signed in now."));
        return;
    }
    if (calendar->url.startsWith(kCloudUrlPrefix)) {
        openSharingWindow(*calendar);
        return;
    }
    auto* upgrade = new Orvessa::CalendarUpgradeService(m_state, client->api(), this);
    connect(upgrade, &Orvessa::CalendarUpgradeService::upgradeCompleted, this,
        [this, upgrade, calendarId] {
            // Announced by hand so that open views, this list among them, pick up the changed
            // calendar.
            Q_EMIT m_state->calendars()->calendarsChanged();
            upgrade->deleteLater();
            // Read again by id because the copy from before the upgrade still has the old URL,
            // from which openSharingWindow could not take a server id. If the calendar was removed
            // meanwhile, no window opens.
            if (const std::optional<Calendar> moved = m_state->calendars()->getById(calendarId))
                openSharingWindow(*moved);
        });
    connect(upgrade, &Orvessa::CalendarUpgradeService::upgradeFailed, this,
        [this, upgrade](const QString&, const QString& reason) {
            upgrade->deleteLater();
            PlainMessage::show(this, QMessageBox::Warning, tr("Couldn't prepare calendar"), reason);
        });
    upgrade->upgradeCalendar(*calendar);
}

// Expects a calendar with a cloud URL, since the server-side id is taken from it. The window is
// shown without blocking, so this returns while it is still open.
void ManageSourcesDialog::openSharingWindow(const Calendar& calendar)
{
    OrvoAccount::Client* client = m_state->orvoAccount();
    // Owned by this dialog, not the window: answers may come after it closed.
    auto* backend = new Orvessa::SharingBackend(client->api(), this);
    // The texts are matched by position, so their order must follow the fields of Strings. Most
    // are plain strings, so a swap would still compile. The %1 in the last text is left unfilled
    // here because the person is not yet known.
    const OrvoAccount::ShareMembersDialog::Strings texts {
        tr("Share Calendar"),
        tr("Sharing: %1").arg(calendar.name),
        tr("People you share with see the same events and changes you do. Sharing doesn't merge "
           "calendars; they keep their own calendar list."),
        tr("Shared with"),
        tr("Add people"),
        tr("Not shared with anyone yet."),
        tr("Add family members or teammates to your Orvessa group first, then come back here to "
           "share calendars with them."),
        tr("Everyone in your group already has access"),
        tr("Share"),
        tr("Remove access"),
        tr("Close"),
        QStringLiteral("member"),
        tr("Couldn't share calendar"),
        tr("Couldn't remove person"),
        tr("Stop sharing?"),
        tr("%1 will no longer see this calendar's events on any of their devices. Continue?"),
    };
    auto* window = new OrvoAccount::ShareMembersDialog(
        client, backend, Orvessa::SyncClient::serverCalendarId(calendar.url), texts, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Each sharing change starts a sync pass instead of waiting for the next one.
    connect(window, &OrvoAccount::ShareMembersDialog::sharingChanged, this,
        &ManageSourcesDialog::runSyncPass);
    window->show();
}

// Asks the server again which calendars the account has and adds those not known yet. It applies
// to the CalDAV type alone; other types return silently.
void ManageSourcesDialog::refreshAccountCalendars(const QString& accountId)
{
    const std::optional<Account> account = m_state->accounts()->getById(accountId);
    if (!account || account->type != QLatin1String(AccountType::CalDAV))
        return;
    const QString password = AccountSecrets::calDavPassword(accountId);
    if (password.isEmpty()) {
        PlainMessage::show(this, QMessageBox::Warning, tr("Missing password"),
            tr("No saved password for this account."));
        return;
    }
    CalDavClient* client = AccountClient::create(*account, password, this);
    auto* discovery = new CalDavDiscovery(client, this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Counted so that the destructor knows how many cursors to take back; more than one refresh
    // can be under way, because this function returns before the discovery ends.
    ++m_waitCursors;
    // Undoes the cursor and releases both helpers. Both outcomes call it before their message box,
    // so the box does not appear under a wait cursor. Deletion is deferred because this runs
    // inside a signal of the discovery.
    const auto finish = [this, client, discovery] {
        --m_waitCursors;
        QApplication::restoreOverrideCursor();
        discovery->deleteLater();
        client->deleteLater();
    };
    connect(discovery, &CalDavDiscovery::completed, this,
        [this, accountId, finish](const QList<CalDavParse::DiscoveredCalendar>& calendars) {
            finish();
            const int added
                = CalDavRediscover::upsertDiscoveredCalendars(m_state, accountId, calendars);
            // With nothing added there is nothing to fetch, so the sync pass is left out.
            if (added < 1) {
                PlainMessage::show(this, QMessageBox::Information, tr("Refresh complete"),
                    tr("No new calendars found."));
                return;
            }
            PlainMessage::show(this, QMessageBox::Information, tr("Refresh complete"),
                tr("Found %n new calendar(s).", nullptr, added));
            runSyncPass();
        });
    connect(discovery, &CalDavDiscovery::failed, this, [this, finish](const QString& reason) {
        finish();
        PlainMessage::show(this, QMessageBox::Warning, tr("Refresh failed"), reason);
    });
    // Tolerant parsing repairs common slips in a typed address, such as a space, instead of
    // rejecting it. The start comes last so that both connections are in place before a result can
    // arrive.
    discovery->start(QUrl(account->server_url, QUrl::TolerantMode));
}

void ManageSourcesDialog::editAccount(const QString& accountId)
{
    const std::optional<Account> account = m_state->accounts()->getById(accountId);
    if (!account)
        return;
    AccountFormDialog form(m_state, *account, this);
    form.exec();
}

// Only a CalDAV account is passed to the form. An empty id, an unknown one and any other account
// type open the same form as the menu's local calendar entry.
void ManageSourcesDialog::addCalendarTo(const QString& accountId)
{
    const std::optional<Account> account
        = accountId.isEmpty() ? std::nullopt : m_state->accounts()->getById(accountId);
    if (account && account->type == QLatin1String(AccountType::CalDAV)) {
        CalendarFormDialog form(m_state, *account, this);
        form.exec();
        return;
    }
    CalendarFormDialog form(m_state, this);
    form.exec();
}

void ManageSourcesDialog::editCalendar(const QString& calendarId)
{
    const std::optional<Calendar> calendar = m_state->calendars()->getById(calendarId);
    if (!calendar)
        return;
    CalendarFormDialog form(m_state, *calendar, this);
    form.exec();
}

// Negates the stored state, not what the row shows, so a row drawn before a change still toggles
// correctly.
void ManageSourcesDialog::toggleCalendarVisible(const QString& calendarId)
{
    if (const std::optional<Calendar> calendar = m_state->calendars()->getById(calendarId))
        setCalendarVisible(calendarId, !calendar->is_visible);
}

void ManageSourcesDialog::setCalendarVisible(const QString& calendarId, bool visible)
{
    std::optional<Calendar> calendar = m_state->calendars()->getById(calendarId);
    // An unchanged value is not written, which spares updated_at and a needless update.
    if (!calendar || calendar->is_visible == visible)
        return;
    calendar->is_visible = visible;
    calendar->updated_at = Clock::now();
    m_state->calendars()->update(*calendar);
}

// Asks first, then deletes the calendars, the account row and finally the secrets. The calendars
// are listed before the question, and the same list supplies the number shown and the deletions.
void ManageSourcesDialog::removeAccount(const QString& accountId)
{
    const std::optional<Account> account = m_state->accounts()->getById(accountId);
    if (!account)
        return;
    const QList<Calendar> calendars = m_state->calendars()->getByAccount(accountId);
    QString question = tr("Remove \"%1\" and its %n calendar(s)? Events from this account will be "
                          "deleted from this device. Server data (if any) is left untouched.",
        nullptr, int(calendars.size()))
                           .arg(account->name);
    // Accounts taking part in sync get an extra paragraph, because their removal reaches further
    // than this device.
    if (!account->exclude_from_sync)
        question += QStringLiteral("\n\n")
            + tr("It is removed from your other devices signed in to your Orvessa account too.");
    if (!PlainMessage::ask(this, tr("Remove account?"), question))
        return;
    // Calendars go first, each with its contents, while their account still exists.
    for (const Calendar& calendar : calendars)
        removeCalendarLocally(calendar.id);
    // Secrets are removed only after the row is gone: if the row could not be removed, the account
    // keeps its credentials. Types without stored secrets end here.
    if (!m_state->accounts()->remove(accountId) || !holdsSecrets(account->type))
        return;
    // The account is already gone at this point, so the user is told about the left-over secret
    // and nothing is rolled back.
    if (!AccountSecrets::removeAll(accountId)) {
        PlainMessage::show(this, QMessageBox::Warning, tr("Secrets kept"),
            tr("\"%1\" was removed, but its password or sign-in could not be deleted from the "
               "secret store. Unlock your desktop's keyring and delete it there.")
                .arg(account->name));
    }
}

// Works out where the calendar lives, words the confirmation to match, then takes one of three
// deletion paths.
void ManageSourcesDialog::removeCalendar(const QString& calendarId)
{
    const std::optional<Calendar> calendar = m_state->calendars()->getById(calendarId);
    if (!calendar)
        return;
    const std::optional<Account> account = m_state->accounts()->getById(calendar->account_id);
    const bool onServer = account && account->type == QLatin1String(AccountType::CalDAV);
    const bool cloud = isCloudCalendar(*calendar, account);
    // The reach only sets the wording. A calendar of a synced Orvessa account whose URL lacks the
    // cloud prefix is confirmed as device-only, yet still takes the cloud path below, since that
    // choice rests on `cloud` alone.
    CalendarDeleteConfirm::Reach reach = CalendarDeleteConfirm::Reach::DeviceOnly;
    if (onServer)
        reach = CalendarDeleteConfirm::Reach::CalDavServer;
    else if (cloud && calendar->url.startsWith(kCloudUrlPrefix))
        reach = CalendarDeleteConfirm::Reach::Cloud;
    if (!CalendarDeleteConfirm::confirm(
            this, calendar->name, storedEventCount(m_state, calendarId), reach))
        return;
    if (cloud)
        removeCloudCalendar(*calendar);
    else if (onServer)
        deleteOnServer(*calendar, *account);
    else
        removeCalendarLocally(calendarId);
}

// Takes the calendar off this device without contacting a server. Also the last step of a CalDAV
// deletion, once the server has confirmed it.
void ManageSourcesDialog::removeCalendarLocally(const QString& calendarId)
{
    m_state->calendars()->removeDeep(calendarId);
}

// Deletes events and tasks outright but only marks the calendar as deleted, so that the next pass
// still finds a row telling it what to delete in the cloud.
void ManageSourcesDialog::removeCloudCalendar(const Calendar& calendar)
{
    {
        // Everything is one transaction: any failing step returns before commit. The enclosing
        // block ends the guard's life before the sync pass starts, so the pass does not run inside
        // this transaction.
        TransactionGuard transaction(m_state->database()->db());
        if (!transaction.isActive())
            return;
        for (const Event& event : m_state->events()->getByCalendar(calendar.id)) {
            if (!m_state->events()->hardDelete(event.id))
                return;
        }
        for (const Task& task : m_state->tasks()->getByCalendar(calendar.id)) {
            if (!m_state->tasks()->hardDelete(task.id))
                return;
        }
        if (!m_state->calendars()->softDelete(calendar.id) || !transaction.commit())
            return;
    }
    runSyncPass();
}

// Sends the delete request and touches the local copy only when the reply is in. Removing it first
// would lose the calendar here even when the server refuses.
void ManageSourcesDialog::deleteOnServer(const Calendar& calendar, const Account& account)
{
    CalDavClient* client
        = AccountClient::create(account, AccountSecrets::calDavPassword(account.id), this);
    // Id and name are copied because the reply arrives after this function has returned, when the
    // caller's calendar object is gone.
    const QString calendarId = calendar.id;
    const QString name = calendar.name;
    client->del(
        QUrl(calendar.url), [this, client, calendarId, name](const CalDavClient::Response& reply) {
            client->deleteLater();
            // A 404 counts as success: the calendar is already gone from the server, which is the
            // wanted result. So 204 and 404 remove the local copy, while 403 or a transport error
            // keeps it.
            if (reply.error.isEmpty()
                && ((reply.status >= 200 && reply.status <= 299) || reply.status == 404)) {
                removeCalendarLocally(calendarId);
                return;
            }
            const QString reason = !reply.error.isEmpty()
                ? reply.error
                : tr("Server refused delete (HTTP %1)").arg(reply.status);
            // Read again by id, as the record may have changed or vanished while the request ran.
            // The calendar is kept but hidden, taken out of sync and marked with the reason.
            if (std::optional<Calendar> kept = m_state->calendars()->getById(calendarId)) {
                kept->is_visible = false;
                kept->sync_enabled = false;
                kept->last_sync_error = reason;
                kept->updated_at = Clock::now();
                m_state->calendars()->update(*kept);
            }
            // A shorter form than the stored reason, because the sentence below already says that
            // the deletion failed. For status 403 it reads "HTTP 403", while the record keeps
            // "Server refused delete (HTTP 403)".
            const QString detail
                = !reply.error.isEmpty() ? reply.error : tr("HTTP %1").arg(reply.status);
            PlainMessage::show(this, QMessageBox::Warning, tr("Could not delete on server"),
                tr("\"%1\" could not be deleted on the server: %2.").arg(name, detail)
                    + QStringLiteral("\n\n")
                    + tr("The calendar still exists on the server. It has been disabled and will "
                         "not "
                         "sync. Re-enable it from the checkbox if you want it back."));
        });
}
