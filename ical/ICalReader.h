#pragma once

#include "model/Event.h"
#include "model/Task.h"

#include <QList>
#include <QString>

// The reading half of ICalParser: the walk over a text's components.
namespace ICalReader {

QList<Event> readEvents(const QString& text);
QList<Task> readTasks(const QString& text);

} // namespace ICalReader
