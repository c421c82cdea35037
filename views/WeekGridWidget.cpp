/*
 * Paints eight day cards with a pill for each event that fits, and turns mouse input on them into
 * signals. `setData` stores the content and asks for a repaint; `paintEvent` derives the layout
 * from the widget's size, groups the events by start day and records the rectangles it painted.
 * The mouse and menu handlers look only at those recorded rectangles, so hit testing follows what
 * was last painted, not data that still waits for its repaint.
 */
#include "views/WeekGridWidget.h"

#include "model/Clock.h"
#include "theme/Theme.h"
#include "views/EventGestures.h"
#include "views/ViewPipeline.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Also sets the column steps: two columns from 440 px, four from 880 and eight from 1760.
constexpr int kCellMinW = 220;
constexpr int kCellMinH = 120;
constexpr int kCardPadding = 10;
constexpr int kPillHeight = 22;
constexpr int kCompactPillHeight = 18;
constexpr int kPillSpacing = 3;
constexpr int kCompactPillSpacing = 2;
constexpr int kPillRadius = 8;
constexpr int kCardRadius = 10;
constexpr int kCardInset = 3; // half of the 6 px between neighbouring cards
constexpr int kHeaderHeight = 22;
constexpr int kHeaderToPills = 6;
constexpr int kPillTextLeft = 8;
constexpr int kPillTextRight = 6;
constexpr int kDays = 8;

// The card of `cell`, `kCardInset` inside it on every side.
QRect cardOf(const QRect& cell)
{
    return cell.adjusted(kCardInset, kCardInset, -kCardInset, -kCardInset);
}

} // namespace

// The fonts and metrics of one paint, built once and shared by the cards. The metrics start from
// the base font because QFontMetrics has no default constructor, and are replaced once the fonts
// are final.
struct WeekGridWidget::Fonts
{
    QFont header;
    QFont pill;
    QFontMetrics headerMetrics;
    QFontMetrics pillMetrics;
    QString pillKey;

    explicit Fonts(const QFont& base)
        : header(base), pill(base), headerMetrics(base), pillMetrics(base)
    {
        header.setBold(true);
        header.setCapitalization(QFont::AllUppercase);
        header.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        // A font sized in pixels reports -1 points, so it gets 9 here too.
        pill.setPointSizeF(std::max(9.0, base.pointSizeF()));
        headerMetrics = QFontMetrics(header);
        pillMetrics = QFontMetrics(pill);
        pillKey = pill.key();
    }
};

WeekGridWidget::WeekGridWidget(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(kCellMinW, 2 * kCellMinH);
}

QSize WeekGridWidget::sizeHint() const
{
    // This is 880 by 480 px, which `computeLayout` turns into two rows of four cards, each cell
    // 240 px high.
    return { 4 * kCellMinW, 4 * kCellMinH };
}

void WeekGridWidget::setData(QDate start, const QList<Event>& events,
    const QHash<QString, QString>& calendarColors, const QSet<QString>& dimmedIds,
    const QHash<QDate, QString>& weatherByDate)
{
    m_startDate = start;
    // Grouping by day reads the date of each start time as it stands, so the times must be local
    // before painting.
    m_events = ViewPipeline::withLocalTimes(events);
    m_calendarColors = calendarColors;
    m_dimmedIds = dimmedIds;
    m_weatherByDate = weatherByDate;
    update();
}

void WeekGridWidget::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    update();
}

WeekGridWidget::Layout WeekGridWidget::computeLayout() const
{
    Layout layout;
    const int w = width();
    // The column counts all divide eight, so no row is left partly filled. A widget of 1000 by 600
    // px gets 4 columns, (4 + 7) / 4 = 2 rows and cells of 250 by 300 px.
    layout.columns = w >= 8 * kCellMinW ? 8 : w >= 4 * kCellMinW ? 4 : w >= 2 * kCellMinW ? 2 : 1;
    layout.rows = (layout.columns + kDays - 1) / layout.columns;
    layout.cellWidth = w / layout.columns;
    layout.cellHeight = std::max(kCellMinH, height() / layout.rows);
    return layout;
}

int WeekGridWidget::pillHeight() const
{
    return m_compact ? kCompactPillHeight : kPillHeight;
}

int WeekGridWidget::pillGap() const
{
    return m_compact ? kCompactPillSpacing : kPillSpacing;
}

