#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Readers of WebDAV multistatus replies. Elements are matched by namespace and
// local name, so a server's prefixes do not matter. A reader never fails: a
// malformed or truncated reply gives what was read before the fault, and the
// multistatus readers say through `complete` whether they read a whole reply.
namespace CalDavParse {

// One calendar collection found on a server.
struct DiscoveredCalendar
{
    QString url; // absolute, in QUrl's default text form
    QString name; // displayname, else the decoded path
    QString color; // #RRGGBB, or empty
    QString description;
    QString ctag;
    QString syncToken;
    QStringList components; // VEVENT when the server lists none
};

// One calendar object resource of a calendar-query or multiget reply.
struct EventResource
{
    // The path as the server names it, percent-encoded per segment: decoding
    // would merge a segment's "%2F" with the path's slashes.
    QString href;
    QString etag; // one pair of enclosing quotes removed; weak tags kept as sent
    QString calendarData;
};

// Whether the body is a DAV multistatus: its root element, whatever follows.
bool isMultistatus(const QByteArray& body);

std::optional<QUrl> parsePrincipalUrl(const QByteArray& body, const QUrl& base);
std::optional<QUrl> parseCalendarHomeSet(const QByteArray& body, const QUrl& base);
std::optional<QString> parseCtag(const QByteArray& body);

// `complete` (when given) is true only for a DAV multistatus read to its end
// without error, the one kind of listing that may justify deleting what it
// does not name.
QList<DiscoveredCalendar> parseCalendarList(
    const QByteArray& body, const QUrl& base, bool* complete = nullptr);
QList<EventResource> parseEventResources(
    const QByteArray& body, const QUrl& base, bool* complete = nullptr);

} // namespace CalDavParse
