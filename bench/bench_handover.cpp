// A second start that hands its command to the running window: the program
// started with --quick-add until the running window has stored the event,
// against a small client of plain POSIX calls that writes the same line to
// the same socket (the floor), both as whole processes. The running window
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

#include <benchmark/benchmark.h>
#include <cstdio>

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

// Starts `program` with `arguments` until one more event is stored.
void timeHandOver(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    for (auto _ : state) {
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
        const double seconds = clock.nsecsElapsed() / 1e9;
        process.waitForFinished(kTimeoutMs);
        if (!stored || process.exitCode() != 0) {
            state.SkipWithError("the running window stored no event");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_SmallClientWritesTheLine(benchmark::State& state)
{
    timeHandOver(state, QStringLiteral(CLIENT_EXECUTABLE), { g_socket, kLine });
}

void BM_SecondStartHandsOver(benchmark::State& state)
{
    timeHandOver(
        state, QStringLiteral(CALENDAR_EXECUTABLE), { QStringLiteral("--quick-add"), kText });
}

} // namespace

BENCHMARK(BM_SmallClientWritesTheLine)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_SecondStartHandsOver)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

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
