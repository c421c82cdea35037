#include "model/RruleExpander.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSet>
#include <QStringList>
#include <QTimeZone>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <limits>

namespace {

constexpr int kMaxStarts = 10000;
constexpr qint64 kMsPerDay = 86400000;
constexpr qint64 kDefaultDurationMs = 3600000;
constexpr qint64 kUnixEpochJd = 2440588;
constexpr qint64 kMinMs = std::numeric_limits<qint64>::min();
constexpr qint64 kMaxMs = std::numeric_limits<qint64>::max();
// Days beyond this would overflow the millisecond arithmetic.
constexpr qint64 kLastSafeJd = kUnixEpochJd + kMaxMs / 86400000 - 16;
// Every zone is less than a day away from UTC, so a wall time read as if it
// were UTC lies within this of the instant it names.
constexpr qint64 kOffsetMarginMs = kMsPerDay;
// The Gregorian calendar repeats its leap years and weekdays every 400 years.
constexpr int kCycleYears = 400;
constexpr int kCycleMonths = kCycleYears * 12;
constexpr quint8 kEveryWeekday = 0xFE; // bits 1 (Monday) to 7 (Sunday)
// Larger ordinals reach no day of any month; capping keeps the arithmetic small.
constexpr int kMaxOrdinal = 1000;
constexpr const char16_t* kWeekdayCodes[] = { u"MO", u"TU", u"WE", u"TH", u"FR", u"SA", u"SU" };

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? kMaxMs : kMinMs;
    return sum;
}

qint64 saturatingSub(qint64 a, qint64 b)
{
    qint64 difference;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? kMaxMs : kMinMs;
    return difference;
}

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// Monday 1 to Sunday 7; Julian day 0 was a Monday.
int weekday(qint64 jd)
{
    return int((jd % 7 + 7) % 7) + 1;
}

// A wall-clock time as milliseconds, counted as if it were UTC.
qint64 wallMs(qint64 jd, qint64 timeMs)
{
    return (jd - kUnixEpochJd) * kMsPerDay + timeMs;
}

// Years without a year 0 (QDate's) to a continuous count and back.
qint64 continuousYear(int year)
{
    return year < 0 ? year + 1 : year;
}

int qtYear(qint64 year)
{
    return int(year <= 0 ? year - 1 : year);
}

struct ParsedRrule
{
    QString freq;
    int interval = 1;
    int count = 0;
    QDateTime until;
    QStringList byDay;
    QList<int> byMonthDay;
};

// One BYDAY entry of a monthly rule: ordinal 0 stands for every such weekday,
// weekday 0 for an entry that names no day.
struct ByDayEntry
{
    int ordinal = 0;
    int weekday = 0;
};

// Reads exactly `count` decimal digits starting at `from`.
bool readDigits(QStringView text, qsizetype from, qsizetype count, int& value)
{
    value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

// "yyyyMMdd"; invalid for any other text and for dates that do not exist.
QDate readDate(QStringView text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (text.size() != 8 || !readDigits(text, 0, 4, year) || !readDigits(text, 4, 2, month)
        || !readDigits(text, 6, 2, day))
        return {};
    return QDate(year, month, day);
}

// "yyyyMMddTHHmmss".
bool readDateTime(QStringView text, QDate& date, QTime& time)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (text.size() != 15 || text[8] != u'T')
        return false;
    date = readDate(text.first(8));
    if (!date.isValid() || !readDigits(text, 9, 2, hour) || !readDigits(text, 11, 2, minute)
        || !readDigits(text, 13, 2, second))
        return false;
    time = QTime(hour, minute, second);
    return time.isValid();
}

// UNTIL in date-time or date form, read as UTC with or without its "Z".
QDateTime readUntil(QStringView value)
{
    QStringView stamp = value;
    if (stamp.endsWith(u'Z'))
        stamp.chop(1);
    QDate date;
    QTime time;
    if (readDateTime(stamp, date, time))
        return QDateTime(date, time, Qt::UTC);
    date = readDate(value);
    return date.isValid() ? QDateTime(date, QTime(0, 0), Qt::UTC) : QDateTime();
}

