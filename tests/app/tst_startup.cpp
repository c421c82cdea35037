/*
 * Runs the calendar's real executables as child processes and checks what can be seen from
 * outside: exit codes, database rows, bytes on the single-instance socket, windows, log lines and
 * notifications. A test usually builds a Program, which owns a private folder, instance name and
 * environment, may plant rows with prepareDatabase() first, then calls start() and
 * waitUntilListening(); from there on handOver() or send() can reach it. WindowStandIn takes over
 * the socket when the raw bytes matter. Exit codes report delivery, not the result, so effects are
 * polled for with the QTRY macros. Tests that need an X server, root or strace skip themselves
 * where it is missing.
 */
#include "NotificationDaemonMock.h"
#include "storage/Database.h"
#include "storage/StorageFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What the user starts (the launcher), and the full program it becomes.
const QString kExecutable = QStringLiteral(CALENDAR_EXECUTABLE);
// Run directly by handedOverLine(), to show that it hands over the same bytes as the launcher, and
// compared with /proc by launcherBecomesTheProgram().
const QString kProgram = QStringLiteral(CALENDAR_PROGRAM);
// xdotool takes the title as a regular expression; the anchors keep a dialog whose title merely
// contains the name from matching.
const QString kWindowTitle = QStringLiteral("^Orvessa Calendar$");

// The platform name alone is not enough, as xcb needs a server to talk to. Tests that drive
// windows with xdotool, xwininfo or trayer skip when this is false.
bool onX()
{
    return qgetenv("QT_QPA_PLATFORM") == "xcb" && !qEnvironmentVariableIsEmpty("DISPLAY");
}

