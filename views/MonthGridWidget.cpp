/*
 * Paints a month as 42 day cells and answers clicks, menu requests and drops on them. setData
 * groups the events by start day; paintEvent lays out the chips and records their rectangles in
 * m_blocks. The mouse and menu handlers look events up there, so they answer for what was last
 * painted. Chip and day-number heights build on textHeights, which is kept until the font changes.
 * Gestures on events leave as signals, while drops go to ViewDrop along with the time from
 * dropTimeAt.
 */
#include "views/MonthGridWidget.h"

#include "app/TimeFormat.h"
#include "model/Clock.h"
#include "theme/Theme.h"
#include "views/EventGestures.h"
#include "views/ViewDrop.h"
#include "views/ViewPipeline.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

constexpr int kHeaderHeight = 28;
constexpr int kCellPadding = 4;
constexpr int kDayNumberHeight = 18;
constexpr int kChipHeight = 16;
constexpr int kCompactChipHeight = 13;
constexpr int kChipSpacing = 2;
constexpr int kCompactChipSpacing = 1;
constexpr int kChipDotSize = 8;
constexpr int kChipTextLeft = 14;
constexpr int kWeatherGap = 6;
constexpr int kDays = 42;
// A day cell has no hours, so a drop on it takes this time.
const QTime kTaskDropTime(12, 0);

} // namespace

// Fonts, metrics and cache keys shared by the cells of one paint. paintEvent builds it once, so
// that 42 cells don't each derive the same values.
struct MonthGridWidget::Fonts
{
    QFont day;
    QFont today;
    QFont chip;
    QFont weather;
    QFontMetrics dayMetrics;
    QFontMetrics chipMetrics;
    QString chipKey;
    QString dayKey;
    QString todayKey;
    QString timeFormat;
    // Asked for by every cell: taken once per paint.
    QDate gridStart;
    QDate todayDate;

    Fonts(const QFont& base, const QString& format, QDate start)
        : day(base)
        , today(base)
        , chip(base)
        , weather(base)
        , dayMetrics(base)
        , chipMetrics(base)
        , timeFormat(format)
        , gridStart(start)
        , todayDate(Clock::today())
    {
        today.setBold(true);
        // Qt accepts only point sizes above zero, hence the floor.
        chip.setPointSizeF(std::max(1.0, base.pointSizeF() - 1));
        weather.setPointSizeF(std::max(base.pointSizeF() - 2.0, 7.0));
        // QFontMetrics has no default constructor, so the initialiser list measured the base font.
        // The real measure, like the keys below, must wait until the font has its final size and
        // weight.
        chipMetrics = QFontMetrics(chip);
        chipKey = chip.key();
        dayKey = day.key();
        todayKey = today.key();
    }
};

MonthGridWidget::MonthGridWidget(AppState* appState, QWidget* parent)
    : QWidget(parent), m_appState(appState)
{
    setMinimumSize(640, 480);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAcceptDrops(true);
    // Every paint covers every pixel: nothing below needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize MonthGridWidget::sizeHint() const
{
    return { 1000, 720 };
}

void MonthGridWidget::setData(QDate anchor, const QList<Event>& events,
    const QHash<QString, QString>& calendarColors, const QSet<QString>& dimmedIds,
    const QHash<QDate, QString>& weatherByDate)
{
    m_anchorDate = anchor;
    // Each event goes to the cell of its start day once per change, not at
    // every paint; the previous change's events are freed off this thread.
    QList<Event> shown = events;
    // m_byDay holds pointers into the buffer of `shown`. Moving a QList hands that buffer over
    // instead of copying it, so the pointers stay valid once m_events owns it; changing m_events
    // later without rebuilding m_byDay could leave them dangling.
    m_byDay = ViewPipeline::localByStartDay(shown);
    // Runs after m_byDay has been replaced, so no index entry still points at the events being
    // released.
    ViewPipeline::releaseElsewhere(std::exchange(m_events, std::move(shown)));
    m_calendarColors = calendarColors;
    m_dimmedIds = dimmedIds;
    m_weatherByDate = weatherByDate;
    update();
}

void MonthGridWidget::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    // Chip sizes are worked out on demand from this flag, so a repaint is enough and the events
    // need no regrouping.
    m_compact = compact;
    update();
}

