#include "CalDavSyncTestSupport.h"
#include "FakeCalDavServer.h"
#include "model/SyncStatus.h"
#include "sync/caldav/CalDavSyncMemory.h"
#include "sync/common/SyncRunGuard.h"

namespace {

const QString kPending = QStringLiteral("pending");
const QString kSynced = QStringLiteral("synced");

// One calendar on the fake server, with its store.
struct Setup
{
    FakeCalDavServer server;
    SyncFixture store;

    bool open(const QString& components = QStringLiteral("[\"VEVENT\",\"VTODO\"]"))
    {
        return server.start() && store.open(server.url(), components);
    }

    SyncOutcome sync(bool retryRefused = true, int timeoutMs = 10000)
    {
        CalDavSyncClient client(store.hub.get());
        client.setRetryRefusedRows(retryRefused);
        client.setTimeout(timeoutMs);
        return runSync(client, store.storedCalendar(), QStringLiteral("alice"),
            QStringLiteral("secret"), QString(), timeoutMs * 4);
    }

    // Lunch pulled from the server at etag "lunch-1" with what else it holds,
    // then edited here; an empty event when the pull failed.
    Event editedLunch()
    {
        server.addEvent(QStringLiteral("lunch.ics"),
            FakeCalDavServer::event(QStringLiteral("lunch"), QStringLiteral("Lunch")),
            QStringLiteral("lunch-1"));
        if (!sync().completed)
            return {};
        return editSynced(QStringLiteral("lunch"), QStringLiteral("Lunch"));
    }

    // Pulls what the server holds, then marks `uid` edited here.
    Event editSynced(const QString& uid, const QString& title)
    {
        Event event = *store.row(uid);
        event.title = title;
        event.raw_icalendar.replace(
            QLatin1String("SUMMARY:"), QLatin1String("SUMMARY:") + title + QLatin1String(" was "));
        event.sync_status = kPending;
        store.hub->events()->update(event);
        return *store.hub->events()->getById(event.id);
    }
};

QList<LocalHttpServer::Request> putsTo(const FakeCalDavServer& server, const QString& path)
{
    QList<LocalHttpServer::Request> found;
    for (const LocalHttpServer::Request& request : server.requests("PUT")) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

} // namespace

class TestCalDavSyncFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneRefusedRowNeverStopsTheRun_data();
    void oneRefusedRowNeverStopsTheRun();
    void putAnswersThatStoreNothing_data();
    void putAnswersThatStoreNothing();
    void refusedRowsWaitForAUserOrPeriodicRun();
    void gonePendingRowGoesUpAgain();
    void deletionsNeedACompleteListing_data();
    void deletionsNeedACompleteListing();
    void emptiedListingRemovesNothingUntilForced();
    void forcedSyncOfAGoneCalendarKeepsEdits();
    void multigetFillsWhatTheQueryLeftOut();
    void unchangedChangeTagSkipsTheListing();
    void progressEveryTwentyFive();
    void hungServerFailsAndTheNextRunStarts();
    void taskRefusals_data();
    void taskRefusals();
    void taskConflictIsSentOnceMoreWithoutEtag();
    void taskListingRules();
};

// An update answered 404 goes up again as new; 412 and 403 leave the row
// pending with its content. Either way the other event, the task half and
// the one terminal report follow.
void TestCalDavSyncFaults::oneRefusedRowNeverStopsTheRun_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("puts");
    QTest::newRow("404 is created again") << QList<int> { 404 } << kSynced << QString() << 2;
    QTest::newRow("412 waits for a fresh pull")
        << QList<int> { 412 } << kPending
        << QStringLiteral("Server returned HTTP 412 pushing \"Lunch\"") << 1;
    QTest::newRow("403 keeps the change")
        << QList<int> { 403 } << kPending
        << QStringLiteral("Server returned HTTP 403 pushing \"Lunch\"") << 1;
    QTest::newRow("404 twice") << QList<int> { 404, 404 } << kPending
                               << QStringLiteral("Server returned HTTP 404 pushing \"Lunch\"") << 2;
}

