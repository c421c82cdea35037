#include "storage/Database.h"

#include "storage/RelaxedSync.h"
#include "storage/SchemaTemplate.h"
#include "storage/StoreLock.h"
#include "storage/TransactionGuard.h"
#include "storage/WalCheckpointer.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const QString kSchemaVersionTable = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS schema_version (  version    INTEGER PRIMARY KEY,  name       "
    "TEXT NOT NULL,  applied_at TEXT NOT NULL DEFAULT (datetime('now')))");

constexpr int kLoggedStatementLength = 200;

// How many prepared queries the connection keeps at most.
constexpr qsizetype kKeptQueries = 64;

// The connection's page cache: the pages a month's range read visits on a
// store of 100,000 events.
constexpr int kPageCacheKiB = 64 * 1024;

// The migrations that make the event spans, in order; their scripts rebuild
// them too.
constexpr int kEventSpansVersion = 18;
constexpr int kEventSpansVersions[] = { kEventSpansVersion, 23 };
// Every schema object of the event spans by name and kind, dropped in this
// order when some are missing (the script creates only what does not exist).
// R*Tree's own tables may have outlived their table.
const std::pair<const char*, const char*> kEventSpanObjects[] = {
    { "TRIGGER", "event_spans_insert" },
    { "TRIGGER", "event_spans_update" },
    { "TRIGGER", "event_spans_delete" },
    { "VIEW", "event_span_rows" },
    { "INDEX", "idx_series_days_event" },
    { "TABLE", "series_days" },
    { "TABLE", "event_span_queue" },
    { "TABLE", "event_span_state" },
    { "TABLE", "event_spans" },
    { "TABLE", "series_spans" },
};
const char* const kRtreeShadowSuffixes[] = { "_node", "_parent", "_rowid" };

Database::Migration migration(int version, const char* name, const char* file)
{
    return { version, QString::fromLatin1(name),
        QStringLiteral(":/sql/sql/migrations/") + QString::fromLatin1(file) };
}

void closeStatement(QString& accumulator, QStringList& statements)
{
    QString statement = accumulator.trimmed();
    accumulator.clear();
    if (statement.isEmpty() || statement == QLatin1String(";"))
        return;
    if (statement.endsWith(QLatin1Char(';')))
        statement.chop(1);
    statement = statement.trimmed();
    if (!statement.isEmpty())
        statements.append(statement);
}

// In-memory and URI names are SQLite's own.
bool isFileName(const QString& path)
{
    return !path.startsWith(u':') && !path.startsWith(QLatin1String("file:"));
}

// Creates a missing database file readable by the user alone before SQLite
// opens it: SQLite gives its write-ahead log and shared-memory files the
// database file's mode, so all three stay private whatever the umask.
// True when it made the file.
bool createPrivateFile(const QString& path)
{
    if (!isFileName(path))
        return false;
    const QByteArray name = QFile::encodeName(path);
    const int fd
        = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false; // it exists (left as it is), or the open below reports why not
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    return true;
}

// The open Databases by their connection's driver, for TransactionGuard.
QMutex openDatabasesMutex;
QHash<const QSqlDriver*, Database*> openDatabases;

} // namespace

Database::Database(QObject* parent) : QObject(parent)
{ }

Database::~Database()
{
    close();
}

const QList<Database::Migration>& Database::migrations()
{
    static const QList<Migration> list = {
        migration(1, "initial", "001_initial.sql"),
        migration(2, "event_sync", "002_event_sync.sql"),
        migration(3, "tasks_sync", "003_tasks_sync.sql"),
        migration(4, "accounts_sort_order", "004_accounts_sort_order.sql"),
        migration(5, "provider_event_idx", "005_provider_event_id_index.sql"),
        migration(6, "events_uid_unique", "006_events_uid_unique.sql"),
        migration(7, "tasks_dateonly_repeat", "007_tasks_dateonly_and_repeat_mode.sql"),
        migration(8, "accounts_soft_delete", "008_accounts_soft_delete.sql"),
        migration(9, "event_related_to", "009_event_related_to.sql"),
        migration(10, "task_reminders", "010_task_reminders.sql"),
        migration(11, "task_item_type", "011_task_item_type.sql"),
        migration(12, "reap_orphaned_calendars", "012_reap_orphaned_calendars.sql"),
        migration(13, "calendar_allow_tasks_override", "013_calendar_allow_tasks_override.sql"),
        migration(14, "local_calendars_support_tasks", "014_local_calendars_support_tasks.sql"),
        migration(15, "drop_sync_queue", "015_drop_sync_queue.sql"),
        migration(16, "calendars_soft_delete", "016_calendars_soft_delete.sql"),
        migration(17, "change_counters", "017_change_counters.sql"),
        migration(kEventSpansVersion, "event_spans", "018_event_spans.sql"),
        migration(19, "series_generation", "019_series_generation.sql"),
        migration(20, "series_changes", "020_series_changes.sql"),
        migration(21, "override_recurrence_index", "021_override_recurrence_index.sql"),
        migration(22, "applied_change_tags", "022_applied_change_tags.sql"),
        migration(23, "queued_series_unindexed", "023_queued_series_unindexed.sql"),
        migration(24, "drop_unread_event_indexes", "024_drop_unread_event_indexes.sql"),
        migration(25, "reminder_marks", "025_reminder_marks.sql"),
    };
    return list;
}

