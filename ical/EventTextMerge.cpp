/*
 * Updates a stored event text with a freshly written one, keeping stored lines where the reader
 * sees no change. merge() cuts both texts around their first VEVENT and also parses both: the cut
 * gives the lines, the parsed events tell which fields differ. The merger then walks the stored
 * entries in order, keeps or replaces them group by group, adds what only the fresh text has, and
 * finishes with the alarms and the time zones the lines need. Nested components other than alarms
 * pass through as stored. When either text cannot be cut or parsed, the fresh text is the result.
 */
#include "ical/EventTextMerge.h"

#include "ical/ICalParser.h"
#include "model/Event.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

namespace {

const QLatin1String kCrlf("\r\n");
const QLatin1String kVevent("VEVENT");
const QLatin1String kValarm("VALARM");
const QLatin1String kVtimezone("VTIMEZONE");
const QLatin1String kAttendee("ATTENDEE");

// One property with the physical lines that fold onto it, or one nested
// component (an alarm) whole.
struct Entry
{
    // Upper case; for a component the name after BEGIN:, so alarms can be looked up like
    // properties.
    QString name;
    QStringList lines;
    bool component = false;
};

// A text cut around its first VEVENT.
struct EventText
{
    QStringList before; // up to and with BEGIN:VEVENT
    QList<Entry> entries; // the VEVENT's content
    QStringList after; // from END:VEVENT on
    // False when there is no VEVENT or it is not closed; the other lists may be partly filled
    // then.
    bool found = false;

