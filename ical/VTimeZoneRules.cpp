/*
 * Reads a VTIMEZONE block into observances and answers from them which offset holds at an instant,
 * which instant a wall-clock time means, and which platform zone behaves the same. fromBlock fills
 * the object. ruleOnsets expands one observance for one year, latestOnset picks its last onset up
 * to an instant, and offsetAt compares these across the observances; toUtc and the comparison with
 * platform zones rest on offsetAt. Wall-clock times are counted in seconds as if they were UTC and
 * become instants by subtracting the offset in force before the change.
 */
#include "ical/VTimeZoneRules.h"

#include "ical/ICalLines.h"
#include "ical/ICalTime.h"
#include "ical/LogicalLines.h"
#include "model/TimeZones.h"

#include <QDateTime>

#include <algorithm>

namespace {

using ICalTime::kSecondsPerDay;
constexpr qint64 kMaxOffsetSeconds = 24 * 3600;
constexpr qint64 kJulianDayOfEpoch = 2440588;
constexpr qint64 kNone = std::numeric_limits<qint64>::min();
// Onsets of a rule looked back over at most this many rule years.
constexpr int kMaxYearsBack = 4;
// No zone changes its offset more often than this within a year.
constexpr int kMaxChangesPerYear = 8;

qint64 wallOf(QDate date, QTime time)
{
    return (date.toJulianDay() - kJulianDayOfEpoch) * kSecondsPerDay
        + time.msecsSinceStartOfDay() / 1000;
}

// Rounds down for times before 1970: -1 gives day -1, 31 December 1969, where plain division would
// give day 0.
QDate dateOf(qint64 secs)
{
    const qint64 days
        = secs >= 0 ? secs / kSecondsPerDay : -((-secs + kSecondsPerDay - 1) / kSecondsPerDay);
    return QDate::fromJulianDay(days + kJulianDayOfEpoch);
}

qint64 yearStart(int year)
{
    return wallOf(QDate(year, 1, 1), QTime(0, 0));
}

// "+0100", "-0500", "+053000": seconds east of UTC into `seconds`; false for
// anything else.
bool readOffset(QStringView v, int& seconds)
{
    v = v.trimmed();
    if ((v.size() != 5 && v.size() != 7) || (v[0] != u'+' && v[0] != u'-'))
        return false;
    int parts[3] = { 0, 0, 0 };
    for (qsizetype i = 1, k = 0; i < v.size(); i += 2, ++k) {
        const char16_t a = v[i].unicode();
        const char16_t b = v[i + 1].unicode();
        if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
            return false;
        parts[k] = (a - u'0') * 10 + (b - u'0');
    }
    const int total = parts[0] * 3600 + parts[1] * 60 + parts[2];
    if (total >= kMaxOffsetSeconds)
        return false;
    seconds = v[0] == u'-' ? -total : total;
    return true;
}

// Numbers the days as QDate::dayOfWeek does, 1 for Monday to 7 for Sunday. 0 means none, and
// ruleDate then ignores the weekday.
int weekdayOf(QStringView code)
{
    static const char* const kDays[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };
    for (int i = 0; i < 7; ++i) {
        if (code.compare(QLatin1String(kDays[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

QList<int> readNumbers(QStringView list)
{
    QList<int> out;
    for (const QStringView piece : list.tokenize(u',')) {
        bool ok = false;
        const int n = piece.trimmed().toInt(&ok);
        if (ok)
            out.append(n);
    }
    return out;
}

// The date of the rule's occurrence in one month, or invalid.
QDate ruleDate(
    int year, int month, int weekday, int ordinal, const QList<int>& monthDays, int startDay)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    const int length = first.daysInMonth();
    if (!monthDays.isEmpty()) {
        // The first listed day that falls on the weekday wins: SU with 8 to 14 is the second
        // Sunday. Negative days count from the end, so -1 in a month of 31 days is 31 - 1 + 1 =
        // 31.
        for (int d : monthDays) {
            const int day = d > 0 ? d : length + d + 1;
            if (day < 1 || day > length)
                continue;
            const QDate date(year, month, day);
            if (weekday == 0 || date.dayOfWeek() == weekday)
                return date;
        }
        return {};
    }
    if (weekday == 0)
        return startDay <= length ? QDate(year, month, startDay) : QDate();
    if (ordinal >= 0) {
        // March 2024 begins on a Friday (5), so for Sunday (7) firstMatch is 1 + 9 % 7 = 3, and
        // ordinal 2 gives 3 + 7 = 10. A missing ordinal, 0, counts as 1.
        const int firstMatch = 1 + (weekday - first.dayOfWeek() + 7) % 7;
        const int day = firstMatch + 7 * (std::max(ordinal, 1) - 1);
        return day <= length ? QDate(year, month, day) : QDate();
    }
    const QDate last(year, month, length);
    // October 2024 ends on a Thursday (4), so for Sunday lastMatch is 31 - 4 % 7 = 27, which
    // ordinal -1 keeps and -2 moves to 20.
    const int lastMatch = length - (last.dayOfWeek() - weekday + 7) % 7;
    const int day = lastMatch + 7 * (ordinal + 1);
    return day >= 1 ? QDate(year, month, day) : QDate();
}

QList<QByteArray> sortedZoneIds()
{
    QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    std::sort(ids.begin(), ids.end());
    return ids;
}

int zoneOffset(const QTimeZone& zone, qint64 utc)
{
    return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc, Qt::UTC));
}

} // namespace

VTimeZoneRules VTimeZoneRules::fromBlock(QStringView block)
{
    VTimeZoneRules rules;
    LogicalLines lines(block);
    QStringView line;
    bool inObservance = false;
    Observance o;
    bool hasStart = false;
    // Offsets from and to, and whether each was read.
    int offsets[2] = { 0, 0 };
    bool hasOffset[2] = { false, false };
    QString rule;
    QStringList rdates;
    while (lines.next(line)) {
        const ICalLines::Property p = ICalLines::splitProperty(line);
        // Each BEGIN clears what the previous observance left, so that no offset or rule leaks
        // into the next. BEGIN:VTIMEZONE lands here too and leaves inObservance false, which lets
        // the zone's own TZID be read.
        if (p.is(QLatin1String("BEGIN"))) {
            inObservance = p.value.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0
                || p.value.compare(QLatin1String("DAYLIGHT"), Qt::CaseInsensitive) == 0;
            o = Observance();
            hasStart = false;
            hasOffset[0] = hasOffset[1] = false;
            rule.clear();
            rdates.clear();
        } else if (!inObservance) {
            if (p.is(QLatin1String("TZID")))
                rules.m_tzid = ICalLines::unquoted(p.value).toString();
            else if (p.is(QLatin1String("X-LIC-LOCATION")))
                rules.m_location = p.value.trimmed().toString();
        } else if (p.is(QLatin1String("END"))) {
            inObservance = false;
            if (!hasStart || !hasOffset[0] || !hasOffset[1])
                continue;
            // The rule and the RDATEs wait for END because their local times need offsetFrom, and
            // TZOFFSETFROM may come after them in the block.
            o.offsetFrom = offsets[0];
            o.offsetTo = offsets[1];
            readRule(o, rule);
            for (const QString& value : std::as_const(rdates)) {
                const ICalTime::Value v = ICalTime::readValue(value);
                if (v.form == ICalTime::Value::Utc)
                    o.rdates.append(wallOf(v.date, v.time));
                else if (v.form != ICalTime::Value::Invalid)
                    o.rdates.append(wallOf(v.date, v.time) - o.offsetFrom);
            }
            rules.m_observances.append(o);
        } else if (p.is(QLatin1String("DTSTART"))) {
            const ICalTime::Value v = ICalTime::readValue(p.value.trimmed());
            hasStart = v.form != ICalTime::Value::Invalid;
            if (hasStart)
                o.startWall
                    = wallOf(v.date, v.form == ICalTime::Value::Date ? QTime(0, 0) : v.time);
        } else if (p.is(QLatin1String("TZOFFSETFROM")) || p.is(QLatin1String("TZOFFSETTO"))) {
            const int k = p.is(QLatin1String("TZOFFSETTO")) ? 1 : 0;
            hasOffset[k] = readOffset(p.value, offsets[k]);
        } else if (p.is(QLatin1String("RRULE"))) {
            rule = p.value.toString();
        } else if (p.is(QLatin1String("RDATE"))) {
            // A PERIOD starts the observance at its start.
            for (const QStringView value : p.value.tokenize(u','))
                rdates.append(value.trimmed().toString().section(u'/', 0, 0));
        }
    }
    return rules;
}

// Needs o.offsetFrom to be set. An empty month list afterwards means there is no rule to expand,
// and just the start and the RDATEs are onsets; an empty rule and a FREQ other than YEARLY both
// end that way.
void VTimeZoneRules::readRule(Observance& o, QStringView rule)
{
    bool yearly = false;
    for (const QStringView part : rule.tokenize(u';')) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QStringView key = part.first(eq).trimmed();
        const QStringView value = part.sliced(eq + 1).trimmed();
        if (key.compare(QLatin1String("FREQ"), Qt::CaseInsensitive) == 0) {
            yearly = value.compare(QLatin1String("YEARLY"), Qt::CaseInsensitive) == 0;
        } else if (key.compare(QLatin1String("BYMONTH"), Qt::CaseInsensitive) == 0) {
            for (int m : readNumbers(value)) {
                if (m >= 1 && m <= 12)
                    o.months.append(m);
            }
        } else if (key.compare(QLatin1String("BYDAY"), Qt::CaseInsensitive) == 0) {
            // Zone rules name one weekday; the first entry counts.
            const qsizetype comma = value.indexOf(u',');
            const QStringView first = (comma < 0 ? value : value.first(comma)).trimmed();
            if (first.size() >= 2) {
                o.weekday = weekdayOf(first.last(2));
                bool ok = false;
                const int n = first.chopped(2).toInt(&ok);
                o.ordinal = ok && n >= -5 && n <= 5 ? n : 0;
            }
        } else if (key.compare(QLatin1String("BYMONTHDAY"), Qt::CaseInsensitive) == 0) {
            for (int d : readNumbers(value)) {
                if (d != 0 && d >= -31 && d <= 31)
                    o.monthDays.append(d);
            }
        } else if (key.compare(QLatin1String("INTERVAL"), Qt::CaseInsensitive) == 0) {
            // A value that is no number reads as 0 and becomes 1, so ruleOnsets does not divide by
            // zero on it.
            o.interval = std::clamp(value.toInt(), 1, 100);
        } else if (key.compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0) {
            o.count = std::clamp(value.toInt(), 0, 10000);
        } else if (key.compare(QLatin1String("UNTIL"), Qt::CaseInsensitive) == 0) {
            // A bare date includes that day to its last second: 20061029 with an offsetFrom of
            // 7200 ends at 21:59:59 UTC on the 29th.
            const ICalTime::Value v = ICalTime::readValue(value);
            if (v.form == ICalTime::Value::Utc)
                o.until = wallOf(v.date, v.time);
            else if (v.form == ICalTime::Value::Floating)
                o.until = wallOf(v.date, v.time) - o.offsetFrom;
            else if (v.form == ICalTime::Value::Date)
                o.until = wallOf(v.date.addDays(1), QTime(0, 0)) - 1 - o.offsetFrom;
        }
    }
    if (!yearly) {
        o.months.clear();
        return;
    }
    if (o.months.isEmpty())
        o.months.append(dateOf(o.startWall).month());
    // ruleOnsets stops at the first onset past UNTIL or COUNT, and latestOnset reads its result
    // from the back; both need the months in order.
    std::sort(o.months.begin(), o.months.end());
}

QList<qint64> VTimeZoneRules::ruleOnsets(const Observance& o, int year)
{
    QList<qint64> out;
    const QDate start = dateOf(o.startWall);
    if (o.months.isEmpty() || year < start.year() || (year - start.year()) % o.interval != 0)
        return out;
    const qint64 timeOfDay = o.startWall - wallOf(start, QTime(0, 0));
    // Onsets of earlier years are taken as one per listed month, not expanded: a yearly rule from
    // 2000 with one month enters 2003 with index 3.
    qsizetype index = qsizetype((year - start.year()) / o.interval) * o.months.size();
    for (int month : o.months) {
        const QDate date = ruleDate(year, month, o.weekday, o.ordinal, o.monthDays, start.day());
        if (!date.isValid())
            continue;
        const qint64 wall = wallOf(date, QTime(0, 0)) + timeOfDay;
        if (wall < o.startWall)
            continue;
        if (o.count > 0 && index++ >= o.count)
            break;
        // The clock still runs on the old offset up to the change: 02:00 with an offsetFrom of
        // 3600 is 01:00 UTC.
        const qint64 utc = wall - o.offsetFrom;
        if (utc > o.until)
            break;
        out.append(utc);
    }
    return out;
}

// Gives kNone when no onset lies at or before `utc`. The start is itself an onset, whether or not
// the rule falls on it.
qint64 VTimeZoneRules::latestOnset(const Observance& o, qint64 utc)
{
    qint64 best = kNone;
    const qint64 start = o.startWall - o.offsetFrom;
    if (start <= utc)
        best = start;
    for (qint64 r : o.rdates) {
        if (r <= utc)
            best = std::max(best, r);
    }
    if (o.months.isEmpty() || start > utc)
        return best;
    const int firstYear = dateOf(o.startWall).year();
    // The margin catches an onset whose local year is ahead of UTC: midnight of 1 January at
    // +10:00 is 14:00 UTC on 31 December. Taking the earlier of `utc` and UNTIL starts the search
    // where an ended rule could still have onsets.
    const int lastYear = dateOf(std::min(utc, o.until) + kMaxOffsetSeconds).year();
    // With interval 1 and 2023 as the last year this looks at 2023 back to 2019, enough for a rule
    // on 29 February to find 2020.
    for (int year = lastYear; year >= std::max(firstYear, lastYear - kMaxYearsBack * o.interval);
         --year) {
        const QList<qint64> onsets = ruleOnsets(o, year);
        // Onsets ascend within a year and the years descend, so the first hit is the rule's
        // latest; an RDATE may still be later.
        for (auto it = onsets.crbegin(); it != onsets.crend(); ++it) {
            if (*it <= utc)
                return std::max(best, *it);
        }
    }
    return best;
}

// The observance that began last is in force: in July one that began in March wins over one from
// last October, and its offsetTo is the answer. On a tie the first in the block wins. Before all
// onsets the earliest observance's offsetFrom holds, and without observances the result is 0.
int VTimeZoneRules::offsetAt(qint64 utc) const
{
    qint64 latest = kNone;
    const Observance* current = nullptr;
    const Observance* earliest = nullptr;
    for (const Observance& o : m_observances) {
        const qint64 onset = latestOnset(o, utc);
        if (onset != kNone && (!current || onset > latest)) {
            latest = onset;
            current = &o;
        }
        if (!earliest || o.startWall - o.offsetFrom < earliest->startWall - earliest->offsetFrom)
            earliest = &o;
    }
    if (current)
        return current->offsetTo;
    return earliest ? earliest->offsetFrom : 0;
}

qint64 VTimeZoneRules::toUtc(qint64 wall) const
{
    return TimeZones::instantOfWallClock(
        wall, [this](qint64 utc) { return qint64(offsetAt(utc)); });
}

QStringList VTimeZoneRules::nameHints() const
{
    QStringList hints;
    if (!m_location.isEmpty())
        hints << m_location;
    const QString& id = m_tzid;
    const QStringList parts = id.split(u'/', Qt::SkipEmptyParts);
    // The longest ending comes first: "/x/America/Argentina/Salta" gives
    // "America/Argentina/Salta", then "Argentina/Salta", then "Salta". A TZID in one piece gives
    // nothing here.
    for (qsizetype n = std::min<qsizetype>(parts.size(), 3); n >= 1 && parts.size() > 1; --n)
        hints << parts.sliced(parts.size() - n).join(u'/');
    for (const QChar separator : { u'_', u'-', u' ' }) {
        const qsizetype at = id.indexOf(separator);
        if (at > 0)
            hints << id.left(at) + u'/' + id.mid(at + 1);
    }
    for (qsizetype i = 1; i + 1 < id.size(); ++i) {
        if (id[i].isUpper() && id[i - 1].isLower()) {
            hints << id.left(i) + u'/' + id.mid(i);
            break;
        }
    }
    hints.removeDuplicates();
    return hints;
}

QList<VTimeZoneRules::Probe> VTimeZoneRules::probes(const QList<int>& years) const
{
    QList<Probe> out;
    const auto add = [&](qint64 t) {
        out.append({ t, offsetAt(t) });
        out.append({ t - 1, offsetAt(t - 1) });
    };
    // Midwinter and midsummer first: most zones differ there already.
    for (int year : years) {
        out.append({ yearStart(year), offsetAt(yearStart(year)) });
        const qint64 summer = yearStart(year) + 182 * kSecondsPerDay;
        out.append({ summer, offsetAt(summer) });
    }
    for (int year : years) {
        const qint64 from = yearStart(year);
        const qint64 to = yearStart(year + 1);
        for (const Observance& o : m_observances) {
            for (qint64 t : ruleOnsets(o, year) + o.rdates) {
                // Onsets come by local year and RDATEs for all years at once, so both are held to
                // the UTC year here, the span that matches walks through.
                if (t >= from && t < to)
                    add(t);
            }
            if (const qint64 t = o.startWall - o.offsetFrom; t >= from && t < to)
                add(t);
        }
    }
    return out;
}

// Works both ways: the probes find changes the zone lacks, and the walk below finds changes the
// zone has and the definition does not. Only offsets are compared, not names or daylight flags.
bool VTimeZoneRules::matches(
    const QTimeZone& zone, const QList<Probe>& probes, const QList<int>& years) const
{
    for (const Probe& probe : probes) {
        if (zoneOffset(zone, probe.at) != probe.offset)
            return false;
    }
    // The zone's own changes in those years must be ours too.
    for (int year : years) {
        const qint64 to = yearStart(year + 1);
        // nextTransition looks strictly after its argument, so starting one second earlier also
        // finds a change exactly at the start of the year.
        QDateTime after = QDateTime::fromSecsSinceEpoch(yearStart(year) - 1, Qt::UTC);
        for (int k = 0; k < kMaxChangesPerYear; ++k) {
            const QTimeZone::OffsetData next = zone.nextTransition(after);
            if (!next.atUtc.isValid() || next.atUtc.toSecsSinceEpoch() >= to)
                break;
            const qint64 t = next.atUtc.toSecsSinceEpoch();
            if (zoneOffset(zone, t) != offsetAt(t) || zoneOffset(zone, t - 1) != offsetAt(t - 1))
                return false;
            after = next.atUtc;
        }
    }
    return true;
}

// `years` must not be empty: with nothing to compare, matches would accept the first valid zone.
// Hints come first because many zones share the same offsets, and the full list settles on the
// first of them by id, perhaps a place the definition does not name.
QTimeZone VTimeZoneRules::equivalentZone(const QList<int>& years, const QStringList& hints) const
{
    if (!isValid() || years.isEmpty())
        return {};
    const QList<Probe> probed = probes(years);
    for (const QString& hint : hints) {
        const QTimeZone zone = TimeZones::fromName(hint);
        if (zone.isValid() && matches(zone, probed, years))
            return zone;
    }
    static const QList<QByteArray> kIds = sortedZoneIds();
    for (const QByteArray& id : kIds) {
        const QTimeZone zone = TimeZones::fromName(QString::fromLatin1(id));
        if (zone.isValid() && matches(zone, probed, years))
            return zone;
    }
    return {};
}
