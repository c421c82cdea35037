/*
 * Draws one task as a row and turns mouse, key and drag input into signals for its owner; only
 * completion is written from here directly. The constructor derives texts, chips and flags from
 * the task and a Context, and painting just reads them, so a changed task needs a new row. Layout,
 * painting and tooltips share one cached Geometry, which depends on the width and the font. While
 * a drag is over the row, m_dropZone holds where it would land: entering and moving set it,
 * painting shows it, and the drop reports it and clears it.
 */
#include "ui/panes/TasksPaneRow.h"

#include "app/AppState.h"
#include "app/TaskDragMime.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/ShownText.h"
#include "storage/CalendarRepository.h"
#include "storage/TaskRepository.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"
#include "ui/panes/TasksPaneEdit.h"
#include "ui/panes/TasksPaneFormat.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QToolTip>

#include <algorithm>
#include <climits>

namespace {

constexpr int kTopMargin = 8;
constexpr int kBottomMargin = 8;
constexpr int kRightMargin = 12;
constexpr int kCheckboxSlot = 20;
constexpr int kItemSpacing = 12;
constexpr int kIndentPerLevel = 16;
constexpr int kLineSpacing = 3;
constexpr int kMetaSpacing = 8;
constexpr int kChevronWidth = 14;
constexpr int kGlyphWidth = 16;
constexpr int kGlyphSpacing = 4;
constexpr int kGlyphPixels = 14;
constexpr int kMinTextWidth = 40;
constexpr int kPreferredWidth = 280;
// The checkbox takes clicks this far outside its drawn edge: the 16 px box answers on 20 px.
constexpr int kCheckboxGrow = 2;
// Ends the walk up the parents in isOwnDescendant() even if stored tasks name each other as parent
// in a loop.
constexpr int kMaxAncestors = 64;
constexpr int kChipRadius = 4;
constexpr int kDoneTitleAlpha = 140;
constexpr char16_t kPendingGlyph = 0xE2C3; // cloud_upload
constexpr char16_t kClockGlyph
    = 0xE8B5; // schedule: the icon font has it wherever emoji fonts are missing
const QString kStartMark = QStringLiteral("\u25B6  ");
const QString kChevron = QStringLiteral("\u203A");

// A font sized in pixels reports a point size of -1, to which no delta can sensibly be added; the
// theme's body size stands in.
int pointSizeOf(const QFont& font)
{
    return font.pointSize() > 0 ? font.pointSize() : Theme::FontSizeBody;
}

QString hexName(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

// The chip's box: its text's advance, 4 px padding and a 1 px border on
// each side.
QSize chipSize(const QFontMetrics& metrics, const QString& text)
{
    return { metrics.horizontalAdvance(text) + 10, metrics.height() + 2 };
}

} // namespace

// Gathers what does not depend on the single task, so that one read can serve many rows. A null
// state leaves everything but the date at its default.
TasksPaneRow::Context TasksPaneRow::Context::read(AppState* state)
{
    Context context;
    context.today = Clock::today();
    if (!state)
        return context;
    context.syncableCalendarIds = state->syncableCalendarIds();
    context.lastSyncErrored = state->lastSyncErrored();
    context.lastSyncErrorCalendar = state->lastSyncErrorCalendar();
    context.lastSyncErrorMessage = state->lastSyncErrorMessage();
    if (state->calendars()) {
        for (const Calendar& calendar : state->calendars()->getAll()) {
            if (calendar.is_read_only)
                context.readOnlyCalendarIds.insert(calendar.id);
        }
    }
    return context;
}

// A negative depth counts as 0, since it would pull the text to the left over the checkbox.
TasksPaneRow::TasksPaneRow(AppState* state, const Task& task, bool showNotes, bool showCategories,
    const QString& calendarColor, int depth, const Context& context, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_task(task)
    , m_calendarColor(calendarColor)
    , m_depth(std::max(0, depth))
{
    setObjectName(QStringLiteral("tasksPaneRow"));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Makes the layout ask heightForWidth(), as title, notes and categories wrap and grow taller
    // on a narrow row.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Tab and the arrow keys move through the rows; Space completes, Return
    // edits, the menu key opens the row menu.
    setFocusPolicy(Qt::TabFocus);
    m_readOnly = context.readOnlyCalendarIds.contains(task.calendar_id);
    // A read-only calendar's task is shown, never changed: a change would
    // be refused by its server.
    setAcceptDrops(!m_readOnly);

    m_title = task.title.isEmpty() ? tr("(Untitled)") : ShownText::cut(task.title);
    setAccessibleName(m_title);
    // Covers cancelled tasks too: it strikes out and fades the title, while the tick in the
    // checkbox is for completed ones only.
    m_done = task.isCompleted() || task.isCancelled();
    if (const std::optional<QDate> start = TasksPaneFormat::startDay(task))
        m_startText = kStartMark + TasksPaneFormat::formatDay(*start, context.today);
    if (const std::optional<QDate> due = TasksPaneFormat::dueDay(task)) {
        // The two leading spaces keep the text off the clock glyph, which is painted right before
        // it.
        m_dueText = QStringLiteral("  ") + TasksPaneFormat::formatDay(*due, context.today);
        m_overdue = TasksPaneFormat::isOverdue(task, context.today);
    }
    // A completed task has no chips. An open one can have two, status first and priority second,
    // and paintMeta() keeps that order from left to right.
    if (!task.isCompleted()) {
        if (task.status == QLatin1String(TaskStatus::InProcess))
            m_chips.append({ tr("IN PROGRESS"), QColor(255, 154, 0), false });
        else if (task.isCancelled())
            m_chips.append({ tr("CANCELLED"), QColor(158, 158, 158), false });
        if (task.priority > 0) {
            m_chips.append({ TasksPaneFormat::priorityLabel(task.priority),
                TasksPaneFormat::priorityColor(task.priority), true });
        }
    }
    // Both conditions count: a pending task whose calendar is not in syncableCalendarIds has no
    // glyph.
    m_pendingGlyph = task.sync_status == QLatin1String("pending")
        && context.syncableCalendarIds.contains(task.calendar_id);
    if (m_pendingGlyph) {
        // The error text appears only on rows of the calendar that failed; pending rows of other
        // calendars just say that they wait.
        m_glyphTip = context.lastSyncErrored && context.lastSyncErrorCalendar == task.calendar_id
            ? ShownText::toolTip(context.lastSyncErrorMessage)
            : tr("Waiting to sync");
    }
    buildNotes(showNotes);
    buildCategories(showCategories);
}

// Leaves m_notes unset when there is nothing to show; geometry and resizing test the pointer and
// then reserve no space.
void TasksPaneRow::buildNotes(bool showNotes)
{
    const QString notes = ShownText::cut(m_task.description.trimmed());
    if (!showNotes || notes.isEmpty())
        return;
    m_notes = new QLabel(this);
    // Notes are shown as typed, so markup in them has no effect.
    m_notes->setTextFormat(Qt::PlainText);
    m_notes->setText(notes);
    m_notes->setWordWrap(true);
    m_notes->setProperty("muted", true);
    m_notes->setFont(resized(-1, 8));
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void TasksPaneRow::buildCategories(bool showCategories)
{
    if (!showCategories)
        return;
    QStringList categories;
    for (const QString& category : m_task.categories) {
        // The label shows rich text, so each category goes through ShownText::html() before it is
        // placed between tags. Blank ones would give empty chips and are dropped.
        if (!category.trimmed().isEmpty())
            categories.append(ShownText::html(category));
    }
    if (categories.isEmpty())
        return;
    m_categories = new QLabel(this);
    m_categories->setTextFormat(Qt::RichText);
    m_categories->setWordWrap(true);
    m_categories->setFont(resized(-2, 7));
    // The chips carry theme colours as text: rebuilt when the theme changes.
    PaletteFollower::attach(m_categories, [label = m_categories, categories] {
        // Runs again long after buildCategories() has returned, hence the label pointer and the
        // list are captured by value.
        QStringList spans;
        for (const QString& category : categories) {
            // One arg() call with three values replaces them in a single pass, so a category that
            // itself contains "%1" stays as it is.
            spans.append(
                QStringLiteral("<span style=\"background:%1; color:%2; padding:1px "
                               "6px; border-radius:8px;\">%3</span>")
                    .arg(hexName(Theme::surfaceMuted()), hexName(Theme::textMuted()), category));
        }
        label->setText(spans.join(QStringLiteral("&nbsp;")));
    });
}

void TasksPaneRow::setDraggable(bool draggable)
{
    m_draggable = draggable;
}

// The 8 px more make room for the colour strip at the left edge. It goes by the text not being
// empty, so a colour that cannot be read still widens the margin although no strip is painted.
int TasksPaneRow::leftMargin() const
{
    return m_calendarColor.isEmpty() ? 12 : 20;
}

// Does not depend on the depth: checkboxes stand in one column and only the text is indented.
QRect TasksPaneRow::checkboxRect() const
{
    return { leftMargin(), 10, 16, 16 };
}

int TasksPaneRow::siblingIndicatorLeftX() const
{
    return textLeft();
}

// For a coloured row at depth 2 this is 20 + 20 + 12 + 2 * 16 = 84; without colour at depth 0 it
// is 44.
int TasksPaneRow::textLeft() const
{
    return leftMargin() + kCheckboxSlot + kItemSpacing + kIndentPerLevel * m_depth;
}

// The top and bottom quarters mean a sibling, the middle half a child. With a height of 40, y from
// 0 to 9 is Above, 10 to 30 Child and 31 onwards Below. Under 4 px the quarters are 0 and the
// whole row is Child.
TasksPaneRow::DropZone TasksPaneRow::zoneForCursor(int y) const
{
    const int h = height();
    if (h <= 0)
        return DropZone::Child;
    const int q = h / 4;
    if (y < q)
        return DropZone::Above;
    if (y > h - q)
        return DropZone::Below;
    return DropZone::Child;
}

// The caller owns the result until a QDrag takes it. The drop handlers here read only the UID; the
// row id travels along for other targets.
QMimeData* TasksPaneRow::createDragData(const Task& task)
{
    auto* data = new QMimeData;
    data->setData(TaskDragMime::kTaskUid(), task.uid.toUtf8());
    data->setData(TaskDragMime::kTaskRowId(), task.id.toUtf8());
    return data;
}

// The minimum wins over the delta: an 8 pt font with -3 and a minimum of 7 gives 7 pt, not 5.
QFont TasksPaneRow::resized(int delta, int minimum) const
{
    QFont f = font();
    f.setPointSize(std::max(minimum, pointSizeOf(f) + delta));
    return f;
}

bool TasksPaneRow::hasMetaLine() const
{
    return !m_startText.isEmpty() || !m_dueText.isEmpty() || !m_chips.isEmpty();
}

// Stacks title, meta line, notes and categories from the top; a part that is absent adds neither
// height nor gap. A coloured row at depth 0 and 280 px wide has its text at 52 and 280 - 52 - 12 -
// 14 - 12 = 190 px for it, of which a pending glyph takes 20 from the title.
TasksPaneRow::Geometry TasksPaneRow::computeGeometry(int width) const
{
    Geometry g;
    g.width = width;
    const int left = textLeft();
    // At least 40 px, even where the row is too narrow and the text then runs under the chevron.
    const int textWidth = g.textWidth
        = std::max(kMinTextWidth, width - left - kItemSpacing - kChevronWidth - kRightMargin);
    const int titleWidth
        = std::max(1, textWidth - (m_pendingGlyph ? kGlyphWidth + kGlyphSpacing : 0));
    const int titleHeight = titleHeightFor(titleWidth);
    const LineHeights& lines = lineHeights();
    g.title = QRect(left, kTopMargin, titleWidth, titleHeight);
    // Only as high as one line, so that the glyph stays beside the first line of a wrapped title.
    if (m_pendingGlyph)
        g.glyph = QRect(left + titleWidth + kGlyphSpacing, kTopMargin, kGlyphWidth, lines.title);
    int y = kTopMargin + titleHeight;
    if (hasMetaLine()) {
        g.meta = QRect(left, y + kLineSpacing, textWidth, lines.meta);
        // QRect::bottom() is the last row of pixels inside the rectangle, so the next free one is
        // 1 below.
        y = g.meta.bottom() + 1;
    }
    if (m_notes) {
        g.notesY = y + kLineSpacing;
        y = g.notesY + m_notes->heightForWidth(textWidth);
    }
    if (m_categories) {
        g.categoriesY = y + kLineSpacing;
        y = g.categoriesY + m_categories->heightForWidth(textWidth);
    }
    g.height = y + kBottomMargin;
    return g;
}

const TasksPaneRow::LineHeights& TasksPaneRow::lineHeights() const
{
    // A title height of 0 means not measured yet; changeEvent() puts it back to that.
    if (m_lineHeights.title == 0) {
        // The 2 px are the chip's border as in chipSize(); the two must change together, or chips
        // outgrow their line.
        const int chip = QFontMetrics(resized(-3, 7)).height() + 2;
        m_lineHeights.title = QFontMetrics(font()).height();
        m_lineHeights.meta = std::max(QFontMetrics(resized(-1, 8)).height(), chip);
    }
    return m_lineHeights;
}

// Most titles fit one line: measured once, they need no wrapping layout.
int TasksPaneRow::titleHeightFor(int width) const
{
    const int line = lineHeights().title;
    const QFontMetrics metrics(font());
    // Measured once and kept, -1 meaning not yet. A title with a line break gets INT_MAX, so that
    // it never passes as a single line by its width.
    if (m_titleAdvance < 0)
        m_titleAdvance = m_title.contains(u'\n') ? INT_MAX : metrics.horizontalAdvance(m_title);
    // One line in two cases: the title fits, or it has a word too wide to wrap and is elided by
    // paintContent(). This holds for titles with line breaks too.
    if (m_titleAdvance <= width || !titleWordsFit(width))
        return line;
    // The rectangle is far taller than a title needs, so only the width limits the wrapping.
    return std::max(line,
        metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, m_title).height());
}

// A title with a word wider than the row is not cut inside the word: it
// stands on one line, elided with "…".
bool TasksPaneRow::titleWordsFit(int width) const
{
    // The widest word is kept, not the answer, so a new width costs one comparison. A title of
    // nothing but spaces has width 0 and fits.
    if (m_widestTitleWord < 0) {
        const QFontMetrics metrics(font());
        m_widestTitleWord = 0;
        for (const QString& word :
            m_title.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            m_widestTitleWord = std::max(m_widestTitleWord, metrics.horizontalAdvance(word));
    }
    return m_widestTitleWord <= width;
}

// Keeps the result for the last width only. The reference points into that single entry, so a call
// with another width changes what an earlier caller still holds.
const TasksPaneRow::Geometry& TasksPaneRow::geometryFor(int width) const
{
    if (m_geometry.width != width)
        m_geometry = computeGeometry(width);
    return m_geometry;
}

int TasksPaneRow::heightForWidth(int width) const
{
    return geometryFor(width).height;
}

QSize TasksPaneRow::sizeHint() const
{
    // A row not yet laid out, or narrower than 280 px, gives its hint for 280 px.
    const int width = std::max(this->width(), kPreferredWidth);
    return { width, heightForWidth(width) };
}

// The height of a row wide enough for its title to fit one line: the layout
// gives each row its height for the width it gets, and a minimum taken at
// the narrowest width would make the whole list look taller than it is.
QSize TasksPaneRow::minimumSizeHint() const
{
    // The width is the one at which computeGeometry() has exactly its 40 px of text left: 52 + 40
    // + 12 + 14 + 12 = 130 for a coloured row at depth 0. It is called directly, past
    // geometryFor(), so that the huge width does not push the real one out of the cache.
    return { textLeft() + kMinTextWidth + kItemSpacing + kChevronWidth + kRightMargin,
        computeGeometry(QWIDGETSIZE_MAX / 2).height };
}

// The labels are in no layout; they are placed here at the heights computeGeometry() reserved for
// them, using the same text width.
void TasksPaneRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const Geometry& g = geometryFor(width());
    if (m_notes)
        m_notes->setGeometry(
            textLeft(), g.notesY, g.textWidth, m_notes->heightForWidth(g.textWidth));
    if (m_categories) {
        m_categories->setGeometry(
            textLeft(), g.categoriesY, g.textWidth, m_categories->heightForWidth(g.textWidth));
    }
}

void TasksPaneRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The four caches go together: a new geometry built on old line heights or word widths
        // would be wrong for the new font. updateGeometry() then makes the layout ask for the
        // height again.
        m_geometry = Geometry();
        m_lineHeights = LineHeights();
        m_titleAdvance = -1;
        m_widestTitleWord = -1;
        updateGeometry();
    }
}

