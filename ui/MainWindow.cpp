/*
 * Builds the program's main window and carries out what menus, shortcuts, the tray and outside
 * commands ask of it. Construction runs in a fixed order: menu actions, then the panes that
 * connect to them, then the saved layout, and last the sync. AppState is the shared hub: handlers
 * set its date, view or selection, or hand it to a dialog, and report short results through
 * showStatus(). Layout and pane visibility live in the preferences. closeEvent() saves the layout,
 * then either hides the window in the tray or ends the program.
 */
#include "ui/MainWindow.h"

#include "app/AppState.h"
#include "app/ImportFile.h"
#include "app/NotificationService.h"
#include "app/Platform.h"
#include "app/QuickAdd.h"
#include "app/SampleData.h"
#include "app/SyncOrchestrator.h"
#include "ical/ICalParser.h"
#include "model/Account.h"
#include "model/Clock.h"
#include "model/UndoStack.h"
#include "model/ViewDef.h"
#include "platform/orvoaccount/AccountScreen.h"
#include "platform/orvoaccount/AuthClient.h"
#include "platform/orvoaccount/Client.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/TaskRepository.h"
#include "storage/ViewRepository.h"
#include "theme/Theme.h"
#include "ui/AgendaListWidget.h"
#include "ui/EventDetailsPopover.h"
#include "ui/EventFormDialog.h"
#include "ui/ImportEventsDialog.h"
#include "ui/KeyboardHelpDialog.h"
#include "ui/ManageSourcesDialog.h"
#include "ui/PaletteFollower.h"
#include "ui/QuickAddDialog.h"
#include "ui/RemindersPane.h"
#include "ui/SettingsDialog.h"
#include "ui/Sidebar.h"
#include "ui/TaskDetailsPopover.h"
#include "ui/TaskFormDialog.h"
#include "ui/TasksPane.h"
#include "ui/WelcomeDialog.h"
#include "views/ViewArea.h"
#include "views/ViewPipeline.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHash>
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
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These strings are the stored names of the settings. Changing one leaves the user's saved value
// behind under the old name, and the built-in default applies again.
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

// The size for a start without saved geometry; boundToScreen() shrinks it where the screen is
// smaller.
constexpr int kDefaultWidth = 1440;
constexpr int kDefaultHeight = 900;
// Room left under the window for the desktop's panels.
constexpr int kScreenHeightReserve = 60;
constexpr int kSidebarWidth = 360;
constexpr int kPanesWidth = 320;
constexpr int kBalloonMs = 6000;
// One shortcut per digit key from 1 to 9. A larger value would run past Key_9 into the codes of
// other keys.
constexpr int kViewShortcuts = 9;

constexpr int kEmptyMargin = 48;
constexpr int kEmptyIconSize = 80;
constexpr int kEmptyTextWidth = 560;
constexpr int kEmptyButtonWidth = 200;
constexpr int kEmptyButtonHeight = 36;
constexpr int kButtonGlyphSize = 16;
constexpr char16_t kAccountGlyph = 0xE853;
constexpr char16_t kPlusGlyph = 0xE145;
constexpr int kAccountScreenWidth = 640;
constexpr int kAccountScreenHeight = 560;

// Reads back what store() wrote. A missing preference and an empty one both give an empty array,
// which restoreLayout() takes as "nothing saved".
QByteArray decoded(PreferencesRepository* preferences, const QString& key)
{
    const QString text = preferences->get(key).value_or(QString());
    return text.isEmpty() ? QByteArray() : QByteArray::fromBase64(text.toLatin1());
}

// Qt's layout states are binary, while a preference holds text, so the bytes go through Base64.
// That alphabet is plain ASCII, so the Latin-1 conversions here and in decoded() lose nothing.
void store(PreferencesRepository* preferences, const QString& key, const QByteArray& bytes)
{
    preferences->set(key, QString::fromLatin1(bytes.toBase64()));
}

// The platform's bindings of a standard key, and `listed` (the key the
// keyboard help names) where the running desktop does not bind it: a plain
// desktop binds nothing to Preferences, and offscreen nothing to Quit.
QList<QKeySequence> standardAnd(QKeySequence::StandardKey key, const QKeySequence& listed)
{
    // The platform's own keys stay in front, since the first shortcut of an action is the one its
    // menu item shows. The listed key is added only when absent, as the same key twice on one
    // action would serve nothing.
    QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    if (!bindings.contains(listed))
        bindings.append(listed);
    return bindings;
}

