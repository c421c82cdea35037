/*
 * Stores the events of an import by looking each one up in an index from series UID and instance
 * key to row id, then inserting it or merging it onto the row found. The constructor fills the
 * index, and each insert adds to it, so a later event for the same instance updates that row. A
 * batch's counts and undo records are taken over only after its commit. Undo walks those records
 * in one transaction and clears them once that is committed.
 */
#include "app/IcsImportWriter.h"

#include "app/AppState.h"
#include "model/EventExpansion.h"
#include "model/KeptReminders.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/TransactionGuard.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QSet>
#include <QUuid>

namespace {

QString nameOf(const Event& event)
{
    return event.title.isEmpty() ? QCoreApplication::translate("IcsImport", "(Untitled)")
                                 : event.title;
}

// The reminders of an updated event: those the file gives, else the stored
// ones. A stored reminder of the same offset stays the same reminder (its
// id, whether it fired) while the start stays; otherwise it is armed afresh.
QList<Reminder> mergedReminders(
    const QList<Reminder>& stored, const QList<Reminder>& given, bool startUnchanged)
{
    // With no reminders in the file the stored ones are rebuilt from their own offsets, so a moved
    // start still goes through the rebuild.
    const QList<Reminder>& wanted = given.isEmpty() ? stored : given;
    QList<int> minutes;
    minutes.reserve(wanted.size());
    for (const Reminder& reminder : wanted)
        minutes.append(reminder.minutes_before);
    QList<Reminder> merged = KeptReminders::rebuild(stored, minutes, startUnchanged);
    // The rebuild is given only the offsets, so each action is put back by position. This relies
    // on the rebuilt list having the order of the wanted one and being no longer.
    for (qsizetype i = 0; i < merged.size(); ++i)
        merged[i].action = wanted[i].action;
    return merged;
}

// An instance of a series by its series and the occurrence it stands for, so
// an override moved here (under a UID of its own) is the one the file means.
std::pair<QString, QString> instanceOf(const Event& event)
{
    // Both fields are needed: a row with just one of them is keyed under its own UID.
    const bool isOverride = !event.master_event_uid.isEmpty() && !event.recurrence_id.isEmpty();
    return { isOverride ? event.master_event_uid : event.uid, EventExpansion::instanceKey(event) };
}

} // namespace

IcsImportWriter::IcsImportWriter(AppState* state, QList<Event> events, const QString& calendarId)
    : m_state(state), m_events(std::move(events)), m_calendarId(calendarId)
{
    // A series and its overrides can share one UID, which the set asks for once.
    QSet<QString> uids;
    for (const Event& event : std::as_const(m_events))
        uids.insert(event.uid);
    m_ids = m_state->events()->idsBySeriesInstance(
        m_calendarId, QList<QString>(uids.cbegin(), uids.cend()));
}

// Nothing when it was written, else why not.
std::optional<IcsImport::Refusal> IcsImportWriter::writeOne(
    Event event, bool& updated, std::optional<Event>& before)
{
    using IcsImport::Refusal;
    if (!event.start_time.isValid())
        return Refusal::UnreadableStart;
    Database* database = m_state->database();
    // Called for its effect: a mark left by an earlier statement must not make this event's
    // refusal read as a lack of room.
    database->takeNoRoom();
    const auto refused
        = [database] { return database->takeNoRoom() ? Refusal::NoRoom : Refusal::NotStored; };
    EventRepository* events = m_state->events();
    event.calendar_id = m_calendarId;
    event.sync_status = QStringLiteral("pending");
    event.deleted_at.reset();
    const std::pair<QString, QString> key = instanceOf(event);
    const auto known = m_ids.constFind(key);
    // An indexed id whose row can no longer be read counts as unknown: the event is inserted under
    // a new id, which then replaces the stale entry.
    before = known == m_ids.constEnd() ? std::nullopt : events->getById(*known);
    updated = before.has_value();
    if (!before) {
        event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The new row has no server copy yet, and undo reads an empty href as never sent up.
        event.provider_event_id.clear();
        event.etag.clear();
        event.href.clear();
        if (!events->insert(event))
            return refused();
        m_ids.insert(key, event.id);
        return std::nullopt;
    }
    event.id = before->id;
    event.provider_event_id = before->provider_event_id;
    event.etag = before->etag;
    event.href = before->href;
    event.created = before->created;
    // A switch between all-day and timed counts as a changed start even when the time itself is
    // equal.
    const bool startUnchanged
        = before->start_time == event.start_time && before->is_all_day == event.is_all_day;
    event.reminders = mergedReminders(before->reminders, event.reminders, startUnchanged);
    if (event.attendees.isEmpty())
        event.attendees = before->attendees;
    if (!events->update(event))
        return refused();
    return std::nullopt;
}

