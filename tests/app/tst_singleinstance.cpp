/*
 * Exercises the channel by which a second start of the application hands its command to the
 * running one: arguments become one JSON line, the line travels over a local socket, and the
 * receiver turns it into a signal. Further tests cover the folder and name of that socket, files
 * left by a crash, a listener that hangs, and names taken by another user. The state shared with
 * SingleInstance is the environment: init() sets TMPDIR and CALENDAR_INSTANCE and clears
 * XDG_RUNTIME_DIR, which must happen before a socket path is computed.
 */
#include "app/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Parses the produced line back into an object, so the tests compare fields and not their order. A
// line that is not a JSON object gives an empty one, without "cmd".
QJsonObject commandOf(const QStringList& args)
{
    return QJsonDocument::fromJson(SingleInstance::parseArgsToCommand(args)).object();
}

// Binds a Unix socket at path and closes it without removing the file, as a
// crashed instance leaves it behind.
bool leaveStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // Zeroed, so the copied path is followed by the terminating zero it needs.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    // A path of exactly the size of the array is refused too, because it would leave no room for
    // the final zero.
    if (size_t(bytes.size()) >= sizeof(address.sun_path)) {
        ::close(fd);
        return false;
    }
    memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    // Closing the descriptor does not remove the file. What stays has no listener, so connecting
    // to it is refused.
    return bound && QFile::exists(path);
}

// The same number that the setpriv calls use as user and group id.
constexpr uid_t kNobody = 65534;

// Permission bits without the file type. lstat() looks at a link itself and not at its target. A
// path that cannot be read gives 0, which equals none of the expected modes.
mode_t modeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Another user's program that takes a socket name first: it binds the path
// (making its folder first when asked), lets anybody in and prints whatever
// reaches it.
const char kSquatter[] = R"(
import os, socket, sys
path, make_folder = sys.argv[1], sys.argv[2] == '1'
if make_folder:
    os.mkdir(os.path.dirname(path), 0o777)
    os.chmod(os.path.dirname(path), 0o777)
server = socket.socket(socket.AF_UNIX)
server.bind(path)
os.chmod(path, 0o777)
server.listen(5)
print('ready', flush=True)
while True:
    client, _ = server.accept()
    client.settimeout(2)
    try:
        data = client.recv(4096)
        if data:
            print('received', data, flush=True)
    except OSError:
        pass
)";

// Whether this process may run a program as the unprivileged user nobody.
bool canSwitchUsers()
{
    // Being root is not enough, as a container may forbid the switch or lack setpriv. A program
    // that cannot be started makes execute() return a negative value, so that case counts as no.
    return ::geteuid() == 0
        && QProcess::execute(QStringLiteral("setpriv"),
               { "--reuid=65534", "--regid=65534", "--clear-groups", "/bin/true" })
        == 0;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void parseArgs_data();
    void parseArgs();
    void lineIsCompactWithLineFeed();
    void socketNameFollowsInstance();
    void dispatch_data();
    void dispatch();
    void badLineLogsAndFocuses_data();
    void badLineLogsAndFocuses();
    void routesToRunningInstance();
    void splitAndJoinedLines();
    void serverIsPrivateToUser();
    void staleSocketIsReplaced();
    void fullQueueIsNotWaitedFor();
    void privateFolder_data();
    void privateFolder();
    void refusedFolderRunsAlone();
    void previousVersionReachedOnce();
    void squatterNeverGetsTheCommand_data();
    void squatterNeverGetsTheCommand();

private:
    // The folder that privateFolder() is expected to use when there is no usable runtime folder.
    QString fallbackFolder() const;

    // Current folder of the whole run; the relative names in parseArgs_data() are looked up in it.
    QTemporaryDir m_workDir;
    // The temporary folder of each test function, so the fallback folder and
    // the previous version's socket are the test's own.
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Grows with each call of init(), so each data row gets a socket name of its own as well.
    int m_instanceCounter = 0;
};

