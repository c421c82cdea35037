/*
 * Shows tasks in a scrolling list under a filter menu and turns clicks, menu choices and drops on
 * rows into edits. The constructor loads the stored settings, builds the widgets and queues the
 * first reload(). Each setter that changes a value stores it, brings the menu in line and calls
 * reload(), which throws away all rows and builds them again from a fresh listing. Row signals
 * carry ids or UIDs rather than row pointers, so the handlers look the task up again and don't
 * depend on the row still existing.
 */
#include "ui/panes/TasksPane.h"

#include "app/AppState.h"
#include "app/FirstFrameQueue.h"
#include "model/Clock.h"
#include "storage/PreferencesRepository.h"
#include "storage/TaskRepository.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"
#include "ui/editors/TaskFormDialog.h"
#include "ui/panes/ListRebuild.h"
#include "ui/panes/TaskRowMenu.h"
#include "ui/panes/TasksPaneDrop.h"
#include "ui/panes/TasksPaneEdit.h"
#include "ui/panes/TasksPaneParts.h"
#include "ui/panes/UpdatesGuard.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kMinimumWidth = 280;
constexpr char16_t kFilterGlyph = 0xE152; // filter_list

const QString kFilterKey = QStringLiteral("ui/tasksFilter");
const QString kHideCompletedKey = QStringLiteral("ui/tasksHideCompleted");
const QString kGroupKey = QStringLiteral("ui/tasksGroupByCalendar");
const QString kNotesKey = QStringLiteral("ui/tasksShowNotes");
const QString kCategoriesKey = QStringLiteral("ui/tasksShowCategories");

// Holds source strings, not translated ones: the table is built before any translator need be
// installed, and tr() looks each text up when it is used.
struct FilterTexts
{
    TasksPane::Filter filter;
    const char* menuLabel;
    const char* emptyTitle;
    const char* emptyText;
};

// The order matters: buildHeader() appends one action per entry and syncMenu() pairs the two lists
// by index. The first entry is also the fallback of textsOf() and supplies the first texts of the
// empty state.
const FilterTexts kFilters[] = {
    { TasksPane::Filter::All, QT_TRANSLATE_NOOP("TasksPane", "All tasks"),
        QT_TRANSLATE_NOOP("TasksPane", "No tasks yet"),
        QT_TRANSLATE_NOOP("TasksPane", "Create a task to track what needs doing.") },
    { TasksPane::Filter::Today, QT_TRANSLATE_NOOP("TasksPane", "Due today"),
        QT_TRANSLATE_NOOP("TasksPane", "Nothing due today"),
        QT_TRANSLATE_NOOP("TasksPane", "Switch the filter to see other tasks.") },
    { TasksPane::Filter::ThisWeek, QT_TRANSLATE_NOOP("TasksPane", "Due this week"),
        QT_TRANSLATE_NOOP("TasksPane", "Nothing due this week"),
        QT_TRANSLATE_NOOP("TasksPane", "Switch the filter to see other tasks.") },
    { TasksPane::Filter::Overdue, QT_TRANSLATE_NOOP("TasksPane", "Overdue"),
        QT_TRANSLATE_NOOP("TasksPane", "Nothing overdue"),
        QT_TRANSLATE_NOOP("TasksPane", "You're caught up. Nice.") },
};

const FilterTexts& textsOf(TasksPane::Filter filter)
{
    for (const FilterTexts& texts : kFilters) {
        if (texts.filter == filter)
            return texts;
    }
    return kFilters[0];
}

} // namespace

