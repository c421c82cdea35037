#include "ui/panes/AgendaListWidget.h"

#include "app/AppState.h"
#include "app/FirstFrameQueue.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/FilterRule.h"
#include "model/ShownText.h"
#include "model/Task.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/TaskRepository.h"
#include "theme/Theme.h"
#include "ui/common/PlainMessage.h"
#include "ui/editors/EventFormDialog.h"
#include "ui/editors/FilterFormDialog.h"
#include "ui/editors/TaskFormDialog.h"
#include "ui/panes/AgendaCanvas.h"
#include "ui/panes/AgendaEventRow.h"
#include "ui/panes/AgendaTaskRow.h"
#include "ui/panes/EventDetailsPopover.h"
#include "ui/panes/TaskDetailsPopover.h"
#include "ui/panes/TaskRowMenu.h"
#include "views/EventActions.h"
#include "views/ViewPipeline.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr int kReloadDebounceMs = 120;
constexpr int kRefreshMs = 60 * 1000;
// The first days, read and listed on their own: a week, as the week page reads.
constexpr int kFirstDays = 7;
// Rows of those days listed before the others arrive: a few screens' worth.
constexpr qsizetype kFirstRows = 100;
// Shorter than any day header or row, in the smallest font.
constexpr int kShortestEntry = 20;
// How long the first rows of a start wait for the page's repaint at most.
constexpr int kAfterFrameWaitMs = 16;
const int kFirstRowsEvent = QEvent::registerEventType();
const QString kAgendaMode = QStringLiteral("agenda");
const QString kListMode = QStringLiteral("list");

QString dayHeaderTitle(QDate date, QDate today)
{
    if (date == today)
        return AgendaListWidget::tr("Today");
    if (date == today.addDays(1))
        return AgendaListWidget::tr("Tomorrow");
    return QLocale::c().toString(date, QStringLiteral("ddd MMM d"));
}

// A date-only value is a calendar date as stored; a timed one local.
QDate localDate(const QDateTime& value, bool dateOnly)
{
    return dateOnly ? value.date() : ViewPipeline::toLocal(value).date();
}

bool taskBefore(const Task& a, const Task& b)
{
    if (a.isCompleted() != b.isCompleted())
        return !a.isCompleted();
    const int pa = a.priority == 0 ? 100 : a.priority;
    const int pb = b.priority == 0 ? 100 : b.priority;
    if (pa != pb)
        return pa < pb;
    return QString::localeAwareCompare(a.title, b.title) < 0;
}

// Where `events` go among the days [first, last]: every day each one covers,
// in `byDay` by its offset from `anchor`.
void listByDay(const QList<Event>& events, QDate anchor, QDate first, QDate last, QDate today,
    const QDateTime& now, std::vector<QList<const Event*>>& byDay)
{
    for (const Event& event : events) {
        // All-day dates are calendar dates as stored, timed ones local.
        const QDate startDay = event.start_time.date();
        const QDateTime& end = event.end_time ? *event.end_time : event.start_time;
        // Ends are exclusive: the stored all-day end, and a timed end at
        // midnight, belong to the day before.
        QDate endDay = end.date();
        if (endDay > startDay && (event.is_all_day || end.time() == QTime(0, 0)))
            endDay = endDay.addDays(-1);
        for (QDate day = std::max(startDay, first); day <= endDay && day <= last;
             day = day.addDays(1)) {
            // An event that ended earlier today is not listed under today; an
            // all-day event lasts all of its days.
            if (day == today && !event.is_all_day && end < now)
                continue;
            byDay[size_t(anchor.daysTo(day))].append(&event);
        }
    }
}

// In the order of their starts, those at one time in the order given.
void sortByStart(QList<const Event*>& events)
{
    if (events.size() < 2)
        return;
    // Each start turned into an instant once, not at every comparison.
    std::vector<std::pair<qint64, const Event*>> starts;
    starts.reserve(size_t(events.size()));
    for (const Event* event : std::as_const(events))
        starts.emplace_back(event->start_time.toMSecsSinceEpoch(), event);
    std::stable_sort(starts.begin(), starts.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 0; i < events.size(); ++i)
        events[i] = starts[size_t(i)].second;
}

} // namespace

