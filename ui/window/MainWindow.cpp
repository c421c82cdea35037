/*
 * Builds the application's main window and ties its menus, shortcuts, panes and dialogs to the
 * shared AppState. Commands mostly change that state or open a dialog on it, and signals from the
 * state, its repositories and the account client come back to refresh the actions and the centre.
 * The menus are built first because their toggle actions hold the visibility the panes then
 * follow; the side panes themselves are made after the first frame. Layout and toggles are kept in
 * the preferences under the keys below. Closing either hides the window to the tray or ends the
 * program.
 */
#include "ui/window/MainWindow.h"

#include "app/AppState.h"
#include "app/Application.h"
#include "app/FirstFrameQueue.h"
#include "app/NotificationService.h"
#include "app/Platform.h"
#include "app/QuickAdd.h"
#include "app/SampleData.h"
#include "app/SyncOrchestrator.h"
#include "model/Account.h"
#include "model/Clock.h"
#include "model/RruleExpander.h"
#include "model/ShownText.h"
#include "model/UndoStack.h"
#include "model/ViewDef.h"
#include "platform/OrvoFeedback.h"
#include "platform/OrvoUpdate.h"
#include "platform/orvoaccount/AccountScreen.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "services/invitations/Service.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/TaskRepository.h"
#include "storage/ViewRepository.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"
#include "ui/editors/EventFormDialog.h"
#include "ui/editors/FilterFormDialog.h"
#include "ui/editors/InvitationsDialog.h"
#include "ui/editors/ManageTemplatesDialog.h"
#include "ui/editors/ManageViewsDialog.h"
#include "ui/editors/QuickAddDialog.h"
#include "ui/editors/TaskFormDialog.h"
#include "ui/editors/ViewFormDialog.h"
#include "ui/panes/AgendaListWidget.h"
#include "ui/panes/DetachedAgendaWindow.h"
#include "ui/panes/DetachedRemindersWindow.h"
#include "ui/panes/DetachedTasksWindow.h"
#include "ui/panes/DetachedWindows.h"
#include "ui/panes/EventDetailsPopover.h"
#include "ui/panes/RemindersPane.h"
#include "ui/panes/Sidebar.h"
#include "ui/panes/TaskDetailsPopover.h"
#include "ui/panes/TasksPane.h"
#include "ui/sources/ManageSourcesDialog.h"
#include "ui/sources/MergeCalendarsDialog.h"
#include "ui/sources/SettingsDialog.h"
#include "ui/sources/WeatherSettingsDialog.h"
#include "ui/window/CommandPalette.h"
#include "ui/window/ConflictResolutionDialog.h"
#include "ui/window/IcsImportDialog.h"
#include "ui/window/KeyboardHelpDialog.h"
#include "ui/window/PdfExportDialog.h"
#include "ui/window/SearchDialog.h"
#include "ui/window/StatusPills.h"
#include "ui/window/WelcomeDialog.h"
#include "views/ViewArea.h"
#include "views/ViewPipeline.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Names under which the window's choices are stored: with a changed name, a value the user already
// has is no longer found and the default applies.
const QString kGeometryKey = QStringLiteral("ui/window/geometry");
const QString kStateKey = QStringLiteral("ui/window/state");
const QString kSplitterKey = QStringLiteral("ui/window/splitter");
const QString kSidebarVisibleKey = QStringLiteral("ui/sidebarVisible");
const QString kTasksVisibleKey = QStringLiteral("ui/tasksPaneVisible");
const QString kRemindersVisibleKey = QStringLiteral("ui/remindersPaneVisible");
const QString kCloseToTrayKey = QStringLiteral("ui/closeToTray");
constexpr bool kCloseToTrayDefault = true;
const QString kCloseToTrayBalloonKey = QStringLiteral("ui/closeToTrayBalloonShown");
const QString kFirstLaunchKey = QStringLiteral("ui/firstLaunchSeen");

constexpr int kDefaultWidth = 1440;
constexpr int kDefaultHeight = 900;
// Room left under the window for the desktop's panels.
constexpr int kScreenHeightReserve = 60;
constexpr int kSidebarWidth = 360;
constexpr int kPanesWidth = 320;
// The narrowest the tasks pane gets, which the column of panes keeps.
constexpr int kPanesMinimumWidth = 280;
// The centre's width in a window of the default size.
constexpr int kCentreWidth = kDefaultWidth - kSidebarWidth - kPanesWidth;
constexpr int kBalloonMs = 6000;
constexpr int kViewShortcuts = 9;

constexpr int kEmptyMargin = 48;
// Narrow enough that the page fits the centre's least width.
constexpr int kEmptySideMargin = 40;
constexpr int kEmptyIconSize = 80;
constexpr int kEmptyTextWidth = 560;
constexpr int kEmptyButtonWidth = 200;
constexpr int kEmptyButtonHeight = 36;
constexpr int kButtonGlyphSize = 16;
constexpr char16_t kAccountGlyph = 0xE853;
constexpr char16_t kPlusGlyph = 0xE145;
constexpr char16_t kFeedbackGlyph = 0xE89E;
constexpr int kAccountScreenWidth = 640;
constexpr int kAccountScreenHeight = 560;

// A missing key and an empty value both give an empty array, which restoreLayout takes as nothing
// to restore.
QByteArray decoded(PreferencesRepository* preferences, const QString& key)
{
    const QString text = preferences->get(key).value_or(QString());
    return text.isEmpty() ? QByteArray() : QByteArray::fromBase64(text.toLatin1());
}

// The counterpart of decoded: preferences hold text, so the binary layout states are written as
// base64.
void store(PreferencesRepository* preferences, const QString& key, const QByteArray& bytes)
{
    preferences->set(key, QString::fromLatin1(bytes.toBase64()));
}

// The platform's bindings of a standard key, and `listed` (the key the
// keyboard help names) where the running desktop does not bind it: a plain
// desktop binds nothing to Preferences, and offscreen nothing to Quit.
QList<QKeySequence> standardAnd(QKeySequence::StandardKey key, const QKeySequence& listed)
{
    QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    // Appended last, so a binding the platform does have stays first, and the first is the one a
    // menu shows.
    if (!bindings.contains(listed))
        bindings.append(listed);
    return bindings;
}

