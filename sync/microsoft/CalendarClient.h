#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

namespace ProviderHttp {
struct Reply;
}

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
// access token given. One object per operation (several writes may share
// one); delete it (deferred) after its outcome, which deleting it earlier
// cancels. Every request times out after the configured silence.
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

    void setAccessToken(const QString& token) { m_accessToken = token; }

    // Every page of the calendar list, following "@odata.nextLink"; ends in
    // exactly one of calendarsListed and requestFailed.
    void listCalendars();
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
    // Posts "accept", "decline" or "tentativelyAccept" with the answer sent
    // to the organiser.
    void respondToEvent(const QString& localId, const QString& calendarId, const QString& eventId,
        const QString& action);

Q_SIGNALS:
    void calendarsListed(const QList<Microsoft::DiscoveredCalendar>& calendars);
    void eventsListed(
        const QString& calendarId, const Microsoft::CalendarClient::EventListPage& page);
    void deltaTokenExpired(const QString& calendarId);
    // `statusCode` is 0 when no HTTP answer came.
    void requestFailed(const QString& reason, int statusCode);
    void instancesListed(const QString& localId, const QList<QJsonObject>& instances);
    // `resource` is the event as Graph now holds it (empty for an answer).
    void eventWritten(const QString& localId, const QString& providerEventId, const QString& etag,
        const QJsonObject& resource);
    void eventDeleted(const QString& localId);
    void eventWriteFailed(const QString& localId, const QString& reason, int statusCode);

private:
    using Listing = std::shared_ptr<QList<DiscoveredCalendar>>;
    using Items = std::shared_ptr<QList<QJsonObject>>;

    void requestCalendarPage(const QUrl& url, const Listing& listing);
    void requestEventPage(const QString& calendarId, const QUrl& url, const Items& accumulator);
    void requestInstancePage(const QString& localId, const QUrl& url, const Items& accumulator);
    QNetworkReply* send(const QByteArray& method, const QUrl& url, const QJsonObject* body,
        const QString& etag, bool inUtc);
    // The reason of a refused or unanswered write.
    static QString writeFailure(const char* operation, const ProviderHttp::Reply& answer);

    QNetworkAccessManager* m_network;
    QString m_accessToken;
};

} // namespace Microsoft

Q_DECLARE_METATYPE(Microsoft::DiscoveredCalendar)
Q_DECLARE_METATYPE(Microsoft::CalendarClient::EventListPage)
