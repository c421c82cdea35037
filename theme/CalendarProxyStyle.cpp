#include "theme/CalendarProxyStyle.h"

#include "theme/Theme.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kIndicatorSize = 18;
constexpr int kExtensionIconSize = 16;
constexpr char16_t kDoubleChevronRight = 0xEAC9;
constexpr char16_t kDoubleChevronLeft = 0xEAC3;
constexpr char16_t kDoubleChevronDown = 0xEAD0;
constexpr char16_t kChevronLeft = 0xE5CB;
constexpr char16_t kChevronRight = 0xE5CC;
constexpr int kCalendarArrowSize = 20;
// Room above and below a day number in a calendar's cells.
constexpr int kCalendarCellPadding = 6;

struct IndicatorColours
{
    QColor border;
    QColor fill;
    QColor mark;
};

IndicatorColours checkColours(QStyle::State state)
{
    IndicatorColours c { Theme::textPrimary(), Theme::surfaceMuted(), Qt::white };
    if (!(state & QStyle::State_Enabled)) {
        c.border = Theme::textDisabled();
        c.fill = Theme::surface();
        // A white tick on the surface would hide that the box is ticked.
        c.mark = Theme::textDisabled();
    } else if (state & QStyle::State_On) {
        c.border = Theme::accent();
        c.fill = Theme::accent();
    } else if (state & QStyle::State_MouseOver) {
        c.border = Theme::accent();
    }
    return c;
}

IndicatorColours radioColours(QStyle::State state)
{
    IndicatorColours c { Theme::textPrimary(), Theme::surfaceMuted(), Theme::accent() };
    if (!(state & QStyle::State_Enabled)) {
        c.border = Theme::textDisabled();
        c.fill = Theme::surface();
        c.mark = Theme::textDisabled();
    } else if (state & QStyle::State_On) {
        c.border = Theme::accent();
        c.fill = Theme::surface();
    } else if (state & QStyle::State_MouseOver) {
        c.border = Theme::accent();
    }
    return c;
}

// Sets up the painter for an indicator outline and returns the box it is drawn in.
QRectF beginIndicator(QPainter* painter, const QRect& rect, const IndicatorColours& colours)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(colours.border, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(colours.fill);
    return QRectF(rect).adjusted(1, 1, -1, -1);
}

void drawCheck(QPainter* painter, const QRect& rect, QStyle::State state)
{
    const IndicatorColours colours = checkColours(state);
    const QRectF box = beginIndicator(painter, rect, colours);
    painter->drawRoundedRect(box, 3, 3, Qt::AbsoluteSize);
    if (state & QStyle::State_On) {
        const qreal s = std::min(box.width(), box.height());
        const QPointF c = box.center();
        QPainterPath tick;
        tick.moveTo(c.x() - 0.28 * s, c.y() + 0.02 * s);
        tick.lineTo(c.x() - 0.06 * s, c.y() + 0.22 * s);
        tick.lineTo(c.x() + 0.30 * s, c.y() - 0.20 * s);
        painter->setPen(QPen(colours.mark, 0.18 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
    }
    painter->restore();
}

void drawRadio(QPainter* painter, const QRect& rect, QStyle::State state)
{
    const IndicatorColours colours = radioColours(state);
    const QRectF box = beginIndicator(painter, rect, colours);
    painter->drawEllipse(box);
    if (state & QStyle::State_On) {
        const qreal radius = 0.26 * std::min(box.width(), box.height());
        painter->setPen(Qt::NoPen);
        painter->setBrush(colours.mark);
        painter->drawEllipse(box.center(), radius, radius);
    }
    painter->restore();
}

// A down chevron filling the arrow box, as combo boxes show it.
void drawDownChevron(QPainter* painter, const QRect& rect, QStyle::State state)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QColor colour
        = state & QStyle::State_Enabled ? Theme::textMuted() : Theme::textDisabled();
    painter->setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal half = std::min(rect.width() / 2.0, rect.height() * 1.0) - 1;
    const QPointF c = QRectF(rect).center();
    const QPointF points[] = { { c.x() - half, c.y() - half / 2 }, { c.x(), c.y() + half / 2 },
        { c.x() + half, c.y() - half / 2 } };
    painter->drawPolyline(points, 3);
    painter->restore();
}

// Widgets whose value a wheel step changes.
bool takesWheelSteps(const QWidget* widget)
{
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

bool onScrolledPage(const QWidget* widget)
{
    for (const QWidget* above = widget->parentWidget(); above && !above->isWindow();
         above = above->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(above))
            return true;
    }
    return false;
}

// A calendar's own size leaves out its table's frame and the style sheet's
// padding of its navigation bar, so its pop-up cut off the last week: it is
// made tall enough for the bar, the header row and all six weeks.
void fitCalendarRows(QCalendarWidget* calendar)
{
    auto* table = calendar->findChild<QTableView*>();
    if (!table)
        return;
    const int row = std::max(table->verticalHeader()->minimumSectionSize(),
        QFontMetrics(calendar->font()).height() + kCalendarCellPadding);
    const int rows
        = calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 6 : 7;
    const QWidget* bar = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    const QMargins margins = calendar->contentsMargins();
    calendar->setMinimumHeight(
        (bar && calendar->isNavigationBarVisible() ? bar->sizeHint().height() : 0) + rows * row
        + 2 * table->frameWidth() + margins.top() + margins.bottom());
    // The pop-up that holds it was sized before it showed.
    QWidget* window = calendar->window();
    if (window != calendar && window->height() < window->sizeHint().height())
        window->resize(window->width(), window->sizeHint().height());
}

void setCalendarArrows(QCalendarWidget* calendar)
{
    const bool rightToLeft = calendar->isRightToLeft();
    const std::pair<const char*, bool> buttons[]
        = { { "qt_calendar_prevmonth", !rightToLeft }, { "qt_calendar_nextmonth", rightToLeft } };
    for (const auto& [name, left] : buttons) {
        if (auto* button = calendar->findChild<QToolButton*>(QLatin1String(name)))
            button->setIcon(Theme::iconFromGlyph(
                left ? kChevronLeft : kChevronRight, kCalendarArrowSize, Theme::textPrimary()));
    }
}

} // namespace

