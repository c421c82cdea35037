/*
 * Checks Weather::Service from stored preferences to parsed days: settings go in through a
 * StateHub on a test database, requests go to a LocalHttpServer, and results come back through
 * forDate() and the forecastRefreshed and forecastFailed signals. The age of a forecast is
 * measured on the fixed Clock, which tests move by hand across the one-hour and five-minute
 * limits, while request timeouts and waits run in real time. init() sets the clock, database, hub,
 * server and WEATHER_FORECAST_URL before the service is built, and cleanup() takes them down in
 * reverse.
 */
#include "model/Clock.h"
#include "platform/StateHub.h"
#include "services/weather/Service.h"
#include "storage/PreferencesRepository.h"
#include "storage/StorageFixture.h"
#include "support/LocalHttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The forecast service against a local server that answers as the forecast
// API does: when it asks, what it sends, how it reads the answer, and how it
// stays quiet after a failure.
namespace {

// The tests give clock times as offsets from this moment, which lies on the first day of the
// forecast() data.
const QDateTime kNow(QDate(2024, 6, 3), QTime(8, 0), Qt::UTC);
const QString kPath = QStringLiteral("/v1/forecast");

// Sets just the two StateHub members these tests need, the database and the preferences. The
// database is borrowed from the StorageFixture, so the fixture has to outlive the hub.
class PreferencesHub : public StateHub
{
public:
    explicit PreferencesHub(Database* database)
    {
        m_database = database;
        m_preferences = new PreferencesRepository(database, this);
    }
};

// A "daily" block of the API's shape for `days` days from 3 June 2024.
QJsonObject forecast(int days, int firstCode = 61)
{
    QJsonArray time, maxima, minima, codes;
    // Each day gets its own values, so that a read at the wrong index shows. With the default
    // code, i = 1 gives 2024-06-04, 19.4, 10.6 and 62.
    for (int i = 0; i < days; ++i) {
        time.append(QDate(2024, 6, 3).addDays(i).toString(Qt::ISODate));
        maxima.append(18.4 + i);
        minima.append(9.6 + i);
        codes.append(firstCode + i);
    }
    // The service can do without the keys around "daily": unevenRepliesRead() sends that block
    // alone and still gets its days.
    return QJsonObject { { "latitude", 52.52 }, { "longitude", 13.42 },
        { "timezone", "Europe/Berlin" },
        { "daily_units", QJsonObject { { "time", "iso8601" }, { "temperature_2m_max", "°C" } } },
        { "daily",
            QJsonObject { { "time", time }, { "temperature_2m_max", maxima },
                { "temperature_2m_min", minima }, { "weather_code", codes } } } };
}

} // namespace

class TestWeatherService : public QObject
{
    Q_OBJECT

private:
    // Declared in order of dependence: the hub uses the store's database and the service uses the
    // hub. Members are destroyed in reverse, so the order also holds if cleanup() has not reset
    // them.
    std::unique_ptr<StorageFixture> m_store;
    std::unique_ptr<PreferencesHub> m_hub;
    std::unique_ptr<LocalHttpServer> m_server;
    std::unique_ptr<Weather::Service> m_service;

