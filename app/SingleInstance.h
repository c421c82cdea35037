#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// Keeps one running instance per user and instance name. A later start hands
// its command line over a local socket as one JSON line and exits; the running
// instance turns every line it receives into one request signal.
//
// The socket and a lock file live in a folder only the user may enter, and
// both ends check that the other runs as the same user: another user can
// neither take the name nor receive what a start hands over. The lock is held
// by the running instance, so of two simultaneous starts exactly one serves.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The command line (program name first) as one wire line, line feed included.
    static QByteArray parseArgsToCommand(const QStringList& arguments);
    // File name of the local socket of this user and instance.
    static QString socketName();
    // The folder of the socket and the lock: XDG_RUNTIME_DIR when it is the
    // user's own and closed to everybody else, otherwise a folder of the
    // user's own below the temporary folder, created 0700. Empty when that
    // folder belongs to someone else or cannot be made private.
    static QString privateFolder();
    // The socket in the private folder; empty without one.
    static QString socketPath();

    // Whether a running instance of this user and instance name listens: a
    // look without Qt's event machinery, which a start may take before its
    // application object exists (a start that hands its command over opens
    // nothing of its own). A listener whose queue stays full for 800 ms, or
    // that runs as another user, does not count.
    static bool isServing();

    // Hands the command line to the running instance of isServing(), taking
    // no lock and listening for nothing: what a start with only a core
    // application tries first. False when none took it.
    static bool handOverToServing(const QStringList& arguments);

    // True when a running instance took the command; false when this process
    // has become the running instance (with or without a channel).
    bool tryRouteToExisting(const QStringList& arguments);
    // Whether later starts can reach this instance. False when the channel
    // was refused (its name belongs to someone else) or could not listen.
    bool hasChannel() const;

public Q_SLOTS:
    void dispatchCommand(const QByteArray& line);

Q_SIGNALS:
    void focusRequested();
    void showTodayRequested();
    void newEventRequested();
    void quickAddRequested(const QString& text);
    void openIcsRequested(const QString& path);

private:
    void listen(const QString& path);
    void onNewConnection();
    void readLines(QLocalSocket* socket);

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
