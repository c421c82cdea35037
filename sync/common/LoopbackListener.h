#pragma once

#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <functional>

class QTcpServer;
class QTcpSocket;

// The temporary HTTP listener on 127.0.0.1 that a browser sign-in's redirect
// comes back to. Each connection is read up to the end of its request line
// (at most 8 KiB); only a request for "/" that carries "code", "state" or
// "error" is a redirect, and it is handed to the handler, whose answer picks
// the page the browser shows. Anything else gets 404 (a page icon, a probe)
// or 400 (a request line that cannot be read) and changes nothing.
class LoopbackListener : public QObject
{
    Q_OBJECT

public:
    // Returns true to show the success page, false for the failure page.
    using Handler = std::function<bool(const QUrlQuery& query)>;

    LoopbackListener(Handler handler, QObject* parent);

    // On a port the system picks; false with errorString() when it cannot.
    bool listen();
    QString errorString() const;
    quint16 port() const;
    // Takes no new connection; those already open are still answered.
    void close();

private:
    void onIncomingConnection();
    void handleHttpRequest(QTcpSocket* socket, const QByteArray& requestLine);

    Handler m_handler;
    QTcpServer* m_server;
};
