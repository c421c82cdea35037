/*
 * Builds a navigation bar above a stack of calendar pages, one per mode, and keeps both in step
 * with the shared AppState. Buttons, shortcuts and sideways scrolling mostly just write a date, a
 * span or a view to the state. The state's signals then come back here and refresh the built
 * pages, the date label and the count of filtered events. Mode changes go through setMode, which
 * switches the page first and tells the state last. Pages are created on first use in place of
 * empty placeholders, so a page pointer can be null until ensurePage has run for it.
 */
#include "views/ViewArea.h"

#include "app/AppState.h"
#include "app/DialogProvider.h"
#include "model/Clock.h"
#include "model/FilterRule.h"
#include "model/ShownText.h"
#include "model/ViewDef.h"
#include "services/weather/Service.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/ViewRepository.h"
#include "theme/Theme.h"
#include "views/DayView.h"
#include "views/MonthView.h"
#include "views/TimelineWidget.h"
#include "views/ViewPipeline.h"
#include "views/ViewWeather.h"
#include "views/WeekGridView.h"
#include "views/WeekView.h"
#include "views/YearView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

// These keys are compared with the state's view mode and also name the toggles: "day" gives the
// object name "dayButton".
const QString kModeDay = QStringLiteral("day");
const QString kModeWeek = QStringLiteral("week");
const QString kModeDays = QStringLiteral("days");
const QString kModeGrid = QStringLiteral("grid");
const QString kModeMonth = QStringLiteral("month");
const QString kModeYear = QStringLiteral("year");
const QString kAllCalendars = QString::fromLatin1(ViewDefaults::AllCalendarsId);

// Stack pages in the order the modes are added to the stack.
enum Page { DayPage, WeekPage, DaysPage, GridPage, MonthPage, YearPage, PageCount };

constexpr int kBarMarginH = 12;
constexpr int kBarMarginV = 6;
constexpr int kBarSpacing = 4;
constexpr int kRowSpacing = 8;
constexpr int kLabelGap = 12;
constexpr int kChipGlyphSize = 14;
// As wide and high as the triangles U+25C0 and U+25B6 of the text font's size.
constexpr int kNavTriangleSize = 11;
constexpr char16_t kDropDownGlyph = 0xE5C5;
// Horizontal wheel units per date step: two notches of a tilt wheel.
constexpr int kWheelStep = 240;
// The position in this list picks the shortcut: the third entry, 7, is Ctrl+Shift+3.
// installShortcuts loops over exactly five entries and the chip's tooltip spells them out, so a
// change here has to be made there too.
constexpr int kHorizons[] = { 3, 5, 7, 10, 14 };

// "agenda" and "list" have no page of their own and open the week. Any other string passes through
// unchanged, even one pageOf does not know.
QString normalisedMode(const QString& mode)
{
    if (mode == QLatin1String("agenda") || mode == QLatin1String("list"))
        return kModeWeek;
    return mode;
}

// Returns -1 for an unknown mode. Callers have to test for that before they use the result as a
// stack index.
int pageOf(const QString& mode)
{
    if (mode == kModeDay)
        return DayPage;
    if (mode == kModeWeek)
        return WeekPage;
    if (mode == kModeDays)
        return DaysPage;
    if (mode == kModeGrid)
        return GridPage;
    if (mode == kModeMonth)
        return MonthPage;
    if (mode == kModeYear)
        return YearPage;
    return -1;
}

// A first day and a count of days, so the day after the range is first.addDays(days).
struct ShownRange
{
    QDate first;
    int days = 7;
};

// The days a mode's page shows for the hub's date; the year counts the month
// grid of the date, not the whole year.
ShownRange shownRange(AppState* state, const QString& mode)
{
    const QDate date = state->currentDate();
    if (mode == kModeDay)
        return { date, 1 };
    if (mode == kModeWeek)
        return { ViewPipeline::weekStartFor(date, state), 7 };
    // At least two days, matching the label, which also shows two days for a span of 1.
    if (mode == kModeDays)
        return { date, std::max(2, state->weekHorizon()) };
    // Eight days, from the date to the same weekday a week later, as the label shows them.
    if (mode == kModeGrid)
        return { date, 8 };
    // 42 days are six full weeks, counted from the first cell of the month grid and not from the
    // 1st of the month.
    if (mode == kModeMonth || mode == kModeYear)
        return { ViewPipeline::firstDayOfMonthGrid(date, ViewPipeline::firstDayOfWeek(state)), 42 };
    // An unknown mode still gets a valid range of a week.
    return { date, 7 };
}

