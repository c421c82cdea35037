/*
 * Takes an iCalendar file from disk to stored events in one blocking call: run reads and decodes
 * it, has the events parsed, asks for a target calendar, writes and reports. Reading and writing
 * share one pattern: small inputs go through without interruption, large ones in batches with a
 * turn of the event loop between them, where the user can cancel. An empty optional from either
 * step means cancelled, which is not the same as an empty list of events. Nothing is written
 * before a calendar is chosen, so cancelling while reading has nothing to undo.
 */
#include "ui/window/IcsImportDialog.h"

#include "app/AppState.h"
#include "app/IcsImport.h"
#include "app/IcsImportReader.h"
#include "app/IcsImportWriter.h"
#include "app/ImportFile.h"
#include "ical/ICalParser.h"
#include "model/ShownText.h"
#include "ui/common/CalendarChoice.h"
#include "ui/common/PlainMessage.h"
#include "ui/editors/DefaultCalendar.h"
#include "ui/window/IcsImportChooser.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>

namespace {

using IcsImport::kBatch;

// Files with fewer VEVENTs are read in one go, without a progress dialog.
constexpr qsizetype kProgressFrom = 2000;
// Handed to QProgressDialog as its minimum duration: work expected to finish sooner shows no
// dialog.
constexpr int kProgressDelayMs = 400;
// The failed events a report names; the rest are counted.
constexpr int kNamedFailures = 10;
constexpr qsizetype kNameChars = 200;
constexpr int kSummaryMs = 5000;
constexpr int kCancelledMs = 4000;

// The context of the import's texts.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(IcsImport)
};

