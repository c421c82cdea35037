/*
 * Fills a scrollable list with reminders read from the calendar and task repositories, and starts
 * the actions offered on them. The constructor lays out header, list, empty state and footer, and
 * leaves the first read to a queued reload. From then on reload is the one path that changes the
 * rows: it clears the list, collects the matching tasks, sorts them into sections and inserts one
 * row widget per task. Rows report back by task id, and edits go through TasksPaneEdit or a form
 * dialog, not by touching the rows. The m_showCompleted flag decides which of the two lists reload
 * builds.
 */
#include "ui/panes/RemindersPane.h"

#include "app/AppState.h"
#include "app/FirstFrameQueue.h"
#include "model/Calendar.h"
#include "model/WallClock.h"
#include "storage/CalendarRepository.h"
#include "storage/TaskRepository.h"
#include "theme/Theme.h"
#include "ui/editors/TaskFormDialog.h"
#include "ui/panes/ListRebuild.h"
#include "ui/panes/TaskRowMenu.h"
#include "ui/panes/TasksPaneEdit.h"
#include "ui/panes/TasksPaneFormat.h"
#include "ui/panes/TasksPaneListing.h"
#include "ui/panes/TasksPaneParts.h"
#include "ui/panes/UpdatesGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Sort key for the completed list. A task without a usable completion date falls back to its last
// change, so it still gets a place in the order.
qint64 completionTime(const Task& task)
{
    return WallClock::instantOf(task.completed_date && task.completed_date->isValid()
            ? *task.completed_date
            : task.last_modified);
}

// Dated before undated; dated by due instant, undated by title.
bool openLess(const Task& a, const Task& b)
{
    // A date that is present but invalid counts as undated, so the comparison at the end never
    // works on an invalid value.
    const bool aDated = a.due_date && a.due_date->isValid();
    const bool bDated = b.due_date && b.due_date->isValid();
    if (aDated != bDated)
        return aDated;
    if (!aDated)
        return QString::localeAwareCompare(a.title, b.title) < 0;
    // Both dates are present and valid here: the two returns above have taken the mixed and the
    // undated pairs.
    return WallClock::instantOf(*a.due_date) < WallClock::instantOf(*b.due_date);
}

} // namespace

RemindersPane::RemindersPane(AppState* state, QWidget* parent) : QWidget(parent), m_state(state)
{
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    buildHeader(main);
    const TasksPaneParts::List list = TasksPaneParts::addList(this, main);
    m_scroll = list.scroll;
    m_content = list.host;
    m_contentLayout = list.layout;
    m_emptyState = TasksPaneParts::addEmptyState(this, main, tr("No reminders yet"),
        tr("Add a reminder to get a nudge at the time you set."))
                       .panel;
    connect(TasksPaneParts::addFooterButton(this, main, tr("+ New Reminder")),
        &QPushButton::clicked, this, &RemindersPane::newReminder);
    // The list follows the store through this callback; the actions below do not call reload
    // themselves after a write.
    TasksPaneParts::followChanges(this, m_state, [this] { reload(); });
    // Neither list nor empty state shows until the reminders are read.
    FirstFrameQueue::add(this, [this] { reload(); });
}

void RemindersPane::buildHeader(QVBoxLayout* main)
{
    auto* header = new QWidget(this);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);
    layout->addWidget(TasksPaneParts::boldLabel(tr("Reminders"), header, Theme::FontSizeLg));
    layout->addStretch(1);

    m_clearButton = new QPushButton(tr("Clear"), header);
    m_clearButton->setCursor(Qt::PointingHandCursor);
    m_clearButton->setToolTip(tr("Delete all completed reminders"));
    // Starts hidden to match m_showCompleted being false; setShowCompleted shows it later.
    m_clearButton->hide();
    connect(m_clearButton, &QPushButton::clicked, this, &RemindersPane::clearCompleted);
    layout->addWidget(m_clearButton);

    m_completedToggle = new QToolButton(header);
    m_completedToggle->setText(tr("Completed"));
    m_completedToggle->setCheckable(true);
    m_completedToggle->setCursor(Qt::PointingHandCursor);
    m_completedToggle->setToolTip(tr("Show completed reminders"));
    connect(m_completedToggle, &QToolButton::toggled, this, &RemindersPane::setShowCompleted);
    layout->addWidget(m_completedToggle);
    main->addWidget(header);
}

