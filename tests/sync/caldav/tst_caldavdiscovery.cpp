/*
 * Drives calendar discovery against a scripted local HTTP server, and checks separately how
 * discovered calendars are written to the database. A network test registers its PROPFIND answers
 * first, then calls discover(), which waits for the one completed or failed signal, and last
 * compares the reason, the calendars and the server's log of requests. That log is the main
 * evidence, since method, path, Depth and sometimes the body show which step ran and in what
 * order. Server and client are made anew by init(), so handlers and logs do not carry over between
 * tests. The upsert tests use a database fixture instead and compare the rows read back from it.
 */
#include "CalDavTestSupport.h"
#include "RepositoryHub.h"
#include "model/CalendarKey.h"
#include "model/Clock.h"
#include "support/SelfSignedCertificate.h"
#include "sync/caldav/CalDavDiscovery.h"
#include "sync/caldav/CalDavRediscover.h"
#include "sync/caldav/CalDavXml.h"

#include <QSignalSpy>
#include <QTest>

using CalDavParse::DiscoveredCalendar;
using Server = LocalHttpServer;

namespace {

// Expected when no candidate address leads to a principal and none of them answered 401. A 401, or
// a 207 that names no principal, ends in another reason, as candidateOutcomes_data shows.
const QString kNotFound
    = QStringLiteral("Could not find a CalDAV account on that server. Check the URL.");

// Answers the first question, who the current user is. The href is pasted in as it is, so it must
// be valid XML text, and the d: prefix has to be bound by multistatus(). A bare path such as "/p/"
// is enough: the next request goes to that path on the same server.
Server::Response principalAt(const QByteArray& href)
{
    return multistatus("<d:response><d:href>/</d:href><d:propstat><d:prop>"
                       "<d:current-user-principal><d:href>"
        + href + "</d:href></d:current-user-principal></d:prop></d:propstat></d:response>");
}

// Answers the second question, where the user's calendars live. The response always calls itself
// /p/, even in the test whose principal is /principals/alice/, so discovery has to take the home
// set without matching that href against the address it asked.
Server::Response homeSetAt(const QByteArray& href)
{
    return multistatus("<d:response><d:href>/p/</d:href><d:propstat><d:prop><c:calendar-home-set>"
                       "<d:href>"
        + href + "</d:href></c:calendar-home-set></d:prop></d:propstat></d:response>");
}

// Builds one entry of a listing. The c:calendar resource type is all that separates a calendar
// from a plain folder here, and an entry without it must not show up in the results. Without a
// name the displayname element is still sent, but empty.
QByteArray collection(const QByteArray& href, bool calendar, const QByteArray& name = {})
{
    return "<d:response><d:href>" + href
        + "</d:href><d:propstat><d:prop><d:resourcetype><d:collection/>"
        + (calendar ? "<c:calendar/>" : "") + "</d:resourcetype><d:displayname>" + name
        + "</d:displayname></d:prop></d:propstat></d:response>";
}

// A Depth 1 listing names the collection itself before its children, so these three entries must
// give two calendars. The home has to end in a slash: "/cal/" gives "/cal/work/" and "/cal/home/".
// Tests rely on the order, Work before Home.
Server::Response calendarsAt(const QByteArray& home)
{
    return multistatus(collection(home, false) + collection(home + "work/", true, "Work")
        + collection(home + "home/", true, "Home"));
}

// The outcome of one run: its calendars, or its reason.
struct Outcome
{
    // Stays true only when exactly one signal arrived. A timeout or a second signal makes it
    // false, so tests check it before they read the other two fields.
    bool finished = false;
    QList<DiscoveredCalendar> calendars;
    QString reason;
};

// Runs one discovery to its end in a nested event loop. The spies are attached before start()
// because a refusal is signalled before start() returns, and a spy made afterwards would miss it.
Outcome discover(CalDavDiscovery& discovery, const QUrl& url)
{
    Outcome outcome;
    QSignalSpy completed(&discovery, &CalDavDiscovery::completed);
    QSignalSpy failed(&discovery, &CalDavDiscovery::failed);
    discovery.start(url);
    // The limit leaves room for several requests that each use up the client's one second timeout.
    // When it passes, qWaitFor() returns false and the run counts as unfinished.
    outcome.finished = QTest::qWaitFor([&] { return completed.size() + failed.size() > 0; }, 10000);
    QTest::qWait(20); // a second signal would show here
    if (completed.size() + failed.size() != 1)
        outcome.finished = false;
    if (!completed.isEmpty())
        outcome.calendars = completed.first().first().value<QList<DiscoveredCalendar>>();
    if (!failed.isEmpty())
        outcome.reason = failed.first().first().toString();
    return outcome;
}

// Turns the request log into strings such as "PROPFIND /p/ 0", the last part being the Depth
// header. Comparing the whole list checks order and number at once, so a repeated or extra request
// fails a test just as a missing one does.
QStringList pathsAsked(const Server& server)
{
    QStringList paths;
    for (const Server::Request& request : server.requests())
        paths.append(QString::fromLatin1(request.method) + u' ' + request.path + u' '
            + QString::fromLatin1(request.header("depth")));
    return paths;
}

// Compares the address as exact text, so another spelling of the same address is not found. When
// nothing matches it returns a default Calendar, and the caller sees the missing row as a failed
// comparison of its fields.
Calendar storedWithUrl(RepositoryHub& hub, const QString& url)
{
    for (const Calendar& calendar : hub.calendars()->getAll()) {
        if (calendar.url == url)
            return calendar;
    }
    return {};
}

} // namespace

