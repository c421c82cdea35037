#pragma once

#include <QDialog>
#include <QString>

class AppState;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class ThemeManager;

// The "Preferences" window: one scrolling page of every user preference.
// Colour mode, font size and accent take effect and are stored as the user
// picks them, and Cancel puts all three back; everything else is written on
// OK. It also shows and starts the cross-device configuration sync.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    SettingsDialog(AppState* appState, ThemeManager* themeManager, QWidget* parent);

private:
    void buildAppearance(QVBoxLayout* page);
    void buildCalendar(QVBoxLayout* page);
    void buildTime(QVBoxLayout* page);
    void buildWeather(QVBoxLayout* page);
    void buildStartup(QVBoxLayout* page);
    void buildTasks(QVBoxLayout* page);
    void buildSync(QVBoxLayout* page);
    void fillCalendarCombos();
    void connectLivePreview();
    void chooseAccent();
    void resetAccent();
    void refreshAccentSwatch();
    void revert();
    void onAccept();

    AppState* m_state;
    ThemeManager* m_theme;
    QString m_chosenAccent;
    QString m_startMode;
    QString m_startAccent;
    int m_startFontScale = 100;

    QComboBox* m_themeCombo = nullptr;
    QToolButton* m_accentSwatch = nullptr;
    QPushButton* m_useDefaultAccent = nullptr;
    QComboBox* m_fontSize = nullptr;
    QComboBox* m_weekStart = nullptr;
    QSpinBox* m_workdayStart = nullptr;
    QSpinBox* m_workdayEnd = nullptr;
    QCheckBox* m_weekNumbers = nullptr;
    QComboBox* m_defaultCalendar = nullptr;
    QComboBox* m_defaultTaskCalendar = nullptr;
    QComboBox* m_timeFormat = nullptr;
    QCheckBox* m_weather = nullptr;
    QCheckBox* m_openAtLogin = nullptr;
    QCheckBox* m_closeToTray = nullptr;
    QCheckBox* m_startMinimized = nullptr;
    QComboBox* m_taskDrop = nullptr;
    QCheckBox* m_syncFilters = nullptr;
    QCheckBox* m_syncViews = nullptr;
    QCheckBox* m_syncTemplates = nullptr;
    QCheckBox* m_syncSettings = nullptr;
    QCheckBox* m_syncAccounts = nullptr;
    QPushButton* m_syncNow = nullptr;
    QLabel* m_syncStatus = nullptr;
};
