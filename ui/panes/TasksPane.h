#pragma once

#include "model/Task.h"
#include "ui/panes/TasksPaneListing.h"
#include "ui/panes/TasksPaneRow.h"

#include <QString>
#include <QWidget>

class AppState;
class QAction;
class QLabel;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;

// The side pane of to-dos: the tasks (never the reminders) of the visible
// calendars of the active View as parent/child trees, filtered by date,
// grouped per calendar or not, to complete, edit, nest, reorder, cancel and
// delete. It reads through the repositories, writes through the task
// repository and rebuilds its whole list after every change; each instance
// works alone.
class TasksPane : public QWidget
{
    Q_OBJECT

public:
    using Filter = TasksPaneListing::Filter;

    TasksPane(AppState* state, QWidget* parent = nullptr);

    // Each stores its preference and reloads at once when the value changes.
    void setFilter(Filter filter);
    void setHideCompleted(bool hide);
    void setGroupByCalendar(bool group);
    void setShowNotes(bool show);
    void setShowCategories(bool show);

    Filter filter() const { return m_filter; }
    bool hideCompleted() const { return m_hideCompleted; }
    bool groupByCalendar() const { return m_groupByCalendar; }
    bool showNotes() const { return m_showNotes; }
    bool showCategories() const { return m_showCategories; }

    // Rebuilds the list from the store.
    void reload();

private:
    void buildHeader(QVBoxLayout* main);
    QWidget* buildSectionHeader(const QString& title, const QString& color, int count);
    void changeFlag(bool& flag, bool value, const QString& key);
    void showListOrEmpty(bool empty);
    void insertRow(int& index, const TreeTask& entry, const QString& color,
        const TasksPaneRow::Context& context);
    void syncMenu();
    TasksPaneListing::Options options() const;

    void editTask(const QString& taskId);
    void showRowMenu(const QString& taskId, const QPoint& globalPos);
    void dropOnRow(
        const QString& draggedUid, const QString& targetUid, TasksPaneRow::DropZone zone);
    void newTask();

    AppState* m_state;
    Filter m_filter = Filter::All;
    bool m_hideCompleted = false;
    bool m_groupByCalendar = true;
    bool m_showNotes = false;
    bool m_showCategories = false;

    QToolButton* m_filterButton = nullptr;
    QList<QAction*> m_filterActions;
    QAction* m_groupAction = nullptr;
    QAction* m_hideCompletedAction = nullptr;
    QAction* m_notesAction = nullptr;
    QAction* m_categoriesAction = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_listHost = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QWidget* m_emptyState = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QLabel* m_emptyText = nullptr;
};
