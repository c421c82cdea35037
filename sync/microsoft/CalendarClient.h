#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

class QNetworkAccessManager;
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
// access token given. One object per operation; delete it (deferred) after
// its outcome, which deleting it earlier cancels.
class CalendarClient : public QObject
{
    Q_OBJECT

public:
    explicit CalendarClient(QObject* parent = nullptr);

    void setAccessToken(const QString& token) { m_accessToken = token; }

    // Every page of the calendar list, following "@odata.nextLink" within
    // Graph's own origin; ends in exactly one of the two signals.
    void listCalendars();

Q_SIGNALS:
    void calendarsListed(const QList<Microsoft::DiscoveredCalendar>& calendars);
    void requestFailed(const QString& reason);

private:
    using Listing = std::shared_ptr<QList<DiscoveredCalendar>>;

    void requestCalendarPage(const QUrl& url, const Listing& listing);

    QNetworkAccessManager* m_network;
    QString m_accessToken;
};

} // namespace Microsoft

Q_DECLARE_METATYPE(Microsoft::DiscoveredCalendar)
