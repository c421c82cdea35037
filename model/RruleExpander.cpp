#include "model/RruleExpander.h"

#include "model/TimeArithmetic.h"
#include "model/WallClock.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <bit>

namespace {

using namespace TimeArithmetic;

// Starts taken one by one in a call; what lies before the range is counted
// in bulk and does not count here.
constexpr int kMaxStarts = 10000;
constexpr qint64 kDefaultDurationMs = 3600000;
// Days beyond this would overflow the millisecond arithmetic.
constexpr qint64 kLastSafeJd = kUnixEpochJd + kMaxMs / kMsPerDay - 16;
// The Gregorian calendar repeats its leap years and weekdays every 400 years.
constexpr int kCycleYears = 400;
constexpr int kCycleMonths = kCycleYears * 12;
constexpr quint8 kEveryWeekday = 0xFE; // bits 1 (Monday) to 7 (Sunday)
// Larger ordinals reach no day of any month; capping keeps the arithmetic small.
constexpr int kMaxOrdinal = 1000;
constexpr const char16_t* kWeekdayCodes[] = { u"MO", u"TU", u"WE", u"TH", u"FR", u"SA", u"SU" };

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

qint64 julianDayOf(qint64 wall)
{
    return kUnixEpochJd + floorDiv(wall, kMsPerDay);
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

// A date or date-time text of a rule or a date list.
struct Stamp
{
    enum Form { None, Date, Floating, Utc };
    Form form = None;
    qint64 jd = 0;
    qint64 timeMs = 0;

    qint64 wall() const { return wallMs(jd, timeMs); }
};

struct ParsedRrule
{
    QString freq;
    int interval = 1;
    int count = 0;
    Stamp until;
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

// "yyyyMMdd", or "yyyyMMddTHHmmss" with or without its "Z".
Stamp readStamp(QStringView text)
{
    if (text.size() == 8) {
        const QDate date = readDate(text);
        return date.isValid() ? Stamp { Stamp::Date, date.toJulianDay(), 0 } : Stamp {};
    }
    const bool utc = text.endsWith(u'Z');
    if (utc)
        text.chop(1);
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (text.size() != 15 || text[8] != u'T' || !readDigits(text, 9, 2, hour)
        || !readDigits(text, 11, 2, minute) || !readDigits(text, 13, 2, second))
        return {};
    const QDate date = readDate(text.first(8));
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return {};
    return { utc ? Stamp::Utc : Stamp::Floating, date.toJulianDay(), time.msecsSinceStartOfDay() };
}

// Blanks around the parts of a rule and its list entries do not count: some
// exporters write "BYDAY=MO, TU, WE".
ParsedRrule parseRule(const QString& rule)
{
    ParsedRrule parsed;
    const QList<QStringView> parts = QStringView(rule).split(u';', Qt::SkipEmptyParts);
    for (QStringView part : parts) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString key = part.first(equals).trimmed().toString().toUpper();
        const QStringView value = part.sliced(equals + 1).trimmed();
        if (key == QLatin1String("FREQ")) {
            parsed.freq = value.toString().toUpper();
        } else if (key == QLatin1String("INTERVAL")) {
            parsed.interval = std::max(1, value.toInt());
        } else if (key == QLatin1String("COUNT")) {
            parsed.count = std::max(0, value.toInt());
        } else if (key == QLatin1String("UNTIL")) {
            parsed.until = readStamp(value);
        } else if (key == QLatin1String("BYDAY")) {
            parsed.byDay.clear();
            for (QStringView entry : value.split(u',')) {
                // "2 TH" is the second Thursday, as Outlook writes it.
                if (QString code = entry.toString().remove(u' ').toUpper(); !code.isEmpty())
                    parsed.byDay.append(code);
            }
        } else if (key == QLatin1String("BYMONTHDAY")) {
            parsed.byMonthDay.clear();
            const QList<QStringView> entries = value.split(u',');
            for (QStringView entry : entries) {
                bool ok = false;
                const int day = entry.trimmed().toInt(&ok);
                if (ok && day != 0 && day >= -31 && day <= 31)
                    parsed.byMonthDay.append(day);
            }
        }
    }
    return parsed;
}

// Series share a few rule texts (weekly meetings, yearly dates): a view's
// read expands thousands of them, so each thread keeps the texts it parsed.
ParsedRrule parsedRule(const QString& rule)
{
    constexpr qsizetype kMaxKept = 4096;
    thread_local QHash<QString, ParsedRrule> kept;
    const auto found = kept.constFind(rule);
    if (found != kept.cend())
        return *found;
    if (kept.size() >= kMaxKept)
        kept.clear();
    return *kept.insert(rule, parseRule(rule));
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

// The readable entries of a JSON array of date texts; of a period its start.
QList<Stamp> readDateList(const QString& json)
{
    QList<Stamp> stamps;
    if (json.isEmpty())
        return stamps;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    const QJsonArray entries = document.array();
    for (const QJsonValue& entry : entries) {
        const QString text = entry.toString();
        const qsizetype slash = text.indexOf(u'/');
        const Stamp stamp
            = readStamp(slash < 0 ? QStringView(text) : QStringView(text).first(slash));
        if (stamp.form != Stamp::None)
            stamps.append(stamp);
    }
    return stamps;
}

// One start of the series: its instant and its wall-clock time.
struct Start
{
    qint64 ms;
    qint64 wall;
};

// A date names the series' time of day on it; a floating time is one of the
// series' zone.
Start startOf(const Stamp& stamp, qint64 timeMs, WallClock& clock)
{
    switch (stamp.form) {
    case Stamp::Utc:
        return { stamp.wall(), clock.toWall(stamp.wall()) };
    case Stamp::Date: {
        const qint64 wall = wallMs(stamp.jd, timeMs);
        return { clock.toInstant(wall), wall };
    }
    case Stamp::Floating:
    case Stamp::None:
        break;
    }
    return { clock.toInstant(stamp.wall()), stamp.wall() };
}

// The last instant UNTIL admits: a date stands for the whole of that day in
// the series' zone; no UNTIL admits everything. An all-day series ends on the
// date of its UNTIL as written, a UTC time included (the writer writes that
// date), so its last day is the same in every zone.
qint64 untilMs(const Stamp& until, bool allDay, WallClock& clock)
{
    switch (until.form) {
    case Stamp::None:
        return kMaxMs;
    case Stamp::Utc:
        if (!allDay)
            return until.wall();
        [[fallthrough]];
    case Stamp::Date:
        return clock.toInstant(wallMs(until.jd + 1, 0)) - 1;
    case Stamp::Floating:
        break;
    }
    return clock.toInstant(until.wall());
}

// The day an instant of an all-day series names: that of its local midnight
// here, or of the midnight it was elsewhere.
qint64 dayOfMidnight(qint64 ms, WallClock& clock)
{
    const qint64 wall = clock.toWall(ms);
    if (wall - floorDiv(wall, kMsPerDay) * kMsPerDay == 0)
        return julianDayOf(wall);
    return RruleExpander::midnightDate(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)).toJulianDay();
}

struct ExceptionDates
{
    QSet<qint64> instants; // date-time entries, ms since the epoch
    QSet<qint64> days; // date entries, Julian days in the series' own time representation

    bool excludes(const Start& start) const
    {
        return instants.contains(start.ms) || days.contains(julianDayOf(start.wall));
    }
};

ExceptionDates parseExDates(const QString& json, bool allDay, WallClock& clock)
{
    ExceptionDates dates;
    const QList<Stamp> stamps = readDateList(json);
    for (const Stamp& stamp : stamps) {
        if (stamp.form == Stamp::Date || (allDay && stamp.form == Stamp::Floating))
            dates.days.insert(stamp.jd);
        else if (allDay)
            dates.days.insert(dayOfMidnight(stamp.wall(), clock));
        else
            dates.instants.insert(
                stamp.form == Stamp::Utc ? stamp.wall() : clock.toInstant(stamp.wall()));
    }
    return dates;
}

// How long each occurrence lasts: whole days of wall-clock time, or exactly
// the series' length.
struct Duration
{
    qint64 days = 0;
    qint64 exactMs = kDefaultDurationMs;

    // An upper bound of the length in milliseconds.
    qint64 boundMs() const
    {
        return days > 0 ? saturatingAdd(days * kMsPerDay, kOffsetMarginMs)
                        : std::max<qint64>(exactMs, 0);
    }
};

Duration seriesDuration(const Event& event, const Start& start, WallClock& clock)
{
    Duration duration;
    if (!event.end_time || !event.end_time->isValid())
        return duration;
    const qint64 endMs = WallClock::instantOf(*event.end_time);
    duration.exactMs = saturatingSub(endMs, start.ms);
    if (clock.varies()) {
        const qint64 span = saturatingSub(clock.toWall(endMs), start.wall);
        if (span > 0 && span % kMsPerDay == 0)
            duration.days = span / kMsPerDay;
    }
    return duration;
}

QString formatRecurrenceId(qint64 ms)
{
    const qint64 days = floorDiv(ms, kMsPerDay);
    const int seconds = int((ms - days * kMsPerDay) / 1000);
    int year = 0;
    int month = 0;
    int day = 0;
    QDate::fromJulianDay(days + kUnixEpochJd).getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)
            .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));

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

