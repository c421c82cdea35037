/*
 * Sets up fonts, a temporary database and the theme manager once, then checks the embedded fonts,
 * the icon glyphs and a full window in light and dark mode. Gallery builds the window and keeps
 * pointers to the labels that are inspected later; composite() draws the expected picture of a
 * glyph, and difference() compares it with a piece of the screenshot. The tests depend on
 * initTestCase() having registered the fonts and the icon family. The mode must be set before a
 * Gallery is built, because its glyph pixmaps are coloured during construction.
 */
#include "storage/Database.h"
#include "storage/PreferencesRepository.h"
#include "theme/DesktopColorScheme.h"
#include "theme/Theme.h"
#include "theme/ThemeManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// Renders a window of themed widgets in both modes, writes it as a PNG to the
// test output folder (under xvfb-run it is a real X screenshot) and checks that
// the embedded fonts are the ones in use and the icon glyphs are drawn.
namespace {

constexpr int kGlyphSize = 24;
// The order matters: the label at index i shows the glyph at index i, and screenshot() pairs them
// again by that index.
const QList<char16_t> kGlyphs { u'\ue878', u'\ue8df', u'\ue8b5', u'\ue86c', u'\ue8b6', u'\ue627',
    u'\ue145', u'\ue7f4', u'\ue8b8' };

// What the icon font draws for a character it lacks: the fallback box, or nothing.
char16_t missingCharacter()
{
    // Asks the font Qt really matched and returns the first candidate it lacks, or 0 if it has all
    // four, in which case there is no fallback picture to compare with.
    const QRawFont raw = QRawFont::fromFont(QFont(Theme::iconFamily()));
    for (char16_t c : { u'\uf8ff', u'\u0378', u'\ufdd0', u'\u2fff' }) {
        if (!raw.supportsCharacter(QChar(c)))
            return c;
    }
    return 0;
}

// A glyph icon drawn over a background, as a label shows it.
QImage composite(char16_t glyph, const QColor& colour, const QColor& background)
{
    // A format without alpha matches the converted screenshot, so both sides hold plain blended
    // colours.
    QImage image(kGlyphSize, kGlyphSize, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    // The ratio of 1.0 asks for one pixmap pixel per image pixel, whatever the screen's scaling.
    painter.drawPixmap(0, 0,
        Theme::iconFromGlyph(glyph, kGlyphSize, colour).pixmap(QSize(kGlyphSize, kGlyphSize), 1.0));
    return image;
}

// Largest difference of a colour channel, and how many pixels differ by more than 40.
std::pair<int, int> difference(const QImage& a, const QImage& b)
{
    int largest = 0;
    int pixels = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            // A pixel's distance is that of its worst channel. For (10, 10, 10) against (60, 20,
            // 10) it is 50, which raises the largest value to at least 50 and counts as a
            // differing pixel; a distance of exactly 40 would not count.
            const int d = std::max({ std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                std::abs(p.blue() - q.blue()) });
            largest = std::max(largest, d);
            pixels += d > 40 ? 1 : 0;
        }
    }
    return { largest, pixels };
}

// The label has no parent yet; it gets one when the layout it is added to belongs to a widget.
QLabel* textLabel(const QString& text, const QString& sheet = {})
{
    auto* label = new QLabel(text);
    label->setStyleSheet(sheet);
    return label;
}

// The window is a member and owns the widgets through Qt's parent chain, so the raw pointers stay
// valid as long as the Gallery exists.
struct Gallery
{
    QMainWindow window;
    QList<QLabel*> glyphLabels;
    QLabel* sans = nullptr;
    QLabel* italic = nullptr;
    QLabel* mono = nullptr;

