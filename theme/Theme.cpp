/*
 * Keeps the program's look in shared state (colour mode, accent override, icon family, font sizes)
 * and derives colours, icons and the style sheet from it. Setters only store values and notify
 * nobody, so a style sheet or icon made earlier keeps its colours until the caller asks for a new
 * one. Colour functions read the palette of the current mode on each call, the accent ones trying
 * the override first. stylesheet() draws on nearly all of it, so mode, accent and font scale must
 * be set before it is called. Nothing is locked: setters and readers belong on one thread.
 */
#include "theme/Theme.h"

#include "theme/GlyphIconEngine.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include <algorithm>
#include <utility>

namespace Theme {

namespace {

// Both palettes are filled by position and every field is a QColor, so a new or moved field must
// change in both lists at the same place; a mix-up still compiles.
struct Palette
{
    QColor canvas;
    QColor surface;
    QColor surfaceMuted;
    QColor border;
    QColor borderStrong;
    QColor textPrimary;
    QColor textMuted;
    QColor textDisabled;
    QColor accent;
    QColor accentMuted;
    QColor danger;
};

// Out of 255: about 15 percent opacity in light mode and 20 percent in dark.
constexpr int kLightAccentMutedAlpha = 38;
constexpr int kDarkAccentMutedAlpha = 50;
constexpr int kMinFontScale = 70;
constexpr int kMaxFontScale = 200;

Mode g_mode = Mode::Light;
// Kept as the text that was set, even when it names no colour; overrideColour() judges it on each
// use.
QString g_accentOverride;
QString g_iconFamily = QStringLiteral("Material Icons");

// Both palettes are built once and live as long as the program, so the reference stays valid, but
// it stays with the mode it was fetched in. Fetch it anew rather than keep it.
const Palette& palette()
{
    static const Palette light {
        QColor(0xf6, 0xf7, 0xf9),
        QColor(0xff, 0xff, 0xff),
        QColor(0xf0, 0xf1, 0xf4),
        QColor(0xe3, 0xe5, 0xea),
        QColor(0xc9, 0xcd, 0xd4),
        QColor(0x18, 0x1b, 0x22),
        QColor(0x6b, 0x70, 0x7a),
        QColor(0xa8, 0xad, 0xb6),
        QColor(0x42, 0x85, 0xf4),
        QColor(0x42, 0x85, 0xf4, kLightAccentMutedAlpha),
        QColor(0xdc, 0x35, 0x45),
    };
    static const Palette dark {
        QColor(0x14, 0x16, 0x1b),
        QColor(0x1b, 0x1e, 0x24),
        QColor(0x23, 0x27, 0x2f),
        QColor(0x2c, 0x31, 0x3a),
        QColor(0x3a, 0x40, 0x4b),
        QColor(0xe7, 0xe9, 0xee),
        QColor(0x9a, 0xa0, 0xab),
        QColor(0x5c, 0x62, 0x6d),
        QColor(0x6b, 0xa1, 0xf7),
        QColor(0x6b, 0xa1, 0xf7, kDarkAccentMutedAlpha),
        QColor(0xe7, 0x4c, 0x3c),
    };
    return g_mode == Mode::Dark ? dark : light;
}

// The override counts only when it names a colour; otherwise the palette's accent holds.
QColor overrideColour()
{
    return g_accentOverride.isEmpty() ? QColor() : QColor(g_accentOverride);
}

// name() drops the alpha, so a translucent colour is written out in full: the light muted accent
// becomes "rgba(66, 133, 244, 0.149)".
QString hex(const QColor& colour)
{
    if (colour.alpha() == 255)
        return colour.name();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alphaF(), 0, 'f', 3);
}

QString px(int value)
{
    return QString::number(value) + QLatin1String("px");
}

QString pt(int value)
{
    return QString::number(value) + QLatin1String("pt");
}

} // namespace

QColor canvas()
{
    return palette().canvas;
}

QColor surface()
{
    return palette().surface;
}

QColor surfaceMuted()
{
    return palette().surfaceMuted;
}

