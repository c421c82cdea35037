#pragma once

#include <QString>

// Brings an event's stored iCalendar text in step with its edited record
// without losing what the record does not hold. What a server or another
// program put there (X- properties, CLASS, TRANSP, alarms the program does not
// read, attendee parameters, VTIMEZONEs, the way a zoned start is written)
// goes back to the server with the next push.
namespace EventTextMerge {

// `stored` is an event's stored text, `fresh` the writer's complete text of
// the same event after an edit. The first VEVENT of `stored` is rewritten:
// each property keeps its stored lines while the reader takes the same value
// from them as from `fresh`, and takes the fresh lines once it does not;
// DTSTAMP, SEQUENCE and LAST-MODIFIED always come from `fresh`. An attendee or
// alarm that reads the same keeps its stored lines, the others come from
// `fresh`, and alarms the reader does not take stay. VTIMEZONEs of `fresh`
// that `stored` lacks are added. Without a readable VEVENT in `stored` the
// result is `fresh`.
QString merge(const QString& stored, const QString& fresh);

} // namespace EventTextMerge