// Qt Test runs the private slots in turn. A slot ending in _data supplies the rows for the slot of
// the same name, and init() runs again before every row.
class TestCalDavDiscovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void refusedAddresses_data();
    void refusedAddresses();
    void bareHostAndPathStartsWithHttps();
    void originOnlyTriesWellKnownThenRoot();
    void wellKnownRedirectReachesThePrincipal();
    void candidateOutcomes_data();
    void candidateOutcomes();
    void laterStepFailures_data();
    void laterStepFailures();
    void redirectToAnotherOriginAskingForLogin();
    void cutShortListingStillCompletes();
    void upsertIntoEmptyDatabase();
    void upsertLeavesKnownRowsAndRevivesStubs();
    void upsertWithoutHubOrAccount();

private:
    std::unique_ptr<Server> m_server;
    // Lent as a raw pointer to the discovery objects, so it must outlive them. They are locals of
    // a test, and init() replaces the client only between tests.
    std::unique_ptr<CalDavClient> m_client;
};

void TestCalDavDiscovery::init()
{
    m_server = std::make_unique<Server>();
    QVERIFY(m_server->listen());
    m_client = std::make_unique<CalDavClient>();
    // The redirect test depends on these: a missing authorization header proves something only if
    // the client had a password it could have sent.
    m_client->setCredentials(QStringLiteral("alice"), QStringLiteral("pw"));
    // In milliseconds. Rows that hang wait this long, and laterStepFailures_data expects "within 1
    // second(s)" in the reason, so the two have to change together.
    m_client->setTimeout(1000);
}

void TestCalDavDiscovery::refusedAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    // "localhost" reads as a scheme, leaving no host.
    QTest::newRow("host and port without scheme") << QStringLiteral("localhost:5232/dav");
    QTest::newRow("scheme without host") << QStringLiteral("https://");
}

// Uses its own spy instead of discover() because the refusal has to come synchronously: the spy is
// read straight after start(), with no event loop in between.
void TestCalDavDiscovery::refusedAddresses()
{
    QFETCH(QString, text);
    CalDavDiscovery discovery(m_client.get());
    QSignalSpy failed(&discovery, &CalDavDiscovery::failed);
    discovery.start(QUrl(text));
    QCOMPARE(failed.size(), 1); // before start returned
    QCOMPARE(failed.first().first().toString(),
        QStringLiteral("Enter a CalDAV URL starting with http:// or https://"));
    QVERIFY(m_server->requests().isEmpty());
}

