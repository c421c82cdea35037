/*
 * Runs AppState on a real SQLite file in a temporary folder and checks what a start seeds and
 * repairs, how view state is restored, clamped and stepped through, and when a sync is asked for.
 * Several tests start a hub, let it close, edit the file with the sqlite3 tool and start another,
 * so the second start meets data left by an earlier run. Others call setters or write rows and
 * count the signals. The folder has to exist before the hub is initialised, because the hub finds
 * it through an environment variable.
 */
#include "app/AppState.h"
#include "app/Platform.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "platform/AccountFixture.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/StorageFixture.h"
#include "sync/cloud/ConfigSyncService.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using OrvoAccount::AuthState;

namespace {

const QString kPersonal = QStringLiteral("orvessa-personal-default");
const QString kLocalAccount = QStringLiteral("personal-local-account");
// Fixed so that the history test has a steady today and the burst test steady start times.
const QDateTime kNow(QDate(2024, 5, 15), QTime(10, 0), Qt::UTC);

// Points the data folder of every hub made here at a fresh temporary folder.
struct DataFolder
{
    // Declare a DataFolder before the hub: locals are destroyed in reverse order, so the hub
    // closes its database before the folder is removed. The variable belongs to the whole process,
    // so two of these must not overlap.
    QTemporaryDir dir;
    DataFolder() { qputenv("CALENDAR_DATA_DIR", dir.path().toUtf8()); }
    ~DataFolder() { qunsetenv("CALENDAR_DATA_DIR"); }
    QString database() const { return dir.filePath(QStringLiteral("calendar.db")); }
};

// Runs statements on the file through the sqlite3 tool; false when one fails.
bool sqliteExec(const QString& path, const QString& script)
{
    // The whole output has to equal "done", so a script that prints rows of its own would also
    // count as failed. Pass statements that print nothing.
    return sqliteCli(path, script + QStringLiteral("\nSELECT 'done';")) == QLatin1String("done");
}

// Gives null when the start fails. A bare QVERIFY(startHub()) therefore checks the start and also
// destroys the hub at once, which leaves the file free for the sqlite3 tool.
std::unique_ptr<AppState> startHub()
{
    auto state = std::make_unique<AppState>();
    if (!state->initialize())
        return nullptr;
    return state;
}

// The configuration sync's repeating five-minute timer.
QTimer* autoSyncTimer(AppState& state)
{
    const auto timers = state.configSync()->findChildren<QTimer*>();
    for (QTimer* timer : timers) {
        // Single-shot children are passed over; the first repeating one is taken, and null is
        // returned when there is none.
        if (!timer->isSingleShot())
            return timer;
    }
    return nullptr;
}

int countLines(const LogCapture& log, const QString& text)
{
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int count = 0;
    for (const QString& line : log.messages())
        count += line.contains(text) ? 1 : 0;
    return count;
}

} // namespace

class TestAppState : public QObject
{
    Q_OBJECT

private:
    MemorySecretStore m_secrets; // no test reaches the desktop's secret store

private Q_SLOTS:
    void cleanup();
    void firstStartSeedsAndSecondStartChangesNothing();
    void startUpRepairs_data();
    void startUpRepairs();
    void unusableDatabaseCreatesNothingElse();
    void restoresClampedViewState_data();
    void restoresClampedViewState();
    void historyAndClamps_data();
    void historyAndClamps();
    void weekStartAndWorkdayRelay_data();
    void weekStartAndWorkdayRelay();
    void syncBatches();
    void syncableCalendars();
    void burstOfWritesAsksForOneSync_data();
    void burstOfWritesAsksForOneSync();
    void signedInChainRunsOnce_data();
    void signedInChainRunsOnce();
};

void TestAppState::cleanup()
{
    // Qt Test calls this after each test function and each data row, also after a failed one, so a
    // fixed clock cannot leak into the next.
    Clock::setFixedNow(std::nullopt);
}

