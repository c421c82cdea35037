#pragma once

#include "platform/orvoaccount/AuthState.h"
#include "platform/orvoaccount/ClientConfig.h"
#include "platform/orvoaccount/GroupMember.h"

#include <QList>
#include <QObject>

#include <functional>

namespace OrvoAccount {

class ApiClient;
class AuthClient;
class JsonTransport;

// The cloud account client: the sign-in (auth()), the authenticated clients
// of the cloud API (api()) and of the account service (accountApi(), at
// ClientConfig::accountApiUrl), sharing one network access manager and one
// timeout.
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
    ApiClient* accountApi() const { return m_accountApi; }
    const ClientConfig& config() const { return m_config; }

    // How long any request may go without an answer (milliseconds).
    void setRequestTimeout(int milliseconds);

    // The other people of the signed-in user's group (GET "/group/members"
    // of the account service); `done` runs once, later, with false and no one
    // when the list could not be had.
    void listGroupMembers(std::function<void(bool ok, QList<GroupMember> members)> done);

Q_SIGNALS:
    void authStateChanged(OrvoAccount::AuthState state);

private:
    ClientConfig m_config;
    JsonTransport* m_transport;
    AuthClient* m_auth;
    ApiClient* m_api;
    ApiClient* m_accountApi;
};

} // namespace OrvoAccount