void TestCalDavDiscovery::bareHostAndPathStartsWithHttps()
{
    SelfSignedCertificate certificate;
    QVERIFY(certificate.create());
    Server tls;
    QVERIFY(tls.listenTls(certificate.serverConfiguration()));
    tls.on("PROPFIND", QStringLiteral("/dav"), principalAt("/p/"));
    tls.on("PROPFIND", QStringLiteral("/p/"), homeSetAt("/cal/"));
    tls.on("PROPFIND", QStringLiteral("/cal/"), calendarsAt("/cal/"));
    // The certificate is self-signed, so the client would refuse the handshake without this
    // fingerprint. It has to be set before the discovery sends its first request.
    m_client->setTrustedCertSha256(certificate.sha256());
    CalDavDiscovery discovery(m_client.get());

    const Outcome outcome
        = discover(discovery, QUrl(QStringLiteral("127.0.0.1:%1/dav").arg(tls.port())));
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.reason, QString());
    // The principal and the home set are asked with Depth 0, the listing with Depth 1 because it
    // needs the children. /.well-known/caldav is absent because /dav already named a principal.
    QCOMPARE(pathsAsked(tls),
        QStringList({ QStringLiteral("PROPFIND /dav 0"), QStringLiteral("PROPFIND /p/ 0"),
            QStringLiteral("PROPFIND /cal/ 1") }));
    QCOMPARE(outcome.calendars.size(), 2);
    // The listing holds bare paths such as "/cal/work/", while the result must be a full address
    // with the scheme, host and port of the server that answered.
    QCOMPARE(outcome.calendars.at(0).url, tls.url(QStringLiteral("/cal/work/")).toString());
    QCOMPARE(outcome.calendars.at(1).name, QStringLiteral("Home"));
}

// With "/" entered, the given address and the root candidate are the same, so the root is asked
// once and after the well-known path: two requests where a deeper path can take three. The server
// has no handlers here, so neither yields a principal.
void TestCalDavDiscovery::originOnlyTriesWellKnownThenRoot()
{
    CalDavDiscovery discovery(m_client.get());
    const Outcome outcome = discover(discovery, m_server->url(QStringLiteral("/")));
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.reason, kNotFound);
    QCOMPARE(pathsAsked(*m_server),
        QStringList(
            { QStringLiteral("PROPFIND /.well-known/caldav 0"), QStringLiteral("PROPFIND / 0") }));
    // The principal and home-set questions are both Depth 0 PROPFINDs, so only the body shows
    // which of them was asked.
    QCOMPARE(m_server->requests().constFirst().body, CalDavXml::currentUserPrincipalBody());
}

// /dav has no handler, so discovery moves on to the well-known path and follows its 301. The
// redirected request must still be a PROPFIND with Depth 0, which the log below would show if it
// had turned into a GET.
void TestCalDavDiscovery::wellKnownRedirectReachesThePrincipal()
{
    m_server->on("PROPFIND", QStringLiteral("/.well-known/caldav"), redirectTo(301, "/dav-root/"));
    m_server->on("PROPFIND", QStringLiteral("/dav-root/"), principalAt("/principals/alice/"));
    m_server->on("PROPFIND", QStringLiteral("/principals/alice/"), homeSetAt("/calendars/alice/"));
    m_server->on("PROPFIND", QStringLiteral("/calendars/alice/"), calendarsAt("/calendars/alice/"));
    CalDavDiscovery discovery(m_client.get());

    const Outcome outcome = discover(discovery, m_server->url(QStringLiteral("/dav")));
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.reason, QString());
    QCOMPARE(pathsAsked(*m_server),
        QStringList(
            { QStringLiteral("PROPFIND /dav 0"), QStringLiteral("PROPFIND /.well-known/caldav 0"),
                QStringLiteral("PROPFIND /dav-root/ 0"),
                QStringLiteral("PROPFIND /principals/alice/ 0"),
                QStringLiteral("PROPFIND /calendars/alice/ 1") }));
    // Counted from zero, the redirect adds entry 2, so entry 3 is the home-set question to the
    // principal and entry 4 the listing of the home.
    QCOMPARE(m_server->requests().at(3).body, CalDavXml::calendarHomeSetBody());
    QCOMPARE(m_server->requests().at(4).body, CalDavXml::calendarEnumerationBody());
    QCOMPARE(outcome.calendars.size(), 2);
}

