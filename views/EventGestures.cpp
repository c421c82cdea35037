/*
 * Turns a mouse or menu event, plus the id found under it, into a callback, and accepts the event
 * only after that callback has returned; an empty id leaves the event untouched.
 */
#include "views/EventGestures.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace EventGestures {

bool activate(
    QMouseEvent* event, const QString& id, const std::function<void(const QString&)>& activated)
{
    if (event->button() != Qt::LeftButton || id.isEmpty())
        return false;
    activated(id);
    event->accept();
    return true;
}

bool requestMenu(QContextMenuEvent* event, const QString& id,
    const std::function<void(const QString&, const QPoint&)>& requested)
{
    if (id.isEmpty())
        return false;
    requested(id, event->globalPos());
    event->accept();
    return true;
}

} // namespace EventGestures
