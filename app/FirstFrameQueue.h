#pragma once

#include <functional>

class QObject;

// Work that a starting program's main window can show without: the first
// loads of its side panes. While the queue is held (from before the window is
// built until it has painted its first frame) work is kept; on release it runs
// in the order given, one piece per turn of the event loop with the window's
// repaint between, so each pane shows as soon as it is loaded. When the queue
// is not held (a pane built later, in a detached window or a test) work runs
// at once.
namespace FirstFrameQueue {

void hold();
// Ends holding and starts on the kept work.
void release();
bool isHeld();
// Runs `work` now, or keeps it while the queue is held; never once `context`
// is gone.
void add(QObject* context, std::function<void()> work);

} // namespace FirstFrameQueue
