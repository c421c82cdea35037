#include "views/ElidedTextCache.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTest>

// Lines drawn whole from the cache paint what QPainter::drawText paints in
// the same rectangle: placed by the same alignment, and cut at the
// rectangle where the letters reach out of it.
class TestElidedTextCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placedLinesPaintAsDrawText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("flags");
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<bool>("bold");
        const int rightTop = Qt::AlignRight | Qt::AlignTop;
        const int leftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
        const int rightMiddle = Qt::AlignRight | Qt::AlignVCenter;
        QTest::newRow("day number")
            << QStringLiteral("28") << QRect(40, 4, 0, 18) << rightTop << 10.0 << false;
        QTest::newRow("today's number")
            << QStringLiteral("5") << QRect(40, 4, 0, 18) << rightTop << 10.0 << true;
        QTest::newRow("more, in a row lower than its line")
            << QStringLiteral("+512 more") << QRect(4, 10, 150, 13) << leftMiddle << 9.0 << false;
        QTest::newRow("weekday, centred") << QStringLiteral("Wed") << QRect(0, 0, 101, 28)
                                          << int(Qt::AlignCenter) << 10.0 << true;
        QTest::newRow("hour label")
            << QStringLiteral("11 PM") << QRect(0, 30, 56, 16) << rightMiddle << 9.0 << false;
        QTest::newRow("wider than its rect")
            << QStringLiteral("A title far wider than its rect") << QRect(10, 10, 60, 20)
            << leftMiddle << 10.0 << false;
        QTest::newRow("cut at the top and bottom")
            << QStringLiteral("Ågy") << QRect(10, 20, 80, 7) << leftMiddle << 14.0 << false;
        QTest::newRow("bottom") << QStringLiteral("all-day") << QRect(0, 0, 60, 40)
                                << int(Qt::AlignRight | Qt::AlignBottom) << 8.0 << false;
    }

    void placedLinesPaintAsDrawText()
    {
        QFETCH(QString, text);
        QFETCH(QRect, rect);
        QFETCH(int, flags);
        QFETCH(qreal, pointSize);
        QFETCH(bool, bold);
        QFont font;
        font.setPointSizeF(pointSize);
        font.setBold(bold);
        // A zero width stands for the text's own advance, as the day numbers take.
        if (rect.width() == 0)
            rect.setWidth(QFontMetrics(font).horizontalAdvance(text));
        const auto paint = [&](bool cached) {
            QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QColor(20, 20, 20, 200));
            ElidedTextCache cache;
            // Twice: the second comes from the cache.
            for (int i = 0; i < 2; ++i) {
                if (cached) {
                    cache.drawPlaced(painter, rect, flags, text, font, font.key());
                } else {
                    painter.setFont(font);
                    painter.drawText(rect, flags, text);
                }
            }
            // Nothing of the cut stays behind, nor of a clip of the painter's own.
            painter.fillRect(QRect(190, 50, 8, 8), Qt::darkCyan);
            painter.setClipRect(QRect(0, 0, 100, 60));
            if (cached)
                cache.drawPlaced(painter, rect.translated(90, 30), flags, text, font, font.key());
            else
                painter.drawText(rect.translated(90, 30), flags, text);
            painter.fillRect(QRect(0, 52, 200, 4), Qt::darkCyan);
            return image;
        };
        const QImage expected = paint(false);
        QCOMPARE(paint(true), expected);
        // Not a blank image matched by a blank one.
        QVERIFY(expected != [] {
            QImage blank(200, 60, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::white);
            return blank;
        }());
    }
};

QTEST_MAIN(TestElidedTextCache)
#include "tst_elidedtextcache.moc"
