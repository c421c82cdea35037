#pragma once

#include "model/Task.h"
#include "ui/panes/TasksPaneRow.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class AppState;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;

// The side pane of set-and-forget reminders (tasks of item type "reminder")
// of the visible calendars of the active View: open ones in the sections
// "Overdue", "Today", "Upcoming" and "No date", or the completed ones in one
// list with "Clear". Every instance starts on the open reminders and works
// alone from the store.
class RemindersPane : public QWidget
{
    Q_OBJECT

public:
    RemindersPane(AppState* state, QWidget* parent = nullptr);

    // Between the open and the completed reminders; "Clear" shows with the
    // completed ones.
    void setShowCompleted(bool show);
    bool showsCompleted() const { return m_showCompleted; }

    void reload();
    // Soft-deletes every completed reminder in view after asking, all or none.
    void clearCompleted();

    // The reminders of the visible calendars of the active View: completed,
    // or neither completed nor cancelled.
    QList<Task> collectReminders(bool completed) const;

private:
    void buildHeader(QVBoxLayout* main);
    QWidget* buildSectionHeader(const QString& title, int count);
    void insertSection(const QString& title, const QList<Task>& reminders,
        const QHash<QString, QString>& colours, const TasksPaneRow::Context& context);
    void addRow(
        const Task& task, const QString& calendarColour, const TasksPaneRow::Context& context);
    void wireRow(TasksPaneRow* row);
    void editReminder(const QString& taskId);
    void showRowMenu(const QString& taskId, const QPoint& globalPos);
    void newReminder();

    AppState* m_state;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QWidget* m_emptyState = nullptr;
    QToolButton* m_completedToggle = nullptr;
    QPushButton* m_clearButton = nullptr;
    bool m_showCompleted = false;
};
