#pragma once

#include "support/LocalHttpServer.h"

#include <QString>
#include <QStringList>
#include <QUrl>

// The cloud's sign-in service on a LocalHttpServer, speaking the account
// client's protocol under `basePath`: POST token (password and refresh-token
// grants) and POST logout. One user; every sign-in and refresh issues fresh
// tokens and the refresh token rotates.
class FakeAccountService
{
public:
    explicit FakeAccountService(
        LocalHttpServer& server, const QString& basePath = QStringLiteral("/auth"));

    QString username = QStringLiteral("ada@example.org");
    QString password = QStringLiteral("correct horse battery");
    qint64 lifetimeSeconds = 3600; // "expires_in" of issued access tokens
    bool refuseRefresh = false; // refresh grants get 400 invalid_grant
    bool silent = false; // token requests get no answer at all

    // The tokens now accepted; empty when none is.
    QString accessToken;
    QString refreshToken;
    // Every token ever issued, for checks that none leaked.
    QStringList issued;
    // Refresh tokens that logout requests named.
    QStringList revoked;

    QUrl url() const { return m_server.url(m_basePath); }
    QString tokenPath() const { return m_basePath + QStringLiteral("/token"); }
    int refreshCount() const;

    // Whether the request carries the access token now accepted.
    bool isAuthorized(const LocalHttpServer::Request& request) const;
    // Wraps an API handler: requests without the accepted token get 401.
    LocalHttpServer::Handler guarded(LocalHttpServer::Handler handler) const;
    // The server stops accepting the current access token (the refresh token stays).
    void revokeAccessToken() { accessToken.clear(); }

private:
    LocalHttpServer::Response token(const LocalHttpServer::Request& request);
    LocalHttpServer::Response issue();

    LocalHttpServer& m_server;
    QString m_basePath;
    int m_serial = 0;
};
