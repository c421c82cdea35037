#pragma once

#include "services/weather/GeocodingResult.h"

#include <QDialog>
#include <QList>

class AppState;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Weather {
class GeocodingClient;
}

// Switches the daily forecast on or off, finds its place by a search and
// picks the unit. Save stores the choice and empties the forecast cache, so
// the views fetch the forecast for the new settings.
class WeatherSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    WeatherSettingsDialog(AppState* appState, QWidget* parent = nullptr);

    // Searches for the city field's text, up to its first comma.
    void doSearch();
    // The client of this dialog's searches.
    Weather::GeocodingClient* geocoding() const { return m_geocoding; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void onAccept();
    void onSearchCompleted(const QList<Weather::GeocodingResult>& matches);
    void onSearchFailed(const QString& reason);
    void restoreSearchButton();
    void addMessageRow(const QString& text);

    AppState* m_state;
    QCheckBox* m_enabled = nullptr;
    QLineEdit* m_city = nullptr;
    QPushButton* m_search = nullptr;
    QListWidget* m_results = nullptr;
    QLabel* m_location = nullptr;
    QComboBox* m_units = nullptr;
    Weather::GeocodingClient* m_geocoding;
};
