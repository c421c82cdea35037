/*
 * Turns calendar and event operations into Microsoft Graph requests, sends them through one
 * request queue and reports the outcomes as signals. Listings follow their page links from
 * callback to callback, gathering entries in a shared list that is emitted after the last page, so
 * a failure midway delivers no partial result. Operations on single events carry a localId through
 * to their signal, which lets the receiver match answers to rows. The access token is checked
 * before a request is queued, again for each page, and a link to a further page is checked before
 * it is followed.
 */
#include "sync/microsoft/CalendarClient.h"

#include "sync/common/ProviderHttp.h"
#include "sync/common/UrlOrigin.h"
#include "sync/microsoft/AuthService.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace Microsoft {
namespace {

const QString kDefaultColor = QStringLiteral("#0078D4");
// Times in UTC, and pages of at most 100 items (delta takes no "$top").
const QByteArray kPreferListing = "outlook.timezone=\"UTC\", odata.maxpagesize=100";

// The base of every URL built here; fixed once the provider is configured at start.
QString kGraphBase()
{
    return AuthService::config().apiBase + QStringLiteral("/v1.0");
}

// A link Graph returned may carry the token only on Graph's own origin and
// below its version path.
bool isGraphLink(const QUrl& link)
{
    // The slash after the base path makes the match end at a whole segment: with a base path of
    // "/v1.0", "/v1.0/me" passes and "/v1.0x/me" does not.
    const QUrl base(kGraphBase());
    return link.isValid() && UrlOrigin::same(link, base)
        && link.path().startsWith(base.path() + u'/');
}

// Ids may contain characters with a meaning in URLs. "a/b=" becomes "a%2Fb%3D" and so remains one
// path segment.
QString encoded(const QString& id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// An empty eventId gives the calendar's event collection, otherwise the single event. The event id
// is appended instead of going through a second arg(), which would take a "%2F" in the encoded
// calendar id for a place marker.
QString eventEndpoint(const QString& calendarId, const QString& eventId)
{
    QString url = kGraphBase() + QStringLiteral("/me/calendars/%1/events").arg(encoded(calendarId));
    if (!eventId.isEmpty())
        url += u'/' + encoded(eventId);
    return url;
}

// The result ends in "Z": 10:00 at UTC+2 is written as 08:00 with a Z. An offset such as "+02:00"
// would put a plus sign into the query, where servers commonly read it as a space.
QString utcText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODate);
}

QUrl windowUrl(const QString& path, const QDateTime& from, const QDateTime& to)
{
    QUrl url(path);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("startDateTime"), utcText(from));
    query.addQueryItem(QStringLiteral("endDateTime"), utcText(to));
    url.setQuery(query);
    return url;
}

// The exact hexColor wins; the colour name is looked up when that is empty, so "lightGreen"
// without a hexColor gives #7FBA00, and an unknown or missing name gives the default. A missing
// canEdit counts as false, which leaves the calendar read-only.
DiscoveredCalendar parseCalendar(const QJsonObject& object)
{
    static const QHash<QString, QString> catMap {
        { QStringLiteral("lightBlue"), QStringLiteral("#5BA3E0") },
        { QStringLiteral("lightGreen"), QStringLiteral("#7FBA00") },
        { QStringLiteral("lightOrange"), QStringLiteral("#FFA500") },
        { QStringLiteral("lightGray"), QStringLiteral("#999999") },
        { QStringLiteral("lightYellow"), QStringLiteral("#FFC107") },
        { QStringLiteral("lightTeal"), QStringLiteral("#1FAA8E") },
        { QStringLiteral("lightPink"), QStringLiteral("#E81123") },
        { QStringLiteral("lightBrown"), QStringLiteral("#8E562E") },
        { QStringLiteral("lightRed"), QStringLiteral("#D13438") },
        { QStringLiteral("maxColor"), QStringLiteral("#4285F4") },
        { QStringLiteral("auto"), kDefaultColor },
    };
    DiscoveredCalendar calendar;
    calendar.id = object.value(QStringLiteral("id")).toString();
    calendar.name = object.value(QStringLiteral("name")).toString();
    calendar.color = object.value(QStringLiteral("hexColor")).toString();
    if (calendar.color.isEmpty())
        calendar.color
            = catMap.value(object.value(QStringLiteral("color")).toString(), kDefaultColor);
    calendar.canEdit = object.value(QStringLiteral("canEdit")).toBool(false);
    calendar.isDefault = object.value(QStringLiteral("isDefaultCalendar")).toBool(false);
    return calendar;
}