// One turn of the event loop between two batches, when no transaction is
// open: the window repaints, timers and syncs run. Until the dialog shows,
// the user's input waits; then the dialog takes it.
void step(QProgressDialog& progress, qsizetype position)
{
    // For a modal dialog already on screen setValue runs the event loop itself, so the call below
    // is needed only before that. Leaving input out there keeps a click from starting something
    // else in a window that no dialog blocks yet.
    progress.setValue(int(position));
    if (!progress.isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The events of the text, read with a progress dialog over `window` when
// there are many; nothing when the user cancelled.
std::optional<QList<Event>> readEvents(
    const QString& text, const QString& fileName, QWidget* window)
{
    IcsImportReader reader(text);
    // The limit is exclusive: 1999 components are read in a single call, 2000 bring the progress
    // dialog.
    if (reader.componentCount() < kProgressFrom)
        return reader.next(reader.componentCount());
    QProgressDialog progress(Texts::tr("Reading events from \"%1\"…").arg(fileName),
        Texts::tr("Cancel"), 0, int(reader.componentCount()), window);
    progress.setWindowTitle(Texts::tr("Import events"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    QList<Event> events;
    events.reserve(reader.componentCount());
    while (!reader.atEnd()) {
        step(progress, reader.position());
        // Asked after the loop has turned and before the next batch, so a press of Cancel costs at
        // most the batch just finished.
        if (progress.wasCanceled())
            return std::nullopt;
        events.append(reader.next(kBatch));
    }
    // Reaching the maximum resets and hides the dialog, as QProgressDialog does by default.
    progress.setValue(progress.maximum());
    return events;
}

// Writes the events, with a progress dialog over `window` when there are
// many; nothing when the user cancelled (what was written is taken back).
std::optional<IcsImport::Outcome> writeEvents(AppState* state, const QList<Event>& events,
    const QString& calendarId, const QString& target, QWidget* window, int& keptOnCancel)
{
    IcsImportWriter writer(state, events, calendarId);
    // No turn of the event loop happens on this path, so no sync or timer runs between the batches
    // and the user cannot cancel.
    if (writer.total() < kProgressFrom) {
        while (!writer.atEnd())
            writer.writeNext(kBatch);
        return IcsImport::outcomeOf(writer);
    }
    QProgressDialog progress(
        Texts::tr("Saving %n events into %1…", nullptr, int(writer.total())).arg(target),
        Texts::tr("Cancel"), 0, int(writer.total()), window);
    progress.setWindowTitle(Texts::tr("Import events"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    while (!writer.atEnd()) {
        step(progress, writer.position());
        if (progress.wasCanceled()) {
            // The count goes out by reference because the empty optional has no room for it. The
            // caller reads a negative number as a failed undo, zero as nothing left behind, and a
            // positive one as events that stayed.
            keptOnCancel = writer.undo();
            return std::nullopt;
        }
        writer.writeNext(kBatch);
    }
    progress.setValue(progress.maximum());
    return IcsImport::outcomeOf(writer);
}

// The heading over the events refused for one reason.
QString refusalHeading(IcsImport::Refusal why, int count)
{
    switch (why) {
    case IcsImport::Refusal::UnreadableStart:
        return Texts::tr("%n event(s) have a start that could not be read:", nullptr, count);
    case IcsImport::Refusal::NoRoom:
        return Texts::tr("The disk is full: %n event(s) could not be stored:", nullptr, count);
    // Shares the general text after the switch. With no default branch, a compiler can warn when a
    // new reason is not handled here.
    case IcsImport::Refusal::NotStored:
        break;
    }
    return Texts::tr("%n event(s) could not be stored:", nullptr, count);
}

// The report of a store that lost events: which ones and why, and that the
// rest are in.
QString failureReport(const IcsImport::Outcome& outcome, const QString& target)
{
    QString text = outcome.imported + outcome.updated > 0
        ? IcsImport::summary(outcome, target)
        : Texts::tr("Nothing was imported into %1.").arg(target);
    // Fixes the order of the sections; a reason without failures gets none. A new Refusal value
    // must be added to this list, or its events are missing from the report.
    for (const IcsImport::Refusal why : { IcsImport::Refusal::UnreadableStart,
             IcsImport::Refusal::NoRoom, IcsImport::Refusal::NotStored }) {
        QStringList names;
        for (const IcsImport::Failure& failure : outcome.failed) {
            if (failure.why == why)
                names.append(failure.name);
        }
        if (names.isEmpty())
            continue;
        const int count = int(names.size());
        text += QStringLiteral("\n\n") + refusalHeading(why, count);
        // With 12 failures for one reason the heading says 12, ten names follow, and the last line
        // counts the other 2.
        for (qsizetype i = 0; i < std::min<qsizetype>(count, kNamedFailures); ++i)
            text += QStringLiteral("\n• ") + ShownText::cut(names[i], kNameChars);
        if (count > kNamedFailures)
            text += u'\n' + Texts::tr("and %n more", nullptr, count - kNamedFailures);
    }
    return text;
}

} // namespace

namespace IcsImportDialog {

void run(AppState* state, QWidget* window, const QString& path,
    const std::function<void(const QString&, int)>& showStatus)
{
    // The steps below run nested event loops, so state, window and whatever showStatus refers to
    // must stay alive until the call returns.
    const ImportFile::Content file = ImportFile::read(path);
    if (!file.ok()) {
        PlainMessage::show(window, QMessageBox::Warning, file.errorTitle, file.errorText);
        return;
    }
    const QString fileName = QFileInfo(path).fileName();
    const std::optional<QList<Event>> parsed
        = readEvents(ICalParser::decodeBytes(file.bytes), fileName, window);
    if (!parsed) {
        showStatus(Texts::tr("Import cancelled; nothing was stored."), kCancelledMs);
        return;
    }
    if (parsed->isEmpty()) {
        PlainMessage::show(window, QMessageBox::Information, Texts::tr("Nothing to import"),
            Texts::tr("No events found in \"%1\".").arg(fileName));
        return;
    }
    // Collected after the reading, whose event loop turns may have let the calendars change.
    const QList<CalendarChoice::Entry> calendars = CalendarChoice::writable(state, false, false);
    if (calendars.isEmpty()) {
        PlainMessage::show(window, QMessageBox::Information, Texts::tr("No calendars configured"),
            Texts::tr("Add a writable calendar first; then re-import \"%1\".").arg(fileName));
        return;
    }

    IcsImportChooser chooser(calendars,
        DefaultCalendar::preferredCalendarId(state->preferences(), false), int(parsed->size()),
        fileName, window);
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QString calendarId = chooser.chosenCalendarId();
    if (calendarId.isEmpty())
        return;
    // The label is what the messages show, while the id is what the writer gets; the label stays
    // empty if no entry has that id.
    QString target;
    for (const CalendarChoice::Entry& entry : calendars) {
        if (entry.calendar.id == calendarId)
            target = entry.label;
    }

    // Set by writeEvents only on cancelling, and read below only then.
    int kept = 0;
    const std::optional<IcsImport::Outcome> outcome
        = writeEvents(state, *parsed, calendarId, target, window, kept);
    if (!outcome) {
        if (kept < 0) {
            QMessageBox::warning(window, Texts::tr("Import incomplete"),
                Texts::tr("The import was cancelled, but the events already saved could not be "
                          "removed again."),
                QMessageBox::Ok);
        } else {
            showStatus(kept == 0
                    ? Texts::tr("Import cancelled; nothing was stored.")
                    : Texts::tr(
                        "Import cancelled; %n event(s) synced meanwhile were kept.", nullptr, kept),
                kCancelledMs);
        }
        return;
    }
    // A complete import needs no answer and goes to the status bar; one with losses gets a message
    // box, since the report can run over many lines and must not time out.
    if (outcome->failed.isEmpty()) {
        showStatus(IcsImport::summary(*outcome, target), kSummaryMs);
        return;
    }
    PlainMessage::show(window, QMessageBox::Warning, Texts::tr("Import incomplete"),
        failureReport(*outcome, target));
}

} // namespace IcsImportDialog
