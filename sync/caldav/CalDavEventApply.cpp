#include "sync/caldav/CalDavEventApply.h"

#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "model/SyncStatus.h"
#include "platform/StateHub.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/StoredTime.h"
#include "sync/caldav/CalDavLog.h"
#include "sync/common/SteppedWork.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QUuid>

namespace {

const QLatin1String kPending("pending");
constexpr int kPageRows = 500;
constexpr int kComparedRows = 200;
constexpr int kOwnerRecords = 1000;

} // namespace

CalDavEventApply::CalDavEventApply(
    StateHub* hub, const Calendar& calendar, CalDavPull::EventListing listing, bool mayEmpty)
    : m_hub(hub), m_calendar(calendar), m_listing(std::move(listing)), m_mayEmpty(mayEmpty)
{ }

CalDavEventApply::Stored CalDavEventApply::stored(const Event& event)
{
    Stored row;
    row.id = event.id;
    row.etag = event.etag;
    row.href = event.href;
    row.pending = event.sync_status == kPending;
    row.deleted = event.deleted_at.has_value();
    row.allDay = event.is_all_day;
    row.compared = true;
    row.raw = event.raw_icalendar;
    row.start = event.start_time;
    row.end = event.end_time;
    return row;
}

bool CalDavEventApply::read()
{
    switch (m_phase) {
    case Phase::Read:
        return readStoredPage();
    case Phase::Owners:
        chooseOwners();
        return true;
    case Phase::Compared:
        return readComparedPage();
    default:
        return true;
    }
}

// What the apply needs of every row of the calendar (tombstones too) to
// keep, adopt or delete it, read a page at a time instead of as whole rows
// or one lookup per event. False when the read failed.
bool CalDavEventApply::readStoredPage()
{
    QSqlQuery query(m_hub->database()->db());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT rowid, id, uid, master_event_uid, recurrence_id, etag, href, sync_status, "
        "deleted_at, is_all_day FROM events "
        "WHERE calendar_id = ? AND rowid > ? ORDER BY rowid LIMIT ?"));
    query.addBindValue(m_calendar.id);
    query.addBindValue(m_lastRowId);
    query.addBindValue(kPageRows);
    if (!query.exec())
        return false;
    int rows = 0;
    Event event;
    while (query.next()) {
        ++rows;
        m_lastRowId = query.value(0).toLongLong();
        event.uid = query.value(2).toString();
        event.master_event_uid = query.value(3).toString();
        event.recurrence_id = query.value(4).toString();
        event.is_all_day = query.value(9).toBool();
        Stored row;
        row.rowid = m_lastRowId;
        row.id = query.value(1).toString();
        row.etag = query.value(5).toString();
        row.href = query.value(6).toString();
        row.pending = query.value(7).toString() == kPending;
        row.deleted = StoredTime::readOptional(query.value(8)).has_value();
        row.allDay = event.is_all_day;
        m_stored.insert(keyOf(event), std::move(row));
    }
    if (rows < kPageRows)
        m_phase = Phase::Owners;
    return true;
}

// The text and times of the stored rows that a read resource holds, a page
// at a time: what the apply compares before it writes a row.
bool CalDavEventApply::readComparedPage()
{
    const qsizetype end = qMin(m_compared + kComparedRows, m_toCompare.size());
    QHash<qint64, Key> keys;
    QStringList marks;
    for (qsizetype i = m_compared; i < end; ++i) {
        keys.insert(m_stored.value(m_toCompare[i]).rowid, m_toCompare[i]);
        marks.append(QStringLiteral("?"));
    }
    QSqlQuery query(m_hub->database()->db());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT rowid, raw_icalendar, start_time, end_time FROM events "
                                 "WHERE rowid IN (%1)")
                      .arg(marks.join(QLatin1Char(','))));
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        query.addBindValue(it.key());
    if (!query.exec())
        return false;
    while (query.next()) {
        const auto key = keys.constFind(query.value(0).toLongLong());
        if (key == keys.cend())
            continue;
        Stored& row = m_stored[*key];
        row.raw = query.value(1).toString();
        row.start = StoredTime::read(query.value(2));
        row.end = StoredTime::readOptional(query.value(3));
    }
    m_compared = end;
    if (m_compared >= m_toCompare.size()) {
        m_toCompare.clear();
        m_phase = Phase::Records;
    }
    return true;
}