// Runs a helper tool to its end; its standard output, or nothing when it failed.
std::optional<QString> runTool(
    const QString& program, const QStringList& arguments, int timeoutMs = 15000)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() is false on a timeout and also when the tool could not be started, so a
    // tool that is not installed counts as failed too. kill() has no effect on one that already
    // ended with a non-zero code.
    if (!process.waitForFinished(timeoutMs) || process.exitCode() != 0) {
        process.kill();
        // Reaps the killed tool, so that the QProcess is not destroyed while its process still
        // runs.
        process.waitForFinished();
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Folds a failed tool and an empty output into the same empty string, which suits polling, where
// both mean "not yet". Callers that must tell them apart use runTool().
QString run(const QString& program, const QStringList& arguments, int timeoutMs = 15000)
{
    return runTool(program, arguments, timeoutMs).value_or(QString());
}

// The id of a mapped window whose title matches, or empty after the timeout.
QString waitForVisibleWindow(const QString& titlePattern, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    // The clock is looked at before a search, and one search may take up to 2 s by itself, so the
    // total can run past timeoutMs. A short timeout such as 100 ms therefore still gets a real
    // search.
    while (clock.elapsed() < timeoutMs) {
        const QString ids = run(
            QStringLiteral("xdotool"), { "search", "--onlyvisible", "--name", titlePattern }, 2000);
        // xdotool prints one id per line; with several matches the first is taken.
        if (!ids.isEmpty())
            return ids.section(u'\n', 0, 0);
        // qWait() keeps the event loop turning, so the test's own sockets and processes are served
        // between two searches.
        QTest::qWait(100);
    }
    return {};
}

// Presses Return in the window (the default button of a dialog).
bool pressReturnIn(const QString& window)
{
    // The commands are chained in one call: --sync holds back the key until the window has the
    // focus, otherwise Return could go to whichever window had it before.
    return runTool(QStringLiteral("xdotool"), { "windowfocus", "--sync", window, "key", "Return" })
        .has_value();
}

// A system tray on the X server for as long as it lives.
class Tray
{
public:
    // Returns true once the panel window exists, not merely the process: icons have nowhere to
    // dock before that. The pauses add up to 10 s (100 rounds of 100 ms), plus the time of the
    // xwininfo calls.
    bool start()
    {
        m_process.start(QStringLiteral("trayer"),
            { "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24" });
        if (!m_process.waitForStarted())
            return false;
        for (int i = 0; i < 100; ++i) {
            if (!panel().isEmpty())
                return true;
            QTest::qWait(100);
        }
        return false;
    }
    ~Tray()
    {
        // Asks the tray to end and gives it five seconds before killing it, so that the next
        // test's tray does not meet this one on the same server.
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    // The window id of the tray's panel, which holds the embedded icons.
    QString panel() const
    {
        const QStringList lines
            = run(QStringLiteral("xwininfo"), { "-root", "-tree" }).split(u'\n');
        for (const QString& line : lines) {
            // xwininfo lists each window with its instance and class name in this form. The id is
            // the first word of the line once the indentation is trimmed.
            if (line.contains(QLatin1String("(\"panel\" \"trayer\")")))
                return line.trimmed().section(u' ', 0, 0);
        }
        return {};
    }
    // Looks through the windows below the panel, where docked icons are embedded. The panel is
    // looked up afresh on each call, and no panel counts as no icon.
    bool holdsIconOf(const QString& windowClass) const
    {
        const QString panelId = panel();
        // The quotes are part of the search text, so the whole name has to match and not just a
        // piece of a longer one.
        return !panelId.isEmpty()
            && run(QStringLiteral("xwininfo"), { "-tree", "-id", panelId })
                   .contains(u'"' + windowClass + u'"');
    }

private:
    QProcess m_process;
};

// One program instance with its own data folder and instance name.
class Program
{
public:
    // Without dataDir the data folder lies in this object's own temporary folder. It is not
    // created here: making it is the program's job, and privateDataFolder() checks that it does
    // not exist before the start.
    explicit Program(const QString& dataDir = {})
    {
        // The process id keeps test runs at the same time apart, the counter the instances within
        // one run: the third Program of process 4711 is "e2e-4711-3".
        static int counter = 0;
        m_instance
            = QStringLiteral("e2e-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        m_dataDir = dataDir.isEmpty() ? m_dir.filePath(QStringLiteral("data")) : dataDir;
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert("CALENDAR_INSTANCE", m_instance);
        m_environment.insert("CALENDAR_DATA_DIR", m_dataDir);
        m_environment.insert("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("xdg-data")));
        m_environment.insert("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("xdg-config")));
        // The user's private runtime folder, where the single-instance socket lives.
        const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        // mkpath() leaves the mode to the umask, so the folder is set to owner-only (0700)
        // explicitly.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment.insert("XDG_RUNTIME_DIR", runtime);
        // Puts the message type in front of each line; the tests match on prefixes such as
        // "warning: " and "info: ".
        m_environment.insert("QT_MESSAGE_PATTERN", "%{type}: %{message}");
        // Rules inherited from the shell that runs the tests could switch on info lines and upset
        // the "quiet by default" row. logLines() puts the variable back where it wants it.
        m_environment.remove("QT_LOGGING_RULES");
    }
    ~Program()
    {
        // The program has to be gone before m_dir is destroyed, or it could write into the folder
        // during its removal.
        stop();
        // A start that wrote its handler's entry indexed it with a detached
        // tool; a cache it writes while the folder is removed keeps the
        // folder from going.
        const QString applications = m_dir.filePath(QStringLiteral("xdg-data/applications"));
        // Waits only if a desktop entry was written, so a start that did not get that far does not
        // cost ten seconds. A timeout here is no failure; the removal then goes ahead.
        if (!QDir(applications).entryList({ QStringLiteral("*.desktop") }).isEmpty())
            QTest::qWaitFor(
                [&] { return QFile::exists(applications + QStringLiteral("/mimeinfo.cache")); },
                10000);
    }

    // A reference, so that tests can change variables after construction. start() hands the
    // process the values of that moment; a later change reaches handOver() and socketName(), but
    // not the process already running.
    QProcessEnvironment& environment() { return m_environment; }
    QString dataDir() const { return m_dataDir; }
    QString database() const { return m_dataDir + QStringLiteral("/calendar.db"); }
    QString folder() const { return m_dir.path(); }
    QProcess& process() { return m_process; }

    // Returns without waiting for the program to be ready; call waitUntilListening() before
    // relying on it. Since the launcher replaces itself within the same process, m_process goes on
    // tracking the full program.
    void start(const QStringList& arguments = {})
    {
        m_process.setProcessEnvironment(m_environment);
        m_process.start(kExecutable, arguments);
    }

    // Starts a second program of the same instance and data; its exit code,
    // or -1 when it did not end within the time.
    int handOver(const QStringList& arguments, int timeoutMs, const QString& workingDir = {})
    {
        // The same environment leads the second process to the same socket name and data folder,
        // which is what makes it a later start of this instance.
        QProcess second;
        second.setProcessEnvironment(m_environment);
        if (!workingDir.isEmpty())
            second.setWorkingDirectory(workingDir);
        second.start(kExecutable, arguments);
        if (!second.waitForFinished(timeoutMs)) {
            second.kill();
            second.waitForFinished();
            return -1;
        }
        // A process ended by a signal has no exit code of its own; -1 keeps it from passing as a
        // success with 0.
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

    // Rebuilds the path the program listens at. With runtime folder /tmp/x/runtime, home
    // /home/user and instance e2e-4711-3 it is /tmp/x/runtime/orvessa-calendar-user-e2e-4711-3.
    // The parts are read from m_environment, not from m_instance, because tests may replace HOME
    // and CALENDAR_INSTANCE after construction.
    QString socketName() const
    {
        return QStringLiteral("%1/orvessa-calendar-%2-%3")
            .arg(m_environment.value("XDG_RUNTIME_DIR"),
                QFileInfo(m_environment.value("HOME", QDir::homePath())).fileName(),
                m_environment.value("CALENDAR_INSTANCE"));
    }

    // Waits until the program listens for later starts.
    bool waitUntilListening()
    {
        // Each round spends up to 100 ms on connecting and 100 ms pausing, so the limit lies
        // between about 15 and 30 s. The probing connection closes again without having sent a
        // byte.
        for (int i = 0; i < 150; ++i) {
            QLocalSocket socket;
            socket.connectToServer(socketName());
            if (socket.waitForConnected(100))
                return true;
            // Looked at after the connection attempt, not before: in simultaneousStartsLeaveOne()
            // this object's process may be the one that ended while another serves the name, and
            // that must count as listening. Otherwise an ended program ends the wait at once.
            if (m_process.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(100);
        }
        return false;
    }

    // Writes raw bytes past the launcher, so that a test can send a line no launcher would
    // produce. True means the bytes were written, not that the program has read or obeyed them.
    bool send(const QByteArray& bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(socketName());
        if (!socket.waitForConnected(2000))
            return false;
        socket.write(bytes);
        return socket.waitForBytesWritten(2000);
    }

    // QProcess gives out each byte once, so what was read is kept in m_stderr. Repeated calls, as
    // from the QTRY macros, thus see everything since the start, and also after stop().
    QString standardError()
    {
        m_stderr += QString::fromUtf8(m_process.readAllStandardError());
        return m_stderr;
    }

    void stop()
    {
        // A program that ended by itself is left as it is, its socket file included.
        if (m_process.state() == QProcess::NotRunning)
            return;
        // On Unix this is SIGTERM; a program that does not heed it within five seconds is killed,
        // so stop() does not return while it runs.
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
        standardError();
        // Ended by a signal, the program leaves its socket file behind.
        QLocalServer::removeServer(socketName());
    }

    // Takes the statement without its closing semicolon. Results come back as text, which is why
    // the tests compare a count with "1".
    QString query(const QString& sql) const { return sqliteCli(database(), sql + u';'); }

private:
    // Declared first so that it is destroyed last: the folder has to outlive m_process, which
    // works in it.
    QTemporaryDir m_dir;
    QString m_instance;
    QString m_dataDir;
    QProcessEnvironment m_environment;
    QProcess m_process;
    QString m_stderr;
};

// Listens at a program's socket in place of its running window and keeps
// every byte that later starts write.
class WindowStandIn
{
public:
    // Construct it before the start under test and check isListening(), or that start finds nobody
    // to hand over to. Bytes are taken in by signal handlers, so they arrive only while the test's
    // event loop runs.
    explicit WindowStandIn(const QString& socket)
    {
        m_listening = m_server.listen(socket);
        QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QLocalSocket* connection = m_server.nextPendingConnection()) {
                // With the connection itself as context, the handler goes away together with the
                // socket.
                QObject::connect(connection, &QLocalSocket::readyRead, connection,
                    [this, connection] { m_received += connection->readAll(); });
                // Takes the bytes that came in before the handler above was connected; no further
                // signal would announce those.
                m_received += connection->readAll();
            }
        });
    }
    bool isListening() const { return m_listening; }
    // A reference, so that a test can clear it between two starts.
    QByteArray& received() { return m_received; }

private:
    QLocalServer m_server;
    bool m_listening = false;
    QByteArray m_received;
};

// Creates the program's database before it starts, with the given statements run on it.
bool prepareDatabase(const QString& path, const QStringList& statements)
{
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(path).path());
    Database database;
    // The migrations come first, because the caller's statements need the tables they create.
    if (!database.open(path) || !database.runMigrations())
        return false;
    for (const QString& sql : statements) {
        // One query object per statement: each is gone at the end of its round, so none is still
        // active when the connection closes.
        QSqlQuery query(database.db());
        if (!query.exec(sql)) {
            qWarning().noquote() << "statement failed:" << query.lastError().text() << sql;
            return false;
        }
    }
    // The store has to be let go before the program starts; a second holder is refused, as
    // secondInstanceOnTheSameFolderIsStopped() shows.
    database.close();
    return true;
}

// Gives the permission bits without the file type, so 0100600 becomes 0600. A file that cannot be
// examined gives 0, which fails a comparison with 0600 or 0700 instead of stopping the test some
// other way.
mode_t modeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Has to stay the same number as in kAsNobody: readOnlyDatabase() gives folders to this id and
// then starts the program with those options.
constexpr uid_t kNobody = 65534;
// Clearing the groups matters as much as changing the ids, since groups kept from root could still
// open files the user nobody may not.
const QStringList kAsNobody { "--reuid=65534", "--regid=65534", "--clear-groups" };

// Whether the test may start programs as the unprivileged user nobody.
bool canRunAsNobody()
{
    // Being root is not enough, as setpriv may be missing or a container may forbid the change; a
    // harmless command shows whether it works. Without root it is not even tried.
    return ::geteuid() == 0
        && QProcess::execute(QStringLiteral("setpriv"), kAsNobody + QStringList { "/bin/true" })
        == 0;
}

// Binds a Unix socket at path and closes it without removing the file, as an
// instance that was killed leaves it behind.
bool leaveStaleSocket(const QString& path)
{
    // There is no listen(), and close() does not unlink a bound name: the file stays and a
    // connection to it is refused.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The name needs room for a closing zero byte, hence >= and not >. With the 108 bytes of
    // sun_path on Linux, 107 is the longest that fits; the zero itself comes from the empty
    // initializer above.
    if (descriptor < 0 || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound
        = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(descriptor);
    return bound;
}

// Writes a calendar with one event per uid and returns the path, or an empty string when the file
// cannot be opened. Both %1 take the uid, so "uid-c" gets the title "Imported uid-c", which
// icsImport() reads back. Lines end in CRLF, as iCalendar requires.
QString icsFile(const QString& path, const QStringList& uids)
{
    QString text = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n");
    for (const QString& uid : uids) {
        text += QStringLiteral(
            "BEGIN:VEVENT\r\nUID:%1\r\nSUMMARY:Imported %1\r\n"
            "DTSTART:20250310T090000Z\r\nDTEND:20250310T100000Z\r\nEND:VEVENT\r\n")
                    .arg(uid);
    }
    text += QStringLiteral("END:VCALENDAR\r\n");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text.toUtf8());
    return path;
}

} // namespace

// Qt Test runs the slots in the order of their declaration, and one with a _data partner once for
// each row. The tests build their own Program objects, so apart from the bus and mock in m_mock
// they share no state.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void quickAddFromSecondStart();
    void handOverLeavesTheDatabaseAlone();
    void handedOverLine_data();
    void handedOverLine();
    void argumentNotUtf8();
    void launcherBecomesTheProgram();
    void anotherUsersListenerGetsNothing();
    void reminderNotification();
    void logLines_data();
    void logLines();
    void icsImport();
    void backgroundWithoutTrayShowsWindow_data();
    void backgroundWithoutTrayShowsWindow();
    void garbledLineFocusesWindow();
    void trayIconAppears_data();
    void trayIconAppears();
    void unusableDataFolder();
    void simultaneousStartsLeaveOne();
    void newerDatabase();
    void readOnlyDatabase();
    void secondInstanceOnTheSameFolderIsStopped();
    void damagedStoreIsNeverWritten_data();
    void damagedStoreIsNeverWritten();
    void privateDataFolder();

private:
    // A member, so that the bus outlives each test's programs. initTestCase() starts the bus, and
    // reminderNotification() the daemon on it.
    NotificationDaemonMock m_mock;
};

// Qt Test calls this before the tests and runs none of them if it fails. The bus has to come
// before the first Program, whose constructor copies the environment.
void TestStartup::initTestCase()
{
    // The programs started here inherit this private bus.
    QVERIFY(m_mock.startBus());
}

void TestStartup::quickAddFromSecondStart()
{
    Program first;
    first.start();
    QVERIFY(first.waitUntilListening());

    QElapsedTimer handOver;
    handOver.start();
    // The phrase is split by the running program into the title "Dentist" and a start at 15:00
    // tomorrow. The 2 s limit holds for the whole second start, process launch included.
    QCOMPARE(first.handOver({ "--quick-add", "Dentist tomorrow at 3pm" }, 2000), 0);
    QVERIFY(handOver.elapsed() < 2000);

    const QDateTime expected(QDate::currentDate().addDays(1), QTime(15, 0));
    // Exit code 0 says that the command was delivered; the row is written by the first program
    // some time later, so it is polled for.
    QTRY_COMPARE_WITH_TIMEOUT(first.query("SELECT count(*) FROM events WHERE title = 'Dentist'"),
        QStringLiteral("1"), 10000);
    // Read back as ISO text and compared as a moment, so the result does not depend on the time
    // zone of the machine.
    const QDateTime start = QDateTime::fromString(
        first.query("SELECT start_time FROM events WHERE title = 'Dentist'"), Qt::ISODate);
    QCOMPARE(start.toLocalTime(), expected);
}

// A start that hands "--show-today" to the running window never opens the
// database, nor anything of the GUI: no Qt library, no display plugin, no
// font (as strace sees the files it opens).
void TestStartup::handOverLeavesTheDatabaseAlone()
{
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        QSKIP("strace is not installed (scripts/setup.sh installs it)");
    Program first;
    first.start();
    QVERIFY(first.waitUntilListening());

    const QString trace = first.folder() + QStringLiteral("/second.trace");
    QProcess second;
    second.setProcessEnvironment(first.environment());
    // -f also follows child processes and threads, and -o keeps the trace apart from the program's
    // own output. Tracing slows the start, hence the generous limit below.
    second.start(QStringLiteral("strace"),
        { "-f", "-qq", "-e", "trace=openat", "-o", trace, kExecutable, "--show-today" });
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitCode(), 0);
    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString opened = QString::fromUtf8(file.readAll());
    // An empty trace would satisfy every "does not contain" check below, so the test first makes
    // sure that strace recorded something.
    QVERIFY(opened.contains(QLatin1String("openat(")));
    QVERIFY2(!opened.contains(QLatin1String("calendar.db")), qPrintable(opened.right(2000)));
    // The same kind of control for libraries: if libc shows up, a loaded Qt library would as well.
    QVERIFY(opened.contains(QLatin1String("libc.so")));
    for (const char* gui :
        { "libQt6Gui.so", "libQt6Widgets.so", "/platforms/", "fonts.conf", ".ttf" })
        QVERIFY2(!opened.contains(QLatin1String(gui)), gui);
}

