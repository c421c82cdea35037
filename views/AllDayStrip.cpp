/*
 * Places all-day events in rows, paints them as bars and maps clicks back to event ids. setData
 * packs the events and counts the rows, and sizeHint derives the height from that count and the
 * expanded flag. paintEvent draws the bars and records their rectangles, which the mouse and menu
 * handlers search. Hit tests therefore answer for the last paint and find nothing before the first
 * one.
 */
#include "views/AllDayStrip.h"

#include "model/ShownText.h"
#include "theme/Theme.h"
#include "views/EventGestures.h"
#include "views/ViewPipeline.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

constexpr int kBarHeight = 20;
constexpr int kBarSpacing = 2;
constexpr int kBarPadX = 6;
constexpr int kRowMargin = 4;
constexpr int kCornerRadius = 4;
// Overflow starts with a fourth row. Then rows 0 and 1 keep their bars, and row 2 holds the chips.
constexpr int kMaxCollapsedRows = 3;
constexpr int kVisibleBarRows = 2;
constexpr int kOverflowRow = 2;
constexpr int kCollapseBarHeight = 14;
// From the top of one row to the next: 20 + 2 = 22, so row 2 starts at 4 + 2 * 22 = 48.
constexpr int kRowPitch = kBarHeight + kBarSpacing;

// An event known to touch the range, with its inclusive columns, before it has a row.
struct Candidate
{
    QString id;
    int startCol;
    int endCol;
};

QFont barFont(const QFont& base, bool bold)
{
    QFont font = base;
    font.setBold(bold);
    // One point smaller than the base but at least 8. A font sized in pixels reports -1 here and
    // gets 8 as well.
    font.setPointSizeF(std::max(8.0, base.pointSizeF() - 1));
    return font;
}

} // namespace

AllDayStrip::AllDayStrip(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(2 * kRowMargin + kBarHeight);
}

void AllDayStrip::setData(int labelWidth, QDate firstDate, int dayCount, const QList<Event>& events,
    const QHash<QString, QString>& calendarColors, const QSet<QString>& dimmedIds)
{
    // Taken before the rows change, to tell below whether the height did.
    const QSize before = sizeHint();
    m_labelWidth = labelWidth;
    m_firstDate = firstDate;
    // At least 1, because paintEvent divides the width by it.
    m_dayCount = std::max(1, dayCount);
    // From here until m_barEvents is rebuilt, its pointers still refer to the old list, so nothing
    // may read them in between.
    ViewPipeline::releaseElsewhere(std::exchange(m_events, events));
    m_calendarColors = calendarColors;
    m_dimmedIds = dimmedIds;
    m_bars = packRows(m_events, m_firstDate, m_dayCount);
    // Rows count from 0, so the total is the highest row plus one, or 0 without bars.
    m_rowCount = 0;
    for (const PlacedBar& bar : std::as_const(m_bars))
        m_rowCount = std::max(m_rowCount, bar.row + 1);
    // The few all-day events by id, for the paint: the list holds every
    // event of the range.
    m_barEvents.clear();
    // The stored pointers hold only while m_events is neither changed nor detached, hence the
    // const access.
    for (const Event& event : std::as_const(m_events)) {
        if (event.is_all_day)
            m_barEvents.insert(event.id, &event);
    }
    // Most changes keep the rows: the page is not laid out again for them.
    if (sizeHint() != before)
        updateGeometry();
    update();
}

bool AllDayStrip::computeColRange(
    const Event& event, QDate firstDate, int dayCount, int& startCol, int& endCol)
{
    // All-day dates are calendar dates: no zone conversion.
    const QDate startDate = event.start_time.date();
    // Without an end the event covers its start day. A start on the 3rd with a stored end on the
    // 6th covers the 3rd to the 5th.
    QDate endDate = event.end_time ? event.end_time->date() : startDate;
    if (event.end_time && endDate > startDate)
        endDate = endDate.addDays(-1); // the stored end is the day after
    const int lastCol = std::max(1, dayCount) - 1;
    // Day offsets from the first column, negative for earlier days. In a week from the 5th, an
    // event covering the 3rd to the 6th gives -2 and 1, which is clamped to columns 0 to 1.
    const qint64 first = firstDate.daysTo(startDate);
    const qint64 last = firstDate.daysTo(endDate);
    // On false the output columns keep the values the caller gave them.
    if (last < 0 || first > lastCol)
        return false;
    startCol = int(std::max<qint64>(first, 0));
    endCol = int(std::min<qint64>(last, lastCol));
    return true;
}

