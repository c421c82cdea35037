#include "sync/common/SteppedWork.h"

#include "storage/Database.h"
#include "storage/RelaxedSync.h"
#include "storage/TransactionGuard.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace SteppedWork {
namespace {

// Long enough that timers which came due during a step run first.
constexpr int kPauseMs = 1;

// What a step may spend writing: its budget less what the connection's last
// commits took, for the commit comes after the writes. A quarter of the
// budget at least, so that a slow disk still lets the work go on.
int writingBudget(QSqlDatabase& db, int budgetMs)
{
    const Database* store = Database::holding(db);
    const int commitMs = store ? int(std::ceil(store->recentCommitMs())) : 0;
    return std::max(budgetMs / 4, budgetMs - commitMs);
}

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

bool applyStep(QSqlDatabase& db, const QString& what, int budgetMs, bool& saved, const Apply& apply)
{
    if (!saved)
        return true;
    QElapsedTimer clock;
    clock.start();
    if (apply.reading()) {
        while (apply.reading() && clock.elapsed() < budgetMs) {
            if (!apply.read()) {
                saved = false;
                return true;
            }
        }
        return false;
    }
    if (!inOneTransaction(db, what, [&] { apply.write(clock, writingBudget(db, budgetMs)); })) {
        saved = false;
        return true;
    }
    return apply.done();
}

void forEachPending(QSqlDatabase& db, const QString& calendarId,
    const std::function<void(const QString& providerId, bool deleted)>& edited)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT provider_event_id, deleted_at FROM events "
                                 "WHERE calendar_id = ? AND sync_status = 'pending'"));
    query.addBindValue(calendarId);
    if (!query.exec())
        return;
    while (query.next())
        edited(query.value(0).toString(),
            !query.value(1).isNull() && !query.value(1).toString().isEmpty());
}

} // namespace SteppedWork
