/*
 * Feeds XML replies to the CalDAV parsers and compares what they extract: the calendars of a home
 * listing, principal and home-set URLs, the ctag and event resources. Two larger replies serve the
 * field-by-field tests and, cut or damaged, the tests of incomplete input. The list parsers return
 * what they could read and report through a flag whether the reply was whole, while the
 * single-value parsers return an optional. Prefixes vary between the bodies because elements must
 * be matched by namespace, not by spelling.
 */
#include "sync/caldav/CalDavParse.h"

#include <QTest>

using CalDavParse::DiscoveredCalendar;
using CalDavParse::EventResource;

namespace {

// The port is there to be seen in the results: a relative href must resolve to a URL that still
// has :8443. The path is empty, so relative hrefs resolve from the root.
const QUrl kBase(QStringLiteral("https://dav.example.org:8443"));

// A home listing as a server with its own prefixes writes it: DAV: as the
// default namespace, CalDAV as "cal", the extensions as "x1" and "x2".
const QByteArray kHomeListing = R"(<?xml version="1.0" encoding="utf-8"?>
<multistatus xmlns="DAV:" xmlns:cal="urn:ietf:params:xml:ns:caldav"
    xmlns:x1="http://calendarserver.org/ns/" xmlns:x2="http://apple.com/ns/ical/">
  <response>
    <href>/dav/alice/</href>
    <propstat><prop><resourcetype><collection/></resourcetype><displayname>Alice</displayname></prop>
    <status>HTTP/1.1 200 OK</status></propstat>
  </response>
  <response>
    <href>work/</href>
    <propstat><prop>
      <resourcetype><collection/><cal:calendar/></resourcetype>
      <owner><href>/dav/principals/alice/</href></owner>
      <displayname>Work &amp; Play</displayname>
      <cal:calendar-description>Office hours</cal:calendar-description>
      <x2:calendar-color> #FF8800CC </x2:calendar-color>
      <x1:getctag>ctag-1</x1:getctag>
      <sync-token>http://example.org/sync/7</sync-token>
      <cal:supported-calendar-component-set>
        <cal:comp name="VEVENT"/><cal:comp name=""/><cal:comp name="VTODO"/>
      </cal:supported-calendar-component-set>
    </prop><status>HTTP/1.1 200 OK</status></propstat>
  </response>
  <response>
    <href>/dav/alice/inbox/</href>
    <propstat><prop><resourcetype><collection/><cal:schedule-inbox/></resourcetype></prop>
    <status>HTTP/1.1 200 OK</status></propstat>
  </response>
  <response>
    <href>https://other.example.net/cal/h%C3%BCtte/</href>
    <propstat><prop><resourcetype><cal:calendar/><collection/></resourcetype>
    <x2:calendar-color>FF8800</x2:calendar-color></prop>
    <status>HTTP/1.1 200 OK</status></propstat>
    <propstat><prop><displayname/></prop><status>HTTP/1.1 404 Not Found</status></propstat>
  </response>
</multistatus>
)";

// Builds a reply with one calendar whose colour is the given text. The text goes into the XML
// unescaped, so it must not contain markup characters such as "<" or "&". The propstat has no
// status element, and the parser is still expected to read its properties.
QByteArray oneCalendarWithColor(const QString& color)
{
    return QStringLiteral(
        "<d:multistatus xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\" "
        "xmlns:i=\"http://apple.com/ns/ical/\"><d:response><d:href>/c/</d:href>"
        "<d:propstat><d:prop><d:resourcetype><c:calendar/></d:resourcetype>"
        "<i:calendar-color>%1</i:calendar-color></d:prop></d:propstat>"
        "</d:response></d:multistatus>")
        .arg(color)
        .toUtf8();
}

// The carriage returns are written as &#13; because an XML parser turns literal CRLF into LF,
// while a character reference survives. The entries differ on purpose: a collection, a full event,
// an encoded path with a weak etag, an absolute URL, and a missing resource that has a status but
// no propstat.
const QByteArray kEventReply = R"(<?xml version="1.0"?>
<D:multistatus xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
  <D:response><D:href>/cal/work/</D:href>
    <D:propstat><D:prop><D:getetag>"coll"</D:getetag></D:prop></D:propstat></D:response>
  <D:response><D:href>/cal/work/a.ics</D:href>
    <D:propstat><D:prop><D:getetag>"e1"</D:getetag>
    <C:calendar-data>BEGIN:VCALENDAR&#13;
