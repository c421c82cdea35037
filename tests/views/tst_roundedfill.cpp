/*
 * Paints rounded bars with RoundedFill onto an in-memory image and compares the result, pixel for
 * pixel, with the same bars drawn another way. The first test sets a painter at rest against a
 * shifted one whose rectangle is shifted back; the second sets RoundedFill against QPainter's
 * drawRoundedRect. In both, one RoundedFill object fills twice in a row, so shapes kept by the
 * first call serve the second, and the reference image gets two layers as well.
 */
#include "views/RoundedFill.h"

#include <QPainter>
#include <QTest>

// The shapes kept per size paint what the corners and plain fills paint.
class TestRoundedFill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keptShapesPaintTheSamePixels_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("radius");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<qreal>("ratio");
        const QColor translucent(0x33, 0x66, 0xcc, 96);
        // Narrower than two corner radii: 4 pixels against 2 * 4 = 8, so the left and right
        // corners cannot both have their full width.
        QTest::newRow("sliver") << QRect(3, 5, 4, 40) << 4 << translucent << 1.0;
        QTest::newRow("bar") << QRect(3, 5, 3, 40) << 4 << QColor(0x33, 0x66, 0xcc) << 1.0;
        QTest::newRow("short and wide") << QRect(2, 2, 120, 9) << 4 << translucent << 1.0;
        QTest::newRow("dimmed") << QRect(1, 1, 30, 30) << 4 << QColor(10, 200, 30, 28) << 1.0;
        QTest::newRow("pixel ratio 2") << QRect(3, 5, 9, 40) << 4 << translucent << 2.0;
        QTest::newRow("square") << QRect(3, 5, 1, 40) << 4 << translucent << 1.0;
        // The height of 8 is exactly two radii of 4, which leaves no straight rows between the
        // upper and the lower corners.
        QTest::newRow("no straight part") << QRect(3, 5, 12, 8) << 4 << translucent << 1.0;
        QTest::newRow("no straight part, ratio 2")
            << QRect(3, 5, 12, 8) << 4 << QColor(0x33, 0x66, 0xcc) << 2.0;
    }

    void keptShapesPaintTheSamePixels()
    {
        QFETCH(QRect, rect);
        QFETCH(int, radius);
        QFETCH(QColor, colour);
        QFETCH(qreal, ratio);
        // Over a patterned background, twice (the second from the kept rows).
        const auto paint = [&](bool shifted) {
            // The image is sized in device pixels while the painter works in logical ones: at
            // ratio 2 it is 320 by 120, and the same rectangles still fit the logical 160 by 60.
            QImage image(int(160 * ratio), int(60 * ratio), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(240, 240, 240));
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillRect(QRect(0, 20, 160, 10), QColor(200, 30, 30, 180));
            // A moved painter takes the plain path.
            if (shifted)
                painter.translate(1, 0);
            RoundedFill fill;
            // The shift of the rectangle cancels the painter's: a left edge at 3 becomes 2, and
            // the translation puts it back at 3. Both images therefore cover the same pixels and
            // can be compared whole.
            for (int i = 0; i < 2; ++i)
                fill.fill(painter, shifted ? rect.translated(-1, 0) : rect, radius, colour);
            return image;
        };
        QCOMPARE(paint(false), paint(true));
    }

    // The all-day strip's bars: what the painter's own antialiased rounded
    // rectangle paints, in the strip's alphas over a patterned background.
    void fillsAsTheRoundedRectangle_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QColor>("colour");
        for (const int alpha : { 90, 30, 255 }) {
            for (const QColor& base : { QColor(0x33, 0x66, 0xcc), QColor(0xe6, 0x7c, 0x73),
                     QColor(0x0b, 0x80, 0x43), QColor(0xf6, 0xbf, 0x26) }) {
                QColor colour = base;
                colour.setAlpha(alpha);
                const QString name = colour.name(QColor::HexArgb);
                QTest::newRow(qPrintable(name + QStringLiteral(" day")))
                    << QRect(3, 4, 180, 20) << colour;
                // At 9 pixels wide and radius 4, one straight column is left between the corners.
                // This bar starts at row 30, below the red band, while the "day" bar crosses it.
                QTest::newRow(qPrintable(name + QStringLiteral(" narrow")))
                    << QRect(10, 30, 9, 20) << colour;
            }
        }
    }

    void fillsAsTheRoundedRectangle()
    {
        QFETCH(QRect, rect);
        QFETCH(QColor, colour);
        const auto paint = [&](bool kept) {
            QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(240, 240, 240));
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillRect(QRect(0, 10, 200, 8), QColor(200, 30, 30, 180));
            RoundedFill fill;
            for (int i = 0; i < 2; ++i) {
                if (kept) {
                    fill.fill(painter, rect, 4, colour);
                } else {
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(colour);
                    painter.drawRoundedRect(rect, 4, 4);
                }
            }
            return image;
        };
        QCOMPARE(paint(true), paint(false));
    }
};

QTEST_MAIN(TestRoundedFill)
#include "tst_roundedfill.moc"
