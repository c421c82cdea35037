#pragma once

// A private session bus for one test process and, on it, python3-dbusmock's
// notification daemon, which records every call and emits signals on request.
// The bus is the test's own, so tests running in parallel never compete for
// the notification service's name. start() must run before anything in the
// process touches the session bus. The bus can also start the daemon on
// demand, as a desktop does, once installActivatableDaemon() put its
// service file in the bus's service folder.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

class NotificationDaemonMock
{
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

    ~NotificationDaemonMock()
    {
        stopDaemon();
        if (m_bus.state() != QProcess::NotRunning) {
            m_bus.kill();
            m_bus.waitForFinished(5000);
        }
    }

    // Starts the private bus and points this process's session bus at it.
    bool startBus()
    {
        if (!m_dir.isValid())
            return false;
        const QString config = m_dir.filePath("bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // Only services whose file a test puts in the service folder start on demand.
        if (!QDir().mkpath(serviceDir()))
            return false;
        file.write(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:dir="
            + QFile::encodeName(m_dir.path()) + "</listen><servicedir>"
            + QFile::encodeName(serviceDir())
            + "</servicedir><policy context=\"default\"><allow send_destination=\"*\"/>"
              "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n");
        file.close();
        m_bus.start("dbus-daemon", { "--config-file=" + config, "--nofork", "--print-address=1" });
        if (!m_bus.waitForStarted(10000))
            return false;
        QByteArray address;
        while (!address.contains('\n') && m_bus.waitForReadyRead(10000))
            address += m_bus.readAllStandardOutput();
        address = address.trimmed();
        if (address.isEmpty())
            return false;
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        m_address = QString::fromUtf8(address);
        return QDBusConnection::sessionBus().isConnected();
    }

    QString busAddress() const { return m_address; }

    // The bus's service folder: XDG_DATA_HOME/dbus-1/services, as on a desktop.
    QString serviceDir() const
    {
        const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME", m_dir.filePath("data"));
        return dataHome + QStringLiteral("/dbus-1/services");
    }

    // Lets the bus start the notification daemon for the first call to its name.
    bool installActivatableDaemon()
    {
        QFile file(serviceDir() + QStringLiteral("/org.freedesktop.Notifications.service"));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // The bus tells what it started its own address in DBUS_STARTER_ADDRESS.
        file.write("[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/bin/sh -c "
                   "'DBUS_SESSION_BUS_ADDRESS=\"$DBUS_STARTER_ADDRESS\" exec /usr/bin/python3 "
                   "-m dbusmock --template notification_daemon'\n");
        file.close();
        return reloadBusConfig();
    }

    // Removes the service file and ends a daemon the bus started.
    void removeActivatableDaemon()
    {
        QFile::remove(serviceDir() + QStringLiteral("/org.freedesktop.Notifications.service"));
        reloadBusConfig();
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        const QDBusReply<uint> pid = bus->servicePid(kService);
        if (pid.isValid() && m_daemon.processId() != qint64(pid.value()))
            ::kill(pid_t(pid.value()), SIGTERM);
        for (int i = 0; i < 300 && bus->isServiceRegistered(kService).value(); ++i)
            QTest::qWait(50);
    }

    bool isDaemonRunning() const
    {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value();
    }

    // (Re)starts the notification daemon and waits until it owns its name; a
    // fresh daemon numbers its notifications from 1. Its capabilities are
    // dbusmock's (body markup among them) unless given, blank-separated.
    bool startDaemon(const QString& capabilities = QString())
    {
        stopDaemon();
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        for (int i = 0; i < 300 && bus->isServiceRegistered(kService).value(); ++i)
            QTest::qWait(50);
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments { "-m", "dbusmock", "--template", "notification_daemon" };
        if (!capabilities.isNull())
            arguments << "-p" << QStringLiteral("{\"capabilities\": \"%1\"}").arg(capabilities);
        m_daemon.start("/usr/bin/python3", arguments);
        if (!m_daemon.waitForStarted(10000))
            return false;
        for (int i = 0; i < 300 && !bus->isServiceRegistered(kService).value(); ++i)
            QTest::qWait(50);
        return bus->isServiceRegistered(kService).value();
    }

    void stopDaemon()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
    }

    // The arguments of every recorded call of method, oldest first. Nested
    // containers stay QDBusArgument; a{sv} comes back as QVariantMap.
    QList<QVariantList> calls(const QString& method) const
    {
        const QDBusMessage reply = mockCall("GetMethodCalls", { method });
        QList<QVariantList> result;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return result;
        const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            list.beginStructure();
            quint64 timestamp = 0;
            list >> timestamp;
            QVariantList arguments;
            list.beginArray();
            while (!list.atEnd()) {
                QDBusVariant value;
                list >> value;
                arguments << unpack(value.variant());
            }
            list.endArray();
            list.endStructure();
            result << arguments;
        }
        list.endArray();
        return result;
    }

    // Emits a signal of the notification interface from the daemon.
    bool emitSignal(const QString& name, const QString& signature, const QVariantList& arguments)
    {
        return mockCall("EmitSignal", { kService, name, signature, arguments }).type()
            == QDBusMessage::ReplyMessage;
    }

private:
    static bool reloadBusConfig()
    {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
                QStringLiteral("ReloadConfig")),
            QDBus::Block, 10000);
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    static QVariant unpack(const QVariant& value)
    {
        if (value.userType() != qMetaTypeId<QDBusArgument>())
            return value;
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == QLatin1String("a{sv}"))
            return qdbus_cast<QVariantMap>(argument);
        if (argument.currentSignature() == QLatin1String("as"))
            return qdbus_cast<QStringList>(argument);
        return value;
    }

    QDBusMessage mockCall(const QString& method, const QVariantList& arguments) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kService, kPath, QStringLiteral("org.freedesktop.DBus.Mock"), method);
        call.setArguments(arguments);
        return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
    }

    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_daemon;
    QString m_address;
};
