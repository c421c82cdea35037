/*
 * Supplies the Microsoft side of an OAuth sign-in whose flow is run by OAuthService: the
 * endpoints, the request forms, the error texts and the reading of the account's identity. The
 * forms depend on one another: the challenge and redirect URI of the authorization must fit the
 * verifier and redirect URI of the code exchange, and one scope list goes into all three. Nothing
 * is stored here; answers are built from the configuration and the arguments.
 */
#include "sync/microsoft/AuthService.h"

#include <QJsonObject>
#include <QUrlQuery>

namespace Microsoft {
namespace {

const QString kTenant = QStringLiteral("common");
// Without offline_access Microsoft issues no refresh token; openid, profile and email bring the
// claims that readIdentity reads. Refreshes send this list too, so a scope added here is also
// asked for on behalf of accounts that signed in before and have not consented to it.
const QString kScopes = QStringLiteral("openid profile email offline_access User.Read "
                                       "Calendars.ReadWrite Calendars.ReadWrite.Shared");

} // namespace

AuthService::AuthService(QObject* parent) : OAuthService(parent)
{ }

bool AuthService::isConfigured()
{
    return !config().clientId.isEmpty();
}

// The texts for CannotListen and Denied are returned with their %1 still open, for the detail to
// be filled in afterwards. A value outside the enumeration falls through to an empty string.
QString AuthService::reason(Reason reason) const
{
    switch (reason) {
    case Reason::NotConfigured:
        return tr(
            "Microsoft OAuth credentials are not configured in this build. See .env.example.");
    case Reason::CannotListen:
        return tr("Could not bind a local port for the Microsoft sign-in callback: %1");
    case Reason::NoBrowser:
        return tr("Could not launch the system browser for Microsoft sign-in.");
    case Reason::Denied:
        return tr("Microsoft denied the sign-in: %1");
    case Reason::NoCode:
        return tr("Microsoft did not return an authorization code.");
    case Reason::NoAccessToken:
        return tr("Microsoft did not return an access token.");
    case Reason::NoRefreshToken:
        return tr("Microsoft did not return a refresh token. Verify offline_access is in the "
                  "scopes configured for this app.");
    case Reason::RefreshNotConfigured:
        return tr("Microsoft OAuth credentials are not configured.");
    case Reason::RefreshNoAccessToken:
        return tr("Microsoft's response had no access_token.");
    }
    return {};
}

QUrl AuthService::authEndpoint() const
{
    return QUrl(QStringLiteral("%1/%2/oauth2/v2.0/authorize").arg(config().signInBase, kTenant));
}

QUrl AuthService::tokenEndpoint() const
{
    return QUrl(QStringLiteral("%1/%2/oauth2/v2.0/token").arg(config().tokenBase, kTenant));
}

// S256 means that the challenge is the hashed form of the verifier sent later by exchangeForm. The
// "query" response mode puts the code where a local HTTP listener can read it, as a URL fragment
// stays in the browser. "select_account" shows the account picker even if the browser is already
// signed in, so a second account can be added.
OAuthFlow::Form AuthService::authorizationQuery(
    const QString& redirectUri, const QString& challenge, const QString& state) const
{
    return {
        { QStringLiteral("client_id"), config().clientId },
        { QStringLiteral("response_type"), QStringLiteral("code") },
        { QStringLiteral("redirect_uri"), redirectUri },
        { QStringLiteral("scope"), kScopes },
        { QStringLiteral("code_challenge"), challenge },
        { QStringLiteral("code_challenge_method"), QStringLiteral("S256") },
        { QStringLiteral("state"), state },
        { QStringLiteral("response_mode"), QStringLiteral("query") },
        { QStringLiteral("prompt"), QStringLiteral("select_account") },
    };
}

OAuthFlow::Form AuthService::exchangeForm(
    const QString& code, const QString& codeVerifier, const QString& redirectUri) const
{
    return {
        { QStringLiteral("client_id"), config().clientId },
        { QStringLiteral("scope"), kScopes },
        { QStringLiteral("code"), code },
        { QStringLiteral("redirect_uri"), redirectUri },
        { QStringLiteral("grant_type"), QStringLiteral("authorization_code") },
        { QStringLiteral("code_verifier"), codeVerifier },
    };
}

OAuthFlow::Form AuthService::refreshForm(const QString& refreshToken) const
{
    return {
        { QStringLiteral("client_id"), config().clientId },
        { QStringLiteral("scope"), kScopes },
        { QStringLiteral("refresh_token"), refreshToken },
        { QStringLiteral("grant_type"), QStringLiteral("refresh_token") },
    };
}

QString AuthService::denial(const QUrlQuery& query) const
{
    const QString description
        = query.queryItemValue(QStringLiteral("error_description"), QUrl::FullyDecoded);
    return description.isEmpty() ? OAuthService::denial(query) : description;
}

// Microsoft may leave out the email claim, so the sign-in name stands in for it. If both are
// missing the email stays empty.
void AuthService::readIdentity(const QJsonObject& claims, OAuthSignInResult& result) const
{
    result.email = claims.value(QStringLiteral("email")).toString();
    if (result.email.isEmpty())
        result.email = claims.value(QStringLiteral("preferred_username")).toString();
    result.name = claims.value(QStringLiteral("name")).toString();
}

} // namespace Microsoft
