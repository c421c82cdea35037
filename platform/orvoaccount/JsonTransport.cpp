#include "platform/orvoaccount/JsonTransport.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <limits>

namespace {

// The connection, the proxy or the HTTP exchange itself failed; the other
// errors stand for an HTTP status that did arrive (Qt reads a 400 as an
// invalid operation, for one).
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error <= QNetworkReply::UnknownProxyError)
        || error == QNetworkReply::ProtocolFailure;
}

} // namespace

namespace OrvoAccount {

JsonTransport::JsonTransport(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    // Bearer tokens and passwords must not follow a redirect to another origin.
    m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    m_clock.start();
    m_deadlines.setSingleShot(true);
    connect(&m_deadlines, &QTimer::timeout, this, &JsonTransport::expire);
}

void JsonTransport::armFor(qint64 deadline)
{
    const qint64 wait = qMax<qint64>(0, deadline - m_clock.elapsed());
    if (!m_deadlines.isActive() || m_deadlines.remainingTime() > wait)
        m_deadlines.start(int(qMin<qint64>(wait, std::numeric_limits<int>::max())));
}

void JsonTransport::expire()
{
    const qint64 now = m_clock.elapsed();
    QList<QNetworkReply*> silent;
    qint64 next = -1;
    for (auto it = m_watches.begin(); it != m_watches.end(); ++it) {
        if (it->deadline <= now) {
            it->timedOut = true;
            silent.append(it.key());
        } else if (next < 0 || it->deadline < next) {
            next = it->deadline;
        }
    }
    if (next >= 0)
        armFor(next);
    for (QNetworkReply* reply : std::as_const(silent))
        reply->abort();
}

QUrl JsonTransport::endpoint(const QUrl& base, const QString& path)
{
    if (!base.isValid()
        || (base.scheme() != QLatin1String("https") && base.scheme() != QLatin1String("http")))
        return {};
    // `path` comes percent-encoded ("%2F" inside a segment, "%40" for "@") and
    // may end in a query: both go out as they are, never encoded again.
    const qsizetype mark = path.indexOf(u'?');
    const QString pathPart = mark < 0 ? path : path.first(mark);
    QUrl url = base;
    QString joined = url.path(QUrl::FullyEncoded);
    while (joined.endsWith(u'/'))
        joined.chop(1);
    url.setPath(
        joined + (pathPart.startsWith(u'/') ? pathPart : u'/' + pathPart), QUrl::TolerantMode);
    if (mark >= 0)
        url.setQuery(path.sliced(mark + 1), QUrl::TolerantMode);
    return url;
}

void JsonTransport::setTimeout(int milliseconds)
{
    m_timeoutMs = qMax(1, milliseconds);
}

void JsonTransport::send(const QByteArray& verb, QNetworkRequest request,
    const std::optional<QJsonObject>& body, Done done)
{
    request.setRawHeader("Accept", "application/json");
    if (!m_userAgent.isEmpty())
        request.setRawHeader("User-Agent", m_userAgent);
    QByteArray payload;
    if (body) {
        request.setHeader(
            QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        payload = QJsonDocument(*body).toJson(QJsonDocument::Compact);
    }

    QNetworkReply* reply = m_network->sendCustomRequest(request, verb, payload);

    // The deadline moves whenever data moves, so only a silent server times out.
    const qint64 deadline = m_clock.elapsed() + m_timeoutMs;
    m_watches.insert(reply, { deadline, false });
    armFor(deadline);
    const auto moved = [this, reply] {
        const auto watch = m_watches.find(reply);
        if (watch != m_watches.end())
            watch->deadline = m_clock.elapsed() + m_timeoutMs;
    };
    connect(reply, &QNetworkReply::uploadProgress, this, moved);
    connect(reply, &QNetworkReply::downloadProgress, this, moved);

    const int timeoutMs = m_timeoutMs;
    connect(reply, &QNetworkReply::finished, this, [this, reply, timeoutMs, done] {
        reply->deleteLater();
        const bool timedOut = m_watches.take(reply).timedOut;
        Reply result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
        // A transfer that broke after the status line came is no answer:
        // what arrived of the body cannot be trusted.
        bool ok = false;
        const qint64 announced
            = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        const bool cut = ok && body.size() < announced;
        if (isTransportFailure(reply->error()) || cut)
            result.status = 0;
        if (result.status == 0) {
            result.error = timedOut
                ? QStringLiteral("no answer within %1 s").arg(timeoutMs / 1000.0)
                : cut ? QStringLiteral("the answer was cut off")
                      : reply->errorString();
        } else {
            result.body = QJsonDocument::fromJson(body).object();
        }
        done(result);
    });
}

} // namespace OrvoAccount
