#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

// A server program that a test starts on a free port of 127.0.0.1 and that
// stops when this object goes (Radicale, Xandikos, python3 -m http.server).
class ServerProcess
{
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts `program` with `arguments`, where "{port}" stands for a free
    // port, and waits until the port takes connections. Another program that
    // took the port first makes it try a new one.
    bool start(const QString& program, const QStringList& arguments);
    // Xandikos with its default user and calendar, its store in `root`,
    // without sign-in.
    bool startXandikos(const QString& root);
    void stop();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    quint16 port() const { return m_port; }
    // For a test that stops and continues the program (SIGSTOP, SIGCONT).
    qint64 processId() const { return m_process.processId(); }
    // What the program wrote, for a failure message.
    QString output();

private:
    bool waitUntilListening();

    QProcess m_process;
    quint16 m_port = 0;
    QByteArray m_output;
};
