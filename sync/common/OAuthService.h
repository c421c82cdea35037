#pragma once

#include "sync/common/OAuthFlow.h"
#include "sync/common/OAuthSignInResult.h"
#include "sync/common/ProviderConfig.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

class LoopbackListener;
class QNetworkAccessManager;
class QUrlQuery;

// A browser sign-in to an OAuth provider (authorization code with PKCE, S256,
// the redirect coming back to 127.0.0.1 at a port the system picks) and the
// refresh of its access token. Google and Microsoft fill in what differs. One
// object per operation: connect the signals, then start() or
// refreshAccessToken(), both of which may fail before they return; delete the
// object (deferred) after its outcome. Deleting it drops what is running and
// nothing more is signalled. The listener waits for the browser until cancel().
class OAuthService : public QObject
{
    Q_OBJECT

public:
    ~OAuthService() override;

    void start();
    // Ends a sign-in that has no outcome yet with "Sign-in cancelled.".
    void cancel();
    // Every call ends in exactly one refreshSucceeded or refreshFailed.
    void refreshAccessToken(const QString& refreshToken);

Q_SIGNALS:
    // At most one of these two per object, and only for a sign-in.
    void signInSucceeded(const OAuthSignInResult& result);
    void signInFailed(const QString& reason);
    // `maybeRotatedRefreshToken` is empty when the provider kept the old one.
    void refreshSucceeded(const QString& accessToken, const QDateTime& expiresAt,
        const QString& maybeRotatedRefreshToken);
    // `grantRefused`: the provider refused the refresh token itself
    // ("invalid_grant"), so only a new sign-in helps; any other failure
    // (no network, a server error, a timeout) may pass.
    void refreshFailed(const QString& reason, bool grantRefused);

protected:
    // The provider's own reasons, in its own words.
    enum class Reason {
        NotConfigured,
        CannotListen, // %1: the listener's error
        NoBrowser,
        Denied, // %1: what the provider said
        NoCode,
        NoAccessToken,
        NoRefreshToken,
        RefreshNotConfigured,
        RefreshNoAccessToken,
    };

    explicit OAuthService(QObject* parent);

    virtual const ProviderConfig& providerConfig() const = 0;
    virtual bool isProviderConfigured() const = 0;
    virtual QString reason(Reason reason) const = 0;
    virtual QUrl authEndpoint() const = 0;
    virtual QUrl tokenEndpoint() const = 0;
    // The authorization query, in the provider's order.
    virtual OAuthFlow::Form authorizationQuery(
        const QString& redirectUri, const QString& challenge, const QString& state) const = 0;
    virtual OAuthFlow::Form exchangeForm(
        const QString& code, const QString& codeVerifier, const QString& redirectUri) const = 0;
    virtual OAuthFlow::Form refreshForm(const QString& refreshToken) const = 0;
    // What the provider said when it denied the sign-in, from the redirect.
    virtual QString denial(const QUrlQuery& query) const;
    // E-mail and name from the id_token's claims.
    virtual void readIdentity(const QJsonObject& claims, OAuthSignInResult& result) const = 0;

private:
    bool handleRedirect(const QUrlQuery& query);
    void exchangeAuthCode(const QString& code);
    void finishSuccess(const OAuthSignInResult& result);
    void finishFailure(const QString& reason);

    LoopbackListener* m_server = nullptr;
    QNetworkAccessManager* m_network;
    QString m_codeVerifier;
    QString m_expectedState;
    QString m_redirectUri;
    // The redirect was taken: later requests only get a page.
    bool m_redirectTaken = false;
    bool m_finished = false;
};
