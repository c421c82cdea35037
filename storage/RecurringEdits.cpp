#include "storage/RecurringEdits.h"

#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "model/EventZone.h"
#include "model/RruleExpander.h"
#include "model/TimeArithmetic.h"
#include "storage/EventRepository.h"
#include "storage/RecurringEditsRules.h"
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
using TimeArithmetic::floorDiv;
using TimeArithmetic::kMsPerDay;

using RecurringEdits::formatRecurrenceId;

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool isOverride(const Event& event)
{
    return !event.master_event_uid.isEmpty() && !event.recurrence_id.isEmpty();
}

// `time` in the time representation of the series `master`: a series keeps
// the wall-clock time of its start in it.
QDateTime inRepresentationOf(const QDateTime& time, const Event& master)
{
    return EventZone::represented(time, master.start_time, master.timezone);
}

// Moves the times of a series the way its occurrences move when one of them
// goes from `from` to `to`: by the same change of wall-clock time in the
// series' own representation. An occurrence so keeps its time of day across
// daylight-saving changes, and each exception date, UNTIL and recurrence id
// lands where the moved series generates its occurrence.
class SeriesShift
{
public:
    SeriesShift(const Event& master, const QDateTime& from, const QDateTime& to)
        : m_like(master.start_time), m_timezone(master.timezone)
    {
        const QDateTime a = represented(from);
        const QDateTime b = represented(to);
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
        const QDateTime wall = represented(time);
        const qint64 ms = wall.time().msecsSinceStartOfDay() + m_wallMs;
        const qint64 days = floorDiv(ms, kMsPerDay);
        return wallTimeOf(
            wall.date().addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms - days * kMsPerDay)));
    }

    // A date-form exception date names the occurrence of that day.
    QDate mapDate(QDate date) const { return map(occurrenceOn(date)).date(); }
    QDateTime occurrenceOn(QDate date) const { return wallTimeOf(date, m_like.time()); }
    QDateTime wallTimeOf(QDate date, QTime time) const
    {
        return EventZone::atWallTime(date, time, m_like, m_timezone);
    }

private:
    QDateTime represented(const QDateTime& time) const
    {
        return EventZone::represented(time, m_like, m_timezone);
    }

    QDateTime m_like;
    QString m_timezone;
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

// UNTIL as expansion reads it: with "Z" an instant, without it a wall-clock
// time of the series, a date the whole of that day; each keeps its form.
QString movedUntil(const QString& value, const SeriesShift& shift)
{
    const std::optional<Stamp> stamp = readStamp(value);
    if (!stamp)
        return value;
    switch (stamp->form) {
    case Stamp::Date:
        return shift.mapDate(stamp->date).toString(kDateFormat);
    case Stamp::Utc:
        return shift.map(QDateTime(stamp->date, stamp->time, Qt::UTC)).toUTC().toString(kUtcFormat);
    case Stamp::Floating:
        break;
    }
    return shift.map(shift.wallTimeOf(stamp->date, stamp->time)).toString(kFloatingFormat);
}

// The rule of the series moved by `shift`, its occurrence on `from` (a date
// of the series' representation) landing where it was dropped: UNTIL moves
// with the occurrences, the day parts follow the move, and a `count` above 0
// replaces COUNT. Other parts stay in their places.
QString movedRule(const QString& rule, const SeriesShift& shift, QDate from, int count)
{
    if (rule.isEmpty())
        return rule;
    QString moved = RecurringEditsRules::replaced(rule, QLatin1String("UNTIL"),
        [&shift](const QString& value) { return movedUntil(value, shift); });
    if (count > 0)
        moved = RecurringEditsRules::replaced(moved, QLatin1String("COUNT"),
            [count](const QString&) { return QString::number(count); });
    return RecurringEditsRules::withDaysMoved(moved, from, from.addDays(shift.days()));
}

// What COUNT leaves from `from` on: every start before it counts, also an
// excluded one. 0 when the rule has no COUNT.
int remainingCount(const Event& master, const QDateTime& from)
{
    const int count
        = RecurringEditsRules::value(master.recurrence_rule, QLatin1String("COUNT")).toInt();
    if (count <= 0)
        return 0;
    // Zero-length starts without exception dates: exactly those from `from` on
    // are in the range, and expansion counts the earlier ones without visiting them.
    Event bare;
    bare.start_time = master.start_time;
    bare.end_time = master.start_time;
    bare.timezone = master.timezone;
    bare.recurrence_rule = master.recurrence_rule;
    const qsizetype left
        = RruleExpander::expand(bare, from, QDateTime(QDate(9999, 12, 31), QTime(0, 0), Qt::UTC))
              .size();
    return int(std::max<qsizetype>(1, left));
}

