/*
 * Ties one transport, one sign-in client and two API clients together as children of a single
 * object. Both API clients share the same AuthClient, so a refresh or sign-out through one holds
 * for the other. initialize() has to run before a saved sign-in counts; until then, unless the
 * user signs in anew, requests are answered with 401.
 */
#include "platform/orvoaccount/Client.h"

#include "platform/orvoaccount/ApiClient.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/JsonTransport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace OrvoAccount {

Client::Client(const ClientConfig& config, QObject* parent)
    : QObject(parent)
    , m_config(config)
    // Created first so it goes first: no reply outlives the clients it calls back.
    , m_transport(new JsonTransport(this))
    , m_auth(new AuthClient(config, m_transport, this))
    , m_api(new ApiClient(m_auth, m_transport, this))
    , m_accountApi(new ApiClient(m_auth, m_transport, this))
{
    // Only the account service gets its address here; api() needs a setBaseUrl() call from its
    // user before its first request.
    m_accountApi->setBaseUrl(QUrl(config.accountApiUrl, QUrl::StrictMode));
    if (!config.appName.isEmpty())
        m_transport->setUserAgent(
            QStringLiteral("%1/%2").arg(config.appName, config.appVersion).toUtf8());
    connect(m_auth, &AuthClient::stateChanged, this, &Client::authStateChanged);
}

void Client::initialize()
{
    m_auth->restoreSession();
}

bool Client::isAuthenticated() const
{
    return m_auth->isAuthenticated();
}

void Client::setRequestTimeout(int milliseconds)
{
    m_transport->setTimeout(milliseconds);
}

// The callback is called without a check for empty, so callers must pass a real function.
void Client::listGroupMembers(std::function<void(bool, QList<GroupMember>)> done)
{
    m_accountApi->get(QStringLiteral("/group/members"),
        [done = std::move(done)](bool ok, int, const QJsonObject& reply) {
            const QJsonValue list = reply.value(QLatin1String("members"));
            // A 2xx answer without a "members" array is a failure, while an empty array is a
            // success with nobody in it.
            if (!ok || !list.isArray()) {
                done(false, {});
                return;
            }
            // A missing or non-string field reads as empty text, so a numeric id such as 7 counts
            // as absent.
            const auto text = [](const QJsonObject& element, const char* key) {
                return element.value(QLatin1String(key)).toString();
            };
            QList<GroupMember> members;
            for (const QJsonValue& value : list.toArray()) {
                const QJsonObject element = value.toObject();
                GroupMember member { text(element, "id"), text(element, "user_id"),
                    text(element, "email"), text(element, "display_name") };
                // One of the two ids is enough: an entry with just "user_id" is kept, one with
                // just an email is skipped. An array element that is not an object has neither and
                // is skipped too.
                if (!member.id.isEmpty() || !member.userId.isEmpty())
                    members.append(member);
            }
            done(true, members);
        });
}

} // namespace OrvoAccount