AgendaListWidget::AgendaListWidget(
    AppState* state, bool showEmptyDays, int dayCount, const QString& modePrefKey, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_showEmptyDays(showEmptyDays)
    , m_dayCount(dayCount)
    , m_modePrefKey(modePrefKey)
    , m_actions(new EventActions(state, this))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages, 1);

    m_scroll = new QScrollArea(m_pages);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_canvas = new AgendaCanvas(m_scroll);
    m_scroll->setWidget(m_canvas);
    connect(m_canvas, &AgendaCanvas::rowSelected, this, &AgendaListWidget::onRowSelected);
    connect(m_canvas, &AgendaCanvas::rowActivated, this, &AgendaListWidget::onRowActivated);
    connect(m_canvas, &AgendaCanvas::rowContextRequested, this,
        &AgendaListWidget::onRowContextRequested);
    connect(m_canvas, &AgendaCanvas::rowToggled, this, &AgendaListWidget::onRowToggled);
    connect(m_canvas, &AgendaCanvas::currentRowChanged, this, [this](const QRect& rect) {
        m_scroll->ensureVisible(rect.left(), rect.center().y(), 0, rect.height() / 2);
    });
    m_pages->addWidget(m_scroll);

    auto* emptyPage = new QWidget(m_pages);
    auto* emptyLayout = new QVBoxLayout(emptyPage);
    emptyLayout->setContentsMargins(16, 16, 16, 16);
    emptyLayout->setAlignment(Qt::AlignCenter);
    auto* emptyLabel = new QLabel(tr("No upcoming events"), emptyPage);
    emptyLabel->setObjectName(QStringLiteral("agendaEmptyLabel"));
    emptyLabel->setProperty("muted", true);
    emptyLabel->setAlignment(Qt::AlignCenter);
    emptyLabel->setWordWrap(true);
    QFont emptyFont = emptyLabel->font();
    emptyFont.setPointSize(qMax(10, emptyFont.pointSize()));
    emptyLabel->setFont(emptyFont);
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(emptyLabel);
    emptyLayout->addStretch(2);
    m_pages->addWidget(emptyPage);

    if (!m_modePrefKey.isEmpty() && m_state && m_state->preferences()) {
        const QString stored = m_state->preferences()->get(m_modePrefKey, QString());
        if (stored == kAgendaMode)
            m_showEmptyDays = true;
        else if (stored == kListMode)
            m_showEmptyDays = false;
    }

    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setSingleShot(true);
    m_reloadTimer->setInterval(kReloadDebounceMs);
    connect(m_reloadTimer, &QTimer::timeout, this, &AgendaListWidget::reload);
    if (m_state) {
        connect(m_state, &AppState::activeViewChanged, this, &AgendaListWidget::scheduleReload);
        connect(m_state, &AppState::currentDateChanged, this, &AgendaListWidget::scheduleReload);
        if (m_state->calendars())
            connect(m_state->calendars(), &CalendarRepository::calendarsChanged, this,
                &AgendaListWidget::scheduleReload);
        if (m_state->events())
            connect(m_state->events(), &EventRepository::eventsChanged, this,
                &AgendaListWidget::scheduleReload);
        if (m_state->tasks())
            connect(m_state->tasks(), &TaskRepository::tasksChanged, this,
                &AgendaListWidget::scheduleReload);
        if (m_state->filterRules())
            connect(m_state->filterRules(), &FilterRuleRepository::filterRulesChanged, this,
                &AgendaListWidget::scheduleReload);
    }
    auto* refresh = new QTimer(this);
    refresh->setInterval(kRefreshMs);
    connect(refresh, &QTimer::timeout, this, &AgendaListWidget::scheduleReload);
    refresh->start();

    // Blank, not "No upcoming events", until the list is read. At a start
    // its first days are read ahead with the page's: the list takes them as
    // they arrive rather than waiting for the side panes' turn.
    if (FirstFrameQueue::isHeld() && readsAheadFirstDays()) {
        connect(m_state->events(), &EventRepository::readAheadArrived, this,
            &AgendaListWidget::reloadAfterArrival,
            Qt::ConnectionType(Qt::SingleShotConnection | Qt::UniqueConnection));
        // Once the window has shown its first frame, while the rows are
        // still read, rather than before that frame.
        m_canvas->prepareFontsAfterFirstPaint();
    } else {
        FirstFrameQueue::add(this, [this] { reload(); });
    }
}

void AgendaListWidget::setShowEmptyDays(bool show)
{
    if (show == m_showEmptyDays)
        return;
    m_showEmptyDays = show;
    if (!m_modePrefKey.isEmpty() && m_state && m_state->preferences())
        m_state->preferences()->set(m_modePrefKey, show ? kAgendaMode : kListMode);
    Q_EMIT showEmptyDaysChanged(show);
    reload();
}