END:VCALENDAR&#13;
</C:calendar-data></D:prop></D:propstat></D:response>
  <D:response><D:href>/cal/work/b%2Fc%20d.ics</D:href>
    <D:propstat><D:prop><D:getetag>W/"weak"</D:getetag></D:prop></D:propstat></D:response>
  <D:response><D:href>https://elsewhere.example.com/x/e.ics?q=1</D:href>
    <D:propstat><D:prop><D:getetag>&quot;</D:getetag></D:prop></D:propstat></D:response>
  <D:response><D:href>/cal/work/gone.ics</D:href><D:status>HTTP/1.1 404 Not Found</D:status></D:response>
</D:multistatus>
)";

} // namespace

class TestCalDavParse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void calendarListReadsByNamespace();
    void calendarColor_data();
    void calendarColor();
    void calendarListCutShortKeepsWhatCameBefore_data();
    void calendarListCutShortKeepsWhatCameBefore();
    void principalAndHomeSet_data();
    void principalAndHomeSet();
    void ctag_data();
    void ctag();
    void eventResources();
    void eventResourcesComplete_data();
    void eventResourcesComplete();
};

void TestCalDavParse::calendarListReadsByNamespace()
{
    bool complete = false;
    // Two of the four responses are calendars. The home is a plain collection and the inbox has a
    // different CalDAV type, so both are dropped. The position of the calendar element inside
    // resourcetype doesn't matter, as the last response lists it first.
    const QList<DiscoveredCalendar> calendars
        = CalDavParse::parseCalendarList(kHomeListing, kBase, &complete);
    QVERIFY(complete);
    QCOMPARE(calendars.size(), 2);

    const DiscoveredCalendar& work = calendars.at(0);
    // "work/" is resolved against kBase, not against the listed home /dav/alice/, hence /work/.
    // The href nested in the owner property must not overwrite the response's own.
    QCOMPARE(work.url, QStringLiteral("https://dav.example.org:8443/work/"));
    QCOMPARE(work.name, QStringLiteral("Work & Play"));
    QCOMPARE(work.description, QStringLiteral("Office hours"));
    // The received text is " #FF8800CC ": the white space and the two alpha digits are gone.
    QCOMPARE(work.color, QStringLiteral("#FF8800"));
    QCOMPARE(work.ctag, QStringLiteral("ctag-1"));
    QCOMPARE(work.syncToken, QStringLiteral("http://example.org/sync/7"));
    // The comp element with an empty name is skipped and doesn't become an empty entry.
    QCOMPARE(work.components, QStringList({ QStringLiteral("VEVENT"), QStringLiteral("VTODO") }));

    // Another host keeps its host; no displayname gives the decoded path,
    // no component set gives VEVENT.
    const DiscoveredCalendar& hut = calendars.at(1);
    // The URL is held in readable form: %C3%BC in the reply comes out as the letter it encodes.
    QCOMPARE(hut.url, QStringLiteral("https://other.example.net/cal/h\u00fctte/"));
    QCOMPARE(hut.name, QStringLiteral("/cal/h\u00fctte/"));
    // A colour without the leading hash is dropped, but the calendar itself is kept.
    QCOMPARE(hut.color, QString());
    QCOMPARE(hut.components, QStringList { QStringLiteral("VEVENT") });
}

void TestCalDavParse::calendarColor_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("color");
    QTest::newRow("alpha dropped") << QStringLiteral("#FF8800CC") << QStringLiteral("#FF8800");
    QTest::newRow("six digits, case kept")
        << QStringLiteral("#ff8800") << QStringLiteral("#ff8800");
    // Six characters, one fewer than the seven of a hash and six digits, give no colour.
    QTest::newRow("no hash, too short") << QStringLiteral("FF8800") << QString();
    // Trimming has to come before the cut to seven characters: cutting the raw text first would
    // leave just "#00A" after the trim.
    QTest::newRow("white space trimmed")
        << QStringLiteral("\n  #00AA11FF  ") << QStringLiteral("#00AA11");
    QTest::newRow("empty") << QString() << QString();
}

void TestCalDavParse::calendarColor()
{
    QFETCH(QString, received);
    QFETCH(QString, color);
    const QList<DiscoveredCalendar> calendars
        = CalDavParse::parseCalendarList(oneCalendarWithColor(received), kBase);
    // An unusable colour leaves color empty and must not cost the calendar its place in the list.
    QCOMPARE(calendars.size(), 1);
    QCOMPARE(calendars.first().color, color);
}

