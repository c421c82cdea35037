#include "storage/StoredTime.h"

#include "model/Clock.h"

namespace {

constexpr qsizetype kDateTimeLength = 19; // yyyy-MM-ddTHH:mm:ss
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;

// The digits at [pos, pos + count) as a number, or -1.
int digits(QStringView text, qsizetype pos, qsizetype count)
{
    int value = 0;
    for (qsizetype i = pos; i < pos + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The forms the repositories write, read without Qt's general parser, which
// costs several times more on every row of a range read. Anything else gives
// an invalid time and goes to Qt's parser.
QDateTime fastParse(QStringView text)
{
    if (text.size() < kDateTimeLength || text[4] != u'-' || text[7] != u'-' || text[13] != u':'
        || text[16] != u':')
        return {};
    const char16_t separator = text[10].unicode();
    if (separator != u'T' && separator != u' ')
        return {};
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2);
    const int minute = digits(text, 14, 2);
    const int second = digits(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0
        || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        return {};
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    const QStringView suffix = text.mid(kDateTimeLength);
    if (separator == u' ') // SQLite's datetime('now'), always UTC
        return suffix.isEmpty() ? QDateTime(date, time, Qt::UTC) : QDateTime();
    if (suffix.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (suffix == u"Z")
        return QDateTime(date, time, Qt::UTC);
    if (suffix.size() == 6 && (suffix[0] == u'+' || suffix[0] == u'-') && suffix[3] == u':') {
        const int offsetHours = digits(suffix, 1, 2);
        const int offsetMinutes = digits(suffix, 4, 2);
        if (offsetHours < 0 || offsetMinutes < 0)
            return {};
        const int offset = offsetHours * kSecondsPerHour + offsetMinutes * kSecondsPerMinute;
        return QDateTime(date, time, Qt::OffsetFromUTC, suffix[0] == u'-' ? -offset : offset);
    }
    return {};
}

} // namespace

namespace StoredTime {

QString toText(const QDateTime& time)
{
    return time.isValid() ? time.toString(Qt::ISODate) : QString();
}

QString toText(const std::optional<QDateTime>& time)
{
    return time ? toText(*time) : QString();
}

QVariant bindValue(const QDateTime& time)
{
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
    if (text.isEmpty())
        return {};
    const QDateTime fast = fastParse(text);
    if (fast.isValid())
        return fast;
    return QDateTime::fromString(text.toString(), Qt::ISODate);
}

QDateTime read(const QVariant& value)
{
    if (value.isNull())
        return {};
    return fromText(value.toString());
}

std::optional<QDateTime> readOptional(const QVariant& value)
{
    QDateTime time = read(value);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace StoredTime
