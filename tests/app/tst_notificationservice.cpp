/*
 * Drives the reminder service against an in-process clock and a mock notification daemon, then
 * checks what was shown and what was stored. For each test, init() starts the daemon, points the
 * data folder at a temporary directory and builds a fresh state and service. A test inserts events
 * or tasks, calls checkAt() to pin the time and run one poll, and reads the outcome back through
 * bodies(), acknowledged() and firedRecord(). The daemon's answer comes through the event loop, so
 * results of a poll are awaited with the QTRY macros, and the absence of a notification is checked
 * after a short fixed wait.
 */
#include "NotificationDaemonMock.h"
#include "app/AppState.h"
#include "app/NotificationService.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "model/Task.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/TaskRepository.h"
#include "support/MemorySecretStore.h"

#include <QApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kCalendar = QStringLiteral("orvessa-personal-default");

QDateTime local(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute), Qt::LocalTime);
}

// Gives the 12-hour form without a leading zero that the expected texts contain, such as "9:00
// AM".
QString clock(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("h:mm AP"));
}

// The id also serves as uid, as the end of the title and, behind "rem-", as the reminder's id, so
// "a" is looked up as "rem-a". A negative reminderMinutes puts the alarm after the start.
Event makeEvent(const QString& id, const QDateTime& start, int reminderMinutes)
{
    Event event;
    event.id = event.uid = id;
    event.calendar_id = kCalendar;
    event.title = QStringLiteral("Event ") + id;
    event.start_time = start;
    event.end_time = start.addSecs(1800);
    event.raw_icalendar = QStringLiteral("BEGIN:VEVENT\r\nEND:VEVENT\r\n");
    Reminder reminder;
    reminder.id = QStringLiteral("rem-") + id;
    reminder.minutes_before = reminderMinutes;
    event.reminders = { reminder };
    return event;
}

} // namespace

class TestNotificationService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void eventTexts_data();
    void eventTexts();
    void dueWindow();
    void recurringSeriesFiresPerOccurrence();
    void recurrenceDatesAloneMakeASeries();
    void alarmsAfterTheStart();
    void taskReminders();
    void serviceStartedOnDemand();
    void unshownReminderStaysDue();
    void trayWhenTheServiceFails();
    void alarmFloods_data();
    void alarmFloods();

private:
    // The bodies of the Notify calls so far, oldest first.
    QStringList bodies() const;
    void checkAt(const QDateTime& now);
    QString acknowledged(const QString& table, const QString& id);
    // The stored record of the series alarms that have fired.
    QString firedRecord();
    int count(const QString& sql);

    NotificationDaemonMock m_mock;
    // The members below are destroyed in reverse order, the same order cleanup() uses: the service
    // holds a raw pointer to the state, and the state's database lies in the folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<NotificationService> m_service;
};

void TestNotificationService::initTestCase()
{
    QVERIFY(m_mock.startBus());
}

// The data folder variable has to be set before the state is initialized, or the database would be
// opened elsewhere. The service gets no tray icon here, which leaves the daemon as the way to show
// a reminder.
void TestNotificationService::init()
{
    QVERIFY(m_mock.startDaemon());
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("CALENDAR_DATA_DIR", m_dir->path().toUtf8());
    m_secrets = std::make_unique<MemorySecretStore>();
    m_state = std::make_unique<AppState>();
    QVERIFY(m_state->initialize());
    m_service = std::make_unique<NotificationService>(m_state.get(), nullptr, nullptr);
}

// The service goes before the state it points to, and the folder goes last. Releasing the pinned
// clock keeps one test's time from leaking into the next.
void TestNotificationService::cleanup()
{
    m_service.reset();
    m_state.reset();
    m_secrets.reset();
    m_dir.reset();
    Clock::setFixedNow(std::nullopt);
}

// Arguments 3 and 4 of Notify are the summary and the body, joined here as "Event a: Starting now
// (9:50 AM)". value() yields an empty variant for a call that is too short, so a malformed call
// shows up as a failed comparison.
QStringList TestNotificationService::bodies() const
{
    QStringList result;
    for (const QVariantList& call : m_mock.calls(QStringLiteral("Notify")))
        result.append(call.value(3).toString() + QStringLiteral(": ") + call.value(4).toString());
    return result;
}

