#pragma once

#include "model/Event.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class AppState;
class QPdfWriter;

// The agenda of a date range as a PDF document: a title, a subtitle with the
// range and the count, then one entry per event under its day's heading.
namespace AgendaPdf {

// What the views show for [from, to] (whole local days): the active View's
// calendars, series expanded, the enabled filter rules applied; by start.
QList<Event> agendaEvents(AppState* state, QDate from, QDate to);

// Paints the whole document on `writer`; an entry never starts on a page it
// does not fit whole, so a day heading stays with its first entry. The
// number of entries painted, or nothing when the file could not be written.
std::optional<int> renderAgenda(QPdfWriter& writer, const QString& title, QDate from, QDate to,
    const QList<Event>& events, const QHash<QString, QString>& calendarColours,
    const QHash<QString, QString>& calendarNames);

} // namespace AgendaPdf
