/*
 * Rewrites chosen properties of the first event in a stored iCalendar text and copies its other
 * lines over. updateEventText picks the route: provider JSON comes back as it is, text without an
 * event is written anew, and anything else passes through a chain of replaceEventProperty calls,
 * each working on the result of the one before. replaceVeventDtstartDtend is a separate walk that
 * changes only the times and matches BEGIN and END lines more loosely. Both walks split the text
 * at line feeds, track their position with a small state machine and join the result with CRLF, so
 * edited text that had bare line feeds comes out with CRLF.
 */
#include "ical/ICalTextEdit.h"

#include "ical/ICalLines.h"
#include "ical/ICalTime.h"
#include "ical/ICalTimeZoneWriter.h"
#include "ical/ICalWriter.h"
#include "ical/ICalWriterLines.h"

#include <algorithm>

namespace {

using ICalLines::isContinuation;
using ICalLines::isPropertyLine;
using ICalLines::kBeginAlarm;
using ICalLines::kBeginEvent;
using ICalLines::kCrlf;
using ICalLines::kEndAlarm;
using ICalLines::kEndEvent;

// The stored text holds a component as the reader reads one: its BEGIN and END
// lines exactly as written.
bool holdsEvent(const QString& raw)
{
    for (QStringView line : QStringView(raw).tokenize(u'\n')) {
        // Splitting at the line feed leaves the carriage return of a CRLF on the line; with it
        // still there the exact comparison below would fail.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line == kBeginEvent)
            return true;
    }
    return false;
}

// A logical line as the physical lines that write it, without the last CRLF.
QString foldedLine(const QString& line)
{
    QString out;
    ICalLines::appendFolded(out, line);
    // The callers' final join puts a CRLF between list entries, so one left here would become a
    // blank line in the text. The CRLFs of inner folds stay, as a folded line is a single entry.
    out.chop(2);
    return out;
}

} // namespace

