#include "sync/common/SteppedWork.h"

#include "storage/RelaxedSync.h"
#include "storage/TransactionGuard.h"

#include <QDebug>
#include <QTimer>

namespace SteppedWork {
namespace {

// Long enough that timers which came due during a step run first.
constexpr int kPauseMs = 1;

} // namespace

void run(QObject* context, std::function<bool(int budgetMs)> step, std::function<void()> done)
{
    if (!step(kStepMs)) {
        QTimer::singleShot(kPauseMs, context,
            [context, step = std::move(step), done] { run(context, step, done); });
        return;
    }
    done();
}

bool inOneTransaction(QSqlDatabase& db, const QString& what, const std::function<void()>& work)
{
    const RelaxedSync relaxed(db);
    TransactionGuard transaction(db);
    if (transaction.isActive()) {
        work();
        if (transaction.commit())
            return true;
    }
    qWarning().noquote() << what << "not stored:" << transaction.errorText();
    return false;
}

} // namespace SteppedWork
