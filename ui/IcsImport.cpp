#include "ui/IcsImport.h"

#include "app/AppState.h"
#include "app/ImportFile.h"
#include "ical/ICalParser.h"
#include "ui/CalendarChoice.h"
#include "ui/DefaultCalendar.h"
#include "ui/IcsImportChooser.h"
#include "ui/IcsImportReader.h"
#include "ui/IcsImportWriter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>

namespace {

// VEVENTs parsed, or events written, between two looks at the progress
// dialog; each written batch is one transaction.
constexpr qsizetype kBatch = 500;
// Files with fewer VEVENTs are read in one go, without a progress dialog.
constexpr qsizetype kProgressFrom = 2000;
constexpr int kProgressDelayMs = 400;
// The failed events a report names; the rest are counted.
constexpr int kNamedFailures = 10;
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
        if (progress.wasCanceled())
            return std::nullopt;
        events.append(reader.next(kBatch));
    }
    progress.setValue(progress.maximum());
    return events;
}

IcsImport::Outcome outcomeOf(const IcsImportWriter& writer)
{
    return { writer.imported(), writer.updated(), writer.failed() };
}

// Writes the events, with a progress dialog over `window` when there are
// many; nothing when the user cancelled (what was written is taken back).
std::optional<IcsImport::Outcome> writeEvents(AppState* state, const QList<Event>& events,
    const QString& calendarId, const QString& target, QWidget* window, int& keptOnCancel)
{
    IcsImportWriter writer(state, events, calendarId);
    if (writer.total() < kProgressFrom) {
        while (!writer.atEnd())
            writer.writeNext(kBatch);
        return outcomeOf(writer);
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
            keptOnCancel = writer.undo();
            return std::nullopt;
        }
        writer.writeNext(kBatch);
    }
    progress.setValue(progress.maximum());
    return outcomeOf(writer);
}

// The report of a store that lost events: which ones, and that the rest are in.
QString failureReport(const IcsImport::Outcome& outcome, const QString& target)
{
    const int failed = int(outcome.failed.size());
    QString text = outcome.imported + outcome.updated > 0
        ? IcsImport::summary(outcome, target)
        : Texts::tr("Nothing was imported into %1.").arg(target);
    text += QStringLiteral("\n\n") + Texts::tr("%n event(s) could not be stored:", nullptr, failed);
    for (qsizetype i = 0; i < std::min<qsizetype>(failed, kNamedFailures); ++i)
        text += QStringLiteral("\n• ") + outcome.failed[i];
    if (failed > kNamedFailures)
        text += u'\n' + Texts::tr("and %n more", nullptr, failed - kNamedFailures);
    return text;
}

} // namespace

namespace IcsImport {

Outcome store(AppState* state, const QList<Event>& events, const QString& calendarId)
{
    IcsImportWriter writer(state, events, calendarId);
    while (!writer.atEnd())
        writer.writeNext(kBatch);
    return outcomeOf(writer);
}

QString summary(const Outcome& outcome, const QString& target)
{
    const QString imported = QString::number(outcome.imported);
    const QString updated = QString::number(outcome.updated);
    if (outcome.imported >= 1 && outcome.updated >= 1)
        return Texts::tr("Imported %1 and updated %2 in %3.").arg(imported, updated, target);
    if (outcome.updated == 1)
        return Texts::tr("Updated 1 existing event in %1.").arg(target);
    if (outcome.updated > 1)
        return Texts::tr("Updated %n existing events in %1.", nullptr, outcome.updated).arg(target);
    if (outcome.imported == 1)
        return Texts::tr("Imported 1 event into %1.").arg(target);
    return Texts::tr("Imported %n events into %1.", nullptr, outcome.imported).arg(target);
}

void run(AppState* state, QWidget* window, const QString& path,
    const std::function<void(const QString&, int)>& showStatus)
{
    const ImportFile::Content file = ImportFile::read(path);
    if (!file.ok()) {
        QMessageBox::warning(window, file.errorTitle, file.errorText, QMessageBox::Ok);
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
        QMessageBox::information(window, Texts::tr("Nothing to import"),
            Texts::tr("No events found in \"%1\".").arg(fileName));
        return;
    }
    const QList<CalendarChoice::Entry> calendars = CalendarChoice::writable(state, false, false);
    if (calendars.isEmpty()) {
        QMessageBox::information(window, Texts::tr("No calendars configured"),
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
    QString target;
    for (const CalendarChoice::Entry& entry : calendars) {
        if (entry.calendar.id == calendarId)
            target = entry.label;
    }

    int kept = 0;
    const std::optional<Outcome> outcome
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
    if (outcome->failed.isEmpty()) {
        showStatus(summary(*outcome, target), kSummaryMs);
        return;
    }
    QMessageBox::warning(
        window, Texts::tr("Import incomplete"), failureReport(*outcome, target), QMessageBox::Ok);
}

} // namespace IcsImport
