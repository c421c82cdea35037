/*
 * Drives the weather settings dialog through its widgets and checks three outcomes: what the
 * dialog shows, what the preferences hold afterwards and which requests a local server received.
 * The application state and the server are rebuilt before each test or data row, and the server's
 * addresses reach the weather code through two environment variables. A typical test seeds
 * preferences or swaps a server answer, opens the dialog, searches with searchFor(), waits with
 * answered(), presses OK and reads the stored values back. Seeding has to come before the dialog
 * is built, and the window must be exposed before keys are typed into it.
 */
#include "services/weather/GeocodingClient.h"
#include "services/weather/Service.h"
#include "storage/PreferencesRepository.h"
#include "support/LocalHttpServer.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/ModalAnswers.h"
#include "ui/sources/WeatherSettingsDialog.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>

using namespace FormDriver;

// The weather settings against a local server that answers as the place
// search and the forecast do: what a search sends and lists, and what Save
// stores.
namespace {

// The day agrees with the only entry in forecast() and with the date savesTheCurrentPlace() asks
// for, so change all three together.
const QDateTime kNow(QDate(2024, 6, 3), QTime(8, 0), Qt::UTC);
const QString kSearchPath = QStringLiteral("/v1/search");
const QString kForecastPath = QStringLiteral("/v1/forecast");

// `admin1` and `country` may be empty; the list then shows the name alone, with no trailing
// commas.
QJsonObject place(
    const QString& name, const QString& admin1, const QString& country, double lat, double lng)
{
    return { { "name", name }, { "admin1", admin1 }, { "country_code", country },
        { "latitude", lat }, { "longitude", lng } };
}

// The tests address these places by row, so their order matters: row 0 is the one taken without a
// click, row 1 has more digits than are stored, and row 2 has markup in its name and no region or
// country. The server gives this same list whatever name is searched for, so a search for "Bold"
// also finds its place at row 2.
QJsonObject places()
{
    return { { "results",
        QJsonArray { place("Berlin", "Land Berlin", "DE", 52.52437, 13.41053),
            place("New York", "New York", "US", 40.7142691, -74.0059738),
            place("<b>Bold</b> & Co", "", "", 1.5, 2.5) } } };
}

// The arrays run in parallel: index 0 in each describes the same day, and a further day would need
// an entry in all four.
QJsonObject forecast()
{
    return { { "daily",
        QJsonObject { { "time", QJsonArray { "2024-06-03" } },
            { "temperature_2m_max", QJsonArray { 18.4 } },
            { "temperature_2m_min", QJsonArray { 9.6 } },
            { "weather_code", QJsonArray { 61 } } } } };
}

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as around each plain test, so no
// row sees settings or requests left by another. The slots ending in _data only supply rows.
class TestWeatherSettingsDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DialogFixture> m_fixture;
    std::unique_ptr<LocalHttpServer> m_server;

