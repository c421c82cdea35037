#include "theme/GlyphIconEngine.h"

#include "theme/Theme.h"

#include <QPainter>
#include <QPixmap>

GlyphIconEngine::GlyphIconEngine(char16_t glyph, int size, const QColor& colour)
    : m_glyph(glyph), m_size(size), m_colour(colour)
{ }

// The calls below reach the drawn icon's own engine unscaled (a pixmap at
// ratio 1 is what that engine returns), so sizes and the disabled look are
// those of an icon made from the pixmap.
void GlyphIconEngine::paint(
    QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize GlyphIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return drawn().pixmap(size, 1.0, mode, state).size();
}

QPixmap GlyphIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return drawn().pixmap(size, 1.0, mode, state);
}

QList<QSize> GlyphIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return drawn().availableSizes(mode, state);
}

QIconEngine* GlyphIconEngine::clone() const
{
    return new GlyphIconEngine(*this);
}

QString GlyphIconEngine::key() const
{
    return QStringLiteral("GlyphIconEngine");
}

const QIcon& GlyphIconEngine::drawn()
{
    if (!m_drawn.isNull())
        return m_drawn;
    QPixmap pixmap = Theme::clearIconPixmap(m_size);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont font(Theme::iconFamily());
    font.setPixelSize(m_size);
    painter.setFont(font);
    painter.setPen(m_colour);
    painter.drawText(QRect(0, 0, m_size, m_size), Qt::AlignCenter, QString(QChar(m_glyph)));
    painter.end();
    m_drawn = QIcon(pixmap);
    return m_drawn;
}