bool TasksPaneRow::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Only the pending glyph has a tip. Elsewhere on the row a tip that is still showing is
        // taken away.
        const QRect glyph = geometryFor(width()).glyph;
        if (m_pendingGlyph && glyph.contains(help->pos()))
            QToolTip::showText(help->globalPos(), m_glyphTip, this, glyph);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

bool TasksPaneRow::inGrownCheckbox(const QPoint& pos) const
{
    return checkboxRect()
        .adjusted(-kCheckboxGrow, -kCheckboxGrow, kCheckboxGrow, kCheckboxGrow)
        .contains(pos);
}

void TasksPaneRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Kept for two uses: the drag starts at a distance from this point, and its picture is held
    // there.
    m_pressPos = event->position().toPoint();
    m_pressed = true;
    event->accept();
}

void TasksPaneRow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // A press that began on the checkbox never becomes a drag, so a click there that slips a
    // little still counts as a click.
    if (m_draggable && !m_readOnly && !inGrownCheckbox(m_pressPos)
        && (event->position().toPoint() - m_pressPos).manhattanLength()
            >= QApplication::startDragDistance())
        startDrag();
}

void TasksPaneRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    // Goes by where the button is let go, not where it was pressed. On a read-only row the
    // checkbox does nothing, and it does not select either. A selection carries the row's
    // rectangle in screen coordinates.
    if (inGrownCheckbox(event->position().toPoint()))
        toggleCompletion();
    else
        Q_EMIT rowSelected(m_task.id, QRect(mapToGlobal(QPoint(0, 0)), size()));
    event->accept();
}

