/*
 * Builds each API path out of a shorter one, so a change to `calendar` moves the path of its
 * events, tasks, members and shares with it. Ids and uids are encoded on the way in, but
 * `isUsable` is not consulted here: an empty id gives "/calendars/".
 */
#include "sync/cloud/CloudPath.h"

#include <QUrl>

namespace Orvessa::CloudPath {

QString segment(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

bool isUsable(const QString& text)
{
    // Percent-encoding leaves dots as they are, so ".." would pass through `segment` unchanged and
    // be resolved as a step up the path.
    return !text.isEmpty() && text != QLatin1String(".") && text != QLatin1String("..");
}

QString calendars()
{
    return QStringLiteral("/calendars");
}

QString calendar(const QString& serverId)
{
    return calendars() + u'/' + segment(serverId);
}

QString events(const QString& serverId)
{
    return calendar(serverId) + QStringLiteral("/events");
}

QString event(const QString& serverId, const QString& uid)
{
    return events(serverId) + u'/' + segment(uid);
}

QString eventDeletion(const QString& serverId, const QString& uid, const QString& recurrenceId)
{
    const QString path = event(serverId, uid);
    // The encoding matters in the query too: a "+" becomes "%2B" and a "&" cannot begin another
    // parameter.
    return recurrenceId.isEmpty()
        ? path
        : path + QStringLiteral("?recurrence_id=") + segment(recurrenceId);
}

QString tasks(const QString& serverId)
{
    return calendar(serverId) + QStringLiteral("/tasks");
}

QString task(const QString& serverId, const QString& uid)
{
    return tasks(serverId) + u'/' + segment(uid);
}

QString merge(const QString& serverId)
{
    return calendar(serverId) + QStringLiteral("/merge");
}

QString members(const QString& serverId)
{
    return calendar(serverId) + QStringLiteral("/members");
}

QString share(const QString& serverId)
{
    return calendar(serverId) + QStringLiteral("/share");
}

QString shareOf(const QString& serverId, const QString& userId)
{
    return share(serverId) + u'/' + segment(userId);
}

} // namespace Orvessa::CloudPath
