#include "views/ElidedTextCache.h"

#include "model/ShownText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace {
// A few screens of titles; past it the cache starts again.
constexpr qsizetype kMaxLines = 4096;
} // namespace

void ElidedTextCache::draw(QPainter& painter, const QRect& rect, const QString& text,
    const QFont& font, const QString& fontKey, const QFontMetrics& metrics)
{
    if (rect.width() <= 0 || text.isEmpty())
        return;
    // One line shows a few dozen characters: a title of megabytes is neither
    // hashed nor measured whole.
    const QString shown = ShownText::cut(text);
    const QString key
        = fontKey + QChar(u'\x1f') + QString::number(rect.width()) + QChar(u'\x1f') + shown;
    auto line = m_lines.constFind(key);
    if (line == m_lines.cend()) {
        if (m_lines.size() >= kMaxLines)
            m_lines.clear();
        QString elided = metrics.elidedText(shown, Qt::ElideRight, rect.width());
        if (elided != shown && elided.size() <= 1)
            elided.clear();
        QStaticText prepared(elided);
        prepared.setTextFormat(Qt::PlainText);
        prepared.setPerformanceHint(QStaticText::AggressiveCaching);
        line = m_lines.insert(key, prepared);
    }
    if (line->text().isEmpty())
        return;
    painter.setFont(font);
    painter.drawStaticText(
        QPointF(rect.left(), rect.top() + (rect.height() - metrics.height()) / 2.0), *line);
}
