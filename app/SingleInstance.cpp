#include "app/SingleInstance.h"

#include "app/Platform.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr int kWaitMs = 800;
const QString kQuickAddOption = QStringLiteral("--quick-add");
const QString kQuickAddPrefix = QStringLiteral("--quick-add=");
const QString kIcsOption = QStringLiteral("--ics");

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent)
{ }

QString SingleInstance::socketName()
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    QString name = QStringLiteral("orvessa-calendar-") + QFileInfo(home).fileName();
    const QString instance = Platform::instanceName();
    if (!instance.isEmpty())
        name += QLatin1Char('-') + instance;
    return name;
}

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
            command[QStringLiteral("text")] = arguments.at(++i);
        } else if (arg.startsWith(kQuickAddPrefix)) {
            setCmd(QStringLiteral("quick-add"));
            command[QStringLiteral("text")] = arg.mid(kQuickAddPrefix.size());
        } else if (arg == kIcsOption && hasNext) {
            setCmd(QStringLiteral("open-ics"));
            command[QStringLiteral("path")] = arguments.at(++i);
        } else if (arg.endsWith(QLatin1String(".ics"), Qt::CaseInsensitive)
            && QFileInfo(arg).isFile()) {
            setCmd(QStringLiteral("open-ics"));
            command[QStringLiteral("path")] = arg;
        }
    }
    return QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n';
}

bool SingleInstance::tryRouteToExisting(const QStringList& arguments)
{
    const QString name = socketName();
    {
        QLocalSocket socket;
        socket.connectToServer(name, QIODevice::ReadWrite);
        if (socket.waitForConnected(kWaitMs)) {
            socket.write(parseArgsToCommand(arguments));
            socket.flush();
            socket.waitForBytesWritten(kWaitMs);
            socket.disconnectFromServer();
            return true;
        }
    }

    // Nobody answered: whatever socket file is left belongs to an instance that ended.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    // Only this user may connect and hand us commands.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    if (!m_server->listen(name)) {
        qWarning().noquote() << "[SingleInstance] failed to listen on" << name + QLatin1Char(':')
                             << m_server->errorString();
    }
    return false;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readLines(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            readLines(socket);
    }
}

void SingleInstance::readLines(QLocalSocket* socket)
{
    while (socket->canReadLine())
        dispatchCommand(socket->readLine());
}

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
