#pragma once

#include <QString>

class QWidget;

// The two steps that guard deleting a calendar: a warning that says what
// goes where, then typing DELETE.
namespace CalendarDeleteConfirm {

// Where else the calendar goes when it is deleted here.
enum class Reach { DeviceOnly, CalDavServer, Cloud };

// True only when the user confirmed both steps.
bool confirm(QWidget* parent, const QString& calendarName, int eventCount, Reach reach);

} // namespace CalendarDeleteConfirm
