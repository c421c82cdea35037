// Parsing a 10,000-event calendar: ICalParser::parse against libical's
// icalparser_parse_string on the same text in the same run. And a hostile
// file naming a new zone in every event: the time must grow with the count
// of names, not with its square.
#include "ical/ICalParser.h"

#include <QString>
#include <QTimeZone>

#include <benchmark/benchmark.h>
#include <libical/ical.h>

namespace {

// Builds its calendars in memory and times how long they take to parse. One generated text, cached
// on first use, goes to ICalParser::parse as a QString and to libical as UTF-8 bytes, and both
// runs must find exactly this many events, or they are marked as failed. A second generator gives
// each event its own undefined zone name and is run at growing sizes, so that the library can fit
// a growth curve to the times. Generating text stays outside the timed loops, while freeing each
// parse result is inside them for both parsers.
constexpr int kEvents = 10000;

// The TZID here must match the one in the DTSTART, DTEND and EXDATE lines of generateCalendar(),
// which refer to this definition by name.
const char* const kTimezone = "BEGIN:VTIMEZONE\r\n"
                              "TZID:Europe/Berlin\r\n"
                              "BEGIN:DAYLIGHT\r\n"
                              "TZOFFSETFROM:+0100\r\n"
                              "TZOFFSETTO:+0200\r\n"
                              "TZNAME:CEST\r\n"
                              "DTSTART:19700329T020000\r\n"
                              "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
                              "END:DAYLIGHT\r\n"
                              "BEGIN:STANDARD\r\n"
                              "TZOFFSETFROM:+0200\r\n"
                              "TZOFFSETTO:+0100\r\n"
                              "TZNAME:CET\r\n"
                              "DTSTART:19701025T030000\r\n"
                              "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
                              "END:STANDARD\r\n"
                              "END:VTIMEZONE\r\n";

// Folds a content line at 75 characters the way servers write it.
QString folded(const QString& line)
{
    QString out;
    // Each piece holds 74 characters, and the space that opens a continuation line brings it to
    // 75. A line of 160 characters becomes pieces of 74, 74 and 12; one of 74 or fewer is not
    // folded. Characters equal bytes only because the generated text is ASCII.
    for (qsizetype i = 0; i < line.size(); i += 74) {
        if (i > 0)
            out += QLatin1String("\r\n ");
        out += line.mid(i, 74);
    }
    return out + QLatin1String("\r\n");
}

// A calendar the size of a busy feed: zoned starts, a tenth recurring with
// exceptions, descriptions folded over several lines, alarms and attendees.
QString generateCalendar()
{
    QString text = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n")
        + QLatin1String(kTimezone);
    const QDateTime base(QDate(2024, 1, 1), QTime(8, 0), QTimeZone("Europe/Berlin"));
    for (int i = 0; i < kEvents; ++i) {
        // Starts lie 90 minutes apart, 16 a day, so 10,000 events cover 625 days and cross several
        // clock changes. The steps are elapsed time, so no start falls into the hour skipped in
        // spring.
        const QDateTime start = base.addSecs(qint64(i) * 5400);
        // Local wall time without an offset: the TZID parameter on the line supplies the zone.
        const QString stamp = start.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
        const QString endStamp = start.addSecs(3600).toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
        text += QLatin1String("BEGIN:VEVENT\r\n");
        text += QStringLiteral("UID:event-%1@bench.example.com\r\n").arg(i);
        text += QLatin1String("DTSTAMP:20240101T000000Z\r\n");
        text += QStringLiteral("DTSTART;TZID=Europe/Berlin:%1\r\n").arg(stamp);
        text += QStringLiteral("DTEND;TZID=Europe/Berlin:%1\r\n").arg(endStamp);
        // The doubled backslash puts a single one into the file, as iCalendar text escapes a
        // comma; a backslash and n in the description stand for a line break.
        text
            += QStringLiteral("SUMMARY:Meeting %1 about the quarterly plan\\, part two\r\n").arg(i);
        text += QLatin1String("LOCATION:Room 4.12\\, second floor\r\n");
        text += folded(QStringLiteral("DESCRIPTION:Agenda for meeting %1:\\n1. Review of the last "
                                      "quarter's numbers and the open actions\\n2. Plans for the "
                                      "next quarter\\, with budgets\\n3. Any other business. "
                                      "Dial-in details follow below the agenda as usual.")
                           .arg(i));
        text += QLatin1String("ORGANIZER;CN=Alex Example:mailto:alex@example.com\r\n");
        text += folded(QStringLiteral("ATTENDEE;CUTYPE=INDIVIDUAL;ROLE=REQ-PARTICIPANT;PARTSTAT="
                                      "ACCEPTED;CN=Sam Person;RSVP=TRUE:mailto:sam%1@example.com")
                           .arg(i % 50));
        // The quoted name contains a comma, which must not be read as a separator between
        // parameter values.
        text += folded(QStringLiteral("ATTENDEE;CUTYPE=INDIVIDUAL;ROLE=OPT-PARTICIPANT;PARTSTAT="
                                      "NEEDS-ACTION;CN=\"Kim, Other\":mailto:kim%1@example.com")
                           .arg(i % 30));
        // A series still counts as one event: the benchmarks expect kEvents results, not one for
        // each of the 20 occurrences. Event 0 starts on Monday 1 January 2024 at 08:00, so its
        // EXDATE is 20240108T080000 and removes the occurrence a week later.
        if (i % 10 == 0) {
            text += QLatin1String("RRULE:FREQ=WEEKLY;BYDAY=MO,WE;COUNT=20\r\n");
            text += QStringLiteral("EXDATE;TZID=Europe/Berlin:%1\r\n")
                        .arg(start.addDays(7).toString(QStringLiteral("yyyyMMdd'T'HHmmss")));
        }
        text += QLatin1String("SEQUENCE:2\r\nSTATUS:CONFIRMED\r\n");
        text += QLatin1String("LAST-MODIFIED:20240102T101500Z\r\nCREATED:20231220T090000Z\r\n");
        text += QLatin1String("BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\n"
                              "TRIGGER:-PT15M\r\nEND:VALARM\r\n");
        text += QLatin1String("END:VEVENT\r\n");
    }
    return text + QLatin1String("END:VCALENDAR\r\n");
}

const QString& calendarText()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count; the static keeps the text from being built again for each call.
    static const QString text = generateCalendar();
    return text;
}