void TestCalDavParse::calendarListCutShortKeepsWhatCameBefore_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("calendars");
    // The cut falls right after the opening href tag of the third response. The home and the work
    // calendar before it are complete, and of these just the work calendar counts, so one calendar
    // is expected.
    const qsizetype inbox = kHomeListing.indexOf("/dav/alice/inbox/");
    QTest::newRow("truncated after the second response") << kHomeListing.left(inbox) << 1;
    // The mismatched end tag stops the parser in the third response, so the calendar in the fourth
    // is lost and the count is one instead of two. The replacement works on a copy because
    // replace() changes the array in place.
    QTest::newRow("broken markup after it")
        << QByteArray(kHomeListing).replace("<href>/dav/alice/inbox/</href>", "<href>x</hre>") << 1;
    QTest::newRow("empty body") << QByteArray() << 0;
    // This page is well-formed XML, so the parser meets no syntax error. It counts as incomplete
    // because its root isn't a multistatus, which lets a caller tell a sign-in page from an empty
    // listing.
    QTest::newRow("an HTML page") << QByteArray("<html><body>Sign in</body></html>") << 0;
}

void TestCalDavParse::calendarListCutShortKeepsWhatCameBefore()
{
    QFETCH(QByteArray, body);
    QFETCH(int, calendars);
    // Starts as true so that a parser which never writes the flag fails the test.
    bool complete = true;
    const QList<DiscoveredCalendar> list = CalDavParse::parseCalendarList(body, kBase, &complete);
    QCOMPARE(list.size(), calendars);
    QVERIFY(!complete);
    // Guarded because first() must not be called on an empty list, which the last two rows
    // produce.
    if (calendars > 0)
        QCOMPARE(list.first().name, QStringLiteral("Work & Play"));
}

void TestCalDavParse::principalAndHomeSet_data()
{
    QTest::addColumn<QByteArray>("body");
    // Selects the parser: true calls parseCalendarHomeSet(), false parsePrincipalUrl(). An empty
    // expected text means that no URL may be returned.
    QTest::addColumn<bool>("homeSet");
    QTest::addColumn<QString>("expected");

    // The response's own href "/" must not be mistaken for the principal. The inner href is
    // trimmed before it is resolved, otherwise its spaces would end up in the URL.
    QTest::newRow("relative principal")
        << QByteArray(R"(<x:multistatus xmlns:x="DAV:"><x:response>
        <x:href>/</x:href><x:propstat><x:prop><x:current-user-principal>
        <x:href> principals/alice/ </x:href></x:current-user-principal></x:prop></x:propstat>
        </x:response></x:multistatus>)")
        << false << QStringLiteral("https://dav.example.org:8443/principals/alice/");
    // A principal element without an href doesn't end the search, so the one in the second
    // response is still found.
    QTest::newRow("unauthenticated first, href later")
        << QByteArray(R"(<multistatus xmlns="DAV:"><response><propstat><prop>
        <current-user-principal><unauthenticated/></current-user-principal></prop></propstat>
        </response><response><propstat><prop><current-user-principal>
        <href>https://p07.example.com/123/principal/</href></current-user-principal>
        </prop></propstat></response></multistatus>)")
        << false << QStringLiteral("https://p07.example.com/123/principal/");
    // Unlike a missing href, an empty one is taken as the answer. The search ends there without a
    // URL, and /p/ in the second response is not used.
    QTest::newRow("empty href stops the search")
        << QByteArray(R"(<multistatus xmlns="DAV:"><response><propstat><prop>
        <current-user-principal><href></href></current-user-principal></prop></propstat>
        </response><response><propstat><prop><current-user-principal>
        <href>/p/</href></current-user-principal></prop></propstat></response></multistatus>)")
        << false << QString();
    QTest::newRow("no principal") << QByteArray(R"(<multistatus xmlns="DAV:"/>)") << false
                                  << QString();
    QTest::newRow("home set, foreign prefix")
        << QByteArray(R"(<A:multistatus xmlns:A="DAV:" xmlns:B="urn:ietf:params:xml:ns:caldav">
        <A:response><A:href>/p/</A:href><A:propstat><A:prop><B:calendar-home-set>
        <A:href>/calendars/alice/</A:href></B:calendar-home-set></A:prop></A:propstat>
        </A:response></A:multistatus>)")
        << true << QStringLiteral("https://dav.example.org:8443/calendars/alice/");
    // Without a prefix the element falls into the default namespace DAV:, so its local name
    // matches but its namespace isn't CalDAV's.
    QTest::newRow("home set in the wrong namespace") << QByteArray(
        R"(<multistatus xmlns="DAV:"><response><propstat><prop>
        <calendar-home-set><href>/c/</href></calendar-home-set></prop></propstat></response>
        </multistatus>)") << true << QString();
}

void TestCalDavParse::principalAndHomeSet()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, homeSet);
    QFETCH(QString, expected);
    const std::optional<QUrl> url = homeSet ? CalDavParse::parseCalendarHomeSet(body, kBase)
                                            : CalDavParse::parsePrincipalUrl(body, kBase);
    // Checked before the value, so that an engaged optional holding an empty URL doesn't pass as
    // "not found".
    QCOMPARE(url.has_value(), !expected.isEmpty());
    if (url)
        QCOMPARE(url->toString(), expected);
}

