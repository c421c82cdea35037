#pragma once

#include "model/Calendar.h"

#include <QList>
#include <QString>
#include <QStringList>

class AppState;
class QListWidget;
class QListWidgetItem;

// The tickable calendar lists of the rule and group editors: one row per
// calendar with its colour dot, its label and its id under Qt::UserRole.
namespace CalendarChecklist {

struct Entry
{
    Calendar calendar;
    QString label; // "account / calendar", or the calendar name without an account name
};

// The live calendars (only the visible ones when `visibleOnly`), ordered by
// account name, then calendar name, both ignoring case; a calendar whose
// account is gone counts as having no account name.
QList<Entry> sortedCalendars(AppState* state, bool visibleOnly);

// Appends an unticked, user-checkable row.
QListWidgetItem* addRow(QListWidget* list, const Entry& entry);

// The ids of the ticked rows, top to bottom.
QStringList tickedIds(const QListWidget* list);

// The ids of a stored JSON array, in stored order and each once; text that is
// not an array gives none, an element that is not a text counts as empty.
QStringList parseIds(const QString& json);

// The compact JSON array of `ids`, "[]" for none.
QString toJson(const QStringList& ids);

} // namespace CalendarChecklist