TasksPane::TasksPane(AppState* state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setMinimumWidth(kMinimumWidth);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    // Read before buildHeader(), which sets the check marks from these members. Without a
    // preferences repository the defaults from the class stay, and they match the defaults passed
    // here.
    if (PreferencesRepository* preferences = m_state ? m_state->preferences() : nullptr) {
        m_filter
            = TasksPaneListing::filterFromText(preferences->get(kFilterKey, QStringLiteral("all")));
        m_hideCompleted = preferences->getBool(kHideCompletedKey, false);
        m_groupByCalendar = preferences->getBool(kGroupKey, true);
        m_showNotes = preferences->getBool(kNotesKey, false);
        m_showCategories = preferences->getBool(kCategoriesKey, false);
    }

    buildHeader(main);
    const TasksPaneParts::List list = TasksPaneParts::addList(this, main);
    m_scroll = list.scroll;
    m_listHost = list.host;
    m_listLayout = list.layout;
    const TasksPaneParts::EmptyState empty = TasksPaneParts::addEmptyState(
        this, main, tr(kFilters[0].emptyTitle), tr(kFilters[0].emptyText));
    m_emptyState = empty.panel;
    m_emptyTitle = empty.title;
    m_emptyText = empty.text;
    connect(TasksPaneParts::addFooterButton(this, main, tr("+ New Task")), &QPushButton::clicked,
        this, &TasksPane::newTask);

    // The callback given here is how the list follows changes in the store; the editing functions
    // below don't call reload() themselves.
    QTimer* reloadTimer = TasksPaneParts::followChanges(this, m_state, [this] { reload(); });
    // The rows' pending-sync tooltips tell the last sync's outcome.
    if (m_state) {
        // qOverload<>() picks the start() without an interval, so the timer restarts with the
        // interval it already has and several signals close together restart one wait.
        connect(
            m_state, &AppState::lastSyncErroredChanged, reloadTimer, qOverload<>(&QTimer::start));
    }
    // Neither list nor empty state shows until the tasks are read.
    FirstFrameQueue::add(this, [this] { reload(); });
}

void TasksPane::buildHeader(QVBoxLayout* main)
{
    auto* header = new QWidget(this);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(12, 12, 12, 8);
    layout->setSpacing(8);
    layout->addWidget(TasksPaneParts::boldLabel(tr("Tasks"), header));
    layout->addStretch(1);

    m_filterButton = new QToolButton(header);
    // The glyph is drawn in the text colour of the theme shown.
    PaletteFollower::attach(m_filterButton, [button = m_filterButton] {
        button->setIcon(Theme::iconFromGlyph(kFilterGlyph, 18, Theme::textPrimary()));
    });
    // The button has no action of its own; a press opens the menu at once.
    m_filterButton->setPopupMode(QToolButton::InstantPopup);
    m_filterButton->setAutoRaise(true);
    m_filterButton->setToolTip(tr("Filter tasks"));
    m_filterButton->setAccessibleName(tr("Filter tasks"));
    auto* menu = new QMenu(m_filterButton);
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const FilterTexts& texts : kFilters) {
        QAction* action = menu->addAction(tr(texts.menuLabel));
        action->setCheckable(true);
        action->setChecked(texts.filter == m_filter);
        group->addAction(action);
        const Filter filter = texts.filter;
        // Uses triggered, which setChecked() doesn't emit, so syncMenu() can move the mark without
        // calling setFilter() again.
        connect(action, &QAction::triggered, this, [this, filter] { setFilter(filter); });
        m_filterActions.append(action);
    }
    menu->addSeparator();
    // The setters listen to toggled, which setChecked() does emit. The connection therefore comes
    // after the first setChecked(), or building the menu would call a setter.
    const auto addToggle = [this, menu](const QString& text, bool checked, auto setter) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(checked);
        connect(action, &QAction::toggled, this, setter);
        return action;
    };
    m_groupAction
        = addToggle(tr("Group by calendar"), m_groupByCalendar, &TasksPane::setGroupByCalendar);
    m_hideCompletedAction
        = addToggle(tr("Hide completed"), m_hideCompleted, &TasksPane::setHideCompleted);
    m_notesAction = addToggle(tr("Show notes"), m_showNotes, &TasksPane::setShowNotes);
    m_categoriesAction
        = addToggle(tr("Show categories"), m_showCategories, &TasksPane::setShowCategories);
    m_filterButton->setMenu(menu);
    layout->addWidget(m_filterButton);
    main->addWidget(header);
}

