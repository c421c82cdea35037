#pragma once

#include "support/OAuthServer.h"
#include "sync/common/ProviderConfig.h"

// The providers' configurations pointed at the test's authorization server
// for sign-in and at `apiBase` for calendars. Header-only: only tests that
// link the sync layers include it.
namespace OAuthProviders {

inline ProviderConfig google(
    const OAuthServer& server, const QString& apiBase, const QString& tokenStoreAppId)
{
    ProviderConfig config;
    config.clientId = QLatin1String(OAuthServer::kGoogleClientId);
    config.clientSecret = QLatin1String(OAuthServer::kGoogleSecret);
    config.signInBase = config.tokenBase = server.base();
    config.apiBase = apiBase;
    config.tokenStoreAppId = tokenStoreAppId;
    config.requestTimeoutMs = 15000;
    return config;
}

inline ProviderConfig microsoft(
    const OAuthServer& server, const QString& apiBase, const QString& tokenStoreAppId)
{
    ProviderConfig config = google(server, apiBase, tokenStoreAppId);
    config.clientId = QLatin1String(OAuthServer::kMicrosoftClientId);
    config.clientSecret.clear();
    return config;
}

} // namespace OAuthProviders
