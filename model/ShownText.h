#pragma once

#include <QString>

// Text from outside (titles, locations, descriptions, names, a server's
// words) as the widgets show it: cut to what anyone reads at a glance before
// any layout measures it, so a title of megabytes costs nothing to draw, and
// never taken for markup or a mnemonic. The stored text is untouched.
namespace ShownText {

inline constexpr qsizetype kMaxChars = 2000;
// Notes and descriptions, which people do write at length.
inline constexpr qsizetype kMaxNoteChars = 10000;

// `text` with at most `maxChars` characters, "…" where it was cut.
QString cut(const QString& text, qsizetype maxChars = kMaxChars);
// Cut and escaped, for a part of a text that Qt reads as rich text.
QString html(const QString& text);
// Cut, for a menu entry: an ampersand stays one instead of marking a shortcut.
QString menu(const QString& text);
// Cut, as a tooltip that shows it as it is: Qt reads a tooltip holding
// anything like a tag as rich text, and would load the images it names.
QString toolTip(const QString& text);

} // namespace ShownText
