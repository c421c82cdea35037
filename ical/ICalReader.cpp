#include "ical/ICalReader.h"

#include "ical/AlarmReader.h"
#include "ical/ICalLines.h"
#include "ical/ICalTime.h"
#include "ical/ZoneResolver.h"
#include "model/Clock.h"
#include "model/LogicalLines.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <utility>

namespace {

using ICalLines::kBeginAlarm;
using ICalLines::kBeginEvent;
using ICalLines::kCalendarFooter;
using ICalLines::kCalendarHeader;
using ICalLines::kCrlf;
using ICalLines::kEndAlarm;
using ICalLines::kEndEvent;
using ICalLines::Property;

const QLatin1String kBeginTodo("BEGIN:VTODO");
const QLatin1String kEndTodo("END:VTODO");
const QLatin1String kBeginZone("BEGIN:VTIMEZONE");
const QLatin1String kEndZone("END:VTIMEZONE");
constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr qsizetype kGeneratedUidLength = 32;
constexpr int kMaxComparedYears = 200;

int toIntOrZero(QStringView v)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool isParentRelation(const Property& p)
{
    const auto relType = p.param(QLatin1String("RELTYPE"));
    return !relType || relType->compare(QLatin1String("PARENT"), Qt::CaseInsensitive) == 0;
}

QStringView withoutMailto(QStringView v)
{
    const QLatin1String mailto("mailto:");
    return v.startsWith(mailto, Qt::CaseInsensitive) ? v.sliced(mailto.size()) : v;
}

// Splits at every comma not escaped by a backslash; blank pieces are dropped.
QStringList parseCategories(QStringView value)
{
    QStringList out;
    qsizetype start = 0;
    qsizetype i = 0;
    while (true) {
        if (i >= value.size() || value[i] == u',') {
            const qsizetype end = std::min(i, value.size());
            const QStringView piece = value.sliced(start, end - start).trimmed();
            if (!piece.isEmpty())
                out.append(ICalLines::decodeText(piece));
            if (i >= value.size())
                break;
            start = ++i;
            continue;
        }
        i += value[i] == u'\\' ? 2 : 1;
    }
    return out;
}

Attendee parseAttendee(const Property& p)
{
    Attendee a;
    a.email = withoutMailto(p.value).toString();
    if (const auto cn = p.param(QLatin1String("CN")))
        a.name = ICalLines::unquoted(*cn).toString();
    if (const auto role = p.param(QLatin1String("ROLE"))) {
        const QString r = ICalLines::lowerCode(ICalLines::unquoted(*role));
        if (r == QLatin1String("req-participant"))
            a.role = QStringLiteral("required");
        else if (r == QLatin1String("opt-participant"))
            a.role = QStringLiteral("optional");
        else if (!r.isEmpty())
            a.role = r;
    }
    if (const auto partStat = p.param(QLatin1String("PARTSTAT")); partStat && !partStat->isEmpty())
        a.status = ICalLines::lowerCode(ICalLines::unquoted(*partStat));
    if (const auto cuType = p.param(QLatin1String("CUTYPE")))
        a.type = ICalLines::lowerCode(ICalLines::unquoted(*cuType));
    a.rsvp = p.paramIs(QLatin1String("RSVP"), QLatin1String("TRUE"));
    return a;
}

// A date, date-time or date list value with its TZID, read at the end of its
// component, when the years its series spans are known.
struct ZonedValue
{
    QString values;
    std::optional<QString> tzid;

