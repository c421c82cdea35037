/*
 * Keeps the account rows: reads them, writes them, tombstones them and folds duplicates of one
 * server identity into the oldest. Inserts and updates go through write, which runs the SQL and
 * then emits accountsChanged. Removal and merging take several statements, so they run under a
 * TransactionGuard with helpers that emit nothing, and the signal follows the commit. A merge
 * first hands the duplicate's calendars to the survivor and then tombstones the duplicate, because
 * tombstoning deletes whatever calendars are still under it. Lookup and merge both decide what a
 * duplicate is through sameCanonicalIdentity.
 */
#include "storage/AccountRepository.h"

#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/RepositorySql.h"
#include "storage/StoredTime.h"
#include "storage/TransactionGuard.h"

#include <QDebug>
#include <QHash>
#include <QSqlQuery>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// readRow fetches these by position, 0 for id up to 17 for deleted_at, so a column added or moved
// here has to be added or moved there too.
const QString kSelectCols = QStringLiteral(
    "id, name, type, server_url, username, calendar_home_set, principal_url, "
    "sync_interval_minutes, last_sync_time, last_sync_error, enabled, color, exclude_from_sync, "
    "trusted_cert_sha256, pending_cert_sha256, created_at, updated_at, deleted_at");

constexpr const char* kMergeFailure = "AccountRepository::mergeCalendarsInto failed:";

// A row that still has something to push: a local change or a deletion.
QString pending(const char* alias)
{
    // The parentheses matter: callers splice this in after an AND, and without them the OR would
    // bind looser and match deleted rows of every calendar.
    return QStringLiteral("(%1.sync_status = 'pending' OR %1.deleted_at IS NOT NULL)")
        .arg(QLatin1String(alias));
}

// The event or task of the surviving calendar (t, bound first) that a row of
// the duplicate calendar (s, bound second) stands for: same UID, and for
// events the same recurrence id.
QString twinJoin(const char* table)
{
    // An event that repeats can have several rows with one UID, told apart by recurrence_id.
    // COALESCE turns NULL into '', since NULL = NULL is not true in SQL and two plain events would
    // otherwise never pair up.
    const QString sameInstance = QLatin1String(table) == QLatin1String("events")
        ? QStringLiteral(" AND COALESCE(s.recurrence_id, '') = COALESCE(t.recurrence_id, '')")
        : QString();
    // The text ends inside the WHERE clause, so a caller narrows it by appending " AND ..." with
    // conditions on t or s.
    return QStringLiteral("%1 t JOIN %1 s ON s.uid = t.uid%2 WHERE t.calendar_id = ? "
                          "AND s.calendar_id = ?")
        .arg(QLatin1String(table), sameInstance);
}

// The account types dedupExistingByCredentials may merge; accounts of other types are left alone
// even when user and server agree. The match is exact, case included.
bool isCalDavFamily(const QString& type)
{
    return type == QLatin1String(AccountType::CalDAV) || type == QLatin1String(AccountType::ICloud)
        || type == QLatin1String(AccountType::Zoho);
}

// Takes off every slash at the end, so "/dav//" becomes "/dav" and the root path "/" becomes
// empty, which makes a server address with and without the final slash equal.
QString withoutTrailingSlashes(QString text)
{
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

// Looks at the host alone: scheme, port and path play no part. Text that has no host, such as a
// name without a scheme, gives an empty string, which equalAndSet then refuses to match.
QString hostOf(const QString& url)
{
    return QUrl(url.trimmed(), QUrl::TolerantMode).host(QUrl::FullyDecoded).toLower();
}

// Two missing values are no evidence of identity. Without the empty check, any two accounts that
// both lack a principal would count as the same one.
bool equalAndSet(const QString& a, const QString& b)
{
    return !a.isEmpty() && a == b;
}

// The columns insert and update both write, in the order they bind them.
QVariantList contentValues(const Account& a)
{
    using RepositorySql::text;
    // The order is a contract with the SQL in insert and update: these 14 values fill the
    // placeholders from name to pending_cert_sha256, and each caller adds its own values around
    // them. A swap here would store values in the wrong columns without an SQL error.
    return { text(a.name), text(a.type), text(a.server_url), text(a.username),
        text(a.calendar_home_set), text(a.principal_url), a.sync_interval_minutes,
        StoredTime::bindValue(a.last_sync_time), text(a.last_sync_error), int(a.enabled),
        text(a.color), int(a.exclude_from_sync), text(a.trusted_cert_sha256),
        text(a.pending_cert_sha256) };
}

// The condition is the whole tail of the statement, ORDER BY included, and is pasted in as SQL.
// Values from outside belong in ? placeholders, never in this text.
QString select(const char* condition)
{
    return QStringLiteral("SELECT %1 FROM accounts %2").arg(kSelectCols, QLatin1String(condition));
}

} // namespace

