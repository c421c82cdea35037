#pragma once

#include "model/Event.h"
#include "model/Task.h"

#include <QString>

// The whole-text half of the writer: one VCALENDAR per record, CRLF line ends,
// lines folded at 75 octets.
namespace ICalWriter {

// One VEVENT with its organizer, attendees and alarms, in its own zone with
// that zone's VTIMEZONE. The alarms of the event's stored text that still
// stand for one of its reminders are written as they were stored, and so are
// its alarms at a fixed time.
QString eventText(const Event& event);

// One VTODO written from the record and merged into the task's stored VTODO:
// what the record does not hold (LOCATION, URL, CLASS, ATTENDEE, foreign X-
// properties, alarms at a fixed time) is carried over.
QString taskText(const Task& task);

} // namespace ICalWriter
