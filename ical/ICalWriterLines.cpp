/*
 * Builds the lines of an event's text that depend on how its times are written. eventZone settles
 * that form (UTC, a zone or floating), and the builders of date, RECURRENCE-ID and RRULE lines
 * take it as an argument, so one event's lines agree only when they all get the same one. What
 * cannot be read raises no error: a date list entry is left out, an UNTIL or a recurrence id is
 * written as text.
 */
#include "ical/ICalWriterLines.h"

#include "ical/ICalLines.h"
#include "ical/ICalTime.h"
#include "ical/StoredComponent.h"
#include "model/RruleExpander.h"
#include "model/TimeZones.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Occurrences on the UNTIL day itself still count, so a bare date becomes its last second:
// 20240310 in a zone at +01:00 is written 20240310T225959Z.
const QTime kEndOfDay(23, 59, 59);

bool isUtcZone(const QTimeZone& zone)
{
    static const QByteArray kUtcIds[] = { "UTC", "Etc/UTC", "Etc/UCT", "Etc/Universal", "Etc/Zulu",
        "UCT", "Universal", "Zulu", "GMT", "Etc/GMT" };
    for (const QByteArray& id : kUtcIds) {
        if (zone.id() == id)
            return true;
    }
    return false;
}

// A value that cannot be read is kept as it stands. For an all-day rule a time is cut to the date
// it is written with, without any shift: 20240310T230000Z gives 20240310.
QString untilValue(QStringView value, bool dateOnly, const WrittenZone& zone)
{
    const ICalTime::Value v = ICalTime::readValue(value);
    if (dateOnly) {
        return v.form == ICalTime::Value::Invalid || v.form == ICalTime::Value::Date
            ? value.toString()
            : ICalTime::formatDate(v.date);
    }
    switch (v.form) {
    case ICalTime::Value::Date:
        return zone.isFloating() ? ICalTime::formatWall(QDateTime(v.date, kEndOfDay))
                                 : ICalTime::formatUtc(zone.at(v.date, kEndOfDay));
    case ICalTime::Value::Floating:
        return zone.isFloating() ? value.toString() : ICalTime::formatUtc(zone.at(v.date, v.time));
    case ICalTime::Value::Utc:
        return zone.isFloating() ? zone.value(QDateTime(v.date, v.time, Qt::UTC))
                                 : value.toString();
    case ICalTime::Value::Invalid:
        break;
    }
    return value.toString();
}

// A rule part with the blanks around its name and its list entries dropped.
QString withoutBlanks(const QString& part)
{
    const qsizetype equals = part.indexOf(u'=');
    if (equals < 0)
        return part.trimmed();
    QStringList entries = part.sliced(equals + 1).split(u',');
    for (QString& entry : entries)
        entry = entry.trimmed();
    return part.first(equals).trimmed() + u'=' + entries.join(u',');
}

// Whether the stored text gives the event's start as a floating time: no "Z",
// and no TZID or one that named no zone when it was read.
bool storedStartFloats(const Event& event)
{
    // Only the form of the value is examined, not a TZID parameter, so the answer has a meaning
    // only after eventZone has found no zone in the start or in `timezone`. The last DTSTART wins,
    // and a text without a complete VEVENT gives false.
    const StoredComponent stored(event.raw_icalendar, QLatin1String("VEVENT"));
    QString start;
    for (const StoredComponent::Line& line : stored.properties()) {
        if (line.name == QLatin1String("DTSTART"))
            start = line.text;
    }
    return !start.isEmpty()
        && ICalTime::readValue(ICalLines::splitProperty(start).value).form
        == ICalTime::Value::Floating;
}

} // namespace

