/*
 * Shows one task as a column of labels above a row of action buttons. The constructor creates the
 * widgets once in buildLayout, and populate then writes the texts and colours from the stored copy
 * of the task, again whenever the palette follower calls it. Edit, Add Subtask and Delete copy
 * what they need and hand a closure to closeThen, so their dialogs do not depend on the card's
 * members. The completion toggle writes to the repository directly and then closes the card.
 * Pressing the linked-events row closes the card and moves the main window to an event.
 */
#include "ui/panes/TaskDetailsPopover.h"

#include "app/AppState.h"
#include "app/MainWindowBase.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "model/ShownText.h"
#include "storage/EventRepository.h"
#include "storage/TaskRepository.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"
#include "ui/common/PlainMessage.h"
#include "ui/editors/TaskFormDialog.h"
#include "ui/panes/CardText.h"
#include "views/ViewPipeline.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// The constructor hands this name to the base class and dismissActive passes the same one to
// closeActive, so both must use this constant.
const QString kObjectName = QStringLiteral("taskDetailsPopover");
constexpr int kWidth = 460;
// A code point from the private use area: it has a shape only in an icon font, so populate wraps
// it in a span with Theme::iconFamily.
constexpr char16_t kOpenGlyph = 0xE89E;

// A date-only value is a calendar date and reads as stored; a timed one in
// local time. Midnight shows the day alone.
QString formatDueDate(const QDateTime& value, bool dateOnly)
{
    // Converting a date-only value could move it to another day: 10 May stored as midnight UTC
    // would read as 9 May in a zone behind UTC.
    const QDateTime local = dateOnly ? value : ViewPipeline::toLocal(value);
    const QDate date = local.date();
    const QDate today = Clock::today();
    QString day;
    if (date == today)
        day = TaskDetailsPopover::tr("Today");
    else if (date == today.addDays(1))
        day = TaskDetailsPopover::tr("Tomorrow");
    else if (date == today.addDays(-1))
        day = TaskDetailsPopover::tr("Yesterday");
    else
        day = QLocale::c().toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
    if (dateOnly || local.time() == QTime(0, 0))
        return day;
    return day + QStringLiteral("  ·  ")
        + QLocale::c().toString(local.time(), QStringLiteral("h:mm AP"));
}

// Lower numbers are more urgent: 1 to 3 is high, 4 to 6 medium, 7 and above low. Zero or less
// means no priority and gives an empty text.
QString priorityLabel(int priority)
{
    if (priority <= 0)
        return QString();
    if (priority <= 3)
        return TaskDetailsPopover::tr("High");
    if (priority <= 6)
        return TaskDetailsPopover::tr("Medium");
    return TaskDetailsPopover::tr("Low");
}

// Uses the same bands as priorityLabel, and the two must change together or the dot will
// contradict the word beside it. Without a priority the colour is invalid; populate asks only for
// values above zero.
QColor priorityColor(int priority)
{
    if (priority <= 0)
        return QColor();
    if (priority <= 3)
        return QColor(0xef, 0x44, 0x44);
    if (priority <= 6)
        return QColor(0xf5, 0x9e, 0x0b);
    return QColor(0x3b, 0x82, 0xf6);
}

} // namespace

TaskDetailsPopover::TaskDetailsPopover(AppState* state, const Task& task, QWidget* host)
    : DetailsPopover(host, kObjectName, kWidth), m_state(state), m_task(task)
{
    // Must come before populate can run, because populate writes to the labels and buttons without
    // checking them for null.
    buildLayout();
    // The rows carry theme colours: they follow a change of mode or accent.
    PaletteFollower::attach(this, [this] { populate(); });
}

void TaskDetailsPopover::dismissActive()
{
    closeActive(kObjectName);
}

