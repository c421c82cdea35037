#include "app/Application.h"
#include "app/FontWarmUp.h"
#include "app/Platform.h"
#include "app/SessionBusWarmUp.h"
#include "app/SingleInstance.h"
#include "storage/Database.h"
#include "storage/DatabaseOpenAhead.h"
#include "ui/panes/Sidebar.h"
#include "ui/window/MainWindow.h"
#include "views/ViewArea.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>

#include <optional>

namespace {

// The running instance has a working folder of its own, so a file named on
// this command line travels as an absolute path.
QStringList withAbsoluteIcsPaths(QStringList arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const bool hasValue = i + 1 < arguments.size();
        if (arguments.at(i) == QLatin1String("--quick-add") && hasValue) {
            ++i; // the text, whatever it looks like
            continue;
        }
        const bool optionValue = arguments.at(i) == QLatin1String("--ics") && hasValue;
        if (optionValue)
            ++i;
        const QFileInfo file(arguments.at(i));
        const bool named
            = optionValue || arguments.at(i).endsWith(QLatin1String(".ics"), Qt::CaseInsensitive);
        if (named && file.isRelative() && file.isFile())
            arguments[i] = file.absoluteFilePath();
    }
    return arguments;
}

QStringList commandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return withAbsoluteIcsPaths(arguments);
}

} // namespace

int main(int argc, char* argv[])
{
    // Debug and info lines only for the development instance or when the user asks.
    if (!Platform::isDevInstance() && qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    // The launcher hands a second start over before this program loads. A
    // start it left here (or one of this program started directly) that finds
    // a window running hands its command over with a core application only:
    // nothing of the GUI, the fonts, the database or the bus starts for it.
    // Should that window have gone meanwhile, this start goes on as a first one.
    if (SingleInstance::isServing()) {
        const QCoreApplication core(argc, argv);
        if (SingleInstance::handOverToServing(commandLine(argc, argv)))
            return 0;
    }

    Database::configureLibrary();
    // The fonts and the database get ready while the application object
    // connects to the display; a start that will only hand its command to the
    // running window leaves the database alone (its lock, its migrations, a
    // sync writing it).
    const FontWarmUp fonts;
    std::optional<DatabaseOpenAhead> database;
    if (!SingleInstance::isServing())
        database.emplace(Platform::databasePath());

    Application app(argc, argv);
    // The session bus connects while this start looks for a running one; a
    // start that hands its command over only waits for it on the way out.
    const SessionBusWarmUp bus;
    auto* channel = new SingleInstance(&app);
    // Without the options the application object took.
    const QStringList arguments = commandLine(argc, argv);
    if (channel->tryRouteToExisting(arguments))
        return 0;

    app.setSingleInstance(channel);
    app.setInitialCommand(SingleInstance::parseArgsToCommand(arguments));
    // The first page's events and the sidebar's agenda are read, each on a
    // thread of its own, while the hub starts and the window is built.
    app.setReadAhead([](AppState* state) {
        ViewArea::prefetchShownRange(state);
        Sidebar::readAhead(state);
    });
    app.setMainWindowFactory([](AppState* state) { return new MainWindow(state); });
    return app.run();
}
