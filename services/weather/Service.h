#pragma once

#include <QObject>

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

private:
    StateHub* m_state;
    QNetworkAccessManager* m_network;
};

} // namespace Weather
