#pragma once

#include <QObject>
#include <QString>

class StateHub;
struct Calendar;
struct Event;

namespace Microsoft {

// Talks to Microsoft 365 for one job. This build has no Microsoft sync yet:
// every answer ends in rsvpFailed with a reason the user can read, on the
// next turn of the event loop, never in a success that did not happen.
class SyncClient : public QObject
{
    Q_OBJECT

public:
    SyncClient(StateHub* state, QObject* parent);

    // Sends the program's answer word ("accepted", "declined" or
    // "tentative") to `event`; any other word is refused.
    void respondToEvent(const Calendar& calendar, const Event& event, const QString& response);

Q_SIGNALS:
    // Microsoft gives no etag for an answer: it comes empty.
    void rsvpSent(const QString& etag);
    void rsvpFailed(const QString& reason);

private:
    StateHub* m_state;
};

} // namespace Microsoft
