#pragma once

#include "model/Event.h"

#include <QJsonObject>
#include <QString>

// What an event push sends.
namespace Orvessa::EventBody {

// The iCalendar text the event goes out with: the stored text when it holds
// a whole VEVENT, else the text of the record, so that another device that
// reads only the text gets the event.
QString text(const Event& event);

// The JSON body of a POST or PUT: id, uid, title, raw_icalendar, start_time
// and end_time (milliseconds since the epoch; end only when set), is_all_day,
// recurrence_rule, master_event_uid and recurrence_id (only when not empty)
// and sequence.
QJsonObject of(const Event& event);

} // namespace Orvessa::EventBody
