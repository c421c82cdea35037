#pragma once

#include <QWidget>

class ManageSourcesDialog;
struct Calendar;

// One calendar under its account in the sources list: the visibility box,
// colour dot, name and marks, and the calendar's menu. It keeps nothing but
// its widgets and reports every action to the dialog by calendar id.
// `mayShare` adds "Share…" to the menu.
class CalendarRow : public QWidget
{
    Q_OBJECT

public:
    CalendarRow(
        const Calendar& calendar, bool mayShare, ManageSourcesDialog* dialog, QWidget* parent);
};