ParsedRrule parseRule(const QString& rule)
{
    ParsedRrule parsed;
    const QList<QStringView> parts = QStringView(rule).split(u';', Qt::SkipEmptyParts);
    for (QStringView part : parts) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString key = part.first(equals).toString().toUpper();
        const QStringView value = part.sliced(equals + 1);
        if (key == QLatin1String("FREQ")) {
            parsed.freq = value.toString().toUpper();
        } else if (key == QLatin1String("INTERVAL")) {
            parsed.interval = std::max(1, value.toInt());
        } else if (key == QLatin1String("COUNT")) {
            parsed.count = std::max(0, value.toInt());
        } else if (key == QLatin1String("UNTIL")) {
            parsed.until = readUntil(value);
        } else if (key == QLatin1String("BYDAY")) {
            parsed.byDay = value.toString().toUpper().split(u',', Qt::SkipEmptyParts);
        } else if (key == QLatin1String("BYMONTHDAY")) {
            parsed.byMonthDay.clear();
            const QList<QStringView> entries = value.split(u',');
            for (QStringView entry : entries) {
                bool ok = false;
                const int day = entry.toInt(&ok);
                if (ok && day != 0 && day >= -31 && day <= 31)
                    parsed.byMonthDay.append(day);
            }
        }
    }
    return parsed;
}

// The day number of an exact two-letter weekday code, 0 for anything else.
int dayOfWeekFromBy(QStringView code)
{
    for (int i = 0; i < 7; ++i) {
        if (code == QStringView(kWeekdayCodes[i]))
            return i + 1;
    }
    return 0;
}

// An optional signed ordinal followed by a weekday code ("MO", "1TH", "-1FR").
ByDayEntry parseByDayEntry(QStringView entry)
{
    if (entry.size() < 2)
        return {};
    const int day = dayOfWeekFromBy(entry.last(2));
    QStringView ordinal = entry.chopped(2);
    if (day == 0)
        return {};
    if (ordinal.isEmpty())
        return { 0, day };
    int sign = 1;
    if (ordinal.front() == u'+' || ordinal.front() == u'-') {
        sign = ordinal.front() == u'-' ? -1 : 1;
        ordinal = ordinal.sliced(1);
    }
    if (ordinal.isEmpty())
        return {};
    int value = 0;
    for (QChar c : ordinal) {
        if (c < u'0' || c > u'9')
            return {};
        value = std::min(value * 10 + (c.unicode() - u'0'), kMaxOrdinal);
    }
    return value == 0 ? ByDayEntry {} : ByDayEntry { sign * value, day };
}

quint8 wantedWeekdays(const QStringList& byDay)
{
    quint8 wanted = 0;
    for (const QString& code : byDay) {
        if (const int day = dayOfWeekFromBy(code))
            wanted |= quint8(1u << day);
    }
    return wanted;
}

struct ExceptionDates
{
    QSet<qint64> instants; // date-time entries, ms since the epoch
    QSet<qint64> days; // date entries, Julian days in the series' own time representation

    bool excludes(qint64 ms, qint64 jd) const { return instants.contains(ms) || days.contains(jd); }
};

// Turns wall-clock times of one time representation (UTC, a fixed offset,
// local time or a zone) into instants. A zone's offsets are loaded a year at a
// time as the wall times reach them, so no zone is consulted per conversion. A
// wall time that a clock change skips is read with the offset before the
// change; one that it repeats is read as its first occurrence.
class WallClock
{
public:
    explicit WallClock(const QDateTime& like) : m_spec(like.timeSpec())
    {
        if (m_spec == Qt::TimeZone)
            m_zone = like.timeZone();
        else if (m_spec == Qt::LocalTime)
            m_zone = QTimeZone::systemTimeZone();
        if (m_spec == Qt::OffsetFromUTC)
            m_offsetSeconds = like.offsetFromUtc();
        // A fixed offset, and the fallback when the zone is unknown.
        m_eras.append({ kMinMs, qint64(like.offsetFromUtc()) * 1000 });
    }

    // Wall times must come in ascending order.
    qint64 toInstant(qint64 wall)
    {
        if (m_zone.isValid())
            loadUpTo(wall);
        for (qsizetype i = m_cursor; i < m_eras.size(); ++i) {
            const qint64 ms = wall - m_eras[i].offsetMs;
            if (ms < m_eras[i].fromMs && i > m_cursor) {
                m_cursor = i - 1;
                return wall - m_eras[i - 1].offsetMs;
            }
            if (i + 1 == m_eras.size() || ms < m_eras[i + 1].fromMs) {
                m_cursor = i;
                return ms;
            }
        }
        return wall - m_eras.last().offsetMs;
    }