// Together the rows pin down the parser: a later command option replaces "cmd", while a "path" or
// "text" collected earlier stays, and the keys come out in alphabetical order.
void TestStartup::handedOverLine_data()
{
    // %1 stands for the second start's working folder.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    // A plain start, or one with nothing but unknown options, asks the running window to come to
    // the front.
    QTest::newRow("no arguments") << QStringList() << R"({"cmd":"focus"})";
    QTest::newRow("options it does not know")
        << QStringList { "--background", "--verbose", "-x" } << R"({"cmd":"focus"})";
    QTest::newRow("show today") << QStringList { "--background", "--show-today" }
                                << R"({"cmd":"show-today"})";
    QTest::newRow("new event") << QStringList { "--new-event" } << R"({"cmd":"new-event"})";
    QTest::newRow("quick add, escapes and all")
        << QStringList { "--quick-add", "Zahnarzt \"Süd\" \\ 15 Uhr\t\n\x01 🦷" }
        << R"({"cmd":"quick-add","text":"Zahnarzt \"Süd\" \\ 15 Uhr\t\n\u0001 🦷"})";
    // The option takes the next argument as its text, even one that looks like an option, so no
    // show-today command results.
    QTest::newRow("quick add consumes an option") << QStringList { "--quick-add", "--show-today" }
                                                  << R"({"cmd":"quick-add","text":"--show-today"})";
    // An explicit empty text is still a quick-add command; the next row, where the value is
    // missing altogether, falls back to focus.
    QTest::newRow("quick add equals, empty")
        << QStringList { "--quick-add=" } << R"({"cmd":"quick-add","text":""})";
    QTest::newRow("quick add last") << QStringList { "--quick-add" } << R"({"cmd":"focus"})";
    QTest::newRow("ics, relative")
        << QStringList { "--ics", "a.ics" } << R"({"cmd":"open-ics","path":"%1/a.ics"})";
    QTest::newRow("ics, through a folder")
        << QStringList { "--ics", "./sub/../a.ics" } << R"({"cmd":"open-ics","path":"%1/a.ics"})";
    QTest::newRow("ics, absolute")
        << QStringList { "--ics", "%1/a.ics" } << R"({"cmd":"open-ics","path":"%1/a.ics"})";
    // After --ics a name is passed on even if no such file exists, but unresolved. A bare name has
    // to be an existing file to count, so "gone.ics" alone, two rows below, gives focus.
    QTest::newRow("ics, missing: as written")
        << QStringList { "--ics", "gone.ics" } << R"({"cmd":"open-ics","path":"gone.ics"})";
    QTest::newRow("bare file, upper-case ending")
        << QStringList { "Meeting.ICS" } << R"({"cmd":"open-ics","path":"%1/Meeting.ICS"})";
    QTest::newRow("bare missing file") << QStringList { "gone.ics" } << R"({"cmd":"focus"})";
    // handedOverLine() makes sub.ics a folder: the ending alone does not make an argument a
    // calendar file.
    QTest::newRow("bare folder") << QStringList { "sub.ics" } << R"({"cmd":"focus"})";
    // "--ics a.ics" sets cmd to open-ics and the path; "--show-today" then replaces the cmd but
    // leaves the path in the line.
    QTest::newRow("later option wins, path kept") << QStringList { "--ics", "a.ics",
        "--show-today" } << R"({"cmd":"show-today","path":"%1/a.ics"})";
    QTest::newRow("text kept after cmd changes") << QStringList { "--quick-add", "x",
        "Meeting.ICS" } << R"({"cmd":"open-ics","path":"%1/Meeting.ICS","text":"x"})";
}

