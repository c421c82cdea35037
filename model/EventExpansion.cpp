#include "model/EventExpansion.h"

#include "model/OffThread.h"
#include "model/RruleExpander.h"
#include "model/TimeArithmetic.h"
#include "model/TimesInZone.h"
#include "model/WallClock.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>

Q_LOGGING_CATEGORY(lcEventExpansion, "calendar.expansion", QtWarningMsg)

namespace {

const QString kDateFormat = QStringLiteral("yyyyMMdd");

QString overrideKey(const QString& masterUid, const QString& recurrenceId)
{
    return masterUid + u'|' + recurrenceId;
}

bool isOverride(const Event& event)
{
    return !event.master_event_uid.isEmpty() && !event.recurrence_id.isEmpty();
}

// The rows of an all-day series' overrides by the day they replace: a row
// whose recurrence id is an occurrence's own goes to that occurrence's day,
// any other to the day its id names. Of rows for one day the later in the
// input wins; the others are `superseded`.
// `occurrenceDays` gives each occurrence's day by its recurrence id.
QHash<QDate, qsizetype> overridesByDay(const QList<Event>& events,
    const QList<qsizetype>& overrides, const QHash<QString, QDate>& occurrenceDays,
    QSet<qsizetype>& superseded)
{
    QHash<QDate, qsizetype> byDay;
    for (qsizetype index : overrides) {
        const Event& row = events[index];
        const auto own = occurrenceDays.constFind(row.recurrence_id);
        const std::optional<QDate> day = own != occurrenceDays.cend()
            ? std::optional<QDate>(*own)
            : EventExpansion::overriddenDay(row);
        if (!day)
            continue;
        const auto earlier = byDay.constFind(*day);
        if (earlier != byDay.cend())
            superseded.insert(*earlier);
        byDay.insert(*day, index);
    }
    return byDay;
}

// Whether a row's own times meet [fromMs, toMs): an override shows where it
// lies now, not where the occurrence it replaces would have been. A row
// without end, or of no length, meets the range its start lies in.
bool meets(const Event& row, qint64 fromMs, qint64 toMs)
{
    if (!row.start_time.isValid())
        return false;
    const qint64 start = row.start_time.toMSecsSinceEpoch();
    const qint64 end = row.end_time && row.end_time->isValid()
        ? std::max(start, row.end_time->toMSecsSinceEpoch())
        : start;
    return start < toMs && (end > fromMs || start >= fromMs);
}

// Each override that replaced no occurrence of its series in the range (the
// last row of its instance, not cancelled) and that meets the range itself:
// it shows where it lies.
template<typename Take>
void forLooseOverrides(const QList<Event>& events, const QHash<QString, qsizetype>& overrides,
    const QSet<qsizetype>& used, const QSet<qsizetype>& superseded, qint64 fromMs, qint64 toMs,
    Take take)
{
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event& event = events[i];
        if (!isOverride(event) || used.contains(i) || superseded.contains(i)
            || overrides.value(overrideKey(event.master_event_uid, event.recurrence_id)) != i
            || event.status == QLatin1String(EventStatus::Cancelled) || !meets(event, fromMs, toMs))
            continue;
        take(event);
    }
}

// The second a recurrence id in the form expand() gives occurrences
// ("yyyyMMddTHHmmssZ") names, or with `floating` the wall-clock second a
// floating one ("yyyyMMddTHHmmss") names, counted as if it were UTC; nothing
// for any other text, which names no occurrence.
std::optional<qint64> recurrenceSecond(const QString& id, bool floating = false)
{
    if (id.size() != (floating ? 15 : 16) || id[8] != u'T' || (!floating && id[15] != u'Z'))
        return std::nullopt;
    const auto number = [&id](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            if (id[i] < u'0' || id[i] > u'9')
                return -1;
            value = value * 10 + (id[i].unicode() - u'0');
        }
        return value;
    };
    const QDate date(number(0, 4), number(4, 2), number(6, 2));
    const int hour = number(9, 2);
    const int minute = number(11, 2);
    const int second = number(13, 2);
    if (!date.isValid() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0
        || second > 59)
        return std::nullopt;
    return (date.toJulianDay() - TimeArithmetic::kUnixEpochJd) * 86400 + hour * 3600 + minute * 60
        + second;
}