    QList<Entry> named(const QString& name) const
    {
        QList<Entry> out;
        for (const Entry& e : entries) {
            if (e.name == name)
                out.append(e);
        }
        return out;
    }
};

bool isContinuation(const QString& line)
{
    return !line.isEmpty() && (line.front() == u' ' || line.front() == u'\t');
}

// The component name of a BEGIN: or END: line, upper case; empty for others.
QString componentOf(const QString& line, QLatin1String keyword)
{
    if (!line.startsWith(keyword, Qt::CaseInsensitive))
        return {};
    return line.mid(keyword.size()).trimmed().toUpper();
}

// A fold can fall inside the name, so the lines are joined first, each without its one leading
// blank: "DESCRI" followed by " PTION:x" gives DESCRIPTION. Without a separator the whole text is
// the name.
QString propertyName(const QStringList& lines)
{
    QString text = lines.value(0);
    for (qsizetype i = 1; i < lines.size(); ++i)
        text += lines[i].mid(1);
    qsizetype end = 0;
    while (end < text.size() && text[end] != u';' && text[end] != u':')
        ++end;
    return text.left(end).toUpper();
}

// Takes CRLF and bare LF alike. Empty lines at the end go, as run() ends its result with a line
// break of its own; empty lines in between stay.
QStringList physicalLines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Goes through the lines once: up to BEGIN:VEVENT, then the entries, then the rest uncut, which
// may hold further events. Property names are set last, when each property has all its folded
// lines.
EventText cut(const QString& text)
{
    EventText out;
    const QStringList lines = physicalLines(text);
    qsizetype i = 0;
    while (i < lines.size() && componentOf(lines[i], QLatin1String("BEGIN:")) != kVevent)
        out.before.append(lines[i++]);
    if (i == lines.size())
        return out;
    out.before.append(lines[i++]);
    // Counts open nested components, so END:VEVENT ends the event only outside them. BEGIN:VALARM
    // makes it 1 and END:VALARM 0 again, with all the lines between in one entry.
    int depth = 0;
    for (; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (depth == 0 && componentOf(line, QLatin1String("END:")) == kVevent) {
            out.after = lines.mid(i);
            out.found = true;
            break;
        }
        // Tested before the nesting, as a fold belongs to the last entry either way. One directly
        // after BEGIN:VEVENT has no entry to join and is dropped.
        if (isContinuation(line)) {
            if (!out.entries.isEmpty())
                out.entries.last().lines.append(line);
            continue;
        }
        const QString begun = componentOf(line, QLatin1String("BEGIN:"));
        if (depth > 0) {
            out.entries.last().lines.append(line);
            if (!begun.isEmpty())
                ++depth;
            else if (!componentOf(line, QLatin1String("END:")).isEmpty())
                --depth;
            continue;
        }
        if (!begun.isEmpty()) {
            out.entries.append({ begun, { line }, true });
            depth = 1;
            continue;
        }
        out.entries.append({ QString(), { line }, false });
    }
    for (Entry& e : out.entries) {
        if (!e.component)
            e.name = propertyName(e.lines);
    }
    return out;
}

// The VTIMEZONE blocks of the lines before the event, by their TZID.
QList<std::pair<QString, QStringList>> zoneBlocks(const QStringList& lines)
{
    QList<std::pair<QString, QStringList>> zones;
    bool inside = false;
    for (const QString& line : lines) {
        if (componentOf(line, QLatin1String("BEGIN:")) == kVtimezone) {
            inside = true;
            zones.append({ QString(), {} });
        }
        if (!inside)
            continue;
        zones.last().second.append(line);
        if (zones.last().first.isEmpty()
            && line.startsWith(QLatin1String("TZID"), Qt::CaseInsensitive))
            zones.last().first = line.mid(line.indexOf(u':') + 1).trimmed();
        // Only END:VTIMEZONE closes the block, so the STANDARD and DAYLIGHT parts inside it stay
        // with their zone.
        if (componentOf(line, QLatin1String("END:")) == kVtimezone)
            inside = false;
    }
    return zones;
}

QStringList linesOf(const QList<Entry>& entries)
{
    QStringList lines;
    for (const Entry& e : entries)
        lines.append(e.lines);
    return lines;
}

// Compares what the reader took from the lines. A parameter outside these fields does not count as
// a change and survives on the stored line.
bool sameAttendee(const Attendee& a, const Attendee& b)
{
    return a.email.compare(b.email, Qt::CaseInsensitive) == 0 && a.name == b.name
        && a.role == b.role && a.status == b.status && a.type == b.type && a.rsvp == b.rsvp;
}

bool sameReminder(const Reminder& a, const Reminder& b)
{
    return a.minutes_before == b.minutes_before && a.action == b.action
        && a.trigger_time == b.trigger_time;
}

// The properties that one field of the record is read from, and whether the
// stored and the fresh text give the same value.
struct Group
{
    QStringList names;
    std::function<bool(const Event&, const Event&)> same;
};

// Built once; run() tells groups apart by their address in this list, so it must stay unchanged. A
// property without a group keeps its stored line even when the fresh value differs, so a new field
// of the record needs an entry here. Attendees and alarms are matched one by one instead.
const QList<Group>& groups()
{
    static const QList<Group> kGroups {
        { { QStringLiteral("UID") },
            [](const Event& a, const Event& b) { return a.uid == b.uid; } },
        { { QStringLiteral("SUMMARY") },
            [](const Event& a, const Event& b) { return a.title == b.title; } },
        { { QStringLiteral("DESCRIPTION") },
            [](const Event& a, const Event& b) { return a.description == b.description; } },
        { { QStringLiteral("LOCATION") },
            [](const Event& a, const Event& b) { return a.location == b.location; } },
        { { QStringLiteral("DTSTART"), QStringLiteral("DTEND"), QStringLiteral("DURATION") },
            [](const Event& a, const Event& b) {
                // QDateTime compares instants, so 10:00 at +01:00 and 09:00 UTC are the same and
                // the stored lines stay. The has_value() test has to come first, as the last one
                // reads b's end whenever a has one.
                return a.is_all_day == b.is_all_day && a.start_time == b.start_time
                    && a.end_time.has_value() == b.end_time.has_value()
                    && (!a.end_time || *a.end_time == *b.end_time);
            } },
        { { QStringLiteral("RRULE") },
            [](const Event& a, const Event& b) { return a.recurrence_rule == b.recurrence_rule; } },
        { { QStringLiteral("RDATE") },
            [](const Event& a, const Event& b) {
                return a.recurrence_dates == b.recurrence_dates;
            } },
        { { QStringLiteral("EXDATE") },
            [](const Event& a, const Event& b) { return a.exception_dates == b.exception_dates; } },
        { { QStringLiteral("RECURRENCE-ID") },
            [](const Event& a, const Event& b) { return a.recurrence_id == b.recurrence_id; } },
        { { QStringLiteral("STATUS") },
            [](const Event& a, const Event& b) { return a.status == b.status; } },
        { { QStringLiteral("URL") },
            [](const Event& a, const Event& b) { return a.event_url == b.event_url; } },
        { { QStringLiteral("ORGANIZER") },
            [](const Event& a, const Event& b) {
                return a.organizer_email.compare(b.organizer_email, Qt::CaseInsensitive) == 0
                    && a.organizer_name == b.organizer_name;
            } },
        { { QStringLiteral("RELATED-TO") },
            [](const Event& a, const Event& b) { return a.related_to_uid == b.related_to_uid; } },
        { { QStringLiteral("CREATED") },
            [](const Event& a, const Event& b) { return a.created == b.created; } },
        // Stamps of this write.
        { { QStringLiteral("DTSTAMP"), QStringLiteral("SEQUENCE"),
              QStringLiteral("LAST-MODIFIED") },
            [](const Event&, const Event&) { return false; } },
    };
    return kGroups;
}

// Null for a property without a group, which run() then passes through.
const Group* groupOf(const QString& name)
{
    for (const Group& g : groups()) {
        if (g.names.contains(name))
            return &g;
    }
    return nullptr;
}

// Holds references only, so both cut texts and both events must outlive it, as the locals of
// merge() do.
class Merger
{
public:
    Merger(const EventText& stored, const Event& storedEvent, const EventText& fresh,
        const Event& freshEvent)
        : m_stored(stored), m_storedEvent(storedEvent), m_fresh(fresh), m_freshEvent(freshEvent)
    { }

