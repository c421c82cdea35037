/*
 * Builds a whole VCALENDAR text from one event or task record. An event puts its zone definition
 * ahead of the VEVENT, then its fields and alarms. A task writes its own fields, carries over what
 * else its stored VTODO holds, and has zone definitions added at the end if a carried line needs
 * one. Both pass their reminders to `appendAlarms`, which prefers a matching stored alarm to a new
 * one. Field order is fixed, but DTSTAMP takes the current time, so two texts of an unchanged
 * record can differ.
 */
#include "ical/ICalWriter.h"

#include "ical/ICalLines.h"
#include "ical/ICalTime.h"
#include "ical/ICalTimeZoneWriter.h"
#include "ical/ICalWriterLines.h"
#include "ical/StoredComponent.h"
#include "model/Clock.h"

#include <QSet>

namespace {

using ICalLines::appendFolded;
using ICalLines::singleLine;
using namespace ICalWriterLines;

// What the task writer writes from the record; a stored VTODO's other
// properties are carried over.
const QSet<QString> kTaskOwnProperties { QStringLiteral("UID"), QStringLiteral("DTSTAMP"),
    QStringLiteral("SUMMARY"), QStringLiteral("STATUS"), QStringLiteral("SEQUENCE"),
    QStringLiteral("PRIORITY"), QStringLiteral("PERCENT-COMPLETE"), QStringLiteral("DTSTART"),
    QStringLiteral("DUE"), QStringLiteral("DURATION"), QStringLiteral("COMPLETED"),
    QStringLiteral("RRULE"), QStringLiteral("CATEGORIES"), QStringLiteral("DESCRIPTION"),
    QStringLiteral("LAST-MODIFIED"), QStringLiteral("X-ORVESSA-REPEAT-MODE"),
    QStringLiteral("X-ORVESSA-ITEM-TYPE"), QStringLiteral("X-ORVESSA-SORT-ORDER") };

void appendLine(QString& out, QLatin1String name, const QString& value)
{
    // Only joins and folds: `value` must already be encoded or reduced to a single line, and
    // `name` must bring its own colon unless the value starts with parameters.
    appendFolded(out, name + value);
}

// "-PT15M" before the reference, "PT15M" after it.
QString triggerOffset(int minutesBefore)
{
    if (minutesBefore == 0)
        return QStringLiteral("PT0S");
    // Minutes are not carried into hours: 90 gives "-PT90M" and -10 gives "PT10M". Widening before
    // `abs` matters because the lowest int has no positive counterpart in int.
    return QStringLiteral("%1PT%2M")
        .arg(QLatin1String(minutesBefore > 0 ? "-" : ""))
        .arg(std::abs(qint64(minutesBefore)));
}

// The alarms of a record's reminders, each as stored where a stored alarm
// stands for it; then the stored alarms at a fixed time. An email alarm needs
// an address to go to: without one it is shown instead.
void appendAlarms(QString& out, const QList<Reminder>& reminders, StoredComponent& stored,
    const QString& title, const QString& address, QLatin1String trigger, qint64 startFromReference,
    qint64 endFromReference)
{
    for (const Reminder& r : reminders) {
        // An empty action counts as "display" both for finding a stored alarm and for writing a
        // new one.
        const QString action = r.action.isEmpty() ? QStringLiteral("display") : r.action;
        // The two offsets place the start and end in seconds from the point that `minutes_before`
        // counts from. An event passes 0 and its length; a task with both dates passes the
        // distance from due to start, and 0.
        if (const StoredComponent::Alarm* kept
            = stored.takeAlarm(r.minutes_before, action, startFromReference, endFromReference)) {
            out.append(ICalLines::folded(kept->text));
            continue;
        }
        const bool isEmail = action == QLatin1String("email");
        // The lookup above used the record's own action, so the change from email to DISPLAY
        // touches newly written alarms only.
        const QString written = isEmail && address.isEmpty() ? QStringLiteral("DISPLAY")
                                                             : singleLine(action).toUpper();
        // `title` arrives already encoded from both callers; encoding it here again would double
        // its backslashes. The fallback keeps DESCRIPTION from being empty.
        const QString text = title.isEmpty() ? QStringLiteral("Reminder") : title;
        out.append(QLatin1String("BEGIN:VALARM\r\n"));
        appendLine(out, QLatin1String("ACTION:"), written);
        appendLine(out, QLatin1String("DESCRIPTION:"), text);
        if (isEmail && !address.isEmpty()) {
            appendLine(out, QLatin1String("SUMMARY:"), text);
            appendLine(out, QLatin1String("ATTENDEE:mailto:"), singleLine(address));
        }
        // `trigger` may carry a RELATED parameter, as in "TRIGGER;RELATED=END:-PT15M". Even the
        // longest offset stays well below the folding width, so the line is appended directly.
        out.append(trigger + u':' + triggerOffset(r.minutes_before) + ICalLines::kCrlf);
        out.append(QLatin1String("END:VALARM\r\n"));
    }
    // A stored relative alarm that no reminder claimed is not written, which is how a removed
    // reminder loses its alarm. Fixed-time alarms have no reminder in the record to stand for
    // them, so they are kept here.
    for (const StoredComponent::Alarm& a : stored.alarms()) {
        if (!a.relative)
            out.append(ICalLines::folded(a.text));
    }
}

QString attendeeLine(const Attendee& a)
{
    QString line = QStringLiteral("ATTENDEE");
    if (!a.name.isEmpty())
        line += QLatin1String(";CN=") + ICalLines::quotedParameter(a.name);
    // Only these two roles have names of their own in the record; any other goes through
    // `parameterCode`, and an empty result leaves the parameter out, as with the status and type
    // below.
    const QString role = a.role == QLatin1String("required") ? QStringLiteral("REQ-PARTICIPANT")
        : a.role == QLatin1String("optional")                ? QStringLiteral("OPT-PARTICIPANT")
                                                             : ICalLines::parameterCode(a.role);
    if (!role.isEmpty())
        line += QLatin1String(";ROLE=") + role;
    if (const QString status = ICalLines::parameterCode(a.status); !status.isEmpty())
        line += QLatin1String(";PARTSTAT=") + status;
    if (const QString type = ICalLines::parameterCode(a.type); !type.isEmpty())
        line += QLatin1String(";CUTYPE=") + type;
    if (a.rsvp)
        line += QLatin1String(";RSVP=TRUE");
    // The address ends the line, after all parameters. `eventText` skips attendees without an
    // email, which would leave a bare "mailto:" here.
    return line + QLatin1String(":mailto:") + singleLine(a.email);
}

// A stored RELATED-TO that names the parent is the record's parent_task_uid.
bool isParentRelation(const StoredComponent::Line& line)
{
    if (line.name != QLatin1String("RELATED-TO"))
        return false;
    const ICalLines::Property p = ICalLines::splitProperty(line.text);
    const auto relType = p.param(QLatin1String("RELTYPE"));
    // A RELATED-TO without RELTYPE means PARENT by the standard's default. Sibling and child
    // relations give false, so `taskText` carries them over.
    return !relType
        || ICalLines::unquoted(*relType).compare(QLatin1String("PARENT"), Qt::CaseInsensitive) == 0;
}

} // namespace