AccountRepository::AccountRepository(Database* db, QObject* parent) : QObject(parent), m_db(db)
{ }

Account AccountRepository::readRow(const QSqlQuery& query)
{
    Account account;
    account.id = query.value(0).toString();
    account.name = query.value(1).toString();
    account.type = query.value(2).toString();
    account.server_url = query.value(3).toString();
    account.username = query.value(4).toString();
    account.calendar_home_set = query.value(5).toString();
    account.principal_url = query.value(6).toString();
    account.sync_interval_minutes = query.value(7).toInt();
    account.last_sync_time = StoredTime::readOptional(query.value(8));
    account.last_sync_error = query.value(9).toString();
    account.enabled = query.value(10).toInt() != 0;
    account.color = query.value(11).toString();
    account.exclude_from_sync = query.value(12).toInt() != 0;
    account.trusted_cert_sha256 = query.value(13).toString();
    account.pending_cert_sha256 = query.value(14).toString();
    account.created_at = StoredTime::read(query.value(15));
    account.updated_at = StoredTime::read(query.value(16));
    account.deleted_at = StoredTime::readOptional(query.value(17));
    return account;
}

// Gives addresses a form that plain string comparison can handle. With https, port 443 disappears
// while 8443 stays as ":8443", and a path "/my%20cal/" becomes "/my cal", the same as its
// unencoded spelling. Empty or blank input gives an empty string, which callers treat as no
// address.
QString AccountRepository::canonicalUrl(const QString& url)
{
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QUrl parsed(trimmed, QUrl::TolerantMode);
    const QString host = parsed.host(QUrl::FullyDecoded);
    // Without a host there is nothing to rebuild the address from, so the text is kept with its
    // case as written; two such texts match only when they are spelled alike.
    if (!parsed.isValid() || host.isEmpty())
        return withoutTrailingSlashes(trimmed);
    const QString scheme = parsed.scheme().toLower();
    const int port = parsed.port();
    const bool defaultPort = (scheme == QLatin1String("https") && port == 443)
        || (scheme == QLatin1String("http") && port == 80);
    // QUrl reports -1 when the address names no port, so an absent port and the scheme's default
    // one both end up as no port at all.
    const QString portPart = port == -1 || defaultPort ? QString() : u':' + QString::number(port);
    return scheme + QStringLiteral("://") + host.toLower() + portPart
        + withoutTrailingSlashes(parsed.path(QUrl::FullyDecoded));
}

// One agreeing pair is enough, and the order of the two sides does not matter. The host test is
// the widest: two server addresses on one host match even if port or path differ, so the server
// URL test adds matches only for texts without a host. The user name is not looked at here;
// callers compare it, along with the type, beforehand.
bool AccountRepository::sameCanonicalIdentity(const QString& serverA, const QString& homeSetA,
    const QString& principalA, const QString& serverB, const QString& homeSetB,
    const QString& principalB)
{
    return equalAndSet(canonicalUrl(homeSetA), canonicalUrl(homeSetB))
        || equalAndSet(canonicalUrl(principalA), canonicalUrl(principalB))
        || equalAndSet(canonicalUrl(serverA), canonicalUrl(serverB))
        || equalAndSet(hostOf(serverA), hostOf(serverB));
}

QList<Account> AccountRepository::getAll() const
{
    return RepositorySql::rows(
        *m_db, select("WHERE deleted_at IS NULL ORDER BY sort_order, name"), {}, &readRow);
}

