/*
 * Answers the requests of a fake web service. Each request that the server's fallback hands to
 * dispatch() is logged first, then met by the first fault that matches or by the real answer: the
 * stats, what lies outside the API, or a route. Subclasses decide who the user is and how an error
 * looks. The log entry exists before the answer is worked out, so route handlers and the stats
 * already see the request being answered.
 */
#include "support/FakeService.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

using Response = LocalHttpServer::Response;

const QString kStatsPath = QStringLiteral("/_fake/stats");

// The raw path of a request target split into decoded segments ("%2F" stays
// inside its segment).
QStringList segmentsOf(const QByteArray& target)
{
    QByteArray path = target;
    const qsizetype query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    QStringList segments;
    for (const QByteArray& part : path.split('/')) {
        // Empty parts are dropped, so "/a//b/" gives the same two segments as "/a/b".
        if (!part.isEmpty())
            segments.append(QString::fromUtf8(QByteArray::fromPercentEncoding(part)));
    }
    return segments;
}

} // namespace

FakeService::FakeService(const QString& apiBase, QObject* parent)
    : QObject(parent), m_apiBase(apiBase)
{
    // Routes set directly on server() are tried before the fallback, so requests they take get no
    // log entry and no fault.
    m_server.setFallback(
        [this](const LocalHttpServer::Request& request) { return dispatch(request); });
}

bool FakeService::listen(quint16 port)
{
    return m_server.listen(port);
}

void FakeService::route(const QByteArray& method, const QString& pattern, Route handler)
{
    const QStringList parts = pattern.split(u'/', Qt::SkipEmptyParts);
    // Replacing in place keeps the entry's position, which counts because answer() takes the first
    // pattern that fits: "/a/{}" registered before "/a/b" takes both.
    for (RouteEntry& entry : m_routes) {
        if (entry.method == method && entry.pattern == parts) {
            entry.handler = std::move(handler);
            return;
        }
    }
    m_routes.append({ method, parts, std::move(handler) });
}

QList<FakeService::Logged> FakeService::apiRequests(const QString& user) const
{
    QList<Logged> matching;
    for (const Logged& entry : log) {
        // The added slash keeps a base "/calendar/v1" from matching "/calendar/v10/x".
        if (entry.target.startsWith(m_apiBase.toLatin1() + '/')
            && (user.isEmpty() || entry.user == user))
            matching.append(entry);
    }
    return matching;
}

Response FakeService::outside(const LocalHttpServer::Request&, const QString&)
{
    return error(404, QStringLiteral("not_found"));
}

Response FakeService::dispatch(const LocalHttpServer::Request& request)
{
    if (onRequest)
        onRequest(request);
    // Started after onRequest, so a test's hook does not count as busy time.
    QElapsedTimer clock;
    clock.start();
    const QString user = userOf(request);
    const QString full = request.path;
    // The slash after the base stays: "/calendar/v1/lists" becomes "/lists".
    const QString path = full.startsWith(m_apiBase + u'/') ? full.mid(m_apiBase.size()) : full;
    log.append({ request.method, request.target, path, user, request.json(), 0 });
    // An index stays right when the log grows during the answer, where a reference might not;
    // nothing called while answering may shorten the log.
    const qsizetype entry = log.size() - 1;
    Response response;
    if (const std::optional<Fault> fault = takeFault(request, path, user)) {
        if (fault->silent || fault->answerLost) {
            // The answer is made for its side effects only and then dropped.
            if (fault->answerLost)
                answer(request, user);
            response = Response::noAnswer();
        } else if (fault->cutAfter >= 0) {
            response = answer(request, user);
            response.cutAfter = fault->cutAfter;
        } else {
            response = fault->body.isEmpty() ? error(fault->status, QStringLiteral("injected"))
                                             : Response::json(fault->status, fault->body);
            if (fault->retryAfter >= 0)
                response.headers.append({ "Retry-After", QByteArray::number(fault->retryAfter) });
        }
    } else {
        response = answer(request, user);
    }
    log[entry].status = response.silent ? 0 : response.status;
    m_busyNs += clock.nsecsElapsed();
    return response;
}

std::optional<FakeService::Fault> FakeService::takeFault(
    const LocalHttpServer::Request& request, const QString& path, const QString& user)
{
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        Fault& fault = m_faults[i];
        if ((fault.method != "*" && fault.method != request.method)
            || !fault.path.match(path).hasMatch() || (!fault.user.isEmpty() && fault.user != user)
            || (!fault.bodyContains.isEmpty() && !request.body.contains(fault.bodyContains)))
            continue;
        // A skipped match still goes on to the later faults. With skip 2 and times 1, the third
        // matching request gets the fault.
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        // Copied first, because removeAt() ends the life of what `fault` refers to. A `times` of 0
        // or below is not counted down, so that fault stays until clearFaults().
        const Fault taken = fault;
        if (fault.times > 0 && --fault.times == 0)
            m_faults.removeAt(i);
        return taken;
    }
    return std::nullopt;
}

Response FakeService::answer(const LocalHttpServer::Request& request, const QString& user)
{
    if (request.method == "GET" && request.path == kStatsPath) {
        // This request is in the log too and is subtracted with the other control requests: three
        // API requests and one for the stats give 4 - 1 = 3.
        const qsizetype controls = std::count_if(log.cbegin(), log.cend(),
            [](const Logged& entry) { return entry.path.startsWith(QLatin1String("/_fake/")); });
        return Response::json(200,
            { { QStringLiteral("busy_ms"), double(busyMilliseconds()) },
                { QStringLiteral("requests"), double(log.size() - controls) } });
    }
    if (!request.path.startsWith(m_apiBase + u'/'))
        return outside(request, user);
    // Checked only after the stats and outside(), so a sign-in request needs no user.
    if (user.isEmpty())
        return error(401, QStringLiteral("unauthorized"));

    QStringList segments = segmentsOf(request.target);
    // Drops the base's own segments, one for each slash: "/calendar/v1" has two. This needs a base
    // with a leading slash and no trailing one.
    segments = segments.mid(m_apiBase.count(u'/'));
    for (const RouteEntry& entry : std::as_const(m_routes)) {
        if (entry.method != request.method || entry.pattern.size() != segments.size())
            continue;
        QStringList captured;
        bool matches = true;
        for (qsizetype i = 0; i < segments.size() && matches; ++i) {
            if (entry.pattern[i] == QLatin1String("{}"))
                captured.append(segments[i]);
            else
                matches = entry.pattern[i] == segments[i];
        }
        if (matches)
            return entry.handler({ request, user, captured });
    }
    return error(404, QStringLiteral("not_found"));
}
