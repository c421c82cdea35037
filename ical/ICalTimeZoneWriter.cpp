#include "ical/ICalTimeZoneWriter.h"

#include "ical/ICalLines.h"
#include "ical/ICalTime.h"
#include "model/Clock.h"
#include "model/LogicalLines.h"
#include "model/TimeZones.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

namespace {

using ICalLines::kCrlf;

// Qt 6.4 lists no change past the zone file's last listed one (in 2037) when
// asked from before it: changes are taken up to here, where every zone with a
// yearly rule has long settled on it.
const QDateTime kListedUntil(QDate(2037, 1, 1), QTime(0, 0), Qt::UTC);
// Years of changes that make a yearly rule.
constexpr int kMinRuleYears = 2;
// A rule still in force changed the clock within this time before the end of the list.
constexpr qint64 kRuleLapseSeconds = 400 * 86400;

// Where the list of changes taken from `from` ends.
QDateTime until(const QDateTime& from)
{
    return from < kListedUntil.addYears(-1) ? kListedUntil : from.addYears(3);
}

struct Change
{
    qint64 at = 0;
    int from = 0;
    int to = 0;
    bool daylight = false;
    QString name;

    QDateTime wall() const { return QDateTime::fromSecsSinceEpoch(at + from, Qt::UTC); }
};

// The change in force at `from` and every later one, leaving out those that
// only rename the offset.
QList<Change> changesFrom(const QTimeZone& zone, const QDateTime& from)
{
    QList<QTimeZone::OffsetData> data;
    const QTimeZone::OffsetData inForce = zone.previousTransition(from.addSecs(1));
    if (inForce.atUtc.isValid())
        data.append(inForce);
    data += zone.transitions(from, until(from));
    QList<Change> out;
    for (const QTimeZone::OffsetData& d : std::as_const(data)) {
        const qint64 at = d.atUtc.toSecsSinceEpoch();
        if (!out.isEmpty() && at <= out.last().at)
            continue;
        const int before = out.isEmpty()
            ? zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(at - 1, Qt::UTC))
            : out.last().to;
        if (d.offsetFromUtc == before)
            continue;
        out.append({ at, before, d.offsetFromUtc, d.daylightTimeOffset != 0, d.abbreviation });
    }
    return out;
}

// Two changes a year apart on the same weekday of the same month, at the same
// wall-clock time and between the same offsets.
bool nextYearAlike(const Change& a, const Change& b)
{
    const QDateTime wa = a.wall();
    const QDateTime wb = b.wall();
    return wb.date().year() == wa.date().year() + 1 && wb.date().month() == wa.date().month()
        && wb.date().dayOfWeek() == wa.date().dayOfWeek() && wb.time() == wa.time()
        && a.from == b.from && a.to == b.to;
}

const char* weekdayCode(int day)
{
    static const char* const kDays[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };
    return kDays[day - 1];
}

// The yearly rule that gives the changes `chain` (a year apart), or empty:
// the last, or the n-th, weekday of the month, else the weekday on or after
// a day of the month.
QString yearlyRule(const QList<Change>& chain)
{
    const QDate first = chain.first().wall().date();
    bool last = true;
    bool nth = true;
    int lowest = 31;
    int highest = 1;
    for (const Change& c : chain) {
        const QDate d = c.wall().date();
        last = last && d.day() > d.daysInMonth() - 7;
        nth = nth && (d.day() - 1) / 7 == (first.day() - 1) / 7;
        lowest = std::min(lowest, d.day());
        highest = std::max(highest, d.day());
    }
    const QString head = QStringLiteral("FREQ=YEARLY;BYMONTH=%1;BYDAY=").arg(first.month());
    const QLatin1String day(weekdayCode(first.dayOfWeek()));
    if (last)
        return head + QLatin1String("-1") + day;
    if (nth)
        return head + QString::number((first.day() - 1) / 7 + 1) + day;
    if (highest - lowest > 6 || lowest + 6 > 31)
        return QString();
    QStringList days;
    for (int d = lowest; d <= lowest + 6; ++d)
        days << QString::number(d);
    return head + day + QLatin1String(";BYMONTHDAY=") + days.join(u',');
}

QString offsetText(int seconds)
{
    const QChar sign = seconds < 0 ? u'-' : u'+';
    const int a = std::abs(seconds);
    QString out = sign
        + QStringLiteral("%1%2")
              .arg(a / 3600, 2, 10, QChar(u'0'))
              .arg(a / 60 % 60, 2, 10, QChar(u'0'));
    if (a % 60 != 0)
        out += QStringLiteral("%1").arg(a % 60, 2, 10, QChar(u'0'));
    return out;
}

