#pragma once

#include <QDateTime>
#include <QString>

namespace OrvoAccount {
class TokenStore;
}

// The saved OAuth tokens of one Google or Microsoft account, kept in the
// secret store as one compact JSON object:
//   {"access_token":"…","expires_at":"2024-05-17T10:00:00.000Z","refresh_token":"…"}
// The expiry is UTC with milliseconds, or empty when unknown.
struct ProviderTokens
{
    QString accessToken;
    QString refreshToken;
    QDateTime expiresAt; // UTC; invalid when not known

    // A refresh token is what keeps an account signed in; the access token
    // can always be refreshed from it.
    bool isValid() const { return !refreshToken.isEmpty(); }

    QString toEntry() const;
    // Text that is not a JSON object, or members that are not strings, read
    // as empty fields.
    static ProviderTokens fromEntry(const QString& text);

    // Reads the entry `key` from an open store; empty tokens when there is
    // none or the store cannot tell.
    static ProviderTokens read(OrvoAccount::TokenStore& store, const QString& key);
    static bool write(
        OrvoAccount::TokenStore& store, const QString& key, const ProviderTokens& tokens);
    // The same, each on a store of `appId` opened for the one call: no store
    // reads as empty tokens and writes nothing.
    static ProviderTokens read(const QString& appId, const QString& key);
    static bool write(const QString& appId, const QString& key, const ProviderTokens& tokens);
    static void remove(const QString& appId, const QString& key);
};
