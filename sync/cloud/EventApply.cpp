/*
 * Turns pulled server elements into event rows of one calendar, in slices limited by time. read
 * parses the elements without touching the database; step is then called until it returns true,
 * and each call applies the next elements in one transaction. apply chooses for each element
 * between deleting, keeping, recording a conflict, inserting and updating, with serverRow merging
 * in what the local row alone holds. The new change sequence is stored with the last slice, and
 * not while a conflict is held, so that unfinished elements can be pulled again.
 */
#include "sync/cloud/EventApply.h"

#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/JsonField.h"
#include "model/SyncStatus.h"
#include "platform/StateHub.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/RelaxedSync.h"
#include "storage/RepositorySql.h"
#include "storage/TransactionGuard.h"
#include "sync/cloud/CloudPath.h"
#include "sync/cloud/ConflictResolutionService.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QUuid>

namespace {

const QLatin1String kPending("pending");

// A missing, null or non-string value reads as empty, so callers need only one check.
QString textOf(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

void keepIfEmpty(QString& pulled, const QString& local)
{
    if (pulled.isEmpty())
        pulled = local;
}

// The server's version of an event as a row of this calendar: what its text
// says, and what only this device keeps of the row from `local`.
Event serverRow(const Orvessa::EventApply::Pulled& pulled, const std::optional<Event>& local,
    const QString& calendarId, const QString& serverId)
{
    // `pulled.event` must be set; apply returns before both of its calls here when it is not.
    Event row = *pulled.event;
    row.calendar_id = calendarId;
    row.uid = pulled.uid;
    row.recurrence_id = pulled.recurrenceId;
    row.etag = pulled.etag;
    row.href = Orvessa::CloudPath::event(serverId, pulled.uid);
    row.sync_status = QString::fromLatin1(SyncStatus::Synced);
    // Taking over the id makes the result an update of the same row. Without a local row the
    // parsed event's id stays, and apply replaces it before inserting.
    if (local) {
        row.id = local->id;
        row.provider_event_id = local->provider_event_id;
        keepIfEmpty(row.color, local->color);
        keepIfEmpty(row.geo_location, local->geo_location);
        keepIfEmpty(row.conference_url, local->conference_url);
        keepIfEmpty(row.related_to_uid, local->related_to_uid);
        if (!row.created.isValid())
            row.created = local->created;
    }
    // The order matters, since last_modified falls back on created. With no times in the text and
    // no local row, both become the current time.
    if (!row.created.isValid())
        row.created = Clock::now();
    if (!row.last_modified.isValid())
        row.last_modified = row.created;
    return row;
}

} // namespace

namespace Orvessa {

// Elements without a uid are dropped. One whose text is empty or yields no event stays in the list
// with `event` unset, and apply passes over it unless it is a deletion.
QList<EventApply::Pulled> EventApply::read(const QJsonArray& elements)
{
    QList<Pulled> pulled;
    pulled.reserve(elements.size());
    for (const QJsonValue& value : elements) {
        const QJsonObject element = value.toObject();
        Pulled item;
        item.uid = textOf(element, "uid");
        if (item.uid.isEmpty())
            continue;
        item.etag = textOf(element, "etag");
        item.deleted = JsonField::hasValue(element, QStringLiteral("deleted_at"));
        item.recurrenceId = textOf(element, "recurrence_id");
        const QString text = textOf(element, "raw_icalendar");
        if (!item.deleted && !text.isEmpty()) {
            QList<Event> parsed = ICalParser::parse(text);
            if (!parsed.isEmpty())
                item.event = std::move(parsed.first());
        }
        // The element's own field wins over the text. A deletion has no parsed event, so there the
        // field alone tells which occurrence is meant; empty selects the row without a recurrence
        // id.
        if (item.recurrenceId.isEmpty() && item.event)
            item.recurrenceId = item.event->recurrence_id;
        pulled.append(std::move(item));
    }
    return pulled;
}

EventApply::EventApply(StateHub* hub, const Calendar& calendar, const QString& serverId,
    QList<Pulled> pulled, const QString& newToken)
    : m_hub(hub)
    , m_calendar(calendar)
    , m_serverId(serverId)
    , m_pulled(std::move(pulled))
    , m_token(newToken)
{ }

// True means there is nothing more to do, after success and failure alike; m_saved tells them
// apart. A failure undoes the current slice only, and slices committed earlier stay.
bool EventApply::step(int budgetMs)
{
    if (!m_saved || m_done)
        return true;
    QElapsedTimer clock;
    clock.start();
    QSqlDatabase& db = m_hub->database()->db();
    // A lost step is the server's and comes again: the change sequence goes last.
    const RelaxedSync relaxed(db);
    TransactionGuard transaction(db);
    if (!transaction.isActive()) {
        qWarning().noquote() << "[Orvessa] pull not stored for" << m_calendar.name << ":"
                             << transaction.errorText();
        m_saved = false;
        return true;
    }
    // Time is checked between elements, so a slice can overrun: with a budget of 8 ms, an element
    // started at 5 ms still runs to its end. The budget must be above 0, or no element is ever
    // applied.
    while (m_next < m_pulled.size() && clock.elapsed() < budgetMs) {
        if (!apply(m_pulled[m_next])) {
            transaction.rollback();
            // m_next may already have moved past elements the rollback undid. Clearing m_saved
            // keeps a later call from resuming behind them.
            m_saved = false;
            return true;
        }
        ++m_next;
    }
    // An empty pull is last at once (0 >= 0) and goes straight to storing the change sequence.
    const bool last = m_next >= m_pulled.size();
    if (last && !storeToken()) {
        transaction.rollback();
        m_saved = false;
        return true;
    }
    if (!transaction.commit()) {
        qWarning().noquote() << "[Orvessa] pull not stored for" << m_calendar.name << ":"
                             << transaction.errorText();
        m_saved = false;
        return true;
    }
    // Set only after the commit, so a finished state means the rows and the change sequence are
    // stored.
    m_done = last;
    return m_done;
}

// False means a database write failed and makes step roll back its slice. An element that needs no
// write returns true.
bool EventApply::apply(const Pulled& pulled)
{
    EventRepository* events = m_hub->events();
    const std::optional<Event> local
        = events->getByUidAndRecurrenceId(pulled.uid, m_calendar.id, pulled.recurrenceId);
    const bool pending = local && local->sync_status == kPending;
    if (pulled.deleted) {
        if (!local)
            return true;
        // A pending row that is itself deleted here is not kept: both sides agree, so it is
        // removed below.
        if (pending && !local->deleted_at)
            return keepForPush(*local);
        if (!events->hardDelete(local->id))
            return false;
        ++m_removed;
        return true;
    }
    if (!pulled.event)
        return true;
    // A pending row is left as it is for the push. With local etag e1, a pulled e2 is a conflict,
    // while a pulled e1 is just the version the edit started from.
    if (pending) {
        // Changed here and, since this device last had it, on the server too.
        if (!local->deleted_at && !pulled.etag.isEmpty() && !local->etag.isEmpty()
            && pulled.etag != local->etag) {
            // Noted even when there is no conflict service, because this is what makes storeToken
            // hold back the change sequence.
            m_held.insert(local->id);
            if (Sync::ConflictResolutionService* conflicts = m_hub->conflicts()) {
                const std::optional<Event> whole = events->getById(local->id);
                conflicts->recordConflict(
                    whole.value_or(*local), serverRow(pulled, whole, m_calendar.id, m_serverId));
            }
        }
        return true;
    }
    // The server's version this row already holds (a pull's, or the echo of
    // this device's own push) is not written again.
    if (local && !local->deleted_at && !local->href.isEmpty()
        && (pulled.etag.isEmpty() ? local->raw_icalendar == pulled.event->raw_icalendar
                                  : local->etag == pulled.etag))
        return true;
    std::optional<Event> whole;
    if (local)
        whole = events->getById(local->id);
    Event row = serverRow(pulled, whole ? whole : local, m_calendar.id, m_serverId);
    // The row is new to this device, so it gets a fresh id of its own.
    if (!local)
        row.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!(local ? events->update(row) : events->insert(row)))
        return false;
    ++m_upserted;
    return true;
}

// Deleted on the server while changed here: the change is kept and goes up
// as a new event.
bool EventApply::keepForPush(const Event& local)
{
    // Without etag and href the row already counts as new, so there is nothing to clear.
    if (local.etag.isEmpty() && local.href.isEmpty())
        return true;
    qInfo().noquote() << "[Orvessa]" << local.title << "was deleted on the server but changed"
                      << "here; it goes up again";
    // Writes these two columns alone, so the user's edits and the pending status stay.
    if (!RepositorySql::exec(m_hub->database()->db(),
            QStringLiteral("UPDATE events SET etag = '', href = '' WHERE id = ?"), { local.id }))
        return false;
    // The statement above goes past the repository, so the change has to be announced here.
    m_hub->events()->notifyChanged(m_calendar.id);
    return true;
}

// The change sequence alone, so that what the user changed on the calendar
// row meanwhile stays; the calendar list has nothing new to show.
bool EventApply::storeToken()
{
    // True here means nothing had to be stored, and step still commits its rows. m_held lasts
    // across slices, so a conflict in the first one still holds the change sequence back in the
    // last.
    if (m_token.isEmpty() || !m_held.isEmpty() || m_token == m_calendar.delta_sync_token)
        return true;
    return RepositorySql::exec(m_hub->database()->db(),
        QStringLiteral("UPDATE calendars SET delta_sync_token = ? WHERE id = ?"),
        { m_token, m_calendar.id });
}

} // namespace Orvessa
