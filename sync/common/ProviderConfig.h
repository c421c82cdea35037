#pragma once

#include <QString>

// What the program hands to a provider's sign-in and calendar clients once at
// start: which OAuth client signs in, where its services are, where the tokens
// are kept and how long a request may stay silent. A provider whose client id
// is empty (for Google also its secret) is not offered.
struct ProviderConfig
{
    QString clientId;
    QString clientSecret; // empty for a public client
    QString signInBase; // scheme://host[:port] of the authorization page
    QString tokenBase; // scheme://host[:port] of the token endpoint
    QString apiBase; // scheme://host[:port] of the calendar API
    QString tokenStoreAppId; // secret-store application id of the tokens
    int requestTimeoutMs = 30000;
};