    QString run()
    {
        QStringList out;
        QSet<const Group*> placed;
        bool attendeesPlaced = false;
        QSet<QString> storedNames;
        for (const Entry& e : m_stored.entries) {
            storedNames.insert(e.name);
            if (e.component) {
                // Alarms wait for alarmLines(), which puts them behind the properties.
                if (e.name != kValarm)
                    out.append(e.lines);
                continue;
            }
            if (e.name == kAttendee) {
                // All attendees go to the place of the first stored one, since their order comes
                // from the fresh text.
                if (!attendeesPlaced)
                    out.append(attendeeLines());
                attendeesPlaced = true;
                continue;
            }
            const Group* group = groupOf(e.name);
            // The write stamps never compare as the same, so their stored lines are always
            // replaced.
            if (!group || group->same(m_storedEvent, m_freshEvent)) {
                out.append(e.lines);
                continue;
            }
            // A changed group goes in whole at its first stored line. With DTSTART and DURATION
            // stored and DTSTART and DTEND fresh, both fresh lines land at DTSTART and DURATION is
            // dropped. If the fresh text has none of the names, the property disappears.
            if (!placed.contains(group))
                out.append(freshLines(*group));
            placed.insert(group);
        }
        // What the stored event did not have at all.
        for (const Group& group : groups()) {
            // One stored name is enough to skip the group, because the loop above has settled it.
            // A DTEND that came in with a changed DTSTART would otherwise be written twice.
            const bool storedHas = std::any_of(group.names.cbegin(), group.names.cend(),
                [&](const QString& n) { return storedNames.contains(n); });
            if (!storedHas)
                out.append(freshLines(group));
        }
        if (!attendeesPlaced)
            out.append(attendeeLines());
        for (const Entry& e : m_fresh.entries) {
            // Fresh properties that no group covers; where the stored text has the name, its own
            // lines were kept above.
            if (!e.component && e.name != kAttendee && !groupOf(e.name)
                && !storedNames.contains(e.name))
                out.append(e.lines);
        }
        out.append(alarmLines());
        // Begins with END:VEVENT, so the event's content has to be complete before this.
        out.append(m_stored.after);
        return (withZones(out) + out).join(kCrlf) + kCrlf;
    }

private:
    // The lines before the event, with the fresh text's zones that the
    // stored one lacks and the event's lines name placed before BEGIN:VEVENT.
    QStringList withZones(const QStringList& event) const
    {
        // A TZID the stored text already defines keeps that definition, even if the fresh one
        // differs.
        QSet<QString> known;
        for (const auto& zone : zoneBlocks(m_stored.before))
            known.insert(zone.first);
        // A fold can split a TZID, so CRLF and the space after it are taken out before the search.
        const QString named = event.join(kCrlf).remove(QLatin1String("\r\n "));
        // All but BEGIN:VEVENT, which goes back in after the zones. cut() puts that line last
        // whenever it finds an event, so the list is not empty here.
        QStringList out = m_stored.before.mid(0, m_stored.before.size() - 1);
        for (const auto& zone : zoneBlocks(m_fresh.before)) {
            if (!known.contains(zone.first)
                && (named.contains(QLatin1String("TZID=") + zone.first)
                    || named.contains(QLatin1String("TZID=\"") + zone.first + u'"')))
                out.append(zone.second);
        }
        out.append(m_stored.before.last());
        return out;
    }

    QStringList freshLines(const Group& group) const
    {
        QStringList lines;
        for (const Entry& e : m_fresh.entries) {
            if (!e.component && group.names.contains(e.name))
                lines.append(e.lines);
        }
        return lines;
    }

