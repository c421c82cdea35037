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
// At whole pixel ratios the top and bottom rows, corners included, are kept
// as images per width as well, with one plain row stretched between them:
// three copies per block, which cost less than a fill of the same pixels. An
// opaque colour's whole shape is kept per width and height, put together from
// those rows: one copy, whose straight part copies without blending.
class RoundedFill
{
public:
    // `radius` is lowered to half the smaller side; below one pixel the
    // rectangle is filled square.
    void fill(QPainter& painter, const QRect& rect, int radius, const QColor& colour);
    // The same with the painter's device pixel ratio given, read once for a
    // paint of many blocks rather than from the device for each.
    void fill(QPainter& painter, const QRect& rect, int radius, const QColor& colour, qreal ratio);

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
    // A shape's size: the kept rows serve every height, and take 0.
    struct SizeKey
    {
        DiscKey disc;
        int width;
        int height;
        friend bool operator==(const SizeKey&, const SizeKey&) = default;
        friend size_t qHash(const SizeKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.disc, key.width, key.height);
        }
    };
    struct Caps
    {
        QImage top;
        QImage bottom;
        QImage middle; // one row, stretched over the straight part
    };

    const QImage& disc(int radius, const QColor& colour, qreal ratio);
    const Caps& caps(int width, int radius, const QColor& colour, qreal ratio);
    const QImage& shape(int width, int height, int radius, const QColor& colour, qreal ratio);
    // The corners of a rectangle `height` tall, its top left at (x, y), with
    // the straight rows between them.
    void fillCorners(QPainter& painter, int x, int y, int width, int height, int radius,
        const QColor& colour, qreal ratio, bool top, bool bottom);

    QHash<DiscKey, QImage> m_discs;
    QHash<SizeKey, Caps> m_caps;
    QHash<SizeKey, QImage> m_shapes;
    qsizetype m_shapeBytes = 0;
};