// The instant a stored exception or recurrence date names, as expansion
// reads it.
QDateTime namedInstant(const Stamp& stamp, const SeriesShift& shift)
{
    switch (stamp.form) {
    case Stamp::Date:
        return shift.occurrenceOn(stamp.date);
    case Stamp::Utc:
        return QDateTime(stamp.date, stamp.time, Qt::UTC);
    case Stamp::Floating:
        break;
    }
    return shift.wallTimeOf(stamp.date, stamp.time);
}

// A stored date list; empty when nothing is left.
QString listText(const QJsonArray& entries)
{
    if (entries.isEmpty())
        return {};
    return QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

// Exception or recurrence dates (a JSON array of dates, UTC and floating
// date-times) moved by `shift`, each in its own form; with a valid `from`
// only those of occurrences at or after it. Empty when none remain.
QString movedDates(const QString& json, const SeriesShift& shift, const QDateTime& from)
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
        const QDateTime at = namedInstant(*stamp, shift);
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
            moved.append(shift.map(at).toString(kFloatingFormat));
            break;
        }
    }
    return listText(moved);
}

// The dates of a list that name occurrences before `until`, as they are.
QString datesBefore(const QString& json, const SeriesShift& shift, const QDateTime& until)
{
    QJsonArray kept;
    const QJsonArray entries = QJsonDocument::fromJson(json.toUtf8()).array();
    for (const QJsonValue& entry : entries) {
        const std::optional<Stamp> stamp = readStamp(entry.toString());
        if (!stamp || namedInstant(*stamp, shift) < until)
            kept.append(entry);
    }
    return listText(kept);
}

