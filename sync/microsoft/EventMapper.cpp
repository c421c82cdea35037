/*
 * Translates between a Graph event's JSON and the Event record. On the way in, fromJson parses the
 * two times first, because the zone the record is held in may come from the start, and then
 * converts both into that zone. On the way out, toJson fills a create and changedMembers an
 * update; both take times, repeat rule and reminder from the same helpers, and sendZone settles
 * the clock for times and rule alike. An update maps the old and the new record and compares the
 * results, so a difference the mapping does not carry sends nothing.
 */
#include "sync/microsoft/EventMapper.h"

#include "model/Clock.h"
#include "model/DescriptionFormat.h"
#include "model/RruleExpander.h"
#include "model/SyncStatus.h"
#include "model/TimeZones.h"
#include "sync/microsoft/GraphRecurrence.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUuid>

namespace Microsoft::EventMapper {
namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Microsoft::EventMapper", text);
}

// Carries no offset: the zone travels beside the text in "timeZone", so the time must already be
// on that zone's clock when it is formatted.
const QString kWallFormat = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss");

struct ParsedTime
{
    QDateTime dateTime; // invalid when nothing was parsed
    QString timeZone; // as received
};

// The short name matches in any letter case, the "tzone" form only as spelled here. Other names go
// through the zone lookup.
bool isUtcName(const QString& name)
{
    return name.compare(QLatin1String("UTC"), Qt::CaseInsensitive) == 0
        || name == QLatin1String("tzone://Microsoft/Utc");
}

// Graph writes seven fraction digits; Qt reads at most three. What follows
// the fraction (a "Z", an offset) stays.
QString trimmedFraction(const QString& text)
{
    // "09:30:00.1234567Z" becomes "09:30:00.123Z": the group keeps the point and three digits, and
    // the rest is cut off, not rounded. Shorter fractions do not match and stay as they are.
    static const QRegularExpression kLongFraction(QStringLiteral("(\\.\\d{3})\\d+"));
    QString trimmed = text;
    return trimmed.replace(kLongFraction, QStringLiteral("\\1"));
}

// Unlike readWall, this honours a "Z" or an offset in the text, so the result is an instant; a
// text with neither is read as local time. Unreadable text gives an invalid time.
QDateTime readIso(const QString& text)
{
    const QString trimmed = trimmedFraction(text);
    QDateTime time = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(trimmed, Qt::ISODate);
    return time;
}

