/*
 * Draws timed events on a 24-hour grid of one or more day columns and turns mouse, wheel, key and
 * drop input into signals. setEvents() prepares one timing per timed event, and each paint clips,
 * places and draws them column by column. The paint also records the rectangles it used, together
 * with the event list they index, and hover, click, drag and tooltip are answered from that
 * record, not from newer data. A drag changes nothing but a preview until the release emits a
 * request, and selection and zoom likewise take effect when the owner calls the setters.
 */
#include "views/TimelineWidget.h"

#include "app/AppState.h"
#include "app/TimeFormat.h"
#include "model/Clock.h"
#include "model/EventLayout.h"
#include "model/ShownText.h"
#include "model/TimeArithmetic.h"
#include "model/WallClock.h"
#include "theme/Theme.h"
#include "views/ElidedTextCache.h"
#include "views/EventGestures.h"
#include "views/ViewDrop.h"
#include "views/ViewPipeline.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRawFont>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr int kGutterWidth = 64;
constexpr int kEventLeftPad = 4;
constexpr int kDayEventRightPad = 8;
constexpr int kWeekColumnPad = 4;
constexpr int kEventInnerSpacing = 2;
constexpr int kCornerRadius = 4;
constexpr int kCompactTextPadY = 1;
constexpr int kHourLabelWidth = 56;
constexpr int kHourLabelHeight = 16;
constexpr int kGlyphPixelSize = 13;
constexpr int kGlyphGap = 4;
constexpr int kMinTimeLineWidth = 80; // week blocks narrower than this show the title only
constexpr int kDragThreshold = 3; // a move of more than this many pixels starts a drag
constexpr int kSnapMinutes = 15;
// The start of the day's last quarter hour, 23:45. Slots and preview labels are clamped to it, so
// the QTime built from them stays valid.
constexpr int kLastSlotMinute = 23 * 60 + 45;
// Qt reports wheel turns in eighths of a degree, and a usual notch is 15 degrees, which makes 120.
constexpr int kWheelNotch = 120;
constexpr int kHours = 24;
constexpr int kPreviewLabelOffset = 18;
constexpr int kPreviewLabelHeight = 16;
constexpr qint64 kMsPerMinute = 60000;
using TimeArithmetic::kMsPerDay;
using TimeArithmetic::kUnixEpochJd;

// Both characters lie in Unicode's private use area, so their shapes depend on the icon font.
constexpr char16_t kReminderGlyph = u'\ue7f4';
constexpr char16_t kUploadGlyph = u'\ue2c3';

const QColor kWeekNowColour(220, 53, 69);
const QLatin1String kPending("pending");

// The measures that differ between the two widgets.
struct Style
{
    int barWidth;
    int textPadX;
    int textPadY;
    int glyphInset; // free space right of the first glyph
    int minimumWidth;
    int hintWidth;
};

constexpr Style kDayStyle { 4, 8, 4, 4, TimelineWidget::kMinimumWidth, 800 };
constexpr Style kWeekStyle { 3, 6, 3, 2, TimelineWidget::kMinimumWidth, 1000 };

// An instant in milliseconds; an invalid time is the earliest, as QDateTime
// orders it.
qint64 instant(const QDateTime& time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

int minuteOfDay(QTime time)
{
    return time.hour() * 60 + time.minute();
}

// One character of `font` as a glyph run drawn at its baseline; empty where
// the font lacks it, so that text drawing falls back to another font.
QGlyphRun glyphRun(const QFont& font, char16_t character)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(character)));
    QGlyphRun run;
    // Glyph index 0 is a font's mark for a missing character. Drawing it would show an empty box,
    // so the run stays empty and drawMark() takes the text path.
    if (glyphs.size() != 1 || glyphs.first() == 0)
        return run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions({ QPointF(0, 0) });
    return run;
}

// Draws `run` with its baseline at `baseline`, or the character as text.
void drawMark(QPainter& painter, const QPoint& baseline, const QGlyphRun& run, char16_t character)
{
    // The text path draws with whatever font the painter holds, so the caller has to set the icon
    // font first.
    if (run.isEmpty())
        painter.drawText(baseline, QString(QChar(character)));
    else
        painter.drawGlyphRun(baseline, run);
}

// `overlay` at `alpha` over the opaque `below`.
QColor over(const QColor& below, const QColor& overlay, int alpha)
{
    const auto mix = [alpha](int under, int above) {
        // Adding 127 rounds to the nearest value where the integer division would cut off. With 0
        // over 100 at alpha 18, 100 * 237 / 255 is 92.9 and gives 93, not 92.
        return (above * alpha + under * (255 - alpha) + 127) / 255;
    };
    return QColor(mix(below.red(), overlay.red()), mix(below.green(), overlay.green()),
        mix(below.blue(), overlay.blue()));
}

int roundHalfAway(double value)
{
    // Halves go away from zero on both sides, so 0.5 gives 1 and -0.5 gives -1: dragging up and
    // dragging down snap alike.
    return int(std::lround(value));
}

// The gutter's labels keep the 12-hour clock whatever the preference says.
QString hourLabel(int hour)
{
    return QTime(hour, 0).toString(QStringLiteral("h AP"));
}

QString timeLineText(const Event& event, const QString& format)
{
    const QDateTime start = ViewPipeline::toLocal(event.start_time);
    // An event without an end shows its start alone, with no dash.
    if (!event.end_time)
        return start.toString(format);
    const QDateTime end = ViewPipeline::toLocal(*event.end_time);
    const QString dash = QStringLiteral(" \u2013 ");
    // Once the end falls on a later local date, the bare times would read as one day, so both get
    // their weekday.
    if (end.date() > start.date()) {
        const QString withDay = QStringLiteral("ddd ") + format;
        return start.toString(withDay) + dash + end.toString(withDay);
    }
    return start.toString(format) + dash + end.toString(format);
}

} // namespace

// What all blocks of one paint share. It is built anew in paintEvent(), so a changed font,
// palette, density or time format is picked up without any invalidation.
struct TimelineWidget::Fonts
{
    QFont title;
    QFont small;
    QFont icon;
    QFontMetrics titleMetrics;
    QFontMetrics smallMetrics;
    QFontMetrics iconMetrics;
    QString titleKey;
    QString smallKey;
    int bellAdvance;
    int uploadAdvance;
    // The marks shaped once per paint rather than once per block.
    QGlyphRun bell;
    QGlyphRun upload;
    QString timeFormat;
    int padY;
    int minBlockHeight;
    // Measures and pens asked for by every block: taken once per paint.
    int titleHeight;
    int smallHeight;
    int iconAscent;
    QPen textPen;
    QPen dimmedTextPen;
    QPen markPen;
    // Whether the painter holds the marks' font since the last mark: most
    // blocks of a busy week show a mark and no text, so the font stays.
    mutable bool markFontSet = false;
    qreal pixelRatio; // the painted device's, for the blocks' fills