// Held at the moment of the step: a Ctrl-click or a Ctrl-held scroll takes the fine step.
bool ctrlHeld()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

// "May 13 – 19, 2024", or "Dec 30 – Jan 5, 2025" across a month.
QString rangeText(QDate first, QDate last)
{
    // The year is written once, after the last day, and the month is repeated only when it
    // differs.
    const bool sameMonth = first.year() == last.year() && first.month() == last.month();
    return first.toString(QStringLiteral("MMM d")) + QStringLiteral(" \u2013 ")
        + last.toString(sameMonth ? QStringLiteral("d, yyyy") : QStringLiteral("MMM d, yyyy"));
}

// Takes the font by value, so the caller's font stays as it is. The size must be given in points,
// since one point is added to it.
QFont boldLarger(QFont font)
{
    font.setBold(true);
    font.setPointSize(font.pointSize() + 1);
    return font;
}

} // namespace

// The order matters. The bar and the stack must exist before setMode, which checks the toggles,
// shows the chip and swaps a page in. The signals are connected after it, so the mode it writes to
// the state is not echoed back during construction.
ViewArea::ViewArea(AppState* state, QWidget* parent) : QWidget(parent), m_state(state)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildNavigationBar());

    m_stack = new QStackedWidget(this);
    // One empty widget per page makes stack indexes equal the Page values before any real page
    // exists.
    for (int page = 0; page < PageCount; ++page)
        m_stack->addWidget(new QWidget(m_stack));
    layout->addWidget(m_stack, 1);
    // As wide as a timeline with its scroll bar, the widest of the pages'
    // minimums (the year's twelve months scroll), from the start: in a small
    // window the side columns give way first, and no column moves when a
    // page is built later.
    setMinimumWidth(
        TimelineWidget::kMinimumWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    setMode(state->viewMode());
    updateDateLabel();
    connectSignals();
    refreshViewsButton();
    installShortcuts();
    recomputeFilterStats();
    // Installed on the application, not on this widget, so that a sideways scroll is seen
    // whichever child lies under the pointer.
    QCoreApplication::instance()->installEventFilter(this);
}

// Needs only the state, no widget. It asks for the same range that recomputeFilterStats later
// counts over, which is why that method can wait for these rows instead of reading them itself.
void ViewArea::prefetchShownRange(AppState* state)
{
    const QString mode = normalisedMode(state->viewMode());
    // The year page reads its whole year, more than a read keeps.
    if (pageOf(mode) < 0 || mode == kModeYear)
        return;
    const auto [first, days] = shownRange(state, mode);
    ViewPipeline::prefetch(state, first, days);
}

ViewArea::~ViewArea()
{
    // The application object must still exist here, so this widget has to be destroyed before it.
    QCoreApplication::instance()->removeEventFilter(this);
}

