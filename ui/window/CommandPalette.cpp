/*
 * Turns one typed line into a command call or a jump to an event. buildCommands fills a table of
 * ids and callbacks once; onTextChanged rebuilds the list from that table and an event search,
 * with command rows first. executeCurrent decides what Enter means, in this order: a highlighted
 * event, a command whose id is exactly the first word, then the highlighted command row. A
 * callback's result drives the window: true hides it, false leaves it open with the text for
 * correction. The palette is hidden rather than deleted, and showOverlayed resets it for the next
 * use.
 */
#include "ui/window/CommandPalette.h"

#include "app/AppState.h"
#include "app/QuickAdd.h"
#include "app/TimeFormat.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "model/ViewDef.h"
#include "storage/EventRepository.h"
#include "storage/ViewRepository.h"
#include "ui/window/MainWindow.h"
#include "views/ViewPipeline.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 8;
constexpr int kSpacing = 4;
constexpr int kInputFontStep = 2;
constexpr int kListMinHeight = 180;
constexpr int kTopOffset = 80;
// Rows hold a command id or an event id under Qt::UserRole; this flag tells the two apart. Command
// rows leave it unset, which reads as false.
constexpr int kEventRole = Qt::UserRole + 1;

// The modes "view" switches to; "days" is left out, so "view days" looks for
// a Calendar Group of that name.
const QStringList kModes { QStringLiteral("day"), QStringLiteral("week"), QStringLiteral("grid"),
    QStringLiteral("month"), QStringLiteral("year") };

} // namespace

CommandPalette::CommandPalette(AppState* appState, MainWindow* mainWindow, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_appState(appState), m_mainWindow(mainWindow)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setFixedWidth(kPaletteWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);

    m_input = new QLineEdit(this);
    QFont inputFont = m_input->font();
    inputFont.setPointSize(inputFont.pointSize() + kInputFontStep);
    m_input->setFont(inputFont);
    m_input->setPlaceholderText(
        tr("Find an event or run a command — today, goto, view, new, resync…"));
    layout->addWidget(m_input);

    m_results = new QListWidget(this);
    m_results->setFrameShape(QFrame::NoFrame);
    m_results->setUniformItemSizes(true);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    m_results->setMinimumHeight(kListMinHeight);
    layout->addWidget(m_results);

    // The filter sees the input's keys first, so the arrow keys can move the list while the focus
    // stays in the line.
    m_input->installEventFilter(this);
    connect(m_input, &QLineEdit::textChanged, this, &CommandPalette::onTextChanged);
    connect(m_input, &QLineEdit::returnPressed, this, &CommandPalette::executeCurrent);
    connect(m_results, &QListWidget::itemActivated, this, &CommandPalette::executeCurrent);

    // The table has to be filled before the first listing, which would otherwise come out empty.
    buildCommands();
    onTextChanged(QString());
}

void CommandPalette::buildCommands()
{
    AppState* state = m_appState;
    // Both helpers return a callback that holds its own copy of the key or day count, since it
    // runs after buildCommands has returned.
    const auto mode = [state](const QString& key) {
        return [state, key](const QString&) {
            state->setViewMode(key);
            return true;
        };
    };
    const auto horizon = [state](int days) {
        return [state, days](const QString&) {
            state->setWeekHorizon(days);
            state->setViewMode(QStringLiteral("days"));
            return true;
        };
    };
    // The table's order is the order of the rows. Each id is one lower-case word, because the
    // typed text is cut at its first space and lowered before it is compared.
    m_commands = {
        { QStringLiteral("today"), tr("today"), tr("Snap the calendar to today"),
            [state](const QString&) {
                state->setCurrentDate(Clock::today());
                return true;
            } },
        { QStringLiteral("goto"), tr("goto YYYY-MM-DD"), tr("Jump to a specific date in Day view"),
            [state](const QString& argument) {
                // 2025-02-30 gives an invalid date; false then keeps the palette open with the
                // text in place.
                const QDate date = QDate::fromString(argument.trimmed(), Qt::ISODate);
                if (!date.isValid())
                    return false;
                state->setViewModeAndDate(QStringLiteral("day"), date);
                return true;
            } },
        { QStringLiteral("view"), tr("view <mode|name>"),
            tr("Switch view mode (day/week/grid/month/year) or active calendar group"),
            [state](const QString& argument) {
                const QString wanted = argument.trimmed().toLower();
                if (wanted.isEmpty())
                    return false;
                // A mode name wins over a group of the same name. Otherwise the first group, in
                // the order of getAll, whose name contains the text becomes active: "view wor" can
                // find a group called Homework.
                if (kModes.contains(wanted)) {
                    state->setViewMode(wanted);
                    return true;
                }
                for (const ViewDef& view : state->views()->getAll()) {
                    if (view.name.toLower().contains(wanted)) {
                        state->setActiveViewId(view.id);
                        return true;
                    }
                }
                return false;
            } },
        { QStringLiteral("new"), tr("new <event description>"),
            tr("Quick-add an event using the NL parser"),
            [state](const QString& argument) {
                const QString text = argument.trimmed();
                return !text.isEmpty() && !QuickAdd::commit(state, text, QString()).isEmpty();
            } },
        { QStringLiteral("resync"), tr("resync"), tr("Pull + push every CalDAV calendar"),
            [this](const QString&) {
                runResync();
                return true;
            } },
        { QStringLiteral("notifytest"), tr("notifytest"),
            tr("Fire a test tray notification (verifies the pipeline)"),
            [this](const QString&) {
                if (m_mainWindow)
                    m_mainWindow->fireTestNotification();
                return true;
            } },
        { QStringLiteral("day"), QStringLiteral("day"), tr("Switch to Day view"),
            mode(QStringLiteral("day")) },
        { QStringLiteral("week"), QStringLiteral("week"),
            tr("Switch to Week view (locale-bracketed 7 days)"), mode(QStringLiteral("week")) },
        { QStringLiteral("days"), QStringLiteral("days"),
            tr("Switch to Days view (sliding window)"), mode(QStringLiteral("days")) },
        { QStringLiteral("grid"), QStringLiteral("grid"), tr("Switch to Grid view"),
            mode(QStringLiteral("grid")) },
        { QStringLiteral("month"), QStringLiteral("month"), tr("Switch to Month view"),
            mode(QStringLiteral("month")) },
        { QStringLiteral("year"), QStringLiteral("year"), tr("Switch to Year view"),
            mode(QStringLiteral("year")) },
        { QStringLiteral("3day"), QStringLiteral("3day"), tr("Days view, 3-day sliding window"),
            horizon(3) },
        { QStringLiteral("5day"), QStringLiteral("5day"), tr("Days view, 5-day sliding window"),
            horizon(5) },
        { QStringLiteral("10day"), QStringLiteral("10day"),
            tr("Days view, 10-day medium-term horizon"), horizon(10) },
        { QStringLiteral("14day"), QStringLiteral("14day"),
            tr("Days view, 14-day fortnight horizon"), horizon(14) },
    };
}

