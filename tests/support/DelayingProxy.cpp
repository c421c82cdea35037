/*
 * Pairs each accepted client socket with a socket to the target port and copies bytes between them
 * as they arrive, without parsing HTTP. onConnection() wires up a pair; its lambdas share a
 * backlog and a holding flag that belong to that pair, while the method, the delay and the
 * recorded traffic belong to the proxy as a whole.
 */
#include "support/DelayingProxy.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

DelayingProxy::DelayingProxy(quint16 targetPort, QObject* parent)
    : QObject(parent), m_target(targetPort)
{
    connect(&m_server, &QTcpServer::newConnection, this, &DelayingProxy::onConnection);
}

bool DelayingProxy::listen()
{
    return m_server.listen(QHostAddress::LocalHost);
}

void DelayingProxy::hold(const QByteArray& method, int milliseconds, std::function<void()> held)
{
    m_method = method;
    m_delayMs = milliseconds;
    m_held = std::move(held);
}

void DelayingProxy::onConnection()
{
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        auto* upstream = new QTcpSocket(client);
        upstream->connectToHost(QHostAddress::LocalHost, m_target);
        // What the client sent while a request of it is held, in order.
        auto backlog = std::make_shared<QByteArray>();
        auto holding = std::make_shared<bool>(false);
        connect(client, &QTcpSocket::readyRead, this, [=, this] {
            const QByteArray data = client->readAll();
            // Recorded on arrival, so held bytes are in sent() before the target gets them.
            m_sent += data;
            // Later bytes queue behind the held ones; passed on at once, they would overtake them.
            if (*holding) {
                *backlog += data;
                return;
            }
            // Judged by the first bytes of one read; the space keeps "PUT" from matching a longer
            // word.
            if (m_method.isEmpty() || !data.startsWith(m_method + ' ')) {
                upstream->write(data);
                return;
            }
            *holding = true;
            *backlog = data;
            if (m_held)
                m_held();
            // The client owns upstream, and both may be gone when the timer fires.
            QPointer<QTcpSocket> target(upstream);
            QTimer::singleShot(m_delayMs, this, [target, backlog, holding] {
                *holding = false;
                if (target)
                    target->write(*backlog);
                backlog->clear();
            });
        });
        connect(upstream, &QTcpSocket::readyRead, client, [this, client, upstream] {
            const QByteArray data = upstream->readAll();
            m_received += data;
            client->write(data);
        });
        connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}