void RemindersPane::setShowCompleted(bool show)
{
    // Repeating the current mode costs nothing: no repository read and no rebuilt rows.
    if (show == m_showCompleted)
        return;
    m_showCompleted = show;
    {
        // When the mode is set from code, setChecked would emit toggled and enter this method a
        // second time. After a click the button already has the state and the call changes
        // nothing.
        const QSignalBlocker blocker(m_completedToggle);
        m_completedToggle->setChecked(show);
    }
    m_clearButton->setVisible(show);
    reload();
}

// Without a state or either repository the result is empty, which reload turns into the empty
// state.
QList<Task> RemindersPane::collectReminders(bool completed) const
{
    QList<Task> reminders;
    if (!m_state || !m_state->calendars() || !m_state->tasks())
        return reminders;
    const QSet<QString> allowed = TasksPaneListing::viewCalendarIds(m_state);
    for (const Calendar& calendar : m_state->calendars()->getAll()) {
        // An empty set of allowed ids means no restriction, so every visible calendar passes;
        // otherwise the calendar must be visible and in the set.
        if (!calendar.is_visible || (!allowed.isEmpty() && !allowed.contains(calendar.id)))
            continue;
        for (const Task& task : m_state->tasks()->getByCalendar(calendar.id)) {
            if (task.item_type != QLatin1String("reminder"))
                continue;
            // A cancelled reminder that is not completed appears in neither list.
            const bool listed
                = completed ? task.isCompleted() : !task.isCompleted() && !task.isCancelled();
            if (listed)
                reminders.append(task);
        }
    }
    return reminders;
}

void RemindersPane::reload()
{
    // The two scopes end in reverse order, also on the early returns: the list is shown and its
    // scroll position restored first, and the updates guard is released last.
    const UpdatesGuard guard(m_content);
    const ListRebuild rebuild(m_scroll);
    TasksPaneParts::clearList(m_contentLayout);
    QHash<QString, QString> colours;
    if (m_state && m_state->calendars()) {
        for (const Calendar& calendar : m_state->calendars()->getAll())
            colours.insert(calendar.id, calendar.color);
    }
    QList<Task> reminders = collectReminders(m_showCompleted);
    // Exactly one of the empty state and the scroll area is visible after each reload.
    m_emptyState->setVisible(reminders.isEmpty());
    m_scroll->setVisible(!reminders.isEmpty());
    if (reminders.isEmpty())
        return;

    // Read once per reload, so the sections below and all rows work from the same "today".
    const TasksPaneRow::Context context = TasksPaneRow::Context::read(m_state);
    if (m_showCompleted) {
        // Latest completion first; equal times keep the order in which they were collected.
        std::stable_sort(reminders.begin(), reminders.end(),
            [](const Task& a, const Task& b) { return completionTime(a) > completionTime(b); });
        insertSection(tr("Completed"), reminders, colours, context);
        return;
    }
    QList<Task> overdue;
    QList<Task> today;
    QList<Task> upcoming;
    QList<Task> undated;
    // The split compares days, not times. With today at 10 May, a reminder due on 9 May is
    // overdue, one due on 10 May at 08:00 stays under "Today" even in the afternoon, and one due
    // on 11 May is upcoming.
    for (const Task& task : std::as_const(reminders)) {
        const std::optional<QDate> due = TasksPaneFormat::dueDay(task);
        if (!due)
            undated.append(task);
        else if (*due < context.today)
            overdue.append(task);
        else if (*due == context.today)
            today.append(task);
        else
            upcoming.append(task);
    }
    // The array order is the order on screen. Empty lists are passed on too, as insertSection
    // drops them without a header.
    const std::pair<QString, QList<Task>*> sections[] = { { tr("Overdue"), &overdue },
        { tr("Today"), &today }, { tr("Upcoming"), &upcoming }, { tr("No date"), &undated } };
    for (const auto& [title, list] : sections) {
        std::stable_sort(list->begin(), list->end(), &openLess);
        insertSection(title, *list, colours, context);
    }
}

