/*
 * Draws an agenda as one widget: a flat list of entries, each a day header or a row, whose heights
 * are measured on demand. A layout per width holds the tops measured so far and an estimate for
 * the rest. Painting, hit testing and navigation measure as far down as they need, and a timer
 * measures the remainder in short turns. When the total changes, syncHeight() makes the
 * surrounding layout ask for the height again. Mouse and key handlers turn input into an entry
 * index and report it by signals.
 */
#include "ui/panes/AgendaCanvas.h"

#include "theme/Theme.h"
#include "ui/panes/AgendaEventRow.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr int kHeaderPadX = 12;
constexpr int kHeaderPadY = 8;
constexpr int kHeaderSpacing = 8;
constexpr int kDefaultWidth = 320;
constexpr qreal kFocusInset = 1.5;
constexpr qreal kFocusRadius = 4;
// Layouts are kept for this many widths, the last one used in front.
constexpr size_t kLayoutsKept = 4;
// A turn of measuring the rows below the screenful stops after this.
constexpr qint64 kMeasureTurnNs = 4'000'000;
const QChar kDot(0x25CF);

// The day headers among `entries`: those without a row.
int headersIn(const std::vector<AgendaCanvas::Entry>& entries)
{
    return int(std::count_if(entries.begin(), entries.end(),
        [](const AgendaCanvas::Entry& entry) { return !entry.row; }));
}

// Header measuring and header painting both take the dot's font from here, so the height reserved
// fits the dot drawn.
QFont dotFont(const QFont& font)
{
    QFont dot = font;
    dot.setPointSize(font.pointSize() + 2);
    return dot;
}

} // namespace

AgendaCanvas::AgendaCanvas(QWidget* parent) : QWidget(parent)
{
    // Without tracking, move events arrive only while a button is held, and hovering would not
    // show.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_measureTimer.setSingleShot(true);
    // A single shot that measureRest() starts again while entries are left, so input and painting
    // get their turn in between.
    m_measureTimer.setInterval(1);
    connect(&m_measureTimer, &QTimer::timeout, this, &AgendaCanvas::measureRest);
    m_prepareTimer.setSingleShot(true);
    m_prepareTimer.setInterval(0);
    // One preparation step per turn of the event loop, until prepareStep() reports that it is
    // done.
    connect(&m_prepareTimer, &QTimer::timeout, this, [this] {
        if (!prepareStep())
            m_prepareTimer.start();
    });
}

AgendaCanvas::~AgendaCanvas()
{
    // The counterpart of measureTimeWidthAhead(), which paintEvent() may have called.
    AgendaEventRow::finishMeasuringAhead();
}

void AgendaCanvas::setEntries(std::vector<Entry> entries)
{
    // Every reload builds new rows: the keyboard stays on the same item.
    const QString currentId = rowAt(m_current) ? rowAt(m_current)->id() : QString();
    // Has to be read, like the id, before the old entries are replaced.
    const int oldCurrent = m_current;
    m_entries = std::move(entries);
    m_headers = headersIn(m_entries);
    m_layouts.clear();
    // The index belonged to the old entries; the next mouse move finds the row under the pointer
    // again.
    m_hovered = -1;
    // Without a selection before, a reload does not create one.
    m_current = oldCurrent >= 0 ? rowNear(currentId, oldCurrent) : -1;
    updateGeometry();
    update();
    m_measureTimer.start();
}

// Clears the flag for a paint still to come as well as a timer already running; either one alone
// could start the work again.
void AgendaCanvas::stopPreparingFonts()
{
    m_prepareAfterPaint = false;
    m_prepareTimer.stop();
}

