#pragma once

#include <QString>

struct ProviderTokens;

namespace OrvoAccount {
class TokenStore;
}

// The secrets of accounts in the secret store of this instance: a CalDAV
// account's password under "caldav-password-" and the account id, the
// Google and Microsoft sign-ins under "google-tokens-" and
// "microsoft-tokens-" and the account id. Nothing of them is ever written
// anywhere else.
namespace AccountSecrets {

QString calDavPasswordKey(const QString& accountId);

// The stored password; empty when there is none or no secret store answers.
QString calDavPassword(const QString& accountId);
// Whether a non-empty password is stored.
bool hasCalDavPassword(const QString& accountId);
// Stores the password as typed. Empty on success, else why it could not be
// stored, as a sentence to show: nothing is ever kept elsewhere instead.
QString storeCalDavPassword(const QString& accountId, const QString& password);

// Whether `store` holds a Google or Microsoft sign-in of the account that can
// still be refreshed, read through the provider's token record.
bool hasProviderSignIn(
    OrvoAccount::TokenStore* store, const QString& type, const QString& accountId);
// Stores the tokens of a Google ("google") or Microsoft account's sign-in.
// Empty on success, else why they could not be stored, as a sentence to show.
QString storeProviderSignIn(
    const QString& type, const QString& accountId, const ProviderTokens& tokens);

// Deletes every secret of the account; false when a store answered but kept
// one, or no store answered at all.
bool removeAll(const QString& accountId);

} // namespace AccountSecrets
