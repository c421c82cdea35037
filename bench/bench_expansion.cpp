// Expansion of a large calendar for a week, a month and a year, and the same
// rules through libical's recurrence iterator for comparison. Target: our
// expansion takes at most half of libical's time; the ratio is printed at the end.

#include "model/EventExpansion.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>
#include <iostream>
#include <libical/ical.h>
#include <map>

namespace {

constexpr int kMasters = 1000;
constexpr int kSingles = 10000;
constexpr int kMaxStarts = 10000;
const QDateTime kNow(QDate(2025, 6, 2), QTime(0, 0), Qt::UTC);
const int kRangeDays[] = { 7, 30, 365 };
const char* const kRangeNames[] = { "week", "month", "year" };

const char* const kRules[] = {
    "FREQ=DAILY",
    "FREQ=DAILY;INTERVAL=2",
    "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR",
    "FREQ=WEEKLY",
    "FREQ=WEEKLY;BYDAY=MO,WE,FR",
    "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH",
    "FREQ=MONTHLY",
    "FREQ=MONTHLY;BYDAY=1TH",
    "FREQ=MONTHLY;BYDAY=-1FR",
    "FREQ=MONTHLY;BYMONTHDAY=15",
    "FREQ=YEARLY",
    "FREQ=WEEKLY;BYDAY=MO;COUNT=900",
    "FREQ=DAILY;UNTIL=%1",
};
constexpr int kRuleCount = int(std::size(kRules));

// Moves `date` to the first day its rule names, so every start is an occurrence.
QDate align(int rule, QDate date)
{
    const auto forwardTo = [&date](auto wanted) {
        while (!wanted(date.dayOfWeek()))
            date = date.addDays(1);
        return date;
    };
    switch (rule) {
    case 2:
        return forwardTo([](int day) { return day <= 5; });
    case 4:
        return forwardTo([](int day) { return day == 1 || day == 3 || day == 5; });
    case 5:
        return forwardTo([](int day) { return day == 2 || day == 4; });
    case 7:
        date = QDate(date.year(), date.month(), 1);
        return forwardTo([](int day) { return day == 4; });
    case 8: {
        QDate last(date.year(), date.month(), date.daysInMonth());
        while (last.dayOfWeek() != 5)
            last = last.addDays(-1);
        return last;
    }
    case 9:
        return QDate(date.year(), date.month(), 15);
    case 11:
        return forwardTo([](int day) { return day == 1; });
    default:
        return date;
    }
}

// 1,000 masters of mixed rules starting 1 to 25 years back (UTC, Berlin time
// and local all-day), a tenth with exception dates, and 10,000 single events.
QList<Event> calendar()
{
    QList<Event> events;
    const QTimeZone berlin("Europe/Berlin");
    for (int i = 0; i < kMasters; ++i) {
        const int rule = i % kRuleCount;
        const int yearsBack = 1 + (i * 7) % 25;
        const QDate date = align(rule, kNow.date().addYears(-yearsBack).addDays(-((i * 37) % 300)));
        const QTime time((i * 13) % 24, (i % 4) * 15);
        Event event;
        event.id = event.uid = QStringLiteral("master-%1").arg(i);
        event.title = QStringLiteral("Series %1").arg(i);
        switch (i % 5) {
        case 0:
            event.start_time = QDateTime(date, time, berlin);
            event.end_time = event.start_time.addSecs(3600);
            break;
        case 1:
            event.is_all_day = true;
            event.start_time = QDateTime(date, QTime(0, 0), Qt::LocalTime);
            event.end_time = event.start_time.addDays(1);
            break;
        default:
            event.start_time = QDateTime(date, time, Qt::UTC);
            event.end_time = event.start_time.addSecs(1800);
            break;
        }
        event.recurrence_rule = QString::fromLatin1(kRules[rule]);
        if (event.recurrence_rule.contains(QLatin1String("%1")))
            event.recurrence_rule
                = event.recurrence_rule.arg(event.start_time.addYears(yearsBack / 2 + 1)
                                                .toUTC()
                                                .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
        if (i % 10 == 3) {
            QStringList dates;
            for (int k = 1; k <= 3; ++k)
                dates.append(QLatin1Char('"')
                    + event.start_time.addDays(k * 7).toUTC().toString(
                        QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
                    + QLatin1Char('"'));
            event.exception_dates
                = QLatin1Char('[') + dates.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        events.append(event);
    }
    for (int i = 0; i < kSingles; ++i) {
        Event event;
        event.id = event.uid = QStringLiteral("single-%1").arg(i);
        event.title = QStringLiteral("Event %1").arg(i);
        event.start_time = kNow.addDays((i * 7) % 730 - 365).addSecs((i % 48) * 1800);
        event.end_time = event.start_time.addSecs(3600);
        events.append(event);
    }
    return events;
}

const QList<Event>& sharedCalendar()
{
    static const QList<Event> events = calendar();
    return events;
}

void BM_EventExpansion(benchmark::State& state)
{
    const QList<Event>& events = sharedCalendar();
    const QDateTime end = kNow.addDays(kRangeDays[state.range(0)]);
    qsizetype occurrences = 0;
    for (auto _ : state) {
        const QList<Event> result = EventExpansion::expand(events, kNow, end);
        occurrences = result.size() - kSingles;
        benchmark::DoNotOptimize(result.constData());
    }
    state.SetLabel(kRangeNames[state.range(0)]);
    state.counters["recurring"] = double(occurrences);
}

// The same rules and ranges through libical: each rule text is read and
// iterated from its start to the range end, comparing wall times in the
// start's own zone (the range is converted once per series).
struct IcalSeries
{
    std::string rule;
    icaltimetype start;
    icaltimezone* zone;
    int durationSeconds;
};

std::vector<IcalSeries> icalSeries()
{
    std::vector<IcalSeries> series;
    icaltimezone* berlin = icaltimezone_get_builtin_timezone("Europe/Berlin");
    icaltimezone* local
        = icaltimezone_get_builtin_timezone(QTimeZone::systemTimeZoneId().constData());
    if (!local)
        local = icaltimezone_get_utc_timezone();
    for (const Event& event : sharedCalendar()) {
        if (event.recurrence_rule.isEmpty())
            continue;
        icaltimezone* zone = event.start_time.timeSpec() == Qt::UTC
            ? icaltimezone_get_utc_timezone()
            : event.start_time.timeSpec() == Qt::LocalTime ? local
                                                           : berlin;
        icaltimetype start = icaltime_null_time();
        const QDate date = event.start_time.date();
        const QTime time = event.start_time.time();
        start.year = date.year();
        start.month = date.month();
        start.day = date.day();
        start.hour = time.hour();
        start.minute = time.minute();
        start = icaltime_set_timezone(&start, zone);
        series.push_back({ event.recurrence_rule.toStdString(), start, zone,
            int(event.start_time.secsTo(*event.end_time)) });
    }
    return series;
}

bool before(const icaltimetype& a, const icaltimetype& b)
{
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second)
        < std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

void BM_LibicalIterator(benchmark::State& state)
{
    const std::vector<IcalSeries> series = icalSeries();
    icaltimezone* utc = icaltimezone_get_utc_timezone();
    icaltimetype from = icaltime_from_timet_with_zone(kNow.toSecsSinceEpoch(), 0, utc);
    icaltimetype to = icaltime_from_timet_with_zone(
        kNow.addDays(kRangeDays[state.range(0)]).toSecsSinceEpoch(), 0, utc);
    qsizetype occurrences = 0;
    for (auto _ : state) {
        occurrences = 0;
        for (const IcalSeries& one : series) {
            const icaltimetype end = icaltime_convert_to_zone(to, one.zone);
            icaltimetype startBound = icaltime_convert_to_zone(from, one.zone);
            icaltime_adjust(&startBound, 0, 0, 0, -one.durationSeconds);
            icalrecur_iterator* iterator = icalrecur_iterator_new(
                icalrecurrencetype_from_string(one.rule.c_str()), one.start);
            int starts = 0;
            for (icaltimetype next = icalrecur_iterator_next(iterator);
                 !icaltime_is_null_time(next) && before(next, end) && starts < kMaxStarts;
                 next = icalrecur_iterator_next(iterator), ++starts) {
                if (before(startBound, next))
                    ++occurrences;
            }
            icalrecur_iterator_free(iterator);
        }
        benchmark::DoNotOptimize(occurrences);
    }
    state.SetLabel(kRangeNames[state.range(0)]);
    state.counters["recurring"] = double(occurrences);
}

BENCHMARK(BM_EventExpansion)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibicalIterator)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Prints the runs as usual, then ours against libical for each range.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (int range = 0; range < 3; ++range) {
            const std::string suffix = "/" + std::to_string(range);
            const auto ours = m_times.find("BM_EventExpansion" + suffix);
            const auto theirs = m_times.find("BM_LibicalIterator" + suffix);
            if (ours == m_times.end() || theirs == m_times.end())
                continue;
            std::cout << kRangeNames[range] << ": expansion " << ours->second << " ms, libical "
                      << theirs->second << " ms, ratio " << ours->second / theirs->second
                      << " (target <= 0.5)\n";
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