    static ZonedValue of(const Property& p)
    {
        const auto tzid = p.param(QLatin1String("TZID"));
        return { p.value.toString(),
            tzid && !tzid->isEmpty() ? std::optional<QString>(tzid->toString()) : std::nullopt };
    }
    std::optional<QStringView> zone() const
    {
        return tzid ? std::optional<QStringView>(*tzid) : std::nullopt;
    }
};

// The years from `first` to the last a recurrence rule reaches: its UNTIL,
// the most its COUNT can cover, or, without either, next year.
ZoneResolver::Years seriesYears(int first, QStringView rule)
{
    ZoneResolver::Years years = ZoneResolver::Years::of(first);
    if (rule.isEmpty())
        return years;
    // The longest step per frequency, in days.
    static const std::pair<QLatin1String, int> kSteps[] = { { QLatin1String("SECONDLY"), 1 },
        { QLatin1String("MINUTELY"), 1 }, { QLatin1String("HOURLY"), 1 },
        { QLatin1String("DAILY"), 1 }, { QLatin1String("WEEKLY"), 7 },
        { QLatin1String("MONTHLY"), 31 }, { QLatin1String("YEARLY"), 366 } };
    int step = 0;
    int interval = 1;
    int count = 0;
    int until = 0;
    for (QStringView part : rule.tokenize(u';')) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QStringView key = part.first(equals).trimmed();
        const QStringView value = part.sliced(equals + 1).trimmed();
        if (key.compare(QLatin1String("FREQ"), Qt::CaseInsensitive) == 0) {
            for (const auto& [name, days] : kSteps) {
                if (value.compare(name, Qt::CaseInsensitive) == 0)
                    step = days;
            }
        } else if (key.compare(QLatin1String("INTERVAL"), Qt::CaseInsensitive) == 0) {
            interval = std::clamp(value.toInt(), 1, 1000);
        } else if (key.compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0) {
            count = std::clamp(value.toInt(), 0, 100000);
        } else if (key.compare(QLatin1String("UNTIL"), Qt::CaseInsensitive) == 0) {
            until = ICalTime::readDate(value).year();
        }
    }
    if (until > 0)
        years.last = std::max(first, until);
    else if (count > 0)
        years.last = first + int(qint64(step) * interval * count / 365) + 1;
    else
        years.last = std::max(first, Clock::now().date().year() + 1);
    // Rules without end in sight are compared over the first years they reach.
    years.last = std::min(years.last, first + kMaxComparedYears);
    return years;
}

// State of the component being read; `Reader` adds what a kind of component
// reads (readProperty) and keeps (finish).
template<typename Record> struct ComponentReader
{
    explicit ComponentReader(ZoneResolver& z) : zones(z) { }

    // Resets the record and starts the block text with `header` and the BEGIN
    // line, sized like the last block.
    void beginComponent(QLatin1String header, QStringView line)
    {
        record = Record();
        alarms.reset();
        tzids.clear();
        const qsizetype lastSize = block.size();
        block = QString();
        block.reserve(lastSize + 256);
        block.append(header);
        headerSize = header.size();
        block.append(line);
        block.append(kCrlf);
    }

    // A time of its own: a zone's definition is compared over its year alone.
    QDateTime dateTime(const Property& p, bool& dateOnly)
    {
        const auto tzid = p.param(QLatin1String("TZID"));
        if (tzid)
            noteZone(*tzid);
        return zones.dateTime(
            p.value, tzid, ZoneResolver::Years::of(ICalTime::readDate(p.value).year()), dateOnly);
    }

    QDateTime dateTime(const Property& p)
    {
        bool dateOnly = false;
        return dateTime(p, dateOnly);
    }

    void noteZone(QStringView tzid)
    {
        const QStringView name = ICalLines::unquoted(tzid);
        if (!tzids.contains(name))
            tzids.append(zones.name(name));
    }

    // Whether a zone the component names had no definition so far: one may
    // still come later in the text.
    bool namesUndefinedZone() const
    {
        return std::any_of(tzids.cbegin(), tzids.cend(),
            [this](const QString& name) { return zones.isUndefined(name); });
    }

    // The properties events and tasks read alike; false for any other.
    bool readSharedProperty(const Property& p)
    {
        if (p.is(QLatin1String("UID")))
            record.uid = ICalLines::decodeText(p.value);
        else if (p.is(QLatin1String("SUMMARY")))
            record.title = ICalLines::decodeText(p.value);
        else if (p.is(QLatin1String("DESCRIPTION")))
            record.description = ICalLines::decodeText(p.value);
        else if (p.is(QLatin1String("STATUS")))
            record.status = ICalLines::lowerCode(p.value);
        else if (p.is(QLatin1String("SEQUENCE")))
            record.sequence = toIntOrZero(p.value);
        else if (p.is(QLatin1String("CREATED")))
            record.created = dateTime(p);
        else if (p.is(QLatin1String("LAST-MODIFIED")))
            record.last_modified = dateTime(p);
        else
            return false;
        return true;
    }

    ZoneResolver& zones;
    Record record;
    // The component's lines as read, after `headerSize` units of header.
    QString block;
    qsizetype headerSize = 0;
    AlarmReader alarms;
    // The TZIDs the component names, without quotes.
    QStringList tzids;
};

