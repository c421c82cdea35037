#pragma once

#include <QColor>
#include <QIcon>
#include <QIconEngine>

// An icon-font glyph in one colour and size, drawn when the icon is first
// asked for a pixmap, a size or a paint: most icons a window sets up are not
// shown before its first frame (menus, hidden buttons, overflow arrows) and
// some never are. Once drawn it answers as an icon of that one pixmap does.
class GlyphIconEngine : public QIconEngine
{
public:
    GlyphIconEngine(char16_t glyph, int size, const QColor& colour);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    const QIcon& drawn();

    char16_t m_glyph;
    int m_size;
    QColor m_colour;
    QIcon m_drawn;
};
