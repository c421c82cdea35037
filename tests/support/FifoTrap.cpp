/*
 * Makes a FIFO in a temporary folder and runs a thread that tries to open it for writing about
 * every 2 ms until the destructor stops and joins it.
 */
#include "support/FifoTrap.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoTrap::FifoTrap() : m_path(m_dir.filePath(QStringLiteral("trap")))
{
    const QByteArray name = QFile::encodeName(m_path);
    m_valid = m_dir.isValid() && ::mkfifo(name.constData(), 0600) == 0;
    if (!m_valid)
        return;
    m_watch = std::thread([this, name] {
        while (!m_stop.load()) {
            // Without O_NONBLOCK this would wait for a reader and never see m_stop; with it, the
            // call fails at once when nobody reads.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
}

FifoTrap::~FifoTrap()
{
    m_stop = true;
    if (m_watch.joinable())
        m_watch.join();
}

QString FifoTrap::zoneName() const
{
    return QStringLiteral("../../../..") + m_path;
}
