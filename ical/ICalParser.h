#pragma once

#include "model/Event.h"
#include "model/Task.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

// The one iCalendar (RFC 5545) reader and writer. The reader is lenient and
// never fails: it takes what it recognises and skips the rest. Every function
// is pure and keeps no state between calls (zone lookups are cached).
//
// Zones: a TZID is resolved as a zone id we trust, a Windows zone name, the
// text's own VTIMEZONE and only then as local time. A VTIMEZONE stands for the
// platform zone with the same rules in the years its event spans (see
// IanaZoneChoice); where none has them, the definition itself becomes the
// event's `timezone`, and its times and occurrences follow its own rules. A
// wall-clock time that a clock change skips reads with the offset before the
// change, one it repeats as the first of the two. Written texts keep an
// event's zone: its times carry the TZID, and the text holds that zone's
// VTIMEZONE (a definition as it came). A floating time stays floating: an
// event read in local time for want of a zone is written without TZID and
// without "Z", its dates and its rule's UNTIL too.
namespace ICalParser {

// One Event per complete VEVENT in text order. A VEVENT without UID gets one
// made from its content (the same on every import of the same file); an
// instance (RECURRENCE-ID) without UID is dropped. raw_icalendar is the block
// inside a fresh VCALENDAR, with the VTIMEZONEs its TZIDs name; date-only
// values read as local midnight. Alarms become reminders by their signed
// offset from the start (RELATED=END counts from the end); at most 100 alarms
// per component are kept, alike ones once.
QList<Event> parse(const QString& text);

// One Task per complete VTODO with a UID, in text order, its relative alarms as
// reminders counted from the due date (else the start). raw_icalendar is the
// bare VTODO block. DTSTART with DURATION gives the due date.
QList<Task> parseTasks(const QString& text);

// The complete text of one task: a VCALENDAR holding one VTODO with its alarms,
// CRLF line ends, folded lines. What the task's stored VTODO holds beyond the
// record (LOCATION, URL, CLASS, ATTENDEE, foreign X- properties, alarms at a
// fixed time) is kept.
QString serializeTaskToVCalendar(const Task& task);

// The complete text of one event: a VCALENDAR holding the VTIMEZONE of its
// zone and one VEVENT with its organizer, attendees and alarms, CRLF line
// ends, folded lines. An override is written as iCalendar names an instance:
// its series' UID (master_event_uid) with its RECURRENCE-ID. Stored alarms
// that still stand for a reminder are written as they came.
QString serializeEventToVCalendar(const Event& event);

// The event's raw_icalendar brought in step with the record where a move
// changes it: DTSTART and DTEND (DURATION dropped), UID, RECURRENCE-ID, RRULE,
// RDATE, EXDATE and SEQUENCE of the first VEVENT are rewritten from the record
// in the event's zone, and the VTIMEZONE that zone needs is added; every other
// line stays as it was. Without a VEVENT in raw_icalendar it gives the
// complete text of the record, but a provider's JSON resource (a Google or
// Microsoft row) comes back as it is.
QString updateEventText(const Event& event);

// Retimes the first VEVENT of `raw` to `start` and `end` in UTC (`end` invalid:
// the start). Date-only lines and alarms stay as they are; raw comes back
// unchanged when it is empty, holds no VEVENT or `start` is invalid.
QString replaceVeventDtstartDtend(const QString& raw, const QDateTime& start, const QDateTime& end);

// The VTIMEZONE of `zone` covering every time from `from` on, named `tzid`
// (empty: the zone's id). The one VTIMEZONE writer: see ICalTimeZoneWriter.
QString timeZoneComponent(
    const QTimeZone& zone, const QDateTime& from, const QString& tzid = QString());

// `text` with a VTIMEZONE added for every TZID it names but does not define
// (when the name is a zone we trust or a Windows zone name). For a text about
// to be sent that may lack them.
QString addMissingTimeZones(const QString& text);

// Escapes a TEXT value: line breaks, commas, semicolons and backslashes.
QString encodeText(const QString& text);

// Decodes the bytes of a file or reply: a UTF-8, UTF-16 or UTF-32 byte-order
// mark decides; without one the bytes are UTF-8, or Windows-1252 when they are
// not valid UTF-8. Folded lines are joined on the bytes first, so a character
// split by a fold reads whole. The mark itself is dropped.
QString decodeBytes(const QByteArray& bytes);

} // namespace ICalParser