class EventReader : public ComponentReader<Event>
{
public:
    using ComponentReader::ComponentReader;

    void begin(QStringView line)
    {
        beginComponent(kCalendarHeader, line);
        duration = ICalTime::Duration();
        dtendSeen = false;
        startDateOnly = false;
        start.reset();
        end.reset();
        recurrenceId.reset();
        exceptionDates.clear();
        recurrenceDates.clear();
    }

    void readProperty(const Property& p)
    {
        if (readSharedProperty(p))
            return;
        if (p.is(QLatin1String("LOCATION"))) {
            record.location = ICalLines::decodeText(p.value);
        } else if (p.is(QLatin1String("DTSTART"))) {
            start = zoned(p);
            startDateOnly = p.value.size() == 8 && !p.value.contains(u'T');
            if (startDateOnly)
                record.is_all_day = true;
        } else if (p.is(QLatin1String("DTEND"))) {
            end = zoned(p);
            dtendSeen = true;
        } else if (p.is(QLatin1String("DURATION"))) {
            duration = ICalTime::readDuration(p.value);
        } else if (p.is(QLatin1String("RRULE"))) {
            record.recurrence_rule = p.value.toString();
        } else if (p.is(QLatin1String("EXDATE")) || p.is(QLatin1String("RDATE"))) {
            (p.is(QLatin1String("RDATE")) ? recurrenceDates : exceptionDates).append(zoned(p));
        } else if (p.is(QLatin1String("RECURRENCE-ID"))) {
            recurrenceId = zoned(p);
        } else if (p.is(QLatin1String("URL"))) {
            record.event_url = p.value.toString();
        } else if (p.is(QLatin1String("ORGANIZER"))) {
            record.organizer_email = withoutMailto(p.value).toString();
            if (const auto cn = p.param(QLatin1String("CN")))
                record.organizer_name = ICalLines::unquoted(*cn).toString();
        } else if (p.is(QLatin1String("ATTENDEE"))) {
            record.attendees.append(parseAttendee(p));
        } else if (p.is(QLatin1String("RELATED-TO"))) {
            if (record.related_to_uid.isEmpty() && isParentRelation(p))
                record.related_to_uid = ICalLines::decodeText(p.value);
        }
    }

    bool finish()
    {
        readTimes();
        bool generatedUid = false;
        if (record.uid.isEmpty()) {
            // An instance without its series' UID belongs to no series.
            if (!record.recurrence_id.isEmpty())
                return false;
            record.uid = uidFromContent();
            generatedUid = true;
        }
        if (!dtendSeen && duration.isPositive() && record.start_time.isValid())
            record.end_time = ICalTime::addDuration(record.start_time, duration);
        // Without an end an event lasts its day, or no time at all.
        const qint64 length
            = record.start_time.isValid() && record.end_time && record.end_time->isValid()
            ? record.start_time.secsTo(*record.end_time)
            : (startDateOnly ? ICalTime::kSecondsPerDay : 0);
        record.reminders = alarms.reminders(0, length);
        if (!record.recurrence_id.isEmpty())
            record.master_event_uid = record.uid;
        record.exception_dates = dateListJson(exceptionDates);
        record.recurrence_dates = dateListJson(recurrenceDates);
        completeRawText(generatedUid);
        record.raw_icalendar = std::move(block);
        return true;
    }

private:
    ZonedValue zoned(const Property& p)
    {
        ZonedValue value = ZonedValue::of(p);
        if (value.tzid)
            noteZone(*value.tzid);
        return value;
    }

