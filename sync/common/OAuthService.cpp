/*
 * Runs a browser sign-in or a token refresh and reports the outcome through signals. start() opens
 * the loopback listener, builds the authorization URL around its port and hands it to the browser;
 * the redirect reaches handleRedirect(), which checks it and passes the code to
 * exchangeAuthCode(). The verifier, state and redirect address made in start() stay in members
 * because the later steps need the same values. A sign-in ends in finishSuccess() or
 * finishFailure(), where m_finished lets only the first outcome through. refreshAccessToken()
 * stands apart and touches none of that state.
 */
#include "sync/common/OAuthService.h"

#include "sync/common/LoopbackListener.h"
#include "sync/common/ProviderHttp.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace {

// An absent key and an empty value both come back as an empty string. Percent sequences are
// decoded, so "code=4%2Fab" gives "4/ab".
QString valueOf(const QUrlQuery& query, const char* key)
{
    return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

} // namespace

OAuthService::OAuthService(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{ }

OAuthService::~OAuthService() = default;

void OAuthService::start()
{
    if (!isProviderConfigured()) {
        finishFailure(reason(Reason::NotConfigured));
        return;
    }
    m_server = new LoopbackListener(
        [this](const QUrlQuery& query) { return handleRedirect(query); }, this);
    // Listening has to come before the URL is built, since the redirect address carries the
    // listener's port.
    if (!m_server->listen()) {
        finishFailure(reason(Reason::CannotListen).arg(m_server->errorString()));
        return;
    }
    m_redirectUri = QStringLiteral("http://127.0.0.1:%1").arg(m_server->port());
    m_codeVerifier = OAuthFlow::randomUrlSafeString(64);
    m_expectedState = OAuthFlow::randomUrlSafeString(16);
    QUrl url = authEndpoint();
    // Only the verifier's hash goes to the browser; the verifier itself is held back for the token
    // request.
    url.setQuery(QString::fromLatin1(OAuthFlow::formBody(authorizationQuery(
                     m_redirectUri, OAuthFlow::sha256UrlBase64(m_codeVerifier), m_expectedState))),
        QUrl::StrictMode);
    if (!QDesktopServices::openUrl(url))
        finishFailure(reason(Reason::NoBrowser));
}

void OAuthService::cancel()
{
    finishFailure(tr("Sign-in cancelled."));
}

QString OAuthService::denial(const QUrlQuery& query) const
{
    return valueOf(query, "error");
}

bool OAuthService::handleRedirect(const QUrlQuery& query)
{
    if (m_redirectTaken || m_finished)
        return false;
    // The state comes first: without it the request is not the provider's
    // answer to this sign-in, whatever else it says.
    if (valueOf(query, "state") != m_expectedState) {
        finishFailure(tr("Sign-in state mismatch. The redirect didn't match our request; please "
                         "try again."));
        return false;
    }
    if (!valueOf(query, "error").isEmpty()) {
        finishFailure(reason(Reason::Denied).arg(OAuthFlow::shortened(denial(query))));
        return false;
    }
    const QString code = valueOf(query, "code");
    if (code.isEmpty()) {
        finishFailure(reason(Reason::NoCode));
        return false;
    }
    // Set before the exchange starts, so a repeated request from the browser cannot send the same
    // code a second time.
    m_redirectTaken = true;
    m_server->close();
    exchangeAuthCode(code);
    return true;
}

void OAuthService::exchangeAuthCode(const QString& code)
{
    QNetworkReply* reply = ProviderHttp::postForm(m_network, tokenEndpoint(),
        OAuthFlow::formBody(exchangeForm(code, m_codeVerifier, m_redirectUri)),
        providerConfig().requestTimeoutMs);
    // A cancel() during the exchange does not abort the request; its answer still arrives here,
    // and m_finished keeps it from being signalled.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        const ProviderHttp::Reply answer = ProviderHttp::take(reply);
        if (!answer.failure.isEmpty()) {
            finishFailure(tr("Token exchange failed: %1").arg(answer.failure));
            return;
        }
        if (!answer.ok()) {
            finishFailure(tr("Token exchange failed (HTTP %1): %2")
                              .arg(QString::number(answer.status), answer.summary()));
            return;
        }
        OAuthSignInResult result = OAuthFlow::tokensOf(answer.json());
        if (result.accessToken.isEmpty()) {
            finishFailure(reason(Reason::NoAccessToken));
            return;
        }
        // A sign-in without a refresh token counts as failed, whereas refreshAccessToken() accepts
        // its absence and passes on the empty string.
        if (result.refreshToken.isEmpty()) {
            finishFailure(reason(Reason::NoRefreshToken));
            return;
        }
        readIdentity(OAuthFlow::decodeIdTokenPayload(result.idToken), result);
        finishSuccess(result);
    });
}

void OAuthService::refreshAccessToken(const QString& refreshToken)
{
    if (!isProviderConfigured()) {
        Q_EMIT refreshFailed(reason(Reason::RefreshNotConfigured), false);
        return;
    }
    QNetworkReply* reply = ProviderHttp::postForm(m_network, tokenEndpoint(),
        OAuthFlow::formBody(refreshForm(refreshToken)), providerConfig().requestTimeoutMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        const ProviderHttp::Reply answer = ProviderHttp::take(reply);
        if (!answer.failure.isEmpty()) {
            Q_EMIT refreshFailed(tr("Token refresh failed: %1").arg(answer.failure), false);
            return;
        }
        // Only an HTTP answer can set grantRefused: a 400 with "invalid_grant" gives true, a 503
        // without it gives false.
        if (!answer.ok()) {
            Q_EMIT refreshFailed(tr("Token refresh failed (HTTP %1): %2")
                                     .arg(QString::number(answer.status), answer.summary()),
                answer.refusesGrant());
            return;
        }
        const OAuthSignInResult tokens = OAuthFlow::tokensOf(answer.json());
        if (tokens.accessToken.isEmpty()) {
            Q_EMIT refreshFailed(reason(Reason::RefreshNoAccessToken), false);
            return;
        }
        Q_EMIT refreshSucceeded(tokens.accessToken, tokens.expiresAt, tokens.refreshToken);
    });
}

void OAuthService::finishSuccess(const OAuthSignInResult& result)
{
    if (m_finished)
        return;
    // Set before the signal, so a slot that calls cancel() finds the sign-in ended and adds no
    // second outcome.
    m_finished = true;
    if (m_server)
        m_server->close();
    Q_EMIT signInSucceeded(result);
}

void OAuthService::finishFailure(const QString& reason)
{
    if (m_finished)
        return;
    m_finished = true;
    // There is no listener yet when the provider is not configured or cancel() comes before
    // start().
    if (m_server)
        m_server->close();
    Q_EMIT signInFailed(reason);
}
