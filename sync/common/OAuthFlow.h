#pragma once

#include "sync/common/OAuthSignInResult.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// The pieces of an OAuth 2 authorization-code sign-in with PKCE (RFC 7636)
// that do not depend on the provider.
namespace OAuthFlow {

using Form = QList<QPair<QString, QString>>;

// `bytes` (a multiple of 4) from the system's secure random source, base64url
// without padding: 64 bytes give 86 characters, 16 give 22.
QString randomUrlSafeString(int bytes);
// The S256 code challenge of a verifier: base64url of its SHA-256, no padding.
QString sha256UrlBase64(const QString& text);
// The claims of an id_token, unverified: the token comes straight from the
// token endpoint and only labels the account. Empty when it has no payload.
QJsonObject decodeIdTokenPayload(const QString& token);

// key=value pairs joined by "&", every reserved character percent-encoded.
QByteArray formBody(const Form& form);
// "expires_in" of a token reply, 3600 when missing or not a 32-bit whole number.
int expiresInSeconds(const QJsonObject& reply);
// The tokens of a code exchange's reply, the expiry counted from now; e-mail
// and name are the provider's to read from the id_token.
OAuthSignInResult tokensOf(const QJsonObject& reply);
// A text from a server, cut for a message: at most 200 characters, on one line.
QString shortened(const QString& text);

} // namespace OAuthFlow
