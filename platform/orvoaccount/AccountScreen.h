#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace OrvoAccount {

class Client;

// The account window: who is signed in, and the ways to the account web
// site, to signing in and to signing out. It follows the client's sign-in
// state while it lives; signing out is the caller's (logoutRequested).
class AccountScreen : public QWidget
{
    Q_OBJECT

public:
    // A top-level window; `parent` is normally null.
    AccountScreen(Client* client, QWidget* parent = nullptr);

    // Brings the window in line with the client's sign-in state.
    void refresh();

Q_SIGNALS:
    void logoutRequested();

private:
    void openPortal();

    Client* m_client;
    QLabel* m_state;
    QLabel* m_account;
    QPushButton* m_portal;
    QPushButton* m_signIn;
    QPushButton* m_signOut;
};

} // namespace OrvoAccount
