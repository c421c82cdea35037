#pragma once

#include "app/MainWindowBase.h"
#include "ui/window/UiDialogProvider.h"

class AppState;
class CommandPalette;
class QAction;
class QSplitter;
class QStackedWidget;
class QSystemTrayIcon;
class RemindersPane;
class Sidebar;
class StatusPills;
class SyncOrchestrator;
class TasksPane;
class ViewArea;

// The program's one main window: the sidebar, the view area and the tasks
// and reminders panes in splitters, or the empty state while no calendar
// exists; the window-wide keys and mouse Back/Forward buttons; the saved
// layout; closing to the tray; the first-launch welcome; and the commands
// that the shell, the tray, the notifications and the menus call.
class MainWindow : public MainWindowBase
{
    Q_OBJECT

public:
    explicit MainWindow(AppState* state, QWidget* parent = nullptr);
    ~MainWindow() override;

    void setTrayIcon(QSystemTrayIcon* icon) override;
    void setNotificationService(NotificationService* service) override;

    ViewArea* viewArea() const { return m_viewArea; }
    StatusPills* statusPills() const { return m_pills; }

public Q_SLOTS:
    void focusWindow() override;
    void showToday() override;
    void quickAddFromCommand(const QString& text) override;
    void importIcsFromCommand(const QString& path) override;
    void openNewEventDialog() override;
    void showOrvessaAccountScreen();
    // Asks what to do with the calendars that share a name with a synced
    // one (MergeCalendarsDialog), then lets the sign-in's sync go on.
    void askAboutMatchingCalendars();
    void runSyncNow() override;
    // Asks first; then drops the sync cursors and runs a full pass.
    void runForceFullSync();
    void focusEvent(const QString& eventId, QDate date) override;
    void focusTask(const QString& uid) override;
    void showQuickAddDialog() override;
    void quitApplication() override;
    void openPreferencesDialog();
    // The "Calendar Accounts" window, modal.
    void openManageSourcesDialog();
    void fireTestNotification();
    void openAddFilterDialog();
    void openAddViewDialog();
    // Event search; a picked event opens in the day view, selected.
    void openSearchDialog();
    void showCommandPalette();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The menus with the entries whose keys the window answers.
    void buildMenuBar();
    void buildFileMenu();
    void buildEditMenu();
    void buildViewMenu();
    void buildWindowMenu();
    void buildToolsMenu();
    void buildHelpMenu();
    // The account attention and filters pills at the right of the status bar.
    void buildStatusBar();
    void buildCentralPanes();
    void buildSidePanes();
    QWidget* buildEmptyStatePage();
    void applyPaneVisibility();
    void updatePaneSplitter();
    void refreshCenterPane();
    void restoreLayout();
    void saveLayout();
    void boundToScreen();
    void installShortcuts();
    void runFirstLaunch();
    void activateView(int number);
    void cycleViews(int step);
    void updateOrvessaAuthUI();
    void signOut();
    void openNewTaskDialog();
    void openKeyboardHelp();
    void importFromFileChooser();
    void refreshInvitationsAction();
    // The Compact Density entry follows the current view mode's stored density.
    void refreshDensityAction();
    void showAbout();
    // The accounts dialog when no calendar exists; false when none exists after it.
    bool ensureCalendars();
    void loadSampleData();
    void clearSampleData();
    void showStatus(const QString& text, int milliseconds);
    bool hasCalendars() const;

    AppState* m_state;
    SyncOrchestrator* m_sync = nullptr;
    UiDialogProvider m_dialogs;
    QAction* m_accountAction = nullptr;
    QAction* m_signOutAction = nullptr;
    QSplitter* m_mainSplitter = nullptr;
    Sidebar* m_sidebar = nullptr;
    QStackedWidget* m_centerStack = nullptr;
    QWidget* m_emptyStatePage = nullptr;
    ViewArea* m_viewArea = nullptr;
    TasksPane* m_tasksPane = nullptr;
    RemindersPane* m_remindersPane = nullptr;
    QSplitter* m_paneSplitter = nullptr;
    QAction* m_newEventAction = nullptr;
    QAction* m_showEmptyDaysAction = nullptr;
    QAction* m_toggleSidebarAction = nullptr;
    QAction* m_toggleTasksPaneAction = nullptr;
    QAction* m_toggleRemindersPaneAction = nullptr;
    QAction* m_invitationsAction = nullptr;
    QAction* m_compactDensityAction = nullptr;
    StatusPills* m_pills = nullptr;
    CommandPalette* m_commandPalette = nullptr;
    NotificationService* m_notifications = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    bool m_quitting = false;
};
