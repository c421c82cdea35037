#pragma once

#include "model/Event.h"

#include <QList>

// Side-by-side placement of the timed events of one day column, so that
// overlapping events do not cover each other.
namespace EventLayout {

// An event's time as instants in milliseconds; an event without end has
// zero length (end == start).
struct Interval
{
    qint64 start;
    qint64 end;
};

struct Slot
{
    qsizetype index; // into the laid-out intervals
    int column = 0; // from 0
    int columnCount = 1; // columns of the overlap cluster
};

struct Placement
{
    Event event;
    int column = 0; // from 0
    int columnCount = 1; // columns of the event's overlap cluster
};

// One slot per interval, sorted by start, then by end (shorter first). One
// that ends exactly when another starts does not overlap it. Every interval
// of an overlap cluster gets the cluster's widest column count.
QList<Slot> place(const QList<Interval>& intervals);

// The same over events: invalid times sort first, as QDateTime orders them.
QList<Placement> compute(QList<Event> events);

} // namespace EventLayout
