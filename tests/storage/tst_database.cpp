/*
 * Tests how a Database opens, migrates, locks and protects its SQLite file, mostly by comparing
 * short text descriptions of what is stored with expected lists. Helpers at the top turn schema
 * and rows into strings, build stores as earlier versions left them, and fork child processes
 * where a test needs lesser rights or a second process. Tests that need a store make their own in
 * a fresh place, so none relies on another having run. Expected log messages are announced before
 * the call that emits them, and children are killed and waited for before the results are
 * asserted.
 */
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/StorageFixture.h"
#include "storage/StoreCheck.h"
#include "storage/TransactionGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Must equal the number of entries in Database::migrations(), as freshDatabase counts one signal
// for each. Adding a migration means raising this, changing the last name expected in
// freshDatabase, and updating the expected columns and indexes it touches.
constexpr int kLatestVersion = 25;
// Serves as both user id and group id: the child process switches to it, and files are handed to
// it with chown.
constexpr uid_t kNobody = 65534;

QStringList columnsOf(QSqlDatabase& db, const QString& table)
{
    QStringList columns;
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (query.next()) {
        // table_info rows hold the name in column 1, the type in 2, the NOT NULL flag in 3, the
        // default in 4 and the primary key position in 5.
        QString column = query.value(1).toString() + QLatin1Char(' ') + query.value(2).toString();
        if (query.value(3).toInt())
            column += QLatin1String(" NN");
        // The default is the SQL text of the expression, so a text default keeps its quotes and
        // reads ='UTC', while a null here means that the column has no default at all.
        if (!query.value(4).isNull())
            column += QLatin1String(" =") + query.value(4).toString();
        // Column 5 is the one-based position within the primary key and 0 for other columns, so
        // any non-zero value earns the mark.
        if (query.value(5).toInt())
            column += QLatin1String(" PK");
        columns.append(column);
    }
    // Keys follow the columns in the same list, which lets one comparison cover both. Columns 2, 3
    // and 4 are the parent table, the child column and the parent column.
    query.exec(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(table));
    while (query.next()) {
        QString key = QStringLiteral("FK %1->%2.%3")
                          .arg(query.value(3).toString(), query.value(2).toString(),
                              query.value(4).toString());
        // Column 6 is the action on delete. Only CASCADE gets a mark; a key with another action
        // reads the same as one with none.
        if (query.value(6).toString() == QLatin1String("CASCADE"))
            key += QLatin1String(" CASCADE");
        columns.append(key);
    }
    return columns;
}

// "name ON table(columns)" with UNIQUE / PARTIAL marks; expression columns read "<expr>".
QStringList indexesOf(QSqlDatabase& db)
{
    QStringList indexes;
    QSqlQuery list(db);
    // Indexes that SQLite makes by itself for PRIMARY KEY and UNIQUE constraints have no SQL text,
    // so the null test leaves just those created by a statement. The order by name gives the
    // expected lists a fixed order.
    list.exec(QStringLiteral(
        "SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
        "ORDER BY name"));
    while (list.next()) {
        const QString name = list.value(0).toString();
        const QString table = list.value(1).toString();
        QStringList columns;
        // A separate query object, because `list` is still being stepped through and running
        // another statement on it would discard its remaining rows.
        QSqlQuery info(db);
        info.exec(QStringLiteral("PRAGMA index_xinfo(%1)").arg(name));
        while (info.next()) {
            if (!info.value(5).toInt())
                continue; // the rowid tail of every index
            // Column 1 is the table's column number, and -2 stands for an expression, which has no
            // name to show. The unique index on events therefore reads "calendar_id,uid,<expr>".
            columns.append(
                info.value(1).toInt() == -2 ? QStringLiteral("<expr>") : info.value(2).toString());
        }
        QString text
            = QStringLiteral("%1 ON %2(%3)").arg(name, table, columns.join(QLatin1Char(',')));
        QSqlQuery flags(db);
        // Uniqueness and partialness are reported by index_list, which works per table, so the row
        // of this index has to be found by name. Column 2 is the unique flag and column 4 the
        // partial flag.
        flags.exec(QStringLiteral("PRAGMA index_list(%1)").arg(table));
        while (flags.next()) {
            if (flags.value(1).toString() != name)
                continue;
            if (flags.value(2).toInt())
                text += QLatin1String(" UNIQUE");
            if (flags.value(4).toInt())
                text += QLatin1String(" PARTIAL");
        }
        indexes.append(text);
    }
    return indexes;
}

// Tables in name order, then indexes, as one list that can be compared between two stores. Column
// order counts: a migrated store matches a fresh one only if its columns stand in the same
// sequence. Triggers and views are not described.
QStringList describeSchema(QSqlDatabase& db)
{
    QStringList schema;
    QSqlQuery tables(db);
    tables.exec(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        schema.append(table + QLatin1String(": ") + columnsOf(db, table).join(QLatin1String(", ")));
    }
    return schema + indexesOf(db);
}

// A query that fails, for instance because the table is absent, gives an empty list just as an
// empty table does.
QList<int> recordedVersions(QSqlDatabase& db)
{
    QList<int> versions;
    QSqlQuery query(db);
    query.exec(QStringLiteral("SELECT version FROM schema_version ORDER BY version"));
    while (query.next())
        versions.append(query.value(0).toInt());
    return versions;
}

