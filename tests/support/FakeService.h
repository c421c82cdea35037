#pragma once

#include "support/LocalHttpServer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the fake web services of the tests share, on a LocalHttpServer of
// 127.0.0.1: routes below an API base ("/calendar/v1"), where "{}" stands for
// one decoded segment; faults that answer in place of the real answer; a log
// of every request with its user and the status answered; and the time spent
// answering, which "GET /_fake/stats" tells a benchmark in another process
// with the number of requests answered (control requests under /_fake/ left
// out).
// A fake says who a request comes from, what its errors look like and what
// it answers outside its API (sign-in, control).
class FakeService : public QObject
{
    Q_OBJECT

public:
    // Matched by method, path, user and body; it answers in place of the real
    // answer `times` times after letting `skip` matching requests through.
    struct Fault
    {
        QByteArray method = "*";
        // Matched against the decoded path below the API base ("/calendars/x/events").
        QRegularExpression path;
        int status = 500;
        int times = 1; // negative: every match
        int skip = 0; // matching requests let through first
        int retryAfter = -1; // seconds; sent when not negative
        bool silent = false; // no answer at all
        bool answerLost = false; // the request is carried out, its answer never sent
        qsizetype cutAfter = -1; // the real answer, cut after this many bytes
        QString user; // empty: any
        QByteArray bodyContains;
        QJsonObject body; // sent; empty: the fake's own error for the status
    };

    struct Logged
    {
        QByteArray method;
        QByteArray target; // as sent: escapes kept, with the query
        QString path; // decoded, below the API base (or the whole path outside it)
        QString user; // empty when no session was presented
        QJsonObject body;
        int status = 0; // 0: not answered
    };

    struct Call
    {
        const LocalHttpServer::Request& request;
        QString user;
        QStringList segments; // the decoded segments that "{}" stood for
    };
    using Route = std::function<LocalHttpServer::Response(const Call& call)>;

    FakeService(const QString& apiBase, QObject* parent);

    // On a free port, or on `port`.
    bool listen(quint16 port = 0);
    LocalHttpServer& server() { return m_server; }
    const LocalHttpServer& server() const { return m_server; }

    // A later route for the same method and pattern replaces the earlier one.
    void route(const QByteArray& method, const QString& pattern, Route handler);
    void addFault(const Fault& fault) { m_faults.append(fault); }
    void clearFaults() { m_faults.clear(); }

    QList<Logged> log;
    // Called with each request before it is answered (a test's "meanwhile").
    std::function<void(const LocalHttpServer::Request& request)> onRequest;
    // The API requests of `user` (every one when empty), in order.
    QList<Logged> apiRequests(const QString& user = QString()) const;
    // Time spent answering requests, for benchmarks.
    qint64 busyMilliseconds() const { return m_busyNs / 1000000; }

protected:
    // The user of a request's credentials; empty when it has none that count.
    virtual QString userOf(const LocalHttpServer::Request& request) const = 0;
    // The fake's error answer (a fault's, a request without user, no route).
    virtual LocalHttpServer::Response error(int status, const QString& code) const = 0;
    // Requests outside the API base; 404 unless the fake answers them.
    virtual LocalHttpServer::Response outside(
        const LocalHttpServer::Request& request, const QString& user);

    const QString& apiBase() const { return m_apiBase; }

private:
    struct RouteEntry
    {
        QByteArray method;
        QStringList pattern;
        Route handler;
    };

    LocalHttpServer::Response dispatch(const LocalHttpServer::Request& request);
    LocalHttpServer::Response answer(const LocalHttpServer::Request& request, const QString& user);
    std::optional<Fault> takeFault(
        const LocalHttpServer::Request& request, const QString& path, const QString& user);

    QString m_apiBase;
    LocalHttpServer m_server;
    QList<RouteEntry> m_routes;
    QList<Fault> m_faults;
    qint64 m_busyNs = 0;
};
