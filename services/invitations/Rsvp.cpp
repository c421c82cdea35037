/*
 * Turns an answer to an invitation into a provider's word or into an edited iCalendar text. The
 * edit first walks the logical lines of the first event and gathers its attendee lines, with the
 * answering attendee's rewritten, and then has ICalTextEdit put them and a new DTSTAMP into the
 * raw text. If no attendee matches, the text is returned before any edit.
 */
#include "services/invitations/Rsvp.h"

#include "ical/ICalLines.h"
#include "ical/ICalTextEdit.h"
#include "model/LogicalLines.h"

#include <QStringList>

namespace {

const QLatin1String kAttendee("ATTENDEE");
const QLatin1String kPartstat("PARTSTAT");
const QLatin1String kMailto("mailto:");

bool isAttendeeOf(const ICalLines::Property& property, const QString& email)
{
    // Both the "mailto:" prefix and the address are compared without regard to case, and the
    // prefix may be missing.
    QStringView address = property.value.trimmed();
    if (address.startsWith(kMailto, Qt::CaseInsensitive))
        address = address.mid(kMailto.size());
    return address.compare(email, Qt::CaseInsensitive) == 0;
}

// The line with its PARTSTAT set to `partstat`, in its place or appended.
QString withPartstat(const ICalLines::Property& property, const QString& partstat)
{
    // Rebuilt from its parts so that the other parameters keep their order. With "ACCEPTED",
    // "ATTENDEE;PARTSTAT=DECLINED;ROLE=CHAIR:x" becomes "ATTENDEE;PARTSTAT=ACCEPTED;ROLE=CHAIR:x";
    // without a PARTSTAT, one is added just before the colon.
    QString line = property.name.toString();
    bool placed = false;
    for (const auto& [name, value] : property.parameters) {
        const bool isPartstat = ICalLines::equalsNoCase(name, kPartstat);
        line += u';' + name.toString() + u'=' + (isPartstat ? partstat : value.toString());
        placed = placed || isPartstat;
    }
    if (!placed)
        line += u';' + kPartstat + u'=' + partstat;
    return line + u':' + property.value.toString();
}

} // namespace

namespace Rsvp {

QString googleResponseStatus(const QString& status)
{
    if (status == QLatin1String("accepted") || status == QLatin1String("declined")
        || status == QLatin1String("tentative"))
        return status;
    return QStringLiteral("needsAction");
}

QString answeredText(
    const QString& raw, const QString& email, const QString& response, const QDateTime& now)
{
    const QString partstat = ICalLines::parameterCode(response);
    if (email.isEmpty() || partstat.isEmpty())
        return raw;
    // The event's own attendees: alarms may name attendees of their own.
    QStringList attendees;
    bool matched = false;
    bool inEvent = false;
    bool inAlarm = false;
    LogicalLines lines(raw);
    QStringView line;
    while (lines.next(line)) {
        if (!inEvent) {
            inEvent = ICalLines::equalsNoCase(line.trimmed(), ICalLines::kBeginEvent);
            continue;
        }
        // Leaving at the end of the first event keeps attendees of later events in the same text
        // out of the list.
        if (ICalLines::equalsNoCase(line.trimmed(), ICalLines::kEndEvent))
            break;
        if (ICalLines::equalsNoCase(line.trimmed(), ICalLines::kBeginAlarm))
            inAlarm = true;
        else if (ICalLines::equalsNoCase(line.trimmed(), ICalLines::kEndAlarm))
            inAlarm = false;
        else if (!inAlarm && ICalLines::isPropertyLine(line, kAttendee)) {
            const ICalLines::Property property = ICalLines::splitProperty(line);
            const bool mine = isAttendeeOf(property, email);
            // Other attendees' lines are gathered unchanged, since the list stands in for the
            // event's ATTENDEE lines as a whole; leaving them out would lose those people.
            attendees.append(mine ? withPartstat(property, partstat) : line.toString());
            matched = matched || mine;
        }
    }
    if (!matched)
        return raw;
    // The "Z" is literal text, so the time must be converted to UTC first: 09:30 at UTC+2 is
    // written as "T073000Z".
    const QString stamp = now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString answered = ICalTextEdit::replaceEventProperty(raw, { kAttendee }, attendees);
    return ICalTextEdit::replaceEventProperty(
        answered, { QLatin1String("DTSTAMP") }, { QStringLiteral("DTSTAMP:") + stamp });
}

} // namespace Rsvp
