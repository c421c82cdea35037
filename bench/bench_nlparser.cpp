/*
 * Measures the average time NLParser::parse needs for a line from a fixed mix. sampleLines joins a
 * title with pseudo-randomly picked, possibly empty lead, date, time and extra phrases, and the
 * lines are built once before timing starts. BM_ParseLine then parses one per iteration against a
 * constant current time, so relative phrases mean the same on any day it runs.
 */
#include "model/NLParser.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// 1,000 quick-entry lines mixing every phrase family with plain text, as typed.
QStringList sampleLines()
{
    const QStringList leads { QString(), QStringLiteral("remind me to "), QStringLiteral("todo: "),
        QStringLiteral("Add a task to "), QStringLiteral("task - "),
        QStringLiteral("don't forget to ") };
    const QStringList titles { QStringLiteral("Dentist"), QStringLiteral("call mom"),
        QStringLiteral("Standup with the platform team"), QStringLiteral("buy milk and bread"),
        QStringLiteral("Café with Zoë"), QStringLiteral("اجتماع الفريق"), QStringLiteral("🎉 Party"),
        QStringLiteral("Quarterly review for Q3 planning") };
    const QStringList dates { QString(), QStringLiteral("tomorrow"), QStringLiteral("next friday"),
        QStringLiteral("on tues"), QStringLiteral("in 3 days"), QStringLiteral("dec 25"),
        QStringLiteral("september 3"), QStringLiteral("feb 30") };
    const QStringList times { QString(), QStringLiteral("at 3pm"), QStringLiteral("at 9:30am"),
        QStringLiteral("from 9 to 5pm"), QStringLiteral("from 10pm to 6"),
        QStringLiteral("at noon"), QStringLiteral("at 1530"), QStringLiteral("tonight"),
        QStringLiteral("in 2 hours"), QStringLiteral("7:15 PM") };
    const QStringList extras { QString(), QStringLiteral("for 90 minutes"),
        QStringLiteral("for 1.5 hours"), QStringLiteral("#work"), QStringLiteral("#home #errands"),
        QStringLiteral("next week") };

    QStringList lines;
    quint32 seed = 12345;
    const auto pick = [&seed](const QStringList& list) -> const QString& {
        // Unsigned overflow wraps, which makes this a generator modulo 2^32. The index comes from
        // the high half because the low bits of such a generator repeat quickly: the lowest three,
        // enough for a list of eight, cycle after at most eight picks.
        seed = seed * 1664525u + 1013904223u;
        return list[(seed >> 16) % list.size()];
    };
    while (lines.size() < 1000) {
        QStringList parts { pick(leads) + pick(titles), pick(dates), pick(times), pick(extras) };
        // Empty picks are dropped before joining, or they would leave stray spaces: "Dentist", "",
        // "at 3pm", "" becomes "Dentist at 3pm".
        parts.removeAll(QString());
        lines << parts.join(u' ');
    }
    return lines;
}

// One line per iteration, cycling through the 1,000, so Time reads as the cost of one
// line: the preview re-parses on every keystroke (target below 50 us).
void BM_ParseLine(benchmark::State& state)
{
    const QStringList lines = sampleLines();
    // This is a Friday, so "next friday" is parsed on that same weekday.
    const QDateTime now(QDate(2026, 1, 9), QTime(14, 10, 25));
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NLParser::parse(lines[i], now));
        i = (i + 1) % lines.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseLine)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
