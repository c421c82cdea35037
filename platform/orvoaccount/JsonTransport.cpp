#include "platform/orvoaccount/JsonTransport.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace OrvoAccount {

JsonTransport::JsonTransport(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    // Bearer tokens and passwords must not follow a redirect to another origin.
    m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QUrl JsonTransport::endpoint(const QUrl& base, const QString& path)
{
    if (!base.isValid()
        || (base.scheme() != QLatin1String("https") && base.scheme() != QLatin1String("http")))
        return {};
    QUrl url = base;
    QString joined = url.path();
    while (joined.endsWith(u'/'))
        joined.chop(1);
    url.setPath(joined + (path.startsWith(u'/') ? path : u'/' + path));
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

    // The clock restarts whenever data moves, so only a silent server times out.
    auto timedOut = std::make_shared<bool>(false);
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(m_timeoutMs);
    connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::uploadProgress, timer, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::downloadProgress, timer, qOverload<>(&QTimer::start));
    timer->start();

    const int timeoutMs = m_timeoutMs;
    connect(reply, &QNetworkReply::finished, this, [reply, timedOut, timeoutMs, done] {
        reply->deleteLater();
        Reply result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (result.status == 0) {
            result.error = *timedOut
                ? QStringLiteral("no answer within %1 s").arg(timeoutMs / 1000.0)
                : reply->errorString();
        } else {
            const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
            result.body = document.object();
        }
        done(result);
    });
}

} // namespace OrvoAccount