    Fonts(const QFont& base, bool compact, const Style& style, const QString& format, qreal ratio,
        const QColor& text)
        : title(base)
        , small(base)
        , icon(Theme::iconFamily())
        , titleMetrics(base)
        , smallMetrics(base)
        , iconMetrics(base)
        , timeFormat(format)
        , padY(compact ? kCompactTextPadY : style.textPadY)
        , pixelRatio(ratio)
    {
        title.setBold(true);
        // setPointSizeF() accepts sizes above zero only, hence the floor of one point.
        small.setPointSizeF(std::max(1.0, base.pointSizeF() - 1));
        icon.setPixelSize(kGlyphPixelSize);
        // The initializers measured the base font, because QFontMetrics has no default
        // constructor; the fonts have changed since and are measured again.
        titleMetrics = QFontMetrics(title);
        smallMetrics = QFontMetrics(small);
        iconMetrics = QFontMetrics(icon);
        bellAdvance = iconMetrics.horizontalAdvance(QChar(kReminderGlyph));
        uploadAdvance = iconMetrics.horizontalAdvance(QChar(kUploadGlyph));
        bell = glyphRun(icon, kReminderGlyph);
        upload = glyphRun(icon, kUploadGlyph);
        titleKey = title.key();
        smallKey = small.key();
        titleHeight = titleMetrics.height();
        smallHeight = smallMetrics.height();
        iconAscent = iconMetrics.ascent();
        // Room for one title line with its padding: a title 17 pixels high with padding 4 gives
        // 25. Shorter events are stretched to this height in paintColumn().
        minBlockHeight = titleHeight + 2 * padY;
        textPen = QPen(text);
        QColor dimmedText = text;
        dimmedText.setAlpha(140);
        dimmedTextPen = QPen(dimmedText);
        QColor mark = text;
        mark.setAlpha(170);
        markPen = QPen(mark);
    }
};

TimelineWidget::TimelineWidget(AppState* state, Kind kind, QWidget* parent)
    : QWidget(parent), m_appState(state), m_kind(kind)
{
    const Style& style = kind == Kind::Day ? kDayStyle : kWeekStyle;
    setMinimumWidth(style.minimumWidth);
    // The fixed vertical policy ties the height to sizeHint(), so a new hour height has to be
    // announced with updateGeometry().
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without tracking, Qt sends moves only while a button is held, and the hover cursor would not
    // follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);
    // Every paint covers every pixel: nothing below needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TimelineWidget::setRange(QDate firstDate, int dayCount)
{
    m_firstDate = firstDate;
    // At least one day, because columnWidth() divides by the count and several clamps use the
    // count minus one as their upper bound.
    m_dayCount = std::max(1, dayCount);
    update();
}

// Takes the list and prepares what the paint needs per timed event: instants for clipping, local
// day and minute for positions, colour and dimming. One pass fills the timings and collects the
// ids of events that span days; a second pass sets the locks, which depend on the complete set of
// ids.
void TimelineWidget::setEvents(const QList<Event>& events,
    const QHash<QString, QString>& calendarColors, const QSet<QString>& dimmedIds,
    const QSet<QString>& syncableCalendarIds, const QSet<QString>& readOnlyCalendarIds)
{
    // Shared with the caller's list (the all-day strip holds it too): it is
    // only ever read through const, so nothing copies it later. The times are
    // read as instants, whatever zone they come in.
    ViewPipeline::releaseElsewhere(std::exchange(m_events, events));
    m_calendarColors = calendarColors;
    m_dimmedIds = dimmedIds;
    m_syncableCalendarIds = syncableCalendarIds;
    m_readOnlyCalendarIds = readOnlyCalendarIds;
    m_multiDayIds.clear();
    m_timed.clear();
    // Most blocks take their calendar's colour: each text is parsed once, and
    // the occurrences of a series, which come one after another, share the
    // first one's colour and dimming.
    QHash<QString, QColor> calendarColours;
    // Kept apart from the calendars' colours because the keys differ in kind: one map is keyed by
    // calendar id, the other by colour text.
    QHash<QString, QColor> ownColours;
    const auto colourOf = [&](const Event& event) {
        QHash<QString, QColor>& memo = event.color.isEmpty() ? calendarColours : ownColours;
        const QString& key = event.color.isEmpty() ? event.calendar_id : event.color;
        auto found = memo.constFind(key);
        if (found == memo.cend())
            found = memo.insert(key, ViewPipeline::displayColor(event, m_calendarColors));
        return *found;
    };
    WallClock local(ViewPipeline::localMidnight(QDate(2000, 1, 1)));
    constexpr qint64 kInvalid = std::numeric_limits<qint64>::min();
    const auto localDayAndMinute = [&local](qint64 ms) {
        // The sentinel must stay out of the arithmetic below. The Julian day of a null date is
        // lower than that of any real date, so yForLocal() puts such a time at the top of the
        // column.
        if (ms == kInvalid) // instant() of an invalid time
            return std::pair(QDate().toJulianDay(), minuteOfDay(QTime()));
        const qint64 wall = local.toWall(ms);
        // Rounding down keeps the minute in range before 1970 as well: one minute before the epoch
        // becomes day -1, minute 1439, where truncation would give day 0, minute -1.
        const qint64 day = TimeArithmetic::floorDiv(wall, kMsPerDay);
        return std::pair(day + kUnixEpochJd, int((wall - day * kMsPerDay) / kMsPerMinute));
    };
    const Event* previous = nullptr;
    for (qsizetype i = 0; i < m_events.size(); ++i) {
        const Event& event = m_events.at(i);
        if (event.is_all_day) {
            // All-day events keep their stored dates.
            const QDate start = ViewPipeline::toLocal(event.start_time).date();
            const QDate end
                = event.end_time ? ViewPipeline::toLocal(*event.end_time).date() : start;
            if (end > start)
                m_multiDayIds.insert(event.id);
            // All-day events get no timing and so are not painted here; just their ids are noted
            // when they span days.
            continue;
        }
        const qint64 startMs = instant(event.start_time);
        // A missing end is stored as the start instant, and the separate flag in the timing tells
        // it from an end that equals the start.
        const qint64 endMs = event.end_time ? instant(*event.end_time) : startMs;
        const auto [startDay, startMinute] = localDayAndMinute(startMs);
        const auto [endDay, endMinute]
            = event.end_time ? localDayAndMinute(endMs) : std::pair(startDay, startMinute);
        if (endDay > startDay)
            m_multiDayIds.insert(event.id);
        const bool sameAsPrevious = previous && previous->id == event.id
            && previous->color == event.color && previous->calendar_id == event.calendar_id;
        // Stays in step with m_timed.last(): from here on each event appends exactly one timing,
        // and all-day events have already left the pass. Copying from the last entry relies on
        // that.
        previous = &event;
        if (sameAsPrevious) {
            const Timing& before = m_timed.last();
            m_timed.append({ i, startMs, endMs, startDay, endDay, startMinute, endMinute,
                event.end_time.has_value(), false, before.dimmed, before.colour });
            continue;
        }
        m_timed.append({ i, startMs, endMs, startDay, endDay, startMinute, endMinute,
            event.end_time.has_value(), false,
            !m_dimmedIds.isEmpty() && m_dimmedIds.contains(event.id), colourOf(event) });
    }
    // A separate pass, because a later occurrence can add an id that earlier timings already
    // carry. Once one occurrence spans days, all with that id are locked against dragging, as are
    // events of read-only calendars.
    if (!m_multiDayIds.isEmpty() || !m_readOnlyCalendarIds.isEmpty()) {
        for (Timing& timing : m_timed) {
            const Event& event = m_events.at(timing.index);
            timing.locked = m_multiDayIds.contains(event.id)
                || m_readOnlyCalendarIds.contains(event.calendar_id);
        }
    }
    update();
}

void TimelineWidget::setWorkdayHours(int startHour, int endHour)
{
    if (startHour == m_workdayStartHour && endHour == m_workdayEndHour)
        return;
    m_workdayStartHour = startHour;
    m_workdayEndHour = endHour;
    update();
}

void TimelineWidget::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    update();
}