    QDateTime timeOf(const ZonedValue& value, bool& dateOnly)
    {
        return zones.dateTime(value.values, value.zone(), years, dateOnly);
    }

    // The times, in the zones their TZIDs resolve to over the years the
    // series spans.
    void readTimes()
    {
        const auto yearOf = [](const std::optional<ZonedValue>& v) {
            return v ? ICalTime::readDate(v->values).year() : 0;
        };
        const int first = yearOf(start) > 0 ? yearOf(start) : Clock::now().date().year();
        years = seriesYears(first, record.recurrence_rule);
        for (const int year : { yearOf(end), yearOf(recurrenceId) }) {
            if (year > 0) {
                years.first = std::min(years.first, year);
                years.last = std::max(years.last, year);
            }
        }
        for (const ZonedValue& list : std::as_const(recurrenceDates)) {
            for (QStringView v : QStringView(list.values).tokenize(u','))
                years.last = std::max(years.last, ICalTime::readDate(v.trimmed()).year());
        }
        bool dateOnly = false;
        floating = false;
        if (start) {
            record.start_time = timeOf(*start, dateOnly);
            if (start->tzid) {
                const ZoneResolver::Zone& zone = zones.resolve(*start->tzid, years);
                record.timezone = zone.id;
                floating = zone.isLocal();
            } else {
                floating = ICalTime::readValue(start->values).form == ICalTime::Value::Floating;
            }
            floating = floating && !startDateOnly && record.start_time.isValid();
        }
        if (end)
            record.end_time = timeOf(*end, dateOnly);
        if (recurrenceId) {
            const QDateTime t = timeOf(*recurrenceId, dateOnly);
            // A date names the occurrence of that calendar date in every zone;
            // a floating time that of a floating series at that wall-clock time.
            const bool floatingId = floating && !recurrenceId->tzid
                && ICalTime::readValue(recurrenceId->values).form == ICalTime::Value::Floating;
            record.recurrence_id = !t.isValid() ? recurrenceId->values
                : dateOnly                      ? ICalTime::formatDate(t.date())
                : floatingId                    ? ICalTime::formatWall(t)
                                                : ICalTime::formatUtc(t);
        }
    }

    // The same on every import of the same file and on every device: what
    // the component says, without the stamps a new export changes.
    QString uidFromContent() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (QStringView line :
            QStringView(block).sliced(headerSize).tokenize(kCrlf, Qt::SkipEmptyParts)) {
            if (ICalLines::isPropertyLine(line, QLatin1String("DTSTAMP"))
                || ICalLines::isPropertyLine(line, QLatin1String("CREATED"))
                || ICalLines::isPropertyLine(line, QLatin1String("LAST-MODIFIED")))
                continue;
            hash.addData(line.toUtf8());
            hash.addData(QByteArrayView("\r\n"));
        }
        return QString::fromLatin1(hash.result().toHex().left(kGeneratedUidLength))
            + QLatin1String("@import");
    }

    // Dates as "yyyyMMdd", times as the UTC "yyyyMMddTHHmmssZ"; a floating
    // time belongs to the series' zone. A floating series keeps its times
    // floating ("yyyyMMddTHHmmss" of local time), so that they go with its
    // occurrences when the machine's zone changes. A PERIOD counts by its
    // start.
    QString dateListJson(const QList<ZonedValue>& lists)
    {
        if (lists.isEmpty())
            return QString();
        QJsonArray out;
        for (const ZonedValue& list : lists) {
            for (QStringView v : QStringView(list.values).tokenize(u',')) {
                v = v.trimmed();
                if (const qsizetype slash = v.indexOf(u'/'); slash >= 0)
                    v = v.first(slash);
                const std::optional<QStringView> tzid = list.tzid ? list.zone()
                    : start                                       ? start->zone()
                                                                  : std::nullopt;
                bool dateOnly = false;
                const QDateTime t = zones.dateTime(v, tzid, years, dateOnly);
                if (!t.isValid())
                    continue;
                if (dateOnly)
                    out.append(ICalTime::formatDate(t.date()));
                else if (floating)
                    out.append(ICalTime::formatWall(t.toLocalTime()));
                else
                    out.append(ICalTime::formatUtc(t));
            }
        }
        if (out.isEmpty())
            return QString();
        return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
    }

    // The block becomes the stored text: inside a fresh VCALENDAR, with the
    // VTIMEZONEs its TZIDs name and a generated UID.
    void completeRawText(bool generatedUid)
    {
        QString zoneBlocks;
        for (const QString& name : std::as_const(tzids)) {
            if (const QString* definition = zones.definition(name))
                zoneBlocks.append(*definition);
        }
        if (generatedUid) {
            // Last, so that it wins over the empty UID lines the text may hold.
            const qsizetype endLine = block.size() - kEndEvent.size() - kCrlf.size();
            block.insert(endLine, QLatin1String("UID:") + record.uid + kCrlf);
        }
        if (!zoneBlocks.isEmpty())
            block.insert(headerSize, zoneBlocks);
        block.append(kCalendarFooter);
    }

    ICalTime::Duration duration;
    bool dtendSeen = false;
    bool startDateOnly = false;
    // A timed start without zone, or with one that reads as local time.
    bool floating = false;
    ZoneResolver::Years years;
    std::optional<ZonedValue> start;
    std::optional<ZonedValue> end;
    std::optional<ZonedValue> recurrenceId;
    QList<ZonedValue> exceptionDates;
    QList<ZonedValue> recurrenceDates;
};

