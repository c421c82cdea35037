#pragma once

class QSqlDatabase;

// While it lives, commits on `db` return without waiting for the disk
// (synchronous=NORMAL). With write-ahead logging a power cut can then lose
// the last commits but never corrupts the file: for writes that are made
// again on their own when lost. The previous setting comes back after.
class RelaxedSync
{
public:
    explicit RelaxedSync(QSqlDatabase& db);
    ~RelaxedSync();
    RelaxedSync(const RelaxedSync&) = delete;
    RelaxedSync& operator=(const RelaxedSync&) = delete;

private:
    QSqlDatabase& m_db;
    int m_previous = 2; // FULL
};
