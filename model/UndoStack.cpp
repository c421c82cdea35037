/*
 * Keeps a bounded list of revertible steps: push adds at the end, undo removes the last and runs
 * it.
 */
#include "model/UndoStack.h"

namespace {
constexpr qsizetype kMaxActions = 20;
} // namespace

UndoStack::UndoStack(QObject* parent) : QObject(parent)
{ }

void UndoStack::push(UndoStack::Action action)
{
    if (!action.revert)
        return;
    m_actions.append(std::move(action));
    // A 21st action pushes out the one at index 0, the oldest.
    while (m_actions.size() > kMaxActions)
        m_actions.removeFirst();
    Q_EMIT changed();
}

void UndoStack::undo()
{
    if (m_actions.isEmpty())
        return;
    // Taken off before it runs, so a revert that pushes or undoes again sees
    // a consistent stack.
    const Action action = m_actions.takeLast();
    const bool reverted = action.revert();
    // The action stays off the stack even when its revert failed, and canUndo() already reflects
    // that when undone() or undoFailed() arrives.
    Q_EMIT changed();
    if (reverted)
        Q_EMIT undone(action.summary);
    else
        Q_EMIT undoFailed(action.summary);
}

bool UndoStack::canUndo() const
{
    return !m_actions.isEmpty();
}

QString UndoStack::topSummary() const
{
    return m_actions.isEmpty() ? QString() : m_actions.last().summary;
}

void UndoStack::clear()
{
    if (m_actions.isEmpty())
        return;
    m_actions.clear();
    Q_EMIT changed();
}
