/*
 * Checks the HTTP behaviour of CalDavClient against servers on this machine: headers, credentials,
 * redirects, limits, and what becomes of callbacks once the client is gone. Most tests script
 * answers on m_server, send through awaitResponse(), and then check both the response and the
 * requests the server recorded. Throughout, status 0 with an error text means that no usable
 * answer came, while an HTTP status such as 404 or 301 is an answer and leaves the error empty.
 */
#include "CalDavTestSupport.h"
#include "support/SelfSignedCertificate.h"
#include "support/ServerProcess.h"
#include "sync/caldav/CalDavClient.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using Response = CalDavClient::Response;
using Server = LocalHttpServer;

namespace {

// \xc3\xa9 is the letter é in UTF-8, so the password must be encoded that way before Base64. It
// has to match the credentials set in init().
const QByteArray kAliceAuth = "Basic " + QByteArray("alice:s\xc3\xa9same").toBase64();

std::unique_ptr<Server> startServer()
{
    auto server = std::make_unique<Server>();
    // Null when the server cannot listen, which callers check. The explicit move is needed because
    // a conditional expression is not moved from implicitly and a unique_ptr cannot be copied.
    return server->listen() ? std::move(server) : nullptr;
}

// What a server was asked, for a failure's message.
QByteArray requestLines(const Server& server)
{
    QByteArray lines;
    for (const Server::Request& request : server.requests())
        lines += request.method + ' ' + request.target
            + (request.headers.contains("authorization") ? " (with credentials); " : "; ");
    return lines;
}

} // namespace

// Qt Test runs init() before each test function and again before each row of a _data function, so
// no recorded request or changed setting carries over from one to the next.
class TestCalDavClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void headersOfEachMethod();
    void noAuthorizationWithoutUserName();
    void ifMatchQuoting_data();
    void ifMatchQuoting();
    void propfindFollowsFiveRedirects_data();
    void propfindFollowsFiveRedirects();
    void redirectWithoutLocationComesBack();
    void credentialsStayWithTheirOrigin_data();
    void credentialsStayWithTheirOrigin();
    void redirectsThatWouldTurnIntoGetComeBack();
    void httpsNeverGoesDownToHttp();
    void answersAndTransportErrors();
    void requestsEndAtTheirLimits_data();
    void requestsEndAtTheirLimits();
    void destroyingTheClientDropsCallbacks();
    void destroyingTheClientDropsAnswersOnTheirWay();
    void fingerprintText_data();
    void fingerprintText();
    void passwordInTheClear_data();
    void passwordInTheClear();

private:
    // Declared before the client and so destroyed after it: a client with a request still open
    // goes while its server exists.
    std::unique_ptr<Server> m_server;
    std::unique_ptr<CalDavClient> m_client;
};

void TestCalDavClient::init()
{
    m_server = startServer();
    QVERIFY(m_server);
    m_client = std::make_unique<CalDavClient>();
    // No origin is named here. credentialsStayWithTheirOrigin() expects these at m_server, which
    // is asked first, and not at a second server.
    m_client->setCredentials(QStringLiteral("alice"), QStringLiteral("s\u00e9same"));
    // Half of awaitResponse()'s default wait of 10000 ms, so a silent server shows up as a
    // response with an error and not as a missing callback.
    m_client->setTimeout(5000);
}