// What reaches the running window, byte for byte, from the launcher (which
// loads no Qt library for it) and from the full program started directly:
// one line, with a relative iCalendar file made absolute against the second
// start's working folder.
void TestStartup::handedOverLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    Program window; // never started: the test listens in its place
    const QString work = window.folder() + QStringLiteral("/work");
    QVERIFY(QDir().mkpath(work + QStringLiteral("/sub")));
    QVERIFY(QDir().mkpath(work + QStringLiteral("/sub.ics")));
    QVERIFY(!icsFile(work + QStringLiteral("/a.ics"), { "a" }).isEmpty());
    QVERIFY(!icsFile(work + QStringLiteral("/Meeting.ICS"), { "m" }).isEmpty());
    // The working folder a process gets from the system has its symbolic links resolved. The
    // expected paths must be too, or a temporary folder behind a link would fail the comparison.
    const QString folder = QDir(work).canonicalPath();
    for (QString& argument : arguments)
        argument.replace(QLatin1String("%1"), folder);
    // Listens before the first start; otherwise that start would become the running instance
    // itself.
    WindowStandIn standIn(window.socketName());
    QVERIFY(standIn.isListening());

    for (const QString& executable : { kExecutable, kProgram }) {
        // Drops the line of the previous executable, which would otherwise stand in front of this
        // one.
        standIn.received().clear();
        QProcessEnvironment environment = window.environment();
        // The loader names every library it loads.
        const bool launcher = executable == kExecutable;
        // The glibc loader writes its report to standard error. It is asked for only with the
        // launcher, since the full program is expected to load Qt.
        if (launcher)
            environment.insert("LD_DEBUG", "libs");
        QProcess second;
        second.setProcessEnvironment(environment);
        second.setWorkingDirectory(work);
        second.start(executable, arguments);
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 10000);
        QCOMPARE(second.exitCode(), 0);
        // The sender may have ended before its bytes were read here, so the end of the line is
        // awaited as well.
        QTRY_VERIFY(standIn.received().endsWith('\n'));
        // Compares everything received, so a second line or a stray byte fails too. For rows
        // without a %1, arg() leaves the line unchanged.
        QCOMPARE(QString::fromUtf8(standIn.received()), line.arg(folder) + u'\n');
        if (launcher) {
            const QByteArray loaded = second.readAllStandardError();
            // Shows that the loader did report, without which the missing "libQt6" would prove
            // nothing.
            QVERIFY2(loaded.contains("libc.so.6"), loaded.constData());
            QVERIFY2(!loaded.contains("libQt6"), loaded.constData());
        }
    }
}

// An argument that is not UTF-8 the launcher leaves to the program, which
// hands over the text Qt decodes from it.
void TestStartup::argumentNotUtf8()
{
    Program window;
    WindowStandIn standIn(window.socketName());
    QVERIFY(standIn.isListening());
    QProcessEnvironment environment = window.environment();
    environment.insert("LD_DEBUG", "libs");
    QProcess second;
    second.setProcessEnvironment(environment);
    // QProcess encodes its arguments from QString, which cannot hold a lone byte, so the shell's
    // printf makes it: octal 351 is 0xE9, the é of Latin-1 and not valid UTF-8 here. The
    // launcher's path arrives as $0, and exec keeps the process that is being watched.
    second.start(QStringLiteral("/bin/sh"),
        { "-c", "exec \"$0\" --quick-add \"$(printf 'caf\\351')\"", kExecutable });
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 10000);
    QCOMPARE(second.exitCode(), 0);
    QTRY_VERIFY(standIn.received().endsWith('\n'));
    // EF BF BD is U+FFFD in UTF-8, the replacement character that decoding puts in place of the
    // invalid byte.
    QCOMPARE(
        standIn.received(), QByteArray("{\"cmd\":\"quick-add\",\"text\":\"caf\xEF\xBF\xBD\"}\n"));
    // LD_DEBUG passes on through exec, so the Qt library in the report shows that the full program
    // did the work.
    QVERIFY(second.readAllStandardError().contains("libQt6Core"));
}

// With no window running (only the socket file of one that ended), the
// launcher becomes the full program: the same process, arguments and
// environment, which serves and carries out the command itself, and names
// the launcher in its desktop entry.
void TestStartup::launcherBecomesTheProgram()
{
    Program program;
    // The file exists but refuses connections, so the launcher has to tell a dead instance from a
    // live one, and the program has to take the name over.
    QVERIFY(leaveStaleSocket(program.socketName()));
    program.environment().insert("CALENDAR_TEST_MARK", "kept");
    const QStringList arguments { "--background", "--quick-add", "Dentist tomorrow at 3pm" };
    program.start(arguments);
    QVERIFY(program.waitUntilListening());

    // This is the id of the process the test started. Its exe link pointing at the program shows
    // that it was replaced in place and not that a child was started.
    const QString process = QStringLiteral("/proc/%1/").arg(program.process().processId());
    QCOMPARE(
        QFileInfo(process + "exe").canonicalFilePath(), QFileInfo(kProgram).canonicalFilePath());
    QFile commandLine(process + "cmdline");
    QVERIFY(commandLine.open(QIODevice::ReadOnly));
    // The kernel separates the arguments with zero bytes and ends with one, hence the skipped
    // empty part. The first argument is still the launcher's path, although the program runs.
    QCOMPARE(QString::fromUtf8(commandLine.readAll()).split(u'\0', Qt::SkipEmptyParts),
        QStringList { kExecutable } + arguments);
    QFile environment(process + "environ");
    QVERIFY(environment.open(QIODevice::ReadOnly));
    QVERIFY(environment.readAll().split('\0').contains("CALENDAR_TEST_MARK=kept"));
    QTRY_COMPARE_WITH_TIMEOUT(program.query("SELECT count(*) FROM events WHERE title = 'Dentist'"),
        QStringLiteral("1"), 10000);

    // The file handler it registers starts the launcher too.
    QFile entry(program.environment().value("XDG_DATA_HOME") + "/applications/orvessa-calendar-"
        + program.environment().value("CALENDAR_INSTANCE") + ".desktop");
    // The entry may be written after the program has begun to listen, so its appearance is polled
    // for.
    QTRY_VERIFY_WITH_TIMEOUT(entry.exists(), 10000);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    // The leading line break ties the match to a line that begins with Exec=, which a key such as
    // TryExec= would not satisfy.
    QVERIFY(entry.readAll().contains("\nExec=" + QFile::encodeName(kExecutable) + " --ics %f\n"));
}

