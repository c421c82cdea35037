/*
 * Runs the Google and Microsoft calendar clients against an HTTP server in the test process and
 * checks the lists and error texts they signal. Before each test init() starts a new server in
 * m_api and configure() gives its address to both AuthServices; a test then registers its replies,
 * sets a token, attaches signal spies and calls listCalendars(). Waiting on a spy runs the event
 * loop, which lets client and server exchange their requests. Afterwards the requests the server
 * recorded are compared too, so headers, page order and request counts are tested along with the
 * parsed calendars.
 */
#include "support/LocalHttpServer.h"
#include "sync/google/AuthService.h"
#include "sync/google/CalendarClient.h"
#include "sync/microsoft/AuthService.h"
#include "sync/microsoft/CalendarClient.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// An upper limit, not a delay: a wait ends as soon as the signal comes. It has to stay longer than
// the 1000 ms request timeout set in failures(), or the rows without an answer would give up
// before the client reports.
constexpr int kWaitMs = 15000;

QJsonObject googleEntry(const QString& id, const QString& role, bool primary = false)
{
    QJsonObject entry { { "id", id }, { "summary", id + " summary" },
        { "description", id + " notes" }, { "backgroundColor", "#9fe1e7" },
        { "accessRole", role } };
    // The key is left out rather than sent as false, so an entry without it tests the client's
    // default.
    if (primary)
        entry.insert("primary", true);
    return entry;
}

} // namespace

// The calendar lists of both providers, from fakes that page and refuse as
// the public documentation says.
class TestCalendarClients : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each row of failures_data().
    void init();
    void googleReadsEveryPage();
    void microsoftFollowsNextLinks();
    void microsoftCalendarFields();
    void failures_data();
    void failures();
    void nextPageElsewhereIsNotFollowed();

private:
    void configure(int timeoutMs = 15000);

    // Replaced by init() each time, so requests() starts empty; the exact request counts in the
    // tests depend on that.
    std::unique_ptr<LocalHttpServer> m_api;
};

void TestCalendarClients::init()
{
    m_api = std::make_unique<LocalHttpServer>();
    // The server must be listening before configure() copies its address. If this check fails, Qt
    // Test does not run the test function.
    QVERIFY(m_api->listen());
    configure();
}

// Gives both providers the same settings. The tests call it before they construct a client;
// failures() calls it a second time to shorten the timeout.
void TestCalendarClients::configure(int timeoutMs)
{
    ProviderConfig config;
    config.clientId = QStringLiteral("id");
    config.clientSecret = QStringLiteral("secret");
    // One base serves both providers because their paths differ: /calendar/v3/... for Google and
    // /v1.0/... for Microsoft.
    config.apiBase = m_api->url().toString();
    config.requestTimeoutMs = timeoutMs;
    Google::AuthService::configure(config);
    Microsoft::AuthService::configure(config);
}

