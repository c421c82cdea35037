#pragma once

#include "app/IcsImport.h"
#include "model/Event.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class AppState;

// Writes the events of one import into a calendar a batch at a time, each
// batch one short transaction with a savepoint per event, so an event that
// cannot be stored is skipped and counted while the others go in, and no
// transaction is open between two batches (where other writers run). What
// the batches wrote can be taken back whole: the writer keeps what each row
// was before.
//
// An event matches the stored row of the same series and instance in the
// calendar (a deleted one comes back): an override moved here under a UID of
// its own, and an all-day one whatever form its recurrence id was stored in,
// so every instance of a series keeps its own row; a match keeps its id, its server identifiers and
// its creation time, and takes the reminders and attendees the file gives, else keeps its own.
// Every written row is "pending".
class IcsImportWriter
{
public:
    IcsImportWriter(AppState* state, QList<Event> events, const QString& calendarId);

    qsizetype total() const { return m_events.size(); }
    qsizetype position() const { return m_next; }
    bool atEnd() const { return m_next >= m_events.size(); }
    // Writes the next `count` events (fewer at the end).
    void writeNext(qsizetype count);

    int imported() const { return m_imported; }
    int updated() const { return m_updated; }
    // The events that could not be stored, and why.
    const QList<IcsImport::Failure>& failed() const { return m_failed; }

    // Takes back what the batches wrote, in one transaction: new rows go
    // (as a deletion to push once a sync sent them up), updated rows return
    // to what they were, unless a sync changed them since. The number of rows
    // kept for that reason, or -1 when the transaction failed and nothing
    // was taken back.
    int undo();

private:
    // What one written row was before: nothing for a new one.
    struct Written
    {
        QString id;
        std::optional<Event> before;
    };

    std::optional<IcsImport::Refusal> writeOne(
        Event event, bool& updated, std::optional<Event>& before);

    AppState* m_state;
    QList<Event> m_events;
    QString m_calendarId;
    // The calendar's rows by series UID and instance, with the rows inserted.
    QHash<std::pair<QString, QString>, QString> m_ids;
    QList<Written> m_written;
    qsizetype m_next = 0;
    int m_imported = 0;
    int m_updated = 0;
    QList<IcsImport::Failure> m_failed;
};
