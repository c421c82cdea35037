/*
 * Builds the connection settings of the two providers and hands them over. google() and
 * microsoft() combine the client ids from Environment with base addresses that pass through
 * baseFor(), which lets an environment variable replace a built-in host only with a loopback
 * origin. install() builds both afresh and configures the two AuthService classes with them.
 */
#include "app/ProviderConfigs.h"

#include "app/BuildConfig.h"
#include "app/Environment.h"
#include "app/Platform.h"
#include "sync/google/AuthService.h"
#include "sync/microsoft/AuthService.h"

#include <QDebug>
#include <QHostAddress>
#include <QUrl>

namespace {

// The variable's origin when it is a plain http(s) address on a loopback
// address, else `host` over https.
QString baseFor(const char* variable, const char* host)
{
    const QString builtIn = QStringLiteral("https://") + QLatin1String(host);
    const QString text = qEnvironmentVariable(variable);
    if (text.isEmpty())
        return builtIn;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // Anything beyond scheme, host and port disqualifies the address; a lone slash as the path is
    // let through because it is cut off below.
    const bool plain = url.isValid() && url.userInfo().isEmpty() && !url.hasQuery()
        && !url.hasFragment() && (url.path().isEmpty() || url.path() == QLatin1String("/"));
    // QHostAddress reads only numeric addresses and looks up no names, so localhost fails this
    // test and the built-in host is used.
    if (plain && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && QHostAddress(url.host()).isLoopback()) {
        // Leaves scheme, host and any port without a closing slash, the same shape as the built-in
        // value.
        QString origin = url.toString(QUrl::RemovePath | QUrl::FullyEncoded);
        while (origin.endsWith(QLatin1Char('/')))
            origin.chop(1);
        return origin;
    }
    qWarning().noquote() << "[Endpoints] ignoring" << variable
                         << "- only an http(s) origin on a loopback address is taken:" << text;
    return builtIn;
}

} // namespace

namespace ProviderConfigs {

ProviderConfig google()
{
    ProviderConfig config;
    config.clientId = Environment::googleDesktopClientId();
    config.clientSecret = Environment::googleDesktopClientSecret();
    config.signInBase = baseFor("GOOGLE_SIGNIN_URL", BuildConfig::kGoogleSignInHost);
    config.tokenBase = baseFor("GOOGLE_TOKEN_URL", BuildConfig::kGoogleTokenHost);
    config.apiBase = baseFor("GOOGLE_API_URL", BuildConfig::kGoogleApiHost);
    config.tokenStoreAppId = Platform::tokenStoreAppId();
    return config;
}

ProviderConfig microsoft()
{
    ProviderConfig config;
    config.clientId = Environment::microsoftClientId();
    // Sign-in and token requests share one host here, so a single variable moves both.
    config.signInBase = config.tokenBase
        = baseFor("MICROSOFT_SIGNIN_URL", BuildConfig::kMicrosoftSignInHost);
    config.apiBase = baseFor("MICROSOFT_GRAPH_URL", BuildConfig::kMicrosoftGraphHost);
    config.tokenStoreAppId = Platform::tokenStoreAppId();
    return config;
}

void install()
{
    Google::AuthService::configure(google());
    Microsoft::AuthService::configure(microsoft());
}

} // namespace ProviderConfigs
