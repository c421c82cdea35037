/*
 * Keeps the start-at-login setting as nothing but the presence of one file in the user's autostart
 * folder: reading it tests for the file, switching it on writes the file anew, and switching it
 * off deletes it.
 */
#include "app/Autostart.h"

#include "app/DesktopEntry.h"

#include <QFile>
#include <QStandardPaths>

namespace {

const QString kBackgroundFlag = QStringLiteral("--background");

// The suffix gives a named instance an entry of its own: instance "work" gets
// orvessa-calendar-work.desktop.
QString desktopFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1String("/autostart/orvessa-calendar") + DesktopEntry::instanceSuffix()
        + QLatin1String(".desktop");
}

QStringList entryLines(const QString& executablePath)
{
    return DesktopEntry::programLines(QStringLiteral("Background sync + tray for Orvessa Calendar"),
               executablePath, kBackgroundFlag)
        + QStringList { QStringLiteral("X-GNOME-Autostart-enabled=true"),
              QStringLiteral("Terminal=false") };
}

} // namespace

namespace Autostart {

bool isEnabled()
{
    return QFile::exists(desktopFilePath());
}

bool setEnabled(bool enabled)
{
    const QString path = desktopFilePath();
    if (enabled)
        return DesktopEntry::write(path, entryLines(DesktopEntry::executablePath()));
    // A file that is already gone counts as success; QFile::remove() alone would return false for
    // it.
    return !QFile::exists(path) || QFile::remove(path);
}

QByteArray desktopEntry(const QString& executablePath)
{
    return DesktopEntry::text(entryLines(executablePath));
}

} // namespace Autostart
