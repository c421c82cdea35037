/*
 * Opens the session bus on a thread, which must be joined before its destruction.
 */
#include "app/SessionBusWarmUp.h"

#include <QDBusConnection>

SessionBusWarmUp::SessionBusWarmUp() : m_thread([] { QDBusConnection::sessionBus(); })
{ }

SessionBusWarmUp::~SessionBusWarmUp()
{
    m_thread.join();
}