// Keeps the order of the page. A missing or malformed "value" reads as an empty array and adds
// nothing.
void appendValues(QList<QJsonObject>& items, const QJsonObject& page)
{
    const QJsonArray values = page.value(QStringLiteral("value")).toArray();
    items.reserve(items.size() + values.size());
    for (const QJsonValue& value : values)
        items.append(value.toObject());
}

// Graph slows a client down with 429, and at times with 503 and a
// Retry-After.
bool isRateLimit(const ProviderHttp::Reply& reply)
{
    // A negative retryAfterSeconds stands for no Retry-After: a 503 with 0 seconds counts as a
    // rate limit, a 503 with -1 is an ordinary failure.
    return reply.status == 503 && reply.retryAfterSeconds >= 0;
}

} // namespace

// The queue is a child of the client and is deleted with it. The timeout is read from the
// configuration once, here.
CalendarClient::CalendarClient(QObject* parent)
    : QObject(parent), m_requests(new ProviderRequestQueue(this))
{
    m_requests->setTimeout(AuthService::config().requestTimeoutMs);
    m_requests->setRateLimitTest(isRateLimit);
}

void CalendarClient::setRenewal(ProviderRequestQueue::Renewal renewal)
{
    m_requests->setRenewal(std::move(renewal));
}

// The body is serialized before this returns, so callers may pass a pointer to a local object. A
// change key abc goes out as If-Match: W/"abc", which makes Graph refuse the request if the event
// has changed since; an empty etag makes the request unconditional. inUtc adds the Prefer header
// for reads of events, whose times would otherwise depend on Graph's defaults.
void CalendarClient::send(const QByteArray& method, const QUrl& url, const QJsonObject* body,
    const QString& etag, bool inUtc, ProviderRequestQueue::Done done)
{
    ProviderHttp::Request request;
    request.method = method;
    request.url = url;
    if (inUtc)
        request.headers.append({ "Prefer", kPreferListing });
    // Graph's entity tag of an event is its change key, weak.
    if (!etag.isEmpty())
        request.headers.append({ "If-Match", "W/\"" + etag.toUtf8() + '"' });
    if (body)
        request.body = QJsonDocument(*body).toJson(QJsonDocument::Compact);
    m_requests->send(request, std::move(done));
}

// Each call starts a list of its own, so overlapping listings do not mix their entries.
void CalendarClient::listCalendars()
{
    requestCalendarPage(QUrl(kGraphBase() + QStringLiteral("/me/calendars")),
        std::make_shared<QList<DiscoveredCalendar>>());
}

void CalendarClient::requestCalendarPage(const QUrl& url, const Listing& listing)
{
    if (accessToken().isEmpty()) {
        Q_EMIT requestFailed(tr("No Microsoft access token available."));
        return;
    }
    send("GET", url, nullptr, QString(), false,
        [this, url, listing](const ProviderHttp::Reply& answer) {
            if (!answer.failure.isEmpty()) {
                Q_EMIT requestFailed(
                    tr("Microsoft's calendar list could not be read: %1").arg(answer.failure));
                return;
            }
            if (!answer.ok()) {
                // Set before the signal, so a directly connected slot can already read the status.
                m_failedStatus = answer.status;
                Q_EMIT requestFailed(tr("Microsoft rejected /me/calendars (HTTP %1): %2")
                                         .arg(QString::number(answer.status), answer.summary()));
                return;
            }
            const QJsonObject page = answer.json();
            for (const QJsonValue& entry : page.value(QStringLiteral("value")).toArray())
                listing->append(parseCalendar(entry.toObject()));
            const QString nextLink = page.value(QStringLiteral("@odata.nextLink")).toString();
            if (nextLink.isEmpty()) {
                Q_EMIT calendarsListed(*listing);
                return;
            }
            // The token goes only where the list came from.
            const QUrl next = url.resolved(QUrl(nextLink));
            // A relative link has been resolved against the current page by now and so keeps its
            // origin. A foreign origin ends the listing and drops the calendars gathered so far.
            if (!UrlOrigin::same(next, url)) {
                Q_EMIT requestFailed(
                    tr("Microsoft pointed the rest of the calendar list to another "
                       "address (%1); it was not followed, so nothing was imported.")
                        .arg(UrlOrigin::text(next)));
                return;
            }
            requestCalendarPage(next, listing);
        });
}

