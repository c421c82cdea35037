/*
 * Turns one event from Google's JSON into the stored record and back, and works out the smallest
 * patch for an edited row. fromJson keeps the whole resource as the row's raw text, storedResource
 * reads that text back, and patchJson sends it through fromJson and toJson again to see which
 * members the edited row gives differently. That comparison needs equal events to give equal JSON,
 * so date lists and reminders are sorted and both sides pick their zone by the same rule. The
 * functions share constants but no changing state. insertIdOf must give the same id for the same
 * row at every call, because a repeated insert is recognised by it.
 */
#include "sync/google/EventMapper.h"

#include "ical/ICalLines.h"
#include "ical/ICalTime.h"
#include "ical/ICalWriterLines.h"
#include "ical/WrittenZone.h"
#include "model/Clock.h"
#include "model/RruleExpander.h"
#include "model/SyncStatus.h"
#include "model/TimeZones.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>
#include <tuple>

namespace Google::EventMapper {
namespace {

// The reading of one "start" or "end" object.
struct ParsedTime
{
    // Invalid when the object has neither a "dateTime" nor a "date" text, or when the text cannot
    // be read.
    QDateTime dateTime;
    bool isDateOnly = false;
    QString timeZone; // read only together with "dateTime"
};

const QString kUntitled = QStringLiteral("Untitled Event");
const QLatin1String kRrulePrefix("RRULE:");
const QLatin1String kExdate("EXDATE");
const QLatin1String kRdate("RDATE");
const QString kDisplay = QStringLiteral("display");
const QString kPopup = QStringLiteral("popup");

// A missing member and one that is not a string both give an empty text, so callers test for
// emptiness and not for presence.
QString text(const QJsonObject& json, const char* key)
{
    return json.value(QLatin1String(key)).toString();
}

// A text with an offset keeps it: "2024-05-01T10:00:00+02:00" gives 10:00 at two hours from UTC,
// not yet a time in a named zone. An unreadable text gives an invalid time, which callers have to
// check.
QDateTime parseInstant(const QString& value)
{
    QDateTime instant = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!instant.isValid())
        instant = QDateTime::fromString(value, Qt::ISODate);
    return instant;
}

// "dateTime" wins when both members are there. An object with neither gives an invalid time that
// does not count as date only.
ParsedTime parseTime(const QJsonObject& object)
{
    ParsedTime parsed;
    const QString dateTime = text(object, "dateTime");
    if (!dateTime.isEmpty()) {
        parsed.dateTime = parseInstant(dateTime);
        parsed.timeZone = text(object, "timeZone");
        return parsed;
    }
    const QString date = text(object, "date");
    if (!date.isEmpty()) {
        // Midnight in local time is just a carrier for the day: the date is taken out again with
        // date() and no zone conversion, so the day cannot shift.
        parsed.dateTime
            = QDateTime(QDate::fromString(date, Qt::ISODate), QTime(0, 0), Qt::LocalTime);
        parsed.isDateOnly = true;
    }
    return parsed;
}

// Compares ids, not offsets: Europe/London is not UTC even in winter, since its times have to go
// out under its own id to follow summer time.
bool isUtc(const QTimeZone& zone)
{
    static const QByteArray kIds[] = { "UTC", "Etc/UTC", "GMT", "Etc/GMT" };
    return std::find(std::begin(kIds), std::end(kIds), zone.id()) != std::end(kIds);
}

// The zone a "timeZone" text names, when it is one we trust.
QTimeZone namedZone(const QString& name)
{
    // An empty text and a zone given by its definition both yield an invalid zone. Callers test
    // isValid() and fall back on a zone of their own choice.
    if (name.isEmpty() || TimeZones::isDefinition(name))
        return {};
    return TimeZones::fromName(name);
}

// The zone an event's times go out in: its own, else that of its start; UTC
// for an event that has none.
QTimeZone zoneOf(const Event& event)
{
    // A record that says "UTC" does not settle the matter here, because fromJson also writes "UTC"
    // when it found no usable zone. The start time is then asked for its own zone.
    const QTimeZone named = namedZone(event.timezone);
    if (named.isValid() && !isUtc(named))
        return named;
    // A local time carries no zone id that could be sent, so the system's zone stands in for it.
    if (event.start_time.timeSpec() == Qt::LocalTime)
        return TimeZones::system();
    const QTimeZone own = event.start_time.timeZone();
    // A start that only has an offset fails this test and goes out in UTC: 10:00 at +02:00 is
    // written as 08:00Z, the same instant.
    if (event.start_time.timeSpec() == Qt::TimeZone && !isUtc(own)
        && TimeZones::isTrustedId(QString::fromLatin1(own.id())))
        return own;
    return QTimeZone::utc();
}

// Takes the first RRULE line and drops its prefix, so "RRULE:FREQ=WEEKLY" gives "FREQ=WEEKLY".
// Further rule lines do not reach the record; the raw text still has them.
QString extractRecurrenceRule(const QJsonObject& json)
{
    for (const QJsonValue& line : json.value(QLatin1String("recurrence")).toArray()) {
        const QString value = line.toString();
        if (value.startsWith(kRrulePrefix))
            return value.sliced(kRrulePrefix.size());
    }
    return {};
}

// A missing or unknown status counts as confirmed, so a mapped event has one of three values.
QString mapStatus(const QString& status)
{
    if (status == QLatin1String(EventStatus::Tentative)
        || status == QLatin1String(EventStatus::Cancelled))
        return status;
    return QString::fromLatin1(EventStatus::Confirmed);
}

// Sorting and removing duplicates makes equal sets of dates equal texts. An empty list becomes an
// empty text and not "[]", because recurrenceLines tests the text with isEmpty().
QString dateList(QStringList entries)
{
    entries.sort();
    entries.removeDuplicates();
    if (entries.isEmpty())
        return {};
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(entries)).toJson(QJsonDocument::Compact));
}

