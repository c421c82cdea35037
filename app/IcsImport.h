#pragma once

#include "model/Event.h"

#include <QList>
#include <QString>
#include <QStringList>

class AppState;
class IcsImportWriter;

// Bringing the events of an iCalendar file into a calendar: the file is read
// and parsed first (IcsImportReader), then written in short batches
// (IcsImportWriter). The window's import shows its progress and asks for the
// calendar (IcsImportDialog); what it stores and reports is this.
namespace IcsImport {

// VEVENTs parsed, or events written, in one batch; each written batch is one
// transaction.
inline constexpr qsizetype kBatch = 500;

// Why an event of the file was not stored.
enum class Refusal { UnreadableStart, NoRoom, NotStored };

// One event not stored, by the name the user knows it by.
struct Failure
{
    QString name;
    Refusal why = Refusal::NotStored;
};

// How a store went.
struct Outcome
{
    int imported = 0;
    int updated = 0;
    QList<Failure> failed;
};

// What `writer` has written so far.
Outcome outcomeOf(const IcsImportWriter& writer);

// Writes `events` into `calendarId` at once, without asking or reporting.
Outcome store(AppState* state, const QList<Event>& events, const QString& calendarId);

// The sentence that reports `outcome` for the calendar labelled `target`.
QString summary(const Outcome& outcome, const QString& target);

} // namespace IcsImport
