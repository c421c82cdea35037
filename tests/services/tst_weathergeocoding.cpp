/*
 * Drives Weather::GeocodingClient against a LocalHttpServer and checks the query it sends, the
 * labels and coordinates it reads back, and the texts it reports on failure. init() builds a new
 * server and client for each test and hands over the server's address through
 * WEATHER_GEOCODING_URL. A test then registers an answer, attaches its signal spies, calls
 * search() and waits for completed or failed.
 */
#include "services/weather/GeocodingClient.h"
#include "support/LocalHttpServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Place search against a local server that answers as the geocoding API does.
namespace {

const QString kPath = QStringLiteral("/v1/search");

// A null string leaves its key out of the object, while an empty one is sent as "". Passing
// QString() or "" therefore makes two different replies.
QJsonObject place(
    const QString& name, const QString& admin1, const QString& country, double lat, double lng)
{
    QJsonObject object { { "id", 2950159 }, { "latitude", lat }, { "longitude", lng },
        { "elevation", 74.0 }, { "timezone", "Europe/Berlin" } };
    if (!name.isNull())
        object.insert("name", name);
    if (!admin1.isNull())
        object.insert("admin1", admin1);
    if (!country.isNull())
        object.insert("country_code", country);
    return object;
}

} // namespace

class TestWeatherGeocoding : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LocalHttpServer> m_server;
    std::unique_ptr<Weather::GeocodingClient> m_client;

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<LocalHttpServer>();
        QVERIFY(m_server->listen());
        qputenv("WEATHER_GEOCODING_URL", m_server->url(kPath).toString().toUtf8());
        m_client = std::make_unique<Weather::GeocodingClient>(nullptr);
    }
    void cleanup()
    {
        // The client goes before the server it talks to, and the variable is unset because the
        // environment is shared by the whole process.
        m_client.reset();
        m_server.reset();
        qunsetenv("WEATHER_GEOCODING_URL");
    }

    void blankQueryAnswersAtOnce()
    {
        // The spy must be attached before search(): a blank query emits completed inside the call,
        // so waiting for the signal afterwards would miss it.
        QSignalSpy completed(m_client.get(), &Weather::GeocodingClient::completed);
        m_client->search(QStringLiteral("  \t "), 6);
        QCOMPARE(completed.count(), 1);
        QVERIFY(completed.first().first().value<QList<Weather::GeocodingResult>>().isEmpty());
        // Runs the event loop for a while, so that a request sent by mistake would have time to
        // arrive and be counted.
        QTest::qWait(50);
        QVERIFY(m_server->requests().isEmpty());
    }

    // The typed text goes as it is, "+" and "&" included; labels join the parts the reply has.
    void placesInTheServicesOrder()
    {
        const QJsonArray results { place("Berlin", "Land Berlin", "DE", 52.52437, 13.41053),
            place("Berlin", QString(), QString(), 39.9209, -74.9579),
            place(QString(), "Lower Saxony", QString(), 52.1, 9.8),
            place("Bërlin", "", "AL", 40.1, 20.1) };
        m_server->on("GET", kPath,
            LocalHttpServer::Response::json(
                200, { { "results", results }, { "generationtime_ms", 0.5 } }));
        QSignalSpy completed(m_client.get(), &Weather::GeocodingClient::completed);
        m_client->search(QStringLiteral("Berlin+Mitte & Co"), 6);
        QVERIFY(completed.wait(5000));

        const LocalHttpServer::Request request = m_server->requestsTo(kPath).first();
        const QList<QPair<QString, QString>> expected { { "name", "Berlin+Mitte & Co" },
            { "count", "6" }, { "language", "en" }, { "format", "json" } };
        // The lists are compared in order. An unescaped "&" would have split the name into two
        // items, so this also checks the escaping.
        QCOMPARE(request.query.queryItems(QUrl::FullyDecoded), expected);

        const auto matches = completed.first().first().value<QList<Weather::GeocodingResult>>();
        QCOMPARE(matches.size(), 4);
        QCOMPARE(matches.at(0).label, "Berlin, Land Berlin, DE");
        QCOMPARE(matches.at(0).latitude, 52.52437);
        QCOMPARE(matches.at(0).longitude, 13.41053);
        QCOMPARE(matches.at(1).label, "Berlin");
        QCOMPARE(matches.at(1).longitude, -74.9579);
        // A missing name still takes its place before the separator, whereas a missing or empty
        // admin1 is skipped, as in "Bërlin, AL" below.
        QCOMPARE(matches.at(2).label, ", Lower Saxony");
        QCOMPARE(matches.at(3).label, "Bërlin, AL");
    }

    void unreadableOrEmptyAnswersFindNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no results key") << QByteArray(R"({"generationtime_ms":0.3})");
        QTest::newRow("not json") << QByteArray("<html>busy</html>");
    }
    void unreadableOrEmptyAnswersFindNothing()
    {
        QFETCH(QByteArray, body);
        m_server->on("GET", kPath, LocalHttpServer::Response::text(200, body));
        QSignalSpy completed(m_client.get(), &Weather::GeocodingClient::completed);
        // Watched to show that a 200 reply without usable results counts as an empty result, not
        // as a failure.
        QSignalSpy failed(m_client.get(), &Weather::GeocodingClient::failed);
        m_client->search(QStringLiteral("Atlantis"), 6);
        QVERIFY(completed.wait(5000));
        QVERIFY(completed.first().first().value<QList<Weather::GeocodingResult>>().isEmpty());
        QCOMPARE(failed.count(), 0);
    }

    void failuresSayWhy_data()
    {
        QTest::addColumn<int>("kind"); // 0: HTTP 400, 1: no answer, 2: connection refused
        QTest::addColumn<QString>("reason");
        QTest::newRow("bad request") << 0 << "Geocoding returned HTTP 400";
        // The timeout set below is 300 ms, yet the text says 1 second: the value is rounded up,
        // where whole division would give 0.
        QTest::newRow("hung server") << 1 << "Geocoding did not answer within 1 second(s).";
        QTest::newRow("refused") << 2 << "Geocoding returned HTTP 0";
    }
    void failuresSayWhy()
    {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        if (kind == 0)
            m_server->on("GET", kPath,
                LocalHttpServer::Response::json(400, { { "error", true }, { "reason", "bad" } }));
        if (kind == 1)
            m_server->on("GET", kPath, LocalHttpServer::Response::noAnswer());
        // init() has already built the client, so this row relies on the address being read at
        // search time.
        if (kind == 2)
            qputenv("WEATHER_GEOCODING_URL",
                QStringLiteral("http://127.0.0.1:%1/v1/search")
                    .arg(LocalHttpServer::unusedPort())
                    .toUtf8());
        // Kept far below the 5000 ms wait, so the hung server row ends through the client's own
        // timeout.
        m_client->setTimeout(300);
        QSignalSpy failed(m_client.get(), &Weather::GeocodingClient::failed);
        m_client->search(QStringLiteral("Berlin"), 6);
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.first().first().toString(), reason);
    }
};

QTEST_GUILESS_MAIN(TestWeatherGeocoding)
#include "tst_weathergeocoding.moc"