// The account window, once built, kept for the life of the process.
QPointer<OrvoAccount::AccountScreen>& accountScreen()
{
    // The QPointer turns null by itself when the screen is destroyed, so the caller can test it
    // and build a new one instead of using a dangling pointer.
    static QPointer<OrvoAccount::AccountScreen> screen;
    return screen;
}

// The calendars an import may write to, with their labels, in label order.
QList<std::pair<Calendar, QString>> writableCalendars(AppState* state)
{
    // Account names are gathered once, so labelling a calendar is a hash lookup rather than
    // another query. A calendar whose account is unknown or unnamed gets an empty string here and
    // is labelled by its own name.
    QHash<QString, QString> accountNames;
    for (const Account& account : state->accounts()->getAll())
        accountNames.insert(account.id, account.name);
    QList<std::pair<Calendar, QString>> result;
    for (const Calendar& calendar : state->calendars()->getAll()) {
        if (calendar.is_read_only)
            continue;
        const QString account = accountNames.value(calendar.account_id);
        // An account "Home" with a calendar "Family" gives "Home / Family". Both arguments go in
        // with one arg() call, so a "%2" inside an account name is not taken for a placeholder.
        result.append({ calendar,
            account.isEmpty() ? calendar.name
                              : QStringLiteral("%1 / %2").arg(account, calendar.name) });
    }
    // Compares as the user's locale sorts, not by character code, so accented names land where a
    // reader looks for them.
    std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.second, b.second) < 0;
    });
    return result;
}

} // namespace

// The order of the steps matters. The menu comes before the panes because they check and connect
// its actions, and the layout is restored only when the splitter it applies to exists.
MainWindow::MainWindow(AppState* state, QWidget* parent) : MainWindowBase(parent), m_state(state)
{
    setWindowTitle(tr("Orvessa Calendar"));
    resize(kDefaultWidth, kDefaultHeight);
    // The hub gets a plain pointer to a member of this window, so the destructor has to take it
    // back.
    m_state->setDialogs(&m_dialogs);

    buildMenuBar();
    buildCentralPanes();
    restoreLayout();
    // Runs after restoreLayout(), so a geometry saved on a larger screen is cut down as well as
    // the default size.
    boundToScreen();

    connect(m_state->calendars(), &CalendarRepository::calendarsChanged, this,
        &MainWindow::refreshCenterPane);
    // The signal tells only of later changes, so the first state has to be set by hand.
    refreshCenterPane();

    // There may be no account client. The connections are then left out, and updateOrvessaAuthUI()
    // below still runs, so that Sign Out is hidden.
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
        if (account->isAuthenticated())
            auth->refreshToken({});
    }
    updateOrvessaAuthUI();

    m_sync = new SyncOrchestrator(m_state, nullptr, this);
    // Connected before start(), so messages sent during the start already reach the status bar.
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
    }
    // QMainWindow creates its status bar on the first call. Asking for it here puts the bar in
    // place from the start, so the content does not shift when the first message arrives.
    statusBar();
}

// The window must go before the application object does, because the filter is removed through it.
// Once the filter is off, events sent while the window is torn down no longer reach eventFilter().
MainWindow::~MainWindow()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // Another provider may have been set in the meantime; only this window's own is withdrawn,
    // since the hub would otherwise keep a pointer to a destroyed member.
    if (m_state->dialogs() == &m_dialogs)
        m_state->setDialogs(nullptr);
}

