#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

class QSqlError;

#include <memory>
#include <optional>
#include <utility>

class QThread;
class StoreLock;
class WalCheckpointer;
struct sqlite3;
struct sqlite3_stmt;

// The program's one SQLite connection and its schema migrations. Every
// repository and every service that runs its own SQL works on db().
class Database : public QObject
{
    Q_OBJECT

public:
    // One schema step: its version, the name recorded in schema_version and
    // the resource holding its SQL text.
    struct Migration
    {
        int version = 0;
        QString name;
        QString resource;
    };

    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    // Turns off SQLite's memory statistics, which take one mutex of the whole
    // process around every allocation: the start's read ahead and the GUI
    // thread's reads waited for each other on it. Called before the first
    // connection of the process opens (later it changes nothing).
    static void configureLibrary();

    // Opens (creating when missing, readable by the user alone, from the
    // schema template where the program carries one) the file with
    // write-ahead logging and foreign keys on, holding its StoreLock. Fails,
    // logged and with failureReason() set, when another process holds the
    // lock, the path is a folder, the file or its log cannot be written (seen
    // before SQLite touches anything, so a read-only start leaves no log
    // files behind), is no SQLite database, holds another program's tables,
    // or stays locked.
    bool open(const QString& path);
    // A second connection to the file another Database has open, for one read
    // on another thread: opened, used and closed on that thread, it only
    // reads, and leaves the schema and the journal to the writer.
    bool openReader(const QString& path);
    void close();
    // Hands this object and its connection to `thread`, from the thread that
    // opened it (SQLite's handle may change threads between uses; Qt's
    // connection follows its driver).
    void moveConnectionToThread(QThread* thread);
    bool isOpen() const { return m_open; }
    // Why the last open or runMigrations failed, in words for the user;
    // empty after a success.
    QString failureReason() const { return m_failureReason; }
    // The process that had the file open before this one ended without
    // closing it (a crash, a kill).
    bool previousRunEndedUncleanly() const;
    // Whether the open made the file: it holds what the migrations wrote and
    // nothing else.
    bool isNewFile() const { return m_newFile; }
    QSqlDatabase& db() { return m_db; }
    // The SQLite handle of that connection (null while closed), for the
    // reads that bypass QSqlQuery (SqliteStatement).
    sqlite3* handle() const { return m_open ? m_handle : nullptr; }

    // The Database whose connection `db` is, when one has it open.
    static Database* holding(const QSqlDatabase& db);
    // What the commit of the transaction under way may take, in
    // milliseconds, from the last few commits on this connection (0 before
    // the first): for work that must fit its commit into a budget.
    double recentCommitMs() const;

    // A prepared statement of `sql` on handle(): the one kept by the last
    // returnStatement of that text, else a new one; null when it does not
    // prepare. The caller owns it until it hands it back.
    sqlite3_stmt* takeStatement(const QByteArray& sql);
    // Resets `statement` and keeps it for the next takeStatement of `sql`.
    void returnStatement(const QByteArray& sql, sqlite3_stmt* statement);
    // The same for QSqlQuery: a forward-only query with `sql` prepared on
    // db(), the one kept by the last returnQuery of that text, else a new
    // one; none when it does not prepare.
    std::optional<QSqlQuery> takeQuery(const QString& sql);
    // Finishes `query` (no read is left open on it) and keeps it for the
    // next takeQuery of `sql`.
    void returnQuery(const QString& sql, QSqlQuery query);

    // Applies every compiled-in migration above the highest recorded version
    // (in one transaction, each step a savepoint: a step that fails is undone
    // alone, the ones before it are kept), then rebuilds derived tables (the
    // event spans) that are missing and gives the connection a page cache
    // that holds a month's range read. A schema above every version the
    // program knows is kept as it is. A file the open wrote from the schema
    // template holds every version already: its rows are dated to now and
    // each version is reported through migrationApplied as if applied.
    bool runMigrations();
    // The same over a given list; the compiled-in one is migrations().
    bool runMigrations(const QList<Migration>& list);
    static const QList<Migration>& migrations();
    // Whether the last runMigrations found a schema written by a newer version
    // of the program, whose writes this one may not be able to make.
    bool isFromNewerVersion() const { return m_newerSchema; }

    // A statement on the program's connection failed with SQLite's `code`: a
    // failed read is logged (once per text) and announced by readFailed;
    // CORRUPT and NOTADB mean a damaged file (markDamaged). Failed writes are
    // their callers' to log, and a reader's failures its owner's.
    void noteFailure(int code, const QString& message, bool read);
    // The file is damaged: nothing is written into it any more (the
    // connection only reads, and its log is never copied into the file), and
    // damaged() says why, once.
    void markDamaged(const QString& reason);
    bool isDamaged() const { return !m_damage.isEmpty(); }
    // Whether a statement noted since the last call failed for want of room
    // on the disk; the next call says no until one fails so again.
    bool takeNoRoom() { return std::exchange(m_noRoom, false); }
    QString damage() const { return m_damage; }

    // Splits a migration text into statements: comment lines are dropped, a
    // semicolon at a line's end closes a statement, except between a line
    // holding BEGIN and a line starting with END (trigger bodies).
    static QStringList splitStatements(const QString& sql);

Q_SIGNALS:
    void migrationApplied(int version, const QString& name);
    void migrationError(int version, const QString& message);
    void readFailed(const QString& message);
    void damaged(const QString& reason);

private:
    friend class TransactionGuard;
    void noteCommit(qint64 nanoseconds);
    void beforeTransaction();
    void attach();
    void detach();

    bool adoptTemplate();
    bool ensureSchemaVersionTable();
    int currentVersion();
    bool applyMigration(int version, const QString& name, const QString& sql);
    void failMigration(int version, const QString& message);
    bool checkUsable();
    bool checkFile(const QString& path);
    bool refuse(const QString& logged, const QString& reason);
    QString reasonOf(const QSqlError& error) const;
    sqlite3* programSqliteHandle();
    bool ensureDerivedData();
    bool sizePageCache();
    void finalizeStatements();

    QSqlDatabase m_db;
    // Empty for the program's connection, under Qt's default name.
    QString m_readerName;
    sqlite3* m_handle = nullptr;
    bool m_open = false;
    bool m_newerSchema = false;
    // The file was written from the schema template by the last open.
    bool m_madeFromTemplate = false;
    bool m_newFile = false;
    std::shared_ptr<StoreLock> m_lock;
    QString m_path;
    QString m_failureReason;
    QString m_damage;
    bool m_noRoom = false;
    QStringList m_loggedFailures;
    QHash<QByteArray, sqlite3_stmt*> m_statements;
    QHash<QString, QSqlQuery> m_queries;
    // TransactionGuard's savepoints open on the connection.
    int m_savepoints = 0;
    // The times of the last commits, in nanoseconds, oldest overwritten.
    qint64 m_commitTimes[8] = {};
    int m_nextCommit = 0;
    // The last commit that started the log over, and whether the next one
    // that writes will.
    qint64 m_restartTime = 0;
    bool m_restartDue = false;
    // The connection's changes when the transaction under way began.
    qint64 m_changesAtBegin = 0;
    std::unique_ptr<WalCheckpointer> m_checkpointer;
};
