#include "platform/orvoaccount/Client.h"

#include "platform/orvoaccount/ApiClient.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/JsonTransport.h"

namespace OrvoAccount {

Client::Client(const ClientConfig& config, QObject* parent)
    : QObject(parent)
    , m_config(config)
    // Created first so it goes first: no reply outlives the clients it calls back.
    , m_transport(new JsonTransport(this))
    , m_auth(new AuthClient(config, m_transport, this))
    , m_api(new ApiClient(m_auth, m_transport, this))
{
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

} // namespace OrvoAccount