namespace ICalWriterLines {

WrittenZone eventZone(const Event& event)
{
    const QDateTime& start = event.start_time;
    if (event.is_all_day)
        return WrittenZone(start);
    if (start.timeSpec() == Qt::TimeZone) {
        const QTimeZone zone = start.timeZone();
        return zone.isValid() && !isUtcZone(zone) ? WrittenZone::platform(zone, start)
                                                  : WrittenZone(start);
    }
    // A definition that yields no TZID, or a name that gives no valid zone, does not end the
    // search: both fall through to the floating test below.
    if (TimeZones::isDefinition(event.timezone)) {
        if (WrittenZone z = WrittenZone::defined(event.timezone, start); z.hasTzid())
            return z;
    } else if (!event.timezone.isEmpty() && event.timezone != QLatin1String("UTC")) {
        if (const QTimeZone zone = TimeZones::fromName(event.timezone); zone.isValid())
            return isUtcZone(zone) ? WrittenZone(start) : WrittenZone::platform(zone, start);
    }
    if (start.timeSpec() == Qt::LocalTime && storedStartFloats(event))
        return WrittenZone::floatingTime(start);
    return WrittenZone(start);
}

QString dateTimeLine(QLatin1String name, const QDateTime& t, bool dateOnly, const WrittenZone& zone)
{
    if (dateOnly)
        return name + QLatin1String(";VALUE=DATE:") + ICalTime::formatDate(t.date());
    return name + zone.tzidParameter() + u':' + zone.value(t);
}

QStringList dateListLines(QLatin1String name, const QString& json, const WrittenZone& zone)
{
    QStringList lines;
    if (json.isEmpty())
        return lines;
    // Text that is no JSON array reads as an empty one, so it yields no lines.
    const QJsonArray entries = QJsonDocument::fromJson(json.toUtf8()).array();
    for (const QJsonValue& entry : entries) {
        // Of a period only the start is used: 20240105T090000Z/PT1H is written as its first half.
        const QString text = entry.toString().section(u'/', 0, 0);
        const ICalTime::Value v = ICalTime::readValue(text);
        switch (v.form) {
        case ICalTime::Value::Date:
            lines.append(dateTimeLine(name, QDateTime(v.date, QTime(0, 0)), true, zone));
            break;
        case ICalTime::Value::Utc:
            lines.append(dateTimeLine(name, QDateTime(v.date, v.time, Qt::UTC), false, zone));
            break;
        // With a TZID or a floating zone the stored digits are already right. Otherwise zone.at
        // first turns them into an instant, which is then written like a UTC entry.
        case ICalTime::Value::Floating:
            // A wall-clock time of the series' own zone.
            lines.append(zone.hasTzid() || zone.isFloating()
                    ? name + zone.tzidParameter() + u':' + text
                    : dateTimeLine(name, zone.at(v.date, v.time), false, zone));
            break;
        case ICalTime::Value::Invalid:
            break;
        }
    }
    return lines;
}

QDate instanceDay(const QString& recurrenceId, QDate startDay)
{
    const QDate date = ICalTime::readDate(recurrenceId);
    if (!date.isValid())
        return {};
    const ICalTime::Value v = ICalTime::readValue(recurrenceId);
    if (v.form != ICalTime::Value::Utc)
        return date;
    // A UTC id can carry the date before: 20240309T230000Z is midnight of 10 March at UTC+1. A
    // time of 11:00 UTC may be midnight of the same day at UTC-11 or of the next at UTC+13, which
    // is why `startDay` is needed.
    return RruleExpander::midnightDate(QDateTime(date, v.time, Qt::UTC), startDay);
}

QString recurrenceIdLine(const Event& event, const WrittenZone& zone)
{
    const QLatin1String name("RECURRENCE-ID");
    if (event.is_all_day) {
        const QDate day = instanceDay(event.recurrence_id, event.start_time.date());
        if (day.isValid())
            return name + QLatin1String(";VALUE=DATE:") + ICalTime::formatDate(day);
    }
    // Also reached by an all-day event whose id gives no day.
    const QDateTime t = ICalTime::readStamp(event.recurrence_id);
    if (t.isValid())
        return dateTimeLine(name, t, false, zone);
    return name + u':' + ICalLines::singleLine(event.recurrence_id);
}

QString ruleLine(const QString& rule, bool dateOnly, const WrittenZone& zone)
{
    QStringList parts = ICalLines::singleLine(rule).split(u';');
    for (QString& part : parts) {
        // Blanks go first, since "UNTIL = 20240310" would not pass the test for "UNTIL=" below.
        // That test ignores case, and left(6) keeps the name as it was spelled.
        part = withoutBlanks(part);
        if (part.startsWith(QLatin1String("UNTIL="), Qt::CaseInsensitive))
            part = part.left(6) + untilValue(QStringView(part).sliced(6), dateOnly, zone);
    }
    return QLatin1String("RRULE:") + parts.join(u';');
}

QDateTime earliestTime(const Event& event)
{
    QDateTime earliest = event.start_time;
    const auto consider = [&earliest](const QDateTime& t) {
        if (t.isValid() && (!earliest.isValid() || t < earliest))
            earliest = t;
    };
    // An instance moved from March to May still names its March slot, which may lie before the
    // zone's change to summer time, so the definition has to reach back to it.
    if (isOverride(event))
        consider(ICalTime::readStamp(event.recurrence_id));
    for (const QString* json : { &event.exception_dates, &event.recurrence_dates }) {
        if (json->isEmpty())
            continue;
        const QJsonArray entries = QJsonDocument::fromJson(json->toUtf8()).array();
        for (const QJsonValue& entry : entries)
            consider(ICalTime::readStamp(entry.toString().section(u'/', 0, 0)));
    }
    return earliest;
}

bool isOverride(const Event& event)
{
    return !event.master_event_uid.isEmpty() && !event.recurrence_id.isEmpty();
}

QString textUid(const Event& event)
{
    return ICalLines::singleLine(isOverride(event) ? event.master_event_uid : event.uid);
}

bool isValidTime(const std::optional<QDateTime>& t)
{
    return t && t->isValid();
}

} // namespace ICalWriterLines
