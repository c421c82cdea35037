#pragma once

#include <QPixmap>
#include <QString>

class QFrame;
class QLabel;
class QToolButton;
class QWidget;

// The small pieces of the sources list: type labels, icons, colour dots,
// badges, overflow buttons and separators. Colours follow the theme.
namespace SourceRowParts {

inline constexpr char16_t kCloudGlyph = 0xE2BD;
inline constexpr char16_t kMoreGlyph = 0xE5D4;
inline constexpr char16_t kCheckedGlyph = 0xE834;
inline constexpr char16_t kUncheckedGlyph = 0xE835;
inline constexpr char16_t kAddGlyph = 0xE145;
// Amber: an account or calendar that needs the user's attention.
inline constexpr const char* kAttentionStyle = "color: #F59E0B; font-weight: 600;";
inline constexpr const char* kFallbackColour = "#4285F4";

QString accountTypeLabel(const QString& type);
bool isOrvessaAccount(const QString& type);
char16_t accountIconGlyph(const QString& type);
// The colour text as a colour, "#4285F4" when it is none.
QColor colourOr4285F4(const QString& colour);
QPixmap colorDotPixmap(const QString& colour, int size);
// A 28 x 28 button with the three-dots glyph that pops up its menu at once.
QToolButton* makeOverflowButton(QWidget* parent);
QLabel* makeTypeBadge(const QString& text, QWidget* parent);
QFrame* makeSeparator(QWidget* parent);

} // namespace SourceRowParts
