/*
 * Runs an import in one blocking call, driving a writer batch by batch until its end, then turns
 * the writer's tallies into a result and that result into one translated sentence.
 */
#include "app/IcsImport.h"

#include "app/IcsImportWriter.h"

#include <QCoreApplication>

namespace {

// The context of the import's texts.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(IcsImport)
};

} // namespace

namespace IcsImport {

Outcome outcomeOf(const IcsImportWriter& writer)
{
    return { writer.imported(), writer.updated(), writer.failed() };
}

Outcome store(AppState* state, const QList<Event>& events, const QString& calendarId)
{
    IcsImportWriter writer(state, events, calendarId);
    while (!writer.atEnd())
        writer.writeNext(kBatch);
    return outcomeOf(writer);
}

// The sentence leaves out outcome.failed, so a caller that wants refusals known must report them
// separately.
QString summary(const Outcome& outcome, const QString& target)
{
    const QString imported = QString::number(outcome.imported);
    const QString updated = QString::number(outcome.updated);
    // The three-string arg() fills every place in one pass, so a "%1" inside the calendar's label
    // stays as typed.
    if (outcome.imported >= 1 && outcome.updated >= 1)
        return Texts::tr("Imported %1 and updated %2 in %3.").arg(imported, updated, target);
    if (outcome.updated == 1)
        return Texts::tr("Updated 1 existing event in %1.").arg(target);
    if (outcome.updated > 1)
        return Texts::tr("Updated %n existing events in %1.", nullptr, outcome.updated).arg(target);
    if (outcome.imported == 1)
        return Texts::tr("Imported 1 event into %1.").arg(target);
    // Nothing stored also ends here: 0 imported and 0 updated reports 0 events.
    return Texts::tr("Imported %n events into %1.", nullptr, outcome.imported).arg(target);
}

} // namespace IcsImport
