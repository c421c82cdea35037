/*
 * Runs a throwaway D-Bus daemon out of a temporary folder and points this process at it through
 * DBUS_SESSION_BUS_ADDRESS. The folder holds the bus configuration, the socket and a services
 * directory, so start() has to succeed before the other calls can work. The portal then comes up
 * in one of two ways: as a direct child process, or launched by the bus from a service file.
 * Stopping has to cover both, because a portal launched by the bus is not a child of this process.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// A private session bus for one test executable, with the portal stand-in of
// portal_stub.py started and stopped on it, or made for the bus to start on
// demand. start() must run before anything
// in the process touches the session bus.
class PortalBus
{
public:
    ~PortalBus()
    {
        // The portal goes first, since asking it to quit and checking its name both need a running
        // bus.
        stopPortal();
        stopProcess(m_daemon);
    }

    bool start()
    {
        if (!m_folder.isValid())
            return false;
        const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // Both %1 take the folder path. The daemon picks the socket name inside it, so the address
        // is known only once it is printed.
        file.write(QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
            "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
            "<servicedir>%1/services</servicedir>"
            "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                       .arg(m_folder.path())
                       .toUtf8());
        file.close();
        if (!QDir(m_folder.path()).mkpath(QStringLiteral("services")))
            return false;

        // Without forking, the daemon stays the child that stopProcess() can end.
        m_daemon.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1") });
        if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000))
            return false;
        const QByteArray address = m_daemon.readLine().trimmed();
        if (address.isEmpty())
            return false;
        // Qt connects the shared session bus on first use and keeps that connection, so the
        // variable must be set before sessionBus() is called. Child processes started later
        // inherit it.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        return QDBusConnection::sessionBus().isConnected();
    }

    // Starts the stand-in reporting the given color-scheme value.
    bool startPortal(uint scheme)
    {
        m_portal.start(QStringLiteral("/usr/bin/python3"), { script(), QString::number(scheme) });
        if (!m_portal.waitForStarted() || !m_portal.waitForReadyRead(10000))
            return false;
        return m_portal.readLine().trimmed() == "ready" && isPortalRegistered();
    }

    // The bus starts the stand-in when a message asks for the portal.
    bool makePortalActivatable(uint scheme)
    {
        QFile file(serviceFile());
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // The scheme is fixed in the command line: 1 gives a line ending in "portal_stub.py 1".
        file.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=/usr/bin/python3 %2 %3\n")
                       .arg(kPortal, script(), QString::number(scheme))
                       .toUtf8());
        file.close();
        return reloadBusConfig();
    }

    void stopPortal()
    {
        // Does nothing when the portal was never started as a child.
        stopProcess(m_portal);
        // The service file goes before Quit is sent; otherwise a later message to the name could
        // start the portal again. A reload is needed only if there was a file.
        if (QFile::remove(serviceFile()))
            QVERIFY(reloadBusConfig());
        if (isPortalRegistered()) {
            QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(kPortal,
                QStringLiteral("/org/freedesktop/portal/desktop"), kControl,
                QStringLiteral("Quit")));
        }
        QTRY_VERIFY(!isPortalRegistered());
    }

    // The desktop switches its colour scheme.
    bool setScheme(uint scheme)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(kPortal,
            QStringLiteral("/org/freedesktop/portal/desktop"), kControl,
            QStringLiteral("SetColorScheme"));
        // Sent as an unsigned 32-bit argument, following the type of scheme.
        call << scheme;
        return QDBusConnection::sessionBus().call(call).type() == QDBusMessage::ReplyMessage;
    }

private:
    static inline const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString kControl = QStringLiteral("org.calendar.test.PortalStub");

    static QString script()
    {
        return qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
            + QStringLiteral("/theme/portal_stub.py");
    }

    QString serviceFile() const
    {
        return m_folder.filePath(QStringLiteral("services/%1.service").arg(kPortal));
    }

    static bool reloadBusConfig()
    {
        const QDBusMessage reload = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReloadConfig"));
        return QDBusConnection::sessionBus().call(reload).type() == QDBusMessage::ReplyMessage;
    }

    static bool isPortalRegistered()
    {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(kPortal);
    }

    static void stopProcess(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        // Five seconds to exit in order, then a forced kill.
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
        }
    }

    // Declared first, so destroyed last: the folder outlives both processes.
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QProcess m_portal;
};
