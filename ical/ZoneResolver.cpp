#include "ical/ZoneResolver.h"

#include "ical/ICalLines.h"
#include "ical/ICalTime.h"
#include "ical/IanaZoneChoice.h"
#include "model/LogicalLines.h"
#include "model/TimeZones.h"
#include "model/VTimeZoneRules.h"

#include <QMutex>

namespace {

// Comparing a definition with the platform's zones costs up to a
// millisecond; a text gets this many comparisons, the rest of its
// definitions are read by their own rules.
constexpr int kMaxScansPerText = 32;
constexpr qsizetype kMaxCachedDefinitions = 256;
// A definition is stored with every event that uses it: a larger one is
// no zone (the full history of any real zone is far smaller).
constexpr qsizetype kMaxDefinitionSize = 65536;

// Definitions recur in every resource a server sends: the platform zone each
// stands for is remembered for the session.
QTimeZone cachedChoice(const QString& block, const VTimeZoneRules& rules, const QString& tzid,
    const QString& location, ZoneResolver::Years years)
{
    static QMutex mutex;
    static QHash<QString, QByteArray> found;
    const QString key = QStringLiteral("%1 %2\n").arg(years.first).arg(years.last) + block;
    {
        const QMutexLocker lock(&mutex);
        const auto it = found.constFind(key);
        if (it != found.constEnd())
            return it->isEmpty() ? QTimeZone() : TimeZones::fromName(QString::fromLatin1(*it));
    }
    const QTimeZone zone = IanaZoneChoice::choose(rules, tzid, location, years.first, years.last);
    const QMutexLocker lock(&mutex);
    if (found.size() >= kMaxCachedDefinitions)
        found.clear();
    found.insert(key, zone.isValid() ? zone.id() : QByteArray());
    return zone;
}

// A reference time of no consequence: a clock only takes its representation.
QDateTime clockSample(const QTimeZone& zone)
{
    return QDateTime(QDate(2000, 1, 1), QTime(12, 0), zone);
}

} // namespace

void ZoneResolver::addDefinition(const QString& block)
{
    if (block.size() > kMaxDefinitionSize)
        return;
    LogicalLines lines(block);
    QStringView line;
    QString name;
    QString location;
    while (lines.next(line)) {
        const ICalLines::Property p = ICalLines::splitProperty(line);
        // The observances hold no TZID of the zone.
        if (p.is(QLatin1String("BEGIN"))
            && p.value.compare(QLatin1String("VTIMEZONE"), Qt::CaseInsensitive) != 0)
            break;
        if (p.is(QLatin1String("TZID")))
            name = ICalLines::decodeText(ICalLines::unquoted(p.value));
        else if (p.is(QLatin1String("X-LIC-LOCATION")))
            location = p.value.trimmed().toString();
    }
    if (name.isEmpty() || m_definitions.contains(name))
        return;
    m_definitions.insert(name, { block, location });
    if (m_undefined.remove(name)) {
        m_late.insert(name);
        m_zones.remove(name);
        m_hasLast = false;
    }
}

const QString* ZoneResolver::definition(QStringView tzid) const
{
    const auto it = m_definitions.constFind(ICalLines::unquoted(tzid).toString());
    return it == m_definitions.constEnd() ? nullptr : &it->block;
}

QString ZoneResolver::name(QStringView name) const
{
    if (m_hasLast && name == m_lastName)
        return m_lastName;
    return name.toString();
}

const ZoneResolver::Zone& ZoneResolver::resolve(QStringView tzid, Years years)
{
    const QStringView name = ICalLines::unquoted(tzid);
    if (m_hasLast && name == m_lastName && (!m_lastZone.defined || years == m_lastYears))
        return m_lastZone;
    QString key = name.toString();
    auto it = m_zones.constFind(key);
    // What a definition stands for depends on the years of its use.
    if (it == m_zones.constEnd() && m_definitions.contains(key)
        && !TimeZones::fromName(key).isValid()) {
        key += QStringLiteral("\n%1 %2").arg(years.first).arg(years.last);
        it = m_zones.constFind(key);
    }
    if (it == m_zones.constEnd())
        it = m_zones.insert(key, resolveName(name.toString(), years));
    m_lastName = name.toString();
    m_lastYears = years;
    m_lastZone = *it;
    m_hasLast = true;
    return m_lastZone;
}

ZoneResolver::Zone ZoneResolver::resolveName(const QString& name, Years years)
{
    Zone z;
    z.id = name;
    const auto useZone = [&z](const QTimeZone& zone) {
        z.zone = zone;
        z.id = QString::fromLatin1(zone.id());
        z.clock = std::make_shared<WallClock>(clockSample(zone));
        return z;
    };
    if (const QTimeZone zone = TimeZones::fromName(name); zone.isValid())
        return useZone(zone);
    const auto definition = m_definitions.constFind(name);
    if (definition == m_definitions.constEnd()) {
        m_undefined.insert(name);
        return z;
    }
    const VTimeZoneRules rules = VTimeZoneRules::fromBlock(definition->block);
    if (!rules.isValid())
        return z;
    if (m_scans < kMaxScansPerText) {
        ++m_scans;
        const QTimeZone zone
            = cachedChoice(definition->block, rules, name, definition->location, years);
        if (zone.isValid())
            return useZone(zone);
    }
    z.id = definition->block;
    z.defined = true;
    z.clock = std::make_shared<WallClock>(clockSample(QTimeZone::utc()), z.id);
    return z;
}

QDateTime ZoneResolver::dateTime(
    QStringView value, std::optional<QStringView> tzid, Years years, bool& dateOnly)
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
        if (const Zone& z = resolve(*tzid, years); z.clock) {
            const qint64 wall = WallClock::wallOf(QDateTime(v.date, v.time, Qt::UTC));
            return z.clock->dateTime(z.clock->toInstant(wall));
        }
    }
    return ICalTime::localTime(v.date, v.time);
}
