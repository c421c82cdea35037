/*
 * Turns the XML of WebDAV replies into URLs, strings and lists of records. The single-value
 * readers stop at the first element that settles the answer. The two list readers share
 * walkResponses, which drives three callbacks over each response: one resets the record being
 * built, one fills it, one decides whether to keep it. The callbacks share that record through
 * captured locals, and the filling one may move the reader forward itself. Hrefs are resolved
 * against the base URL the caller passes in.
 */
#include "sync/caldav/CalDavParse.h"

#include "sync/caldav/CalDavXml.h"

#include <QBuffer>
#include <QXmlStreamReader>

namespace {

using CalDavXml::kAppleICalNamespace;
using CalDavXml::kCalDavNamespace;
using CalDavXml::kCalendarServerNamespace;
using CalDavXml::kDavNamespace;

bool isEl(const QXmlStreamReader& reader, const char* namespaceUri, const char* name)
{
    return reader.name() == QLatin1String(name)
        && reader.namespaceUri() == QLatin1String(namespaceUri);
}

QUrl resolve(const QUrl& base, const QString& href)
{
    // An absolute href replaces the base, while "/a/b/" takes over its scheme and host. Tolerant
    // parsing encodes a stray character such as a space instead of rejecting the href.
    return base.resolved(QUrl(href, QUrl::TolerantMode));
}

QString readHref(QXmlStreamReader& reader)
{
    // readElementText() leaves the reader on the element's end tag. A child element inside the
    // href raises a reader error, which ends the surrounding loop.
    return reader.readElementText().trimmed();
}

// The href inside the first `element` that holds one; an element without href
// (an unauthenticated principal) lets a later one answer.
std::optional<QUrl> hrefInside(
    const QByteArray& body, const QUrl& base, const char* namespaceUri, const char* element)
{
    QXmlStreamReader reader(body);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement
            || !isEl(reader, namespaceUri, element))
            continue;
        // Looks no further than this element's end tag, so an href elsewhere in the response is
        // not taken for the answer.
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement && isEl(reader, kDavNamespace, "href")) {
                const QString href = readHref(reader);
                // Unlike a missing href, an empty one ends the whole search.
                if (href.isEmpty() || reader.hasError())
                    return std::nullopt;
                return resolve(base, href);
            }
            if (token == QXmlStreamReader::EndElement && isEl(reader, namespaceUri, element))
                break;
        }
    }
    return std::nullopt;
}

// More than six characters: the first seven (#RRGGBB of #RRGGBBAA).
QString calendarColor(const QString& text)
{
    const QString trimmed = text.trimmed();
    // "#FF8800FF" gives "#FF8800"; a short form such as "#F80" is dropped and leaves the colour
    // empty.
    return trimmed.size() > 6 ? trimmed.left(7) : QString();
}

QString unquotedEtag(const QString& etag)
{
    // The size test spares a lone quote, which both starts and ends with one. W/"5" starts with W
    // and so stays whole.
    if (etag.size() > 1 && etag.startsWith(u'"') && etag.endsWith(u'"'))
        return etag.mid(1, etag.size() - 2);
    return etag;
}

// One pass over a multistatus: `begin` at each DAV response, `inside` with
// every start and end tag within one, `end` at its end tag. `complete` tells
// whether the reply was one DAV multistatus read to its end without error.
template<typename Begin, typename Inside, typename End>
void walkResponses(const QByteArray& body, bool* complete, Begin begin, Inside inside, End end)
{
    QXmlStreamReader reader(body);
    bool sawRoot = false;
    bool multistatus = false;
    bool inResponse = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token != QXmlStreamReader::StartElement && token != QXmlStreamReader::EndElement)
            continue;
        const bool isResponse = isEl(reader, kDavNamespace, "response");
        // Only the first start tag is compared with multistatus. Responses under another root are
        // still walked, but the reply is then not reported as complete.
        if (token == QXmlStreamReader::StartElement && !sawRoot) {
            sawRoot = true;
            multistatus = isEl(reader, kDavNamespace, "multistatus");
        }
        if (isResponse && token == QXmlStreamReader::StartElement) {
            inResponse = true;
            begin();
        } else if (isResponse) {
            // A response cut off before its end tag does not get here, so its half-filled record
            // is dropped.
            if (inResponse)
                end();
            inResponse = false;
        } else if (inResponse) {
            // The callback may read on to the end tag of the element it was given. That tag is
            // then not passed to it separately, and the loop resumes behind it.
            inside(reader, token);
        }
    }
    // atEnd() is also true after an error, such as a document that stops early, so leaving the
    // loop does not prove that the reply was whole. An empty body has no root and is not complete
    // either.
    if (complete)
        *complete = multistatus && !reader.hasError();
}

QStringList readComponents(QXmlStreamReader& reader)
{
    QStringList components;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Stops on the set's own end tag, so the walk goes on with the next property. Components
        // VEVENT and VTODO inside the set give a list of those two names in the server's order.
        if (token == QXmlStreamReader::EndElement
            && isEl(reader, kCalDavNamespace, "supported-calendar-component-set"))
            break;
        if (token == QXmlStreamReader::StartElement && isEl(reader, kCalDavNamespace, "comp")) {
            const QString name = reader.attributes().value(QLatin1String("name")).toString();
            if (!name.isEmpty())
                components.append(name);
        }
    }
    return components;
}

} // namespace

