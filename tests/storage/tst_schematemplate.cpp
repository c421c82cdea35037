#include "storage/Database.h"
#include "storage/DatabaseOpenAhead.h"
#include "storage/RangePrefetch.h"
#include "storage/SchemaTemplate.h"
#include "storage/StorageFixture.h"
#include "support/LogCapture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QResource>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kLatestVersion = 25;

// SQLite's datetime('now') form, in UTC as it writes it.
QString sqliteNow()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString text(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("x'%1'").arg(QString::fromLatin1(value.toByteArray().toHex()));
    return value.toString();
}

QStringList rowsOf(QSqlDatabase& db, const QString& sql)
{
    QStringList rows;
    QSqlQuery query(db);
    if (!query.exec(sql))
        return { QStringLiteral("failed: ") + sql };
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values.append(text(query.value(i)));
        rows.append(values.join(u'|'));
    }
    return rows;
}

// Everything a database file holds that the program can tell apart: schema
// objects, recorded versions, the pragmas kept in the file and every row.
// Times written between `from` and `to` read "<now>".
QStringList describe(QSqlDatabase& db, const QString& from, const QString& to)
{
    QStringList out;
    for (const QString& row : rowsOf(db,
             QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, "
                            "name")))
        out.append(QStringLiteral("schema ") + row);
    for (const char* pragma : { "user_version", "page_size", "auto_vacuum", "journal_mode",
             "application_id", "encoding", "integrity_check" }) {
        out.append(QStringLiteral("pragma %1 = ").arg(QLatin1String(pragma))
            + rowsOf(db, QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma))).join(u','));
    }
    const QRegularExpression time(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    const QStringList tables = rowsOf(
        db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    for (const QString& table : tables) {
        QStringList rows;
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i) {
                QString value = text(query.value(i));
                if (time.match(value).hasMatch() && value >= from && value <= to)
                    value = QStringLiteral("<now>");
                values.append(value);
            }
            rows.append(values.join(u'|'));
        }
        rows.sort();
        for (const QString& row : std::as_const(rows))
            out.append(table + QLatin1String(": ") + row);
    }
    return out;
}

QStringList appliedSignals(const QSignalSpy& spy)
{
    QStringList applied;
    for (const QList<QVariant>& arguments : spy)
        applied.append(arguments.at(0).toString() + u' ' + arguments.at(1).toString());
    return applied;
}

int schemaObjects(Database& database)
{
    QSqlQuery query(database.db());
    return query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && query.next()
        ? query.value(0).toInt()
        : -1;
}

mode_t modeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777
                                                                   : mode_t(-1);
}

ino_t inodeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The version the file at `path` reaches when opened and migrated, with its
// integrity check.
QString migratedState(const QString& path)
{
    Database database;
    if (!database.open(path) || !database.runMigrations())
        return QStringLiteral("failed");
    QSqlQuery query(database.db());
    query.exec(QStringLiteral("SELECT max(version), (SELECT count(*) FROM sqlite_master) > 50 "
                              "FROM schema_version"));
    query.next();
    const QString version = query.value(0).toString() + u' ' + query.value(1).toString();
    query.exec(QStringLiteral("PRAGMA integrity_check"));
    query.next();
    return version + u' ' + query.value(0).toString();
}

