/*
 * A modal form for the weather switch, the unit and the place. It opens with the stored values; a
 * city search goes to the geocoding client, whose completed or failed signal refills the result
 * list. Each match carries its coordinates in its list row, so the list's current row is the only
 * record of a newly chosen place. Preferences are written only in onAccept, so Cancel has nothing
 * to undo.
 */
#include "ui/sources/WeatherSettingsDialog.h"

#include "app/AppState.h"
#include "services/weather/GeocodingClient.h"
#include "services/weather/Service.h"
#include "storage/PreferencesRepository.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 16;
constexpr int kSpacing = 12;
constexpr int kWidth = 480;
constexpr int kHeight = 480;
constexpr int kResultsMinHeight = 120;
constexpr int kSearchCount = 6;
constexpr int kCoordinateDigits = 8;
// Latitude sits in Qt::UserRole itself, so longitude needs a role of its own; onSearchCompleted
// writes both and onAccept reads them back.
constexpr int kLongitudeRole = Qt::UserRole + 1;

const QString kEnabledKey = QStringLiteral("weather/enabled");
const QString kUnitKey = QStringLiteral("weather/unit");
const QString kNameKey = QStringLiteral("weather/location_name");
const QString kLatitudeKey = QStringLiteral("weather/location_lat");
const QString kLongitudeKey = QStringLiteral("weather/location_lng");
const QString kCelsius = QStringLiteral("C");
const QString kFahrenheit = QStringLiteral("F");

void followMutedColour(QLabel* label)
{
    PaletteFollower::attach(label, [label] {
        label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textMuted().name()));
    });
}

} // namespace

WeatherSettingsDialog::WeatherSettingsDialog(AppState* appState, QWidget* parent)
    : QDialog(parent), m_state(appState), m_geocoding(new Weather::GeocodingClient(this))
{
    setWindowTitle(tr("Weather"));
    setModal(true);
    // Has to run before the connections below, because it creates m_search.
    buildLayout();
    resize(kWidth, kHeight);

    connect(m_geocoding, &Weather::GeocodingClient::completed, this,
        &WeatherSettingsDialog::onSearchCompleted);
    connect(m_geocoding, &Weather::GeocodingClient::failed, this,
        &WeatherSettingsDialog::onSearchFailed);
    connect(m_search, &QPushButton::clicked, this, &WeatherSettingsDialog::doSearch);
}