QList<Account> AccountRepository::getAllIncludingDeleted() const
{
    return RepositorySql::rows(*m_db, select("ORDER BY sort_order, name"), {}, &readRow);
}

std::optional<Account> AccountRepository::getById(const QString& id) const
{
    return RepositorySql::firstRow(
        *m_db, select("WHERE id = ? AND deleted_at IS NULL"), { id }, &readRow);
}

// SQL narrows the rows by exact type and user name, and the addresses are compared in code because
// the table holds them as entered, not in canonical form. The query sets no order, so if several
// accounts match, the database's row order decides which one is returned.
std::optional<Account> AccountRepository::findByCanonicalIdentity(const QString& type,
    const QString& username, const QString& serverUrl, const QString& calendarHomeSet,
    const QString& principalUrl) const
{
    if (username.isEmpty())
        return std::nullopt;
    const QList<Account> accounts = RepositorySql::rows(*m_db,
        select("WHERE type = ? AND username = ? AND deleted_at IS NULL"), { type, username },
        &readRow);
    for (const Account& account : accounts) {
        if (sameCanonicalIdentity(serverUrl, calendarHomeSet, principalUrl, account.server_url,
                account.calendar_home_set, account.principal_url))
            return account;
    }
    return std::nullopt;
}

// Binds the id, the 14 content values and the two timestamps, 17 in all, in the order of the
// column list. sort_order is not written, so a new row starts with the column's default until
// reorder gives it a place.
bool AccountRepository::insert(const Account& account)
{
    QVariantList values { RepositorySql::text(account.id) };
    values << contentValues(account) << StoredTime::bindValue(account.created_at)
           << StoredTime::bindValue(account.updated_at);
    return write(
        QStringLiteral(
            "INSERT INTO accounts (id, name, type, server_url, username, calendar_home_set, "
            "principal_url, sync_interval_minutes, last_sync_time, last_sync_error, enabled, "
            "color, exclude_from_sync, trusted_cert_sha256, pending_cert_sha256, created_at, "
            "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        values, "AccountRepository::insert failed:");
}

// The WHERE clause tests the id alone, so a tombstone can be updated as well; it stays a tombstone
// because deleted_at is not among the columns written.
bool AccountRepository::update(const Account& account, UpdatedAt stamp)
{
    QVariantList values = contentValues(account);
    values << (stamp == UpdatedAt::Now ? StoredTime::nowText()
                                       : StoredTime::textOrNow(account.updated_at))
           << RepositorySql::text(account.id);
    return write(
        QStringLiteral("UPDATE accounts SET name = ?, type = ?, server_url = ?, username = ?, "
                       "calendar_home_set = ?, principal_url = ?, sync_interval_minutes = ?, "
                       "last_sync_time = ?, last_sync_error = ?, enabled = ?, color = ?, "
                       "exclude_from_sync = ?, trusted_cert_sha256 = ?, pending_cert_sha256 = ?, "
                       "updated_at = ? WHERE id = ?"),
        values, "AccountRepository::update failed:");
}

// The checks run left to right and stop at the first failure, so the commit is reached only when
// the account and all its calendars were dealt with. Listeners hear of it after the commit and
// therefore never read a half-removed account.
bool AccountRepository::remove(const QString& id)
{
    constexpr const char* kFailure = "AccountRepository::remove failed:";
    TransactionGuard tx(m_db->db());
    if (!RepositorySql::begun(tx, kFailure) || !softDeleteWithCalendars(id)
        || !RepositorySql::commit(tx, kFailure))
        return false;
    Q_EMIT accountsChanged();
    return true;
}

// Goes to exec directly rather than through write, which would emit accountsChanged. The calendars
// need no attention here, as remove deleted them when it set the tombstone.
bool AccountRepository::reapTombstone(const QString& id)
{
    return RepositorySql::exec(m_db->db(),
        QStringLiteral("DELETE FROM accounts WHERE id = ? AND deleted_at IS NOT NULL"), { id },
        "AccountRepository::reapTombstone failed:");
}

// An empty list succeeds without a write or a signal. Accounts missing from the list keep their
// old sort_order, since each UPDATE touches a single id.
bool AccountRepository::reorder(const QList<QString>& ids)
{
    if (ids.isEmpty())
        return true;
    if (!RepositorySql::renumber(m_db->db(),
            QStringLiteral("UPDATE accounts SET sort_order = ?, updated_at = ? WHERE id = ?"), ids))
        return false;
    Q_EMIT accountsChanged();
    return true;
}

// Walks the accounts from oldest to newest and compares each with those already kept. With three
// matching accounts, the oldest is kept, the other two are merged into it one after the other, and
// the result is 2. Each merge has its own transaction and its own signal, so a failed one does not
// undo those before it.
int AccountRepository::dedupExistingByCredentials()
{
    QList<Account> candidates;
    for (const Account& account : getAllIncludingDeleted()) {
        if (!account.deleted_at && isCalDavFamily(account.type) && !account.username.isEmpty())
            candidates.append(account);
    }
    // Oldest first makes the survivor always the older account. The sort is stable, so accounts
    // with equal creation times stay in the user's display order, which then decides.
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Account& a, const Account& b) { return a.created_at < b.created_at; });

    QList<Account> kept;
    int merged = 0;
    for (const Account& candidate : std::as_const(candidates)) {
        const auto survivor = std::find_if(kept.cbegin(), kept.cend(), [&](const Account& k) {
            return k.type == candidate.type && k.username == candidate.username
                && sameCanonicalIdentity(candidate.server_url, candidate.calendar_home_set,
                    candidate.principal_url, k.server_url, k.calendar_home_set, k.principal_url);
        });
        if (survivor == kept.cend()) {
            // A candidate whose merge fails is not counted and not added to kept either, so no
            // later account can be merged into it; its rows stay as they were.
            kept.append(candidate);
        } else if (mergeAccountInto(candidate.id, survivor->id)) {
            ++merged;
            Q_EMIT accountsChanged();
        }
    }
    return merged;
}

