/*
 * Runs the Python authorization server as a child process and steers it over HTTP endpoints under
 * /_test/. start() has to succeed first, because base() builds each URL from the port the process
 * got. The calls look synchronous to a test: each one spins a local event loop until its reply has
 * ended.
 */
#include "support/OAuthServer.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcessEnvironment>

namespace {

// Gives the reply's body, or an empty array after a network error or an HTTP error status. The
// setters below test for emptiness, so they report success only when the server answers with some
// body.
QByteArray waitFor(QNetworkReply* reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit the signal again, and exec() would then
    // never return.
    if (!reply->isFinished())
        loop.exec();
    reply->deleteLater();
    return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
}

} // namespace

bool OAuthServer::start()
{
    // Plain http is fine on the loopback address; Authlib refuses it otherwise.
    qputenv("AUTHLIB_INSECURE_TRANSPORT", "1");
    const QString script = qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
        + QStringLiteral("/support/oauth_server.py");
    return m_process.start(QStringLiteral("/usr/bin/python3"),
        { script, QStringLiteral("--port"), QStringLiteral("{port}"), QStringLiteral("--google"),
            QStringLiteral("%1:%2").arg(
                QLatin1String(kGoogleClientId), QLatin1String(kGoogleSecret)),
            QStringLiteral("--microsoft"), QLatin1String(kMicrosoftClientId) });
}

QString OAuthServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_process.port());
}

bool OAuthServer::setUser(const QString& email, const QString& name)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base() + QStringLiteral("/_test/user")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const QJsonObject body { { QStringLiteral("email"), email }, { QStringLiteral("name"), name } };
    return !waitFor(network.post(request, QJsonDocument(body).toJson())).isEmpty();
}

bool OAuthServer::setDeny(bool deny)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base() + QStringLiteral("/_test/deny")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const QJsonObject body { { QStringLiteral("deny"), deny } };
    return !waitFor(network.post(request, QJsonDocument(body).toJson())).isEmpty();
}

// A failed request or a body that is not a JSON array gives an empty array, the same as when no
// token was requested yet.
QJsonArray OAuthServer::tokenRequests()
{
    QNetworkAccessManager network;
    return QJsonDocument::fromJson(
        waitFor(network.get(QNetworkRequest(QUrl(base() + QStringLiteral("/_test/requests"))))))
        .array();
}
