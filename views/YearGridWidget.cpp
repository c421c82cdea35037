/*
 * Paints a year as twelve month cards and turns clicks into dates. Painting records each day
 * cell's rectangle as it draws it, and hit testing searches that record instead of repeating the
 * geometry, so clicks match what was last painted. New data or another first weekday only
 * schedules a repaint; the record follows when that paint runs.
 */
#include "views/YearGridWidget.h"

#include "model/Clock.h"
#include "theme/Theme.h"
#include "views/ViewPipeline.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kCellOuterPad = 8;
constexpr int kCellInnerPad = 14;
constexpr int kCardRadius = 12;
constexpr int kCellHeader = 24;
constexpr int kCellDayHeader = 16;
constexpr int kHeaderToGrid = 6;
constexpr int kDotRadius = 2;
constexpr int kDotLift = 4;

} // namespace

// The three text sizes, derived from the widget's font once per paint and shared by all twelve
// cards. The lower limits of 7 and 8 points keep weekday names and day numbers legible when the
// base font is small.
struct YearGridWidget::Fonts
{
    QFont title;
    QFont weekday;
    QFont day;

    explicit Fonts(const QFont& base) : title(base), weekday(base), day(base)
    {
        title.setPointSizeF(base.pointSizeF() + 2);
        title.setBold(true);
        weekday.setPointSizeF(std::max(7.0, base.pointSizeF() - 2));
        day.setPointSizeF(std::max(8.0, base.pointSizeF() - 1));
    }
};

YearGridWidget::YearGridWidget(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(800, 600);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize YearGridWidget::sizeHint() const
{
    return { 1100, 720 };
}

void YearGridWidget::setData(
    int year, const QHash<QDate, QString>& dayColors, const QSet<QDate>& eventDays)
{
    m_year = year;
    m_dayColors = dayColors;
    m_eventDays = eventDays;
    update();
}

void YearGridWidget::setFirstDayOfWeek(Qt::DayOfWeek day)
{
    if (int(day) == m_firstDayOfWeek)
        return;
    m_firstDayOfWeek = day;
    update();
}

QDate YearGridWidget::firstDayOfGrid(int year, int month, Qt::DayOfWeek firstDay)
{
    return ViewPipeline::firstDayOfMonthGrid(QDate(year, month, 1), firstDay);
}

// Searches the cells of the last paint. Titles, weekday names and the gaps between cards belong to
// no cell and give an invalid date, as does any point before the first paint.
QDate YearGridWidget::dayAt(const QPoint& point) const
{
    for (const DayHit& hit : m_hits) {
        if (hit.rect.contains(point))
            return hit.date;
    }
    return {};
}

void YearGridWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Theme::canvas());
    const QDate today = Clock::today();
    const int cellW = width() / 4;
    const int cellH = height() / 3;
    const Fonts fonts(font());
    QList<DayHit> hits;
    // Until a year above zero is set, no card is drawn and the hit list ends up empty.
    for (int month = 1; month <= 12 && m_year > 0; ++month) {
        const int i = month - 1;
        // Months fill the rows from left to right: July has i = 6, so it takes column 2 of row 1,
        // both counted from zero.
        const QRect card
            = QRect((i % 4) * cellW, (i / 4) * cellH, cellW, cellH)
                  .adjusted(kCellOuterPad, kCellOuterPad, -kCellOuterPad, -kCellOuterPad);
        paintMonth(painter, month, card, today, fonts, hits);
    }
    // Replaced as a whole, so cells from an earlier size or year don't linger.
    m_hits = std::move(hits);
}