void appendObservance(QString& out, const Change& c, const QString& wall, const QString& rule)
{
    const QLatin1String kind(c.daylight ? "DAYLIGHT" : "STANDARD");
    ICalLines::appendFolded(out, QLatin1String("BEGIN:") + kind);
    ICalLines::appendFolded(out, QLatin1String("DTSTART:") + wall);
    if (!rule.isEmpty())
        ICalLines::appendFolded(out, QLatin1String("RRULE:") + rule);
    ICalLines::appendFolded(out, QLatin1String("TZOFFSETFROM:") + offsetText(c.from));
    ICalLines::appendFolded(out, QLatin1String("TZOFFSETTO:") + offsetText(c.to));
    if (!c.name.isEmpty())
        ICalLines::appendFolded(out, QLatin1String("TZNAME:") + ICalLines::encodeText(c.name));
    ICalLines::appendFolded(out, QLatin1String("END:") + kind);
}

// The earliest instant each TZID of a zone we trust is written with in
// `text`, every TZID it names, and those it defines.
struct ZoneUse
{
    QHash<QString, QDateTime> earliest;
    QStringList order;
    QSet<QString> named;
    QSet<QString> defined;
};

// A VTIMEZONE's TZID is TEXT; a TZID parameter has quotes at most.
QString definedName(QStringView value)
{
    return ICalLines::decodeText(ICalLines::unquoted(value));
}

ZoneUse zoneUses(const QString& text)
{
    ZoneUse use;
    LogicalLines lines(text);
    QStringView line;
    bool inZone = false;
    while (lines.next(line)) {
        const ICalLines::Property p = ICalLines::splitProperty(line);
        if (p.is(QLatin1String("BEGIN")) || p.is(QLatin1String("END"))) {
            if (p.value.compare(QLatin1String("VTIMEZONE"), Qt::CaseInsensitive) == 0)
                inZone = p.is(QLatin1String("BEGIN"));
            continue;
        }
        if (inZone) {
            if (p.is(QLatin1String("TZID")))
                use.defined.insert(definedName(p.value));
            continue;
        }
        const auto tzid = p.param(QLatin1String("TZID"));
        if (!tzid || tzid->isEmpty())
            continue;
        const QString name = ICalLines::unquoted(*tzid).toString();
        use.named.insert(name);
        const QTimeZone zone = TimeZones::fromName(name);
        if (!zone.isValid())
            continue;
        if (!use.order.contains(name))
            use.order << name;
        QDateTime& earliest = use.earliest[name];
        for (const QStringView value : p.value.tokenize(u',')) {
            const ICalTime::Value v = ICalTime::readValue(
                value.trimmed().first(std::min<qsizetype>(15, value.trimmed().size())));
            if (v.form != ICalTime::Value::Floating)
                continue;
            const QDateTime t = TimeZones::fromWallClock(v.date, v.time, zone);
            if (t.isValid() && (!earliest.isValid() || t < earliest))
                earliest = t;
        }
    }
    return use;
}

// `text` with the TZID parameter dropped from every line that names one of
// `names`: names of no zone and without VTIMEZONE were read as local time, and
// go as the floating times they are (a server refuses a TZID it cannot
// resolve). Every other line stays as it is.
QString withoutTzids(const QString& text, const QSet<QString>& names)
{
    QString out;
    out.reserve(text.size());
    const QList<QStringView> physical = QStringView(text).split(u'\n');
    for (qsizetype i = 0; i < physical.size();) {
        qsizetype next = i + 1;
        while (next < physical.size() && ICalLines::isContinuation(physical[next]))
            ++next;
        QString logical;
        for (qsizetype k = i; k < next; ++k) {
            QStringView piece = physical[k];
            if (piece.endsWith(u'\r'))
                piece.chop(1);
            logical += k == i ? piece : piece.sliced(1);
        }
        const ICalLines::Property p = ICalLines::splitProperty(logical);
        const auto tzid = p.param(QLatin1String("TZID"));
        if (tzid && names.contains(ICalLines::unquoted(*tzid).toString())) {
            QString line = p.name.toString();
            for (const auto& [key, value] : p.parameters) {
                if (ICalLines::equalsNoCase(key, QLatin1String("TZID")))
                    continue;
                line.append(u';').append(key).append(u'=').append(value);
            }
            ICalLines::appendFolded(out, line.append(u':').append(p.value));
        } else {
            for (qsizetype k = i; k < next; ++k) {
                out += physical[k];
                if (k + 1 < physical.size())
                    out += u'\n';
            }
        }
        i = next;
    }
    return out;
}

