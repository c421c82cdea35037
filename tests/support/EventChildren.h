#pragma once

#include "ical/ICalParser.h"
#include "model/Event.h"

#include <QString>

// An event that carries what the views' read leaves out: two reminders (30
// and 5 minutes before) and an accepted guest, with stored text to match.
inline Event withRemindersAndGuest(Event event)
{
    Reminder early;
    early.minutes_before = 30;
    Reminder late;
    late.minutes_before = 5;
    event.reminders = { early, late };
    Attendee guest;
    guest.email = QStringLiteral("ana@example.test");
    guest.status = QStringLiteral("accepted");
    event.attendees = { guest };
    event.raw_icalendar = ICalParser::serializeEventToVCalendar(event);
    return event;
}