void MonthGridWidget::setFirstDayOfWeek(Qt::DayOfWeek day)
{
    if (day == m_firstDayOfWeek)
        return;
    m_firstDayOfWeek = day;
    update();
}

QDate MonthGridWidget::gridStartDate() const
{
    return ViewPipeline::firstDayOfMonthGrid(m_anchorDate, m_firstDayOfWeek);
}

int MonthGridWidget::cellWidth() const
{
    // Rounded down: a width of 1000 gives cells of 142 and leaves 6 pixels at the right edge
    // outside every cell.
    return width() / 7;
}

int MonthGridWidget::cellHeight() const
{
    return (height() - kHeaderHeight) / 6;
}

const MonthGridWidget::TextHeights& MonthGridWidget::textHeights() const
{
    // How much taller than at the default size the chip and day-number fonts
    // are: the rows' pixel measures are made for the default size.
    if (!m_textHeights) {
        // Compares one family at two sizes, so only the growth over the default size counts. The
        // floor of 0 keeps the rows at their base height under a smaller font.
        const auto taller = [](const QFont& base, double pointsBelow, bool bold) {
            QFont shown = base;
            shown.setBold(bold);
            shown.setPointSizeF(std::max(1.0, base.pointSizeF() - pointsBelow));
            QFont reference = shown;
            reference.setPointSizeF(Theme::kDefaultBodyPointSize - pointsBelow);
            return std::max(0, QFontMetrics(shown).height() - QFontMetrics(reference).height());
        };
        // The chip font is one point below the widget's. The day number is measured in bold
        // because today's is painted bold.
        m_textHeights = TextHeights { taller(font(), 1, false), taller(font(), 0, true) };
    }
    return *m_textHeights;
}

void MonthGridWidget::changeEvent(QEvent* event)
{
    // Without this the rows would keep the heights measured for the previous font.
    if (event->type() == QEvent::FontChange)
        m_textHeights.reset();
    QWidget::changeEvent(event);
}

// The rows grow with the font they are painted in: a larger font size gives
// taller chips and day numbers rather than text cut at their edges.
int MonthGridWidget::chipHeight() const
{
    return (m_compact ? kCompactChipHeight : kChipHeight) + textHeights().chip;
}

int MonthGridWidget::dayNumberHeight() const
{
    return kDayNumberHeight + textHeights().dayNumber;
}

int MonthGridWidget::firstChipOffset() const
{
    // At the default font size this is 4 + 18 + 2 = 24.
    return kCellPadding + dayNumberHeight() + 2;
}

int MonthGridWidget::chipPitch() const
{
    // At the default font size 16 + 2 = 18, or 13 + 1 = 14 when compact.
    return chipHeight() + (m_compact ? kCompactChipSpacing : kChipSpacing);
}

// Days run row by row: k = 9 is row 1, column 2. In a widget of 1000 by 720 its corner is at (284,
// 143).
QRect MonthGridWidget::cellRect(int k) const
{
    return { (k % 7) * cellWidth(), kHeaderHeight + (k / 7) * cellHeight(), cellWidth(),
        cellHeight() };
}

// All cells are the same size, so cell 0 stands for each. A cell 115 high leaves 138 - 52 = 86
// pixels, which is 4 rows, or 6 when compact. paintCell works out its rows by the same sum, and
// the two must stay in step.
int MonthGridWidget::chipRows() const
{
    const QRect cell = cellRect(0);
    const int available
        = std::max(0, (cell.bottom() - kCellPadding) - (cell.top() + firstChipOffset()));
    return available / chipPitch();
}

QString MonthGridWidget::eventIdAt(const QPoint& point) const
{
    // Walks backwards so that the chip painted last, the topmost, wins. Before the first paint the
    // list is empty and no event is found.
    for (auto it = m_blocks.crbegin(); it != m_blocks.crend(); ++it) {
        if (it->rect.contains(point))
            return it->eventId;
    }
    return {};
}

void MonthGridWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The widget declares its painting opaque, so Qt doesn't clear the area; this fill removes the
    // previous picture.
    painter.fillRect(rect(), palette().base());

    const QDate start = gridStartDate();
    const int cw = cellWidth();
    const int ch = cellHeight();
    QFont headerFont = font();
    headerFont.setBold(true);
    const QString headerKey = headerFont.key();
    painter.setPen(palette().windowText().color());
    for (int i = 0; i < 7 && start.isValid(); ++i) {
        m_texts.drawPlaced(painter, QRect(i * cw, 0, cw, kHeaderHeight), Qt::AlignCenter,
            start.addDays(i).toString(QStringLiteral("ddd")), headerFont, headerKey);
    }

    // Sharp one-pixel lines on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(palette().mid().color());
    for (int j = 0; j <= 6; ++j)
        painter.drawLine(0, kHeaderHeight + j * ch, width(), kHeaderHeight + j * ch);
    for (int k = 0; k <= 7; ++k)
        painter.drawLine(k * cw, kHeaderHeight, k * cw, kHeaderHeight + 6 * ch);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Built aside and moved in at the end, so m_blocks is replaced as a whole. With an invalid
    // start it ends up empty, and no point hits an event.
    QList<Block> blocks;
    blocks.reserve(m_blocks.size());
    if (start.isValid()) {
        const Fonts fonts(font(), TimeFormat::eventTimeFormatString(m_appState), start);
        for (int k = 0; k < kDays; ++k)
            paintCell(painter, k, m_byDay.value(start.addDays(k)), fonts, blocks);
    }
    m_blocks = std::move(blocks);
}

void MonthGridWidget::paintCell(QPainter& painter, int k, const QList<const Event*>& dayEvents,
    const Fonts& fonts, QList<Block>& blocks)
{
    const QRect cell = cellRect(k);
    const QDate date = fonts.gridStart.addDays(k);
    const bool inMonth = date.month() == m_anchorDate.month() && date.year() == m_anchorDate.year();
    const bool today = date == fonts.todayDate;
    const QColor text = palette().windowText().color();

    if (today) {
        QColor tint = palette().highlight().color();
        tint.setAlpha(28);
        // One pixel in on each side keeps the tint off the grid lines, which are already painted.
        painter.fillRect(cell.adjusted(1, 1, -1, -1), tint);
    }

    const QString number = QString::number(date.day());
    // Measured in the font it is painted in: today's bold number is wider.
    const int numberWidth = today ? QFontMetrics(fonts.today).horizontalAdvance(number)
                                  : fonts.dayMetrics.horizontalAdvance(number);
    QColor numberColour = text;
    if (!inMonth)
        numberColour.setAlpha(110);
    painter.setPen(numberColour);
    m_texts.drawPlaced(painter,
        QRect(cell.right() - numberWidth - kCellPadding, cell.top() + kCellPadding, numberWidth,
            dayNumberHeight()),
        Qt::AlignRight | Qt::AlignTop, number, today ? fonts.today : fonts.day,
        today ? fonts.todayKey : fonts.dayKey);

    const QString weather = inMonth ? m_weatherByDate.value(date) : QString();
    if (!weather.isEmpty()) {
        QColor weatherColour = text;
        weatherColour.setAlpha(200);
        painter.setPen(weatherColour);
        painter.setFont(fonts.weather);
        const int left = cell.left() + kCellPadding;
        // The weather gets what is left between the cell's padding and the day number. The width
        // stops at 0 in a cell too narrow for both.
        painter.drawText(
            QRect(left, cell.top() + kCellPadding,
                std::max(0, (cell.right() - numberWidth - kCellPadding - kWeatherGap) - left),
                dayNumberHeight()),
            Qt::AlignLeft | Qt::AlignTop, weather);
    }

    const int chipTop = cell.top() + firstChipOffset();
    const int rows = std::max(0, (cell.bottom() - kCellPadding) - chipTop) / chipPitch();
    const qsizetype count = dayEvents.size();
    // When the events don't fit, the last row is given up for the label. With 4 rows, 4 events are
    // all drawn, while 6 give 3 chips and "+3 more"; with a single row, 2 events give only "+2
    // more".
    const int drawn = count > rows ? std::max(rows - 1, 0) : int(count);
    for (int n = 0; n < drawn; ++n) {
        const Event& event = *dayEvents[n];
        const QRect chip(cell.left() + kCellPadding, chipTop + n * chipPitch(),
            cell.width() - 2 * kCellPadding, chipHeight());
        // The rectangle covers dot and text alike, so either can be clicked. The start goes along
        // for eventSelected to report.
        blocks.append({ event.id, chip, event.start_time });

        const bool dimmed = m_dimmedIds.contains(event.id);
        QColor dot = ViewPipeline::displayColor(event, m_calendarColors);
        if (dimmed)
            dot.setAlpha(110);
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot);
        // The dot spans 1 to 9 pixels from the chip's left edge, clear of the text that starts at
        // 14.
        painter.drawEllipse(QPointF(chip.left() + 5, chip.top() + chip.height() / 2.0),
            kChipDotSize / 2.0, kChipDotSize / 2.0);
        painter.setBrush(Qt::NoBrush);

        QColor labelColour = text;
        // Dimming takes precedence over the month: a dimmed event has the same strength inside and
        // outside it.
        labelColour.setAlpha(dimmed ? 120 : inMonth ? 255 : 140);
        painter.setPen(labelColour);
        const QString label = event.is_all_day
            ? event.title
            : event.start_time.toString(fonts.timeFormat) + QLatin1Char(' ') + event.title;
        const int left = chip.left() + kChipTextLeft;
        m_texts.draw(painter, QRect(left, chip.top(), chip.right() - left, chip.height()), label,
            fonts.chip, fonts.chipKey, fonts.chipMetrics);
    }
    // A label only: the day's other events open from the day or week view.
    if (drawn < count && rows > 0) {
        painter.setPen(text);
        m_texts.drawPlaced(painter,
            QRect(cell.left() + kCellPadding, chipTop + drawn * chipPitch(),
                cell.width() - 2 * kCellPadding, chipHeight()),
            Qt::AlignLeft | Qt::AlignVCenter, tr("+%1 more").arg(count - drawn), fonts.chip,
            fonts.chipKey);
    }
}