// The account window, once built, kept for the life of the process.
QPointer<OrvoAccount::AccountScreen>& accountScreen()
{
    // Created without a parent in showOrvessaAccountScreen, so it does not go with the main
    // window. The pointer turns null if the screen is deleted, and the next use builds a new one.
    static QPointer<OrvoAccount::AccountScreen> screen;
    return screen;
}

// Each detached pane window, once open, until it closes.
template<typename Window> QPointer<Window>& detachedWindow()
{
    // Each window type gets a static pointer of its own from the template. It clears itself when
    // the window is destroyed, so a closed window that was deleted is not mistaken for an open
    // one.
    static QPointer<Window> window;
    return window;
}

// What the update library reports goes to the window's status bar.
OrvoUpdate::StatusHandler statusHandlerFor(QStatusBar* bar)
{
    // The callbacks may be called after the bar is gone; the guarded pointer is then null and the
    // report is dropped.
    QPointer<QStatusBar> guarded(bar);
    // The three callbacks are matched by position: a message that stays, clearing it, and a
    // message with a time limit. A timeout of 0 keeps the first one up until it is cleared or
    // replaced.
    return { [guarded](const QString& text) {
                if (guarded)
                    guarded->showMessage(text, 0);
            },
        [guarded] {
            if (guarded)
                guarded->clearMessage();
        },
        [guarded](const QString& text, int milliseconds) {
            if (guarded)
                guarded->showMessage(text, milliseconds);
        } };
}

} // namespace

MainWindow::MainWindow(AppState* state, QWidget* parent) : MainWindowBase(parent), m_state(state)
{
    setWindowTitle(tr("Orvessa Calendar"));
    resize(kDefaultWidth, kDefaultHeight);
    // Lets code that has only the state open this window's cards, as focusEvent does through
    // dialogs(). The destructor takes the pointer back, since m_dialogs goes with the window.
    m_state->setDialogs(&m_dialogs);

    // The order matters: buildCentralPanes connects and checks actions the menus create,
    // restoreLayout needs the main splitter, and the screen bound comes after it because a stored
    // geometry may stem from a larger screen.
    buildMenuBar();
    buildCentralPanes();
    restoreLayout();
    boundToScreen();

    connect(m_state->calendars(), &CalendarRepository::calendarsChanged, this,
        &MainWindow::refreshCenterPane);
    refreshCenterPane();

    // The account client may be absent. The window then works without it, and the call after this
    // block still puts the menu entries in their signed-out form.
    if (OrvoAccount::Client* account = m_state->orvoAccount()) {
        OrvoAccount::AuthClient* auth = account->auth();
        connect(
            auth, &OrvoAccount::AuthClient::stateChanged, this, &MainWindow::updateOrvessaAuthUI);
        connect(auth, &OrvoAccount::AuthClient::loginSucceeded, this, [this] {
            showStatus(tr("Signed in to Orvessa"), 3000);
            updateOrvessaAuthUI();
        });
        connect(auth, &OrvoAccount::AuthClient::logoutCompleted, this, [this] {
            showStatus(tr("Signed out of Orvessa"), 3000);
            updateOrvessaAuthUI();
        });
        // Asked for after the connections above, so that a change of state it brings reaches them.
        if (account->isAuthenticated())
            auth->refreshToken({});
        // Signed in as another user than this device synced with: the
        // account window asks what to do, and nothing is sent meanwhile.
        connect(m_state, &AppState::cloudUserChanged, this, [this] {
            if (QPointer<OrvoAccount::AccountScreen>& screen = accountScreen())
                screen->setSyncedUser(m_state->cloudSyncedUser());
            if (m_state->cloudUserMismatch())
                showOrvessaAccountScreen();
        });
        // The mismatch may have been found before the connection above existed, in which case no
        // signal is coming. The zero timer puts the screen off until the event loop runs and
        // construction is over.
        if (m_state->cloudUserMismatch())
            QTimer::singleShot(0, this, &MainWindow::showOrvessaAccountScreen);
        // Out of the reconciler's signal: the dialog runs a loop of its own.
        connect(m_state, &AppState::calendarMatchesFound, this,
            &MainWindow::askAboutMatchingCalendars, Qt::QueuedConnection);
    }
    updateOrvessaAuthUI();

    m_sync = new SyncOrchestrator(m_state, nullptr, this);
    // Connected before start, so messages sent while starting are shown as well.
    connect(m_sync, &SyncOrchestrator::statusMessage, this, &MainWindow::showStatus);
    // The hub asks while rows wait for a push: an automatic pass.
    connect(m_state, &AppState::syncNowRequested, m_sync,
        [this] { m_sync->runSyncNow(SyncOrchestrator::Trigger::Automatic); });
    m_sync->start();

    // After the application has shown or hidden the window.
    QTimer::singleShot(0, this, &MainWindow::runFirstLaunch);
    installShortcuts();
    if (UndoStack* undo = m_state->undoStack()) {
        connect(undo, &UndoStack::undone, this,
            [this](const QString& summary) { showStatus(tr("Undid: %1").arg(summary), 4000); });
        // What the step changed has changed again since: nothing was written.
        connect(undo, &UndoStack::undoFailed, this, [this](const QString& summary) {
            showStatus(tr("Can no longer undo: %1").arg(summary), 6000);
        });
    }
    buildStatusBar();
}

MainWindow::~MainWindow()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // Another provider may have been set since; that one is left in place.
    if (m_state->dialogs() == &m_dialogs)
        m_state->setDialogs(nullptr);
}

void MainWindow::buildMenuBar()
{
    buildFileMenu();
    buildEditMenu();
    buildViewMenu();
    buildWindowMenu();
    buildToolsMenu();
    // The order of these calls is the order of the menus in the bar, so the developer menu,
    // present only in a development instance, sits just before Help.
    if (Platform::isDevInstance()) {
        QMenu* developer = menuBar()->addMenu(tr("&Developer"));
        developer->addAction(tr("Load Sample &Data"), this, &MainWindow::loadSampleData);
        developer->addAction(tr("&Clear Sample Data"), this, &MainWindow::clearSampleData);
        developer->addSeparator();
        developer->addAction(
            tr("Send Test &Notification"), this, &MainWindow::fireTestNotification);
    }
    buildHelpMenu();
}