void TasksPaneRow::toggleCompletion()
{
    if (m_completionSent || m_readOnly || !m_state || !m_state->tasks())
        return;
    // Set before the call and cleared only on failure, so one row makes at most one change. m_task
    // keeps the state it was built with, and a second click before the row is replaced would send
    // the same value again.
    m_completionSent = true;
    if (!m_state->tasks()->setCompleted(m_task.id, !m_task.isCompleted())) {
        m_completionSent = false;
        TasksPaneEdit::reportWriteFailure(this);
    }
}

// Qt sends press, release, double click and release, so the first release has already selected the
// row or used the checkbox when this runs. The checkbox is left out here, or completing a task
// with two quick clicks would open it as well.
void TasksPaneRow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    if (!m_readOnly && !inGrownCheckbox(event->position().toPoint()))
        Q_EMIT rowActivated(m_task.id);
    event->accept();
}

void TasksPaneRow::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_readOnly)
        Q_EMIT rowContextRequested(m_task.id, event->globalPos());
    // Accepted on read-only rows too, so that the request does not travel on to a parent widget.
    event->accept();
}

void TasksPaneRow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        toggleCompletion();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_readOnly)
            Q_EMIT rowActivated(m_task.id);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Takes the same way as Tab for Down and Shift+Tab for Up, so the arrows can also leave
        // the rows at the ends of the list.
        focusNextPrevChild(event->key() == Qt::Key_Down);
        break;
    default:
        // Returns before the accept() below, which leaves other keys to the parent widgets.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TasksPaneRow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Brings up the focus ring, which paintEvent() draws only while the row has the focus.
    update();
}

