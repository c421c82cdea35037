// Expansion of 1,000 series over a year in zones known only by their
// VTIMEZONE (as Exchange writes them, kept in each row's `timezone` and read
// back as a row's own copy), against the same series in the platform zones
// with the same rules. Both give the same instants, which is checked first.
// Target: the defined zones take at most twice the time. The two run
// interleaved; the ratio's median and minimum over the rounds are printed at
// the end. The machine's own zone plays no part: every series has its zone.

#include "model/EventExpansion.h"

#include <QTimeZone>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <iostream>
#include <vector>

namespace {

constexpr int kSeries = 1000;
constexpr int kRounds = 21;
const QDateTime kFrom(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
const QDateTime kTo(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);

struct Zone
{
    const char* id;
    const char* definition;
};

// Exchange's shape: both observances from 1601 with yearly rules.
const Zone kZones[] = {
    { "Europe/Berlin",
        "BEGIN:VTIMEZONE\r\nTZID:Mitteleuropäische Zeit\r\nBEGIN:STANDARD\r\n"
        "DTSTART:16010101T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
        "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
        "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:+0100\r\n"
        "TZOFFSETTO:+0200\r\nRRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=3\r\n"
        "END:DAYLIGHT\r\nEND:VTIMEZONE\r\n" },
    { "America/New_York",
        "BEGIN:VTIMEZONE\r\nTZID:Eastern Time (custom)\r\nBEGIN:STANDARD\r\n"
        "DTSTART:16010101T020000\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\n"
        "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=1SU;BYMONTH=11\r\nEND:STANDARD\r\n"
        "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:-0500\r\n"
        "TZOFFSETTO:-0400\r\nRRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=2SU;BYMONTH=3\r\n"
        "END:DAYLIGHT\r\nEND:VTIMEZONE\r\n" },
    { "Australia/Adelaide",
        "BEGIN:VTIMEZONE\r\nTZID:(UTC+09:30) Adelaide\\, custom\r\nBEGIN:STANDARD\r\n"
        "DTSTART:16010101T030000\r\nTZOFFSETFROM:+1030\r\nTZOFFSETTO:+0930\r\n"
        "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=1SU;BYMONTH=4\r\nEND:STANDARD\r\n"
        "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:+0930\r\n"
        "TZOFFSETTO:+1030\r\nRRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=1SU;BYMONTH=10\r\n"
        "END:DAYLIGHT\r\nEND:VTIMEZONE\r\n" },
    { "Asia/Kolkata",
        "BEGIN:VTIMEZONE\r\nTZID:India custom\r\nBEGIN:STANDARD\r\n"
        "DTSTART:16010101T000000\r\nTZOFFSETFROM:+0530\r\nTZOFFSETTO:+0530\r\n"
        "END:STANDARD\r\nEND:VTIMEZONE\r\n" },
};

const char* const kRules[] = {
    "FREQ=WEEKLY",
    "FREQ=WEEKLY;BYDAY=MO,WE,FR",
    "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR",
    "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU",
    "FREQ=MONTHLY;BYDAY=1TH",
    "FREQ=DAILY;UNTIL=20251031T120000Z",
};

// Whether the rule names `day`, so that a start there is an occurrence.
bool names(const QString& rule, QDate day)
{
    const int weekday = day.dayOfWeek();
    if (rule.contains(QLatin1String("MO,WE,FR")))
        return weekday == 1 || weekday == 3 || weekday == 5;
    if (rule.contains(QLatin1String("MO,TU,WE,TH,FR")))
        return weekday <= 5;
    if (rule.contains(QLatin1String("BYDAY=TU")))
        return weekday == 2;
    if (rule.contains(QLatin1String("1TH")))
        return weekday == 4 && day.day() <= 7;
    return true;
}

struct Calendars
{
    QList<Event> defined;
    QList<Event> platform;
};

// Series of both kinds, pair by pair the same: a start in 2024 on a day its
// rule names, an hour long, two exception dates in 2025.
Calendars makeCalendars()
{
    Calendars out;
    for (int i = 0; i < kSeries; ++i) {
        const Zone& zone = kZones[i % std::size(kZones)];
        const QTimeZone tz(zone.id);
        Event e;
        e.id = QStringLiteral("series-%1").arg(i);
        e.uid = e.id;
        e.title = QStringLiteral("Series %1").arg(i);
        e.recurrence_rule = QLatin1String(kRules[i % std::size(kRules)]);
        QDate day = QDate(2024, 1, 1).addDays(i % 300);
        if (e.recurrence_rule.contains(QLatin1String("1TH")))
            day = QDate(day.year(), day.month(), 1);
        while (!names(e.recurrence_rule, day))
            day = day.addDays(1);
        e.start_time = QDateTime(day, QTime(8 + i % 9, (i % 4) * 15), tz);
        e.end_time = e.start_time.addSecs(3600);
        const QDateTime a = e.start_time.addDays(7 * 60);
        const QDateTime b = e.start_time.addDays(7 * 80);
        e.exception_dates = QStringLiteral("[\"%1\",\"%2\"]")
                                .arg(a.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")),
                                    b.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
        e.timezone = QString::fromLatin1(zone.id);
        out.platform.append(e);
        // As the store reads it back: a fixed offset and the row's own text.
        const QString definition = QString::fromUtf8(zone.definition);
        e.timezone = QString(definition.constData(), definition.size());
        e.start_time = e.start_time.toOffsetFromUtc(e.start_time.offsetFromUtc());
        e.end_time = e.end_time->toOffsetFromUtc(e.end_time->offsetFromUtc());
        out.defined.append(e);
    }
    return out;
}

const Calendars& calendars()
{
    static const Calendars c = makeCalendars();
    return c;
}

bool sameInstants()
{
    const QList<Event> a = EventExpansion::expand(calendars().defined, kFrom, kTo);
    const QList<Event> b = EventExpansion::expand(calendars().platform, kFrom, kTo);
    if (a.size() != b.size()) {
        std::cerr << "occurrences differ: " << a.size() << " against " << b.size() << "\n";
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].start_time != b[i].start_time || a[i].end_time != b[i].end_time
            || a[i].recurrence_id != b[i].recurrence_id) {
            std::cerr << "occurrence " << i << " of " << qPrintable(a[i].uid)
                      << " differs: " << qPrintable(a[i].start_time.toString(Qt::ISODate))
                      << " against " << qPrintable(b[i].start_time.toString(Qt::ISODate)) << "\n";
            return false;
        }
    }
    std::cout << "occurrences in 2025: " << a.size() << "\n";
    return true;
}

void BM_DefinedZones(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(EventExpansion::expand(calendars().defined, kFrom, kTo));
}

void BM_PlatformZones(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(EventExpansion::expand(calendars().platform, kFrom, kTo));
}

BENCHMARK(BM_DefinedZones)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlatformZones)->Unit(benchmark::kMillisecond);

double millisecondsOf(const QList<Event>& events)
{
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(EventExpansion::expand(events, kFrom, kTo));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The machine is shared: the two alternate, and each round gives one ratio.
void printInterleavedRatio()
{
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        const double defined = millisecondsOf(calendars().defined);
        const double platform = millisecondsOf(calendars().platform);
        ratios.push_back(defined / platform);
    }
    std::sort(ratios.begin(), ratios.end());
    std::cout << "defined zones against platform zones, " << kRounds
              << " interleaved rounds: median ratio " << ratios[ratios.size() / 2] << ", minimum "
              << ratios.front() << " (target <= 2)\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (!sameInstants())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printInterleavedRatio();
    return 0;
}