void MainWindow::buildFileMenu()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    m_newEventAction = file->addAction(tr("&New Event…"), this, &MainWindow::openNewEventDialog);
    m_newEventAction->setShortcut(QKeySequence::New);
    QAction* newTask = file->addAction(tr("New &Task…"), this, &MainWindow::openNewTaskDialog);
    newTask->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    QAction* quickAdd = file->addAction(tr("Quick &Add…"), this, &MainWindow::showQuickAddDialog);
    quickAdd->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    quickAdd->setStatusTip(tr("Type an event in plain English (\"lunch Thursday 1pm\")"));
    file->addSeparator();
    file->addAction(tr("Calendar A&ccounts…"), this, &MainWindow::openManageSourcesDialog);
    file->addSeparator();
    QAction* syncNow = file->addAction(tr("&Sync Now"), this, &MainWindow::runSyncNow);
    // The key text is translatable, so a translation can choose another key; it is read in native
    // notation.
    syncNow->setShortcut(QKeySequence(tr("Ctrl+R"), QKeySequence::NativeText));
    QAction* forceSync
        = file->addAction(tr("Force F&ull Sync…"), this, &MainWindow::runForceFullSync);
    forceSync->setShortcut(QKeySequence(tr("Ctrl+Shift+R"), QKeySequence::NativeText));
    forceSync->setStatusTip(tr("Re-pull every event from every account, ignoring sync tokens"));
    m_invitationsAction = file->addAction(tr("In&vitations…"), this, [this] {
        InvitationsDialog dialog(m_state, this);
        dialog.exec();
    });
    // Counting reads the invitations, which no first frame shows: after it.
    FirstFrameQueue::add(this, [this] { refreshInvitationsAction(); });
    // Current each time the menu opens, whether or not the service said so.
    connect(file, &QMenu::aboutToShow, this, &MainWindow::refreshInvitationsAction);
    // Without the service there is no signal to follow, and refreshInvitationsAction counts zero.
    if (Invitations::Service* invitations = m_state->invitations()) {
        connect(invitations, &Invitations::Service::invitationsChanged, this,
            &MainWindow::refreshInvitationsAction);
    }
    file->addAction(tr("&Import ICS File…"), this, &MainWindow::importFromFileChooser);
    file->addAction(tr("&Export Agenda PDF…"), this, [this] {
        PdfExportDialog dialog(m_state, this);
        dialog.exec();
    });
    file->addSeparator();
    m_accountAction
        = file->addAction(tr("O&rvessa Account…"), this, &MainWindow::showOrvessaAccountScreen);
    m_accountAction->setStatusTip(tr("Sign in or sign up"));
    m_signOutAction = file->addAction(tr("Sign &Out"), this, &MainWindow::signOut);
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &MainWindow::quitApplication);
    quit->setShortcuts(standardAnd(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    // On macOS the role moves the entry into the application menu; the same holds for Preferences
    // and About.
    quit->setMenuRole(QAction::QuitRole);
}

void MainWindow::buildEditMenu()
{
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QAction* preferences
        = edit->addAction(tr("&Preferences…"), this, &MainWindow::openPreferencesDialog);
    preferences->setShortcuts(
        standardAnd(QKeySequence::Preferences, QKeySequence(Qt::CTRL | Qt::Key_Comma)));
    preferences->setMenuRole(QAction::PreferencesRole);
    edit->addSeparator();
    QAction* find = edit->addAction(tr("&Find Events…"), this, &MainWindow::openSearchDialog);
    // Two more keys for the same search; the menu shows only the first.
    find->setShortcuts({ QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::Key_F3),
        QKeySequence(Qt::Key_Slash) });
}