// The recurrence id an override of a floating series names `occurrence` by:
// its wall-clock time, which a change of the machine's zone leaves as it is.
QString floatingId(const QDateTime& occurrence)
{
    return occurrence.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
}

// The UTC second a floating recurrence id names in the machine's zone: an
// override written floating for a series in a zone still replaces the
// occurrence at that instant.
std::optional<qint64> localSecondOf(const Event& row, WallClock& local)
{
    if (row.is_all_day)
        return std::nullopt;
    const std::optional<qint64> wall = recurrenceSecond(row.recurrence_id, true);
    if (!wall)
        return std::nullopt;
    return TimeArithmetic::floorDiv(local.toInstant(*wall * 1000), 1000);
}

// Marks each day of a range with the first shown event that starts on it.
class DayMarks
{
public:
    DayMarks(const QDateTime& rangeStart, const QDateTime& rangeEnd,
        const FilterEngine::CompiledRules& rules)
        : m_local(rangeStart)
        , m_firstDay(rangeStart.date())
        , m_endDay(rangeEnd.date())
        , m_rules(rules)
    { }

    // A single event or a row that stands for an occurrence.
    void offer(const Event& row)
    {
        if (!row.start_time.isValid())
            return;
        const qint64 startMs = WallClock::instantOf(row.start_time);
        const QDate day = row.is_all_day || row.start_time.timeSpec() == Qt::LocalTime
            ? row.start_time.date()
            : localDate(startMs);
        if (open(day) && !m_rules.rules.isEmpty()
            && FilterEngine::hides(m_rules, row, localStart(startMs)))
            return;
        mark(day, row);
    }

    // An occurrence of `master`; `hidden` holds the master's verdict once
    // asked for when no rule reads the start, which is then the same for
    // every occurrence.
    void offer(const Event& master, const RruleExpander::Occurrence& occurrence,
        std::optional<bool>& hidden)
    {
        const QDate day = master.is_all_day ? QDate::fromJulianDay(occurrence.julianDay)
                                            : localDate(occurrence.startMs);
        if (!open(day))
            return;
        if (m_rules.readsStart) {
            if (FilterEngine::hides(m_rules, master, localStart(occurrence.startMs)))
                return;
        } else {
            if (!hidden)
                hidden = FilterEngine::hides(m_rules, master, QDateTime());
            if (*hidden)
                return;
        }
        mark(day, master);
    }

    bool full() const { return m_days.size() >= m_firstDay.daysTo(m_endDay); }
    QHash<QDate, EventExpansion::DayStart> take() { return std::move(m_days); }

private:
    bool open(QDate day) const
    {
        return day >= m_firstDay && day < m_endDay && !m_days.contains(day);
    }

    void mark(QDate day, const Event& event)
    {
        if (open(day))
            m_days.insert(day, { event.color, event.calendar_id });
    }

    QDate localDate(qint64 ms)
    {
        return QDate::fromJulianDay(TimeArithmetic::kUnixEpochJd
            + TimeArithmetic::floorDiv(m_local.toWall(ms), TimeArithmetic::kMsPerDay));
    }

    // The local wall-clock time of an instant, for the rules that read it.
    QDateTime localStart(qint64 ms)
    {
        if (!m_rules.readsStart)
            return {};
        const qint64 wall = m_local.toWall(ms);
        const qint64 days = TimeArithmetic::floorDiv(wall, TimeArithmetic::kMsPerDay);
        return QDateTime(QDate::fromJulianDay(TimeArithmetic::kUnixEpochJd + days),
            QTime::fromMSecsSinceStartOfDay(int(wall - days * TimeArithmetic::kMsPerDay)), Qt::UTC);
    }

    WallClock m_local;
    QDate m_firstDay;
    QDate m_endDay;
    const FilterEngine::CompiledRules& m_rules;
    QHash<QDate, EventExpansion::DayStart> m_days;
};

} // namespace

