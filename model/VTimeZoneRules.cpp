/*
 * Turns the text of a zone definition into a list of observances and answers offset questions from
 * it. fromBlock collects each observance's properties and converts them at its END, where readRule
 * fills in the yearly rule. Nothing is expanded in advance: ruleOnsets computes the onsets of one
 * year on request, latestOnset searches them backwards from an instant, and offsetAt lets the
 * observance with the latest onset decide. toUtc and changes both rest on offsetAt, so all three
 * follow the same choice.
 */
#include "model/VTimeZoneRules.h"

#include "model/LogicalLines.h"
#include "model/TimeZones.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <algorithm>

namespace {

constexpr qint64 kSecondsPerDay = 86400;
// Exclusive limit for a readable offset, and the margin latestOnset adds when it picks the year to
// start from.
constexpr qint64 kMaxOffsetSeconds = 24 * 3600;
constexpr qint64 kJulianDayOfEpoch = 2440588;
// Stands for "no onset yet"; as the smallest value it also loses every std::max against a real
// onset.
constexpr qint64 kNone = std::numeric_limits<qint64>::min();
// Onsets of a rule looked back over at most this many rule years.
constexpr int kMaxYearsBack = 4;

// Whole seconds only: milliseconds are cut off. Subtracting an offset from the result gives an
// instant.
qint64 wallOf(QDate date, QTime time)
{
    return (date.toJulianDay() - kJulianDayOfEpoch) * kSecondsPerDay
        + time.msecsSinceStartOfDay() / 1000;
}

QDate dateOf(qint64 secs)
{
    // Rounds down before the epoch too: -1 gives -((1 + 86399) / 86400) = -1, so 1969-12-31, where
    // plain division would give day 0.
    const qint64 days
        = secs >= 0 ? secs / kSecondsPerDay : -((-secs + kSecondsPerDay - 1) / kSecondsPerDay);
    return QDate::fromJulianDay(days + kJulianDayOfEpoch);
}

// The name of a content line and its value (after the first colon outside
// quoted parameter values); zone definitions need no parameters.
struct Line
{
    // Both are views into the line given to splitLine and must not outlive its text.
    QStringView name;
    QStringView value;

    bool is(const char* n) const
    {
        return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
    }
};

Line splitLine(QStringView line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != u';' && line[end] != u':')
        ++end;
    // A colon inside quotes belongs to a parameter value, so only one outside them starts the
    // value. Without such a colon the value stays empty.
    bool quoted = false;
    for (qsizetype i = end; i < line.size(); ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (line[i] == u':' && !quoted)
            return { line.first(end), line.sliced(i + 1) };
    }
    return { line.first(end), {} };
}

// A DATE or DATE-TIME value: its wall time, and whether it ends in "Z".
struct Stamp
{
    bool valid = false;
    bool utc = false;
    qint64 wall = 0;
};

// The caller has to make sure that from + count lies within `s`. A character that is not a digit
// gives -1, which no run of digits can produce.
int digits(QStringView s, qsizetype from, qsizetype count)
{
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return -1;
        v = v * 10 + (s[i].unicode() - u'0');
    }
    return v;
}

Stamp readStamp(QStringView v)
{
    v = v.trimmed();
    Stamp stamp;
    stamp.utc = v.endsWith(u'Z');
    if (stamp.utc)
        v.chop(1);
    // After the "Z" is gone only two shapes pass: 8 characters as in "20070311", or 15 with a T at
    // index 8 as in "20070311T020000". This check also keeps the digits() calls below in range.
    if (v.size() != 8 && (v.size() != 15 || v[8] != u'T'))
        return {};
    const int year = digits(v, 0, 4);
    // A failed year needs its own test because QDate accepts -1 as a year; -1 as month, day or
    // hour already makes the date or time invalid.
    const QDate date = year < 0 ? QDate() : QDate(year, digits(v, 4, 2), digits(v, 6, 2));
    const QTime time
        = v.size() == 8 ? QTime(0, 0) : QTime(digits(v, 9, 2), digits(v, 11, 2), digits(v, 13, 2));
    if (!date.isValid() || !time.isValid())
        return {};
    stamp.valid = true;
    stamp.wall = wallOf(date, time);
    return stamp;
}

