/*
 * Passes the command line of a second start to the instance already running, as one line of JSON
 * over a local socket. tryRouteToExisting decides the role of a start: it hands its line over, or
 * takes a lock file and listens itself. The lock covers the whole time of listening, so only its
 * holder may replace the socket file. On the listening side a line goes from onNewConnection
 * through readLines to dispatchCommand, which turns it into a signal. Both ends check that the
 * other runs as the same user.
 */
#include "app/SingleInstance.h"

#include "app/Launcher.h"
#include "app/Platform.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 800;
// How long a start waits for the start that holds the lock to listen.
constexpr int kLockedWaitMs = 5000;
constexpr int kRetryMs = 20;
const QString kQuickAddOption = QStringLiteral("--quick-add");
const QString kQuickAddPrefix = QStringLiteral("--quick-add=");
const QString kIcsOption = QStringLiteral("--ics");

bool ownedByUser(const struct stat& info)
{
    return info.st_uid == ::geteuid();
}

bool closedToOthers(const struct stat& info)
{
    return (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Whether the process at the other end of a connected local socket runs as this user.
bool peerIsUser(qintptr descriptor)
{
    ucred credentials {};
    socklen_t length = sizeof(credentials);
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0
        && credentials.uid == ::geteuid();
}

QString fallbackFolder()
{
    return QDir::tempPath() + QStringLiteral("/orvessa-calendar-runtime-")
        + QString::number(::geteuid());
}

// Hands the line to the instance listening at path, and only to a socket
// file of this user's whose listener runs as this user.
bool handOver(const QString& path, const QByteArray& line)
{
    struct stat info
    {
    };
    // lstat does not follow links, so a link to a socket is turned down too. A missing file is the
    // ordinary case of nothing listening and passes without a warning.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return false;
    if (!ownedByUser(info)) {
        qWarning().noquote() << "[SingleInstance] ignoring" << path + u':'
                             << "it belongs to another user";
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(path, QIODevice::ReadWrite);
    if (!socket.waitForConnected(kWaitMs))
        return false;
    // The check on the file covers its owner only; the process serving it can be checked only once
    // connected.
    if (!peerIsUser(socket.socketDescriptor())) {
        qWarning().noquote() << "[SingleInstance] ignoring" << path + u':'
                             << "it is served by another user";
        socket.abort();
        return false;
    }
    // Nothing is read back: true tells that a listener of this user was reached, not that it acted
    // on the line.
    socket.write(line);
    socket.flush();
    socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return true;
}

// The previous version listened under the bare name in the shared temporary
// folder; one of its instances still running takes the line there.
bool handOverToPreviousVersion(const QByteArray& line)
{
    return handOver(QDir::tempPath() + u'/' + SingleInstance::socketName(), line);
}

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent)
{ }

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock: the start that takes the lock next
    // puts its own socket in place, which closing ours must not remove.
    delete m_server;
    m_server = nullptr;
}

// A home folder /home/user gives orvessa-calendar-user, and an instance name "dev" makes it
// orvessa-calendar-user-dev, so named instances have channels of their own.
QString SingleInstance::socketName()
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    QString name = QStringLiteral("orvessa-calendar-") + QFileInfo(home).fileName();
    const QString instance = Platform::instanceName();
    if (!instance.isEmpty())
        name += QLatin1Char('-') + instance;
    return name;
}

// Starts from "focus", which stands when no argument is recognised. The last recognised argument
// decides the command: "--quick-add x --new-event" gives new-event, with the text still in the
// object but not read by dispatchCommand.
QByteArray SingleInstance::parseArgsToCommand(const QStringList& arguments)
{
    QJsonObject command { { QStringLiteral("cmd"), QStringLiteral("focus") } };
    const auto setCmd = [&command](const QString& cmd) { command[QStringLiteral("cmd")] = cmd; };

    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        const bool hasNext = i + 1 < arguments.size();
        if (arg == QLatin1String("--show-today")) {
            setCmd(QStringLiteral("show-today"));
        } else if (arg == QLatin1String("--new-event")) {
            setCmd(QStringLiteral("new-event"));
        } else if (arg == kQuickAddOption && hasNext) {
            setCmd(QStringLiteral("quick-add"));
            // Stepping i keeps the value from being read as an option itself. As the last
            // argument, --quick-add has no value and is ignored.
            command[QStringLiteral("text")] = arguments.at(++i);
        } else if (arg.startsWith(kQuickAddPrefix)) {
            setCmd(QStringLiteral("quick-add"));
            command[QStringLiteral("text")] = arg.mid(kQuickAddPrefix.size());
        } else if (arg == kIcsOption && hasNext) {
            setCmd(QStringLiteral("open-ics"));
            command[QStringLiteral("path")] = arguments.at(++i);
        } else if (arg.endsWith(QLatin1String(".ics"), Qt::CaseInsensitive)
            && QFileInfo(arg).isFile()) {
            // A bare argument counts only when it ends in .ics, in any case, and is an existing
            // file; --ics takes its path unchecked.
            setCmd(QStringLiteral("open-ics"));
            command[QStringLiteral("path")] = arg;
        }
    }
    // Compact JSON holds no raw line break, even when the text does, so the newline marks the end
    // that readLines waits for.
    return QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n';
}