// Another user's program listens at the socket's name (the file made to
// look like the user's own): the second start tells it nothing and serves
// the command itself.
void TestStartup::anotherUsersListenerGetsNothing()
{
    if (!canRunAsNobody())
        QSKIP("cannot run a program as another user here (needs root and setpriv)");
    Program program;
    const QString socket = program.socketName();
    const QByteArray runtime = QFile::encodeName(QFileInfo(socket).path());
    const QByteArray folder = QFile::encodeName(program.folder());
    // Open for the moment it takes the name.
    QVERIFY(::chmod(folder.constData(), 0711) == 0);
    // Anyone may create files here for a moment, so that the user nobody can bind the socket; 0711
    // on the folder above lets that user pass through without listing it.
    QVERIFY(::chmod(runtime.constData(), 0777) == 0);
    QProcess squatter;
    // The listener reports on its standard output and flushes each time, because Python buffers
    // output to a pipe and "ready" might otherwise not arrive.
    squatter.start(QStringLiteral("setpriv"),
        kAsNobody
            + QStringList { "/usr/bin/python3", "-c",
                "import os, socket, sys\n"
                "server = socket.socket(socket.AF_UNIX)\n"
                "server.bind(sys.argv[1])\n"
                "os.chmod(sys.argv[1], 0o777)\n"
                "server.listen(5)\n"
                "print('ready', flush=True)\n"
                "while True:\n"
                "    client, _ = server.accept()\n"
                "    print('received', client.recv(4096), flush=True)\n",
                socket });
    // The listener loops for ever, and a failing check leaves the test early; the guard ends it on
    // each way out, before its QProcess is destroyed.
    const auto stop = qScopeGuard([&squatter] {
        squatter.kill();
        squatter.waitForFinished();
    });
    // Waits until a whole line can be read and gives up after ten seconds without output; the
    // comparison below then fails.
    while (!squatter.canReadLine() && squatter.waitForReadyRead(10000)) { }
    QCOMPARE(squatter.readLine(), QByteArray("ready\n"));
    // Both folders are private again before the program starts. What is left to notice is the
    // foreign process behind the socket.
    QVERIFY(::chmod(runtime.constData(), 0700) == 0);
    QVERIFY(::chmod(folder.constData(), 0700) == 0);
    // lchown() acts on the name itself and does not follow a link. With the owner changed, the
    // file's ownership alone no longer tells the listener from the user's own.
    QVERIFY(::lchown(QFile::encodeName(socket).constData(), ::geteuid(), ::getegid()) == 0);

    program.start({ "--quick-add", "Dentist tomorrow at 3pm" });
    // The row shows that the second start went on to serve the command itself instead of failing
    // or waiting for the listener.
    QTRY_COMPARE_WITH_TIMEOUT(program.query("SELECT count(*) FROM events WHERE title = 'Dentist'"),
        QStringLiteral("1"), 10000);
    QVERIFY(!squatter.readAllStandardOutput().contains("Dentist"));
}

void TestStartup::reminderNotification()
{
    QVERIFY(m_mock.startDaemon());
    Program program;
    // Tomorrow at noon, with a reminder that fell due a minute ago.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime start(QDate::currentDate().addDays(1), QTime(12, 0));
    // The division rounds down and the 1 puts the trigger into the past, by 1 to 60 seconds. At
    // 18:00:30 noon tomorrow is 64770 s away, which gives 1079 + 1 = 1080 minutes and a trigger at
    // 18:00:00, 30 s ago.
    const int minutes = int(now.secsTo(start) / 60) + 1;
    const QDateTime trigger = start.addSecs(-60 * minutes);
    QVERIFY(prepareDatabase(program.database(),
        { "INSERT INTO accounts (id, name, type) VALUES ('acc', 'Work', 'caldav')",
            "INSERT INTO calendars (id, account_id, url, name) VALUES ('cal', 'acc', "
            "'https://example.test/cal', 'Work')",
            QStringLiteral("INSERT INTO events (id, calendar_id, uid, title, location, start_time, "
                           "end_time, raw_icalendar) VALUES ('ev', 'cal', 'ev', 'Dentist', "
                           "'Dr. Alvarez Dental Care', '%1', '%2', '')")
                .arg(start.toString(Qt::ISODate), start.addSecs(3600).toString(Qt::ISODate)),
            QStringLiteral("INSERT INTO reminders (id, event_id, minutes_before, trigger_time) "
                           "VALUES ('rem', 'ev', %1, '%2')")
                .arg(minutes)
                .arg(trigger.toString(Qt::ISODate)) }));
    program.start();

    // The program looks for due reminders by polling, so the call may take a while to come.
    QTRY_COMPARE_WITH_TIMEOUT(m_mock.calls("Notify").size(), 1, 15000);
    const QString time = start.toString(QStringLiteral("h:mm AP"));
    // The wording depends on the hour the test runs. At 18:00:30 the 1080 minutes give "In 18h
    // (12:00 PM)"; at 10:00 the start is 1561 minutes off, past the 1440 of a day, and "Tomorrow
    // at 12:00 PM" is expected.
    const QString when = minutes >= 1440
        ? QStringLiteral("Tomorrow at %1").arg(time)
        : QStringLiteral("In %1h (%2)").arg(minutes / 60).arg(time);
    const QVariantList call = m_mock.calls("Notify").first();
    // The arguments of Notify in the order of the desktop notification interface: program name,
    // replaced id, icon, summary, body, actions, hints and timeout in milliseconds.
    QCOMPARE(call.size(), 8);
    QCOMPARE(call.at(0).toString(), QStringLiteral("Orvessa Calendar"));
    // 0 asks for a new notification rather than the replacement of an earlier one.
    QCOMPARE(call.at(1).toUInt(), 0u);
    QCOMPARE(call.at(2).toString(), QStringLiteral("orvessa-calendar"));
    QCOMPARE(call.at(3).toString(), QStringLiteral("Dentist"));
    QCOMPARE(call.at(4).toString(), when + QStringLiteral(" · Dr. Alvarez Dental Care"));
    // Actions come as pairs of key and label; "default" is the key for activating the notification
    // itself.
    QCOMPARE(call.at(5).toStringList(), QStringList({ "default", "Open" }));
    QCOMPARE(
        call.at(6).toMap().value("desktop-entry").toString(), QStringLiteral("orvessa-calendar"));
    QCOMPARE(call.at(6).toMap().value("urgency").toInt(), 1);
    QCOMPARE(call.at(7).toInt(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(program.query("SELECT acknowledged FROM reminders WHERE id = 'rem'"),
        QStringLiteral("1"), 5000);

    // Opening the notification shows the event's day, which is stored as the view date.
    const QString expectedDate = start.date().toString(Qt::ISODate);
    const auto viewDate
        = [&] { return program.query("SELECT value FROM settings WHERE key = 'ui/viewDate'"); };
    // The signal is sent again every 200 ms until the date is stored, for 50 rounds at most, about
    // ten seconds plus the time of the queries.
    for (int round = 0; round < 50 && viewDate() != expectedDate; ++round) {
        QVERIFY(m_mock.emitSignal(
            "ActionInvoked", "us", { QVariant::fromValue(quint32(1)), QStringLiteral("default") }));
        QTest::qWait(200);
    }
    QCOMPARE(viewDate(), expectedDate);
    // Checked once more at the end: the acknowledged reminder was not announced again while the
    // test went on.
    QCOMPARE(m_mock.calls("Notify").size(), 1);
}

void TestStartup::logLines_data()
{
    // An empty instance keeps the name Program made up, and empty rules leave the logging variable
    // unset.
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("infoShown");
    QTest::newRow("quiet by default") << QString() << QString() << false;
    QTest::newRow("development instance") << "dev" << QString() << true;
    QTest::newRow("user's logging rules") << QString() << "*.info=true" << true;
}

void TestStartup::logLines()
{
    QFETCH(QString, instance);
    QFETCH(QString, rules);
    QFETCH(bool, infoShown);
    Program program;
    if (!instance.isEmpty()) {
        // A home folder of its own keeps this socket apart from a real "dev" instance.
        const QString home
            = program.folder() + QStringLiteral("/home-%1").arg(QCoreApplication::applicationPid());
        // The socket name takes in the last part of the home path, so it is that part which
        // carries the process id.
        QVERIFY(QDir().mkpath(home));
        program.environment().insert("HOME", home);
        program.environment().insert("CALENDAR_INSTANCE", instance);
    }
    if (!rules.isEmpty())
        program.environment().insert("QT_LOGGING_RULES", rules);
    program.start();
    QVERIFY(program.waitUntilListening());
    // The first info line expected below is about opening the database, which may come after the
    // program has begun to listen.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program.database()), 10000);
    // The quiet rows check that something is absent, so messages that come late need the time to
    // appear.
    QTest::qWait(3000); // past the first reminder poll
    program.stop();

    // Read after stop(), so that lines written during the shutdown are judged as well.
    const QStringList lines = program.standardError().split(u'\n', Qt::SkipEmptyParts);
    const bool anyInfoOrDebug = std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
        return line.startsWith(QLatin1String("info: "))
            || line.startsWith(QLatin1String("debug: "));
    });
    QCOMPARE(anyInfoOrDebug, infoShown);
    if (infoShown)
        QVERIFY(program.standardError().contains(QLatin1String("info: Opening database at:")));
}