// The signal goes out only after the statement succeeded. Steps that belong to a larger
// transaction call exec themselves, because a signal from here would come before their commit.
bool AccountRepository::write(const QString& sql, const QVariantList& values, const char* failure)
{
    if (!RepositorySql::exec(m_db->db(), sql, values, failure))
        return false;
    Q_EMIT accountsChanged();
    return true;
}

// Has to run inside the caller's transaction: if a calendar cannot be deleted, the tombstone
// written just before must be undone with it. One time text serves both columns, so deleted_at and
// updated_at are equal.
bool AccountRepository::softDeleteWithCalendars(const QString& id)
{
    const QString now = StoredTime::nowText();
    return RepositorySql::exec(m_db->db(),
               QStringLiteral("UPDATE accounts SET deleted_at = ?, updated_at = ? WHERE id = ?"),
               { now, now, id }, "AccountRepository::remove failed:")
        && cascadeDeleteCalendars(id);
}

// Every calendar of the account goes, tombstones included, with every event
// and task in it.
bool AccountRepository::cascadeDeleteCalendars(const QString& accountId)
{
    const std::optional<QStringList> calendarIds = RepositorySql::column(
        m_db->db(), QStringLiteral("SELECT id FROM calendars WHERE account_id = ?"), { accountId });
    // A failed query is kept apart from an empty list. An account without calendars passes the
    // loop and succeeds, while a failed listing must stop the removal, or calendars would stay
    // behind under a tombstone.
    if (!calendarIds) {
        qWarning().noquote() << "AccountRepository::cascadeDeleteCalendars failed:"
                             << "cannot list the calendars of" << accountId;
        return false;
    }
    for (const QString& calendarId : *calendarIds) {
        if (!CalendarRepository::deleteDeep(m_db, calendarId)) {
            qWarning().noquote() << "AccountRepository::cascadeDeleteCalendars failed:"
                                 << "calendar" << calendarId;
            return false;
        }
    }
    return true;
}