// Empty or unreadable JSON gives an empty list, so a row without dates needs no special case.
QStringList dateEntries(const QString& json)
{
    QStringList entries;
    for (const QJsonValue& entry : QJsonDocument::fromJson(json.toUtf8()).array())
        entries.append(entry.toString());
    return entries;
}

// The values of every `name` line of "recurrence" in the forms the record
// keeps: dates as dates, times as UTC instants. A time without TZID is one of
// the event's own zone.
QStringList readDates(const QJsonArray& lines, QLatin1String name, const QTimeZone& eventZone)
{
    QStringList entries;
    for (const QJsonValue& line : lines) {
        const QString whole = line.toString();
        const ICalLines::Property property = ICalLines::splitProperty(whole);
        if (!property.is(name))
            continue;
        const std::optional<QStringView> tzid = property.param(QLatin1String("TZID"));
        // A TZID that names no usable zone leaves the zone invalid, and its times are then read as
        // UTC, not in the event's zone.
        const QTimeZone zone = tzid ? namedZone(ICalLines::unquoted(*tzid).toString()) : eventZone;
        for (QStringView value : property.value.tokenize(u',')) {
            // An RDATE may be a period such as "20240501T100000Z/PT1H"; the record keeps just its
            // start.
            if (const qsizetype slash = value.indexOf(u'/'); slash >= 0)
                value = value.first(slash);
            const ICalTime::Value read = ICalTime::readValue(value.trimmed());
            switch (read.form) {
            case ICalTime::Value::Date:
                entries.append(ICalTime::formatDate(read.date));
                break;
            case ICalTime::Value::Utc:
                entries.append(ICalTime::formatUtc(QDateTime(read.date, read.time, Qt::UTC)));
                break;
            // A wall clock time becomes an instant: "EXDATE;TZID=Europe/Paris:20240501T100000" is
            // stored as "20240501T080000Z", as Paris is two hours ahead of UTC in May.
            case ICalTime::Value::Floating:
                entries.append(ICalTime::formatUtc(zone.isValid()
                        ? TimeZones::fromWallClock(read.date, read.time, zone)
                        : QDateTime(read.date, read.time, Qt::UTC)));
                break;
            case ICalTime::Value::Invalid:
                break;
            }
        }
    }
    return entries;
}

