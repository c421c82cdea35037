#pragma once

#include <QDate>
#include <QWidget>

class AppState;
class EventActions;
class ReloadGate;
class WeekGridWidget;

// The page of the "grid" mode: eight days from the current date as cards.
// It follows the current date itself; a click on a day asks for that day.
class WeekGridView : public QWidget
{
    Q_OBJECT

public:
    explicit WeekGridView(AppState* state, QWidget* parent = nullptr);

    void reload();
    WeekGridWidget* grid() const { return m_grid; }

Q_SIGNALS:
    void dayActivated(QDate date);

private:
    AppState* m_state;
    WeekGridWidget* m_grid;
    EventActions* m_actions;
    ReloadGate* m_gate;
};