void MainWindow::buildViewMenu()
{
    QMenu* view = menuBar()->addMenu(tr("&View"));
    // Makes a checkable entry but gives it neither a state nor an effect. Those come later: the
    // sidebar and pane toggles get theirs in applyPaneVisibility and buildSidePanes, the empty
    // days toggle in buildCentralPanes, and the density toggle just below.
    const auto toggle = [view](const QString& text, const QKeySequence& keys) {
        QAction* action = view->addAction(text);
        action->setCheckable(true);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    m_toggleSidebarAction
        = toggle(tr("Toggle &Sidebar"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m_showEmptyDaysAction
        = toggle(tr("Show &Empty Days in Agenda"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    m_compactDensityAction
        = toggle(tr("&Compact Density"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    // Listens to triggered, which a setChecked call does not send, so only the user's choice is
    // stored. The density is kept per view mode and goes to the mode now shown.
    connect(m_compactDensityAction, &QAction::triggered, this, [this](bool on) {
        m_state->setDensityFor(
            m_state->viewMode(), on ? QStringLiteral("compact") : QStringLiteral("comfortable"));
    });
    refreshDensityAction();
    // The entry reflects the current mode only, so it is read again when the mode changes, and a
    // density change counts only if it concerns that mode.
    connect(m_state, &AppState::viewModeChanged, this, &MainWindow::refreshDensityAction);
    connect(m_state, &AppState::densityChanged, this, [this](const QString& mode) {
        if (mode == m_state->viewMode())
            refreshDensityAction();
    });
    m_toggleTasksPaneAction
        = toggle(tr("Toggle &Tasks Pane"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    m_toggleRemindersPaneAction
        = toggle(tr("Toggle &Reminders Pane"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J));
}

void MainWindow::buildWindowMenu()
{
    QMenu* window = menuBar()->addMenu(tr("&Window"));
    window->addAction(tr("Detached &Agenda Window"), this,
        [this] { DetachedWindows::raiseOrOpen(detachedWindow<DetachedAgendaWindow>(), m_state); });
    window->addAction(tr("Detached &Tasks Window"), this,
        [this] { DetachedWindows::raiseOrOpen(detachedWindow<DetachedTasksWindow>(), m_state); });
    window->addAction(tr("Detached &Reminders Window"), this, [this] {
        DetachedWindows::raiseOrOpen(detachedWindow<DetachedRemindersWindow>(), m_state);
    });
}

void MainWindow::buildToolsMenu()
{
    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    tools->addAction(tr("Add &Filter…"), this, &MainWindow::openAddFilterDialog);
    tools->addAction(tr("Add Calendar &Group…"), this, &MainWindow::openAddViewDialog);
    tools->addAction(tr("Manage Calendar Gr&oups…"), this, [this] {
        ManageViewsDialog dialog(m_state, this);
        dialog.exec();
    });
    tools->addAction(tr("Manage Te&mplates…"), this, [this] {
        ManageTemplatesDialog dialog(m_state, this);
        dialog.exec();
    });
    tools->addSeparator();
    tools->addAction(tr("&Weather…"), this, [this] {
        WeatherSettingsDialog dialog(m_state, this);
        dialog.exec();
    });
}

void MainWindow::buildHelpMenu()
{
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* keys = help->addAction(tr("&Keyboard Shortcuts"), this, &MainWindow::openKeyboardHelp);
    keys->setShortcuts(standardAnd(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)));
    QAction* testNotification
        = help->addAction(tr("Send Test &Notification"), this, &MainWindow::fireTestNotification);
    testNotification->setStatusTip(
        tr("Fire a sample reminder toast to verify your desktop notification setup."));
    help->addSeparator();
    // A status handler is made on each use rather than kept, as it holds just a guarded pointer to
    // the bar.
    help->addAction(tr("&What's New"), this, [this] {
        OrvoUpdate::showWhatsNewManual(Application::updateConfig(), tr("Orvessa Calendar"), this,
            statusHandlerFor(statusBar()));
    });
    QAction* feedback = help->addAction(tr("Send &Feedback…"), this,
        [this] { OrvoFeedback::openFeedback(Application::feedbackConfig(), this); });
    // The glyph is drawn in the text colour of the moment, so a change of palette needs a new
    // icon; the drawing therefore sits in a callback that can run again.
    PaletteFollower::attach(this, [feedback] {
        feedback->setIcon(
            Theme::iconFromGlyph(kFeedbackGlyph, kButtonGlyphSize, Theme::textPrimary()));
    });
    help->addAction(tr("Check for &Updates…"), this, [this] {
        OrvoUpdate::runManualCheck(Application::updateConfig(), tr("Orvessa Calendar"), this,
            statusHandlerFor(statusBar()));
    });
    help->addSeparator();
    QAction* about = help->addAction(tr("&About Orvessa Calendar"), this, &MainWindow::showAbout);
    about->setMenuRole(QAction::AboutRole);
}

void MainWindow::buildStatusBar()
{
    // The pills' three handlers go by position: manage the sources, add a filter, settle the sync
    // conflicts.
    m_pills = new StatusPills(m_state, statusBar(),
        { [this] { openManageSourcesDialog(); }, [this] { openAddFilterDialog(); },
            [this] {
                ConflictResolutionDialog dialog(m_state, this);
                dialog.exec();
            } },
        this);
}

void MainWindow::buildCentralPanes()
{
    m_mainSplitter = new QSplitter(Qt::Horizontal, this);
    // Keeps a column from being dragged down to nothing, so hiding one is left to the toggle
    // actions and their stored values.
    m_mainSplitter->setChildrenCollapsible(false);
    m_sidebar = new Sidebar(m_state, m_mainSplitter);
    m_sidebar->setObjectName(QStringLiteral("sidebar"));
    if (AgendaListWidget* agenda = m_sidebar->agenda()) {
        // The action takes the agenda's value before it is connected, so this first setting is not
        // sent back. Afterwards each follows the other; this does not go round in circles, because
        // a checked state set to the value it already has sends no signal.
        m_showEmptyDaysAction->setChecked(agenda->showsEmptyDays());
        connect(
            m_showEmptyDaysAction, &QAction::toggled, agenda, &AgendaListWidget::setShowEmptyDays);
        connect(agenda, &AgendaListWidget::showEmptyDaysChanged, m_showEmptyDaysAction,
            &QAction::setChecked);
    }

    // Holds the view area from the start. The page for a window without calendars is added by
    // refreshCenterPane when it is first needed.
    m_centerStack = new QStackedWidget(m_mainSplitter);
    m_viewArea = new ViewArea(m_state, m_centerStack);
    m_centerStack->addWidget(m_viewArea);

    // The tasks and reminders panes are built after the first frame, which
    // shows the view; their column keeps its width meanwhile.
    m_paneSplitter = new QSplitter(Qt::Vertical, m_mainSplitter);
    m_paneSplitter->setChildrenCollapsible(false);

    m_mainSplitter->addWidget(m_sidebar);
    m_mainSplitter->addWidget(m_centerStack);
    m_mainSplitter->addWidget(m_paneSplitter);
    // With stretch only in the middle, a wider window gives the added room to the centre, and the
    // side columns keep their widths.
    m_mainSplitter->setStretchFactor(0, 0);
    m_mainSplitter->setStretchFactor(1, 1);
    m_mainSplitter->setStretchFactor(2, 0);
    // The centre takes what the handles leave, so the side columns start at
    // their widths; in a window narrower than the default they give way
    // first, down to their minimums, so the centre keeps a week's room.
    const int handles = 2 * m_mainSplitter->handleWidth();
    int sidebar = kSidebarWidth;
    int panes = kPanesWidth;
    // An example with handles of 5 pixels and a sidebar minimum of 240: a window 1200 wide leaves
    // the centre 1200 - 360 - 320 - 10 = 510 of its 760, so it is short by 250. The sidebar gives
    // 120 and stops at 240; the panes could be asked for 130 more but give 40 and stop at 280. The
    // centre ends up with 670.
    const int shortBy = kCentreWidth - (width() - sidebar - panes - handles);
    if (shortBy > 0) {
        const int fromSidebar
            = std::clamp(shortBy, 0, std::max(0, sidebar - m_sidebar->minimumWidth()));
        sidebar -= fromSidebar;
        panes -= std::clamp(shortBy - fromSidebar, 0, kPanesWidth - kPanesMinimumWidth);
    }
    // The three sizes and the handles add up to the window's width, so the splitter has nothing to
    // redistribute. A stored splitter state replaces them in restoreLayout.
    m_mainSplitter->setSizes({ sidebar, width() - sidebar - panes - handles, panes });
    setCentralWidget(m_mainSplitter);
    // Needs the sidebar and the column of panes, but not the panes themselves.
    applyPaneVisibility();
    // Until this has run the two pane pointers must not be relied on; code that needs the
    // visibility asks the toggle actions.
    FirstFrameQueue::add(this, [this] { buildSidePanes(); });
}

void MainWindow::buildSidePanes()
{
    m_tasksPane = new TasksPane(m_state, m_paneSplitter);
    m_tasksPane->setObjectName(QStringLiteral("tasksPane"));
    m_remindersPane = new RemindersPane(m_state, m_paneSplitter);
    m_remindersPane->setObjectName(QStringLiteral("remindersPane"));
    m_paneSplitter->addWidget(m_tasksPane);
    m_paneSplitter->addWidget(m_remindersPane);
    m_paneSplitter->setStretchFactor(0, 1);
    m_paneSplitter->setStretchFactor(1, 1);
    // The toggles hold the stored choice, or the user's since.
    const auto follow = [this](QAction* action, QWidget* pane) {
        pane->setVisible(action->isChecked());
        connect(action, &QAction::toggled, this, [this, pane](bool checked) {
            pane->setVisible(checked);
            // The column has to follow, or it would stay as an empty strip once both panes are
            // hidden.
            updatePaneSplitter();
        });
    };
    follow(m_toggleTasksPaneAction, m_tasksPane);
    follow(m_toggleRemindersPaneAction, m_remindersPane);
    updatePaneSplitter();
}

QWidget* MainWindow::buildEmptyStatePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("emptyState"));
    auto* layout = new QVBoxLayout(page);
    // Centred by the stretches and the items' alignment: a centred layout
    // would size the wrapped text by its hint and clip it.
    layout->setContentsMargins(kEmptySideMargin, kEmptyMargin, kEmptySideMargin, kEmptyMargin);

    auto* icon = new QLabel(page);
    icon->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(tr("No accounts configured"), page);
    QFont titleFont = title->font();
    titleFont.setPointSize(Theme::FontSizeXxl);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    // Wrapped, the title fits the centre a small screen leaves it.
    title->setWordWrap(true);
    auto* text = new QLabel(tr("Add a Orvessa Calendar account to store calendars on this device, "
                               "connect Google or Microsoft, or hook up any CalDAV server "
                               "(Synology, Nextcloud, Radicale, iCloud)."),
        page);
    text->setWordWrap(true);
    // The fixed width lets the wrapped text work out its height; with the side margins of 40 the
    // page needs 560 + 80 = 640 pixels.
    text->setFixedWidth(kEmptyTextWidth);
    text->setAlignment(Qt::AlignCenter);
    auto* button = new QPushButton(tr("  Add Account…"), page);
    button->setObjectName(QStringLiteral("addAccountButton"));
    button->setMinimumSize(kEmptyButtonWidth, kEmptyButtonHeight);
    button->setDefault(true);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this] { openManageSourcesDialog(); });

    // Pixmap, style sheet and icon hold fixed colours and would keep the old ones after a change
    // of theme, so all three are set in one callback that can be repeated.
    PaletteFollower::attach(page, [page, icon, text, button] {
        icon->setPixmap(Theme::iconFromGlyph(kAccountGlyph, kEmptyIconSize, Theme::textMuted())
                            .pixmap(kEmptyIconSize, kEmptyIconSize));
        text->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textMuted().name()));
        button->setIcon(Theme::iconFromGlyph(
            kPlusGlyph, kButtonGlyphSize, page->palette().color(QPalette::ButtonText)));
    });

    // The stretches of 1 above and 2 below split the spare height: of 300 free pixels, 100 go
    // above the content and 200 below, which puts it a little above the middle.
    layout->addStretch(1);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addSpacing(28);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addStretch(2);
    return page;
}

void MainWindow::applyPaneVisibility()
{
    PreferencesRepository* preferences = m_state->preferences();
    // With nothing stored the sidebar and both panes are shown. The stored value is applied before
    // each connection is made, so reading it does not write it again.
    const bool sidebarVisible = preferences->getBool(kSidebarVisibleKey, true);
    m_sidebar->setVisible(sidebarVisible);
    m_toggleSidebarAction->setChecked(sidebarVisible);
    connect(m_toggleSidebarAction, &QAction::toggled, this, [this](bool checked) {
        m_sidebar->setVisible(checked);
        m_state->preferences()->setBool(kSidebarVisibleKey, checked);
    });

    // Only keeps the toggle and the preference in step. The panes do not exist yet at this point;
    // buildSidePanes reads the actions later.
    const auto store = [this](QAction* action, const QString& key) {
        action->setChecked(m_state->preferences()->getBool(key, true));
        connect(action, &QAction::toggled, this,
            [this, key](bool checked) { m_state->preferences()->setBool(key, checked); });
    };
    store(m_toggleTasksPaneAction, kTasksVisibleKey);
    store(m_toggleRemindersPaneAction, kRemindersVisibleKey);
    updatePaneSplitter();
}

void MainWindow::updatePaneSplitter()
{
    // The toggles, not the panes: they hold before the panes are built too.
    m_paneSplitter->setVisible(
        m_toggleTasksPaneAction->isChecked() || m_toggleRemindersPaneAction->isChecked());
}

// Runs once at construction and again whenever the calendars change, so adding the first calendar
// or removing the last one switches the page without a restart.
void MainWindow::refreshCenterPane()
{
    const bool calendars = hasCalendars();
    // Built the first time no calendar is there: most starts never show it.
    if (!calendars && !m_emptyStatePage) {
        m_emptyStatePage = buildEmptyStatePage();
        // Put at index 0, before the view area. Pages are chosen by widget below, so the shifted
        // index does not matter.
        m_centerStack->insertWidget(0, m_emptyStatePage);
    }
    m_centerStack->setCurrentWidget(
        calendars ? static_cast<QWidget*>(m_viewArea) : m_emptyStatePage);
    // An event needs a calendar to go into, so the entry is disabled while there is none.
    if (m_newEventAction)
        m_newEventAction->setEnabled(calendars);
}

void MainWindow::restoreLayout()
{
    // Each part is restored on its own; what is missing leaves the default from the constructor in
    // place.
    PreferencesRepository* preferences = m_state->preferences();
    if (const QByteArray geometry = decoded(preferences, kGeometryKey); !geometry.isEmpty())
        restoreGeometry(geometry);
    // The 0 is the state version and must equal the one in saveLayout, or Qt refuses the stored
    // state. Raising both drops old layouts on purpose.
    if (const QByteArray state = decoded(preferences, kStateKey); !state.isEmpty())
        restoreState(state, 0);
    if (const QByteArray splitter = decoded(preferences, kSplitterKey); !splitter.isEmpty())
        m_mainSplitter->restoreState(splitter);
}

// Called at the start of every close, including one that only hides the window, so the layout is
// already stored if the program later ends from the tray.
void MainWindow::saveLayout()
{
    PreferencesRepository* preferences = m_state->preferences();
    store(preferences, kGeometryKey, saveGeometry());
    store(preferences, kStateKey, saveState(0));
    if (m_mainSplitter)
        store(preferences, kSplitterKey, m_mainSplitter->saveState());
}

void MainWindow::boundToScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // On a screen with 1366 by 768 available the bound is 1366 by 708, so the default 1440 by 900
    // window shrinks to that. The max keeps the height from going negative on a very low screen.
    const QSize bound(available.width(), std::max(0, available.height() - kScreenHeightReserve));
    if (width() > bound.width() || height() > bound.height())
        resize(size().boundedTo(bound));
}

void MainWindow::installShortcuts()
{
    // Returns the shortcut so that the caller can add a description or widen its context; by
    // default it works only while this window is active.
    const auto bind = [this](const QKeySequence& keys, auto handler) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, handler);
        return shortcut;
    };
    // The keys that no menu entry shows carry their description for the
    // keyboard help, which lists them with the menus' keys.
    bind(QKeySequence(Qt::CTRL | Qt::Key_K), [this] {
        showCommandPalette();
    })->setWhatsThis(tr("Command palette"));
    // These and the numbered and bracket keys below carry no description on purpose: the keyboard
    // help writes them out in its own groups and would otherwise list them a second time.
    bind(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { m_state->navigateBack(); });
    bind(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { m_state->navigateForward(); });
    // Installed on the application, not the window, because mouse presses go to the widget under
    // the pointer; eventFilter picks out the back and forward buttons. The destructor removes it.
    QCoreApplication::instance()->installEventFilter(this);
    // The digit keys have consecutive codes, so Key_0 + 3 is the 3 key. The number is captured by
    // value, since the loop variable is gone when the key is pressed.
    for (int n = 1; n <= kViewShortcuts; ++n)
        bind(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + n)), [this, n] { activateView(n); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_BracketRight), [this] { cycleViews(1); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), [this] { cycleViews(-1); });
    // Undo reaches the views' deletes and moves from any window of the program.
    QShortcut* undo = bind(QKeySequence::Undo, [this] {
        UndoStack* stack = m_state->undoStack();
        if (stack && stack->canUndo())
            stack->undo();
    });
    undo->setContext(Qt::ApplicationShortcut);
    undo->setWhatsThis(tr("Undo (drag/resize/delete)"));
}

