/*
 * A checkable tool button that draws its own tick glyph. The toggled signal and the palette
 * callback both lead to syncIcon, which derives glyph and colour from isChecked(), so the icon
 * holds no separate state.
 */
#include "ui/sources/VisibilityToggle.h"

#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"
#include "ui/sources/SourceRowParts.h"

namespace {

constexpr int kSide = 24;
constexpr int kGlyphSize = 20;

} // namespace

VisibilityToggle::VisibilityToggle(bool visible, QWidget* parent) : QToolButton(parent)
{
    setCheckable(true);
    // Must follow setCheckable, since Qt ignores setChecked on a button that is not checkable.
    setChecked(visible);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSide, kSide);
    setIconSize(QSize(kGlyphSize, kGlyphSize));
    setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; background: "
                                 "transparent; }QToolButton:focus { outline: none; }"));
    connect(this, &QToolButton::toggled, this, &VisibilityToggle::syncIcon);
    PaletteFollower::attach(this, [this] { syncIcon(); });
}

void VisibilityToggle::syncIcon()
{
    setIcon(isChecked()
            ? Theme::iconFromGlyph(SourceRowParts::kCheckedGlyph, kGlyphSize, Theme::accent())
            : Theme::iconFromGlyph(
                SourceRowParts::kUncheckedGlyph, kGlyphSize, Theme::textMuted()));
}
