/*
 * Tests syncing through the main window against a real Radicale server on this machine.
 * initTestCase() starts the server, puts one event on it, and stores the matching account,
 * password and calendar locally; both tests share that state. The drag test waits for the first
 * pull, moves the event in a week view and follows it back to the server. A Python script acts as
 * a second client, so the result is read from the server and not from the program's own database.
 */
#include "app/Platform.h"
#include "app/SyncOrchestrator.h"
#include "model/Clock.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "support/MemorySecretStore.h"
#include "support/RadicaleServer.h"
#include "support/WidgetFixture.h"
#include "sync/caldav/CalDavSyncClient.h"
#include "ui/window/MainWindow.h"
#include "views/ViewFixture.h"
#include "views/WeekTimelineWidget.h"
#include "views/WeekView.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStatusBar>
#include <QTest>

namespace {

const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("wonder land");
const QDate kMonday(2024, 6, 3);

QByteArray device(const QStringList& arguments)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        QStringList { qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
            + QStringLiteral("/sync/caldav/caldav_device.py") }
            + arguments);
    // A failure only warns, and the output is returned all the same; callers then meet empty or
    // incomplete text.
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        qWarning().noquote() << "caldav_device.py failed:" << python.readAllStandardError();
    return python.readAllStandardOutput();
}

QString serverStart(const QString& url, const QString& uid)
{
    // The dump is an array of resources, each with a list of components that carry a uid and a
    // start. Output that isn't valid JSON gives an empty array and so an empty string, which fails
    // the caller's comparison.
    const QJsonArray dump
        = QJsonDocument::fromJson(device({ QStringLiteral("dump"), url, kUser, kPassword }))
              .array();
    for (const QJsonValue& resource : dump) {
        for (const QJsonValue& component :
            resource.toObject().value(QStringLiteral("components")).toArray()) {
            if (component.toObject().value(QStringLiteral("uid")).toString() == uid)
                return component.toObject().value(QStringLiteral("start")).toString();
        }
    }
    return {};
}

} // namespace

class TestMainWindowSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dragInTheWeekViewReachesTheServer();
    void forcedSyncAsksFirst();

private:
    MemorySecretStore m_secrets;
    WidgetFixture m_fixture;
    RadicaleServer m_radicale;
    QString m_calendarId;
    QString m_url;
};

void TestMainWindowSync::initTestCase()
{
    m_radicale.addUser(kUser, kPassword);
    QVERIFY2(m_radicale.start(), qPrintable(m_radicale.output()));
    QVERIFY(m_radicale.makeCalendar(kUser, kPassword, QStringLiteral("/alice/work/"),
        QStringLiteral("Work"), QString(), { QStringLiteral("VEVENT") }));
    m_url = m_radicale.url(QStringLiteral("/alice/work/")).toString();
    // The doubled backslashes hand the script a backslash and an "n" in place of real line breaks.
    // The event runs on 4 June 2024 from 07:00 to 07:30 UTC.
    device({ QStringLiteral("put"), m_url, kUser, kPassword, QStringLiteral("standup"),
        QStringLiteral("BEGIN:VCALENDAR\\nVERSION:2.0\\nPRODID:-//Other//EN\\nBEGIN:VEVENT\\n"
                       "UID:standup\\nDTSTAMP:20240501T000000Z\\nDTSTART:20240604T070000Z\\n"
                       "DTEND:20240604T073000Z\\nSUMMARY:Standup\\nEND:VEVENT\\nEND:VCALENDAR") });

    QVERIFY(m_fixture.start());
    AppState* state = m_fixture.state.get();
    Account account;
    account.id = QStringLiteral("radicale");
    account.name = QStringLiteral("Radicale");
    account.type = QStringLiteral("caldav");
    account.server_url = m_radicale.url().toString();
    account.username = kUser;
    account.created_at = account.updated_at = Clock::now();
    QVERIFY(state->accounts()->insert(account));
    // The key ends in the account's id, "radicale", and has to change along with it.
    m_secrets.entries[Platform::tokenStoreAppId()].insert(
        QStringLiteral("caldav-password-radicale"), kPassword);
    Calendar calendar;
    // Kept in a member because both tests look the calendar up by this id.
    calendar.id = m_calendarId = QStringLiteral("work");
    calendar.account_id = account.id;
    calendar.url = m_url;
    calendar.name = QStringLiteral("Work");
    calendar.created_at = calendar.updated_at = Clock::now();
    QVERIFY(state->calendars()->insert(calendar));
}

