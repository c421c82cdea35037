#pragma once

#include "model/Event.h"

#include <QJsonObject>
#include <QString>

// Converts between one Microsoft Graph v1.0 event resource and the Event
// record. Rows of Graph keep the whole resource as compact JSON in
// raw_icalendar; what the mapping does not carry stays there and on the
// server.
namespace Microsoft::EventMapper {

// The record of a listed resource, "synced", with a fresh id. Instants are
// read in the zone of the text ("UTC" as the listing asks, or a named zone)
// and held in the event's own zone ("originalStartTimeZone", a Windows or
// IANA name, when it names one), which `timezone` then holds. An occurrence
// or exception of a series gets `master_event_uid` = "seriesMasterId" and
// `recurrence_id` = its "originalStart" as the expansion names occurrences
// ("yyyyMMddTHHmmssZ", "yyyyMMdd" for an all-day series). A meeting that
// "isCancelled" is "cancelled". `accountEmail` is the user's address: their
// own attendee takes the answer recorded on the event.
Event fromJson(const QJsonObject& event, const QString& calendarId, const QString& accountEmail);

// The body of a create. Times go as wall-clock times in the event's zone
// under its Windows name ("UTC" only when it has none), so Graph repeats a
// series on that zone's clock. A description that looks like HTML goes as
// "html". When Graph cannot hold the event's repeat rule, `refusal` (if
// given) says why and the body carries no "recurrence": it must not be sent.
QJsonObject toJson(const Event& event, QString* refusal = nullptr);

// The body of an update: only the members whose value for `now` differs from
// that for `before`, the mapping of the resource as last read ("start",
// "end" and "isAllDay" go together, as do the two reminder members); a
// cleared text goes as empty. A rule that did not change is not judged
// again; a changed one Graph cannot hold sets `refusal` as toJson does.
QJsonObject changedMembers(const Event& now, const Event& before, QString* refusal = nullptr);

// The "transactionId" of a row's create, by which Graph tells a create sent
// again from a new one: the row's id, or for a row whose event was lost on
// Graph (its stored resource names it) an id of that pair, so that the new
// create is not taken for the old one.
QString transactionIdOf(const QString& rowId, const QString& storedResource);

} // namespace Microsoft::EventMapper