void TestAppState::firstStartSeedsAndSecondStartChangesNothing()
{
    DataFolder folder;
    QString seededAtReady;
    {
        AppState state;
        // Reads the calendar from inside the signal. If databaseReady came before the seeding, the
        // name would stay empty and the comparison below would fail.
        connect(&state, &AppState::databaseReady, &state, [&] {
            const auto calendar = state.calendars()->getById(kPersonal);
            seededAtReady = calendar ? calendar->name : QString();
        });
        QVERIFY(state.initialize());
        QCOMPARE(seededAtReady, QStringLiteral("Personal"));
        QCOMPARE(state.activeViewId(), QStringLiteral("all-calendars"));
        QCOMPARE(state.viewMode(), QStringLiteral("week"));
        QCOMPARE(state.hourHeight(), 56);
        QCOMPARE(state.weekHorizon(), 7);
        QCOMPARE(state.currentDate(), Clock::today());
        QCOMPARE(state.filterHiddenCount(), -1);
        QVERIFY(state.theme() && state.undoStack() && state.weather() && state.conflicts()
            && state.invitations() && state.configSync() && state.orvoAccount() && state.tasks());
        // The start's own repairs may skip the flush; what the user saves after does not.
        QSqlQuery synchronous(state.database()->db());
        QVERIFY(synchronous.exec(QStringLiteral("PRAGMA synchronous")) && synchronous.next());
        QCOMPARE(synchronous.value(0).toInt(), 2);
    }

    const QString path = folder.database();
    // The hub went out of scope above, so this reads what a finished first run left on disk. The
    // sqlite3 tool puts | between columns, and the IS NULL column prints 1 for a row that is not
    // deleted.
    QCOMPARE(sqliteCli(path,
                 QStringLiteral("SELECT id, name, type, enabled, color, sync_interval_minutes, "
                                "deleted_at IS NULL FROM accounts;")),
        QStringLiteral("personal-local-account|Orvessa|orvessa|1|#4CAF50|0|1"));
    QCOMPARE(sqliteCli(path,
                 QStringLiteral("SELECT id, account_id, url, name, color, timezone, is_visible, "
                                "is_read_only, is_default, sync_enabled, length(canonical_key) "
                                "FROM calendars;")),
        QStringLiteral(
            "orvessa-personal-default|personal-local-account|"
            "local://calendar/orvessa-personal-default|Personal|#4285F4|UTC|1|0|1|1|64"));

    // The dump is the whole database as SQL text, so one changed or added row in any table shows
    // up.
    const QString dump = QStringLiteral(".dump\n");
    const QString afterFirst = sqliteCli(path, dump);
    // Without this check two failed dumps, both empty, would compare as equal.
    QVERIFY(!afterFirst.isEmpty());
    QVERIFY(startHub());
    QCOMPARE(sqliteCli(path, dump), afterFirst);
}

