#pragma once

#include "model/Calendar.h"

#include <QObject>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <memory>

class StateHub;

namespace Orvessa {

// Moves the events and tasks of one calendar into another, as a merge of
// duplicate calendars does. Rows are matched by identity (an event's UID
// and recurrence id, a task's UID): a row the other calendar lacks moves
// over with its sync state; a row never on a server moves as pending, so it
// goes up with its new calendar. Of two rows with one identity, the
// survivor's stays, unless only the duplicate's holds a change not yet
// pushed: that one then takes the survivor's place and its server
// identifiers. Two unpushed rows of one identity are both kept, the
// duplicate's in its calendar. No row with an unpushed change is deleted.
//
// The fold goes in steps of a few milliseconds, each one transaction that
// reads its rows as they are then, so the event loop goes on between them
// and an edit made meanwhile is seen. Each step leaves every row in exactly
// one calendar: a fold cut short (the program ended) leaves the rest in the
// duplicate, and a fold of the same pair started again finishes it.
class CalendarFold
{
public:
    struct Result
    {
        bool saved = false; // false: a step failed (the steps before it stay)
        int eventsLeft = 0; // rows still in the duplicate
        int tasksLeft = 0;
        int unpushedLeft = 0; // of them, rows with unpushed changes
    };
    using Done = std::function<void(const Result&)>;

    // `unpushedOnly`: only rows with unpushed changes move (a duplicate the
    // user discards); the others stay where they are.
    CalendarFold(
        StateHub* hub, const Calendar& duplicate, const Calendar& survivor, bool unpushedOnly);
    ~CalendarFold();

    // One step; true once the fold is over (done or failed), after one
    // change notification per repository and calendar touched.
    bool step();
    const Result& result() const { return m_result; }

    // Folds in steps, the first at once, the next ones from the event loop
    // while `context` lives, then calls `done`. A fold of one step is done
    // before this returns.
    static void run(StateHub* hub, const Calendar& duplicate, const Calendar& survivor,
        bool unpushedOnly, QObject* context, Done done);

    // At most this many rows a step (besides the time a step may take); 0:
    // no limit. For tests that cut a small fold into steps.
    static void setRowsPerStep(int rows);

private:
    struct Table;
    struct Statements;

    static const Table& tableAt(int index);
    bool prepare();
    // The next rows of the current table; false when its statement failed.
    bool foldRows(const Table& table, int& budget, bool& tableDone);
    bool foldRow(const Table& table, const QString& id, const QString& uid,
        const QString& recurrenceId, bool pending, const QString& href, const QString& etag);
    void notify() const;

    StateHub* m_hub;
    QString m_from;
    QString m_into;
    bool m_unpushedOnly;
    int m_table = 0; // 0 events, 1 tasks, 2 over
    qint64 m_cursor = 0; // rowid of the last row done in the current table
    bool m_eventsChanged = false;
    bool m_tasksChanged = false;
    bool m_over = false;
    Result m_result;
    std::unique_ptr<Statements> m_statements;
};

} // namespace Orvessa
