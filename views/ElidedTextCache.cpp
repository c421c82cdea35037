#include "views/ElidedTextCache.h"

#include "model/ShownText.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cmath>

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
        placed = m_placed.insert(key, { line, metrics.horizontalAdvance(text), metrics.height() });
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
    // drawText cuts a line whose box leaves the rectangle. Most such lines
    // are a fraction of a pixel wider than their rectangle or a pixel taller,
    // with every letter inside: cutting those changes nothing, and costs a
    // clip per line.
    bool cut = !QRectF(rect).contains(QRectF(topLeft, QSizeF(placed->width, placed->height)));
    // The test draws at the same fraction of a pixel: whole moves only.
    const QTransform& moved = painter.transform();
    if (cut && moved.type() <= QTransform::TxTranslate && moved.dx() == std::floor(moved.dx())
        && moved.dy() == std::floor(moved.dy())) {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QString cutKey = key + QChar(u'\x1e') + QString::number(rect.width()) + QChar(u'x')
            + QString::number(rect.height()) + QChar(u'/') + QString::number(flags) + QChar(u'@')
            + QString::number(ratio);
        auto known = m_cuts.constFind(cutKey);
        if (known == m_cuts.cend()) {
            if (m_cuts.size() >= kMaxLines)
                m_cuts.clear();
            known = m_cuts.insert(
                cutKey, cutsLetters(*placed, rect.size(), QPointF(x, y), font, ratio));
        }
        cut = *known;
    }
    if (!cut) {
        painter.drawStaticText(topLeft, placed->line);
        return;
    }
    // Without a clip of the caller's own, one set and dropped again costs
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

bool ElidedTextCache::cutsLetters(
    const Placed& placed, QSize size, QPointF offset, const QFont& font, qreal pixelRatio)
{
    // Room around the rectangle for whatever of the line reaches out of it.
    const int margin = int(std::ceil(std::max(placed.width, placed.height))) + 2;
    const auto draw = [&](bool cut) {
        QImage image(QSize(size.width() + 2 * margin, size.height() + 2 * margin) * pixelRatio,
            QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixelRatio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        if (cut)
            painter.setClipRect(QRect(QPoint(margin, margin), size));
        painter.drawStaticText(QPointF(margin, margin) + offset, placed.line);
        return image;
    };
    return draw(true) != draw(false);
}
