#include "app/AccountSecrets.h"

#include "app/Platform.h"
#include "model/Account.h"
#include "platform/orvoaccount/TokenStore.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

using OrvoAccount::TokenStore;

// The helpers sit inside the namespace so that lupdate files their texts under
// the context that tr() looks them up in.
namespace AccountSecrets {
namespace {

const QString kCalDavPasswordPrefix = QStringLiteral("caldav-password-");
const QString kGoogleTokensPrefix = QStringLiteral("google-tokens-");
const QString kMicrosoftTokensPrefix = QStringLiteral("microsoft-tokens-");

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

bool hasProviderSignIn(TokenStore* store, const QString& type, const QString& accountId)
{
    if (!store)
        return false;
    QString prefix;
    if (type == QLatin1String(AccountType::Google))
        prefix = kGoogleTokensPrefix;
    else if (type == QLatin1String(AccountType::Microsoft))
        prefix = kMicrosoftTokensPrefix;
    else
        return false;
    const std::optional<QString> record = store->read(prefix + accountId);
    if (!record)
        return false;
    const QJsonObject tokens = QJsonDocument::fromJson(record->toUtf8()).object();
    return !tokens.value(QStringLiteral("refresh_token")).toString().isEmpty();
}

bool removeAll(const QString& accountId)
{
    const std::unique_ptr<TokenStore> store = openStore();
    if (!store)
        return false;
    bool removed = true;
    for (const QString& prefix :
        { kCalDavPasswordPrefix, kGoogleTokensPrefix, kMicrosoftTokensPrefix })
        removed = store->remove(prefix + accountId) && removed;
    return removed;
}

} // namespace AccountSecrets
