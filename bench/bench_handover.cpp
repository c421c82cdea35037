// A second start that hands its command to the running window: the program's
// executable started with --quick-add until the running window has stored the
// event, against a small client of plain POSIX calls that writes the same
// line to the same socket (the floor), all as whole processes. The running window
// shows on an X server and finds a session bus (DesktopSession.h).
#include "DesktopSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kTimeoutMs = 10000;
const QString kText = QStringLiteral("Dentist tomorrow at 3pm");
// What a start with that text writes to the socket.
const QString kLine
    = QStringLiteral("{\"cmd\":\"quick-add\",\"text\":\"Dentist tomorrow at 3pm\"}");

QProcessEnvironment g_environment;
QString g_socket;

int storedDentists()
{
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("bench")));
    return query.exec(QStringLiteral("SELECT count(*) FROM events WHERE title = 'Dentist'"))
            && query.next()
        ? query.value(0).toInt()
        : -1;
}

// One start of `program` with `arguments`, until one more event is stored:
// its time in milliseconds, or a negative number when none was stored.
double timeHandOver(const QString& program, const QStringList& arguments)
{
    const int before = storedDentists();
    QProcess process;
    process.setProcessEnvironment(g_environment);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    bool stored = false;
    while (!stored && clock.elapsed() < kTimeoutMs) {
        stored = storedDentists() > before;
        if (!stored)
            QThread::usleep(200);
    }
    const double milliseconds = clock.nsecsElapsed() / 1e6;
    process.waitForFinished(kTimeoutMs);
    return stored && process.exitCode() == 0 ? milliseconds : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The small client, the program's executable (the launcher) and the full
// program started directly (which hands over with a core application), in
// turns, so that the machine's load falls on all three alike.
void BM_HandOverInTurns(benchmark::State& state)
{
    const QStringList quickAdd { QStringLiteral("--quick-add"), kText };
    const struct
    {
        const char* name;
        QString program;
        QStringList arguments;
    } starts[] = {
        { "client", QStringLiteral(CLIENT_EXECUTABLE), { g_socket, kLine } },
        { "launcher", QStringLiteral(CALENDAR_EXECUTABLE), quickAdd },
        { "program", QStringLiteral(PROGRAM_EXECUTABLE), quickAdd },
    };
    std::vector<double> times[std::size(starts)];
    for (auto _ : state) {
        for (size_t i = 0; i < std::size(starts); ++i) {
            const double milliseconds = timeHandOver(starts[i].program, starts[i].arguments);
            if (milliseconds < 0) {
                state.SkipWithError("the running window stored no event");
                return;
            }
            times[i].push_back(milliseconds);
        }
    }
    for (size_t i = 0; i < std::size(starts); ++i) {
        const std::string name = starts[i].name;
        state.counters[name + "_median_ms"] = median(times[i]);
        state.counters[name + "_min_ms"] = *std::min_element(times[i].begin(), times[i].end());
        if (i > 0) {
            state.counters[name + "_ratio_median"] = median(times[i]) / median(times[0]);
            state.counters[name + "_ratio_min"]
                = *std::min_element(times[i].begin(), times[i].end())
                / *std::min_element(times[0].begin(), times[0].end());
        }
    }
}

} // namespace

BENCHMARK(BM_HandOverInTurns)->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    DesktopSession desktop;
    if (!folder.isValid() || !desktop.start()) {
        std::fprintf(stderr, "could not start a session bus or Xvfb\n");
        return 1;
    }
    const QString instance = QStringLiteral("bench-handover-%1").arg(app.applicationPid());
    g_environment = QProcessEnvironment::systemEnvironment();
    g_environment.insert("QT_QPA_PLATFORM", "xcb");
    g_environment.insert("CALENDAR_INSTANCE", instance);
    g_environment.insert("CALENDAR_DATA_DIR", folder.filePath("data"));
    g_environment.insert("XDG_DATA_HOME", folder.filePath("xdg-data"));
    g_environment.insert("XDG_CONFIG_HOME", folder.filePath("xdg-config"));
    g_socket = QStringLiteral("%1/orvessa-calendar-%2-%3")
                   .arg(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                       QFileInfo(QDir::homePath()).fileName(), instance);

    QProcess running;
    running.setProcessEnvironment(g_environment);
    running.start(QStringLiteral(CALENDAR_EXECUTABLE), {});
    bool listening = false;
    for (int i = 0; i < 300 && !listening && running.state() != QProcess::NotRunning; ++i) {
        QLocalSocket socket;
        socket.connectToServer(g_socket);
        listening = socket.waitForConnected(100);
        if (!listening)
            QThread::msleep(100);
    }
    QSqlDatabase store
        = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    store.setDatabaseName(folder.filePath("data/calendar.db"));
    store.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!listening || !store.open() || storedDentists() < 0) {
        std::fprintf(stderr, "the running window did not start\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    running.terminate();
    running.waitForFinished(5000);
    return 0;
}