void TimelineWidget::setBaseHourHeight(int pixels)
{
    if (pixels == m_baseHourHeight)
        return;
    m_baseHourHeight = pixels;
    // sizeHint() depends on this value, so the layout has to ask for it again; a repaint alone
    // would keep the old height.
    updateGeometry();
    update();
}

void TimelineWidget::setSelectedEventId(const QString& id)
{
    if (id == m_selectedEventId)
        return;
    m_selectedEventId = id;
    update();
}

int TimelineWidget::hourHeight() const
{
    // The larger of the wanted height and the one that fills the widget: with a base of 48 and a
    // widget 1200 pixels tall, an hour takes 1200 / 24 = 50.
    return std::max(m_baseHourHeight, height() / kHours);
}

int TimelineWidget::yForTime(QTime time) const
{
    // Multiplied before dividing, so rounding loses less than one pixel: 13:20 at 50 pixels per
    // hour is 800 * 50 / 60 = 666.
    return (time.hour() * 60 + time.minute()) * hourHeight() / 60;
}

// Places a prepared local time in the column of `day`. Times on earlier days land on the top edge
// and times on later days on the bottom edge, so a piece of a longer event ends where its column
// does.
int TimelineWidget::yForLocal(qint64 julianDay, int minute, qint64 day) const
{
    if (julianDay < day)
        return 0;
    if (julianDay > day)
        return kHours * hourHeight();
    return minute * hourHeight() / 60;
}

// The same rule as yForLocal() for a time that has not been split into day and minute yet, at the
// cost of a conversion to local time.
int TimelineWidget::yForBoundary(const QDateTime& time, QDate day) const
{
    const QDateTime local = ViewPipeline::toLocal(time);
    if (local.date() < day)
        return 0;
    if (local.date() > day)
        return kHours * hourHeight();
    return yForTime(local.time());
}

int TimelineWidget::snapMinutes(int dy) const
{
    // At 48 pixels per hour a minute takes 0.8 pixels: 20 pixels are 25 minutes, 25 / 15 rounds to
    // 2, and the result is 30. Moving up by 20 gives -30.
    const double minutes = dy / (hourHeight() / 60.0);
    return roundHalfAway(minutes / kSnapMinutes) * kSnapMinutes;
}

bool TimelineWidget::isOnResizeHandle(const QPoint& point, const QRect& rect) const
{
    // Limited to a third of the height, so a short block keeps room above the handle to start a
    // move: at 12 pixels tall the value is min(7, 4) = 4.
    const int handle = std::min(7, rect.height() / 3);
    return rect.contains(point) && point.y() >= rect.bottom() - handle;
}

QString TimelineWidget::eventIdAt(const QPoint& point) const
{
    // The empty string stands for no block; mouseDoubleClickEvent() takes it as a click on free
    // space.
    const Painted* block = blockAt(point);
    return block ? eventOf(*block).id : QString();
}

QSize TimelineWidget::sizeHint() const
{
    const Style& style = m_kind == Kind::Day ? kDayStyle : kWeekStyle;
    // Uses the base height and not hourHeight(), which depends on the current height: the hint
    // would otherwise follow the size it is meant to set.
    return { style.hintWidth, kHours * m_baseHourHeight };
}

int TimelineWidget::columnWidth() const
{
    if (m_kind == Kind::Day)
        return std::max(0, width() - kGutterWidth);
    // Whole pixels per column, so a few may be left over at the right: 936 / 7 gives 133 and
    // leaves 5, which paintGrid() fills with the base colour.
    return std::max(0, width() - kGutterWidth) / m_dayCount;
}

QTime TimelineWidget::slotTimeAt(int y) const
{
    // Rounds down to the slot that contains the point, unlike the nearest-step rounding of a drag.
    // At 48 pixels per hour, y = 500 is minute 625, and cutting off 10 gives 615, which is 10:15.
    // Points above the grid give 0:00 and points below it 23:45.
    int minutes = std::max(0, y) * 60 / std::max(1, hourHeight());
    minutes = std::clamp(minutes, 0, kLastSlotMinute);
    minutes -= minutes % kSnapMinutes;
    return QTime(minutes / 60, minutes % 60);
}

// Turns the paint's record into a list with ids and times on first request and keeps it until the
// next paint clears it, so paints pay nothing for it.
const QList<TimelineWidget::Block>& TimelineWidget::paintedBlocks() const
{
    if (!m_blocksBuilt) {
        m_blocks.clear();
        m_blocks.reserve(m_painted.size());
        for (const Painted& block : m_painted) {
            const Event& event = eventOf(block);
            // A piece carried over from an earlier day reports its column's midnight as the shown
            // start, while the next field keeps the event's real start. The date is that of the
            // last paint, since the range may have been changed after it.
            m_blocks.append({ event.id, block.rect,
                block.clipped
                    ? ViewPipeline::localMidnight(m_paintedFirstDate.addDays(block.column))
                    : event.start_time,
                event.start_time, block.locked });
        }
        m_blocksBuilt = true;
    }
    return m_blocks;
}

const TimelineWidget::Painted* TimelineWidget::blockAt(const QPoint& point) const
{
    // Searched backwards, because later blocks are painted over earlier ones and the topmost one
    // has to answer.
    for (auto it = m_painted.crbegin(); it != m_painted.crend(); ++it) {
        if (it->rect.contains(point))
            return &*it;
    }
    return nullptr;
}

