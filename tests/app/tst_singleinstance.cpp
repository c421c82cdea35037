#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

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
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    if (size_t(bytes.size()) >= sizeof(address.sun_path)) {
        ::close(fd);
        return false;
    }
    memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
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

private:
    QTemporaryDir m_workDir;
    int m_instanceCounter = 0;
};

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
    // A socket name of our own per test function, apart from any other process on the machine.
    qputenv("CALENDAR_INSTANCE",
        QByteArray("tst-si-") + QByteArray::number(QCoreApplication::applicationPid()) + '-'
            + QByteArray::number(++m_instanceCounter));
}

void TestSingleInstance::parseArgs_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<QVariant>("text"); // invalid: no "text" field
    QTest::addColumn<QVariant>("path"); // invalid: no "path" field

    const QVariant none;
    QTest::newRow("no arguments") << QStringList {} << "focus" << none << none;
    QTest::newRow("background only") << QStringList { "--background" } << "focus" << none << none;
    QTest::newRow("show today") << QStringList { "--show-today" } << "show-today" << none << none;
    QTest::newRow("new event") << QStringList { "--background", "--new-event" } << "new-event"
                               << none << none;
    QTest::newRow("quick add text with spaces")
        << QStringList { "--quick-add", "Dentist tomorrow at 3pm" } << "quick-add"
        << QVariant("Dentist tomorrow at 3pm") << none;
    QTest::newRow("quick add consumes an option")
        << QStringList { "--quick-add", "--show-today" } << "quick-add" << QVariant("--show-today")
        << none;
    QTest::newRow("quick add equals")
        << QStringList { "--quick-add=lunch 1pm" } << "quick-add" << QVariant("lunch 1pm") << none;
    QTest::newRow("quick add equals empty")
        << QStringList { "--quick-add=" } << "quick-add" << QVariant("") << none;
    QTest::newRow("quick add last") << QStringList { "--quick-add" } << "focus" << none << none;
    QTest::newRow("quick add wrong case")
        << QStringList { "--Quick-Add=x" } << "focus" << none << none;
    QTest::newRow("ics option, any path") << QStringList { "--ics", "/no/such/file.ics" }
                                          << "open-ics" << none << QVariant("/no/such/file.ics");
    QTest::newRow("ics last") << QStringList { "--ics" } << "focus" << none << none;
    QTest::newRow("later option wins, path kept") << QStringList { "--ics", "/tmp/a.ics",
        "--show-today" } << "show-today" << none << QVariant("/tmp/a.ics");
    QTest::newRow("text kept after cmd changes") << QStringList { "--quick-add", "x", "--ics",
        "y.ics" } << "open-ics" << QVariant("x") << QVariant("y.ics");
    QTest::newRow("bare existing file, upper-case ending")
        << QStringList { "Meeting.ICS" } << "open-ics" << none << QVariant("Meeting.ICS");
    QTest::newRow("bare missing file") << QStringList { "Missing.ics" } << "focus" << none << none;
    QTest::newRow("bare folder") << QStringList { "folder.ics" } << "focus" << none << none;
}

void TestSingleInstance::parseArgs()
{
    QFETCH(QStringList, args);
    QFETCH(QString, cmd);
    QFETCH(QVariant, text);
    QFETCH(QVariant, path);

    args.prepend(QStringLiteral("/usr/bin/orvessa-calendar"));
    const QJsonObject command = commandOf(args);
    QCOMPARE(command.value("cmd").toString(), cmd);
    QCOMPARE(command.contains("text"), text.isValid());
    QCOMPARE(command.value("text").toString(), text.toString());
    QCOMPARE(command.contains("path"), path.isValid());
    QCOMPARE(command.value("path").toString(), path.toString());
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
    qputenv("CALENDAR_INSTANCE", "");
    QCOMPARE(SingleInstance::socketName(), "orvessa-calendar-" + home);
    qputenv("CALENDAR_INSTANCE", "dev");
    QCOMPARE(SingleInstance::socketName(), "orvessa-calendar-" + home + "-dev");
}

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

    SingleInstance channel;
    QSignalSpy focus(&channel, &SingleInstance::focusRequested);
    QSignalSpy today(&channel, &SingleInstance::showTodayRequested);
    QSignalSpy newEvent(&channel, &SingleInstance::newEventRequested);
    QSignalSpy quick(&channel, &SingleInstance::quickAddRequested);
    QSignalSpy ics(&channel, &SingleInstance::openIcsRequested);

    channel.dispatchCommand(line);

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
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("^\\[SingleInstance\\] bad command: \\S"));
    channel.dispatchCommand(line);
    QCOMPARE(focus.size(), 1);
    QCOMPARE(today.size(), 0);
}

void TestSingleInstance::routesToRunningInstance()
{
    SingleInstance running;
    QSignalSpy quick(&running, &SingleInstance::quickAddRequested);
    QVERIFY(!running.tryRouteToExisting({ "prog" }));

    SingleInstance later;
    QVERIFY(later.tryRouteToExisting({ "prog", "--quick-add", "Dentist tomorrow at 3pm" }));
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
    client.connectToServer(SingleInstance::socketName());
    QVERIFY(client.waitForConnected(2000));

    // Two lines in one write arrive as two dispatches in order.
    client.write("{\"cmd\":\"show-today\"}\n{\"cmd\":\"quick-add\",\"text\":\"a\"}\n");
    QVERIFY(client.waitForBytesWritten(2000));
    QTRY_COMPARE(quick.size(), 1);
    QCOMPARE(today.size(), 1);

    // A line in two pieces is dispatched once, after its line feed.
    client.write("{\"cmd\":\"open-ics\",");
    QVERIFY(client.waitForBytesWritten(2000));
    QTest::qWait(100);
    QCOMPARE(ics.size(), 0);
    client.write("\"path\":\"b.ics\"}\n");
    QVERIFY(client.waitForBytesWritten(2000));
    QTRY_COMPARE(ics.size(), 1);
    QCOMPARE(ics.first().first().toString(), QString("b.ics"));

    // A piece without line feed is dropped when its sender goes away.
    client.write("{\"cmd\":\"new-event\"}");
    QVERIFY(client.waitForBytesWritten(2000));
    client.disconnectFromServer();
    QSignalSpy newEvent(&running, &SingleInstance::newEventRequested);
    QTest::qWait(100);
    QCOMPARE(newEvent.size(), 0);
}

void TestSingleInstance::serverIsPrivateToUser()
{
    SingleInstance running;
    QVERIFY(!running.tryRouteToExisting({ "prog" }));
    const QString path = QDir::tempPath() + '/' + SingleInstance::socketName();
    QVERIFY(QFileInfo(path).exists());
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    QVERIFY(permissions & QFileDevice::WriteOwner);
    QCOMPARE(permissions
            & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
        QFileDevice::Permissions());
}

void TestSingleInstance::staleSocketIsReplaced()
{
    const QString path = QDir::tempPath() + '/' + SingleInstance::socketName();
    QVERIFY(leaveStaleSocket(path));

    SingleInstance first;
    QVERIFY(!first.tryRouteToExisting({ "prog" }));
    QSignalSpy focus(&first, &SingleInstance::focusRequested);

    SingleInstance second;
    QVERIFY(second.tryRouteToExisting({ "prog" }));
    QTRY_COMPARE(focus.size(), 1);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