    QDateTime dateTime(qint64 ms) const
    {
        switch (m_spec) {
        case Qt::TimeZone:
            return QDateTime::fromMSecsSinceEpoch(ms, m_zone);
        case Qt::OffsetFromUTC:
            return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, m_offsetSeconds);
        default:
            return QDateTime::fromMSecsSinceEpoch(ms, m_spec);
        }
    }

private:
    static constexpr qint64 kChunkMs = 366 * kMsPerDay;

    // Makes the offsets around `wall` known; after a long jump forward the
    // offsets in between are never loaded.
    void loadUpTo(qint64 wall)
    {
        const qint64 needed = saturatingAdd(wall, kOffsetMarginMs);
        if (needed <= m_loadedToMs)
            return;
        const qint64 from = saturatingSub(wall, kOffsetMarginMs);
        if (from > m_loadedToMs) {
            m_eras.clear();
            m_eras.append({ kMinMs,
                qint64(m_zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(from, Qt::UTC)))
                    * 1000 });
            m_cursor = 0;
            m_loadedToMs = from;
        }
        const qint64 to = std::max(needed, saturatingAdd(m_loadedToMs, kChunkMs));
        if (m_zone.hasTransitions()) {
            const QTimeZone::OffsetDataList transitions
                = m_zone.transitions(QDateTime::fromMSecsSinceEpoch(m_loadedToMs, Qt::UTC),
                    QDateTime::fromMSecsSinceEpoch(to, Qt::UTC));
            for (const QTimeZone::OffsetData& transition : transitions) {
                const qint64 at = transition.atUtc.toMSecsSinceEpoch();
                const qint64 offset = qint64(transition.offsetFromUtc) * 1000;
                if (at > m_eras.last().fromMs && offset != m_eras.last().offsetMs)
                    m_eras.append({ at, offset });
            }
        }
        m_loadedToMs = to;
    }

    struct Era
    {
        qint64 fromMs;
        qint64 offsetMs;
    };

    Qt::TimeSpec m_spec;
    int m_offsetSeconds = 0;
    QTimeZone m_zone;
    QVarLengthArray<Era, 4> m_eras;
    qsizetype m_cursor = 0;
    qint64 m_loadedToMs = kMinMs;
};

qint64 localInstant(QDate date, QTime time)
{
    const qint64 wall = wallMs(date.toJulianDay(), time.msecsSinceStartOfDay());
    return WallClock(QDateTime(date, QTime(12, 0), Qt::LocalTime)).toInstant(wall);
}

ExceptionDates parseExDates(const QString& json)
{
    ExceptionDates dates;
    if (json.isEmpty())
        return dates;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isArray())
        return dates;
    const QJsonArray entries = document.array();
    for (const QJsonValue& entry : entries) {
        const QString text = entry.toString();
        if (!text.contains(u'T')) {
            const QDate date = readDate(text);
            if (date.isValid())
                dates.days.insert(date.toJulianDay());
            continue;
        }
        QStringView stamp = text;
        const bool utc = stamp.endsWith(u'Z');
        if (utc)
            stamp.chop(1);
        QDate date;
        QTime time;
        if (!readDateTime(stamp, date, time))
            continue;
        dates.instants.insert(
            utc ? QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch() : localInstant(date, time));
    }
    return dates;
}

QString formatRecurrenceId(const QDateTime& start)
{
    const qint64 ms = start.toMSecsSinceEpoch();
    const qint64 days = floorDiv(ms, kMsPerDay);
    const int seconds = int((ms - days * kMsPerDay) / 1000);
    int year = 0;
    int month = 0;
    int day = 0;
    QDate::fromJulianDay(days + kUnixEpochJd).getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return start.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));

    QString text(16, Qt::Uninitialized);
    QChar* out = text.data();
    const auto put = [&out](int value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            out[i] = QChar(u'0' + value % 10);
            value /= 10;
        }
        out += width;
    };
    put(year, 4);
    put(month, 2);
    put(day, 2);
    *out++ = u'T';
    put(seconds / 3600, 2);
    put(seconds / 60 % 60, 2);
    put(seconds % 60, 2);
    *out = u'Z';
    return text;
}

