/*
 * Exercises the API client over real HTTP against a local server. Tests build a client from the
 * fixture, sign it in where a token is needed, send requests and let an ApiResult record what the
 * callback received; then they compare that with the requests the server recorded. Failures come
 * through the same callback, after the sending call has returned: status 0 when no complete HTTP
 * answer arrived or no address is set, 401 when nobody is signed in. An ApiResult must outlive its
 * request, since the callback writes into it.
 */
#include "AccountFixture.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using OrvoAccount::ApiClient;
using Response = LocalHttpServer::Response;

namespace {

enum class Verb { Get, Post, Put, Delete };

// Lets one table of cases cover all four verbs. The callback keeps a pointer to result, so the
// caller must keep result alive until it has run. Only Post and Put carry the body.
void send(ApiClient* api, Verb verb, const QString& path, ApiResult& result)
{
    const QJsonObject body = { { QStringLiteral("name"), QStringLiteral("Work") } };
    switch (verb) {
    case Verb::Get:
        api->get(path, result.callback());
        break;
    case Verb::Post:
        api->post(path, body, result.callback());
        break;
    case Verb::Put:
        api->put(path, body, result.callback());
        break;
    case Verb::Delete:
        api->del(path, result.callback());
        break;
    }
}

} // namespace

class TestApiClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void callbackRunsExactlyOnce_data();
    void callbackRunsExactlyOnce();
    void requestCarriesTokenPathQueryAndBody();
    void failsWithoutRequestWhenItCannotSend();
    void pathEscapesAndQueryGoOutAsGiven();
    void eachRequestHasItsOwnTimeout();
};

void TestApiClient::callbackRunsExactlyOnce_data()
{
    QTest::addColumn<Verb>("verb");
    // The status the server answers; 0 refused; -1 no answer; -2 a 200 cut off half way.
    QTest::addColumn<int>("answer");
    // What the server sends; the reply column is what the callback must receive. They differ where
    // the body is not a JSON object, which arrives as an empty object.
    QTest::addColumn<QByteArray>("answerBody");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("GET 200") << Verb::Get << 200 << QByteArray(R"({"calendars":[{"id":"a"}]})")
                             << true << 200 << QByteArray(R"({"calendars":[{"id":"a"}]})");
    QTest::newRow("POST 201") << Verb::Post << 201 << QByteArray(R"({"id":"new"})") << true << 201
                              << QByteArray(R"({"id":"new"})");
    QTest::newRow("PUT 204 without body")
        << Verb::Put << 204 << QByteArray() << true << 204 << QByteArray("{}");
    // The status alone decides ok: a body that cannot be parsed only empties the reply.
    QTest::newRow("DELETE 200, not JSON")
        << Verb::Delete << 200 << QByteArray("gone") << true << 200 << QByteArray("{}");
    // An array is valid JSON but not an object, so it is not passed on either.
    QTest::newRow("GET 404, array body")
        << Verb::Get << 404 << QByteArray("[1,2]") << false << 404 << QByteArray("{}");
    // A failed status keeps its JSON body, so callers can read the error from it.
    QTest::newRow("POST 500") << Verb::Post << 500 << QByteArray(R"({"error":"boom"})") << false
                              << 500 << QByteArray(R"({"error":"boom"})");
    // Refreshed once and retried; the second 401 ends it.
    QTest::newRow("GET 401 twice") << Verb::Get << 401 << QByteArray(R"({"error":"expired"})")
                                   << false << 401 << QByteArray(R"({"error":"expired"})");
    QTest::newRow("refused port") << Verb::Get << 0 << QByteArray() << false << 0
                                  << QByteArray("{}");
    QTest::newRow("no answer") << Verb::Put << -1 << QByteArray() << false << 0 << QByteArray("{}");
    // The body is 245 bytes long, 200 of them padding, so a cut after 160 bytes always loses its
    // end. The callback must then report status 0 and an empty reply, not the 200 of the head or
    // the events that did arrive.
    QTest::newRow("cut reply") << Verb::Get << -2
                               << QByteArray(R"({"events":[{"uid":"a"},{"uid":"b"}],"pad":")")
            + QByteArray(200, 'x') + QByteArray(R"("})")
                               << false << 0 << QByteArray("{}");
}

