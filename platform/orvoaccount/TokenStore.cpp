/*
 * Chooses the store for an application id: an installed factory takes precedence over the
 * keychain, and an empty id yields null before either is tried.
 */
#include "platform/orvoaccount/TokenStore.h"

#include "platform/orvoaccount/KeychainTokenStore.h"

namespace {

// A function-local static exists from its first use, whatever the initialization order.
OrvoAccount::TokenStore::Factory& factoryOverride()
{
    static OrvoAccount::TokenStore::Factory factory;
    return factory;
}

} // namespace

namespace OrvoAccount {

std::unique_ptr<TokenStore> TokenStore::create(const QString& appId)
{
    if (appId.isEmpty())
        return nullptr;
    // An empty factory tests false, so setting one brings the keychain back.
    if (const Factory& factory = factoryOverride())
        return factory(appId);
    return KeychainTokenStore::open(appId);
}

void TokenStore::setFactory(Factory factory)
{
    factoryOverride() = std::move(factory);
}

} // namespace OrvoAccount