// Uses version - 1 as the list index, so it relies on the migrations being listed from 1 upwards
// without gaps. An unreadable script gives a null string.
QString migrationText(int version)
{
    QFile file(Database::migrations().at(version - 1).resource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A database file as an earlier version of the program left it: migrations
// 1..version applied by the sqlite3 tool and recorded, then `data`. The tool
// keeps foreign keys off, as older files could hold rows that break them.
bool makeFixture(const QString& path, int version, const QString& data = {})
{
    // Made first because each migration is recorded in it as soon as its script has been added.
    // Its columns must describe the same as those of a fresh store, since olderVersionMigrates
    // compares this table too.
    QString script
        = QStringLiteral("CREATE TABLE schema_version (version INTEGER PRIMARY KEY, name TEXT NOT "
                         "NULL, applied_at TEXT NOT NULL DEFAULT (datetime('now')));\n");
    // Each script is followed by its own record, so version 5 yields scripts 1 to 5 and the rows 1
    // to 5. The line break after a script keeps a last line that is a comment from swallowing the
    // INSERT.
    for (int v = 1; v <= version; ++v) {
        script += migrationText(v) + QLatin1Char('\n');
        // The name goes straight into a quoted SQL literal, so a migration name must not contain a
        // single quote.
        script += QStringLiteral("INSERT INTO schema_version (version, name) VALUES (%1, '%2');\n")
                      .arg(v)
                      .arg(Database::migrations().at(v - 1).name);
    }
    // A null result is the failure case. Inserts print nothing, so `.print ok` supplies a line of
    // output, and the line break before it is needed because the tool recognises dot commands only
    // at the start of a line.
    return !sqliteCli(path, script + data + QStringLiteral("\n.print ok\n")).isNull();
}

// Returns the first result column of each row as text. NULL turns into an empty string, which is
// why queries that must tell the two apart use coalesce. A failed query looks the same as one
// without rows.
QStringList column(QSqlDatabase& db, const QString& sql)
{
    QStringList values;
    QSqlQuery query(db);
    query.exec(sql);
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

// Opens `path` in a child process that lacks root's right to write any file
// (tests run as root in CI); the child's exit status is 0 when open() succeeded,
// and `reason` gets its failureReason().
int openUnprivileged(const QString& path, QString* reason = nullptr)
{
    // The child's memory is separate from the parent's, so the failure text has to travel through
    // a pipe; the exit status carries only the yes or no.
    int said[2];
    if (::pipe(said) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(said[0]);
        // Groups go first and the user last: once the user id is dropped, the process has no right
        // left to change its groups. A test run that is not root skips this and opens the file as
        // its own user. Status 3 keeps a failed switch apart from a refused open.
        if (geteuid() == 0
            && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(3);
        // Constructed after the fork and the change of user, because an SQLite connection must not
        // be carried across a fork and the files have to be opened with the reduced rights.
        Database database;
        const bool opened = database.open(path);
        const QByteArray text = database.failureReason().toUtf8();
        // Status 4 means that the reason could not be passed on in full, so the caller does not
        // mistake a cut text for the real one.
        if (::write(said[1], text.constData(), size_t(text.size())) != text.size())
            _exit(4);
        // _exit skips destructors and exit handlers, among them those inherited from the test
        // process. It also means that a store opened successfully here is not closed in an orderly
        // way.
        _exit(opened ? 0 : 1);
    }
    ::close(said[1]);
    // Reading comes before waitpid so that a child with much to say cannot block on a full pipe
    // while the parent waits for it. The loop ends at end of file, which arrives only because the
    // parent has closed its own copy of the writing end.
    QByteArray text;
    char buffer[512];
    for (ssize_t got; (got = ::read(said[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, got);
    ::close(said[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (reason)
        *reason = QString::fromUtf8(text);
    // A child ended by a signal gives -1, as a failed pipe does, so a test that expects exactly 1
    // does not take a crash for a refusal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A store of `count` events of one calendar, closed: its events table has
// pages of tree above its pages of rows.
bool makeStore(const QString& path, int count)
{
    // Being local, the connection ends when the function returns, which leaves callers free to
    // truncate or damage the file. `query` is declared later and so is destroyed before the
    // connection it uses.
    Database database;
    if (!database.open(path) || !database.runMigrations())
        return false;
    QSqlQuery query(database.db());
    // Parents come before children because foreign keys are enforced, and the chain stops at the
    // first failure. The recursion starts at 1 and adds one while i is below `count`, so 3000
    // gives 'e1' to 'e3000'. Each row carries 300 filler characters, about 900,000 bytes in total,
    // which forces the table's tree to have more than one level.
    return query.exec(QStringLiteral(
               "INSERT INTO accounts (id, name, type) VALUES ('acc', 'acc', 'caldav')"))
        && query.exec(QStringLiteral("INSERT INTO calendars (id, account_id, url, name) VALUES "
                                     "('cal', 'acc', 'https://example.test/cal/', 'cal')"))
        && query.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO events (id, calendar_id, uid, title, start_time, raw_icalendar, "
            "sync_status) SELECT 'e' || i, 'cal', 'u' || i, 'Event ' || i, "
            "'2024-03-10T09:00:00Z', printf('%.300c', 'x'), 'synced' FROM n")
                          .arg(count));
}

// A child process that opens the store at `path`, runs `work` on it and
// stays until killed; whether both succeeded ('y'), once it has said so.
pid_t forkHolder(const QString& path, char& said, const std::function<bool(Database&)>& work)
{
    // One byte is all the child sends, but waiting for it guarantees that the store is open and
    // `work` has finished before the caller goes on.
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    // The caller owns the child and must kill and wait for it even when `said` is 'n', because the
    // child stays in both cases. A failed pipe or fork comes back as -1.
    const pid_t holder = fork();
    if (holder == 0) {
        // Lives on the child's stack below a loop that does not end, so the connection and its
        // hold on the store last until the process is killed.
        Database database;
        // Evaluated left to right: `work` runs only on a store that has been opened and brought to
        // the latest version.
        const char done
            = database.open(path) && database.runMigrations() && work(database) ? 'y' : 'n';
        if (::write(ready[1], &done, 1) != 1)
            _exit(2);
        // pause() returns after a handled signal, hence the loop. Callers end the child with
        // SIGKILL, which runs no destructor and thus leaves the store as a crash would.
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    // With the parent's writing end closed, a child that dies early makes read() return 0 instead
    // of blocking, and `said` becomes 0, which is neither 'y' nor 'n'.
    if (::read(ready[0], &said, 1) != 1)
        said = 0;
    ::close(ready[0]);
    return holder;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table, and the slot of the same name without that ending runs once for each of its rows,
// fetching the values by column name.
class TestDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Silences only informational output of the default category. Warnings and critical messages
    // must stay on, because the tests wait for specific ones with ignoreMessage, and one that does
    // not arrive fails the test.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.info=false")); }
    void freshDatabase();
    void freshSchema_data();
    void freshSchema();
    void freshIndexes();
    void foreignKeysEnforced();
    void olderVersionMigrates_data();
    void olderVersionMigrates();
    void currentSchemaAppliesNothing_data();
    void currentSchemaAppliesNothing();
    void duplicateEventsRemoved();
    void orphanedCalendarsReaped();
    void storedChangeTagsForgotten();
    void failingMigrationLeavesEarlierVersion();
    void unreadableMigration();
    void splitStatements_data();
    void splitStatements();
    void notSqliteFails();
    void readOnlyFileFails_data();
    void readOnlyFileFails();
    void newFileIsPrivate();
    void lockedFileFails();
    void openFailuresNameTheirReason_data();
    void openFailuresNameTheirReason();
    void readOnlyStartLeavesNoLogFiles();
    void secondProcessIsRefused();
    void commitsInTheLogSurviveAKill();
    void logIsCopiedIntoTheFile();
    void damagedStoreIsNeverWritten_data();
    void damagedStoreIsNeverWritten();
};

void TestDatabase::freshDatabase()
{
    StorageFixture f;
    // The fixture's open() also runs the migrations, so the spy has to be connected before it or
    // the signals would be missed.
    QSignalSpy applied(&f.database, &Database::migrationApplied);
    QVERIFY(f.open());
    QCOMPARE(applied.size(), kLatestVersion);
    // The signal carries the version first and the name second. Checking both ends of the list
    // shows that the migrations ran from 1 upwards.
    QCOMPARE(applied.first().at(0).toInt(), 1);
    QCOMPARE(applied.last().at(1).toString(), QStringLiteral("reminder_marks"));

    // WAL mode is stored in the file, so a separate process can confirm it. Foreign key
    // enforcement belongs to a single connection and has to be asked of the store's own.
    QCOMPARE(sqliteCli(f.path(), QStringLiteral("PRAGMA journal_mode;")), QStringLiteral("wal"));
    QCOMPARE(f.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);

    // Each entry has the form "5 provider_event_idx", the same text that the query builds from a
    // row of schema_version.
    QStringList expectedNames;
    for (const Database::Migration& step : Database::migrations())
        expectedNames.append(QString::number(step.version) + QLatin1Char(' ') + step.name);
    QCOMPARE(
        column(f.database.db(),
            QStringLiteral("SELECT version || ' ' || name FROM schema_version ORDER BY version")),
        expectedNames);
    // Both sides of the comparison above come from the same list, so a renamed migration would
    // pass it. These two literals pin names down; index 4 is version 5 and index 6 is version 7.
    QCOMPARE(expectedNames.at(4), QStringLiteral("5 provider_event_idx"));
    QCOMPARE(expectedNames.at(6), QStringLiteral("7 tasks_dateonly_repeat"));
    // The default of datetime('now') gives UTC in the form "2024-03-10 09:00:00", with a space and
    // no zone mark, unlike the event times stored with T and Z.
    const QString appliedAt
        = f.scalar(QStringLiteral("SELECT applied_at FROM schema_version WHERE version = 1"))
              .toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                 .match(appliedAt)
                 .hasMatch(),
        qPrintable(appliedAt));

    // A fresh store already holds one default view. The coalesce is needed because joining a NULL
    // with || would turn the whole row's text into NULL.
    QCOMPARE(
        column(f.database.db(),
            QStringLiteral(
                "SELECT id || '|' || name || '|' || calendar_ids || '|' || is_default || '|' || "
                "sync_status || '|' || sort_order || '|' || coalesce(color, 'NULL') FROM "
                "calendar_views")),
        QStringList { QStringLiteral("all-calendars|All Calendars|[]|1|synced|0|NULL") });
}

// Expected columns in the notation of columnsOf, in declaration order, with foreign keys last. A
// migration that adds or changes a column must be matched here at the same position.
void TestDatabase::freshSchema_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    // Begins with a space because it is appended to a name and type: "created_at TEXT" + now.
    // SQLite reports the default without the brackets around it in the CREATE statement.
    const QString now = QStringLiteral(" NN =datetime('now')");
    // "id TEXT PK" has no NN mark because SQLite does not make a text primary key NOT NULL unless
    // the statement says so.
    QTest::newRow("accounts") << "accounts"
                              << QStringList { "id TEXT PK", "name TEXT NN", "type TEXT NN",
                                     "server_url TEXT", "username TEXT", "calendar_home_set TEXT",
                                     "principal_url TEXT", "sync_interval_minutes INTEGER NN =15",
                                     "last_sync_time TEXT", "last_sync_error TEXT",
                                     "enabled INTEGER NN =1", "color TEXT NN ='#4285F4'",
                                     "exclude_from_sync INTEGER NN =0", "trusted_cert_sha256 TEXT",
                                     "pending_cert_sha256 TEXT", "created_at TEXT" + now,
                                     "updated_at TEXT" + now, "sort_order INTEGER NN =0",
                                     "deleted_at TEXT" };
    QTest::newRow("calendars")
        << "calendars"
        << QStringList { "id TEXT PK", "account_id TEXT NN", "url TEXT NN", "name TEXT NN",
               "description TEXT", "color TEXT NN ='#4285F4'", "timezone TEXT NN ='UTC'",
               "is_visible INTEGER NN =1", "is_read_only INTEGER NN =0", "is_default INTEGER NN =0",
               "ctag TEXT", "sync_token TEXT", "delta_sync_token TEXT",
               "supported_components TEXT NN ='[\"VEVENT\"]'", "sort_order INTEGER NN =0",
               "canonical_key TEXT", "sync_enabled INTEGER NN =0", "is_shared INTEGER NN =0",
               "shared_with_me INTEGER NN =0", "last_sync_error TEXT", "created_at TEXT" + now,
               "updated_at TEXT" + now, "allow_tasks_override INTEGER NN =0", "deleted_at TEXT",
               "FK account_id->accounts.id" };
    QTest::newRow("events") << "events"
                            << QStringList { "id TEXT PK", "calendar_id TEXT NN", "uid TEXT NN",
                                   "provider_event_id TEXT", "etag TEXT", "href TEXT",
                                   "title TEXT NN", "description TEXT", "location TEXT",
                                   "geo_location TEXT", "start_time TEXT NN", "end_time TEXT",
                                   "is_all_day INTEGER NN =0", "timezone TEXT NN ='UTC'",
                                   "recurrence_rule TEXT", "recurrence_dates TEXT",
                                   "exception_dates TEXT", "recurrence_id TEXT",
                                   "master_event_uid TEXT", "status TEXT NN ='confirmed'",
                                   "event_url TEXT", "conference_url TEXT", "organizer_email TEXT",
                                   "organizer_name TEXT", "sequence INTEGER NN =0",
                                   "raw_icalendar TEXT NN", "color TEXT", "created TEXT" + now,
                                   "last_modified TEXT" + now, "sync_status TEXT NN ='synced'",
                                   "deleted_at TEXT", "related_to_uid TEXT",
                                   "change_count INTEGER NN =0", "FK calendar_id->calendars.id" };
    // The key to events has no CASCADE, so an event that still has attendees cannot be deleted
    // until they are gone. The same holds for attachments and reminders.
    QTest::newRow("attendees") << "attendees"
                               << QStringList { "id TEXT PK", "event_id TEXT NN", "email TEXT NN",
                                      "name TEXT", "role TEXT NN ='required'",
                                      "status TEXT NN ='needs-action'", "type TEXT",
                                      "rsvp INTEGER NN =0", "FK event_id->events.id" };
    QTest::newRow("attachments") << "attachments"
                                 << QStringList { "id TEXT PK", "event_id TEXT NN",
                                        "filename TEXT NN", "url TEXT", "mime_type TEXT",
                                        "size INTEGER", "provider_file_id TEXT",
                                        "FK event_id->events.id" };
    // Shared by reminders and task_reminders, which differ in the owner column before these and
    // the foreign key after them. The + binds tighter than <<, so the lists are joined before they
    // enter the row.
    const QStringList reminderColumns { "minutes_before INTEGER NN", "action TEXT NN ='display'",
        "acknowledged INTEGER NN =0", "trigger_time TEXT" };
    QTest::newRow("reminders") << "reminders"
                               << QStringList { "id TEXT PK", "event_id TEXT NN" } + reminderColumns
            + QStringList { "FK event_id->events.id" };
    // Unlike reminders of events, these are removed by SQLite together with their task, which
    // foreignKeysEnforced relies on.
    QTest::newRow("task_reminders") << "task_reminders"
                                    << QStringList { "id TEXT PK", "task_id TEXT NN" }
            + reminderColumns + QStringList { "FK task_id->tasks.id CASCADE" };
    QTest::newRow("tasks") << "tasks"
                           << QStringList { "id TEXT PK", "calendar_id TEXT NN", "uid TEXT NN",
                                  "etag TEXT", "href TEXT", "title TEXT NN", "description TEXT",
                                  "status TEXT NN ='needs-action'", "priority INTEGER NN =0",
                                  "percent_complete INTEGER NN =0", "due_date TEXT",
                                  "start_date TEXT", "completed_date TEXT",
                                  "categories TEXT NN ='[]'", "parent_task_uid TEXT",
                                  "sort_order INTEGER NN =0", "color TEXT", "recurrence_rule TEXT",
                                  "sequence INTEGER NN =0", "raw_icalendar TEXT NN",
                                  "created TEXT" + now, "last_modified TEXT" + now,
                                  "sync_status TEXT NN ='synced'", "deleted_at TEXT",
                                  "due_is_date_only INTEGER NN =1",
                                  "start_is_date_only INTEGER NN =1",
                                  "repeat_mode TEXT NN ='fromDueDate'", "item_type TEXT NN ='task'",
                                  "change_count INTEGER NN =0", "FK calendar_id->calendars.id" };
    QTest::newRow("filter_rules") << "filter_rules"
                                  << QStringList { "id TEXT PK", "name TEXT NN", "type TEXT NN",
                                         "enabled INTEGER NN =1", "calendar_ids TEXT NN ='[]'",
                                         "conditions TEXT NN", "action TEXT NN ='hide'",
                                         "priority INTEGER NN =100", "event_uid TEXT",
                                         "event_calendar_id TEXT",
                                         "suppress_reminders INTEGER NN =0",
                                         "sync_status TEXT NN ='pending'", "created_at TEXT" + now,
                                         "updated_at TEXT" + now, "deleted_at TEXT" };
    QTest::newRow("calendar_views")
        << "calendar_views"
        << QStringList { "id TEXT PK", "name TEXT NN", "color TEXT", "calendar_ids TEXT NN ='[]'",
               "is_default INTEGER NN =0", "sort_order INTEGER NN =0",
               "sync_status TEXT NN ='pending'", "created_at TEXT" + now, "updated_at TEXT" + now,
               "deleted_at TEXT" };
    QTest::newRow("event_templates")
        << "event_templates"
        << QStringList { "id TEXT PK", "name TEXT NN", "title TEXT NN", "description TEXT",
               "location TEXT", "color TEXT", "is_all_day INTEGER NN =0",
               "duration_minutes INTEGER NN =60", "recurrence_rule TEXT", "calendar_id TEXT",
               "reminders TEXT NN ='[15]'", "sort_order INTEGER NN =0",
               "sync_status TEXT NN ='pending'", "created_at TEXT" + now, "updated_at TEXT" + now,
               "deleted_at TEXT", "change_count INTEGER NN =0" };
    QTest::newRow("settings") << "settings"
                              << QStringList { "key TEXT PK", "value TEXT NN",
                                     "type TEXT NN ='string'" };
    // The same three columns that makeFixture creates by hand; a change in one place needs the
    // other changed too.
    QTest::newRow("schema_version")
        << "schema_version"
        << QStringList { "version INTEGER PK", "name TEXT NN", "applied_at TEXT" + now };
    // An empty list is what columnsOf returns for a table that does not exist. Stores at version
    // 11 still have this table, as orphanedCalendarsReaped fills it, so a later migration drops
    // it.
    QTest::newRow("sync_queue is gone") << "sync_queue" << QStringList();
}

void TestDatabase::freshSchema()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    StorageFixture f;
    QVERIFY(f.open());
    // Compares whole lists, so a missing, extra, reordered or altered column fails the row of its
    // table.
    QCOMPARE(columnsOf(f.database.db(), table), columns);
}

void TestDatabase::freshIndexes()
{
    StorageFixture f;
    QVERIFY(f.open());
    // Sorted by name, as indexesOf returns them, so a new index has to be inserted at its
    // alphabetical place. The notation hides the condition of a partial index and the text of an
    // expression; two of those are looked at separately below.
    QStringList expected {
        "idx_attachments_event ON attachments(event_id)",
        "idx_attendees_event ON attendees(event_id)",
        "idx_calendars_account ON calendars(account_id)",
        "idx_events_calendar_pending ON events(calendar_id,sync_status) PARTIAL",
        "idx_events_calendar_provider ON events(calendar_id,provider_event_id)",
        "idx_events_calendar_start ON events(calendar_id,start_time)",
        "idx_events_master_uid ON events(master_event_uid)",
        "idx_events_recurrence_id ON "
        "events(recurrence_id,master_event_uid,calendar_id,id,deleted_at) PARTIAL",
        "idx_events_related_to_uid ON events(related_to_uid)",
        "idx_events_start_time ON events(start_time)",
        "idx_events_sync_status ON events(sync_status)",
        "idx_events_uid_unique ON events(calendar_id,uid,<expr>) UNIQUE",
        "idx_reminders_event ON reminders(event_id)",
        "idx_reminders_trigger ON reminders(trigger_time)",
        "idx_series_days_event ON series_days(event_rowid)",
        "idx_task_reminders_task ON task_reminders(task_id)",
        "idx_task_reminders_trigger ON task_reminders(trigger_time)",
        "idx_tasks_calendar ON tasks(calendar_id)",
        "idx_tasks_calendar_pending ON tasks(calendar_id,sync_status) PARTIAL",
        "idx_tasks_due_date ON tasks(due_date)",
        "idx_tasks_item_type ON tasks(item_type)",
        "idx_tasks_status ON tasks(status)",
        "idx_tasks_sync_status ON tasks(sync_status)",
        "idx_tasks_uid_calendar ON tasks(uid,calendar_id)",
    };
    QCOMPARE(indexesOf(f.database.db()), expected);
    // The PARTIAL mark only says that there is some condition, so the condition itself is read
    // from the stored SQL.
    const QString pending
        = f.scalar(QStringLiteral(
                       "SELECT sql FROM sqlite_master WHERE name = 'idx_events_calendar_pending'"))
              .toString();
    QVERIFY2(pending.contains(QLatin1String("WHERE sync_status = 'pending'")), qPrintable(pending));
    // A unique index treats NULLs as different from each other, so without the COALESCE the same
    // event without a recurrence id could be stored repeatedly. With it, NULL and an empty string
    // count as the same instance.
    const QString unique
        = f.scalar(
               QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'idx_events_uid_unique'"))
              .toString();
    QVERIFY2(unique.contains(QLatin1String("COALESCE(recurrence_id, '')")), qPrintable(unique));
}

void TestDatabase::foreignKeysEnforced()
{
    StorageFixture f;
    QVERIFY(f.open());
    QVERIFY(f.addCalendar(QStringLiteral("cal")));
    // Builds one event with a reminder and one task with a reminder, to set the key without
    // CASCADE against the key with it.
    QVERIFY(f.exec(QStringLiteral(
        "INSERT INTO events (id, calendar_id, uid, title, start_time, raw_icalendar) "
        "VALUES ('e1', 'cal', 'e1', 'T', '2024-01-01T10:00:00Z', '')")));
    QVERIFY(f.exec(QStringLiteral(
        "INSERT INTO reminders (id, event_id, minutes_before) VALUES ('r1', 'e1', 5)")));
    QVERIFY(f.exec(QStringLiteral("INSERT INTO tasks (id, calendar_id, uid, title, raw_icalendar) "
                                  "VALUES ('t1', 'cal', 't1', 'T', '')")));
    QVERIFY(f.exec(QStringLiteral(
        "INSERT INTO task_reminders (id, task_id, minutes_before) VALUES ('tr1', 't1', 5)")));

    // The fixture reports a refused statement as a warning. Matching FOREIGN KEY in it proves that
    // the delete failed for that reason and not through a mistake in the SQL.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^fixture statement failed:.*FOREIGN KEY")));
    // Reminder r1 still points to e1, so the delete is refused, whereas deleting the task takes
    // its reminder tr1 along and leaves a count of 0.
    QVERIFY(!f.exec(QStringLiteral("DELETE FROM events WHERE id = 'e1'")));
    QVERIFY(f.exec(QStringLiteral("DELETE FROM tasks WHERE id = 't1'")));
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM task_reminders")).toInt(), 0);

    // One row per calendar, UID and recurrence instance, tombstones included.
    QVERIFY(f.exec(
        QStringLiteral("UPDATE events SET deleted_at = '2024-01-02T00:00:00Z' WHERE id = 'e1'")));
    // The new row repeats UID 'e1' in the same calendar with an empty recurrence id, while the
    // stored one has NULL. Both fold to the same index value, and the first row keeps its place
    // although it is marked deleted.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^fixture statement failed:.*UNIQUE")));
    QVERIFY(!f.exec(QStringLiteral(
        "INSERT INTO events (id, calendar_id, uid, title, start_time, raw_icalendar, "
        "recurrence_id) VALUES ('e2', 'cal', 'e1', 'T', '2024-01-01T10:00:00Z', '', '')")));
}

void TestDatabase::olderVersionMigrates_data()
{
    QTest::addColumn<int>("version");
    // One row for each starting point from 1 to 24. The latest version itself is left out, since
    // nothing would be applied and the first signal could not be read.
    for (int version = 1; version < kLatestVersion; ++version)
        QTest::addRow("from %d", version) << version;
}

// Brings a store of each earlier version up to date and requires the same schema that a new store
// gets, so the two paths cannot drift apart.
void TestDatabase::olderVersionMigrates()
{
    QFETCH(int, version);
    // The reference is described within its own scope, so that the fresh store is gone before the
    // older one is set up.
    QStringList fresh;
    {
        StorageFixture f;
        QVERIFY(f.open());
        fresh = describeSchema(f.database.db());
    }
    StorageFixture f;
    // Has to precede open(): the sqlite3 tool creates the file at the older version, and Database
    // must find it there.
    QVERIFY(makeFixture(f.path(), version));
    QVERIFY(f.database.open(f.path()));
    QSignalSpy applied(&f.database, &Database::migrationApplied);
    QVERIFY(f.database.runMigrations());
    // From version 10, for example, 15 migrations run and the first of them is 11, which shows
    // that recorded ones are not repeated.
    QCOMPARE(applied.size(), kLatestVersion - version);
    QCOMPARE(applied.first().at(0).toInt(), version + 1);
    QCOMPARE(describeSchema(f.database.db()), fresh);
    QCOMPARE(recordedVersions(f.database.db()).size(), kLatestVersion);
}

void TestDatabase::currentSchemaAppliesNothing_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("rows");
    // An empty change means that the store is reopened exactly as it was left.
    QTest::newRow("at the latest version") << QString() << kLatestVersion;
    // Version 26 stands for a store last used by a later program. It opens without an error and
    // its extra record stays, which gives 26 rows.
    QTest::newRow("above the latest version")
        << QStringLiteral("INSERT INTO schema_version (version, name) VALUES (%1, 'from a newer "
                          "build')")
               .arg(kLatestVersion + 1)
        << kLatestVersion + 1;
    // Only versions above the highest recorded one run: a gap is never filled.
    QTest::newRow("gap below the highest")
        << "DELETE FROM schema_version WHERE version = 10" << kLatestVersion - 1;
}

void TestDatabase::currentSchemaAppliesNothing()
{
    QFETCH(QString, change);
    QFETCH(int, rows);
    StorageFixture f;
    QVERIFY(f.open());
    if (!change.isEmpty())
        QVERIFY(f.exec(change));
    // Closing and opening again makes the decision depend on the versions recorded in the file and
    // not on anything the first run kept in memory.
    f.database.close();

    QVERIFY(f.database.open(f.path()));
    QSignalSpy applied(&f.database, &Database::migrationApplied);
    QSignalSpy failed(&f.database, &Database::migrationError);
    QVERIFY(f.database.runMigrations());
    QCOMPARE(applied.size(), 0);
    QCOMPARE(failed.size(), 0);
    // The count must match the changed state: 24 rows for the gap show that version 10 was not put
    // back, and 26 that the newer record was not removed.
    QCOMPARE(recordedVersions(f.database.db()).size(), rows);
}

void TestDatabase::duplicateEventsRemoved()
{
    // Version 5 had no unique index: the same event could be stored twice.
    const QString data = QStringLiteral(R"(
INSERT INTO accounts (id, name, type) VALUES ('a', 'A', 'caldav');
INSERT INTO calendars (id, account_id, url, name) VALUES ('c1', 'a', 'u1', 'C1'), ('c2', 'a', 'u2', 'C2');
INSERT INTO events (id, calendar_id, uid, title, start_time, raw_icalendar, created, recurrence_id, deleted_at) VALUES
  ('z-old',   'c1', 'U', 'T', '2024-01-01T10:00:00Z', '', '2023-01-01T00:00:00Z', NULL, NULL),
  ('a-new',   'c1', 'U', 'T', '2024-01-01T10:00:00Z', '', '2023-02-01T00:00:00Z', '',   NULL),
  ('other',   'c2', 'U', 'T', '2024-01-01T10:00:00Z', '', '2023-03-01T00:00:00Z', NULL, NULL),
  ('tie-b',   'c1', 'V', 'T', '2024-01-01T10:00:00Z', '', '2023-01-01T00:00:00Z', 'R1', NULL),
  ('tie-a',   'c1', 'V', 'T', '2024-01-01T10:00:00Z', '', '2023-01-01T00:00:00Z', 'R1', NULL),
  ('tie-r2',  'c1', 'V', 'T', '2024-01-01T10:00:00Z', '', '2023-01-01T00:00:00Z', 'R2', NULL),
  ('w-tomb',  'c1', 'W', 'T', '2024-01-01T10:00:00Z', '', '2023-01-01T00:00:00Z', NULL, '2023-06-01T00:00:00Z'),
  ('w-live',  'c1', 'W', 'T', '2024-01-01T10:00:00Z', '', '2023-05-01T00:00:00Z', NULL, NULL);
INSERT INTO attendees (id, event_id, email) VALUES ('at1', 'a-new', 'x@example.test'), ('at2', 'z-old', 'y@example.test');
INSERT INTO attachments (id, event_id, filename) VALUES ('f1', 'a-new', 'f'), ('f2', 'tie-b', 'g');
INSERT INTO reminders (id, event_id, minutes_before) VALUES ('r1', 'a-new', 5), ('r2', 'w-live', 5), ('r3', 'tie-a', 5);
)");
    StorageFixture f;
    // The data goes in while the store is at version 5; f.open() then applies 6 and later, which
    // must remove the duplicates before a unique index can be created.
    QVERIFY(makeFixture(f.path(), 5, data));
    QVERIFY(f.open());
    QSqlDatabase& db = f.database.db();
    // Within one calendar, UID and instance the earliest `created` wins: z-old beats a-new, whose
    // empty recurrence id counts as NULL. Equal times fall to the lower id, so tie-a beats tie-b.
    // The deleted w-tomb beats the later w-live. 'other' sits in another calendar and tie-r2 is
    // another instance, so both stay.
    QCOMPARE(column(db, QStringLiteral("SELECT id FROM events ORDER BY id")),
        (QStringList { "other", "tie-a", "tie-r2", "w-tomb", "z-old" }));
    // Rows belonging to a removed event go with it and are not moved to the surviving one.
    // Attendee at1 hung on a-new and is gone, and so are both attachments and the reminders r1 and
    // r2; only at2 and r3 have owners that stayed.
    QCOMPARE(column(db, QStringLiteral("SELECT id FROM attendees")), QStringList { "at2" });
    QCOMPARE(column(db, QStringLiteral("SELECT id FROM attachments")), QStringList());
    QCOMPARE(column(db, QStringLiteral("SELECT id FROM reminders")), QStringList { "r3" });
}

void TestDatabase::orphanedCalendarsReaped()
{
    // Version 11: calendars of a soft-deleted account and of an account that
    // no longer exists, each with rows of every kind under them.
    QString data = QStringLiteral(R"(
INSERT INTO accounts (id, name, type, deleted_at) VALUES
  ('live', 'Live', 'caldav', NULL), ('local', 'On device', 'orvessa', NULL),
  ('gone', 'Gone', 'orvessa', '2024-01-01T00:00:00Z');
INSERT INTO calendars (id, account_id, url, name, supported_components) VALUES
  ('c-live', 'live', 'u1', 'L', '["VEVENT"]'), ('c-gone', 'gone', 'u2', 'G', '["VEVENT"]'),
  ('c-orphan', 'missing', 'u3', 'O', '["VEVENT"]'), ('c-local', 'local', 'u4', 'D', '["VEVENT"]'),
  ('c-local-todo', 'local', 'u5', 'E', '["vtodo"]');
INSERT INTO sync_queue (id, operation, entity_type, entity_id, calendar_id, payload) VALUES
  ('q-live', 'put', 'event', 'x', 'c-live', '{}');
)");
    for (const QString& calendar :
        { QStringLiteral("c-live"), QStringLiteral("c-gone"), QStringLiteral("c-orphan") }) {
        // One arg() call replaces every %1, so ids carry their calendar's name and stay unique.
        // The reminder hangs on the deleted event and the attendee on the live one, so children of
        // both kinds of event are covered.
        data += QStringLiteral(R"(
INSERT INTO events (id, calendar_id, uid, title, start_time, raw_icalendar, deleted_at) VALUES
  ('e-%1', '%1', 'e-%1', 'T', '2024-01-01T10:00:00Z', '', NULL),
  ('tomb-%1', '%1', 'tomb-%1', 'T', '2024-01-01T10:00:00Z', '', '2024-02-01T00:00:00Z');
INSERT INTO attendees (id, event_id, email) VALUES ('at-%1', 'e-%1', 'x@example.test');
INSERT INTO attachments (id, event_id, filename) VALUES ('f-%1', 'e-%1', 'f');
INSERT INTO reminders (id, event_id, minutes_before) VALUES ('r-%1', 'tomb-%1', 5);
INSERT INTO tasks (id, calendar_id, uid, title, raw_icalendar) VALUES ('t-%1', '%1', 't-%1', 'T', '');
INSERT INTO task_reminders (id, task_id, minutes_before) VALUES ('tr-%1', 't-%1', 5);
INSERT INTO sync_queue (id, operation, entity_type, entity_id, calendar_id, payload) VALUES
  ('q-%1', 'put', 'event', 'e-%1', '%1', '{}');
)")
                    .arg(calendar);
    }
    StorageFixture f;
    // The calendar of the account 'missing' can be stored only because the tool does not enforce
    // foreign keys; the store's own connection would refuse it.
    QVERIFY(makeFixture(f.path(), 11, data));
    QVERIFY(f.open());
    QSqlDatabase& db = f.database.db();
    // c-gone falls with its soft-deleted account and c-orphan for want of one. c-local shares the
    // account type of 'gone' and stays, so it is the account's state that decides and not its
    // type.
    QCOMPARE(column(db, QStringLiteral("SELECT id FROM calendars ORDER BY id")),
        (QStringList { "c-live", "c-local", "c-local-todo" }));
    // The deleted event of the live calendar stays: a tombstone is not a reason for removal, only
    // the calendar above it is.
    QCOMPARE(column(db, QStringLiteral("SELECT id FROM events ORDER BY id")),
        (QStringList { "e-c-live", "tomb-c-live" }));
    QCOMPARE(column(db, QStringLiteral("SELECT id FROM attendees")), QStringList { "at-c-live" });
    QCOMPARE(column(db, QStringLiteral("SELECT id FROM attachments")), QStringList { "f-c-live" });
    QCOMPARE(column(db, QStringLiteral("SELECT id FROM reminders")), QStringList { "r-c-live" });
    QCOMPARE(column(db, QStringLiteral("SELECT id FROM tasks")), QStringList { "t-c-live" });
    QCOMPARE(
        column(db, QStringLiteral("SELECT id FROM task_reminders")), QStringList { "tr-c-live" });
    // The soft-deleted account keeps its own row; just what lay beneath it was removed.
    QCOMPARE(column(db, QStringLiteral("SELECT id FROM accounts ORDER BY id")),
        (QStringList { "gone", "live", "local" }));

    // Migration 14: only on-device calendars that do not name VTODO yet.
    QCOMPARE(
        column(db,
            QStringLiteral("SELECT id || ' ' || supported_components FROM calendars ORDER BY id")),
        (QStringList {
            "c-live [\"VEVENT\"]", "c-local [\"VEVENT\",\"VTODO\"]", "c-local-todo [\"vtodo\"]" }));
}

// Version 21 kept the tag discovery found, or of a listing applied in part:
// none of them may let a run skip its calendar, so every one is read again.
void TestDatabase::storedChangeTagsForgotten()
{
    StorageFixture f;
    QVERIFY(makeFixture(f.path(), 21, QStringLiteral(R"(
INSERT INTO accounts (id, name, type) VALUES ('live', 'Live', 'caldav');
INSERT INTO calendars (id, account_id, url, name, ctag, sync_token) VALUES
  ('found', 'live', 'u1', 'F', 'ctag-discovered', 'token-1'), ('never', 'live', 'u2', 'N', NULL, NULL);
)")));
    QVERIFY(f.open());
    // The ctag of 'found' is cleared while its sync token is kept, and the calendar that had
    // neither is unchanged. The '-' stands for NULL, which would otherwise wipe out the joined
    // text.
    QCOMPARE(column(f.database.db(),
                 QStringLiteral("SELECT id || ' ' || coalesce(ctag, '-') || ' ' || "
                                "coalesce(sync_token, '-') FROM calendars ORDER BY id")),
        (QStringList { "found - token-1", "never - -" }));
}

// Runs a list whose third migration breaks halfway, then checks that versions 1 and 2 stay and
// that nothing of the third does.
void TestDatabase::failingMigrationLeavesEarlierVersion()
{
    QTemporaryDir scripts;
    const QString broken = scripts.filePath(QStringLiteral("003_broken.sql"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first statement succeeds and the second fails. Only that order can show whether the
    // table already made is taken back.
    file.write("CREATE TABLE half_done (x TEXT);\nINSERT INTO no_such_table VALUES (1);\n");
    file.close();
    // The real versions 1 and 2, the broken one as 3, then the real 4. The last is there to show
    // that the run stops at the failure and does not go on to later versions.
    QList<Database::Migration> list = Database::migrations().mid(0, 2);
    list.append({ 3, QStringLiteral("broken"), broken });
    list.append(Database::migrations().at(3));

    StorageFixture f;
    // Opens the Database directly, because the fixture's own open() would apply the full list at
    // once.
    QVERIFY(f.database.open(f.path()));
    QSignalSpy failed(&f.database, &Database::migrationError);
    // The dot does not match a line break, so the break before "Statement:" is spelled out. The
    // message has to name the failing statement as well as the error.
    QTest::ignoreMessage(QtCriticalMsg,
        QRegularExpression(QStringLiteral(
            "^Migration 3 failed: .*no such table.*\nStatement: INSERT INTO no_such_table")));
    QVERIFY(!f.database.runMigrations(list));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(0).toInt(), 3);
    QVERIFY(failed.first().at(1).toString().contains(QLatin1String("no such table")));
    QCOMPARE(recordedVersions(f.database.db()), (QList<int> { 1, 2 }));
    // A count of 0 means that the table from the first statement was rolled back with the
    // migration it belonged to.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'half_done'"))
                 .toInt(),
        0);
    // An index from the first two versions is still there, so the rollback covered the third
    // migration alone and not the whole run.
    QCOMPARE(
        f.scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM sqlite_master WHERE name = 'idx_events_sync_status'"))
            .toInt(),
        1);

    // The next start resumes at the failed version.
    QSignalSpy applied(&f.database, &Database::migrationApplied);
    // Called without a list, it takes the real migrations and starts at the real version 3, since
    // 2 is the highest recorded.
    QVERIFY(f.database.runMigrations());
    QCOMPARE(applied.first().at(0).toInt(), 3);
    QCOMPARE(recordedVersions(f.database.db()).size(), kLatestVersion);
}

void TestDatabase::unreadableMigration()
{
    StorageFixture f;
    QVERIFY(f.database.open(f.path()));
    QSignalSpy failed(&f.database, &Database::migrationError);
    // The second resource does not exist, so the failure comes from reading the script and not
    // from running SQL.
    const QList<Database::Migration> list { Database::migrations().at(0),
        { 2, QStringLiteral("missing"), QStringLiteral(":/sql/none.sql") } };
    // Given as plain text, the message has to match in full, unlike the patterns used elsewhere.
    QTest::ignoreMessage(QtCriticalMsg, "Cannot read migration file: :/sql/none.sql");
    QVERIFY(!f.database.runMigrations(list));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(0).toInt(), 2);
    QCOMPARE(failed.first().at(1).toString(),
        QStringLiteral("Cannot read migration file: :/sql/none.sql"));
    // The migration before the unreadable one stays applied and recorded, and version 2 gets no
    // record, so a later run can try it again.
    QCOMPARE(recordedVersions(f.database.db()), QList<int> { 1 });
}

// Pins down splitting by lines: a statement ends where a line ends in a semicolon outside BEGIN
// and END, lines holding just a comment are dropped, and the closing semicolon is removed.
// Migration scripts have to be written to suit these rules.
void TestDatabase::splitStatements_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("comment line between two")
        << "CREATE TABLE a (x);\n-- about b; not a statement\nCREATE TABLE b (y);\n"
        << QStringList { "CREATE TABLE a (x)", "CREATE TABLE b (y)" };
    QTest::newRow("indented comment") << "  -- note;\nSELECT 1;" << QStringList { "SELECT 1" };
    // A semicolon in the middle of a line does not split, so both statements come back as one
    // string. A script should give each statement lines of its own.
    QTest::newRow("two on one line")
        << "SELECT 1; SELECT 2;" << QStringList { "SELECT 1; SELECT 2" };
    // Lines with nothing but a semicolon or spaces yield no empty statements.
    QTest::newRow("lone semicolon and blanks") << "\n\n;\n  ;  \n\nSELECT 1;\n\n"
                                               << QStringList { "SELECT 1" };
    QTest::newRow("spanning lines") << "CREATE TABLE a (\n  x TEXT,\n  y TEXT\n);"
                                    << QStringList { "CREATE TABLE a (\n  x TEXT,\n  y TEXT\n)" };
    QTest::newRow("last without semicolon")
        << "SELECT 1;\nSELECT 2" << QStringList { "SELECT 1", "SELECT 2" };
    // The first line ends in a comment and not in a semicolon, so the statement runs on into the
    // next line. The comment is kept because it does not start its line.
    QTest::newRow("comment after semicolon keeps it open")
        << "SELECT 1; -- one\nSELECT 2;" << QStringList { "SELECT 1; -- one\nSELECT 2" };
    // Semicolons between BEGIN and END belong to the trigger. The line "END;" closes the block,
    // and the SELECT after it is a statement again.
    QTest::newRow("trigger over several lines")
        << "CREATE TRIGGER t AFTER INSERT ON a\nBEGIN\n  UPDATE b SET x = 1;\n  UPDATE c SET y = "
           "2;\nEND;\nSELECT 1;"
        << QStringList { "CREATE TRIGGER t AFTER INSERT ON a\nBEGIN\n  UPDATE b SET x = 1;\n  "
                         "UPDATE c SET y = 2;\nEND",
               "SELECT 1" };
    // BEGIN is noticed in the middle of a line, but an END there is not. The block stays open
    // until a line that starts with END, in either case, so the first SELECT is drawn into the
    // trigger's text.
    QTest::newRow("trigger on one line runs on to END")
        << "CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET x = 1; END;\nSELECT "
           "1;\nend;\nSELECT 2;"
        << QStringList {
               "CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET x = 1; END;\nSELECT 1;\nend",
               "SELECT 2"
           };
    // BEGIN is matched as text and not as a word, so 'beginning' opens a block and everything up
    // to the "END;" line becomes one statement.
    QTest::newRow("BEGIN inside a word")
        << "SELECT 'beginning';\nSELECT 2;\nEND;\nSELECT 3;"
        << QStringList { "SELECT 'beginning';\nSELECT 2;\nEND", "SELECT 3" };
    // The line begins with "end", but no block is open, so it closes nothing and the table
    // definition still ends at its own closing line.
    QTest::newRow("end_time at depth 0")
        << "CREATE TABLE e (\n    end_time TEXT,\n    x TEXT\n);\nSELECT 1;"
        << QStringList { "CREATE TABLE e (\n    end_time TEXT,\n    x TEXT\n)", "SELECT 1" };
}

void TestDatabase::splitStatements()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, statements);
    QCOMPARE(Database::splitStatements(sql), statements);
}

void TestDatabase::notSqliteFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The content must not be empty, as SQLite takes an empty file for a new database. These bytes
    // lack the header text that each SQLite file starts with.
    file.write(QByteArray(8192, 'x'));
    file.close();
    Database database;
    QTest::ignoreMessage(QtCriticalMsg,
        QRegularExpression(QStringLiteral("^Failed to open database: .*not a database")));
    QVERIFY(!database.open(path));
    // After a failed open the object must not count as open, so callers can rely on isOpen() as
    // well as on the return value.
    QVERIFY(!database.isOpen());
}

void TestDatabase::readOnlyFileFails_data()
{
    QTest::addColumn<bool>("folderWritable");
    QTest::newRow("in a read-only folder") << false;
    // SQLite then opens the file read-only without a word and still grants a write lock.
    QTest::newRow("in a writable folder") << true;
}

void TestDatabase::readOnlyFileFails()
{
    QFETCH(bool, folderWritable);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    {
        // The store is created and closed with full rights first; only then are they taken away,
        // so the refusal is about the permissions and not about a missing file.
        Database database;
        QVERIFY(database.open(path));
        QVERIFY(database.runMigrations());
    }
    // A temporary folder is closed to other users at first. Under root the child belongs to
    // "others", so it needs at least read and enter rights here to reach the file; the write bit
    // is what the two rows vary.
    const QFile::Permissions others = folderWritable
        ? QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther
        : QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // The owner keeps all rights on the folder so that the temporary directory can be removed
    // afterwards.
    QVERIFY(QFile::setPermissions(
        dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | others));
    // Nobody keeps the write bit, so the child is refused whether it runs as another user or as
    // the file's owner.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Exactly 1 means that open() returned false. A failed switch of user would give 3 and a crash
    // -1.
    QCOMPARE(openUnprivileged(path), 1);
}

// Created readable by the user alone before SQLite opens it, whatever the
// umask, so the log and shared-memory files that follow its mode are too.
void TestDatabase::newFileIsPrivate()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    // A mask of 0 removes no permission bits, so a file created with ordinary rights would show up
    // as readable by all. The mask belongs to the whole process and is put back before the first
    // QVERIFY, which returns from the function when it fails.
    const mode_t previous = ::umask(0);
    Database database;
    const bool opened = database.open(path) && database.runMigrations();
    ::umask(previous);
    QVERIFY(opened);
    QVERIFY(database.isNewFile());
    // The empty suffix is the database file itself. The log and shared-memory files exist while
    // the connection is open, so they are checked before `database` goes out of scope.
    for (const char* suffix : { "", "-wal", "-shm" }) {
        const QString file = path + QLatin1String(suffix);
        struct stat info
        {
        };
        QVERIFY2(::stat(QFile::encodeName(file).constData(), &info) == 0, qPrintable(file));
        // The mask strips the file type from st_mode and leaves the permission bits, which must be
        // read and write for the owner and nothing else.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
    }
}

void TestDatabase::lockedFileFails()
{
    StorageFixture f;
    QVERIFY(f.open());
    // Gives up this process's own connection so that the sqlite3 tool can take the lock.
    f.database.close();

    // Another process holds the write lock for longer than the busy timeout.
    QProcess holder;
    holder.start(QStringLiteral("sqlite3"), { f.path() });
    QVERIFY(holder.waitForStarted());
    // The tool runs its input in order, so once "locked" has been printed the transaction holds
    // the lock. Without waiting for that line, open() could get there first and succeed.
    holder.write("BEGIN EXCLUSIVE;\nINSERT INTO settings (key, value) VALUES ('held', "
                 "'1');\n.print locked\n");
    QVERIFY(holder.waitForReadyRead());
    QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("locked"));

    QTest::ignoreMessage(
        QtCriticalMsg, QRegularExpression(QStringLiteral("^Failed to open database: .*locked")));
    QVERIFY(!f.database.open(f.path()));
    // End of input makes the tool quit with its transaction still open, which rolls it back. That
    // releases the lock and explains the count of 0 for the key 'held'.
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished());

    // The same Database object can be opened again after a failure.
    QVERIFY(f.database.open(f.path()));
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT COUNT(*) FROM settings WHERE key = 'held'")).toInt(), 0);
}

// Why an open failed, in words the user can act on.
void TestDatabase::openFailuresNameTheirReason_data()
{
    // `setup` picks the branch that prepares the path. In `reason`, %1 stands for that path and %2
    // for its folder, as neither is known until the temporary folder exists.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << QStringLiteral("folder")
                              << QStringLiteral("%1 is a folder, not a database file.");
    QTest::newRow("no database") << QStringLiteral(
        "garbage") << QStringLiteral("%1 is not a database, or it is damaged beyond reading.");
    QTest::newRow("truncated") << QStringLiteral("truncated")
                               << QStringLiteral("The database file %1 is damaged.");
    QTest::newRow("another program's database")
        << QStringLiteral("foreign")
        << QStringLiteral("%1 holds another program's database, not a calendar. It was left as it "
                          "is; move it elsewhere to start with a new calendar.");
    QTest::newRow("missing folder") << QStringLiteral(
        "missing") << QStringLiteral("The data folder %2 does not exist and could not be made.");
}

void TestDatabase::openFailuresNameTheirReason()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("calendar.db"));
    if (setup == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (setup == QLatin1String("garbage")) {
        // The file object ends with this branch, which writes out and closes its content before
        // the store is opened.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
    } else if (setup == QLatin1String("truncated")) {
        // The store is well over 900,000 bytes, so cutting it to 200,000 keeps a valid header that
        // promises more pages than the file has. That separates "damaged" from "not a database".
        QVERIFY(makeStore(path, 3000));
        QVERIFY(QFile::resize(path, 200000));
    } else if (setup == QLatin1String("foreign")) {
        QCOMPARE(sqliteCli(path,
                     QStringLiteral("CREATE TABLE contacts (name TEXT);\nINSERT INTO contacts "
                                    "VALUES ('Ada');\n.print ok\n")),
            QStringLiteral("ok"));
    } else {
        path = dir.filePath(QStringLiteral("missing/calendar.db"));
    }
    // Taken before the attempt and compared after it, so a refusal that first altered the file
    // would be noticed.
    const QByteArray before = sha256Of(path);
    Database database;
    // Matches just the common start, as the rest of the message differs from row to row; the exact
    // reason is compared through failureReason().
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Failed to open")));
    QVERIFY(!database.open(path));
    QCOMPARE(database.failureReason(),
        reason.replace(QLatin1String("%1"), path)
            .replace(QLatin1String("%2"), QFileInfo(path).absolutePath()));
    QCOMPARE(sha256Of(path), before);
    // Switching to WAL would be stored in the file and outlast the refusal. Mode "delete",
    // SQLite's default, and the absent log show that open() recognised the foreign tables before
    // changing anything.
    if (setup == QLatin1String("foreign")) {
        // Its journal stays as its program keeps it.
        QCOMPARE(sqliteCli(path, QStringLiteral("PRAGMA journal_mode;")), QStringLiteral("delete"));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
    }
}

