#include "ical/IanaZoneChoice.h"

#include "model/TimeZones.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace {

constexpr qint64 kSecondsPerDay = 86400;
// No zone changes its offset more often than this within a year.
constexpr int kMaxChangesPerYear = 8;
// Zones of these regions are named after a place; Etc/, US/ and the old
// single names are not.
const QLatin1String kPlaceRegions[] = { QLatin1String("Africa/"), QLatin1String("America/"),
    QLatin1String("Antarctica/"), QLatin1String("Arctic/"), QLatin1String("Asia/"),
    QLatin1String("Atlantic/"), QLatin1String("Australia/"), QLatin1String("Europe/"),
    QLatin1String("Indian/"), QLatin1String("Pacific/") };

qint64 yearStart(int year)
{
    return QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
}

int zoneOffset(const QTimeZone& zone, qint64 utc)
{
    return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc, Qt::UTC));
}

struct Probe
{
    qint64 at;
    int offset;
};

// Instants where a zone with the definition's offsets must agree with it:
// midwinter and midsummer of each year first (most zones differ there
// already), then both sides of each change.
QList<Probe> probes(const VTimeZoneRules& rules, int firstYear, int lastYear)
{
    QList<Probe> out;
    for (int year = firstYear; year <= lastYear; ++year) {
        for (const qint64 t : { yearStart(year), yearStart(year) + 182 * kSecondsPerDay })
            out.append({ t, rules.offsetAt(t) });
    }
    for (const VTimeZoneRules::Change& change :
        rules.changes(yearStart(firstYear) - 1, yearStart(lastYear + 1) - 1)) {
        out.append({ change.at, change.offset });
        out.append({ change.at - 1, rules.offsetAt(change.at - 1) });
    }
    return out;
}

bool matches(const VTimeZoneRules& rules, const QTimeZone& zone, const QList<Probe>& probes,
    int firstYear, int lastYear)
{
    for (const Probe& probe : probes) {
        if (zoneOffset(zone, probe.at) != probe.offset)
            return false;
    }
    // The zone's own changes in those years must be the definition's too.
    for (int year = firstYear; year <= lastYear; ++year) {
        const qint64 to = yearStart(year + 1);
        QDateTime after = QDateTime::fromSecsSinceEpoch(yearStart(year) - 1, Qt::UTC);
        for (int k = 0; k < kMaxChangesPerYear; ++k) {
            const QTimeZone::OffsetData next = zone.nextTransition(after);
            if (!next.atUtc.isValid() || next.atUtc.toSecsSinceEpoch() >= to)
                break;
            const qint64 t = next.atUtc.toSecsSinceEpoch();
            if (zoneOffset(zone, t) != rules.offsetAt(t)
                || zoneOffset(zone, t - 1) != rules.offsetAt(t - 1))
                return false;
            after = next.atUtc;
        }
    }
    return true;
}

// The ids a definition names itself: its X-LIC-LOCATION, the TZID's last
// parts ("/vendor/2005_1/Europe/Berlin"), and the TZID with its first
// separator or its first change of case read as a slash ("Europe_Berlin",
// "US-Eastern", "IndianReunion").
QStringList namedIds(const QString& tzid, const QString& location)
{
    QStringList ids;
    if (!location.isEmpty())
        ids << location;
    const QStringList parts = tzid.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype n = std::min<qsizetype>(parts.size(), 3); n >= 1 && parts.size() > 1; --n)
        ids << parts.sliced(parts.size() - n).join(u'/');
    for (const QChar separator : { u'_', u'-', u' ' }) {
        const qsizetype at = tzid.indexOf(separator);
        if (at > 0)
            ids << tzid.left(at) + u'/' + tzid.mid(at + 1);
    }
    for (qsizetype i = 1; i + 1 < tzid.size(); ++i) {
        if (tzid[i].isUpper() && tzid[i - 1].isLower()) {
            ids << tzid.left(i) + u'/' + tzid.mid(i);
            break;
        }
    }
    return ids;
}

struct WindowsZone
{
    QString name; // lower case
    QString defaultId;
};

