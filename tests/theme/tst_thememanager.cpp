/*
 * Checks ThemeManager from stored preference to visible result: it reads and writes the "ui/"
 * preferences, listens to the desktop's colour scheme and pushes palette, style sheet, style and
 * font into the running QApplication. Each test gets a new database and, if it needs one, a portal
 * on the test bus that reports a scheme. The order matters: portal and stored preferences are set
 * up first, then startManager() plays the part of a program start. Results are read from
 * QApplication, Theme and the repository, because the application and Theme are shared state that
 * outlives a single manager.
 */
#include "storage/Database.h"
#include "storage/PreferencesRepository.h"
#include "theme/CalendarProxyStyle.h"
#include "theme/DesktopColorScheme.h"
#include "theme/PortalBus.h"
#include "theme/Theme.h"
#include "theme/ThemeManager.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The window background differs between the modes, so these two colours are enough to tell which
// one is in force.
const QColor kLightCanvas("#f6f7f9");
const QColor kDarkCanvas("#14161b");

QColor windowColour()
{
    return QApplication::palette().color(QPalette::Window);
}

} // namespace

class TestThemeManager : public QObject
{
    Q_OBJECT

private:
    PortalBus m_bus;
    QTemporaryDir m_folder;
    // The repository is built on the database's raw pointer, so the database has to be created
    // first and destroyed last.
    std::unique_ptr<Database> m_db;
    std::unique_ptr<PreferencesRepository> m_preferences;
    // Numbers the database files. It is raised before use, giving calendar-1.db, calendar-2.db and
    // so on, so no test or data row opens the file of an earlier one.
    int m_run = 0;

    // Mode and font scale are applied by separate calls, and both are needed for a complete start.
    // The manager gets the repository as a raw pointer. Tests hold the result in a local variable,
    // so it is gone before cleanup() deletes the repository.
    std::unique_ptr<ThemeManager> startManager()
    {
        auto manager
            = std::make_unique<ThemeManager>(m_preferences.get(), new DesktopColorScheme, nullptr);
        manager->applyStoredMode();
        manager->applyStoredFontScale();
        return manager;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The bus is started once for the whole run. Portals come and go on it per test.
        QVERIFY(m_bus.start());
        QVERIFY(m_folder.isValid());
    }

    // Every test starts as a first start: an empty database and the base look.
    void init()
    {
        m_db = std::make_unique<Database>();
        QVERIFY(m_db->open(m_folder.filePath(QStringLiteral("calendar-%1.db").arg(++m_run))));
        // The tables must exist before the repository is used, so migrations run between opening
        // the file and creating it.
        QVERIFY(m_db->runMigrations());
        m_preferences = std::make_unique<PreferencesRepository>(m_db.get(), nullptr);
        // Override and scale live in Theme and would carry over from the previous test. The mode
        // needs no reset, since every test starts a manager that applies one.
        Theme::setAccentOverride(QString());
        Theme::setFontScalePercent(100);
        // Has to follow the reset of the scale: only at 100 percent is FontSizeBody the base of
        // 11.
        QApplication::setFont(QFont(Theme::sansFamily(), Theme::FontSizeBody));
    }

    void cleanup()
    {
        // Without this the next row would still find a portal, and the "no portal" case would
        // depend on the order of the rows.
        m_bus.stopPortal();
        m_preferences.reset();
        m_db.reset();
    }

    void firstStart_data()
    {
        QTest::addColumn<int>("portal"); // -1: no portal on the bus
        QTest::addColumn<QColor>("canvas");
        // The portal's value 1 means dark. 0, 2 and a missing portal all lead to the light look.
        QTest::newRow("no portal") << -1 << kLightCanvas;
        QTest::newRow("no preference") << 0 << kLightCanvas;
        QTest::newRow("desktop is dark") << 1 << kDarkCanvas;
        QTest::newRow("desktop is light") << 2 << kLightCanvas;
    }

    void firstStart()
    {
        QFETCH(int, portal);
        QFETCH(QColor, canvas);
        if (portal >= 0)
            QVERIFY(m_bus.startPortal(uint(portal)));

        const auto manager = startManager();
        QCOMPARE(manager->mode(), QStringLiteral("system"));
        QCOMPARE(Theme::accentOverride(), QString());
        QCOMPARE(manager->currentFontScalePercent(), 100);
        QCOMPARE(windowColour(), canvas);
        QVERIFY(qApp->styleSheet().contains(canvas.name()));
        // "system" is what the manager reports when nothing is stored. Starting up must not write
        // that default into the preferences.
        QVERIFY(!m_preferences->get(QStringLiteral("ui/theme")));
    }