void MainWindow::activateView(int number)
{
    // Read afresh at each press, so the numbers follow the present order of the groups. The number
    // counts from 1; one beyond the list is ignored, as with Ctrl+5 when there are three groups.
    const QList<ViewDef> views = m_state->views()->getAll();
    const int index = number - 1;
    if (index >= 0 && index < views.size())
        m_state->setActiveViewId(views.at(index).id);
}

void MainWindow::cycleViews(int step)
{
    const QList<ViewDef> views = m_state->views()->getAll();
    if (views.isEmpty())
        return;
    const QString active = m_state->activeViewId();
    const auto match = std::find_if(
        views.cbegin(), views.cend(), [&active](const ViewDef& view) { return view.id == active; });
    const int count = int(views.size());
    // If no group matches the active id, the first one counts as current, so a step forward goes
    // to the second.
    const int current = match == views.cend() ? 0 : int(match - views.cbegin());
    // In C++ the remainder of a negative number is negative, so count is added before the second
    // remainder. With 4 groups, going back from index 0 gives -1, then 3, the last one.
    m_state->setActiveViewId(views.at(((current + step) % count + count) % count).id);
}

void MainWindow::runFirstLaunch()
{
    PreferencesRepository* preferences = m_state->preferences();
    if (preferences->getBool(kFirstLaunchKey, false))
        return;
    const OrvoAccount::Client* account = m_state->orvoAccount();
    // Someone already signed in does not need the welcome, and it is marked as seen so that
    // signing out later does not bring it up.
    if (account && account->isAuthenticated()) {
        preferences->setBool(kFirstLaunchKey, true);
        return;
    }
    WelcomeDialog welcome(m_state, this);
    const int result = welcome.exec();
    // Marked whatever the answer was, so dismissing the welcome also counts as having seen it.
    // Only accepting it goes on to the accounts.
    preferences->setBool(kFirstLaunchKey, true);
    if (result == QDialog::Accepted)
        openManageSourcesDialog();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The type is checked before the cast, because the filter gets events of every kind for the
    // application's objects.
    if (event->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::BackButton) {
            m_state->navigateBack();
            // Returning true ends the delivery: the widget under the pointer does not see the
            // press, and it is not offered to parents, which would step through the history more
            // than once.
            return true;
        }
        if (button == Qt::ForwardButton) {
            m_state->navigateForward();
            return true;
        }
    }
    return MainWindowBase::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Comes first so that it happens on both ways out, while the window still has its size on
    // screen.
    saveLayout();
    PreferencesRepository* preferences = m_state->preferences();
    const bool closeToTray = preferences->getBool(kCloseToTrayKey, kCloseToTrayDefault);
    // isVisible() holds after show() even where no tray runs: hiding then
    // would leave no way back to the window.
    const bool trayShown
        = m_trayIcon && m_trayIcon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
    // The window really closes when the user quits, when closing to the tray is turned off, or
    // when there is no usable tray to bring it back from.
    if (m_quitting || !closeToTray || !trayShown) {
        MainWindowBase::closeEvent(event);
        // The program runs on with only a tray icon, so closing this window is what ends it.
        if (event->isAccepted())
            QCoreApplication::quit();
        return;
    }
    // Ignoring the event keeps Qt from closing the window; hiding it leaves the object and its
    // sync running, and focusWindow shows it again.
    event->ignore();
    hide();
    // The hint appears the first time only; it is marked as shown before the balloon goes up.
    if (!preferences->getBool(kCloseToTrayBalloonKey, false)) {
        preferences->setBool(kCloseToTrayBalloonKey, true);
        m_trayIcon->showMessage(tr("Orvessa Calendar"),
            tr("Calendar is still running in the system tray. Use File → Quit to exit, or turn "
               "off Preferences → Startup → Close to tray."),
            QSystemTrayIcon::Information, kBalloonMs);
    }
}

