/*
 * Builds a CalDavClient from a stored account, with the credentials bound to its server's origin
 * and the account's certificate pin set.
 */
#include "sync/caldav/AccountClient.h"

#include "model/Account.h"
#include "sync/caldav/CalDavClient.h"
#include "sync/caldav/CalDavDiscovery.h"

#include <QUrl>

namespace AccountClient {

CalDavClient* create(const Account& account, const QString& password, QObject* parent)
{
    auto* client = new CalDavClient(parent);
    client->setCredentials(account.username, password,
        CalDavDiscovery::withScheme(QUrl(account.server_url.trimmed(), QUrl::TolerantMode)));
    // With no pin, a certificate has to pass normal verification.
    if (!account.trusted_cert_sha256.isEmpty())
        client->setTrustedCertSha256(account.trusted_cert_sha256);
    return client;
}

} // namespace AccountClient