// A delta link is a complete URL that already holds the window of its first listing, so timeMin
// and timeMax are ignored when it is given. With an empty link the whole window is listed and a
// new delta round begins.
void CalendarClient::listEvents(const QString& calendarId, const QString& deltaLink,
    const QDateTime& timeMin, const QDateTime& timeMax)
{
    const QUrl url = !deltaLink.isEmpty()
        ? QUrl(deltaLink)
        : windowUrl(kGraphBase()
                + QStringLiteral("/me/calendars/%1/calendarView/delta").arg(encoded(calendarId)),
            timeMin, timeMax);
    requestEventPage(calendarId, url, std::make_shared<QList<QJsonObject>>());
}

void CalendarClient::requestEventPage(
    const QString& calendarId, const QUrl& url, const Items& accumulator)
{
    if (accessToken().isEmpty()) {
        Q_EMIT requestFailed(tr("No Microsoft access token available."));
        return;
    }
    // Both a delta link handed in by the caller and the next links of later pages pass through
    // this check.
    if (!isGraphLink(url)) {
        Q_EMIT requestFailed(tr("Microsoft pointed the event list to another address (%1); it "
                                "was not followed.")
                                 .arg(UrlOrigin::text(url)));
        return;
    }
    send("GET", url, nullptr, QString(), true,
        [this, url, calendarId, accumulator](const ProviderHttp::Reply& answer) {
            if (!answer.failure.isEmpty()) {
                Q_EMIT requestFailed(
                    tr("Microsoft's event list could not be read: %1").arg(answer.failure));
                return;
            }
            // Tested ahead of the general rejection because 410 means that Graph no longer accepts
            // the delta link. The receiver gets deltaTokenExpired in place of requestFailed and
            // can list again with an empty link; pages gathered so far are dropped.
            if (answer.status == 410) {
                Q_EMIT deltaTokenExpired(calendarId);
                return;
            }
            if (!answer.ok()) {
                Q_EMIT requestFailed(tr("Microsoft rejected events list (HTTP %1): %2")
                                         .arg(QString::number(answer.status), answer.summary()));
                return;
            }
            const QJsonObject page = answer.json();
            appendValues(*accumulator, page);
            const QString nextLink = page.value(QStringLiteral("@odata.nextLink")).toString();
            if (!nextLink.isEmpty()) {
                requestEventPage(calendarId, url.resolved(QUrl(nextLink)), accumulator);
                return;
            }
            EventListPage listed;
            // Moving empties the shared list, which is sound because no further page will use it.
            listed.items = std::move(*accumulator);
            // Graph puts the delta link on the last page of a round. The whole URL serves as the
            // token and goes back into listEvents as deltaLink; if it is missing, the token is
            // empty and the next listing covers the full window.
            listed.deltaToken = page.value(QStringLiteral("@odata.deltaLink")).toString();
            Q_EMIT eventsListed(calendarId, listed);
        });
}

// Asks for the occurrences of the series masterId within the window. Although this is a read, its
// failures arrive as eventWriteFailed under localId, so the receiver handles them like those of a
// write.
void CalendarClient::listInstances(const QString& localId, const QString& calendarId,
    const QString& masterId, const QDateTime& from, const QDateTime& to)
{
    requestInstancePage(localId,
        windowUrl(eventEndpoint(calendarId, masterId) + QStringLiteral("/instances"), from, to),
        std::make_shared<QList<QJsonObject>>());
}

void CalendarClient::requestInstancePage(
    const QString& localId, const QUrl& url, const Items& accumulator)
{
    if (accessToken().isEmpty()) {
        // Status 0 tells the receiver that no request was sent, as opposed to an HTTP refusal.
        Q_EMIT eventWriteFailed(localId, tr("No Microsoft access token."), 0);
        return;
    }
    if (!isGraphLink(url)) {
        Q_EMIT eventWriteFailed(localId,
            tr("Microsoft pointed the occurrences of a series to another address (%1); it was "
               "not followed.")
                .arg(UrlOrigin::text(url)),
            0);
        return;
    }
    send("GET", url, nullptr, QString(), true,
        [this, url, localId, accumulator](const ProviderHttp::Reply& answer) {
            if (!answer.ok()) {
                Q_EMIT eventWriteFailed(
                    localId, writeFailure("events.instances", answer), answer.status);
                return;
            }
            const QJsonObject page = answer.json();
            appendValues(*accumulator, page);
            const QString nextLink = page.value(QStringLiteral("@odata.nextLink")).toString();
            if (!nextLink.isEmpty()) {
                requestInstancePage(localId, url.resolved(QUrl(nextLink)), accumulator);
                return;
            }
            Q_EMIT instancesListed(localId, *accumulator);
        });
}

