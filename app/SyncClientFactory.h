#pragma once

#include "model/Account.h"
#include "sync/caldav/CalDavParse.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class CalDavSyncClient;
class QObject;
class StateHub;

namespace OrvoAccount {
class ApiClient;
class TokenStore;
} // namespace OrvoAccount
namespace Orvessa {
class SyncClient;
}
namespace Google {
class SyncClient;
}
namespace Microsoft {
class SyncClient;
}
namespace Webcal {
class SyncClient;
}

// What the sync orchestration creates to do its work: the sync clients, the
// discovery of an account's calendars and the secret store. Tests put fakes
// behind it.
class SyncClientFactory
{
public:
    using Discovered = std::function<void(const QList<CalDavParse::DiscoveredCalendar>&)>;
    using Failed = std::function<void(const QString& reason)>;

    virtual ~SyncClientFactory() = default;

    virtual CalDavSyncClient* createCalDav(StateHub* state, QObject* parent);
    virtual Google::SyncClient* createGoogle(StateHub* state, QObject* parent);
    virtual Microsoft::SyncClient* createMicrosoft(StateHub* state, QObject* parent);
    virtual Webcal::SyncClient* createWebcal(StateHub* state, QObject* parent);
    // A cloud client that sends through `api`, the signed-in account's.
    virtual Orvessa::SyncClient* createCloud(
        StateHub* state, OrvoAccount::ApiClient* api, QObject* parent);
    // Finds the account's calendars at its server address with its
    // credentials; exactly one of the callbacks runs, later, unless `context`
    // has gone.
    virtual void discover(const Account& account, const QString& password, QObject* context,
        Discovered discovered, Failed failed);
    // The secret store of this instance; null when none answers.
    virtual std::unique_ptr<OrvoAccount::TokenStore> openSecrets();
};
