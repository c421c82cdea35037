// Importing an iCalendar file of 10,000 events (and of 200,000, the long
// import the progress dialog is for): the batched parse, the store in one
// transaction into an empty calendar, and a second import of the same file
// that updates every row. Items per second are events.
#include "app/AppState.h"
#include "app/IcsImport.h"
#include "app/IcsImportReader.h"
#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "platform/orvoaccount/TokenStore.h"
#include "storage/Database.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Measures the steps of an import apart and together, on generated text and a real store in a
// temporary folder. calendarFile() writes the text, parseInBatches() turns it into events and
// IcsImport::store() puts them into this calendar. The store runs share one database through
// g_hub, so each first brings it into the state it needs: emptied before every pass for new rows,
// filled once beforehand for updates. main() must open the store and set g_hub before the
// benchmarks run.
const QString kCalendarId = QStringLiteral("orvessa-personal-default");
// Borrowed from the unique_ptr in main() and null until the store is open; the parse benchmarks do
// not need it.
AppState* g_hub = nullptr;

// A file in the shapes other programs export: zoned, UTC and all-day events,
// a weekly series every 50 events with an override, alarms, attendees and a
// long folded description.
QString calendarFile(int events)
{
    QString text = QStringLiteral(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Hand written//EN\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
        "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
        "END:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\n"
        "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
        "END:DAYLIGHT\r\nEND:VTIMEZONE\r\n");
    const QDate first(2024, 1, 1);
    for (int n = 0; n < events; ++n) {
        // Twenty events a day, so 10,000 events cover 500 days.
        const QDate day = first.addDays(n / 20);
        const QString date = day.toString(QStringLiteral("yyyyMMdd"));
        // Hours run from 08 to 17, padded to two digits because the time stamps need a fixed
        // width.
        const QString hour = QStringLiteral("%1").arg(8 + n % 10, 2, 10, QLatin1Char('0'));
        text += QStringLiteral(
            "BEGIN:VEVENT\r\nUID:bench-%1@example.org\r\nDTSTAMP:20240101T000000Z\r\n"
            "SUMMARY:Planning session %1\r\nLOCATION:Room %2\r\n")
                    .arg(n)
                    .arg(n % 40);
        const QString startAt = date + u'T' + hour + QLatin1String("0000");
        // Of every ten events one is all-day, five are in Berlin time and four in UTC. The all-day
        // test comes first, since 3 would otherwise fall into the UTC branch.
        if (n % 10 == 3) {
            // The end date of an all-day event is exclusive: a single day on 1 January is written
            // with DTEND 20240102.
            text += QLatin1String("DTSTART;VALUE=DATE:") + date
                + QLatin1String("\r\nDTEND;VALUE=DATE:")
                + day.addDays(1).toString(QStringLiteral("yyyyMMdd")) + QLatin1String("\r\n");
        } else if (n % 2 == 0) {
            text += QLatin1String("DTSTART;TZID=Europe/Berlin:") + startAt
                + QLatin1String("\r\nDTEND;TZID=Europe/Berlin:") + date + u'T' + hour
                + QLatin1String("3000\r\n");
        } else {
            // These events give a length instead of an end, so the parser has to work out the end
            // itself.
            text += QLatin1String("DTSTART:") + startAt + QLatin1String("Z\r\nDURATION:PT45M\r\n");
        }
        // Multiples of 50 are even and never end in 3, so each series has a zoned start, which the
        // override below relies on.
        if (n % 50 == 0)
            text += QStringLiteral("RRULE:FREQ=WEEKLY;COUNT=10\r\n");
        if (n % 5 == 0) {
            // Folded by hand: unfolding removes the line break and the first space, while the
            // second space belongs to the description.
            text += QStringLiteral("DESCRIPTION:Agenda: review the open items of the quarter\\, "
                                   "then the budget\\n\r\n  and the hiring plan for the next "
                                   "half year.\r\n");
        }
        if (n % 4 == 0) {
            text += QStringLiteral(
                "ATTENDEE;CN=Ana Ruiz;PARTSTAT=ACCEPTED:mailto:ana@example.org\r\n"
                "ATTENDEE;CN=Bo Chen;RSVP=TRUE:mailto:bo@example.org\r\n");
        }
        if (n % 3 == 0) {
            text += QStringLiteral("BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\n"
                                   "TRIGGER:-PT15M\r\nEND:VALARM\r\n");
        }
        text += QStringLiteral("END:VEVENT\r\n");
        // Moves the second occurrence by 15 minutes. The shared UID ties it to the series and
        // RECURRENCE-ID names the original start: for n = 50 the series starts on 3 January at
        // 08:00, and the override replaces 20240110T080000 with 08:15 to 08:45. These blocks come
        // on top of the requested number, so 10,000 events give 10,200 VEVENTs; the benchmarks
        // therefore count the parsed list, not the argument.
        if (n % 50 == 0) {
            const QString moved = day.addDays(7).toString(QStringLiteral("yyyyMMdd")) + u'T' + hour;
            text += QStringLiteral("BEGIN:VEVENT\r\nUID:bench-%1@example.org\r\n"
                                   "DTSTAMP:20240101T000000Z\r\nSUMMARY:Planning (moved)\r\n")
                        .arg(n)
                + QLatin1String("RECURRENCE-ID;TZID=Europe/Berlin:") + moved
                + QLatin1String("0000\r\nDTSTART;TZID=Europe/Berlin:") + moved
                + QLatin1String("1500\r\nDTEND;TZID=Europe/Berlin:") + moved
                + QLatin1String("4500\r\nEND:VEVENT\r\n");
        }
    }
    return text + QStringLiteral("END:VCALENDAR\r\n");
}