void appendOccurrence(
    QList<Event>& occurrences, const Event& master, const QDateTime& start, qint64 durationMs)
{
    Event& copy = occurrences.emplaceBack(master);
    copy.start_time = start;
    copy.end_time = start.addMSecs(durationMs);
    copy.recurrence_id = formatRecurrenceId(start);
}

// The emit step: takes the candidate starts in ascending order (as days at the
// series' time of day), counts each accepted one, keeps those that overlap the
// range and says when generation stops.
class EmitStep
{
public:
    struct Series
    {
        const ParsedRrule& rule;
        const ExceptionDates& excluded;
        const QDateTime& start;
        qint64 startJd;
        qint64 timeMs;
        qint64 durationMs;
    };

    EmitStep(const Series& series, qint64 rangeStartMs, qint64 limitMs, WallClock& clock)
        : m_series(series)
        , m_rangeStartMs(rangeStartMs)
        , m_limitMs(limitMs)
        , m_untilMs(series.rule.until.isValid() ? series.rule.until.toMSecsSinceEpoch() : kMaxMs)
        // A start whose wall time lies at or before this ends before the range,
        // within UNTIL and before the limit whatever its offset: it is only counted.
        , m_fastBound(saturatingSub(
              std::min({ saturatingSub(rangeStartMs, series.durationMs), m_untilMs, limitMs - 1 }),
              kOffsetMarginMs))
        , m_clock(clock)
    { }

    // No start on a day after this can be accepted.
    qint64 lastJd() const
    {
        const qint64 last = std::min(m_limitMs, m_untilMs);
        return std::min(
            kUnixEpochJd + floorDiv(saturatingAdd(last, kOffsetMarginMs), kMsPerDay), kLastSafeJd);
    }

    // Every start on a day up to this is only counted; the generators count
    // such runs with acceptCounted instead of visiting them.
    qint64 lastCountedJd() const
    {
        return kUnixEpochJd + floorDiv(saturatingSub(m_fastBound, m_series.timeMs), kMsPerDay);
    }

    // One candidate; false when generation stops.
    bool operator()(qint64 jd)
    {
        const qint64 wall = wallMs(jd, m_series.timeMs);
        if (wall > m_fastBound) {
            const bool first = jd == m_series.startJd;
            const qint64 ms = first ? m_series.start.toMSecsSinceEpoch() : m_clock.toInstant(wall);
            if (ms > m_untilMs || ms >= m_limitMs)
                return false;
            if (!m_series.excluded.excludes(ms, jd)
                && saturatingAdd(ms, m_series.durationMs) > m_rangeStartMs)
                m_kept.append(first ? m_series.start : m_clock.dateTime(ms));
        }
        return acceptCounted(1);
    }

    // Accepts `count` candidates that all lie on or before lastCountedJd();
    // false when generation stops.
    bool acceptCounted(qint64 count)
    {
        const qint64 total = m_accepted + count;
        if (m_series.rule.count > 0 && total >= m_series.rule.count)
            return false;
        if (total >= kMaxStarts)
            return false;
        m_accepted = int(total);
        return true;
    }

    // The starts of the occurrences to build, ascending.
    const QList<QDateTime>& kept() const { return m_kept; }

private:
    const Series& m_series;
    qint64 m_rangeStartMs;
    qint64 m_limitMs;
    qint64 m_untilMs;
    qint64 m_fastBound;
    WallClock& m_clock;
    int m_accepted = 0;
    QList<QDateTime> m_kept;
};

void generateDaily(const ParsedRrule& rule, qint64 startJd, qint64 lastJd, EmitStep& emit)
{
    quint8 wanted = wantedWeekdays(rule.byDay);
    if (wanted == 0)
        wanted = kEveryWeekday;
    const int step = rule.interval % 7;
    // The weekdays visited repeat after seven steps.
    int perCycle = 0;
    for (int k = 0, day = weekday(startJd); k < 7; ++k, day = (day - 1 + step) % 7 + 1)
        perCycle += (wanted >> day) & 1;
    if (perCycle == 0)
        return;
    qint64 jd = startJd;
    const qint64 counted = std::min(emit.lastCountedJd(), lastJd);
    if (counted >= jd) {
        const qint64 cycles = (counted - jd) / rule.interval / 7;
        if (!emit.acceptCounted(cycles * perCycle))
            return;
        jd += cycles * 7 * rule.interval;
    }
    for (qint64 day = weekday(jd); jd <= lastJd;
         jd += rule.interval, day = (day - 1 + step) % 7 + 1) {
        if (((wanted >> day) & 1) && !emit(jd))
            return;
    }
}