void IcsImportWriter::writeNext(qsizetype count)
{
    const qsizetype first = m_next;
    // A count below 1 is taken as 1, so a loop until atEnd always advances. With 50 events,
    // position 40 and count 25, the batch is 40 to 49.
    const qsizetype last = std::min(m_next + std::max<qsizetype>(count, 1), m_events.size());
    // Moved on before anything is written: a batch that fails is not tried again, its events go to
    // the failed list.
    m_next = last;
    TransactionGuard transaction(m_state->database()->db());
    QList<Written> written;
    int imported = 0;
    int updated = 0;
    QHash<qsizetype, IcsImport::Refusal> failed;
    // Stops as soon as the transaction is gone, since further writes would no longer belong to the
    // batch.
    for (qsizetype i = first; i < last && transaction.isActive(); ++i) {
        bool isUpdate = false;
        std::optional<Event> before;
        if (const auto refusal = writeOne(m_events[i], isUpdate, before)) {
            failed.insert(i, *refusal);
            continue;
        }
        // The braces evaluate left to right, so the id is read before the old event is moved away.
        // A new row's id comes from the index, because writeOne set it on its own copy.
        written.append(
            { before ? before->id : m_ids.value(instanceOf(m_events[i])), std::move(before) });
        if (isUpdate)
            ++updated;
        else
            ++imported;
    }
    if (!transaction.isActive() || !transaction.commit()) {
        // Nothing of the batch is stored: the rows it inserted are not known.
        qWarning().noquote() << "[Import] batch not stored:" << transaction.errorText();
        for (const Written& row : std::as_const(written)) {
            if (!row.before)
                m_ids.removeIf([&row](const auto& entry) { return entry.value() == row.id; });
        }
        const IcsImport::Refusal why = transaction.failedForRoom() ? IcsImport::Refusal::NoRoom
                                                                   : IcsImport::Refusal::NotStored;
        // An event refused by itself keeps its own reason, and the others get the reason the batch
        // failed.
        for (qsizetype i = first; i < last; ++i)
            m_failed.append({ nameOf(m_events[i]), failed.value(i, why) });
        return;
    }
    m_imported += imported;
    m_updated += updated;
    for (qsizetype i = first; i < last; ++i) {
        if (failed.contains(i))
            m_failed.append({ nameOf(m_events[i]), failed.value(i) });
    }
    m_written += written;
}

int IcsImportWriter::undo()
{
    EventRepository* events = m_state->events();
    TransactionGuard transaction(m_state->database()->db());
    if (!transaction.isActive())
        return -1;
    int kept = 0;
    for (const Written& row : std::as_const(m_written)) {
        const std::optional<Event> now = events->getById(row.id);
        // A row that is already gone needs no undoing and is not counted as kept.
        if (!now)
            continue;
        bool done = true;
        if (!row.before) {
            // A sync may have sent the new row up meanwhile: its deletion then goes up too.
            done = now->href.isEmpty() ? events->hardDelete(row.id) : events->remove(row.id);
        } else if (now->etag == row.before->etag && now->href == row.before->href) {
            done = events->update(*row.before);
        } else {
            ++kept;
        }
        if (!done)
            return -1;
    }
    if (!transaction.commit())
        return -1;
    // Cleared only after the commit: after a -1 the records are still there for another try, and
    // after a success a second call finds nothing and returns 0.
    m_written.clear();
    return kept;
}