// One `name` line per entry of a stored date list, in the event's zone.
QStringList writeDates(const QString& json, QLatin1String name, const Event& event,
    const QTimeZone& zone, const QDateTime& startInZone)
{
    QStringList lines;
    for (const QString& entry : dateEntries(json)) {
        const ICalTime::Value read = ICalTime::readValue(entry);
        if (read.form == ICalTime::Value::Invalid)
            continue;
        // An all-day series needs dates, so an entry stored as an instant is first turned into the
        // day whose midnight it stands for. An entry that already is a date is used as it is.
        if (event.is_all_day) {
            const QDate date = read.form == ICalTime::Value::Utc
                ? RruleExpander::midnightDate(QDateTime(read.date, read.time, Qt::UTC))
                : read.date;
            lines.append(name + QLatin1String(";VALUE=DATE:") + ICalTime::formatDate(date));
            continue;
        }
        QDateTime instant;
        // A plain date in a timed series borrows the time of the series start, since an exception
        // has to hit the start of an occurrence. With a start at 10:00 the entry "20240501" means
        // 10:00 on that day in the event's zone.
        if (read.form == ICalTime::Value::Utc)
            instant = QDateTime(read.date, read.time, Qt::UTC);
        else
            instant = TimeZones::fromWallClock(read.date,
                read.form == ICalTime::Value::Date ? startInZone.time() : read.time, zone);
        if (isUtc(zone))
            lines.append(name + u':' + ICalTime::formatUtc(instant));
        else
            lines.append(name + QLatin1String(";TZID=") + QString::fromLatin1(zone.id()) + u':'
                + ICalTime::formatWall(instant.toTimeZone(zone)));
    }
    // Different entries can give one line: for a 10:00 start in Paris, "20240501" and
    // "20240501T080000Z" both end as 20240501T100000. The order must not depend on the stored list
    // either, or patchJson would see a change where there is none.
    lines.sort();
    lines.removeDuplicates();
    return lines;
}

// The all-day case comes first and converts nothing; moving midnight into another zone could give
// the day before. Timed values carry their zone id as well, which a recurring event needs to keep
// its wall clock time.
QJsonObject toEventDateTime(const QDateTime& time, bool allDay, const QTimeZone& zone)
{
    if (allDay)
        return { { QStringLiteral("date"), time.date().toString(Qt::ISODate) } };
    if (isUtc(zone))
        return { { QStringLiteral("dateTime"), time.toUTC().toString(Qt::ISODateWithMs) },
            { QStringLiteral("timeZone"), QStringLiteral("UTC") } };
    return { { QStringLiteral("dateTime"), time.toTimeZone(zone).toString(Qt::ISODateWithMs) },
        { QStringLiteral("timeZone"), QString::fromLatin1(zone.id()) } };
}

QStringList recurrenceLines(const Event& event, const QTimeZone& zone)
{
    // Dates to add make a series even without a rule. Exception dates alone do not, as there is
    // nothing for them to except.
    if (event.recurrence_rule.isEmpty() && event.recurrence_dates.isEmpty())
        return {};
    // The start is moved into the zone the lines are written in, because writeDates takes its time
    // of day for entries that are plain dates.
    const QDateTime start = event.is_all_day ? event.start_time
        : isUtc(zone)                        ? event.start_time.toUTC()
                                             : event.start_time.toTimeZone(zone);
    QStringList lines;
    if (!event.recurrence_rule.isEmpty()) {
        const WrittenZone written = event.is_all_day || isUtc(zone)
            ? WrittenZone(start)
            : WrittenZone::platform(zone, start);
        lines.append(ICalWriterLines::ruleLine(event.recurrence_rule, event.is_all_day, written));
    }
    lines += writeDates(event.recurrence_dates, kRdate, event, zone, start);
    lines += writeDates(event.exception_dates, kExdate, event, zone, start);
    return lines;
}

// Undefined means that the row has no reminders and that toJson leaves the member out. patchJson
// then asks cleared() for what to send if Google still has some.
QJsonValue remindersOf(const Event& event)
{
    if (event.reminders.isEmpty())
        return QJsonValue::Undefined;
    QList<Reminder> reminders = event.reminders;
    // In one order whatever order the rows come in, so that a copy compares equal.
    std::sort(reminders.begin(), reminders.end(), [](const Reminder& a, const Reminder& b) {
        return std::tie(a.minutes_before, a.action) < std::tie(b.minutes_before, b.action);
    });
    QJsonArray overrides;
    for (const Reminder& reminder : std::as_const(reminders)) {
        // Google's word for an on-screen reminder is "popup". An action without text counts as one
        // too; other actions go out unchanged.
        const bool popup = reminder.action.isEmpty() || reminder.action == kDisplay;
        overrides.append(
            QJsonObject { { QStringLiteral("method"), popup ? kPopup : reminder.action },
                { QStringLiteral("minutes"), reminder.minutes_before } });
    }
    return QJsonObject { { QStringLiteral("useDefault"), false },
        { QStringLiteral("overrides"), overrides } };
}

// What a patch sends for a member the user emptied.
QJsonValue cleared(const QString& key)
{
    // A patch leaves alone what it does not mention, so emptying needs an explicit value. For
    // reminders that is an empty list with "useDefault" off; otherwise the calendar's default
    // reminders would come back.
    if (key == QLatin1String("reminders"))
        return QJsonObject { { QStringLiteral("useDefault"), false },
            { QStringLiteral("overrides"), QJsonArray() } };
    return QString();
}

