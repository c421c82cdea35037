/*
 * Paints check box and radio indicators through the style into a small image and compares single
 * pixels with expected colours, then checks sizes, a style hint and the extension button icons.
 * Each data row gives an element, its state bits, the mode and three colours; render() draws the
 * row and near() judges each sampled pixel. The theme mode is state shared outside the test
 * object: a row sets it before drawing, and cleanup() returns it to light after each row and test
 * function, so dark mode does not leak into the next one.
 */
#include "theme/CalendarProxyStyle.h"
#include "theme/Theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

// QTest stores data columns by metatype, so addColumn() and QFETCH need both types to be known to
// the metatype system.
Q_DECLARE_METATYPE(QStyle::PrimitiveElement)
Q_DECLARE_METATYPE(QStyle::State)

namespace {

constexpr int kSize = 18;
// A colour that no indicator uses, to see what was left unpainted.
const QColor kBackdrop(0x12, 0x34, 0x56);

// No widget is passed, so the state bits alone tell the style whether the indicator is enabled,
// hovered or checked. The option is a QStyleOptionButton because that is the option type Qt
// documents for these indicators.
QImage render(const QStyle& style, QStyle::PrimitiveElement element, QStyle::State state)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be filled before anything can be said about
    // unpainted corners.
    image.fill(kBackdrop);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, kSize, kSize);
    option.state = state;
    QPainter painter(&image);
    style.drawPrimitive(element, &option, &painter);
    return image;
}

// Compares channel by channel, leaving room for antialiasing at the sampled points. The light
// accent #4285f4 and the dark accent #6ba1f7 still count as different: their reds are 66 and 107,
// which is 41 apart and above the tolerance of 24.
bool near(const QColor& a, const QColor& b)
{
    constexpr int kTolerance = 24;
    return std::abs(a.red() - b.red()) <= kTolerance
        && std::abs(a.green() - b.green()) <= kTolerance
        && std::abs(a.blue() - b.blue()) <= kTolerance;
}

} // namespace

class TestCalendarProxyStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Theme::setActiveMode(Theme::Mode::Light); }

    // Pixels: the outline at the middle of the left side, the fill inside the box away from
    // any mark, and the mark (the tick's corner, the radio dot's centre).
    void indicators_data()
    {
        QTest::addColumn<QStyle::PrimitiveElement>("element");
        QTest::addColumn<QStyle::State>("state");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("edge");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("mark");

        const QStyle::State enabled = QStyle::State_Enabled;
        const QStyle::State on = QStyle::State_Enabled | QStyle::State_On;
        const QStyle::State hovered = QStyle::State_Enabled | QStyle::State_MouseOver;
        // Disabled is expressed by leaving State_Enabled out; there is no separate bit for it.
        const QStyle::State disabledOn = QStyle::State_On;
        const auto box = QStyle::PE_IndicatorCheckBox;
        const auto radio = QStyle::PE_IndicatorRadioButton;
        const QColor primary("#181b22"), muted("#f0f1f4"), surface("#ffffff"), accent("#4285f4"),
            disabled("#a8adb6");

        // Where no mark is expected, the mark column repeats the fill, so a tick or dot drawn by
        // mistake fails the row.
        QTest::newRow("box unchecked") << box << enabled << false << primary << muted << muted;
        QTest::newRow("box hovered") << box << hovered << false << accent << muted << muted;
        QTest::newRow("box checked") << box << on << false << accent << accent << QColor(Qt::white);
        QTest::newRow("box checked and hovered") << box << (on | QStyle::State_MouseOver) << false
                                                 << accent << accent << QColor(Qt::white);
        QTest::newRow("box disabled checked")
            << box << disabledOn << false << disabled << surface << disabled;
        QTest::newRow("item check checked") << QStyle::PE_IndicatorItemViewItemCheck << on << false
                                            << accent << accent << QColor(Qt::white);
        QTest::newRow("box checked, dark")
            << box << on << true << QColor("#6ba1f7") << QColor("#6ba1f7") << QColor(Qt::white);
        QTest::newRow("box unchecked, dark") << box << enabled << true << QColor("#e7e9ee")
                                             << QColor("#23272f") << QColor("#23272f");
        QTest::newRow("radio unchecked") << radio << enabled << false << primary << muted << muted;
        QTest::newRow("radio hovered") << radio << hovered << false << accent << muted << muted;
        QTest::newRow("radio checked") << radio << on << false << accent << surface << accent;
        QTest::newRow("radio disabled checked")
            << radio << disabledOn << false << disabled << surface << disabled;
    }

    void indicators()
    {
        QFETCH(QStyle::PrimitiveElement, element);
        QFETCH(QStyle::State, state);
        QFETCH(bool, dark);
        QFETCH(QColor, edge);
        QFETCH(QColor, fill);
        QFETCH(QColor, mark);
        // The mode must be set before the style is built and draws, so that whichever of the two
        // reads the colours sees the row's mode.
        Theme::setActiveMode(dark ? Theme::Mode::Dark : Theme::Mode::Light);

        const CalendarProxyStyle style;
        const QImage image = render(style, element, state);
        const bool isRadio = element == QStyle::PE_IndicatorRadioButton;
        // The box is the rectangle moved in by 1 px; its 2 px outline covers x 0..2.
        const QPoint edgePoint(1, kSize / 2);
        // The radio's fill is read at x 3, just inside its outline and six pixels left of the
        // centre dot. The box's fill is read at (13, 13), to the lower right of the tick's corner
        // at (8, 12).
        const QPoint fillPoint = isRadio ? QPoint(3, kSize / 2) : QPoint(13, 13);
        const QPoint markPoint = isRadio ? QPoint(kSize / 2, kSize / 2) : QPoint(8, 12);

        // On failure the colour that was actually found is printed, since the row's name already
        // tells what was expected.
        QVERIFY2(near(image.pixelColor(edgePoint), edge),
            qPrintable(image.pixelColor(edgePoint).name()));
        QVERIFY2(near(image.pixelColor(fillPoint), fill),
            qPrintable(image.pixelColor(fillPoint).name()));
        QVERIFY2(near(image.pixelColor(markPoint), mark),
            qPrintable(image.pixelColor(markPoint).name()));
        // Outside the round shapes the backdrop shows through.
        QCOMPARE(image.pixelColor(0, 0), kBackdrop);
    }

    void metricsOverFusion()
    {
        const CalendarProxyStyle style;
        QCOMPARE(style.baseStyle()->name(), QStringLiteral("fusion"));
        // These sizes agree with kSize, so render() draws the indicators at the size the style
        // reports for them.
        for (const auto metric : { QStyle::PM_IndicatorWidth, QStyle::PM_IndicatorHeight,
                 QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_ExclusiveIndicatorHeight })
            QCOMPARE(style.pixelMetric(metric), 18);
        // A metric outside the indicator sizes must come through from the base style unchanged.
        QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin),
            style.baseStyle()->pixelMetric(QStyle::PM_ButtonMargin));

        QCheckBox check(QStringLiteral("Check"));
        // setStyle() wants a non-const pointer and takes no ownership. The check box is declared
        // after the style and so is destroyed first, which keeps its pointer valid for its whole
        // life.
        check.setStyle(const_cast<CalendarProxyStyle*>(&style));
        QStyleOptionButton option;
        option.initFrom(&check);
        QCOMPARE(style.subElementRect(QStyle::SE_CheckBoxIndicator, &option, &check).size(),
            QSize(18, 18));
        // Dialog buttons carry no desktop theme icons, whatever the desktop says.
        QCOMPARE(style.styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 0);
    }

    // The buttons of a too narrow menu bar or tool bar show the icon font's
    // double chevron, pointing the way the hidden items lie.
    void extensionButtonIcons()
    {
        const CalendarProxyStyle style;
        // The layout direction reaches the style through the option alone, so the same icon
        // request can be made for both reading directions without a widget.
        const auto image = [&style](QStyle::StandardPixmap icon, Qt::LayoutDirection direction) {
            QStyleOption option;
            option.direction = direction;
            return style.standardIcon(icon, &option).pixmap(16, 16).toImage();
        };
        const QImage right = image(QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight);
        const QImage left = image(QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft);
        const QImage down = image(QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight);
        // One pixel that is not fully transparent is enough. Without this check an empty icon
        // would still pass the comparisons below, as it differs from a drawn one.
        const auto inked = [](const QImage& icon) {
            for (int y = 0; y < icon.height(); ++y) {
                for (int x = 0; x < icon.width(); ++x) {
                    if (icon.pixelColor(x, y).alpha() > 0)
                        return true;
                }
            }
            return false;
        };
        QVERIFY(inked(right));
        QVERIFY(inked(down));
        QVERIFY(inked(left));
        // Mirroring the layout must turn the horizontal chevron round; the same picture for both
        // directions would point away from the hidden items in one of them.
        QVERIFY(left != right);
        QVERIFY(down != right);
    }
};

// The tests create a widget, pixmaps and a style, so they need the application object that this
// macro sets up.
QTEST_MAIN(TestCalendarProxyStyle)
#include "tst_calendarproxystyle.moc"
