/*
 * Runs the browser sign-in, cancellation and token refresh of the Google and Microsoft services
 * through data-driven tests, with the provider's name as a column in each table. A test gives the
 * fake browser a visit, configures and builds a service, starts it, and reads the outcome from
 * signal spies. The visit receives the authorization URL and, where the case needs one, sends a
 * redirect to the port named in its redirect_uri. One authorization server serves the whole class
 * and has its user and deny flag reset before each row; tests that need other token replies point
 * tokenBase at a LocalHttpServer of their own. Configuration is static in each service class, so
 * it has to be set again before a service is built.
 */
#include "support/FakeBrowser.h"
#include "support/LocalHttpServer.h"
#include "support/OAuthProviders.h"
#include "support/OAuthServer.h"
#include "sync/common/OAuthFlow.h"
#include "sync/google/AuthService.h"
#include "sync/microsoft/AuthService.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

const QString kAppId = QStringLiteral("org.example.calendar.signin");
// Upper limit of a single wait, in milliseconds. The waits end as soon as their condition holds,
// so the size costs time only in a failing run. It has to stay well above the 1000 ms request
// timeout that some tests set.
constexpr int kWaitMs = 15000;

// The text ends at its first NUL byte, since QByteArray measures a plain char pointer that way.
QByteArray line(const char* text)
{
    return QByteArray(text);
}

QString queryValue(const QUrl& url, const QString& key)
{
    return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
}

// The form is an array of [name, value] pairs, not an object, so the order of the fields and any
// repeated name survive into the list that the tests compare.
QStringList keysOf(const QJsonArray& form)
{
    QStringList keys;
    for (const QJsonValue& pair : form)
        keys << pair.toArray().at(0).toString();
    return keys;
}

// Takes the first pair with this name. A missing field and an empty one both come back as an empty
// string, so compare with an expected value to tell that the field was sent.
QString formValue(const QJsonArray& form, const QString& key)
{
    for (const QJsonValue& pair : form) {
        if (pair.toArray().at(0).toString() == key)
            return pair.toArray().at(1).toString();
    }
    return {};
}

// The listener's URL with the query the visit wants delivered in place of
// what the authorization server sent.
QUrl listenerUrl(const QUrl& authorization, const QString& query)
{
    QUrl url(queryValue(authorization, QStringLiteral("redirect_uri")));
    url.setPath(QStringLiteral("/"));
    url.setQuery(query);
    return url;
}

} // namespace

// Browser sign-in and token refresh of both providers against a real OAuth 2
// server (Authlib), with a browser that GETs the authorization page and
// brings its redirect back to the program's listener, in good and hostile
// shapes.
class TestOAuthSignIn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test finds the table of a test by the "_data" suffix and runs the test once per row, so
    // the two slots of a pair must be renamed together.
    void signsIn_data();
    void signsIn();
    void hostileRedirects_data();
    void hostileRedirects();
    void refusedExchange_data();
    void refusedExchange();
    void tokenReplies_data();
    void tokenReplies();
    void silentTokenEndpoint_data();
    void silentTokenEndpoint();
    void cancel_data();
    void cancel();
    void notConfigured_data();
    void notConfigured();
    void refreshes_data();
    void refreshes();
    void tokenRequestsStayAtTheirOrigin_data();
    void tokenRequestsStayAtTheirOrigin();

private:
    // The provider of the current data row, configured on `server`'s base
    // (or on the test's own token endpoint when `tokenBase` is set).
    std::unique_ptr<OAuthService> makeService(const QString& tokenBase = {}, int timeoutMs = 0);
    static void addProviderRows(const char* row = nullptr);

    // Started once for all tests. Its list of token requests may already hold entries from earlier
    // rows, so a test counts from a number taken beforehand or reads the last entry.
    OAuthServer m_server;
    // Replaced for each row, so that "opened" and "answers" begin empty. The services are locals
    // of the tests and are gone before cleanup() destroys the browser.
    std::unique_ptr<FakeBrowser> m_browser;
};

void TestOAuthSignIn::initTestCase()
{
    // Registered before any spy is made, because QSignalSpy stores signal arguments as QVariant
    // and the tests read the result back from there.
    qRegisterMetaType<OAuthSignInResult>();
    // A failure here makes Qt Test skip the test functions, so the server's own output is the
    // message that explains it.
    QVERIFY2(m_server.start(), qPrintable(m_server.output()));
}

void TestOAuthSignIn::init()
{
    m_browser = std::make_unique<FakeBrowser>();
    // signsIn() compares the result with exactly this address and name.
    QVERIFY(m_server.setUser(QStringLiteral("ann@example.com"), QStringLiteral("Ann Example")));
    // Undoes the "denied" row of hostileRedirects(), also when that row stopped early at a failed
    // check.
    QVERIFY(m_server.setDeny(false));
}

void TestOAuthSignIn::cleanup()
{
    // Runs after a failed row too. Without it the assignment in init() would build the next
    // browser while the old one still existed.
    m_browser.reset();
}

