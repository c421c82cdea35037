/*
 * Brings a calendar's rows in line with one round of listed events, in steps bounded by a time
 * budget. parse() turns the JSON into items; step() then reads the stored rows, applies the items
 * one by one, removes what a first round left unnamed, and finishes. The phases share m_stored,
 * the rows by provider id, which each change keeps up to date so that later items see it. The new
 * cursor is stored last, and only when nothing failed, so a round cut short or partly failed
 * leaves the old one in place.
 */
#include "sync/microsoft/EventApply.h"

#include "platform/StateHub.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/IdChunks.h"
#include "storage/RepositorySql.h"
#include "storage/StoredTime.h"
#include "sync/common/SteppedWork.h"
#include "sync/microsoft/EventMapper.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

namespace Microsoft {
namespace {

const QLatin1String kPending("pending");
constexpr int kPageRows = 500;

QString overrideKey(const QString& seriesUid, const QString& recurrenceId)
{
    return seriesUid + u'|' + recurrenceId;
}

// Hands a row out once: it leaves the hash, so a second item with the same key can't claim it too.
// The copy comes first because erasing ends the iterator's life.
template<typename Row> std::optional<Row> take(QHash<QString, Row>& rows, const QString& key)
{
    const auto found = rows.find(key);
    if (found == rows.end())
        return std::nullopt;
    Row row = *found;
    rows.erase(found);
    return row;
}

} // namespace

QList<EventApply::Item> EventApply::parse(
    const QList<QJsonObject>& items, const QString& calendarId, const QString& accountEmail)
{
    QList<Item> parsed;
    parsed.reserve(items.size());
    for (const QJsonObject& json : items) {
        Item item;
        item.id = json.value(QLatin1String("id")).toString();
        item.removed = json.contains(QLatin1String("@removed"));
        item.changeKey = json.value(QLatin1String("changeKey")).toString();
        item.seriesMasterId = json.value(QLatin1String("seriesMasterId")).toString();
        item.transactionId = json.value(QLatin1String("transactionId")).toString();
        // A removed item is applied by its id alone, so it isn't mapped. One without an id stays
        // in the list unmapped, and applyItem() skips it.
        if (!item.removed && !item.id.isEmpty())
            item.mapped = EventMapper::fromJson(json, calendarId, accountEmail);
        parsed.append(std::move(item));
    }
    return parsed;
}

// A window given here marks a first round: the whole calendar is read, and rows inside the window
// that no item names are removed. Without one, a row goes only when an item says "@removed".
EventApply::EventApply(StateHub* hub, const Calendar& calendar, QList<Item> items,
    const QString& cursor, const std::optional<Window>& firstRound)
    : m_hub(hub)
    , m_calendar(calendar)
    , m_items(std::move(items))
    , m_cursor(cursor)
    , m_window(firstRound)
{ }

// The stored resource is needed only of rows not yet on Graph.
const QString kStoredColumns = QStringLiteral(
    "SELECT rowid, id, uid, provider_event_id, etag, master_event_uid, recurrence_id, "
    "IFNULL(recurrence_rule, '') != '' OR IFNULL(recurrence_dates, '') != '', "
    "CASE WHEN IFNULL(provider_event_id, '') = '' THEN raw_icalendar END, color, geo_location, "
    "related_to_uid, created, start_time, end_time, sync_status, deleted_at FROM events ");

// Reads columns by position, so the numbers must follow the order in kStoredColumns. A row with a
// provider id goes into m_stored. One without goes into an unsent hash if it is pending and not
// deleted; otherwise only its series entry, if it has one, is kept.
void EventApply::takeRow(const QSqlQuery& query)
{
    Stored row;
    row.id = query.value(1).toString();
    row.uid = query.value(2).toString();
    row.providerId = query.value(3).toString();
    row.etag = query.value(4).toString();
    row.masterUid = query.value(5).toString();
    row.recurrenceId = query.value(6).toString();
    // An occurrence with a recurrence id is never taken for a series, even if it carries a rule.
    row.series = query.value(7).toBool() && row.recurrenceId.isEmpty();
    row.raw = query.value(8).toString();
    row.color = query.value(9).toString();
    row.geo = query.value(10).toString();
    row.relatedTo = query.value(11).toString();
    row.created = StoredTime::read(query.value(12));
    row.start = StoredTime::read(query.value(13));
    row.end = StoredTime::read(query.value(14));
    row.pending = query.value(15).toString() == kPending;
    row.deleted = !query.value(16).isNull() && !query.value(16).toString().isEmpty();
    if (row.series)
        m_seriesRows.insert(row.uid, row.id);
    if (!row.providerId.isEmpty()) {
        if (row.series)
            m_seriesUids.insert(row.providerId, row.uid);
        m_stored.insert(row.providerId, std::move(row));
    } else if (row.pending && !row.deleted) {
        // An unsent occurrence is found again by its series and recurrence id, other unsent rows
        // by the transaction id that comes back with the listed event.
        if (!row.masterUid.isEmpty() && !row.recurrenceId.isEmpty())
            m_unsentOverrides.insert(overrideKey(row.masterUid, row.recurrenceId), row);
        else
            m_unsent.insert(EventMapper::transactionIdOf(row.id, row.raw), row);
    }
}

// What the comparison needs of the calendar's rows, read a page at a time
// instead of one lookup per listed item. A first round compares every row; a
// later one only the rows it names, the series and the rows not yet on Graph.
// False when the read failed.
bool EventApply::readStoredPage()
{
    QSqlDatabase& db = m_hub->database()->db();
    if (!m_window) {
        QStringList named;
        for (const Item& item : std::as_const(m_items)) {
            if (!item.id.isEmpty())
                named.append(item.id);
        }
        const auto take = [this](const QSqlQuery& query) { takeRow(query); };
        m_phase = Phase::Records;
        QSqlQuery others(db);
        // A series that is also named comes up in both queries; the second reading replaces the
        // first under the same key.
        others.prepare(kStoredColumns
            + QStringLiteral("WHERE calendar_id = ? AND ((IFNULL(provider_event_id, '') = '' "
                             "AND sync_status = 'pending') OR (IFNULL(recurrence_id, '') = '' AND "
                             "(IFNULL(recurrence_rule, '') != '' OR "
                             "IFNULL(recurrence_dates, '') != '')))"));
        others.addBindValue(m_calendar.id);
        if (!others.exec())
            return false;
        while (others.next())
            takeRow(others);
        return IdChunks::forEachRow(db,
            kStoredColumns + QStringLiteral("WHERE calendar_id = ? AND provider_event_id IN (%1)"),
            named, take, { m_calendar.id });
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Continuing after the last rowid, not at an offset, keeps rows from being skipped when others
    // are deleted between steps.
    query.prepare(kStoredColumns
        + QStringLiteral("WHERE calendar_id = ? AND rowid > ? ORDER BY rowid LIMIT ?"));
    query.addBindValue(m_calendar.id);
    query.addBindValue(m_lastRowId);
    query.addBindValue(kPageRows);
    if (!query.exec())
        return false;
    int rows = 0;
    while (query.next()) {
        ++rows;
        m_lastRowId = query.value(0).toLongLong();
        takeRow(query);
    }
    // A short page is the last. With 1200 rows the pages hold 500, 500 and 200; with exactly 1000
    // a third, empty one ends the phase.
    if (rows < kPageRows)
        m_phase = Phase::Records;
    return true;
}

// The user may have edited rows since the last step: those are pending now.
void EventApply::refreshPending()
{
    SteppedWork::forEachPending(
        m_hub->database()->db(), m_calendar.id, [this](const QString& providerId, bool deleted) {
            const auto known = m_stored.find(providerId);
            if (known == m_stored.end())
                return;
            known->pending = true;
            known->deleted = deleted;
        });
}

bool EventApply::step(int budgetMs)
{
    return SteppedWork::applyStep(m_hub->database()->db(),
        QStringLiteral("[Microsoft] %1 round").arg(m_calendar.name), budgetMs, m_saved,
        { [this] { return m_phase == Phase::Read; }, [this] { return readStoredPage(); },
            [this](const QElapsedTimer& clock, int budget) {
                // This must come before applyPhase(): otherwise an edit made since the last step
                // would still look synced and be overwritten or deleted.
                refreshPending();
                applyPhase(clock, budget);
            },
            [this] { return m_phase == Phase::Done; } });
}

void EventApply::applyPhase(const QElapsedTimer& clock, int budgetMs)
{
    switch (m_phase) {
    case Phase::Read:
    case Phase::Done:
        break;
    case Phase::Records:
        applyRecords(clock, budgetMs);
        break;
    case Phase::Unnamed:
        removeUnnamed(clock, budgetMs);
        break;
    case Phase::Finish:
        finish();
        m_phase = Phase::Done;
        break;
    }
}

// The clock is checked between items, so a step can overrun by one item. m_next keeps the place
// for the next step.
void EventApply::applyRecords(const QElapsedTimer& clock, int budgetMs)
{
    while (clock.elapsed() < budgetMs) {
        if (m_next >= m_items.size()) {
            m_phase = m_window ? Phase::Unnamed : Phase::Finish;
            // removeUnnamed() uses the same index, and takes 0 with an empty list as the sign that
            // its list is still to be built.
            m_next = 0;
            return;
        }
        applyItem(m_items[m_next++]);
    }
}

void EventApply::applyItem(const Item& item)
{
    if (item.id.isEmpty())
        return;
    // Noted before anything can fail, so a row whose write fails isn't removed later as unnamed.
    m_named.insert(item.id);
    if (item.removed) {
        applyRemoved(item.id);
        return;
    }
    Event mapped = item.mapped;
    // An occurrence of a series made here overrides its occurrence there.
    if (const QString seriesUid = m_seriesUids.value(item.seriesMasterId); !seriesUid.isEmpty())
        mapped.master_event_uid = seriesUid;
    const auto known = m_stored.find(item.id);
    if (known != m_stored.end()) {
        // Only the change key is taken over, and the row's content stays. An upload sending the
        // old key as "If-Match" would be refused.
        if (known->pending) {
            // The edit made here goes up over this version.
            if (known->etag != item.changeKey
                && RepositorySql::exec(m_hub->database()->db(),
                    QStringLiteral("UPDATE events SET etag = ? WHERE id = ?"),
                    { item.changeKey, known->id }, "[Microsoft] change key not stored:")) {
                known->etag = item.changeKey;
                m_changed = true;
            }
            return;
        }
        // An empty change key proves nothing, so such an item is written even when the stored etag
        // is empty too.
        if (!item.changeKey.isEmpty() && known->etag == item.changeKey)
            return;
        write(mapped, &*known);
        return;
    }
    // A create whose answer was lost, or an occurrence changed here before
    // Graph named it.
    std::optional<Stored> unsent;
    if (!item.transactionId.isEmpty())
        unsent = take(m_unsent, item.transactionId);
    // Unsent occurrences are keyed by the local series uid, so this works on the master uid
    // replaced above. For a series with local uid "A", both sides then give "A|" and the
    // recurrence id.
    if (!unsent && !mapped.recurrence_id.isEmpty())
        unsent
            = take(m_unsentOverrides, overrideKey(mapped.master_event_uid, mapped.recurrence_id));
    if (unsent) {
        adopt(*unsent, item);
        return;
    }
    write(mapped, nullptr);
}

// The row learns where its event is; its content, still to go up, stays.
void EventApply::adopt(Stored& row, const Item& item)
{
    if (!RepositorySql::exec(m_hub->database()->db(),
            QStringLiteral("UPDATE events SET provider_event_id = ?, etag = ?, raw_icalendar = ? "
                           "WHERE id = ?"),
            { item.id, item.changeKey, item.mapped.raw_icalendar, row.id },
            "[Microsoft] listed event not joined to its row:")) {
        ++m_failed;
        return;
    }
    row.providerId = item.id;
    row.etag = item.changeKey;
    // The row was changed by direct SQL, so finish() has to announce it through notifyChanged().
    m_changed = true;
    ++m_upserted;
    // The row is still marked pending, so another item for the same event in this round changes
    // its etag at most, not its content.
    m_stored.insert(item.id, row);
}

// Updates the row `known` points to, or inserts a new one when it is null. The result is mirrored
// in m_stored, so a repeated item finds the row instead of inserting it twice.
void EventApply::write(Event event, const Stored* known)
{
    EventRepository* events = m_hub->events();
    bool written = false;
    if (known) {
        // Graph's version, over what the program keeps of its own.
        event.id = known->id;
        event.uid = known->uid;
        event.color = known->color;
        event.geo_location = known->geo;
        event.related_to_uid = known->relatedTo;
        event.created = known->created;
        written = events->update(event);
    } else {
        written = events->insert(event);
    }
    if (!written) {
        ++m_failed;
        return;
    }
    ++m_upserted;
    // This lookup may add an entry and so move the others; `known` points into m_stored and must
    // not be read from here on.
    Stored& stored = m_stored[event.provider_event_id];
    stored.id = event.id;
    stored.uid = event.uid;
    stored.providerId = event.provider_event_id;
    stored.etag = event.etag;
    stored.masterUid = event.master_event_uid;
    stored.recurrenceId = event.recurrence_id;
    stored.start = event.start_time;
    stored.end = event.end_time.value_or(QDateTime());
    stored.created = event.created;
    stored.pending = false;
    stored.deleted = false;
}

// Serves both "@removed" items and rows a first round left unnamed. An id with no row needs
// nothing. A row with an unsent edit is detached and kept; any other is deleted for good,
// including one already marked deleted here.
void EventApply::applyRemoved(const QString& providerId)
{
    const auto known = m_stored.find(providerId);
    if (known == m_stored.end())
        return;
    // Copied because the entry is erased before the row is used.
    Stored row = *known;
    m_stored.erase(known);
    if (row.pending && !row.deleted) {
        detach(row);
        return;
    }
    if (!m_hub->events()->hardDelete(row.id)) {
        ++m_failed;
        return;
    }
    ++m_tombstoned;
    if (!row.deleted)
        addExceptionDate(row);
}

// A row edited here whose event left Graph: it goes up again as an event of
// its own, and the series it was an occurrence of no longer has that one.
void EventApply::detach(Stored& row)
{
    // sync_status is left alone, so the row stays pending; with no provider id, a later round
    // reads it as unsent.
    if (!RepositorySql::exec(m_hub->database()->db(),
            QStringLiteral("UPDATE events SET provider_event_id = '', etag = '', href = '', "
                           "master_event_uid = '', recurrence_id = '' WHERE id = ?"),
            { row.id }, "[Microsoft] row not detached from its event:")) {
        ++m_failed;
        return;
    }
    qInfo().noquote() << "[Microsoft] cleared stale providerEventId on" << row.id
                      << "for retry as insert";
    m_changed = true;
    // `row` still holds the master uid and recurrence id that the statement cleared in the
    // database, and this call needs them.
    addExceptionDate(row);
}

// Keeps a series from showing an occurrence again once its own row is gone or detached. It does
// nothing for a plain event, or when the series wasn't read, is missing or is deleted.
void EventApply::addExceptionDate(const Stored& occurrence)
{
    if (occurrence.masterUid.isEmpty() || occurrence.recurrenceId.isEmpty())
        return;
    const QString seriesId = m_seriesRows.value(occurrence.masterUid);
    if (seriesId.isEmpty())
        return;
    std::optional<Event> series = m_hub->events()->getById(seriesId);
    if (!series || series->deleted_at)
        return;
    // Empty or unreadable text parses to an empty array, so the list starts afresh. With ["a"]
    // stored, occurrence "b" makes it ["a","b"], while "a" again changes nothing.
    QJsonArray dates = QJsonDocument::fromJson(series->exception_dates.toUtf8()).array();
    if (dates.contains(occurrence.recurrenceId))
        return;
    dates.append(occurrence.recurrenceId);
    series->exception_dates
        = QString::fromUtf8(QJsonDocument(dates).toJson(QJsonDocument::Compact));
    // Graph's state, not an edit: the series stays as synced as it was.
    if (!m_hub->events()->update(*series))
        ++m_failed;
}

// The first round of a window named every event in it.
void EventApply::removeUnnamed(const QElapsedTimer& clock, int budgetMs)
{
    // The ids are gathered once, before any removal, because applyRemoved() erases from m_stored
    // and would upset the loop over it. Rows not yet on Graph aren't in m_stored, so their absence
    // from the listing doesn't remove them.
    if (m_next == 0 && m_unnamed.isEmpty()) {
        for (auto it = m_stored.cbegin(); it != m_stored.cend(); ++it) {
            const Stored& row = *it;
            const QDateTime end = row.end.isValid() ? row.end : row.start;
            // The window is half open. For one from 1 January to 1 July, an event ending at 1
            // January 00:00 is outside, as is one starting at 1 July 00:00, but an event of no
            // length at 1 January 00:00 is inside.
            const bool inside = row.start < m_window->to
                && (end > m_window->from || (end == row.start && row.start >= m_window->from));
            // A series row is kept even when unnamed.
            if (!m_named.contains(it.key()) && !row.series && inside)
                m_unnamed.append(it.key());
        }
    }
    while (m_next < m_unnamed.size() && clock.elapsed() < budgetMs)
        applyRemoved(m_unnamed[m_next++]);
    // With nothing to remove this holds at once, so the phase ends in the same step.
    if (m_next >= m_unnamed.size())
        m_phase = Phase::Finish;
}

void EventApply::finish()
{
    if (m_changed)
        m_hub->events()->notifyChanged(m_calendar.id);
    // One failure is enough to keep the old token, so the next round can list these changes again;
    // items already written are then passed over by their change key. An empty cursor doesn't
    // replace a stored one either.
    if (m_failed > 0 || m_cursor.isEmpty())
        return;
    // Read again instead of using m_calendar, so that changes made to the calendar during the
    // round aren't written back to their old values.
    std::optional<Calendar> calendar = m_hub->calendars()->getById(m_calendar.id);
    if (!calendar)
        return;
    calendar->delta_sync_token = m_cursor;
    if (!m_hub->calendars()->update(*calendar, UpdatedAt::Kept))
        m_saved = false;
}

} // namespace Microsoft