// One duplicate account, whole or not at all: its calendars go to the
// survivor, then the account becomes a tombstone.
bool AccountRepository::mergeAccountInto(const QString& fromAccountId, const QString& intoAccountId)
{
    constexpr const char* kFailure = "AccountRepository::dedupExistingByCredentials failed:";
    TransactionGuard tx(m_db->db());
    // The order protects unpushed changes: mergeCalendarsInto moves what must survive away from
    // the duplicate, then softDeleteWithCalendars deletes every calendar still listed under it.
    // Reversed, the events and tasks would be gone before they could be moved.
    const bool merged = RepositorySql::begun(tx, kFailure)
        && mergeCalendarsInto(fromAccountId, intoAccountId)
        && softDeleteWithCalendars(fromAccountId) && RepositorySql::commit(tx, kFailure);
    if (!merged)
        qWarning().noquote() << kFailure << fromAccountId << "was not merged into" << intoAccountId;
    return merged;
}

// Decides the fate of each calendar of the duplicate account: moved whole when the survivor has
// none at that address, merged when it has one, left to be deleted when it is a tombstone with
// nothing to push. A false return leaves earlier steps already executed, so the caller must not
// commit.
bool AccountRepository::mergeCalendarsInto(
    const QString& fromAccountId, const QString& intoAccountId)
{
    struct SourceCalendar
    {
        QString id;
        QString url;
        bool deleted = false;
    };

    // The surviving calendar of each address.
    QHash<QString, QString> survivorByUrl;
    // Both queries are read to the end and closed with this block before the loop starts, so no
    // open cursor stands on the calendars table while its rows are moved and deleted.
    QList<SourceCalendar> sources;
    {
        QSqlQuery query(m_db->db());
        query.prepare(QStringLiteral(
            "SELECT id, url FROM calendars WHERE account_id = ? AND deleted_at IS NULL"));
        query.addBindValue(intoAccountId);
        if (!query.exec())
            return false;
        while (query.next()) {
            const QString url = canonicalUrl(query.value(1).toString());
            // If the survivor already has two calendars at one address, the first row read stands
            // for it. Calendars without an address are left out, as an empty text would match
            // unrelated ones.
            if (!url.isEmpty() && !survivorByUrl.contains(url))
                survivorByUrl.insert(url, query.value(0).toString());
        }
        query.prepare(QStringLiteral(
            "SELECT id, url, deleted_at IS NOT NULL FROM calendars WHERE account_id = ?"));
        query.addBindValue(fromAccountId);
        if (!query.exec())
            return false;
        while (query.next())
            sources.append(
                { query.value(0).toString(), query.value(1).toString(), query.value(2).toBool() });
    }

    for (const SourceCalendar& source : std::as_const(sources)) {
        if (source.deleted) {
            // A tombstone calendar would go with the account; one that still
            // holds unpushed rows stays, under the survivor.
            const std::optional<bool> holdsPending = hasPendingRows(source.id);
            // An unanswered query counts as a failure, not as "nothing pending", because skipping
            // the calendar here means its rows are deleted with the account.
            if (!holdsPending || (*holdsPending && !moveCalendar(source.id, intoAccountId)))
                return false;
            continue;
        }
        const QString url = canonicalUrl(source.url);
        const auto survivor = url.isEmpty() ? survivorByUrl.cend() : survivorByUrl.constFind(url);
        if (survivor == survivorByUrl.cend()) {
            if (!moveCalendar(source.id, intoAccountId))
                return false;
            // The moved calendar now stands for its address. Should the duplicate account hold a
            // second calendar at the same address, that one is merged into this one instead of
            // being moved beside it.
            if (!url.isEmpty())
                survivorByUrl.insert(url, source.id);
            continue;
        }
        switch (mergeDuplicateCalendar(source.id, survivor.value())) {
        case CalendarMerge::Merged:
            break;
        case CalendarMerge::Kept:
            // The survivor then has two calendars at one address. The map still points to the
            // earlier one, so further duplicates are compared with that.
            if (!moveCalendar(source.id, intoAccountId))
                return false;
            break;
        case CalendarMerge::Failed:
            return false;
        }
    }
    return true;
}

