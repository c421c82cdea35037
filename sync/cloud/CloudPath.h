#pragma once

#include <QString>

// The paths of the cloud sync API, relative to its base. Every calendar id
// and uid goes in as one path segment: the bytes of its UTF-8 other than
// letters, digits and "-", ".", "_", "~" written as "%" and two upper-case
// hexadecimal digits, so "a@b/c" is "a%40b%2Fc".
namespace Orvessa::CloudPath {

QString segment(const QString& text);
// Whether the text can stand as a segment: "", "." and ".." would name
// another resource than the one meant.
bool isUsable(const QString& text);

QString calendars();
QString calendar(const QString& serverId);
QString events(const QString& serverId);
QString event(const QString& serverId, const QString& uid);
// The event path, with "?recurrence_id=" for an instance.
QString eventDeletion(const QString& serverId, const QString& uid, const QString& recurrenceId);
QString tasks(const QString& serverId);
QString task(const QString& serverId, const QString& uid);
QString merge(const QString& serverId);
QString members(const QString& serverId);
QString share(const QString& serverId);
QString shareOf(const QString& serverId, const QString& userId);

} // namespace Orvessa::CloudPath