void TestApiClient::callbackRunsExactlyOnce()
{
    QFETCH(Verb, verb);
    QFETCH(int, answer);
    QFETCH(QByteArray, answerBody);
    QFETCH(bool, ok);
    QFETCH(int, status);
    QFETCH(QByteArray, reply);

    AccountFixture f;
    const auto client = f.makeClient();
    QVERIFY(f.signIn(*client));
    // Set after the sign-in, so that the short limit applies to the request under test and not to
    // the login.
    client->setRequestTimeout(AccountFixture::kShortTimeoutMs);
    // The server sees the full path, while send() below gets only "/case"; the base address
    // supplies the rest.
    const QString path = QStringLiteral("/calendar/v1/case");
    if (answer > 0)
        f.server.on("*", path, Response::text(answer, answerBody, "application/json"));
    else if (answer == -1)
        f.server.on("*", path, Response::noAnswer());
    else if (answer == -2) {
        Response cut = Response::text(200, answerBody, "application/json");
        cut.cutAfter = 160; // the head and part of the body
        f.server.on("*", path, cut);
    } else
        client->api()->setBaseUrl(QUrl(
            QStringLiteral("http://127.0.0.1:%1/calendar/v1").arg(LocalHttpServer::unusedPort())));
    // Expected warnings must be announced before the request, and the test fails if one does not
    // come. The patterns name the verb, so they have to change together with the verb of their
    // row.
    if (answer == 0)
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("\\[OrvoAccount\\] GET /case failed: .+"));
    if (answer == -1)
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression("\\[OrvoAccount\\] PUT /case failed: no answer within [0-9.]+ s"));
    if (answer == -2)
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("\\[OrvoAccount\\] GET /case failed: .+"));

    ApiResult result;
    send(client->api(), verb, QStringLiteral("/case"), result);
    QCOMPARE(result.calls, 0); // never inside the call
    QVERIFY(result.wait());
    // Twice 200 ms is longer than the request's own time limit, so a timeout still running after
    // the answer would fire within this wait.
    QTest::qWait(2 * AccountFixture::kShortTimeoutMs); // a late second call would show here
    QCOMPARE(result.calls, 1);
    QVERIFY(result.onGuiThread);
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.status, status);
    QCOMPARE(result.reply, QJsonDocument::fromJson(reply).object());
    // A 401 gives two requests, the first try and the one after the refresh. The refused port
    // gives none here because the base address points elsewhere. All other rows give one: a silent
    // or cut answer is not sent again.
    QCOMPARE(f.server.requestsTo(path).size(), answer == 401 ? 2 : answer == 0 ? 0 : 1);
    QVERIFY(!f.secretLogged());
}

void TestApiClient::requestCarriesTokenPathQueryAndBody()
{
    AccountFixture f;
    const auto client = f.makeClient();
    QVERIFY(f.signIn(*client));
    // The base ends in a slash and the paths begin with one; joined, they must still match the
    // handler's path, with a single slash.
    client->api()->setBaseUrl(f.server.url(QStringLiteral("/calendar/v1/")));
    f.server.on("*", QStringLiteral("/calendar/v1/calendars/Work Cal/events"),
        f.service.guarded([](const LocalHttpServer::Request&) { return Response::json(200); }));

    QUrlQuery query;
    query.addQueryItem(QStringLiteral("since"), QStringLiteral("1700000000000"));
    // The ampersand has to be escaped on the way out. Unescaped, it would end the value at "a b"
    // and begin another parameter.
    query.addQueryItem(QStringLiteral("q"), QStringLiteral("a b&c"));
    ApiResult got;
    client->api()->get(QStringLiteral("/calendars/Work Cal/events"), got.callback(), query);
    ApiResult posted;
    const QJsonObject body = { { QStringLiteral("title"), QStringLiteral("Stand-up ☕") } };
    client->api()->post(QStringLiteral("/calendars/Work Cal/events"), body, posted.callback());
    QVERIFY(got.wait() && posted.wait());
    QVERIFY(got.ok && posted.ok);

    const QList<LocalHttpServer::Request> requests
        = f.server.requestsTo(QStringLiteral("/calendar/v1/calendars/Work Cal/events"));
    QCOMPARE(requests.size(), 2);
    // Both requests are in flight together and may arrive in either order, so they are told apart
    // by method.
    const LocalHttpServer::Request& get = requests[0].method == "GET" ? requests[0] : requests[1];
    const LocalHttpServer::Request& post = requests[0].method == "GET" ? requests[1] : requests[0];
    QCOMPARE(
        get.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("a b&c"));
    QCOMPARE(get.query.queryItemValue(QStringLiteral("since")), QStringLiteral("1700000000000"));
    QVERIFY(get.body.isEmpty());
    QCOMPARE(post.method, QByteArray("POST"));
    QCOMPARE(post.json(), body);
    QCOMPARE(post.header("content-type"), QByteArray("application/json"));
    for (const LocalHttpServer::Request& request : requests) {
        QCOMPARE(request.header("authorization"), "Bearer " + f.service.accessToken.toUtf8());
        // Built from appName and appVersion of the fixture's configuration.
        QCOMPARE(request.header("user-agent"), QByteArray("Orvessa Calendar/1.3.7"));
    }
    QVERIFY(!f.secretLogged());
}