// The stored lines, those the record holds (RRULE, RDATE, EXDATE) written anew.
QJsonArray mergedRecurrence(const QJsonArray& stored, const QJsonArray& ours)
{
    // The rule goes first, then stored lines of other kinds, then our dates. Stored EXRULE and
    // RRULE lines with a new weekly rule and one EXDATE give the weekly RRULE, the EXRULE and the
    // EXDATE.
    QJsonArray merged;
    QJsonArray added;
    for (const QJsonValue& line : ours) {
        if (line.toString().startsWith(kRrulePrefix))
            merged.append(line);
        else
            added.append(line);
    }
    // No lines of ours means the event no longer repeats. The empty array clears the whole member,
    // stored lines of other kinds included, as they mean nothing without a series.
    if (merged.isEmpty() && added.isEmpty())
        return merged;
    for (const QJsonValue& line : stored) {
        const ICalLines::Property property = ICalLines::splitProperty(line.toString());
        if (!property.is(QLatin1String("RRULE")) && !property.is(kRdate) && !property.is(kExdate))
            merged.append(line);
    }
    for (const QJsonValue& line : std::as_const(added))
        merged.append(line);
    return merged;
}

} // namespace

QString insertIdOf(const QString& rowId)
{
    // Google takes ids of 5 to 1024 characters from 0-9 and a-v. The hexadecimal digits of a UUID
    // lie within that set, so the usual row id needs no encoding.
    constexpr int kShortest = 5;
    constexpr int kLongest = 1024;
    const auto isBase32Hex
        = [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'v'); };
    QString id = rowId;
    id.remove(u'-');
    id = id.toLower();
    if (id.size() >= kShortest && id.size() <= kLongest
        && std::all_of(id.cbegin(), id.cend(), isBase32Hex))
        return id;
    // RFC 4648 base32hex, five bits a character, without padding.
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
    QString encoded;
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : rowId.toUtf8()) {
        // At most four bits are left over from the byte before, so twelve are in use at a time.
        // Older bits leave the 32-bit buffer at the top and do no harm.
        buffer = (buffer << 8) | quint8(byte);
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            encoded.append(QLatin1Char(kDigits[(buffer >> bits) & 31]));
        }
    }
    // The last bits are filled up with zeros on the right. The row id "zz" has 16 bits: three full
    // digits "f9t" and one bit left, which gives "0".
    if (bits > 0)
        encoded.append(QLatin1Char(kDigits[(buffer << (5 - bits)) & 31]));
    // Short results are padded to the length Google asks for: "f9t0" becomes "f9t00".
    while (encoded.size() < kShortest)
        encoded.append(u'0');
    return encoded.left(kLongest);
}

QString recurrenceIdOf(const QJsonObject& originalStartTime)
{
    const ParsedTime start = parseTime(originalStartTime);
    if (!start.dateTime.isValid())
        return {};
    // A date stays a date, while a time becomes a UTC instant, so one occurrence gives one id
    // whatever zone Google names it in.
    return start.isDateOnly ? ICalTime::formatDate(start.dateTime.date())
                            : ICalTime::formatUtc(start.dateTime);
}

QString originalStartOf(const Event& instance)
{
    const ICalTime::Value read = ICalTime::readValue(instance.recurrence_id);
    switch (read.form) {
    case ICalTime::Value::Date:
        return read.date.toString(Qt::ISODate);
    case ICalTime::Value::Utc:
        return QDateTime(read.date, read.time, Qt::UTC).toString(Qt::ISODate);
    // A time without zone is taken in the zone the instance itself would be sent in.
    case ICalTime::Value::Floating:
        return TimeZones::fromWallClock(read.date, read.time, zoneOf(instance))
            .toString(Qt::ISODate);
    case ICalTime::Value::Invalid:
        break;
    }
    return {};
}

QStringList cancelledStarts(const QJsonObject& resource)
{
    QStringList starts;
    for (const QJsonValue& start : resource.value(QLatin1String(kCancelledStartsKey)).toArray())
        starts.append(start.toString());
    return starts;
}

// Adding an entry that is already there changes nothing, so the same cancellation may be applied
// again.
QString withDates(const QString& dates, const QStringList& entries)
{
    return dateList(dateEntries(dates) + entries);
}

