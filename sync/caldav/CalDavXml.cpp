/*
 * Builds request bodies as text through one small writer, without an XML library. Each public
 * function creates a Body with the namespaces it needs, adds elements in document order and ends
 * with finish(), which closes whatever is still open. The writer does not escape anything itself,
 * so caller-supplied text passes through xmlEscape, attribute or expandColorAlpha first. No state
 * outlives a call.
 */
#include "sync/caldav/CalDavXml.h"

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// One bit per namespace, so a body combines them with | and the constructor tests each one on its
// own.
enum Namespace { Dav = 1, CalDav = 2, CalendarServer = 4, AppleICal = 8 };

// Builds the line layout every body shares.
class Body
{
public:
    // The root tag is written here rather than through open(), so it is not in m_open and finish()
    // adds its end tag separately. Every prefix used later in the body must have its flag passed
    // here, or the XML uses an undeclared prefix.
    Body(const char* root, int namespaces) : m_root(root)
    {
        m_text = kDeclaration;
        m_text += '<' + m_root;
        if (namespaces & Dav)
            m_text += QByteArray(" xmlns:d=\"") + CalDavXml::kDavNamespace + '"';
        if (namespaces & CalDav)
            m_text += QByteArray(" xmlns:c=\"") + CalDavXml::kCalDavNamespace + '"';
        if (namespaces & CalendarServer)
            m_text += QByteArray(" xmlns:cs=\"") + CalDavXml::kCalendarServerNamespace + '"';
        if (namespaces & AppleICal)
            m_text += QByteArray(" xmlns:ic=\"") + CalDavXml::kAppleICalNamespace + '"';
        m_text += ">\n";
        m_depth = 1;
    }

    // The attributes are appended straight after the element name, so they must begin with a
    // space, as the result of attribute() does.
    Body& open(const QByteArray& element, const QByteArray& attributes = {})
    {
        line('<' + element + attributes + '>');
        m_open.append(element);
        ++m_depth;
        return *this;
    }
    Body& close()
    {
        // The depth drops before the line is written, so the end tag gets the same indent as its
        // start tag. Needs an open element, since takeLast() must not run on an empty list.
        --m_depth;
        line("</" + m_open.takeLast() + '>');
        return *this;
    }
    Body& empty(const QByteArray& element, const QByteArray& attributes = {})
    {
        return line('<' + element + attributes + "/>");
    }
    Body& text(const QByteArray& element, const QByteArray& escaped)
    {
        return line('<' + element + '>' + escaped + "</" + element + '>');
    }
    QByteArray finish()
    {
        // Innermost first, so builders may leave their trailing elements open and call close()
        // only where a sibling follows.
        while (!m_open.isEmpty())
            close();
        return m_text + "</" + m_root + ">\n";
    }

private:
    Body& line(const QByteArray& content)
    {
        // Two spaces per level: a child of the root is written at depth 1 with two spaces, its own
        // child with four.
        m_text += QByteArray(2 * m_depth, ' ') + content + '\n';
        return *this;
    }

    QByteArray m_root;
    QByteArray m_text;
    QList<QByteArray> m_open;
    int m_depth = 0;
};

// Works in one pass over the input, so an ampersand it has just written is not escaped again: A&B
// becomes A&amp;B. Both quote characters are covered because the result also goes into attribute
// values.
QByteArray xmlEscape(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        case '\'':
            escaped += QLatin1String("&apos;");
            break;
        default:
            escaped += c;
        }
    }
    // Converting the whole string at the end keeps surrogate pairs together; the loop sees their
    // halves as separate characters.
    return escaped.toUtf8();
}

QByteArray attribute(const char* name, const QString& value)
{
    return QByteArray(" ") + name + "=\"" + xmlEscape(value) + '"';
}

// Servers store #RRGGBBAA; an opaque alpha is added to six digits.
QByteArray expandColorAlpha(const QString& color)
{
    if (color.isEmpty())
        return {};
    QString digits = color.toUpper();
    if (digits.startsWith(u'#'))
        digits.remove(0, 1);
    // "#ff8800" is cut to "FF8800" and leaves as "#FF8800FF". Eight digits keep their own alpha,
    // and any other length passes through without padding.
    if (digits.size() == 6)
        digits += QLatin1String("FF");
    return ('#' + digits).toUtf8();
}

// Closes the prop again, so what the caller adds next becomes its sibling under the root.
Body& etagAndDataProp(Body& body)
{
    return body.open("d:prop").empty("d:getetag").empty("c:calendar-data").close();
}

} // namespace

