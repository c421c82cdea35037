#pragma once

#include "model/Event.h"

#include <QList>

// Side-by-side placement of the timed events of one day column, so that
// overlapping events do not cover each other.
namespace EventLayout {

struct Placement
{
    Event event;
    int column = 0; // from 0
    int columnCount = 1; // columns of the event's overlap cluster
};

// One placement per event, sorted by start, then by end (shorter first). An
// event without end has zero length; one that ends exactly when another
// starts does not overlap it. Every event of an overlap cluster gets the
// cluster's widest column count.
QList<Placement> compute(QList<Event> events);

} // namespace EventLayout
