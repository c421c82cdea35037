#pragma once

#include <QString>
#include <Qt>

class AppState;
class QLabel;
class QWidget;

// Texts the event and task cards share.
namespace CardText {

// A word-wrapped row label of a card; `muted` marks secondary text.
QLabel* rowLabel(QWidget* parent, bool visible, bool muted, Qt::TextFormat format);
// The card's title row: plain text, bold, in the extra-large size.
QLabel* titleLabel(QWidget* parent);
// "<span …>glyph</span>&nbsp;&nbsp;text" with the text HTML-escaped.
QString iconRow(char16_t glyph, const QString& text);
// The coloured square and the calendar's name ("account / calendar" where
// the account has a name), "Unknown calendar" for a missing one; the colour
// is the item's own, else the calendar's, else the fallback.
QString calendarRow(AppState* state, const QString& calendarId, const QString& itemColor);
// Whether items of the calendar may not be written from here.
bool isReadOnlyCalendar(AppState* state, const QString& calendarId);
// HTML from servers and files without what it could load (images, style
// sheets, backgrounds): shown, it reads no file and asks no server.
QString withoutResources(const QString& html);
// Opens a clicked link of `label` in the browser, for http, https and mailto
// only.
void openSafeLinks(QLabel* label);

} // namespace CardText
