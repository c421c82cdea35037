#include "services/weather/Service.h"

#include <QNetworkAccessManager>

namespace Weather {

Service::Service(StateHub* state, QObject* parent)
    : QObject(parent), m_state(state), m_network(new QNetworkAccessManager(this))
{ }

} // namespace Weather
