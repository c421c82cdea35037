#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

// Client of the desktop notification service (org.freedesktop.Notifications)
// on the session bus: sends notifications with an "Open" action and reports
// which event's notification the user activated. Calls never wait for the
// service, so a slow or hung daemon cannot stall the interface. The service
// need not run beforehand: the bus starts it for the first call where the
// desktop provides it on demand.
class FreedesktopNotifier : public QObject
{
    Q_OBJECT

public:
    explicit FreedesktopNotifier(QObject* parent = nullptr);

    // Whether there is a session bus to call the service on.
    bool isAvailable() const { return m_available; }

    // Sends one notification, the body escaped for a service that reads it
    // as markup; an empty eventId makes activating it do nothing.
    // `done` learns whether the service took it (false at once without a
    // bus); it is not called once the notifier is gone.
    void notify(const QString& summary, const QString& body, const QString& eventId, QDate date,
        int timeoutMs, const std::function<void(bool shown)>& done = {});

Q_SIGNALS:
    void clicked(const QString& eventId, QDate date);

private Q_SLOTS:
    void onActionInvoked(quint32 id, const QString& actionKey);
    void onNotificationClosed(quint32 id, quint32 reason);

private:
    void send(const QString& summary, const QString& body, const QString& eventId, QDate date,
        int timeoutMs, const std::function<void(bool shown)>& done);

    // A notification waiting for the service to say whether it reads markup.
    struct Waiting
    {
        QString summary;
        QString body;
        QString eventId;
        QDate date;
        int timeoutMs = 0;
        std::function<void(bool shown)> done;
    };

    bool m_available = false;
    bool m_asking = false;
    QList<Waiting> m_waiting;
    // Notification id -> (event id, date) of event notifications still on screen.
    QHash<quint32, std::pair<QString, QDate>> m_pending;
};