    void paletteAndStyle()
    {
        m_preferences->set(QStringLiteral("ui/theme"), QStringLiteral("dark"));
        const auto manager = startManager();
        const QPalette palette = QApplication::palette();
        QCOMPARE(palette.color(QPalette::Window), kDarkCanvas);
        QCOMPARE(palette.color(QPalette::Base), QColor("#1b1e24"));
        QCOMPARE(palette.color(QPalette::AlternateBase), QColor("#23272f"));
        // Tool tips are inverted: their background is the mode's text colour and their text is its
        // surface colour.
        QCOMPARE(palette.color(QPalette::ToolTipBase), QColor("#e7e9ee"));
        QCOMPARE(palette.color(QPalette::ToolTipText), QColor("#1b1e24"));
        QCOMPARE(palette.color(QPalette::BrightText), QColor("#e74c3c"));
        QCOMPARE(palette.color(QPalette::Highlight), QColor("#6ba1f7"));
        QCOMPARE(palette.color(QPalette::HighlightedText), QColor(Qt::white));
        QCOMPARE(palette.color(QPalette::Mid), QColor("#2c313a"));
        QCOMPARE(palette.color(QPalette::Dark), QColor("#3a404b"));
        // Only the disabled group is dimmed. An inactive window keeps the normal text colour, as
        // the last check shows.
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text), QColor("#5c626d"));
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::WindowText), QColor("#5c626d"));
        QCOMPARE(palette.color(QPalette::Inactive, QPalette::Text), QColor("#e7e9ee"));

        // The style is installed once and survives the style sheet and later applications.
        // Qt wraps it in its style-sheet style, which owns it.
        const auto installed = [] {
            // Answers with the style only when there is exactly one. None, or a second one stacked
            // on the first, gives a null pointer and fails the check.
            const auto styles = QApplication::style()->findChildren<CalendarProxyStyle*>();
            return styles.size() == 1 ? styles.first() : nullptr;
        };
        CalendarProxyStyle* style = installed();
        QVERIFY(style);
        QCOMPARE(QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth), 18);
        // Comparing pointers alone could be misled, since a new style may be allocated at the
        // address of a deleted one. The spy reports the deletion itself.
        QSignalSpy replaced(style, &QObject::destroyed);
        manager->applyMode(QStringLiteral("light"));
        manager->applyMode(QStringLiteral("dark"));
        QCOMPARE(replaced.count(), 0);
        QCOMPARE(installed(), style);
    }

    void storedMode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QColor>("canvas");
        QTest::newRow("dark") << QStringLiteral("dark") << kDarkCanvas;
        QTest::newRow("light") << QStringLiteral("light") << kLightCanvas;
        // Text that is no known mode is still reported by mode() unchanged; only the look falls
        // back to light.
        QTest::newRow("unknown text applies light") << QStringLiteral("sepia") << kLightCanvas;
    }

    void storedMode()
    {
        QFETCH(QString, stored);
        QFETCH(QColor, canvas);
        // The desktop reports dark throughout, so the light results prove that a stored mode other
        // than "system" does not follow it.
        QVERIFY(m_bus.startPortal(1));
        m_preferences->set(QStringLiteral("ui/theme"), stored);
        const auto manager = startManager();
        QCOMPARE(manager->mode(), stored);
        QCOMPARE(windowColour(), canvas);
    }

    void setMode()
    {
        const auto manager = startManager();
        // Both spies are attached after the start, so they count only what setMode() causes.
        QSignalSpy modeChanged(manager.get(), &ThemeManager::modeChanged);
        QSignalSpy stored(m_preferences.get(), &PreferencesRepository::changed);

        manager->setMode(QStringLiteral("dark"));
        QCOMPARE(windowColour(), kDarkCanvas);
        QCOMPARE(modeChanged.count(), 1);
        QCOMPARE(modeChanged.first().first().toString(), QStringLiteral("dark"));
        QCOMPARE(m_preferences->get(QStringLiteral("ui/theme")), QStringLiteral("dark"));

        // The same mode again re-applies the look but neither stores nor signals.
        QApplication::setPalette(QPalette(Qt::green));
        qApp->setStyleSheet(QString());
        manager->setMode(QStringLiteral("dark"));
        // Palette and sheet were both wiped just before, so finding them again proves that the
        // call re-applied them.
        QCOMPARE(windowColour(), kDarkCanvas);
        QVERIFY(!qApp->styleSheet().isEmpty());
        QCOMPARE(modeChanged.count(), 1);
        // The one write comes from the first setMode() call; the repeated call added none.
        QCOMPARE(stored.count(), 1);
    }

    void followsTheDesktopOnlyInSystemMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<uint>("from");
        QTest::addColumn<uint>("to");
        QTest::addColumn<QColor>("before");
        QTest::addColumn<QColor>("after");
        // The values carry a u because the type of each value has to match its column, which is
        // uint.
        QTest::newRow("system, light to dark")
            << "system" << 2u << 1u << kLightCanvas << kDarkCanvas;
        // Ends at 0, no preference, and not at 2: a desktop that stops asking for dark also brings
        // back the light look.
        QTest::newRow("system, dark to light")
            << "system" << 1u << 0u << kDarkCanvas << kLightCanvas;
        QTest::newRow("dark ignores light") << "dark" << 1u << 2u << kDarkCanvas << kDarkCanvas;
        QTest::newRow("light ignores dark") << "light" << 2u << 1u << kLightCanvas << kLightCanvas;
    }

    void followsTheDesktopOnlyInSystemMode()
    {
        QFETCH(QString, mode);
        QFETCH(uint, from);
        QFETCH(uint, to);
        QFETCH(QColor, before);
        QFETCH(QColor, after);
        QVERIFY(m_bus.startPortal(from));
        m_preferences->set(QStringLiteral("ui/theme"), mode);
        const auto manager = startManager();
        QCOMPARE(windowColour(), before);

        QVERIFY(m_bus.setScheme(to));
        // The change travels over the bus and arrives later, so an expected change is polled for.
        // An absence cannot be polled for: the other branch gives a wrong reaction 300 ms to show
        // up before it compares.
        if (before != after) {
            QTRY_COMPARE(windowColour(), after);
            QVERIFY(qApp->styleSheet().contains(after.name()));
        } else {
            QTest::qWait(300);
            QCOMPARE(windowColour(), after);
        }
        // Switching to "system" later picks up the desktop's current scheme.
        manager->setMode(QStringLiteral("system"));
        // Read without waiting, so setMode() must apply the current scheme before it returns. In
        // the "dark ignores light" row the portal now says 2, and the window turns light.
        QCOMPARE(windowColour(), to == 1 ? kDarkCanvas : kLightCanvas);
    }

    void accentOverride()
    {
        const auto manager = startManager();
        QSignalSpy accentChanged(manager.get(), &ThemeManager::accentChanged);

        manager->setAccentOverride(QStringLiteral("#ff8800"));
        QCOMPARE(m_preferences->get(QStringLiteral("ui/accentColor")), QStringLiteral("#ff8800"));
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor("#ff8800"));
        // No portal is running, so the light look applies, with its muted alpha of 38 / 255 =
        // 0.149.
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("rgba(255, 136, 0, 0.149)")));
        // takeFirst() also removes the signal from the spy, so each later check sees the signal of
        // its own step.
        QCOMPARE(accentChanged.takeFirst().first().value<QColor>(), QColor("#ff8800"));

        // Not a colour: stored as given, the palette's accent shows.
        manager->setAccentOverride(QStringLiteral("orangeish"));
        QCOMPARE(m_preferences->get(QStringLiteral("ui/accentColor")), QStringLiteral("orangeish"));
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor("#4285f4"));
        // The signal carries the accent that is actually shown, not the text that was stored.
        QCOMPARE(accentChanged.takeFirst().first().value<QColor>(), QColor("#4285f4"));

        manager->setAccentOverride(QString());
        // A null text removes the preference instead of storing an empty one.
        QVERIFY(!m_preferences->get(QStringLiteral("ui/accentColor")));
        QCOMPARE(accentChanged.takeFirst().first().value<QColor>(), QColor("#4285f4"));

        // A stored override applies at the next start.
        m_preferences->set(QStringLiteral("ui/accentColor"), QStringLiteral("#33b679"));
        // The value was written straight to the repository, past the running manager, so only a
        // new start can bring it into Theme and the palette.
        const auto next = startManager();
        QCOMPARE(Theme::accentOverride(), QStringLiteral("#33b679"));
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor("#33b679"));
    }

    void storedFontScale_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("appFont");
        // A null text stands for a preference that was never written. The application font is the
        // body size, 11 times the scale with the fraction dropped: 16.5 gives 16 at 150 percent,
        // and 20 is raised to 70, where 7.7 gives 7.
        QTest::newRow("absent") << QString() << 100 << 11;
        QTest::newRow("not a number") << QStringLiteral("abc") << 100 << 11;
        QTest::newRow("150") << QStringLiteral("150") << 150 << 16;
        QTest::newRow("above the range") << QStringLiteral("250") << 200 << 22;
        QTest::newRow("below the range") << QStringLiteral("20") << 70 << 7;
    }

    void storedFontScale()
    {
        QFETCH(QString, stored);
        QFETCH(int, percent);
        QFETCH(int, appFont);
        // Tells "absent" from stored text, so that the first row really starts without the
        // preference.
        if (!stored.isNull())
            m_preferences->set(QStringLiteral("ui/fontScale"), stored);
        const auto manager = startManager();
        QCOMPARE(manager->currentFontScalePercent(), percent);
        QCOMPARE(QApplication::font().pointSize(), appFont);
        // Applying the stored scale does not write it back.
        QCOMPARE(m_preferences->get(QStringLiteral("ui/fontScale")),
            stored.isNull() ? std::optional<QString>() : std::optional<QString>(stored));
    }

    void fontScaleRescalesOwnFonts()
    {
        const auto manager = startManager();
        QSignalSpy scaled(manager.get(), &ThemeManager::fontScaleChanged);
        // This label is given its own point size, so it does not simply inherit the application
        // font and the manager has to rescale it itself.
        QLabel heading;
        QFont own = heading.font();
        own.setPointSize(14);
        heading.setFont(own);

        // The second argument decides whether the scale is stored. The label's 14 becomes 14 * 1.5
        // = 21.
        manager->applyFontScalePercent(150, true);
        QCOMPARE(heading.font().pointSize(), 21);
        QCOMPARE(QApplication::font().pointSize(), 16);
        QCOMPARE(Theme::FontSizeBody, 16);
        QCOMPARE(m_preferences->get(QStringLiteral("ui/fontScale")), QStringLiteral("150"));

        manager->applyFontScalePercent(100, false);
        QCOMPARE(heading.font().pointSize(), 14);
        QCOMPARE(QApplication::font().pointSize(), 11);
        // Still 150: the step back to 100 was applied without being stored.
        QCOMPARE(m_preferences->get(QStringLiteral("ui/fontScale")), QStringLiteral("150"));

        // Clamped before it is stored; the same scale again still signals.
        manager->applyFontScalePercent(250, true);
        QCOMPARE(m_preferences->get(QStringLiteral("ui/fontScale")), QStringLiteral("200"));
        manager->applyFontScalePercent(200, false);
        QCOMPARE(heading.font().pointSize(), 28);
        // One signal for each of the four calls, including the last, which left the scale at 200.
        // The signal carries the clamped value, not the 250 asked for.
        QCOMPARE(scaled.count(), 4);
        QCOMPARE(scaled.last().first().toInt(), 200);
    }

    // A heading keeps its size relative to the body, which the style sheet
    // gives the dialog, both ways and through changes of colour mode: the
    // sizes come back exactly at the scale they started at.
    void headingsKeepTheirSizeRelativeToTheBody()
    {
        const auto manager = startManager();
        QDialog dialog;
        auto* heading = new QLabel(QStringLiteral("Calendar Groups"), &dialog);
        QFont big = heading->font();
        big.setBold(true);
        // Starts at 16 against a body of 11. The size is the label's own, while the body label is
        // left without one.
        big.setPointSize(Theme::FontSizeXl);
        heading->setFont(big);
        auto* body = new QLabel(QStringLiteral("Drag a row"), &dialog);
        // Showing the dialog polishes its widgets, and only then do their fonts include what the
        // style sheet sets. The reference sizes are therefore read after it.
        dialog.show();
        const int headingAt100 = heading->font().pointSize();
        const int bodyAt100 = body->font().pointSize();
        QCOMPARE(bodyAt100, 11);
        // Goes up and down in uneven steps so that rounding errors would add up. Rescaling the
        // last cut size would drift: 16 at 85 percent is 13.6, cut to 13, and from there 150
        // percent would give 22.9 instead of 24.
        for (const int percent : { 130, 100, 85, 150, 115, 100 }) {
            manager->applyFontScalePercent(percent, false);
            QCOMPARE(body->font().pointSize(), Theme::FontSizeBody);
            QVERIFY2(heading->font().pointSize() > body->font().pointSize(),
                qPrintable(QString::number(percent)));
            const int size = heading->font().pointSize();
            // A change of mode sets the sheet again and polishes the widgets anew. That must not
            // scale the heading a second time or return it to its unscaled size.
            manager->setMode(QStringLiteral("dark"));
            QCOMPARE(heading->font().pointSize(), size);
            manager->setMode(QStringLiteral("light"));
            QCOMPARE(heading->font().pointSize(), size);
        }
        // Exact equality, not a tolerance: after six changes of scale the last step is 100 again,
        // and nothing may be lost on the way.
        QCOMPARE(heading->font().pointSize(), headingAt100);
        QCOMPARE(body->font().pointSize(), bodyAt100);
    }
};

QTEST_MAIN(TestThemeManager)
#include "tst_thememanager.moc"