// Prepares the two entries that the rows with bare arguments need: a file with an upper-case
// ending and a folder whose name ends like a calendar file. The content does not matter, so the
// file stays empty.
void TestSingleInstance::initTestCase()
{
    QVERIFY(m_workDir.isValid());
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    QFile file(QStringLiteral("Meeting.ICS"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(QDir().mkdir(QStringLiteral("folder.ics")));
}

void TestSingleInstance::init()
{
    // Short: a socket path must fit in 108 bytes.
    m_tmp = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/si-XXXXXX"));
    QVERIFY(m_tmp->isValid());
    // Like /tmp, open to every user; the fallback folder inside must close itself.
    QVERIFY(::chmod(QFile::encodeName(m_tmp->path()).constData(), 01777) == 0);
    // Qt takes its temporary folder from this variable, so sockets with a bare name land here too.
    qputenv("TMPDIR", QFile::encodeName(m_tmp->path()));
    // Without a runtime folder the fallback is used; tests that need a runtime folder set the
    // variable themselves.
    qunsetenv("XDG_RUNTIME_DIR");
    // A socket name of our own per test function, apart from any other process on the machine.
    qputenv("CALENDAR_INSTANCE",
        QByteArray("tst-si-") + QByteArray::number(QCoreApplication::applicationPid()) + '-'
            + QByteArray::number(++m_instanceCounter));
}

// Each row lists the arguments after the program name and the fields the command must then have.
void TestSingleInstance::parseArgs_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<QVariant>("text"); // invalid: no "text" field
    QTest::addColumn<QVariant>("path"); // invalid: no "path" field

    // An invalid QVariant means that the field is absent, while QVariant("") is valid and means
    // that it is present but empty.
    const QVariant none;
    QTest::newRow("no arguments") << QStringList {} << "focus" << none << none;
    QTest::newRow("background only") << QStringList { "--background" } << "focus" << none << none;
    QTest::newRow("show today") << QStringList { "--show-today" } << "show-today" << none << none;
    QTest::newRow("new event") << QStringList { "--background", "--new-event" } << "new-event"
                               << none << none;
    QTest::newRow("quick add text with spaces")
        << QStringList { "--quick-add", "Dentist tomorrow at 3pm" } << "quick-add"
        << QVariant("Dentist tomorrow at 3pm") << none;
    // The argument after --quick-add is taken as text whatever it looks like, so --show-today has
    // no effect here.
    QTest::newRow("quick add consumes an option")
        << QStringList { "--quick-add", "--show-today" } << "quick-add" << QVariant("--show-today")
        << none;
    QTest::newRow("quick add equals")
        << QStringList { "--quick-add=lunch 1pm" } << "quick-add" << QVariant("lunch 1pm") << none;
    // An empty text after the equals sign still counts as given, unlike --quick-add as the last
    // argument, which is ignored.
    QTest::newRow("quick add equals empty")
        << QStringList { "--quick-add=" } << "quick-add" << QVariant("") << none;
    QTest::newRow("quick add last") << QStringList { "--quick-add" } << "focus" << none << none;
    QTest::newRow("quick add wrong case")
        << QStringList { "--Quick-Add=x" } << "focus" << none << none;
    // A path given with the option is passed on without a check that the file exists; a bare
    // argument has to name a real file.
    QTest::newRow("ics option, any path") << QStringList { "--ics", "/no/such/file.ics" }
                                          << "open-ics" << none << QVariant("/no/such/file.ics");
    QTest::newRow("ics last") << QStringList { "--ics" } << "focus" << none << none;
    // "cmd" is replaced by each later option, but fields that earlier ones added stay in the
    // object.
    QTest::newRow("later option wins, path kept") << QStringList { "--ics", "/tmp/a.ics",
        "--show-today" } << "show-today" << none << QVariant("/tmp/a.ics");
    QTest::newRow("text kept after cmd changes") << QStringList { "--quick-add", "x", "--ics",
        "y.ics" } << "open-ics" << QVariant("x") << QVariant("y.ics");
    QTest::newRow("bare existing file, upper-case ending")
        << QStringList { "Meeting.ICS" } << "open-ics" << none << QVariant("Meeting.ICS");
    QTest::newRow("bare missing file") << QStringList { "Missing.ics" } << "focus" << none << none;
    // Exists and has the right ending, but is no file, so it does not count as one to open.
    QTest::newRow("bare folder") << QStringList { "folder.ics" } << "focus" << none << none;
}

void TestSingleInstance::parseArgs()
{
    QFETCH(QStringList, args);
    QFETCH(QString, cmd);
    QFETCH(QVariant, text);
    QFETCH(QVariant, path);

    // The first argument is the program itself, as in a real start, and must not be read as a
    // command.
    args.prepend(QStringLiteral("/usr/bin/orvessa-calendar"));
    const QJsonObject command = commandOf(args);
    QCOMPARE(command.value("cmd").toString(), cmd);
    // value() gives an empty string for a missing field, so presence has to be compared separately
    // from content.
    QCOMPARE(command.contains("text"), text.isValid());
    QCOMPARE(command.value("text").toString(), text.toString());
    QCOMPARE(command.contains("path"), path.isValid());
    QCOMPARE(command.value("path").toString(), path.toString());
    // Catches fields nobody asked for. With both text and path the object holds 1 + 1 + 1 = 3
    // entries.
    QCOMPARE(command.size(), 1 + int(text.isValid()) + int(path.isValid()));
}

void TestSingleInstance::lineIsCompactWithLineFeed()
{
    QCOMPARE(SingleInstance::parseArgsToCommand({ "prog" }), QByteArray("{\"cmd\":\"focus\"}\n"));
    // A line feed inside the text is escaped, so the command stays one line.
    QCOMPARE(SingleInstance::parseArgsToCommand({ "prog", "--quick-add", "a\nb c" }),
        QByteArray("{\"cmd\":\"quick-add\",\"text\":\"a\\nb c\"}\n"));
}

void TestSingleInstance::socketNameFollowsInstance()
{
    const QString home = QFileInfo(QDir::homePath()).fileName();
    // An empty variable counts as no instance name, so no dash is appended.
    qputenv("CALENDAR_INSTANCE", "");
    QCOMPARE(SingleInstance::socketName(), "orvessa-calendar-" + home);
    qputenv("CALENDAR_INSTANCE", "dev");
    QCOMPARE(SingleInstance::socketName(), "orvessa-calendar-" + home + "-dev");
}

// Rows without a line feed, with unused fields or with an unknown command are included:
// dispatchCommand() takes one command, whether or not its line feed is still attached.
void TestSingleInstance::dispatch_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("argument");

    QTest::newRow("focus") << QByteArray("{\"cmd\":\"focus\"}\n") << "focus"
                           << "";
    QTest::newRow("show today") << QByteArray("{\"cmd\":\"show-today\"}") << "today"
                                << "";
    QTest::newRow("new event, unused path")
        << QByteArray("{\"path\":\"x.ics\",\"cmd\":\"new-event\"}\n") << "new"
        << "";
    QTest::newRow("quick add") << QByteArray("{\"cmd\":\"quick-add\",\"text\":\"lunch\"}\n")
                               << "quick"
                               << "lunch";
    QTest::newRow("quick add without text") << QByteArray("{\"cmd\":\"quick-add\"}\n") << "quick"
                                            << "";
    QTest::newRow("open ics") << QByteArray("{\"cmd\":\"open-ics\",\"path\":\"/tmp/a b.ics\"}\n")
                              << "ics"
                              << "/tmp/a b.ics";
    // A command that is unknown, of the wrong type or missing still brings the window forward, so
    // a start by the user has a visible effect.
    QTest::newRow("unknown cmd") << QByteArray("{\"cmd\":\"explode\"}\n") << "focus"
                                 << "";
    QTest::newRow("cmd not a string") << QByteArray("{\"cmd\":7}\n") << "focus"
                                      << "";
    QTest::newRow("no cmd") << QByteArray("{}\n") << "focus"
                            << "";
}

