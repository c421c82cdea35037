// CalDAV sync of a 5,000-event calendar on a real Radicale: the first sync,
// an unchanged re-sync (in the same process, and in a new one, which finds
// the change tag kept with the calendar, against curl's change-tag request),
// a pull of 100 events another device changed (by etag listing, against the
// pull of the whole calendar and against vdirsyncer's sync of them) and a
// push of 100 local edits, each with its requests, the rows it
// wrote and the longest time the event loop stood still; beside them, in the same run, vdirsyncer's
// first sync of the same calendar into a folder.
#include "CalDavBench.h"
#include "ical/ICalParser.h"
#include "sync/caldav/CalDavSyncMemory.h"
#include "sync/caldav/CalDavXml.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

using namespace CalDavBench;

constexpr int kChanges = 100;

Store& store()
{
    static Store instance;
    static const bool opened = server().ready && instance.open(server().url());
    Q_UNUSED(opened);
    return instance;
}

RunFigures syncOnce()
{
    return CalDavBench::syncOnce(store());
}

void report(benchmark::State& state, const RunFigures& figures)
{
    if (!figures.completed)
        state.SkipWithError("the sync did not complete");
    state.SetIterationTime(double(figures.milliseconds) / 1000.0);
    state.counters["requests"] = figures.requests;
    state.counters["longest_stall_ms"] = double(figures.longestStallMs);
    state.counters["rows_written"] = figures.rowsWritten;
}

// vdirsyncer between the server's calendar and a folder of its own.
struct Vdirsyncer
{
    QTemporaryDir dir;
    QString config = dir.filePath(QStringLiteral("config"));

    bool configure()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("files")));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral("[general]\nstatus_path = \"%1/status/\"\n\n[pair cal]\na = "
                                  "\"local\"\nb = \"remote\"\ncollections = null\n"
                                  "conflict_resolution = \"b wins\"\n\n[storage local]\ntype = "
                                  "\"filesystem\"\npath = \"%1/files/\"\nfileext = \".ics\"\n\n"
                                  "[storage remote]\ntype = \"caldav\"\nurl = \"%2\"\n"
                                  "username = \"%3\"\npassword = \"%4\"\n")
                       .arg(dir.path(), server().url(), kUser, kPassword)
                       .toUtf8());
        file.close();
        return runToEnd(QStringLiteral("vdirsyncer"),
            { QStringLiteral("-c"), config, QStringLiteral("discover") });
    }
    bool sync()
    {
        return runToEnd(
            QStringLiteral("vdirsyncer"), { QStringLiteral("-c"), config, QStringLiteral("sync") });
    }
    qsizetype files() const
    {
        return QDir(dir.filePath(QStringLiteral("files"))).entryList(QDir::Files).size();
    }
};

void BM_VdirsyncerFirstSync(benchmark::State& state)
{
    if (!server().ready) {
        state.SkipWithError("Radicale did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Vdirsyncer vdirsyncer;
        vdirsyncer.configure();
        const int before = server().requests(QStringLiteral("vdirsyncer"));
        QElapsedTimer clock;
        clock.start();
        const bool synced = vdirsyncer.sync();
        const qint64 elapsed = clock.elapsed();
        state.ResumeTiming();
        if (!synced || vdirsyncer.files() != kEvents)
            state.SkipWithError("vdirsyncer did not copy the calendar");
        state.SetIterationTime(double(elapsed) / 1000.0);
        state.counters["requests"] = server().requests(QStringLiteral("vdirsyncer")) - before;
    }
}

void BM_FirstSync(benchmark::State& state)
{
    for (auto _ : state) {
        const RunFigures figures = syncOnce();
        report(state, figures);
        if (store().hub->events()->getByCalendar(store().calendar.id).size() != kEvents)
            state.SkipWithError("not every event was stored");
    }
}

// The server is where this process last read it: one request.
void BM_UnchangedResync(benchmark::State& state)
{
    for (auto _ : state)
        report(state, syncOnce());
}

// The reference of the unchanged re-sync: the server answering its one
// request, asked by curl (a process start included).
void BM_CtagRequestByCurl(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!ask(server().url(), "PROPFIND", "0", kCtagQuery))
            state.SkipWithError("the server did not answer");
        state.SetIterationTime(double(clock.elapsed()) / 1000.0);
    }
}

// As after a restart: nothing of this process's memory is left, the change
// tag kept with the calendar row tells that nothing changed.
void BM_UnchangedResyncNewProcess(benchmark::State& state)
{
    for (auto _ : state) {
        delete CalDavSyncMemory::of(store().hub.get());
        report(state, syncOnce());
    }
}

void BM_Pull100Changes(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const bool changed = device({ QStringLiteral("retitle-bulk"), server().url(), kUser,
            kPassword, QString::number(kChanges) });
        state.ResumeTiming();
        if (!changed)
            state.SkipWithError("the other device could not change the events");
        report(state, syncOnce());
    }
}

struct Spread
{
    double median = 0;
    double min = 0;
};

Spread spread(QList<qint64> milliseconds)
{
    std::sort(milliseconds.begin(), milliseconds.end());
    return { double(qMax<qint64>(1, milliseconds[milliseconds.size() / 2])),
        double(qMax<qint64>(1, milliseconds.first())) };
}

// The figures of interleaved turns of a run and its reference, and their
// ratios; the iteration's time is the run's median.
void reportAgainst(benchmark::State& state, const std::string& name, const Spread& run,
    const std::string& referenceName, const Spread& reference)
{
    state.SetIterationTime(run.median / 1000.0);
    state.counters[name + "_median_ms"] = run.median;
    state.counters[name + "_min_ms"] = run.min;
    state.counters[referenceName + "_median_ms"] = reference.median;
    state.counters[referenceName + "_min_ms"] = reference.min;
    state.counters["ratio_median"] = run.median / reference.median;
    state.counters["ratio_min"] = run.min / reference.min;
}

