#pragma once

#include "model/Event.h"

#include <QIcon>
#include <QList>
#include <QObject>

#include <optional>

class AppState;
class MainWindowBase;
class QSystemTrayIcon;
class QTimer;
class TrayMenu;

// The program's presence in the system tray: the icon with its sync badge
// and next-event tooltip, and its menu, whose choices go to the main window.
class TrayManager : public QObject
{
    Q_OBJECT

public:
    // `mainWindow` may be null.
    TrayManager(AppState* state, MainWindowBase* mainWindow, QObject* parent);

    // Builds the menu and, when the desktop has a system tray, the icon.
    void showIfAvailable();
    // Null without a system tray.
    QSystemTrayIcon* icon() const { return m_icon; }
    TrayMenu* menu() const { return m_menu; }

    void onActivated(int reason);
    void refreshBadge();
    void refreshTooltip();

    // The application icon, with a badge of `colour` in its bottom-right
    // corner when the colour is valid.
    static QIcon badgedIcon(const QColor& colour);

Q_SIGNALS:
    void syncNowRequested();

private:
    // Reads the upcoming events unless `upcoming` holds them already.
    QString tooltipText(const std::optional<QList<Event>>& upcoming) const;
    void setTooltip(const QString& text);

    AppState* m_state;
    MainWindowBase* m_mainWindow;
    QSystemTrayIcon* m_icon = nullptr;
    QTimer* m_tooltipTimer = nullptr;
    TrayMenu* m_menu = nullptr;
};
