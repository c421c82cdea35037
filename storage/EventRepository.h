#pragma once

#include "model/Event.h"
#include "storage/EventSpans.h"
#include "storage/RangePrefetch.h"
#include "storage/RecentRangeReads.h"
#include "storage/SeriesRowCache.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class ChangeCoalescer;
class Database;
class ExpansionAhead;
class QSqlQuery;
class QTimeZone;
namespace StartRange {
struct Range;
}

// The events table with each event's reminder and attendee rows. Every read
// is a query, but for the views' range read of a range read again while no
// row changed (RecentRangeReads). Every successful write calls notifyChanged, and
// eventsChanged follows once per burst, 150 ms after its last write.
class EventRepository : public QObject
{
    Q_OBJECT

public:
    EventRepository(Database* db, QObject* parent);
    ~EventRepository() override;

    // Lists come by start instant; the list reads attach reminders (smallest
    // offset first) and attendees (by name, then e-mail) unless noted.
    QList<Event> getByCalendar(const QString& calendarId) const;
    QList<Event> getByCalendarIncludingDeleted(const QString& calendarId) const;
    // Live events that may touch [from, to): every event whose instants overlap
    // the range, however its times are stored (a zero-length one at `from`
    // included), every event without end that starts before `to`, and every
    // series (a rule or recurrence dates) that starts before `to` and whose
    // last occurrence may end after `from` (callers expand and clip those).
    // An empty calendar list means every calendar. The read visits only the
    // events whose spans meet the range.
    QList<Event> getInRange(
        const QDateTime& from, const QDateTime& to, const QList<QString>& calendarIds) const;
    // What the views draw: the events of getInRange without their reminders
    // and attendees (childrenRead false; remindersStored tells whether one
    // is stored) and without the columns no view shows: raw_icalendar,
    // etag, href, geo_location, event_url, created and last_modified stay
    // empty. A write that starts from such a row reads it again with getById
    // first, so the server's text is never lost; insert and update keep the
    // stored children of a row read without them.
    QList<Event> getInRangeForViews(
        const QDateTime& from, const QDateTime& to, const QList<QString>& calendarIds) const;
    // EventExpansion::expand(getInRangeForViews(from, to, calendarIds), from,
    // to, zone) in one: the series' occurrences are made on the thread pool
    // while this thread goes on reading the other rows, over its one
    // connection and within the same read. `rows`, when given, receives the
    // rows read.
    QList<Event> getExpandedForViews(const QDateTime& from, const QDateTime& to,
        const QList<QString>& calendarIds, const QTimeZone* zone,
        QList<Event>* rows = nullptr) const;
    // The rows of getInRange with only what expansion and the filter rules
    // read of them (the title, description and location only with `texts`),
    // without children and with the times as stored: for reads that reduce
    // a range to its days, which never write a row back.
    QList<Event> getInRangeForDays(const QDateTime& from, const QDateTime& to,
        const QList<QString>& calendarIds, bool texts) const;
    // Starts that read on a thread of its own (RangePrefetch), for a caller
    // that asks for the range a little later: its read then takes the rows,
    // provided no row changed in between; a read of another range leaves
    // one still reading to it. At most one runs per range, each on its own
    // thread. `prepare` then runs on that thread too, over the rows it
    // read. readAheadArrived() follows each one's end.
    void prefetchForViews(const QDateTime& from, const QDateTime& to,
        const QList<QString>& calendarIds, RangePrefetch::Prepare prepare = {}) const;
    // Whether a prefetch of exactly this range is still reading: a caller
    // that would wait for it can show without the rows until readAheadArrived().
    bool readsAhead(
        const QDateTime& from, const QDateTime& to, const QList<QString>& calendarIds) const;
    // Whether any prefetch is still reading.
    bool readsAhead() const;
    // A timed event's times in its own zone, as every read but
    // getInRangeForDays gives them (expansion steps a series there).
    static void showInOwnZone(Event& event);
    // What `prepare` made of the prefetch's rows when it read exactly this
    // range, once for each time the prefetch was asked for (a page and a pane
    // that show the same days), provided no row changed since; nothing
    // otherwise. Waits for that prefetch alone.
    std::optional<QList<Event>> takePreparedForViews(
        const QDateTime& from, const QDateTime& to, const QList<QString>& calendarIds) const;
    // Opens the connection of the first prefetch's thread ahead, so that its
    // read starts at once when asked; dropped unread by the next range read.
    void prepareViewsPrefetch() const;
    // The series rows the views' reads keep, handed over (RangePrefetch).
    SeriesRowCache::Rows releaseKeptSeries() { return m_seriesRows.release(); }
    // The events of getInRange that have an attendee at one of `emails`
    // (lower-case, ASCII letters compared without case): what the invitations
    // read, without reading every other event of the range.
    QList<Event> getInRangeWithAttendee(const QDateTime& from, const QDateTime& to,
        const QList<QString>& calendarIds, const QList<QString>& emails) const;
    // Tombstones included.
    std::optional<Event> getById(const QString& id) const;
    // `event` with the reminders and attendees stored under its id when it
    // was read without them (childrenRead false); as it is otherwise, and
    // when they cannot be read.
    Event withChildren(const Event& event) const;
    // Live events whose title, location or description contains the text as
    // typed (case-insensitive for ASCII letters; "%" and "_" match only
    // themselves), by start, at most max(1, limit); no children and, as in
    // the views' read, no stored text (a write reads the row again).
    QList<Event> search(const QString& text, int limit) const;
    // Live events linked to a task; no children.
    QList<Event> findByRelatedToUid(const QString& taskUid) const;
    // Tombstones included; no children. Any row of the series may come back.
    std::optional<Event> getByUid(const QString& uid, const QString& calendarId) const;
    // The one row of that UID and instance (an empty id names the master);
    // tombstones included; no children.
    std::optional<Event> getByUidAndRecurrenceId(
        const QString& uid, const QString& calendarId, const QString& recurrenceId) const;
    // The calendar's rows waiting for a push, tombstones included.
    QList<Event> getPending(const QString& calendarId) const;
    bool hasPending() const;