void BM_ICalParserParse(benchmark::State& state)
{
    const QString& text = calendarText();
    for (auto _ : state) {
        const QList<Event> events = ICalParser::parse(text);
        if (events.size() != kEvents)
            state.SkipWithError("wrong event count");
        // Keeps the compiler from dropping a parse whose result is otherwise hardly used.
        benchmark::DoNotOptimize(events.constData());
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

// libical reads bytes: the UTF-8 conversion is left out of its timing.
void BM_LibicalParseString(benchmark::State& state)
{
    // The bytes must outlive the loop, and libical relies on the terminating zero that QByteArray
    // keeps after its data.
    const QByteArray bytes = calendarText().toUtf8();
    for (auto _ : state) {
        icalcomponent* calendar = icalparser_parse_string(bytes.constData());
        // Counts VEVENT children only, so the VTIMEZONE beside them does not disturb the
        // comparison.
        const int count = icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT);
        if (count != kEvents)
            state.SkipWithError("wrong event count");
        // Frees the whole tree on each pass, as the caller owns it. This is timed, like the
        // destruction of the QList in BM_ICalParserParse.
        icalcomponent_free(calendar);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

// Every event names a zone of its own that nothing defines.
QString distinctZones(int count)
{
    QString text = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n");
    // Both %1 marks take the same number: event 7 gets the UID zone-7@bench and the zone "Zone 7".
    // No name repeats, so remembering earlier zones never saves a lookup.
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("BEGIN:VEVENT\r\nUID:zone-%1@bench\r\nDTSTAMP:20240101T000000Z\r\n"
                               "DTSTART;TZID=Zone %1:20240301T090000\r\nEND:VEVENT\r\n")
                    .arg(i);
    return text + QLatin1String("END:VCALENDAR\r\n");
}

void BM_ICalParserDistinctZones(benchmark::State& state)
{
    const QString text = distinctZones(int(state.range(0)));
    for (auto _ : state) {
        const QList<Event> events = ICalParser::parse(text);
        // An event must survive even though its zone is unknown; dropping such events would make
        // the run look fast.
        if (events.size() != state.range(0))
            state.SkipWithError("wrong event count");
        benchmark::DoNotOptimize(events.constData());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_ICalParserParse)->Unit(benchmark::kMillisecond);
// The sizes are 5000, the powers of two between the bounds (8192, 16384, 32768) and 40000.
// Complexity() without an argument picks the best fitting curve from the N set in the benchmark.
BENCHMARK(BM_ICalParserDistinctZones)
    ->RangeMultiplier(2)
    ->Range(5000, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_LibicalParseString)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
