/*
 * Debounces with a single-shot timer that each notify() restarts.
 */
#include "storage/ChangeCoalescer.h"

#include <QTimer>

ChangeCoalescer::ChangeCoalescer(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(kIntervalMs);
    connect(m_timer, &QTimer::timeout, this, [this]() {
        const QString id = m_pendingId;
        // Cleared before the emit, so an id set by a slot calling notify() survives.
        m_pendingId.clear();
        Q_EMIT fired(id);
    });
}

void ChangeCoalescer::notify(const QString& id)
{
    m_pendingId = id;
    m_timer->start();
}
