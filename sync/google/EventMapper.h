#pragma once

#include "model/Event.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Between an event resource of the Google Calendar API v3 and the Event
// record. Rows of a Google calendar keep the resource they were read from as
// compact JSON in raw_icalendar; an update sends only the members whose value
// the user changed, so that what the record does not hold (guests,
// conference data, colour, ...) stays as it is on Google.
//
// Times: an instant is read into the zone its "timeZone" names when that is a
// zone we trust, and written in the event's own zone with that zone's id; an
// event without one (a zone known only by its definition among them) goes in
// UTC. An instance of a series ("recurringEventId") is an override row: its
// master_event_uid is the series id and its recurrence_id the
// "originalStartTime" in the expansion's form ("yyyyMMddTHHmmssZ", a date
// "yyyyMMdd" when all-day). EXDATE and RDATE lines are the exception and
// recurrence dates; instances Google lists as cancelled are kept as exception
// dates of their series, noted in its stored resource under
// kCancelledStartsKey (a member of our own, never sent).
namespace Google::EventMapper {

inline constexpr const char* kCancelledStartsKey = "x-cancelledStarts";

// Maps one listed item; a fresh random id, "synced", the item as raw text.
Event fromJson(const QJsonObject& json, const QString& calendarId);
// The body of an insert: every member the record maps.
QJsonObject toJson(const Event& event);
// The body of a patch over `stored`, the resource the row was read from:
// the members of toJson whose value differs from what `stored` gives ("start"
// and "end" together; a cleared text as ""; "recurrence" as the stored lines
// with RRULE, RDATE and EXDATE rewritten). Empty when nothing changed.
QJsonObject patchJson(const Event& event, const QJsonObject& stored);

// The "id" an insert of the row sends, so that an insert sent twice (its
// answer lost) is found out: the row id without hyphens when that is base32hex
// as Google asks (a UUID is), else the id's bytes in base32hex.
QString insertIdOf(const QString& rowId);
// The recurrence id of an instance from its "originalStartTime"; empty when
// it has none.
QString recurrenceIdOf(const QJsonObject& originalStartTime);
// The "originalStart" of events.instances for an override row's recurrence id.
QString originalStartOf(const Event& instance);
// The resource of a series with `recurrenceIds` added to its cancelled starts.
QJsonObject withCancelledStarts(QJsonObject resource, const QStringList& recurrenceIds);
// The recurrence ids noted as cancelled in a series' resource.
QStringList cancelledStarts(const QJsonObject& resource);
// The cancelled starts `old` noted, carried over to its newer copy `fresh`.
QJsonObject keepCancelledStarts(QJsonObject fresh, const QJsonObject& old);
// A stored date list (exception_dates) with `entries` added.
QString withDates(const QString& dates, const QStringList& entries);
// The resource kept in a row's raw text; empty when it holds none (an
// iCalendar text, nothing).
QJsonObject storedResource(const Event& event);

} // namespace Google::EventMapper