void AgendaCanvas::appendEntries(std::vector<Entry> entries)
{
    // The entries measured stay where they are; the new ones stand below them.
    const int below = m_entries.empty() ? 0 : entryRect(count() - 1).bottom() + 1;
    // Counted before the move below: an entry that has been moved from has lost its row and would
    // pass for a header.
    m_headers += headersIn(entries);
    m_entries.insert(m_entries.end(), std::make_move_iterator(entries.begin()),
        std::make_move_iterator(entries.end()));
    // The measured tops stay valid for each width kept; only the entry count and the estimate
    // change.
    for (Layout& layout : m_layouts) {
        layout.entries = m_entries.size();
        layout.tops.reserve(m_entries.size());
        estimateHeight(layout);
    }
    updateGeometry();
    update(QRect(0, below, width(), std::max(0, height() - below)));
    m_measureTimer.start();
}

// Looks for the same id first, taking the match closest to the old position: from index 5, matches
// at 2 and 7 give 7. If the id is gone, the closest row of any id is taken, the lower one on
// screen when two are equally far. Returns -1 if there are no rows.
int AgendaCanvas::rowNear(const QString& id, int oldIndex) const
{
    int best = -1;
    for (int i = 0; i < count(); ++i) {
        const AgendaRow* row = rowAt(i);
        if (row && row->id() == id
            && (best < 0 || std::abs(i - oldIndex) < std::abs(best - oldIndex)))
            best = i;
    }
    if (best >= 0)
        return best;
    // The new list may be shorter than the old index. Further out, rowAt() returns null past
    // either end, so the loop needs no bounds checks.
    const int start = std::min(oldIndex, count() - 1);
    for (int distance = 0; distance < count(); ++distance) {
        if (rowAt(start + distance))
            return start + distance;
        if (rowAt(start - distance))
            return start - distance;
    }
    return -1;
}

// Skips headers. With no row in that direction it returns `from`, so the selection stops at the
// ends; from -1 with step 1 it finds the first row.
int AgendaCanvas::nextRow(int from, int step) const
{
    for (int i = from + step; i >= 0 && i < count(); i += step) {
        if (rowAt(i))
            return i;
    }
    return from;
}

void AgendaCanvas::setCurrent(int index)
{
    if (index == m_current)
        return;
    update(entryRect(m_current));
    m_current = index;
    update(entryRect(m_current));
    // entryRect() may have measured further and changed the total. The height is settled before
    // the signal, so a listener can scroll to the rectangle.
    syncHeight();
    if (m_current >= 0)
        Q_EMIT currentRowChanged(entryRect(m_current));
}

// Null for a day header as well as for an index out of range; callers use it to test for a row.
const AgendaRow* AgendaCanvas::rowAt(int index) const
{
    return index >= 0 && index < count() ? m_entries[size_t(index)].row.get() : nullptr;
}

QString AgendaCanvas::headerAt(int index) const
{
    return index >= 0 && index < count() ? m_entries[size_t(index)].header : QString();
}

// Built on first use and kept until the widget's font changes.
const AgendaRow::Fonts& AgendaCanvas::fonts() const
{
    if (!m_fonts)
        m_fonts.emplace(font());
    return *m_fonts;
}

// Measures a sample text in one font per call, so that loading fonts is spread over several turns.
// The last call handles the header fonts and the event rows and returns true.
bool AgendaCanvas::prepareStep()
{
    const AgendaRow::Fonts& all = fonts();
    const QFont* const rowFonts[]
        = { &all.title, &all.struck, &all.small, &all.smallBold, &all.base };
    if (m_fontsPrepared < int(std::size(rowFonts))) {
        QFontMetrics(*rowFonts[m_fontsPrepared++]).horizontalAdvance(QStringLiteral("09:00 Ag"));
        return false;
    }
    headerHeight();
    QFontMetrics(dotFont(font())).horizontalAdvance(kDot);
    AgendaEventRow::prepare(all);
    return true;
}

// The taller of the bold title and the dot, plus 8 pixels above and below: a text height of 20
// gives 36. A negative value means not measured yet.
int AgendaCanvas::headerHeight() const
{
    if (m_headerHeight < 0) {
        QFont bold = font();
        bold.setBold(true);
        m_headerHeight = qMax(QFontMetrics(bold).height(), QFontMetrics(dotFont(font())).height())
            + 2 * kHeaderPadY;
    }
    return m_headerHeight;
}

