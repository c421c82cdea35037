#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

// Copies the write-ahead log of the program's connection into the database
// file from a connection on a thread of its own, so that no commit on the
// GUI thread waits for that copy and its flush. SQLite would do it inside
// the commit that takes the log past a thousand pages.
//
// Installed as the connection's commit hook (which ends SQLite's own
// checkpoints on it): a log past a thousand pages is copied at once, a
// smaller one once the commits have paused. The copy never takes the write
// lock, so it neither waits for the program's writes nor makes one fail.
// While writes go on, the log may not start over (the copy is a step behind):
// it grows until the writes pause, or until it passes its bound. Then the
// next transaction on the connection copies what is left itself before it
// begins, and the log starts over. Other processes read every commit from
// the log as before, and a commit not yet copied survives a crash in it.
class WalCheckpointer
{
public:
    // For the file at `path`, whose program's connection is `connection`.
    WalCheckpointer(const QString& path, sqlite3* connection);
    // Leaves the log as it is and gives the connection its own checkpoints
    // back.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Called on the connection's thread outside any transaction: once the
    // log has passed its bound, copies what is left of it. True when it did:
    // the next commit then starts the log over, which flushes its header.
    bool copyIfPastBound();

    // The log's pages that make a burst, and the log's bound (64 MiB in
    // pages of 4 KiB).
    static constexpr int kBurstPages = 1000;
    static constexpr int kBoundPages = 16 * kBurstPages;

private:
    static int committed(void* self, sqlite3* connection, const char* schema, int pages);
    void run();
    void copy();

    QString m_path;
    sqlite3* m_connection;
    // The checkpointer's own connection, used on its thread alone.
    sqlite3* m_own = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // The pages in the log at the last commit, and the commits counted.
    int m_pages = 0;
    quint64 m_commits = 0;
    quint64 m_copiedCommits = 0;
    bool m_stopping = false;
    // Set and cleared on the connection's thread.
    bool m_pastBound = false;
    std::thread m_thread;
};