// Runs one poll directly, without waiting for a timer. The clock stays pinned until the next call,
// so anything handled later in the event loop sees the same time.
void TestNotificationService::checkAt(const QDateTime& now)
{
    Clock::setFixedNow(now.toUTC());
    m_service->check();
}

// A failed query or a missing row gives an empty string, which matches neither "0" nor "1". The
// table name is pasted in because SQL cannot bind identifiers; the id is bound.
QString TestNotificationService::acknowledged(const QString& table, const QString& id)
{
    QSqlQuery query(m_state->database()->db());
    query.prepare(QStringLiteral("SELECT acknowledged FROM %1 WHERE id = ?").arg(table));
    query.addBindValue(id);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

QString TestNotificationService::firedRecord()
{
    QSqlQuery query(m_state->database()->db());
    return query.exec("SELECT value FROM settings WHERE key = 'notifications/firedOccurrences'")
            && query.next()
        ? query.value(0).toString()
        : QString();
}

// Returns -1 when the query fails, so an error cannot pass for a count of zero.
int TestNotificationService::count(const QString& sql)
{
    QSqlQuery query(m_state->database()->db());
    return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
}

void TestNotificationService::eventTexts_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("phrase"); // %1: the start time
    QTest::newRow("at the start") << 0 << QString() << "Starting now (%1)";
    QTest::newRow("minutes") << 10 << QString() << "In 10 minutes (%1)";
    QTest::newRow("59 minutes") << 59 << QString() << "In 59 minutes (%1)";
    // The remainder is dropped: 90 minutes after 9:50 is 11:20, and the text reads "In 1h (11:20
    // AM)".
    QTest::newRow("hours") << 90 << QString() << "In 1h (%1)";
    QTest::newRow("a day") << 1440 << QString() << "Tomorrow at %1";
    QTest::newRow("with a location") << 10 << "Room 4"
                                     << "In 10 minutes (%1) · Room 4";
}

// Shown once, by the first poll at its trigger, then acknowledged.
void TestNotificationService::eventTexts()
{
    QFETCH(int, minutes);
    QFETCH(QString, location);
    QFETCH(QString, phrase);
    const QDateTime now = local(5, 14, 9, 50);
    // The start lies as many minutes ahead as the reminder asks for, so in each row the trigger
    // falls exactly on now.
    Event event = makeEvent(QStringLiteral("a"), now.addSecs(60 * minutes), minutes);
    event.location = location;
    QVERIFY(m_state->events()->insert(event));

    checkAt(now.addSecs(-1));
    checkAt(now);
    QTRY_COMPARE(bodies().size(), 1);
    QCOMPARE(bodies().first(), "Event a: " + phrase.arg(clock(event.start_time)));
    // Acknowledged once the service has taken it.
    QTRY_COMPARE(acknowledged("reminders", "rem-a"), QStringLiteral("1"));
    // A minute later the trigger is still recent, so the acknowledged flag has to keep the
    // reminder quiet.
    checkAt(now.addSecs(60));
    // There is no condition to wait for when nothing should happen; the pause gives a wrong second
    // call time to arrive.
    QTest::qWait(200);
    QCOMPARE(bodies().size(), 1);
}

void TestNotificationService::dueWindow()
{
    const QDateTime now = local(5, 14, 10, 0);
    // Started 20 minutes ago: still shown. 31 minutes ago (missed while not
    // running): acknowledged without being shown. Not yet due: left alone.
    QVERIFY(m_state->events()->insert(makeEvent("late", now.addSecs(-20 * 60), 10)));
    QVERIFY(m_state->events()->insert(makeEvent("missed", now.addSecs(-31 * 60), 10)));
    // Starts at 10:11, so its alarm is set for 10:01, one minute after the poll.
    QVERIFY(m_state->events()->insert(makeEvent("ahead", now.addSecs(11 * 60), 10)));
    checkAt(now);
    QTRY_COMPARE(bodies().size(), 1);
    QVERIFY(bodies().first().startsWith("Event late: "));
    QTRY_COMPARE(acknowledged("reminders", "rem-late"), QStringLiteral("1"));
    // A missed reminder does not go through the daemon, so there is no answer to wait for and a
    // plain comparison is enough.
    QCOMPARE(acknowledged("reminders", "rem-missed"), QStringLiteral("1"));
    QCOMPARE(acknowledged("reminders", "rem-ahead"), QStringLiteral("0"));
}