    AppState* state() const { return m_fixture->state(); }
    PreferencesRepository* preferences() const { return state()->preferences(); }
    // The marker keeps a key that was never written apart from one stored as an empty string,
    // which matters where a test claims that Save left a key alone.
    QString preference(const QString& key) const
    {
        return preferences()->get(key).value_or(QStringLiteral("<absent>"));
    }
    static QLineEdit* city(QDialog* dialog) { return child<QLineEdit>(dialog, "city"); }
    static QPushButton* searchButton(QDialog* dialog)
    {
        return child<QPushButton>(dialog, "search");
    }
    static QListWidget* results(QDialog* dialog) { return child<QListWidget>(dialog, "results"); }
    // A failed or empty search shows its message as a list row too, so this returns either place
    // labels or that one message.
    QStringList rows(QDialog* dialog) const
    {
        QStringList texts;
        for (int i = 0; i < results(dialog)->count(); ++i)
            texts.append(results(dialog)->item(i)->text());
        return texts;
    }
    // Types `text` into the city field and presses Return there, as a user does.
    void searchFor(WeatherSettingsDialog* dialog, const QString& text)
    {
        // Key events need a focused field, and focus arrives asynchronously, hence the wait. If it
        // never comes, the macro records the failure and returns from this helper only.
        city(dialog)->setFocus();
        QTRY_VERIFY(city(dialog)->hasFocus());
        city(dialog)->clear();
        QTest::keyClicks(city(dialog), text);
        QTest::keyClick(city(dialog), Qt::Key_Return);
    }
    // The search button is disabled while a search runs, so its being enabled again marks the
    // answer as handled. Call this after searchFor(); before a search it is true at once. The 5
    // seconds must stay above the 2 second timeout that searchesForTheCity() sets.
    bool answered(WeatherSettingsDialog* dialog)
    {
        return QTest::qWaitFor([dialog] { return searchButton(dialog)->isEnabled(); }, 5000);
    }

private Q_SLOTS:
    // The server has to listen before its addresses are taken, as url() must carry the port in
    // use. The fixture starts before the variables are set, so these tests depend on the addresses
    // being read later than that.
    void init()
    {
        m_fixture = std::make_unique<DialogFixture>();
        QVERIFY(m_fixture->start(kNow));
        m_server = std::make_unique<LocalHttpServer>();
        QVERIFY(m_server->listen());
        m_server->on("GET", kSearchPath, LocalHttpServer::Response::json(200, places()));
        m_server->on("GET", kForecastPath, LocalHttpServer::Response::json(200, forecast()));
        qputenv("WEATHER_GEOCODING_URL", m_server->url(kSearchPath).toString().toUtf8());
        qputenv("WEATHER_FORECAST_URL", m_server->url(kForecastPath).toString().toUtf8());
    }
    // The application state goes first, so that nothing in it outlives the server it talks to. The
    // variables are unset so that no later code finds the address of a server that is gone.
    void cleanup()
    {
        m_fixture.reset();
        m_server.reset();
        qunsetenv("WEATHER_GEOCODING_URL");
        qunsetenv("WEATHER_FORECAST_URL");
    }

