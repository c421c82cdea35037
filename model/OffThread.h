#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>

#include <memory>

// Work handed to the thread pool, its result back to the GUI thread: parsing
// a large reply, checking the store's file.
namespace OffThread {

// Runs `work` (pure: it touches nothing the GUI thread uses) on the thread
// pool and `done` with its result on the thread of `context`, unless
// `context` is gone by then.
template<typename Result, typename Work, typename Done>
void run(QObject* context, Work work, Done done)
{
    auto promise = std::make_shared<QPromise<Result>>();
    auto* watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done] {
        watcher->deleteLater();
        done(watcher->future().takeResult());
    });
    watcher->setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise, work] {
        promise->start();
        promise->addResult(work());
        promise->finish();
    });
}

// Frees `value` on the thread pool: what a large pull held (tens of
// thousands of strings, times and hash nodes) takes long enough to free that
// the event loop would stand still for it.
template<typename Value> void release(Value value)
{
    // The task holds the only reference: were this function to keep one too,
    // a task that ran before it returned would leave the freeing to it.
    auto held = std::make_shared<Value>(std::move(value));
    QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
}

} // namespace OffThread