// A file the user may not write is refused before SQLite opens it: no log
// files are left with its mode, so making it writable is all it takes.
void TestDatabase::readOnlyStartLeavesNoLogFiles()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to hand the file to another user");
    QTemporaryDir dir;
    // Lets the other user enter the folder and create files in it, so that only the mode of the
    // database file can cause the refusal.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0);
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    {
        Database database;
        QVERIFY(database.open(path));
        QVERIFY(database.runMigrations());
    }
    // The other user becomes the owner, and mode 0400 then gives read access without write access,
    // which root itself would not be bound by.
    QVERIFY(::chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0400) == 0);
    QString reason;
    QCOMPARE(openUnprivileged(path, &reason), 1);
    QCOMPARE(reason,
        QStringLiteral("The database file %1 is read-only: make it writable for your user.")
            .arg(path));
    // The folder is writable, so SQLite could have created these files. Their absence shows that
    // the refusal came first.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-shm")));

    // Only the database file is changed, and the next open succeeds with 0; nothing else had to be
    // cleaned up.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
    QCOMPARE(openUnprivileged(path), 0);

    // Log files left read-only by an older start are named.
    QFile log(path + QStringLiteral("-wal"));
    // Creates or empties the log as root, after which it is handed over with mode 0400. The
    // database file stays writable, so the second refusal can only be about the log, and the
    // message must name that file.
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    QVERIFY(::chown(QFile::encodeName(log.fileName()).constData(), kNobody, kNobody) == 0);
    QVERIFY(::chmod(QFile::encodeName(log.fileName()).constData(), 0400) == 0);
    QCOMPARE(openUnprivileged(path, &reason), 1);
    QCOMPARE(reason,
        QStringLiteral("The database's log file %1 is read-only: make it writable for your user, "
                       "as the database file is.")
            .arg(log.fileName()));
}

