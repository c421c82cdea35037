/*
 * Pins the exact request bodies that the CalDavXml functions return, and the UTC text form of its
 * date-times. bodies_data() calls the builders and stores each result beside a hand-written
 * expectation; bodies() then runs once per row and compares the two byte for byte. Indentation,
 * attribute order, element order and the closing newline are therefore part of the contract, and a
 * change to one of them in a builder must be matched here. Nothing is sent over a network.
 */
#include "sync/caldav/CalDavXml.h"

#include <QTest>
#include <QTimeZone>

namespace {

const QByteArray kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Puts the declaration first and ends each given line with a newline, the last one too. Two
// strings thus give three lines and three newlines, and a body that lacks the final newline fails
// its row.
QByteArray lines(std::initializer_list<const char*> body)
{
    QByteArray text = kDecl;
    for (const char* line : body)
        text += QByteArray(line) + '\n';
    return text;
}

// Month, day, minute and second have one digit each, so missing zero padding would show: the text
// must be 20240305T130709Z.
const QDateTime kStart(QDate(2024, 3, 5), QTime(13, 7, 9), Qt::UTC);
// Midnight must still print its full time part, as 20240401T000000Z.
const QDateTime kEnd(QDate(2024, 4, 1), QTime(0, 0), Qt::UTC);

} // namespace

class TestCalDavXml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bodies_data();
    void bodies();
    void formatsInUtc();
};

