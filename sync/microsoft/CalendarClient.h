#pragma once

#include "sync/common/ProviderRequestQueue.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

class QUrl;

namespace Microsoft {

// One calendar of the account; `id` becomes the local calendar's url.
struct DiscoveredCalendar
{
    QString id;
    QString name;
    QString color; // always set: the hex colour, else the named one's, else "#0078D4"
    bool canEdit = true;
    bool isDefault = false;
};

// Speaks the calendar part of Microsoft Graph v1.0 for one account, with the
// access token given. One object per operation, or per push for its writes;
// delete it (deferred) after its outcome, which deleting it earlier cancels.
// Requests go through a ProviderRequestQueue: a 401 renews the token once, a
// rate limit (429, or 503 with Retry-After) waits once, at most six are in
// flight, and a silent server times out. Failure texts carry Graph's own
// "error" code and message, cut short, as plain text.
//
// The token goes only to Graph's own origin under "/v1.0/": links Graph
// returns ("@odata.nextLink", "@odata.deltaLink", a stored delta link) are
// requested unchanged when they lie there and refused otherwise, and
// redirects stay within the origin.
class CalendarClient : public QObject
{
    Q_OBJECT

public:
    // The result of one listing.
    struct EventListPage
    {
        // Every element of "value" of every page, in server order.
        QList<QJsonObject> items;
        // The whole "@odata.deltaLink" that ended the listing, the cursor of
        // the next round; empty when none came.
        QString deltaToken;
    };

    explicit CalendarClient(QObject* parent = nullptr);

    void setAccessToken(const QString& token) { m_requests->setAccessToken(token); }
    // The token in use: the one set, or the one a renewal gave.
    const QString& accessToken() const { return m_requests->accessToken(); }
    // Asked for a new token when the server refuses the one in use.
    void setRenewal(ProviderRequestQueue::Renewal renewal);
    // Rate-limited after its one wait: the rest of a push stays for later.
    bool isRateLimited() const { return m_requests->stopped(); }

    // Every page of the calendar list, following "@odata.nextLink"; ends in
    // exactly one of calendarsListed and requestFailed.
    void listCalendars();
    // The HTTP status that ended the listing with requestFailed; 0 when no
    // HTTP answer came (a timeout, no network, no token).
    int failedStatus() const { return m_failedStatus; }
    // One round of the calendar's view delta: from `deltaLink` when one is
    // given, else a first round over [timeMin, timeMax). Pages of at most 100
    // items with times in UTC; ends in exactly one of eventsListed,
    // deltaTokenExpired (HTTP 410 on any page) and requestFailed.
    void listEvents(const QString& calendarId, const QString& deltaLink, const QDateTime& timeMin,
        const QDateTime& timeMax);
    // The occurrences and exceptions of a series that start in [from, to),
    // with "originalStart"; ends in instancesListed or eventWriteFailed.
    void listInstances(const QString& localId, const QString& calendarId, const QString& masterId,
        const QDateTime& from, const QDateTime& to);
    // Each ends in eventWritten or eventWriteFailed (a delete in
    // eventDeleted, also for 404 and 410, or eventWriteFailed). `etag` is
    // the change key last read; it goes as "If-Match" when not empty.
    void insertEvent(const QString& localId, const QString& calendarId, const QJsonObject& body);
    void updateEvent(const QString& localId, const QString& calendarId, const QString& eventId,
        const QJsonObject& body, const QString& etag);
    void deleteEvent(const QString& localId, const QString& calendarId, const QString& eventId,
        const QString& etag);
    // The event as Graph holds it now; ends in eventFetched or eventWriteFailed.
    void getEvent(const QString& localId, const QString& calendarId, const QString& eventId);
    // Posts "accept", "decline" or "tentativelyAccept" with the answer sent
    // to the organiser.
    void respondToEvent(const QString& localId, const QString& calendarId, const QString& eventId,
        const QString& action);

Q_SIGNALS:
    void calendarsListed(const QList<Microsoft::DiscoveredCalendar>& calendars);
    void eventsListed(
        const QString& calendarId, const Microsoft::CalendarClient::EventListPage& page);
    void deltaTokenExpired(const QString& calendarId);
    void requestFailed(const QString& reason);
    void instancesListed(const QString& localId, const QList<QJsonObject>& instances);
    // `resource` is the event as Graph now holds it (empty for an answer).
    void eventWritten(const QString& localId, const QString& providerEventId, const QString& etag,
        const QJsonObject& resource);
    void eventDeleted(const QString& localId);
    // `statusCode` is 0 when no HTTP answer came.
    void eventWriteFailed(const QString& localId, const QString& reason, int statusCode);
    void eventFetched(const QString& localId, const QJsonObject& resource);

private:
    using Listing = std::shared_ptr<QList<DiscoveredCalendar>>;
    using Items = std::shared_ptr<QList<QJsonObject>>;

    void requestCalendarPage(const QUrl& url, const Listing& listing);
    void requestEventPage(const QString& calendarId, const QUrl& url, const Items& accumulator);
    void requestInstancePage(const QString& localId, const QUrl& url, const Items& accumulator);
    void send(const QByteArray& method, const QUrl& url, const QJsonObject* body,
        const QString& etag, bool inUtc, ProviderRequestQueue::Done done);
    // A write's outcome: eventWritten (with the answered resource, or none)
    // or eventWriteFailed naming `operation`.
    void write(const QString& localId, const QByteArray& method, const QUrl& url,
        const QJsonObject* body, const QString& etag, const char* operation, bool answered);
    // The reason of a refused or unanswered write.
    static QString writeFailure(const char* operation, const ProviderHttp::Reply& answer);

    ProviderRequestQueue* m_requests;
    int m_failedStatus = 0;
};

} // namespace Microsoft

Q_DECLARE_METATYPE(Microsoft::DiscoveredCalendar)
Q_DECLARE_METATYPE(Microsoft::CalendarClient::EventListPage)