void TestStartup::icsImport()
{
    if (!onX())
        QSKIP("needs an X server (the xvfb run)");
    Program first;
    first.start();
    QVERIFY(first.waitUntilListening());
    QVERIFY(!waitForVisibleWindow(kWindowTitle).isEmpty());

    // The import chooser offers the one writable calendar; Return takes it.
    const QString twoEvents = icsFile(first.folder() + "/two.ics", { "uid-a", "uid-b" });
    QCOMPARE(first.handOver({ "--ics", twoEvents }, 2000), 0);
    QString chooser = waitForVisibleWindow(QStringLiteral("^Import events$"));
    QVERIFY(!chooser.isEmpty());
    QVERIFY(pressReturnIn(chooser));
    // The inner query sorts before the outer one joins the uids, which makes the text independent
    // of the order in which the rows were stored.
    QTRY_COMPARE_WITH_TIMEOUT(first.query("SELECT group_concat(uid, ',') FROM (SELECT uid FROM "
                                          "events WHERE uid LIKE 'uid-%' ORDER BY uid)"),
        QStringLiteral("uid-a,uid-b"), 10000);
    // DISTINCT folds equal rows into one, so a single line of output shows that both events have
    // the same calendar and status.
    QCOMPARE(first.query("SELECT DISTINCT calendar_id || '/' || sync_status FROM events WHERE uid "
                         "LIKE 'uid-%'"),
        QStringLiteral("orvessa-personal-default/pending"));

    // A bare file name, relative to the folder the second start runs in.
    icsFile(first.folder() + "/one.ICS", { "uid-c" });
    // The first chooser has to be gone, or the search below would find it in place of the new one
    // and press Return in the wrong dialog.
    QTRY_VERIFY(waitForVisibleWindow(QStringLiteral("^Import events$"), 100).isEmpty());
    // The name is relative and its ending in upper case. The second start's working folder is the
    // test folder, while the first program runs elsewhere, so the name has to be resolved before
    // it is handed over.
    QCOMPARE(first.handOver({ "one.ICS" }, 2000, first.folder()), 0);
    chooser = waitForVisibleWindow(QStringLiteral("^Import events$"));
    QVERIFY(!chooser.isEmpty());
    QVERIFY(pressReturnIn(chooser));
    QTRY_COMPARE_WITH_TIMEOUT(first.query("SELECT title FROM events WHERE uid = 'uid-c'"),
        QStringLiteral("Imported uid-c"), 10000);
}

void TestStartup::backgroundWithoutTrayShowsWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("startMinimized");
    QTest::newRow("--background") << QStringList { "--background" } << false;
    // Here the wish to start hidden comes from the stored setting and not from the command line,
    // so the row needs a database made in advance.
    QTest::newRow("ui/startMinimized") << QStringList() << true;
}

// With nothing in the tray a hidden window could never be reached again.
void TestStartup::backgroundWithoutTrayShowsWindow()
{
    if (!onX())
        QSKIP("needs an X server (the xvfb run)");
    QFETCH(QStringList, arguments);
    QFETCH(bool, startMinimized);
    Program program;
    if (startMinimized) {
        QVERIFY(prepareDatabase(program.database(),
            { "INSERT INTO settings (key, value) VALUES ('ui/startMinimized', '1')" }));
    }
    program.start(arguments);
    QVERIFY(program.waitUntilListening());
    // No Tray is started in this test, so the window has to show in spite of the wish to stay
    // hidden.
    QVERIFY(!waitForVisibleWindow(kWindowTitle).isEmpty());
}

void TestStartup::garbledLineFocusesWindow()
{
    if (!onX())
        QSKIP("needs an X server (the xvfb run)");
    Tray tray;
    QVERIFY(tray.start());
    Program program;
    program.start({ "--background" });
    QVERIFY(program.waitUntilListening());
    // The icon is awaited first: a check for a hidden window right after the start could pass
    // simply because the window had not come up yet.
    QTRY_VERIFY_WITH_TIMEOUT(tray.holdsIconOf(QStringLiteral("orvessa-calendar")), 10000);
    // Showing that there is no window uses up the whole timeout, hence the short one.
    QVERIFY(waitForVisibleWindow(kWindowTitle, 500).isEmpty()); // hidden in the tray

    // The line is complete but not JSON. The program is expected to bring up its window and log a
    // warning, rather than ignore the sender.
    QVERIFY(program.send("this is not json\n"));
    QVERIFY(!waitForVisibleWindow(kWindowTitle).isEmpty());
    QTRY_VERIFY(
        program.standardError().contains(QLatin1String("warning: [SingleInstance] bad command:")));
}

void TestStartup::trayIconAppears_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("in the background") << QStringList { "--background" };
    QTest::newRow("with its window") << QStringList();
}

// With a window, the tray follows once the window has painted.
void TestStartup::trayIconAppears()
{
    QFETCH(QStringList, arguments);
    if (!onX())
        QSKIP("needs an X server (the xvfb run)");
    Tray tray;
    QVERIFY(tray.start());
    Program program;
    program.start(arguments);
    QVERIFY(program.waitUntilListening());
    // The icon is looked for among the panel's windows, so it has to be docked there; a
    // registration without a visible icon would not do.
    QTRY_VERIFY_WITH_TIMEOUT(tray.holdsIconOf(QStringLiteral("orvessa-calendar")), 10000);
}

void TestStartup::unusableDataFolder()
{
    if (!onX())
        QSKIP("needs an X server (the xvfb run)");
    // A folder below a regular file cannot be created, not even by root.
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The data folder's parent is a regular file, so creating the folder fails regardless of
    // rights.
    Program program(dir.filePath("file/data"));
    program.start();
    const QString box = waitForVisibleWindow(QStringLiteral("^Database Error$"), 20000);
    // On a loaded machine the box has been missed: what the program did then.
    QVERIFY2(!box.isEmpty(),
        qPrintable(QStringLiteral("running %1, exit code %2, stderr: %3")
                       .arg(program.process().state() == QProcess::Running)
                       .arg(program.process().exitCode())
                       .arg(program.standardError())));
    // Return closes the message box, and only then can the program go on to its end with exit code
    // 1.
    QVERIFY(pressReturnIn(box));
    QVERIFY(program.process().waitForFinished(10000));
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 1);
}

