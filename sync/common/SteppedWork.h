#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QElapsedTimer;
class QSqlDatabase;

// Long work on the GUI thread (storing a pull) cut into short steps, so that
// the event loop keeps moving: each step works for at most its budget and the
// next one follows on a later turn of the event loop, after the timers that
// came due meanwhile.
namespace SteppedWork {

inline constexpr int kStepMs = 25;

// Calls `step(kStepMs)` now and again on later turns until it returns true,
// then `done`. Nothing more runs once `context` is gone.
void run(QObject* context, std::function<bool(int budgetMs)> step, std::function<void()> done);

// One step of storing a pull: `work` in one transaction, whose commit does not
// wait for the disk (what a lost step wrote is the server's and comes again
// with the next pull, whose cursor is stored by the last step). False, with a
// warning headed by `what`, when the transaction could not begin or commit;
// what `work` wrote is then not stored.
bool inOneTransaction(QSqlDatabase& db, const QString& what, const std::function<void()>& work);

// The parts of an apply of a pull that reads the stored rows before it
// writes anything.
struct Apply
{
    std::function<bool()> reading; // still reading what is stored
    std::function<bool()> read; // reads some more; false when it failed
    // Writes for about the budget, inside the step's transaction.
    std::function<void(const QElapsedTimer& clock, int budgetMs)> write;
    std::function<bool()> done;
};

// One step of `apply`: while it reads, reads until the budget is spent,
// outside any transaction; after it, writes in one transaction (see
// inOneTransaction), headed `what` in a warning. `saved` turns false for good
// when a read or a transaction fails. True once the apply is done or failed.
bool applyStep(
    QSqlDatabase& db, const QString& what, int budgetMs, bool& saved, const Apply& apply);

// Calls `edited` with the provider id of each pending row of the calendar and
// whether it is deleted: the user may have edited rows since the last step.
void forEachPending(QSqlDatabase& db, const QString& calendarId,
    const std::function<void(const QString& providerId, bool deleted)>& edited);

} // namespace SteppedWork
