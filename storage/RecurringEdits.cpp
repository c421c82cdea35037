#include "storage/RecurringEdits.h"

#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/RruleExpander.h"
#include "storage/EventRepository.h"
#include "storage/RepositorySql.h"
#include "storage/TransactionGuard.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>

namespace {

const QString kPending = QStringLiteral("pending");
const QString kUtcFormat = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");
const QString kFloatingFormat = QStringLiteral("yyyyMMdd'T'HHmmss");
const QString kDateFormat = QStringLiteral("yyyyMMdd");
constexpr qint64 kMsPerDay = 86400000;
constexpr const char* kWeekdayCodes[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// The same text as the occurrences of an expanded series carry, so an override
// replaces exactly the occurrence it was made from.
QString formatRecurrenceId(const QDateTime& start)
{
    return start.toUTC().toString(kUtcFormat);
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool isOverride(const Event& event)
{
    return !event.master_event_uid.isEmpty() && !event.recurrence_id.isEmpty();
}

// `time` in the time representation of `like` (UTC, a fixed offset, local time
// or a zone): a series keeps the wall-clock time of its start in it.
QDateTime inRepresentationOf(const QDateTime& time, const QDateTime& like)
{
    switch (like.timeSpec()) {
    case Qt::UTC:
        return time.toUTC();
    case Qt::OffsetFromUTC:
        return time.toOffsetFromUtc(like.offsetFromUtc());
    case Qt::TimeZone:
        return time.toTimeZone(like.timeZone());
    case Qt::LocalTime:
        break;
    }
    return time.toLocalTime();
}

QDateTime wallTime(QDate date, QTime time, const QDateTime& like)
{
    switch (like.timeSpec()) {
    case Qt::OffsetFromUTC:
        return QDateTime(date, time, Qt::OffsetFromUTC, like.offsetFromUtc());
    case Qt::TimeZone:
        return QDateTime(date, time, like.timeZone());
    case Qt::UTC:
    case Qt::LocalTime:
        break;
    }
    return QDateTime(date, time, like.timeSpec());
}

// Moves the times of a series the way its occurrences move when one of them
// goes from `from` to `to`: by the same change of wall-clock time in the
// series' own representation. An occurrence so keeps its time of day across
// daylight-saving changes, and each exception date, UNTIL and recurrence id
// lands where the moved series generates its occurrence.
class SeriesShift
{
public:
    SeriesShift(const QDateTime& seriesStart, const QDateTime& from, const QDateTime& to)
        : m_like(seriesStart)
    {
        const QDateTime a = inRepresentationOf(from, seriesStart);
        const QDateTime b = inRepresentationOf(to, seriesStart);
        m_days = a.date().daysTo(b.date());
        m_wallMs = m_days * kMsPerDay + b.time().msecsSinceStartOfDay()
            - a.time().msecsSinceStartOfDay();
    }

    bool isNull() const { return m_wallMs == 0; }
    bool isForward() const { return m_wallMs > 0; }
    // The change of date, for rules that name weekdays.
    qint64 days() const { return m_days; }

    QDateTime map(const QDateTime& time) const
    {
        const QDateTime wall = inRepresentationOf(time, m_like);
        const qint64 ms = wall.time().msecsSinceStartOfDay() + m_wallMs;
        const qint64 days = floorDiv(ms, kMsPerDay);
        return wallTime(wall.date().addDays(days),
            QTime::fromMSecsSinceStartOfDay(int(ms - days * kMsPerDay)), m_like);
    }

    // A date-form exception date names the occurrence of that day.
    QDate mapDate(QDate date) const { return map(occurrenceOn(date)).date(); }
    QDateTime occurrenceOn(QDate date) const { return wallTime(date, m_like.time(), m_like); }

private:
    QDateTime m_like;
    qint64 m_days = 0;
    qint64 m_wallMs = 0;
};

// A stored "yyyyMMdd" or "yyyyMMddTHHmmss" text, with or without its "Z".
struct Stamp
{
    enum Form { Date, Utc, Floating };
    QDate date;
    QTime time;
    Form form = Date;
};

std::optional<Stamp> readStamp(const QString& text)
{
    if (text.size() == 8) {
        const QDate date = QDate::fromString(text, kDateFormat);
        return date.isValid() ? std::optional<Stamp>({ date, QTime(0, 0), Stamp::Date })
                              : std::nullopt;
    }
    const bool utc = text.endsWith(u'Z');
    const QString body = utc ? text.chopped(1) : text;
    if (body.size() != 15 || body[8] != u'T')
        return std::nullopt;
    const QDate date = QDate::fromString(body.first(8), kDateFormat);
    const QTime time = QTime::fromString(body.sliced(9), QStringLiteral("HHmmss"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return Stamp { date, time, utc ? Stamp::Utc : Stamp::Floating };
}

// Rewrites a rule part by part: `change` gets each part's key (upper-cased),
// its value and the part, and returns the part to keep or an empty text to
// drop it. Parts without "=" stay; empty parts go.
template<typename Change> QStringList mapRuleParts(const QString& rule, Change change)
{
    QStringList kept;
    const QStringList parts = rule.split(u';', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const qsizetype equals = part.indexOf(u'=');
        const QString result = equals < 0
            ? part
            : change(part.first(equals).toUpper(), part.sliced(equals + 1), part);
        if (!result.isEmpty())
            kept.append(result);
    }
    return kept;
}

// The value of the rule's last `key` part, or an empty text.
QString ruleValue(const QString& rule, QLatin1String key)
{
    QString found;
    mapRuleParts(rule, [&](const QString& partKey, const QString& value, const QString& part) {
        if (partKey == key)
            found = value;
        return part;
    });
    return found;
}

QString clipRruleWithUntil(const QString& rule, const QDateTime& until)
{
    const QString untilPart = QLatin1String("UNTIL=") + until.toUTC().toString(kUtcFormat);
    bool hadUntil = false;
    QStringList parts
        = mapRuleParts(rule, [&](const QString& key, const QString&, const QString& part) {
              if (key == QLatin1String("COUNT"))
                  return QString();
              if (key == QLatin1String("UNTIL")) {
                  hadUntil = true;
                  return untilPart;
              }
              return part;
          });
    if (!hadUntil)
        parts.append(untilPart);
    return parts.join(u';');
}

// UNTIL reads as UTC with or without its "Z", a date as its 00:00 UTC; it
// keeps the date form while it stays on a midnight.
QString movedUntil(const QString& value, const SeriesShift& shift)
{
    const std::optional<Stamp> stamp = readStamp(value);
    if (!stamp)
        return value;
    const QDateTime moved = shift.map(QDateTime(stamp->date, stamp->time, Qt::UTC)).toUTC();
    if (stamp->form == Stamp::Date && moved.time() == QTime(0, 0))
        return moved.date().toString(kDateFormat);
    return moved.toString(kUtcFormat);
}

QString shiftedWeekdays(const QString& value, qint64 days)
{
    QStringList entries = value.split(u',', Qt::SkipEmptyParts);
    for (QString& entry : entries) {
        for (int i = 0; i < 7; ++i) {
            if (entry.compare(QLatin1String(kWeekdayCodes[i]), Qt::CaseInsensitive) == 0) {
                entry = QLatin1String(kWeekdayCodes[((i + days) % 7 + 7) % 7]);
                break;
            }
        }
    }
    return entries.join(u',');
}

// The rule of the series moved by `shift`: UNTIL moves with the occurrences,
// the plain weekdays of a daily or weekly rule follow a change of date, and a
// `count` above 0 replaces COUNT. Other parts stay in their places.
QString movedRule(const QString& rule, const SeriesShift& shift, int count)
{
    const QString freq = ruleValue(rule, QLatin1String("FREQ")).toUpper();
    const bool weekdays = (freq == QLatin1String("DAILY") || freq == QLatin1String("WEEKLY"))
        && shift.days() % 7 != 0;
    return mapRuleParts(rule, [&](const QString& key, const QString& value, const QString& part) {
        if (key == QLatin1String("UNTIL"))
            return QLatin1String("UNTIL=") + movedUntil(value, shift);
        if (key == QLatin1String("COUNT") && count > 0)
            return QLatin1String("COUNT=") + QString::number(count);
        if (key == QLatin1String("BYDAY") && weekdays)
            return QLatin1String("BYDAY=") + shiftedWeekdays(value, shift.days());
        return part;
    }).join(u';');
}

// What COUNT leaves from `from` on: every start before it counts, also an
// excluded one. 0 when the rule has no COUNT.
int remainingCount(const Event& master, const QDateTime& from)
{
    const int count = ruleValue(master.recurrence_rule, QLatin1String("COUNT")).toInt();
    if (count <= 0)
        return 0;
    Event bare = master;
    bare.exception_dates.clear();
    bare.reminders.clear();
    bare.attendees.clear();
    const qsizetype before = RruleExpander::expand(bare, QDateTime(), from).size();
    return int(std::max<qsizetype>(1, count - before));
}

// The exception dates (a JSON array of dates, UTC and floating date-times)
// moved by `shift`, each in its own form; with a valid `from` only those of
// occurrences at or after it. Empty when none remain.
QString movedExceptionDates(const QString& json, const SeriesShift& shift, const QDateTime& from)
{
    if (json.isEmpty())
        return {};
    QJsonArray moved;
    const QJsonArray entries = QJsonDocument::fromJson(json.toUtf8()).array();
    for (const QJsonValue& entry : entries) {
        const QString text = entry.toString();
        const std::optional<Stamp> stamp = readStamp(text);
        if (!stamp) {
            if (!from.isValid())
                moved.append(text);
            continue;
        }
        const QDateTime at = stamp->form == Stamp::Date ? shift.occurrenceOn(stamp->date)
            : stamp->form == Stamp::Utc ? QDateTime(stamp->date, stamp->time, Qt::UTC)
                                        : QDateTime(stamp->date, stamp->time, Qt::LocalTime);
        if (from.isValid() && at < from)
            continue;
        switch (stamp->form) {
        case Stamp::Date:
            moved.append(shift.mapDate(stamp->date).toString(kDateFormat));
            break;
        case Stamp::Utc:
            moved.append(shift.map(at).toUTC().toString(kUtcFormat));
            break;
        case Stamp::Floating:
            moved.append(shift.map(at).toLocalTime().toString(kFloatingFormat));
            break;
        }
    }
    if (moved.isEmpty())
        return {};
    return QString::fromUtf8(QJsonDocument(moved).toJson(QJsonDocument::Compact));
}

// Child rows for a new event: fresh ids, alarms relative to its own start.
QList<Reminder> freshReminders(QList<Reminder> reminders)
{
    for (Reminder& reminder : reminders) {
        reminder.id.clear();
        reminder.event_id.clear();
        reminder.acknowledged = false;
        reminder.trigger_time.reset();
    }
    return reminders;
}

QList<Attendee> freshAttendees(QList<Attendee> attendees)
{
    for (Attendee& attendee : attendees) {
        attendee.id.clear();
        attendee.event_id.clear();
    }
    return attendees;
}

// A new row of the series with the master's content, reminders and attendees;
// its text comes when it is complete.
Event newRowFrom(const Event& master, const QDateTime& start, const std::optional<QDateTime>& end,
    const QDateTime& now)
{
    Event row;
    row.id = newId();
    row.uid = row.id;
    row.calendar_id = master.calendar_id;
    row.title = master.title;
    row.description = master.description;
    row.location = master.location;
    row.geo_location = master.geo_location;
    row.color = master.color;
    row.timezone = master.timezone;
    row.status = master.status;
    row.conference_url = master.conference_url;
    row.organizer_email = master.organizer_email;
    row.organizer_name = master.organizer_name;
    row.is_all_day = master.is_all_day;
    row.start_time = inRepresentationOf(start, master.start_time);
    if (end)
        row.end_time = inRepresentationOf(*end, master.start_time);
    row.created = now;
    row.last_modified = now;
    row.sync_status = kPending;
    row.sequence = 0;
    row.reminders = freshReminders(master.reminders);
    row.attendees = freshAttendees(master.attendees);
    return row;
}

// A local edit of a stored row, its text brought in step.
void markEdited(Event& row, const QDateTime& now)
{
    row.last_modified = now;
    row.sync_status = kPending;
    ++row.sequence;
    row.raw_icalendar = ICalParser::updateEventText(row);
}

// The repositories share the process's one connection, Qt's default one.
QSqlDatabase connection()
{
    return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
}

// The live override rows of `master`, by recurrence id; empty on a failed read.
std::optional<QList<Event>> overridesOf(EventRepository* repository, const Event& master)
{
    QSqlQuery query(connection());
    query.prepare(QStringLiteral(
        "SELECT id FROM events WHERE calendar_id = ? AND master_event_uid = ? "
        "AND recurrence_id IS NOT NULL AND recurrence_id != '' AND deleted_at IS NULL "
        "AND id != ? ORDER BY recurrence_id"));
    query.addBindValue(master.calendar_id);
    query.addBindValue(master.uid);
    query.addBindValue(master.id);
    if (!query.exec()) {
        qWarning().noquote() << "RecurringEdits: reading overrides failed:"
                             << query.lastError().text();
        return std::nullopt;
    }
    QStringList ids;
    while (query.next())
        ids.append(query.value(0).toString());
    QList<Event> overrides;
    for (const QString& id : std::as_const(ids)) {
        if (std::optional<Event> row = repository->getById(id))
            overrides.append(std::move(*row));
    }
    return overrides;
}

// Attaches the overrides to `masterUid` at their moved recurrence ids. Rows of
// one UID must not meet at a recurrence id on the way, so the farthest moves first.
bool reattach(EventRepository* repository, QList<Event> overrides, const QString& masterUid,
    const SeriesShift& shift, const QDateTime& now)
{
    if (shift.isForward())
        std::reverse(overrides.begin(), overrides.end());
    for (Event& row : overrides) {
        const std::optional<Stamp> stamp = readStamp(row.recurrence_id);
        if (stamp && stamp->form == Stamp::Utc)
            row.recurrence_id
                = formatRecurrenceId(shift.map(QDateTime(stamp->date, stamp->time, Qt::UTC)));
        row.master_event_uid = masterUid;
        markEdited(row, now);
        if (!repository->update(row))
            return false;
    }
    return true;
}

bool applyThisEvent(EventRepository* repository, const Event& master, const QDateTime& oldStart,
    const QDateTime& newStart, const std::optional<QDateTime>& newEnd, const QDateTime& now)
{
    Event row = newRowFrom(master, newStart, newEnd, now);
    row.master_event_uid = master.uid;
    row.recurrence_id = formatRecurrenceId(oldStart);
    row.raw_icalendar = ICalParser::serializeEventToVCalendar(row);
    return repository->insert(row);
}

bool applyAllOccurrences(EventRepository* repository, Event master, const QDateTime& oldStart,
    const QDateTime& newStart, const std::optional<QDateTime>& newEnd, const QDateTime& now)
{
    const SeriesShift shift(master.start_time, oldStart, newStart);
    QList<Event> overrides;
    if (!shift.isNull()) {
        std::optional<QList<Event>> found = overridesOf(repository, master);
        if (!found)
            return false;
        overrides = std::move(*found);
    }

    const QDateTime start = shift.map(master.start_time);
    if (master.end_time) {
        const qint64 duration
            = newEnd ? newStart.secsTo(*newEnd) : master.start_time.secsTo(*master.end_time);
        master.end_time = start.addSecs(duration);
    }
    if (!shift.isNull()) {
        master.start_time = start;
        master.recurrence_rule = movedRule(master.recurrence_rule, shift, 0);
        master.exception_dates = movedExceptionDates(master.exception_dates, shift, QDateTime());
        for (Reminder& reminder : master.reminders)
            reminder.trigger_time.reset();
    }
    markEdited(master, now);

    QSqlDatabase db = connection();
    TransactionGuard tx(db);
    if (!RepositorySql::begun(tx, "RecurringEdits: cannot begin:"))
        return false;
    if (!repository->update(master) || !reattach(repository, overrides, master.uid, shift, now))
        return false;
    return RepositorySql::commit(tx, "RecurringEdits: commit failed:");
}

bool applyThisAndFollowing(EventRepository* repository, Event master, const QDateTime& oldStart,
    const QDateTime& newStart, const std::optional<QDateTime>& newEnd, const QDateTime& now)
{
    // From the first occurrence on is the whole series; an old half without
    // occurrences would still show its start elsewhere.
    if (oldStart <= master.start_time)
        return applyAllOccurrences(repository, master, oldStart, newStart, newEnd, now);

    const SeriesShift shift(master.start_time, oldStart, newStart);
    std::optional<QList<Event>> overrides = overridesOf(repository, master);
    if (!overrides)
        return false;
    overrides->removeIf([&oldStart](const Event& row) {
        const std::optional<Stamp> stamp = readStamp(row.recurrence_id);
        return !stamp || QDateTime(stamp->date, stamp->time, Qt::UTC) < oldStart;
    });

    Event following = newRowFrom(master, newStart, newEnd, now);
    following.recurrence_rule
        = movedRule(master.recurrence_rule, shift, remainingCount(master, oldStart));
    following.exception_dates = movedExceptionDates(master.exception_dates, shift, oldStart);
    following.raw_icalendar = ICalParser::serializeEventToVCalendar(following);

    master.recurrence_rule = clipRruleWithUntil(master.recurrence_rule, oldStart.addSecs(-1));
    markEdited(master, now);

    QSqlDatabase db = connection();
    TransactionGuard tx(db);
    if (!RepositorySql::begun(tx, "RecurringEdits: cannot begin:"))
        return false;
    if (!repository->update(master) || !repository->insert(following)
        || !reattach(repository, *overrides, following.uid, shift, now))
        return false;
    return RepositorySql::commit(tx, "RecurringEdits: commit failed:");
}

} // namespace

bool RecurringEdits::apply(EventRepository* repository, const Event& master,
    const QDateTime& oldStart, const QDateTime& newStart, const std::optional<QDateTime>& newEnd,
    RecurringEditScope scope)
{
    if (!repository || master.recurrence_rule.isEmpty() || isOverride(master)
        || !master.start_time.isValid() || !oldStart.isValid() || !newStart.isValid())
        return false;
    const std::optional<QDateTime> end
        = newEnd && newEnd->isValid() ? newEnd : std::optional<QDateTime>();
    const QDateTime now = Clock::now();
    switch (scope) {
    case RecurringEditScope::ThisEvent:
        return applyThisEvent(repository, master, oldStart, newStart, end, now);
    case RecurringEditScope::ThisAndFollowing:
        return applyThisAndFollowing(repository, master, oldStart, newStart, end, now);
    case RecurringEditScope::AllOccurrences:
        return applyAllOccurrences(repository, master, oldStart, newStart, end, now);
    case RecurringEditScope::None:
        break;
    }
    return false;
}
