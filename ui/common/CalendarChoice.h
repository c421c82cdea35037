#pragma once

#include "model/Calendar.h"

#include <QList>
#include <QString>

class AppState;
class QComboBox;

// The calendars an editor offers to write into, as its calendar combo shows
// them.
namespace CalendarChoice {

struct Entry
{
    QString label;
    Calendar calendar;
};

// The live calendars that are writable (and visible, for `visibleOnly`; and
// take tasks, for `forTasks`), each labelled "account / calendar" (the
// calendar's name alone when its account has no name), sorted by label.
QList<Entry> writable(AppState* state, bool forTasks, bool visibleOnly = true);

// Fills `combo` with the entries (a coloured dot, the calendar id as item
// data) and selects `preferred` when listed, else the first default
// calendar, else the first entry.
void fill(QComboBox* combo, const QList<Entry>& entries, const QString& preferred);

} // namespace CalendarChoice