// A monthly rule whose day parts moved by less than their months allow
// (the 31st moved to the 1st, the second Tuesday to a Wednesday) may not name
// the moved series start: then the series starts at the rule's occurrence in
// that month, so that its first occurrence is not lost.
QDateTime alignedStart(const QString& rule, const QDateTime& start, const QString& timezone)
{
    const QString freq = RecurringEditsRules::value(rule, QLatin1String("FREQ")).toUpper();
    if (freq != QLatin1String("MONTHLY")
        || (RecurringEditsRules::value(rule, QLatin1String("BYDAY")).isEmpty()
            && RecurringEditsRules::value(rule, QLatin1String("BYMONTHDAY")).isEmpty()))
        return start;
    Event bare;
    bare.start_time = EventZone::atWallTime(
        QDate(start.date().year(), start.date().month(), 1), start.time(), start, timezone);
    bare.timezone = timezone;
    bare.recurrence_rule
        = RecurringEditsRules::replaced(RecurringEditsRules::replaced(rule, QLatin1String("COUNT"),
                                            [](const QString&) { return QString(); }),
            QLatin1String("UNTIL"), [](const QString&) { return QString(); });
    const QList<Event> first
        = RruleExpander::expand(bare, bare.start_time, bare.start_time.addMonths(2));
    for (const Event& occurrence : first) {
        if (occurrence.start_time == start)
            return start;
    }
    return first.isEmpty() ? start
                           : EventZone::represented(first.first().start_time, start, timezone);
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
    row.start_time = inRepresentationOf(start, master);
    if (end)
        row.end_time = inRepresentationOf(*end, master);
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

// The live override rows of `master`, by recurrence id; nothing on a failed read.
std::optional<QList<Event>> overridesOf(EventRepository* repository, const Event& master)
{
    std::optional<QList<Event>> overrides
        = repository->getOverrides(master.calendar_id, master.uid);
    if (!overrides) {
        qWarning().noquote() << "RecurringEdits: reading overrides failed";
        return std::nullopt;
    }
    overrides->removeIf([&master](const Event& row) { return row.id == master.id; });
    return overrides;
}

// Attaches the overrides of the series `master` to `masterUid` at their moved
// recurrence ids; one that carried the old series' UID takes the new one, so
// that the old series' resource no longer holds it. Rows of one UID must not
// meet at a recurrence id on the way, so the farthest moves first.
bool reattach(EventRepository* repository, QList<Event> overrides, const Event& master,
    const QString& masterUid, const SeriesShift& shift, const QDateTime& now)
{
    if (shift.isForward())
        std::reverse(overrides.begin(), overrides.end());
    const QString& oldUid = master.uid;
    for (Event& row : overrides) {
        const std::optional<Stamp> stamp = readStamp(row.recurrence_id);
        if (stamp && stamp->form != Stamp::Date)
            row.recurrence_id = formatRecurrenceId(master, shift.map(namedInstant(*stamp, shift)));
        if (row.uid == oldUid)
            row.uid = masterUid;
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
    row.recurrence_id = formatRecurrenceId(master, oldStart);
    row.raw_icalendar = ICalParser::serializeEventToVCalendar(row);
    return repository->insert(row);
}

bool applyAllOccurrences(EventRepository* repository, Event master, const QDateTime& oldStart,
    const QDateTime& newStart, const std::optional<QDateTime>& newEnd, const QDateTime& now)
{
    const SeriesShift shift(master, oldStart, newStart);
    QList<Event> overrides;
    if (!shift.isNull()) {
        std::optional<QList<Event>> found = overridesOf(repository, master);
        if (!found)
            return false;
        overrides = std::move(*found);
    }

    QDateTime start = shift.map(master.start_time);
    if (!shift.isNull()) {
        master.recurrence_rule = movedRule(
            master.recurrence_rule, shift, inRepresentationOf(oldStart, master).date(), 0);
        start = alignedStart(master.recurrence_rule, start, master.timezone);
        master.exception_dates = movedDates(master.exception_dates, shift, QDateTime());
        master.recurrence_dates = movedDates(master.recurrence_dates, shift, QDateTime());
        for (Reminder& reminder : master.reminders)
            reminder.trigger_time.reset();
    }
    if (master.end_time) {
        const qint64 duration
            = newEnd ? newStart.secsTo(*newEnd) : master.start_time.secsTo(*master.end_time);
        master.end_time = inRepresentationOf(start.addSecs(duration), master);
    }
    master.start_time = start;
    markEdited(master, now);

    QSqlDatabase db = connection();
    TransactionGuard tx(db);
    if (!RepositorySql::begun(tx, "RecurringEdits: cannot begin:"))
        return false;
    if (!repository->update(master)
        || !reattach(repository, overrides, master, master.uid, shift, now))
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

    const SeriesShift shift(master, oldStart, newStart);
    std::optional<QList<Event>> overrides = overridesOf(repository, master);
    if (!overrides)
        return false;
    *overrides = RecurringEdits::overridesFrom(*overrides, oldStart);

    Event following = newRowFrom(master, newStart, newEnd, now);
    following.recurrence_rule = movedRule(master.recurrence_rule, shift,
        inRepresentationOf(oldStart, master).date(), remainingCount(master, oldStart));
    following.exception_dates = movedDates(master.exception_dates, shift, oldStart);
    // The dragged occurrence is the new series' start: a recurrence date of
    // its own would name it twice.
    following.recurrence_dates = movedDates(master.recurrence_dates, shift, oldStart.addMSecs(1));
    following.raw_icalendar = ICalParser::serializeEventToVCalendar(following);

    master = RecurringEdits::endedBefore(master, oldStart);
    markEdited(master, now);

    QSqlDatabase db = connection();
    TransactionGuard tx(db);
    if (!RepositorySql::begun(tx, "RecurringEdits: cannot begin:"))
        return false;
    if (!repository->update(master) || !repository->insert(following)
        || !reattach(repository, *overrides, master, following.uid, shift, now))
        return false;
    return RepositorySql::commit(tx, "RecurringEdits: commit failed:");
}

} // namespace

// The same text as the occurrences of an expanded series carry, so an override
// replaces exactly the occurrence it was made from; that of a floating series
// its wall-clock time, so that it still does after a change of the machine's zone.
QString RecurringEdits::formatRecurrenceId(const Event& master, const QDateTime& start)
{
    if (EventExpansion::isFloating(master))
        return start.toLocalTime().toString(kFloatingFormat);
    return start.toUTC().toString(kUtcFormat);
}

QList<Event> RecurringEdits::overridesFrom(const QList<Event>& overrides, const QDateTime& from)
{
    QList<Event> found;
    for (const Event& row : overrides) {
        QDateTime occurrence;
        if (row.is_all_day || row.recurrence_id.size() == 8) {
            if (const std::optional<QDate> day = EventExpansion::overriddenDay(row))
                occurrence = QDateTime(*day, QTime(0, 0), Qt::LocalTime);
        } else if (const std::optional<Stamp> stamp = readStamp(row.recurrence_id)) {
            occurrence = QDateTime(
                stamp->date, stamp->time, stamp->form == Stamp::Utc ? Qt::UTC : Qt::LocalTime);
        }
        if (occurrence.isValid() && occurrence >= from)
            found.append(row);
    }
    return found;
}

Event RecurringEdits::endedBefore(Event master, const QDateTime& from)
{
    if (!master.recurrence_rule.isEmpty())
        master.recurrence_rule = RecurringEditsRules::clipRruleWithUntil(master.recurrence_rule,
            (EventExpansion::isFloating(master) ? from.toLocalTime() : from).addSecs(-1));
    // Recurrence dates do not end with UNTIL.
    const SeriesShift none(master, from, from);
    master.recurrence_dates = datesBefore(master.recurrence_dates, none, from);
    return master;
}

bool RecurringEdits::apply(EventRepository* repository, const Event& master,
    const QDateTime& oldStart, const QDateTime& newStart, const std::optional<QDateTime>& newEnd,
    RecurringEditScope scope)
{
    if (!repository || !RruleExpander::isRecurring(master) || isOverride(master)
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