// Without an icon closeEvent ends the program instead of hiding the window, so this has to be
// called for closing to the tray to work.
void MainWindow::setTrayIcon(QSystemTrayIcon* icon)
{
    m_trayIcon = icon;
}

void MainWindow::setNotificationService(NotificationService* service)
{
    m_notifications = service;
}

// Messages name titles and carry servers' words: a long one is cut.
void MainWindow::showStatus(const QString& text, int milliseconds)
{
    statusBar()->showMessage(ShownText::cut(text), milliseconds);
}

bool MainWindow::hasCalendars() const
{
    return !m_state->calendars()->getAll().isEmpty();
}

void MainWindow::focusWindow()
{
    // showNormal also undoes a maximised state, so it is kept for a minimised window; show brings
    // back one hidden to the tray and leaves a visible one as it is.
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

void MainWindow::quickAddFromCommand(const QString& text)
{
    // The window comes forward even for an empty text, which makes the command without words a
    // plain request to show it.
    focusWindow();
    if (text.trimmed().isEmpty())
        return;
    if (!hasCalendars()) {
        showStatus(tr("Quick-add ignored: no calendars configured."), 5000);
        return;
    }
    QuickAdd::Refusal refusal = QuickAdd::Refusal::None;
    // An empty id means that nothing was added, and the reason is then in refusal.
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
    // Shown first, because the import's dialogs are opened over this window. The file chooser's
    // route comes through here too, so both ways of importing behave alike.
    focusWindow();
    IcsImportDialog::run(m_state, this, path,
        [this](const QString& text, int milliseconds) { showStatus(text, milliseconds); });
}

void MainWindow::importFromFileChooser()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Import ICS file"), QString(), tr("iCalendar files (*.ics);;All files (*)"));
    if (!path.isEmpty())
        importIcsFromCommand(path);
}

