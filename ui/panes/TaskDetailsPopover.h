#pragma once

#include "model/Task.h"
#include "ui/panes/DetailsPopover.h"

class AppState;
class QLabel;
class QPushButton;

// The task card: one task or reminder item read-only with Edit…, Add
// Subtask, the completion toggle and Delete. At most one exists, apart from
// the event card; it shows the copy it was given. Tasks of read-only
// calendars get no write action.
class TaskDetailsPopover : public DetailsPopover
{
    Q_OBJECT

public:
    // Builds and fills the card, hidden; closes any other task card.
    TaskDetailsPopover(AppState* state, const Task& task, QWidget* host);

    static void dismissActive();

protected:
    void onLinkRowPressed() override;

private:
    void buildLayout();
    void populate();
    void onEdit();
    void onAddSubtask();
    void onToggleComplete();
    void onDelete();

    AppState* m_state;
    Task m_task;
    QLabel* m_title = nullptr;
    QLabel* m_start = nullptr;
    QLabel* m_due = nullptr;
    QLabel* m_calendar = nullptr;
    QLabel* m_priority = nullptr;
    QLabel* m_notes = nullptr;
    QLabel* m_categories = nullptr;
    QLabel* m_linkedEvents = nullptr;
    QString m_firstLinkedEventId;
    QPushButton* m_edit = nullptr;
    QPushButton* m_addSubtask = nullptr;
    QPushButton* m_toggle = nullptr;
    QPushButton* m_delete = nullptr;
};
