#include "storage/EventRepository.h"

#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "model/ExpansionAhead.h"
#include "model/KeptReminders.h"
#include "model/OffThread.h"
#include "model/SyncStatus.h"
#include "model/TimeZones.h"
#include "storage/ChangeCoalescer.h"
#include "storage/Database.h"
#include "storage/DatabaseOpenAhead.h"
#include "storage/EventSpans.h"
#include "storage/IdChunks.h"
#include "storage/OwnZoneTimes.h"
#include "storage/RangePrefetch.h"
#include "storage/RelaxedSync.h"
#include "storage/RepeatedTexts.h"
#include "storage/RepositorySql.h"
#include "storage/SqliteStatement.h"
#include "storage/StartRange.h"
#include "storage/StoredTime.h"
#include "storage/TransactionGuard.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>
#include <limits>

namespace {

// Every column that insert and update write, in the order of the row mapping.
const QString kWriteCols
    = QStringLiteral("id, calendar_id, uid, provider_event_id, etag, href, title, description, "
                     "location, geo_location, "
                     "start_time, end_time, is_all_day, timezone, recurrence_rule, "
                     "recurrence_dates, exception_dates, "
                     "recurrence_id, master_event_uid, status, event_url, conference_url, "
                     "organizer_email, organizer_name, "
                     "sequence, raw_icalendar, color, created, last_modified, sync_status, "
                     "deleted_at, related_to_uid");

const QString kSelectCols = kWriteCols + QStringLiteral(", change_count");

const QString kSelect = QStringLiteral("SELECT ") + kSelectCols + QStringLiteral(" FROM events ");

// Stored start times carry their own offsets, so a text comparison can be off
// by up to a day; the search widens its text window by this much and then
// tests the instants.
constexpr int kRangeMarginDays = 1;

// What the views draw: the columns of kSelectCols, with NULL in place of the
// stored text and of the columns no view shows, so one row mapping serves both.
const QString kViewCols
    = QStringLiteral("id, calendar_id, uid, provider_event_id, NULL, NULL, title, description, "
                     "location, NULL, "
                     "start_time, end_time, is_all_day, timezone, recurrence_rule, "
                     "recurrence_dates, exception_dates, "
                     "recurrence_id, master_event_uid, status, NULL, conference_url, "
                     "organizer_email, organizer_name, "
                     "sequence, NULL, color, NULL, NULL, sync_status, "
                     "deleted_at, related_to_uid, change_count");

// The views' range read: the columns of kViewCols and whether the event has
// a reminder, for the bell they paint; the child rows themselves stay out.
const QString kViewRangeCols = kViewCols
    + QStringLiteral(
        ", EXISTS (SELECT 1 FROM event_reminder_marks WHERE event_rowid = events.rowid)");

// What the day marks read: the columns of kViewCols that expansion and the
// filter rules need; the texts (title, description, location) only for
// rules that read them.
QString dayCols(bool texts)
{
    return QStringLiteral("id, calendar_id, uid, provider_event_id, NULL, NULL, %1, NULL, "
                          "start_time, end_time, is_all_day, timezone, recurrence_rule, "
                          "recurrence_dates, exception_dates, "
                          "recurrence_id, master_event_uid, status, NULL, NULL, NULL, NULL, "
                          "0, NULL, color, NULL, NULL, NULL, NULL, NULL, 0")
        .arg(texts ? QStringLiteral("title, description, location")
                   : QStringLiteral("NULL, NULL, NULL"));
}

const QString kPending = QStringLiteral("pending");

constexpr int kSecondsPerMinute = 60;

enum Column {
    Id,
    CalendarId,
    Uid,
    ProviderEventId,
    Etag,
    Href,
    Title,
    Description,
    Location,
    GeoLocation,
    StartTime,
    EndTime,
    IsAllDay,
    TimeZoneId,
    RecurrenceRule,
    RecurrenceDates,
    ExceptionDates,
    RecurrenceId,
    MasterEventUid,
    Status,
    EventUrl,
    ConferenceUrl,
    OrganizerEmail,
    OrganizerName,
    Sequence,
    RawICalendar,
    Color,
    Created,
    LastModified,
    SyncState,
    DeletedAt,
    RelatedToUid,
    ChangeCount,
    ColumnCount,
    // Of kViewRangeCols only.
    RemindersStored = ColumnCount,
    ViewRangeColumnCount,
};

// A series for the range read: a rule, or recurrence dates alone. Either
// comes back while its span may meet the range, for expansion to clip.
bool isSeries(const Event& event)
{
    return !event.recurrence_rule.isEmpty() || !event.recurrence_dates.isEmpty();
}

// What names a views' read among the recent ones.
QString rangeKey(const QDateTime& from, const QDateTime& to, const QList<QString>& calendarIds)
{
    return QStringLiteral("%1 %2 %3")
        .arg(from.isValid() ? QString::number(from.toMSecsSinceEpoch()) : QString())
        .arg(to.toMSecsSinceEpoch())
        .arg(QStringList(calendarIds).join(u','));
}

// The spans are a superset; the instants decide: false for an event that
// meets [fromMs, toMs), and for a series that starts before toMs.
bool outsideInstants(const Event& event, qint64 fromMs, qint64 toMs)
{
    if (!event.start_time.isValid())
        return true;
    const qint64 startMs = event.start_time.toMSecsSinceEpoch();
    if (startMs >= toMs)
        return true;
    if (isSeries(event) || !event.end_time)
        return false;
    // A zero-length event at the range's start belongs to the range.
    const qint64 endMs = event.end_time->toMSecsSinceEpoch();
    return endMs <= fromMs && !(endMs == startMs && startMs == fromMs);
}

qint64 startKey(const Event& event)
{
    return event.start_time.isValid() ? event.start_time.toMSecsSinceEpoch()
                                      : std::numeric_limits<qint64>::min();
}

// Orders by start instant; rows with equal starts keep the query's order.
void sortByStart(QList<Event>& events)
{
    QList<std::pair<qint64, qsizetype>> keys;
    keys.reserve(events.size());
    for (qsizetype i = 0; i < events.size(); ++i)
        keys.append({ startKey(events[i]), i });
    if (std::is_sorted(keys.cbegin(), keys.cend()))
        return;
    std::stable_sort(
        keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Moved in place, cycle by cycle: a second list of a range's events
    // would be megabytes of fresh memory.
    for (qsizetype start = 0; start < keys.size(); ++start) {
        if (keys[start].second < 0 || keys[start].second == start)
            continue;
        Event held = std::move(events[start]);
        qsizetype to = start;
        while (keys[to].second != start) {
            const qsizetype from = keys[to].second;
            events[to] = std::move(events[from]);
            keys[to].second = -1;
            to = from;
        }
        events[to] = std::move(held);
        keys[to].second = -1;
    }
}

// A QSqlQuery row seen through the accessors of SqliteStatement, so one
// mapping serves both.
struct QueryRow
{
    const QSqlQuery& query;
    QString text(int column) const { return query.value(column).toString(); }
    int integer(int column) const { return query.value(column).toInt(); }
    qint64 integer64(int column) const { return query.value(column).toLongLong(); }
    QDateTime time(int column) const { return StoredTime::read(query.value(column)); }
    std::optional<QDateTime> optionalTime(int column) const
    {
        return StoredTime::readOptional(query.value(column));
    }
};

// A row of a views' read, whose texts that repeat from row to row are
// shared through `repeated`, one for the whole read; its start and end come
// from `times` when they were read already.
struct ViewRow
{
    const SqliteStatement& row;
    RepeatedTexts& repeated;
    const Event* times = nullptr;
    QString text(int column) const
    {
        switch (column) {
        case CalendarId:
        case Description:
        case Location:
        case TimeZoneId:
        case RecurrenceRule:
        case MasterEventUid:
        case Status:
        case ConferenceUrl:
        case OrganizerEmail:
        case OrganizerName:
        case Color:
        case SyncState:
            return repeated.text(column, row.utf8(column));
        default:
            return row.text(column);
        }
    }
    int integer(int column) const { return row.integer(column); }
    qint64 integer64(int column) const { return row.integer64(column); }
    QDateTime time(int column) const
    {
        return times && column == StartTime ? times->start_time : row.time(column);
    }
    std::optional<QDateTime> optionalTime(int column) const
    {
        return times && column == EndTime ? times->end_time : row.optionalTime(column);
    }
};

template<typename Row> Event mapRow(const Row& row);
template<typename Row> Event mapEvent(const Row& row)
{
    Event event = mapRow(row);
    EventRepository::showInOwnZone(event);
    return event;
}

// A row of kViewRangeCols: without its children, but for whether it has a reminder.
Event mapViewRow(const SqliteStatement& row, RepeatedTexts& repeated, OwnZoneTimes& zones,
    const Event* times = nullptr)
{
    Event event = mapRow(ViewRow { row, repeated, times });
    zones.show(event);
    event.childrenRead = false;
    event.remindersStored = row.integer(RemindersStored) != 0;
    return event;
}

// How selectInto maps its rows: times in the event's own zone, as stored,
// or the views' range read (kViewRangeCols).
enum class RowForm { OwnZone, AsStored, ForViews };

// Runs `sql` with `values` bound in order and maps every row as `form`
// says. False when the statement failed.
bool selectInto(Database* db, const QString& sql, const QVariantList& values, QList<Event>& events,
    RowForm form = RowForm::OwnZone, SqliteStatement::Reuse reuse = SqliteStatement::Reuse::Once)
{
    SqliteStatement statement(db, sql, reuse);
    for (const QVariant& value : values)
        statement.bind(value);
    RepeatedTexts repeated;
    OwnZoneTimes zones;
    while (statement.next()) {
        switch (form) {
        case RowForm::OwnZone:
            events.append(mapEvent(statement));
            break;
        case RowForm::AsStored:
            events.append(mapRow(statement));
            break;
        case RowForm::ForViews:
            events.append(mapViewRow(statement, repeated, zones));
            break;
        }
    }
    return statement.succeeded();
}

// selectInto of `sql` narrowed to `calendarIds` (every calendar when empty),
// in chunks the statement can bind, each ended by `order`.
bool selectInCalendars(Database* db, const QString& sql, const QString& order,
    const QVariantList& values, const QList<QString>& calendarIds, QList<Event>& events,
    RowForm form = RowForm::OwnZone)
{
    if (calendarIds.isEmpty())
        return selectInto(db, sql + order, values, events, form);
    const QString inCalendars = sql + QStringLiteral(" AND calendar_id IN (%1)") + order;
    for (qsizetype start = 0; start < calendarIds.size(); start += IdChunks::kMaxIds) {
        const qsizetype count = std::min(IdChunks::kMaxIds, calendarIds.size() - start);
        QVariantList bound = values;
        for (qsizetype i = start; i < start + count; ++i)
            bound.append(calendarIds[i]);
        if (!selectInto(db, inCalendars.arg(IdChunks::placeholders(count)), bound, events, form))
            return false;
    }
    return true;
}

bool addOverridesOfSeries(Database* db, QList<Event>& events, const QDateTime& from,
    const QDateTime& to, const QList<QString>& calendarIds, const QString& columns,
    const QString& clause, const QVariantList& clauseValues, RowForm form);

QList<Event> selectEvents(Database* db, const QString& clause, const QVariantList& values)
{
    QList<Event> events;
    if (!selectInto(db, kSelect + clause, values, events))
        events.clear();
    return events;
}

std::optional<Event> selectOne(Database* db, const QString& clause, const QVariantList& values)
{
    QList<Event> events = selectEvents(db, clause, values);
    if (events.isEmpty())
        return std::nullopt;
    return std::move(events.first());
}

// The events' ids as one JSON array of strings, for json_each(?).
QString idsAsJson(const QList<Event>& events)
{
    QString json;
    json.reserve(events.size() * 40 + 2);
    json += u'[';
    for (const Event& event : events) {
        if (json.size() > 1)
            json += u',';
        json += u'"';
        const bool plain = std::none_of(event.id.cbegin(), event.id.cend(),
            [](QChar c) { return c == u'"' || c == u'\\' || c.unicode() < 0x20; });
        if (plain) {
            json += event.id;
        } else {
            for (const QChar c : event.id) {
                if (c.unicode() < 0x20) {
                    json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                    continue;
                }
                if (c == u'"' || c == u'\\')
                    json += u'\\';
                json += c;
            }
        }
        json += u'"';
    }
    json += u']';
    return json;
}

// Runs one child query over every event of the list, whose ids it binds as
// one JSON array (one statement, kept prepared, whatever their number), and
// replaces each event's children with the rows found. A failed query leaves
// every event as it was, and false comes back.
template<typename Child>
bool loadChildren(Database* db, QList<Event>& events, const QString& idsJson, const QString& sql,
    Child (*readChild)(const SqliteStatement&), QList<Child> Event::*children)
{
    SqliteStatement statement(db, sql, SqliteStatement::Reuse::Cached);
    statement.bind(idsJson);
    QHash<QString, QList<Child>> byEvent;
    byEvent.reserve(events.size());
    while (statement.next()) {
        Child child = readChild(statement);
        byEvent[child.event_id].append(std::move(child));
    }
    if (!statement.succeeded())
        return false;
    for (Event& event : events) {
        const auto it = byEvent.constFind(event.id);
        if (it != byEvent.constEnd())
            event.*children = *it;
    }
    return true;
}

Reminder readReminder(const SqliteStatement& row)
{
    Reminder reminder;
    reminder.id = row.text(0);
    reminder.event_id = row.text(1);
    reminder.minutes_before = row.integer(2);
    reminder.action = row.text(3);
    reminder.acknowledged = row.integer(4) != 0;
    reminder.trigger_time = row.optionalTime(5);
    return reminder;
}

Attendee readAttendee(const SqliteStatement& row)
{
    Attendee attendee;
    attendee.id = row.text(0);
    attendee.event_id = row.text(1);
    attendee.email = row.text(2);
    attendee.name = row.text(3);
    attendee.role = row.text(4);
    attendee.status = row.text(5);
    attendee.type = row.text(6);
    attendee.rsvp = row.integer(7) != 0;
    return attendee;
}

bool attachChildren(Database* db, QList<Event>& events)
{
    if (events.isEmpty())
        return true;
    const QString idsJson = idsAsJson(events);
    return loadChildren(db, events, idsJson,
               QStringLiteral(
                   "SELECT id, event_id, minutes_before, action, acknowledged, trigger_time "
                   "FROM reminders WHERE event_id IN (SELECT value FROM json_each(?)) "
                   "ORDER BY minutes_before ASC"),
               &readReminder, &Event::reminders)
        && loadChildren(db, events, idsJson,
            QStringLiteral(
                "SELECT id, event_id, email, name, role, status, type, rsvp FROM attendees "
                "WHERE event_id IN (SELECT value FROM json_each(?)) ORDER BY name, email"),
            &readAttendee, &Event::attendees);
}

// `event` with the children stored under `storedId` in place of its own;
// nothing when they could not be read.
std::optional<Event> withChildrenOf(Database* db, Event event, const QString& storedId)
{
    const QString id = std::exchange(event.id, storedId);
    event.reminders.clear();
    event.attendees.clear();
    QList<Event> one { std::move(event) };
    if (!attachChildren(db, one))
        return std::nullopt;
    Event whole = std::move(one.first());
    whole.id = id;
    whole.childrenRead = true;
    return whole;
}

QString orDefault(const QString& value, const QString& fallback)
{
    return value.isEmpty() ? fallback : value;
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool failed(const char* what, const QString& error)
{
    qWarning().noquote() << what << error;
    return false;
}

using Reuse = SqliteStatement::Reuse;

// Replaces the event's child rows of one table: `deleteSql` removes the old
// ones, `insertSql` writes one new row per child. A bulk insert runs these
// statements thousands of times, so they stay prepared.
template<typename Child>
bool writeChildRows(Database* db, const Event& event, const QList<Child>& children,
    const QString& deleteSql, const QString& insertSql,
    void (*bindChild)(SqliteStatement&, const Event&, const Child&), const char* deleteFailure,
    const char* insertFailure)
{
    SqliteStatement remove(db, deleteSql, Reuse::Cached);
    remove.bind(event.id);
    if (!remove.exec())
        return failed(deleteFailure, remove.errorText());
    for (const Child& child : children) {
        SqliteStatement insert(db, insertSql, Reuse::Cached);
        bindChild(insert, event, child);
        if (!insert.exec())
            return failed(insertFailure, insert.errorText());
    }
    return true;
}

void bindReminder(SqliteStatement& row, const Event& event, const Reminder& reminder)
{
    row.bind(orDefault(reminder.id, newId()));
    row.bind(event.id);
    row.bind(qint64(reminder.minutes_before));
    row.bind(orDefault(reminder.action, QStringLiteral("display")));
    row.bind(qint64(reminder.acknowledged ? 1 : 0));
    row.bind(StoredTime::toText(reminder.trigger_time));
}

QDateTime offsetFrom(const QDateTime& start, const Reminder& reminder)
{
    return start.addSecs(-qint64(kSecondsPerMinute) * reminder.minutes_before);
}

// The reminders as they are stored with `event`: an alarm set relative to
// the start (no trigger of its own, or the one its offset gives from the
// record's start or from the start the row had until now) fires its offset
// before the start written now, and once more when the start moved. An
// alarm at an absolute time keeps it.
QList<Reminder> remindersAt(const Event& event, const std::optional<QDateTime>& storedStart)
{
    QList<Reminder> reminders = event.reminders;
    const bool moved = storedStart && *storedStart != event.start_time;
    for (Reminder& reminder : reminders) {
        const bool relative = !reminder.trigger_time
            || *reminder.trigger_time == offsetFrom(event.start_time, reminder)
            || (storedStart && *reminder.trigger_time == offsetFrom(*storedStart, reminder));
        if (!relative)
            continue;
        reminder.trigger_time = offsetFrom(event.start_time, reminder);
        if (moved)
            reminder.acknowledged = false;
    }
    return reminders;
}

void bindAttendee(SqliteStatement& row, const Event& event, const Attendee& attendee)
{
    row.bind(orDefault(attendee.id, newId()));
    row.bind(event.id);
    row.bind(attendee.email);
    row.bind(attendee.name);
    row.bind(orDefault(attendee.role, QStringLiteral("required")));
    row.bind(orDefault(attendee.status, QStringLiteral("needs-action")));
    row.bind(attendee.type);
    row.bind(qint64(attendee.rsvp ? 1 : 0));
}

bool writeReminderRows(
    Database* db, const Event& event, const std::optional<QDateTime>& storedStart)
{
    return writeChildRows(db, event, remindersAt(event, storedStart),
        QStringLiteral("DELETE FROM reminders WHERE event_id = ?"),
        QStringLiteral("INSERT INTO reminders (id, event_id, minutes_before, action, acknowledged, "
                       "trigger_time) VALUES (?, ?, ?, ?, ?, ?)"),
        &bindReminder, "writeReminderRows delete failed:", "writeReminderRows insert failed:");
}

bool writeAttendeeRows(Database* db, const Event& event)
{
    return writeChildRows(db, event, event.attendees,
        QStringLiteral("DELETE FROM attendees WHERE event_id = ?"),
        QStringLiteral("INSERT INTO attendees (id, event_id, email, name, role, status, type, "
                       "rsvp) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        &bindAttendee, "writeAttendeeRows delete failed:", "writeAttendeeRows insert failed:");
}

// Servers may send a VEVENT without SUMMARY: such an event is stored with an
// empty title rather than refused by the NOT NULL column, so a pull never
// drops it.
QString titleText(const QString& title)
{
    return title.isNull() ? QStringLiteral("") : title;
}

// The columns from calendar_id to color, in list order, which insert and
// update write alike.
void bindCommonColumns(SqliteStatement& row, const Event& event)
{
    row.bind(event.calendar_id);
    row.bind(event.uid);
    row.bind(event.provider_event_id);
    row.bind(event.etag);
    row.bind(event.href);
    row.bind(titleText(event.title));
    row.bind(event.description);
    row.bind(event.location);
    row.bind(event.geo_location);
    row.bind(StoredTime::toText(event.start_time));
    row.bind(StoredTime::toText(event.end_time));
    row.bind(qint64(event.is_all_day ? 1 : 0));
    row.bind(event.timezone);
    row.bind(event.recurrence_rule);
    row.bind(event.recurrence_dates);
    row.bind(event.exception_dates);
    row.bind(event.recurrence_id);
    row.bind(event.master_event_uid);
    row.bind(event.status);
    row.bind(event.event_url);
    row.bind(event.conference_url);
    row.bind(event.organizer_email);
    row.bind(event.organizer_name);
    row.bind(qint64(event.sequence));
    row.bind(event.raw_icalendar);
    row.bind(event.color);
}

const QString kInsert = QStringLiteral("INSERT INTO events (") + kWriteCols
    + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "?, ?, ?, ?, ?, ?, ?, "
                     "?, ?, ?)");

// Moves the change counter itself, so its trigger has nothing to do.
const QString kUpdate
    = QStringLiteral("UPDATE events SET calendar_id = ?, uid = ?, provider_event_id = ?, etag = ?, "
                     "href = ?, title = ?, "
                     "description = ?, location = ?, geo_location = ?, start_time = ?, end_time = "
                     "?, is_all_day = ?, timezone = ?, "
                     "recurrence_rule = ?, recurrence_dates = ?, exception_dates = ?, "
                     "recurrence_id = ?, master_event_uid = ?, "
                     "status = ?, event_url = ?, conference_url = ?, organizer_email = ?, "
                     "organizer_name = ?, sequence = ?, "
                     "raw_icalendar = ?, color = ?, last_modified = ?, sync_status = ?, deleted_at "
                     "= ?, related_to_uid = ?, change_count = change_count + 1 "
                     "WHERE id = ?");

} // namespace

EventRepository::EventRepository(Database* db, QObject* parent)
    : QObject(parent)
    , m_db(db)
    , m_changes(new ChangeCoalescer(this))
    , m_recentReads(db)
    , m_seriesRows(db)
{
    connect(m_changes, &ChangeCoalescer::fired, this, &EventRepository::eventsChanged);
}

// A prefetch's read and the store as it stood when it was told its range.
struct EventRepository::Prefetch
{
    explicit Prefetch(std::unique_ptr<RangePrefetch> prefetch) : read(std::move(prefetch)) { }
    QString key;
    RecentRangeReads::Stamp stamp;
    std::unique_ptr<RangePrefetch> read;
    int takers = 1;
};

EventRepository::~EventRepository() = default;

void EventRepository::prepareViewsPrefetch() const
{
    if (!m_prefetches.empty() || !m_db || !m_db->handle())
        return;
    const QString path = m_db->db().databaseName();
    if (!QFileInfo(path).isFile())
        return;
    // The start's database thread may have opened its reader already, and
    // begun the read of what the last start read first.
    DatabaseOpenAhead::ReadAhead ahead = DatabaseOpenAhead::takeReadAhead(path);
    m_prefetches.push_back(std::make_unique<Prefetch>(
        ahead.read ? std::move(ahead.read) : std::make_unique<RangePrefetch>(path)));
    if (ahead.guess) {
        Prefetch& guess = *m_prefetches.back();
        guess.key = rangeKey(ahead.guess->from, ahead.guess->to, ahead.guess->calendarIds);
        guess.stamp = ahead.stamp;
        guess.takers = 0;
    }
}

bool EventRepository::takeGuess(const QString& key, const RangePrefetch::Prepare& prepare) const
{
    bool taken = false;
    for (const std::unique_ptr<Prefetch>& prefetch : m_prefetches) {
        if (prefetch->takers > 0)
            continue;
        // Begun on the store as it is now, or it may miss a row.
        const bool sameRange = prefetch->key == key;
        if (!taken && sameRange && prefetch->stamp == m_recentReads.stamp()
            && prefetch->read->claim(prepare, arrivalSignal())) {
            prefetch->takers = 1;
            taken = true;
            qInfo().noquote() << "[Start] the views take the range read ahead from the last start";
            continue;
        }
        qInfo().noquote() << "[Start] the range read ahead from the last start is dropped:"
                          << (sameRange ? "the store changed since it began" : "another range");
        prefetch->read->cancel();
        prefetch->key.clear();
    }
    return taken;
}

std::function<void()> EventRepository::arrivalSignal() const
{
    // Queued: the thread never touches this object, which outlives it (its
    // prefetches end with it).
    auto* self = const_cast<EventRepository*>(this);
    return [self] {
        QMetaObject::invokeMethod(
            self, [self] { Q_EMIT self->readAheadArrived(); }, Qt::QueuedConnection);
    };
}

void EventRepository::rememberFirstRange(const StartRange::Range& range) const
{
    if (!m_db || !m_db->handle())
        return;
    // A store in memory has no next start.
    const QString path = m_db->db().databaseName();
    if (QFileInfo(path).isFile() && StartRange::recall(path) != range)
        StartRange::remember(path, range);
}

void EventRepository::prefetchForViews(const QDateTime& from, const QDateTime& to,
    const QList<QString>& calendarIds, RangePrefetch::Prepare prepare) const
{
    if (!to.isValid())
        return;
    const QString key = rangeKey(from, to, calendarIds);
    const auto asked = std::find_if(m_prefetches.cbegin(), m_prefetches.cend(),
        [&key](const std::unique_ptr<Prefetch>& prefetch) {
            return prefetch->takers > 0 && prefetch->key == key;
        });
    // The first range asked is the page's (or, without one, the agenda's).
    const bool first = !std::exchange(m_firstRangeAsked, true);
    if (asked != m_prefetches.cend()) {
        ++(*asked)->takers;
        return;
    }
    prepareViewsPrefetch();
    // The reader finds the spans up to date and writes nothing.
    const bool guessed = m_prefetches.size() == 1 && m_prefetches.back()->takers == 0;
    if (guessed)
        refreshSpans(EventSpans::windowAround(Clock::now()));
    if (guessed && takeGuess(key, prepare))
        return;
    if (first)
        rememberFirstRange({ from, to, calendarIds });
    // The one opened ahead, when it has no range yet; else a thread of its own.
    if (m_prefetches.empty() || m_prefetches.back()->read->hasRange()) {
        const QString path = m_db && m_db->handle() ? m_db->db().databaseName() : QString();
        if (!QFileInfo(path).isFile())
            return;
        m_prefetches.push_back(std::make_unique<Prefetch>(std::make_unique<RangePrefetch>(path)));
    }
    Prefetch& prefetch = *m_prefetches.back();
    refreshSpans(EventSpans::windowAround(Clock::now()));
    const std::optional<RecentRangeReads::Stamp> stamp = m_recentReads.stamp();
    if (!stamp) {
        m_prefetches.pop_back();
        return;
    }
    prefetch.key = key;
    prefetch.stamp = *stamp;
    // In the order asked: the first page's read goes first, alone (a guess
    // dropped is no turn to wait for).
    std::shared_future<void> after;
    if (m_prefetches.size() > 1) {
        const Prefetch& earlier = *m_prefetches[m_prefetches.size() - 2];
        if (earlier.takers > 0 && earlier.read->isReading())
            after = earlier.read->ended();
    }
    prefetch.read->read(
        { from, to, calendarIds, std::move(prepare), arrivalSignal(), std::move(after) });
}

bool EventRepository::readsAhead(
    const QDateTime& from, const QDateTime& to, const QList<QString>& calendarIds) const
{
    const QString key = rangeKey(from, to, calendarIds);
    return std::any_of(m_prefetches.cbegin(), m_prefetches.cend(),
        [&key](const std::unique_ptr<Prefetch>& prefetch) {
            return prefetch->takers > 0 && prefetch->key == key && prefetch->read->isReading();
        });
}

bool EventRepository::readsAhead() const
{
    return std::any_of(
        m_prefetches.cbegin(), m_prefetches.cend(), [](const std::unique_ptr<Prefetch>& prefetch) {
            return prefetch->takers > 0 && prefetch->read->isReading();
        });
}

std::optional<QList<Event>> EventRepository::takePreparedForViews(
    const QDateTime& from, const QDateTime& to, const QList<QString>& calendarIds) const
{
    if (!to.isValid())
        return std::nullopt;
    const QString key = rangeKey(from, to, calendarIds);
    const auto found = std::find_if(m_prefetches.begin(), m_prefetches.end(),
        [&key](const std::unique_ptr<Prefetch>& prefetch) { return prefetch->key == key; });
    if (found != m_prefetches.end()) {
        std::unique_ptr<Prefetch> prefetch = std::move(*found);
        m_prefetches.erase(found);
        adoptPrefetch(std::move(prefetch));
    }
    std::optional<QList<Event>> events;
    const std::optional<RecentRangeReads::Stamp> stamp = m_recentReads.stamp();
    // What no row change left standing goes, whatever range it is for.
    for (auto it = m_prepared.begin(); it != m_prepared.end();) {
        const bool taken = it.key() == key && it->stamp == stamp;
        if (taken)
            events = --it->takers > 0 ? it->events : std::move(it->events);
        if (it->stamp != stamp || (taken && it->takers == 0))
            it = m_prepared.erase(it);
        else
            ++it;
    }
    return events;
}

// The rows a prefetch read stand for its range as long as the stamp taken
// before it holds (no row written since, by anyone); its series are kept as
// this connection's own, and their generation tells which to drop. One still
// reading is left to the load of its range: a read of another one (the
// window's panes, its tray) goes on beside it instead of waiting.
void EventRepository::takePrefetch() const
{
    // A guess nobody asked for before this read is no start's range.
    for (const std::unique_ptr<Prefetch>& prefetch : m_prefetches) {
        if (prefetch->takers == 0) {
            prefetch->read->cancel();
            prefetch->key.clear();
        }
    }
    std::vector<std::unique_ptr<Prefetch>> done;
    for (auto it = m_prefetches.begin(); it != m_prefetches.end();) {
        if ((*it)->read->isReading()) {
            ++it;
        } else {
            done.push_back(std::move(*it));
            it = m_prefetches.erase(it);
        }
    }
    for (std::unique_ptr<Prefetch>& prefetch : done)
        adoptPrefetch(std::move(prefetch));
}

void EventRepository::adoptPrefetch(std::unique_ptr<Prefetch> prefetch) const
{
    RangePrefetch::Result result = prefetch->read->take();
    if (!result.read)
        return;
    m_seriesRows.adopt(std::move(result.series));
    m_recentReads.keep(prefetch->key, prefetch->stamp, result.events);
    if (result.prepared && prefetch->takers > 0)
        m_prepared.insert(
            prefetch->key, { prefetch->stamp, std::move(*result.prepared), prefetch->takers });
}

namespace {

template<typename Row> Event mapRow(const Row& row)
{
    Event event;
    event.id = row.text(Id);
    event.calendar_id = row.text(CalendarId);
    event.uid = row.text(Uid);
    event.provider_event_id = row.text(ProviderEventId);
    event.etag = row.text(Etag);
    event.href = row.text(Href);
    event.title = row.text(Title);
    event.description = row.text(Description);
    event.location = row.text(Location);
    event.geo_location = row.text(GeoLocation);
    event.start_time = row.time(StartTime);
    event.end_time = row.optionalTime(EndTime);
    event.is_all_day = row.integer(IsAllDay) != 0;
    event.timezone = row.text(TimeZoneId);
    event.recurrence_rule = row.text(RecurrenceRule);
    event.recurrence_dates = row.text(RecurrenceDates);
    event.exception_dates = row.text(ExceptionDates);
    event.recurrence_id = row.text(RecurrenceId);
    event.master_event_uid = row.text(MasterEventUid);
    event.status = row.text(Status);
    event.event_url = row.text(EventUrl);
    event.conference_url = row.text(ConferenceUrl);
    event.organizer_email = row.text(OrganizerEmail);
    event.organizer_name = row.text(OrganizerName);
    event.sequence = row.integer(Sequence);
    event.raw_icalendar = row.text(RawICalendar);
    event.color = row.text(Color);
    event.created = row.time(Created);
    event.last_modified = row.time(LastModified);
    event.sync_status = row.text(SyncState);
    event.deleted_at = row.optionalTime(DeletedAt);
    event.related_to_uid = row.text(RelatedToUid);
    event.change_count = row.integer64(ChangeCount);
    return event;
}

} // namespace

// Timed events are shown in their own zone. An all-day event's days are
// calendar dates held as local midnight: a zone change would move them.
void EventRepository::showInOwnZone(Event& event)
{
    if (!OwnZoneTimes::moves(event))
        return;
    const QTimeZone zone = TimeZones::fromName(event.timezone);
    if (zone.isValid()) {
        event.start_time = event.start_time.toTimeZone(zone);
        if (event.end_time)
            event.end_time = event.end_time->toTimeZone(zone);
    }
}

Event EventRepository::readRow(const QSqlQuery& query)
{
    return mapEvent(QueryRow { query });
}

QList<Event> EventRepository::getByCalendar(const QString& calendarId) const
{
    QList<Event> events = selectEvents(m_db,
        QStringLiteral("WHERE calendar_id = ? AND deleted_at IS NULL ORDER BY start_time"),
        { calendarId });
    sortByStart(events);
    attachChildren(m_db, events);
    return events;
}

QList<Event> EventRepository::getByCalendarIncludingDeleted(const QString& calendarId) const
{
    QList<Event> events = selectEvents(
        m_db, QStringLiteral("WHERE calendar_id = ? ORDER BY start_time"), { calendarId });
    sortByStart(events);
    attachChildren(m_db, events);
    return events;
}

QList<Event> EventRepository::getInRange(
    const QDateTime& from, const QDateTime& to, const QList<QString>& calendarIds) const
{
    return readRange(from, to, calendarIds, false);
}

QList<Event> EventRepository::getInRangeForViews(
    const QDateTime& from, const QDateTime& to, const QList<QString>& calendarIds) const
{
    return readRange(from, to, calendarIds, true);
}

QList<Event> EventRepository::getExpandedForViews(const QDateTime& from, const QDateTime& to,
    const QList<QString>& calendarIds, const QTimeZone* zone, QList<Event>* rows) const
{
    ExpansionAhead ahead(from, to, zone);
    QList<Event> read = readRange(from, to, calendarIds, true, {}, {}, &ahead);
    QList<Event> events = ahead.expand(read);
    if (rows)
        *rows = std::move(read);
    else if (read.isDetached() && !read.isEmpty())
        OffThread::release(std::move(read)); // thousands of events: not freed on this thread
    return events;
}

QList<Event> EventRepository::getInRangeForDays(
    const QDateTime& from, const QDateTime& to, const QList<QString>& calendarIds, bool texts) const
{
    if (!to.isValid())
        return {};
    takePrefetch();
    const EventSpans::Window window = EventSpans::windowAround(Clock::now());
    refreshSpans(window);
    const EventSpans::Condition spans = EventSpans::rowsMeeting(from, to, window);
    const QString columns = dayCols(texts);
    // In file order, as the views' first read has them.
    const QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM events WHERE ")
        + spans.sql + QStringLiteral(" AND deleted_at IS NULL");
    QList<Event> events;
    if (!selectInCalendars(
            m_db, sql, QString(), spans.values, calendarIds, events, RowForm::AsStored))
        return {};
    const qint64 fromMs
        = from.isValid() ? from.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    const qint64 toMs = to.toMSecsSinceEpoch();
    events.removeIf(
        [fromMs, toMs](const Event& event) { return outsideInstants(event, fromMs, toMs); });
    if (!addOverridesOfSeries(
            m_db, events, from, to, calendarIds, columns, {}, {}, RowForm::AsStored))
        return {};
    sortByStart(events);
    return events;
}

QList<Event> EventRepository::getInRangeWithAttendee(const QDateTime& from, const QDateTime& to,
    const QList<QString>& calendarIds, const QList<QString>& emails) const
{
    if (emails.isEmpty())
        return {};
    QVariantList values;
    for (const QString& email : emails)
        values.append(email);
    return readRange(from, to, calendarIds, false,
        QStringLiteral(" AND id IN (SELECT event_id FROM attendees WHERE lower(email) IN (%1))")
            .arg(IdChunks::placeholders(emails.size())),
        values);
}

QList<Event> EventRepository::readRange(const QDateTime& from, const QDateTime& to,
    const QList<QString>& calendarIds, bool forViews, const QString& clause,
    const QVariantList& clauseValues, ExpansionAhead* ahead) const
{
    if (!to.isValid())
        return {};
    takePrefetch();
    const EventSpans::Window window = EventSpans::windowAround(Clock::now());
    refreshSpans(window);
    // The views read a range again for their counts: unchanged rows are kept.
    const std::optional<RecentRangeReads::Stamp> stamp
        = forViews && clause.isEmpty() ? m_recentReads.stamp() : std::nullopt;
    QString key;
    if (stamp) {
        key = rangeKey(from, to, calendarIds);
        if (std::optional<QList<Event>> kept = m_recentReads.find(key, *stamp))
            return *kept;
    }
    EventSpans::Condition spans = EventSpans::rowsMeeting(from, to, window);
    spans.values += clauseValues;
    const qint64 fromMs
        = from.isValid() ? from.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    const qint64 toMs = to.toMSecsSinceEpoch();
    QList<Event> events;
    const bool keptSeries = forViews && clause.isEmpty() && m_seriesRows.refresh();
    if (keptSeries) {
        if (!readWithKeptSeries(spans, fromMs, toMs, calendarIds, events, ahead))
            return {};
        // The last series expand while the overrides are read.
        if (ahead)
            ahead->flush();
    } else {
        const QString sql = QStringLiteral("SELECT ") + (forViews ? kViewRangeCols : kSelectCols)
            + QStringLiteral(" FROM events WHERE ") + spans.sql
            + QStringLiteral(" AND deleted_at IS NULL") + clause;
        if (!selectInCalendars(m_db, sql, QStringLiteral(" ORDER BY start_time"), spans.values,
                calendarIds, events, forViews ? RowForm::ForViews : RowForm::OwnZone))
            return {};
    }

    // The read with kept series tested its single rows already.
    events.removeIf([fromMs, toMs, keptSeries](const Event& event) {
        return (!keptSeries || isSeries(event)) && outsideInstants(event, fromMs, toMs);
    });
    // The views read the children where they show them (a card, the editor)
    // and a write reads them again: most rows of a range never need them.
    if (!forViews)
        attachChildren(m_db, events);
    if (!addOverridesOfSeries(m_db, events, from, to, calendarIds,
            forViews ? kViewRangeCols : kSelectCols, clause, clauseValues,
            forViews ? RowForm::ForViews : RowForm::OwnZone))
        return {};
    sortByStart(events);
    if (stamp)
        m_recentReads.keep(key, *stamp, events);
    return events;
}

namespace {

bool isOverrideRow(const Event& event)
{
    return !event.master_event_uid.isEmpty() && !event.recurrence_id.isEmpty();
}

// The recurrence ids of the occurrences that may meet [from, to) for series
// that last up to `longestSeconds`, as bounds on their text. A UTC id is an
// instant; a floating one is a wall-clock time less than 14 hours from its
// instant, and so is the local midnight a date-only id ("yyyyMMdd", which
// sorts before every time of its day) stands for.
std::pair<QString, QString> recurrenceIdBounds(
    const QDateTime& from, const QDateTime& to, qint64 longestSeconds)
{
    constexpr qint64 kOffsetSeconds = 14 * 3600;
    const QString format = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");
    const QString lower = from.isValid()
        ? from.toUTC().addSecs(-longestSeconds - kOffsetSeconds).toString(format)
        : QStringLiteral("");
    return { lower, to.toUTC().addSecs(kOffsetSeconds).toString(format) };
}

// Every override of a series the read returns whose occurrence falls in the
// range, wherever the override now lies: without it the expansion would show
// that occurrence at its old time. Overrides that meet the range themselves
// came with the spans already. They are read as `form` says, with their
// children when their times are shown in their own zone (a whole read).
bool addOverridesOfSeries(Database* db, QList<Event>& events, const QDateTime& from,
    const QDateTime& to, const QList<QString>& calendarIds, const QString& columns,
    const QString& clause, const QVariantList& clauseValues, RowForm form)
{
    // By UID alone: an override of a series of the same UID in another
    // calendar is one that replaces nothing, which the expansion keeps only
    // where it lies.
    QSet<QString> series;
    QSet<QString> readOverrides;
    qint64 longest = 0;
    for (const Event& event : std::as_const(events)) {
        if (isOverrideRow(event)) {
            readOverrides.insert(event.id);
            continue;
        }
        if (!isSeries(event))
            continue;
        series.insert(event.uid);
        // Occurrences without end last an hour, as expansion has them.
        const qint64 length = event.end_time && event.start_time.isValid()
            ? event.start_time.secsTo(*event.end_time)
            : 0;
        longest = std::max({ longest, length, qint64(3600) });
    }
    if (series.isEmpty())
        return true;
    // The index holds what tells which rows are wanted: only those are read whole.
    const auto [lower, upper] = recurrenceIdBounds(from, to, longest);
    QStringList wanted;
    {
        SqliteStatement candidates(db,
            QStringLiteral("SELECT id, calendar_id, master_event_uid FROM events "
                           "WHERE recurrence_id >= ? AND recurrence_id < ? "
                           "AND master_event_uid != '' AND deleted_at IS NULL")
                + clause,
            clause.isEmpty() ? Reuse::Cached : Reuse::Once);
        candidates.bind(lower);
        candidates.bind(upper);
        for (const QVariant& value : clauseValues)
            candidates.bind(value);
        const QSet<QString> calendars(calendarIds.cbegin(), calendarIds.cend());
        while (candidates.next()) {
            QString id = candidates.text(0);
            if (!readOverrides.contains(id) && series.contains(candidates.text(2))
                && (calendars.isEmpty() || calendars.contains(candidates.text(1))))
                wanted.append(std::move(id));
        }
        if (!candidates.succeeded())
            return false;
    }
    if (wanted.isEmpty())
        return true;
    QList<Event> found;
    found.reserve(wanted.size());
    for (const QString& id : std::as_const(wanted)) {
        Event row;
        row.id = id;
        found.append(row);
    }
    const QString idsJson = idsAsJson(found);
    found.clear();
    if (!selectInto(db,
            QStringLiteral("SELECT ") + columns
                + QStringLiteral(" FROM events WHERE id IN (SELECT value FROM json_each(?))"),
            { idsJson }, found, form, Reuse::Cached))
        return false;
    if (form == RowForm::OwnZone)
        attachChildren(db, found);
    events.append(std::move(found));
    return true;
}

} // namespace

// The views' read of the rows the spans select: series kept from earlier
// reads are taken as they are, every other row is read (without children),
// and the series among them are kept for the next read.
bool EventRepository::readWithKeptSeries(const EventSpans::Condition& spans, qint64 fromMs,
    qint64 toMs, const QList<QString>& calendarIds, QList<Event>& events,
    ExpansionAhead* ahead) const
{
    // A handful of calendars as a rule: comparing beats hashing every row's id.
    constexpr qsizetype kListedCalendars = 16;
    const QSet<QString> wanted = calendarIds.size() > kListedCalendars
        ? QSet<QString>(calendarIds.cbegin(), calendarIds.cend())
        : QSet<QString>();
    // The rows read share their calendar's id (RepeatedTexts): the last
    // answer stands for every row of the same string.
    std::optional<QString> lastCalendar;
    bool lastShown = false;
    const auto shown = [&](const Event& event) {
        if (calendarIds.isEmpty())
            return true;
        const QString& id = event.calendar_id;
        if (!lastCalendar || id.constData() != lastCalendar->constData()
            || id.size() != lastCalendar->size()) {
            lastShown = wanted.isEmpty() ? calendarIds.contains(id) : wanted.contains(id);
            lastCalendar = id;
        }
        return lastShown;
    };
    QList<Event> read;
    QList<qint64> readRowids;
    // Series of hidden calendars, and those that start after the range, are
    // read only to be kept; other rows only when they are shown.
    RepeatedTexts repeated;
    OwnZoneTimes zones;
    const auto collect = [&](SqliteStatement& rows) {
        while (rows.next()) {
            // The spans reach past the range: a single event outside it is
            // dropped on its times alone, before the rest of its row is mapped.
            Event times;
            times.start_time = rows.time(StartTime);
            times.end_time = rows.optionalTime(EndTime);
            const bool series
                = !rows.utf8(RecurrenceRule).isEmpty() || !rows.utf8(RecurrenceDates).isEmpty();
            if (!series && outsideInstants(times, fromMs, toMs))
                continue;
            Event event = mapViewRow(rows, repeated, zones, &times);
            if (!series && !shown(event))
                continue;
            if (series && ahead && shown(event))
                ahead->add(event);
            readRowids.append(rows.integer64(ViewRangeColumnCount));
            read.append(std::move(event));
        }
        return rows.succeeded();
    };
    const QString select = QStringLiteral("SELECT ") + kViewRangeCols
        + QStringLiteral(", rowid FROM events WHERE %1 AND deleted_at IS NULL");
    if (m_seriesRows.isEmpty()) {
        // Nothing kept (a first read, or after a sync that changed more than
        // the store names): one statement reads the rows in file order.
        // The list is sized once from the spans' count: each growth would
        // move every event read so far into fresh memory.
        SqliteStatement count(
            m_db, QStringLiteral("SELECT count(*) FROM (%1)").arg(spans.rowids), Reuse::Cached);
        for (const QVariant& value : spans.values)
            count.bind(value);
        if (count.next()) {
            read.reserve(count.integer64(0));
            readRowids.reserve(read.capacity());
        }
        SqliteStatement rows(m_db, select.arg(spans.sql), Reuse::Cached);
        for (const QVariant& value : spans.values)
            rows.bind(value);
        if (!collect(rows))
            return false;
    } else {
        QList<qint64> found;
        {
            SqliteStatement rowids(m_db, spans.rowids, Reuse::Cached);
            for (const QVariant& value : spans.values)
                rowids.bind(value);
            while (rowids.next())
                found.append(rowids.integer64(0));
            if (!rowids.succeeded())
                return false;
        }
        // Sized once: growing a list of events moves every event it holds.
        events.reserve(events.size() + found.size());
        QList<qint64> missing;
        missing.reserve(found.size());
        QSet<qint64> seen;
        seen.reserve(found.size());
        for (const qint64 rowid : std::as_const(found)) {
            if (seen.contains(rowid))
                continue;
            seen.insert(rowid);
            if (const Event* kept = m_seriesRows.find(rowid)) {
                if (shown(*kept)) {
                    events.append(*kept);
                    if (ahead)
                        ahead->add(*kept);
                }
            } else {
                missing.append(rowid);
            }
        }
        read.reserve(missing.size());
        readRowids.reserve(missing.size());
        // In file order, as the rows lie: chunks of nearby rows read fewer pages.
        std::sort(missing.begin(), missing.end());
        // Every chunk binds the same number of rowids, a short one its last
        // again (IN reads a row once): one statement kept prepared serves
        // them all, where parsing a list of a chunk's size costs as much as
        // reading a few dozen rows.
        const QString inRowids = select.arg(QStringLiteral("rowid IN (%1)"))
                                     .arg(IdChunks::placeholders(IdChunks::kMaxIds));
        for (qsizetype start = 0; start < missing.size(); start += IdChunks::kMaxIds) {
            const qsizetype count = std::min(IdChunks::kMaxIds, missing.size() - start);
            SqliteStatement rows(m_db, inRowids, Reuse::Cached);
            for (qsizetype i = 0; i < IdChunks::kMaxIds; ++i)
                rows.bind(missing[start + std::min(i, count - 1)]);
            if (!collect(rows))
                return false;
        }
    }
    for (qsizetype i = 0; i < read.size(); ++i) {
        if (isSeries(read[i]))
            m_seriesRows.keep(readRowids[i], read[i]);
    }
    if (!calendarIds.isEmpty())
        read.removeIf([&](const Event& event) { return !shown(event); });
    // A first read has nothing kept: the rows read are the result as they are.
    if (events.isEmpty()) {
        events = std::move(read);
        return true;
    }
    events.reserve(events.size() + read.size());
    for (Event& event : read)
        events.append(std::move(event));
    return true;
}

// Derives what the triggers could not for every series a write queued, all
// in one transaction. Until then a series spans everything, which costs reads
// but loses nothing; a failed refresh (a read-only file) leaves it so.
void EventRepository::refreshSpans(const EventSpans::Window& window) const
{
    // The spans are derived from the events: a power cut that loses them
    // loses nothing, the next read derives them again.
    if (window != m_spanWindow) {
        const RelaxedSync relaxed(m_db->db());
        TransactionGuard tx(m_db->db());
        if (!tx.isActive() || !EventSpans::checkState(m_db, window) || !tx.commit())
            return;
        m_spanWindow = window;
    }
    {
        SqliteStatement queued(
            m_db, QStringLiteral("SELECT 1 FROM event_span_queue LIMIT 1"), Reuse::Cached);
        if (!queued.next())
            return;
    }
    const RelaxedSync relaxed(m_db->db());
    TransactionGuard tx(m_db->db());
    if (!tx.isActive())
        return;
    QList<std::pair<qint64, Event>> series;
    {
        SqliteStatement rows(m_db,
            QStringLiteral("SELECT ") + kSelectCols
                + QStringLiteral(", rowid FROM events WHERE rowid IN "
                                 "(SELECT event_rowid FROM event_span_queue)"));
        while (rows.next())
            series.append({ rows.integer64(ColumnCount), mapEvent(rows) });
        if (!rows.succeeded())
            return;
    }
    for (const auto& [rowid, event] : std::as_const(series)) {
        if (!EventSpans::store(m_db, rowid, event, EventSpans::derive(event, window)))
            return;
    }
    SqliteStatement done(m_db, QStringLiteral("DELETE FROM event_span_queue"));
    if (done.exec())
        tx.commit();
}

bool EventRepository::deriveQueuedSpans(const QElapsedTimer& clock, int budgetMs)
{
    // A handful at a time, so that a step ends close to its budget.
    constexpr int kBatch = 8;
    const EventSpans::Window window = EventSpans::windowAround(Clock::now());
    // Recorded first, in the caller's transaction: a store that never
    // recorded its window would have the next range read queue every series
    // again and derive them all at once.
    if (window != m_spanWindow) {
        if (!EventSpans::checkState(m_db, window))
            return true;
        m_spanWindow = window;
    }
    while (clock.elapsed() < budgetMs) {
        QList<std::pair<qint64, Event>> series;
        {
            SqliteStatement rows(m_db,
                QStringLiteral("SELECT ") + kSelectCols
                    + QStringLiteral(", rowid FROM events WHERE rowid IN "
                                     "(SELECT event_rowid FROM event_span_queue LIMIT %1)")
                          .arg(kBatch),
                Reuse::Cached);
            while (rows.next())
                series.append({ rows.integer64(ColumnCount), mapEvent(rows) });
            if (!rows.succeeded())
                return true;
        }
        if (series.isEmpty())
            return true;
        for (const auto& [rowid, event] : std::as_const(series)) {
            SqliteStatement done(m_db,
                QStringLiteral("DELETE FROM event_span_queue WHERE event_rowid = ?"),
                Reuse::Cached);
            done.bind(rowid);
            if (!EventSpans::store(m_db, rowid, event, EventSpans::derive(event, window))
                || !done.exec())
                return true;
        }
    }
    return false;
}

std::optional<Event> EventRepository::getById(const QString& id) const
{
    QList<Event> events = selectEvents(m_db, QStringLiteral("WHERE id = ?"), { id });
    if (events.isEmpty())
        return std::nullopt;
    events.resize(1);
    attachChildren(m_db, events);
    return std::move(events.first());
}

namespace {

// LIKE reads "%" and "_" as wildcards: escaped, they match themselves.
QString likeContains(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'\\', QLatin1String("\\\\"))
        .replace(u'%', QLatin1String("\\%"))
        .replace(u'_', QLatin1String("\\_"));
    return u'%' + escaped + u'%';
}

} // namespace

QList<Event> EventRepository::search(const QString& text, int limit) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString pattern = likeContains(trimmed);
    // For a list of hits: the stored text stays out, as in the views' read.
    QList<Event> events;
    const bool read = selectInto(m_db,
        QStringLiteral("SELECT ") + kViewCols
            + QStringLiteral(
                " FROM events WHERE deleted_at IS NULL AND (title LIKE ? ESCAPE '\\' OR location "
                "LIKE ? "
                "ESCAPE '\\' OR description LIKE ? ESCAPE '\\') ORDER BY start_time ASC "
                "LIMIT ?"),
        { pattern, pattern, pattern, std::max(1, limit) }, events);
    if (!read)
        return {};
    sortByStart(events);
    return events;
}

QList<Event> EventRepository::findByRelatedToUid(const QString& taskUid) const
{
    if (taskUid.isEmpty())
        return {};
    QList<Event> events = selectEvents(m_db,
        QStringLiteral("WHERE related_to_uid = ? AND deleted_at IS NULL ORDER BY start_time ASC"),
        { taskUid });
    sortByStart(events);
    return events;
}

std::optional<Event> EventRepository::getByUid(const QString& uid, const QString& calendarId) const
{
    return selectOne(
        m_db, QStringLiteral("WHERE uid = ? AND calendar_id = ?"), { uid, calendarId });
}

std::optional<Event> EventRepository::getByUidAndRecurrenceId(
    const QString& uid, const QString& calendarId, const QString& recurrenceId) const
{
    return selectOne(m_db,
        QStringLiteral(
            "WHERE uid = ? AND calendar_id = ? AND COALESCE(recurrence_id, '') = COALESCE(?, '')"),
        { uid, calendarId, recurrenceId });
}

QList<Event> EventRepository::getPending(const QString& calendarId) const
{
    // "+start_time" keeps SQLite on the index of pending rows: sorting through
    // the start-time index instead walked every row of the calendar, 150 ms on
    // the window's thread after a first sync of 24,000 events with none pending.
    QList<Event> events = selectEvents(m_db,
        QStringLiteral("WHERE calendar_id = ? AND sync_status = 'pending' ORDER BY +start_time"),
        { calendarId });
    sortByStart(events);
    attachChildren(m_db, events);
    return events;
}

bool EventRepository::hasPending() const
{
    QSqlQuery query(m_db->db());
    return query.exec(QStringLiteral("SELECT 1 FROM events WHERE sync_status = 'pending' LIMIT 1"))
        && query.next();
}

void EventRepository::notifyChanged(const QString& calendarId)
{
    m_changes->notify(calendarId);
}

bool EventRepository::insert(const Event& event)
{
    return write(event, true);
}

bool EventRepository::update(const Event& event)
{
    return write(event, false);
}

bool EventRepository::write(const Event& event, bool isInsert)
{
    const char* failure
        = isInsert ? "EventRepository::insert failed:" : "EventRepository::update failed:";
    TransactionGuard tx(m_db->db());
    if (!RepositorySql::begun(tx, failure))
        return false;
    // Alarms relative to the start move with it (remindersAt).
    std::optional<QDateTime> storedStart;
    if (!isInsert) {
        SqliteStatement stored(
            m_db, QStringLiteral("SELECT start_time FROM events WHERE id = ?"), Reuse::Cached);
        stored.bind(event.id);
        if (stored.next())
            storedStart = stored.time(0);
        if (!stored.succeeded())
            return failed(failure, stored.errorText());
    }
    {
        SqliteStatement row(m_db, isInsert ? kInsert : kUpdate, Reuse::Cached);
        if (isInsert)
            row.bind(event.id);
        bindCommonColumns(row, event);
        if (isInsert) {
            row.bind(StoredTime::textOrNow(event.created));
            row.bind(StoredTime::textOrNow(event.last_modified));
            row.bind(orDefault(event.sync_status, QLatin1String(SyncStatus::Synced)));
        } else {
            row.bind(StoredTime::nowText());
            row.bind(orDefault(event.sync_status, kPending));
        }
        row.bind(StoredTime::toText(event.deleted_at));
        row.bind(event.related_to_uid);
        if (!isInsert)
            row.bind(event.id);
        if (!row.exec())
            return failed(failure, row.errorText());
    }
    // A row read without its children (the views' read) keeps the stored
    // ones; the alarms that follow the start still move with it.
    const std::optional<Event> whole
        = event.childrenRead ? std::optional<Event>(event) : withChildrenOf(m_db, event, event.id);
    if (!whole)
        return failed(failure, QStringLiteral("its reminders and attendees could not be read"));
    if (!writeReminderRows(m_db, *whole, storedStart) || !writeAttendeeRows(m_db, *whole))
        return false;
    if (!RepositorySql::commit(tx, failure))
        return false;
    notifyChanged(event.calendar_id);
    return true;
}

Event EventRepository::withChildren(const Event& event) const
{
    if (event.childrenRead)
        return event;
    return withChildrenOf(m_db, event, event.id).value_or(event);
}

QString EventRepository::calendarOf(const QString& id) const
{
    return RepositorySql::firstRow<QString>(*m_db,
        QStringLiteral("SELECT calendar_id FROM events WHERE id = ?"), { id },
        [](const QSqlQuery& query) { return query.value(0).toString(); })
        .value_or(QString());
}

bool EventRepository::remove(const QString& id)
{
    const QString calendarId = calendarOf(id);
    const QString now = StoredTime::nowText();
    QSqlQuery query(m_db->db());
    query.prepare(QStringLiteral("UPDATE events SET deleted_at = ?, sync_status = 'pending', "
                                 "last_modified = ? WHERE id = ?"));
    query.addBindValue(now);
    query.addBindValue(now);
    query.addBindValue(id);
    if (!query.exec())
        return failed("EventRepository::remove failed:", query.lastError().text());
    notifyChanged(calendarId);
    return true;
}

bool EventRepository::hardDelete(const QString& id)
{
    const QString calendarId = calendarOf(id);
    TransactionGuard tx(m_db->db());
    if (!RepositorySql::begun(tx, "EventRepository::hardDelete failed:"))
        return false;
    // Children first: foreign keys are enforced and none of them cascades.
    for (const char* table : { "attendees", "attachments", "reminders" }) {
        QSqlQuery child(m_db->db());
        child.prepare(
            QStringLiteral("DELETE FROM %1 WHERE event_id = ?").arg(QLatin1String(table)));
        child.addBindValue(id);
        if (!child.exec()) {
            qWarning().noquote() << "EventRepository::hardDelete child cleanup failed:" << table
                                 << ":" << child.lastError().text();
            return false;
        }
    }
    QSqlQuery query(m_db->db());
    query.prepare(QStringLiteral("DELETE FROM events WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec())
        return failed("EventRepository::hardDelete failed:", query.lastError().text());
    if (!RepositorySql::commit(tx, "EventRepository::hardDelete failed:"))
        return false;
    notifyChanged(calendarId);
    return true;
}

bool EventRepository::markSynced(const Event& pushed, const QString& href, const QString& etag)
{
    const QString calendarId = calendarOf(pushed.id);
    if (!RepositorySql::execKept(*m_db,
            QStringLiteral("UPDATE events SET href = ?, etag = ?, sync_status = CASE "
                           "WHEN change_count = ? THEN 'synced' ELSE sync_status END WHERE id = ?"),
            { RepositorySql::text(href), RepositorySql::text(etag), pushed.change_count,
                pushed.id }))
        return false;
    notifyChanged(calendarId);
    return true;
}

bool EventRepository::markSynced(
    const Event& pushed, const QString& href, const QString& etag, const Event& sent)
{
    const std::optional<Event> now = getById(pushed.id);
    if (!now || now->change_count != pushed.change_count || now->deleted_at)
        return markSynced(pushed, href, etag);
    Event row = sent;
    // The text carries the alarms but not whether they fired: an alarm the
    // push left as it was keeps its record, so a push never shows a
    // notification again; one the text adds takes what the text says.
    QList<int> minutes;
    for (const Reminder& reminder : sent.reminders)
        minutes.append(reminder.minutes_before);
    row.reminders
        = KeptReminders::rebuild(now->reminders, minutes, now->start_time == sent.start_time);
    for (qsizetype i = 0; i < row.reminders.size(); ++i) {
        if (row.reminders[i].id.isEmpty())
            row.reminders[i] = sent.reminders[i];
    }
    row.id = now->id;
    row.calendar_id = now->calendar_id;
    row.href = href;
    row.etag = etag;
    row.sync_status = QString::fromLatin1(SyncStatus::Synced);
    row.created = now->created;
    return update(row);
}

bool EventRepository::restoreDeleted(const Event& event)
{
    if (std::optional<Event> now = getById(event.id)) {
        if (!now->deleted_at)
            return true;
        now->deleted_at.reset();
        now->sync_status = kPending;
        const bool ok = update(*now);
        qInfo().noquote() << "[Undo] cleared tombstone on existing row" << now->id << "ok=" << ok;
        return ok;
    }
    // The row was purged meanwhile (its deletion was pushed): a new server copy.
    Event copy = event;
    copy.deleted_at.reset();
    copy.sync_status = kPending;
    copy.provider_event_id.clear();
    copy.etag.clear();
    copy.href.clear();
    const bool ok = insert(copy);
    qInfo().noquote() << "[Undo] re-inserted row" << copy.id << "title=" << copy.title
                      << "ok=" << ok;
    return ok;
}

bool EventRepository::purgeIfUnchanged(const Event& pushed, bool& purged)
{
    purged = false;
    const char* failure = "EventRepository::purgeIfUnchanged failed:";
    TransactionGuard tx(m_db->db());
    if (!RepositorySql::begun(tx, failure))
        return false;
    {
        SqliteStatement same(
            m_db, QStringLiteral("SELECT 1 FROM events WHERE id = ? AND change_count = ?"));
        same.bind(pushed.id);
        same.bind(pushed.change_count);
        const bool unchanged = same.next();
        if (!same.succeeded())
            return failed(failure, same.errorText());
        if (!unchanged)
            return true;
    }
    if (!hardDelete(pushed.id))
        return false;
    if (!RepositorySql::commit(tx, failure))
        return false;
    purged = true;
    return true;
}

std::optional<QList<Event>> EventRepository::getOverrides(
    const QString& calendarId, const QString& seriesUid) const
{
    QList<Event> overrides;
    if (!selectInto(m_db,
            kSelect
                + QStringLiteral("WHERE calendar_id = ? AND master_event_uid = ? "
                                 "AND recurrence_id IS NOT NULL AND recurrence_id != '' "
                                 "AND deleted_at IS NULL ORDER BY recurrence_id"),
            { calendarId, seriesUid }, overrides))
        return std::nullopt;
    attachChildren(m_db, overrides);
    return overrides;
}

bool EventRepository::moveToCalendar(const QString& oldId, const Event& moved)
{
    const char* failure = "EventRepository::moveToCalendar failed:";
    // The tombstone keeps its child rows, so the copy's get ids of their own.
    // A copy of a row read without them takes the old row's.
    std::optional<Event> whole
        = moved.childrenRead ? std::optional<Event>(moved) : withChildrenOf(m_db, moved, oldId);
    if (!whole)
        return failed(failure, QStringLiteral("its reminders and attendees could not be read"));
    Event copy = std::move(*whole);
    for (Reminder& reminder : copy.reminders)
        reminder.id.clear();
    for (Attendee& attendee : copy.attendees)
        attendee.id.clear();
    TransactionGuard tx(m_db->db());
    if (!RepositorySql::begun(tx, failure) || !remove(oldId) || !insert(copy))
        return false;
    return RepositorySql::commit(tx, failure);
}

namespace { } // namespace

QList<Event> EventRepository::searchInRange(const QString& text, const QDateTime& from,
    const QDateTime& to, const QList<QString>& calendarIds, int limit) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || calendarIds.isEmpty() || !from.isValid() || !to.isValid())
        return {};
    const qsizetype cap = std::max(1, limit);
    const QString pattern = likeContains(trimmed);
    const qint64 fromMs = from.toMSecsSinceEpoch();
    const qint64 toMs = to.toMSecsSinceEpoch();
    const auto inRange = [fromMs, toMs](const Event& event) {
        if (!event.start_time.isValid())
            return false;
        const qint64 start = event.start_time.toMSecsSinceEpoch();
        return start >= fromMs && start <= toMs;
    };
    // The text window is a day wider than the range; rows
    // of the margin that fail the exact test are skipped by reading on, page
    // by page, so they never take a place under the cap.
    const QString sql = QStringLiteral("SELECT ") + kViewCols
        + QStringLiteral(
            " FROM events WHERE deleted_at IS NULL AND start_time >= ? AND start_time <= ? "
            "AND calendar_id IN (%1) AND (title LIKE ? ESCAPE '\\' "
            "OR location LIKE ? ESCAPE '\\' OR description LIKE ? ESCAPE '\\') "
            "ORDER BY start_time, id LIMIT ? OFFSET ?");
    const QVariant lower = StoredTime::bindValue(from.toUTC().addDays(-kRangeMarginDays));
    const QVariant upper = StoredTime::bindValue(to.toUTC().addDays(kRangeMarginDays));

    QList<Event> found;
    for (qsizetype first = 0; first < calendarIds.size(); first += IdChunks::kMaxIds) {
        const qsizetype count = std::min(IdChunks::kMaxIds, calendarIds.size() - first);
        const QString chunkSql = sql.arg(IdChunks::placeholders(count));
        qsizetype kept = 0;
        for (qsizetype offset = 0; kept < cap; offset += cap) {
            QVariantList values { lower, upper };
            for (qsizetype i = first; i < first + count; ++i)
                values.append(calendarIds[i]);
            values << pattern << pattern << pattern << qint64(cap) << qint64(offset);
            QList<Event> page;
            page.reserve(cap);
            if (!selectInto(m_db, chunkSql, values, page))
                return {};
            const qsizetype read = page.size();
            page.removeIf([&inRange](const Event& event) { return !inRange(event); });
            kept += page.size();
            found.append(std::move(page));
            if (read < cap)
                break;
        }
    }
    sortByStart(found);
    if (found.size() > cap)
        found.resize(cap);
    return found;
}

QHash<std::pair<QString, QString>, QString> EventRepository::idsBySeriesInstance(
    const QString& calendarId, const QList<QString>& uids) const
{
    QHash<std::pair<QString, QString>, QString> ids;
    const QString sql = QStringLiteral(
        "SELECT id, uid, master_event_uid, recurrence_id, is_all_day, start_time FROM events "
        "WHERE calendar_id = ? AND (uid IN (%1) OR master_event_uid IN (%1))");
    for (qsizetype first = 0; first < uids.size(); first += IdChunks::kMaxIds / 2) {
        const qsizetype count = std::min(IdChunks::kMaxIds / 2, uids.size() - first);
        SqliteStatement statement(m_db, sql.arg(IdChunks::placeholders(count)));
        statement.bind(calendarId);
        for (int list = 0; list < 2; ++list) {
            for (qsizetype i = first; i < first + count; ++i)
                statement.bind(uids[i]);
        }
        while (statement.next()) {
            Event row;
            row.uid = statement.text(1);
            row.master_event_uid = statement.text(2);
            row.recurrence_id = statement.text(3);
            row.is_all_day = statement.integer(4) != 0;
            row.start_time = statement.time(5);
            const QString series = isOverrideRow(row) ? row.master_event_uid : row.uid;
            ids.insert({ series, EventExpansion::instanceKey(row) }, statement.text(0));
        }
        if (!statement.succeeded())
            return {};
    }
    return ids;
}