// Qt Test pairs this with bodies() through the _data suffix and runs it first. The builders are
// called here, while the table fills, so bodies() only sees finished byte arrays.
void TestCalDavXml::bodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("principal") << CalDavXml::currentUserPrincipalBody()
                               << lines({ "<d:propfind xmlns:d=\"DAV:\">", "  <d:prop>",
                                      "    <d:current-user-principal/>", "  </d:prop>",
                                      "</d:propfind>" });
    QTest::newRow("home set") << CalDavXml::calendarHomeSetBody()
                              << lines({ "<d:propfind xmlns:d=\"DAV:\" "
                                         "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">",
                                     "  <d:prop>", "    <c:calendar-home-set/>",
                                     "    <d:displayname/>", "  </d:prop>", "</d:propfind>" });
    // Two more prefixes are declared than in the home set row, because the colour and the ctag
    // live in namespaces of their own. A prefix used without its declaration would make the XML
    // invalid.
    QTest::newRow("enumeration")
        << CalDavXml::calendarEnumerationBody()
        << lines({ "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\" "
                   "xmlns:cs=\"http://calendarserver.org/ns/\" "
                   "xmlns:ic=\"http://apple.com/ns/ical/\">",
               "  <d:prop>", "    <d:resourcetype/>", "    <d:displayname/>",
               "    <c:calendar-description/>", "    <c:supported-calendar-component-set/>",
               "    <c:calendar-timezone/>", "    <ic:calendar-color/>", "    <cs:getctag/>",
               "    <d:sync-token/>", "    <d:current-user-privilege-set/>", "  </d:prop>",
               "</d:propfind>" });

    const char* queryHead
        = "<c:calendar-query xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">";
    // With neither bound there is no time-range at all. The inner filter is then an open and a
    // close tag with nothing between, not the self-closed form that the VCALENDAR filter takes in
    // the next row.
    QTest::newRow("query without bounds")
        << CalDavXml::calendarQueryBody({}, {}, QStringLiteral("VTODO"))
        << lines({ queryHead, "  <d:prop>", "    <d:getetag/>", "    <c:calendar-data/>",
               "  </d:prop>", "  <c:filter>", "    <c:comp-filter name=\"VCALENDAR\">",
               "      <c:comp-filter name=\"VTODO\">", "      </c:comp-filter>",
               "    </c:comp-filter>", "  </c:filter>", "</c:calendar-query>" });
    // An empty component leaves out the inner filter, and the start goes with it: kStart is passed
    // but must not appear, since the time-range is written only inside a component filter.
    QTest::newRow("query of every object")
        << CalDavXml::calendarQueryBody(kStart, {}, QString())
        << lines({ queryHead, "  <d:prop>", "    <d:getetag/>", "    <c:calendar-data/>",
               "  </d:prop>", "  <c:filter>", "    <c:comp-filter name=\"VCALENDAR\"/>",
               "  </c:filter>", "</c:calendar-query>" });
    // Same filter as the row above, but only the etag is asked for, so the calendar data stays out
    // of the request.
    QTest::newRow("etag listing of every object")
        << CalDavXml::etagListingBody(QString())
        << lines({ queryHead, "  <d:prop>", "    <d:getetag/>", "  </d:prop>", "  <c:filter>",
               "    <c:comp-filter name=\"VCALENDAR\"/>", "  </c:filter>", "</c:calendar-query>" });
    // A null end drops the whole end attribute; an empty one would not be a valid date-time.
    QTest::newRow("query with start only")
        << CalDavXml::calendarQueryBody(kStart, {}, QStringLiteral("VEVENT"))
        << lines({ queryHead, "  <d:prop>", "    <d:getetag/>", "    <c:calendar-data/>",
               "  </d:prop>", "  <c:filter>", "    <c:comp-filter name=\"VCALENDAR\">",
               "      <c:comp-filter name=\"VEVENT\">",
               "        <c:time-range start=\"20240305T130709Z\"/>", "      </c:comp-filter>",
               "    </c:comp-filter>", "  </c:filter>", "</c:calendar-query>" });
    QTest::newRow("query with both bounds")
        << CalDavXml::calendarQueryBody(kStart, kEnd, QStringLiteral("VEVENT"))
        << lines({ queryHead, "  <d:prop>", "    <d:getetag/>", "    <c:calendar-data/>",
               "  </d:prop>", "  <c:filter>", "    <c:comp-filter name=\"VCALENDAR\">",
               "      <c:comp-filter name=\"VEVENT\">",
               "        <c:time-range start=\"20240305T130709Z\" end=\"20240401T000000Z\"/>",
               "      </c:comp-filter>", "    </c:comp-filter>", "  </c:filter>",
               "</c:calendar-query>" });

    const char* mkHead = "<c:mkcalendar xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\" "
                         "xmlns:ic=\"http://apple.com/ns/ical/\">";
    // The null colour and description leave no element behind, while the component set with VEVENT
    // and VTODO is written although no argument asks for it.
    QTest::newRow("mkcalendar, name only")
        << CalDavXml::mkcalendarBody(QStringLiteral("Work"), {}, {})
        << lines({ mkHead, "  <d:set>", "    <d:prop>", "      <d:displayname>Work</d:displayname>",
               "      <c:supported-calendar-component-set>", "        <c:comp name=\"VEVENT\"/>",
               "        <c:comp name=\"VTODO\"/>", "      </c:supported-calendar-component-set>",
               "    </d:prop>", "  </d:set>", "</c:mkcalendar>" });
    // Covers the five characters XML escapes, in the name and the description. The é must come out
    // as the UTF-8 bytes C3 A9, not as a character reference. The six-digit colour is upper-cased
    // and gets an opaque alpha: #1e90ff becomes #1E90FFFF.
    QTest::newRow("mkcalendar, everything escaped")
        << CalDavXml::mkcalendarBody(QStringLiteral("A & B <\"Café\">"), QStringLiteral("#1e90ff"),
               QStringLiteral("Tom's"))
        << lines({ mkHead, "  <d:set>", "    <d:prop>",
               "      <d:displayname>A &amp; B &lt;&quot;Caf\xc3\xa9&quot;&gt;</d:displayname>",
               "      <c:calendar-description>Tom&apos;s</c:calendar-description>",
               "      <c:supported-calendar-component-set>", "        <c:comp name=\"VEVENT\"/>",
               "        <c:comp name=\"VTODO\"/>", "      </c:supported-calendar-component-set>",
               "      <ic:calendar-color>#1E90FFFF</ic:calendar-color>", "    </d:prop>",
               "  </d:set>", "</c:mkcalendar>" });
    // A null name still produces an empty displayname element here, unlike in
    // calendarPropPatchBody(), where a null name is left out.
    QTest::newRow("mkcalendar, empty name")
        << CalDavXml::mkcalendarBody({}, {}, {})
        << lines({ mkHead, "  <d:set>", "    <d:prop>", "      <d:displayname></d:displayname>",
               "      <c:supported-calendar-component-set>", "        <c:comp name=\"VEVENT\"/>",
               "        <c:comp name=\"VTODO\"/>", "      </c:supported-calendar-component-set>",
               "    </d:prop>", "  </d:set>", "</c:mkcalendar>" });

    const char* patchHead = "<d:propertyupdate xmlns:d=\"DAV:\" "
                            "xmlns:c=\"urn:ietf:params:xml:ns:caldav\" "
                            "xmlns:ic=\"http://apple.com/ns/ical/\">";
    QTest::newRow("proppatch, colour only")
        << CalDavXml::calendarPropPatchBody({}, QStringLiteral("#3366cc"), {})
        << lines({ patchHead, "  <d:set>", "    <d:prop>",
               "      <ic:calendar-color>#3366CCFF</ic:calendar-color>", "    </d:prop>",
               "  </d:set>", "</d:propertyupdate>" });
    // The order is name, colour, description, whereas mkcalendar puts the description before the
    // colour. The colour also lacks its # and already has eight digits: the # is added and the
    // alpha 80 is kept, with no FF appended.
    QTest::newRow("proppatch, all three in its own order")
        << CalDavXml::calendarPropPatchBody(
               QStringLiteral("Home"), QStringLiteral("1E90FF80"), QStringLiteral("Family"))
        << lines({ patchHead, "  <d:set>", "    <d:prop>",
               "      <d:displayname>Home</d:displayname>",
               "      <ic:calendar-color>#1E90FF80</ic:calendar-color>",
               "      <c:calendar-description>Family</c:calendar-description>", "    </d:prop>",
               "  </d:set>", "</d:propertyupdate>" });
    // Three digits are upper-cased but neither widened to six nor given an alpha, so #abc becomes
    // #ABC.
    QTest::newRow("proppatch, three-digit colour kept, nothing else")
        << CalDavXml::calendarPropPatchBody({}, QStringLiteral("#abc"), {})
        << lines({ patchHead, "  <d:set>", "    <d:prop>",
               "      <ic:calendar-color>#ABC</ic:calendar-color>", "    </d:prop>", "  </d:set>",
               "</d:propertyupdate>" });
    // With nothing to change the prop element is self-closed, and the request is still a complete
    // document.
    QTest::newRow("proppatch, nothing")
        << CalDavXml::calendarPropPatchBody({}, {}, {})
        << lines({ patchHead, "  <d:set>", "    <d:prop/>", "  </d:set>", "</d:propertyupdate>" });

    const char* multigetHead
        = "<c:calendar-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">";
    // The hrefs keep their order and their percent-encoding: %20 must not be decoded or encoded
    // again. Only the XML escaping is added, which turns & into its entity.
    QTest::newRow("multiget") << CalDavXml::calendarMultigetBody(
        { QStringLiteral("/cal/a.ics"), QStringLiteral("/cal/b%20c&d.ics") })
                              << lines({ multigetHead, "  <d:prop>", "    <d:getetag/>",
                                     "    <c:calendar-data/>", "  </d:prop>",
                                     "  <d:href>/cal/a.ics</d:href>",
                                     "  <d:href>/cal/b%20c&amp;d.ics</d:href>",
                                     "</c:calendar-multiget>" });
    QTest::newRow("multiget without hrefs")
        << CalDavXml::calendarMultigetBody({})
        << lines({ multigetHead, "  <d:prop>", "    <d:getetag/>", "    <c:calendar-data/>",
               "  </d:prop>", "</c:calendar-multiget>" });
}

void TestCalDavXml::bodies()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expected);
    QCOMPARE(body, expected);
}

// The expected texts end in Z, so the value has to be converted to UTC before it is printed;
// printing the local clock time with a Z would name another instant.
void TestCalDavXml::formatsInUtc()
{
    // The offset is 3600 seconds, so 14:07:09 local is 13:07:09 UTC, the same instant as kStart.
    const QDateTime local(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone(3600));
    QCOMPARE(CalDavXml::formatIcalDateTimeUtc(local), QStringLiteral("20240305T130709Z"));
    // Berlin is two hours ahead of UTC in July, so 00:30 on 1 July is 22:30 on 30 June. The day
    // and the month must roll back along with the hour.
    const QDateTime berlinSummer(
        QDate(2024, 7, 1), QTime(0, 30), QTimeZone(QByteArrayLiteral("Europe/Berlin")));
    QCOMPARE(CalDavXml::formatIcalDateTimeUtc(berlinSummer), QStringLiteral("20240630T223000Z"));
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCalDavXml)
#include "tst_caldavxml.moc"
