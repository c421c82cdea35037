/*
 * Puts times into the representation that another time of the same event has. A stored zone
 * definition is tried first; without one, the time spec of `like` chooses between UTC, fixed
 * offset, zone and local time.
 */
#include "model/EventZone.h"

#include "model/TimeZones.h"
#include "model/WallClock.h"

#include <QTimeZone>

namespace EventZone {

QDateTime represented(const QDateTime& time, const QDateTime& like, const QString& timezone)
{
    if (TimeZones::isDefinition(timezone) && time.isValid())
        return WallClock(like, timezone).dateTime(WallClock::instantOf(time));
    switch (like.timeSpec()) {
    case Qt::UTC:
        return time.toUTC();
    case Qt::OffsetFromUTC:
        return time.toOffsetFromUtc(like.offsetFromUtc());
    case Qt::TimeZone:
        return time.toTimeZone(like.timeZone());
    case Qt::LocalTime:
        break;
    }
    return time.toLocalTime();
}

QDateTime atWallTime(QDate date, QTime time, const QDateTime& like, const QString& timezone)
{
    if (TimeZones::isDefinition(timezone) && date.isValid() && time.isValid()) {
        WallClock clock(like, timezone);
        // UTC serves here as a plain carrier: it has no clock change, so the date and time reach
        // the zone's rules unaltered.
        return clock.dateTime(clock.toInstant(WallClock::wallOf(QDateTime(date, time, Qt::UTC))));
    }
    switch (like.timeSpec()) {
    case Qt::OffsetFromUTC:
        return QDateTime(date, time, Qt::OffsetFromUTC, like.offsetFromUtc());
    case Qt::TimeZone:
        return QDateTime(date, time, like.timeZone());
    case Qt::UTC:
    case Qt::LocalTime:
        break;
    }
    // UTC and local time need nothing besides the spec; an offset or a zone had to be passed along
    // above.
    return QDateTime(date, time, like.timeSpec());
}

} // namespace EventZone