// Two starts at the same moment race to become the running instance:
// exactly one serves, the other hands over and ends with 0.
void TestStartup::simultaneousStartsLeaveOne()
{
    // A race may turn out well by chance, so it is run repeatedly, each time with a fresh instance
    // and an empty data folder.
    for (int trial = 0; trial < 20; ++trial) {
        Program program;
        QProcess second;
        // Both processes get the same environment and are started back to back, so neither is sure
        // to find the other listening.
        second.setProcessEnvironment(program.environment());
        program.start();
        second.start(kExecutable, {});
        // The second process may turn out to be the one that serves, and would then keep running.
        // The guard belongs to the trial, so it is stopped before the next one begins.
        const auto stopSecond = qScopeGuard([&second] {
            second.terminate();
            if (!second.waitForFinished(5000))
                second.kill();
            second.waitForFinished();
        });
        QElapsedTimer clock;
        clock.start();
        // Ends as soon as either process has ended; which of them gives way is left open.
        while (program.process().state() != QProcess::NotRunning
            && second.state() != QProcess::NotRunning && clock.elapsed() < 15000)
            QTest::qWait(20);
        const bool firstEnded = program.process().state() == QProcess::NotRunning;
        // If neither ended, "ended" refers to the second process, which is still running, and the
        // check below fails with the number of the trial.
        QProcess& ended = firstEnded ? program.process() : second;
        QProcess& running = firstEnded ? second : program.process();
        QVERIFY2(ended.state() == QProcess::NotRunning,
            qPrintable(QStringLiteral("trial %1: both starts keep running").arg(trial)));
        QCOMPARE(ended.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ended.exitCode(), 0);
        // Asks whether anyone serves the name, so it also holds when the first process is the one
        // that ended.
        QVERIFY(program.waitUntilListening());
        QCOMPARE(running.state(), QProcess::Running);
    }
}

// A database of a newer version opens with a warning, and a save that then
// fails says why.
void TestStartup::newerDatabase()
{
    Program program;
    // Version 99 stands for a later schema. The trigger aborts each insert into events with its
    // own message, so the failure does not hang on details of the current tables.
    QVERIFY(prepareDatabase(program.database(),
        { "INSERT INTO schema_version (version, name) VALUES (99, 'from a newer version')",
            // A rule of the newer version that this one cannot satisfy.
            "CREATE TRIGGER newer_rule BEFORE INSERT ON events BEGIN SELECT RAISE(ABORT, 'needs "
            "a newer column'); END" }));
    program.start();
    QVERIFY(program.waitUntilListening());
    // Without an X server no box can be looked for; the log then has to do.
    if (onX()) {
        const QString box = waitForVisibleWindow(QStringLiteral("^Database Warning$"));
        QVERIFY(!box.isEmpty());
        QVERIFY(pressReturnIn(box));
    }
    // The program's own schema number is left open with \d+, so that a new migration does not
    // break the test.
    QTRY_VERIFY_WITH_TIMEOUT(program.standardError().contains(QRegularExpression(
                                 "warning: Database schema version 99 is newer than this "
                                 "program's \\d+ - kept as it is; some changes may not be saved")),
        10000);

    // The hand-over still ends with 0: it reports delivery, and the save fails afterwards in the
    // running program.
    QCOMPARE(program.handOver({ "--quick-add", "Dentist tomorrow at 3pm" }, 5000), 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        program.standardError().contains(QLatin1String("EventRepository::insert failed:")), 10000);
    const QStringList lines = program.standardError().split(u'\n');
    // The wait above has already seen this text, so a line is found and the iterator may be
    // dereferenced.
    const auto failure = std::find_if(lines.cbegin(), lines.cend(), [](const QString& line) {
        return line.contains(QLatin1String("EventRepository::insert failed:"));
    });
    QVERIFY(failure->endsWith(
        QLatin1String("(the calendar was written by a newer version of the program)")));
    // The program has to leave the version as it found it, not put it back to its own.
    QCOMPARE(program.query("SELECT MAX(version) FROM schema_version"), QStringLiteral("99"));
}

// A calendar.db the user may not write, in a folder the user may write: the
// "Database Error" box, not a program whose every save fails. Root writes
// any file, so the program runs as nobody.
void TestStartup::readOnlyDatabase()
{
    if (!onX())
        QSKIP("needs an X server (the xvfb run)");
    if (!canRunAsNobody())
        QSKIP("cannot run the program as another user here (needs root and setpriv)");
    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/ro-XXXXXX"));
    QVERIFY(base.isValid());
    // QTemporaryDir makes a folder for its owner alone; the user nobody has to be able to enter
    // it.
    QVERIFY(::chmod(QFile::encodeName(base.path()).constData(), 0755) == 0);
    const QString data = base.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkdir(data));
    // The folder is writable for everyone, so that the database file's own mode is the one
    // obstacle left.
    QVERIFY(::chmod(QFile::encodeName(data).constData(), 0777) == 0);
    // The build folder may lie below a folder that only its owner can enter.
    const QString executable = base.filePath(QFileInfo(kExecutable).fileName());
    // Both executables are copied side by side and opened to others, since starting the launcher
    // also involves the program.
    for (const QString& file : { kExecutable, kProgram }) {
        const QString copy = base.filePath(QFileInfo(file).fileName());
        QVERIFY(QFile::copy(file, copy));
        QVERIFY(::chmod(QFile::encodeName(copy).constData(), 0755) == 0);
    }
    // Permissions above the temporary folder may still bar the way. Asking as the user nobody
    // covers the whole path in one go, and a refusal skips the test instead of failing it.
    if (QProcess::execute(QStringLiteral("setpriv"),
            kAsNobody + QStringList { "test", "-x", executable, "-a", "-w", data })
        != 0)
        QSKIP("the other user cannot reach the test's temporary folder here");
    // Made by root with a full schema and no extra rows, then set to 0444, so nothing but the
    // missing right to write stands in the way of opening it.
    QVERIFY(prepareDatabase(data + QStringLiteral("/calendar.db"), {}));
    QVERIFY(
        ::chmod(QFile::encodeName(data + QStringLiteral("/calendar.db")).constData(), 0444) == 0);
    const QString home = base.filePath(QStringLiteral("home"));
    const QString runtime = home + QStringLiteral("/runtime");
    QVERIFY(QDir().mkpath(runtime));
    for (const QString& folder : { home, runtime }) {
        // The program needs a home and a runtime folder that it owns; the ones inherited from root
        // would be closed to it.
        QVERIFY(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
    }
    // The X server lets in whoever shows its cookie.
    const QString cookie = base.filePath(QStringLiteral("xauthority"));
    // The original cookie file may be readable by root alone, so the program gets a copy that it
    // can read.
    if (!qEnvironmentVariableIsEmpty("XAUTHORITY")) {
        QVERIFY(QFile::copy(qEnvironmentVariable("XAUTHORITY"), cookie));
        QVERIFY(::chmod(QFile::encodeName(cookie).constData(), 0644) == 0);
    }

    // Built by hand rather than with Program, which prepares its folders for the user who runs the
    // tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("XDG_CONFIG_HOME", home + QStringLiteral("/config"));
    environment.insert("XDG_DATA_HOME", home + QStringLiteral("/data"));
    environment.insert("XDG_CACHE_HOME", home + QStringLiteral("/cache"));
    environment.insert("CALENDAR_DATA_DIR", data);
    environment.insert(
        "CALENDAR_INSTANCE", QStringLiteral("ro-%1").arg(QCoreApplication::applicationPid()));
    environment.insert("XAUTHORITY", cookie);
    // The address names a socket that does not exist, so the program runs without a session bus.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    environment.insert("QT_MESSAGE_PATTERN", "%{type}: %{message}");
    QProcess program;
    program.setProcessEnvironment(environment);
    // setpriv replaces itself with the program, so the process id used for the debugger below is
    // the program's own.
    program.start(QStringLiteral("setpriv"), kAsNobody + QStringList { executable });
    const auto stop = qScopeGuard([&program] {
        program.kill();
        program.waitForFinished();
    });
    const QString box = waitForVisibleWindow(QStringLiteral("^Database Error$"));
    // Collects evidence before failing: the stacks of all threads if the program hangs, or else
    // its exit code, with its error output in both cases.
    if (box.isEmpty()) {
        // Where a hung program waits, or what an ended one said.
        const QString state = program.state() == QProcess::Running
            ? run(QStringLiteral("gdb"),
                { "-batch", "-p", QString::number(program.processId()), "-ex",
                    "thread apply all bt" })
            : QStringLiteral("ended with %1").arg(program.exitCode());
        QFAIL(qPrintable(QStringLiteral("no message box; the program: %1\n%2")
                             .arg(state, QString::fromLocal8Bit(program.readAllStandardError()))));
    }
    QVERIFY(pressReturnIn(box));
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 1);
    const QByteArray log = program.readAllStandardError();
    QVERIFY2(
        log.contains("critical: Failed to open database: the file is read-only"), log.constData());
}