void TestCalDavClient::headersOfEachMethod()
{
    m_server->setFallback([](const Server::Request&) { return multistatus({}); });
    CalDavClient& client = *m_client;
    const QUrl url = m_server->url(QStringLiteral("/cal/"));
    // Each call is awaited before the next is sent, so the server records them in the order
    // written here. The checks by index below rely on that.
    QVERIFY(awaitResponse([&](auto done) { client.propfind(url, "<p/>", 1, done); }));
    QVERIFY(awaitResponse([&](auto done) { client.report(url, "<r/>", 0, done); }));
    QVERIFY(awaitResponse([&](auto done) {
        client.put(url, "BEGIN:VCALENDAR", QStringLiteral("text/calendar; charset=utf-8"), done);
    }));
    QVERIFY(awaitResponse([&](auto done) { client.del(url, done); }));
    QVERIFY(awaitResponse([&](auto done) { client.get(url, done); }));
    QVERIFY(awaitResponse([&](auto done) { client.mkcalendar(url, "<m/>", done); }));
    QVERIFY(awaitResponse([&](auto done) { client.proppatch(url, "<pp/>", done); }));

    const QList<Server::Request>& requests = m_server->requests();
    // Seven calls, seven requests: none is sent twice. A method added above needs its entry at the
    // same place in the list below.
    QCOMPARE(requests.size(), 7);
    const QList<QByteArray> methods { "PROPFIND", "REPORT", "PUT", "DELETE", "GET", "MKCALENDAR",
        "PROPPATCH" };
    for (int i = 0; i < requests.size(); ++i) {
        QCOMPARE(requests[i].method, methods[i]);
        // Contains the version number, so this text has to follow whatever the client sends.
        QCOMPARE(requests[i].header("user-agent"), QByteArray("OrvessaCalendar/1.3.7 (Qt)"));
        // Sent with the first request, without waiting for a challenge.
        QCOMPARE(requests[i].header("authorization"), kAliceAuth);
    }
    QCOMPARE(requests[0].header("depth"), QByteArray("1"));
    QCOMPARE(requests[0].header("content-type"), QByteArray("application/xml; charset=utf-8"));
    QCOMPARE(requests[0].body, QByteArray("<p/>"));
    QCOMPARE(requests[1].header("depth"), QByteArray("0"));
    QCOMPARE(requests[2].header("content-type"), QByteArray("text/calendar; charset=utf-8"));
    // "BEGIN:VCALENDAR" is 6 + 9 = 15 bytes.
    QCOMPARE(requests[2].header("content-length"), QByteArray("15"));
    // The put above passed no ETag, so it must not be conditional.
    QVERIFY(!requests[2].headers.contains("if-match"));
    // Indexes 3 and 4 are DELETE and GET, which send no body and so must not describe one.
    for (int bodiless : { 3, 4 }) {
        QVERIFY(!requests[bodiless].headers.contains("content-type"));
        QVERIFY(!requests[bodiless].headers.contains("content-length"));
    }
    QCOMPARE(requests[6].header("content-type"), QByteArray("application/xml; charset=utf-8"));
}

void TestCalDavClient::noAuthorizationWithoutUserName()
{
    // A password alone is not enough: with an empty user name the header must be absent, not sent
    // with an empty name.
    m_client->setCredentials(QString(), QStringLiteral("secret"));
    CalDavClient& client = *m_client;
    QVERIFY(
        awaitResponse([&](auto done) { client.get(m_server->url(QStringLiteral("/")), done); }));
    QVERIFY(!m_server->requests().constFirst().headers.contains("authorization"));
}

void TestCalDavClient::ifMatchQuoting_data()
{
    QTest::addColumn<QString>("etag");
    QTest::addColumn<QByteArray>("ifMatch");
    QTest::newRow("empty: no header") << QString() << QByteArray();
    QTest::newRow("star") << QStringLiteral("*") << QByteArray("*");
    QTest::newRow("already quoted") << QStringLiteral("\"abc\"") << QByteArray("\"abc\"");
    // The one row where quotes have to be added to a plain tag; the two rows before it must pass
    // through unchanged.
    QTest::newRow("bare") << QStringLiteral("abc") << QByteArray("\"abc\"");
    QTest::newRow("weak is wrapped too") << QStringLiteral("W/\"w\"") << QByteArray("\"W/\"w\"\"");
}

void TestCalDavClient::ifMatchQuoting()
{
    QFETCH(QString, etag);
    QFETCH(QByteArray, ifMatch);
    CalDavClient& client = *m_client;
    const QUrl url = m_server->url(QStringLiteral("/cal/e.ics"));
    // put() and del() take the ETag after the callback. Both requests go through the same loop
    // below, so the two methods must quote alike.
    QVERIFY(awaitResponse([&](auto done) { client.put(url, "X", QString(), done, etag); }));
    QVERIFY(awaitResponse([&](auto done) { client.del(url, done, etag); }));
    for (const Server::Request& request : m_server->requests()) {
        // Checked apart from the value, because an absent header and an empty one would compare
        // equal below.
        QCOMPARE(request.headers.contains("if-match"), !ifMatch.isEmpty());
        QCOMPARE(request.header("if-match"), ifMatch);
    }
}