// The road of one drag: the week view stores the move, the window's queued
// run pushes it, and the server has the new time about a second later.
void TestMainWindowSync::dragInTheWeekViewReachesTheServer()
{
    AppState* state = m_fixture.state.get();
    MainWindow window(state);
    auto* status = window.statusBar();
    // The first pass, 3 s after the window, pulls the event.
    QTRY_VERIFY_WITH_TIMEOUT(state->events()->getByUidAndRecurrenceId(
                                 QStringLiteral("standup"), m_calendarId, QString()),
        20000);
    // The event may be stored before the pass is over, so its end is awaited before the etag is
    // read.
    QTRY_VERIFY_WITH_TIMEOUT(!state->isSyncing(), 20000);
    const QString id
        = state->events()
              ->getByUidAndRecurrenceId(QStringLiteral("standup"), m_calendarId, QString())
              ->id;
    // Kept to compare with the etag after the push, which must differ.
    const QString etag = state->events()->getById(id)->etag;
    QTest::qWait(2500); // the hub's own look for pending rows after the pull

    // A separate view on the same AppState: the view only stores the change, while the window
    // above does the syncing and so must stay alive.
    WeekView view(state, true);
    view.setAnchorDate(kMonday);
    view.resize(1200, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Renders the timeline at once, so that the blocks read below come from a finished paint.
    view.timeline()->grab();
    std::optional<TimelineWidget::Block> block;
    for (const TimelineWidget::Block& painted : view.timeline()->paintedBlocks()) {
        if (painted.id == id)
            block = painted;
    }
    QVERIFY(block);
    QElapsedTimer sinceDrop;
    // The pointer moves straight down, so the day stays the same. The 56 pixels stand for one hour
    // here: 07:00 UTC becomes the 08:00 expected from the server.
    drag(view.timeline(), block->rect.center(), block->rect.center() + QPoint(0, 56));
    sinceDrop.start();
    // Checked without waiting: the drop itself must store the change and mark it for the push.
    QCOMPARE(state->events()->getById(id)->sync_status, QStringLiteral("pending"));

    QTRY_VERIFY_WITH_TIMEOUT(
        state->events()->getById(id)->sync_status == QLatin1String("synced"), 10000);
    const qint64 pushedAfter = sinceDrop.elapsed();
    qInfo().noquote() << "the drag reached the server after" << pushedAfter << "ms";
    QVERIFY(state->events()->getById(id)->etag != etag);
    // Asks the server itself, since the local row says "synced" by the program's own account.
    QCOMPARE(serverStart(m_url, QStringLiteral("standup")), QStringLiteral("2024-06-04T08:00:00Z"));
    Q_UNUSED(status);
}

// "Force full sync?" answered Cancel changes nothing; Yes drops the cursors.
void TestMainWindowSync::forcedSyncAsksFirst()
{
    AppState* state = m_fixture.state.get();
    Calendar calendar = *state->calendars()->getById(m_calendarId);
    // A made-up marker that shows whether the stored cursor was touched.
    calendar.ctag = QStringLiteral("kept");
    QVERIFY(state->calendars()->update(calendar));
    MainWindow window(state);

    QString question;
    // The answer is arranged before the call, since the question is asked and answered inside
    // runForceFullSync().
    answerNextMessageBox(QMessageBox::Cancel, &question);
    window.runForceFullSync();
    QVERIFY(question.startsWith(QLatin1String("Re-fetch every event and task")));
    QCOMPARE(state->calendars()->getById(m_calendarId)->ctag, QStringLiteral("kept"));

    answerNextMessageBox(QMessageBox::Yes);
    window.runForceFullSync();
    // Read straight after the call, before the new sync has had time to store a fresh cursor.
    QVERIFY(state->calendars()->getById(m_calendarId)->ctag.isEmpty());
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Syncing 1 account(s)…"));
    // The sync then fetches a new cursor from the server, which shows that the run went through
    // and not just that it began.
    QTRY_VERIFY_WITH_TIMEOUT(!state->calendars()->getById(m_calendarId)->ctag.isEmpty(), 20000);
}

QTEST_MAIN(TestMainWindowSync)
#include "tst_mainwindowsync.moc"
