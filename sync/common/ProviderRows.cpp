/*
 * Finds the stored row for a provider's event, going on from row id to uid when a series is asked
 * for, and carries local values over into a freshly read event.
 */
#include "sync/common/ProviderRows.h"

#include "platform/StateHub.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"

#include <QSqlQuery>

namespace ProviderRows {

QString findLocalIdForProvider(
    StateHub* state, const QString& calendarId, const QString& providerEventId)
{
    QSqlQuery query(state->database()->db());
    query.prepare(QStringLiteral(
        "SELECT id FROM events WHERE calendar_id = ? AND provider_event_id = ? LIMIT 1"));
    query.addBindValue(calendarId);
    query.addBindValue(providerEventId);
    // A failed query and a missing row both give an empty id, so callers cannot tell them apart.
    if (!query.exec() || !query.next())
        return {};
    return query.value(0).toString();
}

std::optional<QString> seriesUid(
    StateHub* state, const QString& calendarId, const QString& seriesId)
{
    const QString local = findLocalIdForProvider(state, calendarId, seriesId);
    const std::optional<Event> series
        = local.isEmpty() ? std::nullopt : state->events()->getById(local);
    return series ? std::optional<QString>(series->uid) : std::nullopt;
}

// Both fields must be set; a row with only one of them does not count as an override.
bool isOverride(const Event& row)
{
    return !row.master_event_uid.isEmpty() && !row.recurrence_id.isEmpty();
}

// Overwrites these members whatever mapped held in them, even with empty values; the rest of
// mapped stays as it was read.
void keepLocalMembers(Event& mapped, const Event& current)
{
    mapped.id = current.id;
    mapped.uid = current.uid;
    mapped.color = current.color;
    mapped.geo_location = current.geo_location;
    mapped.related_to_uid = current.related_to_uid;
    mapped.created = current.created;
}

} // namespace ProviderRows