CalDavEventApply::Key CalDavEventApply::keyOf(const Event& event)
{
    return { CalDavPull::seriesUid(event), EventExpansion::instanceKey(event) };
}

// A server may hold one event in two resources. The row stays with the
// resource it came from, while that one is listed, else with the first that
// lists it; the other copies are not applied over it. A stored row that a
// read resource holds is marked for the reading of its text. A part of the
// resources at a time, so that no step runs long on a large listing.
void CalDavEventApply::chooseOwners()
{
    if (m_ownerResource == 0)
        reserveForListing();
    int records = 0;
    while (m_ownerResource < m_listing.resources.size() && records < kOwnerRecords) {
        const CalDavPull::Resource<Event>& resource = m_listing.resources[m_ownerResource++];
        if (resource.records.isEmpty())
            continue;
        const QString href = CalDavPull::hrefKey(resource.href);
        for (const Event& record : resource.records) {
            ++records;
            if (record.uid.isEmpty())
                continue;
            const Key key = keyOf(record);
            const auto known = m_stored.find(key);
            if (known != m_stored.end() && !known->compared) {
                // Read before any record is applied, so the mark holds.
                known->compared = true;
                m_toCompare.append(key);
            }
            const auto owner = m_owners.constFind(key);
            if (owner == m_owners.cend()) {
                m_owners.insert(key, href);
                continue;
            }
            if (*owner != href && known != m_stored.end()
                && CalDavPull::hrefKey(known->href) == href)
                m_owners.insert(key, href);
        }
    }
    if (m_ownerResource >= m_listing.resources.size())
        m_phase = m_toCompare.isEmpty() ? Phase::Records : Phase::Compared;
}

// The sets the apply fills from the listing are sized once, here: grown as
// they fill, several would be rehashed whole within the same write step.
void CalDavEventApply::reserveForListing()
{
    qsizetype records = 0;
    for (const CalDavPull::Resource<Event>& resource : std::as_const(m_listing.resources))
        records += resource.records.size();
    m_owners.reserve(records);
    m_stored.reserve(records);
    m_seen.reserve(records);
    m_ids.reserve(records);
    m_listedHrefs.reserve(m_listing.resources.size());
    m_readHrefs.reserve(m_listing.resources.size());
}

// The user may have edited rows since the last step: those are pending now.
void CalDavEventApply::refreshPending()
{
    QSqlQuery query(m_hub->database()->db());
    query.prepare(
        QStringLiteral("SELECT id FROM events WHERE calendar_id = ? AND sync_status = 'pending'"));
    query.addBindValue(m_calendar.id);
    if (!query.exec())
        return;
    m_pendingIds.clear();
    while (query.next())
        m_pendingIds.insert(query.value(0).toString());
    // Once pending, a row stays so for the rest of the apply.
    m_everPending.unite(m_pendingIds);
}

bool CalDavEventApply::isPending(const Stored& row) const
{
    return row.pending || m_everPending.contains(row.id);
}

bool CalDavEventApply::step(int budgetMs, const std::function<void(int)>& progress)
{
    return SteppedWork::applyStep(m_hub->database()->db(),
        QStringLiteral("[CalDav] %1 pull").arg(m_calendar.name), budgetMs, m_saved,
        { [this] {
             return m_phase == Phase::Read || m_phase == Phase::Owners
                 || m_phase == Phase::Compared;
         },
            [this] { return read(); },
            [this, &progress](const QElapsedTimer& clock, int budget) {
                // A user's edit between two steps still waits for the disk.
                forgetChangeTag();
                refreshPending();
                applyPhase(clock, budget, progress);
            },
            [this] { return m_phase == Phase::Done; } });
}

