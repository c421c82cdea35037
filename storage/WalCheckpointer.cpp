#include "storage/WalCheckpointer.h"

#include <QDebug>
#include <QFile>

#include <chrono>
#include <sqlite3.h>
#include <utility>

namespace {
// Commits this far apart belong to one burst.
constexpr auto kPause = std::chrono::milliseconds(500);
} // namespace

WalCheckpointer::WalCheckpointer(const QString& path, sqlite3* connection)
    : m_path(path), m_connection(connection)
{
    sqlite3_wal_hook(m_connection, &WalCheckpointer::committed, this);
    m_thread = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer()
{
    sqlite3_wal_autocheckpoint(m_connection, kBurstPages);
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

// Runs inside each commit on the program's connection: it only counts.
int WalCheckpointer::committed(void* self, sqlite3*, const char*, int pages)
{
    auto* checkpointer = static_cast<WalCheckpointer*>(self);
    checkpointer->m_pastBound = pages >= kBoundPages;
    {
        const std::lock_guard lock(checkpointer->m_mutex);
        checkpointer->m_pages = pages;
        ++checkpointer->m_commits;
    }
    checkpointer->m_wake.notify_one();
    return SQLITE_OK;
}

bool WalCheckpointer::copyIfPastBound()
{
    if (!std::exchange(m_pastBound, false))
        return false;
    // The thread's copies have left only what the last commits wrote.
    int logPages = 0;
    int copiedPages = 0;
    return sqlite3_wal_checkpoint_v2(
               m_connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages)
        == SQLITE_OK
        && copiedPages == logPages;
}

void WalCheckpointer::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_commits == m_copiedCommits) {
            m_wake.wait(lock);
            continue;
        }
        if (m_pages < kBurstPages) {
            // A small log waits for the commits to pause.
            const quint64 seen = m_commits;
            m_wake.wait_for(lock, kPause, [&] { return m_stopping || m_commits != seen; });
            if (m_stopping || (m_commits != seen && m_pages < kBurstPages))
                continue;
        }
        m_copiedCommits = m_commits;
        lock.unlock();
        copy();
        lock.lock();
    }
    lock.unlock();
    sqlite3_close(m_own);
}

void WalCheckpointer::copy()
{
    if (!m_own) {
        if (sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_own,
                SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK) {
            qWarning().noquote() << "[Database] The log copier could not open the file:"
                                 << sqlite3_errmsg(m_own);
            sqlite3_close(m_own);
            m_own = nullptr;
            return;
        }
        // Its first read finds the file in write-ahead mode: until then a
        // checkpoint on it finds no log.
        sqlite3_exec(m_own, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    }
    // Busy: another copy (another process's, or the connection's own past
    // the bound) is under way.
    const int code
        = sqlite3_wal_checkpoint_v2(m_own, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK && code != SQLITE_BUSY) {
        qWarning().noquote() << "[Database] Copying the log into the file failed:"
                             << sqlite3_errmsg(m_own);
    }
}