void TaskDetailsPopover::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    using CardText::rowLabel;
    m_title = CardText::titleLabel(this);
    m_start = rowLabel(this, false, true, Qt::PlainText);
    m_due = rowLabel(this, false, true, Qt::PlainText);
    m_calendar = rowLabel(this, true, false, Qt::RichText);
    m_priority = rowLabel(this, false, false, Qt::RichText);
    m_categories = rowLabel(this, false, false, Qt::RichText);
    // Plain text, so markup typed into the notes is shown literally. The rich text rows need their
    // user text escaped instead, as populate does with ShownText::html.
    m_notes = rowLabel(this, false, false, Qt::PlainText);
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_linkedEvents = rowLabel(this, false, true, Qt::RichText);
    m_linkedEvents->setCursor(Qt::PointingHandCursor);
    setLinkRow(m_linkedEvents);
    // The order of this list is the order of the rows on the card, whatever the order of creation
    // above.
    for (QLabel* row :
        { m_title, m_start, m_due, m_calendar, m_priority, m_categories, m_notes, m_linkedEvents })
        layout->addWidget(row);
    layout->addSpacing(8);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_edit = new QPushButton(tr("Edit…"), this);
    m_edit->setDefault(true);
    m_addSubtask = new QPushButton(tr("Add Subtask"), this);
    // Created without a text, as the wording depends on the task's completion and is set in
    // populate.
    m_toggle = new QPushButton(this);
    m_delete = new QPushButton(tr("Delete"), this);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_addSubtask);
    buttons->addWidget(m_toggle);
    buttons->addStretch();
    buttons->addWidget(m_delete);
    layout->addLayout(buttons);
    connect(m_edit, &QPushButton::clicked, this, &TaskDetailsPopover::onEdit);
    connect(m_addSubtask, &QPushButton::clicked, this, &TaskDetailsPopover::onAddSubtask);
    connect(m_toggle, &QPushButton::clicked, this, &TaskDetailsPopover::onToggleComplete);
    connect(m_delete, &QPushButton::clicked, this, &TaskDetailsPopover::onDelete);
}

// Can run many times on the same card. Optional rows are only ever shown here, never hidden again,
// which works for the task's own fields because m_task does not change after construction.
void TaskDetailsPopover::populate()
{
    const bool completed = m_task.isCompleted();
    m_title->setText(m_task.title.isEmpty() ? tr("(Untitled task)") : ShownText::cut(m_task.title));
    if (completed) {
        QFont font = m_title->font();
        font.setStrikeOut(true);
        m_title->setFont(font);
    }
    if (m_task.start_date) {
        m_start->setText(QStringLiteral("▶  Starts %1")
                             .arg(formatDueDate(*m_task.start_date, m_task.start_is_date_only)));
        m_start->show();
    }
    if (m_task.due_date) {
        m_due->setText(
            QStringLiteral("🕒  %1").arg(formatDueDate(*m_task.due_date, m_task.due_is_date_only)));
        // A completed task keeps the normal colour even if its due date has passed.
        if (m_task.isOverdue() && !completed) {
            QPalette palette = m_due->palette();
            palette.setColor(QPalette::WindowText, Theme::danger());
            m_due->setPalette(palette);
            // The style sheet's muted colour would win over the palette.
            m_due->setProperty("muted", false);
            m_due->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::danger().name()));
        }
        m_due->show();
    }
    m_calendar->setText(CardText::calendarRow(m_state, m_task.calendar_id, m_task.color));
    // Priority is left out once the task is done, as it no longer ranks anything.
    if (m_task.priority > 0 && !completed) {
        m_priority->setText(
            QStringLiteral("<span style=\"color:%1;\">●</span> %2 priority")
                .arg(priorityColor(m_task.priority).name(), priorityLabel(m_task.priority)));
        m_priority->show();
    }
    QStringList chips;
    // Blank categories are skipped, so they leave no empty chip, and the row stays untouched if
    // none remain.
    for (const QString& category : std::as_const(m_task.categories)) {
        if (category.trimmed().isEmpty())
            continue;
        chips.append(QStringLiteral("<span style=\"background:%1; color:%2; padding:1px 6px; "
                                    "border-radius:8px; font-size:11px;\">%3</span>")
                         .arg(Theme::surfaceMuted().name(), Theme::textMuted().name(),
                             ShownText::html(category)));
    }
    if (!chips.isEmpty()) {
        m_categories->setText(chips.join(QStringLiteral("&nbsp;")));
        m_categories->show();
    }
    if (!m_task.description.isEmpty()) {
        m_notes->setText(ShownText::cut(m_task.description, ShownText::kMaxNoteChars));
        m_notes->show();
    }
    QList<Event> linked;
    // A task without a uid cannot be referred to by an event, so no lookup is made with an empty
    // key.
    if (m_state && m_state->events() && !m_task.uid.isEmpty())
        linked = m_state->events()->findByRelatedToUid(m_task.uid);
    if (!linked.isEmpty()) {
        // Kept for onLinkRowPressed, which opens this event when the row is pressed.
        m_firstLinkedEventId = linked.first().id;
        const QString accent = Theme::accent().name();
        QStringList links;
        for (const Event& event : std::as_const(linked)) {
            const QString title = event.title.isEmpty() ? tr("(Untitled event)") : event.title;
            links.append(QStringLiteral("<a href=\"open-event:%1\" style=\"color:%2; "
                                        "text-decoration:none;\">%3</a>")
                             .arg(event.id.toHtmlEscaped(), accent, ShownText::html(title)));
        }
        const QString heading = linked.size() == 1 ? tr("Linked event:") : tr("Linked events:");
        // All six values go into one arg call, which replaces the markers in a single pass. With
        // chained calls, an event title containing "%1" would itself be taken for a marker.
        m_linkedEvents->setText(
            QStringLiteral("<a href=\"open-event:%1\" style=\"color:%2; text-decoration:none;\">"
                           "<span style=\"font-family:'%3'; font-size:14px;\">%4</span>"
                           "&nbsp;&nbsp;%5</a> %6")
                .arg(m_firstLinkedEventId.toHtmlEscaped(), accent, Theme::iconFamily(),
                    QString(QChar(kOpenGlyph)), heading.toHtmlEscaped(),
                    links.join(QStringLiteral(", "))));
        m_linkedEvents->show();
    }
    m_toggle->setText(completed ? tr("Mark incomplete") : tr("Mark complete"));

    // A feed or shared calendar the user cannot write: nothing here writes.
    const bool readOnly = CardText::isReadOnlyCalendar(m_state, m_task.calendar_id);
    for (QPushButton* button : { m_edit, m_addSubtask, m_toggle, m_delete })
        button->setVisible(!readOnly);
}