void TasksPaneRow::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TasksPaneRow::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
}

void TasksPaneRow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
}

void TasksPaneRow::startDrag()
{
    auto* drag = new QDrag(this);
    drag->setMimeData(createDragData(m_task));
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels and marked with the ratio: a 300 x 40 row at ratio 2 becomes a 600 x
    // 80 picture that is still painted in row coordinates and stays sharp.
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        // Lives in its own block so that painting has ended before the picture is handed to the
        // drag.
        QPainter painter(&picture);
        painter.setOpacity(0.7);
        render(&painter, QPoint(), QRegion(), DrawWindowBackground | DrawChildren);
    }
    drag->setPixmap(picture);
    // The picture hangs from the pointer at the spot where the row was gripped.
    drag->setHotSpot(m_pressPos);
    // Cleared before exec(), which blocks until the drag is over. The release that ends a drag
    // goes to the drag and not to mouseReleaseEvent(), so the flag would stay set.
    m_pressed = false;
    drag->exec(Qt::MoveAction);
}

// True when the dragged task is an ancestor of this row, which dropping it here would turn into a
// loop. With A over B over C, dragging A onto C walks from C to B to A and finds it. The walk
// looks only in this row's calendar and ends with false at a parent that is not stored. The row
// itself is not tested; dragEnterEvent() does that.
bool TasksPaneRow::isOwnDescendant(const QString& draggedUid) const
{
    if (!m_state || !m_state->tasks())
        return false;
    QString ancestor = m_task.parent_task_uid;
    for (int step = 0; step < kMaxAncestors && !ancestor.isEmpty(); ++step) {
        if (ancestor == draggedUid)
            return true;
        const std::optional<Task> parent = m_state->tasks()->getByUid(ancestor, m_task.calendar_id);
        ancestor = parent ? parent->parent_task_uid : QString();
    }
    return false;
}