void TestAppState::startUpRepairs_data()
{
    // SQL run on the closed file between the two starts; "check" is the query asked after the
    // second one, and "expected" its raw output, with a new line for each row.
    QTest::addColumn<QString>("between");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");

    const QString personalState
        = QStringLiteral("SELECT id, deleted_at IS NULL FROM calendars ORDER BY id;");
    QTest::newRow("tombstoned Personal is revived beside other calendars")
        << QStringLiteral("INSERT INTO accounts (id, name, type) VALUES ('dav', 'Work', 'caldav');"
                          "INSERT INTO calendars (id, account_id, url, name) "
                          "VALUES ('work', 'dav', 'https://dav.test/work/', 'Work');"
                          "UPDATE calendars SET deleted_at = '2024-05-01T00:00:00Z' "
                          "WHERE id = 'orvessa-personal-default';")
        << personalState << QStringLiteral("orvessa-personal-default|1\nwork|1");
    // Both rows are deleted, but just the calendar comes back: one live calendar and no live
    // account print as 1|0.
    QTest::newRow("revived Personal does not bring back its account")
        << QStringLiteral("UPDATE calendars SET deleted_at = '2024-05-01T00:00:00Z';"
                          "UPDATE accounts SET deleted_at = '2024-05-01T00:00:00Z';")
        << QStringLiteral("SELECT (SELECT count(*) FROM calendars WHERE deleted_at IS NULL), "
                          "(SELECT count(*) FROM accounts WHERE deleted_at IS NULL);")
        << QStringLiteral("1|0");
    // "work" already carries the default mark, so the seeded calendar gets 0 and the table keeps a
    // single default.
    QTest::newRow("missing Personal is seeded, not as a second default")
        << QStringLiteral("DELETE FROM calendars; DELETE FROM accounts;"
                          "INSERT INTO accounts (id, name, type) VALUES ('dav', 'Work', 'caldav');"
                          "INSERT INTO calendars (id, account_id, url, name, is_default) "
                          "VALUES ('work', 'dav', 'https://dav.test/work/', 'Work', 1);")
        << QStringLiteral("SELECT id, is_default FROM calendars ORDER BY id;")
        << QStringLiteral("orvessa-personal-default|0\nwork|1");
    // Personal is absent here too, yet the account that would hold it already has a calendar, so
    // the second start adds nothing and "cloud" stays alone.
    QTest::newRow("another calendar of the cloud account stops seeding")
        << QStringLiteral("DELETE FROM calendars;"
                          "INSERT INTO calendars (id, account_id, url, name) VALUES "
                          "('cloud', 'personal-local-account', 'orvessa://cloud', 'Cloud');")
        << QStringLiteral("SELECT id FROM calendars;") << QStringLiteral("cloud");
    // The first start has already left its marker in the settings. Deleting it lets the rename run
    // again on the old name, and the marker has to be back as 1 afterwards.
    QTest::newRow("old account name becomes Orvessa")
        << QStringLiteral("UPDATE accounts SET name = 'On This Device';"
                          "DELETE FROM settings WHERE key = 'migrations/orvoAccountRenamedV1';")
        << QStringLiteral("SELECT name FROM accounts; SELECT value FROM settings "
                          "WHERE key = 'migrations/orvoAccountRenamedV1';")
        << QStringLiteral("Orvessa\n1");
    // The marker is set even though nothing was renamed, so the step does not come up again at
    // later starts.
    QTest::newRow("other account name stays")
        << QStringLiteral("UPDATE accounts SET name = 'My Stuff';"
                          "DELETE FROM settings WHERE key = 'migrations/orvoAccountRenamedV1';")
        << QStringLiteral("SELECT name FROM accounts; SELECT value FROM settings "
                          "WHERE key = 'migrations/orvoAccountRenamedV1';")
        << QStringLiteral("My Stuff\n1");
    // The marker from the first start is left in place here, so a name set later is kept.
    QTest::newRow("renamed once only")
        << QStringLiteral("UPDATE accounts SET name = 'Personal';")
        << QStringLiteral("SELECT name FROM accounts;") << QStringLiteral("Personal");
    // Three calendars start with sync off and the marker gone. Personal is switched on; "ro" stays
    // at 0 for its read-only flag, and "sample" because its account is excluded from sync.
    QTest::newRow("legacy cloud calendars get sync, read-only and excluded ones do not")
        << QStringLiteral(
               "DELETE FROM settings WHERE key = 'migrations/orvoSyncEnabledDefaultV1';"
               "UPDATE calendars SET sync_enabled = 0;"
               "INSERT INTO calendars (id, account_id, url, name, is_read_only, sync_enabled) "
               "VALUES ('ro', 'personal-local-account', 'local://calendar/ro', 'RO', 1, 0);"
               "INSERT INTO accounts (id, name, type, exclude_from_sync) "
               "VALUES ('sample-account', 'Sample Data', 'orvessa', 1);"
               "INSERT INTO calendars (id, account_id, url, name, sync_enabled) "
               "VALUES ('sample', 'sample-account', 'local://calendar/sample', 'S', 0);")
        << QStringLiteral("SELECT id, sync_enabled FROM calendars ORDER BY id;")
        << QStringLiteral("orvessa-personal-default|1\nro|0\nsample|0");
    // The account is inserted with the flag at 0, and the start itself has to turn it to 1.
    QTest::newRow("sample data is excluded from sync")
        << QStringLiteral("INSERT INTO accounts (id, name, type, exclude_from_sync) "
                          "VALUES ('sample-account', 'Sample Data', 'orvessa', 0);")
        << QStringLiteral("SELECT exclude_from_sync FROM accounts WHERE id = 'sample-account';")
        << QStringLiteral("1");
}

void TestAppState::startUpRepairs()
{
    QFETCH(QString, between);
    QFETCH(QString, check);
    QFETCH(QString, expected);

    DataFolder folder;
    // This start creates the tables and the seeded rows that the SQL of the data row then edits.
    QVERIFY(startHub());
    QVERIFY(sqliteExec(folder.database(), between));
    QVERIFY(startHub());
    QCOMPARE(sqliteCli(folder.database(), check), expected);
}

void TestAppState::unusableDatabaseCreatesNothingElse()
{
    DataFolder folder;
    // A folder with the database's name makes opening the file fail, whatever rights the test runs
    // with.
    QVERIFY(QDir(folder.dir.path()).mkdir(QStringLiteral("calendar.db")));
    AppState state;
    QSignalSpy ready(&state, &AppState::databaseReady);
    QVERIFY(!state.initialize());
    // The database object exists even after a failed open, while the repositories and services
    // built on it stay null.
    QVERIFY(state.database());
    QVERIFY(!state.preferences() && !state.accounts() && !state.events() && !state.theme()
        && !state.orvoAccount() && !state.configSync());
    QCOMPARE(ready.count(), 0);
}