// Lays out two rows: date navigation with the views button on top, the mode toggles below. The
// toggles and the chip are created as children of the view area and move to the bar when their row
// is added to its layout.
QWidget* ViewArea::buildNavigationBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("navigationBar"));
    bar->setAutoFillBackground(true);
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(kBarMarginH, kBarMarginV, kBarMarginH, kBarMarginV);
    rows->setSpacing(kBarSpacing);

    const auto navButton = [bar](const QString& name, const QString& text) {
        auto* button = new QToolButton(bar);
        button->setObjectName(name);
        button->setText(text);
        button->setAutoRaise(true);
        return button;
    };
    // The two triangles the buttons are named by are drawn as icons (see
    // styleIcons): the text font has no such glyphs, and looking for a font
    // that has them costs the first frame some 2 ms.
    m_prevButton = navButton(QStringLiteral("prevButton"), QStringLiteral("\u25C0"));
    m_todayButton = navButton(QStringLiteral("todayButton"), tr("Today"));
    m_nextButton = navButton(QStringLiteral("nextButton"), QStringLiteral("\u25B6"));
    for (QToolButton* button : { m_prevButton, m_nextButton }) {
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(kNavTriangleSize, kNavTriangleSize));
    }
    m_dateLabel = new QLabel(bar);
    m_dateLabel->setObjectName(QStringLiteral("dateLabel"));
    m_dateLabel->setFont(boldLarger(font()));
    // The label can include a weather summary; as plain text, its characters are shown literally
    // and not read as markup.
    m_dateLabel->setTextFormat(Qt::PlainText);

    m_viewsButton = new QToolButton(bar);
    m_viewsButton->setObjectName(QStringLiteral("viewsButton"));
    m_viewsButton->setPopupMode(QToolButton::InstantPopup);
    m_viewsButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_viewsButton->setAutoRaise(true);
    m_viewsButton->setCursor(Qt::PointingHandCursor);
    m_viewsButton->setFont(boldLarger(font()));

    auto* first = new QHBoxLayout;
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(kRowSpacing);
    first->addWidget(m_prevButton);
    first->addWidget(m_todayButton);
    first->addWidget(m_nextButton);
    first->addSpacing(kLabelGap);
    first->addWidget(m_dateLabel);
    first->addStretch();
    first->addWidget(m_viewsButton);
    rows->addLayout(first);

    // Must come after the previous and next buttons are created: it ends with styleIcons, which
    // sets the icons of those two as well.
    buildHorizonChip();
    auto* second = new QHBoxLayout;
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(kRowSpacing);
    second->addStretch();
    // The order here is only the order on screen. Toggles are matched by key, so it need not
    // follow the Page values, but the digit shortcuts in installShortcuts follow it.
    second->addWidget(addModeToggle(kModeDay, tr("Day")));
    second->addWidget(addModeToggle(kModeDays, tr("Days")));
    second->addWidget(m_horizonChip);
    second->addWidget(addModeToggle(kModeWeek, tr("Week")));
    second->addWidget(addModeToggle(kModeGrid, tr("Grid")));
    second->addWidget(addModeToggle(kModeMonth, tr("Month")));
    second->addWidget(addModeToggle(kModeYear, tr("Year")));
    second->addStretch();
    rows->addLayout(second);
    return bar;
}

// Creates a checkable button that calls setMode with its key and records the pair in
// m_modeToggles, through which setMode finds it again.
QToolButton* ViewArea::addModeToggle(const QString& key, const QString& text)
{
    auto* toggle = new QToolButton(this);
    toggle->setObjectName(key + QStringLiteral("Button"));
    toggle->setText(text);
    toggle->setCheckable(true);
    toggle->setAutoRaise(true);
    connect(toggle, &QToolButton::clicked, this, [this, key] { setMode(key); });
    m_modeToggles.append({ key, toggle });
    return toggle;
}

void ViewArea::buildHorizonChip()
{
    m_horizonChip = new QToolButton(this);
    m_horizonChip->setObjectName(QStringLiteral("horizonChip"));
    // Its border comes from the application's sheet: a sheet of its own
    // would give the chip a style of its own to build and polish.
    m_horizonChip->setProperty("horizonChip", true);
    m_horizonChip->setAutoRaise(true);
    m_horizonChip->setPopupMode(QToolButton::InstantPopup);
    m_horizonChip->setCursor(Qt::PointingHandCursor);
    m_horizonChip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The arrow follows the text.
    m_horizonChip->setLayoutDirection(Qt::RightToLeft);
    m_horizonChip->setToolTip(
        tr("Days timeline span — Ctrl+Shift+1..5 for 3 / 5 / 7 / 10 / 14 days"));
    auto* menu = new QMenu(m_horizonChip);
    for (const int days : kHorizons) {
        QAction* action = menu->addAction(tr("%n days", nullptr, days));
        action->setCheckable(true);
        // updateDateLabel compares this number with the current span to decide which entry carries
        // the check mark.
        action->setData(days);
        connect(action, &QAction::triggered, this, [this, days] { m_state->setWeekHorizon(days); });
    }
    m_horizonChip->setMenu(menu);
    styleIcons();
}

