#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

class DesktopColorScheme;
class PreferencesRepository;

// Turns the stored appearance preferences (colour mode, accent override, font
// scale) into the application's widget style, palette, style sheet and font.
class ThemeManager : public QObject
{
    Q_OBJECT

public:
    // Takes the desktop's scheme, made early so that its first answer comes
    // while the store opens.
    ThemeManager(
        PreferencesRepository* preferences, DesktopColorScheme* desktopScheme, QObject* parent);

    // "light", "dark" or "system" (following the desktop).
    QString mode() const;
    int currentFontScalePercent() const;

    void applyStoredMode();
    void applyStoredFontScale();
    void setMode(const QString& mode);
    // An empty text removes the override; the text is stored as given.
    void setAccentOverride(const QString& text);
    void applyFontScalePercent(int percent, bool store);
    void applyMode(const QString& mode);

Q_SIGNALS:
    void modeChanged(const QString& mode);
    void accentChanged(const QColor& accent);
    void fontScaleChanged(int percent);

private:
    void onDesktopSchemeChanged();

    PreferencesRepository* m_preferences;
    QString m_mode;
    QFont m_baseFont;
    DesktopColorScheme* m_desktopScheme;
};