void AgendaListWidget::scheduleReload()
{
    m_reloadTimer->start();
}

bool AgendaListWidget::isReadOnlyCalendar(const QString& calendarId) const
{
    const std::optional<Calendar> calendar = m_state && m_state->calendars()
        ? m_state->calendars()->getById(calendarId)
        : std::nullopt;
    return calendar && calendar->is_read_only;
}

QDate AgendaListWidget::anchorOf(AppState* state)
{
    const QDate shown = state->currentDate();
    if (state->viewMode() == QLatin1String("week") || state->viewMode() == QLatin1String("grid"))
        return ViewPipeline::weekStartFor(shown, state);
    return shown;
}

void AgendaListWidget::readAhead(AppState* state, int dayCount)
{
    if (!state)
        return;
    // The first days are the week page's own read in the week modes.
    const QDate anchor = anchorOf(state);
    const int firstDays = std::min(dayCount, kFirstDays);
    ViewPipeline::prefetch(state, anchor, firstDays);
    if (dayCount > firstDays)
        ViewPipeline::prefetch(state, anchor.addDays(firstDays), dayCount - firstDays);
}

bool AgendaListWidget::readsAheadFirstDays() const
{
    if (!m_state || !m_state->events())
        return false;
    const QDateTime from = ViewPipeline::localMidnight(anchorOf(m_state));
    return m_state->events()->readsAhead(from, from.addDays(std::min(m_dayCount, kFirstDays)),
        ViewPipeline::resolveActiveCalendarIds(m_state));
}

void AgendaListWidget::reloadAfterArrival()
{
    // The first rows of a start follow the page's repaint with its rows, in
    // a frame of their own, before what that repaint left queued (such as
    // the page laid out again for its all-day rows): neither waits for the
    // other's work.
    m_canvas->stopPreparingFonts();
    QWidget* frame = window();
    if (m_canvas->count() == 0 && frame != this && frame->isVisible()) {
        if (!m_afterFrame) {
            m_afterFrame = true;
            frame->installEventFilter(this);
            // Should no repaint follow (a page that reads its own range).
            QTimer::singleShot(kAfterFrameWaitMs, this, &AgendaListWidget::listFirstRows);
        }
        return;
    }
    QMetaObject::invokeMethod(this, &AgendaListWidget::reload, Qt::QueuedConnection);
}

bool AgendaListWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Posted now, handled once that repaint is done and before the events
    // of ordinary priority it leaves.
    if (m_afterFrame && watched == window() && event->type() == QEvent::UpdateRequest) {
        watched->removeEventFilter(this);
        QCoreApplication::postEvent(
            this, new QEvent(QEvent::Type(kFirstRowsEvent)), Qt::HighEventPriority);
    }
    return QWidget::eventFilter(watched, event);
}

void AgendaListWidget::customEvent(QEvent* event)
{
    if (event->type() == QEvent::Type(kFirstRowsEvent))
        listFirstRows();
    QWidget::customEvent(event);
}

void AgendaListWidget::listFirstRows()
{
    if (!std::exchange(m_afterFrame, false))
        return;
    window()->removeEventFilter(this);
    list(true);
}

void AgendaListWidget::reload()
{
    list(false);
}