QColor border()
{
    return palette().border;
}

QColor borderStrong()
{
    return palette().borderStrong;
}

QColor textPrimary()
{
    return palette().textPrimary;
}

QColor textMuted()
{
    return palette().textMuted;
}

QColor textDisabled()
{
    return palette().textDisabled;
}

QColor accent()
{
    const QColor custom = overrideColour();
    return custom.isValid() ? custom : palette().accent;
}

QColor accentMuted()
{
    QColor custom = overrideColour();
    if (!custom.isValid())
        return palette().accentMuted;
    // Replaces whatever alpha the override carried, so a custom accent is muted as strongly as the
    // palette's own.
    custom.setAlpha(g_mode == Mode::Dark ? kDarkAccentMutedAlpha : kLightAccentMutedAlpha);
    return custom;
}

QColor danger()
{
    return palette().danger;
}

QString accentOverride()
{
    return g_accentOverride;
}

void setAccentOverride(const QString& text)
{
    if (text != g_accentOverride)
        g_accentOverride = text;
}

Mode activeMode()
{
    return g_mode;
}

void setActiveMode(Mode mode)
{
    g_mode = mode;
}

QString sansFamily()
{
    return QStringLiteral("IBM Plex Sans");
}

// GlyphIconEngine asks for this when it first draws, not when the icon is made: an icon not yet
// drawn follows a later change of family, a drawn one keeps its pixmap.
QString iconFamily()
{
    return g_iconFamily;
}

void setIconFamily(const QString& family)
{
    // An empty name leaves the family that was in force.
    if (!family.isEmpty())
        g_iconFamily = family;
}

int fontScalePercent()
{
    return detail::g_fontScalePercent;
}

void setFontScalePercent(int percent)
{
    // Out-of-range requests are pulled to the nearest limit: 40 becomes 70, and fontScalePercent()
    // then reports 70.
    const int p = std::clamp(percent, kMinFontScale, kMaxFontScale);
    detail::g_fontScalePercent = p;
    // Integer division rounds down: a base of 9 at 150 percent gives 13. The floor of 1 keeps the
    // point size positive, as a font needs. Each size is computed from its base, so repeated calls
    // do not add up.
    const auto scaled = [p](int base) { return std::max(1, base * p / 100); };
    FontSizeXs = scaled(9);
    FontSizeSm = scaled(10);
    FontSizeBody = scaled(kDefaultBodyPointSize);
    FontSizeLg = scaled(13);
    FontSizeXl = scaled(16);
    FontSizeXxl = scaled(22);
}

QIcon iconFromGlyph(char16_t glyph, int size, const QColor& colour)
{
    // The icon takes ownership of the engine. No glyph is drawn here, which keeps this cheap for
    // icons that never show.
    return QIcon(new GlyphIconEngine(glyph, size, colour));
}

QIcon calendarDotIcon(const QString& colourText)
{
    QColor colour(colourText);
    // Empty text and text that names no colour both end in this grey, so the caller always gets a
    // visible dot.
    if (!colour.isValid())
        colour = QColor(0x9a, 0xa0, 0xa6);
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // One pixel stays free on each side, leaving the smoothed edge room inside the 14-pixel
    // square.
    painter.drawEllipse(QRect(1, 1, 12, 12));
    // Painting has to end before the icon takes its shared copy of the pixmap.
    painter.end();
    return QIcon(pixmap);
}