    // Derives the spans of queued series inside the caller's transaction
    // until `budgetMs` of `clock` have passed: a writer of many rows does it
    // in its own steps instead of leaving it to the next range read. True
    // once nothing is queued, or when deriving failed (the reads derive
    // what is left).
    bool deriveQueuedSpans(const QElapsedTimer& clock, int budgetMs);

    // For code that writes event rows with its own SQL.
    void notifyChanged(const QString& calendarId);

    static Event readRow(const QSqlQuery& query);

    // The event row with its reminders and attendees, all or nothing (a
    // savepoint inside a caller's transaction). insert stores "synced" for an
    // empty sync_status, update "pending"; update sets last_modified to now
    // and keeps created.
    bool insert(const Event& event);
    bool update(const Event& event);
    // Soft delete: a pending tombstone, children kept.
    bool remove(const QString& id);
    // Deletes the row and its attendee, attachment and reminder rows.
    bool hardDelete(const QString& id);
    // Records a push of `pushed` (the record the pusher read): stores the
    // server's href and etag, and marks the row "synced" only when its change
    // counter is still that of `pushed`. A row edited while the push ran, in
    // the same second too, stays pending and is pushed next time.
    bool markSynced(const Event& pushed, const QString& href, const QString& etag);
    // As markSynced, for a push the server stored under `etag`: a row still
    // as it was pushed becomes `sent`, the record read from the text that
    // went up (the server's copy, which an etag listing will not fetch
    // again); a row edited meanwhile only takes the href and etag and stays
    // pending.
    bool markSynced(
        const Event& pushed, const QString& href, const QString& etag, const Event& sent);
    // Undo of a delete: revives the tombstone as the row is now, or
    // re-inserts `event`, the row as it was deleted, when it was purged
    // meanwhile (without its server identifiers); either way "pending". A
    // row that is live already is left as it is.
    bool restoreDeleted(const Event& event);
    // The answer to a push that removed `pushed` (a tombstone, or a row of a
    // deleted resource) from the server: deletes the row only while it is
    // still as it was pushed (its change counter unmoved); `purged` tells
    // whether it went. A row restored or edited meanwhile stays, to be pushed again.
    bool purgeIfUnchanged(const Event& pushed, bool& purged);
    // The live override rows of a series, with their reminders and
    // attendees, by recurrence id; nothing when the read failed.
    std::optional<QList<Event>> getOverrides(
        const QString& calendarId, const QString& seriesUid) const;

Q_SIGNALS:
    void eventsChanged(const QString& calendarId);
    // A prefetch's thread has its result (queued to this object's thread).
    void readAheadArrived();

private:
    QString calendarOf(const QString& id) const;
    // The range read; `clause` (with its values) narrows the row filter.
    // With `ahead`, the shown series rows are given to it as they come.
    QList<Event> readRange(const QDateTime& from, const QDateTime& to,
        const QList<QString>& calendarIds, bool forViews, const QString& clause = {},
        const QVariantList& clauseValues = {}, ExpansionAhead* ahead = nullptr) const;
    bool readWithKeptSeries(const EventSpans::Condition& spans, qint64 fromMs, qint64 toMs,
        const QList<QString>& calendarIds, QList<Event>& events, ExpansionAhead* ahead) const;
    void refreshSpans(const EventSpans::Window& window) const;
    void takePrefetch() const;
    // Hands the start's guess its Prepare when it read `key` on the store as
    // it is now; cancels it otherwise.
    bool takeGuess(const QString& key, const RangePrefetch::Prepare& prepare) const;
    std::function<void()> arrivalSignal() const;
    // The first range the views asked for, for the next start's guess.
    void rememberFirstRange(const StartRange::Range& range) const;
    bool write(const Event& event, bool isInsert);