QList<AllDayStrip::PlacedBar> AllDayStrip::packRows(
    const QList<Event>& events, QDate firstDate, int dayCount)
{
    QList<Candidate> candidates;
    // daysTo() returns 0 for an invalid date, which would put every all-day event in column 0.
    if (!firstDate.isValid())
        return {};
    for (const Event& event : events) {
        int startCol = 0;
        int endCol = 0;
        if (event.is_all_day && computeColRange(event, firstDate, dayCount, startCol, endCol))
            candidates.append({ event.id, startCol, endCol });
    }
    // Stable, so events with equal columns keep the order they came in.
    std::stable_sort(
        candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.startCol != b.startCol ? a.startCol < b.startCol : a.endCol > b.endCol;
        });

    // For each row, the column ranges already taken.
    QList<QList<QPair<int, int>>> rows;
    QList<PlacedBar> placed;
    for (const Candidate& candidate : candidates) {
        // Tries rows from the top. For columns 0-2, 1-1 and 3-4, the first bar takes row 0, the
        // second overlaps it and goes to row 1, and the third fits in row 0 again.
        int row = 0;
        for (; row < rows.size(); ++row) {
            const bool conflict = std::any_of(
                rows[row].cbegin(), rows[row].cend(), [&](const QPair<int, int>& range) {
                    // Both ends are inclusive: 0-2 and 2-3 conflict, 0-1 and 2-3 do not.
                    return candidate.endCol >= range.first && candidate.startCol <= range.second;
                });
            if (!conflict)
                break;
        }
        // No existing row was free, or there were none yet.
        if (row == rows.size())
            rows.append(QList<QPair<int, int>>());
        rows[row].append({ candidate.startCol, candidate.endCol });
        placed.append({ candidate.id, candidate.startCol, candidate.endCol, row });
    }
    return placed;
}

bool AllDayStrip::overflowing() const
{
    return !m_expanded && m_rowCount > kMaxCollapsedRows;
}

QSize AllDayStrip::sizeHint() const
{
    const bool expandedOverflow = m_expanded && m_rowCount > kMaxCollapsedRows;
    // An empty strip still has the height of one row.
    int rows = std::max(1, m_rowCount);
    if (!expandedOverflow)
        rows = std::min(rows, kMaxCollapsedRows);
    // Five rows give 8 + 60 + 4 = 72 collapsed, and 8 + 100 + 8 + 14 = 130 expanded.
    int height = 2 * kRowMargin + rows * kBarHeight + (rows - 1) * kBarSpacing;
    if (expandedOverflow)
        height += kCollapseBarHeight;
    // The width is nominal; the Expanding policy lets the layout stretch it.
    return { 1, height };
}

QString AllDayStrip::eventIdAt(const QPoint& point) const
{
    for (auto it = m_blocks.crbegin(); it != m_blocks.crend(); ++it) {
        if (it->rect.contains(point))
            return it->id;
    }
    return {};
}

bool AllDayStrip::overflowChipAt(const QPoint& point) const
{
    return std::any_of(m_overflowChipRects.cbegin(), m_overflowChipRects.cend(),
        [&](const QRect& chip) { return chip.contains(point); });
}

void AllDayStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().mid().color());
    painter.drawLine(0, height() - 1, width(), height() - 1);

    // The label in the muted text colour: the border colour is too faint to read.
    QFont labelFont = font();
    labelFont.setPointSizeF(std::max(7.0, labelFont.pointSizeF() - 2));
    painter.setPen(Theme::textMuted());
    m_texts.drawPlaced(painter, QRect(0, 0, m_labelWidth, height()),
        Qt::AlignRight | Qt::AlignVCenter, tr("all-day"), labelFont, labelFont.key());

    // Whole pixels only: a width of 700 with a label of 60 and 7 days gives 91 per column and
    // leaves 3 blank at the right.
    const int columnWidth = std::max(0, width() - m_labelWidth) / m_dayCount;
    const QFont boldFont = barFont(font(), true);
    const QString boldKey = boldFont.key();

    const bool overflow = overflowing();
    // Counted per day, so a hidden bar across three days adds one to each of three chips.
    QList<int> hidden(m_dayCount, 0);
    QList<Block> blocks;
    for (const PlacedBar& bar : std::as_const(m_bars)) {
        if (overflow && bar.row >= kVisibleBarRows) {
            for (int col = bar.startCol; col <= bar.endCol; ++col)
                ++hidden[col];
            continue;
        }
        const Event* event = m_barEvents.value(bar.id);
        if (!event)
            continue;
        // Two pixels are left free on either side, so bars in adjoining columns stand four apart.
        const QRect barRect(m_labelWidth + bar.startCol * columnWidth + 2,
            kRowMargin + bar.row * kRowPitch, (bar.endCol - bar.startCol + 1) * columnWidth - 4,
            kBarHeight);
        blocks.append({ bar.id, barRect });
        paintBar(painter, *event, barRect, boldFont, boldKey);
    }

    // Cleared on each paint, so that the area takes no clicks once the strip is collapsed and
    // repainted.
    m_collapseBarRect = QRect();
    if (m_expanded && m_rowCount > kMaxCollapsedRows)
        paintCollapseBar(painter);

    QList<QRect> chips;
    if (overflow) {
        const QFont chipFont = barFont(font(), false);
        const QFontMetrics metrics(chipFont);
        painter.setFont(chipFont);
        QColor chipFill = palette().mid().color();
        chipFill.setAlpha(80);
        for (int col = 0; col < m_dayCount; ++col) {
            if (hidden[col] == 0)
                continue;
            const QRect chip(m_labelWidth + col * columnWidth + 2,
                kRowMargin + kOverflowRow * kRowPitch, columnWidth - 4, kBarHeight);
            painter.setPen(Qt::NoPen);
            painter.setBrush(chipFill);
            painter.drawRoundedRect(chip, kCornerRadius, kCornerRadius);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(palette().windowText().color());
            painter.drawText(chip.adjusted(kBarPadX, 0, -kBarPadX, 0),
                Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(tr("+%1 more").arg(hidden[col]), Qt::ElideRight,
                    std::max(0, chip.width() - 2 * kBarPadX)));
            chips.append(chip);
        }
    }
    // Stored for the hit tests, which must match what is now on screen.
    m_blocks = std::move(blocks);
    m_overflowChipRects = std::move(chips);
}