    // Null and empty strings mean different things here: null leaves the preference unwritten,
    // while "" stores an empty value. That separates two defaults: with no unit stored the dialog
    // shows "F", but a stored unit it does not know, the empty one included, shows as "C".
    void opensWithTheStoredSettings_data()
    {
        QTest::addColumn<QString>("unit"); // null: no row
        QTest::addColumn<QString>("shownUnit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("location");
        QTest::newRow("nothing stored") << QString() << "F" << QString() << "No location set.";
        QTest::newRow("celsius") << "C"
                                 << "C"
                                 << "Oslo, Oslo, NO"
                                 << "Current location: Oslo, Oslo, NO";
        QTest::newRow("empty unit") << ""
                                    << "C"
                                    << ""
                                    << "No location set.";
        QTest::newRow("unknown unit") << "kelvin"
                                      << "C" << QString() << "No location set.";
    }
    void opensWithTheStoredSettings()
    {
        QFETCH(QString, unit);
        QFETCH(QString, shownUnit);
        QFETCH(QString, name);
        QFETCH(QString, location);
        // Testing isNull() rather than isEmpty() lets the "empty unit" row really store "".
        if (!unit.isNull())
            preferences()->set("weather/unit", unit);
        if (!name.isNull())
            preferences()->set("weather/location_name", name);
        // The name also decides the enabled flag: the Oslo row stores true and expects "1" after
        // Save, the others store false and expect "0".
        preferences()->setBool("weather/enabled", !name.isEmpty());
        WeatherSettingsDialog dialog(state());
        QCOMPARE(dialog.windowTitle(), "Weather");
        QCOMPARE(child<QComboBox>(&dialog, "units")->currentData().toString(), shownUnit);
        QCOMPARE(child<QLabel>(&dialog, "location")->text(), location);
        QCOMPARE(child<QCheckBox>(&dialog, "enabled")->isChecked(), !name.isEmpty());
        // This dialog is never shown, so isVisible() would be false for every child. isHidden() is
        // true only if the list itself was hidden explicitly.
        QVERIFY(results(&dialog)->isHidden());

        // Save writes the unit shown, so an unknown one becomes "C".
        pressOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(preference("weather/unit"), shownUnit);
        QCOMPARE(preference("weather/enabled"), name.isEmpty() ? "0" : "1");
        // No place was picked, so Save must not invent coordinates, even in the row that has a
        // stored name.
        QCOMPARE(preference("weather/location_lat"), "<absent>");
    }

    // Return in the city field searches for the text before its first comma
    // and leaves the dialog open; the button waits for the answer.
    void searchesForTheCity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("plain") << "  Berlin "
                               << "Berlin";
        QTest::newRow("label as listed") << "Berlin, Land Berlin, DE"
                                         << "Berlin";
        QTest::newRow("postal code") << "10115"
                                     << "10115";
        // Cutting at the first comma would leave nothing to search for here, so the whole text is
        // sent instead.
        QTest::newRow("leading comma") << ", Berlin"
                                       << ", Berlin";
    }
    void searchesForTheCity()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        WeatherSettingsDialog dialog(state());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // An answer that never comes keeps the dialog in its searching state long enough to check
        // the button. The shortened timeout then ends the wait, and its 2000 ms appear as "2
        // second(s)" in the message below.
        m_server->on("GET", kSearchPath, LocalHttpServer::Response::noAnswer());
        dialog.geocoding()->setTimeout(2000);
        searchFor(&dialog, typed);
        QVERIFY(dialog.isVisible());
        QCOMPARE(searchButton(&dialog)->text(), "Searching…");
        QVERIFY(!searchButton(&dialog)->isEnabled());
        // The request reaches the server only once the event loop has run, so the count is polled.
        QTRY_COMPARE(m_server->requestsTo(kSearchPath).size(), 1);
        const QUrlQuery query = m_server->requestsTo(kSearchPath).first().query;
        // Spaces and commas may travel percent-encoded; full decoding makes the value comparable
        // with the plain text in the row.
        QCOMPARE(query.queryItemValue("name", QUrl::FullyDecoded), sent);
        QCOMPARE(query.queryItemValue("count"), "6");
        // The hung search times out and says so; the button comes back.
        QVERIFY(answered(&dialog));
        QCOMPARE(searchButton(&dialog)->text(), "Search");
        QCOMPARE(rows(&dialog),
            QStringList { "Search failed: Geocoding did not answer within 2 second(s)." });
    }

    void blankFieldDoesNothing()
    {
        WeatherSettingsDialog dialog(state());
        child<QLineEdit>(&dialog, "city")->setText("   ");
        // Called directly, so neither focus nor a visible window is needed.
        dialog.doSearch();
        QCOMPARE(searchButton(&dialog)->text(), "Search");
        QVERIFY(results(&dialog)->isHidden());
        // A request that must not happen cannot be waited for, so the event loop gets 50 ms in
        // which a wrongly sent one could arrive.
        QTest::qWait(50);
        QVERIFY(m_server->requests().isEmpty());
    }

    // Save without a click takes the first place, which the list made
    // current, with eight significant digits, and empties the forecast.
    void savesTheCurrentPlace()
    {
        // The service needs the feature enabled and a stored place before it fetches anything.
        // Filling its forecast first is what makes the emptying after Save observable.
        preferences()->setBool("weather/enabled", true);
        preferences()->set("weather/location_lat", "10");
        Weather::Service* weather = state()->weather();
        // The spy has to exist before forDate() starts the fetch, or the signal could be missed.
        QSignalSpy refreshed(weather, &Weather::Service::forecastRefreshed);
        weather->forDate(QDate(2024, 6, 3));
        QVERIFY(refreshed.wait(5000));
        QVERIFY(weather->forDate(QDate(2024, 6, 3)));

        WeatherSettingsDialog dialog(state());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        searchFor(&dialog, "Berlin");
        QVERIFY(answered(&dialog));
        QCOMPARE(rows(&dialog),
            (QStringList {
                "Berlin, Land Berlin, DE", "New York, New York, US", "<b>Bold</b> & Co" }));
        QCOMPARE(results(&dialog)->currentRow(), 0);
        // Index 0 is "C". With no unit stored the dialog opens on "F", so finding "C" afterwards
        // proves that the choice was saved.
        child<QComboBox>(&dialog, "units")->setCurrentIndex(0);
        pressOk(&dialog);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(preference("weather/location_lat"), "52.52437");
        QCOMPARE(preference("weather/location_lng"), "13.41053");
        QCOMPARE(preference("weather/location_name"), "Berlin, Land Berlin, DE");
        QCOMPARE(preference("weather/unit"), "C");
        QVERIFY(!weather->forDate(QDate(2024, 6, 3))); // emptied, and asked again
        // One request came from the old latitude 10 and one from the new place. The stored
        // 52.52437 is rounded to 52.5244 in the query.
        QTRY_COMPARE(m_server->requestsTo(kForecastPath).size(), 2);
        QCOMPARE(
            m_server->requestsTo(kForecastPath).last().query.queryItemValue("latitude"), "52.5244");
    }

    // A clicked row is stored; its name stays plain text when shown next time.
    void placeNamesArePlainText()
    {
        {
            // The inner blocks destroy each dialog before the next one opens, so each starts from
            // the stored settings alone.
            WeatherSettingsDialog dialog(state());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            searchFor(&dialog, "New York");
            QVERIFY(answered(&dialog));
            QListWidget* list = results(&dialog);
            // visualItemRect() is in viewport coordinates, and the viewport is the widget that
            // receives a list's mouse events, so the click goes there and not to the list.
            QTest::mouseClick(
                list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
            QCOMPARE(list->currentRow(), 1);
            pressOk(&dialog);
            // Eight significant digits: 40.7142691 is cut to 40.714269, and -74.0059738 rounds up
            // in its last digit to -74.005974.
            QCOMPARE(preference("weather/location_lat"), "40.714269");
            QCOMPARE(preference("weather/location_lng"), "-74.005974");
        }
        {
            WeatherSettingsDialog dialog(state());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            searchFor(&dialog, "Bold");
            QVERIFY(answered(&dialog));
            results(&dialog)->setCurrentRow(2);
            pressOk(&dialog);
        }
        QCOMPARE(preference("weather/location_name"), "<b>Bold</b> & Co");
        WeatherSettingsDialog reopened(state());
        QLabel* location = child<QLabel>(&reopened, "location");
        // text() returns the raw string whether or not the label reads it as markup, so this
        // comparison alone proves nothing about the display. The label is therefore drawn and
        // measured below.
        QCOMPARE(location->text(), "Current location: <b>Bold</b> & Co");
        // Read as markup, the tags would vanish: the ink would end well before the plain text's
        // end.
        location->resize(1000, location->heightForWidth(1000));
        QImage shot(location->size(), QImage::Format_RGB32);
        shot.fill(Qt::white);
        location->render(&shot);
        // Columns are visited from left to right, so the last assignment leaves the rightmost
        // column that has a pixel other than pure white.
        int inkRight = 0;
        for (int x = 0; x < shot.width(); ++x) {
            for (int y = 0; y < shot.height(); ++y) {
                if (shot.pixel(x, y) != qRgb(255, 255, 255))
                    inkRight = x;
            }
        }
        const QFontMetrics metrics = location->fontMetrics();
        // The measured text lacks the final "o", so the ink has to reach into that last letter.
        // This leaves about one letter of tolerance for side bearings.
        QVERIFY(inkRight > metrics.horizontalAdvance("Current location: <b>Bold</b> & C"));
    }

    // A failed or empty search, and Cancel, keep the stored place.
    void keepsThePlaceWithoutAResult_data()
    {
        // A reply without "results" and one that is not JSON both count as no matches; only the
        // HTTP error is reported as a failed search.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("server error")
            << 500 << QByteArray("{}") << "Search failed: Geocoding returned HTTP 500";
        QTest::newRow("no matches")
            << 200 << QByteArray(R"({"generationtime_ms":0.2})") << "No matches found.";
        QTest::newRow("not json") << 200 << QByteArray("<html/>") << "No matches found.";
    }
    void keepsThePlaceWithoutAResult()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        preferences()->set("weather/location_lat", "59.91273");
        preferences()->set("weather/location_lng", "10.74609");
        preferences()->set("weather/location_name", "Oslo, Oslo, NO");
        // This replaces the answer set in init(). The body goes out as raw text under a JSON
        // content type, which allows the malformed row.
        m_server->on(
            "GET", kSearchPath, LocalHttpServer::Response::text(status, body, "application/json"));

        WeatherSettingsDialog dialog(state());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        searchFor(&dialog, "Atlantis");
        QVERIFY(answered(&dialog));
        QCOMPARE(rows(&dialog), QStringList { message });
        // The message must not be selectable, or Save could take it for a place.
        QVERIFY(!(results(&dialog)->item(0)->flags() & Qt::ItemIsSelectable));
        // Save still has to write the other settings; only the place stays as it was.
        child<QCheckBox>(&dialog, "enabled")->setChecked(true);
        pressOk(&dialog);
        QCOMPARE(preference("weather/enabled"), "1");
        QCOMPARE(preference("weather/location_lat"), "59.91273");
        QCOMPARE(preference("weather/location_name"), "Oslo, Oslo, NO");

        WeatherSettingsDialog cancelled(state());
        cancelled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cancelled));
        // The second dialog gets real results, so a place is current when Cancel is pressed. The
        // flag is unchecked as well: "1" from the earlier Save must survive along with Oslo.
        m_server->on("GET", kSearchPath, LocalHttpServer::Response::json(200, places()));
        searchFor(&cancelled, "Berlin");
        QVERIFY(answered(&cancelled));
        child<QCheckBox>(&cancelled, "enabled")->setChecked(false);
        cancelled.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(preference("weather/enabled"), "1");
        QCOMPARE(preference("weather/location_name"), "Oslo, Oslo, NO");
    }

    void saveFailureKeepsTheDialogOpen()
    {
        WeatherSettingsDialog dialog(state());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Refused only after the dialog is open, so the failure comes from Save and not from
        // setting up the test.
        QVERIFY(m_fixture->refuse("INSERT", "settings"));
        // The answer is arranged before the press, so that it is ready when the box opens.
        const auto box = ModalAnswers::answerBox(this, QMessageBox::Ok);
        pressOk(&dialog);
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->title, "Database Error");
        QVERIFY(dialog.isVisible());
    }

    void screenshots()
    {
        preferences()->set("weather/location_name", "Oslo, Oslo, NO");
        preferences()->setBool("weather/enabled", true);
        // Three places share one name, so the picture shows how region and country tell them
        // apart.
        m_server->on("GET", kSearchPath,
            LocalHttpServer::Response::json(200,
                { { "results",
                    QJsonArray { place("Berlin", "Land Berlin", "DE", 52.52437, 13.41053),
                        place("Berlin", "New Hampshire", "US", 44.46867, -71.18508),
                        place("Berlin", "Wisconsin", "US", 43.96804, -88.94345) } } }));
        WeatherSettingsDialog dialog(state());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        searchFor(&dialog, "Berlin");
        QVERIFY(answered(&dialog));
        QVERIFY(saveScreenshots(state()->theme(), &dialog, "weather-settings"));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for Q_OBJECT
// to link.
QTEST_MAIN(TestWeatherSettingsDialog)
#include "tst_weathersettingsdialog.moc"