// Where the first component of the calendar begins, or -1 without a VCALENDAR.
qsizetype firstComponentAt(const QString& text)
{
    bool inCalendar = false;
    qsizetype at = 0;
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        const qsizetype next = at + line.size() + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(QLatin1String("BEGIN:"), Qt::CaseInsensitive)) {
            if (line.sliced(6).compare(QLatin1String("VCALENDAR"), Qt::CaseInsensitive) == 0)
                inCalendar = true;
            else if (inCalendar)
                return at;
        }
        if (inCalendar && line.startsWith(QLatin1String("END:VCALENDAR"), Qt::CaseInsensitive))
            return at;
        at = next;
    }
    return -1;
}

} // namespace

namespace ICalTimeZoneWriter {

QString component(const QTimeZone& zone, const QDateTime& from, const QString& tzid)
{
    if (!zone.isValid())
        return QString();
    const QDateTime start = (from.isValid() ? from : Clock::now()).toUTC();
    const QList<Change> changes = changesFrom(zone, start);

    QString out;
    ICalLines::appendFolded(out, QStringLiteral("BEGIN:VTIMEZONE"));
    const QString id = QString::fromLatin1(zone.id());
    ICalLines::appendFolded(
        out, QLatin1String("TZID:") + ICalLines::singleLine(tzid.isEmpty() ? id : tzid));
    ICalLines::appendFolded(out, QLatin1String("X-LIC-LOCATION:") + id);
    if (changes.isEmpty() || changes.first().at > start.toSecsSinceEpoch()) {
        // The offset in force since before any time we write.
        const int offset = changes.isEmpty() ? zone.offsetFromUtc(start) : changes.first().from;
        const Change fixed { 0, offset, offset, false,
            changes.isEmpty() ? zone.abbreviation(start) : QString() };
        appendObservance(out, fixed, QStringLiteral("16010101T000000"), QString());
    }
    // The changes from the point where every change repeats the one two
    // before it a year later make the yearly rule.
    const qsizetype n = changes.size();
    qsizetype ruleStart = n;
    if (n >= 2) {
        qsizetype r = n - 2;
        while (r >= 2 && nextYearAlike(changes[r - 2], changes[r])
            && nextYearAlike(changes[r - 1], changes[r + 1]))
            r -= 2;
        if (r == 1 && nextYearAlike(changes[0], changes[2]))
            r = 0;
        QList<Change> even;
        QList<Change> odd;
        for (qsizetype i = r; i < n; ++i)
            (((i - r) % 2 == 0) ? even : odd).append(changes[i]);
        // A rule that ended before the listed years did is no rule of the future.
        const bool current
            = changes.last().at > until(start).toSecsSinceEpoch() - kRuleLapseSeconds;
        if (current && odd.size() >= kMinRuleYears && !yearlyRule(even).isEmpty()
            && !yearlyRule(odd).isEmpty())
            ruleStart = r;
    }
    for (qsizetype i = 0; i < std::min(ruleStart, n); ++i)
        appendObservance(out, changes[i], ICalTime::formatWall(changes[i].wall()), QString());
    if (ruleStart < n) {
        for (qsizetype k = 0; k < 2; ++k) {
            QList<Change> chain;
            for (qsizetype i = ruleStart + k; i < n; i += 2)
                chain.append(changes[i]);
            appendObservance(
                out, chain.first(), ICalTime::formatWall(chain.first().wall()), yearlyRule(chain));
        }
    }
    ICalLines::appendFolded(out, QStringLiteral("END:VTIMEZONE"));
    return out;
}

QString addMissing(const QString& text, const QStringList& definitions)
{
    const qsizetype at = firstComponentAt(text);
    if (at < 0)
        return text;
    const ZoneUse use = zoneUses(text);
    QString added;
    for (const QString& name : use.order) {
        if (use.defined.contains(name))
            continue;
        added += component(TimeZones::fromName(name), use.earliest.value(name), name);
    }
    QSet<QString> dangling = use.named - use.defined;
    for (const QString& name : use.order)
        dangling.remove(name);
    for (const QString& definition : definitions) {
        LogicalLines lines(definition);
        QStringView line;
        QString name;
        while (name.isEmpty() && lines.next(line)) {
            if (const ICalLines::Property p = ICalLines::splitProperty(line);
                p.is(QLatin1String("TZID")))
                name = definedName(p.value);
        }
        dangling.remove(name);
        if (use.named.contains(name) && !use.defined.contains(name))
            added += ICalLines::folded(definition);
    }
    QString out = dangling.isEmpty() ? text : withoutTzids(text, dangling);
    if (!added.isEmpty())
        out.insert(firstComponentAt(out), added);
    return out;
}

} // namespace ICalTimeZoneWriter
