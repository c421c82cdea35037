/*
 * Paints a six-week month grid and keeps the set of days that carry a dot. Month steps, week-start
 * changes and the first load go through reloadEvents, which asks the gate to run computeMarks and
 * schedules a repaint; painting reads only the finished set in m_eventDays. Painting and hit
 * testing share cellRect, so a click lands on the day drawn under it. A clicked date goes to
 * AppState, and its change signal brings it back to move the displayed month.
 */
#include "views/MiniMonthCalendar.h"

#include "app/AppState.h"
#include "app/FirstFrameQueue.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "model/FilterEngine.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "theme/Theme.h"
#include "views/ReloadGate.h"
#include "views/ViewPipeline.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kHeaderHeight = 32;
constexpr int kDowHeight = 22;
constexpr int kCellHeight = 34;
constexpr int kGridRows = 6;
constexpr int kGridCols = 7;
constexpr int kHeaderGap = 4;
constexpr int kDowGap = 4;
constexpr int kSidePad = 4;
constexpr int kDotZoneHeight = 8;
// Wheel angles come in eighths of a degree, so 60 is 7.5 degrees, half the 15-degree notch of a
// common mouse wheel.
constexpr int kWheelStep = 60;
// The header and weekday rows with their gaps add up to 4 + 32 + 4 + 22 + 4 = 66.
constexpr int kGridTop = kSidePad + kHeaderHeight + kHeaderGap + kDowHeight + kDowGap;
constexpr int kWeekNumberWidth = 24;
const QString kShowWeekNumbersKey = QStringLiteral("ui/showWeekNumbers");

// The standalone form matters in languages that inflect a month's name when a day number stands
// beside it.
QString monthName(QDate month)
{
    return QLocale::system().standaloneMonthName(month.month(), QLocale::LongFormat)
        + QLatin1Char(' ') + QString::number(month.year());
}

QDate firstOfMonth(QDate date)
{
    return QDate(date.year(), date.month(), 1);
}

} // namespace

// m_displayedMonth always holds the first day of a month: the change handler below compares it
// with firstOfMonth(date), and another day would make every comparison fail. Without an AppState
// the grid starts at today's month.
MiniMonthCalendar::MiniMonthCalendar(AppState* appState, QWidget* parent)
    : QWidget(parent)
    , m_appState(appState)
    , m_displayedMonth(firstOfMonth(appState ? appState->currentDate() : Clock::today()))
{
    // Without tracking, moves arrive only while a button is held, and the hover disc would not
    // follow the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_StyledBackground, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (m_appState) {
        connect(m_appState, &AppState::currentDateChanged, this, [this](QDate date) {
            // A new date within the displayed month changes only the filled disc, so a repaint
            // will do. Another month shifts the grid's range and needs new marks.
            if (date.isValid() && firstOfMonth(date) != m_displayedMonth) {
                m_displayedMonth = firstOfMonth(date);
                reloadEvents();
            }
            update();
        });
        connect(
            m_appState, &AppState::firstDayOfWeekChanged, this, &MiniMonthCalendar::reloadEvents);
        if (PreferencesRepository* preferences = m_appState->preferences()) {
            m_showWeekNumbers = preferences->getBool(kShowWeekNumbersKey, false);
            // The lambda holds the raw pointer of the object that emits the signal, so the pointer
            // is valid whenever it runs.
            connect(preferences, &PreferencesRepository::changed, this,
                [this, preferences](const QString& key) {
                    if (key != kShowWeekNumbersKey)
                        return;
                    m_showWeekNumbers = preferences->getBool(kShowWeekNumbersKey, false);
                    update();
                });
        }
    }
    // The days are drawn at once; the marks, read from the store, may come
    // after a starting window's first frame. Until then there is nothing to
    // reload.
    FirstFrameQueue::add(this, [this] {
        m_gate = new ReloadGate(this, [this] { computeMarks(); });
        // The marks follow every change of what the grid shows: the calendars
        // and events, the active View, the filter rules and the week start.
        m_gate->followData(m_appState);
        // Earlier calls to reloadEvents found no gate and only repainted. This one loads the marks
        // for whichever month is displayed by now.
        reloadEvents();
    });
}

