#pragma once

#include "platform/orvoaccount/TokenStore.h"

namespace QKeychain {
class Job;
}

namespace OrvoAccount {

// The token store on the desktop's Secret Service through Qt Keychain; the
// application id is the service name of every entry.
class KeychainTokenStore : public TokenStore
{
public:
    // Null when the secret store does not answer a probe lookup.
    static std::unique_ptr<KeychainTokenStore> open(const QString& appId);

    Entry lookup(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;

private:
    explicit KeychainTokenStore(const QString& appId);

    QString m_appId;
};

} // namespace OrvoAccount
