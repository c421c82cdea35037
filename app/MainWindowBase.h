#pragma once

#include <QDate>
#include <QMainWindow>
#include <QString>

class NotificationService;
class QSystemTrayIcon;

// The main window as the shell sees it: the slots that the start-up wiring,
// the tray and the reminder notifications call. The window itself lives in
// ui/, above this layer, and derives from this class.
class MainWindowBase : public QMainWindow
{
    Q_OBJECT

public:
    using QMainWindow::QMainWindow;

    // Not owned; null when the desktop has no system tray.
    virtual void setTrayIcon(QSystemTrayIcon* icon) = 0;
    // Not owned.
    virtual void setNotificationService(NotificationService* service) = 0;

public Q_SLOTS:
    virtual void focusWindow() = 0;
    virtual void showToday() = 0;
    virtual void openNewEventDialog() = 0;
    virtual void quickAddFromCommand(const QString& text) = 0;
    virtual void importIcsFromCommand(const QString& path) = 0;
    virtual void runSyncNow() = 0;
    virtual void focusEvent(const QString& eventId, QDate date) = 0;
    // Brings the window to the front with the card of the task of that UID.
    virtual void focusTask(const QString& uid) = 0;
    virtual void showQuickAddDialog() = 0;
    virtual void quitApplication() = 0;
};
