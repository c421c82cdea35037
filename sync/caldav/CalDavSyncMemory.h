#pragma once

#include "model/Event.h"
#include "model/Task.h"

#include <QHash>
#include <QObject>
#include <QString>

class StateHub;

// What the CalDAV runs of this process remember between runs, per state hub:
// the change tag of each calendar whose whole listing a run has applied (a
// run that finds the server at that tag has nothing to pull), and the rows a
// server refused, so that automatic runs do not send them again and again.
// Nothing of it is stored: a new process pulls every calendar once and tries
// every pending row again.
class CalDavSyncMemory : public QObject
{
    Q_OBJECT

public:
    // The hub's memory, created as its child on first use.
    static CalDavSyncMemory* of(StateHub* hub);

    QString appliedChangeTag(const QString& calendarId) const;
    // An empty tag forgets the calendar's.
    void setAppliedChangeTag(const QString& calendarId, const QString& ctag);

    // A refusal holds for the row as it was refused; any later edit of the
    // row lifts it.
    void refuse(const Event& event);
    void refuse(const Task& task);
    bool isRefused(const Event& event) const;
    bool isRefused(const Task& task) const;
    void forget(const QString& rowId);

private:
    explicit CalDavSyncMemory(QObject* parent);

    QHash<QString, QString> m_changeTags;
    QHash<QString, QByteArray> m_refused; // row id -> the row's fingerprint when refused
};