// Each row gets one value only, so the table must have "provider" as its single column, added
// before this call. A row text of "x" gives the names "google: x" and "microsoft: x"; without one
// the provider alone is the name.
void TestOAuthSignIn::addProviderRows(const char* row)
{
    for (const char* provider : { "google", "microsoft" }) {
        const QByteArray name = row ? QByteArray(provider) + ": " + row : QByteArray(provider);
        QTest::newRow(name.constData()) << QString::fromLatin1(provider);
    }
}

std::unique_ptr<OAuthService> TestOAuthSignIn::makeService(const QString& tokenBase, int timeoutMs)
{
    // Reads the column from the current row, so this method can be called only from a test whose
    // table has a "provider" column of type QString.
    QFETCH(QString, provider);
    const bool google = provider == QLatin1String("google");
    ProviderConfig config = google ? OAuthProviders::google(m_server, QString(), kAppId)
                                   : OAuthProviders::microsoft(m_server, QString(), kAppId);
    // An empty base leaves the token endpoint of the shared server in place; the sign-in base is
    // not touched either way.
    if (!tokenBase.isEmpty())
        config.tokenBase = tokenBase;
    // Zero keeps the timeout that the provider's configuration came with.
    if (timeoutMs > 0)
        config.requestTimeoutMs = timeoutMs;
    if (google) {
        // The configuration belongs to the class, not to the object returned. It is set on every
        // call because an earlier row may have left another token endpoint, a short timeout or,
        // after notConfigured(), no credentials.
        Google::AuthService::configure(config);
        return std::make_unique<Google::AuthService>();
    }
    Microsoft::AuthService::configure(config);
    return std::make_unique<Microsoft::AuthService>();
}

void TestOAuthSignIn::signsIn_data()
{
    QTest::addColumn<QString>("provider");
    // Both lists are compared in order and in full, so a parameter that is added, dropped or moved
    // in either request fails the row.
    QTest::addColumn<QStringList>("query");
    QTest::addColumn<QStringList>("exchange");
    QTest::newRow("google") << "google"
                            << QStringList { "client_id", "redirect_uri", "response_type", "scope",
                                   "code_challenge", "code_challenge_method", "state",
                                   "access_type", "prompt" }
                            << QStringList { "client_id", "client_secret", "code", "code_verifier",
                                   "redirect_uri", "grant_type" };
    // Unlike Google, this exchange carries the scope and no client_secret; the code_verifier is
    // what ties it to the authorization request.
    QTest::newRow("microsoft") << "microsoft"
                               << QStringList { "client_id", "response_type", "redirect_uri",
                                      "scope", "code_challenge", "code_challenge_method", "state",
                                      "response_mode", "prompt" }
                               << QStringList { "client_id", "scope", "code", "redirect_uri",
                                      "grant_type", "code_verifier" };
}

