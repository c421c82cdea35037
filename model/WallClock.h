#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QVarLengthArray>

#include <memory>

// Converts between instants and the wall-clock times of one time
// representation (UTC, a fixed offset, a zone, local time read through the
// system zone, or a zone known only by its definition), without the C library
// and without asking the zone for every conversion: a zone's offsets are
// loaded a UTC year at a time from a cache shared by all clocks of the thread.
// Times are milliseconds; a wall time is counted as if it were UTC.
//
// A wall time that a clock change skips is read with the offset before the
// change; one that it repeats is read as its first occurrence. Conversions are
// fastest in ascending order.
class WallClock
{
public:
    explicit WallClock(const QDateTime& like);
    // The clock of an event's times: that of `like`, unless `timezone` holds a
    // zone's definition (TimeZones::isDefinition) with readable offsets, whose
    // rules then give the wall-clock times.
    WallClock(const QDateTime& like, const QString& timezone);

    // The wall time of `time` itself, in its own representation.
    static qint64 wallOf(const QDateTime& time);
    // The instant of `time`; local time is read through the system zone.
    static qint64 instantOf(const QDateTime& time);

    qint64 toInstant(qint64 wall);
    qint64 toWall(qint64 ms);
    // The instant as a QDateTime of this representation; local time gives the
    // system zone, a defined zone the offset it has then.
    QDateTime dateTime(qint64 ms);
    // False when the offset never changes (UTC, a fixed offset).
    bool varies() const { return m_varies; }

private:
    struct Era
    {
        qint64 fromMs;
        qint64 offsetMs;
    };

    struct DefinedZone;

    void ensure(qint64 lo, qint64 hi);
    void appendYear(int year);

    Qt::TimeSpec m_spec;
    QTimeZone m_zone;
    std::shared_ptr<DefinedZone> m_defined;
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
