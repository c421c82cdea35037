#pragma once

#include "platform/orvoaccount/AuthState.h"
#include "platform/orvoaccount/ClientConfig.h"

#include <QObject>

namespace OrvoAccount {

class ApiClient;
class AuthClient;
class JsonTransport;

// The cloud account client: the sign-in (auth()) and the authenticated API
// client (api()), sharing one network access manager and one timeout.
class Client : public QObject
{
    Q_OBJECT

public:
    explicit Client(const ClientConfig& config, QObject* parent = nullptr);

    // Takes up the sign-in saved in the secret store. Emits nothing: read
    // isAuthenticated() right after it.
    void initialize();

    bool isAuthenticated() const;
    AuthClient* auth() const { return m_auth; }
    // Never null; the same object on every call.
    ApiClient* api() const { return m_api; }
    const ClientConfig& config() const { return m_config; }

    // How long any request may go without an answer (milliseconds).
    void setRequestTimeout(int milliseconds);

Q_SIGNALS:
    void authStateChanged(OrvoAccount::AuthState state);

private:
    ClientConfig m_config;
    JsonTransport* m_transport;
    AuthClient* m_auth;
    ApiClient* m_api;
};

} // namespace OrvoAccount