// One process writes a store at a time: another is told who holds it, and
// takes the lock over once that process has died.
void TestDatabase::secondProcessIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    char said = 0;
    // The work does nothing, because having the store open is enough to hold it. The fork also
    // happens before this process opens any connection of its own.
    const pid_t holder = forkHolder(path, said, [](Database&) { return true; });
    QVERIFY(holder > 0);
    QCOMPARE(said, 'y');

    Database database;
    // Expects the holder's process id in the log message, so the refusal must identify who has the
    // store and not merely that it is in use.
    QTest::ignoreMessage(QtCriticalMsg,
        QRegularExpression(QStringLiteral("^Failed to open database: process %1").arg(holder)));
    // The result is kept and the child is killed first. A failing QVERIFY returns at once and
    // would leave the child waiting forever.
    const bool opened = database.open(path);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    QVERIFY(!opened);
    QCOMPARE(database.failureReason(),
        QStringLiteral("Another Orvessa Calendar (process %1) is using the calendar in this data "
                       "folder. Quit it, then start again.")
            .arg(holder));

    // The hold ends with the process that had it, so no cleanup is needed. The kill left no
    // orderly close behind, which the new connection reports as an unclean end.
    QVERIFY(database.open(path));
    QVERIFY(database.previousRunEndedUncleanly());
    // Connections of one process share the hold.
    Database second;
    // The lock is between processes, so a second Database in this one opens while the first is
    // still open.
    QVERIFY(second.open(path));
    second.close();
    database.close();
    // This time both connections were closed properly, so the report of an unclean end must be
    // gone.
    QVERIFY(database.open(path));
    QVERIFY(!database.previousRunEndedUncleanly());
}

