#pragma once

#include "model/Event.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <memory>
#include <optional>

// The occurrences of a range's series made on the thread pool while the
// caller goes on with other work (reading the range's single rows), then
// taken by EventExpansion::expand as if it had made them itself. A master
// is known by its row id: the row add() was given under an id is the one
// expand() gets under it. expand() makes any master not given on the spot,
// so one missed, or dropped from the rows meanwhile, changes nothing.
class ExpansionAhead
{
public:
    // `zone` as for EventExpansion::expand.
    ExpansionAhead(const QDateTime& rangeStart, const QDateTime& rangeEnd, const QTimeZone* zone);
    // Batches still running finish on the pool and free what they made there.
    ~ExpansionAhead();
    ExpansionAhead(const ExpansionAhead&) = delete;
    ExpansionAhead& operator=(const ExpansionAhead&) = delete;

    // A row that may be a master of the range; others are ignored.
    void add(const Event& row);
    // Hands the masters given so far to the pool: the read's last one is in,
    // and what the caller does next runs beside their expansion.
    void flush();
    // EventExpansion::expand(rows, rangeStart, rangeEnd, zone): the same list
    // in the same order. A batch the pool has not begun yet is run here.
    QList<Event> expand(const QList<Event>& rows);

private:
    struct Batch;
    struct Queue;

    QDateTime m_rangeStart;
    QDateTime m_rangeEnd;
    std::optional<QTimeZone> m_zone;
    QList<Event> m_pending; // masters not handed to a batch yet
    qsizetype m_batchSize;
    QList<std::shared_ptr<Batch>> m_batches;
    std::shared_ptr<Queue> m_queue;
    // A master's row id -> its batch and place in it.
    QHash<QString, std::pair<qsizetype, qsizetype>> m_placed;
};