const TimelineWidget::Painted* TimelineWidget::firstBlockOf(const QString& id) const
{
    // Blocks are recorded column by column from the left, so for an event shown on several days
    // this is the piece on the first of them.
    for (const Painted& block : m_painted) {
        if (eventOf(block).id == id)
            return &block;
    }
    return nullptr;
}

QRect TimelineWidget::globalRect(const QRect& rect) const
{
    return { mapToGlobal(rect.topLeft()), rect.size() };
}

void TimelineWidget::updateHoverCursor(const QPoint& point)
{
    const Painted* block = blockAt(point);
    // Tested before the lock: events that span days are locked too, yet show the arrow, while
    // other locked events still get the hand because they can be clicked.
    if (!block || m_multiDayIds.contains(eventOf(*block).id))
        setCursor(Qt::ArrowCursor);
    else if (!block->locked && isOnResizeHandle(point, block->rect))
        setCursor(Qt::SizeVerCursor);
    else
        setCursor(Qt::PointingHandCursor);
}

void TimelineWidget::resetDrag()
{
    // The press position, original rectangle and origin day keep their old values. They have no
    // effect in this mode, and the next press that starts a drag overwrites them.
    m_dragMode = DragMode::None;
    m_dragEventId.clear();
    m_dragInstanceStart = QDateTime();
    m_dragMinuteDelta = 0;
    m_dragDayDelta = 0;
}

void TimelineWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // The block painted on top is the one under the pointer, as for hover and
    // click, so a drag never takes an event hidden below it.
    const Painted* block = blockAt(point);
    // Free space and locked blocks start no drag. The mode stays None, so a release that follows
    // is handled as a plain click.
    if (!block || block->locked) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragEventId = eventOf(*block).id;
    // Occurrences of a series can share an id, so the start is kept with it to tell which one was
    // dragged.
    m_dragInstanceStart = eventOf(*block).start_time;
    m_pressPos = point;
    m_dragOriginalRect = block->rect;
    m_dragMinuteDelta = 0;
    m_dragDayDelta = 0;
    m_dragOriginDay = 0;
    if (m_kind == Kind::Week) {
        // The column follows from the block's centre: at x = 500 with columns of 133, (500 - 64) /
        // 133 gives column 3. mouseMoveEvent() needs it to keep the drag within the shown days.
        m_dragOriginDay
            = std::clamp((block->rect.center().x() - kGutterWidth) / std::max(1, columnWidth()), 0,
                m_dayCount - 1);
    }
    // A resize begins at once, while Pending waits for the pointer to pass the threshold, so a
    // slightly shaky click does not turn into a move.
    m_dragMode = isOnResizeHandle(point, block->rect) ? DragMode::Resize : DragMode::Pending;
    event->accept();
}

void TimelineWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_dragMode == DragMode::None) {
        updateHoverCursor(point);
        QWidget::mouseMoveEvent(event);
        return;
    }
    const int dy = point.y() - m_pressPos.y();
    const int dx = point.x() - m_pressPos.x();
    if (m_dragMode == DragMode::Pending) {
        // Sideways movement counts in the week kind alone, since the day kind has no other column
        // to move to.
        const bool beyond = std::abs(dy) > kDragThreshold
            || (m_kind == Kind::Week && std::abs(dx) > kDragThreshold);
        if (!beyond) {
            QWidget::mouseMoveEvent(event);
            return;
        }
        m_dragMode = DragMode::Move;
        setCursor(Qt::ClosedHandCursor);
    }
    // Only the preview's old and new places repaint, so a drag stays smooth
    // however busy the timeline is.
    const QRegion before = previewArea();
    // Taken from the press position and not from the previous move, so rounding errors do not add
    // up over a long drag.
    m_dragMinuteDelta = snapMinutes(dy);
    if (m_dragMode == DragMode::Move && m_kind == Kind::Week) {
        const int days = roundHalfAway(double(dx) / std::max(1, columnWidth()));
        // Keeps the target inside the shown range: from column 3 of 7 the shift may run from -3 to
        // 3.
        m_dragDayDelta = std::clamp(days, -m_dragOriginDay, m_dayCount - 1 - m_dragOriginDay);
    }
    update(before + previewArea());
    event->accept();
}

void TimelineWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Copied out first because resetDrag() clears them. The state is reset before any signal goes
    // out, so a slot that causes a repaint finds no leftover preview.
    const DragMode mode = m_dragMode;
    const QString id = m_dragEventId;
    const QDateTime start = m_dragInstanceStart;
    const int minutes = m_dragMinuteDelta;
    const int days = m_dragDayDelta;
    resetDrag();
    setCursor(Qt::ArrowCursor);
    update();

    // A drag that snapped back to no change asks for nothing and falls through to the click
    // handling below.
    if (mode == DragMode::Move && (minutes != 0 || days != 0)) {
        requestMove(id, start, days, minutes);
        event->accept();
        return;
    }
    if (mode == DragMode::Resize && minutes != 0) {
        Q_EMIT eventResizeRequested(id, start, minutes);
        event->accept();
        return;
    }
    const Painted* block = blockAt(event->position().toPoint());
    if (!block) {
        // An empty id with an invalid time and a null rectangle reports a click on free space.
        Q_EMIT eventSelected(QString(), QDateTime(), QRect());
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const Event& selected = eventOf(*block);
    Q_EMIT eventSelected(selected.id, selected.start_time, globalRect(block->rect));
    // The click selects the event for the keyboard, as Tab does: the keys
    // (Delete, Enter, Tab) stay here, though the card it opened is shown.
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void TimelineWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const QString id = eventIdAt(point);
    if (!id.isEmpty()) {
        Q_EMIT eventActivated(id);
        event->accept();
        return;
    }
    // The gutter belongs to no day, and without a valid first date there is no date to offer for a
    // new event.
    if (point.x() < kGutterWidth || !m_firstDate.isValid()) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // Pixels left over to the right of the last column count as the last day.
    const int column
        = std::clamp((point.x() - kGutterWidth) / std::max(1, columnWidth()), 0, m_dayCount - 1);
    requestEmptySlot(m_firstDate.addDays(column), slotTimeAt(point.y()));
    event->accept();
}

