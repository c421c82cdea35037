#pragma once

#include "services/weather/GeocodingResult.h"

#include <QList>
#include <QObject>
#include <QString>

class QNetworkAccessManager;

namespace Weather {

// Finds places by name or postal code for the forecast. Every search is
// independent; several may run at once.
class GeocodingClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit GeocodingClient(QObject* parent);

    // At most `count` places. A blank query completes with no places within
    // the call and sends nothing.
    void search(const QString& query, int count);
    // A search fails when nothing arrives for this long.
    void setTimeout(int milliseconds);

Q_SIGNALS:
    // The places of one search in the service's order; none when nothing
    // matched or the answer could not be read.
    void completed(const QList<Weather::GeocodingResult>& matches);
    void failed(const QString& reason);

private:
    QNetworkAccessManager* m_network;
    int m_timeoutMs = kDefaultTimeoutMs;
};

} // namespace Weather