namespace ICalWriter {

QString eventText(const Event& event)
{
    // One zone is settled here and handed to every date, rule and list line below, so that they
    // agree with the definition written ahead of the event.
    const WrittenZone zone = eventZone(event);
    const QString title = ICalLines::encodeText(event.title);
    QString out = ICalLines::kCalendarHeader;
    // A valid zone gets a fresh definition reaching back to the event's earliest time. Otherwise
    // the definition text held by `zone` is used, and with neither no VTIMEZONE is written.
    if (zone.zone().isValid())
        out.append(ICalTimeZoneWriter::component(zone.zone(), earliestTime(event)));
    else if (!zone.definition().isEmpty())
        out.append(ICalLines::folded(zone.definition()));
    out.append(QLatin1String("BEGIN:VEVENT\r\n"));
    appendLine(out, QLatin1String("UID:"), textUid(event));
    appendLine(out, QLatin1String("DTSTAMP:"), ICalTime::formatUtc(Clock::now()));
    // Empty values are refused by common readers; a missing SUMMARY reads back as
    // the same empty title.
    if (!title.isEmpty())
        appendLine(out, QLatin1String("SUMMARY:"), title);
    const bool hasStart = event.start_time.isValid();
    // The end is optional; this test must hold before `*event.end_time` is read, here and for the
    // alarm length.
    const bool hasEnd = isValidTime(event.end_time);
    if (hasStart)
        appendFolded(
            out, dateTimeLine(QLatin1String("DTSTART"), event.start_time, event.is_all_day, zone));
    if (hasEnd)
        appendFolded(
            out, dateTimeLine(QLatin1String("DTEND"), *event.end_time, event.is_all_day, zone));
    if (isOverride(event))
        appendFolded(out, recurrenceIdLine(event, zone));
    if (!event.recurrence_rule.isEmpty())
        appendFolded(out, ruleLine(event.recurrence_rule, event.is_all_day, zone));
    for (const QString& line : dateListLines(QLatin1String("RDATE"), event.recurrence_dates, zone))
        appendFolded(out, line);
    for (const QString& line : dateListLines(QLatin1String("EXDATE"), event.exception_dates, zone))
        appendFolded(out, line);
    if (!event.status.isEmpty())
        appendLine(out, QLatin1String("STATUS:"), singleLine(event.status).toUpper());
    // Zero is the standard's default for SEQUENCE, so leaving it out loses nothing.
    if (event.sequence > 0)
        appendLine(out, QLatin1String("SEQUENCE:"), QString::number(event.sequence));
    if (!event.location.isEmpty())
        appendLine(out, QLatin1String("LOCATION:"), ICalLines::encodeText(event.location));
    if (!event.description.isEmpty())
        appendLine(out, QLatin1String("DESCRIPTION:"), ICalLines::encodeText(event.description));
    // A URL is not TEXT: escaping its commas or semicolons would change the address, so it is only
    // kept to one line.
    if (!event.event_url.isEmpty())
        appendLine(out, QLatin1String("URL:"), singleLine(event.event_url));
    if (!event.organizer_email.isEmpty()) {
        const QString name = event.organizer_name.isEmpty()
            ? QString()
            : QLatin1String(";CN=") + ICalLines::quotedParameter(event.organizer_name);
        // No colon follows the name here because the value brings it:
        // "ORGANIZER;CN=...:mailto:..." with a name, "ORGANIZER:mailto:..." without.
        appendLine(out, QLatin1String("ORGANIZER"),
            name + QLatin1String(":mailto:") + singleLine(event.organizer_email));
    }
    for (const Attendee& a : event.attendees) {
        if (!a.email.isEmpty())
            appendFolded(out, attendeeLine(a));
    }
    if (!event.related_to_uid.isEmpty())
        appendLine(
            out, QLatin1String("RELATED-TO;RELTYPE=PARENT:"), singleLine(event.related_to_uid));
    if (event.created.isValid())
        appendLine(out, QLatin1String("CREATED:"), ICalTime::formatUtc(event.created));
    if (event.last_modified.isValid())
        appendLine(out, QLatin1String("LAST-MODIFIED:"), ICalTime::formatUtc(event.last_modified));
    if (hasStart) {
        StoredComponent stored(event.raw_icalendar, QLatin1String("VEVENT"));
        // From 09:00 to 10:00 the length is 3600. Without an end, an all-day event lasts one day,
        // 86400, and a timed one has no length.
        const qint64 length = hasEnd ? event.start_time.secsTo(*event.end_time)
                                     : (event.is_all_day ? ICalTime::kSecondsPerDay : 0);
        // Triggers count from the start, hence the 0. New email alarms go to the organizer, or
        // turn into displayed ones when there is none.
        appendAlarms(out, event.reminders, stored, title, event.organizer_email,
            QLatin1String("TRIGGER"), 0, length);
    }
    out.append(QLatin1String("END:VEVENT\r\n"));
    out.append(ICalLines::kCalendarFooter);
    return out;
}

QString taskText(const Task& task)
{
    const QString title = ICalLines::encodeText(task.title);
    // Unlike an event's, a task's STATUS is always written, with NEEDS-ACTION standing in for an
    // empty one.
    const QString status = task.status.isEmpty() ? QStringLiteral("NEEDS-ACTION")
                                                 : singleLine(task.status).toUpper();
    QString out = ICalLines::kCalendarHeader;
    out.append(QLatin1String("BEGIN:VTODO\r\n"));
    appendLine(out, QLatin1String("UID:"), singleLine(task.uid));
    appendLine(out, QLatin1String("DTSTAMP:"), ICalTime::formatUtc(Clock::now()));
    // Empty values are refused by common readers; a missing SUMMARY reads back as
    // the same empty title.
    if (!title.isEmpty())
        appendLine(out, QLatin1String("SUMMARY:"), title);
    appendLine(out, QLatin1String("STATUS:"), status);
    if (task.sequence > 0)
        appendLine(out, QLatin1String("SEQUENCE:"), QString::number(task.sequence));
    if (task.priority > 0)
        appendLine(out, QLatin1String("PRIORITY:"), QString::number(task.priority));
    if (task.percent_complete > 0)
        appendLine(out, QLatin1String("PERCENT-COMPLETE:"), QString::number(task.percent_complete));
    const bool hasStart = isValidTime(task.start_date);
    const bool hasDue = isValidTime(task.due_date);
    const WrittenZone utc;
    if (hasStart)
        appendFolded(out,
            dateTimeLine(QLatin1String("DTSTART"), *task.start_date, task.start_is_date_only, utc));
    if (hasDue)
        appendFolded(
            out, dateTimeLine(QLatin1String("DUE"), *task.due_date, task.due_is_date_only, utc));
    // COMPLETED is a date-time by the standard, so the date-only flag is fixed to false whatever
    // the other dates use.
    if (isValidTime(task.completed_date))
        appendFolded(
            out, dateTimeLine(QLatin1String("COMPLETED"), *task.completed_date, false, utc));
    if (!task.recurrence_rule.isEmpty()) {
        // The rule counts from the start, else from the due date.
        const QDateTime anchor = hasStart ? *task.start_date
            : hasDue                      ? *task.due_date
                                          : QDateTime();
        // This must choose the same date as `anchor`: with a timed start and a date-only due date
        // the start wins and the result is false. With neither date it is false too.
        const bool dateOnly = hasStart ? task.start_is_date_only : hasDue && task.due_is_date_only;
        appendFolded(out, ruleLine(task.recurrence_rule, dateOnly, WrittenZone(anchor)));
    }
    QStringList categories;
    for (const QString& c : task.categories) {
        // Each category is encoded before joining, so a comma inside a name is escaped while the
        // joining commas still separate: "Home, garden" and "Bills" give "Home\, garden,Bills".
        if (!c.isEmpty())
            categories.append(ICalLines::encodeText(c));
    }
    if (!categories.isEmpty())
        appendLine(out, QLatin1String("CATEGORIES:"), categories.join(u','));
    if (!task.parent_task_uid.isEmpty())
        appendLine(
            out, QLatin1String("RELATED-TO;RELTYPE=PARENT:"), singleLine(task.parent_task_uid));
    // Any other mode writes no line, and since the name is among `kTaskOwnProperties`, an older
    // stored line does not return either. The item type and sort order below work alike.
    if (task.repeat_mode == QLatin1String("fromCompletionDate"))
        appendLine(out, QLatin1String("X-ORVESSA-REPEAT-MODE:"), task.repeat_mode);
    if (task.item_type == QLatin1String("reminder"))
        appendLine(out, QLatin1String("X-ORVESSA-ITEM-TYPE:"), task.item_type);
    if (task.sort_order > 0)
        appendLine(out, QLatin1String("X-ORVESSA-SORT-ORDER:"), QString::number(task.sort_order));
    if (!task.description.isEmpty())
        appendLine(out, QLatin1String("DESCRIPTION:"), ICalLines::encodeText(task.description));

    StoredComponent stored(task.raw_icalendar, QLatin1String("VTODO"));
    bool zoned = false;
    for (const StoredComponent::Line& line : stored.properties()) {
        // Own properties are skipped even when the record left them empty, so a cleared
        // description stays cleared. DURATION is skipped though never written, because a VTODO may
        // not hold both it and DUE.
        if (kTaskOwnProperties.contains(line.name) || isParentRelation(line))
            continue;
        appendFolded(out, line.text);
        // One carried line with a TZID is enough to need a zone definition, so the flag stays set
        // once raised.
        zoned
            = zoned || ICalLines::splitProperty(line.text).param(QLatin1String("TZID")).has_value();
    }
    // Alarms count from the due date, else from the start.
    if (hasDue || hasStart) {
        // Due at 17:00 and started at 09:00 the same day gives -28800. With only one of the dates,
        // that date is the reference itself and the distance is 0.
        const qint64 startFromDue
            = hasDue && hasStart ? task.due_date->secsTo(*task.start_date) : 0;
        // No address is passed, so a new email reminder of a task is written as DISPLAY. For a
        // VTODO, RELATED=END means the due date.
        appendAlarms(out, task.reminders, stored, title, QString(),
            QLatin1String(hasDue ? "TRIGGER;RELATED=END" : "TRIGGER;RELATED=START"), startFromDue,
            0);
    } else {
        // Without a date a relative trigger has nothing to count from: the empty list leaves the
        // reminders out and only fixed-time alarms are written.
        appendAlarms(out, {}, stored, title, QString(), QLatin1String("TRIGGER"), 0, 0);
    }
    out.append(QLatin1String("END:VTODO\r\n"));
    out.append(ICalLines::kCalendarFooter);
    // This has to come last, since `addMissing` reads the finished calendar for the TZIDs it names
    // and inserts before its first component. No definitions are passed, so a carried TZID that
    // names no known zone is dropped and its time becomes floating.
    return zoned ? ICalTimeZoneWriter::addMissing(out) : out;
}

} // namespace ICalWriter
