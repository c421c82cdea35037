#pragma once

// What a desktop gives every program the start-up benchmarks start: a
// runtime folder in memory, a session bus (one of the benchmark's own when
// none is given) and an X server (Xvfb, started here when no display is given).
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class DesktopSession
{
public:
    // False when the bus or the X server could not start.
    bool start()
    {
        if (m_runtime.isValid() && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            QFile::setPermissions(
                m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        }
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
            const QByteArray address
                = firstLine(m_bus, "dbus-daemon", { "--session", "--nofork", "--print-address=1" });
            if (address.isEmpty())
                return false;
            qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        }
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            const QByteArray number = firstLine(m_xvfb, "Xvfb",
                { "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp" });
            if (number.isEmpty())
                return false;
            qputenv("DISPLAY", ":" + number);
        }
        return true;
    }

    ~DesktopSession()
    {
        for (QProcess* process : { &m_xvfb, &m_bus }) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }

private:
    static QByteArray firstLine(QProcess& process, const QString& program, const QStringList& args)
    {
        process.start(program, args);
        QByteArray line;
        while (!line.contains('\n') && process.waitForReadyRead(10000))
            line += process.readAllStandardOutput();
        return line.trimmed();
    }

    QTemporaryDir m_runtime { QStringLiteral("/dev/shm/bench-runtime-XXXXXX") };
    QProcess m_bus;
    QProcess m_xvfb;
};
