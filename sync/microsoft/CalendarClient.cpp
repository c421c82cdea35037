#include "sync/microsoft/CalendarClient.h"

#include "sync/common/ProviderHttp.h"
#include "sync/common/UrlOrigin.h"
#include "sync/microsoft/AuthService.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace Microsoft {
namespace {

const QString kDefaultColor = QStringLiteral("#0078D4");

QString graphBase()
{
    return AuthService::config().apiBase + QStringLiteral("/v1.0");
}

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

} // namespace

CalendarClient::CalendarClient(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{ }

void CalendarClient::listCalendars()
{
    requestCalendarPage(QUrl(graphBase() + QStringLiteral("/me/calendars")),
        std::make_shared<QList<DiscoveredCalendar>>());
}

void CalendarClient::requestCalendarPage(const QUrl& url, const Listing& listing)
{
    if (m_accessToken.isEmpty()) {
        Q_EMIT requestFailed(tr("No Microsoft access token available."));
        return;
    }
    QNetworkReply* reply
        = ProviderHttp::get(m_network, url, m_accessToken, AuthService::config().requestTimeoutMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, listing] {
        const ProviderHttp::Reply answer = ProviderHttp::take(reply);
        if (!answer.failure.isEmpty()) {
            Q_EMIT requestFailed(
                tr("Microsoft's calendar list could not be read: %1").arg(answer.failure));
            return;
        }
        if (!answer.ok()) {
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
        if (!UrlOrigin::same(next, url)) {
            Q_EMIT requestFailed(tr("Microsoft pointed the rest of the calendar list to another "
                                    "address (%1); it was not followed, so nothing was imported.")
                                     .arg(UrlOrigin::text(next)));
            return;
        }
        requestCalendarPage(next, listing);
    });
}

} // namespace Microsoft
