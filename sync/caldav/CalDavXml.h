#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The request bodies of every WebDAV and CalDAV request, as UTF-8 XML ready to
// send: one element per line, two spaces per level, a line feed after each.
namespace CalDavXml {

inline constexpr const char* kDavNamespace = "DAV:";
inline constexpr const char* kCalDavNamespace = "urn:ietf:params:xml:ns:caldav";
inline constexpr const char* kCalendarServerNamespace = "http://calendarserver.org/ns/";
inline constexpr const char* kAppleICalNamespace = "http://apple.com/ns/ical/";

// PROPFIND Depth 0: the current-user-principal.
QByteArray currentUserPrincipalBody();
// PROPFIND Depth 0: calendar-home-set and displayname.
QByteArray calendarHomeSetBody();
// PROPFIND Depth 1 on a home (Depth 0 on one collection): what a calendar list needs.
QByteArray calendarEnumerationBody();
// REPORT Depth 1: etag and data of every `component` object, limited to the
// bounds that are valid; of every object whatever it holds when `component`
// is empty (then without bounds).
QByteArray calendarQueryBody(
    const QDateTime& start, const QDateTime& end, const QString& component);
// REPORT Depth 1: the etag alone of every `component` object, or of every
// object when `component` is empty.
QByteArray etagListingBody(const QString& component);
// MKCALENDAR of a collection for events and tasks.
QByteArray mkcalendarBody(const QString& name, const QString& color, const QString& description);
// PROPPATCH of the non-empty parts.
QByteArray calendarPropPatchBody(
    const QString& name, const QString& color, const QString& description);
// REPORT Depth 1: etag and data of the resources at these paths.
QByteArray calendarMultigetBody(const QList<QString>& hrefs);

// The instant in UTC as 20240305T130709Z.
QString formatIcalDateTimeUtc(const QDateTime& moment);

} // namespace CalDavXml