class TaskReader : public ComponentReader<Task>
{
public:
    using ComponentReader::ComponentReader;

    void begin(QStringView line)
    {
        beginComponent(QLatin1String(), line);
        duration = ICalTime::Duration();
        dueSeen = false;
    }

    void readProperty(const Property& p)
    {
        if (readSharedProperty(p))
            return;
        bool dateOnly = false;
        if (p.is(QLatin1String("DTSTART"))) {
            record.start_date = dateTime(p, dateOnly);
            record.start_is_date_only = dateOnly;
        } else if (p.is(QLatin1String("DUE"))) {
            record.due_date = dateTime(p, dateOnly);
            record.due_is_date_only = dateOnly;
            dueSeen = true;
        } else if (p.is(QLatin1String("DURATION"))) {
            duration = ICalTime::readDuration(p.value);
        } else if (p.is(QLatin1String("COMPLETED"))) {
            record.completed_date = dateTime(p);
        } else if (p.is(QLatin1String("PRIORITY"))) {
            record.priority = toIntOrZero(p.value);
        } else if (p.is(QLatin1String("PERCENT-COMPLETE"))) {
            record.percent_complete = toIntOrZero(p.value);
        } else if (p.is(QLatin1String("RRULE"))) {
            record.recurrence_rule = p.value.toString();
        } else if (p.is(QLatin1String("CATEGORIES"))) {
            record.categories = parseCategories(p.value);
        } else if (p.is(QLatin1String("RELATED-TO"))) {
            if (isParentRelation(p))
                record.parent_task_uid = ICalLines::decodeText(p.value);
        } else if (p.is(QLatin1String("X-ORVESSA-REPEAT-MODE"))) {
            if (p.value.trimmed() == QLatin1String("fromCompletionDate"))
                record.repeat_mode = QStringLiteral("fromCompletionDate");
        } else if (p.is(QLatin1String("X-ORVESSA-ITEM-TYPE"))) {
            if (p.value.trimmed().compare(QLatin1String("reminder"), Qt::CaseInsensitive) == 0)
                record.item_type = QStringLiteral("reminder");
        } else if (p.is(QLatin1String("X-ORVESSA-SORT-ORDER"))) {
            bool ok = false;
            const int order = p.value.trimmed().toInt(&ok);
            if (ok && order > 0)
                record.sort_order = order;
        }
    }