void MainWindow::openNewEventDialog()
{
    if (!ensureCalendars())
        return;
    EventFormDialog dialog(m_state, this);
    dialog.exec();
}

void MainWindow::openNewTaskDialog()
{
    if (!ensureCalendars())
        return;
    TaskFormDialog dialog(m_state, this);
    dialog.exec();
}

// Opens the accounts dialog once if no calendar exists and then looks again: a user who adds one
// goes straight on to the form, and one who closes the dialog gets no form.
bool MainWindow::ensureCalendars()
{
    if (hasCalendars())
        return true;
    openManageSourcesDialog();
    return hasCalendars();
}

void MainWindow::openManageSourcesDialog()
{
    ManageSourcesDialog dialog(m_state, this, this);
    dialog.exec();
}

void MainWindow::openPreferencesDialog()
{
    SettingsDialog dialog(m_state, m_state->theme(), this);
    dialog.exec();
}

void MainWindow::openAddFilterDialog()
{
    FilterFormDialog dialog(m_state, this);
    dialog.exec();
}

void MainWindow::openAddViewDialog()
{
    ViewFormDialog dialog(m_state, this);
    dialog.exec();
}

void MainWindow::openSearchDialog()
{
    SearchDialog dialog(m_state, this);
    connect(&dialog, &SearchDialog::eventActivated, this, [this](const QString& eventId) {
        // Looked up when the result is activated, as the event may have gone since the search;
        // then nothing changes.
        const std::optional<Event> event = m_state->events()->getById(eventId);
        if (!event)
            return;
        // The day is taken in local time: an event starting at 23:30 UTC belongs to the following
        // day for a user one hour ahead. The selection is set after the view has moved there.
        m_state->setViewModeAndDate(
            QStringLiteral("day"), ViewPipeline::toLocal(event->start_time).date());
        m_state->setSelectedEventId(eventId);
    });
    dialog.exec();
}

void MainWindow::showCommandPalette()
{
    // Made at the first use and then kept as a child of the window, so later uses show the same
    // palette.
    if (!m_commandPalette)
        m_commandPalette = new CommandPalette(m_state, this, this);
    m_commandPalette->showOverlayed();
}

void MainWindow::refreshInvitationsAction()
{
    if (!m_invitationsAction)
        return;
    const Invitations::Service* invitations = m_state->invitations();
    // A missing service counts as no pending invitations. With 3 pending the entry ends in "(3)";
    // with none it carries no number.
    const int pending = invitations ? invitations->pendingCount() : 0;
    m_invitationsAction->setText(
        pending < 1 ? tr("In&vitations…") : tr("In&vitations… (%1)").arg(pending));
}

void MainWindow::refreshDensityAction()
{
    if (!m_compactDensityAction)
        return;
    // Following the stored density must not store one.
    const QSignalBlocker blocker(m_compactDensityAction);
    m_compactDensityAction->setChecked(m_state->isCompact(m_state->viewMode()));
}

void MainWindow::showAbout()
{
    QMessageBox::about(this, tr("About Orvessa Calendar"),
        tr("<h3>Orvessa Calendar</h3><p>Version %1</p><p>Your calendars, tasks and reminders "
           "from every account in one place, kept on this device and in sync.</p><p>Built with "
           "Qt %2.</p>")
            .arg(Application::updateConfig().currentVersion, QString::fromLatin1(qVersion())));
}

void MainWindow::openKeyboardHelp()
{
    // The parent is more than a place to centre on: the card reads the menu keys and described
    // shortcuts from this window.
    KeyboardHelpDialog dialog(this);
    dialog.exec();
}

