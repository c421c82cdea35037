#include "ical/ZoneResolver.h"

#include "ical/ICalLines.h"
#include "ical/ICalTime.h"
#include "ical/LogicalLines.h"
#include "model/Clock.h"
#include "model/TimeZones.h"

#include <QMutex>

#include <algorithm>

namespace {

// Comparing a definition with every platform zone costs about a millisecond;
// a text gets this many comparisons, the rest of its definitions are read by
// their own rules.
constexpr int kMaxScansPerText = 32;
constexpr qsizetype kMaxCachedDefinitions = 256;

// Definitions recur in every resource a server sends: their platform zone is
// remembered for the session.
QTimeZone cachedEquivalent(
    const QString& block, const VTimeZoneRules& rules, const QList<int>& years)
{
    static QMutex mutex;
    static QHash<QString, QByteArray> found;
    QString key = block;
    for (int year : years)
        key += u' ' + QString::number(year);
    {
        const QMutexLocker lock(&mutex);
        const auto it = found.constFind(key);
        if (it != found.constEnd())
            return it->isEmpty() ? QTimeZone() : TimeZones::fromName(QString::fromLatin1(*it));
    }
    const QTimeZone zone = rules.equivalentZone(years, rules.nameHints());
    const QMutexLocker lock(&mutex);
    if (found.size() >= kMaxCachedDefinitions)
        found.clear();
    found.insert(key, zone.isValid() ? zone.id() : QByteArray());
    return zone;
}

QList<int> probeYears(int year)
{
    const int thisYear = Clock::now().date().year();
    QList<int> years { year, year + 1, thisYear, thisYear + 1 };
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    return years;
}

} // namespace

void ZoneResolver::addDefinition(const QString& block)
{
    LogicalLines lines(block);
    QStringView line;
    QString name;
    while (lines.next(line)) {
        const ICalLines::Property p = ICalLines::splitProperty(line);
        // The observances hold no TZID of the zone.
        if (p.is(QLatin1String("BEGIN"))
            && p.value.compare(QLatin1String("VTIMEZONE"), Qt::CaseInsensitive) != 0)
            break;
        if (p.is(QLatin1String("TZID"))) {
            name = ICalLines::unquoted(p.value).toString();
            break;
        }
    }
    if (name.isEmpty() || m_definitions.contains(name))
        return;
    m_definitions.insert(name, block);
    if (m_undefined.remove(name)) {
        m_late.insert(name);
        m_zones.remove(name);
        m_hasLast = false;
    }
}

const QString* ZoneResolver::definition(QStringView tzid) const
{
    const auto it = m_definitions.constFind(ICalLines::unquoted(tzid).toString());
    return it == m_definitions.constEnd() ? nullptr : &*it;
}

QString ZoneResolver::name(QStringView name) const
{
    if (m_hasLast && name == m_lastName)
        return m_lastName;
    return name.toString();
}

const ZoneResolver::Zone& ZoneResolver::resolve(QStringView tzid, int year)
{
    const QStringView name = ICalLines::unquoted(tzid);
    if (m_hasLast && name == m_lastName)
        return m_lastZone;
    const QString key = name.toString();
    auto it = m_zones.constFind(key);
    if (it == m_zones.constEnd())
        it = m_zones.insert(key, resolveName(key, year));
    m_lastName = key;
    m_lastZone = *it;
    m_hasLast = true;
    return m_lastZone;
}

ZoneResolver::Zone ZoneResolver::resolveName(const QString& name, int year)
{
    Zone z;
    z.id = name;
    if (const QTimeZone zone = TimeZones::fromName(name); zone.isValid()) {
        z.zone = zone;
        z.id = QString::fromLatin1(zone.id());
        return z;
    }
    const auto definition = m_definitions.constFind(name);
    if (definition == m_definitions.constEnd()) {
        m_undefined.insert(name);
        return z;
    }
    auto rules = std::make_shared<VTimeZoneRules>(VTimeZoneRules::fromBlock(*definition));
    if (!rules->isValid())
        return z;
    if (m_scans < kMaxScansPerText) {
        ++m_scans;
        // A zone that agrees now and in the year of use, else in that year alone.
        QTimeZone zone = cachedEquivalent(*definition, *rules, probeYears(year));
        if (!zone.isValid())
            zone = cachedEquivalent(*definition, *rules, { year });
        if (zone.isValid()) {
            z.zone = zone;
            z.id = QString::fromLatin1(zone.id());
            return z;
        }
    }
    z.rules = std::move(rules);
    return z;
}

QDateTime ZoneResolver::zonedTime(const QTimeZone& zone, QDate date, QTime time)
{
    auto clock = m_clocks.find(zone.id());
    if (clock == m_clocks.end())
        clock = m_clocks.insert(zone.id(), WallClock(QDateTime(date, QTime(12, 0), zone)));
    const qint64 wall = WallClock::wallOf(QDateTime(date, time, Qt::UTC));
    return clock->dateTime(clock->toInstant(wall));
}

QDateTime ZoneResolver::dateTime(QStringView value, std::optional<QStringView> tzid, bool& dateOnly)
{
    dateOnly = value.size() == 8 && !value.contains(u'T');
    const ICalTime::Value v = ICalTime::readValue(value);
    switch (v.form) {
    case ICalTime::Value::Invalid:
        return {};
    case ICalTime::Value::Date:
        return QDateTime(v.date, QTime(0, 0), Qt::LocalTime);
    case ICalTime::Value::Utc:
        return QDateTime(v.date, v.time, Qt::UTC);
    case ICalTime::Value::Floating:
        break;
    }
    if (tzid && !tzid->isEmpty()) {
        const Zone& z = resolve(*tzid, v.date.year());
        if (z.zone.isValid())
            return zonedTime(z.zone, v.date, v.time);
        if (z.rules) {
            const qint64 wall = QDateTime(v.date, v.time, Qt::UTC).toSecsSinceEpoch();
            const qint64 utc = z.rules->toUtc(wall);
            return QDateTime::fromSecsSinceEpoch(utc, Qt::OffsetFromUTC, z.rules->offsetAt(utc));
        }
    }
    return ICalTime::localTime(v.date, v.time);
}
