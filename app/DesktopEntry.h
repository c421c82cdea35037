#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writing the program's own desktop entry files (freedesktop.org Desktop Entry
// Specification) for the current user.
namespace DesktopEntry {

// "-" and the instance name when CALENDAR_INSTANCE is set and not empty, else empty.
QString instanceSuffix();

// What starts the program, absolute: the launcher beside the running
// program, or the running executable itself when it has none.
QString executablePath();

// One argument of an Exec key, as the file must hold it: quoted when it holds a
// reserved character, with literal percent signs doubled and the escapes of a
// string value applied, so the desktop starts exactly that argument.
QString execArgument(const QString& argument);

// The first lines of both of the program's entries: group header, type, name,
// the comment, the Exec line (the executable, then the arguments as written)
// and the icon.
QStringList programLines(
    const QString& comment, const QString& executable, const QString& arguments);

// The lines as the file's UTF-8 text, each ended by a line feed.
QByteArray text(const QStringList& lines);

// Writes text(lines) to filePath whole or not at all, creating its folder
// first. False when it could not be written (no room, no right), the file
// then as it was.
bool write(const QString& filePath, const QStringList& lines);

} // namespace DesktopEntry