// The first three columns are the statuses of the candidates in the order they are tried.
// homeAsked is the path that must receive the home-set question, or empty when the run has to end
// before that step.
void TestCalDavDiscovery::candidateOutcomes_data()
{
    QTest::addColumn<int>("dav");
    QTest::addColumn<int>("wellKnown");
    QTest::addColumn<int>("root");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("homeAsked");

    const QString rejected = QStringLiteral("The server rejected the username or password.");
    QTest::newRow("all three 401") << 401 << 401 << 401 << rejected << QString();
    // A 401 is remembered past later failures: the last status is 500, yet the user is told about
    // the login and not about the server error.
    QTest::newRow("401, 404, 500") << 401 << 404 << 500 << rejected << QString();
    QTest::newRow("none answers") << 404 << 405 << 403 << kNotFound << QString();
    // A 2xx answer without principal outranks a 401: it is asked for its home.
    QTest::newRow("401 then 207 without principal")
        << 401 << 207 << 401 << QStringLiteral("No calendars found at the discovered home set.")
        << QStringLiteral("/.well-known/caldav");
}

// No answer in these rows names a principal, so what is tested is how discovery ranks the
// candidates' answers when it has to choose one reason or one fallback address.
void TestCalDavDiscovery::candidateOutcomes()
{
    QFETCH(int, dav);
    QFETCH(int, wellKnown);
    QFETCH(int, root);
    QFETCH(QString, reason);
    QFETCH(QString, homeAsked);
    // A 207 needs a multistatus body to be read as a DAV answer, so it gets one that lists a plain
    // collection and no principal. Other statuses are sent through empty().
    const auto answer = [](int status) {
        return status == 207 ? multistatus(collection("/", false))
                             : Server::Response::empty(status);
    };
    m_server->on("PROPFIND", QStringLiteral("/dav"), answer(dav));
    // One path serves several steps, so the body decides. Requests other than the home-set
    // question get answer(wellKnown), and with 207 a listing sent here finds a plain collection
    // and no calendar. The lambda refers to local variables, which must live until discover() has
    // returned.
    m_server->on(
        "PROPFIND", QStringLiteral("/.well-known/caldav"), [&](const Server::Request& request) {
            // The second request there is the home-set step of the fallback.
            return request.body == CalDavXml::calendarHomeSetBody()
                ? multistatus(collection("/", false))
                : answer(wellKnown);
        });
    m_server->on("PROPFIND", QStringLiteral("/"), answer(root));
    CalDavDiscovery discovery(m_client.get());

    const Outcome outcome = discover(discovery, m_server->url(QStringLiteral("/dav")));
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.reason, reason);
    // Collected by body because the principal question goes to the same path. Keeping a list
    // rather than a flag also catches a home-set question that is asked twice.
    QStringList homeRequests;
    for (const Server::Request& request : m_server->requests()) {
        if (request.body == CalDavXml::calendarHomeSetBody())
            homeRequests.append(request.path);
    }
    QCOMPARE(homeRequests, homeAsked.isEmpty() ? QStringList() : QStringList { homeAsked });
}