int AgendaCanvas::entryHeight(int index, int width) const
{
    const AgendaRow* row = m_entries[size_t(index)].row.get();
    return row ? row->heightForWidth(width, fonts()) : headerHeight();
}

// The reference points at the front of a vector. Asking for the same width again leaves it in
// place, but another width reorders or inserts and the reference no longer means the same layout.
AgendaCanvas::Layout& AgendaCanvas::layoutFor(int width) const
{
    const auto kept = std::find_if(m_layouts.begin(), m_layouts.end(),
        [width](const Layout& layout) { return layout.width == width; });
    if (kept != m_layouts.end()) {
        std::rotate(m_layouts.begin(), kept, kept + 1);
        return m_layouts.front();
    }
    Layout layout;
    layout.width = width;
    layout.entries = m_entries.size();
    layout.tops.reserve(m_entries.size());
    // A screenful first: the estimate below it follows those rows.
    measureBelow(layout, window()->height());
    if (m_layouts.size() == kLayoutsKept)
        m_layouts.pop_back();
    m_layouts.insert(m_layouts.begin(), std::move(layout));
    return m_layouts.front();
}

// Measures the next entry only, so `tops` covers the entries from the first one on without gaps
// and in ascending order, as the binary searches need. The layout must not be complete yet.
void AgendaCanvas::measureEntry(Layout& layout) const
{
    const int index = int(layout.tops.size());
    const int height = entryHeight(index, layout.width);
    layout.tops.push_back(layout.bottom);
    layout.bottom += height;
    if (m_entries[size_t(index)].row) {
        ++layout.rowsMeasured;
        layout.rowHeights += height;
    } else {
        ++layout.headersMeasured;
    }
    estimateHeight(layout);
}

// Adds an average row for each unmeasured row: with a bottom of 572, 3 headers of 36 left, and 20
// rows left at an average of 50, the total is 572 + 108 + 1000 = 1680. When nothing is left it
// equals the bottom.
void AgendaCanvas::estimateHeight(Layout& layout) const
{
    const int rowsLeft = count() - m_headers - layout.rowsMeasured;
    // Before the first row is measured there is no average, and the header height stands in, which
    // also avoids a division by zero.
    const int rowHeight
        = layout.rowsMeasured > 0 ? layout.rowHeights / layout.rowsMeasured : headerHeight();
    layout.totalHeight = layout.bottom + (m_headers - layout.headersMeasured) * headerHeight()
        + rowsLeft * rowHeight;
}

void AgendaCanvas::measureTo(Layout& layout, int index) const
{
    while (!layout.complete() && int(layout.tops.size()) <= index)
        measureEntry(layout);
}

// Goes on until the measured part ends below y, so that y falls inside a measured entry unless the
// list ends first.
void AgendaCanvas::measureBelow(Layout& layout, int y) const
{
    while (!layout.complete() && layout.bottom <= y)
        measureEntry(layout);
}

// heightGiven is the total last handed out by heightForWidth(); while it still matches there is
// nothing to announce.
void AgendaCanvas::syncHeight()
{
    Layout& layout = layoutFor(width());
    if (layout.totalHeight == layout.heightGiven)
        return;
    // A row just measured may stand below the height the scroll area gave:
    // it is there at once for whoever scrolls to it, the rest follows.
    if (layout.totalHeight > height())
        resize(width(), layout.totalHeight);
    updateGeometry();
}

void AgendaCanvas::measureRest()
{
    Layout& layout = layoutFor(width());
    QElapsedTimer turn;
    turn.start();
    // The time is checked between entries, so a single slow row can overrun the turn.
    while (!layout.complete() && turn.nsecsElapsed() < kMeasureTurnNs)
        measureEntry(layout);
    if (!layout.complete())
        m_measureTimer.start();
    syncHeight();
}

