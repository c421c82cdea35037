#include "app/FirstFrameQueue.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

struct Piece
{
    QPointer<QObject> context;
    std::function<void()> work;
};

bool g_held = false;

QList<Piece>& kept()
{
    static QList<Piece> pieces;
    return pieces;
}

void runNext()
{
    while (!kept().isEmpty()) {
        const Piece piece = kept().takeFirst();
        if (!piece.context)
            continue;
        piece.work();
        // A timer, not a queued call: posted calls go before the low-priority
        // repaint that this piece asked for.
        if (!kept().isEmpty())
            QTimer::singleShot(1, QCoreApplication::instance(), &runNext);
        return;
    }
}

} // namespace

namespace FirstFrameQueue {

void hold()
{
    g_held = true;
}

void release()
{
    if (!std::exchange(g_held, false))
        return;
    runNext();
}

bool isHeld()
{
    return g_held;
}

void add(QObject* context, std::function<void()> work)
{
    if (g_held)
        kept().append({ context, std::move(work) });
    else
        work();
}

} // namespace FirstFrameQueue