// The pull of 100 changes by etag listing and multiget, against the pull of
// the whole calendar with its texts that every changed tag used to cost (a
// forced full sync reads it so today), in turns: the figures are the median
// and the minimum of each, and their ratios. Beside them, the floor the
// server sets: its change-tag and etag-listing answers to curl.
void BM_Pull100ChangesAgainstWholeListing(benchmark::State& state)
{
    constexpr int kTurns = 5;
    for (auto _ : state) {
        QList<qint64> byEtag;
        QList<qint64> whole;
        QList<qint64> floor;
        for (int turn = 0; turn < 2 * kTurns; ++turn) {
            const bool changed = device({ QStringLiteral("retitle-bulk"), server().url(), kUser,
                kPassword, QString::number(kChanges), QStringLiteral("Turn%1").arg(turn) });
            if (!changed) {
                state.SkipWithError("the other device could not change the events");
                return;
            }
            const bool reference = turn % 2 == 1;
            if (reference)
                CalDavSyncMemory::of(store().hub.get())->requestServerCopy(store().calendar.id);
            const RunFigures figures = syncOnce();
            if (!figures.completed) {
                state.SkipWithError("the sync did not complete");
                return;
            }
            (reference ? whole : byEtag).append(figures.milliseconds);
            if (reference)
                continue;
            state.counters["etag_requests"] = figures.requests;
            QElapsedTimer clock;
            clock.start();
            if (!ask(server().url(), "PROPFIND", "0", kCtagQuery)
                || !ask(server().url(), "REPORT", "1", CalDavXml::etagListingBody(QString()))) {
                state.SkipWithError("the server did not answer");
                return;
            }
            floor.append(clock.elapsed());
        }
        state.counters["curl_ctag_and_listing_median_ms"] = spread(floor).median;
        reportAgainst(state, "etag", spread(byEtag), "whole", spread(whole));
    }
}

// The pull of 100 changes against vdirsyncer's sync of the same 100 changes
// into its folder, in turns.
void BM_Pull100ChangesAgainstVdirsyncer(benchmark::State& state)
{
    constexpr int kTurns = 5;
    for (auto _ : state) {
        Vdirsyncer vdirsyncer;
        if (!vdirsyncer.configure() || !vdirsyncer.sync()) {
            state.SkipWithError("vdirsyncer did not copy the calendar");
            return;
        }
        QList<qint64> ours;
        QList<qint64> theirs;
        for (int turn = 0; turn < 2 * kTurns; ++turn) {
            if (!device({ QStringLiteral("retitle-bulk"), server().url(), kUser, kPassword,
                    QString::number(kChanges), QStringLiteral("Vdir%1").arg(turn) })) {
                state.SkipWithError("the other device could not change the events");
                return;
            }
            if (turn % 2 == 1) {
                // The same 100 events again: what vdirsyncer finds changed.
                QElapsedTimer clock;
                clock.start();
                if (!vdirsyncer.sync()) {
                    state.SkipWithError("vdirsyncer failed");
                    return;
                }
                theirs.append(clock.elapsed());
                continue;
            }
            const RunFigures figures = syncOnce();
            if (!figures.completed) {
                state.SkipWithError("the sync did not complete");
                return;
            }
            ours.append(figures.milliseconds);
        }
        reportAgainst(state, "ours", spread(ours), "vdirsyncer", spread(theirs));
    }
}

// An unchanged sync in a new process against the change-tag request by
// curl, in turns.
void BM_UnchangedNewProcessAgainstCurl(benchmark::State& state)
{
    constexpr int kTurns = 7;
    for (auto _ : state) {
        QList<qint64> sync;
        QList<qint64> curl;
        for (int turn = 0; turn < kTurns; ++turn) {
            delete CalDavSyncMemory::of(store().hub.get());
            const RunFigures figures = syncOnce();
            if (!figures.completed) {
                state.SkipWithError("the sync did not complete");
                return;
            }
            sync.append(figures.milliseconds);
            QElapsedTimer clock;
            clock.start();
            if (!ask(server().url(), "PROPFIND", "0", kCtagQuery)) {
                state.SkipWithError("the server did not answer");
                return;
            }
            curl.append(clock.elapsed());
        }
        reportAgainst(state, "sync", spread(sync), "curl", spread(curl));
    }
}

void BM_Push100Edits(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        EventRepository* events = store().hub->events();
        const QList<Event> stored = events->getByCalendar(store().calendar.id);
        for (qsizetype n = 0; n < kChanges && n < stored.size(); ++n) {
            Event event = *events->getById(stored[n].id);
            event.start_time = event.start_time.addSecs(1800);
            event.end_time = event.end_time ? event.end_time->addSecs(1800) : event.start_time;
            event.raw_icalendar = ICalParser::updateEventText(event);
            event.sync_status = QStringLiteral("pending");
            events->update(event);
        }
        state.ResumeTiming();
        const RunFigures figures = syncOnce();
        report(state, figures);
        if (!events->getPending(store().calendar.id).isEmpty())
            state.SkipWithError("edits were left pending");
    }
}

} // namespace

BENCHMARK(BM_VdirsyncerFirstSync)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSync)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnchangedResync)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtagRequestByCurl)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnchangedResyncNewProcess)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pull100Changes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pull100ChangesAgainstWholeListing)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pull100ChangesAgainstVdirsyncer)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnchangedNewProcessAgainstCurl)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Push100Edits)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server().process.stop();
    return 0;
}