namespace CalDavParse {

bool isMultistatus(const QByteArray& body)
{
    // Read from a device, the reader decodes a few kilobytes at a time; given
    // the bytes themselves, it would decode a whole calendar's listing to
    // find its first element.
    QBuffer device;
    device.setData(body);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&device);
    while (!reader.atEnd()) {
        // The first start tag settles the answer; a body without one, such as an empty body, gives
        // false.
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return isEl(reader, kDavNamespace, "multistatus");
    }
    return false;
}

std::optional<QUrl> parsePrincipalUrl(const QByteArray& body, const QUrl& base)
{
    return hrefInside(body, base, kDavNamespace, "current-user-principal");
}

std::optional<QUrl> parseCalendarHomeSet(const QByteArray& body, const QUrl& base)
{
    return hrefInside(body, base, kCalDavNamespace, "calendar-home-set");
}

std::optional<QString> parseCtag(const QByteArray& body)
{
    QXmlStreamReader reader(body);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement
            && isEl(reader, kCalendarServerNamespace, "getctag")) {
            const QString ctag = reader.readElementText();
            // The first getctag settles it: an empty or unreadable one is reported as absent,
            // without looking for another.
            if (ctag.isEmpty() || reader.hasError())
                return std::nullopt;
            return ctag;
        }
    }
    return std::nullopt;
}

QList<DiscoveredCalendar> parseCalendarList(
    const QByteArray& body, const QUrl& base, bool* complete)
{
    QList<DiscoveredCalendar> calendars;
    // Set between the tags of resourcetype, because only a calendar element found there makes the
    // response a calendar. An empty resourcetype clears it too, since the reader reports an end
    // tag for a self-closing element.
    bool inResourceType = false;
    bool isCalendar = false;
    QString href;
    QStringList components;
    DiscoveredCalendar record;

    const auto begin = [&] {
        record = DiscoveredCalendar();
        isCalendar = false;
        href.clear();
        components.clear();
    };
    const auto inside = [&](QXmlStreamReader& reader, QXmlStreamReader::TokenType token) {
        // End tags are dealt with first, so the tests below see start tags only.
        if (token == QXmlStreamReader::EndElement) {
            if (isEl(reader, kDavNamespace, "resourcetype"))
                inResourceType = false;
        } else if (isEl(reader, kDavNamespace, "href")) {
            // Later hrefs stand inside property values.
            if (href.isEmpty())
                href = readHref(reader);
        } else if (isEl(reader, kDavNamespace, "resourcetype")) {
            inResourceType = true;
        } else if (inResourceType && isEl(reader, kCalDavNamespace, "calendar")) {
            isCalendar = true;
        } else if (isEl(reader, kDavNamespace, "displayname")) {
            // The status beside a group of properties is not looked at: a property the server
            // reports as not found usually comes as an empty element and leaves its field empty.
            record.name = reader.readElementText();
        } else if (isEl(reader, kCalDavNamespace, "calendar-description")) {
            record.description = reader.readElementText();
        } else if (isEl(reader, kAppleICalNamespace, "calendar-color")) {
            record.color = calendarColor(reader.readElementText());
        } else if (isEl(reader, kCalendarServerNamespace, "getctag")) {
            record.ctag = reader.readElementText();
        } else if (isEl(reader, kDavNamespace, "sync-token")) {
            record.syncToken = reader.readElementText();
        } else if (isEl(reader, kCalDavNamespace, "supported-calendar-component-set")) {
            components = readComponents(reader);
        }
    };
    const auto end = [&] {
        // Other collections may answer the same request; only a response with the calendar type
        // and an href becomes an entry.
        if (!isCalendar || href.isEmpty())
            return;
        const QUrl url = resolve(base, href);
        record.url = url.toString();
        record.components
            = components.isEmpty() ? QStringList { QStringLiteral("VEVENT") } : components;
        // Without a display name, "/cal/My%20Work/" is shown as "/cal/My Work/".
        if (record.name.isEmpty())
            record.name = url.path(QUrl::FullyDecoded);
        calendars.append(record);
    };
    walkResponses(body, complete, begin, inside, end);
    return calendars;
}

QList<EventResource> parseEventResources(const QByteArray& body, const QUrl& base, bool* complete)
{
    QList<EventResource> resources;
    QString href;
    EventResource entry;

    const auto begin = [&] {
        entry = EventResource();
        href.clear();
    };
    // Only start tags matter here, as no property needs to know when it ends.
    const auto inside = [&](QXmlStreamReader& reader, QXmlStreamReader::TokenType token) {
        if (token != QXmlStreamReader::StartElement)
            return;
        if (isEl(reader, kDavNamespace, "href")) {
            if (href.isEmpty())
                href = readHref(reader);
        } else if (isEl(reader, kDavNamespace, "getetag")) {
            entry.etag = unquotedEtag(reader.readElementText());
        } else if (isEl(reader, kCalDavNamespace, "calendar-data")) {
            entry.calendarData = reader.readElementText();
        }
    };
    const auto end = [&] {
        if (href.isEmpty())
            return;
        // The collection itself ends in "/".
        entry.href = resolve(base, href).path(QUrl::FullyEncoded);
        if (!entry.href.endsWith(u'/'))
            resources.append(entry);
    };
    walkResponses(body, complete, begin, inside, end);
    return resources;
}

} // namespace CalDavParse