bool TimelineWidget::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // Title and time of the block under the pointer: blocks too narrow for
    // their title show their colour only, and are told apart by hovering.
    const auto* help = static_cast<QHelpEvent*>(event);
    const Painted* block = blockAt(help->pos());
    const Event* painted = block ? &eventOf(*block) : nullptr;
    // The block comes from the last paint, while the list may have been replaced since. The event
    // is looked up again by id and start, so the tip shows current text, and none if that
    // occurrence is gone.
    const auto whole = !painted
        ? m_events.cend()
        : std::find_if(m_events.cbegin(), m_events.cend(), [painted](const Event& e) {
              return e.id == painted->id && e.start_time == painted->start_time;
          });
    if (whole == m_events.cend()) {
        QToolTip::hideText();
        // Ignoring the event while returning true is Qt's way to say that the request was dealt
        // with but there is no tip here.
        event->ignore();
        return true;
    }
    const QString format = TimeFormat::eventTimeFormatString(m_appState);
    // Passing the block's rectangle makes Qt hide the tip as soon as the pointer leaves the block.
    // The pre style keeps long titles from being wrapped.
    QToolTip::showText(help->globalPos(),
        QStringLiteral("<p style=\"white-space:pre\"><b>%1</b><br>%2</p>")
            .arg(ShownText::html(whole->title), timeLineText(*whole, format).toHtmlEscaped()),
        this, block->rect);
    return true;
}

void TimelineWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (!EventGestures::requestMenu(event, eventIdAt(event->pos()),
            [this](const QString& id, const QPoint& at) { Q_EMIT eventContextRequested(id, at); }))
        QWidget::contextMenuEvent(event);
}

void TimelineWidget::wheelEvent(QWheelEvent* event)
{
    // Without Ctrl the base class leaves the event unaccepted, so it travels on to the scroll
    // area, which scrolls.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    // A delta of 240 gives 2 and one of -120 gives -1. With Ctrl held the event is accepted even
    // at 0, so zooming does not scroll as well.
    const int notches = event->angleDelta().y() / kWheelNotch;
    if (notches != 0)
        Q_EMIT zoomRequested(notches);
    event->accept();
}

bool TimelineWidget::focusNeighbour(bool forward)
{
    QList<const Event*> timed;
    // Read through const so that taking addresses does not detach the shared list; the pointers
    // collected here stay valid because nothing changes the list meanwhile.
    for (const Event& event : std::as_const(m_events)) {
        if (!event.is_all_day)
            timed.append(&event);
    }
    if (timed.isEmpty())
        return false;
    // A stable sort keeps events with equal starts in list order, so stepping through them gives
    // the same sequence each time.
    std::stable_sort(timed.begin(), timed.end(),
        [](const Event* a, const Event* b) { return a->start_time < b->start_time; });
    const auto found = std::find_if(timed.cbegin(), timed.cend(),
        [this](const Event* e) { return e->id == m_selectedEventId; });
    qsizetype index;
    // With no selection among the timed events, stepping forward begins at the first and stepping
    // back at the last. Otherwise the step wraps around: going back adds the size minus one, so
    // with 5 events index 0 leads to (0 + 4) % 5 = 4.
    if (found == timed.cend())
        index = forward ? 0 : timed.size() - 1;
    else
        index = ((found - timed.cbegin()) + (forward ? 1 : timed.size() - 1)) % timed.size();
    const Event* next = timed[index];
    // Announces the event without selecting it here; the outline follows once the owner calls
    // setSelectedEventId().
    Q_EMIT eventFocused(next->id);
    // The scroll area shows a part of the day; the focused event comes into view.
    QWidget* viewport = parentWidget();
    // A scroll area makes its widget a child of the viewport, so the area is the grandparent.
    // Under any other parent the scrolling is skipped.
    if (auto* area = qobject_cast<QScrollArea*>(viewport ? viewport->parentWidget() : nullptr)) {
        // An event that began before the shown range is taken against the first day, which puts
        // its position at the top of the grid.
        const QDate day = std::max(ViewPipeline::toLocal(next->start_time).date(), m_firstDate);
        // Passing the current horizontal position leaves that direction alone, and the margin of
        // one hour keeps some context around the event.
        area->ensureVisible(area->horizontalScrollBar()->value(),
            yForBoundary(next->start_time, day), 0, hourHeight());
    }
    return true;
}

void TimelineWidget::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool backward
        = key == Qt::Key_Backtab || key == Qt::Key_Up || (key == Qt::Key_Tab && shift);
    const bool forward = (key == Qt::Key_Tab && !shift) || key == Qt::Key_Down;
    if (backward || forward) {
        // Without timed events the key goes to the base class, so it is not swallowed here.
        if (focusNeighbour(forward))
            event->accept();
        else
            QWidget::keyPressEvent(event);
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_selectedEventId.isEmpty()) {
        // The selected event may have no block in the last paint, for example when it lies outside
        // the range; the signal then carries an invalid time and a null rectangle.
        const Painted* block = firstBlockOf(m_selectedEventId);
        Q_EMIT eventSelected(m_selectedEventId, block ? eventOf(*block).start_time : QDateTime(),
            block ? globalRect(block->rect) : QRect());
        event->accept();
        return;
    }
    if (key == Qt::Key_Delete && !m_selectedEventId.isEmpty()) {
        Q_EMIT eventDeleteRequested(m_selectedEventId);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TimelineWidget::focusNextPrevChild(bool)
{
    // Returning false tells Qt that the focus did not move, so Tab and Backtab arrive in
    // keyPressEvent() and step through the events.
    return false;
}

void TimelineWidget::dragEnterEvent(QDragEnterEvent* event)
{
    ViewDrop::answerDrag(event);
}

void TimelineWidget::dragMoveEvent(QDragMoveEvent* event)
{
    ViewDrop::answerDrag(event);
}

void TimelineWidget::dropEvent(QDropEvent* event)
{
    ViewDrop::drop(
        event, this, m_appState, [this](const QPoint& point) { return dropTimeAt(point); }, false);
}

void TimelineWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const int columnWidthPx = columnWidth();
    const QDate today = ViewPipeline::toLocal(Clock::now()).date();
    // The order sets what lies on top: grid, current time line, blocks, and last the drag preview.
    paintGrid(painter, columnWidthPx, today);
    paintNowLine(painter, columnWidthPx, today);

    const Style& style = m_kind == Kind::Day ? kDayStyle : kWeekStyle;
    const Fonts fonts(font(), m_compact, style, TimeFormat::eventTimeFormatString(m_appState),
        painter.device()->devicePixelRatioF(), palette().windowText().color());
    // The blocks of the last paint go with the events they name; both are
    // let go of off this thread when nothing else holds them.
    QList<Painted> blocks = std::exchange(m_painted, {});
    blocks.clear();
    blocks.reserve(m_timed.size());
    if (m_firstDate.isValid()) {
        // The day kind paints a single column whatever day count setRange() was given.
        const int columns = m_kind == Kind::Day ? 1 : m_dayCount;
        for (int column = 0; column < columns; ++column)
            paintColumn(painter, column, columnWidthPx, fonts, event->rect(), blocks);
    }
    // The recorded blocks hold indexes into the list just painted, so that list and its first date
    // are stored with them. Replacing one without the others would make hit tests name the wrong
    // event after the next setEvents().
    m_painted = std::move(blocks);
    ViewPipeline::releaseElsewhere(std::exchange(m_paintedEvents, m_events));
    m_paintedFirstDate = m_firstDate;
    m_blocksBuilt = false;
    m_blocks.clear();
    paintPreview(painter, columnWidthPx);
}

