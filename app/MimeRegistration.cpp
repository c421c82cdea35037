#include "app/MimeRegistration.h"

#include "app/DesktopEntry.h"

#include <QFile>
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
    // The desktop puts the opened file's path in place of %f.
    return DesktopEntry::programLines(QStringLiteral("View and import calendar events"),
               executablePath, QStringLiteral("--ics %f"))
        + QStringList { QStringLiteral("Terminal=false"),
              QStringLiteral("MimeType=text/calendar;application/ics;"),
              QStringLiteral("Categories=Office;Calendar;") };
}

} // namespace

namespace MimeRegistration {

bool registerHandler()
{
    const QString path = desktopFilePath();
    const QStringList lines = entryLines(DesktopEntry::executablePath());
    // Written and indexed again only when it changed (a moved executable):
    // the desktop-database tool is a process of its own, not one per start.
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == DesktopEntry::text(lines))
        return true;
    if (!DesktopEntry::write(path, lines))
        return false;
    QProcess::startDetached(QStringLiteral("update-desktop-database"), { applicationsDir() });
    return true;
}

QByteArray desktopEntry(const QString& executablePath)
{
    return DesktopEntry::text(entryLines(executablePath));
}

} // namespace MimeRegistration
