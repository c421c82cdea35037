#include "app/MimeRegistration.h"

#include "app/DesktopEntry.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

QString applicationsDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QLatin1String("/applications");
}

QString desktopFilePath()
{
    return applicationsDir() + QLatin1String("/orvessa-calendar") + DesktopEntry::instanceSuffix()
        + QLatin1String(".desktop");
}

QStringList entryLines(const QString& executablePath)
{
    return {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=Orvessa Calendar"),
        QStringLiteral("Comment=View and import calendar events"),
        QStringLiteral("Exec=") + DesktopEntry::execArgument(executablePath)
            + QLatin1String(" --ics %f"),
        QStringLiteral("Icon=orvessa-calendar"),
        QStringLiteral("Terminal=false"),
        QStringLiteral("MimeType=text/calendar;application/ics;"),
        QStringLiteral("Categories=Office;Calendar;"),
    };
}

} // namespace

namespace MimeRegistration {

bool registerHandler()
{
    if (!DesktopEntry::write(desktopFilePath(), entryLines(DesktopEntry::executablePath())))
        return false;
    QProcess::startDetached(QStringLiteral("update-desktop-database"), { applicationsDir() });
    return true;
}

QByteArray desktopEntry(const QString& executablePath)
{
    return DesktopEntry::text(entryLines(executablePath));
}

} // namespace MimeRegistration
