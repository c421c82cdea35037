#pragma once

#include <QDate>
#include <QDateTime>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <QTime>

// The DATE, DATE-TIME and DURATION forms of iCalendar (RFC 5545 3.3), as the
// reader reads and the writers write them.
namespace ICalTime {

inline constexpr QLatin1String kUtcFormat("yyyyMMdd'T'HHmmss'Z'");
inline constexpr QLatin1String kWallFormat("yyyyMMdd'T'HHmmss");
inline constexpr QLatin1String kDateFormat("yyyyMMdd");
inline constexpr qint64 kSecondsPerDay = 86400;

// A DATE or DATE-TIME value as written: "yyyyMMdd", "yyyyMMddTHHmmss" with or
// without a trailing "Z". Anything else (no seconds, fractions, offsets, an
// impossible date) is Invalid.
struct Value
{
    enum Form { Invalid, Date, Utc, Floating };
    Form form = Invalid;
    QDate date;
    QTime time;
};
Value readValue(QStringView text);

// The date of "yyyyMMdd" at the start of `s` (at least 8 units), or invalid.
QDate readDate(QStringView s);

// A floating wall-clock time as local time; a time that the local clock skips
// is read with the offset before the change.
QDateTime localTime(QDate date, QTime time);

// A value without TZID as the reader reads it: a date as local midnight, UTC
// with "Z", else local time. Invalid for anything else.
QDateTime readStamp(QStringView value);

QString formatUtc(const QDateTime& t);
// The time's own wall-clock reading, without zone ("yyyyMMddTHHmmss").
QString formatWall(const QDateTime& t);
QString formatDate(QDate date);

// A DURATION value: nominal days (weeks, days, and months of 30 days before
// "T") and exact seconds (after "T"), with its sign. Unreadable: not valid.
struct Duration
{
    bool valid = false;
    bool negative = false;
    qint64 days = 0;
    qint64 seconds = 0;

    // The signed length, taking a day as 86,400 seconds.
    qint64 totalSeconds() const;
    bool isPositive() const { return valid && !negative && (days > 0 || seconds > 0); }
};
Duration readDuration(QStringView value);

// `start` moved by a positive `duration`: whole days keep the wall-clock time
// across a clock change, the time part is exact.
QDateTime addDuration(const QDateTime& start, const Duration& duration);

} // namespace ICalTime