void TestCalDavClient::propfindFollowsFiveRedirects_data()
{
    QTest::addColumn<int>("redirects");
    QTest::addColumn<int>("status");
    QTest::newRow("five reach the sixth URL") << 5 << 207;
    // Hops 0 to 4 use up the five redirects. /hop/5 is still asked, and as 5 is odd it answers
    // 308, which is handed back as it is.
    QTest::newRow("a sixth comes back") << 6 << 308;
}

void TestCalDavClient::propfindFollowsFiveRedirects()
{
    QFETCH(int, redirects);
    QFETCH(int, status);
    // /hop/0 -> /hop/1 -> ... ; relative Locations resolve against each hop.
    for (int hop = 0; hop < redirects; ++hop)
        m_server->on("PROPFIND", QStringLiteral("/hop/%1").arg(hop),
            redirectTo(hop % 2 ? 308 : 301, QByteArray::number(hop + 1)));
    // The end of the chain. With six redirects this is /hop/6, which must not be asked.
    m_server->on("PROPFIND", QStringLiteral("/hop/%1").arg(redirects), multistatus({}));
    CalDavClient& client = *m_client;
    const auto response = awaitResponse([&](auto done) {
        client.propfind(m_server->url(QStringLiteral("/hop/0")), "<p/>", 0, done);
    });
    QVERIFY(response);
    QCOMPARE(response->status, status);
    QVERIFY(response->error.isEmpty());
    // One first request and five redirects make six in both rows.
    QCOMPARE(m_server->requests().size(), 6);
    for (const Server::Request& request : m_server->requests()) {
        // Each hop has to repeat the method and the body, the 301 ones included; a GET in their
        // place would not be the same question.
        QCOMPARE(request.method, QByteArray("PROPFIND"));
        QCOMPARE(request.body, QByteArray("<p/>"));
        QCOMPARE(request.header("authorization"), kAliceAuth);
    }
    // The response names the URL that was asked last, not the first one. That is /hop/5 whether it
    // answered 207 or 308.
    QCOMPARE(response->url, m_server->url(QStringLiteral("/hop/5")));
}

void TestCalDavClient::redirectWithoutLocationComesBack()
{
    m_server->on("PROPFIND", QStringLiteral("/a"), redirectTo(302, {}));
    CalDavClient& client = *m_client;
    const auto response = awaitResponse(
        [&](auto done) { client.propfind(m_server->url(QStringLiteral("/a")), "<p/>", 0, done); });
    QVERIFY(response);
    // With no target to go to, the redirect itself is the answer, and not an error.
    QCOMPARE(response->status, 302);
    QVERIFY(response->error.isEmpty());
    QCOMPARE(m_server->requests().size(), 1);
}

void TestCalDavClient::credentialsStayWithTheirOrigin_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<bool>("followed");
    // The client follows PROPFIND's redirects itself and leaves the header
    // out; the network layer would copy it, so its redirects stop there.
    QTest::newRow("PROPFIND") << QByteArray("PROPFIND") << true;
    QTest::newRow("REPORT") << QByteArray("REPORT") << false;
    QTest::newRow("GET") << QByteArray("GET") << false;
}