// Every Windows zone with its default zone, those that cover more places first.
const QList<WindowsZone>& windowsZones()
{
    static const QList<WindowsZone> zones = [] {
        QSet<QByteArray> names;
        // Qt lists "UTC", whose Windows zone it knows only as Etc/UTC's.
        for (const QByteArray& id :
            QTimeZone::availableTimeZoneIds() + QList<QByteArray> { "Etc/UTC" }) {
            if (const QByteArray name = QTimeZone::ianaIdToWindowsId(id); !name.isEmpty())
                names.insert(name);
        }
        QList<std::pair<qsizetype, QByteArray>> ranked;
        for (const QByteArray& name : std::as_const(names))
            ranked.append({ QTimeZone::windowsIdToIanaIds(name).size(), name });
        std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        QList<WindowsZone> out;
        for (const auto& entry : std::as_const(ranked)) {
            const QByteArray id = QTimeZone::windowsIdToDefaultIanaId(entry.second);
            if (!id.isEmpty())
                out.append(
                    { QString::fromLatin1(entry.second).toLower(), QString::fromLatin1(id) });
        }
        return out;
    }();
    return zones;
}

bool isWindowsDefault(const QString& id)
{
    const QList<WindowsZone>& zones = windowsZones();
    return std::any_of(
        zones.cbegin(), zones.cend(), [&id](const WindowsZone& z) { return z.defaultId == id; });
}

struct Place
{
    QString name; // lower case, words between blanks ("new york")
    QString id;
};

const QList<Place>& places()
{
    static const QList<Place> list = [] {
        QList<Place> out;
        for (const QByteArray& raw : QTimeZone::availableTimeZoneIds()) {
            const QString id = QString::fromLatin1(raw);
            if (std::none_of(std::begin(kPlaceRegions), std::end(kPlaceRegions),
                    [&id](QLatin1String region) { return id.startsWith(region); }))
                continue;
            out.append({ id.section(u'/', -1).replace(u'_', u' ').toLower(), id });
        }
        return out;
    }();
    return list;
}

// Where `name` stands in `text` as whole words, or -1.
qsizetype wordsAt(const QString& text, const QString& name)
{
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        const qsizetype end = at + name.size();
        if ((at == 0 || !text[at - 1].isLetter()) && (end == text.size() || !text[end].isLetter()))
            return at;
    }
    return -1;
}

// The zones of the places the TZID names: a Windows zone's default first,
// then in the order the text names them.
QStringList placeIds(const QString& text)
{
    struct Found
    {
        bool isDefault;
        qsizetype at;
        QString id;
    };
    QList<Found> found;
    for (const Place& place : places()) {
        if (const qsizetype at = wordsAt(text, place.name); at >= 0)
            found.append({ isWindowsDefault(place.id), at, place.id });
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.isDefault != b.isDefault ? a.isDefault : a.at < b.at;
    });
    QStringList ids;
    for (const Found& f : std::as_const(found))
        ids << f.id;
    return ids;
}

// The default zones of the Windows zones: those the TZID names first ("(UTC)
// Coordinated Universal Time" names "UTC"), the longer name first.
QStringList windowsIds(const QString& text)
{
    QList<const WindowsZone*> named;
    QStringList ids;
    for (const WindowsZone& zone : windowsZones()) {
        if (wordsAt(text, zone.name) >= 0)
            named.append(&zone);
        else
            ids << zone.defaultId;
    }
    std::stable_sort(named.begin(), named.end(),
        [](const WindowsZone* a, const WindowsZone* b) { return a->name.size() > b->name.size(); });
    QStringList first;
    for (const WindowsZone* zone : std::as_const(named))
        first << zone->defaultId;
    return first + ids;
}

} // namespace

namespace IanaZoneChoice {

QTimeZone choose(const VTimeZoneRules& rules, const QString& tzid, const QString& location,
    int firstYear, int lastYear)
{
    if (!rules.isValid() || lastYear < firstYear)
        return {};
    const QList<Probe> probed = probes(rules, firstYear, lastYear);
    QStringList candidates = namedIds(tzid, location);
    candidates << QString::fromLatin1(QTimeZone::windowsIdToDefaultIanaId(tzid.trimmed().toUtf8()));
    const QString text = tzid.toLower();
    candidates += placeIds(text);
    candidates += windowsIds(text);
    QSet<QString> tried;
    for (const QString& id : std::as_const(candidates)) {
        if (id.isEmpty() || tried.contains(id))
            continue;
        tried.insert(id);
        const QTimeZone zone = TimeZones::fromName(id);
        if (zone.isValid() && matches(rules, zone, probed, firstYear, lastYear))
            return zone;
    }
    const QTimeZone machine = TimeZones::system();
    if (machine.isValid() && matches(rules, machine, probed, firstYear, lastYear))
        return machine;
    return {};
}

} // namespace IanaZoneChoice