// Redraws the chip's arrow and the two triangles in the current text colour. It is called once
// while the bar is built and again on each palette or style change of this widget.
void ViewArea::styleIcons()
{
    const QColor text = palette().color(QPalette::WindowText);
    // The view area's palette and style change more often than this colour.
    if (text == m_iconText)
        return;
    m_iconText = text;
    m_horizonChip->setIcon(Theme::iconFromGlyph(kDropDownGlyph, kChipGlyphSize, text));
    m_prevButton->setIcon(Theme::triangleIcon(Qt::LeftArrow, kNavTriangleSize, text));
    m_nextButton->setIcon(Theme::triangleIcon(Qt::RightArrow, kNavTriangleSize, text));
}

// Connects whatever can change the label or the hidden count to the method that recomputes it. The
// count depends on the range, the active view, the events, the rules and the calendars, hence the
// many connections to recomputeFilterStats.
void ViewArea::connectSignals()
{
    AppState* state = m_state;
    connect(state, &AppState::currentDateChanged, this, &ViewArea::onCurrentDateChanged);
    connect(state, &AppState::viewModeChanged, this, &ViewArea::setMode);
    connect(state, &AppState::weekHorizonChanged, this, [this] {
        updateDateLabel();
        recomputeFilterStats();
    });
    connect(state, &AppState::activeViewChanged, this, [this] {
        refreshViewsButton();
        recomputeFilterStats();
    });
    // Another first weekday moves the start of the week and of the month grid, so both the label
    // and the counted range change.
    connect(state, &AppState::firstDayOfWeekChanged, this, [this] {
        updateDateLabel();
        recomputeFilterStats();
    });
    connect(state->views(), &ViewRepository::viewsChanged, this, &ViewArea::refreshViewsButton);
    connect(
        state->events(), &EventRepository::eventsChanged, this, &ViewArea::recomputeFilterStats);
    connect(state->filterRules(), &FilterRuleRepository::filterRulesChanged, this,
        &ViewArea::recomputeFilterStats);
    connect(state->calendars(), &CalendarRepository::calendarsChanged, this,
        &ViewArea::recomputeFilterStats);
    // The weather service is optional. Without one there is no forecast to wait for, and the label
    // is updated by the other signals alone.
    if (state->weather()) {
        connect(state->weather(), &Weather::Service::forecastRefreshed, this,
            &ViewArea::updateDateLabel);
    }
    // The buttons change only the state's date; pages and label follow through currentDateChanged.
    connect(m_prevButton, &QToolButton::clicked, this, [this] { stepDate(-1); });
    connect(m_nextButton, &QToolButton::clicked, this, [this] { stepDate(1); });
    connect(m_todayButton, &QToolButton::clicked, this,
        [this] { m_state->setCurrentDate(Clock::today()); });
}

