#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QDateTimeEdit;

// Process-wide appearance: the light and dark palettes, the accent override,
// font families and scaled sizes, icon-font glyphs and the application style
// sheet. GUI thread only; the theme manager switches mode, accent and scale.
namespace Theme {

enum class Mode { Light = 0, Dark = 1 };

namespace detail {
inline int g_fontScalePercent = 100;
} // namespace detail

// The body text's point size at 100 %, which painted widgets' pixel
// measures are made for.
inline constexpr int kDefaultBodyPointSize = 11;

// Point sizes for the current font scale; widgets read them when they build a font.
inline int FontSizeXs = 9;
inline int FontSizeSm = 10;
inline int FontSizeBody = 11;
inline int FontSizeLg = 13;
inline int FontSizeXl = 16;
inline int FontSizeXxl = 22;

QColor canvas();
QColor surface();
QColor surfaceMuted();
QColor border();
QColor borderStrong();
QColor textPrimary();
QColor textMuted();
QColor textDisabled();
QColor accent();
QColor accentMuted();
QColor danger();

QString accentOverride();
void setAccentOverride(const QString& text);

Mode activeMode();
void setActiveMode(Mode mode);

QString sansFamily();
QString iconFamily();
void setIconFamily(const QString& family);

int fontScalePercent();
void setFontScalePercent(int percent);

// The glyph of the icon font, drawn when the icon is first shown.
QIcon iconFromGlyph(char16_t glyph, int size, const QColor& colour);
QIcon calendarDotIcon(const QString& colourText);
// A transparent square of `size` pixels at the screen's pixel ratio, to draw an icon on.
QPixmap clearIconPixmap(int size);
// A solid triangle pointing left or right (Qt::LeftArrow, Qt::RightArrow)
// that fills a square of `size` pixels, as the text glyphs U+25C0 and U+25B6
// look; drawn, so no font has to carry them.
QIcon triangleIcon(Qt::ArrowType direction, int size, const QColor& colour);
QString checkableListStylesheet();
void applyCalendarLocale(QDateTimeEdit* edit, Qt::DayOfWeek firstDay);

QString stylesheet();

} // namespace Theme
