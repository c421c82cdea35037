#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>

#include <functional>

// A TCP proxy on 127.0.0.1 in front of a local server, for tests that must
// act while a request is on its way: a request of the method it is told to
// hold waits that long before it goes on, and `held` says so as it starts
// waiting. Everything else passes at once, both ways.
class DelayingProxy : public QObject
{
public:
    explicit DelayingProxy(quint16 targetPort, QObject* parent = nullptr);

    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    // Requests beginning with `method` (as "DELETE") wait `milliseconds`,
    // and `held` runs as each starts waiting; an empty method holds nothing.
    void hold(const QByteArray& method, int milliseconds, std::function<void()> held = {});
    // Every byte that passed each way since the last clear, for tests that
    // count what a run asked for and was sent.
    const QByteArray& sent() const { return m_sent; }
    const QByteArray& received() const { return m_received; }
    void clearTraffic()
    {
        m_sent.clear();
        m_received.clear();
    }

private:
    void onConnection();

    QTcpServer m_server;
    quint16 m_target;
    QByteArray m_method;
    int m_delayMs = 0;
    std::function<void()> m_held;
    QByteArray m_sent;
    QByteArray m_received;
};