// "+0100", "-0500", "+053000": seconds east of UTC into `seconds`; false for
// anything else.
bool readOffset(QStringView v, int& seconds)
{
    v = v.trimmed();
    if ((v.size() != 5 && v.size() != 7) || (v[0] != u'+' && v[0] != u'-'))
        return false;
    // Seconds are optional and stay 0 for the short form: "+0530" gives 5 * 3600 + 30 * 60 =
    // 19800.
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

// Numbers the days as QDate::dayOfWeek() does, so ruleDate can compare them directly. An unknown
// code gives 0, which means no weekday.
int weekdayOf(QStringView code)
{
    static const char* const kDays[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };
    for (int i = 0; i < 7; ++i) {
        if (code.compare(QLatin1String(kDays[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

// Entries that are not numbers are dropped and the rest kept; range checks are left to the caller.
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
    // With a weekday, the day list acts as a window: Sunday with 8 to 14 gives the second Sunday.
    // The first match in list order wins, and the ordinal is not used.
    if (!monthDays.isEmpty()) {
        for (int d : monthDays) {
            // Negative days count from the month's end: -1 in a month of 31 days is 31 - 1 + 1 =
            // 31.
            const int day = d > 0 ? d : length + d + 1;
            if (day < 1 || day > length)
                continue;
            const QDate date(year, month, day);
            if (weekday == 0 || date.dayOfWeek() == weekday)
                return date;
        }
        return {};
    }
    // Without a weekday or day list the rule repeats the start's day of the month; a month too
    // short for it has no occurrence.
    if (weekday == 0)
        return startDay <= length ? QDate(year, month, startDay) : QDate();
    if (ordinal >= 0) {
        // Ordinal 0 counts as 1. Second Sunday of March 2021, which begins on a Monday: firstMatch
        // = 1 + (7 - 1 + 7) % 7 = 7, so the day is 14.
        const int firstMatch = 1 + (weekday - first.dayOfWeek() + 7) % 7;
        const int day = firstMatch + 7 * (std::max(ordinal, 1) - 1);
        return day <= length ? QDate(year, month, day) : QDate();
    }
    const QDate last(year, month, length);
    // Last Sunday of March 2021, which ends on a Wednesday: 31 - (3 - 7 + 7) % 7 = 28. Ordinal -1
    // keeps it, -2 steps back to 21.
    const int lastMatch = length - (last.dayOfWeek() - weekday + 7) % 7;
    const int day = lastMatch + 7 * (ordinal + 1);
    return day >= 1 ? QDate(year, month, day) : QDate();
}

} // namespace

VTimeZoneRules VTimeZoneRules::fromBlock(QStringView block)
{
    VTimeZoneRules rules;
    LogicalLines lines(block);
    QStringView text;
    bool inObservance = false;
    Observance o;
    bool hasStart = false;
    // Offsets from and to, and whether each was read.
    int offsets[2] = { 0, 0 };
    bool hasOffset[2] = { false, false };
    QString rule;
    QList<Stamp> rdates;
    while (lines.next(text)) {
        const Line p = splitLine(text);
        if (p.is("BEGIN")) {
            inObservance = p.value.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0
                || p.value.compare(QLatin1String("DAYLIGHT"), Qt::CaseInsensitive) == 0;
            // Each BEGIN starts from nothing, so values of one observance can't leak into the
            // next.
            o = Observance();
            hasStart = false;
            hasOffset[0] = hasOffset[1] = false;
            rule.clear();
            rdates.clear();
        } else if (!inObservance) {
            continue;
        } else if (p.is("END")) {
            inObservance = false;
            // An observance without a readable start or either offset is left out, since no onset
            // or offset could be worked out for it.
            if (!hasStart || !hasOffset[0] || !hasOffset[1])
                continue;
            // Properties may come in any order, so the conversion waits for END: readRule and the
            // RDATE loop need offsetFrom, and readRule also needs the start.
            o.offsetFrom = offsets[0];
            o.offsetTo = offsets[1];
            readRule(o, rule);
            for (const Stamp& r : std::as_const(rdates))
                o.rdates.append(r.utc ? r.wall : r.wall - o.offsetFrom);
            rules.m_observances.append(o);
        } else if (p.is("DTSTART")) {
            const Stamp start = readStamp(p.value);
            hasStart = start.valid;
            o.startWall = start.wall;
        } else if (p.is("TZOFFSETFROM") || p.is("TZOFFSETTO")) {
            const int k = p.is("TZOFFSETTO") ? 1 : 0;
            hasOffset[k] = readOffset(p.value, offsets[k]);
        } else if (p.is("RRULE")) {
            // Copied, because it is read only at END, after `text` has moved on to later lines.
            rule = p.value.toString();
        } else if (p.is("RDATE")) {
            // A PERIOD starts the observance at its start.
            for (const QStringView value : p.value.tokenize(u',')) {
                const qsizetype slash = value.indexOf(u'/');
                if (const Stamp r = readStamp(slash < 0 ? value : value.first(slash)); r.valid)
                    rdates.append(r);
            }
        }
    }
    return rules;
}

// Expects startWall and offsetFrom to be set already: the first supplies a missing month, the
// second turns a local UNTIL into an instant.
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
                // "-1SU" splits into weekday 7 and ordinal -1. A bare "SU" leaves no number, so
                // the ordinal becomes 0.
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
            // At least 1, because ruleOnsets divides by it; an unreadable value reads as 0 and so
            // becomes 1.
            o.interval = std::clamp(value.toInt(), 1, 100);
        } else if (key.compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0) {
            o.count = std::clamp(value.toInt(), 0, 10000);
        } else if (key.compare(QLatin1String("UNTIL"), Qt::CaseInsensitive) == 0) {
            // A date stands for the whole of that day.
            const Stamp v = readStamp(value);
            const bool date = v.valid && value.trimmed().size() == 8;
            // A local date reaches to 23:59:59 of that day, hence the 86399 seconds added before
            // the offset is taken off.
            if (v.valid)
                o.until = v.utc ? v.wall : v.wall + (date ? kSecondsPerDay - 1 : 0) - o.offsetFrom;
        }
    }
    // Empty months mark an observance without a rule; its start and RDATEs still count as onsets.
    if (!yearly) {
        o.months.clear();
        return;
    }
    if (o.months.isEmpty())
        o.months.append(dateOf(o.startWall).month());
    // ruleOnsets relies on ascending months for its order and for stopping at the first onset past
    // UNTIL.
    std::sort(o.months.begin(), o.months.end());
}

QList<qint64> VTimeZoneRules::ruleOnsets(const Observance& o, int year)
{
    QList<qint64> out;
    const QDate start = dateOf(o.startWall);
    if (o.months.isEmpty() || year < start.year() || (year - start.year()) % o.interval != 0)
        return out;
    const qint64 timeOfDay = o.startWall - wallOf(start, QTime(0, 0));
    // Number of the year's first onset, taking one per listed month in each earlier rule year. A
    // one-month yearly rule from 1996 has index 4 in 2000, so COUNT=4 ends with 1999.
    qsizetype index = qsizetype((year - start.year()) / o.interval) * o.months.size();
    for (int month : o.months) {
        const QDate date = ruleDate(year, month, o.weekday, o.ordinal, o.monthDays, start.day());
        if (!date.isValid())
            continue;
        const qint64 wall = wallOf(date, QTime(0, 0)) + timeOfDay;
        // In the first year, listed months may come before the start itself.
        if (wall < o.startWall)
            continue;
        if (o.count > 0 && index++ >= o.count)
            break;
        // Onsets are written in the wall time in force before the change: 02:00 with offsetFrom
        // 3600 is 01:00 UTC.
        const qint64 utc = wall - o.offsetFrom;
        if (utc > o.until)
            break;
        out.append(utc);
    }
    return out;
}

qint64 VTimeZoneRules::latestOnset(const Observance& o, qint64 utc)
{
    qint64 best = kNone;
    const qint64 start = o.startUtc();
    // The start counts as an onset by itself, whether or not the rule would produce it.
    if (start <= utc)
        best = start;
    for (qint64 r : o.rdates) {
        if (r <= utc)
            best = std::max(best, r);
    }
    if (o.months.isEmpty() || start > utc)
        return best;
    const int firstYear = dateOf(o.startWall).year();
    // The limit at UNTIL lets an ended rule still find its last onset. The extra day covers wall
    // clocks ahead of UTC, where the new year has begun while `utc` is still in December.
    const int lastYear = dateOf(std::min(utc, o.until) + kMaxOffsetSeconds).year();
    // Earlier years are needed because a year's onsets may all lie after `utc`: in January, a
    // March rule last took effect the year before.
    for (int year = lastYear; year >= std::max(firstYear, lastYear - kMaxYearsBack * o.interval);
         --year) {
        const QList<qint64> onsets = ruleOnsets(o, year);
        for (auto it = onsets.crbegin(); it != onsets.crend(); ++it) {
            if (*it <= utc)
                return std::max(best, *it);
        }
    }
    return best;
}

int VTimeZoneRules::offsetAt(qint64 utc) const
{
    qint64 latest = kNone;
    const Observance* current = nullptr;
    const Observance* earliest = nullptr;
    for (const Observance& o : m_observances) {
        const qint64 onset = latestOnset(o, utc);
        // Only a strictly later onset replaces the current one, so on a tie the observance listed
        // first wins.
        if (onset != kNone && (!current || onset > latest)) {
            latest = onset;
            current = &o;
        }
        if (!earliest || o.startUtc() < earliest->startUtc())
            earliest = &o;
    }
    if (current)
        return current->offsetTo;
    // Before every onset, the observance that starts first tells what held until then. With no
    // observances the offset is 0.
    return earliest ? earliest->offsetFrom : 0;
}

qint64 VTimeZoneRules::toUtc(qint64 wall) const
{
    return TimeZones::instantOfWallClock(
        wall, [this](qint64 utc) { return qint64(offsetAt(utc)); });
}

// False means offsetAt gives one value for every instant, so callers may treat the zone as a fixed
// offset.
bool VTimeZoneRules::varies() const
{
    for (const Observance& o : m_observances) {
        if (o.offsetFrom != o.offsetTo || o.offsetTo != m_observances.first().offsetTo)
            return true;
    }
    return false;
}

QList<VTimeZoneRules::Change> VTimeZoneRules::changes(qint64 from, qint64 to) const
{
    QList<qint64> onsets;
    // One year more on each side, because ruleOnsets goes by wall-clock years while the range is
    // in UTC; the surplus is filtered out below.
    const int firstYear = dateOf(from).year() - 1;
    const int lastYear = dateOf(to).year() + 1;
    for (const Observance& o : m_observances) {
        onsets.append(o.startUtc());
        onsets += o.rdates;
        for (int year = firstYear; year <= lastYear; ++year)
            onsets += ruleOnsets(o, year);
    }
    std::sort(onsets.begin(), onsets.end());
    QList<Change> out;
    // Already includes a change exactly at `from`, which is why the loop skips onsets at or before
    // it.
    int offset = offsetAt(from);
    for (qint64 at : std::as_const(onsets)) {
        if (at <= from || at > to || (!out.isEmpty() && at == out.last().at))
            continue;
        // An onset is only a candidate: offsetAt weighs all observances, and one that leaves the
        // offset as it was adds no entry.
        if (const int next = offsetAt(at); next != offset) {
            out.append({ at, next });
            offset = next;
        }
    }
    return out;
}
