/*
 * Answers token requests from the store when it can and otherwise gathers the askers behind one
 * refresh per token key. A request joins a refresh under way, is answered from the stored tokens,
 * or starts a refresh whose outcome reaches every waiter with a living context. The entry in
 * m_refreshing is the shared state: its presence means "under way", so it is added before the
 * refresh starts and taken out before the waiters are called.
 */
#include "sync/common/AccessTokenGate.h"

#include "model/Account.h"
#include "model/Clock.h"
#include "platform/StateHub.h"
#include "storage/AccountRepository.h"
#include "sync/common/OAuthService.h"

#include <QTimer>

AccessTokenGate::AccessTokenGate(StateHub* hub) : QObject(hub), m_hub(hub)
{ }

QString AccessTokenGate::noAccountText()
{
    return tr("Parent account missing");
}

AccessTokenGate* AccessTokenGate::of(StateHub* hub)
{
    if (!hub)
        return nullptr;
    // The constructor makes the hub the parent, so this search finds the gate made by an earlier
    // call, and the gate goes when the hub does.
    if (auto* gate = hub->findChild<AccessTokenGate*>(QString(), Qt::FindDirectChildrenOnly))
        return gate;
    return new AccessTokenGate(hub);
}

void AccessTokenGate::request(const Kind& kind, const QString& accountId, const QString& rejected,
    QObject* context, Granted granted, Refused refused)
{
    const QString key = kind.key(accountId);
    const auto running = m_refreshing.find(key);
    // A joiner's `rejected` is not looked at, since the answer will be a newly issued token.
    if (running != m_refreshing.end()) {
        running->append({ context, std::move(granted), std::move(refused) });
        return;
    }
    const ProviderTokens tokens = kind.load(accountId);
    if (!tokens.isValid()) {
        refused(Failure::NoCredentials, QString());
        return;
    }
    // With the margin of 60 seconds, a token that expires in 59 is refreshed and one that expires
    // in 60 is still given. An unknown expiry counts as not lasting.
    const bool lasts
        = tokens.expiresAt.isValid() && tokens.expiresAt >= Clock::now().addSecs(kMarginSeconds);
    // A token the server turned away is of no use, however long it lasts;
    // another run may have stored a newer one meanwhile.
    if (!tokens.accessToken.isEmpty() && lasts && tokens.accessToken != rejected) {
        granted(tokens.accessToken);
        return;
    }
    m_refreshing[key].append({ context, std::move(granted), std::move(refused) });
    refresh(kind, accountId, tokens);
}

void AccessTokenGate::requestLive(
    const Kind& kind, const QString& accountId, QObject* context, Granted granted, Refused refused)
{
    // The zero timer is bound to `context`, so a report still pending when that object goes is
    // dropped. It also wraps the failures of request() below, while a stored token may be granted
    // before this returns.
    const auto later = [context, refused](Failure failure, const QString& reason) {
        QTimer::singleShot(0, context, [refused, failure, reason] { refused(failure, reason); });
    };
    const std::optional<Account> account = m_hub->accounts()->getById(accountId);
    if (!account || account->deleted_at) {
        later(Failure::NoAccount, QString());
        return;
    }
    request(kind, accountId, QString(), context, std::move(granted), later);
}

void AccessTokenGate::refresh(
    const Kind& kind, const QString& accountId, const ProviderTokens& tokens)
{
    const QString key = kind.key(accountId);
    OAuthService* service = kind.create(this);
    // Every waiter is answered after the gate forgot the refresh, so that one
    // asking again from its callback starts afresh.
    const auto release = [this, key, service] {
        service->deleteLater();
        return m_refreshing.take(key);
    };
    connect(service, &OAuthService::refreshSucceeded, this,
        [kind, accountId, tokens, release](
            const QString& accessToken, const QDateTime& expiresAt, const QString& rotated) {
            ProviderTokens fresh;
            fresh.accessToken = accessToken;
            // A provider may leave the refresh token out of its reply; the old one then stays in
            // use and must not be overwritten with an empty one.
            fresh.refreshToken = rotated.isEmpty() ? tokens.refreshToken : rotated;
            fresh.expiresAt = expiresAt;
            // The tokens in hand serve this run even when the store keeps
            // nothing; the next run then refreshes again.
            kind.store(accountId, fresh);
            for (const Waiter& waiter : release()) {
                if (waiter.context)
                    waiter.granted(accessToken);
            }
        });
    connect(service, &OAuthService::refreshFailed, this,
        [this, accountId, release](const QString& reason, bool grantRefused) {
            // The mark is written before the waiters hear of the failure, so their callbacks
            // already find it on the account. Other failures, such as a lost connection, leave the
            // account unmarked.
            if (grantRefused)
                markSignInRequired(accountId);
            for (const Waiter& waiter : release()) {
                if (waiter.context)
                    waiter.refused(Failure::RefreshFailed, reason);
            }
        });
    service->refreshAccessToken(tokens.refreshToken);
}

void AccessTokenGate::markSignInRequired(const QString& accountId)
{
    if (!m_hub->accounts())
        return;
    std::optional<Account> account = m_hub->accounts()->getById(accountId);
    if (!account || account->last_sync_error == QLatin1String(kSignInRequired))
        return;
    account->last_sync_error = QString::fromLatin1(kSignInRequired);
    m_hub->accounts()->update(*account, UpdatedAt::Kept);
}
