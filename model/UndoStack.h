#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The last few reversible event changes, newest last; undo takes the newest
// back. Not stored: it starts empty at every start, and there is no redo.
class UndoStack : public QObject
{
    Q_OBJECT

public:
    struct Action
    {
        QString summary; // for the status bar, e.g. "Moved "Standup""
        // Restores the state before the step; false when it could not, as
        // when what the step changed has changed again since.
        std::function<bool()> revert;
    };

    explicit UndoStack(QObject* parent = nullptr);

    // Ignores an action without revert; keeps the newest 20.
    void push(UndoStack::Action action);
    // Runs the newest action's revert and takes it off the stack, then emits
    // changed() and undone(), or undoFailed() when the revert could not.
    void undo();
    bool canUndo() const;
    QString topSummary() const;
    void clear();

Q_SIGNALS:
    void changed();
    void undone(const QString& summary);
    void undoFailed(const QString& summary);

private:
    QList<Action> m_actions; // oldest first
};
