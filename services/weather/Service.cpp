/*
 * Keeps one daily forecast in memory for the configured place and renews it on demand. forDate
 * answers from the cache and starts a refresh when it is stale; the reply lands in onReply, which
 * fills the cache or notes the failure. Three pieces of state hold this together: m_inFlight
 * allows one request at a time, m_failedAt delays the next try after a failure, and m_generation
 * marks replies that belong to settings from before clearCache.
 */
#include "services/weather/Service.h"

#include "model/Clock.h"
#include "platform/StateHub.h"
#include "services/Endpoints.h"
#include "storage/PreferencesRepository.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace {

constexpr int kCacheMinutes = 60;
constexpr int kForecastDays = 14;
constexpr int kLoggedBodyBytes = 200;

const QString kEnabledKey = QStringLiteral("weather/enabled");
const QString kLatitudeKey = QStringLiteral("weather/location_lat");
const QString kLongitudeKey = QStringLiteral("weather/location_lng");

// Element i of the array as a number; 0 past its end, for null or any non-number.
double numberAt(const QJsonArray& values, qsizetype i)
{
    // The value arrays are read by the index of the dates and may be shorter than them.
    return i < values.size() ? values.at(i).toDouble(0) : 0;
}

} // namespace

namespace Weather {

Service::Service(StateHub* state, QObject* parent)
    : QObject(parent), m_state(state), m_network(new QNetworkAccessManager(this))
{ }

bool Service::weatherEnabled() const
{
    PreferencesRepository* preferences = m_state ? m_state->preferences() : nullptr;
    return preferences && preferences->getBool(kEnabledKey, false);
}

bool Service::isConfigured() const
{
    // weatherEnabled() is true only if both the hub and its preferences exist, so it has to come
    // first. Only the latitude is looked for; a missing longitude is read as 0.
    return weatherEnabled() && m_state->preferences()->get(kLatitudeKey).has_value();
}

double Service::locationLat() const
{
    PreferencesRepository* preferences = m_state ? m_state->preferences() : nullptr;
    return preferences ? preferences->get(kLatitudeKey, QString()).toDouble() : 0;
}

double Service::locationLng() const
{
    PreferencesRepository* preferences = m_state ? m_state->preferences() : nullptr;
    return preferences ? preferences->get(kLongitudeKey, QString()).toDouble() : 0;
}

void Service::setTimeout(int milliseconds)
{
    // Qt treats a transfer timeout of 0 as none, and then a silent server would leave m_inFlight
    // set for good.
    m_timeoutMs = qMax(1, milliseconds);
}

bool Service::isStale() const
{
    // An invalid time means that nothing was fetched since the start or the last clearCache. At
    // exactly 3600 seconds the cache still counts as fresh, at 3601 it is stale.
    return !m_fetchedAt.isValid() || m_fetchedAt.secsTo(Clock::now()) > kCacheMinutes * 60;
}

bool Service::isWaitingAfterFailure() const
{
    return m_failedAt.isValid() && m_failedAt.secsTo(Clock::now()) < kRetryDelaySeconds;
}

std::optional<DayWeather> Service::forDate(const QDate& date)
{
    if (!isConfigured())
        return std::nullopt;
    // Does not wait: a stale day is still returned while the new forecast is on its way, and a
    // date not in the cache gives nothing until forecastRefreshed tells the caller to ask again.
    if (isStale() && !m_inFlight)
        refresh();
    for (const DayWeather& day : std::as_const(m_cache)) {
        if (day.date == date)
            return day;
    }
    return std::nullopt;
}

void Service::refresh()
{
    // A forecast request passes all three checks, so repeated calls from forDate cause neither
    // parallel requests nor a quick series of retries against a failing server.
    if (m_inFlight || !isConfigured() || isWaitingAfterFailure())
        return;
    m_inFlight = true;

    QUrl url = Endpoints::weatherForecast();
    QUrlQuery query;
    // Six significant digits, not six decimals: 47.376888 is sent as "47.3769" and -122.419416 as
    // "-122.419".
    query.addQueryItem(QStringLiteral("latitude"), QString::number(locationLat(), 'g', 6));
    query.addQueryItem(QStringLiteral("longitude"), QString::number(locationLng(), 'g', 6));
    query.addQueryItem(QStringLiteral("daily"),
        QStringLiteral("temperature_2m_max,temperature_2m_min,weather_code"));
    query.addQueryItem(QStringLiteral("timezone"), QStringLiteral("auto"));
    query.addQueryItem(QStringLiteral("forecast_days"), QString::number(kForecastDays));
    url.setQuery(query);

    QNetworkRequest request(url);
    // A silent server fails the request instead of holding off every later one.
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply* reply = m_network->get(request);
    // Copied now, so that onReply can compare it with the value at arrival.
    const quint64 generation = m_generation;
    connect(reply, &QNetworkReply::finished, this,
        [this, reply, generation] { onReply(reply, generation); });
}

void Service::clearCache()
{
    // A running request is not aborted and m_inFlight stays set. The raised generation makes
    // onReply discard its result and ask again. Resetting m_failedAt lets new settings be tried
    // without waiting out the delay of an earlier failure.
    m_cache.clear();
    m_fetchedAt = QDateTime();
    m_failedAt = QDateTime();
    ++m_generation;
}

void Service::fail(const QString& reason)
{
    // Set before the signal: m_inFlight is already false, so a slot that calls forDate would
    // otherwise start the next request at once.
    m_failedAt = Clock::now();
    Q_EMIT forecastFailed(reason);
}

void Service::onReply(QNetworkReply* reply, quint64 generation)
{
    // Must come before the refresh() below, which returns without sending while the flag is set.
    m_inFlight = false;
    const QByteArray body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool timedOut = reply->error() == QNetworkReply::OperationCanceledError
        || reply->error() == QNetworkReply::TimeoutError;
    reply->deleteLater();

    // Checked before the status, so that a failure of an outdated request neither delays the next
    // one nor is reported. If weather was switched off meanwhile, refresh() sends nothing.
    if (generation != m_generation) {
        // Sent for the settings before clearCache: ask again for the current ones.
        qInfo().noquote() << "[Weather] dropped a forecast requested before the settings changed";
        refresh();
        return;
    }
    if (status == 0 && timedOut) {
        // Rounded up, so 1500 ms is reported as 2 seconds.
        const int seconds = (m_timeoutMs + 999) / 1000;
        qWarning().noquote() << "[Weather] open-meteo did not answer within" << seconds << "s";
        fail(tr("Open-Meteo did not answer within %n second(s).", nullptr, seconds));
        return;
    }
    if (status < 200 || status > 299) {
        // The body is cut to 200 bytes to keep a long error page from flooding the log.
        qWarning().noquote() << "[Weather] open-meteo returned HTTP" << status
                             << '"' + QString::fromUtf8(body.left(kLoggedBodyBytes)) + '"';
        fail(tr("Open-Meteo returned HTTP %1").arg(status));
        return;
    }

    const QJsonObject daily = QJsonDocument::fromJson(body).object().value("daily").toObject();
    const QJsonArray times = daily.value("time").toArray();
    const QJsonArray maxima = daily.value("temperature_2m_max").toArray();
    const QJsonArray minima = daily.value("temperature_2m_min").toArray();
    const QJsonArray codes = daily.value("weather_code").toArray();
    QList<DayWeather> days;
    QList<QDate> dates;
    // The dates lead and the other arrays follow by the same index. An entry with an unreadable
    // date is skipped without shifting the values of the days after it.
    for (qsizetype i = 0; i < times.size(); ++i) {
        DayWeather day;
        day.date = QDate::fromString(times.at(i).toString(), Qt::ISODate);
        if (!day.date.isValid())
            continue;
        day.tempMaxC = numberAt(maxima, i);
        day.tempMinC = numberAt(minima, i);
        day.weatherCode = i < codes.size() ? codes.at(i).toInt(0) : 0;
        days.append(day);
        dates.append(day.date);
    }
    // The cache and both times are updated before the signal, so a slot that calls forDate finds
    // the new days and starts no further request.
    m_cache = days;
    m_fetchedAt = Clock::now();
    m_failedAt = QDateTime();
    qInfo().noquote() << "[Weather] cached" << m_cache.size() << "day forecast";
    Q_EMIT forecastRefreshed(dates);
}

} // namespace Weather
