#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <optional>

namespace OrvoAccount {

class AuthClient;
class JsonTransport;

// Authenticated JSON requests to the cloud API. Every callback runs exactly
// once, later, on the GUI thread: `ok` for a 2xx answer; `status` the HTTP
// status, 0 when no HTTP answer came (refused, unreachable, timed out), 401
// when the sign-in is missing or no longer accepted; `reply` the answer's JSON
// object, empty when there is none. An expired access token is refreshed
// first, and a 401 answer is retried once after a refresh.
class ApiClient : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(bool ok, int status, const QJsonObject& reply)>;

    ApiClient(AuthClient* auth, JsonTransport* transport, QObject* parent = nullptr);

    // Request paths ("/calendars", ...) are appended to this URL's path. A
    // path is percent-encoded and goes out as given, its escapes kept; it may
    // end in "?" and a query.
    void setBaseUrl(const QUrl& url) { m_baseUrl = url; }
    QUrl baseUrl() const { return m_baseUrl; }

    void get(const QString& path, Callback callback, const QUrlQuery& query = QUrlQuery());
    void post(const QString& path, const QJsonObject& body, Callback callback);
    void put(const QString& path, const QJsonObject& body, Callback callback);
    void del(const QString& path, Callback callback);

private:
    struct Request
    {
        QByteArray verb;
        QString path;
        QUrlQuery query;
        std::optional<QJsonObject> body;
        Callback callback;
        bool refreshed = false; // a refresh already ran for it: no second one
        QUrl url; // the endpoint, once made
    };

    void start(Request request);
    void dispatch(Request request);
    void finishLater(Request request, int status);
    static void finish(const Request& request, int status, const QJsonObject& reply);

    AuthClient* m_auth;
    JsonTransport* m_transport;
    QUrl m_baseUrl;
};

} // namespace OrvoAccount