// Swaps the placeholder at this index for the real page. It does nothing for an index out of range
// or a page already built, so it can be called before every use.
void ViewArea::ensurePage(int index)
{
    // Indexed by page number, so the order must be that of the Page values. A non-null entry means
    // the page is built.
    const QWidget* built[]
        = { m_dayView, m_weekView, m_daysView, m_gridView, m_monthView, m_yearView };
    if (index < 0 || index >= PageCount || built[index])
        return;
    QWidget* placeholder = m_stack->widget(index);
    AppState* state = m_state;
    const QDate date = state->currentDate();
    // Sets mode and date in one call, so a day picked in the grid or the year opens as that day.
    const auto openDay = [this](QDate day) { m_state->setViewModeAndDate(kModeDay, day); };
    QWidget* page = nullptr;
    switch (index) {
    case DayPage:
        page = m_dayView = new DayView(state, m_stack);
        m_dayView->setDate(date);
        break;
    case WeekPage:
        // One class serves both the week and the days page; the flag tells them apart, true for
        // the week.
        page = m_weekView = new WeekView(state, true, m_stack);
        m_weekView->setAnchorDate(date);
        break;
    case DaysPage:
        page = m_daysView = new WeekView(state, false, m_stack);
        m_daysView->setAnchorDate(date);
        break;
    case GridPage:
        // The grid is handed no date, neither here nor in onCurrentDateChanged; it is given only
        // the state.
        page = m_gridView = new WeekGridView(state, m_stack);
        connect(m_gridView, &WeekGridView::dayActivated, this, openDay);
        break;
    case MonthPage:
        page = m_monthView = new MonthView(state, m_stack);
        m_monthView->setAnchorDate(date);
        break;
    default:
        page = m_yearView = new YearView(state, m_stack);
        m_yearView->setAnchorDate(date);
        connect(m_yearView, &YearView::dayActivated, this, openDay);
        break;
    }
    // Read before the swap, because the swap moves the current index. With page 1 current,
    // inserting at 1 pushes the placeholder to 2, and removing it there makes the stack pick
    // another page, so the index is set back to 1 afterwards.
    const bool current = m_stack->currentIndex() == index;
    m_stack->insertWidget(index, page);
    m_stack->removeWidget(placeholder);
    // Removing a widget from the stack does not delete it; it would otherwise stay a child of the
    // stack.
    placeholder->deleteLater();
    if (current)
        m_stack->setCurrentIndex(index);
}

// Like the five accessors below, builds the page on the first call, so the result is not null.
// Code that must not build a page tests the member instead, as onCurrentDateChanged does.
DayView* ViewArea::dayView()
{
    ensurePage(DayPage);
    return m_dayView;
}

WeekView* ViewArea::weekView()
{
    ensurePage(WeekPage);
    return m_weekView;
}

WeekView* ViewArea::daysView()
{
    ensurePage(DaysPage);
    return m_daysView;
}

WeekGridView* ViewArea::gridView()
{
    ensurePage(GridPage);
    return m_gridView;
}

MonthView* ViewArea::monthView()
{
    ensurePage(MonthPage);
    return m_monthView;
}

YearView* ViewArea::yearView()
{
    ensurePage(YearPage);
    return m_yearView;
}

// The common path for toggles, shortcuts and the state's own mode changes. An unknown mode leaves
// the visible page as it is.
void ViewArea::setMode(const QString& requested)
{
    const QString mode = normalisedMode(requested);
    // Compared before m_mode is overwritten. When the state echoes the new mode back, this is
    // false, so the second pass repeats no label or count work.
    const bool changed = mode != m_mode;
    m_mode = mode;
    // Every toggle is set, not just the new one: a click on the toggle of the shown mode has just
    // unchecked it, and this checks it again.
    for (const auto& [key, toggle] : m_modeToggles)
        toggle->setChecked(key == mode);
    const int page = pageOf(mode);
    if (page >= 0) {
        ensurePage(page);
        m_stack->setCurrentIndex(page);
    }
    // The page pointer is valid here because ensurePage ran above. An echo or a click on the shown
    // mode does not reland, so it leaves the page where the user has it.
    if (changed && page == DayPage)
        m_dayView->relandOnStartHour();
    else if (changed && page == WeekPage)
        m_weekView->relandOnStartHour();
    else if (changed && page == DaysPage)
        m_daysView->relandOnStartHour();
    m_horizonChip->setVisible(mode == kModeDays);
    // The hub echoes a new mode back here, and a toggle of the shown mode
    // comes here too: nothing the label or the count show has changed then.
    if (changed) {
        updateDateLabel();
        recomputeFilterStats();
    }
    // Last, so that the page, the toggles and the label already agree when others hear of the new
    // mode.
    m_state->setViewMode(mode);
}