void TestSingleInstance::dispatch()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, signal);
    QFETCH(QString, argument);

    // This object neither listens nor connects; the line goes straight to dispatchCommand().
    SingleInstance channel;
    QSignalSpy focus(&channel, &SingleInstance::focusRequested);
    QSignalSpy today(&channel, &SingleInstance::showTodayRequested);
    QSignalSpy newEvent(&channel, &SingleInstance::newEventRequested);
    QSignalSpy quick(&channel, &SingleInstance::quickAddRequested);
    QSignalSpy ics(&channel, &SingleInstance::openIcsRequested);

    channel.dispatchCommand(line);

    // The comparison turns into 1 for the expected signal and 0 for the other four, so a second
    // signal for the same line fails the row.
    QCOMPARE(focus.size(), int(signal == "focus"));
    QCOMPARE(today.size(), int(signal == "today"));
    QCOMPARE(newEvent.size(), int(signal == "new"));
    QCOMPARE(quick.size(), int(signal == "quick"));
    QCOMPARE(ics.size(), int(signal == "ics"));
    if (signal == "quick")
        QCOMPARE(quick.first().first().toString(), argument);
    if (signal == "ics")
        QCOMPARE(ics.first().first().toString(), argument);
}

// The last two rows are valid JSON but no objects, so they are treated like text that cannot be
// parsed.
void TestSingleInstance::badLineLogsAndFocuses_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("empty line") << QByteArray("\n");
    QTest::newRow("garbled") << QByteArray("{\"cmd\":\"quick-add\",\"te\n");
    QTest::newRow("array") << QByteArray("[\"show-today\"]\n");
    QTest::newRow("string") << QByteArray("\"show-today\"\n");
}

