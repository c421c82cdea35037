/*
 * Starts the calendar, or passes the command line to an instance that is already running and
 * exits.
 */
#include "app/Application.h"
#include "app/SingleInstance.h"
#include "ui/MainWindow.h"

#include <QLoggingCategory>

int main(int argc, char* argv[])
{
    // Debug and info lines only for the development instance or when the user asks.
    if (qgetenv("CALENDAR_INSTANCE") != "dev" && qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));

    Application app(argc, argv);
    auto* channel = new SingleInstance(&app);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // A successful hand-over ends this process with 0 before the setup below; otherwise the same
    // arguments become this instance's own initial command.
    if (channel->tryRouteToExisting(arguments))
        return 0;

    app.setSingleInstance(channel);
    app.setInitialCommand(SingleInstance::parseArgsToCommand(arguments));
    app.setMainWindowFactory([](AppState* state) { return new MainWindow(state); });
    return app.run();
}
