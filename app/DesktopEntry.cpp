#include "app/DesktopEntry.h"

#include "app/Launcher.h"
#include "app/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// Characters that force an Exec argument into double quotes.
const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
// Characters escaped by a backslash inside the double quotes.
const QString kEscapedInQuotes = QStringLiteral("\"`$\\");

} // namespace

namespace DesktopEntry {

QString instanceSuffix()
{
    const QString instance = Platform::instanceName();
    return instance.isEmpty() ? QString() : QLatin1Char('-') + instance;
}

QString executablePath()
{
    // The user starts the program through the launcher beside it, which hands
    // a later start to the running window without loading the program.
    const QFileInfo self(QCoreApplication::applicationFilePath());
    const QFileInfo launcher(self.dir(), QLatin1String(Launcher::kLauncherFile));
    if (self.fileName() == QLatin1String(Launcher::kProgramFile) && launcher.isExecutable())
        return launcher.absoluteFilePath();
    return self.absoluteFilePath();
}

QString execArgument(const QString& argument)
{
    QString quoted = argument;
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    const bool needsQuotes = std::any_of(
        quoted.cbegin(), quoted.cend(), [](QChar c) { return kReserved.contains(c); });
    if (needsQuotes) {
        QString inner;
        for (const QChar c : std::as_const(quoted)) {
            if (kEscapedInQuotes.contains(c))
                inner += QLatin1Char('\\');
            inner += c;
        }
        quoted = QLatin1Char('"') + inner + QLatin1Char('"');
    }

    // The string-value escapes are undone before the quoting is read, so they come last.
    QString escaped;
    for (const QChar c : std::as_const(quoted)) {
        switch (c.unicode()) {
        case '\\':
            escaped += QLatin1String("\\\\");
            break;
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\t':
            escaped += QLatin1String("\\t");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QStringList programLines(
    const QString& comment, const QString& executable, const QString& arguments)
{
    return {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=Orvessa Calendar"),
        QStringLiteral("Comment=") + comment,
        QStringLiteral("Exec=") + execArgument(executable) + QLatin1Char(' ') + arguments,
        QStringLiteral("Icon=orvessa-calendar"),
    };
}

QByteArray text(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    return bytes;
}

bool write(const QString& filePath, const QStringList& lines)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // Written beside it and renamed over it once whole: a full disk leaves the
    // old file, not an empty one the desktop would read.
    // Unbuffered, a short write shows in what write() returns; a flush at
    // commit would let it pass.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = text(lines);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace DesktopEntry
