#pragma once

#include "model/Event.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

class StateHub;

namespace Sync {

// An event changed both here and on the server since the last sync.
struct EventConflict
{
    QString id;
    Event localEvent; // the local row as the pull found it
    Event serverEvent; // the server's version under the local row's id
    QDateTime detectedAt; // UTC
};

enum class ConflictResolution { KeepLocal = 0, KeepServer = 1, Skip = 2 };

// The cloud sync conflicts waiting for the user's choice, in the order they
// were found. Held in memory only: a pull that finds one keeps its calendar's
// change sequence, so the next pull finds it again, after a restart too.
class ConflictResolutionService : public QObject
{
    Q_OBJECT

public:
    ConflictResolutionService(StateHub* state, QObject* parent);

    // Adds a conflict unless one for the same local event is already held.
    void recordConflict(const Event& local, const Event& server);
    // Applies the choice to that conflict and drops it; an unknown id does nothing.
    void resolve(const QString& conflictId, Sync::ConflictResolution choice);
    void clearAll();
    QList<EventConflict> conflicts() const { return m_conflicts; }

Q_SIGNALS:
    void conflictsChanged();

private:
    void keepLocal(const EventConflict& conflict);
    void keepServer(const EventConflict& conflict);

    StateHub* m_state;
    QList<EventConflict> m_conflicts;
};

} // namespace Sync