// An empty homeSet means the connection itself is refused. Otherwise homeSet and listing hold a
// status such as "403", "hang" for no answer, or a word that picks a body. The reason is compared
// only as a prefix, because some messages end in a cause that comes from the network layer.
void TestCalDavDiscovery::laterStepFailures_data()
{
    QTest::addColumn<QString>("homeSet");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("reason");
    QTest::newRow("refused connection on the first candidate")
        << QString() << QString() << QStringLiteral("Could not reach the server: ");
    QTest::newRow("home set 403") << QStringLiteral("403") << QString()
                                  << QStringLiteral(
                                         "Server returned HTTP 403 during home-set discovery.");
    QTest::newRow("home set hangs")
        << QStringLiteral("hang") << QString()
        << QStringLiteral("Lost connection during calendar-home-set discovery: No answer from the "
                          "server within 1 second(s).");
    // "none" is not a number, so the home-set step gets the normal 207 that names no home set, and
    // the run goes on to the listing, which then fails.
    QTest::newRow("enumeration 500")
        << QStringLiteral("none") << QStringLiteral("500")
        << QStringLiteral("Server returned HTTP 500 during calendar enumeration.");
    QTest::newRow("enumeration hangs")
        << QStringLiteral("none") << QStringLiteral("hang")
        << QStringLiteral("Lost connection during calendar enumeration: ");
    QTest::newRow("only plain collections")
        << QStringLiteral("none") << QStringLiteral("plain")
        << QStringLiteral("No calendars found at the discovered home set.");
}

// Principal at /p/; the home-set answer ("none": no home set, so the
// principal is listed) and the listing are the rows'.
void TestCalDavDiscovery::laterStepFailures()
{
    QFETCH(QString, homeSet);
    QFETCH(QString, listing);
    QFETCH(QString, reason);
    QUrl start = m_server->url(QStringLiteral("/dav"));
    // With nothing listening on that port the connection is refused at the first candidate, and
    // the handlers registered below on m_server are not reached.
    if (homeSet.isEmpty())
        start.setPort(Server::unusedPort());
    // Turns a word from the row into a response. "500" parses and becomes that status; "none" and
    // the empty string do not parse and give the step's normal answer. toInt() returns 0 on
    // failure, so isStatus decides and not the value.
    const auto answer = [](const QString& kind, const Server::Response& otherwise) {
        if (kind == QLatin1String("hang"))
            return Server::Response::noAnswer();
        if (kind == QLatin1String("plain"))
            return multistatus(collection("/p/", false) + collection("/p/folder/", false));
        bool isStatus = false;
        const int status = kind.toInt(&isStatus);
        return isStatus ? Server::Response::empty(status) : otherwise;
    };
    m_server->on("PROPFIND", QStringLiteral("/dav"), principalAt("/p/"));
    // Without a home set the principal's own path is listed, so both steps arrive at /p/ and only
    // Depth tells them apart: 0 is the home-set question, anything else the listing.
    m_server->on("PROPFIND", QStringLiteral("/p/"), [&](const Server::Request& request) {
        if (request.header("depth") == "0")
            return answer(homeSet, multistatus(collection("/p/", false)));
        return answer(listing, calendarsAt("/p/"));
    });
    CalDavDiscovery discovery(m_client.get());

    const Outcome outcome = discover(discovery, start);
    QVERIFY(outcome.finished);
    QVERIFY2(outcome.reason.startsWith(reason), qPrintable(outcome.reason));
    // The refused row expects "Could not reach the server: ", and a prefix match alone would
    // accept it with nothing behind the colon. The longer length shows that a cause was added.
    if (homeSet.isEmpty())
        QVERIFY(outcome.reason.size() > reason.size());
}