// The whole round: the authorization URL in the provider's shape, the
// success page in the browser, the exchange with the verifier of the
// challenge, and the signed id_token's identity in the result.
void TestOAuthSignIn::signsIn()
{
    QFETCH(QString, provider);
    QFETCH(QStringList, query);
    QFETCH(QStringList, exchange);
    const bool google = provider == QLatin1String("google");
    // Earlier rows leave their requests in the server's list. Only the difference to this number
    // shows that the sign-in made exactly one token request.
    const qsizetype before = m_server.tokenRequests().size();
    // The visit has to be in place before start(), which leads to the browser being opened.
    m_browser->setVisit(FakeBrowser::signIn());
    const auto service = makeService();
    QSignalSpy succeeded(service.get(), &OAuthService::signInSucceeded);
    QSignalSpy failed(service.get(), &OAuthService::signInFailed);
    // Taken before the sign-in begins, as the lower bound for the expiry checked below.
    const QDateTime started = QDateTime::currentDateTimeUtc();
    service->start();
    QVERIFY(succeeded.wait(kWaitMs));
    QCOMPARE(failed.count(), 0);

    QCOMPARE(m_browser->opened.size(), 1);
    const QUrl url = m_browser->opened.first();
    QCOMPARE(url.path(), google ? "/o/oauth2/v2/auth" : "/common/oauth2/v2.0/authorize");
    QStringList keys;
    for (const auto& [key, value] : QUrlQuery(url).queryItems())
        keys << key;
    QCOMPARE(keys, query);
    // The scopes are separated by spaces, which must go out as %20 and not as a plus sign. The
    // fully encoded form is needed to see the difference.
    QVERIFY(url.query(QUrl::FullyEncoded).contains(QLatin1String("%20")));
    QCOMPARE(queryValue(url, "scope"),
        google ? "openid email profile https://www.googleapis.com/auth/calendar "
                 "https://www.googleapis.com/auth/calendar.events"
               : "openid profile email offline_access User.Read Calendars.ReadWrite "
                 "Calendars.ReadWrite.Shared");
    QCOMPARE(queryValue(url, "prompt"), google ? "consent" : "select_account");
    // Used for the state and for the verifier: neither may hold a character that would need
    // escaping in a query or a form.
    const QRegularExpression urlSafe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QString state = queryValue(url, "state");
    QCOMPARE(state.size(), 22);
    QVERIFY(urlSafe.match(state).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("^http://127\\.0\\.0\\.1:[0-9]+$"))
                .match(queryValue(url, "redirect_uri"))
                .hasMatch());
    // One entry means the browser made one request and got the success page for it.
    QCOMPARE(m_browser->answers, QList<QByteArray> { "HTTP/1.1 200 OK" });

    const QJsonArray requests = m_server.tokenRequests();
    QCOMPARE(requests.size(), before + 1);
    // The last entry is this test's own, as the count just checked went up by one.
    const QJsonArray form = requests.last().toObject().value("form").toArray();
    QCOMPARE(keysOf(form), exchange);
    const QString verifier = formValue(form, "code_verifier");
    // PKCE allows a verifier of 43 to 128 characters, so this length is within the range.
    QCOMPARE(verifier.size(), 86);
    QVERIFY(urlSafe.match(verifier).hasMatch());
    // Recomputes the challenge from the verifier that reached the token endpoint. This proves that
    // both requests used the same secret, which neither length nor alphabet would show.
    QCOMPARE(queryValue(url, "code_challenge"), OAuthFlow::sha256UrlBase64(verifier));
    // OAuth requires the exchange to repeat the redirect URI of the authorization request
    // unchanged, port included.
    QCOMPARE(formValue(form, "redirect_uri"), queryValue(url, "redirect_uri"));

    const auto result = succeeded.first().first().value<OAuthSignInResult>();
    QCOMPARE(result.email, "ann@example.com");
    QCOMPARE(result.name, "Ann Example");
    QVERIFY(!result.accessToken.isEmpty());
    QVERIFY(!result.refreshToken.isEmpty());
    const QJsonObject claims = OAuthFlow::decodeIdTokenPayload(result.idToken);
    // The Microsoft token has no "email" claim, so the address compared above came from elsewhere;
    // the preferred_username row in tokenReplies_data() covers that fallback.
    QCOMPARE(claims.contains("email"), google);
    // The audience is read as an array. A plain string would convert to an empty array here and
    // fail the comparison.
    QCOMPARE(claims.value("aud").toArray().first().toString(),
        QLatin1String(google ? OAuthServer::kGoogleClientId : OAuthServer::kMicrosoftClientId));
    // The expiry is the time of the reply plus 3600 seconds, so it lies between the two clock
    // readings. Started at 10:00:00 and checked at 10:00:02, it must fall from 11:00:00 to
    // 11:00:02.
    QVERIFY(result.expiresAt >= started.addSecs(3600));
    QVERIFY(result.expiresAt <= QDateTime::currentDateTimeUtc().addSecs(3600));
    // QDateTime compares instants, so the two checks above would also pass for a local time. The
    // time spec needs a check of its own.
    QCOMPARE(result.expiresAt.timeSpec(), Qt::UTC);

    // The listener is gone: the redirect cannot come twice.
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, QUrl(queryValue(url, "redirect_uri")).port());
    QVERIFY(!late.waitForConnected(1000));
}

void TestOAuthSignIn::hostileRedirects_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("reason"); // empty: the sign-in succeeds
    // The status lines the browser collects, in the order they come. They tell a stray request
    // that was turned away from the redirect that ended the sign-in.
    QTest::addColumn<QList<QByteArray>>("answers");
    const QList<QByteArray> okPage { "HTTP/1.1 200 OK" };
    const QString mismatch = QStringLiteral(
        "Sign-in state mismatch. The redirect didn't match our request; please try again.");
    for (const char* provider : { "google", "microsoft" }) {
        const QString name = QLatin1String(provider) == QLatin1String("google")
            ? QStringLiteral("Google")
            : QStringLiteral("Microsoft");
        // Fills the first two columns and returns the row, so each call below appends only the
        // reason and the answers. The shape text is also what hostileRedirects() branches on, so
        // both places must spell it alike.
        const auto row = [provider](const char* shape) -> QTestData& {
            return QTest::addRow("%s: %s", provider, shape)
                << QString::fromLatin1(provider) << QString::fromLatin1(shape);
        };
        row("page icon first") << QString()
                               << QList<QByteArray> { "HTTP/1.1 404 Not Found", "HTTP/1.1 200 OK" };
        // The reverse order of the row above: the redirect is answered first, and the icon is
        // still refused on a connection that was already open.
        row("page icon during the exchange")
            << QString() << QList<QByteArray> { "HTTP/1.1 200 OK", "HTTP/1.1 404 Not Found" };
        row("request line in two writes") << QString() << okPage;
        row("bare root first") << QString()
                               << QList<QByteArray> { "HTTP/1.1 404 Not Found", "HTTP/1.1 200 OK" };
        // Requests that are no request change nothing either.
        row("bare GET first") << QString()
                              << QList<QByteArray> { "HTTP/1.1 400 Bad Request",
                                     "HTTP/1.1 200 OK" };
        row("endless request line first")
            << QString() << QList<QByteArray> { "HTTP/1.1 400 Bad Request", "HTTP/1.1 200 OK" };
        row("wrong state") << mismatch << QList<QByteArray> { "HTTP/1.1 400 Bad Request" };
        row("error without the state")
            << mismatch << QList<QByteArray> { "HTTP/1.1 400 Bad Request" };
        // Here the state is right, so the sign-in gets past the mismatch check and fails for the
        // missing code instead.
        row("no code") << name + QStringLiteral(" did not return an authorization code.")
                       << QList<QByteArray> { "HTTP/1.1 400 Bad Request" };
        // Microsoft's own words come in "error_description".
        row("denied") << name
                + QStringLiteral(" denied the sign-in: %1")
                      .arg(name == QLatin1String("Google")
                              ? QStringLiteral("access_denied")
                              : QStringLiteral("The resource owner or authorization server "
                                               "denied the request"))
                      << QList<QByteArray> { "HTTP/1.1 400 Bad Request" };
    }
}

