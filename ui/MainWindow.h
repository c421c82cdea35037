#pragma once

#include "app/MainWindowBase.h"
#include "ui/UiDialogProvider.h"

class AppState;
class SyncOrchestrator;
class QLabel;
class QSystemTrayIcon;

// The main window. Here it carries the current date and the selected event
// and answers the commands of the shell, the tray and the notifications.
class MainWindow : public MainWindowBase
{
    Q_OBJECT

public:
    explicit MainWindow(AppState* state, QWidget* parent = nullptr);

    void setTrayIcon(QSystemTrayIcon* icon) override;
    void setNotificationService(NotificationService* service) override;

public Q_SLOTS:
    void focusWindow() override;
    void showToday() override;
    void openNewEventDialog() override;
    void quickAddFromCommand(const QString& text) override;
    void importIcsFromCommand(const QString& path) override;
    void runSyncNow() override;
    // Asks first; then drops the sync cursors and runs a full pass.
    void runForceFullSync();
    void focusEvent(const QString& eventId, QDate date) override;
    void focusTask(const QString& uid) override;
    void showQuickAddDialog() override;
    void quitApplication() override;
    void fireTestNotification();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void refreshDate();
    void refreshSelection();
    void loadSampleData();
    void clearSampleData();
    void showStatus(const QString& text, int milliseconds);
    bool hasCalendars() const;

    AppState* m_state;
    SyncOrchestrator* m_sync = nullptr;
    UiDialogProvider m_dialogs;
    QSystemTrayIcon* m_trayIcon = nullptr;
    NotificationService* m_notifications = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_selectionLabel = nullptr;
    bool m_quitting = false;
};
