/*
 * Keeps the per-hub sync memory in two sets on a QObject that the hub owns, so it dies with the
 * hub.
 */
#include "sync/caldav/CalDavSyncMemory.h"

#include "platform/StateHub.h"

CalDavSyncMemory::CalDavSyncMemory(QObject* parent) : QObject(parent)
{ }

CalDavSyncMemory* CalDavSyncMemory::of(StateHub* hub)
{
    if (!hub)
        return nullptr;
    if (auto* memory = hub->findChild<CalDavSyncMemory*>(QString(), Qt::FindDirectChildrenOnly))
        return memory;
    return new CalDavSyncMemory(hub);
}

void CalDavSyncMemory::requestServerCopy(const QString& calendarId)
{
    m_serverCopies.insert(calendarId);
}

bool CalDavSyncMemory::takeServerCopyRequest(const QString& calendarId)
{
    // Removing doubles as the test: a second take without a new request returns false.
    return m_serverCopies.remove(calendarId);
}

bool CalDavSyncMemory::noteRepeatedResource(const QString& calendarId, const QString& href)
{
    // The line feed keeps pairs apart: "a" with "bc" and "ab" with "c" give different keys.
    const QString key = calendarId + u'\n' + href;
    if (m_repeatedResources.contains(key))
        return false;
    m_repeatedResources.insert(key);
    return true;
}