void TestCalDavClient::credentialsStayWithTheirOrigin()
{
    QFETCH(QByteArray, method);
    QFETCH(bool, followed);
    const std::unique_ptr<Server> other = startServer();
    QVERIFY(other);
    // Would answer any request that arrives, so an unwanted one is recorded rather than lost.
    other->setFallback([](const Server::Request&) { return multistatus({}); });
    // Same origin first (the credentials follow), then another port.
    m_server->on("*", QStringLiteral("/start"), redirectTo(307, "/moved"));
    // A 307 keeps the method, so the method checks below hold for REPORT and GET as well as
    // PROPFIND. The target is a full URL because it leaves this server.
    m_server->on("*", QStringLiteral("/moved"),
        redirectTo(307, other->url(QStringLiteral("/elsewhere")).toEncoded()));

    CalDavClient& client = *m_client;
    const QUrl start = m_server->url(QStringLiteral("/start"));
    const auto response = awaitResponse([&](auto done) {
        if (method == "PROPFIND")
            client.propfind(start, "<p/>", 0, done);
        else if (method == "REPORT")
            client.report(start, "<r/>", 1, done);
        else
            client.get(start, done);
    });
    QVERIFY(response);
    // Two requests are /start and /moved. On a mismatch the message lists what came and whether it
    // carried credentials.
    QVERIFY2(m_server->requests().size() == 2, requestLines(*m_server).constData());
    QCOMPARE(m_server->requests().at(1).header("authorization"), kAliceAuth);
    QCOMPARE(m_server->requests().at(1).method, method);
    if (followed) {
        // The request has to reach the other server, only without the header.
        QCOMPARE(other->requests().size(), 1);
        QCOMPARE(other->requests().constFirst().method, method);
        QVERIFY(!other->requests().constFirst().headers.contains("authorization"));
        QCOMPARE(response->status, 207);
        QCOMPARE(response->url, other->url(QStringLiteral("/elsewhere")));
    } else {
        QVERIFY(other->requests().isEmpty());
        QCOMPARE(response->status, 307);
        QVERIFY(response->error.isEmpty());
        // /moved was the last URL asked; its redirect was not followed.
        QCOMPARE(response->url, m_server->url(QStringLiteral("/moved")));
    }

    // A link the server gives to another origin goes without them too.
    QVERIFY(awaitResponse([&](auto done) { client.get(other->url(QStringLiteral("/x")), done); }));
    // The last request, because in the PROPFIND row the redirect has already left one on this
    // server.
    QVERIFY(!other->requests().constLast().headers.contains("authorization"));
}

void TestCalDavClient::redirectsThatWouldTurnIntoGetComeBack()
{
    // Following a 301 as a GET would drop the calendar text and could pass for a stored one, so
    // the caller gets the 301 itself.
    m_server->on("PUT", QStringLiteral("/moved.ics"), redirectTo(301, "/new.ics"));
    Server::Response kept = redirectTo(307, "/new.ics");
    // Gives the redirect a body of its own, so that one leaking into the final answer would show
    // in the check below.
    kept.body = "Moved to /new.ics";
    m_server->on("PUT", QStringLiteral("/kept.ics"), kept);
    m_server->on("*", QStringLiteral("/new.ics"), Server::Response::text(201, "Stored"));
    CalDavClient& client = *m_client;
    const auto moved = awaitResponse([&](auto done) {
        client.put(m_server->url(QStringLiteral("/moved.ics")), "X",
            QStringLiteral("text/calendar"), done);
    });
    QVERIFY(moved);
    QCOMPARE(moved->status, 301);
    QVERIFY(moved->error.isEmpty());
    // The server wrote "Location"; header names are found whatever their case.
    QCOMPARE(moved->header("LOCATION"), QByteArray("/new.ics"));
    // /new.ics was not asked, neither by PUT nor by GET.
    QCOMPARE(m_server->requests().size(), 1);

    const auto stored = awaitResponse([&](auto done) {
        client.put(
            m_server->url(QStringLiteral("/kept.ics")), "X", QStringLiteral("text/calendar"), done);
    });
    QVERIFY(stored);
    QCOMPARE(stored->status, 201);
    // The answer is the last hop's alone.
    QCOMPARE(stored->body, QByteArray("Stored"));
    // After a 307 the method and the body both arrive at the new place.
    QCOMPARE(m_server->requests().constLast().method, QByteArray("PUT"));
    QCOMPARE(m_server->requests().constLast().body, QByteArray("X"));
}

