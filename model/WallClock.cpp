#include "model/WallClock.h"

#include "model/TimeArithmetic.h"
#include "model/TimeZones.h"
#include "model/VTimeZoneRules.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {

using namespace TimeArithmetic;

// Bounds the caches however many years and definitions are asked for.
constexpr qsizetype kMaxCachedYears = 4096;
constexpr qsizetype kMaxCachedDefinitions = 256;

QDateTime utc(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// UTC years as QDate numbers them (there is no year 0).
int yearOf(qint64 ms)
{
    return QDate::fromJulianDay(floorDiv(ms, kMsPerDay) + kUnixEpochJd).year();
}

int nextYear(int year)
{
    return year == -1 ? 1 : year + 1;
}

qint64 yearStartMs(int year)
{
    qint64 ms;
    if (__builtin_mul_overflow(QDate(year, 1, 1).toJulianDay() - kUnixEpochJd, kMsPerDay, &ms))
        return year > 0 ? kMaxMs : kMinMs;
    return ms;
}

qint64 yearEndMs(int year)
{
    const qint64 next = yearStartMs(nextYear(year));
    return next == kMaxMs ? kMaxMs : next - 1;
}

// The offset a zone has at the start of a UTC year and its changes in that year.
struct ZoneYear
{
    qint64 startOffsetMs = 0;
    QVarLengthArray<std::pair<qint64, qint64>, 4> changes; // instant, new offset
};

ZoneYear loadYear(const QTimeZone& zone, int year)
{
    ZoneYear loaded;
    const qint64 from = yearStartMs(year);
    const qint64 to = yearEndMs(year);
    loaded.startOffsetMs = qint64(zone.offsetFromUtc(utc(from))) * 1000;
    qint64 offset = loaded.startOffsetMs;
    qint64 askFrom = from;
    for (;;) {
        const QTimeZone::OffsetDataList changes = zone.transitions(utc(askFrom), utc(to));
        if (changes.isEmpty())
            break;
        for (const QTimeZone::OffsetData& change : changes) {
            const qint64 at = change.atUtc.toMSecsSinceEpoch();
            const qint64 changed = qint64(change.offsetFromUtc) * 1000;
            if (at > from && at <= to && changed != offset) {
                loaded.changes.append({ at, changed });
                offset = changed;
            }
        }
        // Asked from before the zone file's last listed change, Qt 6.4 leaves
        // out the changes its rule makes after it (2038 on): ask again from there.
        const qint64 last = changes.last().atUtc.toMSecsSinceEpoch();
        if (last >= to || last < askFrom)
            break;
        askFrom = last + 1;
    }
    return loaded;
}

// A view's series ask the same zones for the same years on every reload.
const ZoneYear& zoneYear(const QTimeZone& zone, const QByteArray& id, int year)
{
    thread_local QHash<std::pair<QByteArray, int>, ZoneYear> cache;
    const std::pair<QByteArray, int> key(id, year);
    const auto found = cache.constFind(key);
    if (found != cache.cend())
        return *found;
    if (cache.size() >= kMaxCachedYears)
        cache.clear();
    return *cache.insert(key, loadYear(zone, year));
}

} // namespace

// A zone known by its definition, with the years asked of it so far.
struct WallClock::DefinedZone
{
    VTimeZoneRules rules;
    QHash<int, ZoneYear> years;

    const ZoneYear& year(int year)
    {
        const auto found = years.constFind(year);
        if (found != years.cend())
            return *found;
        if (years.size() >= kMaxCachedYears)
            years.clear();
        ZoneYear loaded;
        const qint64 from = yearStartMs(year) / 1000;
        const qint64 to = yearEndMs(year) / 1000;
        loaded.startOffsetMs = qint64(rules.offsetAt(from)) * 1000;
        for (const VTimeZoneRules::Change& change : rules.changes(from, to))
            loaded.changes.append({ change.at * 1000, qint64(change.offset) * 1000 });
        return *years.insert(year, loaded);
    }
};

WallClock::WallClock(const QDateTime& like, const QString& timezone) : WallClock(like)
{
    if (!TimeZones::isDefinition(timezone))
        return;
    // The series of a view share a few definitions: each thread reads each once.
    thread_local QHash<QString, std::shared_ptr<DefinedZone>> defined;
    auto found = defined.constFind(timezone);
    if (found == defined.cend()) {
        if (defined.size() >= kMaxCachedDefinitions)
            defined.clear();
        auto zone = std::make_shared<DefinedZone>();
        zone->rules = VTimeZoneRules::fromBlock(timezone);
        found = defined.insert(timezone, zone->rules.isValid() ? zone : nullptr);
    }
    if (!*found)
        return;
    m_defined = *found;
    m_spec = Qt::OffsetFromUTC;
    m_zone = QTimeZone();
    m_zoneId.clear();
    m_varies = m_defined->rules.varies();
    m_fixedOffsetMs = m_varies ? 0 : qint64(m_defined->rules.offsetAt(0)) * 1000;
}

