/*
 * Reads, writes and deletes account secrets through a token store that most calls open for
 * themselves. A CalDAV password is handled here under its own key, while Google and Microsoft
 * tokens go through the provider's AuthService, which also supplies their keys. The functions that
 * save return an error sentence to show, with an empty string meaning success, so a caller tests
 * for emptiness and not for truth.
 */
#include "app/AccountSecrets.h"

#include "app/Platform.h"
#include "model/Account.h"
#include "platform/orvoaccount/TokenStore.h"
#include "sync/google/AuthService.h"
#include "sync/microsoft/AuthService.h"

#include <QCoreApplication>

using OrvoAccount::TokenStore;

// The helpers sit inside the namespace so that lupdate files their texts under
// the context that tr() looks them up in.
namespace AccountSecrets {
namespace {

// Part of the key of each password already saved: with another prefix those entries are no longer
// found.
const QString kCalDavPasswordPrefix = QStringLiteral("caldav-password-");

QString tr(const char* text)
{
    return QCoreApplication::translate("AccountSecrets", text);
}

std::unique_ptr<TokenStore> openStore()
{
    return TokenStore::create(Platform::tokenStoreAppId());
}

} // namespace

QString calDavPasswordKey(const QString& accountId)
{
    return kCalDavPasswordPrefix + accountId;
}

QString calDavPassword(const QString& accountId)
{
    const std::unique_ptr<TokenStore> store = openStore();
    if (!store)
        return {};
    // A missing entry, an entry with empty text and a store that did not open all come out as the
    // empty string, which is why hasCalDavPassword() needs no more than isEmpty().
    return store->read(calDavPasswordKey(accountId)).value_or(QString());
}

bool hasCalDavPassword(const QString& accountId)
{
    return !calDavPassword(accountId).isEmpty();
}

QString storeCalDavPassword(const QString& accountId, const QString& password)
{
    const std::unique_ptr<TokenStore> store = openStore();
    if (!store) {
        return tr("No secret store answered, so the password could not be saved. Start or unlock "
                  "your desktop's keyring and try again.");
    }
    if (!store->write(calDavPasswordKey(accountId), password)) {
        return tr("The secret store did not save the password. Unlock your desktop's keyring and "
                  "try again.");
    }
    return {};
}

// Works on the caller's store, so several accounts can be checked with one opening; null and other
// account types give false.
bool hasProviderSignIn(TokenStore* store, const QString& type, const QString& accountId)
{
    if (!store)
        return false;
    if (type == QLatin1String(AccountType::Google))
        return Google::AuthService::loadTokens(*store, accountId).isValid();
    if (type == QLatin1String(AccountType::Microsoft))
        return Microsoft::AuthService::loadTokens(*store, accountId).isValid();
    return false;
}

QString storeProviderSignIn(
    const QString& type, const QString& accountId, const ProviderTokens& tokens)
{
    const std::unique_ptr<TokenStore> store = openStore();
    if (!store) {
        return tr("No secret store answered, so the sign-in could not be saved. Start or unlock "
                  "your desktop's keyring and try again.");
    }
    // Callers must pass one of the two types: whatever is not Google is stored as Microsoft.
    const bool stored = type == QLatin1String(AccountType::Google)
        ? Google::AuthService::storeTokens(*store, accountId, tokens)
        : Microsoft::AuthService::storeTokens(*store, accountId, tokens);
    if (!stored) {
        return tr("The secret store did not save the sign-in. Unlock your desktop's keyring and "
                  "try again.");
    }
    return {};
}

bool removeAll(const QString& accountId)
{
    const std::unique_ptr<TokenStore> store = openStore();
    if (!store)
        return false;
    bool removed = true;
    // remove() stands left of && so that it runs for each key even after a failure: false, true,
    // true still tries all three and returns false.
    for (const QString& key :
        { calDavPasswordKey(accountId), Google::AuthService::tokenKeyFor(accountId),
            Microsoft::AuthService::tokenKeyFor(accountId) })
        removed = store->remove(key) && removed;
    return removed;
}

} // namespace AccountSecrets