// Creates the actions that other methods later enable, hide or check, so it has to run before any
// of them. The checkable View actions get no handler here: buildCentralPanes() and
// applyPaneVisibility() connect them once their panes exist.
void MainWindow::buildMenuBar()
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
    QAction* syncNow = file->addAction(tr("&Sync Now"), this, &MainWindow::runSyncNow);
    // The key is parsed from translated text, so a translation can change the shortcut along with
    // the label.
    syncNow->setShortcut(QKeySequence(tr("Ctrl+R"), QKeySequence::NativeText));
    QAction* forceSync
        = file->addAction(tr("Force F&ull Sync…"), this, &MainWindow::runForceFullSync);
    forceSync->setShortcut(QKeySequence(tr("Ctrl+Shift+R"), QKeySequence::NativeText));
    forceSync->setStatusTip(tr("Re-pull every event from every account, ignoring sync tokens"));
    file->addSeparator();
    m_accountAction
        = file->addAction(tr("Orvessa &Account…"), this, &MainWindow::showOrvessaAccountScreen);
    m_accountAction->setStatusTip(tr("Sign in or sign up"));
    m_signOutAction = file->addAction(tr("Sign &Out"), this, &MainWindow::signOut);
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &MainWindow::quitApplication);
    quit->setShortcuts(standardAnd(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    // On macOS the role moves the item into the application menu, whatever its translated text is.
    // Preferences below does the same.
    quit->setMenuRole(QAction::QuitRole);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QAction* preferences
        = edit->addAction(tr("&Preferences…"), this, &MainWindow::openPreferencesDialog);
    preferences->setShortcuts(
        standardAnd(QKeySequence::Preferences, QKeySequence(Qt::CTRL | Qt::Key_Comma)));
    preferences->setMenuRole(QAction::PreferencesRole);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    // The check mark starts off. Whoever connects the action must first set it to the real state,
    // or menu and pane disagree until the first toggle.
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
    m_toggleTasksPaneAction
        = toggle(tr("Toggle &Tasks Pane"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    m_toggleRemindersPaneAction
        = toggle(tr("Toggle &Reminders Pane"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J));

    if (Platform::isDevInstance()) {
        QMenu* developer = menuBar()->addMenu(tr("&Developer"));
        developer->addAction(tr("Load Sample &Data"), this, &MainWindow::loadSampleData);
        developer->addAction(tr("&Clear Sample Data"), this, &MainWindow::clearSampleData);
        developer->addSeparator();
        developer->addAction(
            tr("Send Test &Notification"), this, &MainWindow::fireTestNotification);
    }

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* keys = help->addAction(tr("&Keyboard Shortcuts"), this, &MainWindow::openKeyboardHelp);
    keys->setShortcuts(standardAnd(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)));
    QAction* testNotification
        = help->addAction(tr("Send Test &Notification"), this, &MainWindow::fireTestNotification);
    testNotification->setStatusTip(
        tr("Fire a sample reminder toast to verify your desktop notification setup."));
}

// Builds sidebar, centre and side panes as three columns. It reads the actions made by
// buildMenuBar() and ends with applyPaneVisibility(), which needs all the panes.
void MainWindow::buildCentralPanes()
{
    m_mainSplitter = new QSplitter(Qt::Horizontal, this);
    m_mainSplitter->setChildrenCollapsible(false);
    m_sidebar = new Sidebar(m_state, m_mainSplitter);
    m_sidebar->setObjectName(QStringLiteral("sidebar"));
    if (AgendaListWidget* agenda = m_sidebar->agenda()) {
        // Action and agenda follow each other in both directions. This does not loop, because
        // QAction emits toggled() only when its state really changes. The first state is copied
        // before connecting, so it is not sent back to the agenda as a change.
        m_showEmptyDaysAction->setChecked(agenda->showsEmptyDays());
        connect(
            m_showEmptyDaysAction, &QAction::toggled, agenda, &AgendaListWidget::setShowEmptyDays);
        connect(agenda, &AgendaListWidget::showEmptyDaysChanged, m_showEmptyDaysAction,
            &QAction::setChecked);
    }

    m_centerStack = new QStackedWidget(m_mainSplitter);
    // The order of adding fixes the page numbers refreshCenterPane() uses: 0 is the empty page and
    // 1 the view area.
    m_centerStack->addWidget(buildEmptyStatePage());
    m_viewArea = new ViewArea(m_state, m_centerStack);
    m_centerStack->addWidget(m_viewArea);

    m_paneSplitter = new QSplitter(Qt::Vertical, this);
    m_paneSplitter->setChildrenCollapsible(false);
    m_tasksPane = new TasksPane(m_state, m_paneSplitter);
    m_tasksPane->setObjectName(QStringLiteral("tasksPane"));
    m_remindersPane = new RemindersPane(m_state, m_paneSplitter);
    m_remindersPane->setObjectName(QStringLiteral("remindersPane"));
    m_paneSplitter->addWidget(m_tasksPane);
    m_paneSplitter->addWidget(m_remindersPane);
    m_paneSplitter->setStretchFactor(0, 1);
    m_paneSplitter->setStretchFactor(1, 1);

    // The order of these calls decides the column indexes: 0 sidebar, 1 centre, 2 panes. The
    // stretch factors, the sizes below and the splitter state saved in the preferences all count
    // on it.
    m_mainSplitter->addWidget(m_sidebar);
    m_mainSplitter->addWidget(m_centerStack);
    m_mainSplitter->addWidget(m_paneSplitter);
    // Only the centre has a stretch factor above zero, so resizing the window widens or narrows
    // the views and leaves the side columns as they are.
    m_mainSplitter->setStretchFactor(0, 0);
    m_mainSplitter->setStretchFactor(1, 1);
    m_mainSplitter->setStretchFactor(2, 0);
    // The centre takes what the handles leave, so the side columns start at their widths.
    const int handles = 2 * m_mainSplitter->handleWidth();
    // At the default width of 1440 and with handles 5 pixels wide, the centre gets 1440 - 360 -
    // 320 - 10 = 750. The sum then equals the splitter's width, and Qt has no difference to spread
    // over the columns. A saved splitter state replaces these sizes later.
    m_mainSplitter->setSizes(
        { kSidebarWidth, width() - kSidebarWidth - kPanesWidth - handles, kPanesWidth });
    setCentralWidget(m_mainSplitter);
    applyPaneVisibility();
}

// The page shown while there is no calendar. Its button opens the accounts dialog; a calendar
// added there reaches refreshCenterPane() through the repository's signal, which swaps the page
// for the views.
QWidget* MainWindow::buildEmptyStatePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("emptyState"));
    auto* layout = new QVBoxLayout(page);
    // Centred by the stretches and the items' alignment: a centred layout
    // would size the wrapped text by its hint and clip it.
    layout->setContentsMargins(kEmptyMargin, kEmptyMargin, kEmptyMargin, kEmptyMargin);

    auto* icon = new QLabel(page);
    icon->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(tr("No accounts configured"), page);
    QFont titleFont = title->font();
    titleFont.setPointSize(Theme::FontSizeXxl);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(tr("Add a Orvessa Calendar account to store calendars on this device, "
                               "connect Google or Microsoft, or hook up any CalDAV server "
                               "(Synology, Nextcloud, Radicale, iCloud)."),
        page);
    text->setWordWrap(true);
    text->setFixedWidth(kEmptyTextWidth);
    text->setAlignment(Qt::AlignCenter);
    auto* button = new QPushButton(tr("  Add Account…"), page);
    button->setObjectName(QStringLiteral("addAccountButton"));
    button->setMinimumSize(kEmptyButtonWidth, kEmptyButtonHeight);
    button->setDefault(true);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this] { openCalendarAccounts(); });

    // Whatever takes a theme colour is set in this one callback, so icon, text and button glyph
    // change together. It holds plain pointers, which stay valid with the page because the other
    // three widgets are its children.
    PaletteFollower::attach(page, [page, icon, text, button] {
        icon->setPixmap(Theme::iconFromGlyph(kAccountGlyph, kEmptyIconSize, Theme::textMuted())
                            .pixmap(kEmptyIconSize, kEmptyIconSize));
        text->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textMuted().name()));
        button->setIcon(Theme::iconFromGlyph(
            kPlusGlyph, kButtonGlyphSize, page->palette().color(QPalette::ButtonText)));
    });

    // One part of the spare height goes above and two parts below, so the block sits a little over
    // the middle: 300 spare pixels split into 100 and 200.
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

