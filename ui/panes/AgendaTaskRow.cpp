/*
 * Measures and paints a task in the agenda: a checkbox centred in the row's height, the title
 * beside it and, where it applies, an overdue line below. contentHeight and paintContent pick the
 * title's font and the overdue line by the same tests, so the drawing fits the height reserved for
 * it; a change to one needs the same change in the other. checkboxRect likewise serves both the
 * drawing and the click test.
 */
#include "ui/panes/AgendaTaskRow.h"

#include "theme/Theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kPadX = 12;
constexpr int kCheckboxSpace = 22;
constexpr int kSpacing = 8;
constexpr int kBox = 16;
constexpr int kHitMargin = 2;
constexpr int kLineSpacing = 2;

} // namespace

AgendaTaskRow::AgendaTaskRow(const Task& task, const QString& colour, bool readOnly)
    : AgendaRow(task.id, task.title.isEmpty() ? tr("(Untitled)") : task.title, colour)
    , m_task(task)
    , m_readOnly(readOnly)
{ }

QRect AgendaTaskRow::checkboxRect(const QSize& size)
{
    // In row coordinates: a row 36 high puts the box at y = (36 - 16) / 2 = 10.
    return QRect(kPadX, (size.height() - kBox) / 2, kBox, kBox);
}

bool AgendaTaskRow::showsOverdue() const
{
    return m_task.isOverdue() && !m_task.isCompleted();
}

bool AgendaTaskRow::togglesAt(const QPoint& pos, const QSize& size) const
{
    // Two more pixels on each side make the target 20 by 20.
    return checkboxRect(size)
        .adjusted(-kHitMargin, -kHitMargin, kHitMargin, kHitMargin)
        .contains(pos);
}

int AgendaTaskRow::textLeft(const Fonts&) const
{
    // 12 + 22 + 8 = 42 for every font, which leaves 14 between the box's right edge and the text.
    return kPadX + kCheckboxSpace + kSpacing;
}

int AgendaTaskRow::contentHeight(int textWidth, const Fonts& fonts) const
{
    const bool struck = m_task.isCompleted();
    int text = wrappedHeight(struck ? fonts.struck : fonts.title,
        struck ? fonts.struckKey : fonts.titleKey, titleText(), textWidth);
    // This line's height does not depend on the width, so it can bypass wrappedHeight without
    // upsetting the base class's cached heights.
    if (showsOverdue())
        text += kLineSpacing + fonts.smallMetrics.height();
    // A title 14 high still gets 16 for the box, and the base class adds 8 above and below, making
    // the row 32.
    return qMax(text, kBox);
}

void AgendaTaskRow::paintContent(QPainter& painter, const QRect& rect, const QRect& textColumn,
    const Fonts& fonts, const QPalette& palette) const
{
    QColor box = QColor::fromString(colour());
    if (!box.isValid())
        box = Theme::accent();
    const QRect square = checkboxRect(rect.size()).translated(rect.topLeft());
    const QRectF edge = QRectF(square).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_task.isCompleted()) {
        QPainterPath path;
        path.addRoundedRect(edge, 3, 3);
        painter.fillPath(path, box);
        painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF origin = square.topLeft();
        const QPointF check[]
            = { origin + QPointF(4, 8), origin + QPointF(7, 11), origin + QPointF(12, 5) };
        painter.drawPolyline(check, 3);
    } else {
        painter.setPen(QPen(box, 1.6));
        // Without this the outline would be filled with whatever brush the painter arrived with.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(edge, 3, 3);
    }

    QColor text = palette.color(QPalette::WindowText);
    if (m_task.isCompleted())
        text.setAlpha(140);
    const bool struck = m_task.isCompleted();
    const QFont& title = struck ? fonts.struck : fonts.title;
    // Needed again to place the overdue line, which starts 2 below the title however many lines
    // that takes.
    const int titleHeight = wrappedHeight(
        title, struck ? fonts.struckKey : fonts.titleKey, titleText(), textColumn.width());
    painter.setPen(text);
    drawWrapped(painter, title, struck ? fonts.struckKey : fonts.titleKey, titleText(),
        QRect(textColumn.left(), textColumn.top(), textColumn.width(), titleHeight));
    if (showsOverdue()) {
        painter.setFont(fonts.smallBold);
        painter.setPen(Theme::danger());
        painter.drawText(QRect(textColumn.left(), textColumn.top() + titleHeight + kLineSpacing,
                             textColumn.width(), fonts.smallMetrics.height()),
            Qt::AlignLeft | Qt::AlignTop, tr("Overdue"));
    }
}
