#pragma once

#include "sync/common/ProviderConfig.h"
#include "sync/common/ProviderTokens.h"

#include <QString>

namespace OrvoAccount {
class TokenStore;
}

// What a provider keeps process-wide: its configuration, set once at start,
// and its accounts' token records in the secret store under
// Provider::kTokenKeyPrefix followed by the account id. The statics are each
// provider's own (Google::AuthService::loadTokens, ...).
template<typename Provider> class ProviderRecord
{
public:
    using StoredTokens = ProviderTokens;

    static void configure(const ProviderConfig& config) { configured() = config; }
    static const ProviderConfig& config() { return configured(); }

    static QString tokenKeyFor(const QString& accountId)
    {
        return QLatin1String(Provider::kTokenKeyPrefix) + accountId;
    }
    // Each opens the configured secret store for the one call. storeTokens is
    // false when no store opened or it kept nothing; loadTokens gives empty
    // tokens on every failure.
    static bool storeTokens(const QString& accountId, const StoredTokens& tokens)
    {
        return ProviderTokens::write(config().tokenStoreAppId, tokenKeyFor(accountId), tokens);
    }
    static StoredTokens loadTokens(const QString& accountId)
    {
        return ProviderTokens::read(config().tokenStoreAppId, tokenKeyFor(accountId));
    }
    static void clearTokens(const QString& accountId)
    {
        ProviderTokens::remove(config().tokenStoreAppId, tokenKeyFor(accountId));
    }
    // The same on a store the caller holds open, for the accounts of a list.
    static bool storeTokens(
        OrvoAccount::TokenStore& store, const QString& accountId, const StoredTokens& tokens)
    {
        return ProviderTokens::write(store, tokenKeyFor(accountId), tokens);
    }
    static StoredTokens loadTokens(OrvoAccount::TokenStore& store, const QString& accountId)
    {
        return ProviderTokens::read(store, tokenKeyFor(accountId));
    }

private:
    static ProviderConfig& configured()
    {
        static ProviderConfig config;
        return config;
    }
};
