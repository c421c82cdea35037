/*
 * Measures and paints what agenda rows share, leaving the text itself to contentHeight and
 * paintContent. Both heightForWidth and paint take the column width from textColumnWidth, so text
 * wraps when painted as it did when measured. The Fonts handed to both carries the derived fonts,
 * their cache keys and a generation number that outdates heights kept under earlier fonts.
 */
#include "ui/AgendaRow.h"

#include "theme/Theme.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 8;
constexpr int kChevronWidth = 14;
constexpr int kSpacing = 8;
// Enough for every title of a busy year; dropped whole when full.
constexpr qsizetype kAdvanceCacheLimit = 20000;

int textColumnWidth(int width, int left)
{
    // A row 400 wide with its text at 42 leaves 400 - 42 - 8 - 14 - 12 = 324. The floor of 40
    // keeps the wrap width positive in very narrow rows.
    return qMax(40, width - left - kSpacing - kChevronWidth - kPadX);
}

} // namespace

AgendaRow::AgendaRow(const QString& id, const QString& title, const QString& colour)
    : m_id(id), m_title(title), m_colour(colour)
{ }

AgendaRow::Fonts::Fonts(const QFont& font)
    : base(font), title(font), small(font), smallMetrics(font)
{
    // Even an equal font gets a new number, so rows measure again after each rebuild of the fonts.
    static int generations = 0;
    generation = ++generations;
    title.setBold(true);
    struck = title;
    struck.setStrikeOut(true);
    small.setPointSize(qMax(8, font.pointSize() - 1));
    smallBold = small;
    smallBold.setBold(true);
    // Taken once the fonts are final, since a key describes the font as it is at the call.
    titleKey = title.key();
    struckKey = struck.key();
    smallKey = small.key();
    smallMetrics = QFontMetrics(small);
}

int AgendaRow::heightForWidth(int width, const Fonts& fonts) const
{
    if (width != m_heightWidth || fonts.generation != m_heightFonts) {
        m_height = contentHeight(textColumnWidth(width, textLeft(fonts)), fonts) + 2 * kPadY;
        m_heightWidth = width;
        m_heightFonts = fonts.generation;
    }
    return m_height;
}

int AgendaRow::wrappedHeight(
    const QFont& font, const QString& fontKey, const QString& text, int width)
{
    // Looked up by fontKey alone, so the key must belong to the font passed with it.
    static QHash<QString, QHash<QString, int>> advances;
    // Per font: a text's advance, and "width\ntext" for a wrapped height.
    QHash<QString, int>& ofFont = advances[fontKey];
    const QFontMetrics metrics(font);
    auto found = ofFont.constFind(text);
    if (found == ofFont.constEnd()) {
        if (ofFont.size() >= kAdvanceCacheLimit)
            ofFont.clear();
        found = ofFont.insert(text, metrics.horizontalAdvance(text));
    }
    if (*found <= width)
        return metrics.height();
    // Wrapped: the height for this width, measured once as well.
    const QString wrapKey = QString::number(width) + u'\n' + text;
    auto wrapped = ofFont.constFind(wrapKey);
    if (wrapped == ofFont.constEnd()) {
        // This insert may invalidate `found`, which is not read any more from here on.
        wrapped = ofFont.insert(wrapKey,
            metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap | Qt::AlignLeft, text)
                .height());
    }
    return *wrapped;
}

void AgendaRow::paint(QPainter& painter, const QRect& rect, const Fonts& fonts,
    const QPalette& palette, bool hovered) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (hovered)
        painter.fillRect(rect, Theme::surfaceMuted());
    painter.setPen(QPen(Theme::border(), 0.5));
    painter.drawLine(QPointF(rect.left(), rect.bottom()), QPointF(rect.right() + 1, rect.bottom()));

    const int left = rect.left() + textLeft(fonts);
    const QRect textColumn(left, rect.top() + kPadY, textColumnWidth(rect.width(), textLeft(fonts)),
        rect.height() - 2 * kPadY);
    paintContent(painter, rect, textColumn, fonts, palette);

    // Font and pen are set anew here, so paintContent may leave its own behind.
    QFont chevron = fonts.base;
    chevron.setPointSize(fonts.base.pointSize() + 4);
    painter.setFont(chevron);
    painter.setPen(Theme::textMuted());
    painter.drawText(
        QRect(rect.right() + 1 - kPadX - kChevronWidth, rect.top(), kChevronWidth, rect.height()),
        Qt::AlignRight | Qt::AlignVCenter, QString(QChar(0x203A)));
    painter.restore();
}
