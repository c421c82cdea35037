// CalDAV sync of a 5,000-event calendar on a real Radicale: the first sync,
// an unchanged re-sync (in the same process, and in a new one that has to
// read the whole calendar again), a pull of 100 events another device changed
// and a push of 100 local edits, each with its requests, the rows it wrote
// and the longest time the event loop stood still; beside them, in the same
// run, vdirsyncer's first sync of the same calendar into a folder.
#include "ical/ICalParser.h"
#include "platform/StateHub.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/TaskRepository.h"
#include "support/ServerProcess.h"
#include "sync/caldav/CalDavSyncClient.h"
#include "sync/caldav/CalDavSyncMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kEvents = 5000;
constexpr int kChanges = 100;
constexpr int kRunMs = 600000;
const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("bench");
const QString kDevice = QStringLiteral(CALENDAR_SOURCE_DIR "/tests/sync/caldav/caldav_device.py");

// Radicale with request logging, its calendar filled once by another device.
struct Server
{
    QTemporaryDir dir;
    ServerProcess process;
    bool ready = false;

    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/alice/bench/").arg(process.port());
    }
    // Requests of that user agent logged so far.
    int requests(const QString& agent)
    {
        // The last lines of the log may still be on their way.
        QEventLoop settle;
        QTimer::singleShot(200, &settle, &QEventLoop::quit);
        settle.exec();
        return int(
            process.output().count(QStringLiteral("received from 127.0.0.1 using '") + agent));
    }
};

// Runs a program to its end while the event loop keeps reading the server's log.
bool runToEnd(const QString& program, const QStringList& arguments)
{
    QProcess child;
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    child.start(program, arguments);
    if (!child.waitForStarted())
        return false;
    if (child.state() != QProcess::NotRunning)
        loop.exec();
    if (child.exitCode() != 0)
        qWarning().noquote() << program << "failed:" << child.readAllStandardError().right(2000);
    return child.exitCode() == 0;
}

bool device(const QStringList& arguments)
{
    return runToEnd(QStringLiteral("/usr/bin/python3"), QStringList { kDevice } + arguments);
}

// One request as curl sends it, the answer thrown away.
bool ask(const QString& url, const char* method, const char* depth, const QByteArray& body)
{
    return runToEnd(QStringLiteral("curl"),
        { QStringLiteral("--silent"), QStringLiteral("--fail"), QStringLiteral("--output"),
            QStringLiteral("/dev/null"), QStringLiteral("--user"), kUser + u':' + kPassword,
            QStringLiteral("--request"), QString::fromLatin1(method), QStringLiteral("--header"),
            QStringLiteral("Depth: ") + QLatin1String(depth), QStringLiteral("--data"),
            QString::fromUtf8(body), url });
}

const QByteArray kCtagQuery
    = "<d:propfind xmlns:d=\"DAV:\" xmlns:cs=\"http://calendarserver.org/ns/\">"
      "<d:prop><cs:getctag/></d:prop></d:propfind>";

// Radicale reads a new calendar's items once, slowly, the first time it is
// asked about them; neither client's figures should carry that.
bool warmUp(const QString& url)
{
    return ask(url, "PROPFIND", "0", kCtagQuery)
        && ask(url, "PROPFIND", "1",
            "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/></d:prop></d:propfind>")
        && ask(url, "REPORT", "1",
            "<c:calendar-query xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop>"
            "<d:getetag/><c:calendar-data/></d:prop><c:filter><c:comp-filter name=\"VCALENDAR\"/>"
            "</c:filter></c:calendar-query>");
}

Server& server()
{
    static Server instance;
    if (instance.ready || !instance.dir.isValid())
        return instance;
    const QString users = instance.dir.filePath(QStringLiteral("users"));
    QFile file(users);
    if (!file.open(QIODevice::WriteOnly))
        return instance;
    file.write((kUser + u':' + kPassword + u'\n').toUtf8());
    file.close();
    instance.ready
        = instance.process.start(QStringLiteral("/usr/bin/python3"),
              { QStringLiteral("-m"), QStringLiteral("radicale"), QStringLiteral("--config"),
                  QString(), QStringLiteral("--server-hosts"), QStringLiteral("127.0.0.1:{port}"),
                  QStringLiteral("--storage-filesystem-folder"),
                  instance.dir.filePath(QStringLiteral("collections")),
                  QStringLiteral("--auth-type"), QStringLiteral("htpasswd"),
                  QStringLiteral("--auth-htpasswd-filename"), users,
                  QStringLiteral("--auth-htpasswd-encryption"), QStringLiteral("plain"),
                  QStringLiteral("--logging-level"), QStringLiteral("info") })
        && device(
            { QStringLiteral("bulk"), instance.url(), kUser, kPassword, QString::number(kEvents) })
        && warmUp(instance.url());
    return instance;
}