// The data folder the program makes and the database files in it are the
// user's alone, whatever the umask.
void TestStartup::privateDataFolder()
{
    Program program;
    QVERIFY(!QFileInfo::exists(program.dataDir()));
    // With no umask, permission bits the program does not leave out itself stay visible. The child
    // inherits the value at the start, and it is put back right after so that the test's own files
    // are not affected.
    const mode_t previous = ::umask(0);
    program.start();
    ::umask(previous);
    QVERIFY(program.waitUntilListening());
    const QString database = program.database();
    // SQLite keeps these two files while a connection in WAL mode is open, so their modes are read
    // with the program still running.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(database + QStringLiteral("-wal"))
            && QFileInfo::exists(database + QStringLiteral("-shm")),
        10000);
    QCOMPARE(modeOf(program.dataDir()), mode_t(0700));
    // The lock and the mark of the last sound check too.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(database + QStringLiteral("-checked")), 10000);
    // The empty suffix is calendar.db itself; the others are its companions beside it.
    for (const char* suffix : { "", "-wal", "-shm", ".lock", "-checked" })
        QCOMPARE(modeOf(database + QLatin1String(suffix)), mode_t(0600));
}

// A second start that finds no channel to the running one (another runtime
// folder, a deleted socket) is stopped at the store's lock with a box that
// says who holds it, and ends with 1.
void TestStartup::secondInstanceOnTheSameFolderIsStopped()
{
    if (!onX())
        QSKIP("needs an X server (the xvfb run)");
    Program first;
    first.start();
    QVERIFY(first.waitUntilListening());
    QVERIFY(!waitForVisibleWindow(kWindowTitle).isEmpty());

    QTemporaryDir elsewhere;
    QVERIFY(QFile::setPermissions(
        elsewhere.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = first.environment();
    // The data folder and instance name stay the same and only the runtime folder differs, so the
    // second start works out a socket path at which nobody listens.
    environment.insert("XDG_RUNTIME_DIR", elsewhere.path());
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(kExecutable, {});
    const auto stopSecond = qScopeGuard([&second] {
        second.kill();
        second.waitForFinished();
    });
    const QString box = waitForVisibleWindow(QStringLiteral("^Database Error$"));
    QVERIFY(!box.isEmpty());
    QVERIFY(pressReturnIn(box));
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 1);
    // The first program's process id serves as the expected holder of the lock, which works
    // because the launcher became the program without a new process.
    QVERIFY(
        QString::fromUtf8(second.readAllStandardError())
            .contains(QStringLiteral("critical: Failed to open database: process %1 has it open")
                          .arg(first.process().processId())));
    // The refused start must not have disturbed the one that holds the store.
    QCOMPARE(first.process().state(), QProcess::Running);
}

void TestStartup::damagedStoreIsNeverWritten_data()
{
    QTest::addColumn<bool>("leaf");
    QTest::newRow("tree page") << false;
    QTest::newRow("data page") << true;
}

// A store damaged above its rows is found by the week's read, one damaged in
// a page of rows by the check after the first frame: the box says so, saves
// fail, and the file is as it was when the program ends.
void TestStartup::damagedStoreIsNeverWritten()
{
    if (!onX())
        QSKIP("needs an X server (the xvfb run)");
    QFETCH(bool, leaf);
    Program program;
    // The 3000 events carry 300 characters of filler each, about 900 kB in all, so the table
    // spreads over many pages below a tree page and both kinds can be damaged. They are dated
    // today, which puts them in the week that is read at the start.
    QVERIFY(prepareDatabase(program.database(),
        { "INSERT INTO accounts (id, name, type) VALUES ('acc', 'Work', 'caldav')",
            "INSERT INTO calendars (id, account_id, url, name) VALUES ('cal', 'acc', "
            "'https://example.test/cal/', 'Work')",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO events (id, calendar_id, uid, title, start_time, raw_icalendar, "
            "sync_status) SELECT 'e' || i, 'cal', 'u' || i, 'Event ' || i, "
            "strftime('%Y-%m-%dT09:00:00Z', 'now'), printf('%.300c', 'x'), 'synced' FROM n" }));
    QVERIFY(damageEventsPage(program.database(), leaf));
    // Taken after the damage and before the start, so a repair by the program would show as a
    // difference just as a save would.
    const QByteArray before = sha256Of(program.database());

    program.start();
    QVERIFY(program.waitUntilListening());
    const QString box = waitForVisibleWindow(QStringLiteral("^Database Error$"));
    QVERIFY2(!box.isEmpty(), qPrintable(program.standardError()));
    QTRY_VERIFY_WITH_TIMEOUT(program.standardError().contains(QRegularExpression(
                                 "critical: \\[Database\\] .*calendar.db is damaged; nothing more "
                                 "is written to it")),
        10000);
    QVERIFY(pressReturnIn(box));
    // Delivery succeeds although the store takes nothing more; the failed insert is then looked
    // for in the log.
    QCOMPARE(program.handOver({ "--quick-add", "Dentist tomorrow at 3pm" }, 5000), 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        program.standardError().contains(QLatin1String("EventRepository::insert failed:")), 10000);

    // The welcome a store shows until it has stored that it did stays up.
    const QString welcome = waitForVisibleWindow(QStringLiteral("^Welcome$"), 2000);
    // Without a welcome there is nothing to close. If it is up, it has to go first so that the
    // shortcut below reaches the main window.
    if (!welcome.isEmpty())
        QVERIFY(runTool(
            QStringLiteral("xdotool"), { "windowfocus", "--sync", welcome, "key", "Escape" })
                    .has_value());
    const QString window = waitForVisibleWindow(kWindowTitle);
    QVERIFY(!window.isEmpty());
    // Ends the program through its own shortcut instead of a signal, so that writes made during an
    // orderly shutdown would be caught too.
    QVERIFY(runTool(QStringLiteral("xdotool"), { "windowfocus", "--sync", window, "key", "ctrl+q" })
                .has_value());
    QVERIFY(program.process().waitForFinished(10000));
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    // Compared only once the process has ended, when nothing can write to the file any more.
    QCOMPARE(sha256Of(program.database()), before);
}

// The test needs no display of its own, only the programs it starts do, so it runs without a GUI
// and skips the window tests where there is no X server.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