// Moves the date by one step of the current mode, with direction 1 forward and -1 back. With a
// span of 5, a step back in the days mode goes five days back, or one with Ctrl held. The grid
// works the other way round: one day, or a week with Ctrl. Month and year steps keep the day where
// possible, so January 31 plus a month is the last day of February.
void ViewArea::stepDate(int direction)
{
    const QDate date = m_state->currentDate();
    QDate next;
    if (m_mode == kModeYear)
        next = date.addYears(direction);
    else if (m_mode == kModeMonth)
        next = date.addMonths(direction);
    else if (m_mode == kModeWeek)
        next = date.addDays(7 * direction);
    else if (m_mode == kModeDays)
        next = date.addDays(
            ctrlHeld() ? direction : direction * std::max(1, m_state->weekHorizon()));
    else if (m_mode == kModeGrid)
        next = date.addDays(ctrlHeld() ? 7 * direction : direction);
    else
        next = date.addDays(direction);
    m_state->setCurrentDate(next);
}

// Built pages take the new date even while hidden, so switching to one later shows the right days.
void ViewArea::onCurrentDateChanged(QDate date)
{
    // A page not built yet takes the date when it is.
    if (m_dayView)
        m_dayView->setDate(date);
    if (m_weekView)
        m_weekView->setAnchorDate(date);
    if (m_daysView)
        m_daysView->setAnchorDate(date);
    if (m_monthView)
        m_monthView->setAnchorDate(date);
    if (m_yearView)
        m_yearView->setAnchorDate(date);
    // After the pages, because in the week and days modes the label reads its first day from the
    // page.
    updateDateLabel();
    recomputeFilterStats();
}

void ViewArea::updateDateLabel()
{
    const QDate date = m_state->currentDate();
    QString text;
    if (m_mode == kModeYear) {
        text = date.toString(QStringLiteral("yyyy"));
    } else if (m_mode == kModeMonth) {
        text = date.toString(QStringLiteral("MMMM yyyy"));
    } else if (m_mode == kModeWeek) {
        // Asks the page for its first day, building the page if it is not there yet.
        const QDate first = weekView()->weekStart();
        text = rangeText(first, first.addDays(6));
    } else if (m_mode == kModeDays) {
        const int horizon = m_state->weekHorizon();
        const QDate first = daysView()->weekStart();
        // The last day is inclusive: a span of 7 ends six days after the first. A span of 1 still
        // shows two days, as shownRange does.
        text = rangeText(first, first.addDays(std::max(1, horizon - 1)));
        m_horizonChip->setText(tr("%1d").arg(horizon));
        for (QAction* action : m_horizonChip->menu()->actions())
            action->setChecked(action->data().toInt() == horizon);
    } else if (m_mode == kModeGrid) {
        // Seven days on, inclusive, gives the eight days of the grid.
        text = rangeText(date, date.addDays(7));
    } else {
        // The day mode and any mode without a branch above. Only here do the today mark and the
        // weather appear, as in "Today · Monday, May 13, 2024".
        text = date.toString(QStringLiteral("dddd, MMMM d, yyyy"));
        if (date == Clock::today())
            text = tr("Today · %1").arg(text);
        const QString weather = ViewWeather::summaryFor(m_state, date);
        if (!weather.isEmpty())
            text += QStringLiteral("  ·  ") + weather;
    }
    m_dateLabel->setText(text);
}