    Database* m_db;
    ChangeCoalescer* m_changes;
    // The window the spans were last checked against.
    mutable EventSpans::Window m_spanWindow;
    mutable RecentRangeReads m_recentReads;
    mutable SeriesRowCache m_seriesRows;
    struct Prefetch;
    void adoptPrefetch(std::unique_ptr<Prefetch> prefetch) const;
    // In the order they were asked; one not yet told its range comes last.
    // The start's guess (DatabaseOpenAhead) has no taker until it is asked for.
    mutable std::vector<std::unique_ptr<Prefetch>> m_prefetches;
    mutable bool m_firstRangeAsked = false;
    struct PreparedRead
    {
        RecentRangeReads::Stamp stamp;
        QList<Event> events;
        // The loads still to take it: one for each prefetch of its range asked for.
        int takers = 1;
    };
    // By range key, until its loads take it.
    mutable QHash<QString, PreparedRead> m_prepared;

public:
    // An event taken to another calendar: tombstones the row `oldId` (the
    // next sync deletes it there) and inserts `moved`, its copy under its own
    // id, with its reminders and attendees as new child rows, in one
    // transaction. A failed insert leaves the old row as it was.
    bool moveToCalendar(const QString& oldId, const Event& moved);

    // Live events of `calendarIds` that start within [from, to] (both
    // included, compared as instants) and whose title, location or
    // description contains `text` as typed: case-insensitive for ASCII
    // letters, "%" and "_" match only themselves. By start instant, at most
    // max(1, limit), the cap counted after the range and the calendars; no
    // children and no stored text. An empty text or calendar list finds nothing.
    QList<Event> searchInRange(const QString& text, const QDateTime& from, const QDateTime& to,
        const QList<QString>& calendarIds, int limit) const;
    // The ids of the calendar's rows (tombstones included) of the series
    // whose UID is one of `uids`, by series UID and instance
    // (EventExpansion::instanceKey: empty for a master or a single event): an
    // override made here under a UID of its own is found by its series too,
    // and an all-day one by its date. Empty when the read fails.
    QHash<std::pair<QString, QString>, QString> idsBySeriesInstance(
        const QString& calendarId, const QList<QString>& uids) const;
};