void TestNotificationService::recurringSeriesFiresPerOccurrence()
{
    // Daily at 09:00 from Monday, 13 May; Wednesday is an exception and
    // Thursday's occurrence is moved to 14:00.
    Event series = makeEvent("daily", local(5, 13, 9, 0), 10);
    series.recurrence_rule = QStringLiteral("FREQ=DAILY");
    // The exception names the date alone, and it removes the 09:00 occurrence of that day.
    series.exception_dates = QStringLiteral("[\"20240515\"]");
    QVERIFY(m_state->events()->insert(series));
    Event moved = makeEvent("daily-moved", local(5, 16, 14, 0), 0);
    // With no reminder of its own, the moved occurrence takes the series' 10 minutes, which is why
    // it fires at 13:50 for 14:00.
    moved.reminders.clear();
    moved.uid = series.uid;
    moved.master_event_uid = series.uid;
    // Names the slot being replaced by its original 09:00 start, in UTC. This ties the new time to
    // Thursday's occurrence and silences the poll at 08:50 that day.
    moved.recurrence_id
        = local(5, 16, 9, 0).toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    moved.title = QStringLiteral("Moved");
    QVERIFY(m_state->events()->insert(moved));

    checkAt(local(5, 14, 8, 50));
    QTRY_COMPARE(bodies(), QStringList({ "Event daily: In 10 minutes (9:00 AM)" }));
    QTRY_VERIFY(firedRecord().contains("daily|20240514T"));
    // The flag stays clear on a series, since setting it would cover the later occurrences too.
    // The record of fired occurrences does that work here.
    QCOMPARE(acknowledged("reminders", "rem-daily"), QStringLiteral("0"));
    checkAt(local(5, 14, 8, 55));
    // A restart remembers what has fired.
    m_service = std::make_unique<NotificationService>(m_state.get(), nullptr, nullptr);
    checkAt(local(5, 14, 8, 56));
    checkAt(local(5, 15, 8, 50)); // the exception
    checkAt(local(5, 16, 8, 50)); // moved away
    // One wait covers the four quiet polls above: two repeats for 14 May, the exception and the
    // moved slot.
    QTest::qWait(200);
    QCOMPARE(bodies().size(), 1);

    checkAt(local(5, 16, 13, 50));
    // Nine minutes are left at 08:51, yet the expected text says "In 10 minutes": the phrase
    // follows the reminder's setting and not the time remaining.
    checkAt(local(5, 17, 8, 51));
    QTRY_COMPARE(bodies().size(), 3);
    QCOMPARE(bodies().mid(1),
        QStringList({ "Moved: In 10 minutes (2:00 PM)", "Event daily: In 10 minutes (9:00 AM)" }));
    // Only recent occurrences are remembered.
    checkAt(local(5, 20, 8, 51));
    QTRY_COMPARE(bodies().size(), 4);
    QTRY_VERIFY(firedRecord().contains("daily|20240520T"));
    // Checked after the wait for the new entry, because an empty record would satisfy this line as
    // well.
    QVERIFY(!firedRecord().contains("daily|20240514T"));
}