QJsonObject withCancelledStarts(QJsonObject resource, const QStringList& recurrenceIds)
{
    QStringList starts = cancelledStarts(resource) + recurrenceIds;
    starts.sort();
    starts.removeDuplicates();
    resource.insert(QLatin1String(kCancelledStartsKey), QJsonArray::fromStringList(starts));
    return resource;
}

QJsonObject keepCancelledStarts(QJsonObject fresh, const QJsonObject& old)
{
    // Google's copies do not have our member, so a fresh one would lose the notes. With nothing
    // noted the copy is returned untouched, without an empty member.
    const QStringList starts = cancelledStarts(old);
    return starts.isEmpty() ? fresh : withCancelledStarts(std::move(fresh), starts);
}

QJsonObject storedResource(const Event& event)
{
    // The brace tells a resource from an iCalendar text. With an empty result startPush sends all
    // mapped members, as there is nothing to compare with.
    if (!event.raw_icalendar.trimmed().startsWith(u'{'))
        return {};
    return QJsonDocument::fromJson(event.raw_icalendar.toUtf8()).object();
}

Event fromJson(const QJsonObject& json, const QString& calendarId)
{
    Event event;
    event.calendar_id = calendarId;
    // A new id at each call: the result is not tied to a stored row until the caller gives it that
    // row's identity.
    event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    event.provider_event_id = text(json, "id");
    // The Google id serves as uid, so an instance's "recurringEventId" matches the uid of a series
    // mapped here.
    event.uid = event.provider_event_id;
    event.etag = text(json, "etag");
    event.title = text(json, "summary");
    // patchJson maps the stored resource through here too, so an untitled event gets this title on
    // both sides and the placeholder is not sent as a change.
    if (event.title.isEmpty())
        event.title = kUntitled;
    event.description = text(json, "description");
    event.location = text(json, "location");
    event.event_url = text(json, "htmlLink");
    event.conference_url = text(json, "hangoutLink");

    const ParsedTime start = parseTime(json.value(QLatin1String("start")).toObject());
    const ParsedTime end = parseTime(json.value(QLatin1String("end")).toObject());
    // A date gets no zone, so that inZone leaves its midnight alone. A time without a usable zone
    // also stays as read, and its record says "UTC".
    const QTimeZone zone = start.isDateOnly ? QTimeZone() : namedZone(start.timeZone);
    const auto inZone = [&zone](const QDateTime& t) {
        return zone.isValid() && t.isValid() ? t.toTimeZone(zone) : t;
    };
    event.start_time = inZone(start.dateTime);
    if (end.dateTime.isValid())
        event.end_time = inZone(end.dateTime);
    event.is_all_day = start.isDateOnly;
    event.timezone = zone.isValid() ? QString::fromLatin1(zone.id()) : QStringLiteral("UTC");

    const QJsonArray recurrence = json.value(QLatin1String("recurrence")).toArray();
    event.recurrence_rule = extractRecurrenceRule(json);
    event.recurrence_dates = dateList(readDates(recurrence, kRdate, zone));
    // Cancelled starts count as exceptions on both sides of patchJson's comparison, so noting one
    // does not by itself make the series differ from its resource.
    event.exception_dates = dateList(readDates(recurrence, kExdate, zone) + cancelledStarts(json));
    event.master_event_uid = text(json, "recurringEventId");
    if (!event.master_event_uid.isEmpty())
        event.recurrence_id
            = recurrenceIdOf(json.value(QLatin1String("originalStartTime")).toObject());
    event.status = mapStatus(text(json, "status"));

    const QJsonObject organizer = json.value(QLatin1String("organizer")).toObject();
    event.organizer_email = text(organizer, "email");
    event.organizer_name = text(organizer, "displayName");
    for (const QJsonValue& value : json.value(QLatin1String("attendees")).toArray()) {
        const QJsonObject guest = value.toObject();
        Attendee attendee;
        attendee.email = text(guest, "email");
        // A guest without an address is left out of the record but remains in the raw text.
        if (attendee.email.isEmpty())
            continue;
        attendee.name = text(guest, "displayName");
        if (guest.value(QLatin1String("organizer")).toBool())
            attendee.role = QStringLiteral("chair");
        else if (guest.value(QLatin1String("optional")).toBool())
            attendee.role = QStringLiteral("optional");
        // Google's "needsAction" is no match once in lower case, and like a missing or unknown
        // answer it becomes "needs-action".
        const QString answer = text(guest, "responseStatus").toLower();
        attendee.status = answer == QLatin1String("accepted") || answer == QLatin1String("declined")
                || answer == QLatin1String("tentative")
            ? answer
            : QStringLiteral("needs-action");
        attendee.rsvp = true;
        event.attendees.append(attendee);
    }
    event.sequence = json.value(QLatin1String("sequence")).toInt();
    const QString updated = text(json, "updated");
    event.last_modified = updated.isEmpty() ? Clock::now() : parseInstant(updated);
    event.created = event.last_modified;

    const QJsonObject reminders = json.value(QLatin1String("reminders")).toObject();
    for (const QJsonValue& value : reminders.value(QLatin1String("overrides")).toArray()) {
        const QJsonObject override = value.toObject();
        // The default of -1 tells a missing number from 0, which is a valid reminder at the start
        // itself.
        const int minutes = override.value(QLatin1String("minutes")).toInt(-1);
        if (minutes < 0)
            continue;
        Reminder reminder;
        reminder.minutes_before = minutes;
        const QString method = text(override, "method");
        if (!method.isEmpty())
            reminder.action = method;
        event.reminders.append(reminder);
    }
    // The whole item is kept, cancelled starts included, so that a later patch can be measured
    // against it.
    event.raw_icalendar = QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
    event.sync_status = QString::fromLatin1(SyncStatus::Synced);
    return event;
}

