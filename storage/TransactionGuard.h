#pragma once

#include <QSqlDatabase>
#include <QString>

class Database;

// Makes a group of statements on the shared connection take effect whole or
// not at all. It opens a SAVEPOINT: outside a transaction that starts one (and
// commit() commits it), inside a transaction that a caller holds it nests, so
// a failure undoes only this group and the caller's transaction goes on.
// Unless commit() succeeded, the destructor rolls the group back.
//
//     TransactionGuard tx(db);
//     if (!tx.isActive() || !writeA() || !writeB())
//         return false;          // rolled back here
//     return tx.commit();
//
// Guards on one connection end in the reverse order of their making. On a
// connection a Database holds, each savepoint is named by its depth, so its
// three statements are prepared once and kept by the Database: a sync writes
// a savepoint per row.
class TransactionGuard
{
public:
    explicit TransactionGuard(QSqlDatabase& db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // Begun, and neither committed nor rolled back yet.
    bool isActive() const { return m_active; }
    // Makes the group permanent (or part of the caller's transaction). On
    // failure the group is rolled back and false returned.
    bool commit();
    // Undoes every statement since the guard was made. Safe to call twice.
    void rollback();
    // The driver's text for a failed begin or commit.
    QString errorText() const { return m_error; }
    // That begin or commit failed for want of room on the disk.
    bool failedForRoom() const { return m_noRoom; }

private:
    enum class Verb { Begin, Release, RollbackTo };
    bool run(Verb verb);
    bool exec(const QString& sql);
    bool step(const QByteArray& sql);
    void end();

    QSqlDatabase& m_db;
    // The Database holding the connection, whose statements the guard uses;
    // null for a connection of its own, where the savepoint gets a name of
    // its own.
    Database* m_store = nullptr;
    int m_depth = 0;
    QString m_name;
    QString m_error;
    bool m_noRoom = false;
    bool m_active = false;
};
