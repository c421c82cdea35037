#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <memory>

class WallClock;

// How an event's times are written: with the TZID of a platform zone or of a
// zone known by its definition (the VTIMEZONE kept in `timezone`), as
// floating local times, or in UTC.
class WrittenZone
{
public:
    // UTC, and a time without zone in `start`'s own representation.
    explicit WrittenZone(const QDateTime& start = QDateTime());
    static WrittenZone platform(const QTimeZone& zone, const QDateTime& start);
    // Invalid (UTC) when the definition has no usable TZID or offsets.
    static WrittenZone defined(const QString& definition, const QDateTime& start);
    static WrittenZone floatingTime(const QDateTime& start);

    const QTimeZone& zone() const { return m_zone; }
    // The VTIMEZONE of a zone known by its definition, else empty.
    const QString& definition() const { return m_definition; }
    bool isFloating() const { return m_floating; }
    bool hasTzid() const { return m_zone.isValid() || !m_definition.isEmpty(); }

    // ";TZID=..." for a zone with a TZID, else empty.
    QString tzidParameter() const;
    // The wall-clock reading of `t` in the zone ("yyyyMMddTHHmmss"), with
    // "Z" in UTC.
    QString value(const QDateTime& t) const;
    // The instant of a wall-clock time of the zone; without zone in the
    // start's own time representation.
    QDateTime at(QDate date, QTime time) const;

private:
    QDateTime m_start;
    QTimeZone m_zone;
    QString m_definition;
    QString m_tzid;
    bool m_floating = false;
    std::shared_ptr<WallClock> m_clock;
};