void AgendaListWidget::list(bool firstScreenNow)
{
    m_reloadTimer->stop();
    const QList<QString> ids = ViewPipeline::resolveActiveCalendarIds(m_state);
    if (ids.isEmpty()) {
        m_canvas->setEntries({});
        m_pages->setCurrentIndex(1);
        return;
    }

    const QDate today = Clock::today();
    const QDate anchor = anchorOf(m_state);
    const int firstDays = std::min(m_dayCount, kFirstDays);
    const QDateTime rangeStart = ViewPipeline::localMidnight(anchor);
    const QDateTime firstEnd = rangeStart.addDays(firstDays);
    const QDateTime now = Clock::now();
    // The days read ahead at the start are taken once they are there: the
    // first ones with the page, the others after them.
    EventRepository* store = m_state->events();
    const bool firstAhead = store && store->readsAhead(rangeStart, firstEnd, ids);
    const bool restAhead = store && firstDays < m_dayCount
        && store->readsAhead(firstEnd, rangeStart.addDays(m_dayCount), ids);
    if (firstAhead || restAhead) {
        connect(store, &EventRepository::readAheadArrived, this,
            &AgendaListWidget::reloadAfterArrival,
            Qt::ConnectionType(Qt::SingleShotConnection | Qt::UniqueConnection));
    }
    if (firstAhead)
        return;
    const int shownDays = restAhead ? firstDays : m_dayCount;
    const QDate last = anchor.addDays(shownDays - 1);

    // The first days and the others are read apart, as they are read ahead,
    // and each read lists its occurrences under its own days only: an event
    // over both is listed once a day either way. Hidden events are left out;
    // dimmed ones are listed like any other.
    const ViewPipeline::Data first = ViewPipeline::loadEvents(m_state, ids, rangeStart, firstEnd);
    const ViewPipeline::Data rest = shownDays > firstDays
        ? ViewPipeline::loadEvents(m_state, ids, firstEnd, rangeStart.addDays(shownDays))
        : ViewPipeline::Data();
    const ViewPipeline::Calendars calendars = ViewPipeline::loadCalendars(m_state);
    // Pointers into the reads' events: a month of a busy calendar is
    // thousands of rows, each copied only once, into its agenda row.
    std::vector<QList<const Event*>> eventsByDay(static_cast<size_t>(shownDays));
    listByDay(first.events, anchor, anchor, anchor.addDays(firstDays - 1), today, now, eventsByDay);
    listByDay(rest.events, anchor, anchor.addDays(firstDays), last, today, now, eventsByDay);
    QHash<QDate, QList<Task>> tasksByDay;
    if (m_state->tasks()) {
        const QList<Task> tasks
            = m_state->tasks()->getInDueRange(rangeStart, rangeStart.addDays(shownDays), ids);
        for (const Task& task : tasks) {
            if (task.deleted_at)
                continue;
            QDate listedOn;
            if (task.start_date) {
                listedOn = localDate(*task.start_date, task.start_is_date_only);
                if (listedOn >= anchor && listedOn <= last)
                    tasksByDay[listedOn].append(task);
            }
            if (task.due_date) {
                const QDate due = localDate(*task.due_date, task.due_is_date_only);
                if (due != listedOn && due >= anchor && due <= last)
                    tasksByDay[due].append(task);
            }
        }
    }
    for (QList<Task>& tasks : tasksByDay)
        std::sort(tasks.begin(), tasks.end(), taskBefore);

    const QSet<QString> syncable = m_state->syncableCalendarIds();
    const QString pending = QStringLiteral("pending");
    std::vector<AgendaCanvas::Entry> entries;
    qsizetype listed = 0;
    // Entries enough to fill the window, however short they are.
    const qsizetype screenful = firstScreenNow ? window()->height() / kShortestEntry + 1 : 0;
    bool shown = false;
    const auto add = [&](AgendaCanvas::Entry entry) {
        entries.push_back(std::move(entry));
        if (++listed != screenful)
            return;
        m_canvas->setEntries(std::exchange(entries, {}));
        m_pages->setCurrentIndex(0);
        // Laid out and painted at once, ahead of whatever is queued; the
        // rest are built after.
        QCoreApplication::sendPostedEvents(m_scroll->viewport(), QEvent::LayoutRequest);
        m_canvas->repaint();
        shown = true;
    };
    // While later days are still read, the whole days that fill the list's
    // first screens are enough: the full list follows with them.
    const qsizetype rowsShown = restAhead ? kFirstRows : std::numeric_limits<qsizetype>::max();
    for (int offset = 0; offset < shownDays && listed < rowsShown; ++offset) {
        const QDate date = anchor.addDays(offset);
        // Each day sorted as it is reached: the first rows show sooner.
        QList<const Event*>& events = eventsByDay[size_t(offset)];
        sortByStart(events);
        const QList<Task> tasks = tasksByDay.value(date);
        if (events.isEmpty() && tasks.isEmpty() && !m_showEmptyDays)
            continue;
        add({ dayHeaderTitle(date, today), nullptr });
        for (const Event* event : events) {
            const QString colour = ViewPipeline::displayColor(*event, calendars.colors).name();
            const bool upload
                = event->sync_status == pending && syncable.contains(event->calendar_id);
            add({ QString(), std::make_unique<AgendaEventRow>(*event, colour, upload) });
        }
        for (const Task& task : tasks) {
            const QString own
                = task.color.isEmpty() ? calendars.colors.value(task.calendar_id) : task.color;
            add({ QString(),
                std::make_unique<AgendaTaskRow>(task, ViewPipeline::parsedColor(own).name(),
                    calendars.readOnlyIds.contains(task.calendar_id)) });
        }
    }
    if (shown) {
        m_canvas->appendEntries(std::move(entries));
    } else {
        m_canvas->setEntries(std::move(entries));
        m_pages->setCurrentIndex(listed > 0 ? 0 : 1);
    }
}