// Sets the panes to their stored visibility and connects the toggles. It must run once only, since
// a second call would connect each handler again.
void MainWindow::applyPaneVisibility()
{
    PreferencesRepository* preferences = m_state->preferences();
    const bool sidebarVisible = preferences->getBool(kSidebarVisibleKey, true);
    m_sidebar->setVisible(sidebarVisible);
    // The check mark is set before the connection is made, so the value just read is not written
    // straight back to the preferences. The panes below keep the same order.
    m_toggleSidebarAction->setChecked(sidebarVisible);
    connect(m_toggleSidebarAction, &QAction::toggled, this, [this](bool checked) {
        m_sidebar->setVisible(checked);
        m_state->preferences()->setBool(kSidebarVisibleKey, checked);
    });

    const bool tasksVisible = preferences->getBool(kTasksVisibleKey, true);
    const bool remindersVisible = preferences->getBool(kRemindersVisibleKey, true);
    m_tasksPane->setVisible(tasksVisible);
    m_remindersPane->setVisible(remindersVisible);
    updatePaneSplitter();
    const auto follow = [this](QAction* action, QWidget* pane, const QString& key, bool visible) {
        action->setChecked(visible);
        // The inner lambda outlives this call, so it copies the pane pointer and the key. A
        // reference to the parameters would dangle by the first toggle.
        connect(action, &QAction::toggled, this, [this, pane, key](bool checked) {
            pane->setVisible(checked);
            m_state->preferences()->setBool(key, checked);
            updatePaneSplitter();
        });
    };
    follow(m_toggleTasksPaneAction, m_tasksPane, kTasksVisibleKey, tasksVisible);
    follow(m_toggleRemindersPaneAction, m_remindersPane, kRemindersVisibleKey, remindersVisible);
}