void TestCalDavClient::httpsNeverGoesDownToHttp()
{
    SelfSignedCertificate certificate;
    QVERIFY(certificate.create());
    Server tls;
    QVERIFY(tls.listenTls(certificate.serverConfiguration()));
    // m_server speaks plain HTTP and must stay without requests until the end of the test.
    const QByteArray plain = m_server->url(QStringLiteral("/plain")).toEncoded();
    tls.on("*", QStringLiteral("/down"), redirectTo(301, plain));
    tls.on("*", QStringLiteral("/ok"), multistatus({}));

    CalDavClient client;
    // Ties the credentials to the TLS server by naming its URL, where init() names none.
    client.setCredentials(QStringLiteral("alice"), QStringLiteral("pw"), tls.url());
    // No authority vouches for a self-signed certificate, so its pinned SHA-256 is what lets the
    // connection through.
    client.setTrustedCertSha256(certificate.sha256());
    const QUrl down = tls.url(QStringLiteral("/down"));
    const auto propfind = awaitResponse([&](auto done) { client.propfind(down, "<p/>", 0, done); });
    QVERIFY(propfind);
    QCOMPARE(propfind->status, 301);
    // GET is tried besides PROPFIND because the client follows PROPFIND's redirects itself and
    // leaves the others to the network layer; both ways have to stop at plain HTTP.
    const auto get = awaitResponse([&](auto done) { client.get(down, done); });
    QVERIFY(get);
    QCOMPARE(get->status, 301);
    // Nor does a link the server names.
    const auto link = awaitResponse(
        [&](auto done) { client.report(QUrl::fromEncoded(plain), "<r/>", 1, done); });
    QVERIFY(link);
    // Turned down before anything is sent: status 0 and an error, where the redirects above came
    // back as 301.
    QCOMPARE(link->status, 0);
    QVERIFY(link->error.contains(QStringLiteral("unencrypted")));
    // Covers all three attempts above, the two redirects and the direct link.
    QVERIFY(m_server->requests().isEmpty());
    // The pin itself works: the same server answers over TLS.
    const auto ok = awaitResponse(
        [&](auto done) { client.propfind(tls.url(QStringLiteral("/ok")), "<p/>", 0, done); });
    QVERIFY(ok);
    QCOMPARE(ok->status, 207);
    QCOMPARE(tls.requests().constLast().header("authorization"),
        "Basic " + QByteArray("alice:pw").toBase64());
}

void TestCalDavClient::answersAndTransportErrors()
{
    Server::Response lowerCaseEtag = Server::Response::empty(201);
    lowerCaseEtag.headers.append({ QByteArray("etag"), QByteArray("\"v2\"") });
    m_server->on("PUT", QStringLiteral("/e.ics"), lowerCaseEtag);
    Server::Response broken = Server::Response::text(200, QByteArray(500, 'x'));
    // Breaks off at 120, well short of the 500 bytes of the body.
    broken.cutAfter = 120;
    m_server->on("GET", QStringLiteral("/broken"), broken);
    // Large and compressed: inflated and read on the client's network thread,
    // answered on the client's own.
    QByteArray listing;
    // Builds about 14 MB. The cast matters: 399999 * 7919 is 3167592081, more than a 32-bit int
    // holds.
    for (int i = 0; i < 400000; ++i)
        listing += "<d:response>" + QByteArray::number(qint64(i) * 7919) + "</d:response>\n";
    // qCompress() puts a four-byte length before the zlib data. HTTP's deflate is the zlib data
    // alone, so those bytes are cut off.
    Server::Response compressed = Server::Response::text(207, qCompress(listing).mid(4));
    compressed.headers.append({ QByteArray("Content-Encoding"), QByteArray("deflate") });
    m_server->on("REPORT", QStringLiteral("/listing"), compressed);
    CalDavClient& client = *m_client;

    const auto created = awaitResponse([&](auto done) {
        client.put(
            m_server->url(QStringLiteral("/e.ics")), "X", QStringLiteral("text/calendar"), done);
    });
    QVERIFY(created);
    QCOMPARE(created->status, 201);
    QCOMPARE(created->header("ETag"), QByteArray("\"v2\""));

    // Filled in by the callback, which notes its thread before it passes the answer on to the
    // waiting helper.
    QThread* answeredOn = nullptr;
    const auto listed = awaitResponse([&](auto done) {
        client.report(m_server->url(QStringLiteral("/listing")), "<r/>", 1,
            [&answeredOn, done](const Response& response) {
                answeredOn = QThread::currentThread();
                done(response);
            });
    });
    QVERIFY(listed);
    QCOMPARE(listed->status, 207);
    QVERIFY(listed->body == listing);
    QCOMPARE(answeredOn, client.thread());

    const auto missing = awaitResponse(
        [&](auto done) { client.get(m_server->url(QStringLiteral("/nothing")), done); });
    QVERIFY(missing);
    // No answer was set for this path. The server's 404 is a proper HTTP answer, so the error
    // stays empty.
    QCOMPARE(missing->status, 404);
    QVERIFY(missing->error.isEmpty());

    // A body cut short is no answer, even though its status line came.
    const auto cut = awaitResponse(
        [&](auto done) { client.get(m_server->url(QStringLiteral("/broken")), done); });
    QVERIFY(cut);
    QCOMPARE(cut->status, 0);
    QVERIFY(!cut->error.isEmpty());

    QUrl refused = m_server->url(QStringLiteral("/"));
    // Nothing listens on this port, so the connection fails before any HTTP is spoken.
    refused.setPort(Server::unusedPort());
    const auto unreachable
        = awaitResponse([&](auto done) { client.propfind(refused, "<p/>", 0, done); });
    QVERIFY(unreachable);
    QCOMPARE(unreachable->status, 0);
    QVERIFY(!unreachable->error.isEmpty());
}

