// Expansion of a large calendar for a week, a month and a year, against the
// same expansion built on libical's recurrence iterator. Both sides build the
// same list (every single event, and a copy of its master per occurrence with
// start, end and recurrence id) and give libical its jump to the range
// (icalrecur_iterator_set_start) for rules without COUNT; the lists are
// compared before timing. Target: our expansion takes at most half of
// libical's time. The suite runs with TZ unset, as on a desktop, and again in
// a child process with TZ=America/New_York; the ratios are printed at the end.

#include "model/EventExpansion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTimeZone>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <iostream>
#include <libical/ical.h>
#include <map>
#include <string>

namespace {

constexpr int kMasters = 1000;
constexpr int kSingles = 10000;
constexpr int kMaxStarts = 10000;
constexpr int kSecondsPerDay = 86400;
constexpr const char* kChildZone = "America/New_York";
constexpr const char* kChildMarker = "BENCH_EXPANSION_CHILD";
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
            event.end_time = QDateTime(date.addDays(1), QTime(0, 0), Qt::LocalTime);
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
            QJsonArray dates;
            for (int k = 1; k <= 3; ++k)
                dates.append(event.start_time.addDays(k * 7).toUTC().toString(
                    QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
            event.exception_dates
                = QString::fromUtf8(QJsonDocument(dates).toJson(QJsonDocument::Compact));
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

QDateTime rangeEnd(int range)
{
    return kNow.addDays(kRangeDays[range]);
}

// The same expansion on libical: each master's rule is read and iterated in
// the start's own zone (from the range, less the occurrence length, when it
// has no COUNT), each occurrence converted to an instant by libical, the
// exception dates removed, and a copy of the master built with the same
// start, end (whole days on the wall clock) and recurrence id as ours.
class LibicalExpansion
{
public:
    LibicalExpansion()
        : m_utc(icaltimezone_get_utc_timezone()), m_system(QTimeZone::systemTimeZone())
    {
        m_berlin = icaltimezone_get_builtin_timezone("Europe/Berlin");
        m_local = icaltimezone_get_builtin_timezone(m_system.id().constData());
        if (!m_local)
            m_local = m_utc;
    }

    QList<Event> expand(
        const QList<Event>& events, const QDateTime& from, const QDateTime& to) const
    {
        const time_t fromSeconds = from.toSecsSinceEpoch();
        const time_t toSeconds = to.toSecsSinceEpoch();
        QList<Event> result;
        result.reserve(events.size());
        for (const Event& event : events) {
            if (event.recurrence_rule.isEmpty())
                result.append(event);
        }
        for (const Event& event : events) {
            if (!event.recurrence_rule.isEmpty())
                expandMaster(event, fromSeconds, toSeconds, result);
        }
        return result;
    }

private:
    void expandMaster(const Event& master, time_t from, time_t to, QList<Event>& result) const
    {
        const bool local = master.start_time.timeSpec() == Qt::LocalTime;
        icaltimezone* zone = master.start_time.timeSpec() == Qt::UTC ? m_utc
            : local                                                  ? m_local
                                                                     : m_berlin;
        const QTimeZone qtZone = master.start_time.timeSpec() == Qt::UTC ? QTimeZone::utc()
            : local                                                      ? m_system
                    : master.start_time.timeZone();
        const QDate date = master.start_time.date();
        const QTime time = master.start_time.time();
        icaltimetype start = icaltime_null_time();
        start.year = date.year();
        start.month = date.month();
        start.day = date.day();
        start.hour = time.hour();
        start.minute = time.minute();
        start.second = time.second();
        start = icaltime_set_timezone(&start, zone);
        const time_t startSeconds = icaltime_as_timet_with_zone(start, zone);
        const QDateTime end = *master.end_time;
        const qint64 wallDays = date.daysTo(end.date());
        const bool wholeDays = end.time() == time && wallDays > 0 && master.is_all_day;
        const int seconds = int(
            QDateTime(date, time, Qt::UTC).secsTo(QDateTime(end.date(), end.time(), Qt::UTC)));
        icaldurationtype length = icaldurationtype_null_duration();
        length.days = wholeDays ? int(wallDays) : 0;

        QSet<time_t> excluded;
        const QJsonArray dates = QJsonDocument::fromJson(master.exception_dates.toUtf8()).array();
        for (const QJsonValue& value : dates) {
            const icaltimetype exception
                = icaltime_from_string(value.toString().toLatin1().constData());
            excluded.insert(icaltime_as_timet_with_zone(exception, m_utc));
        }

        const icalrecurrencetype rule
            = icalrecurrencetype_from_string(master.recurrence_rule.toLatin1().constData());
        icalrecur_iterator* iterator = icalrecur_iterator_new(rule, start);
        if (rule.count == 0) {
            // A day early: libical drops the first day's occurrences that lie
            // before the start's time of day in UTC.
            const time_t jump
                = from - (wholeDays ? wallDays * kSecondsPerDay : seconds) - kSecondsPerDay;
            if (jump > startSeconds)
                icalrecur_iterator_set_start(
                    iterator, icaltime_from_timet_with_zone(jump, 0, zone));
        }
        int taken = 0;
        for (icaltimetype next = icalrecur_iterator_next(iterator);
             !icaltime_is_null_time(next) && taken < kMaxStarts;
             next = icalrecur_iterator_next(iterator), ++taken) {
            const time_t occurrence = icaltime_as_timet_with_zone(next, zone);
            if (occurrence >= to)
                break;
            const time_t ends = wholeDays
                ? icaltime_as_timet_with_zone(icaltime_add(next, length), zone)
                : occurrence + seconds;
            if (ends <= from || excluded.contains(occurrence))
                continue;
            Event& copy = result.emplaceBack(master);
            copy.start_time = QDateTime::fromSecsSinceEpoch(occurrence, qtZone);
            copy.end_time = QDateTime::fromSecsSinceEpoch(ends, qtZone);
            copy.recurrence_id = QString::fromLatin1(
                icaltime_as_ical_string(icaltime_from_timet_with_zone(occurrence, 0, m_utc)));
        }
        icalrecur_iterator_free(iterator);
    }

    icaltimezone* m_utc;
    icaltimezone* m_berlin;
    icaltimezone* m_local;
    QTimeZone m_system;
};

const LibicalExpansion& libical()
{
    static const LibicalExpansion expansion;
    return expansion;
}

// Both sides must build the same list, or the comparison means nothing. The
// only differences allowed are libical's known departures from RFC 5545 at
// clock changes: it reads a repeated wall-clock time as its second occurrence,
// and moves the next occurrence after a skipped hour by that hour.
bool sameLists(int range)
{
    const QList<Event> ours = EventExpansion::expand(sharedCalendar(), kNow, rangeEnd(range));
    const QList<Event> theirs = libical().expand(sharedCalendar(), kNow, rangeEnd(range));
    if (ours.size() != theirs.size()) {
        std::cerr << kRangeNames[range] << ": " << ours.size() << " events against libical's "
                  << theirs.size() << "\n";
        return false;
    }
    const auto wall
        = [](const QDateTime& time) { return std::make_pair(time.date(), time.time()); };
    int repeated = 0;
    for (qsizetype i = 0; i < ours.size(); ++i) {
        const Event& a = ours[i];
        const Event& b = theirs[i];
        const bool same = a.start_time == b.start_time && a.end_time == b.end_time
            && a.recurrence_id == b.recurrence_id;
        const QTimeZone zone = a.start_time.timeZone();
        const bool afterClockChange = a.start_time.date() == b.start_time.date()
            && qAbs(a.start_time.secsTo(b.start_time)) == 3600
            && zone.offsetFromUtc(a.start_time.addDays(-3)) != zone.offsetFromUtc(a.start_time);
        const bool repeatedWallTime
            = !same && (wall(a.start_time) == wall(b.start_time) || afterClockChange);
        if (a.id != b.id || a.start_time.timeZone() != b.start_time.timeZone()
            || (!same && !repeatedWallTime)) {
            std::cerr << kRangeNames[range] << ": event " << i << " differs: " << qPrintable(a.id)
                      << " " << qPrintable(a.start_time.toString(Qt::ISODate)) << " "
                      << qPrintable(a.end_time->toString(Qt::ISODate)) << " "
                      << qPrintable(a.recurrence_id) << " against " << qPrintable(b.id) << " "
                      << qPrintable(b.start_time.toString(Qt::ISODate)) << " "
                      << qPrintable(b.end_time->toString(Qt::ISODate)) << " "
                      << qPrintable(b.recurrence_id) << "\n";
            return false;
        }
        repeated += repeatedWallTime ? 1 : 0;
    }
    std::cout << kRangeNames[range] << ": both build the same " << ours.size() << " events ("
              << repeated << " read differently at a clock change)\n";
    return true;
}

void BM_EventExpansion(benchmark::State& state)
{
    const QList<Event>& events = sharedCalendar();
    const QDateTime end = rangeEnd(int(state.range(0)));
    qsizetype occurrences = 0;
    for (auto _ : state) {
        const QList<Event> result = EventExpansion::expand(events, kNow, end);
        occurrences = result.size() - kSingles;
        benchmark::DoNotOptimize(result.constData());
    }
    state.SetLabel(kRangeNames[state.range(0)]);
    state.counters["recurring"] = double(occurrences);
}

void BM_LibicalExpansion(benchmark::State& state)
{
    const QList<Event>& events = sharedCalendar();
    const QDateTime end = rangeEnd(int(state.range(0)));
    qsizetype occurrences = 0;
    for (auto _ : state) {
        const QList<Event> result = libical().expand(events, kNow, end);
        occurrences = result.size() - kSingles;
        benchmark::DoNotOptimize(result.constData());
    }
    state.SetLabel(kRangeNames[state.range(0)]);
    state.counters["recurring"] = double(occurrences);
}

BENCHMARK(BM_EventExpansion)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibicalExpansion)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Prints the runs as usual, then ours against libical for each range.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    explicit RatioReporter(std::string zone) : m_zone(std::move(zone)) { }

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
            std::string suffix = "/";
            suffix += std::to_string(range);
            const auto ours = m_times.find("BM_EventExpansion" + suffix);
            const auto theirs = m_times.find("BM_LibicalExpansion" + suffix);
            if (ours == m_times.end() || theirs == m_times.end())
                continue;
            std::cout << m_zone << ", " << kRangeNames[range] << ": expansion " << ours->second
                      << " ms, libical " << theirs->second << " ms, ratio "
                      << ours->second / theirs->second << " (target <= 0.5)\n";
        }
    }

private:
    std::string m_zone;
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    const bool child = std::getenv(kChildMarker) != nullptr;
    if (!child)
        unsetenv("TZ");
    const std::string zone = child ? std::string("TZ=") + kChildZone : std::string("TZ unset");
    std::cout << "Time zone: " << zone << "\n";
    for (int range = 0; range < 3; ++range) {
        if (!sameLists(range))
            return 1;
    }

    // The second run needs its own process: the system zone is resolved once.
    std::string command = std::string(kChildMarker) + "=1 TZ=" + kChildZone;
    for (int i = 0; i < argc; ++i)
        command += std::string(" '") + argv[i] + "'";

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(zone);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (child)
        return 0;

    std::cout.flush();
    return std::system(command.c_str()) == 0 ? 0 : 1;
}
