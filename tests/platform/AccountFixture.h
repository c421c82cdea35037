#pragma once

#include "platform/orvoaccount/ApiClient.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "support/FakeAccountService.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/MemorySecretStore.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// A local server playing the sign-in service and the cloud API, an in-memory
// secret store and a log recorder; clients made here talk to that server.
struct AccountFixture
{
    LocalHttpServer server;
    FakeAccountService service { server };
    MemorySecretStore secrets;
    LogCapture log;

    // For tests of a server that never answers; the others keep the default.
    static constexpr int kShortTimeoutMs = 200;

    AccountFixture() { server.listen(); }

    OrvoAccount::ClientConfig config() const
    {
        OrvoAccount::ClientConfig config;
        config.authServiceUrl = service.url().toString();
        config.realm = QStringLiteral("orvessa");
        config.clientId = QStringLiteral("0123456789abcdef0123456789abcdef");
        config.tokenStoreAppId = QStringLiteral("org.example.calendar.test");
        config.appName = QStringLiteral("Orvessa Calendar");
        config.appVersion = QStringLiteral("1.3.7");
        return config;
    }

    // Initialised, with the API under /calendar/v1 of the server.
    std::unique_ptr<OrvoAccount::Client> makeClient(
        const OrvoAccount::ClientConfig& clientConfig) const
    {
        auto client = std::make_unique<OrvoAccount::Client>(clientConfig);
        client->api()->setBaseUrl(server.url(QStringLiteral("/calendar/v1")));
        client->initialize();
        return client;
    }
    std::unique_ptr<OrvoAccount::Client> makeClient() const { return makeClient(config()); }

    static bool signIn(OrvoAccount::Client& client, const QString& user, const QString& password)
    {
        QSignalSpy succeeded(client.auth(), &OrvoAccount::AuthClient::loginSucceeded);
        client.auth()->login(user, password);
        return succeeded.wait(5000) && client.isAuthenticated();
    }
    bool signIn(OrvoAccount::Client& client) const
    {
        return signIn(client, service.username, service.password);
    }

    // Whether a token or the password got into the log.
    bool secretLogged() const
    {
        for (const QString& token : service.issued) {
            if (log.contains(token))
                return true;
        }
        return log.contains(service.password);
    }
};

// What one API callback received, and how often it ran.
struct ApiResult
{
    int calls = 0;
    bool onGuiThread = true;
    bool ok = false;
    int status = -1;
    QJsonObject reply;

    OrvoAccount::ApiClient::Callback callback()
    {
        return [this](bool ok_, int status_, const QJsonObject& reply_) {
            ++calls;
            onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
            ok = ok_;
            status = status_;
            reply = reply_;
        };
    }
    bool wait(int milliseconds = 5000)
    {
        return QTest::qWaitFor([this] { return calls > 0; }, milliseconds);
    }
};
