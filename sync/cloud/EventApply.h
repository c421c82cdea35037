#pragma once

#include "model/Calendar.h"
#include "model/Event.h"

#include <QJsonArray>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class StateHub;

namespace Orvessa {

// Brings one calendar's stored events in step with a cloud pull, in steps
// short enough to keep the event loop moving, each step one transaction:
// - an element's event replaces the row of its uid and recurrence id, or
//   becomes a new row; a row already as the server has it (same etag and
//   text) is not written; the columns the text does not carry (colour,
//   location coordinates, conference link, linked task, provider id) stay;
// - a server deletion removes the row, unless the row waits with changes
//   made here: that one stays, loses its etag and href, and goes up again;
// - a row waiting with changes of its own keeps them; when the server's copy
//   changed too (both etags set and different) the two versions go to the
//   conflict store and the row is held: it is not pushed until the user
//   decides;
// - the last step stores the new change sequence with its rows, unless a
//   conflict was held: the next pull then asks from the old one and finds it
//   again, after a restart too.
// A step whose write or commit fails rolls back and ends the apply unsaved,
// the change sequence as it was.
class EventApply
{
public:
    // One element of a pull, read off the GUI thread.
    struct Pulled
    {
        QString uid;
        QString recurrenceId; // the element's, else the text's
        QString etag;
        bool deleted = false;
        std::optional<Event> event; // the first event of its text
    };

    // The elements in order; those without a uid are left out.
    static QList<Pulled> read(const QJsonArray& elements);

    EventApply(StateHub* hub, const Calendar& calendar, const QString& serverId,
        QList<Pulled> pulled, const QString& newToken);

    // Works for about `budgetMs`; true once everything is applied (or failed).
    bool step(int budgetMs);

    bool saved() const { return m_saved; }
    int handled() const { return int(m_next); }
    int upserted() const { return m_upserted; }
    int removed() const { return m_removed; }
    // Rows whose conflict is held: not to be pushed.
    const QSet<QString>& held() const { return m_held; }

private:
    bool apply(const Pulled& pulled);
    bool keepForPush(const Event& local);
    bool storeToken();

    StateHub* m_hub;
    Calendar m_calendar;
    QString m_serverId;
    QList<Pulled> m_pulled;
    QString m_token;
    qsizetype m_next = 0;
    bool m_saved = true;
    bool m_done = false;
    int m_upserted = 0;
    int m_removed = 0;
    QSet<QString> m_held;
};

} // namespace Orvessa