    bool finish()
    {
        if (record.uid.isEmpty())
            return false;
        const bool hasStart = record.start_date && record.start_date->isValid();
        // A to-do may give its due date as a length from its start.
        if (!dueSeen && hasStart && duration.isPositive()) {
            record.due_date = ICalTime::addDuration(*record.start_date, duration);
            record.due_is_date_only = record.start_is_date_only && duration.seconds == 0;
        }
        // Reminders count from the due date, else from the start; END names
        // the due date.
        const bool hasDue = record.due_date && record.due_date->isValid();
        const qint64 startFromDue
            = hasDue && hasStart ? record.due_date->secsTo(*record.start_date) : 0;
        record.reminders = alarms.reminders(startFromDue, 0);
        record.raw_icalendar = std::move(block);
        return true;
    }

private:
    ICalTime::Duration duration;
    bool dueSeen = false;
};

// The walk shared by events and tasks: exact BEGIN/END lines open and close a
// component (a second BEGIN starts it over); the VTIMEZONEs between the
// components define the text's zones; lines of a nested VALARM go to the
// alarm; other lines outside a component and lines without content are
// skipped. `undefinedZones` gets the records that named a zone without a
// definition so far.
template<typename Reader, typename Record>
void walk(QStringView text, ZoneResolver& zones, QLatin1String beginLine, QLatin1String endLine,
    QList<Record>& result, QList<qsizetype>* undefinedZones)
{
    enum class Where { Outside, InComponent, InZone };
    Where where = Where::Outside;
    Reader reader(zones);
    QString zoneBlock;
    LogicalLines lines(text);
    QStringView line;
    while (lines.next(line)) {
        if (line == beginLine) {
            reader.begin(line);
            where = Where::InComponent;
            continue;
        }
        if (where == Where::Outside) {
            if (line == kBeginZone) {
                zoneBlock = line.toString() + kCrlf;
                where = Where::InZone;
            }
            continue;
        }
        if (ICalLines::isNoContentLine(line))
            continue;
        if (where == Where::InZone) {
            zoneBlock.append(line);
            zoneBlock.append(kCrlf);
            if (line == kEndZone) {
                zones.addDefinition(zoneBlock);
                where = Where::Outside;
            }
            continue;
        }
        if (reader.alarms.isOpen() && line == endLine)
            reader.alarms.abandon(reader.block);
        if (reader.alarms.isOpen()) {
            if (line == kEndAlarm)
                reader.alarms.end(line, reader.block);
            else
                reader.alarms.read(line, reader.block);
            continue;
        }
        if (line == kBeginAlarm) {
            reader.alarms.begin(line, reader.block);
            continue;
        }
        reader.block.append(line);
        reader.block.append(kCrlf);
        if (line == endLine) {
            where = Where::Outside;
            if (reader.finish()) {
                if (undefinedZones && zones.hasUndefined() && reader.namesUndefinedZone())
                    undefinedZones->append(result.size());
                result.append(std::move(reader.record));
            }
            reader.alarms.reset();
        } else {
            reader.readProperty(ICalLines::splitProperty(line));
        }
    }
}

template<typename Reader, typename Record>
QList<Record> readComponents(const QString& text, QLatin1String beginLine, QLatin1String endLine)
{
    QStringView rest(text);
    if (rest.startsWith(QChar(kByteOrderMark)))
        rest = rest.sliced(1);
    ZoneResolver zones;
    QList<Record> result;
    QList<qsizetype> undefinedZones;
    walk<Reader>(rest, zones, beginLine, endLine, result, &undefinedZones);
    if (!zones.hasLateDefinitions())
        return result;
    // Components that named a zone before its VTIMEZONE came are read again:
    // their stored text now holds it.
    for (const qsizetype i : std::as_const(undefinedZones)) {
        QList<Record> again;
        walk<Reader>(
            QStringView(result[i].raw_icalendar), zones, beginLine, endLine, again, nullptr);
        if (again.size() == 1)
            result[i] = std::move(again.first());
    }
    return result;
}

} // namespace

namespace ICalReader {

QList<Event> readEvents(const QString& text)
{
    return readComponents<EventReader, Event>(text, kBeginEvent, kEndEvent);
}

QList<Task> readTasks(const QString& text)
{
    return readComponents<TaskReader, Task>(text, kBeginTodo, kEndTodo);
}

} // namespace ICalReader