// A commit not yet copied from the log into the file is read by another
// process at once and by the next open after a kill.
void TestDatabase::commitsInTheLogSurviveAKill()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    char said = 0;
    const pid_t writer = forkHolder(path, said, [&path](Database& database) {
        // A reader from before the commit, left open, keeps it from being copied.
        sqlite3* reader = nullptr;
        // BEGIN alone takes no snapshot; the SELECT after it does. The reader is left open on
        // purpose until the process is killed, as closing it would let the commit be copied into
        // the file.
        if (sqlite3_open_v2(
                QFile::encodeName(path).constData(), &reader, SQLITE_OPEN_READONLY, nullptr)
                != SQLITE_OK
            || sqlite3_exec(
                   reader, "BEGIN; SELECT count(*) FROM settings;", nullptr, nullptr, nullptr)
                != SQLITE_OK)
            return false;
        // The insert counts only if the transaction really began and the commit succeeded;
        // otherwise the child reports 'n'.
        TransactionGuard tx(database.db());
        QSqlQuery insert(database.db());
        return tx.isActive()
            && insert.exec(
                QStringLiteral("INSERT INTO settings (key, value) VALUES ('survivor', 'kept')"))
            && tx.commit();
    });
    QVERIFY(writer > 0);
    const QString query = QStringLiteral("SELECT value FROM settings WHERE key = 'survivor';");
    // Asked while the writer is still alive, through a separate process that reads the file and
    // its log together.
    const QString seen = sqliteCli(path, query);
    // The file alone, without its log, does not hold it yet.
    const QString fileAlone = dir.filePath(QStringLiteral("alone.db"));
    // Copies the main file without its log under another name, so what the copy shows is exactly
    // what has reached the file.
    QVERIFY(QFile::copy(path, fileAlone));
    // The table itself may so far exist only in the log, in which case the second query would be
    // an error. A missing table is treated like a missing row.
    const bool aloneHasTable
        = sqliteCli(fileAlone,
              QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'settings';"))
        == QLatin1String("1");
    const QString aloneHolds = aloneHasTable ? sqliteCli(fileAlone, query) : QString();
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    // Checked after the writer is gone, so that a failure here leaves no process behind.
    QCOMPARE(said, 'y');
    QCOMPARE(seen, QStringLiteral("kept"));
    // An empty result means that the row was in the log alone, which makes the reading after the
    // kill a test of recovery from the log.
    QCOMPARE(aloneHolds, QString(""));

    Database database;
    QVERIFY(database.open(path));
    QVERIFY(database.previousRunEndedUncleanly());
    QSqlQuery read(database.db());
    // chopped(1) takes off the closing semicolon, which the sqlite3 tool needs and this query does
    // not.
    QVERIFY(read.exec(query.chopped(1)) && read.next());
    QCOMPARE(read.value(0).toString(), QStringLiteral("kept"));
}