void Database::configureLibrary()
{
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

bool Database::open(const QString& path)
{
    close();
    m_failureReason.clear();
    m_damage.clear();
    m_loggedFailures.clear();
    m_path = path;
    // One connection per process under Qt's default name; a later open reuses
    // the registered connection instead of replacing it under live queries.
    const QString name = QLatin1String(QSqlDatabase::defaultConnection);
    m_db = QSqlDatabase::contains(name)
        ? QSqlDatabase::database(name, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // Opening it again closes the handle another Database may still hold:
    // that one's log copier lets go of it while it is alive.
    if (Database* holder = holding(m_db))
        holder->m_checkpointer.reset();
    m_db.setDatabaseName(path);
    if (isFileName(path) && !checkFile(path))
        return false;
    // A first start writes the finished schema at once where the program
    // carries it; runMigrations then finds every version applied.
    m_madeFromTemplate = isFileName(path) && SchemaTemplate::writeWhereMissing(path);
    m_newFile = m_madeFromTemplate || createPrivateFile(path);
    if (!m_db.open()) {
        qCritical().noquote() << "Failed to open database:" << m_db.lastError().text();
        m_failureReason = reasonOf(m_db.lastError());
        m_lock.reset();
        return false;
    }
    if (!checkUsable()) {
        m_db.close();
        m_lock.reset();
        return false;
    }
    m_open = true;
    attach();
    // Commits on this connection leave copying the log into the file to a
    // thread of its own.
    if (isFileName(path))
        m_checkpointer = std::make_unique<WalCheckpointer>(path, m_handle);
    return true;
}

void Database::attach()
{
    const QMutexLocker lock(&openDatabasesMutex);
    openDatabases.insert(m_db.driver(), this);
}

void Database::detach()
{
    const QMutexLocker lock(&openDatabasesMutex);
    if (m_db.isValid())
        openDatabases.remove(m_db.driver());
}

Database* Database::holding(const QSqlDatabase& db)
{
    const QMutexLocker lock(&openDatabasesMutex);
    return openDatabases.value(db.driver());
}

// Commits that changed nothing write nothing to the log: they do not count.
void Database::noteCommit(qint64 nanoseconds)
{
    if (sqlite3_total_changes64(m_handle) == m_changesAtBegin)
        return;
    if (std::exchange(m_restartDue, false)) {
        m_restartTime = nanoseconds;
        return;
    }
    m_commitTimes[m_nextCommit] = nanoseconds;
    m_nextCommit = (m_nextCommit + 1) % int(std::size(m_commitTimes));
}

// As long as the last ones on average, or as the last commit that started
// the log over when this one will.
double Database::recentCommitMs() const
{
    qint64 total = 0;
    for (const qint64 time : m_commitTimes)
        total += time;
    const qint64 average = total / qint64(std::size(m_commitTimes));
    return double(m_restartDue ? std::max(average, m_restartTime) : average) / 1e6;
}

void Database::beforeTransaction()
{
    if (!m_handle || sqlite3_get_autocommit(m_handle) == 0)
        return;
    m_changesAtBegin = sqlite3_total_changes64(m_handle);
    if (m_checkpointer)
        m_restartDue = m_checkpointer->copyIfPastBound() || m_restartDue;
}

bool Database::refuse(const QString& logged, const QString& reason)
{
    qCritical().noquote() << "Failed to open database:" << logged;
    m_failureReason = reason;
    m_lock.reset();
    return false;
}

// What can be told before SQLite touches the file: SQLite would open a file
// it may not write read-only without a word, and give the log files it makes
// beside it that file's mode, so a read-only start would leave read-only log
// files that keep the next start failing once the file is writable again.
bool Database::checkFile(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        return refuse(QStringLiteral("the data folder does not exist"),
            tr("The data folder %1 does not exist and could not be made.").arg(folder));
    }
    if (file.isDir()) {
        return refuse(QStringLiteral("the path is a folder"),
            tr("%1 is a folder, not a database file.").arg(path));
    }
    StoreLock::Outcome outcome = StoreLock::Outcome::Failed;
    qint64 holder = 0;
    m_lock = StoreLock::take(path, &outcome, &holder);
    if (outcome == StoreLock::Outcome::HeldElsewhere) {
        return refuse(QStringLiteral("process %1 has it open").arg(holder),
            tr("Another Orvessa Calendar (process %1) is using the calendar in this data folder. "
               "Quit it, then start again.")
                .arg(holder));
    }
    if (!m_lock) {
        return refuse(QStringLiteral("its lock file cannot be made"),
            tr("The data folder %1 cannot be written.").arg(folder));
    }
    if (!file.exists())
        return true;
    const QByteArray name = QFile::encodeName(path);
    if (::access(name.constData(), R_OK) != 0) {
        return refuse(QStringLiteral("the file cannot be read"),
            tr("The database file %1 cannot be read: its permissions do not let you.").arg(path));
    }
    if (::access(name.constData(), W_OK) != 0) {
        return refuse(QStringLiteral("the file is read-only"),
            tr("The database file %1 is read-only: make it writable for your user.").arg(path));
    }
    for (const char* suffix : { "-wal", "-shm" }) {
        const QString log = path + QLatin1String(suffix);
        if (QFileInfo::exists(log) && ::access(QFile::encodeName(log).constData(), W_OK) != 0) {
            return refuse(QStringLiteral("its %1 file is read-only").arg(QLatin1String(suffix)),
                tr("The database's log file %1 is read-only: make it writable for your user, as "
                   "the database file is.")
                    .arg(log));
        }
    }
    return true;
}

QString Database::reasonOf(const QSqlError& error) const
{
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case SQLITE_NOTADB:
        return tr("%1 is not a database, or it is damaged beyond reading.").arg(m_path);
    case SQLITE_CORRUPT:
        return tr("The database file %1 is damaged.").arg(m_path);
    case SQLITE_FULL:
        return tr("The disk that holds %1 is full.").arg(m_path);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return tr("Another program keeps %1 locked.").arg(m_path);
    case SQLITE_READONLY:
        return tr("The database file %1 is read-only: make it writable for your user.").arg(m_path);
    case SQLITE_CANTOPEN:
        return tr("%1 cannot be opened.").arg(m_path);
    case SQLITE_IOERR:
        return tr("The disk could not read or write %1.").arg(m_path);
    default:
        return tr("SQLite reported: %1").arg(error.text());
    }
}

