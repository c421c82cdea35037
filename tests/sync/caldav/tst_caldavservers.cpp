/*
 * Runs discovery and the plain client requests against real Radicale and Xandikos servers started
 * by the tests. One Radicale serves several tests: initTestCase gives it alice with two calendars
 * and bob with none, and the tests rely on that content. The TLS and Xandikos tests start servers
 * of their own. Discovery ends in one of two signals, which discover gathers into an Outcome for
 * the tests to compare. The round-trip test uses the client without discovery and deletes what it
 * stored, so alice's home calendar ends as empty as it began.
 */
#include "CalDavTestSupport.h"
#include "support/RadicaleServer.h"
#include "support/SelfSignedCertificate.h"
#include "sync/caldav/CalDavDiscovery.h"
#include "sync/caldav/CalDavXml.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using CalDavParse::DiscoveredCalendar;

namespace {

// The space belongs to the password: discoveryFailures sends "wonderland" without it and expects a
// rejection.
const QString kAlicePassword = QStringLiteral("wonder land");

// Result of one discovery. When the wait runs out, finished stays false while reason is empty,
// just as after a success, so a test that expects no reason has to check finished too.
struct Outcome
{
    bool finished = false;
    QList<DiscoveredCalendar> calendars;
    QString reason;
};

Outcome discover(CalDavDiscovery& discovery, const QUrl& url)
{
    // Both spies are connected before start, so a signal sent while start is still running is
    // counted as well.
    QSignalSpy completed(&discovery, &CalDavDiscovery::completed);
    QSignalSpy failed(&discovery, &CalDavDiscovery::failed);
    discovery.start(url);
    Outcome outcome;
    // Runs the event loop until either signal has come or 20 seconds are over; the return value is
    // false only in the second case.
    outcome.finished = QTest::qWaitFor([&] { return completed.size() + failed.size() > 0; }, 20000);
    if (!completed.isEmpty())
        outcome.calendars = completed.first().first().value<QList<DiscoveredCalendar>>();
    if (!failed.isEmpty())
        outcome.reason = failed.first().first().toString();
    return outcome;
}

// One discovery with a client of its own. The client is declared before the discovery that gets
// its address, so it is destroyed after it.
Outcome discoverAs(const QUrl& url, const QString& user, const QString& password)
{
    CalDavClient client;
    client.setCredentials(user, password);
    CalDavDiscovery discovery(&client);
    return discover(discovery, url);
}

// Gives the first calendar of that name, or null. The pointer leads into the caller's list and is
// valid only while that list lives and is not changed.
const DiscoveredCalendar* named(const QList<DiscoveredCalendar>& calendars, const QString& name)
{
    for (const DiscoveredCalendar& calendar : calendars) {
        if (calendar.name == name)
            return &calendar;
    }
    return nullptr;
}

// The times are fixed, so two texts of one uid differ in their summary alone; the update below
// relies on that difference to get a new etag.
QByteArray eventText(const QString& uid, const QString& summary)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test device//EN\r\n"
                          "BEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:20240501T080000Z\r\n"
                          "DTSTART:20240502T090000Z\r\nDTEND:20240502T100000Z\r\nSUMMARY:%2\r\n"
                          "END:VEVENT\r\nEND:VCALENDAR\r\n")
        .arg(uid, summary)
        .toUtf8();
}

} // namespace

class TestCalDavServers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void discoveryFindsTheUsersCalendars();
    void discoveryFailures_data();
    void discoveryFailures();
    void resourcesRoundTripWithTheirEtags();
    void selfSignedCertificateNeedsThePin();
    void xandikosCalendarIsFound();

private:
    // Shared by the tests and kept running between them, so a calendar changed in one test is seen
    // changed by the next.
    RadicaleServer m_radicale;
};

void TestCalDavServers::initTestCase()
{
    m_radicale.addUser(QStringLiteral("alice"), kAlicePassword);
    // bob gets no calendar on purpose: the row "a user without calendars" needs a login that works
    // and a home set with nothing in it.
    m_radicale.addUser(QStringLiteral("bob"), QStringLiteral("builder"));
    QVERIFY2(m_radicale.start(), qPrintable(m_radicale.output()));
    // The name has an ampersand, which XML must escape, and the colour has eight digits. Discovery
    // is expected to return the name as written and the colour cut to "#FF8800".
    QVERIFY(m_radicale.makeCalendar(QStringLiteral("alice"), kAlicePassword,
        QStringLiteral("/alice/work/"), QStringLiteral("Work & Play"), QStringLiteral("#FF8800CC"),
        { QStringLiteral("VEVENT"), QStringLiteral("VTODO") }));
    QVERIFY(m_radicale.makeCalendar(QStringLiteral("alice"), kAlicePassword,
        QStringLiteral("/alice/home/"), QStringLiteral("Home"), QString(),
        { QStringLiteral("VEVENT") }));
}

