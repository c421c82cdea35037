/*
 * Talks to the Google Calendar REST API: lists calendars and events, and reads, creates, changes
 * and deletes single events. Each call builds a request, hands it to the one request queue and
 * answers later by signal. List failures come as requestFailed, while failures of a single event
 * come as eventWriteFailed with the caller's local id, so that the caller can tell which row is
 * meant. The queue must hold an access token beforehand; without one the failure signal is emitted
 * before the call returns, so signals have to be connected first.
 */
#include "sync/google/CalendarClient.h"

#include "sync/common/OAuthFlow.h"
#include "sync/google/AuthService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace Google {
namespace {

const QString kCalendarListPath = QStringLiteral("/calendar/v3/users/me/calendarList");
// The largest page Google gives for an event list; longer lists go on through nextPageToken.
const QString kMaxResults = QStringLiteral("2500");

// Members missing from the entry read as empty strings. Google sends "primary" only for the main
// calendar, hence the default of false.
DiscoveredCalendar parseCalendarListEntry(const QJsonObject& entry)
{
    DiscoveredCalendar calendar;
    calendar.id = entry.value(QStringLiteral("id")).toString();
    calendar.summary = entry.value(QStringLiteral("summary")).toString();
    calendar.description = entry.value(QStringLiteral("description")).toString();
    calendar.backgroundColor = entry.value(QStringLiteral("backgroundColor")).toString();
    calendar.accessRole = entry.value(QStringLiteral("accessRole")).toString();
    calendar.primary = entry.value(QStringLiteral("primary")).toBool(false);
    return calendar;
}

QString encoded(const QString& id)
{
    // Calendar ids often look like mail addresses and may hold a '#', which would otherwise start
    // the URL's fragment: '@' becomes %40 and '#' becomes %23. The encoded text is pure ASCII, so
    // Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// The events collection of a calendar, or one event of it.
QUrl eventEndpoint(const QString& calendarId, const QString& eventId)
{
    // Both ids are encoded one by one before they are joined, so a slash inside an id cannot add a
    // path segment.
    QString url = AuthService::config().apiBase + QStringLiteral("/calendar/v3/calendars/")
        + encoded(calendarId) + QStringLiteral("/events");
    if (!eventId.isEmpty())
        url += u'/' + encoded(eventId);
    return QUrl(url, QUrl::StrictMode);
}

QUrl withQuery(QUrl url, const OAuthFlow::Form& query)
{
    // Replaces any query the URL already has, so all parameters must be passed in one call.
    url.setQuery(QString::fromLatin1(OAuthFlow::formBody(query)), QUrl::StrictMode);
    return url;
}

QByteArray compact(const QJsonObject& body)
{
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Google says "slow down" with 429, and with 403 for its per-user and
// per-project rate limits (its other 403s are refusals).
bool isRateLimit(const ProviderHttp::Reply& reply)
{
    // Only 403 needs a look into the body. {"error":{"errors":[{"reason":"rateLimitExceeded"}]}}
    // gives true; the reason "forbidden", or a body without that structure, gives false and the
    // 403 stays a refusal.
    if (reply.status != 403)
        return false;
    const QJsonObject error = reply.json().value(QLatin1String("error")).toObject();
    for (const QJsonValue& entry : error.value(QLatin1String("errors")).toArray()) {
        const QString reason = entry.toObject().value(QLatin1String("reason")).toString();
        if (reason == QLatin1String("rateLimitExceeded")
            || reason == QLatin1String("userRateLimitExceeded"))
            return true;
    }
    return false;
}

} // namespace

CalendarClient::CalendarClient(QObject* parent)
    : QObject(parent), m_requests(new ProviderRequestQueue(this))
{
    m_requests->setTimeout(AuthService::config().requestTimeoutMs);
    // The queue cannot tell Google's two kinds of 403 apart by status alone, so it is given the
    // test that reads the reason.
    m_requests->setRateLimitTest(isRateLimit);
}

void CalendarClient::setRenewal(ProviderRequestQueue::Renewal renewal)
{
    m_requests->setRenewal(std::move(renewal));
}

QString CalendarClient::failureText(const QString& rejected, const ProviderHttp::Reply& reply) const
{
    // A failure text means that no usable answer came, so there is nothing Google could have
    // rejected. Otherwise `rejected` must hold a "%1", which takes the summary of the answer.
    if (!reply.failure.isEmpty())
        return tr("Could not reach Google: %1").arg(reply.failure);
    return rejected.arg(reply.summary());
}

void CalendarClient::listCalendars()
{
    // The list is shared by the callbacks of all pages and is freed with the last of them.
    requestCalendarPage(QString(), std::make_shared<QList<DiscoveredCalendar>>());
}

// Fetches one page, appends its entries to `listing` and calls itself with the next page token
// until there is none. calendarsListed is emitted once, with the full list; when a page fails,
// what the earlier pages brought is dropped with the list.
void CalendarClient::requestCalendarPage(const QString& pageToken, const Listing& listing)
{
    if (m_requests->accessToken().isEmpty()) {
        Q_EMIT requestFailed(tr("No Google access token available."));
        return;
    }
    ProviderHttp::Request request;
    request.url = QUrl(AuthService::config().apiBase + kCalendarListPath);
    if (!pageToken.isEmpty())
        request.url = withQuery(request.url, { { QStringLiteral("pageToken"), pageToken } });
    m_requests->send(request, [this, listing](const ProviderHttp::Reply& answer) {
        if (!answer.failure.isEmpty()) {
            Q_EMIT requestFailed(
                tr("Google's calendar list could not be read: %1").arg(answer.failure));
            return;
        }
        if (!answer.ok()) {
            // Stored before the signal, because a directly connected slot runs inside the emit and
            // may ask for the status.
            m_failedStatus = answer.status;
            Q_EMIT requestFailed(tr("Google rejected calendarList.list (HTTP %1): %2")
                                     .arg(QString::number(answer.status), answer.summary()));
            return;
        }
        const QJsonObject page = answer.json();
        for (const QJsonValue& entry : page.value(QStringLiteral("items")).toArray())
            listing->append(parseCalendarListEntry(entry.toObject()));
        const QString next = page.value(QStringLiteral("nextPageToken")).toString();
        // The token is present on every page but the last, so its absence ends the listing.
        if (!next.isEmpty()) {
            requestCalendarPage(next, listing);
            return;
        }
        Q_EMIT calendarsListed(*listing);
    });
}

// With a sync token only the changes since that token are listed and the two times are not used.
// Without one it is a full listing, bounded by those times that are valid.
void CalendarClient::listEvents(const QString& calendarId, const QString& syncToken,
    const QDateTime& timeMin, const QDateTime& timeMax)
{
    requestEventPage(
        calendarId, syncToken, timeMin, timeMax, QString(), std::make_shared<QList<QJsonObject>>());
}

// Works like requestCalendarPage, but has to carry all the arguments of the listing along: Google
// expects a page token together with the same parameters as on the first page. They are captured
// by value, since the answer arrives after this call has returned.
void CalendarClient::requestEventPage(const QString& calendarId, const QString& syncToken,
    const QDateTime& timeMin, const QDateTime& timeMax, const QString& pageToken,
    const Items& accumulator)
{
    if (m_requests->accessToken().isEmpty()) {
        Q_EMIT requestFailed(tr("No Google access token available."));
        return;
    }
    OAuthFlow::Form query;
    if (!syncToken.isEmpty()) {
        // Google refuses time bounds beside a sync token.
        query = { { QStringLiteral("syncToken"), syncToken },
            { QStringLiteral("showDeleted"), QStringLiteral("true") } };
    } else {
        // singleEvents=false lists a recurring event as its series and not as separate
        // occurrences; the branch above leaves it out because false is also Google's default.
        // showDeleted brings cancelled events, through which a deletion elsewhere becomes known
        // here.
        query = { { QStringLiteral("singleEvents"), QStringLiteral("false") },
            { QStringLiteral("showDeleted"), QStringLiteral("true") } };
        if (timeMin.isValid())
            query.append(
                { QStringLiteral("timeMin"), timeMin.toUTC().toString(Qt::ISODateWithMs) });
        if (timeMax.isValid())
            query.append(
                { QStringLiteral("timeMax"), timeMax.toUTC().toString(Qt::ISODateWithMs) });
    }
    // Appended in both cases, as incremental listings are split into pages too.
    if (!pageToken.isEmpty())
        query.append({ QStringLiteral("pageToken"), pageToken });
    query.append({ QStringLiteral("maxResults"), kMaxResults });
    ProviderHttp::Request request;
    request.url = withQuery(eventEndpoint(calendarId, QString()), query);
    m_requests->send(request,
        [this, calendarId, syncToken, timeMin, timeMax, accumulator](
            const ProviderHttp::Reply& answer) {
            // Google answers 410 when a sync token is too old. This is tested ahead of the general
            // failures because the caller has to react differently: the token is of no more use
            // and a listing without it is needed. Pages read so far are dropped.
            if (answer.status == 410) {
                Q_EMIT syncTokenExpired(calendarId);
                return;
            }
            if (!answer.failure.isEmpty()) {
                Q_EMIT requestFailed(
                    tr("Google's events could not be read: %1").arg(answer.failure));
                return;
            }
            if (!answer.ok()) {
                Q_EMIT requestFailed(tr("Google rejected events.list (HTTP %1): %2")
                                         .arg(QString::number(answer.status), answer.summary()));
                return;
            }
            const QJsonObject page = answer.json();
            for (const QJsonValue& item : page.value(QLatin1String("items")).toArray())
                accumulator->append(item.toObject());
            const QString next = page.value(QLatin1String("nextPageToken")).toString();
            if (!next.isEmpty()) {
                requestEventPage(calendarId, syncToken, timeMin, timeMax, next, accumulator);
                return;
            }
            EventListPage listed;
            // Moving the items empties the shared list, which is fine only here, after the last
            // page.
            listed.items = std::move(*accumulator);
            // Google sends the sync token on the last page only, so it stands for the whole
            // listing and not for a part of it.
            listed.nextSyncToken = page.value(QLatin1String("nextSyncToken")).toString();
            Q_EMIT eventsListed(calendarId, listed);
        });
}

// The common end of insertEvent and updateEvent. Google answers both with the stored event, whose
// id and etag are passed on with the full resource: the id is new to the caller after an insert,
// and the etag is needed for the next conditional write. `rejected` is a message with a "%1" for
// the answer's summary. A status of 0 in the failure below means that nothing was sent.
void CalendarClient::write(
    const QString& localId, const ProviderHttp::Request& request, const QString& rejected)
{
    if (m_requests->accessToken().isEmpty()) {
        Q_EMIT eventWriteFailed(localId, tr("No Google access token."), 0);
        return;
    }
    m_requests->send(request, [this, localId, rejected](const ProviderHttp::Reply& answer) {
        if (!answer.ok()) {
            Q_EMIT eventWriteFailed(localId, failureText(rejected, answer), answer.status);
            return;
        }
        const QJsonObject resource = answer.json();
        Q_EMIT eventWritten(localId, resource.value(QLatin1String("id")).toString(),
            resource.value(QLatin1String("etag")).toString(), resource);
    });
}

void CalendarClient::insertEvent(
    const QString& localId, const QString& calendarId, const QJsonObject& body)
{
    ProviderHttp::Request request;
    request.method = "POST";
    // An empty event id addresses the collection itself, where a POST creates an event and Google
    // picks the id.
    request.url = eventEndpoint(calendarId, QString());
    request.body = compact(body);
    write(localId, request, tr("Google rejected events.insert: %1"));
}

void CalendarClient::updateEvent(const QString& localId, const QString& calendarId,
    const QString& eventId, const QJsonObject& body, const QString& etag)
{
    ProviderHttp::Request request;
    // PATCH changes only the members in the body; what is left out keeps its value on the server.
    request.method = "PATCH";
    request.url = eventEndpoint(calendarId, eventId);
    request.body = compact(body);
    // With If-Match Google refuses the write with 412 when the event has changed since this etag
    // was read, so a change made elsewhere is not overwritten. An empty etag makes the write
    // unconditional.
    if (!etag.isEmpty())
        request.headers.append({ "If-Match", etag.toUtf8() });
    write(localId, request, tr("Google rejected events.patch: %1"));
}

// Does not go through write(), for two reasons: a successful delete returns no event to report,
// and two of the error statuses count as success here.
void CalendarClient::deleteEvent(
    const QString& localId, const QString& calendarId, const QString& eventId, const QString& etag)
{
    if (m_requests->accessToken().isEmpty()) {
        Q_EMIT eventWriteFailed(localId, tr("No Google access token."), 0);
        return;
    }
    ProviderHttp::Request request;
    request.method = "DELETE";
    request.url = eventEndpoint(calendarId, eventId);
    // The answer to a delete has no body, so no JSON is asked for.
    request.acceptJson = false;
    if (!etag.isEmpty())
        request.headers.append({ "If-Match", etag.toUtf8() });
    m_requests->send(request, [this, localId](const ProviderHttp::Reply& answer) {
        // Gone already counts as done.
        if (answer.ok() || answer.status == 404 || answer.status == 410) {
            Q_EMIT eventDeleted(localId);
            return;
        }
        Q_EMIT eventWriteFailed(
            localId, failureText(tr("Google rejected events.delete: %1"), answer), answer.status);
    });
}

void CalendarClient::getEvent(
    const QString& localId, const QString& calendarId, const QString& eventId)
{
    if (m_requests->accessToken().isEmpty()) {
        Q_EMIT eventWriteFailed(localId, tr("No Google access token."), 0);
        return;
    }
    ProviderHttp::Request request;
    request.url = eventEndpoint(calendarId, eventId);
    m_requests->send(request, [this, localId](const ProviderHttp::Reply& answer) {
        if (!answer.ok()) {
            Q_EMIT eventWriteFailed(
                localId, failureText(tr("Google rejected events.get: %1"), answer), answer.status);
            return;
        }
        // The event is passed on as Google sent it, under its own signal, so a read is not
        // mistaken for a finished write.
        Q_EMIT eventFetched(localId, answer.json());
    });
}

// Finds the one occurrence of a series that originally began at `originalStart`, also when it has
// since been moved or cancelled. It answers with eventFetched, just as getEvent does, so the
// caller handles both in the same way.
void CalendarClient::findInstance(const QString& localId, const QString& calendarId,
    const QString& seriesId, const QString& originalStart)
{
    if (m_requests->accessToken().isEmpty()) {
        Q_EMIT eventWriteFailed(localId, tr("No Google access token."), 0);
        return;
    }
    ProviderHttp::Request request;
    QUrl url = eventEndpoint(calendarId, seriesId);
    // The path is taken and set in its encoded form. Decoding it would turn the %2F of an id such
    // as "a/b" back into a slash and address a different resource.
    url.setPath(url.path(QUrl::FullyEncoded) + QStringLiteral("/instances"), QUrl::StrictMode);
    request.url = withQuery(url,
        { { QStringLiteral("originalStart"), originalStart },
            { QStringLiteral("showDeleted"), QStringLiteral("true") } });
    m_requests->send(request, [this, localId](const ProviderHttp::Reply& answer) {
        if (!answer.ok()) {
            Q_EMIT eventWriteFailed(localId,
                failureText(tr("Google rejected events.instances: %1"), answer), answer.status);
            return;
        }
        const QJsonArray items = answer.json().value(QLatin1String("items")).toArray();
        // Google answers 200 with an empty list when nothing matches. This is reported as 404, so
        // that the caller sees the same status as for an event that does not exist.
        if (items.isEmpty()) {
            Q_EMIT eventWriteFailed(
                localId, tr("Google has no occurrence of this series at that time."), 404);
            return;
        }
        Q_EMIT eventFetched(localId, items.first().toObject());
    });
}

// Answers an invitation in two requests: this one reads the event, and sendAnswer writes it back
// with the new response. The read is needed because the guest list can only be sent as a whole.
void CalendarClient::respondToEvent(const QString& localId, const QString& calendarId,
    const QString& eventId, const QString& selfEmail, const QString& responseStatus)
{
    if (m_requests->accessToken().isEmpty()) {
        Q_EMIT eventWriteFailed(localId, tr("No Google access token."), 0);
        return;
    }
    ProviderHttp::Request request;
    request.url = eventEndpoint(calendarId, eventId);
    m_requests->send(request,
        [this, localId, calendarId, eventId, selfEmail, responseStatus](
            const ProviderHttp::Reply& answer) {
            if (!answer.ok()) {
                Q_EMIT eventWriteFailed(
                    localId, tr("Couldn't read the event back from Google."), answer.status);
                return;
            }
            sendAnswer(localId, calendarId, eventId, selfEmail, responseStatus, answer.json());
        });
}

void CalendarClient::sendAnswer(const QString& localId, const QString& calendarId,
    const QString& eventId, const QString& selfEmail, const QString& responseStatus,
    const QJsonObject& event)
{
    // A patch replaces an array entirely. Every guest is therefore copied over with all members,
    // and only the own entry is changed; sending that entry alone would remove the other guests
    // from the event.
    const QJsonArray guests = event.value(QLatin1String("attendees")).toArray();
    if (guests.isEmpty()) {
        Q_EMIT eventWriteFailed(localId, tr("This event has no guest list to respond to."), 0);
        return;
    }
    QJsonArray answered;
    bool found = false;
    for (const QJsonValue& value : guests) {
        QJsonObject guest = value.toObject();
        // Mail addresses are compared without regard to case, since the server may spell one
        // differently from the account.
        if (guest.value(QLatin1String("email")).toString().compare(selfEmail, Qt::CaseInsensitive)
            == 0) {
            guest.insert(QStringLiteral("responseStatus"), responseStatus);
            found = true;
        }
        answered.append(guest);
    }
    // Without an own entry the list would go back unchanged, so nothing is sent and the caller is
    // told with status 0.
    if (!found) {
        Q_EMIT eventWriteFailed(localId, tr("You aren't on this event's guest list."), 0);
        return;
    }
    ProviderHttp::Request request;
    request.method = "PATCH";
    // sendUpdates=all makes Google notify the guests of the response.
    request.url = withQuery(eventEndpoint(calendarId, eventId),
        { { QStringLiteral("sendUpdates"), QStringLiteral("all") } });
    request.body = compact({ { QStringLiteral("attendees"), answered } });
    m_requests->send(request, [this, localId](const ProviderHttp::Reply& answer) {
        if (!answer.ok()) {
            Q_EMIT eventWriteFailed(localId,
                answer.failure.isEmpty()
                    ? tr("Google refused the response (HTTP %1).").arg(answer.status)
                    : tr("Could not reach Google: %1").arg(answer.failure),
                answer.status);
            return;
        }
        const QJsonObject resource = answer.json();
        Q_EMIT eventWritten(localId, resource.value(QLatin1String("id")).toString(),
            resource.value(QLatin1String("etag")).toString(), resource);
    });
}

} // namespace Google
