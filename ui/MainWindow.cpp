#include "ui/MainWindow.h"

#include "app/AppState.h"
#include "app/ImportFile.h"
#include "app/NotificationService.h"
#include "app/Platform.h"
#include "app/QuickAdd.h"
#include "app/SampleData.h"
#include "app/SyncOrchestrator.h"
#include "app/TimeFormat.h"
#include "ical/ICalParser.h"
#include "model/Account.h"
#include "model/Clock.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/TaskRepository.h"
#include "theme/Theme.h"
#include "ui/EventDetailsPopover.h"
#include "ui/EventFormDialog.h"
#include "ui/ImportEventsDialog.h"
#include "ui/QuickAddDialog.h"
#include "ui/TaskDetailsPopover.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kCloseToTrayKey = QStringLiteral("ui/closeToTray");
const QString kCloseToTrayBalloonKey = QStringLiteral("ui/closeToTrayBalloonShown");
constexpr int kBalloonMs = 6000;
constexpr int kDefaultWidth = 1000;
constexpr int kDefaultHeight = 700;
constexpr int kMargin = 24;

// The calendars an import may write to, with their labels, in label order.
QList<std::pair<Calendar, QString>> writableCalendars(AppState* state)
{
    QHash<QString, QString> accountNames;
    for (const Account& account : state->accounts()->getAll())
        accountNames.insert(account.id, account.name);
    QList<std::pair<Calendar, QString>> result;
    for (const Calendar& calendar : state->calendars()->getAll()) {
        if (calendar.is_read_only)
            continue;
        const QString account = accountNames.value(calendar.account_id);
        result.append({ calendar,
            account.isEmpty() ? calendar.name
                              : QStringLiteral("%1 / %2").arg(account, calendar.name) });
    }
    std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.second, b.second) < 0;
    });
    return result;
}

} // namespace

MainWindow::MainWindow(AppState* state, QWidget* parent) : MainWindowBase(parent), m_state(state)
{
    setWindowTitle(tr("Orvessa Calendar"));
    resize(kDefaultWidth, kDefaultHeight);
    m_state->setDialogs(&m_dialogs);

    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_dateLabel = new QLabel(centre);
    QFont dateFont = m_dateLabel->font();
    dateFont.setPointSize(Theme::FontSizeXxl);
    dateFont.setBold(true);
    m_dateLabel->setFont(dateFont);
    m_selectionLabel = new QLabel(centre);
    m_selectionLabel->setTextFormat(Qt::PlainText);
    m_selectionLabel->setWordWrap(true);
    layout->addWidget(m_dateLabel);
    layout->addWidget(m_selectionLabel);
    layout->addStretch();
    setCentralWidget(centre);
    statusBar();

    buildMenus();
    connect(m_state, &AppState::currentDateChanged, this, &MainWindow::refreshDate);
    connect(m_state, &AppState::selectedEventChanged, this, &MainWindow::refreshSelection);
    m_sync = new SyncOrchestrator(m_state, nullptr, this);
    connect(m_sync, &SyncOrchestrator::statusMessage, this, &MainWindow::showStatus);
    // The hub asks while rows wait for a push: an automatic pass.
    connect(m_state, &AppState::syncNowRequested, m_sync,
        [this] { m_sync->runSyncNow(SyncOrchestrator::Trigger::Automatic); });
    m_sync->start();
    refreshDate();
    refreshSelection();
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* syncNow = file->addAction(tr("&Sync Now"), this, &MainWindow::runSyncNow);
    syncNow->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    QAction* forceSync
        = file->addAction(tr("Force F&ull Sync…"), this, &MainWindow::runForceFullSync);
    forceSync->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+R")));
    forceSync->setStatusTip(tr("Re-pull every event from every account, ignoring sync tokens"));
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &MainWindow::quitApplication);
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);

    if (Platform::isDevInstance()) {
        QMenu* developer = menuBar()->addMenu(tr("&Developer"));
        developer->addAction(tr("Load Sample &Data"), this, &MainWindow::loadSampleData);
        developer->addAction(tr("&Clear Sample Data"), this, &MainWindow::clearSampleData);
        developer->addSeparator();
        developer->addAction(
            tr("Send Test &Notification"), this, &MainWindow::fireTestNotification);
    }
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("Send Test &Notification"), this, &MainWindow::fireTestNotification);
}

void MainWindow::setTrayIcon(QSystemTrayIcon* icon)
{
    m_trayIcon = icon;
}

