#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>

class AppState;
class OAuthProgressDialog;
struct OAuthSignInResult;
class MainWindowBase;
class QMenu;
class QTimer;
class QVBoxLayout;
struct Account;
struct Calendar;

namespace ProviderImport {
struct ProviderCalendar;
}

namespace OrvoAccount {
class TokenStore;
}

// The "Calendar Accounts" window: every account with its calendars, the Add
// Account menu, and what can be done with each account and calendar. It owns
// no data: whenever accounts or calendars change in the store, whoever
// changed them, it builds its rows again, once per burst of changes.
class ManageSourcesDialog : public QDialog
{
    Q_OBJECT

public:
    // `mainWindow` may be null; it runs the sync passes.
    ManageSourcesDialog(AppState* state, MainWindowBase* mainWindow, QWidget* parent);
    ~ManageSourcesDialog() override;

    // Rebuilds every row from the store now.
    void refresh();

    // The rows' menus, by action word and id; unknown words do nothing.
    void onAccountAction(const QString& action, const QString& accountId);
    void onCalendarAction(const QString& action, const QString& calendarId);

    // One place up (-1) or down (+1); nothing past either end.
    void moveAccount(const QString& accountId, int delta);
    // A full sync pass over every account.
    void syncAccount(const QString& accountId);
    // Discovers a CalDAV account's calendars again and adds the new ones.
    void refreshAccountCalendars(const QString& accountId);
    void editAccount(const QString& accountId);
    // Signs a Google or Microsoft account in through the browser and imports
    // its calendars; an empty id adds an account (or signs in again the one
    // this e-mail already connects), else it signs that account in again.
    void connectGoogleAccount(const QString& accountId);
    void connectMicrosoftAccount(const QString& accountId);
    // "Sign in…" of a Google or Microsoft account; nothing for other types.
    void reauthenticateAccount(const QString& accountId);
    void addCalendarTo(const QString& accountId);
    void editCalendar(const QString& calendarId);
    void toggleCalendarVisible(const QString& calendarId);
    void setCalendarVisible(const QString& calendarId, bool visible);
    // Asks first; local only: no server data is touched.
    void removeAccount(const QString& accountId);
    // Asks twice; a CalDAV calendar is deleted on its server first.
    void removeCalendar(const QString& calendarId);
    // Opens the sharing window of a cloud calendar; an on-device calendar of
    // the cloud account moves to the cloud first. Returns at once.
    void shareCalendar(const QString& calendarId);

private:
    void buildLayout();
    QMenu* buildAddMenu();
    void addOrvessaAccount();
    bool needsSignIn(const Account& account, std::unique_ptr<OrvoAccount::TokenStore>& store);
    void connectProviderAccount(const QString& type, const QString& boundId);
    void listProviderCalendars(const QString& type, const QString& boundId,
        const OAuthSignInResult& result, QPointer<OAuthProgressDialog> progress);
    void importProviderAccount(const QString& type, const QString& boundId,
        const OAuthSignInResult& result, const QList<ProviderImport::ProviderCalendar>& calendars);
    void removeCalendarLocally(const QString& calendarId);
    void removeCloudCalendar(const Calendar& calendar);
    void deleteOnServer(const Calendar& calendar, const Account& account);
    void runSyncPass();
    void openSharingWindow(const Calendar& calendar);

    AppState* m_state;
    QPointer<MainWindowBase> m_mainWindow;
    QWidget* m_listHost = nullptr;
    QVBoxLayout* m_list = nullptr;
    QTimer* m_refreshTimer = nullptr;
    // Google and Microsoft accounts with a usable sign-in, read from the
    // secret store once per account while the window is open.
    QHash<QString, bool> m_signedIn;
    // Rediscoveries that hold the wait cursor.
    int m_waitCursors = 0;
};