void CommandPalette::onTextChanged(const QString& text)
{
    m_results->clear();
    const QString trimmed = text.trimmed();
    const QString lower = trimmed.toLower();
    // Only the first word filters the commands, so "goto 2025-05-01" still lists goto. For "day"
    // the rows are today, day, days, 3day, 5day, 10day and 14day.
    const QString word = lower.section(u' ', 0, 0);
    for (const Command& command : std::as_const(m_commands)) {
        if (!lower.isEmpty() && !command.id.startsWith(word) && !command.id.contains(word))
            continue;
        auto* item = new QListWidgetItem(
            QStringLiteral("%1   —   %2").arg(command.usage, command.description), m_results);
        item->setData(Qt::UserRole, command.id);
    }
    if (trimmed.size() > 1) {
        const QString timeFormat = TimeFormat::eventTimeFormatString(m_appState);
        for (const Event& event : m_appState->events()->search(trimmed, kMaxEventRows)) {
            const QDateTime start = ViewPipeline::toLocal(event.start_time);
            auto* item = new QListWidgetItem(
                tr("Event: %1   —   %2 · %3")
                    .arg(event.title.isEmpty() ? tr("(Untitled)") : event.title,
                        start.toString(QStringLiteral("ddd MMM d")),
                        event.is_all_day ? tr("all-day") : start.toString(timeFormat)),
                m_results);
            item->setData(Qt::UserRole, event.id);
            item->setData(kEventRole, true);
        }
    }
    // A row is highlighted right away, so Enter has a target without any arrow key. Events are
    // appended last, so a matching command gets the highlight before them.
    if (m_results->count() > 0)
        m_results->setCurrentRow(0);
}

void CommandPalette::executeCurrent()
{
    QListWidgetItem* current = m_results->currentItem();
    if (current && current->data(kEventRole).toBool()) {
        // The row holds only the id, so the event is read again. If it is gone by now, the palette
        // just closes.
        if (const std::optional<Event> event
            = m_appState->events()->getById(current->data(Qt::UserRole).toString())) {
            m_appState->setViewModeAndDate(
                QStringLiteral("day"), ViewPipeline::toLocal(event->start_time).date());
            m_appState->setSelectedEventId(event->id);
        }
        hide();
        return;
    }
    const QString text = m_input->text().trimmed();
    // Without this, Enter on a freshly opened palette would run the first row, today.
    if (text.isEmpty())
        return;
    // With no space the index is -1, and left(-1) returns the whole text, so a bare "today" is the
    // word and the argument is empty.
    const qsizetype space = text.indexOf(u' ');
    const QString word = text.left(space).toLower();
    const QString argument = space < 0 ? QString() : text.mid(space + 1);
    // The exact word beats a highlighted command: typing "day" highlights the today row, yet Enter
    // runs day.
    for (const Command& command : std::as_const(m_commands)) {
        if (command.id == word) {
            runCommand(command, argument);
            return;
        }
    }
    if (!current)
        return;
    // A partial word falls back on the highlighted row and still passes its argument: "go
    // 2025-05-01" runs goto with that date.
    const QString rowId = current->data(Qt::UserRole).toString();
    for (const Command& command : std::as_const(m_commands)) {
        if (command.id == rowId) {
            runCommand(command, argument);
            return;
        }
    }
}

void CommandPalette::runCommand(const Command& command, const QString& argument)
{
    if (command.run(argument))
        hide();
}

void CommandPalette::runResync()
{
    if (m_mainWindow)
        m_mainWindow->runSyncNow();
}

void CommandPalette::showOverlayed()
{
    // clear() signals no change when the line is already empty, so the list is rebuilt by hand;
    // that also puts the highlight back on the first row.
    m_input->clear();
    onTextChanged(QString());
    if (m_mainWindow) {
        const QRect window = m_mainWindow->geometry();
        // Half the fixed width is taken off the window's middle: a window at x 100, 1000 wide, has
        // its centre at 599, so the palette starts at 359.
        move(window.center().x() - kPaletteWidth / 2, window.top() + kTopOffset);
    }
    show();
    raise();
    activateWindow();
    m_input->setFocus();
}

bool CommandPalette::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // The list gets a copy of the key press and the original is swallowed, so the line
            // edit does not react to it as well.
            QKeyEvent forwarded(QEvent::KeyPress, key->key(), key->modifiers());
            QCoreApplication::sendEvent(m_results, &forwarded);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void CommandPalette::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QFrame::keyPressEvent(event);
}
