#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

class QSslConfiguration;
class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 standing in for a web service in
// network tests. Requests (with Content-Length bodies) go to the route of
// their method and path, or to the fallback, and are recorded in order.
// Connections are kept alive unless the client asks to close them.
class LocalHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QString path; // decoded
        QByteArray target; // the request line's target as sent: path and query, escapes kept
        QUrlQuery query;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;

        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
        QJsonObject json() const;
    };

    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool silent = false; // never answer: the connection stays open and quiet
        // From 0: only this many bytes of the answer go out, then the
        // connection closes (a transfer that breaks half way).
        qsizetype cutAfter = -1;
        // From 0: the Content-Length sent instead of the body's own (an
        // answer that says it is larger than what comes); -2: none, the
        // body ends where the connection closes.
        qint64 announcedLength = -1;
        // Above 0: the answer goes out one byte every this many ms.
        int trickleMs = 0;

        static Response json(int status, const QJsonObject& body = {});
        static Response text(
            int status, const QByteArray& body, const QByteArray& contentType = "text/plain");
        static Response empty(int status);
        static Response noAnswer();
    };

    using Handler = std::function<Response(const Request&)>;

    explicit LocalHttpServer(QObject* parent = nullptr);
    ~LocalHttpServer() override;

    // Listens on a free port of 127.0.0.1, or on `port`.
    bool listen(quint16 port = 0);
    // The same over TLS with the configuration's certificate and key.
    bool listenTls(const QSslConfiguration& configuration);
    quint16 port() const;
    // http://127.0.0.1:<port> (https:// over TLS) followed by `path`.
    QUrl url(const QString& path = QString()) const;

    // Answers requests of `method` ("*" for any) to exactly `path`; a later
    // route for the same method and path replaces the earlier one.
    void on(const QByteArray& method, const QString& path, Handler handler);
    void on(const QByteArray& method, const QString& path, const Response& response);
    // Answers every request no route takes; by default a 404.
    void setFallback(Handler handler);

    const QList<Request>& requests() const { return m_requests; }
    QList<Request> requestsTo(const QString& path) const;
    void clearRequests() { m_requests.clear(); }

    // A port of 127.0.0.1 where nothing listens, for refused connections.
    static quint16 unusedPort();

private:
    void acceptConnections();
    void read(QTcpSocket* socket);
    Response respond(const Request& request) const;
    void write(QTcpSocket* socket, const Response& response, bool keepAlive);

    QTcpServer* m_server;
    bool m_tls = false;
    QHash<QPair<QByteArray, QString>, Handler> m_routes;
    Handler m_fallback;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QSet<QTcpSocket*> m_silenced;
    QList<Request> m_requests;
};