void TestCalDavSyncFaults::oneRefusedRowNeverStopsTheRun()
{
    QFETCH(QList<int>, answers);
    QFETCH(QString, state);
    QFETCH(QString, reason);
    QFETCH(int, puts);
    Setup setup;
    QVERIFY(setup.open());
    const Event lunch = setup.editedLunch();
    QVERIFY(!lunch.id.isEmpty());
    Event blank = setup.store.addLocalEvent(QStringLiteral("blank"), QStringLiteral("Built here"),
        QDateTime(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC));
    blank.raw_icalendar = QStringLiteral(""); // an empty stored text is built from the record
    QVERIFY(setup.store.hub->events()->update(blank));
    const Task task = setup.store.addLocalTask(QStringLiteral("chore"), QStringLiteral("Chore"));
    setup.server.putAnswers.insert(QStringLiteral("/cal/lunch.ics"), answers);
    setup.server.http.clearRequests();

    const SyncOutcome outcome = setup.sync();
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.reason, reason);
    QCOMPARE(outcome.completed, reason.isEmpty());

    const QList<LocalHttpServer::Request> sent
        = putsTo(setup.server, QStringLiteral("/cal/lunch.ics"));
    QCOMPARE(sent.size(), puts);
    QCOMPARE(sent.first().header("if-match"), QByteArray("\"lunch-1\""));
    if (puts > 1)
        QVERIFY(sent.at(1).header("if-match").isEmpty());
    const std::optional<Event> stored = setup.store.hub->events()->getById(lunch.id);
    QCOMPARE(stored->sync_status, state);
    QVERIFY(stored->raw_icalendar.contains(QLatin1String("SUMMARY:Lunch was Lunch")));

    QCOMPARE(setup.store.hub->events()->getById(blank.id)->sync_status, kSynced);
    const QList<LocalHttpServer::Request> built
        = putsTo(setup.server, QStringLiteral("/cal/blank.ics"));
    QCOMPARE(built.size(), 1);
    QVERIFY(built.first().body.contains("SUMMARY:Built here"));
    QVERIFY(built.first().body.startsWith("BEGIN:VCALENDAR\r\n"));
    QCOMPARE(setup.store.hub->tasks()->getById(task.id)->sync_status, kSynced);
}

// A PUT counts as stored only with 200, 201 or 204, and only with an etag:
// one the answer names, or one read back from the server. Anything else ends
// the run with every row still pending.
void TestCalDavSyncFaults::putAnswersThatStoreNothing_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("withoutEtag");
    QTest::addColumn<QString>("reason");
    QTest::newRow("202 accepted") << QList<int> { 202 } << false
                                  << QStringLiteral("The server did not answer as a CalDAV server "
                                                    "(HTTP 202).");
    QTest::newRow("200 that stored nothing")
        << QList<int> { 200 } << false
        << QStringLiteral("The server did not confirm that it stored \"Lunch\".");
    QTest::newRow("stored without an ETag") << QList<int>() << true << QString();
}

