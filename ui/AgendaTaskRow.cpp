/*
 * Lays out and paints a task's checkbox, title and overdue line, and decides which clicks belong
 * to the checkbox. contentHeight and paintContent share the title font, the wrapping and the
 * overdue test, so a line added to one needs its counterpart in the other. A click on the box goes
 * to the task repository and leaves the row's own copy of the task as it was.
 */
#include "ui/AgendaTaskRow.h"

#include "app/AppState.h"
#include "storage/TaskRepository.h"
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

AgendaTaskRow::AgendaTaskRow(
    AppState* state, const Task& task, const QString& colour, bool readOnly, QWidget* parent)
    : AgendaRow(
        state, task.id, task.title.isEmpty() ? tr("(Untitled)") : task.title, colour, parent)
    , m_task(task)
    , m_readOnly(readOnly)
{
    setObjectName(QStringLiteral("agendaTaskRow"));
}

QRect AgendaTaskRow::checkboxRect() const
{
    // Centred in the current height: a row 48 high puts the box at y = (48 - 16) / 2 = 16.
    return QRect(kPadX, (height() - kBox) / 2, kBox, kBox);
}

bool AgendaTaskRow::showsOverdue() const
{
    return m_task.isOverdue() && !m_task.isCompleted();
}

bool AgendaTaskRow::inCheckbox(const QPoint& pos) const
{
    // The margin of 2 makes the 16 pixel box a 20 pixel target, from x = 10 to 29.
    return checkboxRect().adjusted(-kHitMargin, -kHitMargin, kHitMargin, kHitMargin).contains(pos);
}

QFont AgendaTaskRow::shownTitleFont() const
{
    QFont font = titleFont();
    font.setStrikeOut(m_task.isCompleted());
    return font;
}

int AgendaTaskRow::textLeft() const
{
    return kPadX + kCheckboxSpace + kSpacing;
}

int AgendaTaskRow::contentHeight(int textWidth) const
{
    int text = wrappedHeight(shownTitleFont(), titleText(), textWidth);
    if (showsOverdue())
        text += kLineSpacing + QFontMetrics(smallFont()).height();
    // A title lower than the box must not make the row too short for the box.
    return qMax(text, kBox);
}

void AgendaTaskRow::paintContent(QPainter& painter, const QRect& textColumn)
{
    QColor box = QColor::fromString(colour());
    // A text that names no colour falls back to the accent.
    if (!box.isValid())
        box = Theme::accent();
    const QRectF square = QRectF(checkboxRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_task.isCompleted()) {
        QPainterPath path;
        path.addRoundedRect(square, 3, 3);
        painter.fillPath(path, box);
        painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick's points are offsets within a 16 pixel box and do not follow kBox.
        const QPointF origin = checkboxRect().topLeft();
        const QPointF check[]
            = { origin + QPointF(4, 8), origin + QPointF(7, 11), origin + QPointF(12, 5) };
        painter.drawPolyline(check, 3);
    } else {
        painter.setPen(QPen(box, 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(square, 3, 3);
    }

    QColor text = palette().color(QPalette::WindowText);
    if (m_task.isCompleted())
        text.setAlpha(140);
    const QFont font = shownTitleFont();
    // Measured as in contentHeight, to place the line below: a title 34 high puts "Overdue" 36
    // under the column's top.
    const int titleHeight = wrappedHeight(font, titleText(), textColumn.width());
    painter.setFont(font);
    painter.setPen(text);
    painter.drawText(QRect(textColumn.left(), textColumn.top(), textColumn.width(), titleHeight),
        Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, titleText());
    if (showsOverdue()) {
        QFont small = smallFont();
        small.setBold(true);
        painter.setFont(small);
        painter.setPen(Theme::danger());
        painter.drawText(QRect(textColumn.left(), textColumn.top() + titleHeight + kLineSpacing,
                             textColumn.width(), QFontMetrics(small).height()),
            Qt::AlignLeft | Qt::AlignTop, tr("Overdue"));
    }
}

bool AgendaTaskRow::handleRelease(const QPoint& pos)
{
    if (!inCheckbox(pos))
        return false;
    // The new state comes from the row's copy, so a second click on the same row asks for the same
    // state again.
    if (!m_readOnly && m_state && m_state->tasks())
        m_state->tasks()->setCompleted(m_task.id, !m_task.isCompleted());
    // Also true for a read-only task: its box swallows the click without changing anything.
    return true;
}

bool AgendaTaskRow::activatesAt(const QPoint& pos) const
{
    return !inCheckbox(pos);
}
