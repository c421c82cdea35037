#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// Keeps one running instance per user and instance name. A later start hands
// its command line over a local socket as one JSON line and exits; the running
// instance turns every line it receives into one request signal.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);

    // The command line (program name first) as one wire line, line feed included.
    static QByteArray parseArgsToCommand(const QStringList& arguments);
    // Name of the local socket of this user and instance.
    static QString socketName();

    // True when a running instance took the command; false when this process
    // has become the running instance.
    bool tryRouteToExisting(const QStringList& arguments);

public Q_SLOTS:
    void dispatchCommand(const QByteArray& line);

Q_SIGNALS:
    void focusRequested();
    void showTodayRequested();
    void newEventRequested();
    void quickAddRequested(const QString& text);
    void openIcsRequested(const QString& path);

private:
    void onNewConnection();
    void readLines(QLocalSocket* socket);

    QLocalServer* m_server = nullptr;
};
