#include "sync/google/CalendarClient.h"

#include "sync/common/OAuthFlow.h"
#include "sync/common/ProviderHttp.h"
#include "sync/google/AuthService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace Google {
namespace {

const QString kCalendarListPath = QStringLiteral("/calendar/v3/users/me/calendarList");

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

} // namespace

CalendarClient::CalendarClient(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{ }

void CalendarClient::listCalendars()
{
    requestCalendarPage(QString(), std::make_shared<QList<DiscoveredCalendar>>());
}

void CalendarClient::requestCalendarPage(const QString& pageToken, const Listing& listing)
{
    if (m_accessToken.isEmpty()) {
        Q_EMIT requestFailed(tr("No Google access token available."));
        return;
    }
    QUrl url(AuthService::config().apiBase + kCalendarListPath);
    if (!pageToken.isEmpty())
        url.setQuery(QString::fromLatin1(
                         OAuthFlow::formBody({ { QStringLiteral("pageToken"), pageToken } })),
            QUrl::StrictMode);
    QNetworkReply* reply
        = ProviderHttp::get(m_network, url, m_accessToken, AuthService::config().requestTimeoutMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply, listing] {
        const ProviderHttp::Reply answer = ProviderHttp::take(reply);
        if (!answer.failure.isEmpty()) {
            Q_EMIT requestFailed(
                tr("Google's calendar list could not be read: %1").arg(answer.failure));
            return;
        }
        if (!answer.ok()) {
            Q_EMIT requestFailed(tr("Google rejected calendarList.list (HTTP %1): %2")
                                     .arg(QString::number(answer.status), answer.summary()));
            return;
        }
        const QJsonObject page = answer.json();
        for (const QJsonValue& entry : page.value(QStringLiteral("items")).toArray())
            listing->append(parseCalendarListEntry(entry.toObject()));
        const QString next = page.value(QStringLiteral("nextPageToken")).toString();
        if (!next.isEmpty()) {
            requestCalendarPage(next, listing);
            return;
        }
        Q_EMIT calendarsListed(*listing);
    });
}

} // namespace Google
