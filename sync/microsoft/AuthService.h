#pragma once

#include "sync/common/OAuthService.h"
#include "sync/common/OAuthSignInResult.h"
#include "sync/common/ProviderRecord.h"

namespace Microsoft {

using SignInResult = OAuthSignInResult;

// Signs a Microsoft account in through the browser and refreshes its access
// token (see OAuthService) as a public client: no secret, the scopes sent
// with the code exchange and every refresh. The statics keep the
// account's tokens in the secret store under "microsoft-tokens-" + account id.
class AuthService : public OAuthService, public ProviderRecord<AuthService>
{
    Q_OBJECT

public:
    static constexpr const char* kTokenKeyPrefix = "microsoft-tokens-";

    explicit AuthService(QObject* parent = nullptr);

    // A client id is configured.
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
    QString denial(const QUrlQuery& query) const override;
    void readIdentity(const QJsonObject& claims, OAuthSignInResult& result) const override;
};

} // namespace Microsoft