void YearGridWidget::paintMonth(QPainter& painter, int month, const QRect& card, QDate today,
    const Fonts& fonts, QList<DayHit>& hits)
{
    const bool current = m_year == today.year() && month == today.month();
    painter.setPen(current ? QPen(Theme::accent(), 1.6) : QPen(Theme::border(), 1.0));
    painter.setBrush(Theme::surface());
    painter.drawRoundedRect(QRectF(card), kCardRadius, kCardRadius);
    painter.setBrush(Qt::NoBrush);

    const QRect inner = card.adjusted(kCellInnerPad, kCellInnerPad, -kCellInnerPad, -kCellInnerPad);
    painter.setFont(fonts.title);
    painter.setPen(current ? Theme::accent() : Theme::textPrimary());
    painter.drawText(QRect(inner.left(), inner.top(), inner.width(), kCellHeader),
        Qt::AlignLeft | Qt::AlignTop, QDate(m_year, month, 1).toString(QStringLiteral("MMMM")));

    // The weekday names and the day cells both count from this date, so they stay aligned whatever
    // the first weekday is.
    const QDate start = firstDayOfGrid(m_year, month, Qt::DayOfWeek(m_firstDayOfWeek));
    const int headerY = inner.top() + kCellHeader + kHeaderToGrid;
    const int gridTop = headerY + kCellDayHeader;
    const int colW = inner.width() / 7;
    // Six rows are reserved even for months that need fewer, which keeps the cards alike. At 1100
    // by 720 the inner area is 231 by 196 pixels, giving columns of 33 and rows of 149 / 6 = 24;
    // the remainder stays blank.
    const int rowH = (inner.bottom() - gridTop) / 6;

    painter.setFont(fonts.weekday);
    painter.setPen(Theme::textMuted());
    for (int j = 0; j < 7; ++j) {
        painter.drawText(QRect(inner.left() + colW * j, headerY, colW, kCellDayHeader),
            Qt::AlignCenter, start.addDays(j).toString(QStringLiteral("ddd")).left(2));
    }

    painter.setFont(fonts.day);
    for (int k = 0; k < 6; ++k) {
        for (int l = 0; l < 7; ++l) {
            const QDate d = start.addDays(7 * k + l);
            const QRect cell(inner.left() + colW * l, gridTop + rowH * k, colW, rowH);
            // Recorded for neighbouring months' days too, so a date near a month's end can appear
            // under two cards, each with its own rectangle.
            hits.append({ d, cell });
            // Comparing the month alone is enough, since 42 days can't reach the same month of
            // another year.
            const bool inMonth = d.month() == month;
            QColor textColour = inMonth ? Theme::textPrimary() : Theme::textDisabled();
            // Today is marked only in its own month's card, not where it shows as a neighbouring
            // month's day.
            if (d == today && inMonth) {
                // The smaller side less 4 keeps the disc round and inside its cell: 33 by 24 gives
                // 20.
                const int diameter = std::min(colW, rowH) - 4;
                painter.setPen(Qt::NoPen);
                painter.setBrush(Theme::accent());
                painter.drawEllipse(QRect(cell.center().x() - diameter / 2,
                    cell.center().y() - diameter / 2, diameter, diameter));
                painter.setBrush(Qt::NoBrush);
                textColour = Qt::white;
            }
            // Set after the disc, which switched the pen off; the number would not be drawn
            // otherwise.
            painter.setPen(textColour);
            painter.drawText(cell.adjusted(0, 1, 0, 0), Qt::AlignCenter, QString::number(d.day()));
            // The set of event days decides whether there is a dot; the colour table only supplies
            // its colour.
            if (inMonth && m_eventDays.contains(d)) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(ViewPipeline::parsedColor(m_dayColors.value(d)));
                painter.drawEllipse(
                    QPointF(cell.center().x(), cell.bottom() - kDotLift), kDotRadius, kDotRadius);
                painter.setBrush(Qt::NoBrush);
            }
        }
    }
}

void YearGridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QDate date
        = event->button() == Qt::LeftButton ? dayAt(event->position().toPoint()) : QDate();
    // Other buttons and clicks outside the day cells are left to the base class.
    if (!date.isValid()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    Q_EMIT dayActivated(date);
    event->accept();
}