// Silence, an overall deadline and a size cap each end a request, however
// slowly the bytes come.
void TestCalDavClient::requestsEndAtTheirLimits_data()
{
    QTest::addColumn<Server::Response>("answer");
    QTest::addColumn<int>("silenceMs");
    QTest::addColumn<QString>("error");
    // The 1000 ms of silence run out before the deadline of 2000 ms set in the test, so the error
    // names the silence.
    QTest::newRow("silent") << Server::Response::noAnswer() << 1000
                            << QStringLiteral("No answer from the server within 1 second(s).");
    Server::Response trickle = Server::Response::text(207, QByteArray(100, 'x'));
    // 100 bytes at 300 ms each take 30 seconds, and the pauses never come near the 10000 ms of
    // allowed silence. Only the overall deadline can end this one.
    trickle.trickleMs = 300;
    QTest::newRow("a byte every 300 ms")
        << trickle << 10000 << QStringLiteral("The server took longer than 2 second(s) to answer.");
    // Three megabytes of real data against a cap of one: the request has to end while the body is
    // coming in.
    Server::Response streamed = Server::Response::text(207, QByteArray(3 * 1024 * 1024, 'x'));
    streamed.announcedLength = -2;
    QTest::newRow("streamed beyond the cap")
        << streamed << 1000
        << QStringLiteral("The server's answer is larger than 1 MB and was not read.");
    Server::Response announced = Server::Response::text(207, "<d:multistatus/>");
    // The body is only 16 bytes but 2 MB are announced, so the announced length alone must be
    // enough to refuse it.
    announced.announcedLength = 2 * 1024 * 1024;
    QTest::newRow("announced beyond the cap")
        << announced << 1000
        << QStringLiteral("The server's answer is larger than 1 MB and was not read.");
}

void TestCalDavClient::requestsEndAtTheirLimits()
{
    QFETCH(Server::Response, answer);
    QFETCH(int, silenceMs);
    QFETCH(QString, error);
    m_server->on("*", QStringLiteral("/limit"), answer);
    m_client->setTimeout(silenceMs);
    // The same deadline and cap apply to each row; only the allowed silence differs.
    m_client->setDeadline(2000);
    m_client->setMaxReplyBytes(1024 * 1024);
    CalDavClient& client = *m_client;
    QElapsedTimer clock;
    clock.start();
    const auto response = awaitResponse([&](auto done) {
        client.report(m_server->url(QStringLiteral("/limit")), "<r/>", 1, done);
    });
    QVERIFY(response);
    // Leaves room above the 2000 ms deadline, yet fails if the client waited out the 30 seconds of
    // the slow answer.
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(response->status, 0);
    // What had arrived before the limit is dropped, so half an answer cannot be taken for a whole
    // one.
    QVERIFY(response->body.isEmpty());
    QCOMPARE(response->error, error);
}

