/*
 * Sends requests to a provider and turns each finished reply into a plain Reply value. send() and
 * postForm() both build on requestTo(), which sets the redirect rule, and watched(), which
 * attaches the timeout; get() is send() with the defaults. Once a reply has finished, take() reads
 * it: either failure says why no answer came, or status holds the HTTP code, error codes included.
 * The JSON helpers on Reply parse the body anew on each call.
 */
#include "sync/common/ProviderHttp.h"

#include "sync/common/OAuthFlow.h"
#include "sync/common/ReplyTimeout.h"
#include "sync/common/UrlOrigin.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <limits>

namespace ProviderHttp {
namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ProviderHttp", text);
}

QNetworkRequest requestTo(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

// take() looks for this timeout among the reply's children, which is how it tells a timed-out
// request from other failures.
QNetworkReply* watched(QNetworkReply* reply, int timeoutMs)
{
    ReplyTimeout::attach(reply, timeoutMs);
    return reply;
}

// "error: description" of an OAuth error body, "code: message" of Graph's, or
// the "message" of Google's (whose "code" is the HTTP status again).
QString errorOf(const QJsonObject& body)
{
    const QJsonValue error = body.value(QStringLiteral("error"));
    QString code;
    QString detail;
    if (error.isString()) {
        code = error.toString();
        detail = body.value(QStringLiteral("error_description")).toString();
    } else if (error.isObject()) {
        // A numeric "code" is not a JSON string and reads as empty, so {"code": 403, "message":
        // "Denied"} gives just "Denied".
        code = error.toObject().value(QStringLiteral("code")).toString();
        detail = error.toObject().value(QStringLiteral("message")).toString();
    }
    if (code.isEmpty())
        return detail;
    return detail.isEmpty() ? code : code + QStringLiteral(": ") + detail;
}

// Delta-seconds or an HTTP date (RFC 9110 10.2.3).
int retryAfterOf(const QByteArray& header)
{
    const QByteArray value = header.trimmed();
    if (value.isEmpty())
        return -1;
    bool number = false;
    // "120" gives 120 and "-5" counts as no header; text that does not fit an int is tried as a
    // date.
    const int seconds = value.toInt(&number);
    if (number)
        return seconds < 0 ? -1 : seconds;
    const QDateTime at = QDateTime::fromString(QString::fromLatin1(value), Qt::RFC2822Date);
    if (!at.isValid())
        return -1;
    // A date already past gives 0, and one too far ahead is capped before the narrowing to int.
    return int(qBound(qint64(0), QDateTime::currentDateTimeUtc().secsTo(at),
        qint64(std::numeric_limits<int>::max())));
}

} // namespace

QJsonObject Reply::json() const
{
    return QJsonDocument::fromJson(body).object();
}

QString Reply::summary() const
{
    const QString error = errorOf(json());
    return OAuthFlow::shortened(error.isEmpty() ? QString::fromUtf8(body) : error);
}

bool Reply::refusesGrant() const
{
    // An "error" that is an object reads as an empty string here, so only the plain OAuth form can
    // match.
    return !ok()
        && json().value(QStringLiteral("error")).toString() == QLatin1String("invalid_grant");
}

QNetworkReply* send(
    QNetworkAccessManager* network, const Request& request, const QString& token, int timeoutMs)
{
    QNetworkRequest sent = requestTo(request.url);
    sent.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    if (request.acceptJson)
        sent.setRawHeader("Accept", "application/json");
    if (!request.body.isEmpty())
        sent.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Set last, so a header given by the caller replaces one of the same name set above.
    for (const auto& [name, value] : request.headers)
        sent.setRawHeader(name, value);
    return watched(network->sendCustomRequest(sent, request.method, request.body), timeoutMs);
}

QNetworkReply* get(
    QNetworkAccessManager* network, const QUrl& url, const QString& token, int timeoutMs)
{
    Request request;
    request.url = url;
    return send(network, request, token, timeoutMs);
}

QNetworkReply* postForm(
    QNetworkAccessManager* network, const QUrl& url, const QByteArray& form, int timeoutMs)
{
    QNetworkRequest request = requestTo(url);
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return watched(network->post(request, form), timeoutMs);
}

Reply take(QNetworkReply* reply)
{
    reply->deleteLater();
    Reply taken;
    if (reply->isOpen())
        taken.body = reply->readAll();
    const ReplyTimeout* timeout = reply->findChild<ReplyTimeout*>();
    // Checked first, so a timeout is reported in its own words, whatever error the reply itself
    // carries.
    if (timeout && timeout->fired()) {
        taken.failure = timeout->message();
        return taken;
    }
    // Comes before the status is read, because the redirect's own 3xx code would otherwise pass
    // for an answer. The Location may be relative, so it is resolved against the reply's URL.
    if (reply->error() == QNetworkReply::InsecureRedirectError) {
        const QUrl target = QUrl::fromEncoded(reply->rawHeader("Location"));
        taken.failure = tr("The server sent the request on to %1, which was refused: only its "
                           "own address may receive it.")
                            .arg(UrlOrigin::text(reply->url().resolved(target)));
        return taken;
    }
    taken.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Without an HTTP answer the attribute is unset and reads as 0. A 404 or 500 has a status, so
    // failure stays empty and the caller goes by ok().
    if (taken.status == 0)
        taken.failure = reply->errorString();
    taken.retryAfterSeconds = retryAfterOf(reply->rawHeader("Retry-After"));
    return taken;
}

} // namespace ProviderHttp