// Both servers run on the same host, but a different port already makes a different origin.
// Discovery may follow the redirect there, but must keep the password to itself and name the other
// server in its reason.
void TestCalDavDiscovery::redirectToAnotherOriginAskingForLogin()
{
    Server other;
    QVERIFY(other.listen());
    // Answers every path, so a second attempt at any address on this server would be counted
    // below.
    other.setFallback([](const Server::Request&) { return Server::Response::empty(401); });
    m_server->on("PROPFIND", QStringLiteral("/.well-known/caldav"),
        redirectTo(301, other.url(QStringLiteral("/dav/")).toEncoded()));
    CalDavDiscovery discovery(m_client.get());

    const Outcome outcome = discover(discovery, m_server->url());
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.reason,
        QStringLiteral("http://127.0.0.1:%1 asked for the password, but it is not the server you "
                       "entered, so the password was not sent there.")
            .arg(other.port()));
    // One request means that the 401 was not followed by another try with the password.
    QCOMPARE(other.requests().size(), 1);
    QVERIFY(!other.requests().constFirst().headers.contains("authorization"));
}

// A listing that breaks off in the middle must still yield the calendars read before the break,
// and the run must end with completed rather than failed.
void TestCalDavDiscovery::cutShortListingStillCompletes()
{
    m_server->on("PROPFIND", QStringLiteral("/dav"), principalAt("/p/"));
    m_server->on("PROPFIND", QStringLiteral("/p/"), [](const Server::Request& request) {
        if (request.header("depth") == "0")
            return homeSetAt("/p/");
        Server::Response listing = calendarsAt("/p/");
        // The first "/p/home/" is inside the href of the last entry. The entries for /p/ and
        // /p/work/ stay whole, and the text ends in an open href element, so only Work can be
        // read.
        listing.body.truncate(listing.body.indexOf("/p/home/"));
        return listing;
    });
    CalDavDiscovery discovery(m_client.get());
    const Outcome outcome = discover(discovery, m_server->url(QStringLiteral("/dav")));
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.calendars.size(), 1);
    QCOMPARE(outcome.calendars.first().name, QStringLiteral("Work"));
}

// Shows what a new row receives when the database holds no calendars: the values found on the
// server, defaults where the server gave none, and the default-calendar mark for the first one.
void TestCalDavDiscovery::upsertIntoEmptyDatabase()
{
    HubFixture fixture;
    QVERIFY(fixture.open());
    QVERIFY(fixture.store.exec(QStringLiteral(
        "INSERT INTO accounts (id, name, type) VALUES ('acc', 'Work server', 'caldav')")));
    DiscoveredCalendar work;
    work.url = QStringLiteral("https://dav.example.org/cal/work/");
    work.name = QStringLiteral("Work");
    work.description = QStringLiteral("Office");
    work.ctag = QStringLiteral("ctag-1");
    work.components = { QStringLiteral("VEVENT"), QStringLiteral("VTODO") };
    // A copy, so the description and ctag are the same in both. Only this one gets a colour, which
    // leaves work to show the default colour.
    DiscoveredCalendar home = work;
    home.url = QStringLiteral("https://dav.example.org/cal/home/");
    home.name = QStringLiteral("Home");
    home.color = QStringLiteral("#00AA11");
    home.components = { QStringLiteral("VEVENT") };

    // The return value counts the rows inserted, not the calendars passed in.
    QCOMPARE(CalDavRediscover::upsertDiscoveredCalendars(
                 fixture.hub.get(), QStringLiteral("acc"), { work, home }),
        2);
    const Calendar storedWork = storedWithUrl(*fixture.hub, work.url);
    const Calendar storedHome = storedWithUrl(*fixture.hub, home.url);
    QCOMPARE(storedWork.account_id, QStringLiteral("acc"));
    QCOMPARE(storedWork.name, QStringLiteral("Work"));
    QCOMPARE(storedWork.description, QStringLiteral("Office"));
    QCOMPARE(storedWork.color, QStringLiteral("#4285F4"));
    QCOMPARE(storedHome.color, QStringLiteral("#00AA11"));
    QCOMPARE(storedWork.supported_components, QStringLiteral("[\"VEVENT\",\"VTODO\"]"));
    QCOMPARE(storedWork.timezone, QStringLiteral("UTC"));
    QVERIFY(storedWork.is_default);
    QVERIFY(!storedHome.is_default);
    QVERIFY(storedWork.sync_enabled && storedWork.is_visible && !storedWork.is_read_only);
    // The ctag-1 found by discovery must not be stored. A ctag stands for the state a sync has
    // already fetched, and here no events have been fetched, so keeping it could make the first
    // sync believe it is up to date.
    QVERIFY(storedWork.ctag.isEmpty());
    QCOMPARE(storedWork.canonical_key,
        Orvessa::CalendarKey::compute(QStringLiteral("caldav"), work.url).value());
    // QUuid writes braces around its text unless told otherwise; ids have to be stored without
    // them.
    QVERIFY(storedWork.id != storedHome.id && !storedWork.id.contains(u'{'));
}