void TestOAuthSignIn::hostileRedirects()
{
    QFETCH(QString, shape);
    QFETCH(QString, reason);
    QFETCH(QList<QByteArray>, answers);
    // Set for each shape, before the service starts, because the server decides on the denial
    // while the browser is at the authorization page.
    QVERIFY(m_server.setDeny(shape == QLatin1String("denied")));
    // The visit first lets the server authorize and receives the redirect it would send. Each
    // branch then chooses what reaches the listener in its place or ahead of it. The browser may
    // be captured by reference since it lives until cleanup().
    m_browser->setVisit([shape](FakeBrowser& browser, const QUrl& url) {
        browser.authorize(url, [&browser, shape, url](const QUrl& location) {
            const quint16 port = quint16(location.port());
            const QByteArray request = FakeBrowser::requestFor(location);
            const QString state = queryValue(location, QStringLiteral("state"));
            if (shape == QLatin1String("page icon first")) {
                // The genuine redirect goes out from the callback of the stray request, not beside
                // it, so that the answers come in the order the row lists. The other "first"
                // shapes work the same way.
                browser.send(port, { line("GET /favicon.ico HTTP/1.1\r\nHost: x\r\n\r\n") },
                    [&browser, port, request] { browser.send(port, { request }); });
            } else if (shape == QLatin1String("page icon during the exchange")) {
                // A connection the browser opened before the redirect came.
                QTcpSocket* early = browser.connectTo(port);
                // The redirect waits until this connection is up, and the icon request is written
                // to it only from the redirect's callback. That puts the icon after the success
                // page on a socket older than the redirect.
                QObject::connect(
                    early, &QTcpSocket::connected, &browser, [&browser, early, port, request] {
                        browser.send(port, { request }, [&browser, early] {
                            browser.sendOn(early,
                                { line("GET /favicon.ico?state=x HTTP/1.1\r\nHost: x\r\n\r\n") });
                        });
                    });
            } else if (shape == QLatin1String("request line in two writes")) {
                // The two parts join to the whole request without losing or repeating a byte. The
                // state alone takes 22 characters, so the request line is longer than 25 bytes and
                // the cut falls inside it.
                browser.send(port, { request.left(25), request.mid(25) });
            } else if (shape == QLatin1String("bare root first")) {
                // The right path but no query, so it carries neither a code nor an error. It must
                // get a 404 and leave the listener waiting.
                browser.send(port, { line("GET / HTTP/1.1\r\n\r\n") },
                    [&browser, port, request] { browser.send(port, { request }); });
            } else if (shape == QLatin1String("bare GET first")) {
                // A method with no path or version after it.
                browser.send(port, { line("GET\r\n\r\n") },
                    [&browser, port, request] { browser.send(port, { request }); });
            } else if (shape == QLatin1String("endless request line first")) {
                // More than 9000 bytes without a line end. The listener has to give up on the
                // length, as the line would never be complete.
                browser.send(port, { "GET /?state=" + QByteArray(9000, 'a') },
                    [&browser, port, request] { browser.send(port, { request }); });
            } else if (shape == QLatin1String("wrong state")) {
                // The code is the genuine one and only the state is wrong, so nothing but the
                // state comparison can turn this redirect down.
                const QUrl forged = listenerUrl(url,
                    QStringLiteral("code=%1&state=forged")
                        .arg(queryValue(location, QStringLiteral("code"))));
                browser.send(port, { FakeBrowser::requestFor(forged) });
            } else if (shape == QLatin1String("error without the state")) {
                // The expected reason is the state mismatch, not a denial: an error that does not
                // carry the state is not taken as the provider's word.
                browser.send(port,
                    { FakeBrowser::requestFor(listenerUrl(url, QStringLiteral("error=denied"))) });
            } else if (shape == QLatin1String("no code")) {
                browser.send(port,
                    { FakeBrowser::requestFor(
                        listenerUrl(url, QStringLiteral("state=") + state)) });
            } else {
                // Reached by "denied", where the server's own redirect already carries the error.
                // A shape that no branch names also ends here and signs in normally, so a
                // misspelled row does not fail by itself.
                browser.send(port, { request });
            }
        });
    });
    const auto service = makeService();
    QSignalSpy succeeded(service.get(), &OAuthService::signInSucceeded);
    QSignalSpy failed(service.get(), &OAuthService::signInFailed);
    service->start();
    if (reason.isEmpty()) {
        QVERIFY(succeeded.wait(kWaitMs));
    } else {
        QVERIFY(failed.wait(kWaitMs));
        QCOMPARE(failed.first().first().toString(), reason);
    }
    // The service's signal can come before the browser has read its last answer, so the list is
    // polled and not compared once.
    QTRY_COMPARE_WITH_TIMEOUT(m_browser->answers, answers, kWaitMs);
    // Gives a second outcome time to show up before the count below insists on exactly one.
    QTest::qWait(100);
    QCOMPARE(succeeded.count() + failed.count(), 1);
}

