#pragma once

#include <QMainWindow>

class AgendaListWidget;
class AppState;
class MiniMonthCalendar;

// The month navigator and the agenda in a window of their own; its mode is
// read from "ui/detachedAgendaMode", its place restored and kept on close.
// The main window keeps it single and deletes it on close.
class DetachedAgendaWindow : public QMainWindow
{
    Q_OBJECT

public:
    DetachedAgendaWindow(AppState* state, QWidget* parent = nullptr);

    AgendaListWidget* agenda() const { return m_agenda; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppState* m_state;
    MiniMonthCalendar* m_miniMonth = nullptr;
    AgendaListWidget* m_agenda = nullptr;
};
