#pragma once

#include "services/weather/DayWeather.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class StateHub;

namespace Weather {

// The daily forecast of the place the user picked, for the views' day
// headers. Kept in memory only; sends nothing until a view asks for a day's
// weather, then at most one request at a time and at most one an hour.
class Service : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 30000;
    // After a failed request no other is sent for this long.
    static constexpr int kRetryDelaySeconds = 300;

    Service(StateHub* state, QObject* parent);

    // Weather is switched on ("weather/enabled") and a place is stored
    // ("weather/location_lat").
    bool isConfigured() const;
    bool weatherEnabled() const;
    // The stored coordinates; 0 when absent or not a number.
    double locationLat() const;
    double locationLng() const;

    // The cached forecast of that day; answers from memory at once, nothing
    // while the service is not configured. A missing or stale forecast is
    // requested, its days arrive with forecastRefreshed.
    std::optional<DayWeather> forDate(const QDate& date);
    // Sends a forecast request unless one is in flight, the service is not
    // configured, or the last request failed less than kRetryDelaySeconds ago.
    void refresh();
    // Forgets the forecast (and a recent failure), so the next forDate asks
    // anew; an answer to a request sent before is dropped, as it may be for
    // the previous place.
    void clearCache();
    // A request fails when nothing arrives for this long.
    void setTimeout(int milliseconds);

Q_SIGNALS:
    // The cache was replaced; the dates it now holds.
    void forecastRefreshed(const QList<QDate>& dates);
    void forecastFailed(const QString& reason);

private:
    bool isStale() const;
    bool isWaitingAfterFailure() const;
    void onReply(QNetworkReply* reply, quint64 generation);
    void fail(const QString& reason);

    StateHub* m_state;
    QNetworkAccessManager* m_network;
    QList<DayWeather> m_cache;
    QDateTime m_fetchedAt;
    QDateTime m_failedAt;
    bool m_inFlight = false;
    // Moves with every clearCache, so an answer meant for older settings is known.
    quint64 m_generation = 0;
    int m_timeoutMs = kDefaultTimeoutMs;
};

} // namespace Weather
