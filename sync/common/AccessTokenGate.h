#pragma once

#include "sync/common/AccountMarks.h"
#include "sync/common/ProviderRequestQueue.h"
#include "sync/common/ProviderTokens.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class OAuthService;
class StateHub;

// The access tokens of the Google and Microsoft accounts, one gate per state
// hub: a run asks for its account's token and gets the stored one when it
// lasts at least another minute; otherwise one refresh per account serves
// every run that asks while it is under way, and the refreshed tokens are
// stored. A refresh the provider refuses for good ("invalid_grant") marks the
// account "Sign in required", which the status pill and the account rows show.
class AccessTokenGate : public QObject
{
    Q_OBJECT

public:
    // Stored untranslated as the account's last sync error; compared as such.
    static constexpr const char* kSignInRequired = AccountMarks::kSignInRequired;
    // A token closer than this to its expiry is refreshed first.
    static constexpr int kMarginSeconds = 60;

    enum class Failure {
        NoAccount, // the account is missing or deleted
        NoCredentials, // no refresh token stored: only a new sign-in helps
        RefreshFailed, // `reason` says why
    };
    using Granted = std::function<void(const QString& accessToken)>;
    using Refused = std::function<void(Failure failure, const QString& reason)>;
    // A failure in the words of the client that asked.
    using FailureText = std::function<QString(Failure failure, const QString& reason)>;

    // The hub's gate, created as its child on first use.
    static AccessTokenGate* of(StateHub* hub);
    // Failure::NoAccount in the words of every provider's client.
    static QString noAccountText();

    // `Provider` is an AuthService with ProviderRecord's statics. Exactly one
    // of the callbacks runs, at once or later, unless `context` has gone.
    template<typename Provider>
    void acquire(const QString& accountId, QObject* context, Granted granted, Refused refused)
    {
        request(kinds<Provider>(), accountId, QString(), context, std::move(granted),
            std::move(refused));
    }
    // acquire() for a live account of the hub; a failure is reported from
    // the event loop, as a server's answer would be.
    template<typename Provider>
    void acquireLive(const QString& accountId, QObject* context, Granted granted, Refused refused)
    {
        requestLive(kinds<Provider>(), accountId, context, std::move(granted), std::move(refused));
    }
    // What a provider's request queue calls when the server turned a token
    // away: renew() for the account, while `context` lasts.
    template<typename Provider>
    ProviderRequestQueue::Renewal renewal(
        const QString& accountId, QObject* context, FailureText text)
    {
        return [this, accountId, context, text](const QString& rejected, auto done) {
            renew<Provider>(
                accountId, rejected, context,
                [done](const QString& token) { done(token, QString()); },
                [done, text](Failure failure, const QString& reason) {
                    done(QString(), text(failure, reason));
                });
        };
    }
    // The server turned `rejected` away (HTTP 401): a newer stored token is
    // given at once, else the account's tokens are refreshed.
    template<typename Provider>
    void renew(const QString& accountId, const QString& rejected, QObject* context, Granted granted,
        Refused refused)
    {
        request(kinds<Provider>(), accountId, rejected, context, std::move(granted),
            std::move(refused));
    }

private:
    // What the gate needs of a provider.
    struct Kind
    {
        std::function<QString(const QString& accountId)> key;
        std::function<ProviderTokens(const QString& accountId)> load;
        std::function<bool(const QString& accountId, const ProviderTokens& tokens)> store;
        std::function<OAuthService*(QObject* parent)> create;
    };
    struct Waiter
    {
        QPointer<QObject> context;
        Granted granted;
        Refused refused;
    };

    template<typename Provider> static Kind kinds()
    {
        return { [](const QString& id) { return Provider::tokenKeyFor(id); },
            [](const QString& id) { return Provider::loadTokens(id); },
            [](const QString& id, const ProviderTokens& tokens) {
                return Provider::storeTokens(id, tokens);
            },
            [](QObject* parent) -> OAuthService* { return new Provider(parent); } };
    }

    explicit AccessTokenGate(StateHub* hub);

    void request(const Kind& kind, const QString& accountId, const QString& rejected,
        QObject* context, Granted granted, Refused refused);
    void requestLive(const Kind& kind, const QString& accountId, QObject* context, Granted granted,
        Refused refused);
    void refresh(const Kind& kind, const QString& accountId, const ProviderTokens& tokens);
    void markSignInRequired(const QString& accountId);

    StateHub* m_hub;
    // Waiters of each refresh under way, by token key.
    QHash<QString, QList<Waiter>> m_refreshing;
};
