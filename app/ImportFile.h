#pragma once

#include <QByteArray>
#include <QString>

// Reading a file the user asked to import. A file comes from mail
// attachments and downloads: only a regular file of at most kMaxBytes is
// read, so a link to a device, a FIFO or a huge file ends with a message
// instead of a hang or an exhausted memory.
namespace ImportFile {

inline constexpr qint64 kMaxBytes = 100 * 1024 * 1024;

struct Content
{
    QByteArray bytes;
    // Empty when the file was read; otherwise the title and text of the
    // warning to show.
    QString errorTitle;
    QString errorText;

    bool ok() const { return errorTitle.isEmpty(); }
};

// The whole file at path (a link is followed to what it names).
Content read(const QString& path);

} // namespace ImportFile
