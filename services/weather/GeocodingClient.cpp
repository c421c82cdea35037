/*
 * Sends a place search to the geocoding service and turns the JSON reply into labelled
 * coordinates. Each call of search() has its own reply object, captured by the handler that ends
 * in either completed or failed. The signals do not name the query, so a caller with several
 * searches running cannot tell their results apart by them.
 */
#include "services/weather/GeocodingClient.h"

#include "services/Endpoints.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QUrl>

namespace {

Weather::GeocodingResult resultFrom(const QJsonObject& place)
{
    // The name always takes the first place, while the other two are skipped when missing or
    // empty: "Bern" without a region but with "CH" becomes "Bern, CH".
    QStringList parts { place.value("name").toString() };
    for (const char* key : { "admin1", "country_code" }) {
        const QString part = place.value(QLatin1String(key)).toString();
        if (!part.isEmpty())
            parts.append(part);
    }
    Weather::GeocodingResult result;
    result.label = parts.join(QLatin1String(", "));
    result.latitude = place.value("latitude").toDouble(0);
    result.longitude = place.value("longitude").toDouble(0);
    return result;
}

} // namespace

namespace Weather {

GeocodingClient::GeocodingClient(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{ }

void GeocodingClient::setTimeout(int milliseconds)
{
    // At least 1, because Qt takes a transfer timeout of 0 as no timeout at all.
    m_timeoutMs = qMax(1, milliseconds);
}

void GeocodingClient::search(const QString& query, int count)
{
    if (query.trimmed().isEmpty()) {
        Q_EMIT completed({});
        return;
    }
    // Encoded by hand: QUrlQuery leaves a typed "+" alone, which servers read as a space.
    QUrl url = Endpoints::weatherGeocoding();
    // With the encoding, "A+B" is sent as "name=A%2BB". An "&" in the query is encoded too, so it
    // cannot start another parameter.
    url.setQuery(QLatin1String("name=") + QString::fromLatin1(QUrl::toPercentEncoding(query))
        + QLatin1String("&count=") + QString::number(count)
        + QLatin1String("&language=en&format=json"));

    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply* reply = m_network->get(request);
    // With this object as the context, the handler no longer runs once the client is destroyed.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        const QByteArray body = reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool timedOut = reply->error() == QNetworkReply::OperationCanceledError
            || reply->error() == QNetworkReply::TimeoutError;
        reply->deleteLater();
        if (status == 0 && timedOut) {
            // Rounded up to whole seconds, so 1500 ms reads as 2 and a short timeout never as 0.
            const int seconds = (m_timeoutMs + 999) / 1000;
            Q_EMIT failed(tr("Geocoding did not answer within %n second(s).", nullptr, seconds));
            return;
        }
        if (status < 200 || status > 299) {
            Q_EMIT failed(tr("Geocoding returned HTTP %1").arg(status));
            return;
        }
        QList<GeocodingResult> matches;
        // Text that is not JSON, or has no "results", yields an empty array here, which is
        // reported as no matches and not as a failure.
        const QJsonArray places = QJsonDocument::fromJson(body).object().value("results").toArray();
        for (const QJsonValue& place : places)
            matches.append(resultFrom(place.toObject()));
        Q_EMIT completed(matches);
    });
}

} // namespace Weather