// Hides the whole column once both panes are hidden, as an empty strip would otherwise keep its
// width. The test must not depend on the splitter's own state: with the column hidden, a pane just
// switched on is still not visible, and the column would never come back.
void MainWindow::updatePaneSplitter()
{
    // isHidden, not isVisible: it holds before the window is first shown too.
    m_paneSplitter->setVisible(!m_tasksPane->isHidden() || !m_remindersPane->isHidden());
}

// Runs at start and on each calendarsChanged, so the first calendar brings up the views and
// removing the last one brings back the empty page. New Event is enabled to match.
void MainWindow::refreshCenterPane()
{
    const bool calendars = hasCalendars();
    m_centerStack->setCurrentIndex(calendars ? 1 : 0);
    if (m_newEventAction)
        m_newEventAction->setEnabled(calendars);
}

// Each part is restored on its own, so a missing one leaves the built-in size or position in place
// and does not hold up the others.
void MainWindow::restoreLayout()
{
    PreferencesRepository* preferences = m_state->preferences();
    if (const QByteArray geometry = decoded(preferences, kGeometryKey); !geometry.isEmpty())
        restoreGeometry(geometry);
    // The 0 is a layout version. Qt refuses a state saved under a different number, so this value
    // and the one in saveLayout() must change together.
    if (const QByteArray state = decoded(preferences, kStateKey); !state.isEmpty())
        restoreState(state, 0);
    if (const QByteArray splitter = decoded(preferences, kSplitterKey); !splitter.isEmpty())
        m_mainSplitter->restoreState(splitter);
}

void MainWindow::saveLayout()
{
    PreferencesRepository* preferences = m_state->preferences();
    store(preferences, kGeometryKey, saveGeometry());
    store(preferences, kStateKey, saveState(0));
    if (m_mainSplitter)
        store(preferences, kSplitterKey, m_mainSplitter->saveState());
}

// Shrinks the window to the primary screen and never enlarges it. With 1366 x 768 available the
// bound is 1366 x 708, so the default 1440 x 900 becomes 1366 x 708, while a 1000 x 600 window
// stays as it is.
void MainWindow::boundToScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The max() keeps the height from going below zero on a screen lower than the reserve.
    const QSize bound(available.width(), std::max(0, available.height() - kScreenHeightReserve));
    if (width() > bound.width() || height() > bound.height())
        resize(size().boundedTo(bound));
}

// Adds the keys that have no menu item, and the application-wide filter for the mouse's side
// buttons.
void MainWindow::installShortcuts()
{
    const auto bind = [this](const QKeySequence& keys, auto handler) {
        auto* shortcut = new QShortcut(keys, this);
        // Keys act only while this window is active, so they do not fire from a dialog. The
        // shortcut is returned so that a caller can widen that, as undo does below.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, handler);
        return shortcut;
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_K), [this] { showCommandPalette(); });
    bind(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { m_state->navigateBack(); });
    bind(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { m_state->navigateForward(); });
    // Installed on the application rather than on this window, so side buttons work over child
    // widgets, which get mouse presses directly.
    QCoreApplication::instance()->installEventFilter(this);
    // The digit keys have consecutive codes, so Key_0 + 3 is Key_3, and Ctrl+3 calls
    // activateView(3). The lambda copies n, as the loop variable is gone by the time the key is
    // pressed.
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
}

