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
// A zone's offsets are kept for at most this long a span of years.
constexpr qint64 kMaxLoadedDays = 100 * 366;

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

int ZoneResolver::offsetAt(const QTimeZone& zone, Offsets& offsets, qint64 utc)
{
    if (utc < offsets.from || utc >= offsets.to) {
        // The years around the time, joined to those loaded before unless
        // that makes too long a span.
        const int year = QDateTime::fromSecsSinceEpoch(utc, Qt::UTC).date().year();
        QDateTime from(QDate(year - 1, 1, 1), QTime(0, 0), Qt::UTC);
        QDateTime to(QDate(year + 2, 1, 1), QTime(0, 0), Qt::UTC);
        if (offsets.to > offsets.from) {
            const QDateTime loadedFrom = QDateTime::fromSecsSinceEpoch(offsets.from, Qt::UTC);
            const QDateTime loadedTo = QDateTime::fromSecsSinceEpoch(offsets.to, Qt::UTC);
            const QDateTime joinedFrom = std::min(from, loadedFrom);
            const QDateTime joinedTo = std::max(to, loadedTo);
            if (joinedFrom.daysTo(joinedTo) <= kMaxLoadedDays) {
                from = joinedFrom;
                to = joinedTo;
            }
        }
        offsets.changes.clear();
        offsets.before = zone.offsetFromUtc(from);
        offsets.from = from.toSecsSinceEpoch();
        offsets.to = to.toSecsSinceEpoch();
        if (zone.hasTransitions()) {
            // Qt 6.4 lists no change past the zone file's last listed one when
            // asked from before it: ask again from after the last it gave.
            QDateTime next = from;
            while (next < to) {
                const QTimeZone::OffsetDataList list = zone.transitions(next, to);
                for (const QTimeZone::OffsetData& d : list)
                    offsets.changes.append({ d.atUtc.toSecsSinceEpoch(), d.offsetFromUtc });
                if (list.isEmpty())
                    break;
                next = list.last().atUtc.addSecs(1);
            }
        }
    }
    const auto it = std::upper_bound(offsets.changes.cbegin(), offsets.changes.cend(), utc,
        [](qint64 t, const std::pair<qint64, int>& change) { return t < change.first; });
    return it == offsets.changes.cbegin() ? offsets.before : std::prev(it)->second;
}

QDateTime ZoneResolver::zonedTime(const QTimeZone& zone, QDate date, QTime time)
{
    Offsets& offsets = m_offsets[zone.id()];
    const qint64 wall = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    const qint64 utc = TimeZones::instantOfWallClock(
        wall, [&](qint64 t) { return qint64(offsetAt(zone, offsets, t)); });
    return QDateTime::fromSecsSinceEpoch(utc, zone);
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
