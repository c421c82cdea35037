#pragma once

#include "model/Event.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <initializer_list>

// Edits of an event's stored text in place: only the lines a change touches
// are rewritten, every other line stays as the server or program wrote it.
namespace ICalTextEdit {

// See ICalParser::updateEventText.
QString updateEventText(const Event& event);

// See ICalParser::replaceVeventDtstartDtend.
QString replaceVeventDtstartDtend(const QString& raw, const QDateTime& start, const QDateTime& end);

// Replaces every line of the properties `names` in the first VEVENT (outside
// its alarms), with the folded lines that continue it, by `lines` (logical
// lines, folded as they are written): where the first of them stood, else
// before the event's first alarm or its END line. BEGIN and END lines count as
// the reader counts them, exactly as written. A text without VEVENT comes back
// unchanged.
QString replaceEventProperty(
    const QString& raw, std::initializer_list<QLatin1String> names, const QStringList& lines);

} // namespace ICalTextEdit
