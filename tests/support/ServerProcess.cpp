/*
 * Starts a server program on a free port and holds the caller until that port takes connections.
 * Each attempt picks a new port, puts it into the arguments and probes it while gathering the
 * program's output; stop() ends the process between attempts and when the object goes.
 */
#include "support/ServerProcess.h"

#include "support/LocalHttpServer.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>

namespace {

constexpr int kAttempts = 3;
constexpr int kStartMs = 20000;

} // namespace

ServerProcess::~ServerProcess()
{
    stop();
}

bool ServerProcess::start(const QString& program, const QStringList& arguments)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        m_port = LocalHttpServer::unusedPort();
        QStringList withPort;
        for (const QString& argument : arguments)
            withPort.append(
                QString(argument).replace(QLatin1String("{port}"), QString::number(m_port)));
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, withPort);
        // A program that cannot be started at all would not do better on another port, so there is
        // no retry.
        if (!m_process.waitForStarted())
            return false;
        if (waitUntilListening())
            return true;
        stop();
    }
    return false;
}

void ServerProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    m_output += m_process.readAll();
}

QString ServerProcess::output()
{
    m_output += m_process.readAll();
    return QString::fromUtf8(m_output);
}

bool ServerProcess::waitUntilListening()
{
    const QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired()) {
        // A program that has ended, for instance because its port was taken, is given up at once
        // instead of after the full wait.
        if (m_process.state() == QProcess::NotRunning)
            return false;
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(200)) {
            probe.disconnectFromHost();
            return true;
        }
        // Paces the probing, and also lets QProcess take in output and notice the program's end.
        m_process.waitForReadyRead(50);
        m_output += m_process.readAll();
    }
    return false;
}

bool ServerProcess::startXandikos(const QString& root)
{
    return start(QStringLiteral("xandikos"),
        { QStringLiteral("-d"), root, QStringLiteral("--defaults"), QStringLiteral("-l"),
            QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QStringLiteral("{port}") });
}
