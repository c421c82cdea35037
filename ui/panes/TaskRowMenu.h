#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

class QPoint;
class QWidget;
struct Task;

// The row menu of a task or reminder item, as the tasks and reminders panes
// and the agenda offer it. Each has "Edit…", the completion toggle and
// "Delete"; which other entries it has, their order and what every entry
// does are the caller's, who adds the entries one by one and then runs the
// menu.
class TaskRowMenu
{
    Q_DECLARE_TR_FUNCTIONS(TaskRowMenu)

public:
    // Some languages word the completion toggle of a reminder apart.
    enum class Noun {
        Task,
        Reminder,
    };

    TaskRowMenu(const Task& task, Noun noun);

    void add(const QString& text, std::function<void()> run);
    void addEdit(std::function<void()> run);
    // "Mark Incomplete" for a completed task, else "Mark Complete".
    void addCompletion(std::function<void()> run);
    void addSeparator();
    void addDelete(std::function<void()> run);

    // Shows the entries at `globalPos` over `parent`, then runs the chosen
    // one once the menu has closed.
    void exec(QWidget* parent, const QPoint& globalPos) const;

private:
    struct Entry
    {
        QString text; // empty for a separator
        std::function<void()> run;
    };

    bool m_completed;
    Noun m_noun;
    QList<Entry> m_entries;
};