void WeatherSettingsDialog::buildLayout()
{
    PreferencesRepository* preferences = m_state->preferences();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);

    auto* intro = new QLabel(tr("Show weather alongside your calendar. Forecast comes from "
                                "Open-Meteo (free, no signup). Search for a city below to set "
                                "the location."),
        this);
    intro->setWordWrap(true);
    followMutedColour(intro);
    layout->addWidget(intro);

    m_enabled = new QCheckBox(tr("Enable weather"), this);
    m_enabled->setObjectName(QStringLiteral("enabled"));
    m_enabled->setChecked(preferences->getBool(kEnabledKey, false));
    layout->addWidget(m_enabled);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);

    auto* cityRow = new QHBoxLayout;
    m_city = new QLineEdit(this);
    m_city->setObjectName(QStringLiteral("city"));
    m_city->setPlaceholderText(tr("City name or postal code"));
    cityRow->addWidget(m_city, 1);
    m_search = new QPushButton(tr("Search"), this);
    m_search->setObjectName(QStringLiteral("search"));
    // Return elsewhere in the dialog presses Save, never Search.
    m_search->setDefault(false);
    m_search->setAutoDefault(false);
    cityRow->addWidget(m_search);
    auto* cityLabel = new QLabel(tr("&City:"), this);
    cityLabel->setBuddy(m_city);
    form->addRow(cityLabel, cityRow);

    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("results"));
    m_results->setMinimumHeight(kResultsMinHeight);
    // The list stays hidden until a search has an answer, and onAccept takes a hidden list to mean
    // that no new place was chosen.
    m_results->hide();
    form->addRow(QString(), m_results);

    // Place names come from the search service: never read as markup.
    const QString stored = preferences->get(kNameKey, QString());
    m_location = new QLabel(
        stored.isEmpty() ? tr("No location set.") : tr("Current location: %1").arg(stored), this);
    m_location->setObjectName(QStringLiteral("location"));
    m_location->setTextFormat(Qt::PlainText);
    m_location->setWordWrap(true);
    followMutedColour(m_location);
    form->addRow(QString(), m_location);

    m_units = new QComboBox(this);
    m_units->setObjectName(QStringLiteral("units"));
    m_units->addItem(tr("Celsius (°C)"), kCelsius);
    m_units->addItem(tr("Fahrenheit (°F)"), kFahrenheit);
    // With no stored unit this gives Fahrenheit, while any stored value other than "F" selects
    // Celsius. The lookup below therefore always finds one of the two rows.
    const bool fahrenheit = preferences->get(kUnitKey, kFahrenheit) == kFahrenheit;
    m_units->setCurrentIndex(m_units->findData(fahrenheit ? kFahrenheit : kCelsius));
    auto* unitsLabel = new QLabel(tr("&Units:"), this);
    unitsLabel->setBuddy(m_units);
    form->addRow(unitsLabel, m_units);
    layout->addLayout(form);
    layout->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Save"));
    connect(buttons, &QDialogButtonBox::accepted, this, &WeatherSettingsDialog::onAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void WeatherSettingsDialog::doSearch()
{
    QString text = m_city->text().trimmed();
    if (text.isEmpty())
        return;
    // A label as the list shows it ("Berlin, Land Berlin, DE") searches for its name.
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // For "Berlin, Land Berlin, DE" the comma is at 6, so "Berlin" is sent. Without a comma the
    // index is -1, and with a leading comma it is 0; both send the text whole, as cutting at 0
    // would leave nothing to search for.
    if (comma > 0)
        text = text.left(comma).trimmed();
    // The button stays disabled until the client reports back; both result handlers call
    // restoreSearchButton first.
    m_search->setEnabled(false);
    m_search->setText(tr("Searching…"));
    m_geocoding->search(text, kSearchCount);
}

void WeatherSettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // QLineEdit passes Return on to its parent, and QDialog would answer by pressing the default
    // button. Catching it here while the city field has focus starts a search and keeps the dialog
    // open. Key_Enter is the keypad key.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_city->hasFocus()) {
        doSearch();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void WeatherSettingsDialog::restoreSearchButton()
{
    m_search->setText(tr("Search"));
    m_search->setEnabled(true);
}

void WeatherSettingsDialog::addMessageRow(const QString& text)
{
    auto* row = new QListWidgetItem(text, m_results);
    // Leaving out ItemIsSelectable marks the row as a message, and onAccept tests that flag so
    // that "No matches found." is never stored as a place.
    row->setFlags(Qt::ItemIsEnabled);
}

void WeatherSettingsDialog::onSearchCompleted(const QList<Weather::GeocodingResult>& matches)
{
    restoreSearchButton();
    m_results->clear();
    m_results->show();
    if (matches.isEmpty()) {
        addMessageRow(tr("No matches found."));
        return;
    }
    for (const Weather::GeocodingResult& match : matches) {
        auto* row = new QListWidgetItem(match.label, m_results);
        row->setData(Qt::UserRole, match.latitude);
        row->setData(kLongitudeRole, match.longitude);
    }
    // The first match becomes the current row, so Save right after a search stores it even if the
    // user clicks nothing.
    m_results->setCurrentRow(0);
}

void WeatherSettingsDialog::onSearchFailed(const QString& reason)
{
    restoreSearchButton();
    // Earlier matches go as well, so saving after a failed search leaves the stored place as it
    // was.
    m_results->clear();
    addMessageRow(tr("Search failed: %1").arg(reason));
    m_results->show();
}

void WeatherSettingsDialog::onAccept()
{
    PreferencesRepository* preferences = m_state->preferences();
    bool saved = preferences->set(
        kEnabledKey, m_enabled->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The call stands to the left of && so that it runs even when an earlier write failed; with
    // saved first, one failure would skip the remaining writes.
    saved = preferences->set(kUnitKey, m_units->currentData().toString()) && saved;
    const QListWidgetItem* place = m_results->currentItem();
    // All three tests must hold before the place is replaced: a search was answered, a row is
    // current, and that row is a match and not a message. Otherwise only the switch and the unit
    // are written.
    if (!m_results->isHidden() && place && (place->flags() & Qt::ItemIsSelectable)) {
        // Eight significant digits, not decimals: -122.4194155 is stored as "-122.41942".
        // QString::number uses a decimal point whatever the locale.
        saved = preferences->set(kLatitudeKey,
                    QString::number(place->data(Qt::UserRole).toDouble(), 'g', kCoordinateDigits))
            && saved;
        saved = preferences->set(kLongitudeKey,
                    QString::number(place->data(kLongitudeRole).toDouble(), 'g', kCoordinateDigits))
            && saved;
        saved = preferences->set(kNameKey, place->text()) && saved;
    }
    // Done before the failure check because some of the writes may have succeeded even when
    // another did not. The service pointer may be null.
    if (Weather::Service* weather = m_state->weather())
        weather->clearCache();
    if (!saved) {
        QMessageBox::critical(
            this, tr("Database Error"), tr("Could not save the weather settings."));
        // Returning without accept() keeps the dialog and its entries open, so the user can press
        // Save again.
        return;
    }
    accept();
}