void TimelineWidget::paintGrid(QPainter& painter, int columnWidthPx, QDate today)
{
    const int hour = hourHeight();
    const int right = m_kind == Kind::Day ? width() : kGutterWidth + m_dayCount * columnWidthPx;

    // The shading and today's tint lie on the opaque base: their blends are
    // filled as solid colours, which costs a fraction of blending per pixel.
    // They are the widget's background too.
    const QColor base = palette().base().color();
    // A light mix of the text colour into the background, so the shading suits light and dark
    // palettes alike.
    const QColor shade = over(base, palette().windowText().color(), 18);
    // Stays -1 when today is outside the range and in the day kind, where no column is tinted.
    int todayLeft = -1;
    if (m_kind == Kind::Week && m_firstDate.isValid()) {
        const qint64 offset = m_firstDate.daysTo(today);
        if (offset >= 0 && offset < m_dayCount)
            todayLeft = kGutterWidth + int(offset) * columnWidthPx;
    }
    const QColor tint = palette().highlight().color();
    // Every pixel is filled once: the gutter and what lies right of the last
    // column in the base colour, the day area band by band.
    painter.fillRect(QRect(0, 0, kGutterWidth, height()), base);
    painter.fillRect(QRect(right, 0, width() - right, height()), base);
    const auto band = [&](int top, int bottom, const QColor& colour) {
        if (bottom <= top)
            return;
        // Today's column is mixed with the band's own colour, so the shading outside working hours
        // still shows through the tint.
        painter.fillRect(QRect(kGutterWidth, top, right - kGutterWidth, bottom - top), colour);
        if (todayLeft >= 0)
            painter.fillRect(
                QRect(todayLeft, top, columnWidthPx, bottom - top), over(colour, tint, 20));
    };
    const int workdayTop = m_workdayStartHour > 0 ? m_workdayStartHour * hour : 0;
    // An end of 24 reaches down to the widget's full height and not to 24 * hour, which covers the
    // rows left by whole-pixel hours: 1210 pixels with hours of 50 leave 10.
    const int workdayBottom = m_workdayEndHour <= 23 ? m_workdayEndHour * hour : height();
    band(0, workdayTop, shade);
    band(workdayTop, workdayBottom, base);
    band(workdayBottom, height(), shade);

    // One-pixel lines on whole pixels: drawn without antialiasing they stay
    // sharp instead of smearing over two rows.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(palette().mid().color());
    // One line more than there are hours, which closes the grid at the bottom edge.
    for (int i = 0; i <= kHours; ++i)
        painter.drawLine(kGutterWidth, i * hour, right, i * hour);
    if (m_kind == Kind::Week) {
        for (int j = 0; j <= m_dayCount; ++j) {
            const int x = kGutterWidth + j * columnWidthPx;
            painter.drawLine(x, 0, x, kHours * hour);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);

    const QFont labelFont = hourLabelFont();
    const QString labelKey = labelFont.key();
    painter.setPen(palette().windowText().color());
    // Starts at 1 because the label of hour 0 would lie half above the widget.
    for (int h = 1; h < kHours; ++h) {
        m_texts.drawPlaced(painter, hourLabelRect(h), Qt::AlignRight | Qt::AlignVCenter,
            hourLabel(h), labelFont, labelKey);
    }
}

QFont TimelineWidget::hourLabelFont() const
{
    // Measured once per widget font: a paint asks for it every time.
    static QHash<QString, QFont> fitting;
    const QString key = font().key();
    auto found = fitting.constFind(key);
    if (found == fitting.constEnd()) {
        QFont label = font();
        label.setPointSizeF(std::max(1.0, label.pointSizeF() - 1));
        const auto widest = [](const QFont& candidate) {
            const QFontMetrics metrics(candidate);
            int width = 0;
            for (int h = 1; h < kHours; ++h)
                width = std::max(width, metrics.horizontalAdvance(hourLabel(h)));
            return width;
        };
        // Reduced point by point until the widest of the drawn labels fits the gutter, or one
        // point is reached. All labels then share one size, where fitting each alone would mix
        // sizes.
        while (label.pointSizeF() > 1 && widest(label) > kHourLabelWidth)
            label.setPointSizeF(label.pointSizeF() - 1);
        found = fitting.insert(key, label);
    }
    return *found;
}

QRect TimelineWidget::hourLabelRect(int hour) const
{
    // Grows with the font so that tall letters are not cut, and is centred on the hour line: hour
    // 8 at 50 pixels with height 16 starts at 400 - 8 = 392. TimelineView scrolls to this top
    // edge.
    const int height = std::max(kHourLabelHeight, QFontMetrics(hourLabelFont()).height());
    return { 0, hour * hourHeight() - height / 2, kHourLabelWidth, height };
}

void TimelineWidget::paintNowLine(QPainter& painter, int columnWidthPx, QDate today)
{
    if (!m_firstDate.isValid())
        return;
    const qint64 offset = m_firstDate.daysTo(today);
    // No line is drawn when today is not among the shown days.
    if (offset < 0 || offset >= (m_kind == Kind::Day ? 1 : m_dayCount))
        return;
    const int y = yForTime(ViewPipeline::toLocal(Clock::now()).time());
    const bool day = m_kind == Kind::Day;
    const QColor colour = day ? Theme::danger() : kWeekNowColour;
    const int left = day ? kGutterWidth : kGutterWidth + int(offset) * columnWidthPx;
    // The day kind draws across the whole width, the week kind just across today's column, so the
    // time is not read against other days.
    const int right = day ? width() : left + columnWidthPx;
    const int radius = day ? 5 : 4;
    painter.setPen(QPen(colour, 2));
    painter.drawLine(left, y, right, y);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPoint(left, y), radius, radius);
    // The brush is reset because the blocks painted next draw their selection outline with the
    // painter's current brush, and would be filled with this colour.
    painter.setBrush(Qt::NoBrush);
}

