#pragma once

#include "app/AppState.h"
#include "app/Application.h"
#include "storage/PreferencesRepository.h"
#include "theme/Theme.h"
#include "theme/ThemeManager.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

// A real state hub on a fresh database in a temporary data folder, with the
// embedded fonts loaded as the application loads them. Widget tests drive
// their widgets over it and check what is stored.
class WidgetFixture
{
public:
    QTemporaryDir dir;
    std::unique_ptr<AppState> state;

    // Loads the fonts (once per process) and starts the hub; false when the
    // database cannot be opened.
    bool start()
    {
        static const bool fontsLoaded = [] {
            Application::loadFonts();
            QApplication::setFont(QFont(Theme::sansFamily(), Theme::FontSizeBody));
            return true;
        }();
        Q_UNUSED(fontsLoaded);
        if (!dir.isValid())
            return false;
        qputenv("CALENDAR_DATA_DIR", dir.path().toUtf8());
        state = std::make_unique<AppState>();
        if (!state->initialize())
            return false;
        // A main window built here would greet a first start with its modal
        // welcome; the tests of the welcome remove this.
        state->preferences()->setBool(QStringLiteral("ui/firstLaunchSeen"), true);
        return true;
    }

    ~WidgetFixture()
    {
        state.reset();
        qunsetenv("CALENDAR_DATA_DIR");
    }
};

// Writes `widget` as <name>-light.png and <name>-dark.png into the test
// output folder (CALENDAR_TEST_OUTPUT_DIR, else ./test-output), switching the
// theme for each; returns false when a file could not be written. The theme
// is left in light mode.
inline bool saveScreenshots(ThemeManager* theme, QWidget* widget, const QString& name)
{
    QString folder = qEnvironmentVariable("CALENDAR_TEST_OUTPUT_DIR");
    if (folder.isEmpty())
        folder = QDir::current().filePath(QStringLiteral("test-output"));
    if (!QDir().mkpath(folder))
        return false;
    bool saved = true;
    for (const char* mode : { "dark", "light" }) {
        theme->setMode(QString::fromLatin1(mode));
        widget->update();
        QTest::qWait(20);
        // On the window colour, as a window shows it; grab() leaves a widget
        // without its own background on white.
        QImage shot(widget->size() * widget->devicePixelRatio(), QImage::Format_RGB32);
        shot.setDevicePixelRatio(widget->devicePixelRatio());
        shot.fill(widget->palette().window().color());
        widget->render(&shot);
        saved = shot.save(QStringLiteral("%1/%2-%3.png").arg(folder, name, QLatin1String(mode)))
            && saved;
    }
    return saved;
}
