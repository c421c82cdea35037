#pragma once

#include "model/Account.h"
#include "storage/UpdatedAt.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <optional>

class Database;
class QSqlQuery;

// The calendar sources. Deleting is soft: the row stays as a tombstone, with
// its calendars gone, until the configuration sync has pushed the deletion
// and calls reapTombstone. Passwords and tokens are never stored here.
class AccountRepository : public QObject
{
    Q_OBJECT

public:
    AccountRepository(Database* db, QObject* parent);

    // Live accounts by the user's order, then name.
    QList<Account> getAll() const;
    QList<Account> getAllIncludingDeleted() const;
    std::optional<Account> getById(const QString& id) const;
    // The first live account of that type and user name that is the same
    // server identity; nothing for an empty user name.
    std::optional<Account> findByCanonicalIdentity(const QString& type, const QString& username,
        const QString& serverUrl, const QString& calendarHomeSet,
        const QString& principalUrl) const;

    // The caller sets created_at and updated_at before insert; update stamps
    // updated_at with now (or keeps the record's) and keeps id, created_at,
    // order and deleted_at.
    bool insert(const Account& account);
    bool update(const Account& account, UpdatedAt stamp = UpdatedAt::Now);
    // Tombstones the account and deletes its calendars with everything under
    // them, all or nothing.
    bool remove(const QString& id);
    // Merges live CalDAV-family accounts of one user and server identity into
    // the oldest; the number of accounts merged away. A change not yet pushed
    // is never deleted: it moves to the surviving calendar, or its calendar is
    // kept under the surviving account.
    int dedupExistingByCredentials();
    // Hard-deletes a tombstone (a live account stays); no signal.
    bool reapTombstone(const QString& id);
    // Stores the display order 10, 20, 30, ... for the ids in list order.
    bool reorder(const QList<QString>& ids);

    static Account readRow(const QSqlQuery& query);

    // A server address in a comparable form: scheme and host in lower case,
    // the scheme's default port dropped, no trailing slash, no user, query or
    // fragment. A text without a host is only trimmed of trailing slashes.
    static QString canonicalUrl(const QString& url);
    // Same calendar home, same principal, same server URL or same host.
    static bool sameCanonicalIdentity(const QString& serverA, const QString& homeSetA,
        const QString& principalA, const QString& serverB, const QString& homeSetB,
        const QString& principalB);

Q_SIGNALS:
    void accountsChanged();

private:
    enum class CalendarMerge { Merged, Kept, Failed };

    bool write(const QString& sql, const QVariantList& values, const char* failure);
    bool softDeleteWithCalendars(const QString& id);
    bool cascadeDeleteCalendars(const QString& accountId);
    bool mergeAccountInto(const QString& fromAccountId, const QString& intoAccountId);
    bool mergeCalendarsInto(const QString& fromAccountId, const QString& intoAccountId);
    CalendarMerge mergeDuplicateCalendar(
        const QString& fromCalendarId, const QString& intoCalendarId);
    std::optional<bool> hasPendingRows(const QString& calendarId);
    bool moveCalendar(const QString& calendarId, const QString& accountId);

    Database* m_db;
};