void TestAppState::restoresClampedViewState_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<int>("hourHeight");
    QTest::addColumn<int>("weekHorizon");
    QTest::addColumn<QString>("viewMode");
    // The mode as stored text, kept apart from the mode shown: restoring may read one word as
    // another but must leave the stored one alone.
    QTest::addColumn<QString>("storedMode");
    QTest::addColumn<QString>("activeView");

    // Takes the default mark off the existing Views and adds one that sorts first at -10, so a
    // fallback by order lands on "work".
    const QString firstView = QStringLiteral(
        "UPDATE calendar_views SET is_default = 0;"
        "INSERT INTO calendar_views (id, name, sort_order) VALUES ('work', 'Work', -10);");
    // 30 rises to 56 and 1 rises to 2. "list" is shown as week, and the unknown View id "gone"
    // falls back to "work".
    QTest::newRow("low values, list mode, missing View")
        << firstView
            + QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES "
                             "('ui/timelineHourHeight', '30'), ('ui/weekHorizon', '1'), "
                             "('ui/viewMode', 'list'), ('ui/activeViewId', 'gone');")
        << 56 << 2 << QStringLiteral("week") << QStringLiteral("list") << QStringLiteral("work");
    // 500 drops to 200 and 40 to 21, while "month" is taken as it is. The stored View exists but
    // is deleted, so it is treated like a missing one.
    QTest::newRow("high values, other mode, tombstoned View")
        << QStringLiteral("INSERT INTO calendar_views (id, name, deleted_at) "
                          "VALUES ('old', 'Old', '2024-05-01T00:00:00Z');"
                          "INSERT OR REPLACE INTO settings (key, value) VALUES "
                          "('ui/timelineHourHeight', '500'), ('ui/weekHorizon', '40'), "
                          "('ui/viewMode', 'month'), ('ui/activeViewId', 'old');")
        << 200 << 21 << QStringLiteral("month") << QStringLiteral("month")
        << QStringLiteral("all-calendars");
    // The stored View exists and wins although "work" sorts before it. Height and horizon are not
    // stored in this row, so the defaults 56 and 7 apply.
    QTest::newRow("stored View kept, agenda mode")
        << firstView
            + QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES "
                             "('ui/activeViewId', 'all-calendars'), ('ui/viewMode', 'agenda');")
        << 56 << 7 << QStringLiteral("week") << QStringLiteral("agenda")
        << QStringLiteral("all-calendars");
}

void TestAppState::restoresClampedViewState()
{
    QFETCH(QString, between);
    QFETCH(int, hourHeight);
    QFETCH(int, weekHorizon);
    QFETCH(QString, viewMode);
    QFETCH(QString, storedMode);
    QFETCH(QString, activeView);

    DataFolder folder;
    QVERIFY(startHub());
    QVERIFY(sqliteExec(folder.database(), between));
    const auto state = startHub();
    QVERIFY(state);
    QCOMPARE(state->hourHeight(), hourHeight);
    QCOMPARE(state->weekHorizon(), weekHorizon);
    QCOMPARE(state->viewMode(), viewMode);
    QCOMPARE(state->activeViewId(), activeView);
    // Restoring must not write back: a stored "list" is still "list" after the hub has shown it as
    // week.
    QCOMPARE(state->preferences()->get(QStringLiteral("ui/viewMode"), {}), storedMode);
}

