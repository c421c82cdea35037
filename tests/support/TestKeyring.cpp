/*
 * Gives a test its own D-Bus session bus with a gnome-keyring on it, apart from the user's.
 * start() brings up the bus first, since the keyring needs its address, and points
 * DBUS_SESSION_BUS_ADDRESS of this process at it. The destructor goes the other way: keyring, bus,
 * then the earlier address. When a step of start() fails, the reason is kept in m_error.
 */
#include "support/TestKeyring.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {

const QString kSecretsService = QStringLiteral("org.freedesktop.secrets");
constexpr int kStartTimeoutMs = 10000;

// A session bus of our own: listens only in the temporary folder and has no
// service directories, so nothing gets activated behind the test's back.
const char* kBusConfig
    = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Asks politely first and kills after 3 seconds; does nothing for a process that never ran, so it
// can follow a start that failed halfway.
void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

} // namespace

TestKeyring::~TestKeyring()
{
    stop(m_keyring);
    stop(m_bus);
    // Touched only if startBus() got as far as changing it. A variable that was unset before is
    // removed again, not left behind empty.
    if (m_addressSet) {
        if (m_hadPreviousAddress)
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_previousAddress);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

bool TestKeyring::start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // The keyring is not tried when the bus failed, so m_error keeps the first reason.
    return startBus() && startKeyring();
}

bool TestKeyring::startBus()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon is not installed");
        return false;
    }
    QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    config.write(QString::fromLatin1(kBusConfig).arg(m_dir.path()).toUtf8());
    config.close();

    // --nofork keeps the daemon as our direct child, so stopping m_bus stops the bus itself.
    // --print-address=1 writes the address to standard output, where the loop below waits for it.
    m_bus.start(daemon,
        { QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
            QStringLiteral("--print-address=1") });
    QDeadlineTimer deadline(kStartTimeoutMs);
    // Waits for a whole line, as a part of the address would be useless. Also ends when the daemon
    // quits or after 10 seconds; the line read is then normally empty, which is reported as a
    // failure.
    while (!m_bus.canReadLine() && m_bus.state() != QProcess::NotRunning && !deadline.hasExpired())
        m_bus.waitForReadyRead(100);
    m_address = m_bus.readLine().trimmed();
    if (m_address.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon did not start: ")
            + QString::fromLocal8Bit(m_bus.readAllStandardError());
        return false;
    }
    // Asked separately because qgetenv gives an empty array both for an unset and for an empty
    // variable.
    m_hadPreviousAddress = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    m_previousAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Qt opens its shared session bus connection on first use and then keeps it, so start() has to
    // run before the test touches QDBusConnection::sessionBus().
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);
    m_addressSet = true;
    return true;
}

bool TestKeyring::startKeyring()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (daemon.isEmpty()) {
        m_error = QStringLiteral("gnome-keyring-daemon is not installed");
        return false;
    }
    QDir root(m_dir.path());
    for (const char* folder : { "data", "run", "home" })
        root.mkpath(QString::fromLatin1(folder));
    // XDG_RUNTIME_DIR is expected to be open to its owner alone, hence mode 0700.
    QFile::setPermissions(root.filePath(QStringLiteral("run")),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Data, runtime and home folders all point into the temporary folder, so the daemon neither
    // finds nor changes the user's own keyrings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(m_address));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    m_keyring.setProcessEnvironment(environment);
    m_keyring.setProcessChannelMode(QProcess::MergedChannels);
    // --unlock reads the password of the new login keyring from stdin.
    m_keyring.start(daemon,
        { QStringLiteral("--foreground"), QStringLiteral("--unlock"),
            QStringLiteral("--components=secrets") });
    if (!m_keyring.waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("gnome-keyring-daemon did not start: ") + m_keyring.errorString();
        return false;
    }
    // Closing the channel marks the end of the password, so no newline is sent; one would count as
    // part of it.
    m_keyring.write("test-keyring-password");
    m_keyring.waitForBytesWritten(kStartTimeoutMs);
    m_keyring.closeWriteChannel();

    // A started process is not yet a usable one: the secrets service counts as up once its name is
    // registered on the bus. The probe uses a named connection of its own, leaving the shared
    // session bus connection unopened.
    bool registered = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(
            QString::fromUtf8(m_address), QStringLiteral("test-keyring-probe"));
        QDeadlineTimer deadline(kStartTimeoutMs);
        // The connection is checked first because interface() gives null on a closed one. A daemon
        // that ends early stops the wait before the 10 seconds are over.
        while (
            bus.isConnected() && !deadline.hasExpired() && m_keyring.state() == QProcess::Running) {
            if (bus.interface()->isServiceRegistered(kSecretsService)) {
                registered = true;
                break;
            }
            QThread::msleep(50);
        }
    }
    // Closed by name after the block, when the handle to it is gone.
    QDBusConnection::disconnectFromBus(QStringLiteral("test-keyring-probe"));
    if (!registered) {
        m_error = QStringLiteral("gnome-keyring did not come up on the test bus: ")
            + QString::fromLocal8Bit(m_keyring.readAll());
        return false;
    }
    return true;
}

// The bus and the changed address stay, so a test can see what happens when the secrets service
// vanishes from a bus that still runs.
void TestKeyring::stopKeyring()
{
    stop(m_keyring);
}