void MainWindow::setNotificationService(NotificationService* service)
{
    m_notifications = service;
}

void MainWindow::showStatus(const QString& text, int milliseconds)
{
    statusBar()->showMessage(text, milliseconds);
}

bool MainWindow::hasCalendars() const
{
    return !m_state->calendars()->getAll().isEmpty();
}

void MainWindow::refreshDate()
{
    m_dateLabel->setText(QLocale().toString(m_state->currentDate(), QLocale::LongFormat));
}

void MainWindow::refreshSelection()
{
    const QString id = m_state->selectedEventId();
    const std::optional<Event> event = id.isEmpty() ? std::nullopt : m_state->events()->getById(id);
    if (!event) {
        m_selectionLabel->clear();
        return;
    }
    const QString title = event->title.isEmpty() ? tr("Untitled") : event->title;
    const QString when = event->is_all_day
        ? tr("all day")
        : TimeFormat::formatTime(m_state, event->start_time.toLocalTime());
    m_selectionLabel->setText(tr("Selected: %1, %2").arg(title, when));
}

void MainWindow::focusWindow()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void MainWindow::showToday()
{
    focusWindow();
    m_state->setCurrentDate(Clock::today());
}

void MainWindow::openNewEventDialog()
{
    // Adding calendar sources comes with the sources dialog; until then say so.
    if (!hasCalendars()) {
        showStatus(tr("No calendars yet: adding calendar sources is not available in this "
                      "version."),
            5000);
        return;
    }
    EventFormDialog dialog(m_state, this);
    dialog.exec();
}

void MainWindow::quickAddFromCommand(const QString& text)
{
    focusWindow();
    if (text.trimmed().isEmpty())
        return;
    if (!hasCalendars()) {
        showStatus(tr("Quick-add ignored: no calendars configured."), 5000);
        return;
    }
    QuickAdd::Refusal refusal = QuickAdd::Refusal::None;
    const QString id = QuickAdd::commit(m_state, text, QString(), &refusal);
    if (!id.isEmpty()) {
        showStatus(tr("Added: %1").arg(text), 4000);
        return;
    }
    // Only a text that could not be read is a parse failure; otherwise say what stood in the way.
    const bool unreadable
        = refusal == QuickAdd::Refusal::EmptyText || refusal == QuickAdd::Refusal::InvalidDate;
    showStatus(unreadable ? tr("Quick-add couldn't parse: \"%1\"").arg(text)
                          : QuickAdd::refusalMessage(refusal),
        5000);
}

