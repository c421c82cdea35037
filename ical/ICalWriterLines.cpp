#include "ical/ICalWriterLines.h"

#include "ical/ICalLines.h"
#include "ical/ICalTime.h"
#include "model/RruleExpander.h"
#include "model/TimeZones.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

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

// A wall-clock time in the series' zone, else in the start's own time
// representation.
QDateTime inSeriesZone(QDate date, QTime time, const QDateTime& start, const QTimeZone& zone)
{
    if (zone.isValid())
        return TimeZones::fromWallClock(date, time, zone);
    switch (start.timeSpec()) {
    case Qt::UTC:
        return QDateTime(date, time, Qt::UTC);
    case Qt::OffsetFromUTC:
        return QDateTime(date, time, Qt::OffsetFromUTC, start.offsetFromUtc());
    case Qt::TimeZone:
        return TimeZones::fromWallClock(date, time, start.timeZone());
    case Qt::LocalTime:
        break;
    }
    return ICalTime::localTime(date, time);
}

QString untilValue(QStringView value, const QDateTime& start, bool dateOnly, const QTimeZone& zone)
{
    const ICalTime::Value v = ICalTime::readValue(value);
    if (dateOnly) {
        return v.form == ICalTime::Value::Invalid || v.form == ICalTime::Value::Date
            ? value.toString()
            : ICalTime::formatDate(v.date);
    }
    switch (v.form) {
    case ICalTime::Value::Date:
        return ICalTime::formatUtc(inSeriesZone(v.date, kEndOfDay, start, zone));
    case ICalTime::Value::Floating:
        return ICalTime::formatUtc(inSeriesZone(v.date, v.time, start, zone));
    case ICalTime::Value::Utc:
    case ICalTime::Value::Invalid:
        break;
    }
    return value.toString();
}

} // namespace

namespace ICalWriterLines {

QTimeZone eventZone(const Event& event)
{
    if (event.is_all_day)
        return {};
    if (event.start_time.timeSpec() == Qt::TimeZone) {
        const QTimeZone zone = event.start_time.timeZone();
        return zone.isValid() && !isUtcZone(zone) ? zone : QTimeZone();
    }
    if (event.timezone.isEmpty() || event.timezone == QLatin1String("UTC"))
        return {};
    const QTimeZone zone = TimeZones::fromName(event.timezone);
    return zone.isValid() && !isUtcZone(zone) ? zone : QTimeZone();
}

QString dateTimeLine(QLatin1String name, const QDateTime& t, bool dateOnly, const QTimeZone& zone)
{
    if (dateOnly)
        return name + QLatin1String(";VALUE=DATE:") + ICalTime::formatDate(t.date());
    if (zone.isValid())
        return name + QLatin1String(";TZID=") + QString::fromLatin1(zone.id()) + u':'
            + ICalTime::formatWall(t.toTimeZone(zone));
    return name + u':' + ICalTime::formatUtc(t);
}

QStringList dateListLines(QLatin1String name, const QString& json, const QTimeZone& zone)
{
    QStringList lines;
    if (json.isEmpty())
        return lines;
    const QJsonArray entries = QJsonDocument::fromJson(json.toUtf8()).array();
    for (const QJsonValue& entry : entries) {
        const QString text = entry.toString().section(u'/', 0, 0);
        if (text.size() == 8) {
            if (ICalTime::readDate(text).isValid())
                lines.append(dateTimeLine(
                    name, QDateTime(ICalTime::readDate(text), QTime(0, 0)), true, zone));
            continue;
        }
        const QDateTime t = ICalTime::readStamp(text);
        if (t.isValid())
            lines.append(dateTimeLine(name, t, false, zone));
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
    return RruleExpander::midnightDate(QDateTime(date, v.time, Qt::UTC), startDay);
}

QString recurrenceIdLine(const Event& event, const QTimeZone& zone)
{
    const QLatin1String name("RECURRENCE-ID");
    if (event.is_all_day) {
        const QDate day = instanceDay(event.recurrence_id, event.start_time.date());
        if (day.isValid())
            return name + QLatin1String(";VALUE=DATE:") + ICalTime::formatDate(day);
    }
    const QDateTime t = ICalTime::readStamp(event.recurrence_id);
    if (t.isValid())
        return dateTimeLine(name, t, false, zone);
    return name + u':' + ICalLines::singleLine(event.recurrence_id);
}

QString ruleLine(const QString& rule, const QDateTime& start, bool dateOnly, const QTimeZone& zone)
{
    QStringList parts = ICalLines::singleLine(rule).split(u';');
    for (QString& part : parts) {
        if (part.startsWith(QLatin1String("UNTIL="), Qt::CaseInsensitive))
            part = part.left(6)
                + untilValue(QStringView(part).sliced(6).trimmed(), start, dateOnly, zone);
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
