#include "views/RoundedFill.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace {
// Colours of a few screens of calendars; past it the discs are drawn again.
constexpr qsizetype kMaxDiscs = 256;
} // namespace

const QImage& RoundedFill::disc(int radius, const QColor& colour, qreal ratio)
{
    const DiscKey key { colour.rgba(), radius, ratio };
    auto found = m_discs.constFind(key);
    if (found != m_discs.cend())
        return *found;
    if (m_discs.size() >= kMaxDiscs)
        m_discs.clear();
    const int side = int(std::ceil(2 * radius * ratio));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(0, 0, side, side));
    }
    return *m_discs.insert(key, image);
}

void RoundedFill::fill(QPainter& painter, const QRect& rect, int radius, const QColor& colour)
{
    radius = std::min({ radius, rect.width() / 2, rect.height() / 2 });
    if (radius < 1) {
        painter.fillRect(rect, colour);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage& corners = disc(radius, colour, ratio);
    const qreal half = corners.width() / 2.0;
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    painter.fillRect(QRect(x + radius, y, w - 2 * radius, radius), colour);
    painter.fillRect(QRect(x, y + radius, w, h - 2 * radius), colour);
    painter.fillRect(QRect(x + radius, y + h - radius, w - 2 * radius, radius), colour);
    painter.drawImage(QRectF(x, y, radius, radius), corners, QRectF(0, 0, half, half));
    painter.drawImage(
        QRectF(x + w - radius, y, radius, radius), corners, QRectF(half, 0, half, half));
    painter.drawImage(
        QRectF(x, y + h - radius, radius, radius), corners, QRectF(0, half, half, half));
    painter.drawImage(QRectF(x + w - radius, y + h - radius, radius, radius), corners,
        QRectF(half, half, half, half));
}