QSize MiniMonthCalendar::sizeHint() const
{
    // The height is fixed by the size policy: 66 + 6 * 34 + 4 = 274.
    return { 240, kGridTop + kGridRows * kCellHeight + kSidePad };
}

Qt::DayOfWeek MiniMonthCalendar::firstDayOfWeek() const
{
    return ViewPipeline::firstDayOfWeek(m_appState);
}

QDate MiniMonthCalendar::gridStart() const
{
    return ViewPipeline::weekStart(m_displayedMonth, firstDayOfWeek());
}

QRect MiniMonthCalendar::headerRect() const
{
    return { kSidePad, kSidePad, width() - 2 * kSidePad, kHeaderHeight };
}

int MiniMonthCalendar::gridLeft() const
{
    return kSidePad + (m_showWeekNumbers ? kWeekNumberWidth : 0);
}

QRect MiniMonthCalendar::dowRowRect() const
{
    return { gridLeft(), kSidePad + kHeaderHeight + kHeaderGap, width() - gridLeft() - kSidePad,
        kDowHeight };
}

// Pixels left over by the division go one each to the first columns, so the grid fills the width
// without gaps. At width 240 with week numbers, inner is 208, base 29 and rest 5: columns 0 to 4
// are 30 wide, column 5 starts at 28 + 145 + 5 = 178, and the last column ends at the right
// margin.
QRect MiniMonthCalendar::cellRect(int row, int column) const
{
    const int inner = width() - gridLeft() - kSidePad;
    const int base = inner / kGridCols;
    const int rest = inner % kGridCols;
    const int x = gridLeft() + column * base + std::min(column, rest);
    return { x, kGridTop + row * kCellHeight, base + (column < rest ? 1 : 0), kCellHeight };
}

QRect MiniMonthCalendar::weekNumberRect(int row) const
{
    if (!m_showWeekNumbers)
        return {};
    // Leaving out the dot zone centres the number in the same 26-pixel band that paintCell gives
    // the day numbers.
    return { kSidePad, kGridTop + row * kCellHeight, kWeekNumberWidth,
        kCellHeight - kDotZoneHeight };
}

int MiniMonthCalendar::weekNumber(int row) const
{
    // The ISO week a row belongs to is that of its Thursday, whatever day
    // the rows start on.
    const int toThursday = (int(Qt::Thursday) - int(firstDayOfWeek()) + 7) % 7;
    // Rows from Monday give (4 - 1 + 7) % 7 = 3, rows from Sunday (4 - 7 + 7) % 7 = 4. The added 7
    // keeps the remainder from turning negative.
    return gridStart().addDays(row * kGridCols + toThursday).weekNumber();
}

// Columns can differ by a pixel in width, so this asks each cell instead of dividing. The header,
// weekday row, margins and week numbers give an invalid date.
QDate MiniMonthCalendar::dateAt(const QPoint& point) const
{
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridCols; ++column) {
            if (cellRect(row, column).contains(point))
                return gridStart().addDays(row * kGridCols + column);
        }
    }
    return {};
}

void MiniMonthCalendar::stepMonth(int months)
{
    // addMonths keeps day 1, which each month has, so the value stays a first of the month.
    m_displayedMonth = m_displayedMonth.addMonths(months);
    reloadEvents();
}

void MiniMonthCalendar::reloadEvents()
{
    if (m_gate)
        m_gate->request();
    // Shows the new month at once. The marks are keyed by date, so old ones still fall on the
    // right days until computeMarks replaces them.
    update();
}