// Counts the events that filter rules hide in the shown range and hands the number to the state.
// It tries the cheap answers first and loads events only when a hiding rule is enabled and
// calendars are active.
void ViewArea::recomputeFilterStats()
{
    if (!m_state)
        return;
    const auto [first, days] = shownRange(m_state, m_mode);
    // Without an enabled rule that hides, nothing is hidden: no read.
    const QList<FilterRule> rules
        = m_state->filterRules() ? m_state->filterRules()->getEnabled() : QList<FilterRule>();
    const bool anyHides = std::any_of(rules.cbegin(), rules.cend(),
        [](const FilterRule& rule) { return rule.action == QLatin1String(FilterAction::Hide); });
    const QList<QString> ids
        = anyHides ? ViewPipeline::resolveActiveCalendarIds(m_state) : QList<QString>();
    // Empty either because no enabled rule hides or because no calendar is active; both mean zero
    // hidden.
    if (ids.isEmpty()) {
        m_state->setFilterHiddenCount(0);
        return;
    }
    // The window runs from local midnight to the midnight `days` later. Adding days instead of
    // hours keeps the end at midnight when the clocks change within the range.
    const QDateTime from = ViewPipeline::localMidnight(first);
    // A starting window counts once the rows read ahead for its page are there.
    if (m_state->events() && m_state->events()->readsAhead(from, from.addDays(days), ids)) {
        // Calls made while waiting share one connection, which is dropped after it fires; the
        // method then runs again from the top with the mode and date of that moment. Uniqueness
        // works only with a member function as the slot, so this cannot become a lambda.
        connect(m_state->events(), &EventRepository::readAheadArrived, this,
            &ViewArea::recomputeFilterStats,
            Qt::ConnectionType(Qt::SingleShotConnection | Qt::UniqueConnection));
        // Until the rows arrive, the state keeps its previous count.
        return;
    }
    m_state->setFilterHiddenCount(
        ViewPipeline::loadEvents(m_state, ids, from, from.addDays(days)).hiddenCount);
}

void ViewArea::installShortcuts()
{
    // The shortcuts belong to this widget but work wherever the focus is in its window.
    const auto bind = [this](const QKeySequence& keys, auto handler) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    // H and L move by a week and Shift+J and Shift+K by a month in any mode, while J and K take
    // the step of the current mode.
    const auto moveBy
        = [this](int days) { m_state->setCurrentDate(m_state->currentDate().addDays(days)); };
    const auto moveMonths
        = [this](int months) { m_state->setCurrentDate(m_state->currentDate().addMonths(months)); };
    bind(QKeySequence(Qt::Key_T), [this] { m_state->setCurrentDate(Clock::today()); });
    bind(QKeySequence(Qt::Key_J), [this] { stepDate(1); });
    bind(QKeySequence(Qt::Key_K), [this] { stepDate(-1); });
    bind(QKeySequence(Qt::Key_H), [moveBy] { moveBy(-7); });
    bind(QKeySequence(Qt::Key_L), [moveBy] { moveBy(7); });
    bind(QKeySequence(Qt::SHIFT | Qt::Key_J), [moveMonths] { moveMonths(1); });
    bind(QKeySequence(Qt::SHIFT | Qt::Key_K), [moveMonths] { moveMonths(-1); });
    // Digits 1 to 6 in the order of the toggles on the bar, not of the Page values: 2 opens the
    // days, 3 the week.
    const QString modes[] = { kModeDay, kModeDays, kModeWeek, kModeGrid, kModeMonth, kModeYear };
    for (int n = 0; n < 6; ++n) {
        const QString mode = modes[n];
        bind(QKeySequence(Qt::Key(Qt::Key_1 + n)), [this, mode] { setMode(mode); });
    }
    for (int n = 0; n < 5; ++n) {
        const int days = kHorizons[n];
        bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(Qt::Key_1 + n)), [this, days] {
            // The span is set before the mode, so the label and the count that a mode change
            // recomputes already use it.
            m_state->setWeekHorizon(days);
            setMode(kModeDays);
        });
    }
}

// Rebuilds the button and its whole menu from the repository on each change, so no entry has to be
// updated in place.
void ViewArea::refreshViewsButton()
{
    if (!m_viewsButton)
        return;
    const QList<ViewDef> views = m_state->views()->getAll();
    const QString active = m_state->activeViewId();
    // Stays the caption when the active id matches no stored view.
    QString caption = tr("All Calendars");
    QString colour;
    const auto shown = std::find_if(
        views.cbegin(), views.cend(), [&active](const ViewDef& view) { return view.id == active; });
    if (shown != views.cend()) {
        caption = ShownText::menu(shown->name);
        colour = shown->color;
    }
    m_viewsButton->setIcon(Theme::calendarDotIcon(colour));
    m_viewsButton->setText(caption);

    auto* menu = new QMenu(m_viewsButton);
    for (const ViewDef& view : views) {
        QAction* action = menu->addAction(ShownText::menu(view.name));
        action->setCheckable(true);
        action->setChecked(view.id == active);
        if (!view.color.isEmpty())
            action->setIcon(Theme::calendarDotIcon(view.color));
        // A copy for the lambda: `view` refers into a list that is gone when this method returns.
        const QString id = view.id;
        connect(action, &QAction::triggered, this, [this, id] { m_state->setActiveViewId(id); });
    }
    if (!views.isEmpty())
        menu->addSeparator();
    addGroupEntries(menu, active);

    // Choosing an entry changes the active view, which leads back here while the old menu is still
    // handling the click. So the old menu is replaced at once but deleted only later, from the
    // event loop.
    QMenu* previous = m_viewsButton->menu();
    m_viewsButton->setMenu(menu);
    if (previous)
        previous->deleteLater();
}

