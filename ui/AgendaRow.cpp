#include "ui/AgendaRow.h"

#include "theme/Theme.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 8;
constexpr int kChevronWidth = 14;
constexpr int kSpacing = 8;
constexpr int kDefaultWidth = 320;

} // namespace

AgendaRow::AgendaRow(AppState* state, const QString& id, const QString& title,
    const QString& colour, QWidget* parent)
    : QWidget(parent), m_state(state), m_id(id), m_title(title), m_colour(colour)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int AgendaRow::heightForWidth(int width) const
{
    if (width != m_heightWidth) {
        const int textWidth = qMax(40, width - textLeft() - kSpacing - kChevronWidth - kPadX);
        m_height = contentHeight(textWidth) + 2 * kPadY;
        m_heightWidth = width;
    }
    return m_height;
}

QSize AgendaRow::sizeHint() const
{
    const int width
        = parentWidget() && parentWidget()->width() > 0 ? parentWidget()->width() : kDefaultWidth;
    return QSize(kDefaultWidth, heightForWidth(width));
}

QRect AgendaRow::globalRect() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

QFont AgendaRow::titleFont() const
{
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

QFont AgendaRow::smallFont() const
{
    QFont small = font();
    small.setPointSize(qMax(8, font().pointSize() - 1));
    return small;
}

int AgendaRow::wrappedHeight(const QFont& font, const QString& text, int width)
{
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap | Qt::AlignLeft, text)
        .height();
}

void AgendaRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (!handleRelease(event->position().toPoint()))
        Q_EMIT rowSelected(m_id, globalRect());
    event->accept();
}

void AgendaRow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && activatesAt(event->position().toPoint()))
        Q_EMIT rowActivated(m_id);
    event->accept();
}

void AgendaRow::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void AgendaRow::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void AgendaRow::contextMenuEvent(QContextMenuEvent* event)
{
    Q_EMIT rowContextRequested(m_id, event->globalPos());
    event->accept();
}

void AgendaRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovered)
        painter.fillRect(rect(), Theme::surfaceMuted());
    painter.setPen(QPen(Theme::border(), 0.5));
    painter.drawLine(QPointF(0, height() - 1), QPointF(width(), height() - 1));

    const int left = textLeft();
    const QRect textColumn(
        left, kPadY, width() - left - kSpacing - kChevronWidth - kPadX, height() - 2 * kPadY);
    painter.setPen(palette().color(QPalette::WindowText));
    paintContent(painter, textColumn);

    QFont chevron = font();
    chevron.setPointSize(font().pointSize() + 4);
    painter.setFont(chevron);
    painter.setPen(Theme::textMuted());
    painter.drawText(QRect(width() - kPadX - kChevronWidth, 0, kChevronWidth, height()),
        Qt::AlignRight | Qt::AlignVCenter, QString(QChar(0x203A)));
}
