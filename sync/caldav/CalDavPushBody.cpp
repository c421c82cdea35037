/*
 * Builds the text sent to the server for one calendar object: the rows of an event series in one
 * VCALENDAR, or a single task. blocksOf cuts each event row's text into its time zones and its
 * first VEVENT. eventResource then puts the master before its overrides, gives each event the same
 * UID and turns deleted overrides into EXDATE lines on the master. Since it works on physical
 * lines rather than parsed fields, the other properties go out as they stand in that text.
 */
#include "sync/caldav/CalDavPushBody.h"

#include "ical/ICalParser.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

const QLatin1String kHeader("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                            "PRODID:-//Orvessa//Calendar Desktop//EN\r\n");
const QLatin1String kFooter("END:VCALENDAR\r\n");
const QLatin1String kCrlf("\r\n");

// The parts of one stored text a resource is made of, as physical lines.
struct Blocks
{
    QList<QStringList> timezones;
    QStringList event; // the first VEVENT, BEGIN and END lines included
};

bool isContinuation(const QString& line)
{
    return line.startsWith(u' ') || line.startsWith(u'\t');
}

bool isLine(const QString& line, QLatin1String text)
{
    return line.trimmed().compare(text, Qt::CaseInsensitive) == 0;
}

// The property name of a content line, in upper case.
QString propertyName(const QString& line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != u':' && line[end] != u';')
        ++end;
    return line.first(end).toUpper();
}

// A content line with its folded continuations, from `index` on.
QString unfolded(const QStringList& lines, qsizetype index)
{
    QString line = lines[index];
    // Only one leading blank belongs to the fold: "SUMMARY:ab" followed by a line of two spaces
    // and "cd" gives "SUMMARY:ab cd".
    while (++index < lines.size() && isContinuation(lines[index]))
        line += lines[index].sliced(1);
    return line;
}

Blocks blocksOf(const QString& text)
{
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\n|\r"));
    Blocks blocks;
    // Points at the event while its lines are being collected and is null outside it. Only
    // END:VEVENT resets it, so the lines of alarms inside the event are collected as well.
    QStringList* into = nullptr;
    QStringList timezone;
    bool inTimezone = false;
    bool eventDone = false;
    for (const QString& line : text.split(kLineBreak)) {
        // Splitting leaves an empty string behind the last line break, which must not become a
        // line of the event.
        if (line.isEmpty())
            continue;
        if (!inTimezone && !into && isLine(line, QLatin1String("BEGIN:VTIMEZONE"))) {
            inTimezone = true;
            timezone = { line };
            continue;
        }
        if (inTimezone) {
            timezone.append(line);
            // A time zone cut off before this line is not added to the blocks.
            if (isLine(line, QLatin1String("END:VTIMEZONE"))) {
                blocks.timezones.append(timezone);
                inTimezone = false;
            }
            continue;
        }
        // eventDone keeps out a second VEVENT in the same text, while time zones standing after
        // the first one are still collected.
        if (!into && !eventDone && isLine(line, QLatin1String("BEGIN:VEVENT")))
            into = &blocks.event;
        if (!into)
            continue;
        into->append(line);
        if (isLine(line, QLatin1String("END:VEVENT"))) {
            into = nullptr;
            eventDone = true;
        }
    }
    if (into) // cut off before its END: not an event to send
        blocks.event.clear();
    return blocks;
}

QString timezoneId(const QStringList& block)
{
    for (qsizetype i = 0; i < block.size(); ++i) {
        if (!isContinuation(block[i]) && propertyName(block[i]) == QLatin1String("TZID")) {
            const QString line = unfolded(block, i);
            // Unfolded first, since a long name may run over several lines. Without a colon
            // indexOf gives -1, and the whole line serves as the id.
            return line.sliced(line.indexOf(u':') + 1).trimmed();
        }
    }
    return {};
}

// Applies `edit` to each top-level property line of the VEVENT (not those of
// its alarms), with its continuations; `edit` returns the lines replacing it.
template<typename Edit> QStringList editProperties(const QStringList& event, Edit edit)
{
    QStringList out;
    int depth = 0;
    for (qsizetype i = 0; i < event.size(); ++i) {
        const QString& line = event[i];
        if (isContinuation(line))
            continue; // taken with its line
        const QString name = propertyName(line);
        // BEGIN:VEVENT raises depth from 0 to 1. An alarm's BEGIN is met at depth 1 and must be
        // caught by its name, while its other lines are caught at depth 2. BEGIN:VEVENT itself
        // does reach the edit, which must therefore return unchanged any name it does not handle.
        const bool nested = depth > 1 || (depth == 1 && name == QLatin1String("BEGIN"));
        if (name == QLatin1String("BEGIN"))
            ++depth;
        qsizetype last = i;
        while (last + 1 < event.size() && isContinuation(event[last + 1]))
            ++last;
        const QStringList original = event.mid(i, last - i + 1);
        if (nested || name == QLatin1String("END"))
            out += original;
        else
            out += edit(name, unfolded(event, i), original);
        if (name == QLatin1String("END"))
            --depth;
    }
    return out;
}

