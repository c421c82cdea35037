/*
 * Holds work back until a window's first paint or a one-second timer, whichever comes first; both
 * paths end in run(), which lets only the first call through.
 */
#include "app/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

constexpr int kFirstPaintWaitMs = 1000;

} // namespace

AfterFirstPaint::AfterFirstPaint(QWidget* window, std::function<void()> work)
    : QObject(window), m_work(std::move(work))
{
    window->installEventFilter(this);
    QTimer::singleShot(kFirstPaintWaitMs, this, [this] { run(); });
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { run(); });
    }
    return false;
}

void AfterFirstPaint::run()
{
    if (!m_work)
        return;
    // Emptying m_work makes the later timer's call do nothing, and the local copy does not depend
    // on this object while the work runs.
    const std::function<void()> work = std::exchange(m_work, {});
    deleteLater();
    work();
}