QList<Event> parseInBatches(const QString& text)
{
    // The reader keeps its position between calls, and the batches are joined in order into one
    // list, so the result can be set against that of BM_ParseWhole.
    IcsImportReader reader(text);
    QList<Event> events;
    while (!reader.atEnd())
        events.append(reader.next(500));
    return events;
}

bool clearCalendar()
{
    QSqlQuery query(g_hub->database()->db());
    // Empties the tables for all calendars, rows that belong to events first and the events last.
    // A failed statement stops the chain and returns false.
    return query.exec(QStringLiteral("DELETE FROM reminders"))
        && query.exec(QStringLiteral("DELETE FROM attendees"))
        && query.exec(QStringLiteral("DELETE FROM events"));
}

void BM_ParseInBatches(benchmark::State& state)
{
    const QString text = calendarFile(int(state.range(0)));
    // Declared outside the loop because the items figure is set after it; every pass parses the
    // same text, so the last count holds for all.
    qsizetype count = 0;
    for (auto _ : state) {
        const QList<Event> events = parseInBatches(text);
        count = events.size();
        benchmark::DoNotOptimize(events);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}

// The whole text in one call, as the reference for the batched parse.
void BM_ParseWhole(benchmark::State& state)
{
    const QString text = calendarFile(int(state.range(0)));
    qsizetype count = 0;
    for (auto _ : state) {
        const QList<Event> events = ICalParser::parse(text);
        count = events.size();
        benchmark::DoNotOptimize(events);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}

void BM_StoreNew(benchmark::State& state)
{
    const QList<Event> events = parseInBatches(calendarFile(int(state.range(0))));
    for (auto _ : state) {
        // Emptying the tables is not part of the import, so the clock stands still meanwhile.
        state.PauseTiming();
        if (!clearCalendar())
            state.SkipWithError("could not empty the calendar");
        state.ResumeTiming();
        const IcsImport::Outcome outcome = IcsImport::store(g_hub, events, kCalendarId);
        // Rows left from an earlier pass would be counted as updated rather than imported, so this
        // also proves that the calendar was empty.
        if (outcome.imported != events.size())
            state.SkipWithError("not every event was stored");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * events.size());
}

void BM_StoreAgain(benchmark::State& state)
{
    const QList<Event> events = parseInBatches(calendarFile(int(state.range(0))));
    clearCalendar();
    // This untimed import lays down the rows that every timed pass then finds again. The loop
    // never clears them, so all passes do the same work.
    IcsImport::store(g_hub, events, kCalendarId);
    for (auto _ : state) {
        const IcsImport::Outcome outcome = IcsImport::store(g_hub, events, kCalendarId);
        // The incoming events equal the stored ones, yet each must be reported as updated; a lower
        // number means that some were not matched to their rows.
        if (outcome.updated != events.size())
            state.SkipWithError("not every event was updated");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * events.size());
}

// The whole import as the user waits for it: parse, then store.
void BM_ImportFile(benchmark::State& state)
{
    const QString text = calendarFile(int(state.range(0)));
    qsizetype count = 0;
    for (auto _ : state) {
        // Both the generated text and the clearing stay out of the time; only parsing and storing
        // are measured.
        state.PauseTiming();
        clearCalendar();
        state.ResumeTiming();
        const QList<Event> events = parseInBatches(text);
        count = events.size();
        IcsImport::store(g_hub, events, kCalendarId);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}

} // namespace

BENCHMARK(BM_ParseWhole)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseInBatches)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreNew)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreAgain)->Arg(10000)->Unit(benchmark::kMillisecond);
// One pass for each size, as the run with 200,000 events is long; each figure is thus a single
// sample, not an average.
BENCHMARK(BM_ImportFile)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    // Installed before the AppState exists, so that a token store requested through the factory
    // comes back as null.
    OrvoAccount::TokenStore::setFactory([](const QString&) { return nullptr; });
    QTemporaryDir folder;
    // Must be set before the AppState is made and initialized, so that the store opens in the
    // temporary folder. The folder is declared before the hub and so destroyed after it: the files
    // are removed only once the hub is gone.
    qputenv("CALENDAR_DATA_DIR", folder.path().toUtf8());
    auto hub = std::make_unique<AppState>();
    // An invalid folder ends the test before initialize() runs, so no store is opened without a
    // folder for it.
    if (!folder.isValid() || !hub->initialize()) {
        std::fprintf(stderr, "could not open the store\n");
        return 1;
    }
    g_hub = hub.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
