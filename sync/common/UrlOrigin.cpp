/*
 * Compares and prints URLs by scheme, host and effective port, ignoring path, query and user info.
 * The port helper makes a URL that leaves out its default port equal to one that spells it out.
 */
#include "sync/common/UrlOrigin.h"

namespace {

// The written port wins: https without a port gives 443, with :8443 it gives 8443. Other schemes
// without a port give -1.
int effectivePort(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("webcals"))
        return url.port(443);
    if (scheme == QLatin1String("http") || scheme == QLatin1String("webcal"))
        return url.port(80);
    return url.port();
}

} // namespace

namespace UrlOrigin {

bool same(const QUrl& a, const QUrl& b)
{
    // Schemes must match too, so https and webcals differ although both default to 443.
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && effectivePort(a) == effectivePort(b);
}

bool isDowngrade(const QUrl& from, const QUrl& to)
{
    // Only a start from https can be a downgrade; http to http is none.
    return from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
}

QString text(const QUrl& url)
{
    // Built up from an empty URL, so that user info, path and query do not get into messages. A
    // port of -1 leaves the port out.
    QUrl origin;
    origin.setScheme(url.scheme().toLower());
    origin.setHost(url.host().toLower());
    origin.setPort(effectivePort(url));
    return origin.toString();
}

} // namespace UrlOrigin
