#pragma once

#include "app/MainWindowBase.h"
#include "ui/UiDialogProvider.h"

class AppState;
class QAction;
class QSplitter;
class QStackedWidget;
class QSystemTrayIcon;
class RemindersPane;
class Sidebar;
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

public Q_SLOTS:
    void focusWindow() override;
    void showToday() override;
    void quickAddFromCommand(const QString& text) override;
    void importIcsFromCommand(const QString& path) override;
    void openNewEventDialog() override;
    void showOrvessaAccountScreen();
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The menus with the entries whose keys the window answers.
    void buildMenuBar();
    void buildCentralPanes();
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
    void showCommandPalette();
    // The calendar accounts dialog; false when no calendar exists after it.
    bool openCalendarAccounts();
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
    ViewArea* m_viewArea = nullptr;
    TasksPane* m_tasksPane = nullptr;
    RemindersPane* m_remindersPane = nullptr;
    QSplitter* m_paneSplitter = nullptr;
    QAction* m_newEventAction = nullptr;
    QAction* m_showEmptyDaysAction = nullptr;
    QAction* m_toggleSidebarAction = nullptr;
    QAction* m_toggleTasksPaneAction = nullptr;
    QAction* m_toggleRemindersPaneAction = nullptr;
    NotificationService* m_notifications = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    bool m_quitting = false;
};
