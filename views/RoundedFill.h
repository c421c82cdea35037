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
    const QImage& disc(int radius, const QColor& colour, qreal ratio);

    QHash<QString, QImage> m_discs;
};