void TestAppState::historyAndClamps_data()
{
    // Steps: "mode M", "date N" (today + N days), "both M N", "horizon N",
    // "height N", "density M D", "back", "forward". Signals: the change
    // signals of all steps in order.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("signalsSeen");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("dayOffset");
    QTest::addColumn<int>("horizon");
    QTest::addColumn<int>("height");

    using L = QStringList;
    // "list" reads as week, which is already the mode, so no signal comes and the "back" has no
    // step to undo.
    QTest::newRow("list while week: nothing, no history")
        << L { "mode list", "back" } << L {} << "week" << 0 << 7 << 56;
    QTest::newRow("agenda from day reads as week")
        << L { "mode day", "mode agenda" } << L { "mode", "mode" } << "week" << 0 << 7 << 56;
    QTest::newRow("same date: nothing") << L { "date 0" } << L {} << "week" << 0 << 7 << 56;
    // Both values change in one call, yet each sends its own signal, and the date's comes before
    // the mode's.
    QTest::newRow("mode and date: date first, one step")
        << L { "both month 3" } << L { "date", "mode" } << "month" << 3 << 7 << 56;
    // Undoing runs the other way round, mode before date, and a single "back" restores both.
    QTest::newRow("one back undoes mode and date")
        << L { "both month 3", "back" } << L { "date", "mode", "mode", "date" } << "week" << 0 << 7
        << 56;
    // The first "back" returns from day to week, the second from tomorrow to today. "forward" then
    // redoes just the date, which leaves week and an offset of 1.
    QTest::newRow("back then forward")
        << L { "date 1", "mode day", "back", "back", "forward" }
        << L { "date", "mode", "mode", "date", "date" } << "week" << 1 << 7 << 56;
    // After "back" the date is today + 1 with today + 2 ahead. Going to today + 5 drops that, so
    // the final "forward" does nothing and four signals remain.
    QTest::newRow("a new date after back clears forward")
        << L { "date 1", "date 2", "back", "date 5", "forward" }
        << L { "date", "date", "date", "date" } << "week" << 5 << 7 << 56;
    QTest::newRow("back with nothing behind")
        << L { "back", "forward" } << L {} << "week" << 0 << 7 << 56;
    QTest::newRow("horizon clamps to 21")
        << L { "horizon 30" } << L { "horizon" } << "week" << 0 << 21 << 56;
    QTest::newRow("horizon clamps to 2")
        << L { "horizon 1" } << L { "horizon" } << "week" << 0 << 2 << 56;
    // 30 becomes 21 and signals; 25 also becomes 21, which is no change. The comparison is made on
    // the clamped value, not on the one passed in.
    QTest::newRow("equal after clamping: one signal")
        << L { "horizon 30", "horizon 25" } << L { "horizon" } << "week" << 0 << 21 << 56;
    QTest::newRow("horizon is a history step")
        << L { "horizon 14", "back" } << L { "horizon", "horizon" } << "week" << 0 << 7 << 56;
    QTest::newRow("height clamps to 56: unchanged")
        << L { "height 40" } << L {} << "week" << 0 << 7 << 56;
    // The height stays at 200 after "back", since a height change leaves no step to undo.
    QTest::newRow("height clamps to 200, no history")
        << L { "height 300", "back" } << L { "height" } << "week" << 0 << 7 << 200;
    // "Compact" with a capital is not "compact", so the week stays as it was and no signal is
    // sent.
    QTest::newRow("density compares exactly")
        << L { "density week Compact" } << L {} << "week" << 0 << 7 << 56;
    // The repeated "compact" is silent; the signals come from the first change and from the return
    // to comfortable.
    QTest::newRow("density compact, then again")
        << L { "density week compact", "density week compact", "density week comfortable" }
        << L { "density", "density" } << "week" << 0 << 7 << 56;
}

void TestAppState::historyAndClamps()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, signalsSeen);
    QFETCH(QString, mode);
    QFETCH(int, dayOffset);
    QFETCH(int, horizon);
    QFETCH(int, height);

    // Set before the hub starts, so that the hub and the steps below agree on today even when the
    // test runs across midnight.
    Clock::setFixedNow(kNow);
    DataFolder folder;
    const auto state = startHub();
    QVERIFY(state);
    const QDate today = Clock::today();

    QStringList seen;
    // Makes a slot that appends its name to the shared list, so signals of different kinds land in
    // one list in the order they came. The names are string literals and outlive the connections.
    const auto record = [&seen](const char* name) { return [&seen, name] { seen.append(name); }; };
    connect(state.get(), &AppState::currentDateChanged, this, record("date"));
    connect(state.get(), &AppState::viewModeChanged, this, record("mode"));
    connect(state.get(), &AppState::weekHorizonChanged, this, record("horizon"));
    connect(state.get(), &AppState::hourHeightChanged, this, record("height"));
    connect(state.get(), &AppState::densityChanged, this, record("density"));

    for (const QString& step : steps) {
        // The verb comes first and its arguments follow, parted by single blanks. An unknown verb
        // fails the row instead of being skipped.
        const QStringList word = step.split(u' ');
        const QString& verb = word.at(0);
        if (verb == QLatin1String("mode"))
            state->setViewMode(word.at(1));
        else if (verb == QLatin1String("date"))
            state->setCurrentDate(today.addDays(word.at(1).toInt()));
        else if (verb == QLatin1String("both"))
            state->setViewModeAndDate(word.at(1), today.addDays(word.at(2).toInt()));
        else if (verb == QLatin1String("horizon"))
            state->setWeekHorizon(word.at(1).toInt());
        else if (verb == QLatin1String("height"))
            state->setHourHeight(word.at(1).toInt());
        else if (verb == QLatin1String("density"))
            state->setDensityFor(word.at(1), word.at(2));
        else if (verb == QLatin1String("back"))
            state->navigateBack();
        else if (verb == QLatin1String("forward"))
            state->navigateForward();
        else
            QFAIL(qPrintable(step));
    }

    QCOMPARE(seen, signalsSeen);
    QCOMPARE(state->viewMode(), mode);
    QCOMPARE(state->currentDate(), today.addDays(dayOffset));
    QCOMPARE(state->weekHorizon(), horizon);
    QCOMPARE(state->hourHeight(), height);
    // What changed is stored; nothing else is written.
    PreferencesRepository* preferences = state->preferences();
    // The fallbacks passed to these reads equal the starting values, so a row that changed nothing
    // passes without a stored setting.
    QCOMPARE(preferences->get(QStringLiteral("ui/viewMode"), QStringLiteral("week")), mode);
    QCOMPARE(preferences->getInt(QStringLiteral("ui/weekHorizon"), 7), horizon);
    QCOMPARE(preferences->getInt(QStringLiteral("ui/timelineHourHeight"), 56), height);
    // Looks at whether a date signal came, not at the final offset: a row that went to day 3 and
    // back must have today stored.
    if (seen.contains(QLatin1String("date")))
        QCOMPARE(preferences->get(QStringLiteral("ui/viewDate"), {}),
            today.addDays(dayOffset).toString(Qt::ISODate));
    // Ties the hub's answer to the stored word, so a density that is signalled but not saved, or
    // the reverse, fails.
    QCOMPARE(state->isCompact(QStringLiteral("week")),
        preferences->get(QStringLiteral("ui/density/week"), {}) == QLatin1String("compact"));
}

