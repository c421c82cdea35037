#pragma once

#include <QDateTime>
#include <QHash>
#include <QTimeZone>

// Times converted to one zone, each instant asked of the zone once: a
// range's rows start and end on a few hundred instants (quarter hours), and
// finding one converted before costs less than the zone's offset lookup.
class TimesInZone
{
public:
    explicit TimesInZone(const QTimeZone& zone) : m_zone(zone) { }

    const QTimeZone& zone() const { return m_zone; }
    // time.toTimeZone(zone()).
    QDateTime converted(const QDateTime& time);
    // EventExpansion::shownIn(time, zone()).
    QDateTime shown(const QDateTime& time);

private:
    QTimeZone m_zone;
    QHash<qint64, QDateTime> m_byInstant;
};