    // The fresh attendees in order, each on its stored line when the stored
    // text has it with the same reading.
    QStringList attendeeLines() const
    {
        const QList<Entry> freshEntries = m_fresh.named(kAttendee);
        const QList<Entry> storedEntries = m_stored.named(kAttendee);
        // Lines and parsed attendees are paired by index, so their counts must agree. With three
        // lines and two attendees an index could point at the wrong line; then the fresh lines are
        // used as they are.
        const bool aligned = freshEntries.size() == m_freshEvent.attendees.size()
            && storedEntries.size() == m_storedEvent.attendees.size();
        if (!aligned)
            return linesOf(freshEntries);
        // Each stored line serves once, so two equal attendees do not both take the same one.
        QList<bool> used(storedEntries.size(), false);
        QStringList lines;
        for (qsizetype j = 0; j < freshEntries.size(); ++j) {
            qsizetype match = -1;
            for (qsizetype i = 0; i < storedEntries.size() && match < 0; ++i) {
                if (!used[i] && sameAttendee(m_storedEvent.attendees[i], m_freshEvent.attendees[j]))
                    match = i;
            }
            if (match >= 0) {
                used[match] = true;
                lines.append(storedEntries[match].lines);
            } else {
                lines.append(freshEntries[j].lines);
            }
        }
        return lines;
    }

    // What the reader takes from one alarm on the event as it is now.
    std::optional<Reminder> readAlarm(const Entry& alarm) const
    {
        // A relative trigger has a meaning only against the event's times, so the alarm is put
        // into the fresh event and parsed there. Stored and fresh alarms are thus measured from
        // the same start and end. The other alarms stay out, so that the first reminder comes from
        // this one.
        QStringList text = m_fresh.before;
        for (const Entry& e : m_fresh.entries) {
            if (!e.component)
                text.append(e.lines);
        }
        text.append(alarm.lines);
        text.append(QStringLiteral("END:VEVENT"));
        text.append(QStringLiteral("END:VCALENDAR"));
        const QList<Event> events = ICalParser::parse(text.join(kCrlf) + kCrlf);
        if (events.isEmpty() || events.first().reminders.isEmpty())
            return std::nullopt;
        return events.first().reminders.first();
    }

    // The fresh alarms in order, each as its stored block when one reads the
    // same; then the stored alarms the reader does not take.
    QStringList alarmLines() const
    {
        const QList<Entry> storedAlarms = m_stored.named(kValarm);
        // Read once up front, as each reading parses a whole text.
        QList<std::optional<Reminder>> storedReadings;
        for (const Entry& alarm : storedAlarms)
            storedReadings.append(readAlarm(alarm));
        QList<bool> used(storedAlarms.size(), false);
        QStringList lines;
        for (const Entry& alarm : m_fresh.named(kValarm)) {
            const std::optional<Reminder> reading = readAlarm(alarm);
            qsizetype match = -1;
            // A fresh alarm without a reading matches nothing and goes in as written.
            for (qsizetype i = 0; reading && i < storedAlarms.size() && match < 0; ++i) {
                if (!used[i] && storedReadings[i] && sameReminder(*storedReadings[i], *reading))
                    match = i;
            }
            if (match >= 0)
                used[match] = true;
            lines.append(match >= 0 ? storedAlarms[match].lines : alarm.lines);
        }
        for (qsizetype i = 0; i < storedAlarms.size(); ++i) {
            // A stored alarm that has a reading but no match is gone from the fresh event and is
            // left out. One without a reading gives no reminder to compare, so its absence there
            // does not show that it was removed.
            if (!storedReadings[i])
                lines.append(storedAlarms[i].lines);
        }
        return lines;
    }

    const EventText& m_stored;
    const Event& m_storedEvent;
    const EventText& m_fresh;
    const Event& m_freshEvent;
};

} // namespace

QString EventTextMerge::merge(const QString& stored, const QString& fresh)
{
    const EventText storedText = cut(stored);
    const EventText freshText = cut(fresh);
    const QList<Event> storedEvents = ICalParser::parse(stored);
    const QList<Event> freshEvents = ICalParser::parse(fresh);
    // Only the first event of each text takes part, and the parser's first is taken to be the one
    // cut() found. Returning the fresh text keeps the new values but gives up the stored lines.
    if (!storedText.found || !freshText.found || storedEvents.isEmpty() || freshEvents.isEmpty())
        return fresh;
    return Merger(storedText, storedEvents.first(), freshText, freshEvents.first()).run();
}