void TasksPaneRow::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasFormat(TaskDragMime::kTaskUid())) {
        event->ignore();
        return;
    }
    const QString dragged = QString::fromUtf8(data->data(TaskDragMime::kTaskUid()));
    // Tested on entering only, because the walk reads the store and moves come often. After a
    // refusal here Qt sends this row no moves and no drop for that drag.
    if (dragged == m_task.uid || isOwnDescendant(dragged)) {
        event->ignore();
        return;
    }
    m_dropZone = zoneForCursor(event->position().toPoint().y());
    event->setDropAction(Qt::MoveAction);
    event->accept();
    update();
}

void TasksPaneRow::dragMoveEvent(QDragMoveEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasFormat(TaskDragMime::kTaskUid())) {
        event->ignore();
        return;
    }
    const DropZone zone = zoneForCursor(event->position().toPoint().y());
    // Moves within one zone change nothing to see, so only a change of zone repaints.
    if (zone != m_dropZone) {
        m_dropZone = zone;
        update();
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TasksPaneRow::dragLeaveEvent(QDragLeaveEvent* event)
{
    QWidget::dragLeaveEvent(event);
    m_dropZone = DropZone::None;
    update();
}

// The row stores nothing itself: it reports the dragged UID, its own UID and the zone, and leaves
// the move to the receiver of the signal.
void TasksPaneRow::dropEvent(QDropEvent* event)
{
    // Read before the reset, since the signal at the end still needs it.
    const DropZone zone = m_dropZone;
    m_dropZone = DropZone::None;
    update();
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasFormat(TaskDragMime::kTaskUid())) {
        event->ignore();
        return;
    }
    const QString dragged = QString::fromUtf8(data->data(TaskDragMime::kTaskUid()));
    // The zone is None when no accepted enter or move came before, and then there is no place to
    // report.
    if (dragged.isEmpty() || dragged == m_task.uid || zone == DropZone::None) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    Q_EMIT rowDropTargeted(dragged, m_task.uid, zone);
}

