/*
 * Applies one listing of a calendar's events to the stored rows, in steps bounded by time. The
 * records are parsed first; step() then moves m_phase from reading the rows through records,
 * cancelled instances, rows a full listing left out, and deletions to the finish. Stored rows are
 * held in m_stored by Google id, those not yet sent in m_unsent by insert id, and m_stored follows
 * the writes because later records are compared with it. Rows with unsent local edits keep them.
 * The sync cursor is saved last, and only when no event write failed.
 */
#include "sync/google/EventApply.h"

#include "model/RruleExpander.h"
#include "platform/StateHub.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/IdChunks.h"
#include "storage/RepositorySql.h"
#include "storage/StoredTime.h"
#include "sync/common/SteppedWork.h"
#include "sync/google/EventMapper.h"

#include <QDebug>
#include <QJsonDocument>
#include <QSet>
#include <QSqlQuery>

namespace Google {
namespace {

const QLatin1String kPending("pending");
// Google's status for a deleted event, and also for a single instance dropped from a series.
const QLatin1String kCancelled("cancelled");

// Empty or malformed text gives an empty object, not an error.
QJsonObject resourceOf(const QString& raw)
{
    return QJsonDocument::fromJson(raw.toUtf8()).object();
}

QString compact(const QJsonObject& resource)
{
    return QString::fromUtf8(QJsonDocument(resource).toJson(QJsonDocument::Compact));
}

// take() reads these by position, so a column added or moved here must be matched there. rowid
// comes first because the paged read continues from it.
const QString kColumns = QStringLiteral(
    "rowid, id, uid, provider_event_id, etag, master_event_uid, exception_dates, raw_icalendar, "
    "color, geo_location, related_to_uid, created, sync_status, deleted_at");

// NULL and the empty string both count as unset, so a deleted_at of '' means the row is not
// deleted.
bool isSet(const QVariant& value)
{
    return !value.isNull() && !value.toString().isEmpty();
}

} // namespace

// Uses no stored rows, so a series' local uid and its earlier cancelled starts are filled in
// later, by applyItem.
QList<EventApply::Item> EventApply::parse(
    const QList<QJsonObject>& items, const QString& calendarId)
{
    QList<Item> parsed;
    parsed.reserve(items.size());
    for (const QJsonObject& json : items) {
        Item item;
        item.id = json.value(QLatin1String("id")).toString();
        item.etag = json.value(QLatin1String("etag")).toString();
        item.cancelled = json.value(QLatin1String("status")).toString() == kCancelled;
        item.seriesId = json.value(QLatin1String("recurringEventId")).toString();
        item.recurrenceId = EventMapper::recurrenceIdOf(
            json.value(QLatin1String("originalStartTime")).toObject());
        // Cancelled records and those without an id keep an empty `mapped`: applyItem handles or
        // drops them before it would read that.
        if (!item.cancelled && !item.id.isEmpty())
            item.mapped = EventMapper::fromJson(json, calendarId);
        item.resource = json;
        parsed.append(std::move(item));
    }
    return parsed;
}

EventApply::EventApply(StateHub* hub, const Calendar& calendar, QList<Item> items,
    const QString& nextSyncToken, bool complete)
    : m_hub(hub)
    , m_calendar(calendar)
    , m_items(std::move(items))
    , m_nextSyncToken(nextSyncToken)
    , m_complete(complete)
{
    // A set, since many instances may name the same series. With a cursor, these ids decide which
    // rows are read.
    QSet<QString> wanted;
    for (const Item& item : std::as_const(m_items)) {
        // Gathered for the whole listing before any record is applied, so a series gets its
        // cancelled instances whether they come before or after it.
        if (item.cancelled && !item.seriesId.isEmpty() && !item.recurrenceId.isEmpty())
            m_cancelledStarts[item.seriesId].append(item.recurrenceId);
        if (!item.id.isEmpty())
            wanted.insert(item.id);
        // The series is wanted even when only an instance is listed: masterUidOf needs its uid,
        // and addCancelledStarts its stored resource.
        if (!item.seriesId.isEmpty())
            wanted.insert(item.seriesId);
    }
    m_wanted = wanted.values();
}

// Keeps what the apply compares of one stored row: by its Google id, or, for
// a row made here and not yet on Google, by the id its insert sends.
void EventApply::take(const QSqlQuery& query)
{
    // The next part of a full read starts after this row.
    m_lastRowId = query.value(0).toLongLong();
    const QString providerId = query.value(3).toString();
    Stored row;
    row.id = query.value(1).toString();
    row.uid = query.value(2).toString();
    row.etag = query.value(4).toString();
    row.masterUid = query.value(5).toString();
    row.exceptionDates = query.value(6).toString();
    row.raw = query.value(7).toString();
    row.color = query.value(8).toString();
    row.geo = query.value(9).toString();
    row.relatedTo = query.value(10).toString();
    row.created = StoredTime::read(query.value(11));
    row.pending = query.value(12).toString() == kPending;
    row.deleted = isSet(query.value(13));
    // A row without a Google id is kept only when it is pending and not deleted; others have
    // nothing a listing could match.
    if (!providerId.isEmpty())
        m_stored.insert(providerId, std::move(row));
    else if (row.pending && !row.deleted)
        m_unsent.insert(EventMapper::insertIdOf(row.id), std::move(row));
}

// The rows the apply compares with, read once, a part at a time: for a
// listing without cursor every row of the calendar, else the rows of the
// events it names and of their series, and the rows not yet on Google.
// False when a read failed.
bool EventApply::readStored()
{
    QSqlDatabase& db = m_hub->database()->db();
    const auto take = [this](const QSqlQuery& query) { this->take(query); };
    // Paging by rowid rather than by offset means rows removed between steps cannot make the next
    // part skip any. Rows without a Google id come along here too, so the separate query for them
    // below is not needed.
    if (m_complete) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT %1 FROM events WHERE calendar_id = ? AND rowid > ? "
                                     "ORDER BY rowid LIMIT ?")
                          .arg(kColumns));
        query.addBindValue(m_calendar.id);
        query.addBindValue(m_lastRowId);
        query.addBindValue(IdChunks::kMaxIds);
        if (!query.exec())
            return false;
        int rows = 0;
        for (; query.next(); ++rows)
            take(query);
        // A short part is the last one. When the row count is an exact multiple of kMaxIds, one
        // more read finds nothing and ends the phase.
        if (rows < IdChunks::kMaxIds)
            m_phase = Phase::Records;
        return true;
    }
    if (m_wantedNext < m_wanted.size()) {
        const QStringList chunk = m_wanted.mid(m_wantedNext, IdChunks::kMaxIds);
        m_wantedNext += chunk.size();
        // The two-argument arg() fills both places at once and leaves a literal %1 inside IN (...)
        // for forEachRow to fill. Chained arg() calls would replace that %1 too early.
        return IdChunks::forEachRow(db,
            QStringLiteral("SELECT %1 FROM events WHERE calendar_id = ? AND provider_event_id IN "
                           "(%2)")
                .arg(kColumns, QStringLiteral("%1")),
            chunk, take, { m_calendar.id });
    }
    // Reached once all wanted ids are read, or at once when the listing named none.
    QSqlQuery unsent(db);
    unsent.prepare(QStringLiteral("SELECT %1 FROM events WHERE calendar_id = ? AND sync_status = "
                                  "'pending' AND deleted_at IS NULL AND (provider_event_id IS NULL "
                                  "OR provider_event_id = '')")
                       .arg(kColumns));
    unsent.addBindValue(m_calendar.id);
    if (!unsent.exec())
        return false;
    while (unsent.next())
        take(unsent);
    m_phase = Phase::Records;
    return true;
}

