/*
 * Turns iCalendar dates, times and durations into Qt values and back, keeping no state between
 * calls. `readValue` sorts a text by its shape, and `readStamp` builds an instant from the result,
 * passing floating times on to `localTime`. `readDuration` collects nominal days and exact seconds
 * separately, because `addDuration` has to apply them in different ways. Text that can't be read
 * comes back as an invalid value, which callers must test for.
 */
#include "ical/ICalTime.h"

#include "model/TimeZones.h"

#include <algorithm>

namespace {

// Far beyond any real duration, small enough that no date arithmetic overflows.
constexpr qint64 kMaxDurationSeconds = 1'000'000'000'000;

// `count` decimal digits at `from`, or -1 when one of them is no digit.
int readDigits(QStringView s, qsizetype from, int count)
{
    // Nothing here checks the length, so the caller must. At most four digits are asked for, far
    // from overflowing `v`.
    int v = 0;
    for (int k = 0; k < count; ++k) {
        const char16_t c = s[from + k].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

} // namespace

namespace ICalTime {

QDate readDate(QStringView s)
{
    if (s.size() < 8)
        return {};
    const int y = readDigits(s, 0, 4);
    const int m = readDigits(s, 4, 2);
    const int d = readDigits(s, 6, 2);
    if (y < 0 || m < 0 || d < 0)
        return {};
    // QDate judges the calendar: "20230230" passes the digit checks and still gives an invalid
    // date.
    return QDate(y, m, d);
}

Value readValue(QStringView text)
{
    Value v;
    if (text.size() == 8 && !text.contains(u'T')) {
        v.date = readDate(text);
        if (v.date.isValid())
            v.form = Value::Date;
        return v;
    }
    // "20240301T090000Z" has 16 units; without the "Z" the body must be 15: eight for the date,
    // the "T" and six for the time.
    const bool utc = text.endsWith(u'Z');
    const QStringView body = utc ? text.chopped(1) : text;
    if (body.size() != 15 || body[8] != u'T')
        return v;
    const QDate date = readDate(body);
    const int h = readDigits(body, 9, 2);
    const int mi = readDigits(body, 11, 2);
    const int s = readDigits(body, 13, 2);
    if (!date.isValid() || h < 0 || mi < 0 || s < 0 || !QTime::isValid(h, mi, s))
        return v;
    v.form = utc ? Value::Utc : Value::Floating;
    v.date = date;
    v.time = QTime(h, mi, s);
    return v;
}

QDateTime localTime(QDate date, QTime time)
{
    QDateTime t(date, time, Qt::LocalTime);
    if (t.isValid())
        return t;
    // Qt gives no time in the gap of a clock change.
    const QDateTime zoned = TimeZones::fromWallClock(date, time, TimeZones::system());
    return zoned.isValid() ? zoned.toLocalTime() : t;
}

QDateTime readStamp(QStringView value)
{
    const Value v = readValue(value);
    switch (v.form) {
    case Value::Date:
        return QDateTime(v.date, QTime(0, 0), Qt::LocalTime);
    case Value::Utc:
        return QDateTime(v.date, v.time, Qt::UTC);
    case Value::Floating:
        return localTime(v.date, v.time);
    case Value::Invalid:
        break;
    }
    return {};
}

QString formatUtc(const QDateTime& t)
{
    // The "Z" in the format is a quoted literal, so without `toUTC()` a local time would be
    // labelled as UTC.
    return t.toUTC().toString(kUtcFormat);
}

QString formatWall(const QDateTime& t)
{
    return t.toString(kWallFormat);
}

QString formatDate(QDate date)
{
    return date.toString(kDateFormat);
}

qint64 Duration::totalSeconds() const
{
    // "-P1DT1H" gives 86400 + 3600 = 90000, returned as -90000.
    const qint64 length = days * kSecondsPerDay + seconds;
    return negative ? -length : length;
}

// "P[n]W", "P[n]D", "P[n]DT[n]H[n]M[n]S" with an optional sign before "P"; a
// month before T counts 30 days and any other letter nothing.
Duration readDuration(QStringView value)
{
    Duration d;
    QStringView v = value.trimmed();
    if (!v.isEmpty() && (v.front() == u'-' || v.front() == u'+')) {
        d.negative = v.front() == u'-';
        v = v.sliced(1);
    }
    if (v.isEmpty() || v.front() != u'P')
        return d;
    d.valid = true;
    qint64 number = 0;
    bool timePart = false;
    for (qsizetype i = 1; i < v.size(); ++i) {
        const char16_t c = v[i].unicode();
        if (c == u'T') {
            timePart = true;
            continue;
        }
        if (c >= u'0' && c <= u'9') {
            // The cap keeps the products below within 64 bits: the largest, 30 days times the cap
            // times 86400, is about 2.6e18.
            number = std::min(number * 10 + (c - u'0'), kMaxDurationSeconds);
            continue;
        }
        switch (c) {
        case u'W':
            d.days += number * 7;
            break;
        case u'D':
            d.days += number;
            break;
        case u'H':
            d.seconds += timePart ? number * 3600 : 0;
            break;
        case u'M':
            if (timePart)
                d.seconds += number * 60;
            else
                d.days += number * 30;
            break;
        case u'S':
            d.seconds += timePart ? number : 0;
            break;
        default:
            break;
        }
        // Each letter uses up its number, so an unknown letter discards the digits before it.
        number = 0;
        if (d.days * kSecondsPerDay + d.seconds > kMaxDurationSeconds) {
            d.days = 0;
            d.seconds = kMaxDurationSeconds;
        }
    }
    return d;
}

QDateTime addDuration(const QDateTime& start, const Duration& duration)
{
    // Days go first: 09:00 on the eve of a spring change plus "P1DT1H" is 10:00 the next day. The
    // sign is not looked at.
    return start.addDays(duration.days).addSecs(duration.seconds);
}

} // namespace ICalTime
