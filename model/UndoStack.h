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
        std::function<void()> revert; // restores the state before the step
    };

    explicit UndoStack(QObject* parent = nullptr);

    // Ignores an action without revert; keeps the newest 20.
    void push(UndoStack::Action action);
    // Runs the newest action's revert, then emits changed() and undone().
    void undo();
    bool canUndo() const;
    QString topSummary() const;
    void clear();

Q_SIGNALS:
    void changed();
    void undone(const QString& summary);

private:
    QList<Action> m_actions; // oldest first
};
