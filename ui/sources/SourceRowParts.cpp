/*
 * Supplies the small building blocks of a sources row: text for an account type, a colour dot and
 * three ready-styled widgets. The widget makers set geometry and fonts once, then give
 * PaletteFollower a callback that rebuilds whatever depends on Theme colours, so a new colour
 * belongs inside the callback and not beside it. Each widget is created with the caller's parent,
 * which owns it under Qt's rules. No state is kept between calls.
 */
#include "ui/sources/SourceRowParts.h"

#include "model/Account.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr int kOverflowSide = 28;
constexpr int kOverflowGlyphSize = 18;
constexpr int kBadgeMinPointSize = 8;
constexpr int kBadgeShrink = 2;
constexpr qreal kBadgeLetterSpacing = 0.5;

// HexRgb leaves out alpha, so a translucent theme colour reaches the stylesheets as an opaque one.
QString hex(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

} // namespace

namespace SourceRowParts {

QString accountTypeLabel(const QString& type)
{
    // The translated names are looked up under the "ManageSourcesDialog" context, so changing that
    // string would lose their translations.
    if (type == QLatin1String(AccountType::CalDAV))
        return QCoreApplication::translate("ManageSourcesDialog", "CalDAV Server");
    if (type == QLatin1String(AccountType::Orvessa))
        return QCoreApplication::translate("ManageSourcesDialog", "Orvessa Calendar");
    if (type == QLatin1String(AccountType::Google))
        return QStringLiteral("Google");
    if (type == QLatin1String(AccountType::Microsoft))
        return QStringLiteral("Microsoft");
    if (type == QLatin1String(AccountType::ICloud))
        return QStringLiteral("iCloud");
    if (type == QLatin1String(AccountType::Zoho))
        return QStringLiteral("Zoho");
    if (type == QLatin1String(AccountType::Webcal))
        return QStringLiteral("Webcal");
    // An unknown type is returned as it stands, so the caller gets its raw text and not an empty
    // label.
    return type;
}

bool isOrvessaAccount(const QString& type)
{
    return type == QLatin1String(AccountType::Orvessa);
}

// The type is ignored: every account gets the cloud glyph.
char16_t accountIconGlyph(const QString&)
{
    return kCloudGlyph;
}

QColor colourOr4285F4(const QString& colour)
{
    // QColor also parses colour names such as "red", so those are kept; empty or unreadable text
    // gives an invalid colour and takes the fallback.
    const QColor parsed(colour);
    return parsed.isValid() ? parsed : QColor(QLatin1String(kFallbackColour));
}

QPixmap colorDotPixmap(const QString& colour, int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap holds undefined pixels, so without this fill the corners around the dot could
    // show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colourOr4285F4(colour));
    // With size 12 the circle is 11 by 11, which leaves the last row and column clear.
    painter.drawEllipse(0, 0, size - 1, size - 1);
    return pixmap;
}

QToolButton* makeOverflowButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(kOverflowSide, kOverflowSide);
    button->setIconSize(QSize(kOverflowGlyphSize, kOverflowGlyphSize));
    // The glyph is rendered into the icon in a fixed colour, so it has to be drawn again along
    // with the stylesheet. The zero-width menu-indicator rule removes the arrow Qt would add to a
    // button with a menu.
    PaletteFollower::attach(button, [button] {
        button->setIcon(Theme::iconFromGlyph(kMoreGlyph, kOverflowGlyphSize, Theme::textPrimary()));
        button->setStyleSheet(
            QStringLiteral("QToolButton { border: none; border-radius: 6px; padding: 0; }"
                           "QToolButton:hover { background: %1; }"
                           "QToolButton::menu-indicator { image: none; width: 0; }")
                .arg(hex(Theme::surfaceMuted())));
    });
    return button;
}

QLabel* makeTypeBadge(const QString& text, QWidget* parent)
{
    auto* badge = new QLabel(text, parent);
    // Otherwise QLabel would guess the format and could render a text containing tags as markup.
    badge->setTextFormat(Qt::PlainText);
    QFont font = badge->font();
    // A 12 pt font becomes 10 pt and a 9 pt font stops at 8 pt. A font sized in pixels reports -1,
    // which also ends at 8 pt.
    font.setPointSize(qMax(kBadgeMinPointSize, font.pointSize() - kBadgeShrink));
    font.setBold(true);
    font.setCapitalization(QFont::AllUppercase);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kBadgeLetterSpacing);
    badge->setFont(font);
    badge->setAlignment(Qt::AlignCenter);
    PaletteFollower::attach(badge, [badge] {
        badge->setStyleSheet(QStringLiteral("QLabel {  background: %1;  color: %2;  padding: 2px "
                                            "8px;  border-radius: 8px;}")
                                 .arg(hex(Theme::surfaceMuted()), hex(Theme::textMuted())));
    });
    return badge;
}

QFrame* makeSeparator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setMaximumHeight(1);
    PaletteFollower::attach(line,
        [line] { line->setStyleSheet(QStringLiteral("color: %1;").arg(hex(Theme::border()))); });
    return line;
}

} // namespace SourceRowParts