// Prefers the session's runtime folder and falls back to one in the temporary folder. Either must
// belong to this user and be closed to others; the empty text means that neither would do.
QString SingleInstance::privateFolder()
{
    struct stat info
    {
    };
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && ::stat(runtime.constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && ownedByUser(info) && closedToOthers(info))
        return QFile::decodeName(runtime);

    const QString folder = fallbackFolder();
    const QByteArray name = QFile::encodeName(folder);
    // A folder left by an earlier start is fine here; the checks below decide whether it can be
    // used.
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return {};
    // Not followed: a link planted under this name must lead nowhere.
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || !ownedByUser(info))
        return {};
    if (!closedToOthers(info) && ::chmod(name.constData(), S_IRWXU) != 0)
        return {};
    return folder;
}

QString SingleInstance::socketPath()
{
    const QString folder = privateFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + socketName();
}

// Connects and hangs up without sending a line, so the listener dispatches no command. The lock is
// not touched.
bool SingleInstance::isServing()
{
    const QString path = socketPath();
    const int descriptor = path.isEmpty() ? -1 : Launcher::connectTo(path.toStdString());
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

// Makes a single attempt, without the lock or the waiting of tryRouteToExisting.
bool SingleInstance::handOverToServing(const QStringList& arguments)
{
    const QString path = socketPath();
    return !path.isEmpty() && handOver(path, parseArgsToCommand(arguments));
}

// True means the line was delivered and this start has nothing left to do. False means it goes on
// as an instance of its own, with or without a channel, which hasChannel tells.
bool SingleInstance::tryRouteToExisting(const QStringList& arguments)
{
    const QByteArray line = parseArgsToCommand(arguments);
    const QString path = socketPath();
    if (path.isEmpty()) {
        qWarning().noquote() << "[SingleInstance]" << fallbackFolder()
                             << "belongs to another user or cannot be made private; running "
                                "without the single-instance channel";
        return handOverToPreviousVersion(line);
    }

    // The running instance holds the lock for its whole life, so a start that
    // cannot take it hands over, waiting while the holder has just started
    // and does not listen yet. A holder that ended frees the lock.
    m_lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // By default QLockFile takes a lock older than 30 seconds for stale, which would rob a
    // long-running instance of it. Zero turns the age limit off.
    m_lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(kLockedWaitMs);
    while (!m_lock->tryLock(0)) {
        // LockFailedError means another process holds the lock, which is worth waiting for. Other
        // errors, such as a folder that cannot be written, end the loop at once.
        if (m_lock->error() != QLockFile::LockFailedError || deadline.hasExpired()) {
            qWarning().noquote() << "[SingleInstance] the running instance at" << path
                                 << "does not answer; running without the single-instance channel";
            m_lock.reset();
            return false;
        }
        if (handOver(path, line))
            return true;
        QThread::msleep(kRetryMs);
    }
    if (handOverToPreviousVersion(line)) {
        m_lock.reset();
        return true;
    }
    listen(path);
    return false;
}

bool SingleInstance::hasChannel() const
{
    return m_server && m_server->isListening();
}

// Call only with the lock held. On failure both the server and the lock are given up, so
// hasChannel is false.
void SingleInstance::listen(const QString& path)
{
    // The lock is ours, so a socket file left there belongs to an instance that ended.
    QLocalServer::removeServer(path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    if (m_server->listen(path))
        return;
    qWarning().noquote() << "[SingleInstance] failed to listen on" << path + QLatin1Char(':')
                         << m_server->errorString();
    delete m_server;
    m_server = nullptr;
    // A later start may fare better.
    m_lock.reset();
}

void SingleInstance::onNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsUser(socket->socketDescriptor())) {
            qWarning().noquote() << "[SingleInstance] refused a connection of another user";
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readLines(socket); });
        // Data that arrived before the connect above has no further signal to announce it, so it
        // is read now.
        if (socket->bytesAvailable() > 0)
            readLines(socket);
    }
}

// An incomplete line stays in the socket's buffer until a later readyRead brings the rest.
void SingleInstance::readLines(QLocalSocket* socket)
{
    while (socket->canReadLine())
        dispatchCommand(socket->readLine());
}

// A line that cannot be read, or a command not known here, still asks for focus, so the user's
// second start has a visible effect.
void SingleInstance::dispatchCommand(const QByteArray& line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        const QString reason = error.error != QJsonParseError::NoError
            ? error.errorString()
            : QStringLiteral("not a JSON object");
        qWarning().noquote() << "[SingleInstance] bad command:" << reason;
        Q_EMIT focusRequested();
        return;
    }

    const QJsonObject command = document.object();
    const QString cmd = command.value(QLatin1String("cmd")).toString();
    if (cmd == QLatin1String("show-today"))
        Q_EMIT showTodayRequested();
    else if (cmd == QLatin1String("new-event"))
        Q_EMIT newEventRequested();
    else if (cmd == QLatin1String("quick-add"))
        Q_EMIT quickAddRequested(command.value(QLatin1String("text")).toString());
    else if (cmd == QLatin1String("open-ics"))
        Q_EMIT openIcsRequested(command.value(QLatin1String("path")).toString());
    else
        Q_EMIT focusRequested();
}
