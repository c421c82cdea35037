#pragma once

#include <QString>

#include <functional>

class AppState;
class QWidget;

// The window's import of an iCalendar file (see IcsImport): a long import
// shows its progress and lets the window answer between batches; cancelling
// it stores nothing.
namespace IcsImportDialog {

// The whole import of the file at `path` on behalf of `window`: read, parse,
// ask for the calendar, write and report, by message boxes and through
// `showStatus` (text, milliseconds).
void run(AppState* state, QWidget* window, const QString& path,
    const std::function<void(const QString&, int)>& showStatus);

} // namespace IcsImportDialog