void AllDayStrip::paintBar(QPainter& painter, const Event& event, const QRect& rect,
    const QFont& font, const QString& fontKey)
{
    const QColor colour = ViewPipeline::displayColor(event, m_calendarColors);
    const bool dimmed = m_dimmedIds.contains(event.id);
    QColor fill = colour;
    fill.setAlpha(dimmed ? 30 : 90);
    m_rounded.fill(painter, rect, kCornerRadius, fill);

    // The bar colour darkened, unless that is too light or too dark to read.
    const QColor primary = palette().windowText().color();
    QColor text = colour.darker(180);
    // With window text at lightness 230, a darkened colour of 120 stays and one of 80 is replaced.
    if (text.lightness() > primary.lightness() + 40 || text.lightness() <= 99)
        text = primary;
    if (dimmed)
        text.setAlpha(140);
    painter.setPen(text);
    const QFontMetrics metrics(font);
    // A bar narrower than its padding gets a text width of 0, not a negative one.
    m_texts.drawPlaced(painter, rect.adjusted(kBarPadX, 0, -kBarPadX, 0),
        Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(
            ShownText::cut(event.title), Qt::ElideRight, std::max(0, rect.width() - 2 * kBarPadX)),
        font, fontKey);
}

void AllDayStrip::paintCollapseBar(QPainter& painter)
{
    m_collapseBarRect = QRect(0, height() - kCollapseBarHeight, width(), kCollapseBarHeight);
    QColor fill = palette().mid().color();
    fill.setAlpha(50);
    painter.fillRect(m_collapseBarRect, fill);
    const QPointF centre = QRectF(m_collapseBarRect).center();
    QPen pen(palette().windowText().color(), 1.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // Two strokes meeting above the centre make a chevron that points up.
    painter.drawLine(centre + QPointF(-5, 2), centre + QPointF(0, -3));
    painter.drawLine(centre + QPointF(0, -3), centre + QPointF(5, 2));
}

void AllDayStrip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    if (!m_collapseBarRect.isNull() && m_collapseBarRect.contains(point)) {
        m_expanded = false;
    } else if (overflowChipAt(point)) {
        // Chips are painted only while the strip is collapsed, so this expands it.
        m_expanded = !m_expanded;
    } else {
        const QString id = eventIdAt(point);
        QRect screenRect;
        for (const Block& block : m_blocks) {
            if (!id.isEmpty() && block.id == id) {
                screenRect = QRect(mapToGlobal(block.rect.topLeft()), block.rect.size());
                break;
            }
        }
        // A click on free space is reported too, with an empty id and a null rectangle.
        Q_EMIT eventSelected(id, screenRect);
        // The base class ignores the event, which lets it travel on to the parent widget.
        if (id.isEmpty())
            QWidget::mouseReleaseEvent(event);
        else
            event->accept();
        return;
    }
    // Reached only after a change of the expanded flag, which changes the size hint.
    updateGeometry();
    update();
    event->accept();
}

void AllDayStrip::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A false result passes the event on to the base class.
    if (!EventGestures::activate(event, eventIdAt(event->position().toPoint()),
            [this](const QString& id) { Q_EMIT eventActivated(id); }))
        QWidget::mouseDoubleClickEvent(event);
}

void AllDayStrip::contextMenuEvent(QContextMenuEvent* event)
{
    // pos() is in widget coordinates, as the painted rectangles are.
    if (!EventGestures::requestMenu(event, eventIdAt(event->pos()),
            [this](const QString& id, const QPoint& at) { Q_EMIT eventContextRequested(id, at); }))
        QWidget::contextMenuEvent(event);
}