WallClock::WallClock(const QDateTime& like) : m_spec(like.timeSpec())
{
    switch (m_spec) {
    case Qt::TimeZone:
        m_zone = like.timeZone();
        break;
    case Qt::LocalTime:
        // Resolved once: the C library would re-read the zone file on every conversion.
        m_zone = TimeZones::system();
        break;
    case Qt::OffsetFromUTC:
        m_fixedOffsetMs = qint64(like.offsetFromUtc()) * 1000;
        break;
    case Qt::UTC:
        break;
    }
    if (!m_zone.isValid())
        return;
    m_varies = m_zone.hasTransitions();
    if (m_varies)
        m_zoneId = m_zone.id();
    else
        m_fixedOffsetMs = qint64(m_zone.offsetFromUtc(utc(0))) * 1000;
}

qint64 WallClock::wallOf(const QDateTime& time)
{
    return (time.date().toJulianDay() - kUnixEpochJd) * kMsPerDay
        + time.time().msecsSinceStartOfDay();
}

qint64 WallClock::instantOf(const QDateTime& time)
{
    if (time.timeSpec() != Qt::LocalTime)
        return time.toMSecsSinceEpoch();
    WallClock clock(time);
    return clock.toInstant(wallOf(time));
}

qint64 WallClock::toInstant(qint64 wall)
{
    if (!m_varies)
        return saturatingSub(wall, m_fixedOffsetMs);
    ensure(saturatingSub(wall, kOffsetMarginMs), saturatingAdd(wall, kOffsetMarginMs));
    if (wall < m_lastWall || m_cursor >= m_eras.size())
        m_cursor = 0;
    m_lastWall = wall;
    for (qsizetype i = m_cursor; i < m_eras.size(); ++i) {
        const qint64 ms = saturatingSub(wall, m_eras[i].offsetMs);
        if (ms < m_eras[i].fromMs && i > 0) {
            // Skipped by the change into era i.
            m_cursor = i - 1;
            return saturatingSub(wall, m_eras[i - 1].offsetMs);
        }
        if (i + 1 == m_eras.size() || ms < m_eras[i + 1].fromMs) {
            m_cursor = i;
            return ms;
        }
    }
    return saturatingSub(wall, m_eras.last().offsetMs);
}

qint64 WallClock::toWall(qint64 ms)
{
    if (!m_varies)
        return saturatingAdd(ms, m_fixedOffsetMs);
    ensure(ms, ms);
    const auto era = std::upper_bound(m_eras.cbegin(), m_eras.cend(), ms,
        [](qint64 value, const Era& e) { return value < e.fromMs; });
    return saturatingAdd(ms, std::prev(era)->offsetMs);
}

QDateTime WallClock::dateTime(qint64 ms)
{
    if (m_defined)
        return QDateTime::fromMSecsSinceEpoch(
            ms, Qt::OffsetFromUTC, int(saturatingSub(toWall(ms), ms) / 1000));
    switch (m_spec) {
    case Qt::UTC:
        break;
    case Qt::OffsetFromUTC:
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, int(m_fixedOffsetMs / 1000));
    case Qt::LocalTime:
    case Qt::TimeZone:
        return QDateTime::fromMSecsSinceEpoch(ms, m_zone);
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// Makes the offsets of every instant in [lo, hi] known, a whole UTC year at a
// time; after a jump the years in between are never loaded.
void WallClock::ensure(qint64 lo, qint64 hi)
{
    if (lo < m_loadedFromMs || lo > m_loadedToMs) {
        m_eras.clear();
        m_cursor = 0;
        m_lastYear = yearOf(lo);
        m_eras.append({ kMinMs, zoneYear(m_zone, m_zoneId, m_lastYear).startOffsetMs });
        appendYear(m_lastYear);
        m_loadedFromMs = yearStartMs(m_lastYear);
        m_loadedToMs = yearEndMs(m_lastYear);
    }
    while (hi > m_loadedToMs && m_loadedToMs < kMaxMs) {
        m_lastYear = nextYear(m_lastYear);
        appendYear(m_lastYear);
        m_loadedToMs = yearEndMs(m_lastYear);
    }
}

void WallClock::appendYear(int year)
{
    const ZoneYear& loaded = m_defined ? m_defined->year(year) : zoneYear(m_zone, m_zoneId, year);
    if (loaded.startOffsetMs != m_eras.last().offsetMs)
        m_eras.append({ yearStartMs(year), loaded.startOffsetMs });
    for (const auto& [at, offset] : loaded.changes) {
        if (offset != m_eras.last().offsetMs)
            m_eras.append({ at, offset });
    }
}
