/*
 * Writes times as ISO 8601 text and reads them back from UTF-16 or UTF-8 columns. Writing leaves
 * the formatting to Qt. Reading goes through one template, parse(), for both encodings: it tries a
 * parser with fixed character positions first and falls back to Qt's own. Invalid times and nulls
 * pass through as null values, never as errors.
 */
#include "storage/StoredTime.h"

#include "model/Clock.h"

namespace {

constexpr qsizetype kDateTimeLength = 19; // yyyy-MM-ddTHH:mm:ss
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;

char16_t unit(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

char16_t unit(QUtf8StringView text, qsizetype i)
{
    // Widened as unsigned, a byte of a longer UTF-8 character lands in 0x80 to 0xFF and so matches
    // no digit or separator.
    return char16_t(static_cast<unsigned char>(text.data()[i]));
}

// The digits at [pos, pos + count) as a number, or -1.
template<typename View> int digits(View text, qsizetype pos, qsizetype count)
{
    // Nothing here checks bounds: the caller must know that the text reaches pos + count.
    int value = 0;
    for (qsizetype i = pos; i < pos + count; ++i) {
        const char16_t c = unit(text, i);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The forms the repositories write, read without Qt's general parser, which
// costs several times more on every row of a range read. Anything else gives
// an invalid time and goes to Qt's parser.
template<typename View> QDateTime fastParse(View text)
{
    // The length is tested first because the reads after it are unchecked.
    if (text.size() < kDateTimeLength || unit(text, 4) != u'-' || unit(text, 7) != u'-'
        || unit(text, 13) != u':' || unit(text, 16) != u':')
        return {};
    const char16_t separator = unit(text, 10);
    if (separator != u'T' && separator != u' ')
        return {};
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2);
    const int minute = digits(text, 14, 2);
    const int second = digits(text, 17, 2);
    // Digits alone are not enough: 2023-02-29 passes digits() and is turned down here.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0
        || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        return {};
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // What follows the seconds decides the form: none is local time, "Z" is UTC, and "+02:00" has
    // a length of 6.
    const qsizetype suffix = text.size() - kDateTimeLength;
    if (separator == u' ') // SQLite's datetime('now'), always UTC
        return suffix == 0 ? QDateTime(date, time, Qt::UTC) : QDateTime();
    if (suffix == 0)
        return QDateTime(date, time, Qt::LocalTime);
    const char16_t sign = unit(text, kDateTimeLength);
    if (suffix == 1 && sign == u'Z')
        return QDateTime(date, time, Qt::UTC);
    if (suffix == 6 && (sign == u'+' || sign == u'-') && unit(text, kDateTimeLength + 3) == u':') {
        const int offsetHours = digits(text, kDateTimeLength + 1, 2);
        const int offsetMinutes = digits(text, kDateTimeLength + 4, 2);
        if (offsetHours < 0 || offsetMinutes < 0)
            return {};
        // "-03:30" gives 3 * 3600 + 30 * 60 = 12600, negated to -12600 seconds.
        const int offset = offsetHours * kSecondsPerHour + offsetMinutes * kSecondsPerMinute;
        return QDateTime(date, time, Qt::OffsetFromUTC, sign == u'-' ? -offset : offset);
    }
    return {};
}

template<typename View> QDateTime parse(View text)
{
    if (text.isEmpty())
        return {};
    // Text with fractional seconds, such as "09:30:00.123Z", has a suffix of 5 and so reaches Qt's
    // parser.
    const QDateTime fast = fastParse(text);
    if (fast.isValid())
        return fast;
    return QDateTime::fromString(text.toString(), Qt::ISODate);
}

} // namespace

namespace StoredTime {

QString toText(const QDateTime& time)
{
    return time.isValid() ? time.toString(Qt::ISODate) : QString();
}

QString toText(const std::optional<QDateTime>& time)
{
    // An optional that holds an invalid time also ends as a null text, through the other overload.
    return time ? toText(*time) : QString();
}

QVariant bindValue(const QDateTime& time)
{
    // The null carries the string type, so it binds as NULL and not as an empty text.
    return time.isValid() ? QVariant(time.toString(Qt::ISODate))
                          : QVariant(QMetaType::fromType<QString>());
}

QVariant bindValue(const std::optional<QDateTime>& time)
{
    return time ? bindValue(*time) : QVariant(QMetaType::fromType<QString>());
}

QString nowText()
{
    return Clock::now().toString(Qt::ISODate);
}

QString textOrNow(const QDateTime& time)
{
    return time.isValid() ? toText(time) : nowText();
}

QDateTime fromText(QStringView text)
{
    return parse(text);
}

QDateTime fromUtf8(QUtf8StringView text)
{
    return parse(text);
}

std::optional<QDateTime> optionalFromText(QStringView text)
{
    QDateTime time = fromText(text);
    // Folds an invalid time into nullopt, so callers need not test for both.
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QDateTime read(const QVariant& value)
{
    if (value.isNull())
        return {};
    return fromText(value.toString());
}

std::optional<QDateTime> readOptional(const QVariant& value)
{
    return value.isNull() ? std::nullopt : optionalFromText(value.toString());
}

} // namespace StoredTime