    PreferencesRepository* preferences() const { return m_hub->preferences(); }
    // Takes text instead of numbers, so a test can store values such as "" or "north" that do not
    // parse as a coordinate.
    void configure(const QString& latitude = QStringLiteral("52.52437"),
        const QString& longitude = QStringLiteral("13.41053"))
    {
        preferences()->setBool(QStringLiteral("weather/enabled"), true);
        preferences()->set(QStringLiteral("weather/location_lat"), latitude);
        preferences()->set(QStringLiteral("weather/location_lng"), longitude);
    }
    // Asks for a day and waits for the answer to the request that sends.
    bool fetch()
    {
        // Both spies are attached before the request starts. Either signal ends the wait, so true
        // means that an answer or a failure came, not that it succeeded; callers check which one
        // it was. With a fresh forecast nothing is sent, and the wait would run out after 5
        // seconds.
        QSignalSpy refreshed(m_service.get(), &Weather::Service::forecastRefreshed);
        QSignalSpy failed(m_service.get(), &Weather::Service::forecastFailed);
        m_service->forDate(QDate(2024, 6, 3));
        return QTest::qWaitFor([&] { return refreshed.count() + failed.count() > 0; }, 5000);
    }
    // Counts what reached the server on this path, so a refused connection does not add to it.
    qsizetype requestCount() const { return m_server->requestsTo(kPath).size(); }

private Q_SLOTS:
    void init()
    {
        Clock::setFixedNow(kNow);
        m_store = std::make_unique<StorageFixture>();
        QVERIFY(m_store->open());
        m_hub = std::make_unique<PreferencesHub>(&m_store->database);
        m_server = std::make_unique<LocalHttpServer>();
        QVERIFY(m_server->listen());
        // The default answer covers 3 to 16 June. A test that needs another one registers it for
        // the same path, which takes over for later requests.
        m_server->on("GET", kPath, LocalHttpServer::Response::json(200, forecast(14)));
        qputenv("WEATHER_FORECAST_URL", m_server->url(kPath).toString().toUtf8());
        m_service = std::make_unique<Weather::Service>(m_hub.get(), nullptr);
    }
    void cleanup()
    {
        // The service holds a pointer to the hub, and the hub one to the store's database, so
        // users go before what they use.
        m_service.reset();
        m_server.reset();
        m_hub.reset();
        m_store.reset();
        qunsetenv("WEATHER_FORECAST_URL");
        // The fixed time is set through a static call and would otherwise carry over into whatever
        // runs next in this process.
        Clock::setFixedNow(std::nullopt);
    }

    void unconfiguredSendsNothing_data()
    {
        // A text column rather than a bool, because a null string stands for a switch that was
        // never written, which differs from a stored "0".
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<bool>("withLocation");
        QTest::newRow("enabled, no location") << "1" << false;
        QTest::newRow("location, disabled") << "0" << true;
        QTest::newRow("location, switch never set") << QString() << true;
    }
    void unconfiguredSendsNothing()
    {
        QFETCH(QString, enabled);
        QFETCH(bool, withLocation);
        if (!enabled.isNull())
            preferences()->set(QStringLiteral("weather/enabled"), enabled);
        if (withLocation)
            preferences()->set(QStringLiteral("weather/location_lat"), QStringLiteral("52.5"));
        QVERIFY(!m_service->isConfigured());
        QVERIFY(!m_service->forDate(QDate(2024, 6, 3)));
        // An explicit refresh must respect the missing configuration too, not just the request
        // that forDate() would start.
        m_service->refresh();
        QTest::qWait(100);
        QCOMPARE(requestCount(), 0);
    }

