/*
 * Creates a new client on each create call, handing it the caller's parent, and runs calendar
 * discovery with a short-lived client and discovery pair. The pair is marked for deletion before
 * the caller's callback runs, so the caller receives only the result and has nothing to clean up.
 */
#include "app/SyncClientFactory.h"

#include "app/Platform.h"
#include "platform/orvoaccount/TokenStore.h"
#include "sync/caldav/CalDavClient.h"
#include "sync/caldav/CalDavDiscovery.h"
#include "sync/caldav/CalDavSyncClient.h"
#include "sync/caldav/WebcalSyncClient.h"
#include "sync/cloud/SyncClient.h"
#include "sync/google/SyncClient.h"
#include "sync/microsoft/SyncClient.h"

#include <QUrl>

CalDavSyncClient* SyncClientFactory::createCalDav(StateHub* state, QObject* parent)
{
    return new CalDavSyncClient(state, parent);
}

Google::SyncClient* SyncClientFactory::createGoogle(StateHub* state, QObject* parent)
{
    return new Google::SyncClient(state, parent);
}

Microsoft::SyncClient* SyncClientFactory::createMicrosoft(StateHub* state, QObject* parent)
{
    return new Microsoft::SyncClient(state, parent);
}

Webcal::SyncClient* SyncClientFactory::createWebcal(StateHub* state, QObject* parent)
{
    return new Webcal::SyncClient(state, parent);
}

Orvessa::SyncClient* SyncClientFactory::createCloud(
    StateHub* state, OrvoAccount::ApiClient* api, QObject* parent)
{
    return new Orvessa::SyncClient(state, api, parent);
}

void SyncClientFactory::discover(const Account& account, const QString& password, QObject* context,
    Discovered discovered, Failed failed)
{
    const QUrl server(account.server_url);
    auto* client = new CalDavClient(context);
    client->setCredentials(account.username, password, server);
    // Without a stored fingerprint the setter is not called at all, and the client keeps its
    // default certificate handling.
    if (!account.trusted_cert_sha256.isEmpty())
        client->setTrustedCertSha256(account.trusted_cert_sha256);
    auto* discovery = new CalDavDiscovery(client, context);
    // Called from inside the discovery's own signal, so both objects go through deleteLater:
    // deleting the sender at once would return into a destroyed object.
    const auto release = [client, discovery] {
        discovery->deleteLater();
        client->deleteLater();
    };
    QObject::connect(discovery, &CalDavDiscovery::completed, context,
        [release, discovered](const QList<CalDavParse::DiscoveredCalendar>& calendars) {
            release();
            discovered(calendars);
        });
    QObject::connect(
        discovery, &CalDavDiscovery::failed, context, [release, failed](const QString& reason) {
            release();
            failed(reason);
        });
    // Comes last, with both handlers connected: a result reported from within start() would
    // otherwise reach nobody and leave the pair alive until the context goes.
    discovery->start(server);
}

std::unique_ptr<OrvoAccount::TokenStore> SyncClientFactory::openSecrets()
{
    return OrvoAccount::TokenStore::create(Platform::tokenStoreAppId());
}