void TestCalDavParse::ctag_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("ctag");
    // The quotes belong to the ctag's value and stay, unlike the enclosing quotes of an etag in
    // eventResources().
    QTest::newRow("present") << QByteArray(
        R"(<multistatus xmlns="DAV:" xmlns:s="http://calendarserver.org/ns/">
        <response><propstat><prop><s:getctag>"17"</s:getctag></prop></propstat></response>
        </multistatus>)") << QStringLiteral("\"17\"");
    // An empty element has the same result as a missing one: no value.
    QTest::newRow("empty") << QByteArray(
        R"(<multistatus xmlns="DAV:" xmlns:s="http://calendarserver.org/ns/">
        <response><propstat><prop><s:getctag/></prop></propstat></response></multistatus>)")
                           << QString();
    QTest::newRow("missing") << QByteArray(R"(<multistatus xmlns="DAV:"/>)") << QString();
}

void TestCalDavParse::ctag()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, ctag);
    const std::optional<QString> parsed = CalDavParse::parseCtag(body);
    // value_or() in the next check gives an empty string for both a missing and an empty value, so
    // this line is what tells the two apart.
    QCOMPARE(parsed.has_value(), !ctag.isEmpty());
    QCOMPARE(parsed.value_or(QString()), ctag);
}

void TestCalDavParse::eventResources()
{
    bool complete = false;
    // The base is a different host from the one in the last full href. It must not show up in the
    // results, because event hrefs are returned as paths and not as resolved URLs.
    const QList<EventResource> resources = CalDavParse::parseEventResources(
        kEventReply, QUrl(QStringLiteral("http://127.0.0.1:5232/")), &complete);
    QVERIFY(complete);
    // Five responses give four entries. The collection is dropped although it has an etag of its
    // own.
    QCOMPARE(resources.size(), 4); // the collection itself is left out

    QCOMPARE(resources.at(0).href, QStringLiteral("/cal/work/a.ics"));
    // One pair of enclosing quotes is removed: "e1" in the reply becomes e1.
    QCOMPARE(resources.at(0).etag, QStringLiteral("e1"));
    QCOMPARE(resources.at(0).calendarData, QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
    // Sent back as the server named it: an encoded slash stays one segment.
    QCOMPARE(resources.at(1).href, QStringLiteral("/cal/work/b%2Fc%20d.ics"));
    // A weak etag begins with W/ and not with a quote, so its inner quotes are part of the value
    // and stay.
    QCOMPARE(resources.at(1).etag, QStringLiteral("W/\"weak\""));
    QVERIFY(resources.at(1).calendarData.isEmpty());
    // The absolute URL is reduced to its path: scheme, host and the query q=1 are gone.
    QCOMPARE(resources.at(2).href, QStringLiteral("/x/e.ics"));
    // A lone quote isn't a pair. Stripping must check the length first, or this one character
    // would be taken as both the opening and the closing quote.
    QCOMPARE(resources.at(2).etag, QStringLiteral("\""));
    // A multiget's missing resource still gives an entry, with nothing in it.
    QCOMPARE(resources.at(3).href, QStringLiteral("/cal/work/gone.ics"));
    QVERIFY(resources.at(3).etag.isEmpty() && resources.at(3).calendarData.isEmpty());
}

void TestCalDavParse::eventResourcesComplete_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("complete");
    QTest::newRow("whole") << kEventReply << 4 << true;
    // The cut lies inside the href of the missing resource. Of the four whole responses before it
    // one is the collection, which leaves three entries.
    QTest::newRow("cut inside the fourth response")
        << kEventReply.left(kEventReply.indexOf("gone.ics")) << 3 << false;
    // No entries but complete: the server really listed nothing. A caller needs the flag to tell
    // this from the two rows below, which have no entries either.
    QTest::newRow("empty multistatus")
        << QByteArray(R"(<?xml version="1.0"?><multistatus xmlns="DAV:"/>)") << 0 << true;
    QTest::newRow("no multistatus root")
        << QByteArray(R"(<?xml version="1.0"?><error xmlns="DAV:"/>)") << 0 << false;
    QTest::newRow("nothing") << QByteArray() << 0 << false;
}

void TestCalDavParse::eventResourcesComplete()
{
    QFETCH(QByteArray, body);
    QFETCH(int, entries);
    QFETCH(bool, complete);
    // Starts as the opposite of the expected value, so the comparison below fails if the parser
    // leaves the flag alone.
    bool whole = !complete;
    QCOMPARE(CalDavParse::parseEventResources(body, kBase, &whole).size(), entries);
    QCOMPARE(whole, complete);
}

QTEST_GUILESS_MAIN(TestCalDavParse)
#include "tst_caldavparse.moc"
