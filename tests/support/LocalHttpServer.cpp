/*
 * Serves HTTP/1.1 to tests over Qt sockets. Accepted sockets feed read(), which gathers bytes per
 * socket, cuts out each complete request, records it, gets a Response from respond() and hands it
 * to write(). All of this is driven by signals, so the server's thread needs a running event loop.
 * What is kept per socket, its unread bytes and whether it was silenced, goes when the socket
 * disconnects.
 */
#include "support/LocalHttpServer.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 207:
        return "Multi-Status";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 410:
        return "Gone";
    case 412:
        return "Precondition Failed";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

QJsonObject LocalHttpServer::Request::json() const
{
    // A body that is empty, not valid JSON or not an object gives an empty object.
    return QJsonDocument::fromJson(body).object();
}

LocalHttpServer::Response LocalHttpServer::Response::json(int status, const QJsonObject& body)
{
    // Filled by position: the last four values are silent, cutAfter, announcedLength and
    // trickleMs. Reordering the fields of Response means changing all four of these builders.
    return { status, QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json", {},
        false, -1, -1, 0 };
}

LocalHttpServer::Response LocalHttpServer::Response::text(
    int status, const QByteArray& body, const QByteArray& contentType)
{
    return { status, body, contentType, {}, false, -1, -1, 0 };
}

LocalHttpServer::Response LocalHttpServer::Response::empty(int status)
{
    return { status, {}, {}, {}, false, -1, -1, 0 };
}

LocalHttpServer::Response LocalHttpServer::Response::noAnswer()
{
    return { 0, {}, {}, {}, true, -1, -1, 0 };
}

LocalHttpServer::LocalHttpServer(QObject* parent)
    : QObject(parent), m_server(new QTcpServer(this)), m_fallback([](const Request&) {
        return Response::json(404, { { QStringLiteral("error"), QStringLiteral("not found") } });
    })
{
    connect(m_server, &QTcpServer::newConnection, this, &LocalHttpServer::acceptConnections);
}

LocalHttpServer::~LocalHttpServer() = default;

bool LocalHttpServer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

bool LocalHttpServer::listenTls(const QSslConfiguration& configuration)
{
    auto* server = new QSslServer(this);
    server->setSslConfiguration(configuration);
    // A TLS connection is handed over once its handshake is done.
    connect(
        server, &QTcpServer::pendingConnectionAvailable, this, &LocalHttpServer::acceptConnections);
    // Takes the place of the constructor's plain server, so this is called instead of listen().
    // Routes and the fallback belong to this object and stay.
    delete m_server;
    m_server = server;
    m_tls = true;
    return m_server->listen(QHostAddress::LocalHost, 0);
}

void LocalHttpServer::acceptConnections()
{
    // Several connections may be waiting by the time the signal is handled, so the queue is
    // emptied.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        // Both containers are keyed by the socket's address, which a later socket may get again,
        // so the entries must go along with the socket.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            m_silenced.remove(socket);
            socket->deleteLater();
        });
    }
}

quint16 LocalHttpServer::port() const
{
    return m_server->serverPort();
}

QUrl LocalHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(port())
                    .arg(path));
}

void LocalHttpServer::on(const QByteArray& method, const QString& path, Handler handler)
{
    m_routes.insert({ method, path }, std::move(handler));
}

void LocalHttpServer::on(const QByteArray& method, const QString& path, const Response& response)
{
    on(method, path, [response](const Request&) { return response; });
}

void LocalHttpServer::setFallback(Handler handler)
{
    m_fallback = std::move(handler);
}

QList<LocalHttpServer::Request> LocalHttpServer::requestsTo(const QString& path) const
{
    QList<Request> matching;
    for (const Request& request : m_requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

quint16 LocalHttpServer::unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // closed again when `probe` goes
}

LocalHttpServer::Response LocalHttpServer::respond(const Request& request) const
{
    // A route for the exact method wins over a "*" route for the same path. The path has no query,
    // so "/a?x=1" and "/a" share a route.
    auto route = m_routes.constFind({ request.method, request.path });
    if (route == m_routes.constEnd())
        route = m_routes.constFind({ "*", request.path });
    return route != m_routes.constEnd() ? route.value()(request) : m_fallback(request);
}

void LocalHttpServer::read(QTcpSocket* socket)
{
    // Bytes are still drained but dropped, so later requests on this connection are neither
    // recorded nor answered.
    if (m_silenced.contains(socket)) {
        socket->readAll();
        return;
    }
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    // One readyRead may bring part of a request or several at once. The loop answers the complete
    // ones in order and leaves an unfinished rest in the buffer for the next call.
    for (;;) {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // Splitting at the line feed leaves a carriage return on each line, which the trimming
        // below removes.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        const QUrl target(QString::fromLatin1(requestLine.value(1)));
        request.path = target.path();
        request.query = QUrlQuery(target);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // Lines without a name before the colon are passed over; when a header is repeated,
            // its last value stays.
            if (colon > 0)
                request.headers.insert(
                    lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // A missing header counts as 0, so the body is empty. With headerEnd 50 and a length of
        // 20, the request is complete at 50 + 4 + 20 = 74 bytes; until then nothing is removed,
        // and the head is parsed again next time.
        const qsizetype length = request.header("content-length").toLongLong();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);

        // Recorded before the handler runs, so a handler finds its own request in requests(), and
        // one that gets no answer is recorded too.
        m_requests.append(request);
        const Response response = respond(request);
        if (response.silent) {
            m_silenced.insert(socket);
            buffer.clear();
            return;
        }
        // A cut answer, or one without a length, can only be ended by closing the connection,
        // whatever the client asked for.
        const bool keepAlive = request.header("connection").toLower() != "close"
            && response.cutAfter < 0 && response.announcedLength != -2;
        write(socket, response, keepAlive);
        if (!keepAlive) {
            // Bytes already handed to the socket are sent before it closes. The disconnected
            // handler may run within this call and remove the buffer's entry, so `buffer` must not
            // be used after it.
            socket->disconnectFromHost();
            return;
        }
    }
}

void LocalHttpServer::write(QTcpSocket* socket, const Response& response, bool keepAlive)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
        + reasonPhrase(response.status) + "\r\n";
    if (response.announcedLength != -2)
        head += "Content-Length: "
            + QByteArray::number(
                response.announcedLength >= 0 ? response.announcedLength : response.body.size())
            + "\r\n";
    if (!response.contentType.isEmpty())
        head += "Content-Type: " + response.contentType + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    QByteArray answer = head + "\r\n" + response.body;
    // Counts from the start of the status line, not of the body: a cutAfter of 10 on a 200 answer
    // sends just "HTTP/1.1 2".
    if (response.cutAfter >= 0)
        answer.truncate(response.cutAfter);
    if (response.trickleMs <= 0) {
        socket->write(answer);
        return;
    }
    // A child of the socket, so a client that leaves early ends the timer as well.
    auto* timer = new QTimer(socket);
    // Shared because the lambda cannot change its own captured copies. Each tick sends one byte
    // and steps on: 200 bytes with a trickleMs of 5 take about a second.
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, answer, sent] {
        if (*sent >= answer.size()) {
            timer->deleteLater();
            return;
        }
        socket->write(answer.mid((*sent)++, 1));
    });
    timer->start(response.trickleMs);
}
