#pragma once

#include <QByteArray>
#include <QString>

// Registers the program as the handler of iCalendar files for the current user.
namespace MimeRegistration {

// Writes the handler entry and starts the desktop-database update in the
// background; false (and nothing started) when the entry cannot be written.
// An entry that already reads as it would be written is left alone.
bool registerHandler();

// The text of the handler entry for the given executable.
QByteArray desktopEntry(const QString& executablePath);

} // namespace MimeRegistration