void TestAppState::weekStartAndWorkdayRelay_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("fromLocale");
    // Not used when the day comes from the locale; those rows carry 0.
    QTest::addColumn<int>("day");

    QTest::newRow("Wednesday everywhere") << QStringLiteral("3") << false << int(Qt::Wednesday);
    QTest::newRow("Sunday") << QStringLiteral("7") << false << int(Qt::Sunday);
    // Qt numbers the days 1 to 7, Monday to Sunday. Both 0 and 9 lie outside that range and hand
    // the choice to the locale.
    QTest::newRow("0: the locale's") << QStringLiteral("0") << true << 0;
    QTest::newRow("9: the locale's") << QStringLiteral("9") << true << 0;
}

void TestAppState::weekStartAndWorkdayRelay()
{
    QFETCH(QString, stored);
    QFETCH(bool, fromLocale);
    QFETCH(int, day);
    // The locale's start of the week: Monday unless the run names another.
    const int localeDay = qEnvironmentVariableIntValue("CALENDAR_TEST_LOCALE_WEEK_START");
    // An unset variable reads as 0 and so gives 1, Monday; a run that sets it to 7 expects Sunday
    // in the locale rows.
    const auto expected = Qt::DayOfWeek(fromLocale ? (localeDay ? localeDay : 1) : day);

    DataFolder folder;
    const auto state = startHub();
    QVERIFY(state);
    QSignalSpy weekStart(state.get(), &AppState::firstDayOfWeekChanged);
    QSignalSpy workday(state.get(), &AppState::workdayHoursChanged);

    // The setting is written through the repository and not through a setter of the hub, so the
    // signal shows that the hub follows changes made elsewhere.
    state->preferences()->set(QStringLiteral("ui/weekStartDay"), stored);
    QCOMPARE(state->firstDayOfWeek(), expected);
    QCOMPARE(weekStart.count(), 1);
    QCOMPARE(weekStart.at(0).at(0).value<Qt::DayOfWeek>(), expected);

    state->preferences()->setInt(QStringLiteral("ui/workdayEnd"), 20);
    // A write to an unrelated key must set off neither signal, which the counts below confirm.
    state->preferences()->setInt(QStringLiteral("ui/viewMode"), 3);
    QCOMPARE(workday.count(), 1);
    // The signal carries both ends of the workday: 20 was just stored, and 8 stands in for the
    // start, which this test does not set.
    QCOMPARE(workday.at(0), (QList<QVariant> { 8, 20 }));
    QCOMPARE(weekStart.count(), 1);
}

