#pragma once

// What the cloud benchmarks share beside FakeServiceBench: the tests' fake
// cloud served by this program started again with kServeFlag, our store with
// the device's cloud account, the account client signed in to the fake, and
// the figures of a cloud run.
#include "FakeServiceBench.h"
#include "model/Account.h"
#include "platform/orvoaccount/ApiClient.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "support/CloudHub.h"
#include "support/FakeCloud.h"
#include "support/MemorySecretStore.h"

#include <QSignalSpy>

#include <memory>

namespace CloudBench {

inline const QString kUser = QStringLiteral("ada@example.org");
inline const QString kSecret = QStringLiteral("bench");
inline const QString kAccountId = QStringLiteral("personal-local-account");
constexpr const char* kServeFlag = "--serve-fake-cloud";

// The fake's side, `seed` filling it before it listens.
template<typename Seed> int serveFake(Seed seed)
{
    FakeCloud cloud;
    cloud.addUser(kUser, kSecret);
    seed(cloud);
    return FakeServiceBench::serve(cloud);
}

inline FakeServiceBench::FakeProcess& fake()
{
    static FakeServiceBench::FakeProcess instance;
    static const bool started = instance.start(QLatin1String(kServeFlag));
    Q_UNUSED(started);
    return instance;
}

// Our store with the device's cloud account.
struct CloudStore
{
    QTemporaryDir dir;
    Database database;
    std::unique_ptr<CloudHub> hub;

    bool open()
    {
        if (!database.open(dir.filePath(QStringLiteral("calendar.db")))
            || !database.runMigrations())
            return false;
        hub = std::make_unique<CloudHub>(&database);
        Account account;
        account.id = kAccountId;
        account.name = QStringLiteral("Orvessa");
        account.type = QLatin1String(AccountType::Orvessa);
        account.created_at = account.updated_at = QDateTime::currentDateTimeUtc();
        return hub->accounts()->insert(account);
    }
    bool addCalendar(const QString& id, const QString& url, bool sync = true,
        const QDateTime& created = QDateTime::currentDateTimeUtc())
    {
        Calendar calendar;
        calendar.id = id;
        calendar.account_id = kAccountId;
        calendar.url = url;
        calendar.name = id;
        calendar.sync_enabled = sync;
        calendar.created_at = calendar.updated_at = created;
        return hub->calendars()->insert(calendar);
    }
    // A cloud calendar of that id.
    bool addCalendar(const QString& id)
    {
        return addCalendar(id, QStringLiteral("orvessa://") + id);
    }
};

// The store the account client's secrets go to; it counts its openings.
inline MemorySecretStore& secrets()
{
    static MemorySecretStore store;
    return store;
}

// The account client, signed in to the fake.
inline OrvoAccount::Client* account()
{
    static std::unique_ptr<OrvoAccount::Client> client;
    if (client)
        return client->isAuthenticated() ? client.get() : nullptr;
    secrets();
    OrvoAccount::ClientConfig config;
    config.authServiceUrl = fake().url(QStringLiteral("/auth"));
    config.realm = QStringLiteral("orvessa");
    config.clientId = QStringLiteral("bench");
    config.tokenStoreAppId = QStringLiteral("org.example.calendar.bench");
    client = std::make_unique<OrvoAccount::Client>(config);
    client->api()->setBaseUrl(QUrl(fake().url(QStringLiteral("/calendar/v1"))));
    client->setRequestTimeout(CalDavBench::kRunMs);
    client->initialize();
    QSignalSpy signedIn(client->auth(), &OrvoAccount::AuthClient::loginSucceeded);
    client->auth()->login(kUser, kSecret);
    signedIn.wait(10000);
    return client->isAuthenticated() ? client.get() : nullptr;
}

// Whether the reference server and the fake are there; skips the run if not.
inline bool started(benchmark::State& state)
{
    if (CalDavBench::server().ready && account())
        return true;
    state.SkipWithError("Radicale or the fake cloud did not start");
    return false;
}

struct CloudFigures : CalDavBench::RunFigures
{
    int notifications = 0;
    qint64 fakeMs = 0;
};

inline void record(const std::string& name, const CloudFigures& figures)
{
    FakeServiceBench::record(name, figures);
    FakeServiceBench::rounds()[name + "_notifications"].push_back(figures.notifications);
    FakeServiceBench::rounds()[name + "_fake_share"].push_back(
        figures.milliseconds > 0 ? double(figures.fakeMs) / double(figures.milliseconds) : 0.0);
}

} // namespace CloudBench