TasksPaneListing::Options TasksPane::options() const
{
    return { m_filter, m_hideCompleted, m_groupByCalendar };
}

void TasksPane::setFilter(Filter filter)
{
    // Choosing the filter that is already active ends here, without a write or a rebuild.
    if (filter == m_filter)
        return;
    m_filter = filter;
    // Without preferences the choice still takes effect in this pane; it just isn't kept.
    if (m_state && m_state->preferences())
        m_state->preferences()->set(kFilterKey, TasksPaneListing::filterText(filter));
    syncMenu();
    reload();
}

void TasksPane::setHideCompleted(bool hide)
{
    changeFlag(m_hideCompleted, hide, kHideCompletedKey);
}

void TasksPane::setGroupByCalendar(bool group)
{
    changeFlag(m_groupByCalendar, group, kGroupKey);
}

void TasksPane::setShowNotes(bool show)
{
    changeFlag(m_showNotes, show, kNotesKey);
}

void TasksPane::setShowCategories(bool show)
{
    changeFlag(m_showCategories, show, kCategoriesKey);
}

// The shared body of the four toggles. `flag` refers to the pane's own member, so the assignment
// must come before syncMenu() and reload(), which read that member rather than `value`.
void TasksPane::changeFlag(bool& flag, bool value, const QString& key)
{
    if (value == flag)
        return;
    flag = value;
    if (m_state && m_state->preferences())
        m_state->preferences()->setBool(key, value);
    syncMenu();
    reload();
}

// The menu shows what a setter called from elsewhere chose.
void TasksPane::syncMenu()
{
    for (int i = 0; i < m_filterActions.size(); ++i)
        m_filterActions.at(i)->setChecked(kFilters[i].filter == m_filter);
    const std::pair<QAction*, bool> toggles[]
        = { { m_groupAction, m_groupByCalendar }, { m_hideCompletedAction, m_hideCompleted },
              { m_notesAction, m_showNotes }, { m_categoriesAction, m_showCategories } };
    for (const auto& [action, checked] : toggles) {
        // Without the blocker, setChecked() would emit toggled and call back into the setter.
        const QSignalBlocker blocker(action);
        action->setChecked(checked);
    }
}

// Clears the layout and fills it again from one listing, then shows either the list or the empty
// state.
void TasksPane::reload()
{
    // Declared before `rebuild` and so destroyed after it: whatever ListRebuild does on leaving
    // happens while this guard still holds. Both also cover the early return.
    const UpdatesGuard guard(m_listHost);
    const ListRebuild rebuild(m_scroll);
    TasksPaneParts::clearList(m_listLayout);
    // Read once and used for the listing and the rows alike, so that they agree on the day even if
    // midnight passes during the rebuild.
    const QDate today = Clock::today();
    const TasksPaneListing::Listing listing = TasksPaneListing::collect(m_state, options(), today);
    if (!listing.hasCalendars) {
        m_scroll->hide();
        m_emptyState->show();
        return;
    }
    // Read once per rebuild and shared by the rows, so the cost doesn't grow with their number.
    TasksPaneRow::Context context = TasksPaneRow::Context::read(m_state);
    context.today = today;
    // Counts headers and rows together. Two groups of two tasks and one task put headers at 0 and
    // 3 and rows at 1, 2 and 4. Inserting by index keeps them ahead of anything the layout still
    // holds at its end.
    int index = 0;
    for (const TasksPaneListing::Section& section : listing.sections) {
        if (m_groupByCalendar) {
            m_listLayout->insertWidget(index++,
                buildSectionHeader(section.title, section.color, int(section.entries.size())));
        }
        for (const TreeTask& entry : section.entries) {
            // In a grouped list the header shows the calendar's colour, so the rows get an empty
            // string. Ungrouped, each row gets the colour of its own calendar, or the fallback
            // when the map has none.
            const QString color = m_groupByCalendar
                ? QString()
                : listing.colors.value(
                    entry.task.calendar_id, QLatin1String(TasksPaneListing::kFallbackColor));
            insertRow(index, entry, color, context);
        }
    }
    showListOrEmpty(listing.rowCount() == 0);
}

