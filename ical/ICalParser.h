#pragma once

#include "model/Event.h"
#include "model/Task.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The one iCalendar (RFC 5545) reader and writer. The reader is lenient and
// never fails: it takes what it recognises and skips the rest. Every function
// is pure and keeps no state between calls.
namespace ICalParser {

// One Event per complete VEVENT with a UID, in text order. raw_icalendar is the
// block inside a fresh VCALENDAR; date-only values read as local midnight.
QList<Event> parse(const QString& text);

// One Task per complete VTODO with a UID, in text order, its relative alarms as
// reminders. raw_icalendar is the bare VTODO block.
QList<Task> parseTasks(const QString& text);

// The complete text of one task: a VCALENDAR holding one VTODO with its alarms,
// CRLF line ends, no folding.
QString serializeTaskToVCalendar(const Task& task);

// The complete text of one event: a VCALENDAR holding one VEVENT with its
// organizer, attendees and alarms, CRLF line ends, no folding. An override is
// written as iCalendar names an instance: its series' UID (master_event_uid)
// with its RECURRENCE-ID.
QString serializeEventToVCalendar(const Event& event);

// The event's raw_icalendar brought in step with the record where a move
// changes it: DTSTART and DTEND (DURATION dropped), UID, RECURRENCE-ID, RRULE,
// EXDATE and SEQUENCE of the first VEVENT are rewritten from the record, every
// other line stays as it was. Without a VEVENT in raw_icalendar it gives the
// complete text of the record.
QString updateEventText(const Event& event);

// Retimes the first VEVENT of `raw` to `start` and `end` in UTC (`end` invalid:
// the start). Date-only lines and alarms stay as they are; raw comes back
// unchanged when it is empty, holds no VEVENT or `start` is invalid.
QString replaceVeventDtstartDtend(const QString& raw, const QDateTime& start, const QDateTime& end);

// Escapes a TEXT value: line breaks, commas, semicolons and backslashes.
QString encodeText(const QString& text);

// Decodes the bytes of a file or reply: a UTF-8, UTF-16 or UTF-32 byte-order
// mark decides; without one the bytes are UTF-8, or Windows-1252 when they are
// not valid UTF-8. The mark itself is dropped.
QString decodeBytes(const QByteArray& bytes);

} // namespace ICalParser