// Keeps the starts whose occurrences are not excluded and overlap the range,
// with their ends.
class Collector
{
public:
    struct Kept
    {
        qint64 startMs;
        qint64 endMs;
    };

    Collector(const ExceptionDates& excluded, const Duration& duration,
        const RruleExpander::Range& range, WallClock& endClock)
        : m_excluded(excluded), m_duration(duration), m_range(range), m_endClock(endClock)
    { }

    void offer(const Start& start)
    {
        if (start.ms >= m_range.toMs || m_excluded.excludes(start))
            return;
        const qint64 end = m_duration.days > 0
            ? m_endClock.toInstant(saturatingAdd(start.wall, m_duration.days * kMsPerDay))
            : saturatingAdd(start.ms, m_duration.exactMs);
        if (end > m_range.fromMs || (start.ms == m_range.fromMs && end == start.ms))
            m_kept.append({ start.ms, end });
    }

    // After starts that came out of order: ascending, each instant once.
    void sort()
    {
        std::sort(m_kept.begin(), m_kept.end(),
            [](const Kept& a, const Kept& b) { return a.startMs < b.startMs; });
        m_kept.erase(std::unique(m_kept.begin(), m_kept.end(),
                         [](const Kept& a, const Kept& b) { return a.startMs == b.startMs; }),
            m_kept.end());
    }

