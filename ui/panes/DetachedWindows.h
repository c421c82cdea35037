#pragma once

#include <QPointer>

class AppState;

// How the main window opens a detached pane window: one of each kind. The
// menu entry of a kind keeps one guarded pointer to it.
namespace DetachedWindows {

// Brings the window `slot` points to to the front; without one, builds a
// new top-level window that is deleted when it closes (after keeping its
// place) and shows it.
template<typename Window> Window* raiseOrOpen(QPointer<Window>& slot, AppState* state)
{
    if (!slot) {
        slot = new Window(state, nullptr);
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot;
}

} // namespace DetachedWindows
