/*
 * Sends JSON requests that carry the current access token. The verb methods pack their arguments
 * into a Request; start() checks address, sign-in and token expiry, dispatch() sends, and finish()
 * hands the outcome to the callback. A refresh can happen before sending or after a 401, and the
 * Request's own refreshed flag travels with it so that the two together never cause more than one.
 */
#include "platform/orvoaccount/ApiClient.h"

#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/JsonTransport.h"

#include <QDebug>
#include <QNetworkRequest>
#include <QTimer>

namespace {

constexpr int kUnauthorized = 401;

} // namespace

namespace OrvoAccount {

ApiClient::ApiClient(AuthClient* auth, JsonTransport* transport, QObject* parent)
    : QObject(parent), m_auth(auth), m_transport(transport)
{ }

void ApiClient::get(const QString& path, Callback callback, const QUrlQuery& query)
{
    start({ "GET", path, query, std::nullopt, std::move(callback), false, QUrl() });
}

void ApiClient::post(const QString& path, const QJsonObject& body, Callback callback)
{
    start({ "POST", path, {}, body, std::move(callback), false, QUrl() });
}

void ApiClient::put(const QString& path, const QJsonObject& body, Callback callback)
{
    start({ "PUT", path, {}, body, std::move(callback), false, QUrl() });
}

void ApiClient::del(const QString& path, Callback callback)
{
    start({ "DELETE", path, {}, std::nullopt, std::move(callback), false, QUrl() });
}

void ApiClient::start(Request request)
{
    // The endpoint is fixed here and kept in the request, so a setBaseUrl() call during a token
    // refresh does not redirect a request already under way.
    request.url = JsonTransport::endpoint(m_baseUrl, request.path);
    if (!request.url.isValid()) {
        qWarning().noquote() << "[OrvoAccount]" << request.verb << request.path
                             << "failed: no cloud API address is set";
        finishLater(std::move(request), 0);
        return;
    }
    // Answered locally with 401, without any network traffic.
    if (!m_auth->isAuthenticated()) {
        qInfo().noquote() << "[OrvoAccount]" << request.verb << request.path << "needs sign-in";
        finishLater(std::move(request), kUnauthorized);
        return;
    }
    if (m_auth->accessTokenExpired()) {
        // Set before the refresh: if the new token also gets a 401, dispatch() reports it instead
        // of refreshing again.
        request.refreshed = true;
        // If the refresh fails while the user is still signed in, the service may just be out of
        // reach, so the status is 0. A refused refresh has already signed the user out by now,
        // which gives 401.
        m_auth->refreshToken([this, request](bool refreshed) mutable {
            if (refreshed)
                dispatch(std::move(request));
            else
                finish(request, m_auth->isAuthenticated() ? 0 : kUnauthorized, {});
        });
        return;
    }
    dispatch(std::move(request));
}

void ApiClient::dispatch(Request request)
{
    QUrl url
        = request.url.isValid() ? request.url : JsonTransport::endpoint(m_baseUrl, request.path);
    // A path may carry its query; an explicit one takes its place.
    if (!request.query.isEmpty())
        url.setQuery(request.query);

    QNetworkRequest networkRequest(url);
    // The token is read at sending time, so a retry after a refresh carries the new one.
    networkRequest.setRawHeader("Authorization", "Bearer " + m_auth->bearerToken().toUtf8());
    // Body and verb are copied out first because the lambda below moves the request, and C++ does
    // not fix the order in which the arguments are evaluated.
    const std::optional<QJsonObject> body = request.body;
    const QByteArray verb = request.verb;
    m_transport->send(verb, networkRequest, body,
        [this, request = std::move(request)](const JsonTransport::Reply& reply) mutable {
            if (reply.status == kUnauthorized && !request.refreshed) {
                request.refreshed = true;
                // The refresh ends after this handler has returned, so the refusal's body is
                // copied to be handed on if no new token is granted.
                const QJsonObject refused = reply.body;
                m_auth->refreshToken([this, request, refused](bool refreshed) mutable {
                    if (refreshed)
                        dispatch(std::move(request));
                    else
                        finish(request, kUnauthorized, refused);
                });
                return;
            }
            if (reply.status == 0)
                qWarning().noquote()
                    << "[OrvoAccount]" << request.verb << request.path << "failed:" << reply.error;
            finish(request, reply.status, reply.body);
        });
}

void ApiClient::finishLater(Request request, int status)
{
    // The zero timer defers the callback to the event loop, so a caller never sees it run inside
    // its own get() or post() call.
    QTimer::singleShot(
        0, this, [request = std::move(request), status] { finish(request, status, {}); });
}

void ApiClient::finish(const Request& request, int status, const QJsonObject& reply)
{
    if (request.callback)
        request.callback(status >= 200 && status < 300, status, reply);
}

} // namespace OrvoAccount