// Moves the duplicate calendar's unpushed events and tasks into the surviving
// calendar of the same address, each replacing the survivor's synced copy of
// the same item, then deletes the duplicate with what is left in it. When an
// unpushed row meets a copy that has unpushed changes of its own, neither may
// go: the duplicate calendar is kept.
AccountRepository::CalendarMerge AccountRepository::mergeDuplicateCalendar(
    const QString& fromCalendarId, const QString& intoCalendarId)
{
    QSqlDatabase& db = m_db->db();
    QSqlQuery conflicts(db);
    conflicts.prepare(QStringLiteral("SELECT (SELECT COUNT(*) FROM %1 AND %3 AND %4) + "
                                     "(SELECT COUNT(*) FROM %2 AND %3 AND %4)")
                          .arg(twinJoin("events"), twinJoin("tasks"), pending("s"), pending("t")));
    // Each of the two counts takes the surviving calendar for t and then the duplicate for s, so
    // the pair is bound once for events and once for tasks.
    for (int i = 0; i < 2; ++i) {
        conflicts.addBindValue(intoCalendarId);
        conflicts.addBindValue(fromCalendarId);
    }
    if (!conflicts.exec() || !conflicts.next())
        return CalendarMerge::Failed;
    // Returns before anything is written, so the caller can still move the calendar whole. A
    // single conflict is enough, even if every other row could be merged.
    if (conflicts.value(0).toInt() > 0)
        return CalendarMerge::Kept;

    const QString twinEvents
        = QStringLiteral("SELECT t.id FROM %1 AND %2").arg(twinJoin("events"), pending("s"));
    const QString twinTasks
        = QStringLiteral("SELECT t.id FROM %1 AND %2").arg(twinJoin("tasks"), pending("s"));
    // The same test as pending, written without an alias because these UPDATE statements name
    // none; the two have to stay in step.
    const QString pendingRows = QStringLiteral(" SET calendar_id = ? WHERE calendar_id = ? AND ")
        + QStringLiteral("(sync_status = 'pending' OR deleted_at IS NOT NULL)");
    // The twins must go before the UPDATEs, since a moved row no longer belongs to the duplicate
    // calendar and the join would miss its twin. Attendees, attachments and reminders go before
    // the events they are found through. For example, if the duplicate holds A unpushed and B
    // synced, and the survivor holds A synced, the survivor's A is deleted, the unpushed A takes
    // its place, and B goes with the duplicate. All eight statements take the survivor first and
    // the duplicate second, so one value list fits them all.
    const QStringList statements = {
        QStringLiteral("DELETE FROM attendees WHERE event_id IN (%1)").arg(twinEvents),
        QStringLiteral("DELETE FROM attachments WHERE event_id IN (%1)").arg(twinEvents),
        QStringLiteral("DELETE FROM reminders WHERE event_id IN (%1)").arg(twinEvents),
        QStringLiteral("DELETE FROM events WHERE id IN (%1)").arg(twinEvents),
        QStringLiteral("DELETE FROM task_reminders WHERE task_id IN (%1)").arg(twinTasks),
        QStringLiteral("DELETE FROM tasks WHERE id IN (%1)").arg(twinTasks),
        QStringLiteral("UPDATE events") + pendingRows,
        QStringLiteral("UPDATE tasks") + pendingRows,
    };
    if (!RepositorySql::execEach(db, statements, { intoCalendarId, fromCalendarId }, kMergeFailure)
        || !CalendarRepository::deleteDeep(m_db, fromCalendarId))
        return CalendarMerge::Failed;
    return CalendarMerge::Merged;
}

// Has three answers: yes, no, and nothing when the query failed. EXISTS can stop at the first
// matching row, and the aliases e and t have to agree with those given to pending.
std::optional<bool> AccountRepository::hasPendingRows(const QString& calendarId)
{
    QSqlQuery query(m_db->db());
    query.prepare(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM events e WHERE e.calendar_id = ? AND %1) "
                       "OR EXISTS (SELECT 1 FROM tasks t WHERE t.calendar_id = ? AND %2)")
            .arg(pending("e"), pending("t")));
    query.addBindValue(calendarId);
    query.addBindValue(calendarId);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toBool();
}

// Events and tasks follow without being touched, as they refer to the calendar and not to the
// account. deleted_at is left alone too, so a moved tombstone calendar is still a tombstone under
// its new account.
bool AccountRepository::moveCalendar(const QString& calendarId, const QString& accountId)
{
    return RepositorySql::exec(m_db->db(),
        QStringLiteral("UPDATE calendars SET account_id = ? WHERE id = ?"),
        { accountId, calendarId }, kMergeFailure);
}
