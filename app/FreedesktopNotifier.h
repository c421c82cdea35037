#pragma once

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>

#include <utility>

// Client of the desktop notification service (org.freedesktop.Notifications)
// on the session bus: sends notifications with an "Open" action and reports
// which event's notification the user activated. Calls never wait for the
// service, so a slow or hung daemon cannot stall the interface.
class FreedesktopNotifier : public QObject
{
    Q_OBJECT

public:
    explicit FreedesktopNotifier(QObject* parent = nullptr);

    // Whether the service was on the bus when this notifier was built; a
    // service that starts later is not used.
    bool isAvailable() const { return m_available; }

    // Sends one notification; an empty eventId makes activating it do nothing.
    void notify(const QString& summary, const QString& body, const QString& eventId, QDate date,
        int timeoutMs);

Q_SIGNALS:
    void clicked(const QString& eventId, QDate date);

private Q_SLOTS:
    void onActionInvoked(quint32 id, const QString& actionKey);
    void onNotificationClosed(quint32 id, quint32 reason);

private:
    bool m_available = false;
    // Notification id -> (event id, date) of event notifications still on screen.
    QHash<quint32, std::pair<QString, QDate>> m_pending;
};
