/*
 * Gathers labelled callbacks in a list, shows them as a popup menu and runs the one picked.
 * Entries appear in the order they were added, so all adding comes before exec(), and the
 * completion label follows the task's state at construction.
 */
#include "ui/panes/TaskRowMenu.h"

#include "model/Task.h"

#include <QMenu>

TaskRowMenu::TaskRowMenu(const Task& task, Noun noun)
    : m_completed(task.isCompleted()), m_noun(noun)
{ }

void TaskRowMenu::add(const QString& text, std::function<void()> run)
{
    m_entries.append({ text, std::move(run) });
}

void TaskRowMenu::addEdit(std::function<void()> run)
{
    add(tr("Edit…"), std::move(run));
}

void TaskRowMenu::addCompletion(std::function<void()> run)
{
    if (m_noun == Noun::Reminder)
        add(m_completed ? tr("Mark Incomplete", "reminder") : tr("Mark Complete", "reminder"),
            std::move(run));
    else
        add(m_completed ? tr("Mark Incomplete") : tr("Mark Complete"), std::move(run));
}

void TaskRowMenu::addSeparator()
{
    m_entries.append(Entry {});
}

void TaskRowMenu::addDelete(std::function<void()> run)
{
    add(tr("Delete"), std::move(run));
}

void TaskRowMenu::exec(QWidget* parent, const QPoint& globalPos) const
{
    QMenu menu(parent);
    // Stays -1 when the menu is dismissed, and then nothing runs.
    qsizetype chosen = -1;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // Empty text is the separator mark, so an entry added with empty text would never run its
        // callback.
        if (m_entries[i].text.isEmpty())
            menu.addSeparator();
        else
            QObject::connect(menu.addAction(m_entries[i].text), &QAction::triggered, &menu,
                [&chosen, i] { chosen = i; });
    }
    menu.exec(globalPos);
    // Run once the menu has gone: an entry may open a modal dialog.
    if (chosen >= 0)
        m_entries[chosen].run();
}