// Three pages make one list, in order; each page is asked with the token
// and the previous page's token, sent exactly.
void TestCalendarClients::googleReadsEveryPage()
{
    const QString path = QStringLiteral("/calendar/v3/users/me/calendarList");
    // The page token picks the reply. A token that arrives altered matches neither comparison and
    // gets the last page, which would make 2 + 1 = 3 calendars instead of 4.
    m_api->on("GET", path, [](const LocalHttpServer::Request& request) {
        // FullyDecoded turns escapes such as %2B back into characters, so the value can be
        // compared with the token as the reply issued it.
        const QString page = request.query.queryItemValue("pageToken", QUrl::FullyDecoded);
        if (page.isEmpty())
            return LocalHttpServer::Response::json(200,
                { { "items",
                      QJsonArray { googleEntry("ann@example.com", "owner", true),
                          googleEntry("team@group.calendar", "writer") } },
                    { "nextPageToken", "p+2/=" } });
        if (page == QLatin1String("p+2/="))
            return LocalHttpServer::Response::json(200,
                { { "items", QJsonArray { googleEntry("holidays", "reader") } },
                    { "nextPageToken", "p3" } });
        // No nextPageToken ends the paging, and nextSyncToken must not be taken for one. The entry
        // has only an id, to show what absent fields become.
        return LocalHttpServer::Response::json(200,
            { { "items", QJsonArray { QJsonObject { { "id", "bare" } } } },
                { "nextSyncToken", "s" } });
    });
    Google::CalendarClient client;
    client.setAccessToken(QStringLiteral("tok-1"));
    // A spy records only what is emitted after its construction, so both are attached before the
    // listing starts.
    QSignalSpy listed(&client, &Google::CalendarClient::calendarsListed);
    QSignalSpy failed(&client, &Google::CalendarClient::requestFailed);
    client.listCalendars();
    QVERIFY(listed.wait(kWaitMs));
    QCOMPARE(failed.count(), 0);

    const auto calendars = listed.first().first().value<QList<Google::DiscoveredCalendar>>();
    // 2 + 1 + 1 entries from the three pages, delivered in a single signal.
    QCOMPARE(calendars.size(), 4);
    QCOMPARE(calendars.at(0).id, "ann@example.com");
    QCOMPARE(calendars.at(0).summary, "ann@example.com summary");
    QCOMPARE(calendars.at(0).description, "ann@example.com notes");
    QCOMPARE(calendars.at(0).backgroundColor, "#9fe1e7");
    QCOMPARE(calendars.at(0).accessRole, "owner");
    QVERIFY(calendars.at(0).primary);
    QCOMPARE(calendars.at(1).accessRole, "writer");
    QVERIFY(!calendars.at(1).primary);
    QCOMPARE(calendars.at(2).id, "holidays");
    QCOMPARE(calendars.at(3).id, "bare");
    QVERIFY(calendars.at(3).summary.isEmpty() && calendars.at(3).accessRole.isEmpty());

    const auto requests = m_api->requests();
    QCOMPARE(requests.size(), 3);
    QStringList pages;
    for (const auto& request : requests) {
        QCOMPARE(request.path, path);
        QCOMPARE(request.header("authorization"), "Bearer tok-1");
        QCOMPARE(request.header("accept"), "application/json");
        pages << request.query.queryItemValue("pageToken", QUrl::FullyDecoded);
    }
    // The first request carries no pageToken, which queryItemValue() returns as an empty string.
    QCOMPARE(pages, (QStringList { "", "p+2/=", "p3" }));
}

void TestCalendarClients::microsoftFollowsNextLinks()
{
    // Captured by value below, since the handler is given to m_api, which outlives this function.
    const QString base = m_api->url().toString();
    m_api->on("GET", "/v1.0/me/calendars", [base](const LocalHttpServer::Request& request) {
        // Here the server hands out whole URLs, not bare tokens; $skiptoken in the link tells the
        // handler which page is wanted.
        const QString skip = request.query.queryItemValue("$skiptoken");
        const auto calendar = [](const QString& id) {
            return QJsonObject { { "id", id }, { "name", id }, { "hexColor", "#112233" },
                { "canEdit", true } };
        };
        if (skip.isEmpty())
            return LocalHttpServer::Response::json(200,
                { { "value", QJsonArray { calendar("AAMk=1"), calendar("AAMk+2") } },
                    { "@odata.nextLink", base + "/v1.0/me/calendars?$skiptoken=second" } });
        if (skip == QLatin1String("second"))
            return LocalHttpServer::Response::json(200,
                { { "value", QJsonArray { calendar("AAMk/3") } },
                    { "@odata.nextLink", base + "/v1.0/me/calendars?$skiptoken=third" } });
        return LocalHttpServer::Response::json(
            200, { { "value", QJsonArray { calendar("last") } } });
    });
    Microsoft::CalendarClient client;
    client.setAccessToken(QStringLiteral("graph-token"));
    QSignalSpy listed(&client, &Microsoft::CalendarClient::calendarsListed);
    client.listCalendars();
    QVERIFY(listed.wait(kWaitMs));
    const auto calendars = listed.first().first().value<QList<Microsoft::DiscoveredCalendar>>();
    QStringList ids;
    for (const auto& calendar : calendars)
        ids << calendar.id;
    QCOMPARE(ids, (QStringList { "AAMk=1", "AAMk+2", "AAMk/3", "last" }));
    // One request per page, and the links stay on the server's own address, so each of them
    // carries the token.
    QCOMPARE(m_api->requests().size(), 3);
    for (const auto& request : m_api->requests())
        QCOMPARE(request.header("authorization"), "Bearer graph-token");
}