void TestAppState::syncBatches()
{
    // Not initialised on purpose: counting sync operations needs no database.
    AppState state;
    QSignalSpy busy(&state, &AppState::syncBusyChanged);
    QSignalSpy errored(&state, &AppState::lastSyncErroredChanged);

    state.syncOpEnded(true); // no matching start: ignored
    QCOMPARE(busy.count(), 0);

    // Two overlapping operations form one batch. Busy goes on with the first start and off with
    // the last end, two signals for four calls.
    state.syncOpBegan();
    state.syncOpBegan();
    state.recordSyncError(QStringLiteral("cal-1"), QStringLiteral("Server returned HTTP 500"));
    state.syncOpEnded(true);
    // One of the two has ended, so the batch is still open.
    QVERIFY(state.isSyncing());
    state.syncOpEnded(false);
    QCOMPARE(busy.count(), 2);
    QCOMPARE(busy.at(0).at(0).toBool(), true);
    QCOMPARE(busy.at(1).at(0).toBool(), false);
    QVERIFY(!state.isSyncing());
    // The operation that ended last had no error, yet the one before it did, and a single failure
    // marks the whole batch.
    QVERIFY(state.lastSyncErrored());
    QCOMPARE(errored.count(), 1);
    QCOMPARE(state.lastSyncErrorMessage(), QStringLiteral("Server returned HTTP 500"));
    QCOMPARE(state.lastSyncErrorCalendar(), QStringLiteral("cal-1"));

    // A batch without errors clears the flag, the message and the calendar, and brings the busy
    // signals to four.
    state.syncOpBegan();
    state.syncOpEnded(false);
    QCOMPARE(errored.count(), 2);
    QCOMPARE(errored.at(1).at(0).toBool(), false);
    QVERIFY(state.lastSyncErrorMessage().isEmpty());
    QVERIFY(state.lastSyncErrorCalendar().isEmpty());
    QCOMPARE(busy.count(), 4);
}

void TestAppState::syncableCalendars()
{
    DataFolder folder;
    QVERIFY(startHub());
    QVERIFY(sqliteExec(folder.database(),
        QStringLiteral(
            "INSERT INTO accounts (id, name, type, deleted_at) VALUES "
            "('dav', 'Dav', 'caldav', NULL), ('g', 'G', 'google', NULL), "
            "('feed', 'Feed', 'webcal', NULL), ('gone', 'Gone', 'icloud', '2024-05-01T00:00:00Z');"
            "INSERT INTO calendars (id, account_id, url, name, deleted_at) VALUES "
            "('c-dav', 'dav', 'u1', 'a', NULL), ('c-g', 'g', 'u2', 'b', NULL), "
            "('c-old', 'dav', 'u3', 'c', '2024-05-01T00:00:00Z'), "
            "('c-feed', 'feed', 'u4', 'd', NULL), ('c-gone', 'gone', 'u5', 'e', NULL);")));
    const auto state = startHub();
    QVERIFY(state);
    // "c-old" is deleted, "c-gone" belongs to a deleted account, "c-feed" is a webcal
    // subscription, and Personal sits in the local account; none of them may be listed.
    QCOMPARE(state->syncableCalendarIds(),
        (QSet<QString> { QStringLiteral("c-dav"), QStringLiteral("c-g") }));
    // Before initialize() the answer is an empty set and not a crash on a missing repository.
    QVERIFY(AppState().syncableCalendarIds().isEmpty());
}

void TestAppState::burstOfWritesAsksForOneSync_data()
{
    QTest::addColumn<QString>("syncStatus");
    // How many sync requests the whole burst of twenty writes may cause.
    QTest::addColumn<int>("requests");

    QTest::newRow("pending rows") << QStringLiteral("pending") << 1;
    QTest::newRow("nothing pending") << QStringLiteral("synced") << 0;
}

void TestAppState::burstOfWritesAsksForOneSync()
{
    QFETCH(QString, syncStatus);
    QFETCH(int, requests);

    DataFolder folder;
    const auto state = startHub();
    QVERIFY(state);
    QSignalSpy syncNow(state.get(), &AppState::syncNowRequested);

    QElapsedTimer sinceLast;
    for (int n = 0; n < 20; ++n) {
        Event event;
        event.id = QStringLiteral("burst-%1").arg(n);
        event.uid = event.id;
        event.calendar_id = kPersonal;
        event.title = QStringLiteral("Burst");
        event.start_time = kNow.addSecs(3600 * n);
        event.raw_icalendar = QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
        event.sync_status = syncStatus;
        QVERIFY(state->events()->insert(event));
        // Restarted at each insert, so after the loop it tells the time since the last write,
        // including the final 45 ms pause.
        sinceLast.start();
        QTest::qWait(45);
    }
    // Nothing before two seconds after the last write, then at most one.
    QTest::qWait(1900 - int(sinceLast.elapsed()));
    // The first write lies at least 2.7 s back by now (19 pauses of 45 ms plus 1.9 s). A
    // two-second delay counted from the first write would already have fired, so this shows that
    // later writes push it back.
    QCOMPARE(syncNow.count(), 0);
    if (requests > 0)
        QVERIFY(syncNow.wait(3000));
    else
        QTest::qWait(1500);
    // Leaves time for a second request to show up, which the exact count would then catch.
    QTest::qWait(1000);
    QCOMPARE(syncNow.count(), requests);
}