void TestSingleInstance::badLineLogsAndFocuses()
{
    QFETCH(QByteArray, line);
    SingleInstance channel;
    QSignalSpy focus(&channel, &SingleInstance::focusRequested);
    QSignalSpy today(&channel, &SingleInstance::showTodayRequested);
    // The \S at the end demands that something follows the prefix, so the log line has to say what
    // was wrong.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("^\\[SingleInstance\\] bad command: \\S"));
    channel.dispatchCommand(line);
    QCOMPARE(focus.size(), 1);
    // The array and the string both contain "show-today"; it must not be taken as a command
    // outside an object.
    QCOMPARE(today.size(), 0);
}

void TestSingleInstance::routesToRunningInstance()
{
    SingleInstance running;
    QSignalSpy quick(&running, &SingleInstance::quickAddRequested);
    // False means that nobody was there to take the command; from here on this object listens
    // itself.
    QVERIFY(!running.tryRouteToExisting({ "prog" }));

    SingleInstance later;
    // True means that the command was handed over, upon which a real second start would end.
    QVERIFY(later.tryRouteToExisting({ "prog", "--quick-add", "Dentist tomorrow at 3pm" }));
    // Sender and receiver share one thread, so the line is read only when the event loop runs,
    // which QTRY_COMPARE sees to.
    QTRY_COMPARE(quick.size(), 1);
    QCOMPARE(quick.first().first().toString(), QString("Dentist tomorrow at 3pm"));

    // A process of another instance name finds nobody and becomes its own running instance.
    qputenv("CALENDAR_INSTANCE", qgetenv("CALENDAR_INSTANCE") + "-other");
    SingleInstance other;
    QVERIFY(!other.tryRouteToExisting({ "prog" }));
}

void TestSingleInstance::splitAndJoinedLines()
{
    SingleInstance running;
    QVERIFY(!running.tryRouteToExisting({ "prog" }));
    QSignalSpy today(&running, &SingleInstance::showTodayRequested);
    QSignalSpy quick(&running, &SingleInstance::quickAddRequested);
    QSignalSpy ics(&running, &SingleInstance::openIcsRequested);

    QLocalSocket client;
    // A plain socket instead of tryRouteToExisting(), so the test decides where the writes are
    // cut.
    client.connectToServer(SingleInstance::socketPath());
    QVERIFY(client.waitForConnected(2000));

    // Two lines in one write arrive as two dispatches in order.
    client.write("{\"cmd\":\"show-today\"}\n{\"cmd\":\"quick-add\",\"text\":\"a\"}\n");
    QVERIFY(client.waitForBytesWritten(2000));
    QTRY_COMPARE(quick.size(), 1);
    // No waiting here: the lines are handled in order, so once the second has arrived the first
    // must be there.
    QCOMPARE(today.size(), 1);

    // A line in two pieces is dispatched once, after its line feed.
    client.write("{\"cmd\":\"open-ics\",");
    QVERIFY(client.waitForBytesWritten(2000));
    // Runs the event loop, so that a dispatch before the line feed would have time to show.
    QTest::qWait(100);
    QCOMPARE(ics.size(), 0);
    // Completes the object begun above. The receiver has to join both pieces, because neither is
    // valid JSON alone.
    client.write("\"path\":\"b.ics\"}\n");
    QVERIFY(client.waitForBytesWritten(2000));
    QTRY_COMPARE(ics.size(), 1);
    QCOMPARE(ics.first().first().toString(), QString("b.ics"));

    // A piece without line feed is dropped when its sender goes away.
    client.write("{\"cmd\":\"new-event\"}");
    QVERIFY(client.waitForBytesWritten(2000));
    client.disconnectFromServer();
    // Early enough although the data is already written: the receiver reads it when qWait() runs
    // the event loop.
    QSignalSpy newEvent(&running, &SingleInstance::newEventRequested);
    QTest::qWait(100);
    QCOMPARE(newEvent.size(), 0);
}

