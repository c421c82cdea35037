#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

class AppState;
class MainWindow;
class QLineEdit;
class QListWidget;

// A popup over the main window: one line of input above a list. Typing
// filters the commands by their first word and, from two characters on, also
// lists matching events; Enter runs the typed command with the rest of the
// line as its argument, or opens the chosen event in the day view.
class CommandPalette : public QFrame
{
    Q_OBJECT

public:
    struct Command
    {
        QString id; // the command word
        QString usage;
        QString description;
        // Takes the text after the first space; true when done (the palette hides).
        std::function<bool(const QString&)> run;
    };

    static constexpr int kPaletteWidth = 480;
    static constexpr int kMaxEventRows = 15;

    // `mainWindow` may be null: "resync" and "notifytest" then do nothing and
    // the palette is not placed.
    CommandPalette(AppState* appState, MainWindow* mainWindow, QWidget* parent);

    // Opens on an empty input, centred at the top of the main window.
    void showOverlayed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildCommands();
    void onTextChanged(const QString& text);
    void executeCurrent();
    void runResync();
    // Runs the command `id` with `argument`; hides when it reports done.
    void runCommand(const Command& command, const QString& argument);

    AppState* m_appState;
    MainWindow* m_mainWindow;
    QLineEdit* m_input = nullptr;
    QListWidget* m_results = nullptr;
    QList<Command> m_commands;
};
