#pragma once

#include "model/Event.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class StateHub;

namespace Invitations {

struct InvitationsData
{
    // Not yet answered and not yet over, soonest start first.
    QList<Event> pending;
    // Answered, or over whatever the answer, latest start first.
    QList<Event> responded;
};

// Meeting invitations addressed to the user: events of visible calendars
// with an attendee at one of the user's addresses. Nothing is cached: every
// call reads the store. Answers to Google and Microsoft events go to the
// provider and are stored only once it confirms; any other calendar stores
// the answer at once, in the row and in its stored text, for its own sync.
class Service : public QObject
{
    Q_OBJECT

public:
    // Follows the hub's event and account stores where they exist.
    Service(StateHub* state, QObject* parent);

    // The user names of live accounts that hold "@", lower-cased.
    QSet<QString> userEmails() const;
    // From 90 days before now to 365 days after it; series are judged by
    // their stored rows, not expanded.
    InvitationsData snapshot() const;
    int pendingCount() const;
    // Answers `event` (read again by id) for the attendee `email`, any
    // letter case, with "accepted", "tentative" or "declined". True when the
    // answer went to a provider or was stored; false with nothing written
    // when the event is gone or has no such attendee.
    bool respond(const Event& event, const QString& email, const QString& response);

Q_SIGNALS:
    void invitationsChanged();
    // A provider could not deliver an answer; its own text.
    void respondFailed(const QString& reason);

private:
    template<typename Client>
    void follow(
        Client* client, const QString& eventId, const QString& email, const QString& response);
    bool storeLocally(Event stored, const QString& email, const QString& response);
    // Stores a confirmed provider answer on the row as it is now, so that a
    // pull that landed meanwhile is kept.
    void storeConfirmed(
        const QString& eventId, const QString& email, const QString& response, const QString& etag);

    StateHub* m_state;
};

} // namespace Invitations
