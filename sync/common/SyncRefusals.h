#pragma once

#include "model/Event.h"
#include "model/Task.h"

#include <QHash>
#include <QObject>
#include <QString>

class StateHub;

// The rows a server refused, per state hub, whatever the sync target: automatic
// runs (the change trigger) skip them, so a refused row is not sent again and
// again; a user-started or periodic run tries it once more. A refusal holds for
// the row as it was refused; any later edit of the row lifts it. Nothing of it
// is stored: a new process tries every pending row again.
class SyncRefusals : public QObject
{
    Q_OBJECT

public:
    // The hub's refusals, created as its child on first use.
    static SyncRefusals* of(StateHub* hub);

    void refuse(const Event& event);
    void refuse(const Task& task);
    bool isRefused(const Event& event) const;
    bool isRefused(const Task& task) const;
    void forget(const QString& rowId);

private:
    explicit SyncRefusals(QObject* parent);

    QHash<QString, QByteArray> m_refused; // row id -> the row's fingerprint when refused
};