// The date and time of day of a text without zone ("2024-03-05T09:30:00"),
// as UTC fields: read as local time, a time the machine's clock skips would
// not exist.
QDateTime readWall(const QString& text)
{
    const QString trimmed = trimmedFraction(text);
    // Date, "T" and time to the second take 19 characters, with the "T" at index 10. The length is
    // tested first so that the index exists.
    if (trimmed.size() < 19 || trimmed[10] != u'T')
        return {};
    const QDate date = QDate::fromString(trimmed.left(10), Qt::ISODate);
    QTime time = QTime::fromString(trimmed.mid(11), Qt::ISODateWithMs);
    if (!time.isValid())
        time = QTime::fromString(trimmed.mid(11), Qt::ISODate);
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

// A {"dateTime", "timeZone"} object. An all-day date is local midnight; a
// timed text is read on the clock of the zone it names (UTC, or a Windows
// or IANA name), as local time when the name names no zone.
ParsedTime parseTime(const QJsonObject& object, bool isAllDay)
{
    ParsedTime parsed;
    parsed.timeZone = object.value(QStringLiteral("timeZone")).toString();
    const QString text = object.value(QStringLiteral("dateTime")).toString();
    if (text.isEmpty())
        return parsed;
    // The zone is left out of account here on purpose: midnight of 5 March in UTC, moved to a
    // clock west of it, would fall on 4 March. Only the ten characters of the date are read.
    if (isAllDay) {
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (date.isValid())
            parsed.dateTime = QDateTime(date, QTime(0, 0), Qt::LocalTime);
        return parsed;
    }
    const QDateTime wall = readWall(text);
    if (!wall.isValid())
        return parsed;
    // readWall already delivers UTC fields, so for UTC they are the instant itself. In the
    // branches below the same fields are only a date and a time of day, still to be placed on a
    // zone's clock.
    if (isUtcName(parsed.timeZone)) {
        parsed.dateTime = wall;
    } else if (const QTimeZone zone = TimeZones::fromName(parsed.timeZone); zone.isValid()) {
        parsed.dateTime = TimeZones::fromWallClock(wall.date(), wall.time(), zone);
    } else {
        parsed.dateTime
            = TimeZones::fromWallClock(wall.date(), wall.time(), TimeZones::system()).toLocalTime();
    }
    return parsed;
}

// "free" and "tentative" fall together, and whatever else arrives, a missing value included,
// counts as confirmed. An unedited "free" event is still not turned into "tentative" by an update,
// since changedMembers compares the status of both records after mapping.
QString mapStatus(const QString& showAs)
{
    if (showAs == QLatin1String("free") || showAs == QLatin1String("tentative"))
        return QString::fromLatin1(EventStatus::Tentative);
    return QString::fromLatin1(EventStatus::Confirmed);
}

// A cancelled event takes up no time, so it goes as "free"; a status that is neither tentative nor
// cancelled goes as "busy".
QString graphShowAs(const QString& status)
{
    if (status == QLatin1String(EventStatus::Tentative))
        return QStringLiteral("tentative");
    if (status == QLatin1String(EventStatus::Cancelled))
        return QStringLiteral("free");
    return QStringLiteral("busy");
}

// Expects lower case, which both sources of the word see to. An empty or unknown word means no
// answer yet.
QString attendeeStatus(const QString& word)
{
    if (word == QLatin1String("accepted") || word == QLatin1String("organizer"))
        return QStringLiteral("accepted");
    if (word == QLatin1String("declined"))
        return QStringLiteral("declined");
    if (word == QLatin1String("tentativelyaccepted"))
        return QStringLiteral("tentative");
    return QStringLiteral("needs-action");
}

// Empty stands for "no answer recorded", which lets attendeesOf keep the attendee's own entry
// instead of overwriting it with nothing.
QString responseWord(const QJsonObject& responseStatus)
{
    const QString word = responseStatus.value(QStringLiteral("response")).toString().toLower();
    return word == QLatin1String("none") || word == QLatin1String("notresponded") ? QString()
                                                                                  : word;
}

// A missing or mistyped member at either level reads as an empty object or string, so callers need
// no checks of their own.
QString nested(const QJsonObject& object, const char* first, const char* second)
{
    return object.value(QLatin1String(first)).toObject().value(QLatin1String(second)).toString();
}

// The event's own zone: the one it was made in, else the one its times came
// in; UTC when neither names a zone.
QTimeZone eventZone(const QJsonObject& event, const ParsedTime& start)
{
    // UTC names are passed over rather than accepted, so that the second candidate still gets its
    // turn: "UTC" as the original zone with a start in "Pacific Standard Time" gives the Pacific
    // zone. A name the lookup does not know is skipped likewise.
    for (const QString& name :
        { event.value(QStringLiteral("originalStartTimeZone")).toString(), start.timeZone }) {
        if (name.isEmpty() || isUtcName(name))
            continue;
        if (const QTimeZone zone = TimeZones::fromName(name); zone.isValid())
            return zone;
    }
    return QTimeZone::utc();
}

QList<Attendee> attendeesOf(const QJsonObject& event, const QString& accountEmail)
{
    const QString own = responseWord(event.value(QStringLiteral("responseStatus")).toObject());
    QList<Attendee> attendees;
    for (const QJsonValue& value : event.value(QStringLiteral("attendees")).toArray()) {
        if (!value.isObject())
            continue;
        const QJsonObject element = value.toObject();
        Attendee attendee;
        attendee.email = nested(element, "emailAddress", "address");
        // An entry without an address is dropped, as the address is what the user's own entry is
        // recognised by.
        if (attendee.email.isEmpty())
            continue;
        attendee.name = nested(element, "emailAddress", "name");
        // Every type but "optional" reads as required, a missing one too.
        attendee.role = element.value(QStringLiteral("type")).toString().toLower()
                == QLatin1String("optional")
            ? QStringLiteral("optional")
            : QStringLiteral("required");
        attendee.rsvp = true;
        QString word = nested(element, "status", "response").toLower();
        // The event's own answer beats the one in the list: with "none" in the list and "accepted"
        // on the event, the user shows as accepted. Addresses are compared without regard to case.
        if (!accountEmail.isEmpty()
            && attendee.email.compare(accountEmail, Qt::CaseInsensitive) == 0 && !own.isEmpty())
            word = own;
        attendee.status = attendeeStatus(word);
        attendees.append(attendee);
    }
    return attendees;
}

// The zone files of the machine, by content: the ids that share a file are
// one zone under several names.
QHash<QByteArray, QList<QByteArray>> zonesByRules()
{
    QHash<QByteArray, QList<QByteArray>> zones;
    const QString root = QStringLiteral("/usr/share/zoneinfo/");
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString id = path.mid(root.size());
        // These two trees repeat the zones under prefixed ids, which would add entries but no
        // usable names.
        if (id.startsWith(QLatin1String("posix/")) || id.startsWith(QLatin1String("right/")))
            continue;
        QFile file(path);
        // The size is tested before opening, so very small and very large files in the tree are
        // never read; the "TZif" mark then picks the real zone files out of the remaining ones.
        if (file.size() < 4 || file.size() > 65536 || !file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray rules = file.readAll();
        if (rules.startsWith("TZif"))
            zones[QCryptographicHash::hash(rules, QCryptographicHash::Sha1)].append(id.toUtf8());
    }
    return zones;
}

// Graph's name of a zone: its Windows name, else that of an alias of it
// ("Asia/Kolkata" has none in Qt's tables, "Asia/Calcutta" has), else nothing.
QString windowsName(const QTimeZone& zone)
{
    // The lock covers the whole lookup, since the cache is shared by all threads. A zone for which
    // no name was found is cached as empty, so its search is not repeated.
    static QMutex mutex;
    static QHash<QByteArray, QString> known;
    const QMutexLocker lock(&mutex);
    const auto found = known.constFind(zone.id());
    if (found != known.constEnd())
        return *found;
    QString name = QString::fromLatin1(QTimeZone::ianaIdToWindowsId(zone.id()));
    if (name.isEmpty()) {
        // Reading every zone file is slow, so it waits for the first zone Qt has no Windows name
        // for and happens once per process.
        static const QHash<QByteArray, QList<QByteArray>> aliases = zonesByRules();
        QFile own(QStringLiteral("/usr/share/zoneinfo/") + QString::fromUtf8(zone.id()));
        if (own.open(QIODevice::ReadOnly)) {
            // The hash must be the one zonesByRules uses for its keys, or no alias would be found.
            const QByteArray key
                = QCryptographicHash::hash(own.readAll(), QCryptographicHash::Sha1);
            // The zone's own id is among these and yields nothing again; the loop simply goes on
            // to the next one until a name turns up.
            for (const QByteArray& id : aliases.value(key)) {
                name = QString::fromLatin1(QTimeZone::ianaIdToWindowsId(id));
                if (!name.isEmpty())
                    break;
            }
        }
    }
    known.insert(zone.id(), name);
    return name;
}

// The zone times are sent in, with its Windows name: the event's zone, the
// machine's for a local-time event without one, else UTC. A zone known only
// by its definition has no name Graph knows.
std::pair<QTimeZone, QString> sendZone(const Event& event)
{
    // Starts out invalid and stays so for a definition or an unknown name, which is what lets the
    // next test step in.
    QTimeZone zone;
    if (!TimeZones::isDefinition(event.timezone))
        zone = TimeZones::fromName(event.timezone);
    if (!zone.isValid() && event.start_time.timeSpec() == Qt::LocalTime)
        zone = TimeZones::system();
    if (zone.isValid() && zone != QTimeZone::utc()) {
        // Zone and name leave here as a pair because dateTimeObject converts by one and labels
        // with the other. Without a name both become UTC: 09:30 in an unnamed zone two hours ahead
        // goes as 07:30 "UTC", the same instant.
        const QString name = windowsName(zone);
        if (!name.isEmpty() && name != QLatin1String("UTC"))
            return { zone, name };
    }
    return { QTimeZone::utc(), QStringLiteral("UTC") };
}

QJsonObject dateTimeObject(
    const QDateTime& time, bool allDay, const std::pair<QTimeZone, QString>& zone)
{
    // An all-day date is written as it stands. Converting its local midnight to another zone could
    // move it to the day before.
    const QString text = allDay ? time.date().toString(Qt::ISODate) + QStringLiteral("T00:00:00")
                                : time.toTimeZone(zone.first).toString(kWallFormat);
    return { { QStringLiteral("dateTime"), text }, { QStringLiteral("timeZone"), zone.second } };
}

QDateTime endOf(const Event& event)
{
    // A timed event without an end is sent as one hour long.
    if (!event.is_all_day)
        return event.end_time.value_or(event.start_time.addSecs(3600));
    const QDateTime end = event.end_time.value_or(event.start_time.addDays(1));
    // The end of an all-day event is the midnight after its last day. Start and end both on 5
    // March give an end of 6 March, while an end of 7 March is kept and means two days.
    if (end.date() <= event.start_time.date())
        return QDateTime(event.start_time.date().addDays(1), QTime(0, 0), Qt::LocalTime);
    return end;
}

QJsonObject bodyOf(const QString& description)
{
    const bool html = DescriptionFormat::looksLikeHtml(description);
    return { { QStringLiteral("contentType"),
                 html ? QStringLiteral("html") : QStringLiteral("text") },
        { QStringLiteral("content"), description } };
}

// The series' start on the clock the recurrence is sent on.
GraphRecurrence::Built recurrenceOf(const Event& event)
{
    // The rule builder takes missing weekdays and days from this start, so it must be on the same
    // clock as the times. Monday 23:30 UTC is Tuesday 01:30 in a zone two hours ahead, and a bare
    // weekly rule then repeats on Tuesday.
    const QDateTime start
        = event.is_all_day ? event.start_time : event.start_time.toTimeZone(sendZone(event).first);
    return GraphRecurrence::buildRecurrence(event.recurrence_rule, start, event.is_all_day);
}

// Writes all three members every time; changedMembers relies on that to compare and send them as
// one group.
void insertTimes(QJsonObject& body, const Event& event)
{
    const auto zone = sendZone(event);
    body.insert(QStringLiteral("isAllDay"), event.is_all_day);
    body.insert(QStringLiteral("start"), dateTimeObject(event.start_time, event.is_all_day, zone));
    body.insert(QStringLiteral("end"), dateTimeObject(endOf(event), event.is_all_day, zone));
}

// Only the first reminder is carried, so a change to a later one makes no update. Without
// reminders the minutes are left out and just the switch goes, as false.
void insertReminder(QJsonObject& body, const Event& event)
{
    body.insert(QStringLiteral("isReminderOn"), !event.reminders.isEmpty());
    if (!event.reminders.isEmpty())
        body.insert(
            QStringLiteral("reminderMinutesBeforeStart"), event.reminders.first().minutes_before);
}

// Equal texts settle it before anything is built, which keeps an untouched rule from being
// refused. Different texts can still mean the same: "FREQ=DAILY" and "FREQ=DAILY;INTERVAL=1" build
// equal objects. A rule that cannot be built counts as changed.
bool sameRule(const Event& now, const Event& before)
{
    if (now.recurrence_rule == before.recurrence_rule)
        return true;
    const GraphRecurrence::Built a = recurrenceOf(now);
    const GraphRecurrence::Built b = recurrenceOf(before);
    return a.refusal.isEmpty() && b.refusal.isEmpty() && a.recurrence == b.recurrence;
}

} // namespace

