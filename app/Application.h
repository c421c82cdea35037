#pragma once

#include "platform/OrvoFeedback.h"
#include "platform/OrvoUpdate.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

#include <functional>

class AppState;
class MainWindowBase;
class NotificationService;
class QTranslator;
class SingleInstance;
class TrayManager;

// The program's application object: identity, translations, window icon and
// fonts at construction; run() builds the state hub, the main window, the tray
// and the reminder notifications and then runs the event loop.
class Application : public QApplication
{
    Q_OBJECT

public:
    // Loads the embedded fonts and names the icon family (tests call it too).
    // A start loads what the first frame draws with before it, the rest after.
    static void loadFonts();
    // The main window lives in a layer above this one; main() says how to build it.
    using MainWindowFactory = std::function<MainWindowBase*(AppState*)>;

    Application(int& argc, char** argv);
    ~Application() override;

    void setMainWindowFactory(MainWindowFactory factory);
    // Started as soon as the hub has read its view state, while it starts the
    // rest: the first page's read ahead (a layer above this one too).
    void setReadAhead(std::function<void(AppState*)> readAhead);
    // Not owned; a Qt child of the application.
    void setSingleInstance(SingleInstance* channel);
    // The command line of this start as one single-instance line.
    void setInitialCommand(const QByteArray& line);

    // The start-up sequence and the event loop: the process exit status, 1
    // when the database cannot be used.
    int run();

    static QStringList supportedLanguages();
    // The stored interface language; "system" resolved to a supported code
    // (else "en") when resolveSystem is set.
    static QString currentLanguage(bool resolveSystem);
    // Takes effect at the next start.
    static void setPreferredLanguage(const QString& language);

    static OrvoUpdate::Config updateConfig();
    static OrvoFeedback::Config feedbackConfig();

    // The text of the box shown when the database cannot be opened, with
    // the store's reason when it gave one.
    static QString databaseErrorText(const QString& dataDir, const QString& reason);
    // What the user is told when the store is found damaged, or a read of
    // it fails: what happened, where the file is and what to do.
    static QString damagedStoreText(const QString& databasePath, const QString& damage);
    static QString failedReadText(const QString& databasePath, const QString& error);
    // What the user is told of a database written by a newer version: once
    // at start, and with every save that fails.
    static QString newerVersionText();
    // Shows newerVersionText() in the main window's status bar.
    void reportSaveFailure();

private:
    static void loadFirstFrameFonts();
    static void loadLaterFonts();
    void installTranslators();
    void releaseAfterReadAhead();
    // The window icon and the fonts the first frame does not draw with.
    void finishAppearance();
    void dedupAccountsOnce();
    void connectSingleInstance();
    // Runs a command of the channel on the main window, or keeps it until
    // the window is built and wired.
    void deliver(const std::function<void(MainWindowBase*)>& command);
    void deliverWaitingCommands();
    void dispatchInitialCommand();
    // The tray, the reminder poll and the delayed update check, in this order.
    void startTrayAndReminders(bool startHidden);
    void showNewerVersionWarning();
    // Reports a damaged store and failed reads, and checks the file once the
    // first frame is up when it is due.
    void watchStore();
    void checkStore();
    void showStoreProblem(const QString& text, bool damage);
    void scheduleUpdateCheck();

    AppState* m_state = nullptr;
    MainWindowBase* m_mainWindow = nullptr;
    TrayManager* m_tray = nullptr;
    NotificationService* m_notifications = nullptr;
    SingleInstance* m_singleInstance = nullptr;
    QByteArray m_initialCommand;
    QTranslator* m_qtTranslator = nullptr;
    QTranslator* m_appTranslator = nullptr;
    MainWindowFactory m_mainWindowFactory;
    std::function<void(AppState*)> m_readAhead;
    QList<std::function<void(MainWindowBase*)>> m_waitingCommands;
    bool m_started = false;
    QPointer<QMessageBox> m_storeProblem;
};
