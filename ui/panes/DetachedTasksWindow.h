#pragma once

#include <QMainWindow>

class AppState;
class TasksPane;

// The tasks pane in a window of its own; its place is restored and kept on
// close. The main window keeps it single and deletes it on close.
class DetachedTasksWindow : public QMainWindow
{
    Q_OBJECT

public:
    DetachedTasksWindow(AppState* state, QWidget* parent = nullptr);

    TasksPane* pane() const { return m_pane; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppState* m_state;
    TasksPane* m_pane;
};
