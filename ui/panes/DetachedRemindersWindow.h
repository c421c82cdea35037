#pragma once

#include <QMainWindow>

class AppState;
class RemindersPane;

// The reminders pane in a window of its own; its place is restored and kept on
// close. The main window keeps it single and deletes it on close.
class DetachedRemindersWindow : public QMainWindow
{
    Q_OBJECT

public:
    DetachedRemindersWindow(AppState* state, QWidget* parent = nullptr);

    RemindersPane* pane() const { return m_pane; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppState* m_state;
    RemindersPane* m_pane;
};