void generateWeekly(const ParsedRrule& rule, qint64 startJd, qint64 lastJd, EmitStep& emit)
{
    const int startWeekday = weekday(startJd);
    quint8 wanted = wantedWeekdays(rule.byDay);
    if (wanted == 0)
        wanted = quint8(1u << startWeekday);
    const int perWeek = std::popcount(wanted);
    const qint64 step = 7 * qint64(rule.interval);
    const qint64 counted = emit.lastCountedJd();
    for (qint64 monday = startJd - (startWeekday - 1); monday <= lastJd; monday += step) {
        // Whole weeks after the first that lie before the range are only counted.
        if (monday > startJd && monday + 6 <= counted) {
            const qint64 weeks = (counted - 6 - monday) / step + 1;
            if (!emit.acceptCounted(weeks * perWeek))
                return;
            monday += weeks * step;
            if (monday > lastJd)
                return;
        }
        for (int day = 1; day <= 7; ++day) {
            const qint64 jd = monday + day - 1;
            if (((wanted >> day) & 1) && jd >= startJd && !emit(jd))
                return;
        }
    }
}

// Days in a month of a continuous (astronomical) year.
int monthLength(qint64 year, int month)
{
    static constexpr int kLengths[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kLengths[month - 1];
}

// The days of one month (bit d for day d) that a monthly rule names.
quint32 monthDays(const QList<ByDayEntry>& byDay, const QList<int>& byMonthDay, qint64 firstJd,
    int length, int startDay)
{
    if (byDay.isEmpty() && byMonthDay.isEmpty())
        return startDay <= length ? 1u << startDay : 0;
    quint32 days = ~0u;
    if (!byMonthDay.isEmpty()) {
        quint32 listed = 0;
        for (int entry : byMonthDay) {
            const int day = entry > 0 ? entry : length + entry + 1;
            if (day >= 1 && day <= length)
                listed |= 1u << day;
        }
        days &= listed;
    }
    if (!byDay.isEmpty()) {
        const int firstWeekday = weekday(firstJd);
        quint32 listed = 0;
        for (const ByDayEntry& entry : byDay) {
            if (entry.weekday == 0)
                continue;
            const int first = 1 + (entry.weekday - firstWeekday + 7) % 7;
            if (entry.ordinal == 0) {
                for (int day = first; day <= length; day += 7)
                    listed |= 1u << day;
            } else if (entry.ordinal > 0) {
                const int day = first + 7 * (entry.ordinal - 1);
                if (day <= length)
                    listed |= 1u << day;
            } else {
                const int last = first + 7 * ((length - first) / 7);
                const int day = last + 7 * (entry.ordinal + 1);
                if (day >= 1)
                    listed |= 1u << day;
            }
        }
        days &= listed;
    }
    return days;
}

void generateMonthly(const ParsedRrule& rule, QDate startDate, qint64 lastJd, EmitStep& emit)
{
    QList<ByDayEntry> byDay;
    byDay.reserve(rule.byDay.size());
    for (const QString& entry : rule.byDay)
        byDay.append(parseByDayEntry(entry));
    const qint64 startJd = startDate.toJulianDay();
    const qint64 lastYear = continuousYear(QDate::fromJulianDay(lastJd).year());
    const qint64 firstMonth = continuousYear(startDate.year()) * 12 + startDate.month() - 1;
    const int startDay = startDate.day();
    const qint64 counted = emit.lastCountedJd();
    int emptyMonths = 0;
    for (qint64 index = firstMonth;; index += rule.interval) {
        const qint64 year = floorDiv(index, 12);
        if (year > lastYear)
            return;
        const int month = int(index - year * 12) + 1;
        const qint64 firstJd = QDate(qtYear(year), month, 1).toJulianDay();
        if (firstJd > lastJd)
            return;
        const int length = monthLength(year, month);
        quint32 days = monthDays(byDay, rule.byMonthDay, firstJd, length, startDay);
        // A whole calendar cycle of months without a day means there never is one.
        if (days == 0) {
            if (++emptyMonths >= kCycleMonths)
                return;
            continue;
        }
        emptyMonths = 0;
        if (firstJd > startJd && firstJd + length - 1 <= counted) {
            if (!emit.acceptCounted(std::popcount(days)))
                return;
            continue;
        }
        for (; days != 0; days &= days - 1) {
            const qint64 jd = firstJd + std::countr_zero(days) - 1;
            if (jd >= startJd && !emit(jd))
                return;
        }
    }
}

void generateYearly(const ParsedRrule& rule, QDate startDate, qint64 lastJd, EmitStep& emit)
{
    const qint64 lastYear = continuousYear(QDate::fromJulianDay(lastJd).year());
    int year0 = 0;
    int month = 0;
    int day = 0;
    startDate.getDate(&year0, &month, &day);
    int missing = 0;
    for (qint64 year = continuousYear(year0); year <= lastYear; year += rule.interval) {
        const QDate date(qtYear(year), month, day);
        if (!date.isValid()) {
            if (++missing >= kCycleYears)
                return;
            continue;
        }
        missing = 0;
        if (!emit(date.toJulianDay()))
            return;
    }
}

bool isKnownFrequency(const QString& freq)
{
    return freq == QLatin1String("DAILY") || freq == QLatin1String("WEEKLY")
        || freq == QLatin1String("MONTHLY") || freq == QLatin1String("YEARLY");
}

// Hands the candidate days of `rule` from `startDate` on to `emit` in ascending
// order, until `emit` returns false or the days pass `lastJd`.
void generateDates(const ParsedRrule& rule, QDate startDate, qint64 lastJd, EmitStep& emit)
{
    if (rule.freq == QLatin1String("DAILY"))
        generateDaily(rule, startDate.toJulianDay(), lastJd, emit);
    else if (rule.freq == QLatin1String("WEEKLY"))
        generateWeekly(rule, startDate.toJulianDay(), lastJd, emit);
    else if (rule.freq == QLatin1String("MONTHLY"))
        generateMonthly(rule, startDate, lastJd, emit);
    else if (rule.freq == QLatin1String("YEARLY"))
        generateYearly(rule, startDate, lastJd, emit);
}

} // namespace

