#pragma once

#include <QObject>
#include <QString>

#include <functional>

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

} // namespace SteppedWork
