#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace OrvoAccount {

class Client;

// The account window: who is signed in, and the ways to the account web
// site, to signing in and to signing out; and, when someone else is signed in
// than the user this device's calendars synced with, the choice between the
// two. It follows the client's sign-in
// state while it lives; signing out is the caller's (logoutRequested).
class AccountScreen : public QWidget
{
    Q_OBJECT

public:
    // A top-level window; `parent` is normally null.
    AccountScreen(Client* client, QWidget* parent = nullptr);

    // Brings the window in line with the client's sign-in state.
    void refresh();

    // The user this device's calendars last synced with (empty: none yet).
    // While someone else is signed in, the window says so and offers to use
    // this device's calendars with the signed-in user, or to sign out.
    void setSyncedUser(const QString& user);

Q_SIGNALS:
    void logoutRequested();
    // The user chose to use this device's calendars with the signed-in user.
    void useDeviceCalendarsRequested();

private:
    void openPortal();

    Client* m_client;
    QLabel* m_state;
    QLabel* m_account;
    QLabel* m_otherUser;
    QPushButton* m_useHere;
    QString m_syncedUser;
    QPushButton* m_portal;
    QPushButton* m_signIn;
    QPushButton* m_signOut;
};

} // namespace OrvoAccount