// Records the answer, so that syncHeight() and paintEvent() can tell when it has gone stale.
int AgendaCanvas::heightForWidth(int width) const
{
    Layout& layout = layoutFor(width);
    layout.heightGiven = layout.totalHeight;
    return layout.totalHeight;
}

QSize AgendaCanvas::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : kDefaultWidth;
    return QSize(kDefaultWidth, heightForWidth(width));
}

// Measures down to the entry if needed, which can change the estimated total. An index out of
// range gives an empty rectangle, so update(entryRect(-1)) repaints nothing.
QRect AgendaCanvas::entryRect(int index) const
{
    if (index < 0 || index >= count())
        return QRect();
    Layout& layout = layoutFor(width());
    measureTo(layout, index);
    return QRect(0, layout.tops[size_t(index)], width(), entryHeight(index, width()));
}

int AgendaCanvas::rowIndexAt(const QPoint& pos) const
{
    if (!rect().contains(pos) || m_entries.empty())
        return -1;
    Layout& layout = layoutFor(width());
    measureBelow(layout, pos.y());
    const std::vector<int>& tops = layout.tops;
    // Finds the first top beyond y; the entry before it holds the point. With tops 0, 36 and 86, y
    // = 40 stops at 86 and gives index 1.
    const auto after = std::upper_bound(tops.begin(), tops.end(), pos.y());
    const int index = int(after - tops.begin()) - 1;
    return index >= 0 && m_entries[size_t(index)].row ? index : -1;
}

void AgendaCanvas::paintHeader(QPainter& painter, const QRect& rect, const QString& title) const
{
    const QFont dot = dotFont(font());
    const int dotWidth = QFontMetrics(dot).horizontalAdvance(kDot);
    const QRect inner = rect.adjusted(kHeaderPadX, kHeaderPadY, -kHeaderPadX, -kHeaderPadY);
    painter.setFont(dot);
    painter.setPen(Theme::accent());
    painter.drawText(QRect(inner.left(), inner.top(), dotWidth, inner.height()),
        Qt::AlignLeft | Qt::AlignVCenter, QString(kDot));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(inner.adjusted(dotWidth + kHeaderSpacing, 0, 0, 0),
        Qt::AlignLeft | Qt::AlignVCenter, title);
}

void AgendaCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Every question below is for this width and the rows measured here:
    // the reference stays the front layout.
    const QRect dirty = event->rect();
    Layout& layout = layoutFor(width());
    measureBelow(layout, dirty.bottom());
    const std::vector<int>& tops = layout.tops;
    auto first = std::upper_bound(tops.begin(), tops.end(), dirty.top());
    // Steps back to the entry that reaches into the dirty area from above; max() covers an empty
    // list.
    int index = std::max(0, int(first - tops.begin()) - 1);
    for (; index < int(tops.size()) && tops[size_t(index)] <= dirty.bottom(); ++index) {
        const QRect rect = entryRect(index);
        const Entry& entry = m_entries[size_t(index)];
        if (entry.row)
            entry.row->paint(painter, rect, fonts(), palette(), index == m_hovered);
        else
            paintHeader(painter, rect, entry.header);
        if (index == m_current && hasFocus()) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Theme::accent(), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(
                QRectF(rect).adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset),
                kFocusRadius, kFocusRadius);
            painter.restore();
        }
    }
    // Queued, because syncHeight() may resize the widget and that must not happen in the middle of
    // a paint.
    if (layout.totalHeight != layout.heightGiven)
        QMetaObject::invokeMethod(this, &AgendaCanvas::syncHeight, Qt::QueuedConnection);
    // The exchange clears the flag, so the preparation starts once, after the first content is on
    // its way to the screen.
    if (std::exchange(m_prepareAfterPaint, false)) {
        AgendaEventRow::measureTimeWidthAhead(fonts());
        m_prepareTimer.start();
    }
}

void AgendaCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const int hovered = rowIndexAt(event->position().toPoint());
    if (hovered != m_hovered) {
        update(entryRect(m_hovered));
        m_hovered = hovered;
        update(entryRect(m_hovered));
    }
    setCursor(hovered >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void AgendaCanvas::leaveEvent(QEvent* event)
{
    update(entryRect(m_hovered));
    m_hovered = -1;
    QWidget::leaveEvent(event);
}

void AgendaCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int index = rowIndexAt(pos);
    if (event->button() != Qt::LeftButton || index < 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    setCurrent(index);
    const QRect rect = entryRect(index);
    // The row expects the point relative to its own top left corner. A hit on its toggle reports
    // that instead of a selection.
    if (rowAt(index)->togglesAt(pos - rect.topLeft(), rect.size()))
        Q_EMIT rowToggled(index);
    else
        Q_EMIT rowSelected(index, QRect(mapToGlobal(rect.topLeft()), rect.size()));
    event->accept();
}

void AgendaCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int index = rowIndexAt(pos);
    if (event->button() == Qt::LeftButton && index >= 0) {
        const QRect rect = entryRect(index);
        // The releases of a double-click already reach mouseReleaseEvent() and toggle there, so
        // the toggle area does not activate the row as well.
        if (!rowAt(index)->togglesAt(pos - rect.topLeft(), rect.size()))
            Q_EMIT rowActivated(index);
    }
    event->accept();
}

void AgendaCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu asked for by key belongs to the selected row, wherever the pointer is, and opens at
    // that row's centre.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        if (m_current >= 0)
            Q_EMIT rowContextRequested(m_current, mapToGlobal(entryRect(m_current).center()));
        event->accept();
        return;
    }
    const int index = rowIndexAt(event->pos());
    if (index >= 0)
        Q_EMIT rowContextRequested(index, event->globalPos());
    event->accept();
}

void AgendaCanvas::keyPressEvent(QKeyEvent* event)
{
    const auto globalRect = [this](int index) {
        const QRect rect = entryRect(index);
        return QRect(mapToGlobal(rect.topLeft()), rect.size());
    };
    switch (event->key()) {
    case Qt::Key_Down:
        setCurrent(nextRow(m_current, 1));
        break;
    case Qt::Key_Up:
        // With nothing selected, Up starts at the first row just as Down does.
        setCurrent(m_current < 0 ? nextRow(-1, 1) : nextRow(m_current, -1));
        break;
    case Qt::Key_Home:
        setCurrent(nextRow(-1, 1));
        break;
    case Qt::Key_End:
        setCurrent(rowNear(QString(), count() - 1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_current >= 0)
            Q_EMIT rowSelected(m_current, globalRect(m_current));
        break;
    case Qt::Key_Space:
        // Space toggles a row that can be toggled and otherwise selects it as Enter does.
        if (m_current >= 0 && rowAt(m_current)->hasToggle())
            Q_EMIT rowToggled(m_current);
        else if (m_current >= 0)
            Q_EMIT rowSelected(m_current, globalRect(m_current));
        break;
    default:
        // Page keys scroll the list around the canvas.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void AgendaCanvas::focusInEvent(QFocusEvent* event)
{
    // Focus arriving without a selection picks the first row, so the keyboard has a visible
    // starting point.
    if (m_current < 0)
        setCurrent(nextRow(-1, 1));
    update(entryRect(m_current));
    QWidget::focusInEvent(event);
}

void AgendaCanvas::focusOutEvent(QFocusEvent* event)
{
    update(entryRect(m_current));
    QWidget::focusOutEvent(event);
}

void AgendaCanvas::changeEvent(QEvent* event)
{
    // Heights follow the font; colours are read at every paint.
    if (event->type() == QEvent::FontChange) {
        m_fonts.reset();
        m_headerHeight = -1;
        m_layouts.clear();
        updateGeometry();
        m_measureTimer.start();
    }
    QWidget::changeEvent(event);
}

void AgendaCanvas::resizeEvent(QResizeEvent* event)
{
    // A width not seen before has just a screenful measured; the timer takes care of the rest.
    if (!layoutFor(width()).complete())
        m_measureTimer.start();
    QWidget::resizeEvent(event);
}