// The user may have edited rows since the last step: those are pending now.
void EventApply::refreshPending()
{
    SteppedWork::forEachPending(
        m_hub->database()->db(), m_calendar.id, [this](const QString& providerId, bool deleted) {
            // Only raises the flag; write() is what lowers it. Events missing from m_stored were
            // not read or are already gone, and are passed over.
            const auto known = m_stored.find(providerId);
            if (known == m_stored.end())
                return;
            known->pending = true;
            known->deleted = deleted;
        });
}

// To be called again until Phase::Done. Pending flags are refreshed before each applying pass,
// because the user can edit rows between steps.
bool EventApply::step(int budgetMs)
{
    return SteppedWork::applyStep(m_hub->database()->db(),
        QStringLiteral("[Google] %1 listing").arg(m_calendar.name), budgetMs, m_saved,
        { [this] { return m_phase == Phase::Read; }, [this] { return readStored(); },
            [this](const QElapsedTimer& clock, int budget) {
                refreshPending();
                applyPhase(clock, budget);
            },
            [this] { return m_phase == Phase::Done; } });
}

// Runs at most one phase per call. Records and deletions watch the clock and resume from m_next
// and m_deleted; the other phases run whole.
void EventApply::applyPhase(const QElapsedTimer& clock, int budgetMs)
{
    switch (m_phase) {
    case Phase::Read:
    case Phase::Done:
        break;
    case Phase::Records:
        applyRecords(clock, budgetMs);
        break;
    case Phase::Series:
        addCancelledStarts();
        // Only a full listing proves by omission that an event is gone. With a cursor, an unnamed
        // event is merely unchanged, so collecting must be skipped or the rest of the calendar
        // would be deleted.
        m_phase = m_complete ? Phase::Collect : Phase::Delete;
        break;
    case Phase::Collect:
        collectUnnamed();
        m_phase = Phase::Delete;
        break;
    case Phase::Delete:
        while (m_deleted < m_deletions.size() && clock.elapsed() < budgetMs)
            removeRow(m_deletions[m_deleted++]);
        if (m_deleted >= m_deletions.size())
            m_phase = Phase::Finish;
        break;
    case Phase::Finish:
        finish();
        m_phase = Phase::Done;
        break;
    }
}