// `size` is in logical pixels: 18 at a ratio of 1.5 gives a pixmap 27 pixels wide. As the ratio is
// set on the pixmap, painters opened on it afterwards still work in coordinates from 0 to 18.
// Without a GUI application the ratio is 1.
QPixmap clearIconPixmap(int size)
{
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const qreal ratio = app ? app->devicePixelRatio() : 1.0;
    const int side = qRound(size * ratio);
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon triangleIcon(Qt::ArrowType direction, int size, const QColor& colour)
{
    QPixmap pixmap = clearIconPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Only the left arrow is told apart; any other direction points right. At size 10, left puts
    // the tip at x = 0 and the base at x = 10, and right swaps the two.
    const qreal tip = direction == Qt::LeftArrow ? 0.0 : size;
    const qreal base = size - tip;
    painter.drawPolygon(
        QPolygonF { QPointF(base, 0.0), QPointF(base, size), QPointF(tip, size / 2.0) });
    painter.end();
    return QIcon(pixmap);
}

QString checkableListStylesheet()
{
    // The colours are fixed in the returned text, so a list needs a new sheet after a change of
    // mode or accent. name() writes them without alpha.
    return QStringLiteral("QListView::indicator {  width: 14px;  height: 14px;  border: 1px solid "
                          "%1;  border-radius: 3px;  background: %2;}"
                          "QListView::indicator:checked {  background: %3;  border-color: %3;}"
                          "QListView::indicator:hover {  border-color: %3;}")
        .arg(borderStrong().name(), surfaceMuted().name(), accent().name());
}

void applyCalendarLocale(QDateTimeEdit* edit, Qt::DayOfWeek firstDay)
{
    if (!edit)
        return;
    // There is a calendar only when the edit has its calendar pop-up switched on and shows a date
    // section; set that up first, or this call does nothing.
    if (QCalendarWidget* calendar = edit->calendarWidget())
        calendar->setFirstDayOfWeek(firstDay);
}

QString stylesheet()
{
    QFile file(QStringLiteral(":/styles/calendar.qss"));
    // An unreadable resource gives an empty sheet, which leaves widgets with the style's plain
    // look.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString sheet = QString::fromUtf8(file.readAll());

    // Values are taken now, from the current mode, accent and font sizes. Entries may stand in any
    // order, as they are sorted by length before use.
    QList<std::pair<QString, QString>> tokens {
        { QStringLiteral("@canvas"), hex(canvas()) },
        { QStringLiteral("@surface"), hex(surface()) },
        { QStringLiteral("@surfaceMuted"), hex(surfaceMuted()) },
        { QStringLiteral("@border"), hex(border()) },
        { QStringLiteral("@borderStrong"), hex(borderStrong()) },
        { QStringLiteral("@textPrimary"), hex(textPrimary()) },
        { QStringLiteral("@textMuted"), hex(textMuted()) },
        { QStringLiteral("@textDisabled"), hex(textDisabled()) },
        { QStringLiteral("@accent"), hex(accent()) },
        { QStringLiteral("@accentMuted"), hex(accentMuted()) },
        { QStringLiteral("@danger"), hex(danger()) },
        { QStringLiteral("@radiusSm"), px(4) },
        { QStringLiteral("@radiusMd"), px(6) },
        { QStringLiteral("@radiusLg"), px(10) },
        { QStringLiteral("@spacingXs"), px(4) },
        { QStringLiteral("@spacingSm"), px(8) },
        { QStringLiteral("@spacingMd"), px(12) },
        { QStringLiteral("@spacingLg"), px(16) },
        { QStringLiteral("@fontBody"), pt(FontSizeBody) },
        { QStringLiteral("@fontSm"), pt(FontSizeSm) },
        { QStringLiteral("@fontLg"), pt(FontSizeLg) },
        { QStringLiteral("@sansFamily"), sansFamily() },
        // Picks the chevron images drawn in this palette's muted colours.
        { QStringLiteral("@paletteName"),
            g_mode == Mode::Dark ? QStringLiteral("dark") : QStringLiteral("light") },
    };
    // A token that starts with another ("@surfaceMuted", "@surface") must go first.
    std::stable_sort(tokens.begin(), tokens.end(),
        [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    // Longest first: were "@surface" replaced before "@surfaceMuted", the latter would turn into
    // "#ffffffMuted" in light mode. No value holds an "@", so text already put in is not replaced
    // again.
    for (const auto& [token, value] : std::as_const(tokens))
        sheet.replace(token, value, Qt::CaseSensitive);
    return sheet;
}

} // namespace Theme
