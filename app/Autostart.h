#pragma once

#include <QByteArray>
#include <QString>

// The entry that makes the desktop start the program hidden in the tray at login.
namespace Autostart {

bool isEnabled();
// Writes (true) or removes (false) the entry; true on success.
bool setEnabled(bool enabled);

// The text of the entry for the given executable.
QByteArray desktopEntry(const QString& executablePath);

} // namespace Autostart
