#pragma once

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

// A FIFO that tells whether anything opened it: an image a label loads, a
// zone Qt reads from a path. Opening a FIFO for reading waits for a writer;
// a thread of the trap keeps trying to open it for writing, which succeeds
// only while a reader waits, records that, and lets the reader go at once
// (it reads an empty file), so a test that fails does not hang.
class FifoTrap
{
public:
    FifoTrap();
    ~FifoTrap();
    FifoTrap(const FifoTrap&) = delete;
    FifoTrap& operator=(const FifoTrap&) = delete;

    bool isValid() const { return m_valid; }
    // The FIFO's absolute path, and the same as a file: URL.
    QString path() const { return m_path; }
    QString url() const { return QStringLiteral("file://") + m_path; }
    // The path as a zone name: relative to the zone folder Qt reads names from.
    QString zoneName() const;
    bool opened() const { return m_opened.load(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_valid = false;
    std::atomic<bool> m_opened { false };
    std::atomic<bool> m_stop { false };
    std::thread m_watch;
};
