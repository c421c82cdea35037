#include "app/ImportFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kChunkBytes = 64 * 1024;

QString translate(const char* text)
{
    return QCoreApplication::translate("ImportFile", text);
}

ImportFile::Content failure(const char* title, const QString& text)
{
    return { {}, translate(title), text };
}

ImportFile::Content cannotOpen(const QString& path)
{
    return failure(QT_TRANSLATE_NOOP("ImportFile", "Couldn't open file"),
        translate(QT_TRANSLATE_NOOP("ImportFile", "Couldn't open \"%1\" for reading.")).arg(path));
}

// Closes the descriptor on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

namespace ImportFile {

Content read(const QString& path)
{
    // Not blocking: opening a FIFO must not wait for a writer. What the
    // descriptor is gets checked on the descriptor itself, so nothing can
    // swap the file between the check and the read.
    const Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return cannotOpen(path);
    struct stat info
    {
    };
    if (::fstat(file.get(), &info) != 0)
        return cannotOpen(path);
    const QString name = QFileInfo(path).fileName();
    if (!S_ISREG(info.st_mode)) {
        return failure(QT_TRANSLATE_NOOP("ImportFile", "Not a file"),
            translate(QT_TRANSLATE_NOOP(
                          "ImportFile", "\"%1\" is not a regular file, so nothing was imported."))
                .arg(name));
    }
    const auto tooLarge = [&name] {
        return failure(QT_TRANSLATE_NOOP("ImportFile", "File too large"),
            translate(QT_TRANSLATE_NOOP(
                          "ImportFile", "\"%1\" is larger than 100 MB, so nothing was imported."))
                .arg(name));
    };
    if (info.st_size > kMaxBytes)
        return tooLarge();

    // A file that grows while it is read still stops at the limit.
    Content content;
    content.bytes.reserve(qsizetype(info.st_size));
    char chunk[kChunkBytes];
    for (;;) {
        const ssize_t count = ::read(file.get(), chunk, sizeof(chunk));
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return cannotOpen(path);
        }
        if (content.bytes.size() + count > kMaxBytes)
            return tooLarge();
        content.bytes.append(chunk, qsizetype(count));
    }
    return content;
}

} // namespace ImportFile
