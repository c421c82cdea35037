#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QTimeZone>

// Building a QTimeZone from a name that comes from a file or a server is not
// safe: Qt opens the name as a path below the zone folder (so "../" escapes it
// and a FIFO hangs the reader) and reads any all-letter name as UTC+0. Every
// zone built from such a name goes through here. Lookups are cached and safe
// to call from any thread.
namespace TimeZones {

// Whether `id` is a zone id to trust: Qt lists it, or it is a plain zone path
// (parts of [A-Za-z0-9_+-] joined by '/', none starting with '.') naming a
// regular TZif file under the zone folder ("US/Eastern", "Etc/UTC", "EST5EDT").
bool isTrustedId(const QString& id);

// The zone of a trusted id, else of a Windows zone name ("W. Europe Standard
// Time") through Qt's mapping to its IANA id; an invalid zone for any other
// name.
QTimeZone fromName(const QString& name);

// Whether an event's stored `timezone` holds the definition of a zone (its
// VTIMEZONE block, kept for a zone that no platform zone matches) rather than
// a zone id or a name.
bool isDefinition(QStringView timezone);

// The system's zone, resolved once for each value of TZ; hot loops use it
// instead of asking the C library for local time.
QTimeZone system();

// The instant of a wall-clock time in `zone` (RFC 5545 3.3.5): a time that a
// clock change skips is read with the offset before the change, one that it
// repeats as its first occurrence. Invalid for an invalid date, time or zone.
QDateTime fromWallClock(QDate date, QTime time, const QTimeZone& zone);

// The same rule for any zone: `wall` is the wall-clock reading taken as if it
// were UTC, in seconds since the epoch, and `offsetAt(instant)` the zone's
// offset from UTC in seconds at an instant.
template<typename OffsetAt> qint64 instantOfWallClock(qint64 wall, OffsetAt offsetAt)
{
    // Clock changes lie further apart than a day, and no change moves the clock by more.
    constexpr qint64 kWindow = 86400;
    const qint64 before = offsetAt(wall - kWindow);
    if (offsetAt(wall - before) == before)
        return wall - before;
    const qint64 after = offsetAt(wall + kWindow);
    // In a gap neither offset gives the wall time back: keep the one before.
    return offsetAt(wall - after) == after ? wall - after : wall - before;
}

} // namespace TimeZones