// Dates added without a rule fire as occurrences of their own: the stored
// trigger names the first start only.
void TestNotificationService::recurrenceDatesAloneMakeASeries()
{
    Event series = makeEvent("dates", local(5, 13, 9, 0), 10);
    // The extra date is a JSON list of UTC stamps. With the start itself it makes two occurrences,
    // 13 May at 09:00 and 15 May at 11:00, each with its own alarm ten minutes earlier.
    series.recurrence_dates
        = QStringLiteral("[\"%1\"]")
              .arg(local(5, 15, 11, 0).toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
    QVERIFY(m_state->events()->insert(series));

    checkAt(local(5, 13, 8, 50));
    QTRY_COMPARE(bodies(), QStringList({ "Event dates: In 10 minutes (9:00 AM)" }));
    checkAt(local(5, 15, 10, 50));
    QTRY_COMPARE(bodies().size(), 2);
    QCOMPARE(bodies().last(), QStringLiteral("Event dates: In 10 minutes (11:00 AM)"));
}

// An alarm set after the start fires at its own time, however long ago the
// event started, and is missed only once the alarm itself is past the window.
void TestNotificationService::alarmsAfterTheStart()
{
    const QDateTime now = local(5, 14, 10, 0);
    // Single events: 45 minutes after a start 50 minutes back is due now.
    QVERIFY(m_state->events()->insert(makeEvent("after", now.addSecs(-50 * 60), -45)));
    // Started at 07:00 with its alarm at 08:00, two hours before the poll: acknowledged without
    // being shown.
    QVERIFY(m_state->events()->insert(makeEvent("long-past", now.addSecs(-3 * 3600), -60)));
    // A daily series at 08:30 reminding 90 minutes after each start.
    Event series = makeEvent("daily", local(5, 13, 8, 30), -90);
    // 08:30 plus 90 minutes puts the alarm at 10:00, so 14 May's is due at the poll while 13 May's
    // is already a day old.
    series.recurrence_rule = QStringLiteral("FREQ=DAILY");
    QVERIFY(m_state->events()->insert(series));

    checkAt(now);
    QTRY_COMPARE(bodies().size(), 2);
    // The comparison fixes the order too: the single event comes before the series.
    QCOMPARE(bodies(),
        QStringList({ "Event after: Started at " + clock(now.addSecs(-50 * 60)),
            "Event daily: Started at " + clock(local(5, 14, 8, 30)) }));
    QTRY_COMPARE(acknowledged("reminders", "rem-after"), QStringLiteral("1"));
    QCOMPARE(acknowledged("reminders", "rem-long-past"), QStringLiteral("1"));

    // A task reminder set after its due time.
    Task task;
    task.id = task.uid = QStringLiteral("late-task");
    task.calendar_id = kCalendar;
    task.title = QStringLiteral("Task late");
    // Due at 09:20 and reminding 30 minutes later, at 09:50, so the alarm is eleven minutes old at
    // the 10:01 poll.
    task.due_date = now.addSecs(-40 * 60);
    task.due_is_date_only = false;
    task.raw_icalendar = QStringLiteral("BEGIN:VTODO\r\nEND:VTODO\r\n");
    Reminder reminder;
    reminder.id = QStringLiteral("rem-late-task");
    reminder.minutes_before = -30;
    task.reminders = { reminder };
    QVERIFY(m_state->tasks()->insert(task));
    checkAt(now.addSecs(60));
    QTRY_COMPARE(bodies().size(), 3);
    QCOMPARE(bodies().last(), "Task late: Overdue (" + clock(now.addSecs(-40 * 60)) + ")");
}

// The poll is at 00:10. "today" has a date without a time, so its text names no hour; "soon" is
// due at 00:25 and reminds 15 minutes before. "missed" was due at 23:10 the evening before and is
// acknowledged unshown, while the completed task is neither shown nor acknowledged.
void TestNotificationService::taskReminders()
{
    const QDateTime now = local(5, 14, 0, 10);
    const auto addTask = [this](const QString& id, const QDateTime& due, bool dateOnly, int minutes,
                             const char* status) {
        Task task;
        task.id = task.uid = id;
        task.calendar_id = kCalendar;
        task.title = QStringLiteral("Task ") + id;
        task.due_date = due;
        task.due_is_date_only = dateOnly;
        task.status = QLatin1String(status);
        task.raw_icalendar = QStringLiteral("BEGIN:VTODO\r\nEND:VTODO\r\n");
        Reminder reminder;
        reminder.id = QStringLiteral("rem-") + id;
        reminder.minutes_before = minutes;
        task.reminders = { reminder };
        QVERIFY(m_state->tasks()->insert(task));
    };
    addTask("today", local(5, 14, 0, 0), true, 0, TaskStatus::NeedsAction);
    addTask("soon", now.addSecs(15 * 60), false, 15, TaskStatus::NeedsAction);
    addTask("done", now, false, 0, TaskStatus::Completed);
    addTask("missed", now.addSecs(-3600), false, 0, TaskStatus::NeedsAction);
    checkAt(now);
    QTRY_COMPARE(bodies().size(), 2);
    QCOMPARE(bodies(),
        QStringList(
            { "Task today: Due today", "Task soon: Due soon (" + clock(now.addSecs(900)) + ")" }));
    QTRY_COMPARE(acknowledged("task_reminders", "rem-today"), QStringLiteral("1"));
    QCOMPARE(acknowledged("task_reminders", "rem-missed"), QStringLiteral("1"));
    QCOMPARE(acknowledged("task_reminders", "rem-done"), QStringLiteral("0"));
}

// The desktop starts its notification service for the first call: the
// service was not running before the reminder fell due.
void TestNotificationService::serviceStartedOnDemand()
{
    m_mock.stopDaemon();
    QTRY_VERIFY(!m_mock.isDaemonRunning());
    QVERIFY(m_mock.installActivatableDaemon());
    // Runs even when a check below returns early. Left in place, the entry would let the bus start
    // a daemon in the tests that need none.
    const auto cleanup = qScopeGuard([this] { m_mock.removeActivatableDaemon(); });
    m_service = std::make_unique<NotificationService>(m_state.get(), nullptr, nullptr);

    const QDateTime now = local(5, 14, 9, 50);
    QVERIFY(m_state->events()->insert(makeEvent("a", now.addSecs(600), 10)));
    checkAt(now);
    // The long limit leaves room for the bus to launch the daemon. The flag is set after the
    // daemon has answered, so the call is already recorded when the next line reads it.
    QTRY_COMPARE_WITH_TIMEOUT(acknowledged("reminders", "rem-a"), QStringLiteral("1"), 20000);
    QCOMPARE(bodies(), QStringList({ "Event a: In 10 minutes (" + clock(now.addSecs(600)) + ")" }));
}

// Neither a notification service nor a tray: a due reminder is not counted
// as shown, and a later poll shows it once a service is there.
void TestNotificationService::unshownReminderStaysDue()
{
    m_mock.stopDaemon();
    QTRY_VERIFY(!m_mock.isDaemonRunning());
    const QDateTime now = local(5, 14, 9, 50);
    QVERIFY(m_state->events()->insert(makeEvent("a", now.addSecs(600), 10)));
    checkAt(now);
    // The failed call needs time to come back, and a flag that stays "0" gives nothing to wait on.
    QTest::qWait(500);
    QCOMPARE(acknowledged("reminders", "rem-a"), QStringLiteral("0"));

    QVERIFY(m_mock.startDaemon());
    // Thirty seconds on, the event is still ahead and its reminder unacknowledged, so this poll
    // picks it up again.
    checkAt(now.addSecs(30));
    QTRY_COMPARE(acknowledged("reminders", "rem-a"), QStringLiteral("1"));
    QCOMPARE(bodies().size(), 1);
}

// The notification service refuses the call: the tray shows the reminder,
// which then counts as shown, and clicking the balloon opens the event.
void TestNotificationService::trayWhenTheServiceFails()
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        QSKIP("needs an X server with a system tray (the xvfb run)");
    m_mock.stopDaemon();
    QTRY_VERIFY(!m_mock.isDaemonRunning());
    QProcess trayer;
    trayer.start("trayer", { "--edge", "top", "--align", "right", "--height", "24" });
    QVERIFY(trayer.waitForStarted());
    // Declared after the process, so it runs before the destructor of QProcess and lets the tray
    // program end in an orderly way.
    const auto stop = qScopeGuard([&trayer] {
        trayer.terminate();
        trayer.waitForFinished(5000);
    });
    // The tray program needs a moment to claim the tray after it has started, and the icon can
    // only appear once it has.
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
    QSystemTrayIcon icon(QIcon(QStringLiteral(":/icons/app-icon.png")));
    icon.show();
    QTRY_VERIFY(icon.isVisible());
    // Replaces the service from init(), which was built without a tray icon.
    m_service = std::make_unique<NotificationService>(m_state.get(), &icon, nullptr);
    QSignalSpy clicked(m_service.get(), &NotificationService::reminderClicked);

    const QDateTime now = local(5, 14, 9, 50);
    QVERIFY(m_state->events()->insert(makeEvent("a", now.addSecs(600), 10)));
    checkAt(now);
    // The balloon's class is private to Qt, so it is found among the top-level widgets by its
    // class name.
    const auto balloon = [] {
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
            return window->isVisible() && window->inherits("QBalloonTip");
        });
    };
    QTRY_VERIFY(balloon());
    QTRY_COMPARE(acknowledged("reminders", "rem-a"), QStringLiteral("1"));
    // Stands in for a click on the balloon. The signal is delivered directly, so the spy can be
    // read on the next line.
    Q_EMIT icon.messageClicked();
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().at(0).toString(), QStringLiteral("a"));
    QCOMPARE(clicked.first().at(1).toDate(), QDate(2024, 5, 14));
}

