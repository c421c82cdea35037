/*
 * Answers sign-in, refresh and logout for one user from the public fields of the object, which a
 * test can read and change between requests. token() picks the grant and issue() replaces both
 * tokens, so the pair issued before stops working at that moment. Handlers wrapped by guarded()
 * compare with the same accessToken when a request comes in. The handlers keep a pointer to this
 * object, so it has to live as long as the server may call them.
 */
#include "support/FakeAccountService.h"

#include <QUuid>

namespace {

LocalHttpServer::Response invalidGrant()
{
    return LocalHttpServer::Response::json(
        400, { { QStringLiteral("error"), QStringLiteral("invalid_grant") } });
}

} // namespace

FakeAccountService::FakeAccountService(LocalHttpServer& server, const QString& basePath)
    : m_server(server), m_basePath(basePath)
{
    m_server.on("POST", tokenPath(),
        [this](const LocalHttpServer::Request& request) { return token(request); });
    m_server.on("POST", m_basePath + QStringLiteral("/logout"),
        [this](const LocalHttpServer::Request& request) {
            const QString named = request.json().value(QLatin1String("refresh_token")).toString();
            revoked.append(named);
            // A token that was replaced earlier is recorded too but ends nothing; the answer is
            // 204 either way.
            if (named == refreshToken) {
                accessToken.clear();
                refreshToken.clear();
            }
            return LocalHttpServer::Response::empty(204);
        });
}

// Counts attempts, refused ones included, as it reads the requests and not their answers.
int FakeAccountService::refreshCount() const
{
    int count = 0;
    for (const LocalHttpServer::Request& request : m_server.requestsTo(tokenPath())) {
        if (request.json().value(QLatin1String("grant_type")) == QLatin1String("refresh_token"))
            ++count;
    }
    return count;
}

bool FakeAccountService::isAuthorized(const LocalHttpServer::Request& request) const
{
    // Without the empty check, "Bearer " with nothing after it would pass once the token is
    // revoked.
    return !accessToken.isEmpty()
        && request.header("authorization") == "Bearer " + accessToken.toUtf8();
}

LocalHttpServer::Handler FakeAccountService::guarded(LocalHttpServer::Handler handler) const
{
    return [this, handler](const LocalHttpServer::Request& request) {
        if (!isAuthorized(request))
            return LocalHttpServer::Response::json(
                401, { { QStringLiteral("error"), QStringLiteral("unauthorized") } });
        return handler(request);
    };
}

LocalHttpServer::Response FakeAccountService::token(const LocalHttpServer::Request& request)
{
    if (silent)
        return LocalHttpServer::Response::noAnswer();
    const QJsonObject body = request.json();
    const QString grant = body.value(QLatin1String("grant_type")).toString();
    if (grant == QLatin1String("password")) {
        if (body.value(QLatin1String("username")).toString() != username
            || body.value(QLatin1String("password")).toString() != password)
            return LocalHttpServer::Response::json(
                401, { { QStringLiteral("error"), QStringLiteral("invalid_credentials") } });
        return issue();
    }
    if (grant == QLatin1String("refresh_token")) {
        // The empty check keeps a request without a token from matching while no one is signed in.
        if (refuseRefresh || refreshToken.isEmpty()
            || body.value(QLatin1String("refresh_token")).toString() != refreshToken)
            return invalidGrant();
        return issue();
    }
    return LocalHttpServer::Response::json(
        400, { { QStringLiteral("error"), QStringLiteral("unsupported_grant_type") } });
}

LocalHttpServer::Response FakeAccountService::issue()
{
    // The first sign-in gives tokens that start with "access-1-" and "refresh-1-", the next grant
    // "access-2-" and "refresh-2-"; the UUID keeps them distinct across instances.
    ++m_serial;
    const QString unique = QUuid::createUuid().toString(QUuid::WithoutBraces);
    accessToken = QStringLiteral("access-%1-%2").arg(m_serial).arg(unique);
    issued.append(accessToken);
    refreshToken = QStringLiteral("refresh-%1-%2").arg(m_serial).arg(unique);
    issued.append(refreshToken);
    // The lifetime is reported, not enforced: an access token is accepted until it is replaced,
    // revoked or logged out.
    return LocalHttpServer::Response::json(200,
        {
            { QStringLiteral("access_token"), accessToken },
            { QStringLiteral("refresh_token"), refreshToken },
            { QStringLiteral("expires_in"), lifetimeSeconds },
        });
}