void MiniMonthCalendar::computeMarks()
{
    // Cleared first, so that having no calendars or no event store leaves no stale dots.
    m_eventDays.clear();
    const QDate first = gridStart();
    // Inclusive: the 42nd day is 41 days after the first.
    const QDate last = first.addDays(kGridRows * kGridCols - 1);
    const QList<QString> ids = ViewPipeline::resolveCalendarIdsOrVisible(m_appState);
    if (m_appState && m_appState->events() && !ids.isEmpty())
        m_eventDays = markedDays(m_appState, ids, first, last);
    update();
}

QSet<QDate> MiniMonthCalendar::markedDays(
    AppState* state, const QList<QString>& calendarIds, QDate first, QDate last)
{
    // The rows as the days need them (no reminders, attendees or stored
    // text), expanded, filtered as the views filter them.
    const QList<FilterRule> rules
        = state->filterRules() ? state->filterRules()->getEnabled() : QList<FilterRule>();
    const QDateTime from = ViewPipeline::localMidnight(first);
    // The midnight after `last`, so that the whole last day lies within the range.
    const QDateTime to = ViewPipeline::localMidnight(last.addDays(1));
    // The marks themselves need only dates, so whether texts are read depends on the filter rules
    // alone.
    QList<Event> rows = state->events()->getInRangeForDays(
        from, to, calendarIds, FilterEngine::compile(rules).readsTexts);
    for (Event& row : rows)
        EventRepository::showInOwnZone(row);
    const QList<Event> shown = FilterEngine::apply(
        ViewPipeline::withLocalTimes(EventExpansion::expand(rows, from, to)), rules)
                                   .events;
    QSet<QDate> days;
    for (const Event& event : shown) {
        // Timed events come in local time, all-day ones with their stored
        // dates, whose stored end is the day after.
        const QDate start = event.start_time.date();
        // An event without an end marks its start day only. An all-day event stored as 3 to 5
        // March marks the 3rd and 4th; one whose end equals its start still keeps its day.
        QDate endDay = event.end_time ? event.end_time->date() : start;
        if (event.is_all_day && endDay > start)
            endDay = endDay.addDays(-1);
        // Clamped to the grid, so an event lasting years costs at most 42 insertions; the set
        // absorbs days shared by several events.
        for (QDate day = std::max(start, first); day <= std::min(endDay, last);
             day = day.addDays(1))
            days.insert(day);
    }
    return days;
}

void MiniMonthCalendar::mousePressEvent(QMouseEvent* event)
{
    // An invalid date stands for another button as well as for a point off the grid, and both go
    // to the base class.
    const QDate date
        = event->button() == Qt::LeftButton ? dateAt(event->position().toPoint()) : QDate();
    if (!date.isValid() || !m_appState) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_appState->setCurrentDate(date);
    event->accept();
}

void MiniMonthCalendar::mouseMoveEvent(QMouseEvent* event)
{
    m_hoverPos = event->position().toPoint();
    update();
    QWidget::mouseMoveEvent(event);
}

void MiniMonthCalendar::leaveEvent(QEvent* event)
{
    // A null point means no hover. The real point (0, 0) is null too, but it lies in the margin,
    // where there is no day.
    m_hoverPos = QPoint();
    update();
    QWidget::leaveEvent(event);
}

// One event moves at most one month, however large its delta. Vertical movement is tested first:
// up goes back, down goes forward, and horizontal movement counts only when the vertical part is
// below the step.
void MiniMonthCalendar::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    int step = 0;
    if (delta.y() >= kWheelStep)
        step = -1;
    else if (delta.y() <= -kWheelStep)
        step = 1;
    else if (delta.x() >= kWheelStep)
        step = 1;
    else if (delta.x() <= -kWheelStep)
        step = -1;
    if (step == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    stepMonth(step);
    event->accept();
}

void MiniMonthCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QFont header = font();
    header.setBold(true);
    // A font set in pixels reports a point size of -1; the floor gives it a usable size as well.
    header.setPointSizeF(std::max(font().pointSizeF() + 1, 11.0));
    painter.setFont(header);
    painter.setPen(Theme::textPrimary());
    painter.drawText(headerRect(), Qt::AlignLeft | Qt::AlignVCenter, monthName(m_displayedMonth));

    QFont initials = font();
    initials.setBold(true);
    initials.setPointSizeF(std::max(font().pointSizeF() - 2, 8.0));
    initials.setCapitalization(QFont::AllUppercase);
    painter.setFont(initials);
    painter.setPen(Theme::textMuted());
    const QRect row = dowRowRect();
    const QLocale locale = QLocale::system();
    // The week start is a stored preference: read once a paint, not once a cell.
    const Qt::DayOfWeek firstDay = firstDayOfWeek();
    for (int i = 0; i < kGridCols; ++i) {
        // Qt numbers days from Monday = 1 to Sunday = 7. With Sunday first, column 0 gives (0 + 7
        // - 1) % 7 + 1 = 7 and column 1 gives 1.
        const int day = (i + int(firstDay) - 1) % 7 + 1;
        painter.drawText(
            QRect(row.left() + row.width() * i / 7, row.top(), row.width() / 7, row.height()),
            Qt::AlignCenter, locale.standaloneDayName(day, QLocale::ShortFormat).left(2));
    }

    if (m_showWeekNumbers) {
        QFont numbers = initials;
        numbers.setBold(false);
        painter.setFont(numbers);
        for (int r = 0; r < kGridRows; ++r)
            painter.drawText(weekNumberRect(r), Qt::AlignCenter, QString::number(weekNumber(r)));
    }

    QFont dayFont = font();
    dayFont.setPointSizeF(std::max(font().pointSizeF(), 9.0));
    painter.setFont(dayFont);
    const QDate hover = m_hoverPos.isNull() ? QDate() : dateAt(m_hoverPos);
    const QDate today = Clock::today();
    const QDate first = ViewPipeline::weekStart(m_displayedMonth, firstDay);
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridCols; ++c)
            paintCell(painter, r, c, first.addDays(r * kGridCols + c), hover, today);
    }
}

void MiniMonthCalendar::paintCell(
    QPainter& painter, int row, int column, QDate date, QDate hover, QDate today)
{
    const QRect cell = cellRect(row, column);
    const QDate selected = m_appState ? m_appState->currentDate() : QDate();
    const bool inMonth
        = date.month() == m_displayedMonth.month() && date.year() == m_displayedMonth.year();

    const QRect area(cell.x(), cell.y(), cell.width(), kCellHeight - kDotZoneHeight);
    // In a cell 33 wide the band is 26 high, so the disc measures 22 and sits 2 pixels below the
    // cell's top.
    const int d = std::min(area.height(), area.width()) - 4;
    const QRect disc(area.x() + (area.width() - d) / 2, area.y() + (area.height() - d) / 2, d, d);
    // One disc at most: the current date wins over the hover, and the hover over today's ring.
    if (date == selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::accent());
        painter.drawEllipse(disc);
    } else if (date == hover) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::accentMuted());
        painter.drawEllipse(disc);
    } else if (date == today) {
        painter.setPen(QPen(Theme::accent(), 1.4));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc);
    }
    painter.setBrush(Qt::NoBrush);

    // White is for the filled disc, inside the month or not. Today outside the displayed month
    // keeps its ring but has a grey number.
    const QColor number = date == selected ? QColor(Qt::white)
        : !inMonth                         ? Theme::textDisabled()
        : date == today                    ? Theme::accent()
                                           : Theme::textPrimary();
    painter.setPen(number);
    painter.drawText(area, Qt::AlignCenter, QString::number(date.day()));

    if (m_eventDays.contains(date) && date != selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(inMonth ? Theme::accent() : Theme::textDisabled());
        // bottom() is the last pixel row, so in a 34-pixel cell the centre is 29 below the top,
        // inside the dot zone that starts at 26.
        painter.drawEllipse(QPointF(cell.x() + cell.width() / 2.0, cell.bottom() - 4), 2, 2);
        painter.setBrush(Qt::NoBrush);
    }
}