void MainWindow::importIcsFromCommand(const QString& path)
{
    focusWindow();
    const ImportFile::Content file = ImportFile::read(path);
    if (!file.ok()) {
        QMessageBox::warning(this, file.errorTitle, file.errorText, QMessageBox::Ok);
        return;
    }
    const QList<Event> parsed = ICalParser::parse(ICalParser::decodeBytes(file.bytes));
    const QString fileName = QFileInfo(path).fileName();
    if (parsed.isEmpty()) {
        QMessageBox::information(
            this, tr("Nothing to import"), tr("No events found in \"%1\".").arg(fileName));
        return;
    }
    const QList<std::pair<Calendar, QString>> calendars = writableCalendars(m_state);
    if (calendars.isEmpty()) {
        QMessageBox::information(this, tr("No calendars configured"),
            tr("Add a writable calendar first; then re-import \"%1\".").arg(fileName));
        return;
    }
    QString preselected = calendars.first().first.id;
    for (const auto& [calendar, label] : calendars) {
        if (calendar.is_default) {
            preselected = calendar.id;
            break;
        }
    }

    ImportEventsDialog chooser(calendars, preselected, int(parsed.size()), fileName, this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QString calendarId = chooser.chosenCalendarId();
    if (calendarId.isEmpty())
        return;
    QString target;
    for (const auto& [calendar, label] : calendars) {
        if (calendar.id == calendarId)
            target = label;
    }

    int imported = 0;
    int updated = 0;
    EventRepository* events = m_state->events();
    for (Event event : parsed) {
        event.calendar_id = calendarId;
        event.sync_status = QStringLiteral("pending");
        // Instances of one series share the UID: each keeps its own row.
        const std::optional<Event> stored
            = events->getByUidAndRecurrenceId(event.uid, calendarId, event.recurrence_id);
        if (stored) {
            event.id = stored->id;
            event.provider_event_id = stored->provider_event_id;
            event.etag = stored->etag;
            event.href = stored->href;
            event.created = stored->created;
            event.deleted_at.reset();
            // The file carries no alarms or guests here: keep those already stored.
            if (const std::optional<Event> full = events->getById(stored->id)) {
                event.reminders = full->reminders;
                event.attendees = full->attendees;
            }
            if (events->update(event))
                ++updated;
        } else {
            event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            event.provider_event_id.clear();
            event.etag.clear();
            event.href.clear();
            event.deleted_at.reset();
            if (events->insert(event))
                ++imported;
        }
    }

    QString summary;
    if (imported >= 1 && updated >= 1)
        summary = tr("Imported %1 and updated %2 in %3.").arg(imported).arg(updated).arg(target);
    else if (updated >= 1)
        summary = updated == 1
            ? tr("Updated 1 existing event in %1.").arg(target)
            : tr("Updated %n existing events in %1.", nullptr, updated).arg(target);
    else
        summary = imported == 1 ? tr("Imported 1 event into %1.").arg(target)
                                : tr("Imported %n events into %1.", nullptr, imported).arg(target);
    showStatus(summary, 5000);
}

void MainWindow::runSyncNow()
{
    m_sync->runSyncNow(SyncOrchestrator::Trigger::User);
}

void MainWindow::runForceFullSync()
{
    const auto answer = QMessageBox::question(this, tr("Force full sync?"),
        tr("Re-fetch every event and task from every account, ignoring saved sync tokens. Useful "
           "when items look stale or out of date.\n\nAny unsynced local edits will be discarded "
           "in favour of the server's copy. Pending deletions are preserved.\n\nHeavy accounts "
           "may take a minute or two and use more bandwidth than usual."),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        m_sync->runForceFullSync();
}

void MainWindow::focusEvent(const QString& eventId, QDate date)
{
    if (date.isValid())
        m_state->setCurrentDate(date);
    if (!eventId.isEmpty())
        m_state->setSelectedEventId(eventId);
    focusWindow();
}

void MainWindow::focusTask(const QString& uid)
{
    if (uid.isEmpty())
        return;
    focusWindow();
    const std::optional<Task> task
        = m_state->tasks() ? m_state->tasks()->findByUid(uid) : std::nullopt;
    if (!task)
        return;
    EventDetailsPopover::dismissActive();
    (new TaskDetailsPopover(m_state, *task, this))->showCentered();
}

void MainWindow::showQuickAddDialog()
{
    // One window for the life of the process, hidden between uses.
    auto* dialog = findChild<QuickAddDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new QuickAddDialog(m_state, this);
        connect(dialog, &QuickAddDialog::openMainWindow, this, &MainWindow::focusWindow);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void MainWindow::quitApplication()
{
    m_quitting = true;
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void MainWindow::fireTestNotification()
{
    if (m_notifications)
        m_notifications->fireTestNotification();
    showStatus(tr("Test notification fired"), 3000);
}

void MainWindow::loadSampleData()
{
    const int count = SampleData::load(m_state);
    showStatus(tr("Loaded %n sample row(s).", nullptr, count), 4000);
}

void MainWindow::clearSampleData()
{
    const auto answer = QMessageBox::question(this, tr("Clear sample data?"),
        tr("Remove the sample calendars, events, and tasks? Your real data is untouched."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    const int count = SampleData::clear(m_state);
    showStatus(tr("Removed %n sample row(s).", nullptr, count), 4000);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    PreferencesRepository* preferences = m_state->preferences();
    const bool closeToTray = preferences->getBool(kCloseToTrayKey, true);
    const bool trayShown = m_trayIcon && m_trayIcon->isVisible();
    if (m_quitting || !closeToTray || !trayShown) {
        MainWindowBase::closeEvent(event);
        // The program runs on with only a tray icon, so closing this window is what ends it.
        if (event->isAccepted())
            QCoreApplication::quit();
        return;
    }
    event->ignore();
    hide();
    if (!preferences->getBool(kCloseToTrayBalloonKey, false)) {
        preferences->setBool(kCloseToTrayBalloonKey, true);
        m_trayIcon->showMessage(tr("Orvessa Calendar"),
            tr("Calendar is still running in the system tray. Use File → Quit to exit, or turn "
               "off Preferences → Startup → Close to tray."),
            QSystemTrayIcon::Information, kBalloonMs);
    }
}
