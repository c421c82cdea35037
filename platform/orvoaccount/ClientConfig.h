#pragma once

#include <QString>

namespace OrvoAccount {

// What the program hands to the account client, in this order.
struct ClientConfig
{
    QString authServiceUrl; // base of the sign-in service ("/token", "/logout")
    QString realm; // sent with every sign-in request
    QString accountApiUrl; // base of the account service (the group list)
    QString clientId; // sent with every sign-in request
    QString tokenStoreAppId; // secret-store application id of the saved sign-in
    QString appName; // with appVersion, the User-Agent of every request
    QString appVersion;
    QString reserved; // left empty by the program
    QString accountPortalUrl; // the account web site
};

} // namespace OrvoAccount