// While it lives, the default SQLite file system of the process counts the
// flushes of every file opened through it, and forwards all else.
class SyncCounter
{
public:
    SyncCounter()
    {
        s_base = sqlite3_vfs_find(nullptr);
        s_counting = *s_base;
        s_counting.zName = "sync-counter";
        s_counting.szOsFile = int(sizeof(File)) + s_base->szOsFile;
        s_counting.xOpen = &open;
        s_methods = {};
        sqlite3_vfs_register(&s_counting, 1);
        s_syncs = 0;
    }
    ~SyncCounter()
    {
        sqlite3_vfs_unregister(&s_counting);
        sqlite3_vfs_register(s_base, 1);
    }
    static int syncs() { return s_syncs; }

private:
    struct File
    {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out)
    {
        auto* wrapper = reinterpret_cast<File*>(file);
        wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
        const int rc = s_base->xOpen(s_base, name, wrapper->real, flags, out);
        if (rc != SQLITE_OK || !wrapper->real->pMethods) {
            wrapper->base.pMethods = nullptr;
            return rc;
        }
        if (!s_methods.iVersion) {
            s_methods = *wrapper->real->pMethods;
            s_methods.iVersion = std::min(s_methods.iVersion, 3);
            s_methods.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
            s_methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
                return real(f)->pMethods->xRead(real(f), data, amount, offset);
            };
            s_methods.xWrite
                = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                      return real(f)->pMethods->xWrite(real(f), data, amount, offset);
                  };
            s_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return real(f)->pMethods->xTruncate(real(f), size);
            };
            s_methods.xSync = [](sqlite3_file* f, int flags) {
                ++s_syncs;
                return real(f)->pMethods->xSync(real(f), flags);
            };
            s_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return real(f)->pMethods->xFileSize(real(f), size);
            };
            s_methods.xLock
                = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); };
            s_methods.xUnlock = [](sqlite3_file* f, int lock) {
                return real(f)->pMethods->xUnlock(real(f), lock);
            };
            s_methods.xCheckReservedLock = [](sqlite3_file* f, int* held) {
                return real(f)->pMethods->xCheckReservedLock(real(f), held);
            };
            s_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return real(f)->pMethods->xFileControl(real(f), op, arg);
            };
            s_methods.xSectorSize
                = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
            s_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return real(f)->pMethods->xDeviceCharacteristics(real(f));
            };
            s_methods.xShmMap
                = [](sqlite3_file* f, int page, int size, int extend, void volatile** memory) {
                      return real(f)->pMethods->xShmMap(real(f), page, size, extend, memory);
                  };
            s_methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            };
            s_methods.xShmBarrier
                = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
            s_methods.xShmUnmap = [](sqlite3_file* f, int remove) {
                return real(f)->pMethods->xShmUnmap(real(f), remove);
            };
            s_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** p) {
                return real(f)->pMethods->xFetch(real(f), offset, amount, p);
            };
            s_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* p) {
                return real(f)->pMethods->xUnfetch(real(f), offset, p);
            };
        }
        wrapper->base.pMethods = &s_methods;
        return rc;
    }

    static inline sqlite3_vfs* s_base = nullptr;
    static inline sqlite3_vfs s_counting {};
    static inline sqlite3_io_methods s_methods {};
    static inline int s_syncs = 0;
};

} // namespace

class TestSchemaTemplate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sameAsMigrations();
    void firstStartFileIsPrivate_data();
    void firstStartFileIsPrivate();
    void existingFileKept_data();
    void existingFileKept();
    void interruptedWrite_data();
    void interruptedWrite();
    void missingFolderFails();
    void sqliteNamesMigrate_data();
    void sqliteNamesMigrate();
    void openedAhead_data();
    void openedAhead();
    void readAheadOfAStore_data();
    void readAheadOfAStore();
    void firstStartWaitsForNoFlush();
};

void TestSchemaTemplate::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    QVERIFY(SchemaTemplate::isAvailable());
}