CalendarProxyStyle::CalendarProxyStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{ }

void CalendarProxyStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (auto* calendar = qobject_cast<QCalendarWidget*>(widget)) {
        // Weekends in the palette's text colour, as every other day, not red.
        calendar->setWeekdayTextFormat(Qt::Saturday, QTextCharFormat());
        calendar->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
        setCalendarArrows(calendar);
        calendar->installEventFilter(this);
    }
    if (takesWheelSteps(widget)) {
        // Focus by click or Tab only: the wheel passing over gives none.
        widget->setFocusPolicy(Qt::StrongFocus);
        widget->installEventFilter(this);
    }
}

void CalendarProxyStyle::unpolish(QWidget* widget)
{
    if (takesWheelSteps(widget) || qobject_cast<QCalendarWidget*>(widget))
        widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool CalendarProxyStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* calendar = qobject_cast<QCalendarWidget*>(watched)) {
        if (event->type() == QEvent::Show || event->type() == QEvent::FontChange)
            fitCalendarRows(calendar);
        // The month buttons' chevrons follow a change of colour mode.
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
            setCalendarArrows(calendar);
    }
    if (event->type() == QEvent::Wheel) {
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->hasFocus() && onScrolledPage(widget)) {
            // Ignored, the event goes on to the parents: the page scrolls.
            event->ignore();
            return true;
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

void CalendarProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    if (option && painter) {
        switch (element) {
        case PE_IndicatorCheckBox:
        case PE_IndicatorItemViewItemCheck:
            drawCheck(painter, option->rect, option->state);
            return;
        case PE_IndicatorRadioButton:
            drawRadio(painter, option->rect, option->state);
            return;
        case PE_IndicatorArrowDown:
            drawDownChevron(painter, option->rect, option->state);
            return;
        default:
            break;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int CalendarProxyStyle::pixelMetric(
    PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return kIndicatorSize;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int CalendarProxyStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
    QStyleHintReturn* returnData) const
{
    // The desktop theme's icons clash with the flat buttons the style sheet draws.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon CalendarProxyStyle::standardIcon(
    StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // Every menu bar asks for this icon when it is built; Qt's own is an image
    // whose first read loads every image format plugin before the first frame.
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        const bool rightToLeft
            = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        return Theme::iconFromGlyph(rightToLeft ? kDoubleChevronLeft : kDoubleChevronRight,
            kExtensionIconSize, Theme::textPrimary());
    }
    if (icon == SP_ToolBarVerticalExtensionButton)
        return Theme::iconFromGlyph(kDoubleChevronDown, kExtensionIconSize, Theme::textPrimary());
    // Asked for by a calendar when its style changes: its month buttons.
    if ((icon == SP_ArrowLeft || icon == SP_ArrowRight)
        && qobject_cast<const QCalendarWidget*>(widget))
        return Theme::iconFromGlyph(icon == SP_ArrowLeft ? kChevronLeft : kChevronRight,
            kCalendarArrowSize, Theme::textPrimary());
    return QProxyStyle::standardIcon(icon, option, widget);
}