// Bursts of commits are copied from the log into the file while the
// connection stays open.
void TestDatabase::logIsCopiedIntoTheFile()
{
    StorageFixture f;
    QVERIFY(f.open());
    const qint64 pageSize = f.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    // The main file grows when pages are copied into it from the log, so its size shows whether a
    // copy took place. With pages of 4096 bytes, 1200 * 4096 / 900 gives 5461 rows of 900
    // characters, about 1200 pages for each burst.
    const qint64 before = QFileInfo(f.path()).size();
    // Two bursts, each past the thousand pages that start a copy.
    const qint64 rows = 1200 * pageSize / 900;
    for (int burst = 0; burst < 2; ++burst) {
        // Each burst is a single transaction and thus a single commit, and the guard is gone
        // before the next burst starts.
        TransactionGuard tx(f.database.db());
        // The burst number is part of the key, because `key` is the primary key and the second
        // burst would otherwise collide with the first.
        QVERIFY(f.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO settings (key, value) SELECT 'k%2-' || i, printf('%.900c', 'x') FROM n")
                           .arg(rows)
                           .arg(burst)));
        QVERIFY(tx.commit());
    }
    // With 5461 rows the file must gain 2 * 5461 * 900 = 9,829,800 bytes, which needs the second
    // burst to be copied as well. The size is polled for up to ten seconds while events are
    // processed, so the copy need not be finished when commit() returns.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(f.path()).size() >= before + 2 * rows * 900, 10000);
}