void TestCalDavClient::destroyingTheClientDropsCallbacks()
{
    m_server->on("*", QStringLiteral("/hang"), Server::Response::noAnswer());
    int calls = 0;
    m_client->propfind(
        m_server->url(QStringLiteral("/hang")), "<p/>", 0, [&calls](const Response&) { ++calls; });
    // Waits until the server has the request, so the client is destroyed with it really under way
    // and not before it was sent.
    QTRY_COMPARE(m_server->requests().size(), 1);
    m_client.reset();
    // Turns the event loop for a while, so that a late callback would have its chance to be
    // counted.
    QTest::qWait(200);
    QCOMPARE(calls, 0);
}

// The answer comes on the network thread while this one does not turn, and
// waits for it: the client goes before it is delivered.
void TestCalDavClient::destroyingTheClientDropsAnswersOnTheirWay()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QFile file(root.filePath(QStringLiteral("a.ics")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    // Writes the buffered text to disk before the server reads the file.
    file.close();
    ServerProcess server;
    // The server is a process of its own, so it can answer while this thread sleeps.
    QVERIFY(server.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
            QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), root.path(),
            QStringLiteral("{port}") }));
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/a.ics").arg(server.port()));
    int calls = 0;
    m_client->get(url, [&calls](const Response&) { ++calls; });
    // msleep() blocks the thread without turning its event loop, which qWait() would do. In that
    // time the answer arrives but cannot be delivered.
    QThread::msleep(1500);
    m_client.reset();
    // Only now does the loop turn again, and an answer still queued for the destroyed client would
    // be delivered here.
    QTest::qWait(200);
    QCOMPARE(calls, 0);

    // The same answer reaches a client that stays.
    CalDavClient client;
    // Shows that the file and the server work, so the zero above does not come from a request that
    // failed.
    const auto answer = awaitResponse([&](auto done) { client.get(url, done); });
    QVERIFY(answer);
    QCOMPARE(answer->status, 200);
}

void TestCalDavClient::fingerprintText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalized");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("colons, lower case")
        << QStringLiteral("ab:cd:ef") << QStringLiteral("ABCDEF") << QStringLiteral("AB:CD:EF");
    // Five digits are left once the spaces are gone. The last group then has one digit, and no
    // colon follows it.
    QTest::newRow("spaces, odd length")
        << QStringLiteral(" ab cd e") << QStringLiteral("ABCDE") << QStringLiteral("AB:CD:E");
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestCalDavClient::fingerprintText()
{
    QFETCH(QString, text);
    QFETCH(QString, normalized);
    QFETCH(QString, formatted);
    QCOMPARE(CalDavClient::normalizeFingerprint(text), normalized);
    // Formatting starts from the normalized text, so the row says nothing about how separators in
    // its input would be treated.
    QCOMPARE(CalDavClient::formatFingerprint(normalized), formatted);
}

void TestCalDavClient::passwordInTheClear_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("unencrypted");
    QTest::newRow("http to a host") << QStringLiteral("http://dav.example.org/") << true;
    // The scheme counts whatever its case, and an address on a private network is no exception:
    // the password still crosses a wire.
    QTest::newRow("HTTP in capitals") << QStringLiteral("HTTP://192.168.1.5:5232/") << true;
    QTest::newRow("https") << QStringLiteral("https://dav.example.org/") << false;
    QTest::newRow("IPv4 loopback") << QStringLiteral("http://127.0.0.1:5232/") << false;
    // The whole 127.x.x.x range stays on this machine, not just 127.0.0.1.
    QTest::newRow("other loopback address") << QStringLiteral("http://127.8.0.1/") << false;
    QTest::newRow("IPv6 loopback") << QStringLiteral("http://[::1]:5232/") << false;
    QTest::newRow("localhost") << QStringLiteral("http://LocalHost:5232/") << false;
    // The host has to match as a whole; a test for its beginning would take this outside name for
    // the local machine.
    QTest::newRow("a name that only starts so")
        << QStringLiteral("http://localhost.example.org/") << true;
}

void TestCalDavClient::passwordInTheClear()
{
    QFETCH(QString, url);
    QFETCH(bool, unencrypted);
    // Only the URL is judged and no request is awaited, so these hosts need not exist.
    QCOMPARE(CalDavClient::sendsPasswordUnencrypted(QUrl(url)), unencrypted);
}

// Runs without a GUI application but with the event loop that the waits need. The .moc file is
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCalDavClient)
#include "tst_caldavclient.moc"