void TestNotificationService::alarmFloods_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("alarms");
    QTest::addColumn<bool>("sameOffset");
    QTest::newRow("10,000 identical alarms on one event") << QString() << 10000 << true;
    QTest::newRow("2,000 alarms on a daily series") << "FREQ=DAILY" << 2000 << false;
    QTest::newRow("2,000 identical alarms on a daily series") << "FREQ=DAILY" << 2000 << true;
}

// However many alarms fall due, an occurrence gets one notification a poll,
// and the alarms that fell due with it are not shown again.
void TestNotificationService::alarmFloods()
{
    QFETCH(QString, rule);
    QFETCH(int, alarms);
    QFETCH(bool, sameOffset);
    const QDateTime start = local(5, 14, 9, 0);
    Event event = makeEvent("flood", start, 1);
    event.recurrence_rule = rule;
    event.reminders.clear();
    for (int n = 0; n < alarms; ++n) {
        Reminder reminder;
        reminder.id = QStringLiteral("rem-%1").arg(n);
        // Offsets run from 1 to 1440 and then start over, so n = 1440 gives 1 again. None exceeds
        // a day: the earliest alarm for 15 May falls at 09:00 on 14 May, just after the 08:59
        // poll, which therefore concerns one occurrence.
        reminder.minutes_before = sameOffset ? 1 : n % 1440 + 1; // all within a day
        event.reminders.append(reminder);
    }
    QVERIFY(m_state->events()->insert(event));

    // Every alarm of the day's occurrence is due by 08:59.
    checkAt(start.addSecs(-60));
    QTRY_COMPARE(bodies(), QStringList({ "Event flood: In 1 minutes (9:00 AM)" }));
    // A single event has all its alarms flagged in the table; a series is noted once for the
    // occurrence in the fired record.
    if (rule.isEmpty())
        QTRY_COMPARE(count("SELECT COUNT(*) FROM reminders WHERE acknowledged = 1"), alarms);
    else
        QTRY_VERIFY(firedRecord().contains("flood|20240514T"));
    checkAt(start.addSecs(-30));
    QTest::qWait(200);
    QCOMPARE(bodies().size(), 1);

    // The next day's occurrence once more, for a series.
    checkAt(start.addDays(1).addSecs(-60));
    // For the single event the expected count already holds, so without this pause the check would
    // pass before a wrong second call could arrive.
    QTest::qWait(200);
    QTRY_COMPARE(bodies().size(), rule.isEmpty() ? 1 : 2);
}

// The tray test uses widgets, so this program needs a full QApplication and not the main without a
// GUI.
QTEST_MAIN(TestNotificationService)
#include "tst_notificationservice.moc"