// A store damaged in the tree above its rows, or in a page of rows: the
// failed read, or the check, marks it damaged; nothing more is written into
// it, and the file stays as it was.
void TestDatabase::damagedStoreIsNeverWritten_data()
{
    QTest::addColumn<bool>("leaf");
    QTest::newRow("tree page") << false;
    QTest::newRow("data page") << true;
}

void TestDatabase::damagedStoreIsNeverWritten()
{
    QFETCH(bool, leaf);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.db"));
    QVERIFY(makeStore(path, 3000));
    // A store that has not been checked yet is due for a check.
    QVERIFY(StoreCheck::isDue(path, false));
    // A marker is needed because an empty string is the result for a store without problems, so it
    // could not tell "no answer yet" from "nothing found".
    QString found = QStringLiteral("not yet");
    {
        Database sound;
        QVERIFY(sound.open(path));
        // The answer arrives through the callback while the event loop runs, so `sound` and
        // `found` have to stay alive until the wait below is over.
        StoreCheck::run(path, &sound, [&found](const QString& problems) { found = problems; });
        QTRY_VERIFY(found != QLatin1String("not yet"));
        QCOMPARE(found, QString());
    }
    QVERIFY(!StoreCheck::isDue(path, false)); // checked today
    // With true as the second argument a check is due even though one has just been completed.
    QVERIFY(StoreCheck::isDue(path, true));
    // Done while no connection is open, so the damage goes into the closed file and the hash taken
    // next is that of the damaged state.
    QVERIFY(damageEventsPage(path, leaf));
    const QByteArray before = sha256Of(path);

    {
        Database database;
        // Opening and migrating still succeed, since the damage lies in a page of the events
        // table; it comes to light only when that page is read.
        QVERIFY(database.open(path));
        QVERIFY(database.runMigrations());
        QSignalSpy damaged(&database, &Database::damaged);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("is damaged")));
        // A damaged page of rows is found by the check, and the callback itself has to pass the
        // result to markDamaged(). In the other case an ordinary read runs into the damaged tree
        // page and the store is marked without any such call.
        if (leaf) {
            found = QStringLiteral("not yet");
            StoreCheck::run(path, &database, [&](const QString& problems) {
                found = problems;
                database.markDamaged(problems);
            });
            QTRY_VERIFY(found != QLatin1String("not yet"));
            QVERIFY(!found.isEmpty());
        } else {
            // The calendar holds 3000 events, so an empty list here means that the read failed,
            // not that there was nothing to find.
            EventRepository events(&database, nullptr);
            QVERIFY(events.getByCalendar(QStringLiteral("cal")).isEmpty());
        }
        // Exactly one signal, so whoever listens is told once.
        QCOMPARE(damaged.size(), 1);
        QVERIFY(database.isDamaged());
        QSqlQuery write(database.db());
        // The statement is valid and would succeed on a sound store. SQLite's own "readonly" error
        // shows that the connection refuses writes, even from a query that bypasses the
        // repositories.
        QVERIFY(!write.exec(QStringLiteral("INSERT INTO settings (key, value) VALUES ('k', 'v')")));
        QVERIFY(write.lastError().text().contains(QLatin1String("readonly")));
    }
    // Compared after the block has ended, so it covers closing the connection too: that must not
    // copy anything into the damaged file either.
    QCOMPARE(sha256Of(path), before);
}

// Provides a main() with an event loop but no graphical display, which the polling waits need. The
// generated moc code is included afterwards because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
