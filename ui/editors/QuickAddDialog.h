#pragma once

#include <QDialog>

class AppState;
class QLabel;
class QPlainTextEdit;

// The small window in which one line of plain English ("lunch Thursday 1pm")
// becomes an event, a to-do or a reminder. A line under the text box shows
// how the text is read; Return stores it and closes the window. Not modal;
// its owner keeps one for the life of the process and shows it on request.
class QuickAddDialog : public QDialog
{
    Q_OBJECT

public:
    QuickAddDialog(AppState* appState, QWidget* parent);

Q_SIGNALS:
    // The user committed text while no calendar exists: bring the main
    // window forward, where calendars are set up.
    void openMainWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void onTextChanged();
    void onCommit();

private:
    void adjustInputHeight();

    AppState* m_appState;
    QPlainTextEdit* m_input;
    QLabel* m_preview;
};
