#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class AppState;
class QMenu;
class QStatusBar;
class QToolButton;
class QWidget;

// The two permanent buttons at the right end of the main window's status
// bar: an amber pill while some account needs the user (a lapsed provider
// sign-in, a missing password), which opens the accounts dialog, and the
// filters pill, which counts the rules on and the events they hide and drops
// down a menu to switch them. Both recompute everything from the store on
// every refresh; they hold no state of their own.
class StatusPills : public QObject
{
    Q_OBJECT

public:
    struct Actions
    {
        // Runs the accounts dialog modally; the pill refreshes after it.
        std::function<void()> openAccounts;
        std::function<void()> addFilter;
    };

    // Adds both pills to `bar` (account pill first, so the filters pill ends
    // the row); `dialogParent` parents the filter manager.
    StatusPills(AppState* state, QStatusBar* bar, Actions actions, QWidget* dialogParent);

    QToolButton* accountPill() const { return m_accountPill; }
    QToolButton* filtersPill() const { return m_filtersPill; }

    void refreshAccountAttentionPill();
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
};