void CalDavEventApply::applyPhase(
    const QElapsedTimer& clock, int budgetMs, const std::function<void(int)>& progress)
{
    switch (m_phase) {
    case Phase::Read:
    case Phase::Owners:
    case Phase::Compared:
        break;
    case Phase::Records:
        applyRecords(clock, budgetMs, progress);
        break;
    case Phase::Collect:
        if (collectDeletions(clock, budgetMs))
            m_phase = Phase::Delete;
        break;
    case Phase::Delete:
        while (m_deleted < m_deletions.size() && clock.elapsed() < budgetMs) {
            const QString& id = m_deletions[m_deleted++];
            if (!m_pendingIds.contains(id) && m_hub->events()->hardDelete(id))
                ++m_removed;
        }
        if (m_deleted >= m_deletions.size())
            m_phase = Phase::Spans;
        break;
    case Phase::Spans:
        if (m_hub->events()->deriveQueuedSpans(clock, budgetMs))
            m_phase = Phase::Finish;
        break;
    case Phase::Finish:
        finish();
        m_phase = Phase::Done;
        break;
    case Phase::Done:
        break;
    }
}

void CalDavEventApply::applyRecords(
    const QElapsedTimer& clock, int budgetMs, const std::function<void(int)>& progress)
{
    while (clock.elapsed() < budgetMs) {
        if (m_resource >= m_listing.resources.size()) {
            m_phase = Phase::Collect;
            return;
        }
        const CalDavPull::Resource<Event>& resource = m_listing.resources[m_resource];
        if (m_record == 0) {
            m_listedHrefs.insert(CalDavPull::hrefKey(resource.href));
            if (resource.hasData)
                m_readHrefs.insert(CalDavPull::hrefKey(resource.href));
        }
        if (m_record < resource.records.size()) {
            applyRecord(resource.records[m_record++], resource, progress);
            continue;
        }
        // Applied: its parsed events are not needed again, and freeing them
        // here spreads that cost over the steps.
        m_listing.resources[m_resource].records.clear();
        m_record = 0;
        ++m_resource;
    }
}

// With the first step's rows: a run cut short from here on leaves no tag
// that would let the next one skip the calendar.
void CalDavEventApply::forgetChangeTag()
{
    if (std::exchange(m_tagForgotten, true))
        return;
    std::optional<Calendar> fresh = m_hub->calendars()->getById(m_calendar.id);
    if (!fresh || fresh->ctag.isEmpty())
        return;
    fresh->ctag.clear();
    m_hub->calendars()->update(*fresh);
}

// The calendar row loses its error, as stored now, so that changes made to
// it meanwhile stay.
void CalDavEventApply::finish()
{
    if (m_removed > 0)
        qCInfo(lcCalDav).noquote() << "[CalDav] Pull removed" << m_removed
                                   << "server-deleted event(s) for" << m_calendar.name;
    // Rows of a resource the store took only in part lose its etag, so that
    // a listing that finds the etag unchanged still reads the resource again.
    for (const QString& href : std::as_const(m_failedHrefs)) {
        QSqlQuery forget(m_hub->database()->db());
        forget.prepare(QStringLiteral("UPDATE events SET etag = '' WHERE calendar_id = ? "
                                      "AND href = ? AND sync_status != 'pending'"));
        forget.addBindValue(m_calendar.id);
        forget.addBindValue(href);
        if (!forget.exec())
            qCWarning(lcCalDav).noquote() << "[CalDav] could not forget the etag of" << href;
    }
    std::optional<Calendar> fresh = m_hub->calendars()->getById(m_calendar.id);
    // The listing was not taken, or the store refused rows of it: the next
    // run lists the calendar again.
    if (!fresh || m_withheld > 0 || !m_failed.isEmpty())
        return;
    if (fresh->last_sync_error.isEmpty())
        return;
    fresh->last_sync_error.clear();
    // Bookkeeping: the calendar's configuration did not change.
    m_hub->calendars()->update(*fresh, UpdatedAt::Kept);
}