void TestCalendarClients::microsoftCalendarFields()
{
    // Each entry tests one rule for colours or flags: hexColor beats color, an empty hexColor
    // falls back to the named colour, and an unlisted or absent name gets #0078D4. The last value
    // is not an object at all.
    const QJsonArray value {
        QJsonObject { { "id", "hex" }, { "name", "Work" }, { "hexColor", "#abcdef" },
            { "color", "lightTeal" }, { "canEdit", true }, { "isDefaultCalendar", true } },
        QJsonObject { { "id", "teal" }, { "hexColor", "" }, { "color", "lightTeal" } },
        QJsonObject { { "id", "max" }, { "color", "maxColor" }, { "canEdit", false } },
        QJsonObject { { "id", "other" }, { "color", "lightPurple" } },
        QJsonObject { { "id", "none" }, { "canEdit", "yes" } },
        QJsonValue(42),
    };
    m_api->on(
        "GET", "/v1.0/me/calendars", LocalHttpServer::Response::json(200, { { "value", value } }));
    Microsoft::CalendarClient client;
    client.setAccessToken(QStringLiteral("t"));
    QSignalSpy listed(&client, &Microsoft::CalendarClient::calendarsListed);
    client.listCalendars();
    QVERIFY(listed.wait(kWaitMs));
    const auto calendars = listed.first().first().value<QList<Microsoft::DiscoveredCalendar>>();
    // The number 42 still counts as a calendar, one with an empty id and the fallback colour.
    QCOMPARE(calendars.size(), 6);
    QCOMPARE(calendars.at(0).name, "Work");
    QCOMPARE(calendars.at(0).color, "#abcdef");
    QVERIFY(calendars.at(0).canEdit && calendars.at(0).isDefault);
    QCOMPARE(calendars.at(1).color, "#1FAA8E");
    QVERIFY(!calendars.at(1).canEdit && !calendars.at(1).isDefault);
    QCOMPARE(calendars.at(2).color, "#4285F4");
    QCOMPARE(calendars.at(3).color, "#0078D4");
    QCOMPARE(calendars.at(4).color, "#0078D4");
    // The string "yes" is not a JSON boolean, so it reads as false.
    QVERIFY(!calendars.at(4).canEdit);
    QVERIFY(calendars.at(5).id.isEmpty());
    QCOMPARE(calendars.at(5).color, "#0078D4");
}

void TestCalendarClients::failures_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("status"); // 0: no answer at all
    QTest::addColumn<QByteArray>("body");
    // Empty means that the row expects calendarsListed instead of requestFailed.
    QTest::addColumn<QString>("reason");
    // Zero for the rows without a token: the client has to stop before it sends anything, although
    // the server would answer 200.
    QTest::addColumn<int>("requests");

    const QByteArray graphError
        = R"({"error":{"code":"InvalidAuthenticationToken","message":"Access token has expired."}})";
    const QByteArray page = "<html><body>" + QByteArray(300, 'x') + "</body></html>";
    QTest::newRow("google without a token")
        << "google"
        << "" << 200 << QByteArray() << "No Google access token available." << 0;
    QTest::newRow("microsoft without a token")
        << "microsoft"
        << "" << 200 << QByteArray() << "No Microsoft access token available." << 0;
    QTest::newRow("google refused")
        << "google"
        << "t" << 401 << QByteArray(R"({"error":{"code":401,"message":"Invalid Credentials"}})")
        << "Google rejected calendarList.list (HTTP 401): Invalid Credentials" << 1;
    // Microsoft's error code is a word and goes in front of the message; the numeric code in
    // Google's body is not repeated after the HTTP status.
    QTest::newRow("microsoft refused")
        << "microsoft"
        << "t" << 401 << graphError
        << "Microsoft rejected /me/calendars (HTTP 401): InvalidAuthenticationToken: Access token "
           "has expired."
        << 1;
    // The body has 12 + 300 + 14 = 326 characters. The reason keeps 12 + 187 = 199 of them and
    // adds an ellipsis, 200 in all.
    QTest::newRow("a long page is cut")
        << "google"
        << "t" << 503 << page
        << "Google rejected calendarList.list (HTTP 503): <html><body>" + QString(187, u'x')
            + QChar(0x2026)
        << 1;
    // The "1 second(s)" in the text comes from configure(1000) in failures(); change both
    // together.
    QTest::newRow("google silent")
        << "google"
        << "t" << 0 << QByteArray()
        << "Google's calendar list could not be read: No answer from the server within 1 "
           "second(s)."
        << 1;
    QTest::newRow("microsoft silent")
        << "microsoft"
        << "t" << 0 << QByteArray()
        << "Microsoft's calendar list could not be read: No answer from the server within 1 "
           "second(s)."
        << 1;
    QTest::newRow("google empty") << "google"
                                  << "t" << 200 << QByteArray(R"({"items":[]})") << "" << 1;
    // A 200 reply that is not JSON is expected to end in calendarsListed; the row does not look at
    // the list's contents.
    QTest::newRow("microsoft not JSON") << "microsoft"
                                        << "t" << 200 << QByteArray("<ok/>") << "" << 1;
}