void TestCalDavServers::discoveryFindsTheUsersCalendars()
{
    const Outcome outcome = discoverAs(m_radicale.url(), QStringLiteral("alice"), kAlicePassword);
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.reason, QString());
    QCOMPARE(outcome.calendars.size(), 2);
    const DiscoveredCalendar* work = named(outcome.calendars, QStringLiteral("Work & Play"));
    const DiscoveredCalendar* home = named(outcome.calendars, QStringLiteral("Home"));
    // named returns null for a calendar that was not found, so both pointers are checked before
    // the lines below follow them.
    QVERIFY(work && home);
    QCOMPARE(work->url, m_radicale.url(QStringLiteral("/alice/work/")).toString());
    QCOMPARE(work->color, QStringLiteral("#FF8800"));
    QCOMPARE(work->components, QStringList({ QStringLiteral("VEVENT"), QStringLiteral("VTODO") }));
    QVERIFY(!work->ctag.isEmpty() && !work->syncToken.isEmpty());
    // Home was made without a colour; discovery has to leave it empty and not fill in a default.
    QCOMPARE(home->color, QString());
    QCOMPARE(home->components, QStringList { QStringLiteral("VEVENT") });
}

void TestCalDavServers::discoveryFailures_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("reason");
    QTest::newRow("wrong password")
        << QStringLiteral("alice") << QStringLiteral("wonderland")
        << QStringLiteral("The server rejected the username or password.");
    QTest::newRow("unknown user") << QStringLiteral("mallory") << QStringLiteral("x")
                                  << QStringLiteral(
                                         "The server rejected the username or password.");
    // These credentials are right, so the run gets past the login and fails later, with a
    // different reason from the two rows above.
    QTest::newRow("a user without calendars")
        << QStringLiteral("bob") << QStringLiteral("builder")
        << QStringLiteral("No calendars found at the discovered home set.");
}

void TestCalDavServers::discoveryFailures()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, reason);
    const Outcome outcome = discoverAs(m_radicale.url(), user, password);
    QVERIFY(outcome.finished);
    // A discovery that succeeds leaves the reason empty, so a login wrongly accepted fails here
    // too.
    QCOMPARE(outcome.reason, reason);
}

// What the sync engines build on: a created resource's etag comes back in a
// listing and, quoted again, guards updates and deletions.
void TestCalDavServers::resourcesRoundTripWithTheirEtags()
{
    CalDavClient client;
    client.setCredentials(QStringLiteral("alice"), kAlicePassword);
    const QUrl calendar = m_radicale.url(QStringLiteral("/alice/home/"));
    // The encoded space tests the href: the listing must name the resource "trip%20plan.ics",
    // still encoded, and resolving it must lead back to the same resource.
    const QUrl resource = calendar.resolved(QUrl(QStringLiteral("trip%20plan.ics")));
    const QString contentType = QStringLiteral("text/calendar; charset=utf-8");

    const auto created = awaitResponse([&](auto done) {
        client.put(
            resource, eventText(QStringLiteral("trip"), QStringLiteral("Trip")), contentType, done);
    });
    QVERIFY(created);
    QCOMPARE(created->status, 201);

    const auto listed = awaitResponse([&](auto done) {
        client.report(
            calendar, CalDavXml::calendarQueryBody({}, {}, QStringLiteral("VEVENT")), 1, done);
    });
    QVERIFY(listed);
    QCOMPARE(listed->status, 207);
    bool complete = false;
    const QList<CalDavParse::EventResource> resources
        = CalDavParse::parseEventResources(listed->body, calendar, &complete);
    QVERIFY(complete);
    // Exactly one, because initTestCase made the calendar empty and no other test puts anything
    // into it.
    QCOMPARE(resources.size(), 1);
    QCOMPARE(resources.first().href, QStringLiteral("/alice/home/trip%20plan.ics"));
    QVERIFY(resources.first().calendarData.contains(QLatin1String("SUMMARY:Trip")));
    const QString etag = resources.first().etag;
    QVERIFY(!etag.isEmpty() && !etag.startsWith(u'"'));
    // The parser hands out the etag without its quotes while the PUT's header has them, so they
    // are added back before the two are compared.
    QCOMPARE(created->header("etag"), '"' + etag.toUtf8() + '"');

    const QUrl href = calendar.resolved(QUrl(resources.first().href));
    const auto stale = awaitResponse([&](auto done) {
        client.put(href, eventText(QStringLiteral("trip"), QStringLiteral("Changed")), contentType,
            done, QStringLiteral("not-the-etag"));
    });
    QVERIFY(stale);
    // 412 means the precondition failed: the wrong etag changed nothing, so the etag from the
    // listing is still good for the next PUT.
    QCOMPARE(stale->status, 412);
    const auto updated = awaitResponse([&](auto done) {
        client.put(href, eventText(QStringLiteral("trip"), QStringLiteral("Changed")), contentType,
            done, etag);
    });
    QVERIFY(updated);
    QVERIFY2(updated->status == 201 || updated->status == 204,
        qPrintable(QString::number(updated->status)));
    // Stripped of its quotes, the form in which put took the listed etag above. The old etag no
    // longer matches after the update, so the deletion needs this one.
    const QString newEtag = QString::fromUtf8(updated->header("ETag")).remove(u'"');
    QVERIFY(newEtag != etag);
    const auto deleted = awaitResponse([&](auto done) { client.del(href, done, newEtag); });
    QVERIFY(deleted);
    QVERIFY(deleted->status == 200 || deleted->status == 204);
}

