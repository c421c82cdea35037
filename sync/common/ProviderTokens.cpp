/*
 * Turns a set of OAuth tokens into one compact JSON text and back, and moves that text in and out
 * of a token store. Reading goes store, text, fromEntry; writing goes toEntry, store. The
 * overloads that take an app id open a store for the single call and hand over to the ones that
 * take an open store. Failures are not thrown: a read answers empty tokens and a write answers
 * false.
 */
#include "sync/common/ProviderTokens.h"

#include "platform/orvoaccount/TokenStore.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kAccessToken = QStringLiteral("access_token");
const QString kExpiresAt = QStringLiteral("expires_at");
const QString kRefreshToken = QStringLiteral("refresh_token");

} // namespace

QString ProviderTokens::toEntry() const
{
    // QJsonObject keeps its members sorted, which is the order the entry has.
    QJsonObject entry;
    entry.insert(kAccessToken, accessToken);
    // The time is converted to UTC before it is written, so noon at +02:00 becomes 10:00:00.000Z.
    // An unknown expiry still gets its member, with an empty string.
    entry.insert(kExpiresAt,
        expiresAt.isValid() ? expiresAt.toUTC().toString(Qt::ISODateWithMs) : QString());
    entry.insert(kRefreshToken, refreshToken);
    return QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
}

ProviderTokens ProviderTokens::fromEntry(const QString& text)
{
    // Text that does not parse gives a null document, whose object() is empty, so the lookups
    // below need no error check of their own.
    const QJsonObject entry = QJsonDocument::fromJson(text.toUtf8()).object();
    ProviderTokens tokens;
    tokens.accessToken = entry.value(kAccessToken).toString();
    tokens.refreshToken = entry.value(kRefreshToken).toString();
    const QString expiry = entry.value(kExpiresAt).toString();
    // An empty expiry leaves expiresAt invalid, the mark for "not known"; text that is no ISO date
    // also ends up invalid.
    if (!expiry.isEmpty())
        tokens.expiresAt = QDateTime::fromString(expiry, Qt::ISODateWithMs).toUTC();
    return tokens;
}

ProviderTokens ProviderTokens::read(OrvoAccount::TokenStore& store, const QString& key)
{
    const std::optional<QString> text = store.read(key);
    // A missing entry and an empty one both give tokens whose isValid() is false.
    return text && !text->isEmpty() ? fromEntry(*text) : ProviderTokens();
}

bool ProviderTokens::write(
    OrvoAccount::TokenStore& store, const QString& key, const ProviderTokens& tokens)
{
    return store.write(key, tokens.toEntry());
}

ProviderTokens ProviderTokens::read(const QString& appId, const QString& key)
{
    const std::unique_ptr<OrvoAccount::TokenStore> store = OrvoAccount::TokenStore::create(appId);
    return store ? read(*store, key) : ProviderTokens();
}

bool ProviderTokens::write(const QString& appId, const QString& key, const ProviderTokens& tokens)
{
    const std::unique_ptr<OrvoAccount::TokenStore> store = OrvoAccount::TokenStore::create(appId);
    // The test of the store comes first, as it is dereferenced in the call after it.
    return store && write(*store, key, tokens);
}

void ProviderTokens::remove(const QString& appId, const QString& key)
{
    if (const std::unique_ptr<OrvoAccount::TokenStore> store
        = OrvoAccount::TokenStore::create(appId))
        store->remove(key);
}