    const QList<Kept>& kept() const { return m_kept; }

private:
    const ExceptionDates& m_excluded;
    const Duration& m_duration;
    const RruleExpander::Range& m_range;
    WallClock& m_endClock;
    QList<Kept> m_kept;
};

// The emit step: takes the candidate starts of the rule in ascending order (as
// days at the series' time of day), counts each accepted one and says when
// generation stops. The generators count runs of starts that lie before the
// range with acceptCounted instead of visiting them.
class EmitStep
{
public:
    EmitStep(const ParsedRrule& rule, const Start& start, qint64 timeMs, qint64 untilMs,
        const Duration& duration, const RruleExpander::Range& range, WallClock& clock,
        Collector& collector)
        : m_count(rule.count)
        , m_start(start)
        , m_startJd(julianDayOf(start.wall))
        , m_timeMs(timeMs)
        , m_untilMs(untilMs)
        , m_limitMs(range.toMs)
        // A start whose wall time lies at or before this ends before the range,
        // within UNTIL and before the limit whatever its offset: it is only counted.
        , m_fastBound(saturatingSub(
              std::min({ saturatingSub(range.fromMs, saturatingAdd(duration.boundMs(), 1)), untilMs,
                  saturatingSub(range.toMs, 1) }),
              kOffsetMarginMs))
        , m_clock(clock)
        , m_collector(collector)
    { }

    // No start on a day after this can be accepted.
    qint64 lastJd() const
    {
        const qint64 last = std::min(m_limitMs, m_untilMs);
        return std::min(julianDayOf(saturatingAdd(last, kOffsetMarginMs)), kLastSafeJd);
    }

    // Every start on a day up to this is only counted.
    qint64 lastCountedJd() const { return julianDayOf(saturatingSub(m_fastBound, m_timeMs)); }

    bool counts() const { return m_count > 0; }

    // One candidate; false when generation stops.
    bool operator()(qint64 jd)
    {
        const qint64 wall = wallMs(jd, m_timeMs);
        if (wall > m_fastBound) {
            const qint64 ms = jd == m_startJd ? m_start.ms : m_clock.toInstant(wall);
            if (ms > m_untilMs || ms >= m_limitMs)
                return false;
            m_collector.offer({ ms, wall });
        }
        return acceptCounted(1) && ++m_taken < kMaxStarts;
    }