namespace CalDavXml {

QByteArray currentUserPrincipalBody()
{
    return Body("d:propfind", Dav).open("d:prop").empty("d:current-user-principal").finish();
}

QByteArray calendarHomeSetBody()
{
    return Body("d:propfind", Dav | CalDav)
        .open("d:prop")
        .empty("c:calendar-home-set")
        .empty("d:displayname")
        .finish();
}

QByteArray calendarEnumerationBody()
{
    return Body("d:propfind", Dav | CalDav | CalendarServer | AppleICal)
        .open("d:prop")
        .empty("d:resourcetype")
        .empty("d:displayname")
        .empty("c:calendar-description")
        .empty("c:supported-calendar-component-set")
        .empty("c:calendar-timezone")
        .empty("ic:calendar-color")
        .empty("cs:getctag")
        .empty("d:sync-token")
        .empty("d:current-user-privilege-set")
        .finish();
}

QByteArray calendarQueryBody(const QDateTime& start, const QDateTime& end, const QString& component)
{
    Body body("c:calendar-query", Dav | CalDav);
    etagAndDataProp(body);
    // Returns before the bounds are looked at: the time range is written inside the filter of a
    // named component, and here there is none.
    if (component.isEmpty()) {
        body.open("c:filter")
            .empty("c:comp-filter", attribute("name", QStringLiteral("VCALENDAR")));
        return body.finish();
    }
    body.open("c:filter")
        .open("c:comp-filter", attribute("name", QStringLiteral("VCALENDAR")))
        .open("c:comp-filter", attribute("name", component));
    // Each bound is optional by itself. With only a start, the element carries just
    // start="20240305T130709Z"; with neither, it is left out and the filter matches by component
    // alone.
    if (start.isValid() || end.isValid()) {
        QByteArray range;
        if (start.isValid())
            range += attribute("start", formatIcalDateTimeUtc(start));
        if (end.isValid())
            range += attribute("end", formatIcalDateTimeUtc(end));
        body.empty("c:time-range", range);
    }
    return body.finish();
}

QByteArray etagListingBody(const QString& component)
{
    Body body("c:calendar-query", Dav | CalDav);
    body.open("d:prop").empty("d:getetag").close();
    body.open("c:filter");
    // The outer filter stands alone as an empty element here, while the other branch opens it to
    // nest the component's filter inside.
    if (component.isEmpty())
        body.empty("c:comp-filter", attribute("name", QStringLiteral("VCALENDAR")));
    else
        body.open("c:comp-filter", attribute("name", QStringLiteral("VCALENDAR")))
            .empty("c:comp-filter", attribute("name", component));
    return body.finish();
}

QByteArray mkcalendarBody(const QString& name, const QString& color, const QString& description)
{
    Body body("c:mkcalendar", Dav | CalDav | AppleICal);
    body.open("d:set").open("d:prop").text("d:displayname", xmlEscape(name));
    if (!description.isEmpty())
        body.text("c:calendar-description", xmlEscape(description));
    // This set is closed explicitly because the color that may follow belongs beside it in the
    // prop, not within it.
    body.open("c:supported-calendar-component-set")
        .empty("c:comp", attribute("name", QStringLiteral("VEVENT")))
        .empty("c:comp", attribute("name", QStringLiteral("VTODO")))
        .close();
    if (!color.isEmpty())
        body.text("ic:calendar-color", expandColorAlpha(color));
    return body.finish();
}

QByteArray calendarPropPatchBody(
    const QString& name, const QString& color, const QString& description)
{
    Body body("d:propertyupdate", Dav | CalDav | AppleICal);
    body.open("d:set");
    // With nothing to change, the set still gets an empty prop, so the body keeps its structure.
    if (name.isEmpty() && color.isEmpty() && description.isEmpty()) {
        body.empty("d:prop");
        return body.finish();
    }
    body.open("d:prop");
    // An empty argument leaves its property out of the request, so passing one does not clear the
    // value on the server.
    if (!name.isEmpty())
        body.text("d:displayname", xmlEscape(name));
    if (!color.isEmpty())
        body.text("ic:calendar-color", expandColorAlpha(color));
    if (!description.isEmpty())
        body.text("c:calendar-description", xmlEscape(description));
    return body.finish();
}

QByteArray calendarMultigetBody(const QList<QString>& hrefs)
{
    Body body("c:calendar-multiget", Dav | CalDav);
    etagAndDataProp(body);
    // The hrefs follow the prop directly under the root, in list order and with duplicates kept.
    // They are escaped as XML only; any percent-encoding stays as given.
    for (const QString& href : hrefs)
        body.text("d:href", xmlEscape(href));
    return body.finish();
}

QString formatIcalDateTimeUtc(const QDateTime& moment)
{
    // The conversion comes first because the quoted Z is a literal: 14:07:09 at UTC+1 has to be
    // written as 130709Z.
    return moment.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

} // namespace CalDavXml
