/*
 * Holds event conflicts in a list until a choice arrives, then turns that choice into at most one
 * write of the local event row. resolve takes the entry out of the list and passes it to keepLocal
 * or keepServer, which write through the hub's EventRepository; Skip writes nothing. The change
 * signal comes last, after the row has been written.
 */
#include "sync/cloud/ConflictResolutionService.h"

#include "model/Clock.h"
#include "model/SyncStatus.h"
#include "platform/StateHub.h"
#include "storage/EventRepository.h"

#include <QUuid>

#include <algorithm>

namespace {

const QString kPending = QStringLiteral("pending");

// Whether the stored row was edited after `recorded` was taken from it.
bool editedSince(const Event& stored, const Event& recorded)
{
    // One differing field is enough, and a deletion counts as an edit: a copy recorded at sequence
    // 2 against a stored row at sequence 3 gives true.
    return stored.sequence != recorded.sequence || stored.last_modified != recorded.last_modified
        || stored.deleted_at != recorded.deleted_at;
}

} // namespace

namespace Sync {

ConflictResolutionService::ConflictResolutionService(StateHub* state, QObject* parent)
    : QObject(parent), m_state(state)
{ }

void ConflictResolutionService::recordConflict(const Event& local, const Event& server)
{
    // A conflict found again by a later pull keeps its first copies and its id, and sends no
    // signal.
    const bool held = std::any_of(m_conflicts.cbegin(), m_conflicts.cend(),
        [&local](const EventConflict& conflict) { return conflict.localEvent.id == local.id; });
    if (held)
        return;
    m_conflicts.append({ QUuid::createUuid().toString(QUuid::WithoutBraces), local, server,
        Clock::now().toUTC() });
    Q_EMIT conflictsChanged();
}

void ConflictResolutionService::resolve(const QString& conflictId, ConflictResolution choice)
{
    const auto found = std::find_if(m_conflicts.begin(), m_conflicts.end(),
        [&conflictId](const EventConflict& conflict) { return conflict.id == conflictId; });
    if (found == m_conflicts.end())
        return;
    // Copied because the erase below invalidates `found`.
    const EventConflict conflict = *found;
    m_conflicts.erase(found);
    switch (choice) {
    case ConflictResolution::KeepLocal:
        keepLocal(conflict);
        break;
    case ConflictResolution::KeepServer:
        keepServer(conflict);
        break;
    case ConflictResolution::Skip:
        break;
    }
    Q_EMIT conflictsChanged();
}

void ConflictResolutionService::clearAll()
{
    if (m_conflicts.isEmpty())
        return;
    m_conflicts.clear();
    Q_EMIT conflictsChanged();
}

void ConflictResolutionService::keepLocal(const EventConflict& conflict)
{
    EventRepository* events = m_state ? m_state->events() : nullptr;
    if (!events)
        return;
    // An edit made here after the conflict was found is the newest local
    // version: keeping "local" must not put the older copy back over it.
    const Event& recorded = conflict.localEvent;
    Event kept = recorded;
    if (const auto stored = events->getById(recorded.id); stored && editedSince(*stored, recorded))
        kept = *stored;
    // It goes up over the server's copy, which the next pull then finds unchanged.
    kept.etag = conflict.serverEvent.etag;
    // Pending keeps EventApply from overwriting the row. With the server's etag taken over, say e2
    // on both sides, its comparison records no second conflict.
    kept.sync_status = kPending;
    kept.last_modified = Clock::now().toUTC();
    events->update(kept);
}

void ConflictResolutionService::keepServer(const EventConflict& conflict)
{
    EventRepository* events = m_state ? m_state->events() : nullptr;
    if (!events)
        return;
    Event server = conflict.serverEvent;
    // The update must hit the local row, whatever id the server's copy carries.
    server.id = conflict.localEvent.id;
    server.sync_status = QLatin1String(SyncStatus::Synced);
    events->update(server);
}

} // namespace Sync
