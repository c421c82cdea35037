#pragma once

#include "platform/orvoaccount/AuthState.h"
#include "platform/orvoaccount/ClientConfig.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace OrvoAccount {

class JsonTransport;
class LoginWindow;

// The sign-in half of the account client: password sign-in, the saved sign-in
// in the secret store, access-token refresh and sign-out, all against the
// sign-in service at ClientConfig::authServiceUrl. Tokens live only in memory
// and in the secret store; none is ever logged.
class AuthClient : public QObject
{
    Q_OBJECT

public:
    using RefreshDone = std::function<void(bool refreshed)>;

    AuthClient(const ClientConfig& config, JsonTransport* transport, QObject* parent = nullptr);
    ~AuthClient() override;

    AuthState state() const { return m_state; }
    bool isAuthenticated() const { return m_state == AuthState::SignedIn; }
    // The email address the user signed in with; empty while signed out (and
    // for a sign-in saved before the address was kept).
    QString accountName() const { return m_session.accountName; }

    // Takes up the sign-in saved in the secret store, if any. Sets the state
    // without emitting stateChanged: callers read isAuthenticated() after it.
    void restoreSession();

    // Opens the sign-in window (one at a time); the outcome comes back through
    // loginSucceeded or loginFailed.
    void showLogin(QWidget* parent);

    // Signs in with a password. An existing sign-in stays until this succeeds.
    void login(const QString& username, const QString& password);

    // Forgets the sign-in here and asks the service to revoke it.
    void logout();

    // Gets a new access token; `callback` (may be empty) runs exactly once,
    // later. Calls made while a refresh runs share it. A refused refresh signs
    // the user out.
    void refreshToken(RefreshDone callback);

Q_SIGNALS:
    void stateChanged(OrvoAccount::AuthState state);
    void loginSucceeded();
    void loginFailed(const QString& message);
    void logoutCompleted();
    // The service no longer accepts the sign-in (a refresh was refused): the
    // user is signed out without having asked, after stateChanged.
    void sessionExpired();

private:
    friend class ApiClient;

    struct Session
    {
        QString accessToken;
        QString refreshToken;
        QDateTime expiresAt; // invalid: unknown, used until refused
        QString accountName;
    };

    // For the API client only.
    QString bearerToken() const { return m_session.accessToken; }
    bool accessTokenExpired() const;

    // What an answer of the token endpoint grants to `current`; an answer
    // without a refresh token keeps the current one.
    static Session sessionFrom(const QJsonObject& answer, const Session& current);
    void setState(AuthState state);
    // client_id and realm, with grant_type unless it is empty.
    QJsonObject requestBody(const QString& grantType) const;
    void finishRefresh(bool refreshed);
    // Writes m_session to the secret store, the only place it is kept.
    void saveSession();
    void clearSession();

    ClientConfig m_config;
    JsonTransport* m_transport;
    AuthState m_state = AuthState::Unknown;
    Session m_session;
    // Bumped by every sign-in and sign-out: answers to older requests are dropped.
    int m_generation = 0;
    bool m_refreshing = false;
    QList<RefreshDone> m_refreshWaiters;
    QPointer<LoginWindow> m_loginWindow;
};

} // namespace OrvoAccount