    Gallery()
    {
        window.setWindowTitle(QStringLiteral("Theme gallery"));
        auto* file = window.menuBar()->addMenu(QStringLiteral("File"));
        file->addAction(QStringLiteral("New Event"));
        window.menuBar()->addMenu(QStringLiteral("Edit"));
        window.menuBar()->addMenu(QStringLiteral("View"));
        window.statusBar()->showMessage(QStringLiteral("Synced 12 events"));

        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        grid->setSpacing(10);
        // Counts grid rows. Where several widgets share a row, the last one added moves the
        // counter on.
        int row = 0;

        auto* heading = textLabel(QStringLiteral("Week 12 · March 2026"),
            QStringLiteral("font-size: %1pt; font-weight: 600;").arg(Theme::FontSizeXxl));
        grid->addWidget(heading, row++, 0, 1, 4);
        sans = textLabel(QStringLiteral("IBM Plex Sans: Team meeting, 09:30 to 10:45 in Room 4"));
        grid->addWidget(sans, row++, 0, 1, 4);
        italic = textLabel(QStringLiteral("Italic: Recurs every other Tuesday until June"),
            QStringLiteral("font-style: italic;"));
        grid->addWidget(italic, row++, 0, 1, 4);
        // Family and weight come from the label's own sheet, and screenshot() later checks that
        // they lead to the real Medium face.
        mono = textLabel(QStringLiteral("Mono Medium: 2026-03-17T09:30:00Z  UID 4f2a-91"),
            QStringLiteral("font-family: \"IBM Plex Mono\"; font-weight: 500;"));
        grid->addWidget(mono, row++, 0, 1, 4);
        auto* muted = textLabel(QStringLiteral("Muted: 3 events hidden by filters"));
        // Set before the window is shown, so that a style sheet selecting on this property finds
        // it when the widget is first styled.
        muted->setProperty("muted", true);
        grid->addWidget(muted, row++, 0, 1, 4);

        auto* glyphRow = new QHBoxLayout;
        for (int i = 0; i < kGlyphs.size(); ++i) {
            auto* label = new QLabel;
            // Colours alternate, text colour at even and accent at odd positions, so both are
            // tested against the canvas.
            const QColor colour = i % 2 ? Theme::accent() : Theme::textPrimary();
            label->setPixmap(
                Theme::iconFromGlyph(kGlyphs[i], kGlyphSize, colour).pixmap(kGlyphSize));
            // With the size fixed to the glyph's and no margins, the area cut out of the
            // screenshot covers exactly the 24 by 24 pixels that composite() draws.
            label->setFixedSize(kGlyphSize, kGlyphSize);
            label->setContentsMargins(0, 0, 0, 0);
            // Remembers the colour for screenshot(), which must draw the expected glyph in the
            // same one.
            label->setProperty("colour", colour);
            glyphRow->addWidget(label);
            glyphLabels.append(label);
        }
        // The stretch takes the spare width, so the glyphs stay together at the left.
        glyphRow->addStretch();
        grid->addLayout(glyphRow, row++, 0, 1, 4);

        auto* tools = new QHBoxLayout;
        for (const auto& [glyph, text] : { std::pair { u'\ue5cb', "Previous" },
                 std::pair { u'\ue8df', "Today" }, std::pair { u'\ue5cc', "Next" } }) {
            auto* button = new QToolButton;
            button->setIcon(Theme::iconFromGlyph(glyph, 18, Theme::textPrimary()));
            button->setText(QString::fromLatin1(text));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            tools->addWidget(button);
        }
        auto* chip = new QToolButton;
        chip->setText(QStringLiteral("7 days"));
        chip->setProperty("horizonChip", true);
        tools->addWidget(chip);
        auto* checked = new QToolButton;
        checked->setText(QStringLiteral("Week"));
        checked->setCheckable(true);
        checked->setChecked(true);
        tools->addWidget(checked);
        tools->addStretch();
        grid->addLayout(tools, row++, 0, 1, 4);

        auto* save = new QPushButton(QStringLiteral("Save"));
        save->setDefault(true);
        auto* disabledButton = new QPushButton(QStringLiteral("Delete"));
        disabledButton->setEnabled(false);
        // These three share a grid row, and the counter moves on with the last of them.
        grid->addWidget(save, row, 0);
        grid->addWidget(new QPushButton(QStringLiteral("Cancel")), row, 1);
        grid->addWidget(disabledButton, row++, 2);

        auto* on = new QCheckBox(QStringLiteral("All day"));
        on->setChecked(true);
        auto* off = new QCheckBox(QStringLiteral("Busy"));
        auto* disabledOn = new QCheckBox(QStringLiteral("Read only"));
        // Checked and disabled together, a state that a click could not bring about.
        disabledOn->setChecked(true);
        disabledOn->setEnabled(false);
        grid->addWidget(on, row, 0);
        grid->addWidget(off, row, 1);
        grid->addWidget(disabledOn, row++, 2);
        auto* radioOn = new QRadioButton(QStringLiteral("This event"));
        radioOn->setChecked(true);
        // Both radio buttons end up as children of the page, which makes them exclusive: checking
        // one would clear the other.
        grid->addWidget(radioOn, row, 0);
        grid->addWidget(new QRadioButton(QStringLiteral("All events")), row++, 1);

        auto* edit = new QLineEdit(QStringLiteral("Lunch with Dana"));
        auto* combo = new QComboBox;
        combo->addItem(
            Theme::calendarDotIcon(QStringLiteral("#33b679")), QStringLiteral("Personal"));
        combo->addItem(Theme::calendarDotIcon(QStringLiteral("#f4511e")), QStringLiteral("Work"));
        auto* spin = new QSpinBox;
        spin->setValue(15);
        auto* date = new QDateEdit(QDate(2026, 3, 17));
        grid->addWidget(edit, row, 0);
        grid->addWidget(combo, row, 1);
        grid->addWidget(spin, row, 2);
        grid->addWidget(date, row++, 3);

        auto* list = new QListWidget;
        for (const auto& [colour, name] : { std::pair { "#33b679", "Personal" },
                 std::pair { "#f4511e", "Work" }, std::pair { "#8e24aa", "Holidays" } }) {
            // Passing the list as parent also inserts the item, so no separate add call is needed.
            auto* item = new QListWidgetItem(Theme::calendarDotIcon(QString::fromLatin1(colour)),
                QString::fromLatin1(name), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // An item shows a check box once it has a check state; the flag alone draws none.
            // "Holidays" is the one left unchecked, so both looks appear in the picture.
            item->setCheckState(name[0] == 'H' ? Qt::Unchecked : Qt::Checked);
        }
        // Selects "Work", so a selected row with a check box and a colour dot is in the picture
        // too.
        list->setCurrentRow(1);
        grid->addWidget(list, row, 0, 1, 2);

        auto* tabs = new QTabWidget;
        auto* table = new QTableWidget(3, 2);
        table->setHorizontalHeaderLabels({ QStringLiteral("Title"), QStringLiteral("Start") });
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Stand-up")));
        table->setItem(0, 1, new QTableWidgetItem(QStringLiteral("09:00")));
        tabs->addTab(table, QStringLiteral("Agenda"));
        tabs->addTab(new QWidget, QStringLiteral("Tasks"));
        grid->addWidget(tabs, row++, 2, 1, 2);

        // The window takes over the page, and with it the widgets placed in its layout.
        window.setCentralWidget(page);
        window.resize(900, 680);
    }
};

} // namespace

