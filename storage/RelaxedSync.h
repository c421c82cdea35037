#pragma once

class QSqlDatabase;

// While it lives, commits on `db` return without waiting for the disk
// (synchronous=NORMAL). With write-ahead logging a power cut can then lose
// the last commits but never corrupts the file: for writes that are made
// again on their own when lost. The previous setting comes back after.
class RelaxedSync
{
public:
    enum class Level {
        // Commits skip the flush; a new log's header is still flushed.
        Normal,
        // Nothing is flushed, not even the header of a log made meanwhile:
        // only for the first small writes into a file flushed whole just
        // before, which a power cut loses alone. The next full commit
        // flushes them along with its own.
        Off,
    };

    explicit RelaxedSync(QSqlDatabase& db, Level level = Level::Normal);
    ~RelaxedSync();
    RelaxedSync(const RelaxedSync&) = delete;
    RelaxedSync& operator=(const RelaxedSync&) = delete;

private:
    QSqlDatabase& m_db;
    int m_previous = 2; // FULL
};