// The file a first start writes is the one the migrations make, but for the
// times, which are those of its making here and not of the build.
void TestSchemaTemplate::sameAsMigrations()
{
    QTemporaryDir dir;
    const QString migratedPath = dir.filePath(QStringLiteral("migrated.db"));
    const QString templatePath = dir.filePath(QStringLiteral("template.db"));
    // An existing empty file is never replaced: this one gets the migrations.
    QFile empty(migratedPath);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();

    // Both go through the program's one connection, so one after the other.
    const LogCapture log;
    QString from = sqliteNow();
    Database migrated;
    QSignalSpy migratedApplied(&migrated, &Database::migrationApplied);
    QVERIFY(migrated.open(migratedPath));
    QVERIFY(!migrated.isNewFile());
    QCOMPARE(schemaObjects(migrated), 0);
    QVERIFY(migrated.runMigrations());
    const QStringList expected = describe(migrated.db(), from, sqliteNow());
    migrated.close();
    QVERIFY(expected.contains(QStringLiteral("pragma journal_mode = wal")));
    QVERIFY(expected.contains(QStringLiteral("pragma integrity_check = ok")));
    QVERIFY(expected.contains(QStringLiteral("schema_version: 1|initial|<now>")));
    QVERIFY(expected.contains(QStringLiteral(
        "calendar_views: all-calendars|All Calendars|NULL|[]|1|0|synced|<now>|<now>|NULL")));
    QVERIFY(expected.contains(
        QStringLiteral("schema table|event_spans_node|event_spans_node|CREATE TABLE "
                       "\"event_spans_node\"(nodeno INTEGER PRIMARY KEY,data)")));

    from = sqliteNow();
    Database made;
    QSignalSpy madeApplied(&made, &Database::migrationApplied);
    QVERIFY(made.open(templatePath));
    QVERIFY(schemaObjects(made) > 50);
    QVERIFY(made.runMigrations());
    // The store's first start takes it for one holding nothing of the user's.
    QVERIFY(made.isNewFile());
    QCOMPARE(describe(made.db(), from, sqliteNow()), expected);
    QCOMPARE(madeApplied.size(), kLatestVersion);
    QCOMPARE(appliedSignals(madeApplied), appliedSignals(migratedApplied));
    // The spans' check found all of them in place and rebuilt nothing.
    QVERIFY(!log.contains(QStringLiteral("Rebuilding the event spans")));

    // A later start finds it current.
    made.close();
    Database again;
    QSignalSpy againApplied(&again, &Database::migrationApplied);
    QVERIFY(again.open(templatePath));
    QVERIFY(again.runMigrations());
    QCOMPARE(againApplied.size(), 0);
    QVERIFY(!again.isNewFile());
}

// Readable by the user alone whatever the umask, so the log and shared-memory
// files that follow its mode are too, and nothing else is left in the folder.
void TestSchemaTemplate::firstStartFileIsPrivate_data()
{
    QTest::addColumn<int>("mask");
    QTest::newRow("open umask") << 0;
    QTest::newRow("usual umask") << 022;
    QTest::newRow("umask without the user's write") << 0277;
}

void TestSchemaTemplate::firstStartFileIsPrivate()
{
    QFETCH(int, mask);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    const mode_t previous = ::umask(mode_t(mask));
    Database database;
    const bool opened = database.open(path);
    ::umask(previous);
    QVERIFY(opened);
    QVERIFY(schemaObjects(database) > 50);
    QVERIFY(database.runMigrations());
    for (const char* suffix : { "", "-wal", "-shm" })
        QCOMPARE(modeOf(path + QLatin1String(suffix)), mode_t(0600));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        (QStringList { "calendar.db", "calendar.db-shm", "calendar.db-wal", "calendar.db.lock" }));
}

// A file at the path, even an empty one or one that appeared after the check,
// is never replaced.
void TestSchemaTemplate::existingFileKept_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("opens");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("no database") << QByteArray("not a database, but the user's\n") << false;
}

void TestSchemaTemplate::existingFileKept()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, opens);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const ino_t inode = inodeOf(path);

    QVERIFY(!SchemaTemplate::writeNew(path));
    QCOMPARE(inodeOf(path), inode);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    file.close();

    Database database;
    if (!opens)
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Failed to open")));
    QCOMPARE(database.open(path), opens);
    QCOMPARE(inodeOf(path), inode);
    if (opens) {
        QCOMPARE(schemaObjects(database), 0);
        QVERIFY(database.runMigrations());
    } else {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

// The program dies while it writes the file, or the disk fills up: nothing
// torn is left at the path, and the next start makes the whole schema.
void TestSchemaTemplate::interruptedWrite_data()
{
    QTest::addColumn<bool>("crash");
    QTest::newRow("crash") << true;
    QTest::newRow("full disk") << false;
}

void TestSchemaTemplate::interruptedWrite()
{
    QFETCH(bool, crash);
    constexpr qint64 kRoom = 8192;
    QVERIFY(
        QResource(QStringLiteral(":/storage/empty-database.db")).uncompressedSize() > 4 * kRoom);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));

    const pid_t pid = fork();
    if (pid == 0) {
        // Writes beyond kRoom bytes end the process (as a crash) or fail.
        const rlimit noCore { 0, 0 };
        const rlimit room { rlim_t(kRoom), rlim_t(kRoom) };
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::signal(SIGXFSZ, crash ? SIG_DFL : SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &room);
        Database database;
        _exit(database.open(path) && database.runMigrations() ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(pid, &status, 0), pid);
    if (crash) {
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGXFSZ);
        // Only the lock the dead process held, which the next start takes over.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { "calendar.db.lock" });
    } else {
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 1);
        for (const QString& name :
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            QVERIFY2(name.startsWith(QLatin1String("calendar.db")), qPrintable(name));
    }
    QCOMPARE(migratedState(path), QStringLiteral("%1 1 ok").arg(kLatestVersion));
}

