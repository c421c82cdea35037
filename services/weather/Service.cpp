#include "services/weather/Service.h"

#include "platform/StateHub.h"
#include "storage/PreferencesRepository.h"

#include <QNetworkAccessManager>

namespace Weather {

Service::Service(StateHub* state, QObject* parent)
    : QObject(parent), m_state(state), m_network(new QNetworkAccessManager(this))
{ }

bool Service::isConfigured() const
{
    PreferencesRepository* preferences = m_state ? m_state->preferences() : nullptr;
    return preferences && preferences->getBool(QStringLiteral("weather/enabled"), false)
        && preferences->get(QStringLiteral("weather/location_lat")).has_value();
}

std::optional<DayWeather> Service::forDate(const QDate& date)
{
    if (!isConfigured())
        return std::nullopt;
    for (const DayWeather& day : m_cache) {
        if (day.date == date)
            return day;
    }
    return std::nullopt;
}

} // namespace Weather
