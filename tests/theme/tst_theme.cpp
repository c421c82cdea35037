/*
 * Checks the Theme namespace on its own: the colours, accent, font sizes, style sheets, icons and
 * calendar set-up it hands out. Theme keeps mode, accent override, font scale and icon family as
 * process-wide state, so each check sets that state first and then reads the result back, as text
 * in a style sheet, as values or as rendered pixels. init() puts mode, accent and scale back
 * before every test function and data row, which is why tests may change them without tidying up.
 * Most checks are table-driven, with a _data() function feeding rows to the function of the same
 * name.
 */
#include "theme/Theme.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Makes the enum known to the meta-type system, so that it can be a column type in addColumn() and
// QFETCH.
Q_DECLARE_METATYPE(Theme::Mode)

namespace {

// Renders the icon and reads one pixel back, so a test sees what is drawn and not how the icon was
// built. The point counts in pixels of the rendered image.
QColor pixelAt(const QIcon& icon, int size, QPoint point)
{
    return icon.pixmap(size).toImage().pixelColor(point);
}

} // namespace

class TestTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. The icon family
    // is not reset here, so a test that changes it has to restore it.
    void init()
    {
        Theme::setActiveMode(Theme::Mode::Light);
        Theme::setAccentOverride(QString());
        Theme::setFontScalePercent(100);
    }

    // Each row lists text that the finished sheet must contain and text that must not appear in
    // it. The second list catches values left over from another mode or accent.
    void stylesheetTokens_data()
    {
        QTest::addColumn<Theme::Mode>("mode");
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");

        // The alpha 0.149 is 38 / 255, the light mode's muted accent. The absent entries are what
        // remains when a short token is replaced inside a longer one: a colour followed by the
        // tail "Muted" or "Strong".
        QTest::newRow("light")
            << Theme::Mode::Light << QString()
            << QStringList { "selection-background-color: rgba(66, 133, 244, 0.149);",
                   "background-color: #f0f1f4;", "background-color: #f6f7f9;",
                   "border-color: #c9cdd4;", "border-color: #4285f4;", "color: #181b22;",
                   "font-family: \"IBM Plex Sans\";", "font-size: 11pt;", "font-size: 10pt;",
                   "border-radius: 6px;", "padding: 6px 12px;", "padding: 2px 4px;" }
            << QStringList { "#ffffffMuted", "#e3e5eaStrong", "#4285f4Muted" };
        // Dark mode uses a stronger muted accent: 50 / 255 gives 0.196. The light accent and a
        // light surface must be gone altogether.
        QTest::newRow("dark") << Theme::Mode::Dark << QString()
                              << QStringList { "rgba(107, 161, 247, 0.196)",
                                     "background-color: #23272f;", "background-color: #14161b;",
                                     "color: #e7e9ee;", "color: #9aa0ab;", "color: #5c626d;" }
                              << QStringList { "rgba(66, 133, 244", "#f0f1f4" };
        // An override replaces the accent in both its solid and its muted form, and keeps the
        // alpha of the active mode. #ff8800 is 255, 136, 0, hence rgba(255, 136, 0, 0.196).
        QTest::newRow("dark with override")
            << Theme::Mode::Dark << QStringLiteral("#ff8800")
            << QStringList { "rgba(255, 136, 0, 0.196)", "border-color: #ff8800;" }
            << QStringList { "#6ba1f7", "rgba(107, 161, 247" };
        // Text that does not parse as a colour must fall back to the mode's own accent and must
        // not leak into the sheet.
        QTest::newRow("override that is no colour")
            << Theme::Mode::Light << QStringLiteral("not a colour")
            << QStringList { "rgba(66, 133, 244, 0.149)", "border-color: #4285f4;" }
            << QStringList { "not a colour" };
    }

    void stylesheetTokens()
    {
        QFETCH(Theme::Mode, mode);
        QFETCH(QString, accent);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        Theme::setActiveMode(mode);
        Theme::setAccentOverride(accent);

        const QString sheet = Theme::stylesheet();
        QVERIFY(!sheet.isEmpty());
        // Tokens start with '@', so one left in the sheet is a token that was never replaced. The
        // failure message shows 20 characters from the first of them, enough to name it.
        QVERIFY2(!sheet.contains(u'@'), qPrintable(sheet.mid(sheet.indexOf(u'@'), 20)));
        for (const QString& text : std::as_const(present))
            QVERIFY2(sheet.contains(text), qPrintable(text));
        for (const QString& text : std::as_const(absent))
            QVERIFY2(!sheet.contains(text), qPrintable(text));
    }

    void stylesheetFollowsFontScale()
    {
        Theme::setFontScalePercent(150);
        const QString sheet = Theme::stylesheet();
        // Sizes are cut to whole points, not rounded: 11 * 1.5 = 16.5 becomes 16, and 10 * 1.5 is
        // exactly 15.
        QVERIFY(sheet.contains("font-size: 16pt;"));
        QVERIFY(sheet.contains("font-size: 15pt;"));
        QVERIFY(!sheet.contains("font-size: 11pt;"));
    }

    // Qt parses the application sheet when it first polishes a widget and only warns on errors.
    void stylesheetParsesWithoutWarning()
    {
        for (const Theme::Mode mode : { Theme::Mode::Light, Theme::Mode::Dark }) {
            Theme::setActiveMode(mode);
            // Has to be in place before the sheet is set and the widgets are polished, since only
            // messages that arrive after this call can fail the test.
            QTest::failOnWarning(QRegularExpression(
                "style ?sheet|Unknown property", QRegularExpression::CaseInsensitiveOption));
            qApp->setStyleSheet(Theme::stylesheet());

            QMainWindow window;
            window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
            window.statusBar()->showMessage(QStringLiteral("Ready"));
            // The widgets below are created without a parent. Layouts, tab widget and splitter
            // adopt them, and the window on the stack deletes the whole tree at the end of each
            // pass, so the next mode starts with new widgets.
            auto* splitter = new QSplitter;
            auto* page = new QWidget;
            auto* layout = new QVBoxLayout(page);
            auto* muted = new QLabel(QStringLiteral("Muted"));
            // Dynamic properties are set before the window is shown, because property selectors in
            // a style sheet are evaluated when the widget is polished.
            muted->setProperty("muted", true);
            layout->addWidget(muted);
            layout->addWidget(new QPushButton(QStringLiteral("Button")));
            auto* chip = new QToolButton;
            chip->setProperty("horizonChip", true);
            layout->addWidget(chip);
            layout->addWidget(new QLineEdit);
            layout->addWidget(new QComboBox);
            layout->addWidget(new QSpinBox);
            layout->addWidget(new QDateEdit);
            layout->addWidget(new QCheckBox(QStringLiteral("Check")));
            auto* table = new QTableWidget(3, 3);
            layout->addWidget(table);
            layout->addWidget(new QTreeWidget);
            auto* list = new QListWidget;
            list->addItems({ QStringLiteral("One"), QStringLiteral("Two") });
            layout->addWidget(list);
            auto* tabs = new QTabWidget;
            tabs->addTab(new QWidget, QStringLiteral("Tab"));
            layout->addWidget(tabs);
            layout->addWidget(
                new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
            splitter->addWidget(page);
            splitter->addWidget(new QWidget);
            window.setCentralWidget(splitter);
            window.resize(400, 700);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Paints the whole window once, so that problems which only show up while drawing are
            // reported too.
            window.grab();

            // The sheet is in force: the status bar takes the muted surface.
            QCOMPARE(window.statusBar()->grab().toImage().pixelColor(5, 8), Theme::surfaceMuted());
        }
        // The sheet belongs to the application and would otherwise style the widgets of the tests
        // that follow.
        qApp->setStyleSheet(QString());
    }

    void accentOverride_data()
    {
        QTest::addColumn<Theme::Mode>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("accent");
        QTest::addColumn<QColor>("muted");

        // The muted accent is the accent with only its alpha changed: 38 in light mode and 50 in
        // dark mode. #4285f4 therefore becomes (0x42, 0x85, 0xf4, 38).
        QTest::newRow("none, light")
            << Theme::Mode::Light << QString() << QColor("#4285f4") << QColor(0x42, 0x85, 0xf4, 38);
        QTest::newRow("none, dark")
            << Theme::Mode::Dark << QString() << QColor("#6ba1f7") << QColor(0x6b, 0xa1, 0xf7, 50);
        QTest::newRow("#ff8800, dark") << Theme::Mode::Dark << QStringLiteral("#ff8800")
                                       << QColor("#ff8800") << QColor(255, 136, 0, 50);
        QTest::newRow("#ff8800, light") << Theme::Mode::Light << QStringLiteral("#ff8800")
                                        << QColor("#ff8800") << QColor(255, 136, 0, 38);
        // Whatever QColor can parse counts as an override, so names work as well as hex values.
        QTest::newRow("colour name") << Theme::Mode::Light << QStringLiteral("red")
                                     << QColor(255, 0, 0) << QColor(255, 0, 0, 38);
        QTest::newRow("not a colour") << Theme::Mode::Light << QStringLiteral("bluish")
                                      << QColor("#4285f4") << QColor(0x42, 0x85, 0xf4, 38);
    }

    void accentOverride()
    {
        QFETCH(Theme::Mode, mode);
        QFETCH(QString, text);
        QFETCH(QColor, accent);
        QFETCH(QColor, muted);
        Theme::setActiveMode(mode);
        Theme::setAccentOverride(text);
        QCOMPARE(Theme::accent(), accent);
        QCOMPARE(Theme::accentMuted(), muted);
        // The override is kept exactly as it was given, even when it is no colour and accent()
        // shows the mode's own value instead.
        QCOMPARE(Theme::accentOverride(), text);
    }

    void palettesFollowMode()
    {
        // Light mode is in force here because init() set it. The same getters are read again after
        // the switch, so a colour cached from the first mode would fail.
        QCOMPARE(Theme::canvas(), QColor("#f6f7f9"));
        QCOMPARE(Theme::danger(), QColor("#dc3545"));
        Theme::setActiveMode(Theme::Mode::Dark);
        QCOMPARE(Theme::activeMode(), Theme::Mode::Dark);
        QCOMPARE(Theme::canvas(), QColor("#14161b"));
        QCOMPARE(Theme::surface(), QColor("#1b1e24"));
        QCOMPARE(Theme::border(), QColor("#2c313a"));
        QCOMPARE(Theme::borderStrong(), QColor("#3a404b"));
        QCOMPARE(Theme::danger(), QColor("#e74c3c"));
    }

    void fontScale_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QList<int>>("sizes");

        // The sizes are the bases 9, 10, 11, 13, 16 and 22 times the percentage, with the fraction
        // dropped. At 70 they are 6.3, 7, 7.7, 9.1, 11.2 and 15.4, giving 6, 7, 7, 9, 11 and 15.
        // Requests outside 70 to 200 are moved to the nearer limit.
        QTest::newRow("50 clamps to 70") << 50 << 70 << QList<int> { 6, 7, 7, 9, 11, 15 };
        QTest::newRow("70") << 70 << 70 << QList<int> { 6, 7, 7, 9, 11, 15 };
        QTest::newRow("100") << 100 << 100 << QList<int> { 9, 10, 11, 13, 16, 22 };
        QTest::newRow("150") << 150 << 150 << QList<int> { 13, 15, 16, 19, 24, 33 };
        QTest::newRow("200") << 200 << 200 << QList<int> { 18, 20, 22, 26, 32, 44 };
        QTest::newRow("250 clamps to 200") << 250 << 200 << QList<int> { 18, 20, 22, 26, 32, 44 };
    }

    void fontScale()
    {
        QFETCH(int, requested);
        QFETCH(int, stored);
        QFETCH(QList<int>, sizes);
        // Start from another scale so that every size must be recomputed from its base.
        Theme::setFontScalePercent(requested == 150 ? 70 : 150);
        // The 150 row comes here from 70 and the other rows from 150, so this call changes the
        // scale in every row.
        Theme::setFontScalePercent(requested);
        QCOMPARE(Theme::fontScalePercent(), stored);
        // The FontSize names are not constants: setFontScalePercent() rewrites them, so they must
        // be read after the call and not copied beforehand.
        const QList<int> actual { Theme::FontSizeXs, Theme::FontSizeSm, Theme::FontSizeBody,
            Theme::FontSizeLg, Theme::FontSizeXl, Theme::FontSizeXxl };
        QCOMPARE(actual, sizes);
    }

    void calendarDot_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("empty") << QString() << QColor("#9aa0a6");
        // Five hex digits are not a form QColor accepts, so this row gets the same grey as an
        // empty text.
        QTest::newRow("not a colour") << QStringLiteral("#12345") << QColor("#9aa0a6");
        QTest::newRow("hex") << QStringLiteral("#33b679") << QColor("#33b679");
    }

    void calendarDot()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        const QIcon icon = Theme::calendarDotIcon(text);
        QCOMPARE(icon.availableSizes(), QList<QSize> { QSize(14, 14) });
        // (7, 7) is the middle of the 14 x 14 icon and carries the colour. The corner must stay
        // fully transparent, since the dot does not fill its square.
        QCOMPARE(pixelAt(icon, 14, { 7, 7 }), colour);
        QCOMPARE(pixelAt(icon, 14, { 0, 0 }).alpha(), 0);
    }

    // Runs once more with QT_SCALE_FACTOR=2: the pixmap has the device's pixels.
    void glyphIconHasDevicePixels()
    {
        const qreal ratio = qApp->devicePixelRatio();
        if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2"))
            QCOMPARE(ratio, 2.0);
        const QIcon icon = Theme::iconFromGlyph(u'\ue8b5', 16, Qt::red);
        const QPixmap pixmap = icon.pixmap(QSize(16, 16), ratio);
        // A logical 16 x 16 icon holds 16 * ratio pixels per side, so 32 at ratio 2, while its
        // device-independent size stays 16. availableSizes() reports the device pixels.
        QCOMPARE(pixmap.size(), QSize(16, 16) * ratio);
        QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(16, 16));
        QCOMPARE(icon.availableSizes(), QList<QSize> { QSize(16, 16) * ratio });
    }

    // The glyph icon draws late; it must answer as an icon made of its pixmap
    // does, at every size and mode (and, in the second run, at ratio 2).
    void glyphIconAnswersAsItsPixmap_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("requested");
        for (const auto& [name, mode] : { std::pair { "normal", QIcon::Normal },
                 std::pair { "disabled", QIcon::Disabled }, std::pair { "active", QIcon::Active },
                 std::pair { "selected", QIcon::Selected } }) {
            // The glyph is made at 16, so the three requests lie below, at and above its natural
            // size. An icon made of a pixmap shrinks for the first but is not enlarged for the
            // last, and the glyph icon has to do the same.
            for (const int requested : { 8, 16, 40 })
                QTest::addRow("%s %d", name, requested) << int(mode) << requested;
        }
    }

    void glyphIconAnswersAsItsPixmap()
    {
        QFETCH(int, mode);
        QFETCH(int, requested);
        const auto iconMode = QIcon::Mode(mode);
        const qreal ratio = qApp->devicePixelRatio();
        const QIcon glyph = Theme::iconFromGlyph(u'A', 16, Qt::red);
        // The reference is an ordinary pixmap icon made from the glyph's own rendering, so every
        // difference found below comes from how the glyph icon answers and not from the drawing of
        // the letter.
        const QIcon reference(glyph.pixmap(QSize(16, 16), ratio));
        // Guards the comparison itself: if nothing had been drawn, the image would count as all
        // grey and two blank icons would match in every check.
        QVERIFY(!reference.pixmap(16).toImage().allGray());
        const QSize size(requested, requested);

        QCOMPARE(glyph.actualSize(size, iconMode), reference.actualSize(size, iconMode));
        QCOMPARE(glyph.availableSizes(iconMode), reference.availableSizes(iconMode));
        // Asks for both plain and device pixels. At ratio 1 the two passes are the same.
        for (const qreal scale : { 1.0, ratio }) {
            const QPixmap drawn = glyph.pixmap(size, scale, iconMode);
            const QPixmap expected = reference.pixmap(size, scale, iconMode);
            QCOMPARE(drawn.size(), expected.size());
            QCOMPARE(drawn.devicePixelRatio(), expected.devicePixelRatio());
            QCOMPARE(drawn.toImage(), expected.toImage());
        }

        const auto painted = [&](const QIcon& icon) {
            // 48 logical pixels leave room for the largest request: offset 4 plus size 40 ends at
            // 44. The white ground makes differences in alpha show up as differences in colour.
            QImage image(QSize(48, 48) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            icon.paint(&painter, QRect(QPoint(4, 4), size), Qt::AlignCenter, iconMode);
            return image;
        };
        QCOMPARE(painted(glyph), painted(reference));
    }

    void iconFamily()
    {
        QCOMPARE(Theme::iconFamily(), QStringLiteral("Material Icons"));
        // An empty name must not leave the icons without a font: "Material Icons" stays in force.
        Theme::setIconFamily(QString());
        QCOMPARE(Theme::iconFamily(), QStringLiteral("Material Icons"));
        Theme::setIconFamily(QStringLiteral("Material Icons Regular"));
        QCOMPARE(Theme::iconFamily(), QStringLiteral("Material Icons Regular"));
        // Puts the shared family back by hand, because init() does not do so.
        Theme::setIconFamily(QStringLiteral("Material Icons"));
        QCOMPARE(Theme::sansFamily(), QStringLiteral("IBM Plex Sans"));
    }

    void checkableListStylesheet()
    {
        Theme::setActiveMode(Theme::Mode::Dark);
        // Given in capitals on purpose: the sheet is expected to hold the lower-case form, so the
        // text has to pass through a colour and is not pasted in.
        Theme::setAccentOverride(QStringLiteral("#FF8800"));
        const QString sheet = Theme::checkableListStylesheet();
        QVERIFY(sheet.contains("border: 1px solid #3a404b;"));
        QVERIFY(sheet.contains("background: #23272f;"));
        QVERIFY(sheet.contains("background: #ff8800;  border-color: #ff8800;"));
    }

    void calendarLocale()
    {
        QDateEdit popup;
        popup.setCalendarPopup(true);
        // The second call on the same editor, with Monday, shows that an earlier choice is
        // replaced.
        Theme::applyCalendarLocale(&popup, Qt::Sunday);
        QCOMPARE(popup.calendarWidget()->firstDayOfWeek(), Qt::Sunday);
        Theme::applyCalendarLocale(&popup, Qt::Monday);
        QCOMPARE(popup.calendarWidget()->firstDayOfWeek(), Qt::Monday);

        QDateEdit plain;
        Theme::applyCalendarLocale(&plain, Qt::Sunday);
        // Without a calendar popup the editor has no calendar widget. The helper must accept that
        // and must not switch the popup on.
        QVERIFY(!plain.calendarWidget());
        // Passes when the call returns: a null editor is allowed and ignored.
        Theme::applyCalendarLocale(nullptr, Qt::Sunday);
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
