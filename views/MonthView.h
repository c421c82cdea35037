#pragma once

#include <QDate>
#include <QWidget>

class AppState;
class EventActions;
class MonthGridWidget;
class ReloadGate;

// The page of the "month" mode: the six-week grid of the anchor's month.
class MonthView : public QWidget
{
    Q_OBJECT

public:
    explicit MonthView(AppState* appState, QWidget* parent = nullptr);

    // Reloads for any other date, also one in the same month (today moves).
    void setAnchorDate(QDate date);
    QDate anchorDate() const { return m_anchorDate; }
    void reload();
    MonthGridWidget* grid() const { return m_grid; }

private:
    AppState* m_appState;
    MonthGridWidget* m_grid;
    QDate m_anchorDate;
    EventActions* m_actions;
    ReloadGate* m_gate;
};