void RemindersPane::insertSection(const QString& title, const QList<Task>& reminders,
    const QHash<QString, QString>& colours, const TasksPaneRow::Context& context)
{
    if (reminders.isEmpty())
        return;
    // Inserts before the layout's last item, which therefore stays at the end. With just that item
    // present, the header lands at index 0 and the rows that follow at 1, 2 and so on.
    m_contentLayout->insertWidget(
        m_contentLayout->count() - 1, buildSectionHeader(title, int(reminders.size())));
    for (const Task& task : reminders)
        addRow(task, colours.value(task.calendar_id), context);
}

QWidget* RemindersPane::buildSectionHeader(const QString& title, int count)
{
    return TasksPaneParts::sectionHeader(m_content, nullptr, title, count);
}

void RemindersPane::addRow(
    const Task& task, const QString& calendarColour, const TasksPaneRow::Context& context)
{
    auto* row = new TasksPaneRow(m_state, task, false, true, calendarColour, 0, context, m_content);
    row->setDraggable(false);
    wireRow(row);
    m_contentLayout->insertWidget(m_contentLayout->count() - 1, row);
}

void RemindersPane::wireRow(TasksPaneRow* row)
{
    connect(row, &TasksPaneRow::rowSelected, this, [this](const QString& id, const QRect& rect) {
        TasksPaneEdit::openCard(m_state, id, rect, this);
    });
    // Modal work runs after the row's own event handler has returned: a
    // reload inside it may delete the row.
    connect(
        row, &TasksPaneRow::rowActivated, this, &RemindersPane::editReminder, Qt::QueuedConnection);
    connect(row, &TasksPaneRow::rowContextRequested, this, &RemindersPane::showRowMenu,
        Qt::QueuedConnection);
}

void RemindersPane::editReminder(const QString& taskId)
{
    TasksPaneEdit::openEditForm(m_state, taskId, this);
}

void RemindersPane::showRowMenu(const QString& taskId, const QPoint& globalPos)
{
    if (!m_state || !m_state->tasks())
        return;
    // The request arrives queued, so the task is looked up again by id and the menu is dropped if
    // it has gone.
    const std::optional<Task> found = m_state->tasks()->getById(taskId);
    if (!found)
        return;
    // The menu actions capture this copy by value, so they act on the task as it was when the menu
    // opened.
    const Task task = *found;
    TaskRowMenu menu(task, TaskRowMenu::Noun::Reminder);
    menu.addEdit([this, taskId] { editReminder(taskId); });
    menu.addCompletion([this, task] { TasksPaneEdit::toggleCompletion(m_state, task, this); });
    menu.addSeparator();
    menu.addDelete([this, task] {
        TasksPaneEdit::confirmRemove(m_state, task, tr("Delete reminder?"), this);
    });
    menu.exec(this, globalPos);
}

void RemindersPane::newReminder()
{
    if (!TasksPaneEdit::checkCalendars(m_state, this))
        return;
    TaskFormDialog dialog(m_state, this);
    dialog.setNewItemType(QStringLiteral("reminder"));
    dialog.exec();
}

void RemindersPane::clearCompleted()
{
    // Collected before the question and reused after it: the number shown is the number deleted,
    // and a reminder completed meanwhile is left out. It asks for completed reminders whichever
    // list is on screen.
    const QList<Task> completed = collectReminders(true);
    if (completed.isEmpty())
        return;
    if (!TasksPaneEdit::confirm(this, tr("Clear completed reminders?"),
            tr("Delete all %n completed reminder(s)? This cannot be undone.", nullptr,
                int(completed.size()))))
        return;
    if (!TasksPaneEdit::removeAll(m_state, completed))
        TasksPaneEdit::reportWriteFailure(this);
}
