#pragma once

#include <QString>

class AppState;
class QWidget;

// The size and place of a detached pane window, kept in the preferences as
// the Base64 text of the window's saved geometry.
namespace DetachedWindowGeometry {

// Restores what `key` holds; a missing, empty or unreadable value leaves
// the window as it is.
void restore(AppState* state, QWidget* window, const QString& key);
void save(AppState* state, const QWidget* window, const QString& key);

} // namespace DetachedWindowGeometry
