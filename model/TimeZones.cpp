#include "model/TimeZones.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <cstdlib>

namespace {

const QLatin1String kZoneFolder("/usr/share/zoneinfo/");
constexpr qsizetype kMaxIdLength = 128;
// Names met once are kept only up to this many; a hostile file with thousands
// of distinct names must not grow the cache for the rest of the session.
constexpr qsizetype kMaxCachedNames = 4096;

bool isPathUnit(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')
        || c == u'_' || c == u'+' || c == u'-';
}

bool isPlainZonePath(QStringView id)
{
    if (id.isEmpty() || id.size() > kMaxIdLength)
        return false;
    for (const QStringView part : id.tokenize(u'/')) {
        if (part.isEmpty() || part.front() == u'.')
            return false;
        for (const QChar c : part) {
            if (!isPathUnit(c.unicode()))
                return false;
        }
    }
    return true;
}

// A regular file (after links) that starts with the TZif magic.
bool isZoneFile(const QString& id)
{
    const QString path = kZoneFolder + id;
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(4) == "TZif";
}

class ZoneRegistry
{
public:
    static ZoneRegistry& instance()
    {
        static ZoneRegistry registry;
        return registry;
    }

    bool isTrusted(const QString& id)
    {
        if (id.isEmpty() || id.size() > kMaxIdLength)
            return false;
        const QMutexLocker lock(&m_mutex);
        return lookup(id).trusted;
    }

    QTimeZone zone(const QString& name)
    {
        if (name.isEmpty() || name.size() > kMaxIdLength)
            return {};
        const QMutexLocker lock(&m_mutex);
        return lookup(name).zone;
    }

    // Resolved again only when TZ changes: the zone a process is given
    // through it can change while it runs, and the C library's local time
    // follows it.
    QTimeZone system()
    {
        const char* tz = std::getenv("TZ");
        const QMutexLocker lock(&m_mutex);
        if (!m_systemResolved || (tz != nullptr) != m_systemTzSet || (tz && m_systemTz != tz)) {
            m_system = QTimeZone::systemTimeZone();
            m_systemResolved = true;
            m_systemTzSet = tz != nullptr;
            m_systemTz = tz ? QByteArray(tz) : QByteArray();
        }
        return m_system;
    }

private:
    struct Entry
    {
        bool trusted = false;
        QTimeZone zone;
    };

    ZoneRegistry()
    {
        const QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
        for (const QByteArray& id : ids)
            m_listed.insert(QString::fromLatin1(id));
    }

    const Entry& lookup(const QString& key)
    {
        auto it = m_entries.constFind(key);
        if (it != m_entries.constEnd())
            return *it;
        if (m_entries.size() >= kMaxCachedNames)
            m_entries.clear();
        Entry entry;
        entry.trusted = isTrustedName(key);
        if (entry.trusted) {
            entry.zone = QTimeZone(key.toLatin1());
        } else {
            // Only Qt's own table is consulted; the id it gives passes the same
            // rule (CLDR still names some zones by their old ids: Asia/Calcutta).
            const QByteArray ianaId = QTimeZone::windowsIdToDefaultIanaId(key.toUtf8());
            if (!ianaId.isEmpty() && isTrustedName(QString::fromLatin1(ianaId)))
                entry.zone = QTimeZone(ianaId);
        }
        return *m_entries.insert(key, entry);
    }

    bool isTrustedName(const QString& id) const
    {
        return m_listed.contains(id) || (isPlainZonePath(id) && isZoneFile(id));
    }

    QMutex m_mutex;
    QSet<QString> m_listed;
    QHash<QString, Entry> m_entries;
    QTimeZone m_system;
    bool m_systemResolved = false;
    bool m_systemTzSet = false;
    QByteArray m_systemTz;
};

} // namespace

namespace TimeZones {

bool isTrustedId(const QString& id)
{
    return ZoneRegistry::instance().isTrusted(id);
}

QTimeZone fromName(const QString& name)
{
    return ZoneRegistry::instance().zone(name);
}

bool isDefinition(QStringView timezone)
{
    return timezone.startsWith(QLatin1String("BEGIN:VTIMEZONE"), Qt::CaseInsensitive);
}

QTimeZone system()
{
    return ZoneRegistry::instance().system();
}

QDateTime fromWallClock(QDate date, QTime time, const QTimeZone& zone)
{
    if (!date.isValid() || !time.isValid() || !zone.isValid())
        return {};
    const qint64 wall = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    const qint64 instant = instantOfWallClock(wall, [&zone](qint64 secs) {
        return qint64(zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(secs, Qt::UTC)));
    });
    return QDateTime::fromSecsSinceEpoch(instant, zone).addMSecs(time.msec());
}

} // namespace TimeZones
