#pragma once

#include <QColor>
#include <QHash>
#include <QImage>

class QPainter;
class QRect;

// Fills rounded rectangles the cheap way: the straight parts as plain
// rectangles, the four corners from an antialiased disc drawn once per
// colour, radius and pixel ratio. The antialiased rasterizer, which costs
// most of a busy paint, then runs once per colour instead of once per block.
class RoundedFill
{
public:
    // `radius` is lowered to half the smaller side; below one pixel the
    // rectangle is filled square.
    void fill(QPainter& painter, const QRect& rect, int radius, const QColor& colour);

private:
    // Looked up for every block of every paint: a key of plain numbers.
    struct DiscKey
    {
        QRgb rgba;
        int radius;
        qreal ratio;
        friend bool operator==(const DiscKey&, const DiscKey&) = default;
        friend size_t qHash(const DiscKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.rgba, key.radius, key.ratio);
        }
    };

    const QImage& disc(int radius, const QColor& colour, qreal ratio);

    QHash<DiscKey, QImage> m_discs;
};