bool Database::previousRunEndedUncleanly() const
{
    return m_lock && m_lock->tookOverStaleLock();
}

// SQLite opens any file lazily: a file that is no database, cannot be written
// or is locked only shows itself on the first statements, so these run here
// and a failure fails the open instead of every later write.
bool Database::checkUsable()
{
    sqlite3* connection = programSqliteHandle();
    if (!connection) {
        m_failureReason = tr("The program's SQL driver does not use its own SQLite library.");
        return false;
    }
    QSqlQuery query(m_db);
    const auto fail = [this, &query]() {
        qCritical().noquote() << "Failed to open database:" << query.lastError().text();
        m_failureReason = reasonOf(query.lastError());
        return false;
    };
    // Another program's database is left as it was: neither its journal mode
    // nor its tables change.
    if (!query.exec(QStringLiteral(
            "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
            "'schema_version'), (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
            "name NOT LIKE 'sqlite%')"))
        || !query.next())
        return fail();
    if (query.value(0).toInt() == 0 && query.value(1).toInt() > 0) {
        return refuse(QStringLiteral("it holds another program's tables and no schema version"),
            tr("%1 holds another program's database, not a calendar. It was left as it is; move it "
               "elsewhere to start with a new calendar.")
                .arg(m_path));
    }
    query.finish();
    // A new file turns into a write-ahead-logged one without a flush per step.
    const RelaxedSync relaxed(m_db);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return fail();
    if (!query.exec(QStringLiteral("PRAGMA foreign_keys=ON")))
        return fail();
    // A savepoint or statement within a transaction keeps the pages it
    // changes in a journal of its own: in memory, instead of a temporary
    // file written for every row a sync stores.
    if (!query.exec(QStringLiteral("PRAGMA temp_store=MEMORY")))
        return fail();
    // A file the user may not write opens read-only without a word, and a
    // write lock is still granted on it: every save would fail later.
    if (sqlite3_db_readonly(connection, "main") == 1) {
        return refuse(QStringLiteral("the file is read-only"),
            tr("The database file %1 is read-only: make it writable for your user.").arg(m_path));
    }
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail();
    query.exec(QStringLiteral("ROLLBACK"));
    m_handle = connection;
    return true;
}