void TestOAuthSignIn::refusedExchange_data()
{
    QTest::addColumn<QString>("provider");
    addProviderRows();
}

// A code the server does not know: its answer reaches the reason as plain
// text, cut to the error.
void TestOAuthSignIn::refusedExchange()
{
    m_browser->setVisit([](FakeBrowser& browser, const QUrl& url) {
        browser.authorize(url, [&browser, url](const QUrl& location) {
            // Adds one letter to the code, so "abc" becomes "abcx", and keeps the state. The
            // listener therefore accepts the redirect and the refusal comes from the token
            // endpoint. Passing both values to one arg() call keeps a percent sign in the code
            // from being taken as a placeholder.
            const QUrl tampered = listenerUrl(url,
                QStringLiteral("code=%1x&state=%2")
                    .arg(queryValue(location, QStringLiteral("code")),
                        queryValue(location, QStringLiteral("state"))));
            browser.send(quint16(location.port()), { FakeBrowser::requestFor(tampered) });
        });
    });
    const auto service = makeService();
    QSignalSpy failed(service.get(), &OAuthService::signInFailed);
    service->start();
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(failed.first().first().toString(),
        "Token exchange failed (HTTP 400): invalid_grant: Invalid \"code\" in request.");
}

void TestOAuthSignIn::tokenReplies_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("reason"); // empty: signed in
    QTest::addColumn<int>("expiresIn");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("name");

    // Puts the claims, as base64url without padding, between two fixed parts, which is the
    // three-part layout of a JWT. Only the middle part differs between rows.
    const auto idToken = [](const QByteArray& claims) {
        return "eyJhbGciOiJub25lIn0."
            + claims.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
            + ".c2ln";
    };
    // Holds both address claims, with different values, so the row that uses it shows that "email"
    // wins for either provider.
    const QByteArray both = idToken(
        R"({"email":"bo@example.com","preferred_username":"b@corp.example","name":"Bo"})");
    const QByteArray username = idToken(R"({"preferred_username":"b@corp.example"})");
    for (const char* provider : { "google", "microsoft" }) {
        const bool google = QLatin1String(provider) == QLatin1String("google");
        const QString name = google ? QStringLiteral("Google") : QStringLiteral("Microsoft");
        const auto row = [provider](const char* what) -> QTestData& {
            return QTest::addRow("%s: %s", provider, what) << QString::fromLatin1(provider);
        };
        row("no expires_in") << QByteArray(
            R"({"access_token":"a","refresh_token":"r","id_token":")" + both + R"("})")
                             << QString() << 3600 << "bo@example.com"
                             << "Bo";
        // A number written as text is not converted: the lifetime falls back to 3600 seconds, the
        // same as when the field is missing. The next row has 120 as a number, and there it
        // counts.
        row("expires_in as text") << QByteArray(
            R"({"access_token":"a","refresh_token":"r","expires_in":"120"})")
                                  << QString() << 3600 << ""
                                  << "";
        row("expires_in of 120") << QByteArray(
            R"({"access_token":"a","refresh_token":"r","expires_in":120})")
                                 << QString() << 120 << ""
                                 << "";
        // A fraction is not cut to 1 second; it falls back to 3600 as well.
        row("expires_in not whole")
            << QByteArray(R"({"access_token":"a","refresh_token":"r","expires_in":1.5})")
            << QString() << 3600 << ""
            << "";
        // Only Microsoft takes the address from this claim. With Google the sign-in still
        // succeeds, with an empty address.
        row("e-mail from preferred_username")
            << QByteArray(
                   R"({"access_token":"a","refresh_token":"r","id_token":")" + username + R"("})")
            << QString() << 3600 << (google ? "" : "b@corp.example") << "";
        // An id_token that cannot be read does not fail the sign-in. It only leaves the address
        // and the name empty, here and in the next row.
        row("id_token without dots")
            << QByteArray(R"({"access_token":"a","refresh_token":"r","id_token":"opaque"})")
            << QString() << 3600 << ""
            << "";
        row("id_token undecodable")
            << QByteArray(R"({"access_token":"a","refresh_token":"r","id_token":"x.%%%.y"})")
            << QString() << 3600 << ""
            << "";
        // In the rows with a reason the last three columns are fillers: tokenReplies() returns
        // before it compares them.
        row("no access token") << QByteArray(R"({"refresh_token":"r"})")
                               << name + QStringLiteral(" did not return an access token.") << 0
                               << ""
                               << "";
        row("not JSON") << QByteArray("<html>ok</html>")
                        << name + QStringLiteral(" did not return an access token.") << 0 << ""
                        << "";
        // An access token alone is not enough: without a refresh token the sign-in fails, and each
        // provider has its own advice in the reason.
        row("no refresh token")
            << QByteArray(R"({"access_token":"a"})")
            << (google ? QStringLiteral("Google did not return a refresh token. Try removing the "
                                        "app from your Google Account permissions and signing "
                                        "in again.")
                       : QStringLiteral("Microsoft did not return a refresh token. Verify "
                                        "offline_access is in the scopes configured for this "
                                        "app."))
            << 0 << ""
            << "";
    }
}