// Advances `index` through the reference, so the caller's next header or row lands right after
// this one.
void TasksPane::insertRow(
    int& index, const TreeTask& entry, const QString& color, const TasksPaneRow::Context& context)
{
    auto* row = new TasksPaneRow(m_state, entry.task, m_showNotes, m_showCategories, color,
        entry.depth, context, m_listHost);
    connect(row, &TasksPaneRow::rowSelected, this, [this](const QString& id, const QRect& rect) {
        TasksPaneEdit::openCard(m_state, id, rect, this);
    });
    // Modal work runs after the row's own event handler has returned: a
    // reload inside it may delete the row.
    connect(row, &TasksPaneRow::rowActivated, this, &TasksPane::editTask, Qt::QueuedConnection);
    connect(row, &TasksPaneRow::rowContextRequested, this, &TasksPane::showRowMenu,
        Qt::QueuedConnection);
    connect(row, &TasksPaneRow::rowDropTargeted, this, &TasksPane::dropOnRow, Qt::QueuedConnection);
    m_listLayout->insertWidget(index++, row);
}

// The two widgets are always switched together, so just one is meant to show. The texts are set
// only when they will be seen, from the filter active at that moment.
void TasksPane::showListOrEmpty(bool empty)
{
    m_scroll->setVisible(!empty);
    m_emptyState->setVisible(empty);
    if (!empty)
        return;
    const FilterTexts& texts = textsOf(m_filter);
    m_emptyTitle->setText(tr(texts.emptyTitle));
    m_emptyText->setText(tr(texts.emptyText));
}

QWidget* TasksPane::buildSectionHeader(const QString& title, const QString& color, int count)
{
    QColor dotColour(color);
    // An empty or unreadable colour string gives an invalid QColor, which is replaced by the
    // fallback.
    if (!dotColour.isValid())
        dotColour = QColor(QLatin1String(TasksPaneListing::kFallbackColor));
    auto* dot = new QLabel(QStringLiteral("\u25CF"));
    // name() writes the colour in one form whatever the input was: "red" goes into the style sheet
    // as "#ff0000".
    dot->setStyleSheet(QStringLiteral("color: %1;").arg(dotColour.name(QColor::HexRgb)));
    QFont dotFont = dot->font();
    // pointSize() is -1 for a font sized in pixels, and setPointSize() needs a positive number. A
    // 10 point font gives 12, a pixel-sized one gives 3.
    dotFont.setPointSize(std::max(1, dotFont.pointSize()) + 2);
    dot->setFont(dotFont);
    return TasksPaneParts::sectionHeader(m_listHost, dot, title, count);
}

void TasksPane::editTask(const QString& taskId)
{
    TasksPaneEdit::openEditForm(m_state, taskId, this);
}

void TasksPane::newTask()
{
    // checkCalendars() tells the user itself when there is no calendar, so nothing more is said
    // here.
    if (!TasksPaneEdit::checkCalendars(m_state, this))
        return;
    TaskFormDialog dialog(m_state, this);
    dialog.exec();
}

