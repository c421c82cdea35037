#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class AppState;
class QMenu;
class QStatusBar;
class QToolButton;
class QWidget;

// The permanent buttons at the right end of the main window's status bar:
// an amber pill while some account needs the user (a lapsed provider or cloud
// sign-in, a missing password), which opens the accounts dialog; an amber
// pill while cloud sync conflicts wait for the user's choice, which opens the
// conflict dialog; and the filters pill, which counts the rules on and the
// events they hide and drops down a menu to switch them. They recompute
// everything from the store on every refresh; they hold no state of their own.
class StatusPills : public QObject
{
    Q_OBJECT

public:
    struct Actions
    {
        // Runs the accounts dialog modally; the pill refreshes after it.
        std::function<void()> openAccounts;
        std::function<void()> addFilter;
        // Runs the conflict dialog modally.
        std::function<void()> openConflicts;
    };

    // Adds the pills to `bar` (account pill first, then the conflicts pill,
    // so the filters pill ends the row); `dialogParent` parents the filter
    // manager.
    StatusPills(AppState* state, QStatusBar* bar, Actions actions, QWidget* dialogParent);

    QToolButton* accountPill() const { return m_accountPill; }
    QToolButton* filtersPill() const { return m_filtersPill; }
    QToolButton* conflictsPill() const { return m_conflictsPill; }

    void refreshAccountAttentionPill();
    void refreshConflictsPill();
    // The filters pill's text only: the rules on and, when any, the events hidden.
    void updateFiltersPillLabel();
    // Relabels the filters pill and gives it a freshly built menu.
    void refreshFiltersPill();

private:
    QMenu* buildFiltersMenu();

    AppState* m_state;
    Actions m_actions;
    QPointer<QWidget> m_dialogParent;
    QToolButton* m_accountPill = nullptr;
    QToolButton* m_filtersPill = nullptr;
    QToolButton* m_conflictsPill = nullptr;
};