// Token replies the real server does not send, from a token endpoint of the
// test's own.
void TestOAuthSignIn::tokenReplies()
{
    QFETCH(QString, provider);
    QFETCH(QByteArray, reply);
    QFETCH(QString, reason);
    QFETCH(int, expiresIn);
    QFETCH(QString, email);
    QFETCH(QString, name);
    LocalHttpServer tokens;
    QVERIFY(tokens.listen());
    // Gives the row's reply with status 200 whatever the request asks for, so even the replies
    // that must fail do so by their content and not by their status.
    tokens.setFallback([reply](const LocalHttpServer::Request&) {
        return LocalHttpServer::Response::text(200, reply, "application/json");
    });
    // This visit never contacts the authorization server. It takes the state from the URL and
    // makes up a code, which is enough because the test's own token endpoint does not check it.
    m_browser->setVisit([](FakeBrowser& browser, const QUrl& url) {
        const QUrl redirect = listenerUrl(
            url, QStringLiteral("code=c0de&state=") + queryValue(url, QStringLiteral("state")));
        browser.send(quint16(redirect.port()), { FakeBrowser::requestFor(redirect) });
    });
    const auto service = makeService(tokens.url().toString());
    QSignalSpy succeeded(service.get(), &OAuthService::signInSucceeded);
    QSignalSpy failed(service.get(), &OAuthService::signInFailed);
    service->start();
    // Waits for either signal, so an unexpected outcome is reported at once and not after the full
    // timeout.
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.count() + failed.count(), 1, kWaitMs);
    if (!reason.isEmpty()) {
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), reason);
        return;
    }
    // Shows the service's reason, and stops before succeeded.first() is called on an empty spy.
    if (!failed.isEmpty())
        QFAIL(qPrintable(failed.first().first().toString()));
    const auto result = succeeded.first().first().value<OAuthSignInResult>();
    QCOMPARE(result.email, email);
    QCOMPARE(result.name, name);
    QCOMPARE(result.accessToken, "a");
    // Some seconds may have passed since the reply, so the rest may be up to 5 seconds short but
    // never longer. For an expires_in of 120, values from 115 to 120 pass.
    const qint64 lifetime = QDateTime::currentDateTimeUtc().secsTo(result.expiresAt);
    QVERIFY2(
        lifetime <= expiresIn && lifetime >= expiresIn - 5, qPrintable(QString::number(lifetime)));
    // One request for one sign-in: the exchange is not repeated after a good reply.
    QCOMPARE(tokens.requests().size(), 1);
    QCOMPARE(tokens.requests().first().header("content-type"), "application/x-www-form-urlencoded");
}

void TestOAuthSignIn::silentTokenEndpoint_data()
{
    QTest::addColumn<QString>("provider");
    addProviderRows();
}

// A token endpoint that takes the request and never answers fails the
// exchange and a refresh after the timeout, with a reason to read.
void TestOAuthSignIn::silentTokenEndpoint()
{
    LocalHttpServer tokens;
    QVERIFY(tokens.listen());
    tokens.setFallback(
        [](const LocalHttpServer::Request&) { return LocalHttpServer::Response::noAnswer(); });
    m_browser->setVisit([](FakeBrowser& browser, const QUrl& url) {
        const QUrl redirect = listenerUrl(
            url, QStringLiteral("code=c0de&state=") + queryValue(url, QStringLiteral("state")));
        browser.send(quint16(redirect.port()), { FakeBrowser::requestFor(redirect) });
    });
    // The 1000 ms set here are the "1 second(s)" in both reasons below, so the numbers must change
    // together.
    const auto service = makeService(tokens.url().toString(), 1000);
    QSignalSpy failed(service.get(), &OAuthService::signInFailed);
    QSignalSpy refreshFailed(service.get(), &OAuthService::refreshFailed);
    service->start();
    // Started while the sign-in is still under way on the same object. Each operation must end in
    // its own signal, without taking the other's timeout for its own.
    service->refreshAccessToken(QStringLiteral("r"));
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(failed.first().first().toString(),
        "Token exchange failed: No answer from the server within 1 second(s).");
    // The refresh may have failed already during the wait above. Polling the count covers that,
    // while wait() would need a further signal.
    QTRY_COMPARE_WITH_TIMEOUT(refreshFailed.count(), 1, kWaitMs);
    QCOMPARE(refreshFailed.first().at(0).toString(),
        "Token refresh failed: No answer from the server within 1 second(s).");
    // False because the server gave no verdict on the token. refreshes() expects true, where the
    // server answers invalid_grant.
    QCOMPARE(refreshFailed.first().at(1).toBool(), false);
}

void TestOAuthSignIn::cancel_data()
{
    QTest::addColumn<QString>("provider");
    // Chooses the moment of the cancel: while the listener still waits for the browser, or after
    // the code has gone to the token endpoint.
    QTest::addColumn<bool>("exchanging");
    for (const char* provider : { "google", "microsoft" }) {
        QTest::addRow("%s: listening", provider) << QString::fromLatin1(provider) << false;
        QTest::addRow("%s: exchanging", provider) << QString::fromLatin1(provider) << true;
    }
}