void Database::noteFailure(int code, const QString& message, bool read)
{
    // A reader's owner reports what its read missed; the program's
    // connection reads it again.
    if (!m_readerName.isEmpty())
        return;
    const int primary = code & 0xff;
    m_noRoom = m_noRoom || primary == SQLITE_FULL;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        markDamaged(message);
        return;
    }
    if (!read)
        return;
    // A view reads again and again: its failure is logged once.
    constexpr qsizetype kRemembered = 32;
    if (!m_loggedFailures.contains(message)) {
        if (m_loggedFailures.size() < kRemembered)
            m_loggedFailures.append(message);
        qWarning().noquote() << "[Database] A read failed:" << message;
    }
    Q_EMIT readFailed(message);
}

void Database::markDamaged(const QString& reason)
{
    if (isDamaged())
        return;
    m_damage = reason.isEmpty() ? QStringLiteral("damaged") : reason;
    qCritical().noquote() << "[Database]" << m_path
                          << "is damaged; nothing more is written to it:" << m_damage;
    if (m_handle) {
        // The log is never copied into the file, not even when the connection closes.
        m_checkpointer.reset();
        sqlite3_db_config(m_handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        QSqlQuery query(m_db);
        query.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
        query.exec(QStringLiteral("PRAGMA query_only = 1"));
    }
    Q_EMIT damaged(m_damage);
}

// SqliteStatement calls this program's SQLite on the driver's handle, which
// is only sound when the driver runs that same library.
sqlite3* Database::programSqliteHandle()
{
    QSqlQuery query(m_db);
    const QVariant handle = m_db.driver()->handle();
    const QString programVersion = QString::fromLatin1(sqlite3_libversion());
    if (!query.exec(QStringLiteral("SELECT sqlite_version()")) || !query.next()
        || qstrcmp(handle.typeName(), "sqlite3*") != 0
        || query.value(0).toString() != programVersion) {
        qCritical().noquote()
            << "Failed to open database: the SQL driver does not use the program's SQLite"
            << programVersion;
        return nullptr;
    }
    return *static_cast<sqlite3* const*>(handle.constData());
}

bool Database::openReader(const QString& path)
{
    close();
    m_readerName = QStringLiteral("reader-%1").arg(quintptr(this), 0, 16);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_readerName);
    m_db.setDatabaseName(path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!m_db.open()) {
        qWarning().noquote() << "Failed to open a reader of the database:"
                             << m_db.lastError().text();
        close();
        return false;
    }
    m_handle = programSqliteHandle();
    m_open = m_handle && sizePageCache();
    if (!m_open)
        close();
    else
        attach();
    return m_open;
}

void Database::moveConnectionToThread(QThread* thread)
{
    if (m_db.isValid())
        m_db.driver()->moveToThread(thread);
    moveToThread(thread);
}

void Database::close()
{
    if (m_open) {
        // Its connection ends first, so that the program's connection, the
        // last one, copies the log into the file and removes it.
        m_checkpointer.reset();
        detach();
        finalizeStatements();
        m_queries.clear();
        m_db.close();
    }
    m_savepoints = 0;
    m_restartDue = false;
    m_handle = nullptr;
    m_open = false;
    m_madeFromTemplate = false;
    m_newFile = false;
    m_lock.reset();
    // A reader's connection goes with it; the program's stays registered.
    if (!m_readerName.isEmpty()) {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(std::exchange(m_readerName, QString()));
    }
}