namespace ICalTextEdit {

QString replaceEventProperty(
    const QString& raw, std::initializer_list<QLatin1String> names, const QStringList& lines)
{
    const auto isNamed = [names](QStringView line) {
        return std::any_of(names.begin(), names.end(),
            [line](QLatin1String name) { return isPropertyLine(line, name); });
    };
    // No state leads out of After, so further events in the same text, such as the overrides of a
    // series, are copied untouched.
    enum class Where { Before, InEvent, InAlarm, After };
    Where where = Where::Before;
    bool placed = false;
    bool dropping = false;
    QStringList out;
    const auto place = [&]() {
        // Runs at every possible insertion point, but only the first call writes. With two RDATE
        // lines in the text, the first is swapped for the new lines and the second is just
        // dropped. An empty `lines` also counts as placed, which makes the call a plain removal.
        if (!placed) {
            for (const QString& line : lines)
                out.append(foldedLine(line));
        }
        placed = true;
    };
    for (QStringView line : QStringView(raw).tokenize(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Must come before the state checks: the tail of a dropped line belongs to no property of
        // its own and would otherwise be copied onto the line before it.
        if (dropping && isContinuation(line))
            continue;
        dropping = false;
        if (where == Where::Before) {
            if (line == kBeginEvent)
                where = Where::InEvent;
        } else if (where == Where::InAlarm) {
            if (line == kEndAlarm)
                where = Where::InEvent;
        } else if (where == Where::InEvent) {
            if (line == kBeginAlarm) {
                // Past this point the walk is inside an alarm, where a property would belong to
                // the alarm and not to the event.
                place();
                where = Where::InAlarm;
            } else if (line == kEndEvent) {
                place();
                where = Where::After;
            } else if (isNamed(line)) {
                place();
                dropping = true;
                continue;
            }
        }
        out.append(line.toString());
    }
    if (where == Where::Before)
        return raw;
    return out.join(kCrlf);
}

QString updateEventText(const Event& event)
{
    using namespace ICalWriterLines;
    // A Google or Microsoft row keeps the provider's resource, which its sync
    // maps itself: iCalendar text written over it would lose what only the
    // provider's copy holds.
    if (event.raw_icalendar.trimmed().startsWith(u'{'))
        return event.raw_icalendar;
    // Uses the same exact match as replaceEventProperty, which returns text without such a line
    // unchanged; the edits below would then be lost without a sign. Empty text takes this way too.
    if (!holdsEvent(event.raw_icalendar))
        return ICalWriter::eventText(event);
    // One zone serves all the date lines below, so start, end, exceptions and recurrence id are
    // written alike.
    const WrittenZone zone = eventZone(event);
    QString text = event.raw_icalendar;
    if (event.start_time.isValid()) {
        text = replaceEventProperty(text, { QLatin1String("DTSTART") },
            { dateTimeLine(QLatin1String("DTSTART"), event.start_time, event.is_all_day, zone) });
        // A timed event without end lasts no time; an all-day one keeps what it had.
        const bool hasEnd = isValidTime(event.end_time);
        // DTEND and DURATION go together because iCalendar allows an event only one of them.
        // Without a valid start this whole block is skipped and the stored times remain.
        if (hasEnd || !event.is_all_day)
            text = replaceEventProperty(text, { QLatin1String("DTEND"), QLatin1String("DURATION") },
                { dateTimeLine(QLatin1String("DTEND"), hasEnd ? *event.end_time : event.start_time,
                    event.is_all_day, zone) });
    }
    text = replaceEventProperty(
        text, { QLatin1String("UID") }, { QLatin1String("UID:") + textUid(event) });
    // An empty list removes the property, so an event that is no longer an override, or has lost
    // its rule, doesn't keep the old line.
    text = replaceEventProperty(text, { QLatin1String("RECURRENCE-ID") },
        isOverride(event) ? QStringList { recurrenceIdLine(event, zone) } : QStringList());
    text = replaceEventProperty(text, { QLatin1String("RRULE") },
        event.recurrence_rule.isEmpty()
            ? QStringList()
            : QStringList { ruleLine(event.recurrence_rule, event.is_all_day, zone) });
    text = replaceEventProperty(text, { QLatin1String("RDATE") },
        dateListLines(QLatin1String("RDATE"), event.recurrence_dates, zone));
    text = replaceEventProperty(text, { QLatin1String("EXDATE") },
        dateListLines(QLatin1String("EXDATE"), event.exception_dates, zone));
    // iCalendar takes a missing SEQUENCE as 0, so leaving the line out at 0 keeps the meaning.
    text = replaceEventProperty(text, { QLatin1String("SEQUENCE") },
        event.sequence > 0
            ? QStringList { QLatin1String("SEQUENCE:") + QString::number(event.sequence) }
            : QStringList());
    // A valid zone takes precedence over a carried definition; with neither, the text is returned
    // as edited.
    if (zone.zone().isValid())
        return ICalTimeZoneWriter::addMissing(text);
    if (!zone.definition().isEmpty())
        return ICalTimeZoneWriter::addMissing(text, { zone.definition() });
    return text;
}

QString replaceVeventDtstartDtend(const QString& raw, const QDateTime& start, const QDateTime& end)
{
    if (raw.isEmpty() || !start.isValid())
        return raw;
    const QString startLine = QLatin1String("DTSTART:") + ICalTime::formatUtc(start);
    // Without a valid end the event ends at its start.
    const QString endLine
        = QLatin1String("DTEND:") + ICalTime::formatUtc(end.isValid() ? end : start);

    enum class Where { Before, InEvent, InAlarm, After };
    Where where = Where::Before;
    bool hadStart = false;
    bool hadEnd = false;
    bool dropping = false;
    QStringList out;
    for (QStringView line : QStringView(raw).tokenize(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // A replaced line takes the folded lines that continue it along.
        if (dropping && isContinuation(line))
            continue;
        dropping = false;
        switch (where) {
        case Where::Before:
            // Compares only the start of the line and ignores case, so a `begin:vevent` counts
            // here although replaceEventProperty would pass over it.
            if (line.startsWith(kBeginEvent, Qt::CaseInsensitive))
                where = Where::InEvent;
            break;
        case Where::After:
            break;
        case Where::InAlarm:
            if (line.startsWith(kEndAlarm, Qt::CaseInsensitive))
                where = Where::InEvent;
            break;
        case Where::InEvent:
            if (line.startsWith(kBeginAlarm, Qt::CaseInsensitive)) {
                where = Where::InAlarm;
            } else if (line.startsWith(kEndEvent, Qt::CaseInsensitive)) {
                // Adds what the event lacked. Given DTSTART and DURATION but no DTEND, the walk
                // swaps DTSTART where it stands, drops DURATION and writes the new DTEND here.
                if (!hadStart)
                    out.append(startLine);
                if (!hadEnd)
                    out.append(endLine);
                where = Where::After;
            } else if (const bool isStart = isPropertyLine(line, QLatin1String("DTSTART"));
                       isStart || isPropertyLine(line, QLatin1String("DTEND"))) {
                (isStart ? hadStart : hadEnd) = true;
                // A line holding a date without a time is kept as written, yet it already counts
                // as found, so no second one is added at the END line.
                if (!ICalLines::hasDateValue(line)) {
                    out.append(isStart ? startLine : endLine);
                    dropping = true;
                    continue;
                }
            } else if (isPropertyLine(line, QLatin1String("DURATION"))) {
                // The end is written as DTEND, and a DURATION beside it would break the rule that
                // only one may appear.
                dropping = true;
                continue;
            }
            break;
        }
        out.append(line.toString());
    }
    // No event was found, so the text goes back exactly as it came, line endings included.
    if (where == Where::Before)
        return raw;
    return out.join(kCrlf);
}

} // namespace ICalTextEdit
