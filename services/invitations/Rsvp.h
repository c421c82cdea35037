#pragma once

#include <QDateTime>
#include <QString>

// The words and text edits of an answer to a meeting invitation.
namespace Rsvp {

// Google's word for the program's answer word; anything but "accepted",
// "declined" and "tentative" (exactly) is "needsAction".
QString googleResponseStatus(const QString& status);

// The stored text of an invitation as the attendee `email` (any letter case)
// answered `response` at `now`: the PARTSTAT of each of that attendee's
// ATTENDEE lines in the first VEVENT, and its DTSTAMP. SEQUENCE and every
// other line stay, since an attendee's answer is no change of the event.
// A text without such an attendee comes back unchanged.
QString answeredText(
    const QString& raw, const QString& email, const QString& response, const QDateTime& now);

} // namespace Rsvp