// Paints one day in three steps: it picks and clips the events that touch the day, lets
// EventLayout share out the width, and computes all rectangles before it draws the first block.
// That order is needed because a block has to know which later ones cover it.
void TimelineWidget::paintColumn(QPainter& painter, int column, int columnWidthPx,
    const Fonts& fonts, const QRect& exposed, QList<Painted>& blocks)
{
    const QDate day = m_firstDate.addDays(column);
    const QDateTime dayStart = ViewPipeline::localMidnight(day);
    const QDateTime dayEnd = ViewPipeline::localMidnight(day.addDays(1));
    const qint64 dayStartMs = instant(dayStart);
    const qint64 dayEndMs = instant(dayEnd);
    // The pieces of the events on this day, clipped to it.
    QList<EventLayout::Interval> pieces;
    QList<const Timing*> timings;
    for (const Timing& timing : std::as_const(m_timed)) {
        // An event that ends exactly at this day's midnight, such as 22:00 to 0:00, stays off the
        // day. The second condition keeps an event of no length that starts at that midnight,
        // which the end test alone would drop.
        if (timing.startMs >= dayEndMs
            || (timing.endMs <= dayStartMs && timing.startMs < dayStartMs))
            continue;
        const qint64 start = std::max(timing.startMs, dayStartMs);
        // A piece without an end gets no length here; it takes its minimum height further down.
        pieces.append({ start, timing.hasEnd ? std::min(timing.endMs, dayEndMs) : start });
        timings.append(&timing);
    }
    if (pieces.isEmpty())
        return;

    const bool dayKind = m_kind == Kind::Day;
    const int x0 = dayKind ? kGutterWidth + kEventLeftPad
                           : kGutterWidth + column * columnWidthPx + kWeekColumnPad;
    // What is left between the paddings: a week column of 133 pixels gives 133 - 8 = 125, and a
    // day widget 1000 pixels wide gives 1000 - 8 - 64 - 4 = 924.
    const int usable = dayKind
        ? std::max(0, width() - kDayEventRightPad - kGutterWidth - kEventLeftPad)
        : columnWidthPx - 2 * kWeekColumnPad;

    const qint64 julianDay = day.toJulianDay();
    const int dayStartY = yForBoundary(dayStart, day);
    const int dayEndY = yForBoundary(dayEnd, day);
    const QList<EventLayout::Slot> placed = EventLayout::place(pieces);
    QList<QRect> rects;
    rects.reserve(placed.size());
    for (const EventLayout::Slot& slot : placed) {
        // Slots may come in another order than the pieces. Their index leads back to the timing,
        // as `pieces` and `timings` were filled side by side.
        const Timing& timing = *timings[slot.index];
        const int top = timing.startMs < dayStartMs
            ? dayStartY
            : yForLocal(timing.startDay, timing.startMinute, julianDay);
        int bottom = top;
        if (timing.hasEnd)
            bottom = timing.endMs > dayEndMs
                ? dayEndY
                : yForLocal(timing.endDay, timing.endMinute, julianDay);
        // At 48 pixels per hour ten minutes take 8 pixels, too few for a title, so the block is
        // stretched downwards and its top still marks the start.
        if (bottom - top < fonts.minBlockHeight)
            bottom = top + fonts.minBlockHeight;
        // The gaps come off before the width is shared: two blocks side by side in 125 pixels get
        // (125 - 2) / 2 = 61 each, the second one 63 to the right. The test guards the division
        // against a count of zero.
        const int w = slot.columnCount < 1
            ? usable
            : (usable - (slot.columnCount - 1) * kEventInnerSpacing) / slot.columnCount;
        rects.append(QRect(x0 + slot.column * (w + kEventInnerSpacing), top, w, bottom - top));
    }
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const Timing& timing = *timings[placed[i].index];
        const QRect& blockRect = rects[i];
        // Blocks outside the exposed part (the scroll area shows a few hours)
        // are recorded for hit tests but not drawn.
        if (blockRect.intersects(exposed)) {
            // A short block is drawn taller than its time: the blocks that
            // start within it are painted over it, and its text stays out of
            // them. They come later in start order, so the search stops at the
            // first that starts below it.
            QRegion covered;
            for (qsizetype j = i + 1; j < rects.size() && rects[j].top() <= blockRect.bottom();
                 ++j) {
                if (rects[j].intersects(blockRect))
                    covered += rects[j];
            }
            paintBlock(painter, m_events.at(timing.index), timing, blockRect, fonts, covered);
        }
        // Appended in paint order, on which blockAt() relies when it searches from the end. The
        // clipped flag marks pieces carried over from an earlier day.
        blocks.append(
            { blockRect, timing.index, column, timing.startMs < dayStartMs, timing.locked });
    }
}

// Draws fill, bar and selection outline over the whole rectangle first, then marks and texts,
// clipped to the part that no later block covers.
void TimelineWidget::paintBlock(QPainter& painter, const Event& event, const Timing& timing,
    const QRect& rect, const Fonts& fonts, const QRegion& covered)
{
    const Style& style = m_kind == Kind::Day ? kDayStyle : kWeekStyle;
    const QColor& colour = timing.colour;
    const bool dimmed = timing.dimmed;

    QColor fill = colour;
    // Translucent, so the hour lines and any block below stay visible through it; dimmed events
    // fade further.
    fill.setAlpha(dimmed ? 28 : 96);
    m_rounded.fill(painter, rect, kCornerRadius, fill, fonts.pixelRatio);
    QColor bar = colour;
    if (dimmed)
        bar.setAlpha(80);
    // The radius is lowered to half the bar's width inside RoundedFill, so the bar gets 2 pixels
    // in the day kind and 1 in the week kind.
    m_rounded.fill(painter, QRect(rect.x(), rect.y(), style.barWidth, rect.height()), kCornerRadius,
        bar, fonts.pixelRatio);
    // The second test keeps events without an id from looking selected while nothing is. The
    // outline is inset by one pixel so that its two-pixel pen stays inside the block.
    if (event.id == m_selectedEventId && !m_selectedEventId.isEmpty()) {
        painter.setPen(QPen(colour, 2));
        painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), kCornerRadius, kCornerRadius);
    }

    int padY = fonts.padY;
    // A later block that starts within this one leaves it a band at its top;
    // a title that does not fit the band with its padding is centred in it,
    // so its letters rather than its lower half show.
    const int band = covered.isEmpty() ? rect.height() : covered.boundingRect().top() - rect.top();
    // May become negative: a band of 15 pixels with a title 17 high gives -1, and the title starts
    // one pixel above the block with its middle on the band's middle.
    if (band < fonts.minBlockHeight)
        padY = (band - fonts.titleHeight) / 2;
    const QRect text(rect.x() + style.barWidth + style.textPadX, rect.y() + padY,
        rect.width() - style.barWidth - 2 * style.textPadX, rect.height() - 2 * padY);

    // Only where the block shows: a clip per block costs more than its text,
    // so it is set only where a later block covers part of this one (the
    // texts are elided to the block's width and fit its height).
    const bool clipped = !covered.isEmpty();
    if (clipped) {
        painter.save();
        painter.setClipRegion(QRegion(rect) - covered);
    }
    const QPen& textPen = dimmed ? fonts.dimmedTextPen : fonts.textPen;
    // Width taken from the title by the marks at its right: 13 + 4 pixels for a mark 13 wide. The
    // time line below keeps the full width, as the marks stand beside the title alone.
    int glyphRoom = 0;
    const bool bell = event.hasReminders();
    // Pending events of calendars that do not sync get no upload mark. paintGlyphs() repeats this
    // condition, and the two have to agree or the title runs into a mark.
    const bool upload
        = event.sync_status == kPending && m_syncableCalendarIds.contains(event.calendar_id);
    if (bell)
        glyphRoom += fonts.bellAdvance + kGlyphGap;
    if (upload)
        glyphRoom += fonts.uploadAdvance + kGlyphGap;
    if (bell || upload)
        paintGlyphs(painter, event, rect, padY, fonts);

    // Most week blocks are too narrow for any text.
    const int titleWidth = text.width() - glyphRoom;
    if (titleWidth > 0) {
        painter.setPen(textPen);
        m_texts.draw(painter, QRect(text.x(), text.y(), titleWidth, fonts.titleHeight), event.title,
            fonts.title, fonts.titleKey, fonts.titleMetrics);
        // The painter may now hold the title's font, so the next mark has to set its own again.
        fonts.markFontSet = false;
    }

    // Room for both lines, the padding and one spare pixel: 17 + 15 + 8 + 1 asks for at least 41.
    const bool tall = rect.height() >= fonts.titleHeight + fonts.smallHeight + 2 * padY + 1;
    const bool wide = m_kind == Kind::Day || rect.width() > kMinTimeLineWidth;
    if (tall && wide && text.width() > 0) {
        painter.setPen(textPen);
        m_texts.draw(painter,
            QRect(text.x(), text.y() + fonts.titleHeight, text.width(), fonts.smallHeight),
            timeLineText(event, fonts.timeFormat), fonts.small, fonts.smallKey, fonts.smallMetrics);
        fonts.markFontSet = false;
    }
    if (clipped) {
        painter.restore();
        // restore() brings back the font from before save(), whatever was set in between, so the
        // flag can no longer be relied on.
        fonts.markFontSet = false;
    }
}