Event fromJson(const QJsonObject& event, const QString& calendarId, const QString& accountEmail)
{
    Event record;
    record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.calendar_id = calendarId;
    record.provider_event_id = event.value(QStringLiteral("id")).toString();
    // A listed series thus has its Graph id as uid, the same value its occurrences get below as
    // master_event_uid; the two must stay in step for an occurrence to find its series.
    record.uid = record.provider_event_id;
    record.etag = event.value(QStringLiteral("changeKey")).toString();
    record.title = event.value(QStringLiteral("subject")).toString();
    if (record.title.isEmpty())
        record.title = tr("Untitled Event");
    record.description = nested(event, "body", "content");
    record.location = nested(event, "location", "displayName");
    record.event_url = event.value(QStringLiteral("webLink")).toString();
    record.conference_url = nested(event, "onlineMeeting", "joinUrl");
    record.is_all_day = event.value(QStringLiteral("isAllDay")).toBool(false);

    const ParsedTime start
        = parseTime(event.value(QStringLiteral("start")).toObject(), record.is_all_day);
    const ParsedTime end
        = parseTime(event.value(QStringLiteral("end")).toObject(), record.is_all_day);
    const QTimeZone zone = eventZone(event, start);
    record.timezone
        = zone == QTimeZone::utc() ? QStringLiteral("UTC") : QString::fromUtf8(zone.id());
    // An all-day event's days are calendar dates, held as local midnight.
    const auto inZone = [&](const QDateTime& time) {
        return record.is_all_day || !time.isValid() ? time : time.toTimeZone(zone);
    };
    record.start_time = inZone(start.dateTime);
    // An unreadable end leaves the field unset, and endOf supplies a default length when the event
    // is sent.
    if (end.dateTime.isValid())
        record.end_time = inZone(end.dateTime);

    const QJsonValue recurrence = event.value(QStringLiteral("recurrence"));
    if (recurrence.isObject() && !recurrence.toObject().isEmpty())
        record.recurrence_rule = GraphRecurrence::parseRecurrenceRule(recurrence.toObject());
    const QString masterId = event.value(QStringLiteral("seriesMasterId")).toString();
    const QDateTime originalStart
        = readIso(event.value(QStringLiteral("originalStart")).toString());
    if (!masterId.isEmpty()) {
        record.master_event_uid = masterId;
        // Without a readable original start the record is still tied to its series but names no
        // occurrence.
        if (originalStart.isValid()) {
            // Timed ids are in UTC, so they do not depend on the event's zone: an original start
            // of 2024-03-05T09:30:00+02:00 gives "20240305T073000Z".
            record.recurrence_id = record.is_all_day
                ? RruleExpander::midnightDate(originalStart, record.start_time.date())
                      .toString(QStringLiteral("yyyyMMdd"))
                : originalStart.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        }
    }

    // Cancellation outranks whatever "showAs" says.
    record.status = event.value(QStringLiteral("isCancelled")).toBool(false)
        ? QString::fromLatin1(EventStatus::Cancelled)
        : mapStatus(event.value(QStringLiteral("showAs")).toString());
    record.organizer_email
        = nested(event.value(QStringLiteral("organizer")).toObject(), "emailAddress", "address");
    record.organizer_name
        = nested(event.value(QStringLiteral("organizer")).toObject(), "emailAddress", "name");
    record.attendees = attendeesOf(event, accountEmail);

    if (event.value(QStringLiteral("isReminderOn")).toBool(false)) {
        const QJsonValue minutes = event.value(QStringLiteral("reminderMinutesBeforeStart"));
        // -1 marks a missing or non-numeric value and adds no reminder; 0 is valid and means at
        // the start.
        const int value = minutes.isDouble() ? minutes.toInt(-1) : -1;
        if (value >= 0) {
            Reminder reminder;
            reminder.minutes_before = value;
            record.reminders.append(reminder);
        }
    }

    const QString modified = event.value(QStringLiteral("lastModifiedDateTime")).toString();
    record.last_modified = modified.isEmpty() ? Clock::now() : readIso(modified);
    record.created = record.last_modified;
    // transactionIdOf later reads the "id" out of this stored text, so it has to remain a JSON
    // object.
    record.raw_icalendar = QString::fromUtf8(QJsonDocument(event).toJson(QJsonDocument::Compact));
    record.sync_status = QString::fromLatin1(SyncStatus::Synced);
    return record;
}