// The labels and the captured flags come from the task as read now, while the edits read it again
// when chosen. If the menu offers "Mark Complete" and the task is completed elsewhere meanwhile,
// the choice still sets it complete instead of flipping it back.
void TasksPane::showRowMenu(const QString& taskId, const QPoint& globalPos)
{
    if (!m_state || !m_state->tasks())
        return;
    const std::optional<Task> found = m_state->tasks()->getById(taskId);
    if (!found)
        return;
    const Task task = *found;
    TaskRowMenu menu(task, TaskRowMenu::Noun::Task);
    menu.addEdit([this, taskId] { editTask(taskId); });
    // The link to the parent is its UID, not its row id. The calendar is preset to the parent's
    // because a subtask has to share it, the rule dropOnRow() reports on.
    menu.add(tr("Add Subtask"), [this, task] {
        TaskFormDialog dialog(m_state, this);
        dialog.setParentTaskUid(task.uid);
        dialog.setInitialCalendarId(task.calendar_id);
        dialog.exec();
    });
    // Each entry changes only what it names, on the task as it is when chosen.
    menu.addCompletion([this, taskId, completed = task.isCompleted()] {
        // When the task is gone, current() has shown its message and the chain stops, so the
        // failure report is left for a write that was refused.
        if (TasksPaneEdit::current(m_state, taskId, this)
            && !m_state->tasks()->setCompleted(taskId, !completed))
            TasksPaneEdit::reportWriteFailure(this);
    });
    const bool inProgress = task.status == QLatin1String(TaskStatus::InProcess);
    menu.add(
        inProgress ? tr("Clear In Progress") : tr("Mark In Progress"), [this, taskId, inProgress] {
            TasksPaneEdit::change(
                m_state, taskId,
                [inProgress](Task& changed) {
                    changed.status = QLatin1String(
                        inProgress ? TaskStatus::NeedsAction : TaskStatus::InProcess);
                    // The percentage moves with the status: a task at 0 goes to 50 when marked and
                    // back to 0 when cleared.
                    changed.percent_complete = inProgress ? 0 : 50;
                },
                this);
        });
    const bool cancelled = task.isCancelled();
    // Restoring leads to NeedsAction whatever the status was before, since cancelling doesn't
    // record it: an InProcess task that is cancelled and restored comes back as NeedsAction. The
    // percentage isn't touched.
    menu.add(cancelled ? tr("Restore Task") : tr("Mark Cancelled"), [this, taskId, cancelled] {
        TasksPaneEdit::change(
            m_state, taskId,
            [cancelled](Task& changed) {
                changed.status
                    = QLatin1String(cancelled ? TaskStatus::NeedsAction : TaskStatus::Cancelled);
            },
            this);
    });
    // Offered only to a task that names a parent; clearing that UID is all it takes to make it a
    // root.
    if (!task.parent_task_uid.isEmpty()) {
        menu.add(tr("Make Top-Level"), [this, taskId] {
            TasksPaneEdit::change(
                m_state, taskId, [](Task& changed) { changed.parent_task_uid.clear(); }, this);
        });
    }
    menu.addSeparator();
    // Gets the copy read above, so the question names the title as it was when the menu opened,
    // and removal goes by that copy's id.
    menu.addDelete(
        [this, task] { TasksPaneEdit::confirmRemove(m_state, task, tr("Delete task?"), this); });
    // Blocks until the menu has closed and the chosen callback has returned, so the callbacks can
    // rely on `this` and the local menu during that time.
    menu.exec(this, globalPos);
}

void TasksPane::dropOnRow(
    const QString& draggedUid, const QString& targetUid, TasksPaneRow::DropZone zone)
{
    // Moved and Unchanged need no message; only the two outcomes below do.
    const TasksPaneDrop::Result result = TasksPaneDrop::apply(m_state, draggedUid, targetUid, zone);
    if (result.outcome == TasksPaneDrop::Outcome::OtherCalendar) {
        TasksPaneEdit::inform(this, tr("Can't move task"),
            tr("Subtasks must belong to the same calendar as their parent. Move \"%1\" to the "
               "same calendar first.")
                .arg(result.draggedTitle));
    } else if (result.outcome == TasksPaneDrop::Outcome::Failed) {
        TasksPaneEdit::reportWriteFailure(this);
    }
}