QJsonObject toJson(const Event& event)
{
    QJsonObject json;
    json.insert(QStringLiteral("summary"), event.title);
    // Empty texts are left out, not sent as "", which lets patchJson recognise a member that the
    // user emptied.
    if (!event.description.isEmpty())
        json.insert(QStringLiteral("description"), event.description);
    if (!event.location.isEmpty())
        json.insert(QStringLiteral("location"), event.location);
    const QTimeZone zone = zoneOf(event);
    json.insert(QStringLiteral("start"), toEventDateTime(event.start_time, event.is_all_day, zone));
    // An event without an end lasts one day when all-day, else one hour.
    QDateTime end = event.end_time.value_or(
        event.is_all_day ? event.start_time.addDays(1) : event.start_time.addSecs(3600));
    // Google's end date is exclusive. An all-day event from 2024-05-01 to 2024-05-01 would have no
    // length, so its end becomes 2024-05-02.
    if (event.is_all_day && end.date() <= event.start_time.date())
        end = QDateTime(event.start_time.date().addDays(1), QTime(0, 0), Qt::LocalTime);
    json.insert(QStringLiteral("end"), toEventDateTime(end, event.is_all_day, zone));
    const QStringList recurrence = recurrenceLines(event, zone);
    if (!recurrence.isEmpty())
        json.insert(QStringLiteral("recurrence"), QJsonArray::fromStringList(recurrence));
    if (!event.status.isEmpty())
        json.insert(QStringLiteral("status"), event.status);
    const QJsonValue reminders = remindersOf(event);
    if (!reminders.isUndefined())
        json.insert(QStringLiteral("reminders"), reminders);
    return json;
}

QJsonObject patchJson(const Event& event, const QJsonObject& stored)
{
    // Both sides come from toJson, so differences in mere notation, such as an offset written in
    // another way, cancel out. The calendar id can be empty because toJson does not use it.
    const QJsonObject ours = toJson(event);
    const QJsonObject theirs = toJson(fromJson(stored, QString()));
    QJsonObject patch;
    // A member missing on both sides is undefined on both, which compares equal.
    const auto differs = [&](const QString& key) { return ours.value(key) != theirs.value(key); };
    for (const QString& key : { QStringLiteral("summary"), QStringLiteral("description"),
             QStringLiteral("location"), QStringLiteral("status"), QStringLiteral("reminders") }) {
        if (differs(key))
            patch.insert(key, ours.contains(key) ? ours.value(key) : cleared(key));
    }
    if (differs(QStringLiteral("start")) || differs(QStringLiteral("end"))) {
        patch.insert(QStringLiteral("start"), ours.value(QLatin1String("start")));
        patch.insert(QStringLiteral("end"), ours.value(QLatin1String("end")));
    }
    // If the row no longer repeats, our lines are an empty array here, and so is the merged
    // result, which clears the recurrence on Google.
    if (differs(QStringLiteral("recurrence")))
        patch.insert(QStringLiteral("recurrence"),
            mergedRecurrence(stored.value(QLatin1String("recurrence")).toArray(),
                ours.value(QLatin1String("recurrence")).toArray()));
    return patch;
}

} // namespace Google::EventMapper