void TestCalDavServers::selfSignedCertificateNeedsThePin()
{
    SelfSignedCertificate certificate;
    // Never served by any server here; its fingerprint is the wrong pin at the end of the test.
    SelfSignedCertificate otherCertificate;
    QVERIFY(certificate.create() && otherCertificate.create());
    RadicaleServer tls;
    tls.addUser(QStringLiteral("alice"), kAlicePassword);
    QVERIFY2(tls.start(RadicaleServer::Passwords::Apr1, &certificate), qPrintable(tls.output()));
    QVERIFY(
        tls.makeCalendar(QStringLiteral("alice"), kAlicePassword, QStringLiteral("/alice/work/"),
            QStringLiteral("Work"), QStringLiteral("#3366CC"), { QStringLiteral("VEVENT") }));

    CalDavClient client;
    client.setCredentials(QStringLiteral("alice"), kAlicePassword);
    QSignalSpy encountered(&client, &CalDavClient::untrustedCertEncountered);
    CalDavDiscovery discovery(&client);

    const Outcome untrusted = discover(discovery, tls.url());
    QVERIFY(untrusted.finished);
    QVERIFY2(untrusted.reason.startsWith(QStringLiteral("Could not reach the server: ")),
        qPrintable(untrusted.reason));
    QVERIFY(client.hasPendingUntrustedCert());
    // Taken as a copy, because setting the pin below clears the certificate the client holds as
    // pending.
    const CalDavClient::UntrustedCertInfo pending = client.pendingUntrustedCert();
    QCOMPARE(pending.host, QStringLiteral("127.0.0.1"));
    QCOMPARE(pending.port, tls.url().port());
    QCOMPARE(pending.subject, QStringLiteral("127.0.0.1"));
    // Subject and issuer are the same, as they must be for a certificate that signed itself.
    QCOMPARE(pending.issuer, QStringLiteral("127.0.0.1"));
    QCOMPARE(pending.sha256, certificate.sha256());
    QVERIFY(!pending.errors.isEmpty());
    QVERIFY(pending.expiryDate > pending.effectiveDate);
    QCOMPARE(encountered.size(), 1);

    // Trusted as the connection dialog does it: the same client and discovery.
    client.setTrustedCertSha256(CalDavClient::formatFingerprint(pending.sha256).toLower());
    // The pin went in formatted and in lower case; the run below succeeds only if the client
    // matches that form with the certificate it is shown.
    QVERIFY(!client.hasPendingUntrustedCert());
    const Outcome trusted = discover(discovery, tls.url());
    QVERIFY(trusted.finished);
    QCOMPARE(trusted.reason, QString());
    QCOMPARE(trusted.calendars.size(), 1);
    QCOMPARE(trusted.calendars.first().color, QStringLiteral("#3366CC"));

    // A pin must admit its own certificate and no other. The pending certificate is then the one
    // the server showed, not the pinned one.
    CalDavClient pinnedElsewhere;
    pinnedElsewhere.setCredentials(QStringLiteral("alice"), kAlicePassword);
    pinnedElsewhere.setTrustedCertSha256(otherCertificate.sha256());
    CalDavDiscovery again(&pinnedElsewhere);
    const Outcome wrongPin = discover(again, tls.url());
    QVERIFY(wrongPin.reason.startsWith(QStringLiteral("Could not reach the server: ")));
    QCOMPARE(pinnedElsewhere.pendingUntrustedCert().sha256, certificate.sha256());
}

void TestCalDavServers::xandikosCalendarIsFound()
{
    // Declared before the server, so the folder is removed only after the server object is gone.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    ServerProcess xandikos;
    QVERIFY2(xandikos.startXandikos(root.path()), qPrintable(xandikos.output()));
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/").arg(xandikos.port()));

    const Outcome outcome = discoverAs(url, QString(), QString());
    QVERIFY2(outcome.finished, qPrintable(xandikos.output()));
    QCOMPARE(outcome.reason, QString());
    QCOMPARE(outcome.calendars.size(), 1);
    // Discovery was given the root address alone and had to find the path of the calendar by
    // itself.
    QCOMPARE(outcome.calendars.first().url,
        QStringLiteral("http://127.0.0.1:%1/user/calendars/calendar/").arg(xandikos.port()));
    QVERIFY(outcome.calendars.first().components.contains(QStringLiteral("VEVENT")));
}

QTEST_GUILESS_MAIN(TestCalDavServers)
#include "tst_caldavservers.moc"
