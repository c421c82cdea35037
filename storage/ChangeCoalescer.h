#pragma once

#include <QObject>
#include <QString>

class QTimer;

// Turns a burst of change notifications into one signal: fired() comes 150 ms
// after the burst's last notify() and carries the id given to that call (the
// ids of earlier calls are dropped). It fires from the event loop, never
// inside the write that notified.
class ChangeCoalescer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 150;

    explicit ChangeCoalescer(QObject* parent);

    // Remembers `id` (an empty one too) and (re)starts the 150 ms.
    void notify(const QString& id);

Q_SIGNALS:
    void fired(const QString& id);

private:
    QTimer* m_timer;
    QString m_pendingId;
};