// As without the template, the open fails with the reason.
void TestSchemaTemplate::missingFolderFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/calendar.db"));
    Database database;
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Failed to open")));
    QVERIFY(!database.open(path));
    QVERIFY(!QFile::exists(path));
}

// Names that SQLite reads itself are opened as before and migrated.
void TestSchemaTemplate::sqliteNamesMigrate_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("in memory") << QStringLiteral(":memory:");
    QTest::newRow("URI") << QStringLiteral("file:calendar.db");
}

void TestSchemaTemplate::sqliteNamesMigrate()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    Database database;
    QSignalSpy applied(&database, &Database::migrationApplied);
    const bool opened = database.open(name);
    const int objects = schemaObjects(database);
    const bool migrated = database.runMigrations();
    database.close();
    QVERIFY(QDir::setCurrent(previous));
    QVERIFY(opened);
    QCOMPARE(objects, 0);
    QVERIFY(migrated);
    QCOMPARE(applied.size(), kLatestVersion);
}

// A start opens and migrates its database on a thread while the application
// object is made (a first start writes it from the template there); the hub
// takes it ready, once, and works on it from its own thread, Qt's registry
// of connections included.
void TestSchemaTemplate::openedAhead_data()
{
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<bool>("takenPath");
    QTest::newRow("first start") << QByteArray() << true;
    QTest::newRow("existing file") << QByteArray("not a database, but the user's\n") << true;
    QTest::newRow("another path taken") << QByteArray() << false;
}

void TestSchemaTemplate::openedAhead()
{
    QFETCH(QByteArray, existing);
    QFETCH(bool, takenPath);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    const QString other = dir.filePath(QStringLiteral("other.db"));
    if (!existing.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(existing);
    }
    const ino_t inode = existing.isEmpty() ? 0 : inodeOf(path);
    // As in the program, the thread makes the process's first connection.
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("thread")));
    if (!existing.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Failed to open")));

    const QString from = sqliteNow();
    const DatabaseOpenAhead ahead(path);
    bool ready = false;
    const std::unique_ptr<Database> database
        = DatabaseOpenAhead::take(takenPath ? path : other, &ready);
    QVERIFY(!DatabaseOpenAhead::take(path, &ready));
    if (!takenPath) {
        // Closed, so the file asked for opens on the same connection.
        QVERIFY(!database);
        Database opened;
        QVERIFY(opened.open(other));
        QVERIFY(opened.runMigrations());
        return;
    }
    QVERIFY(database);
    QCOMPARE(database->thread(), QThread::currentThread());
    if (!existing.isEmpty()) {
        // The user's file stays as it was, and the open says why it fails.
        QVERIFY(!ready);
        QCOMPARE(inodeOf(path), inode);
        return;
    }
    QVERIFY(ready);
    QCOMPARE(modeOf(path), mode_t(0600));
    QVERIFY(schemaObjects(*database) > 50);
    const QStringList rows = describe(database->db(), from, sqliteNow());
    QVERIFY(rows.contains(QStringLiteral("schema_version: 1|initial|<now>")));
    QCOMPARE(rowsOf(database->db(), QStringLiteral("PRAGMA synchronous")), QStringList { "2" });
    QSqlQuery write(QSqlDatabase::database());
    QVERIFY(write.exec(
        QStringLiteral("INSERT INTO accounts (id, name, type) VALUES ('a', 'A', 'local')")));
    QCOMPARE(rowsOf(database->db(), QStringLiteral("SELECT name FROM accounts WHERE id = 'a'")),
        QStringList { "A" });
}