void TestApiClient::failsWithoutRequestWhenItCannotSend()
{
    AccountFixture f;
    const auto client = f.makeClient();
    QVERIFY(!client->isAuthenticated());

    ApiResult signedOut;
    client->api()->get(QStringLiteral("/calendars"), signedOut.callback());
    // Even a failure known at once is reported later, so a caller can finish its own work before
    // the callback runs.
    QCOMPARE(signedOut.calls, 0);
    QVERIFY(signedOut.wait());
    QCOMPARE(signedOut.status, 401);
    QVERIFY(!signedOut.ok);

    QVERIFY(f.signIn(*client));
    // The sign-in above does not need this address, as it uses authServiceUrl. With a user signed
    // in, what fails now is the missing address, hence status 0 and not 401.
    client->api()->setBaseUrl(QUrl());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no cloud API address is set"));
    ApiResult noBase;
    client->api()->del(QStringLiteral("/calendars/a"), noBase.callback());
    QCOMPARE(noBase.calls, 0);
    QVERIFY(noBase.wait());
    QCOMPARE(noBase.status, 0);
    QVERIFY(!noBase.ok);

    // The 401 above was made by the client itself: the signed-out call sent nothing.
    QVERIFY(f.server.requestsTo(QStringLiteral("/calendar/v1/calendars")).isEmpty());
    QTest::qWait(50);
    QCOMPARE(signedOut.calls, 1);
    QCOMPARE(noBase.calls, 1);
}

// A percent-encoded path keeps its escapes ("%40" is not sent as "%2540",
// "%2F" stays inside its segment), and a query written into the path goes
// out as the query.
void TestApiClient::pathEscapesAndQueryGoOutAsGiven()
{
    AccountFixture f;
    const auto client = f.makeClient();
    QVERIFY(f.signIn(*client));
    // Answers whatever path arrives, so a wrongly escaped path shows up in the comparison of
    // targets below and not as a missing handler.
    f.server.setFallback(
        f.service.guarded([](const LocalHttpServer::Request&) { return Response::json(200); }));

    ApiResult deleted;
    client->api()->del(
        QStringLiteral("/calendars/w%2Fk/events/a%40b%2Fc?recurrence_id=20240102T090000Z%2B1"),
        deleted.callback());
    ApiResult got;
    // The path already holds since=1. The query passed as an argument takes its place, so only
    // since=42 goes out.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("since"), QStringLiteral("42"));
    client->api()->get(
        QStringLiteral("/calendars/caf%C3%A9/events?since=1"), got.callback(), query);
    QVERIFY(deleted.wait() && got.wait());
    QVERIFY(deleted.ok && got.ok);

    const QList<LocalHttpServer::Request>& requests = f.server.requests();
    QStringList targets;
    for (const LocalHttpServer::Request& request : requests) {
        // The sign-in's token request is in the same record; it is a POST, while the two calls
        // under test are not.
        if (request.method != "POST")
            targets.append(QString::fromLatin1(request.target));
    }
    // Arrival order is not fixed. Sorted, "caf" comes before "w%2F", as in the expected list.
    targets.sort();
    QCOMPARE(targets,
        QStringList({ QStringLiteral("/calendar/v1/calendars/caf%C3%A9/events?since=42"),
            QStringLiteral("/calendar/v1/calendars/w%2Fk/events/"
                           "a%40b%2Fc?recurrence_id=20240102T090000Z%2B1") }));
}

// Requests in flight share one clock but each keeps its own deadline: a
// silent request times out alone, and one sent later waits its whole time.
void TestApiClient::eachRequestHasItsOwnTimeout()
{
    AccountFixture f;
    const auto client = f.makeClient();
    QVERIFY(f.signIn(*client));
    constexpr int kTimeoutMs = 400;
    client->setRequestTimeout(kTimeoutMs);
    f.server.on("*", QStringLiteral("/calendar/v1/silent"), Response::noAnswer());
    f.server.on("*", QStringLiteral("/calendar/v1/answered"),
        Response::text(200, R"({"id":"a"})", "application/json"));
    // Two silent requests time out and each logs its own warning, so the same message is expected
    // twice.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression("\\[OrvoAccount\\] GET /silent failed: no answer within [0-9.]+ s"));
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression("\\[OrvoAccount\\] GET /silent failed: no answer within [0-9.]+ s"));

    QElapsedTimer clock;
    clock.start();
    ApiResult first;
    ApiResult answered;
    client->api()->get(QStringLiteral("/silent"), first.callback());
    client->api()->get(QStringLiteral("/answered"), answered.callback());
    // Puts the second silent request 200 ms behind the first: with 400 ms each, they are due at
    // about 400 and 600 ms on the clock.
    QTest::qWait(kTimeoutMs / 2);
    ApiResult later;
    client->api()->get(QStringLiteral("/silent"), later.callback());
    QVERIFY(answered.wait());
    QVERIFY(answered.ok);

    QVERIFY(first.wait());
    QCOMPARE(first.status, 0);
    QVERIFY(clock.elapsed() >= kTimeoutMs);
    // Still open when the first one ends; a deadline common to both would have ended it too.
    QCOMPARE(later.calls, 0);
    QVERIFY(later.wait());
    QCOMPARE(later.status, 0);
    // 400 * 3 / 2 is 600 ms: the 200 ms pause plus a full time limit of its own.
    QVERIFY(clock.elapsed() >= kTimeoutMs * 3 / 2);
    QCOMPARE(first.calls, 1);
    QCOMPARE(answered.calls, 1);
}

// No widgets are used, so a core application with its event loop is enough for the network and for
// the thread check in ApiResult.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_apiclient.moc"
