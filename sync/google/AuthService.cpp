/*
 * Supplies Google's side of the OAuth code flow: endpoints, the parameters of each request and the
 * wording of failures. The base class calls these overrides; nothing here sends a request. Sign-in
 * uses authorizationQuery first and exchangeForm with the code that came back, and later renewals
 * use refreshForm. All of them take the client's id, and the two token forms its secret, from the
 * shared config().
 */
#include "sync/google/AuthService.h"

#include <QJsonObject>

namespace Google {
namespace {

const QString kCalendarScope = QStringLiteral("https://www.googleapis.com/auth/calendar");
const QString kCalendarEventsScope
    = QStringLiteral("https://www.googleapis.com/auth/calendar.events");
const QString kAuthPath = QStringLiteral("/o/oauth2/v2/auth");
const QString kTokenPath = QStringLiteral("/token");

} // namespace

AuthService::AuthService(QObject* parent) : OAuthService(parent)
{ }

bool AuthService::isConfigured()
{
    // Both are needed, since the token requests below send the secret along with the id.
    return !config().clientId.isEmpty() && !config().clientSecret.isEmpty();
}

QString AuthService::reason(Reason reason) const
{
    // The texts for CannotListen and Denied keep a "%1" that the caller has to fill in with the
    // detail. There is no default case, so a compiler can warn when a new Reason has no text here.
    switch (reason) {
    case Reason::NotConfigured:
        return tr("Google OAuth credentials are not configured in this build. See .env.example.");
    case Reason::CannotListen:
        return tr("Could not bind a local port for the Google sign-in callback: %1");
    case Reason::NoBrowser:
        return tr("Could not launch the system browser for Google sign-in.");
    case Reason::Denied:
        return tr("Google denied the sign-in: %1");
    case Reason::NoCode:
        return tr("Google did not return an authorization code.");
    case Reason::NoAccessToken:
        return tr("Google did not return an access token.");
    case Reason::NoRefreshToken:
        return tr("Google did not return a refresh token. Try removing the app from your Google "
                  "Account permissions and signing in again.");
    case Reason::RefreshNotConfigured:
        return tr("Google OAuth credentials are not configured.");
    case Reason::RefreshNoAccessToken:
        return tr("Google's response had no access_token.");
    }
    // Reached only for a value outside the listed reasons.
    return {};
}

QUrl AuthService::authEndpoint() const
{
    return QUrl(config().signInBase + kAuthPath);
}

QUrl AuthService::tokenEndpoint() const
{
    return QUrl(config().tokenBase + kTokenPath);
}

OAuthFlow::Form AuthService::authorizationQuery(
    const QString& redirectUri, const QString& challenge, const QString& state) const
{
    // The challenge is the S256 form of the code verifier that exchangeForm sends later, which
    // ties the code to this sign-in; `state` comes back with the redirect so that the answer can
    // be matched to its request. "offline" asks for a refresh token, and "consent" makes Google
    // issue one again for an account that has already agreed. Without these two a repeated sign-in
    // may bring only an access token, and the account could not be kept signed in.
    return {
        { QStringLiteral("client_id"), config().clientId },
        { QStringLiteral("redirect_uri"), redirectUri },
        { QStringLiteral("response_type"), QStringLiteral("code") },
        { QStringLiteral("scope"),
            QStringLiteral("openid email profile %1 %2")
                .arg(kCalendarScope, kCalendarEventsScope) },
        { QStringLiteral("code_challenge"), challenge },
        { QStringLiteral("code_challenge_method"), QStringLiteral("S256") },
        { QStringLiteral("state"), state },
        { QStringLiteral("access_type"), QStringLiteral("offline") },
        { QStringLiteral("prompt"), QStringLiteral("consent") },
    };
}

OAuthFlow::Form AuthService::exchangeForm(
    const QString& code, const QString& codeVerifier, const QString& redirectUri) const
{
    // redirect_uri must be the same text as in the authorization request, and code_verifier the
    // one its challenge was made from, or Google rejects the exchange.
    return {
        { QStringLiteral("client_id"), config().clientId },
        { QStringLiteral("client_secret"), config().clientSecret },
        { QStringLiteral("code"), code },
        { QStringLiteral("code_verifier"), codeVerifier },
        { QStringLiteral("redirect_uri"), redirectUri },
        { QStringLiteral("grant_type"), QStringLiteral("authorization_code") },
    };
}

OAuthFlow::Form AuthService::refreshForm(const QString& refreshToken) const
{
    // A renewal needs neither redirect nor verifier: the refresh token stands for the consent
    // already given.
    return {
        { QStringLiteral("client_id"), config().clientId },
        { QStringLiteral("client_secret"), config().clientSecret },
        { QStringLiteral("refresh_token"), refreshToken },
        { QStringLiteral("grant_type"), QStringLiteral("refresh_token") },
    };
}

void AuthService::readIdentity(const QJsonObject& claims, OAuthSignInResult& result) const
{
    // The "openid email profile" scopes asked for at sign-in bring these claims. A missing one
    // reads as an empty string.
    result.email = claims.value(QStringLiteral("email")).toString();
    result.name = claims.value(QStringLiteral("name")).toString();
}

} // namespace Google