void TaskDetailsPopover::onLinkRowPressed()
{
    // Does nothing if the card is not inside a main window or no linked event was found.
    auto* mainWindow = qobject_cast<MainWindowBase*>(window());
    if (!mainWindow || m_firstLinkedEventId.isEmpty())
        return;
    // The id is copied and the window looked up before close, so nothing after that call reads a
    // member of the card.
    const QString id = m_firstLinkedEventId;
    close();
    mainWindow->focusEvent(id, QDate());
}

void TaskDetailsPopover::onEdit()
{
    // The closure captures local copies and not the card, since it runs as part of closing it. The
    // form gets the task as the card showed it, not a fresh read.
    AppState* state = m_state;
    const Task copy = m_task;
    closeThen([state, copy](QWidget* window) {
        TaskFormDialog dialog(state, copy, window);
        dialog.exec();
    });
}

void TaskDetailsPopover::onAddSubtask()
{
    AppState* state = m_state;
    // The new task is tied to this one by uid, not by id, and starts in the same calendar.
    const QString uid = m_task.uid;
    const QString calendarId = m_task.calendar_id;
    closeThen([state, uid, calendarId](QWidget* window) {
        TaskFormDialog dialog(state, window);
        dialog.setParentTaskUid(uid);
        dialog.setInitialCalendarId(calendarId);
        dialog.exec();
    });
}

void TaskDetailsPopover::onToggleComplete()
{
    // Writes the opposite of the state the card was opened with, which is what the button's text
    // promised. If the copy was open, the click sets completed, even if the task was completed
    // elsewhere meanwhile.
    if (m_state && m_state->tasks())
        m_state->tasks()->setCompleted(m_task.id, !m_task.isCompleted());
    close();
}

void TaskDetailsPopover::onDelete()
{
    AppState* state = m_state;
    const QString id = m_task.id;
    // The question needs something to name, so an untitled task is called "Task" here.
    const QString name = m_task.title.isEmpty() ? tr("Task") : m_task.title;
    closeThen([state, id, name](QWidget*) {
        // The condition asks first and checks the repository afterwards; declining ends it before
        // anything is removed.
        if (PlainMessage::ask(nullptr, tr("Delete task?"),
                tr("Delete \"%1\"? This cannot be undone.").arg(ShownText::cut(name)))
            && state && state->tasks())
            state->tasks()->remove(id);
    });
}