// A left click on free space also emits eventSelected, with an empty id, an invalid start and an
// empty rectangle, and then goes on to the base class. Qt sends a release after a double click
// too, so eventSelected can follow eventActivated.
void MonthGridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const QString id = eventIdAt(point);
    QDateTime start;
    QRect anchor;
    for (const Block& block : m_blocks) {
        if (!id.isEmpty() && block.eventId == id && block.rect.contains(point)) {
            start = block.start;
            // Converted to screen coordinates, so a receiver can place something beside the chip
            // without knowing this widget.
            anchor = QRect(mapToGlobal(block.rect.topLeft()), block.rect.size());
            break;
        }
    }
    Q_EMIT eventSelected(id, start, anchor);
    if (id.isEmpty())
        QWidget::mouseReleaseEvent(event);
    else
        event->accept();
}

void MonthGridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Over free space eventIdAt gives an empty id, activate returns false, and the base class gets
    // the event.
    if (!EventGestures::activate(event, eventIdAt(event->position().toPoint()),
            [this](const QString& id) { Q_EMIT eventActivated(id); }))
        QWidget::mouseDoubleClickEvent(event);
}

void MonthGridWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (!EventGestures::requestMenu(event, eventIdAt(event->pos()),
            [this](const QString& id, const QPoint& at) { Q_EMIT eventContextRequested(id, at); }))
        QWidget::contextMenuEvent(event);
}

void MonthGridWidget::dragEnterEvent(QDragEnterEvent* event)
{
    ViewDrop::answerDrag(event);
}

void MonthGridWidget::dragMoveEvent(QDragMoveEvent* event)
{
    ViewDrop::answerDrag(event);
}

// Gives an invalid time over the weekday header or before an anchor is set. The point (300, 150)
// in a widget of 1000 by 720 is column 2, row 1, so day 9 of the grid.
QDateTime MonthGridWidget::dropTimeAt(const QPoint& point) const
{
    if (point.y() < kHeaderHeight || !m_anchorDate.isValid())
        return {};
    // The clamp gives the pixels left over at the right edge to the last column: at width 1000, x
    // = 997 divides to 7 and becomes 6. The inner max prevents a division by zero in a widget
    // narrower than 7 pixels.
    const int column = std::clamp(point.x() / std::max(1, width() / 7), 0, 6);
    const int row = std::clamp(
        (point.y() - kHeaderHeight) / std::max(1, std::max(1, height() - kHeaderHeight) / 6), 0, 5);
    return QDateTime(gridStartDate().addDays(row * 7 + column), kTaskDropTime, Qt::LocalTime);
}

void MonthGridWidget::dropEvent(QDropEvent* event)
{
    ViewDrop::drop(
        event, this, m_appState, [this](const QPoint& point) { return dropTimeAt(point); }, true);
}
