#pragma once

#include "sync/common/OAuthService.h"
#include "sync/common/OAuthSignInResult.h"
#include "sync/common/ProviderRecord.h"

namespace Google {

using SignInResult = OAuthSignInResult;

// Signs a Google account in through the browser and refreshes its access
// token (see OAuthService); Google's client is confidential and sends its
// secret with the code exchange and every refresh. The statics keep the
// account's tokens in the secret store under "google-tokens-" + account id.
class AuthService : public OAuthService, public ProviderRecord<AuthService>
{
    Q_OBJECT

public:
    static constexpr const char* kTokenKeyPrefix = "google-tokens-";

    explicit AuthService(QObject* parent = nullptr);

    // A client id and a client secret are configured.
    static bool isConfigured();

protected:
    const ProviderConfig& providerConfig() const override { return config(); }
    bool isProviderConfigured() const override { return isConfigured(); }
    QString reason(Reason reason) const override;
    QUrl authEndpoint() const override;
    QUrl tokenEndpoint() const override;
    OAuthFlow::Form authorizationQuery(
        const QString& redirectUri, const QString& challenge, const QString& state) const override;
    OAuthFlow::Form exchangeForm(const QString& code, const QString& codeVerifier,
        const QString& redirectUri) const override;
    OAuthFlow::Form refreshForm(const QString& refreshToken) const override;
    void readIdentity(const QJsonObject& claims, OAuthSignInResult& result) const override;
};

} // namespace Google
