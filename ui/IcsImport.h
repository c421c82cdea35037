#pragma once

#include "model/Event.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class AppState;
class QWidget;

// Bringing the events of an iCalendar file into a calendar the user picks.
// The file is read and parsed first, then written in short batches (see
// IcsImportWriter). A long import shows its progress and lets the window
// answer between batches; cancelling it stores nothing.
namespace IcsImport {

// How a store went; the failed events by the names the user knows them by.
struct Outcome
{
    int imported = 0;
    int updated = 0;
    QStringList failed;
};

// Writes `events` into `calendarId` at once, without asking or reporting.
Outcome store(AppState* state, const QList<Event>& events, const QString& calendarId);

// The sentence that reports `outcome` for the calendar labelled `target`.
QString summary(const Outcome& outcome, const QString& target);

// The whole import of the file at `path` on behalf of `window`: read, parse,
// ask for the calendar, write and report, by message boxes and through
// `showStatus` (text, milliseconds).
void run(AppState* state, QWidget* window, const QString& path,
    const std::function<void(const QString&, int)>& showStatus);

} // namespace IcsImport
