/*
 * Turns the client's callback style into a blocking call for tests, and builds the 207 and
 * redirect answers that their local servers give.
 */
#pragma once

#include "support/LocalHttpServer.h"
#include "sync/caldav/CalDavClient.h"

#include <QTest>

#include <optional>

// Runs one request of the client and waits for its callback.
template<typename Send>
std::optional<CalDavClient::Response> awaitResponse(Send send, int milliseconds = 10000)
{
    std::optional<CalDavClient::Response> response;
    send([&response](const CalDavClient::Response& answer) { response = answer; });
    // On a timeout the optional stays empty, so QVERIFY on the result fails. A transport error
    // still arrives as a Response and passes that check.
    if (!QTest::qWaitFor([&response] { return response.has_value(); }, milliseconds))
        qWarning("no callback within %d ms", milliseconds);
    return response;
}

// A 207 answer holding `responses` inside a DAV multistatus.
inline LocalHttpServer::Response multistatus(const QByteArray& responses)
{
    // The text goes in unescaped and may use the prefixes d, c and i declared here; any other it
    // has to declare itself.
    return LocalHttpServer::Response::text(207,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<d:multistatus xmlns:d=\"DAV:\" "
        "xmlns:c=\"urn:ietf:params:xml:ns:caldav\" xmlns:i=\"http://apple.com/ns/ical/\">"
            + responses + "</d:multistatus>",
        "application/xml; charset=utf-8");
}

inline LocalHttpServer::Response redirectTo(int status, const QByteArray& location)
{
    LocalHttpServer::Response response = LocalHttpServer::Response::empty(status);
    // redirectTo(302, {}) thus gives a redirect that names no target.
    if (!location.isEmpty())
        response.headers.append({ "Location", location });
    return response;
}
