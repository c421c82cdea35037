#pragma once

#include <QString>
#include <QUrl>

// The web services behind the forecast, the place search and the holiday
// feeds: the build's hosts over https, unless the environment names another
// address (tests point them at a server of their own on 127.0.0.1):
//   WEATHER_FORECAST_URL     the whole forecast URL
//   WEATHER_GEOCODING_URL    the whole place-search URL
//   HOLIDAY_FEED_URL         scheme, host and port in place of https://<feed host>
//   HOLIDAY_CALENDAR_DOMAIN  the domain of the holiday calendar ids
// An override that is not an http or https address with a host (or, for the
// domain, not a host name) is ignored with a warning.
namespace Endpoints {

QUrl weatherForecast();
QUrl weatherGeocoding();
// What precedes the feed path, without a trailing slash: "https://<host>".
QString holidayFeedBase();
QString holidayCalendarDomain();

} // namespace Endpoints
