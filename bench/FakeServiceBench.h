#pragma once

// What the benchmarks of a sync against one of the tests' fake services
// share: the fake in a process of its own (this program started again with a
// flag), its figures, and the rounds of a run with their medians, minimums
// and ratios to the CalDAV reference.
#include "CalDavBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace FakeServiceBench {

// Serves `fake` (a FakeService) until killed, after telling its port.
template<typename Fake> int serve(Fake& fake)
{
    if (!fake.listen())
        return 1;
    std::printf("%u\n", unsigned(fake.server().port()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// The fake's process and what it says of its work.
struct FakeProcess
{
    QProcess process;
    quint16 port = 0;
    QNetworkAccessManager network;

    bool start(const QString& flag)
    {
        process.start(QCoreApplication::applicationFilePath(), { flag });
        if (!process.waitForStarted() || !process.waitForReadyRead(60000))
            return false;
        port = quint16(process.readLine().trimmed().toUInt());
        return port != 0;
    }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
    }
    // One request to the fake, waited for; its body.
    QByteArray ask(const QByteArray& method, const QString& path)
    {
        QNetworkReply* reply
            = network.sendCustomRequest(QNetworkRequest(QUrl(url(path))), method, QByteArray());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }
    // Milliseconds spent answering, and requests answered, so far.
    std::pair<qint64, int> stats()
    {
        const QJsonObject body
            = QJsonDocument::fromJson(ask("GET", QStringLiteral("/_fake/stats"))).object();
        return { qint64(body.value("busy_ms").toDouble()), body.value("requests").toInt() };
    }
    ~FakeProcess()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

// The figures of every round, by name.
inline std::map<std::string, std::vector<double>>& rounds()
{
    static std::map<std::string, std::vector<double>> figures;
    return figures;
}

inline void record(const std::string& name, const CalDavBench::RunFigures& figures)
{
    rounds()[name + "_ms"].push_back(double(figures.milliseconds));
    rounds()[name + "_stall_ms"].push_back(double(figures.longestStallMs));
    rounds()[name + "_requests"].push_back(figures.requests);
    rounds()[name + "_rows_written"].push_back(figures.rowsWritten);
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

inline double minimum(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// The medians and minimums of every figure of the rounds.
inline void summarise(benchmark::State& state)
{
    for (const auto& [name, values] : rounds()) {
        state.counters[name + "_median"] = median(values);
        state.counters[name + "_min"] = minimum(values);
    }
}

// The median and minimum, over the rounds, of `run`'s time against `reference`'s.
inline void ratio(benchmark::State& state, const std::string& run, const std::string& reference)
{
    std::vector<double> ratios;
    const std::vector<double>& runs = rounds()[run + "_ms"];
    const std::vector<double>& references = rounds()[reference + "_ms"];
    for (size_t i = 0; i < runs.size() && i < references.size(); ++i)
        ratios.push_back(references[i] > 0 ? runs[i] / references[i] : 0.0);
    state.counters["ratio_" + run + "_median"] = median(ratios);
    state.counters["ratio_" + run + "_min"] = minimum(ratios);
}

// The rounds of BM_Round: in each, the CalDAV reference's first sync and
// unchanged re-sync of a fresh store, then `round`, the runs against the
// fake, which says whether they all completed.
template<typename Round> void runRounds(benchmark::State& state, Round round)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        CalDavBench::Store reference;
        bool ok = reference.open(CalDavBench::server().url());
        const CalDavBench::RunFigures first = CalDavBench::syncOnce(reference);
        const CalDavBench::RunFigures resync = CalDavBench::syncOnce(reference);
        ok = ok && first.completed && resync.completed;
        record("caldav_first", first);
        record("caldav_resync", resync);
        ok = round() && ok;
        if (!ok)
            state.SkipWithError("a run did not complete");
        state.SetIterationTime(double(clock.elapsed()) / 1000.0);
    }
}

// The program: the fake's side when started with `flag`, else the benchmarks.
inline int main(int argc, char** argv, const char* flag, int (*serveFake)())
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    if (argc > 1 && qstrcmp(argv[1], flag) == 0)
        return serveFake();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CalDavBench::server().process.stop();
    return 0;
}

} // namespace FakeServiceBench