namespace EventExpansion {

bool isFloating(const Event& series)
{
    return !series.is_all_day && series.start_time.timeSpec() == Qt::LocalTime;
}

std::optional<QDate> overriddenDay(const Event& row)
{
    const QString& id = row.recurrence_id;
    if (id.size() < 8)
        return std::nullopt;
    const QDate date = QDate::fromString(id.first(8), kDateFormat);
    if (!date.isValid())
        return std::nullopt;
    if (id.size() != 16 || !id.endsWith(u'Z'))
        return date;
    const QTime time = QTime::fromString(id.sliced(9, 6), QStringLiteral("HHmmss"));
    if (!time.isValid() || id[8] != u'T')
        return std::nullopt;
    return RruleExpander::midnightDate(QDateTime(date, time, Qt::UTC), row.start_time.date());
}

QString instanceKey(const Event& row)
{
    // A floating id names the instance that the UTC id of its wall-clock time
    // here does: rows read before such ids were kept floating, or sent in UTC.
    if (!row.is_all_day)
        if (const std::optional<qint64> wall = recurrenceSecond(row.recurrence_id, true)) {
            const QDateTime asUtc = QDateTime::fromSecsSinceEpoch(*wall, Qt::UTC);
            return QDateTime(asUtc.date(), asUtc.time(), Qt::LocalTime)
                .toUTC()
                .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        }
    if (row.recurrence_id.isEmpty() || (!row.is_all_day && row.recurrence_id.size() != 8))
        return row.recurrence_id;
    const std::optional<QDate> day = overriddenDay(row);
    return day ? day->toString(kDateFormat) : row.recurrence_id;
}

bool isMaster(const Event& row)
{
    return !isOverride(row) && RruleExpander::isRecurring(row);
}

bool isIn(const QDateTime& time, const QTimeZone& zone)
{
    return time.timeSpec() == Qt::TimeZone && time.timeZone() == zone;
}

QDateTime shownIn(const QDateTime& time, const QTimeZone& zone)
{
    // A local time is already the wall clock: rebuilding it in the zone asks
    // the C library nothing, and the result keeps its offset for later use.
    if (time.timeSpec() == Qt::LocalTime)
        return QDateTime(time.date(), time.time(), zone);
    if (isIn(time, zone))
        return time;
    return time.toTimeZone(zone);
}

// showTimesIn with `shown` for shownIn(time, zone).
template<typename Shown> void showTimesWith(Event& event, const QTimeZone& zone, Shown shown)
{
    // An all-day event's dates are calendar dates, read as they are stored.
    if (event.is_all_day)
        return;
    // Only what is not in the zone yet is written.
    if (!isIn(event.start_time, zone))
        event.start_time = shown(event.start_time);
    if (event.end_time && !isIn(*event.end_time, zone))
        event.end_time = shown(*event.end_time);
}

void showTimesIn(Event& event, const QTimeZone& zone)
{
    showTimesWith(event, zone, [&zone](const QDateTime& time) { return shownIn(time, zone); });
}

QList<Event> expand(const QList<Event>& events, const QDateTime& rangeStart,
    const QDateTime& rangeEnd, const QTimeZone* zone)
{
    const RruleExpander::Range range = RruleExpander::rangeOf(rangeStart, rangeEnd);
    return expand(events, rangeStart, rangeEnd, zone,
        [&range, zone](const Event& master) { return RruleExpander::expand(master, range, zone); });
}

QList<Event> expand(const QList<Event>& events, const QDateTime& rangeStart,
    const QDateTime& rangeEnd, const QTimeZone* zone, const Occurrences& occurrencesOf)
{
    // The rows that are shown as they are, in the zone when one is given.
    std::optional<TimesInZone> shown;
    if (zone)
        shown.emplace(*zone);
    const auto add = [&shown](QList<Event>& list, const Event& row) {
        Event& copy = list.emplaceBack(row);
        if (shown)
            showTimesWith(copy, shown->zone(),
                [&shown](const QDateTime& time) { return shown->shown(time); });
    };
    QHash<QString, qsizetype> overrides; // key -> index of the last row with it
    QHash<QString, qsizetype> floatingByUtc; // the UTC key of a floating id here
    QHash<QString, QList<qsizetype>> overridesOfMaster;
    QList<qsizetype> masters;
    QList<bool> single(events.size(), false);
    qsizetype singles = 0;
    WallClock local(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime));
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event& event = events[i];
        if (isOverride(event)) {
            overrides.insert(overrideKey(event.master_event_uid, event.recurrence_id), i);
            if (const std::optional<qint64> second = localSecondOf(event, local))
                floatingByUtc.insert(overrideKey(event.master_event_uid,
                                         RruleExpander::recurrenceId(*second * 1000)),
                    i);
            overridesOfMaster[event.master_event_uid].append(i);
        } else if (RruleExpander::isRecurring(event)) {
            masters.append(i);
        } else {
            single[i] = true;
            ++singles;
        }
    }
    if (masters.isEmpty() && overrides.isEmpty()) {
        if (!zone)
            return events;
        QList<Event> result;
        result.reserve(events.size());
        for (const Event& event : events)
            add(result, event);
        return result;
    }

    // Expand first, so that the result is allocated once at its final size.
    QList<QList<Event>> expanded;
    expanded.reserve(masters.size());
    qsizetype total = singles + overrides.size();
    for (qsizetype index : masters) {
        const Event& master = events[index];
        expanded.append(occurrencesOf(master));
        total += expanded.last().size();
        if (expanded.last().isEmpty()) {
            qCDebug(lcEventExpansion).noquote()
                << "master uid=" << master.uid << "title=" << master.title
                << "rrule=" << master.recurrence_rule
                << "dtstart=" << master.start_time.toString(Qt::ISODate)
                << "→ 0 occurrences in range" << rangeStart.toString(Qt::ISODate) << "..."
                << rangeEnd.toString(Qt::ISODate);
        }
    }

    QList<Event> result;
    result.reserve(total);
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (single[i])
            add(result, events[i]);
    }

    const qint64 fromMs = rangeStart.isValid() ? rangeStart.toMSecsSinceEpoch()
                                               : std::numeric_limits<qint64>::min();
    const qint64 toMs
        = rangeEnd.isValid() ? rangeEnd.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    QSet<qsizetype> used;
    QSet<qsizetype> superseded;
    for (qsizetype m = 0; m < masters.size(); ++m) {
        const Event& master = events[masters[m]];
        QList<Event>& occurrences = expanded[m];
        const auto ofMaster = overridesOfMaster.constFind(master.uid);
        if (ofMaster == overridesOfMaster.cend()) {
            result.append(std::move(occurrences));
            continue;
        }
        // An all-day occurrence is a calendar date: its override matches by
        // date, whatever form and zone its recurrence id was written in.
        QHash<QString, QDate> occurrenceDays;
        if (master.is_all_day) {
            for (const Event& occurrence : occurrences)
                occurrenceDays.insert(occurrence.recurrence_id, occurrence.start_time.date());
        }
        const QHash<QDate, qsizetype> byDay = master.is_all_day
            ? overridesByDay(events, *ofMaster, occurrenceDays, superseded)
            : QHash<QDate, qsizetype>();
        // One of a floating series by its wall-clock time; one stored before
        // such ids were kept floating by its UTC time in this zone.
        const bool floating = isFloating(master);
        for (Event& occurrence : occurrences) {
            qsizetype found = -1;
            if (master.is_all_day)
                found = byDay.value(occurrence.start_time.date(), -1);
            else if (floating)
                found = overrides.value(
                    overrideKey(master.uid, floatingId(occurrence.start_time)), -1);
            if (found < 0 && !master.is_all_day) {
                const QString key = overrideKey(master.uid, occurrence.recurrence_id);
                found = overrides.value(key, floatingByUtc.value(key, -1));
            }
            if (found < 0) {
                result.append(std::move(occurrence));
            } else {
                // Moved out of the range: it shows in the range it lies in.
                if (meets(events[found], fromMs, toMs))
                    add(result, events[found]);
                used.insert(found);
            }
        }
    }

    forLooseOverrides(events, overrides, used, superseded, fromMs, toMs,
        [&result, &add](const Event& event) { add(result, event); });
    // What the occurrences moved out of, one list per series, is freed on
    // the pool when there are many: thousands of emptied events to destroy.
    constexpr qsizetype kFreedHere = 256;
    if (total - singles > kFreedHere)
        OffThread::release(std::move(expanded));
    return result;
}

