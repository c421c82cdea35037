/*
 * Joins an all-day strip and a scrolled timeline into one page that derived views fill with their
 * range. install() builds and connects the widgets and has to run before the first reload, which
 * uses both. A reload reads the range through the gate, lets the derived view take the data in
 * handOn(), then feeds the working hours and the strip. The first scroll waits in
 * m_pendingInitialScroll until the viewport has a height.
 */
#include "views/TimelineView.h"

#include "app/AppState.h"
#include "model/Clock.h"
#include "storage/PreferencesRepository.h"
#include "views/AllDayStrip.h"
#include "views/EventActions.h"
#include "views/ReloadGate.h"
#include "views/TimelineWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kGutterWidth = 64;
constexpr int kZoomStep = 8; // pixels of hour height per wheel notch
constexpr int kDefaultWorkdayStart = 8;
constexpr int kDefaultWorkdayEnd = 18;
const QString kWorkdayStartKey = QStringLiteral("ui/workdayStart");
const QString kWorkdayEndKey = QStringLiteral("ui/workdayEnd");
const QString kCompact = QStringLiteral("compact");

} // namespace

TimelineView::TimelineView(
    AppState* state, const QString& modeName, int nowRepaintMs, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_actions(new EventActions(state, this))
    , m_modeName(modeName)
    , m_gate(new ReloadGate(this, [this] { reload(); }))
    , m_nowTimer(new QTimer(this))
{
    // Set here but started in install(), since the timeline it repaints does not exist yet.
    m_nowTimer->setInterval(nowRepaintMs);
}

int TimelineView::workdayStart() const
{
    return m_state && m_state->preferences()
        ? m_state->preferences()->getInt(kWorkdayStartKey, kDefaultWorkdayStart)
        : kDefaultWorkdayStart;
}

int TimelineView::workdayEnd() const
{
    return m_state && m_state->preferences()
        ? m_state->preferences()->getInt(kWorkdayEndKey, kDefaultWorkdayEnd)
        : kDefaultWorkdayEnd;
}

void TimelineView::install(TimelineWidget* timeline, QVBoxLayout* layout)
{
    m_timeline = timeline;
    m_allDayStrip = new AllDayStrip(this);
    addOverTimeline(m_allDayStrip, layout);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidget(timeline);
    layout->addWidget(m_scrollArea, 1);

    m_actions->connectTimeline(timeline);
    m_actions->connectAllDayStrip(m_allDayStrip);
    // Remembered so that a later change of the end hour alone does not scroll the page away from
    // where the user left it.
    m_lastWorkdayStart = workdayStart();
    if (m_state) {
        timeline->setBaseHourHeight(m_state->hourHeight());
        timeline->setCompact(m_state->isCompact(m_modeName));
        timeline->setSelectedEventId(m_state->selectedEventId());
        // The new height goes to the shared state and comes back through hourHeightChanged, so the
        // timeline is not set directly here. From 48 pixels, two notches ask for 48 + 8 * 2 = 64.
        connect(timeline, &TimelineWidget::zoomRequested, this, [this](int notches) {
            m_state->setHourHeight(m_state->hourHeight() + kZoomStep * notches);
        });
        connect(
            m_state, &AppState::hourHeightChanged, timeline, &TimelineWidget::setBaseHourHeight);
        connect(m_state, &AppState::workdayHoursChanged, this, [this](int start, int end) {
            m_timeline->setWorkdayHours(start, end);
            if (start != m_lastWorkdayStart) {
                m_lastWorkdayStart = start;
                relandOnStartHour();
            }
        });
        connect(m_state, &AppState::densityChanged, this,
            [this](const QString& mode, const QString& density) {
                if (mode == m_modeName)
                    m_timeline->setCompact(density == kCompact);
            });
        connect(m_state, &AppState::selectedEventChanged, timeline,
            &TimelineWidget::setSelectedEventId);
        m_gate->followData(m_state);
    }
    // The viewport is watched rather than the page, because it also changes size when the vertical
    // scroll bar appears or goes.
    m_scrollArea->viewport()->installEventFilter(this);
    connect(m_nowTimer, &QTimer::timeout, timeline, qOverload<>(&QWidget::update));
    m_nowTimer->start();
}

void TimelineView::addOverTimeline(QWidget* widget, QVBoxLayout* layout)
{
    // The widget sits in a row of its own so that eventFilter() can change the row's right margin
    // without touching the timeline below.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(widget);
    layout->addLayout(row);
    m_rowsOverTimeline.append(row);
}

void TimelineView::requestReload()
{
    m_gate->request();
}

void TimelineView::reload()
{
    const QDate first = rangeStart();
    const int days = rangeDays();
    const ViewPipeline::Data data = m_gate->load(m_state, first, days);
    handOn(data, first, days);
    m_timeline->setWorkdayHours(workdayStart(), workdayEnd());
    m_allDayStrip->setData(
        kGutterWidth, first, days, data.events, data.calendars.colors, data.dimmedIds);
    // A strip that took another height is laid out now, before anything
    // paints: the page paints its events once, in their final place, and not
    // again when a later layout moves the timeline below the strip.
    if (QLayout* own = layout())
        own->activate();
}

void TimelineView::relandOnStartHour()
{
    // Marked before the attempt: if the viewport has no height yet, applyInitialScroll() returns
    // early and the next resize tries again.
    m_pendingInitialScroll = true;
    applyInitialScroll();
}

void TimelineView::applyInitialScroll()
{
    // Returning here leaves the pending mark set, so the scroll is put off and not lost.
    if (!m_scrollArea || !m_scrollArea->verticalScrollBar()
        || m_scrollArea->viewport()->height() < 1)
        return;
    const int start = workdayStart();
    const int end = workdayEnd();
    // The start hour at the top, with the whole of its gutter label: half of
    // the label lies above the hour's line.
    const int startHour = std::clamp(start, 0, 23);
    // With 60 pixels per hour and a label 16 pixels tall, a start at 8 gives 480 - 8 = 472. Hour 0
    // has no label, so the target is the very top.
    int target = startHour > 0 ? m_timeline->hourLabelRect(startHour).top() : 0;
    const QDate today = Clock::today();
    const QDate first = rangeStart();
    const bool todayShown = first.isValid() && first <= today && today < first.addDays(rangeDays());
    const QTime now = Clock::now().toLocalTime().time();
    // Outside working hours the current time wins over the start hour. At 20:00 with 60 pixels per
    // hour and a viewport of 600, the target is 1200 - 200 = 1000.
    if (todayShown && (now.hour() < start || now.hour() >= end))
        target = std::max(0, m_timeline->yForTime(now) - m_scrollArea->viewport()->height() / 3);
    m_scrollArea->verticalScrollBar()->setValue(target);
    m_pendingInitialScroll = false;
}

bool TimelineView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_scrollArea && watched == m_scrollArea->viewport() && event->type() == QEvent::Resize) {
        // The area has no frame, so the difference is what the scroll bar takes: 800 - 785 leaves
        // a right margin of 15 for the rows above.
        const int taken = std::max(0, m_scrollArea->width() - m_scrollArea->viewport()->width());
        for (QHBoxLayout* row : std::as_const(m_rowsOverTimeline))
            row->setContentsMargins(0, 0, taken, 0);
        // After the scroll area has taken the new size into its scroll range.
        if (m_pendingInitialScroll) {
            // Several resizes may queue several of these calls; the flag is tested again inside so
            // that the first one to succeed ends the matter.
            QTimer::singleShot(0, this, [this] {
                if (m_pendingInitialScroll)
                    applyInitialScroll();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}