sqlite3_stmt* Database::takeStatement(const QByteArray& sql)
{
    if (sqlite3_stmt* kept = m_statements.take(sql))
        return kept;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(handle(), sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
            &statement, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

void Database::returnStatement(const QByteArray& sql, sqlite3_stmt* statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A statement taken twice at once comes back twice: one copy is enough.
    if (m_statements.contains(sql))
        sqlite3_finalize(statement);
    else
        m_statements.insert(sql, statement);
}

std::optional<QSqlQuery> Database::takeQuery(const QString& sql)
{
    if (const auto kept = m_queries.find(sql); kept != m_queries.end()) {
        QSqlQuery query = std::move(*kept);
        m_queries.erase(kept);
        return query;
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        noteFailure(query.lastError().nativeErrorCode().toInt(), query.lastError().text(),
            sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive));
        return std::nullopt;
    }
    return query;
}

void Database::returnQuery(const QString& sql, QSqlQuery query)
{
    query.finish();
    // A few dozen texts are read again and again; texts built from values
    // (lists of ids) are not kept beyond that.
    if (m_open && m_queries.size() < kKeptQueries)
        m_queries.insert(sql, std::move(query));
}

void Database::finalizeStatements()
{
    for (sqlite3_stmt* statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
}

bool Database::runMigrations()
{
    if (runMigrations(migrations()) && ensureDerivedData() && sizePageCache())
        return true;
    if (m_failureReason.isEmpty())
        m_failureReason = tr("The calendar database could not be brought up to date.");
    return false;
}

void Database::failMigration(int version, const QString& message)
{
    m_failureReason = tr("The calendar database could not be brought up to date (step %1): %2")
                          .arg(version)
                          .arg(message);
    Q_EMIT migrationError(version, message);
}

// A week's read visits rows all over the file (series of every age, their
// reminders): with SQLite's default of 2 MB every one of them is read from
// the file again on every read.
bool Database::sizePageCache()
{
    QSqlQuery query(m_db);
    return query.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kPageCacheKiB));
}

// The event spans are derived from the events alone, so whatever removed a
// part of them (a tool, a restored copy of the tables) loses nothing: their
// scripts build them again from the events.
bool Database::ensureDerivedData()
{
    if (currentVersion() < kEventSpansVersion)
        return true;
    QStringList names;
    for (const auto& object : kEventSpanObjects)
        names.append(QLatin1String(object.second));
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('%1')")
                        .arg(names.join(QStringLiteral("', '"))))
        || !query.next())
        return false;
    const int present = query.value(0).toInt();
    query.finish();
    if (present == names.size())
        return true;
    qWarning().noquote() << "Rebuilding the event spans:" << names.size() - present
                         << "of their schema objects are missing";
    QStringList statements;
    for (const auto& [kind, name] : kEventSpanObjects) {
        statements.append(
            QStringLiteral("DROP %1 IF EXISTS %2").arg(QLatin1String(kind), QLatin1String(name)));
        if (qstrcmp(kind, "TABLE") == 0 && QByteArray(name).endsWith("spans")) {
            for (const char* suffix : kRtreeShadowSuffixes)
                statements.append(QStringLiteral("DROP TABLE IF EXISTS %1%2")
                                      .arg(QLatin1String(name), QLatin1String(suffix)));
        }
    }
    const int current = currentVersion();
    for (const int version : kEventSpansVersions) {
        if (version > current)
            break;
        QFile file(migrations().at(version - 1).resource);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        statements += splitStatements(QString::fromUtf8(file.readAll()));
    }
    TransactionGuard tx(m_db);
    for (const QString& statement : std::as_const(statements)) {
        if (!query.exec(statement)) {
            qCritical().noquote() << "Rebuilding the event spans failed:"
                                  << query.lastError().text();
            return false;
        }
    }
    return tx.commit();
}

bool Database::runMigrations(const QList<Migration>& list)
{
    // A lost migration, recorded in its own transaction, runs again at the
    // next start; a first start then does not flush once per step.
    const RelaxedSync relaxed(m_db);
    if (std::exchange(m_madeFromTemplate, false) && !adoptTemplate())
        return false;
    if (!ensureSchemaVersionTable())
        return false;
    const int current = currentVersion();
    int known = 0;
    for (const Migration& step : list)
        known = std::max(known, step.version);
    m_newerSchema = current > known;
    if (m_newerSchema) {
        qWarning().noquote() << "Database schema version" << current
                             << "is newer than this program's" << known
                             << "- kept as it is; some changes may not be saved";
    }
    // The steps of one start commit together, so a first start writes its
    // file once instead of once per step. Each step is a savepoint of its own:
    // one that fails is undone alone and the steps before it stay applied.
    std::optional<TransactionGuard> run;
    QList<const Migration*> applied;
    bool ok = true;
    for (const Migration& step : list) {
        if (step.version <= current)
            continue;
        if (!run) {
            run.emplace(m_db);
            if (!run->isActive()) {
                failMigration(step.version, run->errorText());
                return false;
            }
        }
        QFile file(step.resource);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            const QString message
                = QStringLiteral("Cannot read migration file: %1").arg(step.resource);
            qCritical().noquote() << message;
            failMigration(step.version, message);
            ok = false;
            break;
        }
        if (!applyMigration(step.version, step.name, QString::fromUtf8(file.readAll()))) {
            ok = false;
            break;
        }
        applied.append(&step);
    }
    if (run && !run->commit()) {
        const int version = applied.isEmpty() ? current + 1 : applied.first()->version;
        failMigration(version, run->errorText());
        return false;
    }
    for (const Migration* step : std::as_const(applied)) {
        qInfo().noquote() << "Applied migration" << step->version << step->name;
        Q_EMIT migrationApplied(step->version, step->name);
    }
    return ok;
}