class Hub : public StateHub
{
public:
    explicit Hub(Database* database)
    {
        m_database = database;
        m_accounts = new AccountRepository(database, this);
        m_calendars = new CalendarRepository(database, this);
        m_events = new EventRepository(database, this);
        m_tasks = new TaskRepository(database, this);
    }
};

// Our store, one calendar on the server.
struct Store
{
    QTemporaryDir dir;
    Database database;
    std::unique_ptr<Hub> hub;
    Calendar calendar;

    bool open(const QString& url)
    {
        if (!database.open(dir.filePath(QStringLiteral("calendar.db")))
            || !database.runMigrations())
            return false;
        hub = std::make_unique<Hub>(&database);
        Account account;
        account.id = QStringLiteral("radicale");
        account.name = QStringLiteral("Radicale");
        account.created_at = account.updated_at = QDateTime::currentDateTimeUtc();
        account.type = QStringLiteral("caldav");
        account.server_url = url;
        account.username = kUser;
        calendar.id = QStringLiteral("bench");
        calendar.account_id = account.id;
        calendar.url = url;
        calendar.name = QStringLiteral("Bench");
        calendar.supported_components = QStringLiteral("[\"VEVENT\",\"VTODO\"]");
        calendar.created_at = calendar.updated_at = account.created_at;
        return hub->accounts()->insert(account) && hub->calendars()->insert(calendar);
    }
};

Store& store()
{
    static Store instance;
    static const bool opened = server().ready && instance.open(server().url());
    Q_UNUSED(opened);
    return instance;
}

struct RunFigures
{
    bool completed = false;
    qint64 milliseconds = 0;
    qint64 longestStallMs = 0;
    int requests = 0;
    int rowsWritten = 0;
};

// One run, with a 1 ms timer watching how long the event loop is kept away.
RunFigures syncOnce()
{
    Store& target = store();
    RunFigures figures;
    if (!target.hub)
        return figures;
    const int requestsBefore = server().requests(QStringLiteral("OrvessaCalendar"));
    const int changesBefore = sqlite3_total_changes(target.database.handle());
    CalDavSyncClient client(target.hub.get());
    client.setTimeout(kRunMs);
    QEventLoop loop;
    QObject::connect(
        &client, &CalDavSyncClient::calendarSyncCompleted, &loop, [&](const QString&, int) {
            figures.completed = true;
            loop.quit();
        });
    QObject::connect(&client, &CalDavSyncClient::calendarSyncFailed, &loop,
        [&](const QString&, const QString& why) {
            qWarning().noquote() << "sync failed:" << why;
            loop.quit();
        });
    QTimer watch;
    watch.setInterval(1);
    QElapsedTimer sinceTick;
    QObject::connect(&watch, &QTimer::timeout,
        [&] { figures.longestStallMs = qMax(figures.longestStallMs, sinceTick.restart()); });
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    watch.start();
    client.syncCalendar(*target.hub->calendars()->getById(target.calendar.id), server().url(),
        kUser, kPassword, QString());
    QTimer::singleShot(kRunMs, &loop, &QEventLoop::quit);
    loop.exec();
    figures.milliseconds = clock.elapsed();
    figures.longestStallMs = qMax(figures.longestStallMs, sinceTick.elapsed());
    figures.requests = server().requests(QStringLiteral("OrvessaCalendar")) - requestsBefore;
    figures.rowsWritten = sqlite3_total_changes(target.database.handle()) - changesBefore;
    return figures;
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

void BM_VdirsyncerFirstSync(benchmark::State& state)
{
    if (!server().ready) {
        state.SkipWithError("Radicale did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(QStringLiteral("files")));
        const QString config = dir.filePath(QStringLiteral("config"));
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        file.write(QStringLiteral("[general]\nstatus_path = \"%1/status/\"\n\n[pair cal]\na = "
                                  "\"local\"\nb = \"remote\"\ncollections = null\n"
                                  "conflict_resolution = \"b wins\"\n\n[storage local]\ntype = "
                                  "\"filesystem\"\npath = \"%1/files/\"\nfileext = \".ics\"\n\n"
                                  "[storage remote]\ntype = \"caldav\"\nurl = \"%2\"\n"
                                  "username = \"%3\"\npassword = \"%4\"\n")
                       .arg(dir.path(), server().url(), kUser, kPassword)
                       .toUtf8());
        file.close();
        runToEnd(QStringLiteral("vdirsyncer"),
            { QStringLiteral("-c"), config, QStringLiteral("discover") });
        const int before = server().requests(QStringLiteral("vdirsyncer"));
        QElapsedTimer clock;
        clock.start();
        const bool synced = runToEnd(
            QStringLiteral("vdirsyncer"), { QStringLiteral("-c"), config, QStringLiteral("sync") });
        const qint64 elapsed = clock.elapsed();
        const qsizetype files
            = QDir(dir.filePath(QStringLiteral("files"))).entryList(QDir::Files).size();
        state.ResumeTiming();
        if (!synced || files != kEvents)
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

// As after a restart: the whole calendar is read again and nothing written.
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
