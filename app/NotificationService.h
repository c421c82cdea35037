#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class AppState;
class FreedesktopNotifier;
class QSystemTrayIcon;
class QTimer;
struct Event;

// Shows due event and task reminders while the program runs: every 30 s it
// reads the unacknowledged reminder rows, shows each due one as a desktop
// notification (or a tray balloon without the desktop service) and marks it
// acknowledged. Reminders of a recurring series fire once for each of its
// occurrences; which occurrences have fired is kept under one preference, so
// a restart does not repeat them.
class NotificationService : public QObject
{
    Q_OBJECT

public:
    // `trayIcon` may be null.
    NotificationService(AppState* state, QSystemTrayIcon* trayIcon, QObject* parent);

    // One poll.
    void check();
    void fireTestNotification();

Q_SIGNALS:
    void reminderClicked(const QString& eventId, QDate date);

private:
    struct Due
    {
        QDateTime trigger;
        QString summary;
        QString body;
        QString eventId;
        QDate date;
    };
    struct SeriesReminder
    {
        QString id;
        int minutes = 0;
    };

    // Reads the event reminders; false when the query failed.
    bool collectEventReminders(const QDateTime& now, QList<Due>& due, QStringList& acknowledge);
    void collectOccurrences(const QString& masterId, const QList<SeriesReminder>& reminders,
        const QDateTime& now, QJsonObject& fired, QList<Due>& due);
    QList<Event> overridesOf(const Event& master) const;
    void collectTaskReminders(const QDateTime& now, QList<Due>& due, QStringList& acknowledge);
    QString eventBody(const QDateTime& start, int minutes, const QString& location) const;
    void show(const Due& due);
    void acknowledge(const QString& table, const QStringList& ids);

    AppState* m_state;
    QSystemTrayIcon* m_trayIcon;
    QTimer* m_pollTimer = nullptr;
    QString m_lastEventId;
    QDate m_lastDate;
    FreedesktopNotifier* m_notifier = nullptr;
};
