// The first CalDAV sync of a calendar shaped like a real user's
// (realistic_store.py: stored texts, reminders, attendees, series with
// overrides, zones) from a real Radicale into an empty store: the client's
// time, the longest time the event loop stood still and the time it was kept
// away in all, the rows written, and the first view read after it (the
// newest month), which must find nothing left to do. BENCH_FIRSTSYNC_EVENTS
// names the number of resources (20,000 unless given). Builds from other
// commits are timed against this one by running the binaries in turns.
#include "CalDavBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

using namespace CalDavBench;

const QString kScript = QStringLiteral(CALENDAR_SOURCE_DIR "/bench/realistic_store.py");
const QString kCollection = QStringLiteral("alice/bench");

int resourceCount()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("BENCH_FIRSTSYNC_EVENTS", &ok);
    return ok && count > 0 ? count : 20000;
}

// Radicale serving the realistic calendar, its files written by the script.
struct RealisticServer
{
    QTemporaryDir dir;
    ServerProcess process;
    bool ready = false;
    int events = 0; // the VEVENTs of every resource

    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2/").arg(process.port()).arg(kCollection);
    }

    // Radicale reads every item once before the first sync. (A listing by
    // PROPFIND, which the sync does not send, would take minutes here.)
    bool start()
    {
        const QString users = dir.filePath(QStringLiteral("users"));
        const QString collections = dir.filePath(QStringLiteral("collections"));
        QFile file(users);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write((kUser + u':' + kPassword + u'\n').toUtf8());
        file.close();
        const QString now
            = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (!runToEnd(QStringLiteral("/usr/bin/python3"),
                { kScript, QStringLiteral("radicale"), collections, kCollection,
                    QString::number(resourceCount()), now }))
            return false;
        QDirIterator items(collections + QStringLiteral("/collection-root/") + kCollection,
            { QStringLiteral("*.ics") }, QDir::Files);
        while (items.hasNext()) {
            QFile item(items.next());
            if (item.open(QIODevice::ReadOnly))
                events += int(item.readAll().count("BEGIN:VEVENT"));
        }
        ready = process.start(QStringLiteral("/usr/bin/python3"),
                    { QStringLiteral("-m"), QStringLiteral("radicale"), QStringLiteral("--config"),
                        QString(), QStringLiteral("--server-hosts"),
                        QStringLiteral("127.0.0.1:{port}"),
                        QStringLiteral("--storage-filesystem-folder"), collections,
                        QStringLiteral("--auth-type"), QStringLiteral("htpasswd"),
                        QStringLiteral("--auth-htpasswd-filename"), users,
                        QStringLiteral("--auth-htpasswd-encryption"), QStringLiteral("plain"),
                        QStringLiteral("--logging-level"), QStringLiteral("warning") })
            && ask(url(), "PROPFIND", "0", kCtagQuery)
            && ask(url(), "REPORT", "1",
                "<c:calendar-query xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
                "<d:prop><d:getetag/><c:calendar-data/></d:prop><c:filter>"
                "<c:comp-filter name=\"VCALENDAR\"/></c:filter></c:calendar-query>");
        return ready;
    }
};

RealisticServer& realisticServer()
{
    static RealisticServer instance;
    static const bool started = instance.start();
    Q_UNUSED(started);
    return instance;
}

// A first sync into a new, empty store, then the views' first read of the
// newest month, timed on its own.
void BM_FirstSyncRealistic(benchmark::State& state)
{
    RealisticServer& server = realisticServer();
    if (!server.ready) {
        state.SkipWithError("Radicale did not start");
        return;
    }
    for (auto _ : state) {
        // The time is the run's own (manual): the store's making is left out.
        auto target = std::make_unique<Store>();
        if (!target->open(server.url())) {
            state.SkipWithError("the store did not open");
            return;
        }
        RunFigures figures;
        const int changesBefore = sqlite3_total_changes(target->database.handle());
        // The time the event loop was kept away, beyond its 1 ms ticks: what
        // the run did on this thread.
        qint64 busyMs = 0;
        QTimer busy;
        busy.setInterval(1);
        QElapsedTimer sinceTick;
        QObject::connect(&busy, &QTimer::timeout,
            [&] { busyMs += std::max<qint64>(0, sinceTick.restart() - 1); });
        sinceTick.start();
        busy.start();
        runSync(*target, server.url(), figures);
        busy.stop();
        const int written = sqlite3_total_changes(target->database.handle()) - changesBefore;
        if (!figures.completed) {
            state.SkipWithError("the sync did not complete");
            return;
        }
        state.SetIterationTime(double(figures.milliseconds) / 1000.0);
        // The script's newest event starts 60 days after now.
        const QDateTime to(QDate::currentDate().addDays(60), QTime(0, 0));
        QElapsedTimer read;
        read.start();
        const qsizetype shown
            = target->hub->events()->getInRangeForViews(to.addDays(-30), to, {}).size();
        state.counters["first_read_ms"] = double(read.elapsed());
        state.counters["longest_stall_ms"] = double(figures.longestStallMs);
        state.counters["busy_ms"] = double(busyMs);
        state.counters["rows_written"] = written;
        state.counters["events"] = server.events;
        const qsizetype stored = target->hub->events()->getByCalendar(target->calendar.id).size();
        if (stored != server.events || shown == 0) {
            std::fprintf(stderr, "stored %lld of %d events, %lld shown in the month\n",
                qint64(stored), server.events, qint64(shown));
            state.SkipWithError("not every event was stored");
        }
    }
}

} // namespace

// One sync an iteration: --benchmark_repetitions gives a line for each.
BENCHMARK(BM_FirstSyncRealistic)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