// Later steps paint over earlier ones: hover and drop wash lie under the content, while the drop
// marks and the focus ring come last and stay visible.
void TasksPaneRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_hovered)
        p.fillRect(rect(), Theme::surfaceMuted());
    if (m_dropZone == DropZone::Child) {
        QColor wash = Theme::accent();
        wash.setAlpha(36);
        p.fillRect(rect(), wash);
    }
    p.setPen(QPen(Theme::border(), 0.5));
    p.drawLine(QPointF(0, height() - 1), QPointF(width(), height() - 1));
    const QColor strip(m_calendarColor);
    if (!m_calendarColor.isEmpty() && strip.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(strip);
        p.drawRoundedRect(QRectF(2, 6, 4, height() - 12), 2, 2);
    }
    // Only the checkbox is faded, to show that it cannot be used; the text goes back to full
    // strength.
    if (m_readOnly)
        p.setOpacity(0.5);
    paintCheckbox(p);
    p.setOpacity(1.0);
    paintContent(p, geometryFor(width()));
    paintDropZone(p);
    if (hasFocus()) {
        p.setPen(QPen(Theme::accent(), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    }
}

void TasksPaneRow::paintCheckbox(QPainter& p)
{
    const QRectF box = checkboxRect();
    if (m_task.isCompleted()) {
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::accent());
        p.drawRoundedRect(box, 3, 3);
        QPen tick(Qt::white, 1.8);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        p.setPen(tick);
        p.setBrush(Qt::NoBrush);
        const qreal x = box.x();
        const qreal y = box.y();
        // The three points are offsets within the 16 px box: down to the low point at x + 7, then
        // up to the right.
        const QPointF points[] = { { x + 4, y + 8.5 }, { x + 7, y + 11.5 }, { x + 12, y + 5 } };
        p.drawPolyline(points, 3);
        return;
    }
    p.setPen(QPen(Theme::borderStrong(), 1.4));
    p.setBrush(Qt::NoBrush);
    // One pixel smaller to the right and below, so that the outline does not spread past the box.
    p.drawRoundedRect(box.adjusted(0, 0, -1, -1), 3, 3);
}

