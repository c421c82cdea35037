/*
 * Turns instants into the text of iCalendar times, and wall-clock times back into instants, for
 * one chosen way of writing. The factories set at most one of m_zone, m_clock and m_floating, and
 * value() and at() test them in the same order, so both directions follow the same zone. With none
 * of them set, value() writes UTC while at() reads the time in the representation of m_start.
 */
#include "ical/WrittenZone.h"

#include "ical/ICalLines.h"
#include "ical/ICalTime.h"
#include "model/LogicalLines.h"
#include "model/TimeZones.h"
#include "model/VTimeZoneRules.h"
#include "model/WallClock.h"

namespace {

// The TZID of a VTIMEZONE block, its escapes resolved.
QString tzidOf(const QString& block)
{
    LogicalLines lines(block);
    QStringView line;
    while (lines.next(line)) {
        const ICalLines::Property p = ICalLines::splitProperty(line);
        if (p.is(QLatin1String("TZID")))
            return ICalLines::decodeText(ICalLines::unquoted(p.value));
        // The block's own BEGIN:VTIMEZONE passes; a nested one, such as BEGIN:STANDARD, ends the
        // search, so only a TZID ahead of the observances counts.
        if (p.is(QLatin1String("BEGIN"))
            && p.value.compare(QLatin1String("VTIMEZONE"), Qt::CaseInsensitive) != 0)
            break;
    }
    return {};
}

// A parameter value must be quoted when it holds these, or blanks at its ends.
bool needsQuotes(const QString& value)
{
    return value.contains(u':') || value.contains(u';') || value.contains(u',')
        || value.trimmed().size() != value.size();
}

} // namespace

WrittenZone::WrittenZone(const QDateTime& start) : m_start(start)
{ }

WrittenZone WrittenZone::platform(const QTimeZone& zone, const QDateTime& start)
{
    WrittenZone z(start);
    z.m_zone = zone;
    z.m_tzid = QString::fromLatin1(zone.id());
    return z;
}

WrittenZone WrittenZone::defined(const QString& definition, const QDateTime& start)
{
    WrittenZone z(start);
    const QString tzid = tzidOf(definition);
    // A TZID that no parameter can hold would name no zone when read.
    if (tzid.isEmpty() || tzid.contains(u'"') || tzid.contains(u'\r') || tzid.contains(u'\n')
        || !VTimeZoneRules::fromBlock(definition).isValid())
        return z;
    // Definition, name and clock are set together, after all checks: hasTzid() looks at the
    // definition, value() and at() at the clock.
    z.m_definition = definition;
    z.m_tzid = tzid;
    z.m_clock = std::make_shared<WallClock>(
        QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC), definition);
    return z;
}

WrittenZone WrittenZone::floatingTime(const QDateTime& start)
{
    WrittenZone z(start);
    z.m_floating = true;
    return z;
}

QString WrittenZone::tzidParameter() const
{
    if (!hasTzid())
        return {};
    return QLatin1String(";TZID=")
        + (needsQuotes(m_tzid) ? ICalLines::quotedParameter(m_tzid) : m_tzid);
}

QString WrittenZone::value(const QDateTime& t) const
{
    if (m_zone.isValid())
        return ICalTime::formatWall(t.toTimeZone(m_zone));
    if (m_clock) {
        // The wall reading is held as if it were UTC, so formatting it in UTC shifts nothing:
        // 12:00Z in a zone at +01:00 becomes a wall time of 13:00.
        const qint64 wall = m_clock->toWall(WallClock::instantOf(t));
        return ICalTime::formatWall(QDateTime::fromMSecsSinceEpoch(wall, Qt::UTC));
    }
    if (m_floating)
        return ICalTime::formatWall(t.toLocalTime());
    return ICalTime::formatUtc(t);
}

QDateTime WrittenZone::at(QDate date, QTime time) const
{
    if (m_zone.isValid())
        return TimeZones::fromWallClock(date, time, m_zone);
    // UTC only carries the date and time fields here; toInstant() applies the zone's offset.
    if (m_clock)
        return m_clock->dateTime(
            m_clock->toInstant(WallClock::wallOf(QDateTime(date, time, Qt::UTC))));
    if (m_floating)
        return ICalTime::localTime(date, time);
    // A default-constructed start has the spec LocalTime and so ends in the local reading below.
    switch (m_start.timeSpec()) {
    case Qt::UTC:
        return QDateTime(date, time, Qt::UTC);
    case Qt::OffsetFromUTC:
        return QDateTime(date, time, Qt::OffsetFromUTC, m_start.offsetFromUtc());
    case Qt::TimeZone:
        return TimeZones::fromWallClock(date, time, m_start.timeZone());
    case Qt::LocalTime:
        break;
    }
    return ICalTime::localTime(date, time);
}
