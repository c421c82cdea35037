#pragma once

#include <QObject>
#include <QString>

class StateHub;
struct Calendar;
struct Event;

namespace Google {

// Talks to Google Calendar for one job. This build has no Google sync yet:
// every answer ends in rsvpFailed with a reason the user can read, on the
// next turn of the event loop, so callers see the same order as with a
// network reply and never a success that did not happen.
class SyncClient : public QObject
{
    Q_OBJECT

public:
    SyncClient(StateHub* state, QObject* parent);

    // Sends the answer (Google's words: "accepted", "declined", "tentative",
    // "needsAction") of the attendee `selfEmail` to `event`.
    void respondToEvent(const Calendar& calendar, const Event& event, const QString& selfEmail,
        const QString& responseStatus);

Q_SIGNALS:
    // The event's new etag from Google.
    void rsvpSent(const QString& etag);
    void rsvpFailed(const QString& reason);

private:
    StateHub* m_state;
};

} // namespace Google
