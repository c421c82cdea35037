/*
 * Runs one template write on a thread, with g_running pointing at the object that owns it so that
 * the static take can find it.
 */
#include "storage/SchemaWriteAhead.h"

#include "storage/SchemaTemplate.h"

#include <utility>

namespace {

SchemaWriteAhead* g_running = nullptr;

} // namespace

SchemaWriteAhead::SchemaWriteAhead(const QString& path) : m_path(path)
{
    if (g_running || m_path.isEmpty())
        return;
    g_running = this;
    m_thread = std::thread([this] { m_written = SchemaTemplate::writeWhereMissing(m_path); });
}

SchemaWriteAhead::~SchemaWriteAhead()
{
    if (m_thread.joinable())
        m_thread.join();
    if (g_running == this)
        g_running = nullptr;
}

bool SchemaWriteAhead::take(const QString& path)
{
    if (!g_running || !g_running->m_thread.joinable() || g_running->m_path != path)
        return false;
    // Joining first makes m_written readable here; it also makes the thread unjoinable, so a
    // second take returns false.
    g_running->m_thread.join();
    return std::exchange(g_running->m_written, false);
}
