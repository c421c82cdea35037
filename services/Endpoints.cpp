/*
 * Works out where the weather and holiday requests go. The three URL functions ask addressFrom for
 * an override from the environment and otherwise build an https URL from the host in the build
 * configuration, while the calendar domain has its own check against a host-name pattern. Nothing
 * is remembered here, so a changed variable counts from the next call on.
 */
#include "services/Endpoints.h"

#include "services/ServicesBuildConfig.h"

#include <QDebug>
#include <QRegularExpression>

#include <optional>

namespace {

const QString kForecastPath = QStringLiteral("/v1/forecast");
const QString kGeocodingPath = QStringLiteral("/v1/search");

QUrl httpsUrl(const char* host, const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromLatin1(host));
    url.setPath(path);
    return url;
}

// The variable's address when it is a plain http(s) URL with a host.
std::optional<QUrl> addressFrom(const char* variable)
{
    const QString text = qEnvironmentVariable(variable);
    // Unset and set to nothing are the same here: both mean no override, without a warning.
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // "localhost:8080" is refused, because "localhost" is read as its scheme and no host is left.
    // A query or fragment is refused because callers add their own query or path to the result.
    if (url.isValid() && !url.host().isEmpty() && !url.hasQuery() && !url.hasFragment()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return url;
    qWarning().noquote() << "[Endpoints] ignoring" << variable
                         << "- not an http(s) address:" << text;
    return std::nullopt;
}

} // namespace

namespace Endpoints {

QUrl weatherForecast()
{
    return addressFrom("WEATHER_FORECAST_URL")
        .value_or(httpsUrl(ServicesBuildConfig::kWeatherForecastHost, kForecastPath));
}

QUrl weatherGeocoding()
{
    return addressFrom("WEATHER_GEOCODING_URL")
        .value_or(httpsUrl(ServicesBuildConfig::kWeatherGeocodingHost, kGeocodingPath));
}

QString holidayFeedBase()
{
    const QUrl base = addressFrom("HOLIDAY_FEED_URL")
                          .value_or(httpsUrl(ServicesBuildConfig::kHolidayFeedHost, QString()));
    QString text = base.toString(QUrl::FullyEncoded);
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

QString holidayCalendarDomain()
{
    static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*$"));
    const QString text = qEnvironmentVariable("HOLIDAY_CALENDAR_DOMAIN");
    if (!text.isEmpty()) {
        if (hostName.match(text).hasMatch())
            return text;
        qWarning().noquote() << "[Endpoints] ignoring HOLIDAY_CALENDAR_DOMAIN - not a host name:"
                             << text;
    }
    return QString::fromLatin1(ServicesBuildConfig::kHolidayCalendarDomain);
}

} // namespace Endpoints
