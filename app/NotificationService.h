#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class AppState;
class FreedesktopNotifier;
class QSystemTrayIcon;
class QTimer;
struct Event;

// Shows due event and task reminders while the program runs: every 30 s it
// shows each due one as a desktop notification (or a tray balloon when the
// notification service does not take it) and, once shown, marks it
// acknowledged. A reminder that neither could show stays due for the next poll.
//
// Reminders of a recurring series fire once for each of its occurrences;
// which occurrences have fired is kept under one preference, so a restart
// does not repeat them. The occurrences and triggers of the next day are
// worked out once per change of the store and kept in time order, so a poll
// only looks at what fell due since the last one. An occurrence gets at most
// one notification per poll, however many of its alarms fell due.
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
    // One alarm of one occurrence, as the schedule keeps it.
    struct Trigger
    {
        QDateTime at;
        QDateTime start; // local
        QString eventId; // what activating it opens
        QString title;
        QString location;
        int minutes = 0;
        QString occurrence; // the same for every alarm of one occurrence
        QString key; // "r:" and its reminder row, or the fired key of a series alarm
    };
    // One notification and what showing it acknowledges.
    struct Due
    {
        QDateTime trigger;
        QString summary;
        QString body;
        QString eventId;
        QDate date;
        QString table; // of the reminder rows below
        QStringList rowIds;
        QStringList keys; // of every alarm it stands for
        QString startText; // UTC start, recorded for the fired series alarms
    };

    void rebuildSchedule(const QDateTime& now);
    void scheduleRows(const Event& event);
    void scheduleSeries(const Event& master, const QList<Event>& overrides);
    QList<Event> rowsBeyondRange(
        const QString& sql, const QVariantList& bounds, const QSet<QString>& loaded) const;
    QList<Due> dueEvents(const QDateTime& now, QStringList& missed);
    QList<Due> dueTasks(const QDateTime& now, QStringList& missed);
    // `time`: the occurrence's start in the user's time format.
    QString eventBody(const QString& time, int minutes, const QString& location) const;
    void deliver(const Due& due);
    void onDelivered(const Due& due);
    // Through the notification service, else the tray; `done` learns whether
    // either showed it.
    void show(const QString& summary, const QString& body, const QString& eventId, QDate date,
        const std::function<void(bool)>& done);
    void acknowledge(const QString& table, const QStringList& ids);
    void saveFired();

    AppState* m_state;
    QSystemTrayIcon* m_trayIcon;
    QTimer* m_pollTimer = nullptr;
    QString m_lastEventId;
    QDate m_lastDate;
    FreedesktopNotifier* m_notifier = nullptr;

    // Triggers due before m_scheduleUntil, in time order.
    QList<Trigger> m_schedule;
    QDateTime m_scheduleBuilt;
    QDateTime m_scheduleUntil;
    bool m_scheduleStale = true;
    // Keys of alarms whose notification is on its way.
    QSet<QString> m_inFlight;
    // Fired series alarm -> the start it fired for.
    QJsonObject m_fired;
};
