#pragma once

#include <QWidget>

class AgendaListWidget;
class AppState;
class MiniMonthCalendar;

// The main window's left column: the month navigator above the agenda,
// whose mode is kept under "ui/sidebarAgendaMode".
class Sidebar : public QWidget
{
    Q_OBJECT

public:
    Sidebar(AppState* state, QWidget* parent = nullptr);
    // Starts reading the agenda's days ahead (AgendaListWidget::readAhead).
    static void readAhead(AppState* state);

    // The main window ties "Show Empty Days in Agenda" to it.
    AgendaListWidget* agenda() const { return m_agenda; }

private:
    AppState* m_state;
    // The agenda is built first: after a start's first frame it is filled
    // before the month's marks are read.
    AgendaListWidget* m_agenda;
    MiniMonthCalendar* m_miniMonth;
};