// Takes the number on the key, counted from 1, so 3 picks index 2. A number beyond the list does
// nothing: with four views, Ctrl+5 is ignored.
void MainWindow::activateView(int number)
{
    const QList<ViewDef> views = m_state->views()->getAll();
    const int index = number - 1;
    if (index >= 0 && index < views.size())
        m_state->setActiveViewId(views.at(index).id);
}

// Moves to the neighbouring view and wraps at both ends. An active id that is not in the list
// counts as the first view.
void MainWindow::cycleViews(int step)
{
    const QList<ViewDef> views = m_state->views()->getAll();
    if (views.isEmpty())
        return;
    const QString active = m_state->activeViewId();
    const auto match = std::find_if(
        views.cbegin(), views.cend(), [&active](const ViewDef& view) { return view.id == active; });
    const int count = int(views.size());
    const int current = match == views.cend() ? 0 : int(match - views.cbegin());
    // In C++ the remainder of a negative number is negative, hence the second step. With 3 views
    // at index 0 and step -1: -1 % 3 is -1, plus 3 is 2, and 2 % 3 is 2, the last view. Stepping
    // forward from 2 gives 3 % 3 = 0.
    m_state->setActiveViewId(views.at(((current + step) % count + count) % count).id);
}

// Shows the welcome dialog once per set of preferences. Someone already signed in is not welcomed,
// but the flag is still set, so signing out later does not bring the dialog up.
void MainWindow::runFirstLaunch()
{
    PreferencesRepository* preferences = m_state->preferences();
    if (preferences->getBool(kFirstLaunchKey, false))
        return;
    const OrvoAccount::Client* account = m_state->orvoAccount();
    if (account && account->isAuthenticated()) {
        preferences->setBool(kFirstLaunchKey, true);
        return;
    }
    WelcomeDialog welcome(m_state, this);
    const int result = welcome.exec();
    // Stored whichever way the dialog was closed, so dismissing it counts as seen. Only accepting
    // goes on to the accounts.
    preferences->setBool(kFirstLaunchKey, true);
    if (result == QDialog::Accepted)
        openCalendarAccounts();
}

// Sees the events of every object in the application's thread, so it tests the type first and
// passes all but two mouse buttons on.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::BackButton) {
            m_state->navigateBack();
            // Ends delivery here. A press that a widget ignores is offered to its parent, and each
            // offer passes this filter again, so one click could otherwise go back several steps.
            return true;
        }
        if (button == Qt::ForwardButton) {
            m_state->navigateForward();
            return true;
        }
    }
    return MainWindowBase::eventFilter(watched, event);
}

// Decides between hiding and ending. The window hides only if nobody asked to quit, the preference
// allows it and a tray icon is really there; in every other case closing it ends the program.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // Comes before the decision, so the layout is kept on both paths.
    saveLayout();
    PreferencesRepository* preferences = m_state->preferences();
    const bool closeToTray = preferences->getBool(kCloseToTrayKey, kCloseToTrayDefault);
    // isVisible() holds after show() even where no tray runs: hiding then
    // would leave no way back to the window.
    const bool trayShown
        = m_trayIcon && m_trayIcon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
    if (m_quitting || !closeToTray || !trayShown) {
        MainWindowBase::closeEvent(event);
        // The program runs on with only a tray icon, so closing this window is what ends it.
        if (event->isAccepted())
            QCoreApplication::quit();
        return;
    }
    // Refusing the event keeps the window alive while hidden, so focusWindow() can bring the same
    // one back.
    event->ignore();
    hide();
    // The hint appears the first time only. Its flag is stored before the balloon is shown and
    // applies to later runs too.
    if (!preferences->getBool(kCloseToTrayBalloonKey, false)) {
        preferences->setBool(kCloseToTrayBalloonKey, true);
        m_trayIcon->showMessage(tr("Orvessa Calendar"),
            tr("Calendar is still running in the system tray. Use File → Quit to exit, or turn "
               "off Preferences → Startup → Close to tray."),
            QSystemTrayIcon::Information, kBalloonMs);
    }
}

