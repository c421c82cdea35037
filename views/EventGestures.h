#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QContextMenuEvent;
class QMouseEvent;

// The double click and the context-menu request over an event, as every
// painted widget with events answers them. Each returns false when the
// gesture was not over an event; the caller then passes it to its base.
namespace EventGestures {

// A left double click over the event `id` (empty over free space).
bool activate(
    QMouseEvent* event, const QString& id, const std::function<void(const QString&)>& activated);

// A context-menu request over the event `id`, at the request's global position.
bool requestMenu(QContextMenuEvent* event, const QString& id,
    const std::function<void(const QString&, const QPoint&)>& requested);

} // namespace EventGestures