void TestSchemaTemplate::readAheadOfAStore_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("takenPath");
    QTest::newRow("a store of earlier starts") << true << true;
    QTest::newRow("a store this start makes") << false << true;
    QTest::newRow("another file asked for") << true << false;
}

// A store that holds the user's data gets its views' read ahead with the
// open: its reader is open before the views tell it their range, and the
// file it was opened for is the only one that takes it.
void TestSchemaTemplate::readAheadOfAStore()
{
    QFETCH(bool, stored);
    QFETCH(bool, takenPath);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    const QDateTime start(QDate(2024, 5, 14), QTime(9, 0), Qt::UTC);
    if (stored) {
        Database earlier;
        QVERIFY(earlier.open(path) && earlier.runMigrations());
        QSqlQuery write(earlier.db());
        QVERIFY(write.exec(
            QStringLiteral("INSERT INTO accounts (id, name, type) VALUES ('a', 'A', 'local')")));
        QVERIFY(write.exec(QStringLiteral("INSERT INTO calendars (id, account_id, url, name) "
                                          "VALUES ('c', 'a', 'local://c', 'C')")));
        QVERIFY(write.exec(
            QStringLiteral("INSERT INTO events (id, calendar_id, uid, title, start_time, "
                           "end_time, raw_icalendar) VALUES ('e', 'c', 'e', 'Stand-up', '%1', "
                           "'%2', '')")
                .arg(start.toString(Qt::ISODate), start.addSecs(1800).toString(Qt::ISODate))));
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("thread")));

    const DatabaseOpenAhead ahead(path);
    bool ready = false;
    const std::unique_ptr<Database> database = DatabaseOpenAhead::take(path, &ready);
    QVERIFY(database && ready);
    const QString asked = takenPath ? path : dir.filePath(QStringLiteral("other.db"));
    std::unique_ptr<RangePrefetch> read = DatabaseOpenAhead::takeReadAhead(asked).read;
    QVERIFY(!DatabaseOpenAhead::takeReadAhead(path).read);
    QCOMPARE(bool(read), stored && takenPath);
    if (!read)
        return;
    read->read({ start.addDays(-1), start.addDays(1), { QStringLiteral("c") }, {} });
    const RangePrefetch::Result result = read->take();
    QVERIFY(result.read);
    QCOMPARE(result.events.size(), 1);
    QCOMPARE(result.events.first().title, QStringLiteral("Stand-up"));
}

// The template is flushed before it is named, so its first dating needs no
// flush of its own, not even of the log it makes; what is saved after is
// flushed as ever, and the log with it.
void TestSchemaTemplate::firstStartWaitsForNoFlush()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    const SyncCounter counter;
    {
        Database database;
        QVERIFY(database.open(path));
        QVERIFY(database.runMigrations());
        QCOMPARE(SyncCounter::syncs(), 0);
        QVERIFY(QFile::exists(path + QStringLiteral("-wal")));
        QCOMPARE(rowsOf(database.db(), QStringLiteral("PRAGMA synchronous")), QStringList { "2" });
        QSqlQuery save(database.db());
        QVERIFY(
            save.exec(QStringLiteral("INSERT INTO settings (key, value) VALUES ('saved', 'yes')")));
        QVERIFY(SyncCounter::syncs() > 0);
    }
    // A power cut now keeps the save: the log, its header included, is on the disk.
    Database reopened;
    QVERIFY(reopened.open(path));
    QCOMPARE(
        rowsOf(reopened.db(), QStringLiteral("SELECT value FROM settings WHERE key = 'saved'")),
        QStringList { "yes" });
}

QTEST_GUILESS_MAIN(TestSchemaTemplate)
#include "tst_schematemplate.moc"
