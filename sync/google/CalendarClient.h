#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

class QNetworkAccessManager;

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
// given. One object per operation; delete it (deferred) after its outcome,
// which deleting it earlier cancels.
class CalendarClient : public QObject
{
    Q_OBJECT

public:
    explicit CalendarClient(QObject* parent = nullptr);

    void setAccessToken(const QString& token) { m_accessToken = token; }

    // Every page of the calendar list; ends in exactly one of the two signals.
    void listCalendars();

Q_SIGNALS:
    void calendarsListed(const QList<Google::DiscoveredCalendar>& calendars);
    void requestFailed(const QString& reason);

private:
    using Listing = std::shared_ptr<QList<DiscoveredCalendar>>;

    void requestCalendarPage(const QString& pageToken, const Listing& listing);

    QNetworkAccessManager* m_network;
    QString m_accessToken;
};

} // namespace Google

Q_DECLARE_METATYPE(Google::DiscoveredCalendar)