void TestCalDavSyncFaults::putAnswersThatStoreNothing()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, withoutEtag);
    QFETCH(QString, reason);
    Setup setup;
    QVERIFY(setup.open());
    const Event lunch = setup.editedLunch();
    QVERIFY(!lunch.id.isEmpty());
    const Event made = setup.store.addLocalEvent(QStringLiteral("made"), QStringLiteral("Made"),
        QDateTime(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC));
    const Task task = setup.store.addLocalTask(QStringLiteral("chore"), QStringLiteral("Chore"));
    setup.server.putAnswers.insert(QStringLiteral("/cal/lunch.ics"), answers);
    setup.server.putWithoutEtag = withoutEtag;

    const SyncOutcome outcome = setup.sync();
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.reason, reason);
    EventRepository* events = setup.store.hub->events();
    if (!reason.isEmpty()) {
        QCOMPARE(events->getById(lunch.id)->sync_status, kPending);
        QCOMPARE(events->getById(lunch.id)->etag, QStringLiteral("lunch-1"));
        QCOMPARE(events->getById(made.id)->sync_status, kPending);
        QCOMPARE(setup.store.hub->tasks()->getById(task.id)->sync_status, kPending);
        return;
    }
    QVERIFY(outcome.completed);
    // The etags the server gave what it stored, read back.
    const auto etagOn
        = [&setup](const QString& path) { return setup.server.items.value(path).etag; };
    QCOMPARE(events->getById(lunch.id)->etag, etagOn(QStringLiteral("/cal/lunch.ics")));
    QCOMPARE(events->getById(made.id)->etag, etagOn(QStringLiteral("/cal/made.ics")));
    QCOMPARE(
        setup.store.hub->tasks()->getById(task.id)->etag, etagOn(QStringLiteral("/cal/chore.ics")));
    QVERIFY(!etagOn(QStringLiteral("/cal/made.ics")).isEmpty());
    QCOMPARE(events->getById(made.id)->sync_status, kSynced);
    QCOMPARE(setup.store.hub->tasks()->getById(task.id)->sync_status, kSynced);
}

// A refused row is sent again by a user-started or periodic run, not by the
// automatic ones, until it is edited.
void TestCalDavSyncFaults::refusedRowsWaitForAUserOrPeriodicRun()
{
    Setup setup;
    QVERIFY(setup.open());
    setup.server.addEvent(QStringLiteral("lunch.ics"),
        FakeCalDavServer::event(QStringLiteral("lunch"), QStringLiteral("Lunch")));
    QVERIFY(setup.sync().completed);
    const Event lunch = setup.editSynced(QStringLiteral("lunch"), QStringLiteral("Lunch"));
    setup.server.putAnswers.insert(QStringLiteral("/cal/lunch.ics"), { 403, 403 });

    QVERIFY(!setup.sync(false).completed);
    QCOMPARE(putsTo(setup.server, QStringLiteral("/cal/lunch.ics")).size(), 1);
    QVERIFY(setup.sync(false).completed); // nothing left to send
    QCOMPARE(putsTo(setup.server, QStringLiteral("/cal/lunch.ics")).size(), 1);
    QVERIFY(!setup.sync(true).completed);
    QCOMPARE(putsTo(setup.server, QStringLiteral("/cal/lunch.ics")).size(), 2);

    // An edit lifts the hold.
    setup.editSynced(QStringLiteral("lunch"), QStringLiteral("Late lunch"));
    QVERIFY(setup.sync(false).completed);
    QCOMPARE(putsTo(setup.server, QStringLiteral("/cal/lunch.ics")).size(), 3);
    QCOMPARE(setup.store.hub->events()->getById(lunch.id)->sync_status, kSynced);
}

// A pending row whose resource the server no longer lists goes up again
// without an etag to match, instead of failing on it run after run.
void TestCalDavSyncFaults::gonePendingRowGoesUpAgain()
{
    Setup setup;
    QVERIFY(setup.open());
    setup.server.addEvent(QStringLiteral("lunch.ics"),
        FakeCalDavServer::event(QStringLiteral("lunch"), QStringLiteral("Lunch")));
    setup.server.addEvent(QStringLiteral("gone.ics"),
        FakeCalDavServer::event(QStringLiteral("gone"), QStringLiteral("Gone")));
    QVERIFY(setup.sync().completed);
    const Event lunch = setup.editSynced(QStringLiteral("lunch"), QStringLiteral("Lunch"));
    Event gone = *setup.store.row(QStringLiteral("gone"));
    QVERIFY(setup.store.hub->events()->remove(gone.id));
    setup.server.items.clear();
    setup.server.ctag = QStringLiteral("ctag-2");

    QVERIFY(setup.sync().completed);
    const QList<LocalHttpServer::Request> sent
        = putsTo(setup.server, QStringLiteral("/cal/lunch.ics"));
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.first().header("if-match").isEmpty());
    QCOMPARE(setup.store.hub->events()->getById(lunch.id)->sync_status, kSynced);
    QVERIFY(setup.server.items.contains(QStringLiteral("/cal/lunch.ics")));
    // The deletion of what is gone anyway is done.
    QVERIFY(!setup.store.hub->events()->getById(gone.id));
}

