/*
 * Serves fourteen days of made-up weather from a local HTTP server and judges the month grid by
 * counting drawn pixels in its cells. Setup fixes the clock, starts the server and stores the
 * address and preferences before any view is built. The test then grabs the grid again and again
 * until today's cell holds a summary, checks that a single request was made, and holds all 42
 * cells against the rule for which days show one.
 */
#include "model/Clock.h"
#include "services/weather/Service.h"
#include "storage/PreferencesRepository.h"
#include "support/LocalHttpServer.h"
#include "views/MonthGridWidget.h"
#include "views/MonthView.h"
#include "views/ViewFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// The month view with the forecast of a local server that answers as the
// forecast API does: one request for the whole grid, and the summary drawn in
// the cells of the forecast's days inside the month.
namespace {

const QDate kToday(2024, 6, 24); // the grid runs from 27 May to 7 July
const QString kPath = QStringLiteral("/v1/forecast");
constexpr int kForecastDays = 14;

QJsonObject forecast()
{
    // This list needs an entry for each of the kForecastDays days, since at() must not be asked
    // for an index past its end. Highs cycle from 21.4 to 25.4 and lows from 11.6 down to 8.6, so
    // index 5 gets 21.4 and 10.6.
    const QList<int> codes { 0, 2, 3, 45, 51, 61, 63, 71, 80, 95, 1, 0, 61, 3 };
    QJsonArray time, maxima, minima, weather;
    for (int i = 0; i < kForecastDays; ++i) {
        time.append(kToday.addDays(i).toString(Qt::ISODate));
        maxima.append(21.4 + i % 5);
        minima.append(11.6 - i % 4);
        weather.append(codes.at(i));
    }
    return { { "timezone", "Europe/Berlin" },
        { "daily",
            QJsonObject { { "time", time }, { "temperature_2m_max", maxima },
                { "temperature_2m_min", minima }, { "weather_code", weather } } } };
}

// Pixels of the cell's top band, left of the day number, that differ from
// the cell's empty lower part: where the summary is drawn.
int summaryInk(const QImage& image, const QRect& cell)
{
    // The sampled pixel has to be bare cell: if an event were drawn there, the whole band would
    // count as ink. The comparison is exact, so even a faint antialiased edge counts.
    const QRgb background = image.pixel(cell.center().x(), cell.bottom() - 4);
    int ink = 0;
    for (int y = cell.top() + 2; y < cell.top() + 22; ++y) {
        for (int x = cell.left() + 2; x < cell.center().x(); ++x)
            ink += image.pixel(x, y) != background ? 1 : 0;
    }
    return ink;
}

} // namespace

class TestMonthWeather : public QObject
{
    Q_OBJECT

private:
    ViewFixture m_fixture;
    LocalHttpServer m_server;

private Q_SLOTS:
    void initTestCase()
    {
        Clock::setFixedNow(QDateTime(kToday, QTime(9, 0), Qt::LocalTime).toUTC());
        QVERIFY(m_server.listen());
        m_server.on("GET", kPath, LocalHttpServer::Response::json(200, forecast()));
        // Set before the fixture starts, so whatever reads the variable from then on reaches the
        // local server.
        qputenv("WEATHER_FORECAST_URL", m_server.url(kPath).toString().toUtf8());
        QVERIFY(m_fixture.start());
        PreferencesRepository* preferences = m_fixture.state->preferences();
        // 1 June 2024 is a Saturday, so weeks starting on Monday put 27 May in cell 0 and today in
        // cell 28.
        preferences->setInt("ui/weekStartDay", 1);
        preferences->setBool("weather/enabled", true);
        preferences->set("weather/location_lat", "52.52437");
        preferences->set("weather/location_lng", "13.41053");
        preferences->set("weather/unit", "C");
        QVERIFY(m_fixture.addCalendar("work", "#0b8043"));
        QVERIFY(m_fixture.addCalendar("home", "#8e24aa"));
        QVERIFY(m_fixture.addTimed("Standup", "work", localTime(kToday, QTime(9, 30)), 15));
        QVERIFY(m_fixture.addTimed(
            "Design review", "work", localTime(kToday.addDays(2), QTime(14, 0)), 60));
        QVERIFY(
            m_fixture.addTimed("Dentist", "home", localTime(kToday.addDays(-10), QTime(8, 0)), 45));
        QVERIFY(
            m_fixture.addTimed("Football", "home", localTime(kToday.addDays(4), QTime(18, 0)), 90));
        QVERIFY(m_fixture.settle());
    }
    void cleanupTestCase()
    {
        // The variable and the fixed clock belong to the whole process, not to the fixture, so
        // they are undone by hand.
        qunsetenv("WEATHER_FORECAST_URL");
        Clock::setFixedNow(std::nullopt);
    }

    void summariesInTheForecastsCells()
    {
        MonthView view(m_fixture.state.get());
        view.resize(1100, 760);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        MonthGridWidget* grid = view.grid();
        // The forecast arrives while the event loop runs, so each retry grabs a fresh image.
        // Counting requests only afterwards means the answer is already in.
        QTRY_VERIFY(summaryInk(grid->grab().toImage(), grid->cellRect(28)) > 40); // 24 June
        QCOMPARE(m_server.requestsTo(kPath).size(), 1);

        const QImage image = grid->grab().toImage();
        const QDate first = grid->gridStartDate();
        QCOMPARE(first, QDate(2024, 5, 27));
        for (int k = 0; k < 42; ++k) {
            const QDate day = first.addDays(k);
            // Cells 28 to 34, 24 to 30 June, must show a summary. Cells 35 to 41 have a forecast
            // too but lie in July, so they must stay blank, as must 23 June in cell 27.
            const bool forecast = day >= kToday && day < kToday.addDays(kForecastDays);
            const bool shown = forecast && day.month() == 6;
            const int ink = summaryInk(image, grid->cellRect(k));
            if (shown)
                QVERIFY2(ink > 40, qPrintable(day.toString(Qt::ISODate)));
            else
                QVERIFY2(ink == 0, qPrintable(day.toString(Qt::ISODate)));
        }
        QVERIFY(saveScreenshots(m_fixture.state->theme(), &view, "month-weather"));
    }
};

QTEST_MAIN(TestMonthWeather)
#include "tst_monthweather.moc"