void EventApply::applyRecords(const QElapsedTimer& clock, int budgetMs)
{
    // The clock is read between records, so one that has begun is finished even past the budget.
    while (clock.elapsed() < budgetMs) {
        if (m_next >= m_items.size()) {
            m_phase = Phase::Series;
            return;
        }
        applyItem(m_items[m_next]);
        // Written: the record is of no further use.
        m_items[m_next].mapped = Event();
        m_items[m_next++].resource = QJsonObject();
    }
}

void EventApply::applyItem(const Item& item)
{
    if (item.id.isEmpty())
        return;
    // Noted before any early return, so that a record skipped as unchanged or pending still counts
    // as named and collectUnnamed leaves its row alone.
    m_named.insert(item.id);
    if (item.cancelled) {
        applyCancelled(item);
        return;
    }
    const auto known = m_stored.find(item.id);
    if (known == m_stored.end()) {
        // An insert from here reached Google, but its id was never stored with the row. Matching
        // it by the insert id avoids a second local copy of the event.
        const auto unsent = m_unsent.constFind(item.id);
        if (unsent != m_unsent.cend()) {
            adoptInsert(*unsent, item.resource, item.id);
            m_unsent.remove(item.id);
            return;
        }
    }
    // Comes before the etag comparison, so a pending row is not overwritten. A row deleted here
    // but not yet pushed also takes this path.
    if (known != m_stored.end() && known->pending) {
        // Edited here: the push sends the edit over Google's newer copy.
        adoptEtag(*known, item.etag);
        return;
    }
    // An equal etag means Google's copy is the one stored. A row marked deleted is written again
    // even then.
    if (known != m_stored.end() && !known->deleted && known->etag == item.etag)
        return;
    Event event = item.mapped;
    if (!item.seriesId.isEmpty())
        event.master_event_uid = masterUidOf(item.seriesId);
    if (RruleExpander::isRecurring(event)) {
        // Instances cancelled earlier, and in this listing, stay cancelled.
        QJsonObject resource = resourceOf(event.raw_icalendar);
        bool merged = false;
        // A plain text search first, so the stored resource is parsed only when it holds cancelled
        // starts.
        if (known != m_stored.end()
            && known->raw.contains(QLatin1String(EventMapper::kCancelledStartsKey))) {
            resource = EventMapper::keepCancelledStarts(resource, resourceOf(known->raw));
            merged = true;
        }
        const auto cancelled = m_cancelledStarts.constFind(item.id);
        if (cancelled != m_cancelledStarts.cend()) {
            resource = EventMapper::withCancelledStarts(resource, *cancelled);
            merged = true;
        }
        if (merged) {
            // Mapping afresh also derives the exception dates from the merged resource, but it
            // would lose the local master uid set above, so that is carried across.
            const QString masterUid = event.master_event_uid;
            event = EventMapper::fromJson(resource, m_calendar.id);
            event.master_event_uid = masterUid;
        }
    }
    write(std::move(event), known != m_stored.end() ? &*known : nullptr);
}