// Server deletions take effect only on the strength of a whole listing; a
// resource whose body never came keeps its events.
void TestCalDavSyncFaults::deletionsNeedACompleteListing_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("bodiless");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("complete") << false << false << QStringList { QStringLiteral("a") };
    QTest::newRow("cut short") << true << false
                               << QStringList { QStringLiteral("a"), QStringLiteral("b"),
                                      QStringLiteral("c") };
    QTest::newRow("a body never came")
        << false << true << QStringList { QStringLiteral("a"), QStringLiteral("b") };
}

void TestCalDavSyncFaults::deletionsNeedACompleteListing()
{
    QFETCH(bool, cut);
    QFETCH(bool, bodiless);
    QFETCH(QStringList, kept);
    Setup setup;
    QVERIFY(setup.open());
    for (const QString& uid : { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") })
        setup.server.addEvent(uid + QStringLiteral(".ics"), FakeCalDavServer::event(uid, uid));
    QVERIFY(setup.sync().completed);
    QCOMPARE(setup.store.hub->events()->getByCalendar(setup.store.calendar.id).size(), 3);

    setup.server.items.remove(QStringLiteral("/cal/c.ics"));
    if (!bodiless)
        setup.server.items.remove(QStringLiteral("/cal/b.ics"));
    else
        setup.server.bodiless.insert(QStringLiteral("/cal/b.ics"));
    setup.server.cutListing = cut;
    setup.server.ctag = QStringLiteral("ctag-2");
    QVERIFY(setup.sync().completed);

    QStringList stored;
    for (const Event& event : setup.store.hub->events()->getByCalendar(setup.store.calendar.id))
        stored.append(event.uid);
    stored.sort();
    QCOMPARE(stored, kept);
}

// A whole listing that names none of the calendar's many synced rows removes
// none of them: a server that lost or hid the calendar answers so. A forced
// full sync, which the user confirmed, takes the server at its word.
void TestCalDavSyncFaults::emptiedListingRemovesNothingUntilForced()
{
    Setup setup;
    QVERIFY(setup.open());
    for (int n = 0; n < 12; ++n) {
        const QString uid = QStringLiteral("e%1").arg(n);
        setup.server.addEvent(uid + QStringLiteral(".ics"), FakeCalDavServer::event(uid, uid));
        setup.server.addTask(QStringLiteral("t%1.ics").arg(n),
            FakeCalDavServer::task(QStringLiteral("t%1").arg(n), QStringLiteral("Task %1").arg(n)));
    }
    QVERIFY(setup.sync().completed);
    const QString calendarId = setup.store.calendar.id;
    EventRepository* events = setup.store.hub->events();
    TaskRepository* tasks = setup.store.hub->tasks();
    QCOMPARE(events->getByCalendar(calendarId).size(), 12);
    QCOMPARE(tasks->getByCalendar(calendarId).size(), 12);

    setup.server.items.removeIf([](const auto& item) { return item.value().isTask; });
    setup.server.ctag = QStringLiteral("ctag-2");
    QCOMPARE(setup.sync().reason,
        QStringLiteral("The server listed the calendar \"Work\" without tasks, so its 12 "
                       "task(s) stay on this computer. If they were removed on purpose, Force "
                       "Full Sync removes them here too."));
    QCOMPARE(tasks->getByCalendar(calendarId).size(), 12);

    const Event edited = setup.editSynced(QStringLiteral("e3"), QStringLiteral("e3"));
    const Event made = setup.store.addLocalEvent(QStringLiteral("made"), QStringLiteral("Made"),
        QDateTime(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC));
    setup.server.items.clear();
    setup.server.ctag = QStringLiteral("ctag-3");
    const int requests = int(setup.server.http.requests().size());
    for (int attempt = 0; attempt < 2; ++attempt) {
        QCOMPARE(setup.sync().reason,
            QStringLiteral("The server listed the calendar \"Work\" as empty, so its 11 event(s) "
                           "stay on this computer. If it was emptied on purpose, Force Full Sync "
                           "removes them here too."));
    }
    QCOMPARE(events->getByCalendar(calendarId).size(), 13);
    QCOMPARE(events->getById(edited.id)->sync_status, kPending);
    QVERIFY(setup.server.requests("PUT").isEmpty()); // nothing goes to such a server
    QCOMPARE(setup.server.http.requests().size(), requests + 4); // listed again each time

    CalDavSyncMemory::of(setup.store.hub.get())->requestServerCopy(calendarId);
    QVERIFY(setup.sync().completed);
    const QList<Event> left = events->getByCalendar(calendarId);
    QCOMPARE(left.size(), 1); // what never reached the server went up
    QCOMPARE(left.first().id, made.id);
    QCOMPARE(left.first().sync_status, kSynced);
    QVERIFY(tasks->getByCalendar(calendarId).isEmpty());
}

// A forced full sync of a calendar deleted on the server drops no edit: the
// server has no copy to prefer.
void TestCalDavSyncFaults::forcedSyncOfAGoneCalendarKeepsEdits()
{
    Setup setup;
    QVERIFY(setup.open());
    setup.server.addTask(QStringLiteral("chore.ics"),
        FakeCalDavServer::task(QStringLiteral("chore"), QStringLiteral("Chore")));
    const Event lunch = setup.editedLunch();
    QVERIFY(!lunch.id.isEmpty());
    Task chore = *setup.store.hub->tasks()->getByUid(QStringLiteral("chore"), lunch.calendar_id);
    chore.title = QStringLiteral("Chore done here");
    chore.sync_status = kPending;
    QVERIFY(setup.store.hub->tasks()->update(chore));
    CalDavSyncMemory* memory = CalDavSyncMemory::of(setup.store.hub.get());
    memory->requestServerCopy(lunch.calendar_id);
    setup.server.gone = true;

    QCOMPARE(setup.sync().reason,
        QStringLiteral("The calendar \"Work\" is gone from the server. Its events and tasks stay "
                       "on this computer."));
    const Event kept = *setup.store.hub->events()->getById(lunch.id);
    QCOMPARE(kept.sync_status, kPending);
    QVERIFY(kept.raw_icalendar.contains(QLatin1String("SUMMARY:Lunch was Lunch")));
    QCOMPARE(setup.store.hub->tasks()->getById(chore.id)->sync_status, kPending);
    QVERIFY(!memory->takeServerCopyRequest(lunch.calendar_id)); // that run took it
}

void TestCalDavSyncFaults::multigetFillsWhatTheQueryLeftOut()
{
    Setup setup;
    QVERIFY(setup.open());
    setup.server.addEvent(
        QStringLiteral("a.ics"), FakeCalDavServer::event(QStringLiteral("a"), QStringLiteral("A")));
    setup.server.addEvent(
        QStringLiteral("b.ics"), FakeCalDavServer::event(QStringLiteral("b"), QStringLiteral("B")));
    setup.server.withoutData = { QStringLiteral("/cal/a.ics"), QStringLiteral("/cal/b.ics") };
    const SyncOutcome filled = setup.sync();
    QVERIFY(filled.completed);
    QCOMPARE(filled.count, 2);
    QCOMPARE(setup.store.row(QStringLiteral("b"))->title, QStringLiteral("B"));
    const QList<LocalHttpServer::Request> reports = setup.server.requests("REPORT");
    QVERIFY(reports.at(1).body.contains("calendar-multiget"));
    QVERIFY(reports.at(1).body.contains("/cal/a.ics"));

    // A failed multiget applies what came and fails nothing.
    setup.server.addEvent(
        QStringLiteral("c.ics"), FakeCalDavServer::event(QStringLiteral("c"), QStringLiteral("C")));
    setup.server.multigetStatus = 500;
    setup.server.ctag = QStringLiteral("ctag-2");
    QVERIFY(setup.sync().completed);
    QCOMPARE(setup.store.row(QStringLiteral("c"))->title, QStringLiteral("C"));
    QVERIFY(setup.store.row(QStringLiteral("a")));
}

// A server still at the change tag a run last applied entirely is not
// listed again, in this process or a new one; a changed tag is.
void TestCalDavSyncFaults::unchangedChangeTagSkipsTheListing()
{
    Setup setup;
    QVERIFY(setup.open());
    setup.server.addEvent(
        QStringLiteral("a.ics"), FakeCalDavServer::event(QStringLiteral("a"), QStringLiteral("A")));

    QVERIFY(setup.sync().completed);
    QVERIFY(setup.store.row(QStringLiteral("a")));
    QCOMPARE(setup.server.requests("REPORT").size(), 1); // events and tasks together
    QCOMPARE(setup.store.storedCalendar().ctag, setup.server.ctag);
    QVERIFY(setup.sync().completed);
    QCOMPARE(setup.server.requests("REPORT").size(), 1);
    delete CalDavSyncMemory::of(setup.store.hub.get());
    QVERIFY(setup.sync().completed);
    QCOMPARE(setup.server.requests("REPORT").size(), 1);

    setup.server.ctag = QStringLiteral("ctag-2");
    QVERIFY(setup.sync().completed);
    QCOMPARE(setup.server.requests("REPORT").size(), 2);
    QCOMPARE(setup.store.storedCalendar().ctag, QStringLiteral("ctag-2"));
}

void TestCalDavSyncFaults::progressEveryTwentyFive()
{
    Setup setup;
    QVERIFY(setup.open());
    for (int n = 0; n < 60; ++n) {
        const QString uid = QStringLiteral("e%1").arg(n, 2, 10, QLatin1Char('0'));
        setup.server.addEvent(uid + QStringLiteral(".ics"), FakeCalDavServer::event(uid, uid));
    }
    const SyncOutcome outcome = setup.sync();
    QVERIFY(outcome.completed);
    QCOMPARE(outcome.count, 60);
    QCOMPARE(outcome.progress, QList<int>({ 25, 50 }));
}

// A silent server fails the run after the timeout; a run of the same
// calendar asked for meanwhile waits for it and then starts.
void TestCalDavSyncFaults::hungServerFailsAndTheNextRunStarts()
{
    Setup setup;
    QVERIFY(setup.open());
    setup.server.silent = true;
    CalDavSyncClient first(setup.store.hub.get());
    CalDavSyncClient second(setup.store.hub.get());
    first.setTimeout(1000);
    second.setTimeout(1000);
    QSignalSpy firstFailed(&first, &CalDavSyncClient::calendarSyncFailed);
    QSignalSpy secondStarted(&second, &CalDavSyncClient::calendarSyncStarted);
    QSignalSpy secondCompleted(&second, &CalDavSyncClient::calendarSyncCompleted);
    const Calendar calendar = setup.store.storedCalendar();
    first.syncCalendar(calendar, calendar.url, QString(), QString(), QString());
    second.syncCalendar(calendar, calendar.url, QString(), QString(), QString());
    QCOMPARE(secondStarted.size(), 1);
    QVERIFY(QTest::qWaitFor([&] { return setup.server.http.requests().size() == 1; }, 5000));
    QTest::qWait(200);
    QCOMPARE(setup.server.http.requests().size(), 1); // the second waits its turn
    QCOMPARE(SyncRunGuard::of(setup.store.hub.get())->waiting(calendar.id), 1);
    setup.server.silent = false; // the first request stays unanswered

    QVERIFY(QTest::qWaitFor([&] { return !firstFailed.isEmpty(); }, 10000));
    QCOMPARE(firstFailed.first().at(1).toString(),
        QStringLiteral("Network error: No answer from the server within 1 second(s)."));
    QVERIFY(QTest::qWaitFor([&] { return !secondCompleted.isEmpty(); }, 10000));
    QVERIFY(!SyncRunGuard::of(setup.store.hub.get())->isRunning(calendar.id));
}

// A task the server refuses where the user forced task support on turns the
// override off and moves to a local task list when there is one; with the
// override off it is an ordinary refusal. The other tasks go up either way.
void TestCalDavSyncFaults::taskRefusals_data()
{
    QTest::addColumn<bool>("forcedOn");
    QTest::addColumn<bool>("localList");
    QTest::addColumn<QString>("reason");
    QTest::newRow("moved") << true << true
                           << QStringLiteral("\"Plant tree\" was moved to your local task list: "
                                             "this calendar does not accept tasks. Task support "
                                             "has been turned off for it.");
    QTest::newRow("rejected") << true << false
                              << QStringLiteral("\"Plant tree\" was rejected: this calendar does "
                                                "not accept tasks. Task support has been turned "
                                                "off for it.");
    QTest::newRow("override off") << false << true
                                  << QStringLiteral(
                                         "Server returned HTTP 403 pushing task \"Plant tree\"");
}

void TestCalDavSyncFaults::taskRefusals()
{
    QFETCH(bool, forcedOn);
    QFETCH(bool, localList);
    QFETCH(QString, reason);
    Setup setup;
    QVERIFY(setup.open(QStringLiteral("[\"VEVENT\"]")));
    Calendar calendar = setup.store.storedCalendar();
    calendar.allow_tasks_override = forcedOn;
    QVERIFY(setup.store.hub->calendars()->update(calendar));
    Calendar local;
    if (localList) {
        Account device;
        device.id = QStringLiteral("device");
        device.name = QStringLiteral("On this computer");
        device.type = QString::fromLatin1(AccountType::Orvessa);
        device.created_at = device.updated_at = Clock::now();
        QVERIFY(setup.store.hub->accounts()->insert(device));
        local.id = QStringLiteral("local-tasks");
        local.account_id = device.id;
        local.url = QStringLiteral("local://tasks");
        local.name = QStringLiteral("Tasks");
        local.supported_components = QStringLiteral("[\"VEVENT\",\"VTODO\"]");
        local.created_at = local.updated_at = Clock::now();
        QVERIFY(setup.store.hub->calendars()->insert(local));
    }
    const Task refused
        = setup.store.addLocalTask(QStringLiteral("tree"), QStringLiteral("Plant tree"));
    const Task other
        = setup.store.addLocalTask(QStringLiteral("seed"), QStringLiteral("Sow seeds"));
    setup.server.putAnswers.insert(QStringLiteral("/cal/tree.ics"), { 403 });

    const SyncOutcome outcome = setup.sync();
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.reason, reason);
    QCOMPARE(setup.store.hub->tasks()->getById(other.id)->sync_status, kSynced);
    QVERIFY(!setup.store.storedCalendar().allow_tasks_override);
    const Task after = *setup.store.hub->tasks()->getById(refused.id);
    if (!forcedOn) {
        QCOMPARE(after.sync_status, kPending);
        QCOMPARE(after.calendar_id, setup.store.calendar.id);
    } else if (localList) {
        QCOMPARE(after.calendar_id, local.id);
        QCOMPARE(after.sync_status, kSynced);
        QVERIFY(after.href.isEmpty() && after.etag.isEmpty());
    } else {
        QCOMPARE(after.calendar_id, setup.store.calendar.id);
        QCOMPARE(after.sync_status, kSynced);
        QVERIFY(after.href.isEmpty());
    }
}

void TestCalDavSyncFaults::taskConflictIsSentOnceMoreWithoutEtag()
{
    Setup setup;
    QVERIFY(setup.open());
    setup.server.addTask(QStringLiteral("chore.ics"),
        FakeCalDavServer::task(QStringLiteral("chore"), QStringLiteral("Chore")));
    QVERIFY(setup.sync().completed);
    Task chore
        = *setup.store.hub->tasks()->getByUid(QStringLiteral("chore"), setup.store.calendar.id);
    chore.title = QStringLiteral("Chore, done here");
    chore.sync_status = kPending;
    QVERIFY(setup.store.hub->tasks()->update(chore));
    setup.server.putAnswers.insert(QStringLiteral("/cal/chore.ics"), { 412 });

    QVERIFY(setup.sync().completed);
    const QList<LocalHttpServer::Request> sent
        = putsTo(setup.server, QStringLiteral("/cal/chore.ics"));
    QCOMPARE(sent.size(), 2);
    QVERIFY(!sent.first().header("if-match").isEmpty());
    QVERIFY(sent.at(1).header("if-match").isEmpty());
    QVERIFY(sent.at(1).body.contains("SUMMARY:Chore\\, done here"));
    QCOMPARE(setup.store.hub->tasks()->getById(chore.id)->sync_status, kSynced);

    // A second 412 is a refusal.
    chore = *setup.store.hub->tasks()->getById(chore.id);
    chore.sync_status = kPending;
    QVERIFY(setup.store.hub->tasks()->update(chore));
    setup.server.putAnswers.insert(QStringLiteral("/cal/chore.ics"), { 412, 412 });
    QCOMPARE(setup.sync().reason,
        QStringLiteral("Server returned HTTP 412 pushing task \"Chore, done here\""));
}

// Tasks come with the events' listing and, when it leaves their text out,
// by its multiget: one gone from the server is removed here, but a changed
// one whose text never came blocks every removal; an emptied listing removes
// the synced tasks.
void TestCalDavSyncFaults::taskListingRules()
{
    Setup setup;
    QVERIFY(setup.open());
    setup.server.addTask(QStringLiteral("t1.ics"),
        FakeCalDavServer::task(QStringLiteral("t1"), QStringLiteral("T1")));
    setup.server.addTask(QStringLiteral("t2.ics"),
        FakeCalDavServer::task(QStringLiteral("t2"), QStringLiteral("T2")));
    setup.server.addTask(QStringLiteral("t3.ics"),
        FakeCalDavServer::task(QStringLiteral("t3"), QStringLiteral("T3")));
    setup.server.withoutData.insert(QStringLiteral("/cal/t3.ics"));
    QCOMPARE(setup.sync().count, 3);
    TaskRepository* tasks = setup.store.hub->tasks();
    const QString calendarId = setup.store.calendar.id;
    QCOMPARE(tasks->getByUid(QStringLiteral("t3"), calendarId)->title, QStringLiteral("T3"));

    FakeCalDavServer::Item& changed = setup.server.items[QStringLiteral("/cal/t1.ics")];
    changed.etag = QStringLiteral("t1-2");
    changed.data = FakeCalDavServer::task(QStringLiteral("t1"), QStringLiteral("T1 changed"));
    setup.server.bodiless.insert(QStringLiteral("/cal/t1.ics"));
    setup.server.items.remove(QStringLiteral("/cal/t2.ics"));
    setup.server.ctag = QStringLiteral("ctag-2");
    QVERIFY(setup.sync().completed);
    QCOMPARE(tasks->getByCalendar(calendarId).size(), 3);
    QVERIFY(setup.store.storedCalendar().ctag.isEmpty());

    setup.server.bodiless.clear();
    QVERIFY(setup.sync().completed);
    QCOMPARE(tasks->getByCalendar(calendarId).size(), 2);
    QVERIFY(!tasks->getByUid(QStringLiteral("t2"), calendarId));
    QCOMPARE(
        tasks->getByUid(QStringLiteral("t1"), calendarId)->title, QStringLiteral("T1 changed"));
    QCOMPARE(setup.store.storedCalendar().ctag, QStringLiteral("ctag-2"));

    setup.server.items.clear();
    setup.server.ctag = QStringLiteral("ctag-3");
    QVERIFY(setup.sync().completed);
    QCOMPARE(tasks->getByCalendar(calendarId).size(), 0);
}

QTEST_GUILESS_MAIN(TestCalDavSyncFaults)
#include "tst_caldavsyncfaults.moc"
