/*
 * Chooses the name and URL under which a new resource is created: the UID itself when it can stand
 * in a path unchanged, a fresh UUID otherwise.
 */
#include "sync/caldav/CalDavHref.h"

#include <QUuid>

namespace {

bool isSafeSegment(const QString& uid)
{
    if (uid.isEmpty() || uid.startsWith(u'.'))
        return false;
    for (const QChar c : uid) {
        const char16_t u = c.unicode();
        const bool safe = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
            || u == '.' || u == '_' || u == '~' || u == '@' || u == '-';
        if (!safe)
            return false;
    }
    return true;
}

} // namespace

namespace CalDavHref {

QString resourceName(const QString& uid)
{
    // Two calls with the same unsuitable UID give two different names, so a caller that needs the
    // name again must keep it.
    const QString stem
        = isSafeSegment(uid) ? uid : QUuid::createUuid().toString(QUuid::WithoutBraces);
    return stem + QStringLiteral(".ics");
}

QUrl resourceUrl(const QUrl& calendar, const QString& uid)
{
    QUrl collection = calendar;
    // Kept encoded: a decoded "%2F" would split a segment in two.
    const QString path = collection.path(QUrl::FullyEncoded);
    // resolved() replaces what follows the last slash: without this, "/cal/work" and "a.ics" would
    // give "/cal/a.ics".
    if (!path.endsWith(u'/'))
        collection.setPath(path + u'/', QUrl::TolerantMode);
    return collection.resolved(QUrl(resourceName(uid)));
}

} // namespace CalDavHref