void TestSingleInstance::serverIsPrivateToUser()
{
    SingleInstance running;
    QVERIFY(!running.tryRouteToExisting({ "prog" }));
    // A false result from tryRouteToExisting() alone does not prove that the socket is open, since
    // a refused folder gives false as well.
    QVERIFY(running.hasChannel());
    const QString path = SingleInstance::socketPath();
    QVERIFY(QFileInfo(path).exists());
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    QVERIFY(permissions & QFileDevice::WriteOwner);
    // Masks out the bits of the owner; whatever is left would let a group member or another user
    // reach the socket.
    QCOMPARE(permissions
            & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
        QFileDevice::Permissions());
}

// The leftover file blocks a new bind on the same path, so the first start has to recognise that
// nobody answers and replace it. The second start proves that the new socket can be reached.
void TestSingleInstance::staleSocketIsReplaced()
{
    const QString path = SingleInstance::socketPath();
    QVERIFY(leaveStaleSocket(path));

    SingleInstance first;
    QVERIFY(!first.tryRouteToExisting({ "prog" }));
    QSignalSpy focus(&first, &SingleInstance::focusRequested);

    SingleInstance second;
    QVERIFY(second.tryRouteToExisting({ "prog" }));
    QTRY_COMPARE(focus.size(), 1);
}

// A listener that takes no connection (hung, stopped) and whose queue is
// full: a start gives up on it after its 800 ms instead of waiting for ever.
void TestSingleInstance::fullQueueIsNotWaitedFor()
{
    const QString path = SingleInstance::socketPath();
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    QVERIFY(size_t(name.size()) < sizeof(address.sun_path));
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const auto* socketAddress = reinterpret_cast<const sockaddr*>(&address);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Does not block, so filling the queue cannot hang the test itself.
    const int waiting = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    // Set up before the checks that follow, because a failing QVERIFY leaves the function at once.
    // The captures are copies, and the leading colons are needed because the guard is itself
    // called close.
    const auto close = qScopeGuard([=] {
        ::close(waiting);
        ::close(listener);
        ::unlink(name.constData());
    });
    QVERIFY(::bind(listener, socketAddress, sizeof(address)) == 0);
    // With a backlog of 0 the kernel still queues one connection, and the next one has to wait.
    QVERIFY(::listen(listener, 0) == 0);
    // One start already waits in the queue, which then holds no more.
    QVERIFY(::connect(waiting, socketAddress, sizeof(address)) == 0);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(!SingleInstance::isServing());
    // Well above the 800 ms, so a slow machine passes, but far below a connect that never returns.
    QVERIFY(clock.elapsed() < 3000);
}

// Built here and not asked from SingleInstance, so a change of the name is noticed. It contains
// the effective user id, which gives each user a folder of their own.
QString TestSingleInstance::fallbackFolder() const
{
    return m_tmp->filePath(QStringLiteral("orvessa-calendar-runtime-%1").arg(::geteuid()));
}

// Covers both places in order: the runtime folder if it is closed to others, otherwise the
// fallback, otherwise none at all.
void TestSingleInstance::privateFolder_data()
{
    QTest::addColumn<int>("runtimeMode"); // -1: XDG_RUNTIME_DIR unset
    QTest::addColumn<QString>("fallback"); // what stands at the fallback name beforehand
    QTest::addColumn<QString>("expected"); // "runtime", "fallback" or "" (refused)

    QTest::newRow("the user's runtime folder") << 0700 << QString() << "runtime";
    // 0755 lets other users list and enter the folder, which is enough to pass it over although
    // they cannot write to it.
    QTest::newRow("runtime folder open to others") << 0755 << QString() << "fallback";
    QTest::newRow("no runtime folder") << -1 << QString() << "fallback";
    // A folder that belongs to the user is repaired and not refused: its mode goes from 0777 to
    // 0700.
    QTest::newRow("own fallback left open") << -1 << "open folder"
                                            << "fallback";
    // Refused although the link points to a folder of the same user, since the name itself has to
    // be the folder.
    QTest::newRow("fallback is a link") << -1 << "link"
                                        << "";
    QTest::newRow("fallback is a file") << -1 << "file"
                                        << "";
    QTest::newRow("fallback of another user") << -1 << "foreign folder"
                                              << "";
}