void TasksPaneRow::paintContent(QPainter& p, const Geometry& g)
{
    QFont titleFont = font();
    titleFont.setStrikeOut(m_done);
    QColor titleColour = palette().color(QPalette::WindowText);
    if (m_done)
        titleColour.setAlpha(kDoneTitleAlpha);
    p.setFont(titleFont);
    p.setPen(titleColour);
    // The same test at the same width as in titleHeightFor(): wrapping and reserved height have to
    // agree, or a wrapped title would not fit the single line kept for it.
    if (titleWordsFit(g.title.width()))
        p.drawText(g.title, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_title);
    else
        p.drawText(g.title, Qt::AlignLeft | Qt::AlignTop,
            QFontMetrics(titleFont).elidedText(m_title, Qt::ElideRight, g.title.width()));

    const QColor muted = Theme::textMuted();
    if (m_pendingGlyph) {
        QFont icons(Theme::iconFamily());
        // Sized in pixels, not points, because the slot kept for it is 16 px wide whatever the
        // text font is.
        icons.setPixelSize(kGlyphPixels);
        p.setFont(icons);
        p.setPen(muted);
        p.drawText(g.glyph, Qt::AlignHCenter | Qt::AlignTop, QString(QChar(kPendingGlyph)));
    }
    if (g.meta.isValid())
        paintMeta(p, g.meta);

    QFont chevronFont = font();
    // Starts from pointSizeOf(), so that a font sized in pixels gets a usable size as well.
    chevronFont.setPointSize(pointSizeOf(chevronFont) + 4);
    p.setFont(chevronFont);
    p.setPen(muted);
    p.drawText(QRect(width() - kRightMargin - kChevronWidth, 0, kChevronWidth, height()),
        Qt::AlignRight | Qt::AlignVCenter, kChevron);
}

