#pragma once

#include <QHash>
#include <QStaticText>
#include <QString>

class QFont;
class QFontMetrics;
class QPainter;
class QRect;

// Lines of text elided at the right to a width with "…", laid out once and
// kept as static text, so a repaint (a drag, the current-time timer,
// scrolling) does not shape the same titles again. Keyed by the text, the
// width and the font, so it never shows stale text. A width too narrow to
// keep one character of the text shows nothing rather than a lone "…".
class ElidedTextCache
{
public:
    // `text` elided to `rect`'s width, left-aligned and centred vertically.
    // `fontKey` is `font.key()`, taken once per paint.
    void draw(QPainter& painter, const QRect& rect, const QString& text, const QFont& font,
        const QString& fontKey, const QFontMetrics& metrics);

private:
    QHash<QString, QStaticText> m_lines;
};
