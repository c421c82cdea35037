#include "views/RoundedFill.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace {
// Colours of a few screens of calendars; past it the discs are drawn again.
constexpr qsizetype kMaxDiscs = 256;
// Colours times the block widths of a few layouts.
constexpr qsizetype kMaxCaps = 1024;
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

void RoundedFill::fillCorners(QPainter& painter, int x, int y, int w, int h, int radius,
    const QColor& colour, qreal ratio, bool top, bool bottom)
{
    const QImage& corners = disc(radius, colour, ratio);
    const qreal half = corners.width() / 2.0;
    if (top) {
        painter.fillRect(QRect(x + radius, y, w - 2 * radius, radius), colour);
        painter.drawImage(QRectF(x, y, radius, radius), corners, QRectF(0, 0, half, half));
        painter.drawImage(
            QRectF(x + w - radius, y, radius, radius), corners, QRectF(half, 0, half, half));
    }
    if (bottom) {
        painter.fillRect(QRect(x + radius, y + h - radius, w - 2 * radius, radius), colour);
        painter.drawImage(
            QRectF(x, y + h - radius, radius, radius), corners, QRectF(0, half, half, half));
        painter.drawImage(QRectF(x + w - radius, y + h - radius, radius, radius), corners,
            QRectF(half, half, half, half));
    }
}

// Drawn on transparent pixels, each row pixel is the colour a fill over the
// screen would blend in, so copying it blends the same.
const RoundedFill::Caps& RoundedFill::caps(int width, int radius, const QColor& colour, qreal ratio)
{
    const CapKey key { { colour.rgba(), radius, ratio }, width };
    auto found = m_caps.constFind(key);
    if (found != m_caps.cend())
        return *found;
    if (m_caps.size() >= kMaxCaps)
        m_caps.clear();
    const auto row = [&](bool top) {
        QImage image(int(width * ratio), int(radius * ratio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        fillCorners(
            painter, 0, top ? 0 : -radius, width, 2 * radius, radius, colour, ratio, top, !top);
        return image;
    };
    QImage middle(int(width * ratio), 1, QImage::Format_ARGB32_Premultiplied);
    middle.fill(Qt::transparent);
    QPainter(&middle).fillRect(middle.rect(), colour);
    return *m_caps.insert(key, { row(true), row(false), middle });
}

void RoundedFill::fill(QPainter& painter, const QRect& rect, int radius, const QColor& colour)
{
    fill(painter, rect, radius, colour,
        painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
}

void RoundedFill::fill(
    QPainter& painter, const QRect& rect, int radius, const QColor& colour, qreal ratio)
{
    radius = std::min({ radius, rect.width() / 2, rect.height() / 2 });
    if (radius < 1) {
        painter.fillRect(rect, colour);
        return;
    }
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    if (ratio != std::floor(ratio) || !painter.transform().isIdentity()) {
        painter.fillRect(QRect(x, y + radius, w, h - 2 * radius), colour);
        fillCorners(painter, x, y, w, h, radius, colour, ratio, true, true);
        return;
    }
    const Caps& rows = caps(w, radius, colour, ratio);
    painter.drawImage(QPoint(x, y), rows.top);
    if (h > 2 * radius) {
        // An opaque colour covers what lies below: a plain fill of the same
        // pixels, without the stretched copy's blending.
        const QRect middle(x, y + radius, w, h - 2 * radius);
        if (colour.alpha() == 255 && painter.opacity() == 1.0)
            painter.fillRect(middle, colour);
        else
            painter.drawImage(middle, rows.middle);
    }
    painter.drawImage(QPoint(x, y + h - radius), rows.bottom);
}