void TimelineWidget::paintGlyphs(
    QPainter& painter, const Event& event, const QRect& rect, int padY, const Fonts& fonts)
{
    const Style& style = m_kind == Kind::Day ? kDayStyle : kWeekStyle;
    painter.setPen(fonts.markPen);
    if (!fonts.markFontSet) {
        painter.setFont(fonts.icon);
        fonts.markFontSet = true;
    }
    // Works from right to left: the reminder mark takes the outer place, and the upload mark
    // stands left of it or moves into its place when there is none.
    int x = rect.right() - style.glyphInset;
    // Glyph runs are placed by their baseline, so the ascent is added to reach it from the top of
    // the title line.
    const int baseline = rect.top() + padY + fonts.iconAscent;
    if (event.hasReminders()) {
        x -= fonts.bellAdvance;
        drawMark(painter, QPoint(x, baseline), fonts.bell, kReminderGlyph);
        x -= kGlyphGap;
    }
    if (event.sync_status == kPending && m_syncableCalendarIds.contains(event.calendar_id)) {
        x -= fonts.uploadAdvance;
        drawMark(painter, QPoint(x, baseline), fonts.upload, kUploadGlyph);
    }
}

// Returns a null rectangle while there is nothing to preview, which includes a drag that has
// snapped back to its origin. previewArea() and paintPreview() both test for that.
QRect TimelineWidget::previewRect(int columnWidthPx) const
{
    const bool moving = m_dragMode == DragMode::Move;
    if ((!moving && m_dragMode != DragMode::Resize) || m_dragEventId.isEmpty()
        || (m_dragMinuteDelta == 0 && m_dragDayDelta == 0))
        return {};
    // Back from snapped minutes to pixels, so the preview jumps in quarter hours: 30 minutes at 48
    // pixels per hour move it by 24.
    const int dy = m_dragMinuteDelta * std::max(1, hourHeight()) / 60;
    QRect preview = m_dragOriginalRect;
    // A move shifts the rectangle as it is, while a resize keeps the top fixed and leaves at least
    // 8 pixels to see.
    if (moving)
        preview.translate(m_dragDayDelta * columnWidthPx, dy);
    else
        preview.setHeight(std::max(8, preview.height() + dy));
    return preview;
}

QRegion TimelineWidget::previewArea() const
{
    const QRect preview = previewRect(columnWidth());
    // The empty region lets mouseMoveEvent() add the old and new areas without a special case for
    // the start of a drag.
    if (preview.isNull())
        return {};
    // The outline's pen and the label just above.
    return QRegion(preview.adjusted(-2, -kPreviewLabelOffset - 2, 2, 2));
}

void TimelineWidget::paintPreview(QPainter& painter, int columnWidthPx)
{
    const QRect preview = previewRect(columnWidthPx);
    if (preview.isNull())
        return;
    const bool moving = m_dragMode == DragMode::Move;
    const int hour = std::max(1, hourHeight());

    const QColor accent = palette().highlight().color();
    QPen pen(accent, 1.6, Qt::DashLine);
    painter.setPen(pen);
    QColor fill = accent;
    fill.setAlpha(40);
    painter.setBrush(fill);
    painter.drawRoundedRect(preview, kCornerRadius, kCornerRadius);
    painter.setBrush(Qt::NoBrush);

    QString label;
    if (moving) {
        // Read back from the preview's top edge: 600 pixels at 48 per hour are minute 750, shown
        // as 12:30. The clamp keeps the time valid when the block is dragged past either end of
        // the day.
        const int minutes = std::clamp(preview.top() * 60 / hour, 0, kLastSlotMinute);
        label = QTime(minutes / 60, minutes % 60)
                    .toString(TimeFormat::eventTimeFormatString(m_appState));
        if (m_kind == Kind::Week && m_firstDate.isValid()) {
            // The shift was clamped during the move, so this day lies within the shown range.
            label = m_firstDate.addDays(m_dragOriginDay + m_dragDayDelta)
                        .toString(QStringLiteral("ddd"))
                + QStringLiteral("  ") + label;
        }
    } else {
        // The length comes from the preview's height, so 72 pixels at 48 per hour show as 90
        // minutes.
        label = tr("%1 min").arg(std::max(0, preview.height() * 60 / hour));
    }
    QFont labelFont = font();
    labelFont.setBold(true);
    labelFont.setPointSizeF(std::max(8.0, labelFont.pointSizeF() - 1));
    painter.setFont(labelFont);
    painter.setPen(palette().windowText().color());
    painter.drawText(QRect(preview.x() + 4, preview.y() - kPreviewLabelOffset, preview.width() - 8,
                         kPreviewLabelHeight),
        Qt::AlignLeft | Qt::AlignVCenter, label);
}