QHash<QDate, DayStart> firstStarts(const QList<Event>& events, const QDateTime& rangeStart,
    const QDateTime& rangeEnd, const FilterEngine::CompiledRules& rules)
{
    if (!rangeStart.isValid() || !rangeEnd.isValid())
        return {};
    DayMarks marks(rangeStart, rangeEnd, rules);
    WallClock local(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime));
    // As expand() sorts the rows: singles, masters, overrides.
    QHash<QString, qsizetype> overrides;
    QHash<QString, QList<qsizetype>> overridesOfMaster;
    QList<qsizetype> masters;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event& event = events[i];
        if (isOverride(event)) {
            overrides.insert(overrideKey(event.master_event_uid, event.recurrence_id), i);
            overridesOfMaster[event.master_event_uid].append(i);
        } else if (RruleExpander::isRecurring(event)) {
            masters.append(i);
        } else {
            marks.offer(event);
        }
    }

    const RruleExpander::Range range = RruleExpander::rangeOf(rangeStart, rangeEnd);
    const qint64 fromMs = range.fromMs;
    const qint64 toMs = range.toMs;
    QSet<qsizetype> used;
    QSet<qsizetype> superseded;
    for (qsizetype index : std::as_const(masters)) {
        // Every day is taken: nothing that follows can mark one.
        if (marks.full())
            return marks.take();
        const Event& master = events[index];
        const QList<RruleExpander::Occurrence> occurrences
            = RruleExpander::occurrences(master, range);
        std::optional<bool> hidden;
        const auto ofMaster = overridesOfMaster.constFind(master.uid);
        if (ofMaster == overridesOfMaster.cend()) {
            for (const RruleExpander::Occurrence& occurrence : occurrences)
                marks.offer(master, occurrence, hidden);
            continue;
        }
        // The overrides each occurrence may have, by its day or by its start.
        QHash<QDate, qsizetype> byDay;
        QHash<qint64, qsizetype> bySecond;
        QHash<qint64, qsizetype> byWallSecond;
        std::optional<WallClock> floatingClock;
        if (master.is_all_day) {
            QHash<QString, QDate> occurrenceDays;
            for (const RruleExpander::Occurrence& occurrence : occurrences)
                occurrenceDays.insert(RruleExpander::recurrenceId(occurrence.startMs),
                    QDate::fromJulianDay(occurrence.julianDay));
            byDay = overridesByDay(events, *ofMaster, occurrenceDays, superseded);
        } else {
            if (isFloating(master))
                floatingClock.emplace(master.start_time);
            QHash<qint64, qsizetype> floatingBySecond;
            for (qsizetype row : *ofMaster) {
                const QString& id = events[row].recurrence_id;
                if (const std::optional<qint64> second = recurrenceSecond(id)) {
                    bySecond.insert(*second, row);
                } else if (const std::optional<qint64> wall = recurrenceSecond(id, true)) {
                    if (floatingClock)
                        byWallSecond.insert(*wall, row);
                    if (const std::optional<qint64> here = localSecondOf(events[row], local))
                        floatingBySecond.insert(*here, row);
                }
            }
            for (auto it = floatingBySecond.cbegin(); it != floatingBySecond.cend(); ++it) {
                if (!bySecond.contains(it.key()))
                    bySecond.insert(it.key(), it.value());
            }
        }
        for (const RruleExpander::Occurrence& occurrence : occurrences) {
            qsizetype found = -1;
            if (master.is_all_day)
                found = byDay.value(QDate::fromJulianDay(occurrence.julianDay), -1);
            else if (floatingClock)
                found = byWallSecond.value(
                    TimeArithmetic::floorDiv(floatingClock->toWall(occurrence.startMs), 1000), -1);
            if (found < 0 && !master.is_all_day)
                found = bySecond.value(TimeArithmetic::floorDiv(occurrence.startMs, 1000), -1);
            if (found < 0) {
                marks.offer(master, occurrence, hidden);
            } else {
                if (meets(events[found], fromMs, toMs))
                    marks.offer(events[found]);
                used.insert(found);
            }
        }
    }

    forLooseOverrides(events, overrides, used, superseded, fromMs, toMs,
        [&marks](const Event& event) { marks.offer(event); });
    return marks.take();
}

} // namespace EventExpansion
