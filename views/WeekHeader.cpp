#include "views/WeekHeader.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

WeekHeader::WeekHeader(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void WeekHeader::setDays(const QStringList& texts, int boldDay)
{
    int lines = 0;
    // Screen readers get the row as one name: the days in order.
    QStringList names;
    names.reserve(texts.size());
    for (const QString& text : texts) {
        lines = std::max(lines, int(text.count(QLatin1Char('\n'))) + 1);
        names.append(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed());
    }
    m_texts = texts;
    m_boldDay = boldDay;
    setAccessibleName(names.join(QStringLiteral(", ")));
    if (lines != m_lineCount) {
        m_lineCount = lines;
        updateGeometry();
    }
    update();
}

QRect WeekHeader::columnRect(int index) const
{
    const QRect area = contentsRect();
    const int width = m_texts.isEmpty() ? 0 : std::max(0, area.width()) / int(m_texts.size());
    return { area.left() + index * width, area.top(), width, area.height() };
}

QSize WeekHeader::sizeHint() const
{
    // A centred block of text takes whole pixels above and below it, so the
    // text's space is rounded up to an even height.
    const qreal text = m_lineCount * QFontMetricsF(font()).lineSpacing();
    const int textHeight = 2 * int(std::ceil(text / 2));
    const QMargins margins = contentsMargins();
    return { margins.left() + margins.right(), margins.top() + textHeight + margins.bottom() };
}

QSize WeekHeader::minimumSizeHint() const
{
    return sizeHint();
}

void WeekHeader::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < m_texts.size(); ++i) {
        const QRect column = columnRect(i);
        if (!column.intersects(event->rect()))
            continue;
        // A day's text stays in its column; a taller fallback glyph (the
        // forecast's emoji) may reach into the padding.
        painter.setClipRect(QRect(column.left(), 0, column.width(), height()));
        painter.setFont(i == m_boldDay ? bold : font());
        style()->drawItemText(&painter, column, Qt::AlignCenter, palette(), isEnabled(),
            m_texts.at(i), foregroundRole());
    }
}

void WeekHeader::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}
