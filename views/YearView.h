#pragma once

#include <QDate>
#include <QWidget>

class AppState;
class ReloadGate;
class YearGridWidget;

// The page of the "year" mode: the anchor's year as twelve month cards. It
// reads the store again only when the year changes or the data does.
class YearView : public QWidget
{
    Q_OBJECT

public:
    explicit YearView(AppState* state, QWidget* parent = nullptr);

    void setAnchorDate(QDate date);
    QDate anchorDate() const { return m_anchorDate; }
    void reload();
    YearGridWidget* grid() const { return m_grid; }

Q_SIGNALS:
    void dayActivated(QDate date);

private:
    AppState* m_state;
    YearGridWidget* m_grid;
    QDate m_anchorDate;
    ReloadGate* m_gate;
};