void MainWindow::runSyncNow()
{
    // Marks the pass as the user's own, unlike the automatic one started for syncNowRequested in
    // the constructor.
    m_sync->runSyncNow(SyncOrchestrator::Trigger::User);
}

void MainWindow::runForceFullSync()
{
    // Cancel is the default button, so pressing Enter does not start a pass that discards unsynced
    // edits.
    const auto answer = QMessageBox::question(this, tr("Force full sync?"),
        tr("Re-fetch every event and task from every account, ignoring saved sync tokens. Useful "
           "when items look stale or out of date.\n\nAny unsynced local edits will be discarded "
           "in favour of the server's copy. Pending deletions are preserved. A calendar the "
           "server lists as empty is emptied here too.\n\nHeavy accounts "
           "may take a minute or two and use more bandwidth than usual."),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        m_sync->runForceFullSync();
}

void MainWindow::showOrvessaAccountScreen()
{
    OrvoAccount::Client* client = m_state->orvoAccount();
    if (!client)
        return;
    // Without a signed-in user there is no account to show, so the login takes the screen's place.
    if (!client->isAuthenticated()) {
        client->auth()->showLogin(this);
        return;
    }
    QPointer<OrvoAccount::AccountScreen>& screen = accountScreen();
    if (!screen) {
        screen = new OrvoAccount::AccountScreen(client, nullptr);
        screen->setWindowTitle(tr("Orvessa Account"));
        QPointer<OrvoAccount::Client> guarded(client);
        // Connected once, when the screen is made, with the screen itself as context so that it
        // holds beyond this window. The client is guarded because the screen may outlive it.
        connect(screen, &OrvoAccount::AccountScreen::logoutRequested, screen, [guarded] {
            if (guarded)
                guarded->auth()->logout();
        });
    }
    // Made again for each window: the hub is this window's.
    disconnect(screen, &OrvoAccount::AccountScreen::useDeviceCalendarsRequested, nullptr, nullptr);
    connect(screen, &OrvoAccount::AccountScreen::useDeviceCalendarsRequested, this,
        [this] { m_state->confirmCloudUser(); });
    // Set on each opening, since a screen that is reused may still hold an earlier user.
    screen->setSyncedUser(m_state->cloudSyncedUser());
    screen->resize(kAccountScreenWidth, kAccountScreenHeight);
    screen->show();
    screen->raise();
    screen->activateWindow();
}

void MainWindow::askAboutMatchingCalendars()
{
    // Fetched here because the call is queued: by the time it runs the matches may have been
    // settled, and then there is nothing to ask.
    const QList<Orvessa::CalendarReconciler::Match> pairs = m_state->calendarMatches();
    if (pairs.isEmpty())
        return;
    MergeCalendarsDialog dialog(MergeCalendarsDialog::matchesFor(pairs), this);
    dialog.exec();
    // The decisions are handed over however the dialog was closed, so what it returns after a
    // dismissal has to be a valid answer too.
    m_state->resolveCalendarMatches(dialog.decisions());
}

void MainWindow::signOut()
{
    // Only starts the sign-out; the menu and the status message follow when the client reports it
    // completed.
    if (OrvoAccount::Client* client = m_state->orvoAccount())
        client->auth()->logout();
}

// Derives everything from the client's present state, so it can be called after any account
// signal, in any order and more than once.
void MainWindow::updateOrvessaAuthUI()
{
    const OrvoAccount::Client* client = m_state->orvoAccount();
    const bool signedIn = client && client->isAuthenticated();
    if (m_signOutAction)
        m_signOutAction->setVisible(signedIn);
    if (m_accountAction)
        m_accountAction->setStatusTip(
            signedIn ? tr("Manage your account") : tr("Sign in or sign up"));
}

void MainWindow::focusEvent(const QString& eventId, QDate date)
{
    // An invalid date leaves the calendar where it is, and an empty id only brings the window
    // forward on that date.
    if (date.isValid())
        m_state->setCurrentDate(date);
    if (!eventId.isEmpty())
        m_state->setSelectedEventId(eventId);
    focusWindow();
    if (eventId.isEmpty())
        return;
    std::optional<Event> event = m_state->events()->getById(eventId);
    if (!event)
        return;
    // A series is stored with the times of its first occurrence, so the copy is moved to the day
    // asked for. A series first held on 3 March from 9:00 to 10:30 and opened for 17 March shows
    // 17 March, 9:00 to 10:30. Only this copy changes; nothing is stored.
    if (date.isValid() && RruleExpander::isSeriesMaster(*event)) {
        // The card shows the occurrence on that day, at the series' wall-clock time.
        const QDateTime start = ViewPipeline::toLocal(event->start_time);
        const QDateTime moved(date, start.time(), ViewPipeline::localZone());
        // The end has to be worked out before the start is replaced, because the length is
        // measured from the old start.
        if (event->end_time)
            event->end_time = moved.addMSecs(event->start_time.msecsTo(*event->end_time));
        event->start_time = moved;
    }
    if (DialogProvider* dialogs = m_state->dialogs()) {
        // Cards still open are closed first, so only the new one stands; the empty rectangle means
        // that no block on screen serves as its anchor.
        dialogs->dismissCards();
        dialogs->showEventCard(m_state, *event, this, QRect());
    }
}

void MainWindow::focusTask(const QString& uid)
{
    if (uid.isEmpty())
        return;
    focusWindow();
    // The task repository may be absent, and the uid may belong to a task that has gone; either
    // way the window comes forward without a card.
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
    // Set before the windows close, or closeEvent would hide this one to the tray. The explicit
    // quit below is still needed when the window is already hidden, since closeAllWindows then
    // passes it over.
    m_quitting = true;
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void MainWindow::fireTestNotification()
{
    // The service is handed in by setNotificationService and may not be there.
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
    // No is the default button, so pressing Enter by accident removes nothing.
    const auto answer = QMessageBox::question(this, tr("Clear sample data?"),
        tr("Remove the sample calendars, events, and tasks? Your real data is untouched."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    const int count = SampleData::clear(m_state);
    showStatus(tr("Removed %n sample row(s).", nullptr, count), 4000);
}
