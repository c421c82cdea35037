#pragma once

#include "sync/common/ProviderRequestQueue.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

namespace Google {

// One entry of the account's calendar list; `id` becomes the local
// calendar's url.
struct DiscoveredCalendar
{
    QString id;
    QString summary;
    QString description;
    QString backgroundColor;
    QString accessRole; // "owner" and "writer" may write
    bool primary = false;
};

// Speaks the Google Calendar API v3 for one account, with the access token
// given. One object per operation, or per push for its writes; delete it
// (deferred) after its outcome, which deleting it earlier cancels. Requests go
// through a ProviderRequestQueue: a 401 renews the token once, a rate limit
// waits once, at most six are in flight, and a silent server times out.
// Failure texts carry the API's own "error.message", cut short, as plain text.
class CalendarClient : public QObject
{
    Q_OBJECT

public:
    // Every item of every page of one listing, in server order.
    struct EventListPage
    {
        QList<QJsonObject> items;
        QString nextSyncToken; // of the last page; empty when it had none
    };

    explicit CalendarClient(QObject* parent = nullptr);

    void setAccessToken(const QString& token) { m_requests->setAccessToken(token); }
    // The token in use: the one set, or the one a renewal gave.
    const QString& accessToken() const { return m_requests->accessToken(); }
    // Asked for a new token when the server refuses the one in use.
    void setRenewal(ProviderRequestQueue::Renewal renewal);

    // Every page of the calendar list; ends in exactly one of the two signals.
    void listCalendars();
    // Every page of the calendar's events, deleted ones included: the changes
    // since `syncToken`, or the whole calendar without one (within the time
    // bounds when valid). Ends in eventsListed, syncTokenExpired or
    // requestFailed.
    void listEvents(const QString& calendarId, const QString& syncToken, const QDateTime& timeMin,
        const QDateTime& timeMax);
    // The writes end in eventWritten (or eventDeleted) or eventWriteFailed
    // for `localId`, which is only handed back.
    void insertEvent(const QString& localId, const QString& calendarId, const QJsonObject& body);
    // events.patch: only the members in `body` change; sent only when `etag`
    // still matches, when there is one.
    void updateEvent(const QString& localId, const QString& calendarId, const QString& eventId,
        const QJsonObject& body, const QString& etag);
    void deleteEvent(const QString& localId, const QString& calendarId, const QString& eventId,
        const QString& etag);
    // Reads the event and sends its guest list back with the user's answer.
    void respondToEvent(const QString& localId, const QString& calendarId, const QString& eventId,
        const QString& selfEmail, const QString& responseStatus);
    // End in eventFetched or eventWriteFailed: the event as Google has it, and
    // the instance of a series that stands for the occurrence at
    // `originalStart` (404 when the series has none there).
    void getEvent(const QString& localId, const QString& calendarId, const QString& eventId);
    void findInstance(const QString& localId, const QString& calendarId, const QString& seriesId,
        const QString& originalStart);
    // Rate-limited after its one wait: the rest of a push stays for later.
    bool isRateLimited() const { return m_requests->stopped(); }
    // The HTTP status that ended the listing with requestFailed; 0 when no
    // HTTP answer came (a timeout, no network, no token).
    int failedStatus() const { return m_failedStatus; }

Q_SIGNALS:
    void calendarsListed(const QList<Google::DiscoveredCalendar>& calendars);
    void eventsListed(const QString& calendarId, const Google::CalendarClient::EventListPage& page);
    void syncTokenExpired(const QString& calendarId);
    void requestFailed(const QString& reason);
    // The written event's id and etag, and the whole resource Google answered with.
    void eventWritten(const QString& localId, const QString& providerEventId, const QString& etag,
        const QJsonObject& resource);
    void eventDeleted(const QString& localId);
    // `statusCode` is 0 when no HTTP answer came.
    void eventWriteFailed(const QString& localId, const QString& reason, int statusCode);
    void eventFetched(const QString& localId, const QJsonObject& resource);

private:
    using Listing = std::shared_ptr<QList<DiscoveredCalendar>>;
    using Items = std::shared_ptr<QList<QJsonObject>>;

    void requestCalendarPage(const QString& pageToken, const Listing& listing);
    void requestEventPage(const QString& calendarId, const QString& syncToken,
        const QDateTime& timeMin, const QDateTime& timeMax, const QString& pageToken,
        const Items& accumulator);
    void write(const QString& localId, const ProviderHttp::Request& request, const QString& what);
    void sendAnswer(const QString& localId, const QString& calendarId, const QString& eventId,
        const QString& selfEmail, const QString& responseStatus, const QJsonObject& event);
    QString failureText(const QString& rejected, const ProviderHttp::Reply& reply) const;

    ProviderRequestQueue* m_requests;
    int m_failedStatus = 0;
};

} // namespace Google

Q_DECLARE_METATYPE(Google::DiscoveredCalendar)
Q_DECLARE_METATYPE(Google::CalendarClient::EventListPage)
