#include "views/ElidedTextCache.h"

#include "model/ShownText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace {
// A few screens of titles; past it the cache starts again.
constexpr qsizetype kMaxLines = 4096;
} // namespace

void ElidedTextCache::draw(QPainter& painter, const QRect& rect, const QString& text,
    const QFont& font, const QString& fontKey, const QFontMetrics& metrics)
{
    if (rect.width() <= 0 || text.isEmpty())
        return;
    // One line shows a few dozen characters: a title of megabytes is neither
    // hashed nor measured whole.
    const QString shown = ShownText::cut(text);
    const QString key
        = fontKey + QChar(u'\x1f') + QString::number(rect.width()) + QChar(u'\x1f') + shown;
    auto line = m_lines.constFind(key);
    if (line == m_lines.cend()) {
        if (m_lines.size() >= kMaxLines)
            m_lines.clear();
        QString elided = metrics.elidedText(shown, Qt::ElideRight, rect.width());
        if (elided != shown && elided.size() <= 1)
            elided.clear();
        QStaticText prepared(elided);
        prepared.setTextFormat(Qt::PlainText);
        prepared.setPerformanceHint(QStaticText::AggressiveCaching);
        line = m_lines.insert(key, prepared);
    }
    if (line->text().isEmpty())
        return;
    painter.setFont(font);
    painter.drawStaticText(
        QPointF(rect.left(), rect.top() + (rect.height() - metrics.height()) / 2.0), *line);
}

void ElidedTextCache::drawPlaced(QPainter& painter, const QRect& rect, int flags,
    const QString& text, const QFont& font, const QString& fontKey)
{
    if (text.isEmpty())
        return;
    const QString key = fontKey + QChar(u'\x1e') + text;
    auto placed = m_placed.constFind(key);
    if (placed == m_placed.cend()) {
        if (m_placed.size() >= kMaxLines)
            m_placed.clear();
        QStaticText line(text);
        line.setTextFormat(Qt::PlainText);
        line.setPerformanceHint(QStaticText::AggressiveCaching);
        const QFontMetricsF metrics(font);
        placed = m_placed.insert(key,
            { line, metrics.horizontalAdvance(text), metrics.height(),
                metrics.tightBoundingRect(text).translated(0, metrics.ascent()) });
    }
    // The offsets QPainter::drawText gives a single line.
    qreal x = 0;
    qreal y = 0;
    if (flags & Qt::AlignRight)
        x = rect.width() - placed->width;
    else if (flags & Qt::AlignHCenter)
        x = (rect.width() - placed->width) / 2;
    if (flags & Qt::AlignBottom)
        y = rect.height() - placed->height;
    else if (flags & Qt::AlignVCenter)
        y = (rect.height() - placed->height) / 2;
    const QPointF topLeft(rect.x() + x, rect.y() + y);
    painter.setFont(font);
    // Cut where drawText cuts, unless the letters lie inside anyway (a pixel
    // of margin: antialiased edges reach a little past the outlines).
    const QRectF box(rect);
    const bool inside = box.contains(QRectF(topLeft, QSizeF(placed->width, placed->height)))
        || box.contains(placed->ink.translated(topLeft).adjusted(-1, -1, 1, 1));
    if (inside) {
        painter.drawStaticText(topLeft, placed->line);
        return;
    }
    // Without a clip of the caller's own, one set and dropped again costs far
    // less than saving and restoring the painter's whole state.
    if (painter.hasClipping()) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.drawStaticText(topLeft, placed->line);
        painter.restore();
        return;
    }
    painter.setClipRect(rect);
    painter.drawStaticText(topLeft, placed->line);
    painter.setClipping(false);
}
