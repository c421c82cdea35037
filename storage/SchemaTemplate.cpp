#include "storage/SchemaTemplate.h"

#include "storage/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kDatabaseResource = QStringLiteral(":/storage/empty-database.db");
const QString kDatingResource = QStringLiteral(":/storage/empty-database-dates.sql");

bool writeAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        // No progress is as much a failure as an error: the loop must end.
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

namespace SchemaTemplate {

bool isAvailable()
{
    return QResource(kDatabaseResource).isValid();
}

bool writeNew(const QString& path)
{
    const QResource resource(kDatabaseResource);
    const QByteArray data = resource.isValid() ? resource.uncompressedData() : QByteArray();
    if (data.isEmpty())
        return false;
    // An unnamed file leaves nothing behind when the write fails or the
    // program dies on the way; a file system without them falls back.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    // Flushed before it gets its name, so a crash cannot leave the name on a
    // file whose pages never reached the disk.
    const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(fd);
    const bool linked = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, data)
        && ::fdatasync(fd) == 0
        && ::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, QFile::encodeName(path).constData(),
               AT_SYMLINK_FOLLOW)
            == 0;
    ::close(fd);
    return linked;
}

bool writeWhereMissing(const QString& path)
{
    return isAvailable() && !QFile::exists(path) && writeNew(path);
}

QStringList datingStatements()
{
    QFile file(kDatingResource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return Database::splitStatements(QString::fromUtf8(file.readAll()));
}

} // namespace SchemaTemplate
