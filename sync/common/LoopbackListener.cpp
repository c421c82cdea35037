/*
 * Turns a browser's redirect into one handler call and one page. Each accepted socket gets its own
 * buffer; once that holds a line end, the request line is parsed, checked for being a redirect and
 * passed to the handler. Every answer goes through reply(), which also ends the reading, so a
 * connection is served once.
 */
#include "sync/common/LoopbackListener.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

namespace {

// In bytes: a connection that has sent 8192 without a line end may go on, one more byte brings the
// failure page.
constexpr qsizetype kMaxRequestLine = 8 * 1024;

const QByteArray kSuccessHtml = QByteArrayLiteral(
    "HTTP/1.1 200 OK\r\n"
    "Content-Type: text/html; charset=utf-8\r\n"
    "Connection: close\r\n"
    "\r\n"
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Orvessa Calendar</title>"
    "<style>body{margin:0;background:#1a1a1a;color:#eee;"
    "font-family:-apple-system,system-ui,sans-serif;display:flex;align-items:center;"
    "justify-content:center;height:100vh}.box{text-align:center}h1{font-weight:500}"
    "p{opacity:0.7}</style></head><body><div class=\"box\"><h1>Sign-in complete</h1>"
    "<p>You can close this tab and return to Orvessa Calendar.</p></div>"
    "<script>setTimeout(function(){window.close();},800);</script></body></html>");

const QByteArray kFailureHtml = QByteArrayLiteral(
    "HTTP/1.1 400 Bad Request\r\n"
    "Content-Type: text/html; charset=utf-8\r\n"
    "Connection: close\r\n"
    "\r\n"
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Sign-in failed</title>"
    "<style>body{font-family:sans-serif;text-align:center;padding:40px}</style></head>"
    "<body><h1>Sign-in failed</h1><p>Return to Orvessa Calendar for details.</p></body></html>");

const QByteArray kNotFound = QByteArrayLiteral("HTTP/1.1 404 Not Found\r\n"
                                               "Content-Type: text/plain; charset=utf-8\r\n"
                                               "Connection: close\r\n"
                                               "\r\n"
                                               "Not found\n");

// Sends the page and closes the connection once it is out; nothing more is
// read from it.
void reply(QTcpSocket* socket, const QByteArray& page)
{
    // The request's headers may still be arriving. The buffer keeps the first line, so with the
    // slot connected they would run the handler a second time.
    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    socket->write(page);
    socket->disconnectFromHost();
}

// "/?code=a&state=b" and "/?error=x" pass, "/favicon.ico" and "/?x=1" do not. One of the keys is
// enough; whether the values fit is for the handler to judge.
bool isRedirect(const QUrl& url, const QUrlQuery& query)
{
    const QString path = url.path();
    return (path.isEmpty() || path == QLatin1String("/"))
        && (query.hasQueryItem(QStringLiteral("code"))
            || query.hasQueryItem(QStringLiteral("state"))
            || query.hasQueryItem(QStringLiteral("error")));
}

} // namespace

LoopbackListener::LoopbackListener(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackListener::onIncomingConnection);
}

bool LoopbackListener::listen()
{
    // Port 0 asks the system for a free one, so port() has a value to put in a redirect address
    // only after this has succeeded.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString LoopbackListener::errorString() const
{
    return m_server->errorString();
}

quint16 LoopbackListener::port() const
{
    return m_server->serverPort();
}

void LoopbackListener::close()
{
    m_server->close();
}

void LoopbackListener::onIncomingConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // The server owns its sockets and would otherwise keep each until its own end.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // A request line may come in pieces: it is taken once it is whole.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            // HTTP ends the line with "\r\n"; trimming takes off the "\r" that is left before the
            // "\n".
            const qsizetype end = buffer->indexOf('\n');
            if (end >= 0)
                handleHttpRequest(socket, buffer->left(end).trimmed());
            else if (buffer->size() > kMaxRequestLine)
                reply(socket, kFailureHtml);
        });
    }
}

void LoopbackListener::handleHttpRequest(QTcpSocket* socket, const QByteArray& requestLine)
{
    // In "GET /?code=abc HTTP/1.1" the spaces are at 3 and 14, so the target is the 10 characters
    // from 4 on. A line with fewer than two spaces is refused.
    const qsizetype first = requestLine.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : requestLine.indexOf(' ', first + 1);
    if (second < 0) {
        reply(socket, kFailureHtml);
        return;
    }
    const QString target = QString::fromLatin1(requestLine.mid(first + 1, second - first - 1));
    const QUrl url(QStringLiteral("http://127.0.0.1") + target);
    // Forms encode a space as "+"; a "+" of its own comes as "%2B".
    const QUrlQuery query(url.query(QUrl::FullyEncoded).replace(u'+', QLatin1String("%20")));
    if (!url.isValid() || !isRedirect(url, query)) {
        reply(socket, kNotFound);
        return;
    }
    // The handler may delete this listener, and the socket with it. The guard then is null and no
    // page is sent; no member is used after the call.
    const QPointer<QTcpSocket> guard(socket);
    const bool success = m_handler(query);
    if (guard)
        reply(socket, success ? kSuccessHtml : kFailureHtml);
}
