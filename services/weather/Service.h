#pragma once

#include "services/weather/DayWeather.h"

#include <QDate>
#include <QList>
#include <QObject>

#include <optional>

class QNetworkAccessManager;
class StateHub;

namespace Weather {

// The daily forecast of the place the user picked, for the views' day
// headers. Sends nothing until a view asks for a day's weather.
class Service : public QObject
{
    Q_OBJECT

public:
    Service(StateHub* state, QObject* parent);

    // Weather is switched on ("weather/enabled") and a place is stored
    // ("weather/location_lat").
    bool isConfigured() const;
    // The cached forecast of that day; answers from memory at once, nothing
    // while the service is not configured.
    std::optional<DayWeather> forDate(const QDate& date);

Q_SIGNALS:
    // The cache was replaced; the dates it now holds.
    void forecastRefreshed(const QList<QDate>& dates);

private:
    StateHub* m_state;
    QNetworkAccessManager* m_network;
    QList<DayWeather> m_cache;
};

} // namespace Weather
