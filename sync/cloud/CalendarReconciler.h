#pragma once

#include "model/Calendar.h"
#include "sync/cloud/CalendarFold.h"

#include <QList>
#include <QObject>
#include <QString>

class StateHub;

namespace OrvoAccount {
class ApiClient;
}

namespace Orvessa {

// Repairs duplicate calendars of the cloud accounts after sign-in (accounts
// excluded from sync and calendars shared with the user take no part). A
// pass merges the calendars that share a server id, such as an on-device
// calendar and its cloud twin, with no request: their events, tasks, filter
// rules, Views and the default mark go to the survivor, and the others are
// removed. Calendars that only share a name are never merged unasked: until
// a pass has settled every such pair once, the pass ends with them in
// matches(), and resolve() carries out what the user chose for each.
// Short-lived: its creator deletes it (deferred) after finished.
class CalendarReconciler : public QObject
{
    Q_OBJECT

public:
    // A calendar that has the name of another calendar of its account, and
    // the one it would merge into.
    struct Match
    {
        QString duplicateId;
        QString duplicateName;
        QString survivorId;
        QString survivorName;
    };
    enum class Choice { Merge, KeepSeparate, Discard };
    struct Decision
    {
        QString duplicateId;
        QString survivorId;
        Choice choice = Choice::KeepSeparate;
    };

    CalendarReconciler(StateHub* state, OrvoAccount::ApiClient* api, QObject* parent);

    // One pass; finished comes exactly once, before this returns when no
    // server request is needed and the rows move in one step each (a large
    // calendar moves in steps from the event loop), so connect to it first.
    void reconcile();
    // The pairs that share only a name, for the user, once finished has come.
    // A pair kept separate is never offered again.
    QList<Match> matches() const { return m_matches; }
    // One pass over the user's choices: a merge asks the cloud to merge the
    // duplicate into the survivor, then merges here; a discard moves the
    // duplicate's unpushed rows to the survivor and removes the duplicate,
    // on the cloud too. Ends with finished.
    void resolve(const QList<Decision>& decisions);

Q_SIGNALS:
    void finished(int removedCalendars);

private:
    struct Step
    {
        QList<Calendar> group; // survivor first
        bool discard = false;
    };

    // Starts a pass: nothing merged or failed yet, and name matching on until
    // a pass has settled every pair of one name once.
    void beginPass();
    QList<QList<Calendar>> duplicateGroups(bool nameMatching) const;
    QList<Match> offeredMatches() const;
    void processNext();
    void mergeGroup(const QList<Calendar>& group);
    // The survivor takes the duplicates' flags and their rows, one duplicate
    // after the other, each folded in steps; then the next group.
    void mergeLocalStep(const QList<Calendar>& group);
    void mergeLocally(QList<Calendar> duplicates, const Calendar& survivor);
    void discard(const Calendar& duplicate, const Calendar& survivor);
    void discardFolded(
        const Calendar& duplicate, const Calendar& survivor, const CalendarFold::Result& folded);
    // Filter rules and Views that name the duplicate name the survivor.
    void repointReferences(const Calendar& duplicate, const Calendar& survivor);
    void removeDuplicate(const Calendar& duplicate, const Calendar& survivor, bool deep);
    bool keptSeparate(const QString& first, const QString& second) const;
    void keepSeparate(const QString& first, const QString& second);

    StateHub* m_state;
    OrvoAccount::ApiClient* m_api;
    QList<Step> m_queue;
    int m_merged = 0;
    bool m_mergeFailed = false;
    bool m_nameMatching = false;
    QList<Match> m_matches;
};

} // namespace Orvessa