// `known` is the stored row to update, or null to insert a new one.
void EventApply::write(Event event, const Stored* known)
{
    if (known) {
        // What only this computer keeps of the event stays.
        event.id = known->id;
        event.uid = known->uid;
        event.color = known->color;
        event.geo_location = known->geo;
        event.related_to_uid = known->relatedTo;
        event.created = known->created;
    }
    EventRepository* events = m_hub->events();
    // A failed write is counted, not fatal: the other records still go in, but finish() then keeps
    // the old cursor so that the next listing names this event again.
    if (!(known ? events->update(event) : events->insert(event))) {
        ++m_failed;
        return;
    }
    ++m_upserted;
    m_written.insert(event.provider_event_id);
    // Later records need the new state: an instance looks up its series' uid here, and a repeated
    // record with the same etag is skipped.
    Stored& stored = m_stored[event.provider_event_id];
    stored.id = event.id;
    stored.uid = event.uid;
    stored.etag = event.etag;
    stored.masterUid = event.master_event_uid;
    stored.exceptionDates = event.exception_dates;
    stored.raw = event.raw_icalendar;
    stored.color = event.color;
    stored.geo = event.geo_location;
    stored.relatedTo = event.related_to_uid;
    stored.created = event.created;
    stored.pending = false;
    stored.deleted = false;
}

// An event with no row here needs nothing. One edited here survives as a new event; one deleted on
// both sides is simply removed.
void EventApply::applyCancelled(const Item& item)
{
    const auto known = m_stored.find(item.id);
    if (known == m_stored.end())
        return;
    if (known->pending && !known->deleted) {
        // Deleted on Google, changed here: it goes up again as a new event.
        forgetGoogleIds(*known);
        return;
    }
    // The synced instances of a deleted series go with it.
    QSqlQuery instances(m_hub->database()->db());
    // Asks the database rather than m_stored, which after a listing with cursor holds only the
    // named events and would miss other instances. Pending instances stay, and the row itself is
    // left to removeRow below.
    instances.prepare(QStringLiteral("SELECT id, provider_event_id FROM events WHERE calendar_id = "
                                     "? AND master_event_uid = ? AND sync_status != 'pending' "
                                     "AND id != ?"));
    instances.addBindValue(m_calendar.id);
    instances.addBindValue(known->uid);
    instances.addBindValue(known->id);
    if (instances.exec()) {
        while (instances.next()) {
            if (m_hub->events()->hardDelete(instances.value(0).toString()))
                ++m_tombstoned;
            m_stored.remove(instances.value(1).toString());
        }
    }
    removeRow(item.id);
}

// Updates go out only while their etag still matches, so without the listed one the pending edit
// would be refused.
void EventApply::adoptEtag(Stored& stored, const QString& etag)
{
    if (stored.etag == etag)
        return;
    if (RepositorySql::exec(m_hub->database()->db(),
            QStringLiteral("UPDATE events SET etag = ? WHERE id = ?"), { etag, stored.id },
            "[Google] taking the listed etag failed:")) {
        stored.etag = etag;
        m_changed = true;
    }
}

// The row keeps what the user made of it and goes out as an update of the
// event its first insert made.
void EventApply::adoptInsert(Stored unsent, const QJsonObject& resource, const QString& providerId)
{
    const QString raw = compact(resource);
    const QString etag = resource.value(QLatin1String("etag")).toString();
    if (!RepositorySql::exec(m_hub->database()->db(),
            QStringLiteral("UPDATE events SET provider_event_id = ?, etag = ?, raw_icalendar = ? "
                           "WHERE id = ?"),
            { providerId, etag, raw, unsent.id }, "[Google] taking the inserted event failed:"))
        return;
    unsent.etag = etag;
    unsent.raw = raw;
    // The row is still flagged pending, so a repeat of this record only refreshes its etag, and
    // the deletion phase spares it.
    m_stored.insert(providerId, std::move(unsent));
    m_changed = true;
}

// On success `stored` has been erased from m_stored, so callers must not touch the reference
// afterwards. The sync status is left alone, so the row stays pending.
void EventApply::forgetGoogleIds(Stored& stored)
{
    const QString id = stored.id;
    if (!RepositorySql::exec(m_hub->database()->db(),
            QStringLiteral("UPDATE events SET provider_event_id = NULL, etag = NULL, href = NULL "
                           "WHERE id = ?"),
            { id }, "[Google] clearing Google's ids failed:"))
        return;
    m_changed = true;
    // Searched by local id, since a Stored does not carry the Google id it is filed under.
    for (auto it = m_stored.begin(); it != m_stored.end(); ++it) {
        if (it->id == id) {
            m_stored.erase(it);
            return;
        }
    }
}