void TestAppState::signedInChainRunsOnce_data()
{
    QTest::addColumn<bool>("restored");

    QTest::newRow("sign-in restored at start") << true;
    QTest::newRow("signing in while running") << false;
}

void TestAppState::signedInChainRunsOnce()
{
    QFETCH(bool, restored);

    DataFolder folder;
    // Plays both the account service and the calendar API, so the test needs no network outside
    // the process.
    LocalHttpServer server;
    QVERIFY(server.listen());
    FakeAccountService service(server);
    LogCapture log;
    // The addresses have to be in the environment before the hub is initialised, which takes them
    // from there.
    qputenv("AUTH_API_URL", service.url().toString().toUtf8());
    qputenv("SYNC_API_URL", server.url(QStringLiteral("/calendar/v1")).toString().toUtf8());
    // A failed QVERIFY returns from the function early; the guard clears the variables on that
    // path too.
    const auto unsetUrls = qScopeGuard([] {
        qunsetenv("AUTH_API_URL");
        qunsetenv("SYNC_API_URL");
    });

    OrvoAccount::ClientConfig config;
    config.authServiceUrl = service.url().toString();
    config.realm = QStringLiteral("orvessa");
    // The token store is named as the hub names it, so that the hub finds the sign-in made by the
    // earlier client.
    config.tokenStoreAppId = Platform::tokenStoreAppId();
    if (restored) {
        // Lives for this block alone. Its tokens outlast it in the secret store, which is how the
        // hub below comes up already signed in.
        OrvoAccount::Client earlier(config);
        earlier.initialize();
        QVERIFY(AccountFixture::signIn(earlier, service.username, service.password));
    }

    AppState state;
    // Attached before initialize(), since a restored sign-in may ask for a sync during the start
    // itself.
    QSignalSpy syncNow(&state, &AppState::syncNowRequested);
    QVERIFY(state.initialize());
    QCOMPARE(state.orvoAccount()->api()->baseUrl(), server.url(QStringLiteral("/calendar/v1")));
    QCOMPARE(state.orvoAccount()->isAuthenticated(), restored);
    // Signed in, the Personal calendar waits for the cloud calendar list.
    QCOMPARE(state.calendars()->getById(kPersonal).has_value(), !restored);
    if (!restored)
        QVERIFY(AccountFixture::signIn(*state.orvoAccount(), service.username, service.password));

    QVERIFY(syncNow.wait(5000));
    // One request has arrived; the pause gives a second run of the chain time to show up in the
    // counts.
    QTest::qWait(300);
    QCOMPARE(syncNow.count(), 1);
    // The request count alone could hide a doubled chain, so the log lines of the sign-in handler
    // and of the configuration sync are counted as well.
    QCOMPARE(countLines(log, QStringLiteral("[AppState] onAuthenticated firing")), 1);
    QCOMPARE(countLines(log, QStringLiteral("[ConfigSync] syncNow → running")), 1);
    // Whichever way the sign-in came, Personal has to exist once the chain has run.
    QVERIFY(state.calendars()->getById(kPersonal));
    QVERIFY(autoSyncTimer(state)->isActive());

    // Signing out stops the repeating timer at once, before the event loop runs again, and must
    // not ask for another sync.
    state.orvoAccount()->auth()->logout();
    QVERIFY(!autoSyncTimer(state)->isActive());
    QTest::qWait(100);
    QCOMPARE(syncNow.count(), 1);

    // The tokens live only in the secret store.
    QVERIFY(!service.issued.isEmpty());
    const QString dump = sqliteCli(folder.database(), QStringLiteral(".dump\n"));
    // An empty dump contains no token either, so it would pass the loop below without proving
    // anything.
    QVERIFY(!dump.isEmpty());
    for (const QString& token : std::as_const(service.issued)) {
        QVERIFY(!dump.contains(token));
        QVERIFY(!log.contains(token));
    }
    // The password was typed in through the sign-in, so the log is searched for it as well as for
    // the tokens.
    QVERIFY(!log.contains(service.password));
}

QTEST_MAIN(TestAppState)
#include "tst_appstate.moc"
