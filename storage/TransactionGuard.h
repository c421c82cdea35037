#pragma once

#include <QSqlDatabase>
#include <QString>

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
    bool exec(const QString& sql);

    QSqlDatabase& m_db;
    QString m_name;
    QString m_error;
    bool m_noRoom = false;
    bool m_active = false;
};