// A file written from the schema template gets what the migrations would have
// given it here: its rows dated to now, the time its schema was made on this
// machine, and a migrationApplied for every version it holds. A power cut
// may lose the dates, which then stay the build's: nothing reads them but people.
// Their commit makes the file's log, whose header would be flushed on its own
// (a wait for the disk on the first start's way to its window): the template
// was flushed whole, and the first full commit flushes the log after.
bool Database::adoptTemplate()
{
    const RelaxedSync relaxed(m_db, RelaxedSync::Level::Off);
    TransactionGuard tx(m_db);
    QSqlQuery query(m_db);
    const QStringList statements = SchemaTemplate::datingStatements();
    for (const QString& statement : statements) {
        if (!query.exec(statement)) {
            const QString error = query.lastError().text();
            qCritical().noquote() << "Dating the new database failed:" << error;
            failMigration(currentVersion(), error);
            return false;
        }
    }
    if (!tx.commit()) {
        failMigration(currentVersion(), tx.errorText());
        return false;
    }
    QList<std::pair<int, QString>> versions;
    if (!query.exec(QStringLiteral("SELECT version, name FROM schema_version ORDER BY version"))) {
        qCritical().noquote() << "Reading the new database's versions failed:"
                              << query.lastError().text();
        return false;
    }
    while (query.next())
        versions.append({ query.value(0).toInt(), query.value(1).toString() });
    qInfo().noquote() << "Created the database at schema version"
                      << (versions.isEmpty() ? 0 : versions.last().first);
    for (const auto& [version, name] : std::as_const(versions))
        Q_EMIT migrationApplied(version, name);
    return true;
}

bool Database::ensureSchemaVersionTable()
{
    QSqlQuery query(m_db);
    if (query.exec(kSchemaVersionTable))
        return true;
    qCritical().noquote() << "Failed to create schema_version table:" << query.lastError().text();
    return false;
}

int Database::currentVersion()
{
    QSqlQuery query(m_db);
    if (query.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) && query.next())
        return query.value(0).toInt();
    return 0;
}

bool Database::applyMigration(int version, const QString& name, const QString& sql)
{
    TransactionGuard tx(m_db);
    const QStringList statements = splitStatements(sql);
    for (const QString& statement : statements) {
        QSqlQuery query(m_db);
        if (!query.exec(statement)) {
            const QString error = query.lastError().text();
            qCritical().noquote() << "Migration" << version << "failed:" << error
                                  << "\nStatement:" << statement.left(kLoggedStatementLength);
            tx.rollback();
            failMigration(version, error);
            return false;
        }
    }
    QSqlQuery record(m_db);
    record.prepare(QStringLiteral("INSERT INTO schema_version (version, name) VALUES (?, ?)"));
    record.addBindValue(version);
    record.addBindValue(name);
    if (!record.exec()) {
        tx.rollback();
        failMigration(version, record.lastError().text());
        return false;
    }
    if (!tx.commit()) {
        failMigration(version, tx.errorText());
        return false;
    }
    return true;
}

QStringList Database::splitStatements(const QString& sql)
{
    QStringList statements;
    QString accumulator;
    int depth = 0;
    const QStringList lines = sql.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--")))
            continue;
        accumulator += line;
        accumulator += QLatin1Char('\n');
        const QString upper = trimmed.toUpper();
        if (upper.contains(QLatin1String("BEGIN")))
            ++depth;
        if (upper.startsWith(QLatin1String("END")) && depth > 0)
            --depth;
        if (depth == 0 && trimmed.endsWith(QLatin1Char(';')))
            closeStatement(accumulator, statements);
    }
    closeStatement(accumulator, statements);
    return statements;
}