    // Accepts `count` candidates that all lie on or before lastCountedJd();
    // false when COUNT is reached.
    bool acceptCounted(qint64 count)
    {
        m_accepted += count;
        return m_count == 0 || m_accepted < m_count;
    }

private:
    qint64 m_count;
    Start m_start;
    qint64 m_startJd;
    qint64 m_timeMs;
    qint64 m_untilMs;
    qint64 m_limitMs;
    qint64 m_fastBound;
    WallClock& m_clock;
    Collector& m_collector;
    qint64 m_accepted = 0;
    int m_taken = 0;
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

// The continuous month number (year × 12 + month − 1) of a Julian day.
qint64 monthIndex(qint64 jd)
{
    int year = 0;
    int month = 0;
    QDate::fromJulianDay(jd).getDate(&year, &month, nullptr);
    return continuousYear(year) * 12 + month - 1;
}

// The first of `first`, `first + interval`, ... that is not below `wanted`.
qint64 firstStepFrom(qint64 first, qint64 interval, qint64 wanted)
{
    return wanted <= first ? first : first + (wanted - first + interval - 1) / interval * interval;
}

void generateMonthly(const ParsedRrule& rule, QDate startDate, qint64 lastJd, EmitStep& emit)
{
    QList<ByDayEntry> byDay;
    byDay.reserve(rule.byDay.size());
    for (const QString& entry : rule.byDay)
        byDay.append(parseByDayEntry(entry));
    const qint64 startJd = startDate.toJulianDay();
    const qint64 lastMonth = monthIndex(lastJd);
    const qint64 firstMonth = continuousYear(startDate.year()) * 12 + startDate.month() - 1;
    const int startDay = startDate.day();
    const qint64 counted = emit.lastCountedJd();
    // Without COUNT nothing before the range matters: start at the month that
    // holds the day after the counted ones.
    const qint64 fromMonth = emit.counts() || counted < startJd
        ? firstMonth
        : firstStepFrom(firstMonth, rule.interval, monthIndex(counted + 1));
    int emptyMonths = 0;
    for (qint64 index = fromMonth; index <= lastMonth; index += rule.interval) {
        const qint64 year = floorDiv(index, 12);
        const int month = int(index - year * 12) + 1;
        const qint64 firstJd = QDate(qtYear(year), month, 1).toJulianDay();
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
    const qint64 firstYear = continuousYear(year0);
    const qint64 counted = emit.lastCountedJd();
    const qint64 fromYear = emit.counts() || counted < startDate.toJulianDay()
        ? firstYear
        : firstStepFrom(
            firstYear, rule.interval, continuousYear(QDate::fromJulianDay(counted + 1).year()));
    int missing = 0;
    for (qint64 year = fromYear; year <= lastYear; year += rule.interval) {
        const QDate date(qtYear(year), month, day);
        if (!date.isValid()) {
            if (++missing >= kCycleYears)
                return;
            continue;
        }
        missing = 0;
        const qint64 jd = date.toJulianDay();
        if (jd <= counted ? !emit.acceptCounted(1) : !emit(jd))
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

bool overlaps(qint64 startMs, std::optional<qint64> endMs, const RruleExpander::Range& range)
{
    return startMs < range.toMs
        && (!endMs || *endMs > range.fromMs || (startMs == range.fromMs && *endMs == startMs));
}

} // namespace

namespace RruleExpander {

QDate midnightDate(const QDateTime& utc, QDate preferred)
{
    const QDateTime time = utc.toUTC();
    const QDate date = time.date();
    if (time.time() < QTime(10, 0))
        return date;
    if (time.time() > QTime(12, 0))
        return date.addDays(1);
    if (preferred == date || preferred == date.addDays(1))
        return preferred;
    return time.time() == QTime(10, 0) ? date : date.addDays(1);
}

Range rangeOf(const QDateTime& rangeStart, const QDateTime& rangeEnd)
{
    if (!rangeEnd.isValid())
        return {};
    return { rangeStart.isValid() ? WallClock::instantOf(rangeStart) : kMinMs,
        WallClock::instantOf(rangeEnd), true };
}

bool isRecurring(const Event& event)
{
    return !event.recurrence_rule.isEmpty() || !readDateList(event.recurrence_dates).isEmpty();
}

bool isSeriesMaster(const Event& event)
{
    return event.recurrence_id.isEmpty() && isRecurring(event);
}

QList<Event> expand(const Event& event, const QDateTime& rangeStart, const QDateTime& rangeEnd)
{
    return expand(event, rangeOf(rangeStart, rangeEnd));
}

namespace {

// The occurrences of a recurring `event` in `range` with the clock of its
// times; `clock` is set up for the event.
QList<Collector::Kept> collect(const Event& event, const Range& range, WallClock& clock)
{
    const QDateTime& start = event.start_time;
    Start first {};
    if (start.timeSpec() == Qt::LocalTime) {
        first.wall = WallClock::wallOf(start);
        first.ms = clock.toInstant(first.wall);
    } else {
        first.ms = start.toMSecsSinceEpoch();
        first.wall = clock.toWall(first.ms);
    }
    const qint64 startJd = julianDayOf(first.wall);
    const qint64 timeMs = first.wall - wallMs(startJd, 0);
    const Duration duration = seriesDuration(event, first, clock);
    const ParsedRrule rule = parsedRule(event.recurrence_rule);
    const ExceptionDates excluded = parseExDates(event.exception_dates, event.is_all_day, clock);
    const qint64 until = untilMs(rule.until, event.is_all_day, clock);

    WallClock endClock(clock);
    Collector collector(excluded, duration, range, endClock);
    if (isKnownFrequency(rule.freq)) {
        EmitStep emit(rule, first, timeMs, until, duration, range, clock, collector);
        const qint64 lastJd = emit.lastJd();
        if (lastJd >= startJd)
            generateDates(rule, QDate::fromJulianDay(startJd), lastJd, emit);
    } else {
        collector.offer(first);
    }
    const QList<Stamp> added = readDateList(event.recurrence_dates);
    if (!added.isEmpty()) {
        for (const Stamp& stamp : added)
            collector.offer(startOf(stamp, timeMs, clock));
        collector.sort();
    }
    return collector.kept();
}

} // namespace

QList<Event> expand(const Event& event, const Range& range, const QTimeZone* zone)
{
    const QDateTime& start = event.start_time;
    if (!start.isValid() || !range.valid)
        return {};
    if (!isRecurring(event)) {
        const std::optional<qint64> endMs = event.end_time && event.end_time->isValid()
            ? std::optional<qint64>(WallClock::instantOf(*event.end_time))
            : std::nullopt;
        if (overlaps(WallClock::instantOf(start), endMs, range))
            return { event };
        return {};
    }

    // A zone known by its definition gives the wall clock whatever form the
    // start was stored in; an all-day series' days are local dates.
    WallClock clock(start, event.is_all_day ? QString() : event.timezone);
    const QList<Collector::Kept> kept = collect(event, range, clock);
    // The copies go straight into a list of the right size.
    QList<Event> occurrences;
    occurrences.reserve(kept.size());
    // An all-day series' days are calendar dates: they stay as the clock has them.
    const QTimeZone* shownIn = event.is_all_day ? nullptr : zone;
    const auto timeOf = [&clock, shownIn](qint64 ms) {
        return shownIn ? QDateTime::fromMSecsSinceEpoch(ms, *shownIn) : clock.dateTime(ms);
    };
    for (const Collector::Kept& occurrence : kept) {
        Event& copy = occurrences.emplaceBack(event);
        copy.start_time = timeOf(occurrence.startMs);
        copy.end_time = timeOf(occurrence.endMs);
        copy.recurrence_id = formatRecurrenceId(occurrence.startMs);
    }
    return occurrences;
}

QString recurrenceId(qint64 startMs)
{
    return formatRecurrenceId(startMs);
}

QList<Occurrence> occurrences(const Event& event, const Range& range)
{
    if (!event.start_time.isValid() || !range.valid || !isRecurring(event))
        return {};
    WallClock clock(event.start_time, event.is_all_day ? QString() : event.timezone);
    const QList<Collector::Kept> kept = collect(event, range, clock);
    QList<Occurrence> result;
    result.reserve(kept.size());
    for (const Collector::Kept& occurrence : kept)
        result.append({ occurrence.startMs, occurrence.endMs,
            julianDayOf(clock.toWall(occurrence.startMs)) });
    return result;
}

} // namespace RruleExpander
