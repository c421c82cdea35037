#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Keeps one process at a time writing a store: a lock file beside the
// database ("calendar.db.lock"), held for as long as a program connection of
// this process has the file open. The connections of one process to one file
// share the lock, so only another process is kept out; one that ended
// without letting go (a crash, a kill) leaves a stale file that the next
// holder takes over and reports.
class StoreLock
{
public:
    enum class Outcome { Taken, HeldElsewhere, Failed };

    // This process's hold of the file's lock, taken when it holds none yet;
    // null with `outcome` saying why when another process holds it (its id
    // in `holder`) or the lock file cannot be made.
    static std::shared_ptr<StoreLock> take(
        const QString& databasePath, Outcome* outcome, qint64* holder = nullptr);

    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // The lock was left behind by a process that ended without releasing it.
    bool tookOverStaleLock() const { return m_stale; }

private:
    StoreLock(std::unique_ptr<QLockFile> file, bool stale);

    std::unique_ptr<QLockFile> m_file;
    bool m_stale;
};