// Repeats the arithmetic of `paintCard`, so the two must change together. One gap is added to the
// free height because the last pill needs none below it. A cell 120 px high has its first pill at
// 41 and its limit at 107: (107 - 41 + 3) / 25 gives 2 pills, or (107 - 41 + 2) / 20 gives 3 when
// compact.
int WeekGridWidget::pillCapacity() const
{
    const Layout layout = computeLayout();
    const QRect card = cardOf(QRect(0, 0, layout.cellWidth, layout.cellHeight));
    const int firstTop = card.top() + kCardPadding + kHeaderHeight + kHeaderToPills;
    const int lowest = card.top() + card.height() - kCardPadding;
    return std::max(0, (lowest - firstTop + pillGap()) / (pillHeight() + pillGap()));
}

// Midnight and noon both show as 12: 00:05 gives "12:05a", 12:00 gives "12:00p" and 13:30 gives
// "1:30p".
QString WeekGridWidget::compactTimePrefix(const QTime& time)
{
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2%3")
        .arg(hour12)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QLatin1Char('a') : QLatin1Char('p'));
}

// Weighs the channels by perceived brightness: pure yellow comes to 0.886 and gets dark text, the
// fallback blue #4285F4 to about 0.49 and gets light text.
QColor WeekGridWidget::textOnFill(const QColor& fill)
{
    const double luminance = 0.299 * fill.redF() + 0.587 * fill.greenF() + 0.114 * fill.blueF();
    return luminance > 0.55 ? QColor(0, 0, 0, 220) : QColor(255, 255, 255, 240);
}

// Searches backwards so that the block painted last would win an overlap. The pointer leads into
// `m_blocks` and is valid only until the next paint replaces that list.
const WeekGridWidget::Block* WeekGridWidget::blockAt(const QPoint& point) const
{
    for (auto it = m_blocks.crbegin(); it != m_blocks.crend(); ++it) {
        if (it->rect.contains(point))
            return &*it;
    }
    return nullptr;
}

QString WeekGridWidget::eventIdAt(const QPoint& point) const
{
    const Block* block = blockAt(point);
    return block ? block->eventId : QString();
}

void WeekGridWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Theme::canvas());

    const Layout layout = computeLayout();
    const QDate today = Clock::today();

    // Each event on the day it starts, in the day's order: timed events hold
    // local times (setData), all-day events their stored dates.
    const QHash<QDate, QList<const Event*>> byDay = ViewPipeline::byStartDay(m_events);

    const Fonts fonts(font());
    // Collected aside and moved into the members after the last card, replacing the previous
    // paint's rectangles as a whole.
    QList<Block> blocks;
    QList<CellHit> cells;
    // Without a valid start date no card is painted and both hit lists end up empty.
    for (int i = 0; i < kDays && m_startDate.isValid(); ++i) {
        const QDate date = m_startDate.addDays(i);
        const QRect cell((i % layout.columns) * layout.cellWidth,
            (i / layout.columns) * layout.cellHeight, layout.cellWidth, layout.cellHeight);
        const QRect card = cardOf(cell);
        // The inset card is recorded, not the cell, so the 6 px between cards belong to no day.
        cells.append({ date, card });
        paintCard(painter, card, date, date == today, byDay.value(date), fonts, blocks);
    }
    m_blocks = std::move(blocks);
    m_cells = std::move(cells);
}