// With a null icon, closeEvent() does not hide the window, and closing it ends the program.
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

// Brings the window forward from any state: minimized, hidden in the tray or behind others.
// showNormal() is kept for the minimized case, because it would also undo a maximized window,
// which show() leaves as it is.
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

// Adds an event from text given outside the window. The window comes forward in every case, so the
// status message can be seen; blank text does nothing more.
void MainWindow::quickAddFromCommand(const QString& text)
{
    focusWindow();
    if (text.trimmed().isEmpty())
        return;
    if (!hasCalendars()) {
        showStatus(tr("Quick-add ignored: no calendars configured."), 5000);
        return;
    }
    // commit() reports through two channels: a non-empty id means the event was added, and
    // otherwise the refusal holds the reason.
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

// Works in two halves. Everything that can stop the import, from an unreadable file or no events
// to no writable calendar or a cancelled choice, is checked before the first write. After that,
// each event is written as an update or an insert, and the counts make up the status message.
void MainWindow::importIcsFromCommand(const QString& path)
{
    focusWindow();
    const ImportFile::Content file = ImportFile::read(path);
    if (!file.ok()) {
        QMessageBox::warning(this, file.errorTitle, file.errorText, QMessageBox::Ok);
        return;
    }
    // Parsed before the user is asked, because the chooser shows the number of events and a file
    // without any needs no question.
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
    // The first calendar in label order is the fallback; the first one marked as default takes its
    // place. The list is known to be non-empty here, which first() requires.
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
    // The chooser returns only an id, so the label the user saw is looked up again for the
    // message.
    QString target;
    for (const auto& [calendar, label] : calendars) {
        if (calendar.id == calendarId)
            target = label;
    }

    int imported = 0;
    int updated = 0;
    EventRepository* events = m_state->events();
    // Takes each event by value: the loop rewrites ids and sync fields, and the parsed list stays
    // untouched.
    for (Event event : parsed) {
        event.calendar_id = calendarId;
        event.sync_status = QStringLiteral("pending");
        // Instances of one series share the UID: each keeps its own row.
        const std::optional<Event> stored
            = events->getByUidAndRecurrenceId(event.uid, calendarId, event.recurrence_id);
        if (stored) {
            // The event takes over the stored row's identity. The local id makes update() hit that
            // row, and the provider id, etag and href keep it tied to its server copy. Title,
            // times and other fields come from the file.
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
            // A new row gets a fresh local id and no server fields, since no server copy belongs
            // to it yet.
            event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            event.provider_event_id.clear();
            event.etag.clear();
            event.href.clear();
            event.deleted_at.reset();
            // Only a write that succeeded is counted, here and for updates.
            if (events->insert(event))
                ++imported;
        }
    }

    QString summary;
    // Three new and two changed events give "Imported 3 and updated 2 in Home / Family."; if only
    // one kind occurred, the sentence names just that one. The label is filled in last, so a "%1"
    // inside a calendar's name is not taken for a placeholder.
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

// Without a calendar the accounts dialog opens first, and the form follows only if a calendar
// exists afterwards. When one is already there, the second test is not evaluated and no accounts
// dialog appears.
void MainWindow::openNewEventDialog()
{
    if (!hasCalendars() && !openCalendarAccounts())
        return;
    EventFormDialog dialog(m_state, this);
    dialog.exec();
}

void MainWindow::openNewTaskDialog()
{
    if (!hasCalendars() && !openCalendarAccounts())
        return;
    TaskFormDialog dialog(m_state, this);
    dialog.exec();
}

// exec() blocks until the dialog closes, so the answer reflects what the user did in it. It tells
// whether any calendar exists now, not whether one was added.
bool MainWindow::openCalendarAccounts()
{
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

void MainWindow::showCommandPalette()
{
    // The palette comes with its own window; until then say so.
    showStatus(tr("The command palette is not available in this version."), 5000);
}

void MainWindow::openKeyboardHelp()
{
    KeyboardHelpDialog dialog(this);
    dialog.exec();
}

// Marked as started by the user, unlike the pass the constructor connects to syncNowRequested,
// which is marked automatic.
void MainWindow::runSyncNow()
{
    m_sync->runSyncNow(SyncOrchestrator::Trigger::User);
}

// Cancel is the default button, so pressing Enter by reflex does not discard unsynced edits.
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

// Leads to the login while signed out and to the account window otherwise. Without an account
// client it does nothing.
void MainWindow::showOrvessaAccountScreen()
{
    OrvoAccount::Client* client = m_state->orvoAccount();
    if (!client)
        return;
    if (!client->isAuthenticated()) {
        client->auth()->showLogin(this);
        return;
    }
    QPointer<OrvoAccount::AccountScreen>& screen = accountScreen();
    if (!screen) {
        // Has no parent, so it is a separate window that does not stay on top of this one and is
        // not destroyed with it.
        screen = new OrvoAccount::AccountScreen(client, nullptr);
        screen->setWindowTitle(tr("Orvessa Account"));
        // The screen can outlive the client, so the handler holds a guarded pointer and does
        // nothing once the client is gone.
        QPointer<OrvoAccount::Client> guarded(client);
        connect(screen, &OrvoAccount::AccountScreen::logoutRequested, screen, [guarded] {
            if (guarded)
                guarded->auth()->logout();
        });
    }
    // The screen is reused between calls, so its contents are renewed before each showing.
    screen->refresh();
    screen->resize(kAccountScreenWidth, kAccountScreenHeight);
    screen->show();
    screen->raise();
    screen->activateWindow();
}

void MainWindow::signOut()
{
    if (OrvoAccount::Client* client = m_state->orvoAccount())
        client->auth()->logout();
}

// Having no client counts as signed out. The method reads the current state instead of taking it
// as an argument, so it is harmless to call more than once for one change, as the login and logout
// handlers may do.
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

// Jumps to an event and opens its card. Date, selection and window are handled first, so a valid
// date still takes effect when the id is empty or no longer stored. The event is a local copy, and
// moving its times below changes nothing in the repository.
void MainWindow::focusEvent(const QString& eventId, QDate date)
{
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
    // Applies only to the master row of a series, which has a rule and no recurrence id. A single
    // event or a changed instance already holds its own times.
    if (date.isValid() && !event->recurrence_rule.isEmpty() && event->recurrence_id.isEmpty()) {
        // The card shows the occurrence on that day, at the series' wall-clock time.
        const QDateTime start = ViewPipeline::toLocal(event->start_time);
        // Joins the requested day with the local start time, so a 09:00 series shows 09:00 on
        // either side of a clock change. Adding whole days in UTC could be an hour off.
        const QDateTime moved(date, start.time(), ViewPipeline::localZone());
        // The end is worked out before start_time is overwritten, as the length needs the old
        // start. For 09:00 to 10:30, 90 minutes are added to the moved start; with the start
        // replaced first, the length would span the days between the two dates.
        if (event->end_time)
            event->end_time = moved.addMSecs(event->start_time.msecsTo(*event->end_time));
        event->start_time = moved;
    }
    if (DialogProvider* dialogs = m_state->dialogs()) {
        dialogs->dismissCards();
        dialogs->showEventCard(m_state, *event, this, QRect());
    }
}

// Opens the card of a task by its uid. An unknown uid, or no task repository at all, still brings
// the window forward but shows no card.
void MainWindow::focusTask(const QString& uid)
{
    if (uid.isEmpty())
        return;
    focusWindow();
    const std::optional<Task> task
        = m_state->tasks() ? m_state->tasks()->findByUid(uid) : std::nullopt;
    if (!task)
        return;
    // An event card that is still open goes first, so the two cards do not overlap.
    EventDetailsPopover::dismissActive();
    (new TaskDetailsPopover(m_state, *task, this))->showCentered();
}

// The dialog is found again as a direct child of this window, so no member has to track it. It is
// shown without blocking, and raise() brings it forward if it was already open.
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

// The flag has to be set before the windows are closed: closeEvent() reads it, and would otherwise
// hide this window in the tray and refuse the close.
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

// No is the default button, so the rows are removed only on a deliberate Yes.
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
