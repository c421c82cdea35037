/*
 * Builds the values a sign-in sends and reads those it gets back. The functions keep no state, and
 * the parsers answer malformed input with a default or an empty object instead of an error.
 */
#include "sync/common/OAuthFlow.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QStringList>
#include <QUrl>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int kDefaultExpiresIn = 3600;
constexpr qsizetype kShortLength = 200;

QString urlBase64(const QByteArray& bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray encoded(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

} // namespace

namespace OAuthFlow {

QString randomUrlSafeString(int bytes)
{
    // Filled in whole 32-bit words: 64 bytes make 16 words, while 10 would be rounded down to 2
    // words, or 8 bytes.
    std::vector<quint32> words(size_t(bytes / 4));
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return urlBase64(QByteArray(
        reinterpret_cast<const char*>(words.data()), qsizetype(words.size() * sizeof(quint32))));
}

QString sha256UrlBase64(const QString& text)
{
    return urlBase64(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256));
}

QJsonObject decodeIdTokenPayload(const QString& token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return {};
    QByteArray payload = parts.at(1).toUtf8();
    // Tokens carry their parts without padding; a part of 10 characters gets two "=" back. Content
    // that is not a JSON object ends as an empty one.
    while (payload.size() % 4 != 0)
        payload.append('=');
    return QJsonDocument::fromJson(QByteArray::fromBase64(payload, QByteArray::Base64UrlEncoding))
        .object();
}

QByteArray formBody(const Form& form)
{
    QByteArray body;
    for (const auto& [key, value] : form) {
        if (!body.isEmpty())
            body.append('&');
        body.append(encoded(key)).append('=').append(encoded(value));
    }
    return body;
}

int expiresInSeconds(const QJsonObject& reply)
{
    const QJsonValue value = reply.value(QStringLiteral("expires_in"));
    if (!value.isDouble())
        return kDefaultExpiresIn;
    const double seconds = value.toDouble();
    // 3599.5 gives the default. The range is tested before the cast, because converting a double
    // that does not fit an int is undefined. A negative whole number passes and yields an expiry
    // in the past.
    if (std::trunc(seconds) != seconds || seconds < std::numeric_limits<int>::min()
        || seconds > std::numeric_limits<int>::max())
        return kDefaultExpiresIn;
    return int(seconds);
}

OAuthSignInResult tokensOf(const QJsonObject& reply)
{
    OAuthSignInResult result;
    result.accessToken = reply.value(QStringLiteral("access_token")).toString();
    result.refreshToken = reply.value(QStringLiteral("refresh_token")).toString();
    result.idToken = reply.value(QStringLiteral("id_token")).toString();
    result.expiresAt = QDateTime::currentDateTimeUtc().addSecs(expiresInSeconds(reply));
    return result;
}

QString shortened(const QString& text)
{
    const QString line = text.simplified();
    if (line.size() <= kShortLength)
        return line;
    // The ellipsis counts towards the limit: 250 characters become 199 and the ellipsis.
    return line.left(kShortLength - 1) + QChar(0x2026);
}

} // namespace OAuthFlow