QStringList withUid(const QStringList& event, const QString& uid)
{
    return editProperties(
        event, [&uid](const QString& name, const QString&, const QStringList& original) {
            // Replaces the whole of a folded UID, because the original lines include its
            // continuations.
            return name == QLatin1String("UID") ? QStringList { QLatin1String("UID:") + uid }
                                                : original;
        });
}

// The EXDATE that removes the occurrence an override stood for: its
// RECURRENCE-ID with the same value and zone.
QString exceptionLine(const Event& override, const Blocks& blocks)
{
    QString line;
    // Used only to search: the rebuilt event is thrown away. Alarm lines do not reach the edit,
    // and the first match is kept.
    editProperties(blocks.event,
        [&line](const QString& name, const QString& whole, const QStringList& original) {
            if (name == QLatin1String("RECURRENCE-ID") && line.isEmpty())
                line = whole;
            return original;
        });
    if (line.isEmpty()) {
        const QString& id = override.recurrence_id;
        // Eight characters are a bare date, YYYYMMDD, which needs VALUE=DATE; a longer id carries
        // a time.
        return id.size() == 8 ? QLatin1String("EXDATE;VALUE=DATE:") + id
                              : QLatin1String("EXDATE:") + id;
    }
    const qsizetype colon = line.indexOf(u':');
    QStringList parameters = line.first(colon).split(u';');
    // The name goes first and RANGE after it, since EXDATE takes no such parameter.
    // "RECURRENCE-ID;RANGE=THISANDFUTURE;TZID=Europe/Paris:" with its value becomes
    // "EXDATE;TZID=Europe/Paris:" with the same value.
    parameters.removeFirst();
    parameters.removeIf([](const QString& parameter) {
        return parameter.startsWith(QLatin1String("RANGE="), Qt::CaseInsensitive);
    });
    parameters.prepend(QStringLiteral("EXDATE"));
    return parameters.join(u';') + line.sliced(colon);
}

bool isOverride(const Event& event)
{
    return !event.recurrence_id.isEmpty();
}

Blocks rowBlocks(const Event& row)
{
    Blocks blocks = blocksOf(row.raw_icalendar);
    // A row whose stored text is empty or holds no whole event is written out from its fields
    // instead.
    if (blocks.event.isEmpty())
        blocks = blocksOf(ICalParser::serializeEventToVCalendar(row));
    return blocks;
}

} // namespace

namespace CalDavPushBody {

QByteArray eventResource(const QString& uid, const QList<Event>& rows)
{
    QList<Event> ordered = rows;
    // The master has to come first, because the exceptions are later put into the first event.
    // Overrides follow by recurrence id compared as text, which puts ids of the same form in order
    // of time.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Event& a, const Event& b) {
        if (isOverride(a) != isOverride(b))
            return !isOverride(a);
        return a.recurrence_id < b.recurrence_id;
    });

    QStringList timezones;
    QSet<QString> timezoneIds;
    QList<QStringList> events;
    // Held back until each row has been seen, then inserted as one string just before the master's
    // last line: in an event of five lines, at index 4. Without a live master they are dropped, as
    // no recurrence is left to take them from.
    QStringList exceptions;
    for (const Event& row : std::as_const(ordered)) {
        const Blocks blocks = rowBlocks(row);
        // A deleted row sends no event of its own. A deleted override leaves an exception behind;
        // a deleted master leaves nothing.
        if (row.deleted_at) {
            if (isOverride(row))
                exceptions.append(exceptionLine(row, blocks));
            continue;
        }
        for (const QStringList& timezone : blocks.timezones) {
            const QString id = timezoneId(timezone);
            // Zones are told apart by id alone, so the first definition met is the one sent. As
            // the rows are sorted, a live master's comes before those of its overrides.
            if (!timezoneIds.contains(id)) {
                timezoneIds.insert(id);
                timezones += timezone;
            }
        }
        // Overrides must go out under the series' UID, whatever their own text says, or a server
        // would not see them as part of it.
        events.append(withUid(blocks.event, uid));
    }
    // The master, when it is sent, is the first event: its exceptions go before its END.
    if (!exceptions.isEmpty() && !events.isEmpty() && !isOverride(ordered.first())
        && !ordered.first().deleted_at)
        events.first().insert(events.first().size() - 1, exceptions.join(kCrlf));

    QString text = kHeader;
    // The lines lost their breaks when the text was split, whatever kind those were; iCalendar
    // requires CRLF, so each gets that.
    for (const QString& line : std::as_const(timezones))
        text += line + kCrlf;
    for (const QStringList& event : std::as_const(events)) {
        for (const QString& line : event)
            text += line + kCrlf;
    }
    text += kFooter;
    return ICalParser::addMissingTimeZones(text).toUtf8();
}

QByteArray taskResource(const Task& task)
{
    // A task is a single row, so there is nothing to sort or combine: the serializer's text goes
    // straight to the same time zone step as an event's.
    return ICalParser::addMissingTimeZones(ICalParser::serializeTaskToVCalendar(task)).toUtf8();
}

} // namespace CalDavPushBody