namespace RruleExpander {

QList<Event> expand(const Event& event, const QDateTime& rangeStart, const QDateTime& rangeEnd)
{
    const QDateTime& start = event.start_time;
    if (event.recurrence_rule.isEmpty()) {
        if (start.isValid() && start < rangeEnd
            && (!event.end_time || *event.end_time > rangeStart))
            return { event };
        return {};
    }
    if (!start.isValid() || !rangeEnd.isValid())
        return {};

    const ParsedRrule rule = parseRule(event.recurrence_rule);
    const ExceptionDates excluded = parseExDates(event.exception_dates);
    const qint64 startMs = start.toMSecsSinceEpoch();
    const qint64 durationMs = event.end_time && event.end_time->isValid()
        ? saturatingSub(event.end_time->toMSecsSinceEpoch(), startMs)
        : kDefaultDurationMs;
    const qint64 rangeStartMs = rangeStart.isValid() ? rangeStart.toMSecsSinceEpoch() : kMinMs;
    const qint64 limitMs = rangeEnd.toMSecsSinceEpoch();
    const QDate startDate = start.date();
    const qint64 startJd = startDate.toJulianDay();

    QList<Event> occurrences;
    if (!isKnownFrequency(rule.freq)) {
        if (!excluded.excludes(startMs, startJd)
            && saturatingAdd(startMs, durationMs) > rangeStartMs && startMs < limitMs)
            appendOccurrence(occurrences, event, start, durationMs);
        return occurrences;
    }

    const EmitStep::Series series { rule, excluded, start, startJd,
        start.time().msecsSinceStartOfDay(), durationMs };
    WallClock clock(start);
    EmitStep emit(series, rangeStartMs, limitMs, clock);
    const qint64 lastJd = emit.lastJd();
    if (lastJd < startJd)
        return occurrences;
    generateDates(rule, startDate, lastJd, emit);

    // The copies go straight into a list of the right size.
    const QList<QDateTime>& kept = emit.kept();
    occurrences.reserve(kept.size());
    for (const QDateTime& keptStart : kept)
        appendOccurrence(occurrences, event, keptStart, durationMs);
    return occurrences;
}

} // namespace RruleExpander
