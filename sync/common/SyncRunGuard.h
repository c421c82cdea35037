#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class StateHub;

// Keeps one sync run per calendar at a time, whoever starts it (a full pass,
// the periodic tick, a queued run, the first sync of a new account): a run
// asked for while its calendar runs waits and starts once the runs before it
// have ended. One guard per state hub, shared by every starter.
class SyncRunGuard : public QObject
{
    Q_OBJECT

public:
    // The hub's guard, created as its child on first use.
    static SyncRunGuard* of(StateHub* hub);

    // Calls `start` at once when the calendar is free, else from the event
    // loop once it is; the calendar then counts as running until finish().
    // A start whose context has gone is dropped.
    void enqueue(const QString& calendarId, QObject* context, std::function<void()> start);
    // The run of the calendar has ended; the next waiting one follows.
    void finish(const QString& calendarId);
    bool isRunning(const QString& calendarId) const { return m_running.contains(calendarId); }
    int waiting(const QString& calendarId) const;

private:
    explicit SyncRunGuard(QObject* parent);

    struct Waiting
    {
        QPointer<QObject> context;
        std::function<void()> start;
    };

    QSet<QString> m_running;
    QHash<QString, QList<Waiting>> m_waiting;
};