// Cancel ends the sign-in once, whatever comes later: a second cancel, the
// token endpoint's late end, the browser's redirect.
void TestOAuthSignIn::cancel()
{
    QFETCH(bool, exchanging);
    LocalHttpServer tokens;
    QVERIFY(tokens.listen());
    tokens.setFallback(
        [](const LocalHttpServer::Request&) { return LocalHttpServer::Response::noAnswer(); });
    QUrl authorization;
    m_browser->setVisit([exchanging, &authorization](FakeBrowser& browser, const QUrl& url) {
        // Kept for the checks below, which take the listener's port from it. When not exchanging,
        // the visit ends here without a redirect, so the listener stays open.
        authorization = url;
        if (!exchanging)
            return;
        const QUrl redirect = listenerUrl(
            url, QStringLiteral("code=c0de&state=") + queryValue(url, QStringLiteral("state")));
        browser.send(quint16(redirect.port()), { FakeBrowser::requestFor(redirect) });
    });
    const auto service = makeService(tokens.url().toString(), 1000);
    QSignalSpy succeeded(service.get(), &OAuthService::signInSucceeded);
    QSignalSpy failed(service.get(), &OAuthService::signInFailed);
    service->start();
    // The request has to have arrived before the cancel. As it is never answered, the exchange is
    // then sure to be in flight.
    if (exchanging)
        QTRY_COMPARE_WITH_TIMEOUT(tokens.requests().size(), 1, kWaitMs);
    else
        QTRY_VERIFY(authorization.isValid());
    QCOMPARE(failed.count(), 0);

    service->cancel();
    // No event loop runs between the two lines, so the failure must be emitted inside cancel()
    // itself.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), "Sign-in cancelled.");
    service->cancel();
    if (!exchanging) {
        // The listener took no further redirect.
        QTcpSocket late;
        late.connectToHost(QHostAddress::LocalHost,
            QUrl(queryValue(authorization, QStringLiteral("redirect_uri"))).port());
        QVERIFY(!late.waitForConnected(1000));
    }
    // The request timeout is 1000 ms, so 1500 ms is long enough for a timeout that was still armed
    // to report a second failure.
    QTest::qWait(1500); // past the token request's timeout
    QCOMPARE(failed.count(), 1);
    QCOMPARE(succeeded.count(), 0);
}

void TestOAuthSignIn::notConfigured_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("refreshReason");
    const QString google = QStringLiteral(
        "Google OAuth credentials are not configured in this build. See .env.example.");
    QTest::newRow("google without a secret")
        << "google"
        << "id"
        << "" << google << "Google OAuth credentials are not configured.";
    QTest::newRow("google without a client")
        << "google"
        << ""
        << "secret" << google << "Google OAuth credentials are not configured.";
    // Both values are empty, but the client ID is the one that counts: the Microsoft token
    // requests listed in this test class send no secret.
    QTest::newRow("microsoft without a client")
        << "microsoft"
        << ""
        << ""
        << "Microsoft OAuth credentials are not configured in this build. See .env.example."
        << "Microsoft OAuth credentials are not configured.";
}

// A build without the provider's client fails at once, before start()
// returns, and opens neither a port nor the browser.
void TestOAuthSignIn::notConfigured()
{
    QFETCH(QString, provider);
    QFETCH(QString, clientId);
    QFETCH(QString, secret);
    QFETCH(QString, reason);
    QFETCH(QString, refreshReason);
    // Built by hand and not through makeService(), which would fill in the credentials this test
    // needs to leave out.
    ProviderConfig config;
    config.clientId = clientId;
    config.clientSecret = secret;
    config.signInBase = config.tokenBase = m_server.base();
    std::unique_ptr<OAuthService> service;
    if (provider == QLatin1String("google")) {
        Google::AuthService::configure(config);
        QVERIFY(!Google::AuthService::isConfigured());
        service = std::make_unique<Google::AuthService>();
    } else {
        Microsoft::AuthService::configure(config);
        QVERIFY(!Microsoft::AuthService::isConfigured());
        service = std::make_unique<Microsoft::AuthService>();
    }
    QSignalSpy failed(service.get(), &OAuthService::signInFailed);
    QSignalSpy refreshFailed(service.get(), &OAuthService::refreshFailed);
    service->start();
    // Checked without running the event loop, so the signal must come from within start(). The
    // refresh below is held to the same.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), reason);
    service->refreshAccessToken(QStringLiteral("r"));
    QCOMPARE(refreshFailed.count(), 1);
    QCOMPARE(refreshFailed.first().first().toString(), refreshReason);
    // Looks for a listener among the service's children, where an open port would show.
    QCOMPARE(service->findChildren<QTcpServer*>().size(), 0);
    // Leaves time for a browser call that was queued and not made directly.
    QTest::qWait(50);
    QVERIFY(m_browser->opened.isEmpty());
}

void TestOAuthSignIn::refreshes_data()
{
    QTest::addColumn<QString>("provider");
    // The refresh differs like the exchange does: Google sends its secret, Microsoft the scope.
    // The order counts here too.
    QTest::addColumn<QStringList>("form");
    QTest::newRow("google") << "google"
                            << QStringList { "client_id", "client_secret", "refresh_token",
                                   "grant_type" };
    QTest::newRow("microsoft") << "microsoft"
                               << QStringList { "client_id", "scope", "refresh_token",
                                      "grant_type" };
}

