#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <QVarLengthArray>

// Converts between instants and the wall-clock times of one time
// representation (UTC, a fixed offset, a zone, or local time read through the
// system zone), without the C library and without asking the zone for every
// conversion: a zone's offsets are loaded a UTC year at a time from a cache
// shared by all clocks of the thread. Times are milliseconds; a wall time is
// counted as if it were UTC.
//
// A wall time that a clock change skips is read with the offset before the
// change; one that it repeats is read as its first occurrence. Conversions are
// fastest in ascending order.
class WallClock
{
public:
    explicit WallClock(const QDateTime& like);

    // The wall time of `time` itself, in its own representation.
    static qint64 wallOf(const QDateTime& time);
    // The instant of `time`; local time is read through the system zone.
    static qint64 instantOf(const QDateTime& time);

    qint64 toInstant(qint64 wall);
    qint64 toWall(qint64 ms);
    // The instant as a QDateTime of this representation; local time gives the
    // system zone.
    QDateTime dateTime(qint64 ms) const;
    // False when the offset never changes (UTC, a fixed offset).
    bool varies() const { return m_varies; }

private:
    struct Era
    {
        qint64 fromMs;
        qint64 offsetMs;
    };

    void ensure(qint64 lo, qint64 hi);
    void appendYear(int year);

    Qt::TimeSpec m_spec;
    QTimeZone m_zone;
    QByteArray m_zoneId;
    bool m_varies = false;
    qint64 m_fixedOffsetMs = 0;
    QVarLengthArray<Era, 8> m_eras;
    int m_lastYear = 0;
    qint64 m_loadedFromMs = 0;
    qint64 m_loadedToMs = -1; // inclusive; below m_loadedFromMs while nothing is loaded
    qsizetype m_cursor = 0;
    qint64 m_lastWall = 0;
};