// Keeps two cases apart: a set failure text means that no usable answer came, otherwise the HTTP
// status and Graph's own summary are quoted, as in "rejected events.update (HTTP 412)".
QString CalendarClient::writeFailure(const char* operation, const ProviderHttp::Reply& answer)
{
    if (!answer.failure.isEmpty())
        return tr("Microsoft did not answer %1: %2").arg(QLatin1String(operation), answer.failure);
    return tr("Microsoft rejected %1 (HTTP %2): %3")
        .arg(QLatin1String(operation), QString::number(answer.status), answer.summary());
}

// The callback keeps the operation pointer and reads it after this has returned, so it must be a
// string literal or live as long. Pass answered as false for requests that Graph confirms without
// a body.
void CalendarClient::write(const QString& localId, const QByteArray& method, const QUrl& url,
    const QJsonObject* body, const QString& etag, const char* operation, bool answered)
{
    if (accessToken().isEmpty()) {
        Q_EMIT eventWriteFailed(localId, tr("No Microsoft access token."), 0);
        return;
    }
    send(method, url, body, etag, false,
        [this, localId, operation, answered](const ProviderHttp::Reply& answer) {
            if (!answer.ok()) {
                Q_EMIT eventWriteFailed(localId, writeFailure(operation, answer), answer.status);
                return;
            }
            if (!answered) {
                // The empty id, change key and object mean that the write succeeded but brought no
                // new values for the row.
                Q_EMIT eventWritten(localId, QString(), QString(), QJsonObject());
                return;
            }
            const QJsonObject event = answer.json();
            Q_EMIT eventWritten(localId, event.value(QStringLiteral("id")).toString(),
                event.value(QStringLiteral("changeKey")).toString(), event);
        });
}

// The event has no Graph id yet, so the localId alone ties the answer to its row; eventWritten
// then brings the new id and change key.
void CalendarClient::insertEvent(
    const QString& localId, const QString& calendarId, const QJsonObject& body)
{
    write(localId, "POST", QUrl(eventEndpoint(calendarId, QString())), &body, QString(),
        "events.insert", true);
}

// PATCH leaves properties absent from the body as they are on the server. If the etag no longer
// matches, Graph answers 412, which reaches the receiver as the status of eventWriteFailed.
void CalendarClient::updateEvent(const QString& localId, const QString& calendarId,
    const QString& eventId, const QJsonObject& body, const QString& etag)
{
    write(localId, "PATCH", QUrl(eventEndpoint(calendarId, eventId)), &body, etag, "events.update",
        true);
}

// The action becomes the last path segment without encoding, so it must be one of Graph's action
// names, such as accept or decline. With sendResponse set, the organizer is notified.
void CalendarClient::respondToEvent(const QString& localId, const QString& calendarId,
    const QString& eventId, const QString& action)
{
    const QJsonObject body { { QStringLiteral("sendResponse"), true } };
    write(localId, "POST", QUrl(eventEndpoint(calendarId, eventId) + u'/' + action), &body,
        QString(), "the response", false);
}

void CalendarClient::deleteEvent(
    const QString& localId, const QString& calendarId, const QString& eventId, const QString& etag)
{
    if (accessToken().isEmpty()) {
        Q_EMIT eventWriteFailed(localId, tr("No Microsoft access token."), 0);
        return;
    }
    send("DELETE", QUrl(eventEndpoint(calendarId, eventId)), nullptr, etag, false,
        [this, localId](const ProviderHttp::Reply& answer) {
            // 404 and 410 mean that the event is already gone, which is the wanted result, so
            // repeating a delete whose answer was lost still ends in eventDeleted. This is why the
            // deletion does not go through write(), which would report them as failures.
            if (answer.ok() || answer.status == 404 || answer.status == 410) {
                Q_EMIT eventDeleted(localId);
                return;
            }
            Q_EMIT eventWriteFailed(localId, writeFailure("events.delete", answer), answer.status);
        });
}

// Times are requested in UTC as in the listings, so a fetched event can be read the same way as a
// listed one. An event that no longer exists comes back as eventWriteFailed with status 404.
void CalendarClient::getEvent(
    const QString& localId, const QString& calendarId, const QString& eventId)
{
    if (accessToken().isEmpty()) {
        Q_EMIT eventWriteFailed(localId, tr("No Microsoft access token."), 0);
        return;
    }
    send("GET", QUrl(eventEndpoint(calendarId, eventId)), nullptr, QString(), true,
        [this, localId](const ProviderHttp::Reply& answer) {
            if (!answer.ok()) {
                Q_EMIT eventWriteFailed(localId, writeFailure("events.get", answer), answer.status);
                return;
            }
            Q_EMIT eventFetched(localId, answer.json());
        });
}

} // namespace Microsoft