// Adding is offered in any case, editing only when the active id finds a view, and deleting only
// when that view is not the one for all calendars.
void ViewArea::addGroupEntries(QMenu* menu, const QString& active)
{
    connect(menu->addAction(tr("Add Calendar Group…")), &QAction::triggered, this, [this] {
        DialogProvider* dialogs = m_state->dialogs();
        // An empty id, from a missing dialog provider or a dialog that created nothing, leaves the
        // active view unchanged.
        const QString id = dialogs ? dialogs->newCalendarGroup(m_state, this) : QString();
        if (!id.isEmpty())
            m_state->setActiveViewId(id);
    });
    const std::optional<ViewDef> current = m_state->views()->getById(active);
    if (!current)
        return;
    const ViewDef view = *current;
    connect(menu->addAction(tr("Edit Current Group…")), &QAction::triggered, this, [this, view] {
        if (DialogProvider* dialogs = m_state->dialogs())
            dialogs->editCalendarGroup(m_state, view, this);
    });
    if (view.id == kAllCalendars)
        return;
    connect(menu->addAction(tr("Delete Current Group")), &QAction::triggered, this,
        [this, id = view.id, name = view.name] { deleteGroup(id, name); });
}

void ViewArea::deleteGroup(const QString& id, const QString& name)
{
    // The name is shown as it was written, never as markup.
    QMessageBox box(QMessageBox::Question, tr("Delete group?"),
        tr("Delete \"%1\"? You can recreate it later.").arg(ShownText::cut(name)),
        QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    // Enter alone keeps the group.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    m_state->views()->softDelete(id);
    // Checked after the deletion: if the deleted group was active, the view for all calendars
    // takes its place, so the active id does not keep naming a deleted group.
    if (m_state->activeViewId() == id)
        m_state->setActiveViewId(kAllCalendars);
}

// Sees the events of all objects in the application. It consumes only sideways scrolling and
// passes everything else on.
bool ViewArea::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel: {
        const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
        // Mostly vertical scrolling is left to the widget under the pointer. A tie between the two
        // directions counts as sideways.
        if (delta.x() == 0 || std::abs(delta.y()) > std::abs(delta.x()))
            return false;
        // A turn in direction drops the remainder, so it need not first be scrolled back.
        if ((delta.x() > 0) != (m_wheelAccumulator > 0))
            m_wheelAccumulator = 0;
        m_wheelAccumulator += delta.x();
        // Negative units step forward. Two events of -120 make one step and leave 0; a single -300
        // makes one step and keeps -60 for the next event. The loops let one large delta take
        // several steps.
        while (m_wheelAccumulator <= -kWheelStep) {
            stepDate(1);
            m_wheelAccumulator += kWheelStep;
        }
        while (m_wheelAccumulator >= kWheelStep) {
            stepDate(-1);
            m_wheelAccumulator -= kWheelStep;
        }
        // Consumed, or the event would travel on to the parent widgets, pass this filter again and
        // be counted twice.
        return true;
    }
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        // The icons carry theme colours: redraw them with the theme.
        if (watched == this)
            styleIcons();
        // Not consumed: the widgets need these events to restyle themselves.
        return false;
    default:
        return false;
    }
}