// Five rows, a/ to e/, each stand for one state a known address can be in, and the server then
// lists all five. A stub is a row with sync off and read-only on; the upsert has to switch both.
// The synced row must stay as it is, and only the deleted c/ leads to an insert.
void TestCalDavDiscovery::upsertLeavesKnownRowsAndRevivesStubs()
{
    HubFixture fixture;
    QVERIFY(fixture.open());
    StorageFixture& store = fixture.store;
    QVERIFY(store.exec(QStringLiteral(
        "INSERT INTO accounts (id, name, type) VALUES ('acc', 'Work server', 'caldav')")));
    // Writes the row with plain SQL so that the flags, the key and the deletion time can be set
    // freely. Columns it does not name keep whatever the table gives them.
    const auto addRow = [&](const QString& id, const QString& url, bool syncEnabled, bool readOnly,
                            const QString& key, const QVariant& deletedAt,
                            const QString& name = QStringLiteral("Mine")) {
        return store.exec(QStringLiteral("INSERT INTO calendars (id, account_id, url, name, color, "
                                         "sync_enabled, is_read_only, canonical_key, deleted_at) "
                                         "VALUES (?, 'acc', ?, ?, '#123456', ?, ?, ?, ?)"),
            { id, url, name, syncEnabled, readOnly, key, deletedAt });
    };
    const QString base = QStringLiteral("https://dav.example.org/cal/");
    // The typed but null QVariant is bound as SQL NULL, so deleted_at is unset and the row is
    // live.
    QVERIFY(addRow(QStringLiteral("synced"), base + QStringLiteral("a/"), true, false,
        QStringLiteral("k1"), QVariant(QMetaType::fromType<QString>())));
    QVERIFY(addRow(QStringLiteral("stub"), base + QStringLiteral("b/"), false, true,
        QStringLiteral("k2"), QVariant(QMetaType::fromType<QString>())));
    QVERIFY(addRow(QStringLiteral("gone"), base + QStringLiteral("c/"), true, false, QString(),
        QStringLiteral("2024-01-01T00:00:00Z")));
    // A stub another device named nothing, and one under another spelling
    // of its collection's address (another letter case, no trailing slash).
    QVERIFY(addRow(QStringLiteral("pending"), base + QStringLiteral("d/"), false, true,
        QStringLiteral("k4"), QVariant(QMetaType::fromType<QString>()), QStringLiteral("Pending")));
    const QString spelled = QStringLiteral("https://DAV.example.org/cal/E");
    // Its key is computed from the odd spelling, so this row can be matched through the key
    // although the url text differs. The keys k1, k2 and k4 are made up, so those rows can be
    // found only by their url.
    QVERIFY(addRow(QStringLiteral("spelled"), spelled, false, true,
        Orvessa::CalendarKey::compute(QStringLiteral("caldav"), spelled).value(),
        QVariant(QMetaType::fromType<QString>())));

    QList<DiscoveredCalendar> found(5);
    for (int i = 0; i < 5; ++i) {
        // Runs from a/ to e/, since u'a' + 4 is 'e'. All five get the same name and colour, so a
        // stored row that took the server's values is easy to tell from one that kept "Mine" and
        // #123456.
        found[i].url = base + QChar(u'a' + i) + u'/';
        found[i].name = QStringLiteral("Server name");
        found[i].color = QStringLiteral("#0b8043");
        found[i].components = { QStringLiteral("VEVENT"), QStringLiteral("VTODO") };
    }
    const QDateTime now(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
    Clock::setFixedNow(now);
    const int inserted = CalDavRediscover::upsertDiscoveredCalendars(
        fixture.hub.get(), QStringLiteral("acc"), found);
    // Reset before the first comparison. A failing QCOMPARE returns from the function at once and
    // would leave the clock fixed for the tests after it.
    Clock::setFixedNow(std::nullopt);
    QCOMPARE(inserted, 1); // only the url known as a tombstone

    const Calendar synced = fixture.hub->calendars()->getById(QStringLiteral("synced")).value();
    QCOMPARE(synced.name, QStringLiteral("Mine"));
    // addRow did not name this column, so this is the value the row had from the start. The server
    // offers VTODO as well, but a row already syncing is not touched.
    QCOMPARE(synced.supported_components, QStringLiteral("[\"VEVENT\"]"));
    // The stub keeps the name and colour another device chose for it.
    const Calendar stub = fixture.hub->calendars()->getById(QStringLiteral("stub")).value();
    QCOMPARE(stub.name, QStringLiteral("Mine"));
    QCOMPARE(stub.color, QStringLiteral("#123456"));
    QCOMPARE(stub.supported_components, QStringLiteral("[\"VEVENT\",\"VTODO\"]"));
    QVERIFY(stub.sync_enabled && !stub.is_read_only);
    QCOMPARE(stub.canonical_key, QStringLiteral("k2"));
    const Calendar pending = fixture.hub->calendars()->getById(QStringLiteral("pending")).value();
    // "Pending" counts as no name at all, so name and colour both come from the server. The stub
    // named "Mine" above kept both of its own.
    QCOMPARE(pending.name, QStringLiteral("Server name"));
    QCOMPARE(pending.color, QStringLiteral("#0b8043"));
    QVERIFY(pending.sync_enabled && !pending.is_read_only);
    const Calendar taken = fixture.hub->calendars()->getById(QStringLiteral("spelled")).value();
    // The row takes over the server's spelling of the address, in place of the one it was stored
    // under.
    QCOMPARE(taken.url, base + QStringLiteral("e/"));
    QVERIFY(taken.sync_enabled && !taken.is_read_only);
    const QList<Calendar> live = fixture.hub->calendars()->getByAccount(QStringLiteral("acc"));
    // synced, stub, pending, spelled and the new row for c/; the deleted row is not counted.
    QCOMPARE(live.size(), 5);
    const Calendar revived = storedWithUrl(*fixture.hub, base + QStringLiteral("c/"));
    // The calendar comes back under a new id, instead of the old row having its deletion undone.
    QVERIFY(revived.id != QStringLiteral("gone"));
    QCOMPARE(revived.created_at, now);
    QVERIFY(!revived.is_default); // the database held calendars already
}

// A null hub or an empty account id has to return 0 and write nothing. The fixture is opened so
// that the second call has a working database in which a stray row would be seen.
void TestCalDavDiscovery::upsertWithoutHubOrAccount()
{
    HubFixture fixture;
    QVERIFY(fixture.open());
    DiscoveredCalendar calendar;
    calendar.url = QStringLiteral("https://dav.example.org/cal/a/");
    QCOMPARE(
        CalDavRediscover::upsertDiscoveredCalendars(nullptr, QStringLiteral("acc"), { calendar }),
        0);
    QCOMPARE(
        CalDavRediscover::upsertDiscoveredCalendars(fixture.hub.get(), QString(), { calendar }), 0);
    QVERIFY(fixture.hub->calendars()->getAll().isEmpty());
}

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCalDavDiscovery)
#include "tst_caldavdiscovery.moc"