// Against the real server: Google keeps its refresh token, Microsoft gives a
// new one each time and refuses the old; a refused grant says so.
void TestOAuthSignIn::refreshes()
{
    QFETCH(QString, provider);
    QFETCH(QStringList, form);
    const bool google = provider == QLatin1String("google");
    // A full sign-in comes first, because the server only honours a refresh token it has issued
    // itself.
    m_browser->setVisit(FakeBrowser::signIn());
    const auto signIn = makeService();
    QSignalSpy signedIn(signIn.get(), &OAuthService::signInSucceeded);
    signIn->start();
    QVERIFY(signedIn.wait(kWaitMs));
    const QString refreshToken = signedIn.first().first().value<OAuthSignInResult>().refreshToken;

    // A new object that has not signed in. The refresh depends on the token passed to it and not
    // on state left by the sign-in.
    const auto service = makeService();
    QSignalSpy succeeded(service.get(), &OAuthService::refreshSucceeded);
    QSignalSpy failed(service.get(), &OAuthService::refreshFailed);
    service->refreshAccessToken(refreshToken);
    QVERIFY(succeeded.wait(kWaitMs));
    QCOMPARE(keysOf(m_server.tokenRequests().last().toObject().value("form").toArray()), form);
    // The signal carries the access token, its expiry and the new refresh token, in this order.
    // The last is empty when the provider sent none, and the caller then has to keep the old one.
    const QString rotated = succeeded.first().at(2).toString();
    QCOMPARE(rotated.isEmpty(), google);
    QVERIFY(rotated != refreshToken);
    QVERIFY(!succeeded.first().at(0).toString().isEmpty());
    const qint64 lifetime
        = QDateTime::currentDateTimeUtc().secsTo(succeeded.first().at(1).toDateTime());
    // Allows for up to 9 seconds between the reply and this check.
    QVERIFY(lifetime <= 3600 && lifetime > 3590);

    // Two at once on one object, each with its own outcome: the same token
    // again (refused by Microsoft, which rotated it) and one never issued.
    service->refreshAccessToken(refreshToken);
    service->refreshAccessToken(QStringLiteral("never-issued"));
    // Three outcomes in all: the first refresh and the two just started. Google ends with 2
    // successes and 1 failure, Microsoft with 1 and 2.
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.count() + failed.count(), 3, kWaitMs);
    QCOMPARE(succeeded.count(), google ? 2 : 1);
    QCOMPARE(failed.count(), google ? 1 : 2);
    for (const QList<QVariant>& failure : failed) {
        QCOMPARE(failure.at(0).toString(), "Token refresh failed (HTTP 400): invalid_grant");
        // True marks a refusal of the grant itself, as opposed to a timeout or a refused redirect,
        // where the flag is false.
        QCOMPARE(failure.at(1).toBool(), true);
    }
    if (!google) {
        // The new token must still work after the old one was tried again and refused.
        service->refreshAccessToken(rotated);
        QTRY_COMPARE_WITH_TIMEOUT(succeeded.count(), 2, kWaitMs);
    }
}

void TestOAuthSignIn::tokenRequestsStayAtTheirOrigin_data()
{
    QTest::addColumn<QString>("provider");
    addProviderRows();
}

// A token endpoint that sends the form on to another origin: it is not
// followed, and the refresh token never leaves.
void TestOAuthSignIn::tokenRequestsStayAtTheirOrigin()
{
    LocalHttpServer elsewhere;
    QVERIFY(elsewhere.listen());
    LocalHttpServer tokens;
    QVERIFY(tokens.listen());
    const QUrl target = elsewhere.url(QStringLiteral("/token"));
    tokens.setFallback([target](const LocalHttpServer::Request&) {
        // A 307 asks the client to repeat the same method and body at the new address, so
        // following it would hand over the whole form with the refresh token.
        LocalHttpServer::Response response = LocalHttpServer::Response::empty(307);
        response.headers.append({ "Location", target.toEncoded() });
        return response;
    });
    const auto service = makeService(tokens.url().toString());
    QSignalSpy failed(service.get(), &OAuthService::refreshFailed);
    service->refreshAccessToken(QStringLiteral("secret-refresh-token"));
    QVERIFY(failed.wait(kWaitMs));
    // The reason names only the origin of the target: elsewhere.url() is used here without the
    // "/token" path of the redirect.
    QCOMPARE(failed.first().at(0).toString(),
        QStringLiteral("Token refresh failed: The server sent the request on to %1, which was "
                       "refused: only its own address may receive it.")
            .arg(elsewhere.url().toString()));
    // The grant was not refused, so the stored token is not reported as rejected.
    QCOMPARE(failed.first().at(1).toBool(), false);
    // The form was sent once to its own endpoint and not tried again; the check after it shows
    // that nothing reached the other origin.
    QCOMPARE(tokens.requests().size(), 1);
    QVERIFY(elsewhere.requests().isEmpty());
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it for the slots to be found.
QTEST_MAIN(TestOAuthSignIn)
#include "tst_oauthsignin.moc"
