#pragma once

#include <QString>
#include <QUrl>

// The origin of a URL (scheme, host and port, the scheme's default port
// filled in), which decides where credentials may go.
namespace UrlOrigin {

bool same(const QUrl& a, const QUrl& b);
// From https to anything else: the request would leave encryption behind.
bool isDowngrade(const QUrl& from, const QUrl& to);
// scheme://host:port for messages.
QString text(const QUrl& url);

} // namespace UrlOrigin
