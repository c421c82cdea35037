#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Requests to Google's and Microsoft's services: redirects are followed only
// within the origin asked (a form or a bearer token never goes elsewhere),
// and a request on which nothing moves for the timeout fails.
namespace ProviderHttp {

// What came back of one request, read once it has finished.
struct Reply
{
    int status = 0; // 0 when no HTTP answer came
    QByteArray body;
    // Why no HTTP answer came (timeout, network error, a redirect elsewhere),
    // as a sentence; empty when the server answered.
    QString failure;
    // The server's Retry-After, in seconds from now; -1 when it sent none.
    int retryAfterSeconds = -1;

    bool ok() const { return status >= 200 && status <= 299; }
    // The body as a JSON object; anything else reads as an empty one.
    QJsonObject json() const;
    // The body cut for a message: a JSON error's "error" and
    // "error_description" (or Graph's "code" and "message", or Google's
    // "message"), else its first 200 characters, on one line.
    QString summary() const;
    // The server refused the grant itself (OAuth "invalid_grant"): the
    // refresh token or code is of no further use.
    bool refusesGrant() const;
};

// One request to a provider's API with the bearer token.
struct Request
{
    QByteArray method = "GET";
    QUrl url;
    // Sent as application/json when not empty.
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool acceptJson = true; // "Accept: application/json"
};

QNetworkReply* send(
    QNetworkAccessManager* network, const Request& request, const QString& token, int timeoutMs);
// GET with "Authorization: Bearer <token>" and "Accept: application/json".
QNetworkReply* get(
    QNetworkAccessManager* network, const QUrl& url, const QString& token, int timeoutMs);
// POST of an application/x-www-form-urlencoded body.
QNetworkReply* postForm(
    QNetworkAccessManager* network, const QUrl& url, const QByteArray& form, int timeoutMs);
// Reads the finished reply and schedules it for deletion.
Reply take(QNetworkReply* reply);

} // namespace ProviderHttp