void EventApply::removeRow(const QString& providerId)
{
    const auto known = m_stored.constFind(providerId);
    // Checked again at the moment of deletion: a row queued by collectUnnamed may have been edited
    // in a later step, and refreshPending has then marked it pending.
    if (known == m_stored.cend() || (known->pending && !known->deleted))
        return;
    if (m_hub->events()->hardDelete(known->id))
        ++m_tombstoned;
    m_stored.remove(providerId);
}

// Cancelled instances of series this listing did not write.
void EventApply::addCancelledStarts()
{
    for (auto series = m_cancelledStarts.cbegin(); series != m_cancelledStarts.cend(); ++series) {
        // applyItem already merged the starts into a series it wrote. This pass must therefore
        // follow all records, when m_written is complete.
        if (m_written.contains(series.key()))
            continue;
        const auto known = m_stored.find(series.key());
        if (known == m_stored.end())
            continue;
        const QJsonObject resource = resourceOf(known->raw);
        const QStringList noted = EventMapper::cancelledStarts(resource);
        // If the series already notes start A and the listing cancels A and B, only B is added.
        // When nothing is new the row is not written, so a repeated listing causes no change
        // notice.
        QStringList missing;
        for (const QString& start : *series) {
            if (!noted.contains(start))
                missing.append(start);
        }
        if (missing.isEmpty())
            continue;
        const QString raw = compact(EventMapper::withCancelledStarts(resource, missing));
        const QString dates = EventMapper::withDates(known->exceptionDates, missing);
        if (RepositorySql::exec(m_hub->database()->db(),
                QStringLiteral("UPDATE events SET raw_icalendar = ?, exception_dates = ? "
                               "WHERE id = ?"),
                { raw, dates, known->id }, "[Google] storing cancelled instances failed:")) {
            known->raw = raw;
            known->exceptionDates = dates;
            m_changed = true;
        }
    }
}

// A listing without cursor names every event Google has for the calendar.
void EventApply::collectUnnamed()
{
    // Keys are copied first because forgetGoogleIds erases from m_stored, which must not happen
    // while iterating over it.
    QList<QString> unnamed;
    for (auto it = m_stored.cbegin(); it != m_stored.cend(); ++it) {
        if (!m_named.contains(it.key()))
            unnamed.append(it.key());
    }
    for (const QString& providerId : std::as_const(unnamed)) {
        Stored& row = m_stored[providerId];
        // Gone from Google but edited here: the row is kept and will go up as a new event. Others
        // are only queued, so the deletions can be spread over steps.
        if (row.pending && !row.deleted)
            forgetGoogleIds(row);
        else
            m_deletions.append(providerId);
    }
}

// The calendar row takes the cursor, as stored now, so that changes made to
// it meanwhile stay.
void EventApply::finish()
{
    // One notice for the whole listing, sent even when some writes failed, since the others are
    // already visible.
    if (m_changed || m_upserted > 0 || m_tombstoned > 0)
        m_hub->events()->notifyChanged(m_calendar.id);
    // Moving the cursor past a failed write would lose that event until it changes again on
    // Google.
    if (m_failed > 0 || m_nextSyncToken.isEmpty())
        return;
    std::optional<Calendar> fresh = m_hub->calendars()->getById(m_calendar.id);
    // Nothing to do when the calendar was removed meanwhile, or when the cursor is the same and
    // there is no old error to clear.
    if (!fresh || (fresh->sync_token == m_nextSyncToken && fresh->last_sync_error.isEmpty()))
        return;
    fresh->sync_token = m_nextSyncToken;
    fresh->last_sync_error.clear();
    m_hub->calendars()->update(*fresh, UpdatedAt::Kept);
}

// The local uid of the series an instance belongs to: its row's, which for a
// series made here is not its Google id.
QString EventApply::masterUidOf(const QString& seriesId) const
{
    // Falls back to the Google id when the series has no row yet, for example when an instance is
    // listed before its new series.
    const auto master = m_stored.constFind(seriesId);
    return master != m_stored.cend() ? master->uid : seriesId;
}

} // namespace Google
