#pragma once

#include <QHash>
#include <QPointF>
#include <QSize>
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
// Short labels drawn whole (day numbers, hour labels, "+N more") are kept the
// same way.
class ElidedTextCache
{
public:
    // `text` elided to `rect`'s width, left-aligned and centred vertically.
    // `fontKey` is `font.key()`, taken once per paint.
    void draw(QPainter& painter, const QRect& rect, const QString& text, const QFont& font,
        const QString& fontKey, const QFontMetrics& metrics);
    // One line of `text` whole, placed in `rect` by the alignment `flags` as
    // QPainter::drawText places it, and cut at `rect` as that does where its
    // letters would reach out of it.
    void drawPlaced(QPainter& painter, const QRect& rect, int flags, const QString& text,
        const QFont& font, const QString& fontKey);

private:
    struct Placed
    {
        QStaticText line;
        qreal width;
        qreal height;
    };
    // Whether cutting `placed` at a rectangle of `size`, its top left at
    // `offset` in it, takes away any of its pixels: drawn both ways once.
    static bool cutsLetters(
        const Placed& placed, QSize size, QPointF offset, const QFont& font, qreal pixelRatio);

    QHash<QString, QStaticText> m_lines;
    QHash<QString, Placed> m_placed;
    QHash<QString, bool> m_cuts; // by line, rectangle size, alignment and pixel ratio
};
