#include "views/RoundedFill.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Colours of a few screens of calendars; past it the discs are drawn again.
constexpr qsizetype kMaxDiscs = 256;
// Colours times the block widths of a few layouts.
constexpr qsizetype kMaxCaps = 1024;
// The bars of a few busy weeks, most of them under a kilobyte; past it the
// shapes are put together again.
constexpr qsizetype kMaxShapeBytes = 16 * 1024 * 1024;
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
    const SizeKey key { { colour.rgba(), radius, ratio }, width, 0 };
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

// The kept rows copied one below the other, the plain row repeated over the
// straight part: put together without a painter.
const QImage& RoundedFill::shape(
    int width, int height, int radius, const QColor& colour, qreal ratio)
{
    const SizeKey key { { colour.rgba(), radius, ratio }, width, height };
    auto found = m_shapes.constFind(key);
    if (found != m_shapes.cend())
        return *found;
    if (m_shapeBytes >= kMaxShapeBytes) {
        m_shapes.clear();
        m_shapeBytes = 0;
    }
    const Caps& rows = caps(width, radius, colour, ratio);
    const int capRows = rows.top.height();
    QImage image(rows.top.width(), int(height * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    const qsizetype rowBytes = rows.top.bytesPerLine();
    const int middleRows = image.height() - 2 * capRows;
    for (int y = 0; y < capRows; ++y) {
        memcpy(image.scanLine(y), rows.top.constScanLine(y), rowBytes);
        memcpy(image.scanLine(capRows + middleRows + y), rows.bottom.constScanLine(y), rowBytes);
    }
    for (int y = 0; y < middleRows; ++y)
        memcpy(image.scanLine(capRows + y), rows.middle.constScanLine(0), rowBytes);
    m_shapeBytes += image.sizeInBytes();
    return *m_shapes.insert(key, image);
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
    // An opaque colour's shape is one copy, which blends only its corners'
    // few pixels: the rest copy straight. A translucent one blends every
    // pixel, where the stretched row costs less than copied rows.
    if (colour.alpha() == 255 && painter.opacity() == 1.0) {
        painter.drawImage(QPoint(x, y), shape(w, h, radius, colour, ratio));
        return;
    }
    const Caps& rows = caps(w, radius, colour, ratio);
    painter.drawImage(QPoint(x, y), rows.top);
    if (h > 2 * radius)
        painter.drawImage(QRect(x, y + radius, w, h - 2 * radius), rows.middle);
    painter.drawImage(QPoint(x, y + h - radius), rows.bottom);
}