void TestSingleInstance::privateFolder()
{
    QFETCH(int, runtimeMode);
    QFETCH(QString, fallback);
    QFETCH(QString, expected);
    const QString runtime = m_tmp->filePath(QStringLiteral("runtime"));
    if (runtimeMode >= 0) {
        QVERIFY(QDir().mkdir(runtime));
        // Sets the exact mode, whatever the umask of the test run left after mkdir().
        QVERIFY(::chmod(QFile::encodeName(runtime).constData(), mode_t(runtimeMode)) == 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    const QByteArray folder = QFile::encodeName(fallbackFolder());
    if (fallback == "open folder" || fallback == "foreign folder") {
        QVERIFY(::mkdir(folder.constData(), 0777) == 0);
        // mkdir() applies the umask, which with the common 022 would turn 0777 into 0755; chmod()
        // does not.
        QVERIFY(::chmod(folder.constData(), 0777) == 0);
    }
    if (fallback == "foreign folder") {
        if (::geteuid() != 0)
            QSKIP("needs root to give a folder to another user");
        // Only root may give a file away, hence the skip above.
        QVERIFY(::chown(folder.constData(), kNobody, kNobody) == 0);
    }
    if (fallback == "link") {
        QVERIFY(QDir().mkdir(m_tmp->filePath("elsewhere")));
        QVERIFY(QFile::link(m_tmp->filePath("elsewhere"), fallbackFolder()));
    }
    if (fallback == "file") {
        QFile file(fallbackFolder());
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    const QString result = SingleInstance::privateFolder();
    if (expected == "runtime") {
        QCOMPARE(result, runtime);
    } else if (expected == "fallback") {
        QCOMPARE(result, fallbackFolder());
        // Also holds for the folder that started as 0777, so it must have been closed and not just
        // accepted.
        QCOMPARE(modeOf(result), mode_t(0700));
        QCOMPARE(SingleInstance::socketPath(), result + '/' + SingleInstance::socketName());
    } else {
        QCOMPARE(result, QString());
        // Without a private folder there is no socket path either, so a caller cannot fall back to
        // an open place by accident.
        QCOMPARE(SingleInstance::socketPath(), QString());
    }
}

// Another user owns the fallback folder: this process runs as the only
// instance, without a channel, and says so.
void TestSingleInstance::refusedFolderRunsAlone()
{
    if (::geteuid() != 0)
        QSKIP("needs root to give a folder to another user");
    const QByteArray folder = QFile::encodeName(fallbackFolder());
    // Already 0700, so the owner alone is the reason for the refusal.
    QVERIFY(::mkdir(folder.constData(), 0700) == 0);
    QVERIFY(::chown(folder.constData(), kNobody, kNobody) == 0);

    SingleInstance channel;
    // Registered before the call that logs it. The name ends in 0 because the test runs as root at
    // this point.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression("^\\[SingleInstance\\] .*orvessa-calendar-runtime-0 belongs to another "
                           "user or cannot be made private; running without the single-instance "
                           "channel$"));
    QVERIFY(!channel.tryRouteToExisting({ "prog", "--quick-add", "lunch" }));
    QVERIFY(!channel.hasChannel());
    // QDir::System makes the list include sockets, which would otherwise be left out, so an empty
    // list proves that nothing was created in the foreign folder.
    QCOMPARE(
        QDir(fallbackFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
        QStringList());
}

// An instance of the previous version listens under the bare name in the
// temporary folder: a new start hands its command over there.
void TestSingleInstance::previousVersionReachedOnce()
{
    QLocalServer previous;
    // Qt places a server with a bare name in the temporary folder, here the one from TMPDIR; the
    // next check confirms it.
    QVERIFY(previous.listen(SingleInstance::socketName()));
    QVERIFY(QFileInfo(m_tmp->filePath(SingleInstance::socketName())).exists());

    SingleInstance later;
    // Succeeds without an answer from the other side, which reads the line only after this call
    // has returned.
    QVERIFY(later.tryRouteToExisting({ "prog", "--show-today" }));
    QVERIFY(previous.waitForNewConnection(2000));
    QLocalSocket* connection = previous.nextPendingConnection();
    // The connection may be accepted before its data has arrived, so wait for the complete line.
    QTRY_VERIFY(connection->canReadLine());
    QCOMPARE(connection->readLine(), QByteArray("{\"cmd\":\"show-today\"}\n"));
    // Nothing of the new version was left listening.
    QVERIFY(!later.hasChannel());
}

// Each row names what the other user holds, whether the start can still open its own channel, and
// how the warning ends.
void TestSingleInstance::squatterNeverGetsTheCommand_data()
{
    QTest::addColumn<QString>("squatted");
    QTest::addColumn<bool>("channel"); // whether the victim still gets its own channel
    QTest::addColumn<QString>("log");
    QTest::newRow("the previous version's name")
        << "old name" << true << ": it belongs to another user$";
    // The folder itself is what the channel needs, so here the start has to do without one.
    QTest::newRow("the fallback folder")
        << "folder" << false
        << " belongs to another user or cannot be made private; running without the "
           "single-instance channel$";
    // The socket file is made to look like the user's own; its listener is not.
    QTest::newRow("a file of ours served by another user")
        << "disguised old name" << true << ": it is served by another user$";
}

// Another, unprivileged user takes a name first: the name is refused and the
// command (a quick-add text) never reaches that user.
void TestSingleInstance::squatterNeverGetsTheCommand()
{
    QFETCH(QString, squatted);
    QFETCH(bool, channel);
    QFETCH(QString, log);
    if (!canSwitchUsers())
        QSKIP("cannot run a program as another user here (needs root and setpriv)");
    const QString runtime = m_tmp->filePath(QStringLiteral("runtime"));
    // In the two rows about the old name the runtime folder gives the victim a place for its own
    // channel. In the folder row the variable stays unset, so the fallback folder is the one that
    // counts.
    if (squatted != "folder") {
        QVERIFY(QDir().mkdir(runtime));
        QVERIFY(::chmod(QFile::encodeName(runtime).constData(), 0700) == 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    const QString path = squatted == "folder"
        ? fallbackFolder() + '/' + SingleInstance::socketName()
        : m_tmp->filePath(SingleInstance::socketName());

    QProcess squatter;
    squatter.start(QStringLiteral("setpriv"),
        { "--reuid=65534", "--regid=65534", "--clear-groups", "/usr/bin/python3", "-c", kSquatter,
            path, squatted == "folder" ? "1" : "0" });
    // The script loops for ever, so it has to be killed however the test ends, including by a
    // failed check.
    const auto stop = qScopeGuard([&squatter] {
        squatter.kill();
        squatter.waitForFinished();
    });
    // Waits until the script has bound and listens. Starting the victim earlier would find the
    // name free and test nothing.
    while (!squatter.canReadLine() && squatter.waitForReadyRead(10000)) { }
    QCOMPARE(squatter.readLine(), QByteArray("ready\n"));
    // Changes the owner of the socket file, not of the process behind it. Looking at the file is
    // therefore not enough; the user who runs the listener has to be asked for as well.
    if (squatted == "disguised old name")
        QVERIFY(::lchown(QFile::encodeName(path).constData(), ::geteuid(), ::getegid()) == 0);

    SingleInstance victim;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[SingleInstance\\] .*" + log));
    // False, although something listens on the name: the victim goes on as the running instance
    // and keeps the text to itself.
    QVERIFY(!victim.tryRouteToExisting({ "prog", "--quick-add", "Dentist at 3pm" }));
    QCOMPARE(victim.hasChannel(), channel);
    // Gives the script time to accept, read and print, so that a leaked command would be in its
    // output by now.
    QTest::qWait(500);
    QVERIFY(!squatter.readAllStandardOutput().contains("received"));
}

// Runs without a display, yet with the event loop that the sockets and processes need.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
