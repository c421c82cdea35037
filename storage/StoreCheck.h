#pragma once

#include <QObject>
#include <QString>

#include <functional>

// SQLite's quick check of a store's file, run on a reader connection of its
// own on a worker thread, so the window keeps drawing meanwhile (a tenth of a
// second on a store of 40 MB). A file beside the store ("calendar.db-checked")
// keeps the time of the last check that found it sound.
namespace StoreCheck {

// Whether the file is due for its check: the last run did not end cleanly,
// or no check found it sound within the last day.
bool isDue(const QString& databasePath, bool previousRunEndedUncleanly);

// Checks the file; `done` gets what SQLite found wrong (empty when it is
// sound) on the thread of `context`, unless `context` has gone by then.
void run(const QString& databasePath, QObject* context, std::function<void(const QString&)> done);

} // namespace StoreCheck