void AgendaListWidget::onRowSelected(int index, const QRect& globalRect)
{
    const AgendaRow* row = m_canvas->rowAt(index);
    if (const auto* eventRow = dynamic_cast<const AgendaEventRow*>(row)) {
        const Event occurrence = eventRow->occurrence();
        m_state->setSelectedEventId(occurrence.id);
        (new EventDetailsPopover(m_state, occurrence, this))->showNear(globalRect);
        return;
    }
    const std::optional<Task> task = row ? m_state->tasks()->getById(row->id()) : std::nullopt;
    if (!task)
        return;
    auto* card = new TaskDetailsPopover(m_state, *task, this);
    if (globalRect.isValid())
        card->showNear(globalRect);
    else
        card->showCentered();
}

void AgendaListWidget::onRowActivated(int index)
{
    const AgendaRow* row = m_canvas->rowAt(index);
    if (!row)
        return;
    if (dynamic_cast<const AgendaEventRow*>(row)) {
        // The stored row: an occurrence's double click edits its series.
        const std::optional<Event> stored = m_state->events()->getById(row->id());
        if (!stored || stored->deleted_at || isReadOnlyCalendar(stored->calendar_id))
            return;
        EventFormDialog dialog(m_state, *stored, this);
        dialog.exec();
        return;
    }
    const std::optional<Task> task = m_state->tasks()->getById(row->id());
    if (!task || isReadOnlyCalendar(task->calendar_id))
        return;
    TaskFormDialog dialog(m_state, *task, this);
    dialog.exec();
}

void AgendaListWidget::onRowContextRequested(int index, const QPoint& globalPos)
{
    const AgendaRow* row = m_canvas->rowAt(index);
    // Copies: a reload while the menu is open replaces the rows.
    if (const auto* eventRow = dynamic_cast<const AgendaEventRow*>(row)) {
        const Event occurrence = eventRow->occurrence();
        onEventContextRequested(occurrence, globalPos);
    } else if (row) {
        const QString id = row->id();
        onTaskContextRequested(id, globalPos);
    }
}

void AgendaListWidget::onRowToggled(int index)
{
    const auto* row = dynamic_cast<const AgendaTaskRow*>(m_canvas->rowAt(index));
    if (row && !row->isReadOnly())
        m_state->tasks()->setCompleted(row->id(), !row->task().isCompleted());
}

void AgendaListWidget::onEventContextRequested(const Event& occurrence, const QPoint& globalPos)
{
    const std::optional<Event> stored = m_state->events()->getById(occurrence.id);
    if (!stored || stored->deleted_at)
        return;
    EventActions::MenuEntries entries;
    if (!isReadOnlyCalendar(stored->calendar_id)) {
        entries.edit = [this, row = *stored] {
            EventFormDialog dialog(m_state, row, this);
            dialog.exec();
        };
        entries.remove = [this, occurrence] {
            m_actions->deleteOccurrenceWithUndo(occurrence, occurrence.start_time);
        };
    }
    entries.editFilter = [this](const FilterRule& rule) {
        FilterFormDialog dialog(m_state, rule, this);
        dialog.exec();
    };
    entries.createFilter = [this, row = *stored] {
        FilterFormDialog dialog(m_state, this);
        dialog.seedFromEvent(row);
        dialog.exec();
    };
    m_actions->runMenu(*stored, globalPos, entries);
}

void AgendaListWidget::onTaskContextRequested(const QString& id, const QPoint& globalPos)
{
    const std::optional<Task> task = m_state->tasks()->getById(id);
    // A read-only calendar's task has nothing to offer here.
    if (!task || isReadOnlyCalendar(task->calendar_id))
        return;
    const Task shown = *task;
    TaskRowMenu menu(shown, TaskRowMenu::Noun::Task);
    menu.addEdit([this, shown] {
        TaskFormDialog dialog(m_state, shown, this);
        dialog.exec();
    });
    menu.addCompletion(
        [this, shown] { m_state->tasks()->setCompleted(shown.id, !shown.isCompleted()); });
    menu.addDelete([this, shown] {
        if (PlainMessage::ask(this, tr("Delete task?"),
                tr("Delete \"%1\"? This cannot be undone.").arg(ShownText::cut(shown.title))))
            m_state->tasks()->remove(shown.id);
    });
    menu.exec(this, globalPos);
}
