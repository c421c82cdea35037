#pragma once

#include <QtGlobal>

#include <limits>

// Millisecond arithmetic of the expansion: far-off dates must saturate, not
// overflow, and days must round down for instants before the epoch.
namespace TimeArithmetic {

inline constexpr qint64 kMinMs = std::numeric_limits<qint64>::min();
inline constexpr qint64 kMaxMs = std::numeric_limits<qint64>::max();
inline constexpr qint64 kMsPerDay = 86400000;
inline constexpr qint64 kUnixEpochJd = 2440588;
// Every zone is less than a day away from UTC, so a wall time read as if it
// were UTC lies within this of the instant it names.
inline constexpr qint64 kOffsetMarginMs = kMsPerDay;

inline qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? kMaxMs : kMinMs;
    return sum;
}

inline qint64 saturatingSub(qint64 a, qint64 b)
{
    qint64 difference;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? kMaxMs : kMinMs;
    return difference;
}

inline qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

} // namespace TimeArithmetic