void CalDavEventApply::applyRecord(Event event, const CalDavPull::Resource<Event>& resource,
    const std::function<void(int)>& progress)
{
    if (event.uid.isEmpty())
        return;
    event.calendar_id = m_calendar.id;
    event.href = resource.href;
    event.etag = resource.etag;
    event.sync_status = QString::fromLatin1(SyncStatus::Synced);
    if (!event.created.isValid())
        event.created = Clock::now();
    if (!event.last_modified.isValid())
        event.last_modified = event.created;
    const Key key = keyOf(event);
    if (m_owners.value(key) != CalDavPull::hrefKey(resource.href)) {
        if (!m_duplicates.contains(resource.href))
            m_duplicates.append(resource.href);
        m_duplicateTitles.insert(resource.href, event.title);
        return;
    }
    m_seen.insert(key);
    const auto known = m_stored.find(key);
    qCDebug(lcCalDav).noquote()
        << "[CalDav] pull row" << event.title << "uid=" << event.uid << "recurrenceId="
        << (event.recurrence_id.isEmpty() ? QStringLiteral("(empty)") : event.recurrence_id)
        << "existing="
        << (known == m_stored.end()
                   ? QStringLiteral("(none)")
                   : QStringLiteral("id=%1 pending=%2").arg(known->id).arg(isPending(*known)))
        << "serverStart=" << event.start_time.toString(Qt::ISODate);
    ++m_handled;
    EventRepository* events = m_hub->events();
    if (known != m_stored.end() && isPending(*known)) {
        adopt(*known, resource.href, resource.etag);
        m_ids.insert(known->id);
        return;
    }
    bool written = false;
    if (known == m_stored.end()) {
        event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        written = events->insert(event);
        if (written)
            m_stored.insert(key, stored(event));
        else
            refused(event, resource);
    } else {
        event.id = known->id;
        const bool unchanged = known->compared && !known->deleted && known->etag == event.etag
            && known->href == event.href && known->raw == event.raw_icalendar
            && known->start == event.start_time && known->end == event.end_time
            && known->allDay == event.is_all_day;
        if (!unchanged) {
            written = events->update(event);
            if (written)
                *known = stored(event);
            else
                refused(event, resource);
        }
    }
    m_ids.insert(event.id);
    m_upserted += written ? 1 : 0;
    if (progress && m_handled % kProgressStep == 0)
        progress(m_handled);
}

void CalDavEventApply::refused(const Event& event, const CalDavPull::Resource<Event>& resource)
{
    m_failed.append(event.title);
    m_failedHrefs.insert(resource.href);
}

// A row waiting for a push keeps what the user made of it; it only learns
// where the server keeps the resource now, so that its push replaces that.
void CalDavEventApply::adopt(Stored& stored, const QString& href, const QString& etag)
{
    if (stored.etag == etag && (href.isEmpty() || stored.href == href))
        return;
    std::optional<Event> row = m_hub->events()->getById(stored.id);
    if (!row)
        return;
    row->etag = etag;
    if (!href.isEmpty())
        row->href = href;
    if (m_hub->events()->update(*row)) {
        stored.etag = row->etag;
        stored.href = row->href;
    }
}

// A truncated or malformed reply names too little to delete anything on.
// A part of the stored rows at a time; true once all are looked at.
bool CalDavEventApply::collectDeletions(const QElapsedTimer& clock, int budgetMs)
{
    if (!m_listing.complete)
        return true;
    if (!m_collecting) {
        m_collecting = true;
        m_collect = m_stored.begin();
    }
    for (; m_collect != m_stored.end() && clock.elapsed() < budgetMs; ++m_collect) {
        Stored& row = *m_collect;
        if (row.href.isEmpty())
            continue;
        const QString href = CalDavPull::hrefKey(row.href);
        if (isPending(row)) {
            // Gone from the server while changed here: the push puts it up
            // again, with no etag to match.
            if (!m_listedHrefs.contains(href))
                adopt(row, QString(), QString());
            continue;
        }
        if (row.deleted)
            continue;
        ++m_synced;
        if (!m_listedHrefs.contains(href)
            || (m_readHrefs.contains(href) && !m_seen.contains(m_collect.key())))
            m_deletions.append(row.id);
    }
    if (m_collect != m_stored.end())
        return false;
    if (!m_mayEmpty && m_synced > CalDavPull::kEmptiedGuard && m_deletions.size() == m_synced) {
        qWarning().noquote() << "[CalDav]" << m_calendar.name << "listed as empty: none of its"
                             << m_synced << "synced events is removed";
        m_withheld = m_synced;
        m_deletions.clear();
    }
    return true;
}
