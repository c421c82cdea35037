#pragma once

// The CalDAV sync benchmark's reference: a real Radicale holding a calendar of
// 5,000 events (or CALDAV_BENCH_EVENTS) that another device stored, our store with one calendar on
// it, and one timed run with the longest time the event loop stood still.
#include "platform/StateHub.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/TaskRepository.h"
#include "support/ServerProcess.h"
#include "sync/caldav/CalDavSyncClient.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <sqlite3.h>

namespace CalDavBench {

// 5,000 unless CALDAV_BENCH_EVENTS names another count (20000, say).
inline const int kEvents = qEnvironmentVariableIsSet("CALDAV_BENCH_EVENTS")
    ? qEnvironmentVariableIntValue("CALDAV_BENCH_EVENTS")
    : 5000;
constexpr int kRunMs = 600000;
inline const QString kUser = QStringLiteral("alice");
inline const QString kPassword = QStringLiteral("bench");
inline const QString kDevice
    = QStringLiteral(CALENDAR_SOURCE_DIR "/tests/sync/caldav/caldav_device.py");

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
inline bool runToEnd(const QString& program, const QStringList& arguments)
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

inline bool device(const QStringList& arguments)
{
    return runToEnd(QStringLiteral("/usr/bin/python3"), QStringList { kDevice } + arguments);
}

// One request as curl sends it, the answer thrown away.
inline bool ask(const QString& url, const char* method, const char* depth, const QByteArray& body)
{
    return runToEnd(QStringLiteral("curl"),
        { QStringLiteral("--silent"), QStringLiteral("--fail"), QStringLiteral("--output"),
            QStringLiteral("/dev/null"), QStringLiteral("--user"), kUser + u':' + kPassword,
            QStringLiteral("--request"), QString::fromLatin1(method), QStringLiteral("--header"),
            QStringLiteral("Depth: ") + QLatin1String(depth), QStringLiteral("--data"),
            QString::fromUtf8(body), url });
}

inline const QByteArray kCtagQuery
    = "<d:propfind xmlns:d=\"DAV:\" xmlns:cs=\"http://calendarserver.org/ns/\">"
      "<d:prop><cs:getctag/></d:prop></d:propfind>";

// Radicale reads a new calendar's items once, slowly, the first time it is
// asked about them; neither client's figures should carry that.
inline bool warmUp(const QString& url)
{
    return ask(url, "PROPFIND", "0", kCtagQuery)
        && ask(url, "PROPFIND", "1",
            "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/></d:prop></d:propfind>")
        && ask(url, "REPORT", "1",
            "<c:calendar-query xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop>"
            "<d:getetag/><c:calendar-data/></d:prop><c:filter><c:comp-filter name=\"VCALENDAR\"/>"
            "</c:filter></c:calendar-query>");
}

inline Server& server()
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

struct RunFigures
{
    bool completed = false;
    qint64 milliseconds = 0;
    qint64 longestStallMs = 0;
    int requests = 0;
    int rowsWritten = 0;
};

// Runs the event loop until `start`'s run quits it (or kRunMs passed), with a
// 1 ms timer watching how long the loop is kept away; the figures get the
// time and the longest stall.
template<typename Start> void timed(RunFigures& figures, Start start)
{
    QEventLoop loop;
    QTimer watch;
    watch.setInterval(1);
    QElapsedTimer sinceTick;
    QObject::connect(&watch, &QTimer::timeout,
        [&] { figures.longestStallMs = qMax(figures.longestStallMs, sinceTick.restart()); });
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    watch.start();
    start(loop);
    QTimer::singleShot(kRunMs, &loop, &QEventLoop::quit);
    loop.exec();
    figures.milliseconds = clock.elapsed();
    figures.longestStallMs = qMax(figures.longestStallMs, sinceTick.elapsed());
}

// One run of the calendar of `target` against the server at `url`: its time,
// stall and whether it completed.
inline void runSync(Store& target, const QString& url, RunFigures& figures)
{
    CalDavSyncClient client(target.hub.get());
    client.setTimeout(kRunMs);
    timed(figures, [&](QEventLoop& loop) {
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
        client.syncCalendar(*target.hub->calendars()->getById(target.calendar.id), url, kUser,
            kPassword, QString());
    });
}

// One run of the calendar of `target`.
inline RunFigures syncOnce(Store& target)
{
    RunFigures figures;
    if (!target.hub)
        return figures;
    const int requestsBefore = server().requests(QStringLiteral("OrvessaCalendar"));
    const int changesBefore = sqlite3_total_changes(target.database.handle());
    runSync(target, server().url(), figures);
    figures.requests = server().requests(QStringLiteral("OrvessaCalendar")) - requestsBefore;
    figures.rowsWritten = sqlite3_total_changes(target.database.handle()) - changesBefore;
    return figures;
}

} // namespace CalDavBench