// Start and due text run from the left edge and the chips from the right edge. The two sides do
// not measure each other.
void TasksPaneRow::paintMeta(QPainter& p, const QRect& line)
{
    const QFont metaFont = resized(-1, 8);
    const QFontMetrics metrics(metaFont);
    const QColor muted = Theme::textMuted();
    int x = line.left();
    p.setFont(metaFont);
    if (!m_startText.isEmpty()) {
        p.setPen(muted);
        p.drawText(QRect(x, line.top(), line.width(), line.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(m_startText, Qt::ElideRight, line.width()));
        x += metrics.horizontalAdvance(m_startText) + kMetaSpacing;
    }
    if (!m_dueText.isEmpty()) {
        const QColor colour = m_overdue ? Theme::danger() : muted;
        QFont icons(Theme::iconFamily());
        // The clock is as tall as the text rises above its baseline, so it grows and shrinks with
        // the font.
        icons.setPixelSize(metrics.ascent());
        p.setFont(icons);
        p.setPen(colour);
        const int glyphWidth = QFontMetrics(icons).horizontalAdvance(QChar(kClockGlyph));
        p.drawText(QRect(x, line.top(), glyphWidth, line.height()), Qt::AlignCenter,
            QString(QChar(kClockGlyph)));
        p.setFont(metaFont);
        // What start text and clock have left over, never below 0. If the line ends at 241, x is
        // 150 and the clock is 12 wide, 79 px remain and a longer text is elided.
        const int room = std::max(0, line.right() - x - glyphWidth);
        p.drawText(QRect(x + glyphWidth, line.top(), room, line.height()),
            Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(m_dueText, Qt::ElideRight, room));
    }

    const QFont chipFont = [this] {
        QFont f = resized(-3, 7);
        f.setBold(true);
        return f;
    }();
    const QFontMetrics chipMetrics(chipFont);
    p.setFont(chipFont);
    // One past the last pixel of the line. Chips are placed backwards from here: with right at 242
    // and widths 40 and 70, the last chip starts at 202 and the one before it at 202 - 8 - 70 =
    // 124.
    int right = line.right() + 1;
    for (auto chip = m_chips.crbegin(); chip != m_chips.crend(); ++chip) {
        const QSize size = chipSize(chipMetrics, chip->text);
        // The half pixels put the 1 px outline on pixel centres, where antialiasing does not blur
        // it over two.
        const QRectF box(right - size.width() + 0.5,
            line.top() + (line.height() - size.height()) / 2 + 0.5, size.width() - 1,
            size.height() - 1);
        QColor fill = chip->color;
        // The fill is the chip's own colour, thinned so much that the text in the same colour
        // stays readable on it.
        fill.setAlpha(40);
        p.setPen(QPen(chip->color, 1));
        p.setBrush(chip->filled ? QBrush(fill) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(box, kChipRadius, kChipRadius);
        p.drawText(box, Qt::AlignCenter, chip->text);
        right -= size.width() + kMetaSpacing;
    }
}

void TasksPaneRow::paintDropZone(QPainter& p)
{
    if (m_dropZone == DropZone::None)
        return;
    const QColor accent = Theme::accent();
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    if (m_dropZone == DropZone::Child) {
        // A child drop marks the whole row with a bar and a label; a sibling drop marks just the
        // edge where the task would go.
        p.fillRect(QRect(0, 0, 4, height()), accent);
        QFont pillFont = font();
        pillFont.setPointSizeF(font().pointSizeF() - 1);
        pillFont.setBold(true);
        const QFontMetrics metrics(pillFont);
        const QString text = tr("↳ subtask");
        const int w = metrics.horizontalAdvance(text) + 16;
        const int h = metrics.height() + 6;
        const QRectF pill(width() - w - 12, (height() - h) / 2.0, w, h);
        p.drawRoundedRect(pill, h / 2.0, h / 2.0);
        p.setFont(pillFont);
        p.setPen(Qt::white);
        p.drawText(pill, Qt::AlignCenter, text);
        return;
    }
    const int left = siblingIndicatorLeftX();
    // Below starts 3 px above the bottom, because a widget cannot paint outside itself and the
    // line would be lost.
    const int y = m_dropZone == DropZone::Above ? 0 : height() - 3;
    // Starts where this row's text does, so the indentation shows the level the task would get. On
    // a very narrow row the width stops at 0.
    p.drawRect(QRect(left, y, std::max(0, width() - 12 - left), 3));
    // Centred on the top edge, so only the lower half of the dot is seen.
    if (m_dropZone == DropZone::Above)
        p.drawEllipse(QPointF(left, 0), 5, 5);
}