// The set-up objects build on each other: the database file lies in the temporary folder, the
// preferences hold a pointer to the database, and the theme manager holds one to the preferences.
// They are declared in that order, so even without cleanupTestCase() the dependent ones would be
// destroyed first.
class TestGallery : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<PreferencesRepository> m_preferences;
    std::unique_ptr<ThemeManager> m_theme;

private Q_SLOTS:
    void initTestCase()
    {
        // As the application object does at start-up.
        int iconFont = -1;
        // The variable keeps the id of the last font alone, so the icon font must stay at the end
        // of the list. A text font that fails to load shows up later, in the family checks of
        // screenshot().
        for (const char* path : { ":/fonts/IBMPlexSans.ttf", ":/fonts/IBMPlexSans-Italic.ttf",
                 ":/fonts/IBMPlexMono-Medium.ttf", ":/fonts/MaterialIcons-Regular.otf" })
            iconFont = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        QVERIFY(iconFont >= 0);
        // Takes the family name from the loaded font instead of repeating it here; value(0) gives
        // an empty string if there is none.
        Theme::setIconFamily(QFontDatabase::applicationFontFamilies(iconFont).value(0));
        QApplication::setFont(QFont(Theme::sansFamily(), Theme::FontSizeBody));

        QVERIFY(m_folder.isValid());
        m_db = std::make_unique<Database>();
        QVERIFY(m_db->open(m_folder.filePath(QStringLiteral("calendar.db"))));
        // The tables must exist before the preferences are read through the repository.
        QVERIFY(m_db->runMigrations());
        m_preferences = std::make_unique<PreferencesRepository>(m_db.get(), nullptr);
        m_theme
            = std::make_unique<ThemeManager>(m_preferences.get(), new DesktopColorScheme, nullptr);
        m_theme->applyStoredMode();
        m_theme->applyStoredFontScale();
    }

    void cleanupTestCase()
    {
        // Released in reverse order of creation, so that no object outlives the one it points to.
        m_theme.reset();
        m_preferences.reset();
        m_db.reset();
    }

    void embeddedFonts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("styleName");
        // QTest converts these plain literals to QString, the type the columns declare.
        QTest::newRow("sans") << ":/fonts/IBMPlexSans.ttf"
                              << "IBM Plex Sans"
                              << "Regular";
        QTest::newRow("italic") << ":/fonts/IBMPlexSans-Italic.ttf"
                                << "IBM Plex Sans"
                                << "Italic";
        QTest::newRow("mono") << ":/fonts/IBMPlexMono-Medium.ttf"
                              << "IBM Plex Mono"
                              << "Medium";
        QTest::newRow("icons") << ":/fonts/MaterialIcons-Regular.otf"
                               << "Material Icons"
                               << "Regular";
    }

    void embeddedFonts()
    {
        QFETCH(QString, path);
        QFETCH(QString, family);
        QFETCH(QString, styleName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Reading the file's bytes directly bypasses font matching, so a font of the same name
        // installed on the desktop cannot stand in for the embedded one.
        const QRawFont raw(file.readAll(), 16);
        QVERIFY(raw.isValid());
        QCOMPARE(raw.familyName(), family);
        QCOMPARE(raw.styleName(), styleName);
        // The icon font is asked for one of its private-use glyphs, the text fonts for a plain
        // letter.
        QVERIFY(raw.supportsCharacter(QChar(family == u"Material Icons" ? u'\ue878' : u'A')));
    }

    // Every glyph the gallery shows exists in the icon font and draws something other
    // than what a missing character gives.
    void glyphsAreNotBoxes()
    {
        const QRawFont raw = QRawFont::fromFont(QFont(Theme::iconFamily()));
        QCOMPARE(raw.familyName(), QStringLiteral("Material Icons"));
        const char16_t missing = missingCharacter();
        // Without a character the font lacks, there would be no fallback picture and the
        // comparisons below would mean nothing.
        QVERIFY(missing);
        const QImage box = composite(missing, Qt::black, Qt::white);
        for (char16_t glyph : kGlyphs) {
            QVERIFY(raw.supportsCharacter(QChar(glyph)));
            const QImage image = composite(glyph, Qt::black, Qt::white);
            // More than 20 of the 576 pixels must differ clearly from the fallback box. On failure
            // the glyph's code is printed in hexadecimal.
            QVERIFY2(difference(image, box).second > 20, qPrintable(QString::number(glyph, 16)));
            // A space draws nothing, so this catches a glyph that the font claims to have but that
            // leaves the image blank.
            QVERIFY(difference(image, composite(u' ', Qt::black, Qt::white)).second > 20);
        }
    }

    void screenshot_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("dark") << QStringLiteral("dark");
    }

    void screenshot()
    {
        QFETCH(QString, mode);
        // Must come before the Gallery is built: its constructor reads the accent and text colours
        // once and bakes them into pixmaps, which a later change of mode would not recolour.
        m_theme->setMode(mode);
        Gallery gallery;
        gallery.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery.window));
        // Exposure means that the window may paint, not that the picture has reached the screen,
        // so some more time is allowed before the grab.
        QTest::qWait(200);

        // The offscreen platform shows nothing on a real screen, so there the window renders
        // itself into a pixmap.
        const bool onScreen = QGuiApplication::platformName() != QLatin1String("offscreen");
        QImage shot = (onScreen ? gallery.window.screen()->grabWindow(gallery.window.winId())
                                : gallery.window.grab())
                          .toImage()
                          .convertToFormat(QImage::Format_RGB32);
        // Fails if the grab caught just part of the window. At a device pixel ratio of 1 the size
        // expected is that of the window itself.
        QCOMPARE(shot.size(), gallery.window.size() * gallery.window.devicePixelRatio());

        QString folder = qEnvironmentVariable("CALENDAR_TEST_OUTPUT_DIR");
        if (folder.isEmpty())
            folder = QDir::current().filePath(QStringLiteral("test-output"));
        QVERIFY(QDir().mkpath(folder));
        // Mode and platform are both part of the name, so the light and dark pictures, and runs on
        // different platforms, do not overwrite each other.
        const QString file = QStringLiteral("%1/gallery-%2-%3.png")
                                 .arg(folder, mode, QGuiApplication::platformName());
        QVERIFY(shot.save(file));
        qInfo("Screenshot: %s", qPrintable(file));

        // The window shows the mode's canvas.
        const QColor canvas = mode == u"dark" ? QColor("#14161b") : QColor("#f6f7f9");
        // Two pixels inside the page is still within the layout's margin, where no widget covers
        // the background. The position is used directly as an image pixel, which assumes a device
        // pixel ratio of 1, as do the label areas below.
        const QPoint corner = gallery.window.centralWidget()->mapTo(&gallery.window, QPoint(2, 2));
        QCOMPARE(shot.pixelColor(corner), canvas);

        // The text uses the embedded families and faces.
        QCOMPARE(QFontInfo(gallery.sans->font()).family(), QStringLiteral("IBM Plex Sans"));
        // The family name is the same for upright and italic, so the face's style name is checked.
        // It shows that the real italic was chosen and not a slanted regular.
        QCOMPARE(QRawFont::fromFont(gallery.italic->font()).styleName(), QStringLiteral("Italic"));
        QCOMPARE(QFontInfo(gallery.mono->font()).family(), QStringLiteral("IBM Plex Mono"));
        QCOMPARE(QRawFont::fromFont(gallery.mono->font()).styleName(), QStringLiteral("Medium"));
        for (QLabel* label : { gallery.sans, gallery.italic, gallery.mono }) {
            const QRect area(label->mapTo(&gallery.window, QPoint(0, 0)), label->size());
            const QImage crop = shot.copy(area);
            QVERIFY2(difference(crop, QImage(crop.size(), crop.format())).first > 0, "no text");
            QImage blank(crop.size(), QImage::Format_RGB32);
            // Against a plain canvas, more than 100 pixels must stand out clearly, so text in
            // nearly the background's colour fails as well as missing text.
            blank.fill(canvas);
            QVERIFY2(difference(crop, blank).second > 100, qPrintable(label->text()));
        }

        // On screen each glyph looks as the icon font draws it, not as the fallback box.
        const char16_t missing = missingCharacter();
        for (int i = 0; i < gallery.glyphLabels.size(); ++i) {
            QLabel* label = gallery.glyphLabels[i];
            const QColor colour = label->property("colour").value<QColor>();
            const QRect area(label->mapTo(&gallery.window, QPoint(0, 0)), label->size());
            const QImage crop = shot.copy(area);
            // The canvas serves as background, since the label is expected to let the window's
            // colour show through around the glyph.
            const auto [largest, differing]
                = difference(crop, composite(kGlyphs[i], colour, canvas));
            // A channel may be off by up to 12, which leaves room for rounding when colours are
            // blended; 13 already fails.
            QVERIFY2(largest <= 12 && differing == 0,
                qPrintable(QStringLiteral("glyph %1 differs by %2").arg(i).arg(largest)));
            // The close match above would also hold if both sides had drawn the fallback box, so
            // the crop must differ clearly from that box too.
            QVERIFY(difference(crop, composite(missing, colour, canvas)).second > 20);
        }
    }
};

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