// Every list ends in one signal; a refusal reads as a short plain reason.
void TestCalendarClients::failures()
{
    QFETCH(QString, provider);
    QFETCH(QString, token);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    QFETCH(int, requests);
    // Replaces the 15 seconds set by init(), and comes before the client is built.
    configure(1000);
    // No path is registered in this test, so this one reply serves whichever provider the row
    // names.
    m_api->setFallback([status, body](const LocalHttpServer::Request&) {
        return status == 0 ? LocalHttpServer::Response::noAnswer()
                           : LocalHttpServer::Response::text(status, body, "application/json");
    });
    // The two clients are held through their common base QObject. The spies are declared after the
    // client and so are destroyed before it.
    std::unique_ptr<QObject> client;
    std::unique_ptr<QSignalSpy> listed;
    std::unique_ptr<QSignalSpy> failed;
    if (provider == QLatin1String("google")) {
        auto* google = new Google::CalendarClient;
        client.reset(google);
        google->setAccessToken(token);
        listed = std::make_unique<QSignalSpy>(google, &Google::CalendarClient::calendarsListed);
        failed = std::make_unique<QSignalSpy>(google, &Google::CalendarClient::requestFailed);
        google->listCalendars();
    } else {
        auto* microsoft = new Microsoft::CalendarClient;
        client.reset(microsoft);
        microsoft->setAccessToken(token);
        listed
            = std::make_unique<QSignalSpy>(microsoft, &Microsoft::CalendarClient::calendarsListed);
        failed = std::make_unique<QSignalSpy>(microsoft, &Microsoft::CalendarClient::requestFailed);
        microsoft->listCalendars();
    }
    // Without a token the failure is emitted inside listCalendars(), so it is already counted
    // here; a spy's wait() would only see a later emission.
    if (token.isEmpty()) {
        QCOMPARE(failed->count(), 1); // before the call returned
    } else {
        // Counts both signals, so an unexpected one ends the wait at once and fails in the checks
        // below.
        QTRY_COMPARE_WITH_TIMEOUT(listed->count() + failed->count(), 1, kWaitMs);
    }
    if (reason.isEmpty()) {
        QCOMPARE(listed->count(), 1);
        QVERIFY(listed->first().first().isValid());
    } else {
        QCOMPARE(failed->first().first().toString(), reason);
    }
    QCOMPARE(m_api->requests().size(), requests);
    // Runs the event loop a little longer, so that a second signal arriving late would raise the
    // total above 1.
    QTest::qWait(50);
    QCOMPARE(listed->count() + failed->count(), 1);
}

// The bearer token goes only where the list came from: neither a next link
// nor a redirect takes it to another origin.
void TestCalendarClients::nextPageElsewhereIsNotFollowed()
{
    // Has an address of its own and no replies registered; its request log is the evidence at the
    // end.
    LocalHttpServer elsewhere;
    QVERIFY(elsewhere.listen());
    const QString other = elsewhere.url().toString();
    m_api->on("GET", "/v1.0/me/calendars",
        LocalHttpServer::Response::json(200,
            { { "value", QJsonArray { QJsonObject { { "id", "a" } } } },
                { "@odata.nextLink", other + "/v1.0/me/calendars?$skiptoken=2" } }));
    LocalHttpServer::Response moved = LocalHttpServer::Response::empty(302);
    moved.headers.append({ "Location", (other + "/calendar/v3/users/me/calendarList").toUtf8() });
    m_api->on("GET", "/calendar/v3/users/me/calendarList", moved);

    Microsoft::CalendarClient microsoft;
    microsoft.setAccessToken(QStringLiteral("t"));
    QSignalSpy microsoftFailed(&microsoft, &Microsoft::CalendarClient::requestFailed);
    microsoft.listCalendars();
    QVERIFY(microsoftFailed.wait(kWaitMs));
    // The whole listing fails, although the first page had already brought calendar "a"; the
    // message names the foreign address.
    QCOMPARE(microsoftFailed.first().first().toString(),
        QStringLiteral("Microsoft pointed the rest of the calendar list to another address (%1); "
                       "it was not followed, so nothing was imported.")
            .arg(other));

    Google::CalendarClient google;
    google.setAccessToken(QStringLiteral("t"));
    QSignalSpy googleFailed(&google, &Google::CalendarClient::requestFailed);
    google.listCalendars();
    QVERIFY(googleFailed.wait(kWaitMs));
    QVERIFY(googleFailed.first().first().toString().contains(other));
    // Checked after both clients have finished, so it covers the next link and the redirect.
    QVERIFY(elsewhere.requests().isEmpty());
}

QTEST_GUILESS_MAIN(TestCalendarClients)
#include "tst_calendarclients.moc"