void WeekGridWidget::paintCard(QPainter& painter, const QRect& card, QDate date, bool today,
    const QList<const Event*>& dayEvents, const Fonts& fonts, QList<Block>& blocks)
{
    m_rounded.fill(painter, card, kCardRadius, Theme::surface());
    if (today) {
        painter.setPen(QPen(Theme::accent(), 1.6));
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the path, so the outline is drawn one pixel smaller than the card
        // at the right and bottom.
        painter.drawRoundedRect(QRectF(card.adjusted(0, 0, -1, -1)), kCardRadius, kCardRadius);
    }

    // The fixed English patterns of the other date texts, whatever the language.
    const QRect header(card.left() + kCardPadding, card.top() + kCardPadding,
        card.width() - 2 * kCardPadding, kHeaderHeight);
    painter.setFont(fonts.header);
    painter.setPen(today ? Theme::accent() : Theme::textMuted());
    painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("%1 \u00B7 %2 %3")
            .arg(date.toString(QStringLiteral("ddd")), date.toString(QStringLiteral("MMM")),
                QString::number(date.day())));
    const QString weather = m_weatherByDate.value(date);
    if (!weather.isEmpty()) {
        painter.setPen(Theme::textPrimary());
        painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, weather);
    }

    const int firstTop = header.top() + header.height() + kHeaderToPills;
    const int lowest = card.top() + card.height() - kCardPadding;
    const int pitch = pillHeight() + pillGap();
    const int capacity = std::max(0, (lowest - firstTop + pillGap()) / pitch);
    const qsizetype count = dayEvents.size();
    // When the events do not fit, the last slot goes to the "+n more" line: with room for 2 and 5
    // events, one pill and "+4 more" appear. Exactly 2 events are both drawn. With room for none,
    // the line still takes the first slot.
    const int drawn = count > capacity ? std::max(0, capacity - 1) : int(count);
    for (int n = 0; n < drawn; ++n) {
        const QRect pill(card.left() + kCardPadding, firstTop + n * pitch,
            card.width() - 2 * kCardPadding, pillHeight());
        paintPill(painter, pill, *dayEvents[n], fonts);
        // The block copies the id and start instead of keeping the pointer, since `setData` may
        // replace the events before the next paint. The "+n more" line gets no block, so a click
        // on it counts as a click on the day.
        blocks.append({ dayEvents[n]->id, pill, dayEvents[n]->start_time });
    }
    if (drawn < count) {
        painter.setFont(fonts.pill);
        painter.setPen(Theme::textMuted());
        painter.drawText(QRect(card.left() + kCardPadding, firstTop + drawn * pitch,
                             card.width() - 2 * kCardPadding, pillHeight()),
            Qt::AlignLeft | Qt::AlignVCenter, tr("+%n more", nullptr, int(count - drawn)));
    }
}

void WeekGridWidget::paintPill(
    QPainter& painter, const QRect& pill, const Event& event, const Fonts& fonts)
{
    const bool dimmed = m_dimmedIds.contains(event.id);
    QColor fill = ViewPipeline::displayColor(event, m_calendarColors);
    QColor text = textOnFill(fill);
    if (dimmed) {
        fill.setAlphaF(0.45f);
        // Halves the alpha `textOnFill` chose, 220 to 110 or 240 to 120, so the label fades along
        // with its pill.
        text.setAlpha(text.alpha() / 2);
    }
    m_rounded.fill(painter, pill, kPillRadius, fill);
    const QString label = event.is_all_day
        ? QStringLiteral("\u2022 ") + event.title
        : compactTimePrefix(event.start_time.time()) + QStringLiteral("  ") + event.title;
    painter.setPen(text);
    m_texts.draw(painter, pill.adjusted(kPillTextLeft, 0, -kPillTextRight, 0), label, fonts.pill,
        fonts.pillKey, fonts.pillMetrics);
}

void WeekGridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // Pills are tested before cards because they lie inside them; the other way round, a click on
    // an event would open its day.
    if (const Block* block = blockAt(point)) {
        Q_EMIT eventSelected(block->eventId, block->start,
            QRect(mapToGlobal(block->rect.topLeft()), block->rect.size()));
        event->accept();
        return;
    }
    for (const CellHit& cell : m_cells) {
        if (cell.rect.contains(point)) {
            Q_EMIT dayActivated(cell.date);
            event->accept();
            return;
        }
    }
    // A release outside every card, as in the gaps, reports an empty selection and still goes on
    // to the base class.
    Q_EMIT eventSelected(QString(), QDateTime(), QRect());
    QWidget::mouseReleaseEvent(event);
}

// Qt sends the release of the first click before the double click, so `eventSelected` has already
// gone out for a pill when this runs. Off the pills the id passed on is empty, and whatever the
// gesture helper declines goes to the base class.
void WeekGridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!EventGestures::activate(event, eventIdAt(event->position().toPoint()),
            [this](const QString& id) { Q_EMIT eventActivated(id); }))
        QWidget::mouseDoubleClickEvent(event);
}

void WeekGridWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (!EventGestures::requestMenu(event, eventIdAt(event->pos()),
            [this](const QString& id, const QPoint& at) { Q_EMIT eventContextRequested(id, at); }))
        QWidget::contextMenuEvent(event);
}