QJsonObject toJson(const Event& event, QString* refusal)
{
    // Empty description and location are left out of a create, where there is nothing to clear; an
    // update sends them.
    QJsonObject body { { QStringLiteral("subject"), event.title },
        { QStringLiteral("showAs"), graphShowAs(event.status) } };
    if (!event.description.isEmpty())
        body.insert(QStringLiteral("body"), bodyOf(event.description));
    if (!event.location.isEmpty())
        body.insert(QStringLiteral("location"),
            QJsonObject { { QStringLiteral("displayName"), event.location } });
    insertTimes(body, event);
    if (!event.recurrence_rule.isEmpty()) {
        const GraphRecurrence::Built built = recurrenceOf(event);
        // `refusal` is written only when there is one and never cleared, so the caller must pass
        // an empty string to tell the outcomes apart.
        if (!built.refusal.isEmpty() && refusal)
            *refusal = built.refusal;
        if (!built.recurrence.isEmpty())
            body.insert(QStringLiteral("recurrence"), built.recurrence);
    }
    insertReminder(body, event);
    return body;
}

QJsonObject changedMembers(const Event& now, const Event& before, QString* refusal)
{
    QJsonObject body;
    if (now.title != before.title)
        body.insert(QStringLiteral("subject"), now.title);
    if (graphShowAs(now.status) != graphShowAs(before.status))
        body.insert(QStringLiteral("showAs"), graphShowAs(now.status));
    if (now.description != before.description)
        body.insert(QStringLiteral("body"), bodyOf(now.description));
    if (now.location != before.location)
        body.insert(QStringLiteral("location"),
            QJsonObject { { QStringLiteral("displayName"), now.location } });

    QJsonObject times;
    QJsonObject earlier;
    insertTimes(times, now);
    insertTimes(earlier, before);
    // The comparison is of what would be sent, not of the fields: an end that was unset and is now
    // one hour after the start makes no difference.
    if (times != earlier) {
        for (auto it = times.constBegin(); it != times.constEnd(); ++it)
            body.insert(it.key(), it.value());
    }

    if (!sameRule(now, before)) {
        if (now.recurrence_rule.isEmpty()) {
            // An explicit null takes the rule off the event; leaving the member out would keep it.
            body.insert(QStringLiteral("recurrence"), QJsonValue::Null);
        } else {
            const GraphRecurrence::Built built = recurrenceOf(now);
            if (!built.refusal.isEmpty() && refusal)
                *refusal = built.refusal;
            if (!built.recurrence.isEmpty())
                body.insert(QStringLiteral("recurrence"), built.recurrence);
        }
    }

    QJsonObject reminder;
    QJsonObject earlierReminder;
    insertReminder(reminder, now);
    insertReminder(earlierReminder, before);
    if (reminder != earlierReminder) {
        for (auto it = reminder.constBegin(); it != reminder.constEnd(); ++it)
            body.insert(it.key(), it.value());
    }
    return body;
}

QString transactionIdOf(const QString& rowId, const QString& storedResource)
{
    // Empty text or text that is not JSON gives an empty id here, so such a row uses its own id.
    const QString lost = QJsonDocument::fromJson(storedResource.toUtf8())
                             .object()
                             .value(QStringLiteral("id"))
                             .toString();
    if (lost.isEmpty())
        return rowId;
    // Must stay constant: the same row and lost event then give the same id on each attempt, which
    // is how a repeated create is recognised.
    static const QUuid kNamespace(QStringLiteral("{5b0e6f3c-2a41-4a9e-9f0b-6f1c2d3e4a5b}"));
    return QUuid::createUuidV5(kNamespace, rowId + u'/' + lost).toString(QUuid::WithoutBraces);
}

} // namespace Microsoft::EventMapper