    // The query items in their order, coordinates with six significant digits.
    void requestCarriesTheQuery_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("sentLatitude");
        QTest::addColumn<QString>("sentLongitude");
        // Six significant digits count those before the point as well: 52.52437 keeps four
        // decimals, while -122.41942 keeps three.
        QTest::newRow("Berlin and San Francisco") << "52.52437"
                                                  << "-122.41942"
                                                  << "52.5244"
                                                  << "-122.419";
        // What counts is that the preference exists, not that it holds a number; the empty text is
        // then sent as 0.
        QTest::newRow("empty latitude counts as configured") << ""
                                                             << "13.4"
                                                             << "0"
                                                             << "13.4";
        QTest::newRow("not numbers go as 0") << "north"
                                             << "east"
                                             << "0"
                                             << "0";
    }
    void requestCarriesTheQuery()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(QString, sentLatitude);
        QFETCH(QString, sentLongitude);
        configure(latitude, longitude);
        QVERIFY(m_service->isConfigured());
        QVERIFY(fetch());
        QCOMPARE(requestCount(), 1);
        const QList<QPair<QString, QString>> expected { { "latitude", sentLatitude },
            { "longitude", sentLongitude },
            { "daily", "temperature_2m_max,temperature_2m_min,weather_code" },
            { "timezone", "auto" }, { "forecast_days", "14" } };
        QCOMPARE(
            m_server->requestsTo(kPath).first().query.queryItems(QUrl::FullyDecoded), expected);
    }

    void repliesFillTheCache()
    {
        configure();
        QSignalSpy refreshed(m_service.get(), &Weather::Service::forecastRefreshed);
        QVERIFY(fetch());
        QCOMPARE(refreshed.count(), 1);
        const auto dates = refreshed.first().first().value<QList<QDate>>();
        QCOMPARE(dates.size(), 14);
        QCOMPARE(dates.first(), QDate(2024, 6, 3));
        QCOMPARE(dates.last(), QDate(2024, 6, 16));
        // Read from the cache at index 1, so the values are 18.4 + 1, 9.6 + 1 and 61 + 1. The
        // request count at the end shows that this call sent nothing either.
        const std::optional<Weather::DayWeather> day = m_service->forDate(QDate(2024, 6, 4));
        QVERIFY(day);
        QCOMPARE(day->tempMaxC, 19.4);
        QCOMPARE(day->tempMinC, 10.6);
        QCOMPARE(day->weatherCode, 62);
        // A day the forecast does not hold: nothing, and nothing is sent while it is fresh.
        QVERIFY(!m_service->forDate(QDate(2024, 6, 17)));
        QCOMPARE(requestCount(), 1);
    }

    void freshForAnHourToTheSecond()
    {
        configure();
        QVERIFY(fetch());
        // The limit is inclusive: at exactly 3600 seconds the forecast is still fresh, and one
        // second later a call to forDate() starts a new request.
        Clock::setFixedNow(kNow.addSecs(3600));
        QVERIFY(m_service->forDate(QDate(2024, 6, 3)));
        QTest::qWait(50);
        QCOMPARE(requestCount(), 1);
        Clock::setFixedNow(kNow.addSecs(3601));
        // The stale forecast still answers while the new one is on its way.
        QVERIFY(m_service->forDate(QDate(2024, 6, 3)));
        // The request goes out through the event loop, so the count is polled instead of read
        // once.
        QTRY_COMPARE(requestCount(), 2);
    }

    void oneRequestInFlight()
    {
        configure();
        QSignalSpy refreshed(m_service.get(), &Weather::Service::forecastRefreshed);
        // The event loop does not run during these calls, so no answer can arrive between them.
        // The first call starts the request; the other nine and refresh() find it under way and
        // add none.
        for (int i = 0; i < 10; ++i)
            QVERIFY(!m_service->forDate(QDate(2024, 6, 3).addDays(i)));
        m_service->refresh();
        QVERIFY(refreshed.wait(5000));
        // Leaves time for a second request or signal to turn up before the counts are checked.
        QTest::qWait(100);
        QCOMPARE(requestCount(), 1);
        QCOMPARE(refreshed.count(), 1);
    }

    // Arrays shorter than "time", nulls and bad values read as 0; a bad date drops its day only.
    void unevenRepliesRead()
    {
        // The arrays belong together by index, and "time" decides how many days there are: four
        // here, against three maxima and three codes. The bad date at index 1 must not shift later
        // days, so 5 June still reads index 2.
        const QJsonObject daily {
            { "time", QJsonArray { "2024-06-03", "3 June", "2024-06-05", "2024-06-06" } },
            { "temperature_2m_max", QJsonArray { 20.5, 21.5, QJsonValue::Null } },
            { "temperature_2m_min", QJsonArray { 10.5, 11.5, "cold", 13.5 } },
            { "weather_code", QJsonArray { 95, 3, 2.5 } }
        };
        m_server->on("GET", kPath, LocalHttpServer::Response::json(200, { { "daily", daily } }));
        configure();
        QSignalSpy refreshed(m_service.get(), &Weather::Service::forecastRefreshed);
        QVERIFY(fetch());
        // The list is in parentheses because the commas inside its braces would otherwise split
        // the macro's arguments.
        QCOMPARE(refreshed.first().first().value<QList<QDate>>(),
            (QList<QDate> { QDate(2024, 6, 3), QDate(2024, 6, 5), QDate(2024, 6, 6) }));

        const auto first = m_service->forDate(QDate(2024, 6, 3));
        QVERIFY(first);
        QCOMPARE(first->tempMaxC, 20.5);
        QCOMPARE(first->tempMinC, 10.5);
        QCOMPARE(first->weatherCode, 95);
        const auto third = m_service->forDate(QDate(2024, 6, 5)); // index 2: null, text, 2.5
        QVERIFY(third);
        QCOMPARE(third->tempMaxC, 0.0);
        QCOMPARE(third->tempMinC, 0.0);
        // A code of 2.5 is not cut down to 2; a number that is not whole reads as 0, like the text
        // and the null.
        QCOMPARE(third->weatherCode, 0);
        const auto fourth = m_service->forDate(QDate(2024, 6, 6)); // past two arrays' end
        QVERIFY(fourth);
        QCOMPARE(fourth->tempMaxC, 0.0);
        // The minima do have a fourth entry, so this day keeps its 13.5 while the two shorter
        // arrays give 0. Each array is checked for its own length.
        QCOMPARE(fourth->tempMinC, 13.5);
        QCOMPARE(fourth->weatherCode, 0);
    }

    // A 2xx answer that cannot be read empties the forecast for the hour: no weather, no retries.
    void unreadableSuccessEmptiesForAnHour_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("html") << QByteArray("<html><body>Maintenance</body></html>");
        QTest::newRow("json without daily") << QByteArray(R"({"error":false})");
    }
    void unreadableSuccessEmptiesForAnHour()
    {
        QFETCH(QByteArray, body);
        configure();
        QVERIFY(fetch());
        // Makes sure a good forecast is held first, so the empty result further down comes from
        // the unreadable answer.
        QVERIFY(m_service->forDate(QDate(2024, 6, 3)));
        // 4000 seconds is past the one-hour limit, so the next fetch() does send a request.
        Clock::setFixedNow(kNow.addSecs(4000));
        m_server->on("GET", kPath, LocalHttpServer::Response::text(200, body, "text/html"));
        QSignalSpy refreshed(m_service.get(), &Weather::Service::forecastRefreshed);
        QVERIFY(fetch());
        // The unreadable answer is reported as a refresh with no dates, not as a failure, so the
        // hour applies and not the five-minute pause.
        QCOMPARE(refreshed.count(), 1);
        QVERIFY(refreshed.first().first().value<QList<QDate>>().isEmpty());
        QVERIFY(!m_service->forDate(QDate(2024, 6, 3)));
        // Exactly one hour after the empty answer, which is the last second it counts as fresh.
        // The count therefore stays at 2: the good fetch and the unreadable one.
        Clock::setFixedNow(kNow.addSecs(4000 + 3600));
        QVERIFY(!m_service->forDate(QDate(2024, 6, 3)));
        QTest::qWait(50);
        QCOMPARE(requestCount(), 2);
    }

    // After a failure the old forecast stays and nothing is asked for five
    // minutes, however often the views ask; a silent server times out.
    void failureWaitsFiveMinutes_data()
    {
        QTest::addColumn<int>("kind"); // 0: HTTP 500, 1: no answer, 2: connection refused
        QTest::addColumn<QString>("reason");
        QTest::newRow("server error") << 0 << "Open-Meteo returned HTTP 500";
        QTest::newRow("hung server") << 1 << "Open-Meteo did not answer within 1 second(s).";
        QTest::newRow("refused") << 2 << "Open-Meteo returned HTTP 0";
    }
    void failureWaitsFiveMinutes()
    {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        configure();
        QVERIFY(fetch());
        // One second past the hour, so the forecast is stale but still held when the failing
        // request goes out.
        Clock::setFixedNow(kNow.addSecs(3601));

        // Real milliseconds, not Clock time. The hung server row fails after 300 ms, well within
        // the 5 seconds fetch() waits, and its text gives the time rounded up to 1 second.
        m_service->setTimeout(300);
        if (kind == 0)
            m_server->on("GET", kPath, LocalHttpServer::Response::text(500, "upstream down"));
        if (kind == 1)
            m_server->on("GET", kPath, LocalHttpServer::Response::noAnswer());
        if (kind == 2)
            qputenv("WEATHER_FORECAST_URL",
                QStringLiteral("http://127.0.0.1:%1/v1/forecast")
                    .arg(LocalHttpServer::unusedPort())
                    .toUtf8());
        QSignalSpy failed(m_service.get(), &Weather::Service::forecastFailed);
        QVERIFY(fetch());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), reason);
        // A refused request never reaches m_server, so the count differs between the rows and is
        // taken here instead of being written as a fixed number.
        const qsizetype sent = requestCount();

        const QDateTime failedAt = kNow.addSecs(3601);
        // The pause runs from the failure, not from the last good forecast. At 299 seconds it
        // still holds and at 300 it is over, unlike the hour, whose last second still counts as
        // fresh.
        Clock::setFixedNow(failedAt.addSecs(299));
        for (int i = 0; i < 10; ++i)
            QVERIFY(m_service->forDate(QDate(2024, 6, 3))); // the old forecast still shows
        QTest::qWait(100);
        QCOMPARE(requestCount(), sent);
        QCOMPARE(failed.count(), 1);

        // The refused row pointed the variable at an unused port, so the working address has to be
        // put back before the next request.
        qputenv("WEATHER_FORECAST_URL", m_server->url(kPath).toString().toUtf8());
        // Codes now start at 0 instead of 61, so the last check can tell the new forecast from the
        // old one.
        m_server->on("GET", kPath, LocalHttpServer::Response::json(200, forecast(14, 0)));
        Clock::setFixedNow(failedAt.addSecs(300));
        QSignalSpy refreshed(m_service.get(), &Weather::Service::forecastRefreshed);
        QVERIFY(fetch());
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(m_service->forDate(QDate(2024, 6, 3))->weatherCode, 0);
    }

    // clearCache forgets the forecast; an answer still on its way for the
    // settings before it is dropped, and the current place is asked for.
    void clearCacheAsksForTheNewPlace()
    {
        // Answers by place, so the code shows whose forecast was kept: 61 for Berlin, 71 for
        // anywhere else. The latitude is compared in its six-digit form, as the service sends it.
        m_server->on("GET", kPath, [](const LocalHttpServer::Request& request) {
            const bool berlin
                = request.query.queryItemValue("latitude") == QLatin1String("52.5244");
            return LocalHttpServer::Response::json(200, forecast(3, berlin ? 61 : 71));
        });
        configure();
        QVERIFY(fetch());
        QCOMPARE(m_service->forDate(QDate(2024, 6, 3))->weatherCode, 61);
        m_service->clearCache();
        // The clock has not moved, so the old forecast would still be fresh; the new request comes
        // from the cleared cache alone.
        QVERIFY(!m_service->forDate(QDate(2024, 6, 3))); // asks again at once
        QTRY_COMPARE(requestCount(), 2);
        // Calls forDate() again and again until the answer is in. These calls send nothing more,
        // since a request is already in flight.
        QTRY_VERIFY(m_service->forDate(QDate(2024, 6, 3)));

        // The user picks Oslo while Berlin's forecast is on its way.
        Clock::setFixedNow(kNow.addSecs(7200));
        QSignalSpy refreshed(m_service.get(), &Weather::Service::forecastRefreshed);
        // At 7200 seconds the forecast is stale, so this starts the third request, with Berlin's
        // coordinates. The settings change before the event loop can deliver its answer.
        m_service->forDate(QDate(2024, 6, 3));
        configure(QStringLiteral("59.91273"), QStringLiteral("10.74609"));
        m_service->clearCache();
        // No forDate() call comes between clearCache() and this wait, so the service asks for Oslo
        // by itself.
        QVERIFY(refreshed.wait(5000));
        // Two Berlin fetches, the Berlin request that was overtaken, and the one for Oslo. A
        // single refresh signal shows that the overtaken answer was dropped without being
        // announced.
        QCOMPARE(requestCount(), 4);
        QCOMPARE(m_server->requestsTo(kPath).last().query.queryItemValue("latitude"), "59.9127");
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(m_service->forDate(QDate(2024, 6, 3))->weatherCode, 71);
    }
};

QTEST_GUILESS_MAIN(TestWeatherService)
#include "tst_weatherservice.moc"
