#pragma once

#include "model/Event.h"

#include <QString>

#include <optional>

class StateHub;

// The rows of a provider's calendar as its sync client sees them: keyed by
// the provider's event id, with members only this computer keeps.
namespace ProviderRows {

// The row of the calendar that stands for a provider's event, tombstones too.
QString findLocalIdForProvider(
    StateHub* state, const QString& calendarId, const QString& providerEventId);

// The uid of the row that stands for the provider's series `seriesId`.
std::optional<QString> seriesUid(
    StateHub* state, const QString& calendarId, const QString& seriesId);

// An occurrence of a series changed on its own.
bool isOverride(const Event& row);

// `mapped`, read from the provider, takes from `current`, its row, what the
// provider does not hold: the row's identity, colour, place and relation.
void keepLocalMembers(Event& mapped, const Event& current);

} // namespace ProviderRows
