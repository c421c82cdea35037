/*
 * Runs SyncClient against a fake cloud and checks both sides after each run: the local rows and
 * the requests and items on the server. A run registers the calendar, pulls changes since the
 * stored change sequence, then pushes pending rows; a failed step keeps the later ones from
 * running. What a row's push becomes depends on sync_status, href and deletion mark, so many tests
 * prepare or inspect exactly these. Separate tests cover the pull of the calendar list and the
 * sending of calendar deletions. Tests replace a server route or add a fault when they need a
 * special answer.
 */
#include "CloudTestSupport.h"
#include "model/CalendarKey.h"
#include "model/LocalDefaults.h"
#include "storage/Database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

using Orvessa::SyncClient;

namespace {

const QString kWork = QStringLiteral("work");
const QString kWorkUrl = QStringLiteral("orvessa://work");

QString pending()
{
    return QStringLiteral("pending");
}

// The fake's item of an event, live or deleted.
const FakeCloud::Item* item(
    const FakeCloud& cloud, const QString& uid, const QString& recurrenceId = QString())
{
    // Looks through the events of all calendars and users, so a uid must be unique within a test.
    // The pointer leads into the fake's own list and should be used before that list changes.
    // Callers that follow it at once rely on the event being there.
    for (const FakeCloud::Item& known : cloud.events) {
        if (known.uid == uid && known.recurrenceId == recurrenceId)
            return &known;
    }
    return nullptr;
}

} // namespace

class TestCloudSyncClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void runRegistersPullsAndPushes();
    void rowsTheServerHoldsGoOutWithPut();
    void editDuringThePushStaysPending();
    void undoDuringTheDeleteGoesUpAgain();
    void pullReadsElements_data();
    void pullReadsElements();
    void unchangedPullWritesNothing();
    void pullKeepsWhatTheTextDoesNotCarry();
    void serverDeletionKeepsAnUnpushedEdit();
    void conflictIsHeldUntilTheUserDecides_data();
    void conflictIsHeldUntilTheUserDecides();
    void pushAnswers_data();
    void pushAnswers();
    void pullFaultsChangeNothing_data();
    void pullFaultsChangeNothing();
    void failedWriteKeepsTheChangeSequence();
    void textWithoutEventGoesOutFromTheRecord();
    void unusableCalendarIdIsRefused();
    void sharedCalendarIsNeverRegistered();
    void listPull();
    void listPullThatCannotBeReadDropsNothing_data();
    void listPullThatCannotBeReadDropsNothing();
    void calendarDeletions();

private:
    // The calendar "work" here and on the server, last pulled at `token`.
    bool syncedBefore(const QString& token)
    {
        Calendar calendar = f->addCalendar(kWork, kWorkUrl);
        // With a token the next pull asks only for later changes. The value need not come from the
        // server: the tests pass a made-up one and check whether the run replaced it or left it
        // alone.
        calendar.delta_sync_token = token;
        f->cloud.addCalendar(CloudFixture::kAda, kWork, QStringLiteral("Work"));
        return f->hub->calendars()->update(calendar);
    }

    std::unique_ptr<CloudFixture> f;
};

void TestCloudSyncClient::init()
{
    // A new server, store and set of repositories for each data row; a change sequence or an added
    // fault from the row before would change the requests that are counted.
    f = std::make_unique<CloudFixture>();
    QVERIFY(f->open());
}

void TestCloudSyncClient::cleanup()
{
    f.reset();
}

// A new calendar is registered under its id and takes its cloud address;
// the pull stores the server's event, the push sends the one made here, its
// UID written into the path as one segment.
void TestCloudSyncClient::runRegistersPullsAndPushes()
{
    f->addCalendar(kWork, QStringLiteral("local://calendar/work"));
    f->addPending(kWork, QStringLiteral("a@b/c"), QStringLiteral("Made here"));
    // The server has the calendar already, as the event stored next needs it. The run registers it
    // all the same, so registering twice must do no harm.
    f->cloud.addCalendar(CloudFixture::kAda, kWork, QStringLiteral("Work"));
    f->serverEvent(kWork, QStringLiteral("there"), QStringLiteral("Made there"));

    const RunOutcome first = f->sync(kWork);
    QVERIFY(first.finished && first.completed);
    // Only rows taken in by the pull count; the event that was pushed does not.
    QCOMPARE(first.count, 1);
    // The pull comes before the push, so that a change made elsewhere is noticed before a local
    // row is sent over it. With no stored change sequence the GET has no "since".
    QCOMPARE(f->requests(),
        QStringList(
            { QStringLiteral("POST /calendars"), QStringLiteral("GET /calendars/work/events"),
                QStringLiteral("POST /calendars/work/events") }));
    const Calendar calendar = f->calendar(kWork);
    QCOMPARE(calendar.url, kWorkUrl);
    QCOMPARE(calendar.canonical_key,
        Orvessa::CalendarKey::compute(QStringLiteral("orvessa"), kWorkUrl).value());
    // The sequence is taken from the pull, and the push after it moved the server on by one. With
    // the server at n + 1 the token is n, so nothing that happened after the pull is skipped next
    // time.
    QCOMPARE(calendar.delta_sync_token, QString::number(f->cloud.sequence - 1));

    const Event mine = *f->row(kWork, QStringLiteral("a@b/c"));
    QCOMPARE(mine.sync_status, QStringLiteral("synced"));
    QCOMPARE(mine.etag, item(f->cloud, QStringLiteral("a@b/c"))->etag);
    // The href marks the row as known to the server: with it an edit goes out as PUT, without it
    // as POST.
    QVERIFY(!mine.href.isEmpty());
    const Event theirs = *f->row(kWork, QStringLiteral("there"));
    QCOMPARE(theirs.title, QStringLiteral("Made there"));
    QCOMPARE(theirs.sync_status, QStringLiteral("synced"));

    // The next run asks from the change sequence; the edit goes up with PUT.
    Event edited = mine;
    edited.title = QStringLiteral("Edited here");
    edited.sync_status = pending();
    QVERIFY(f->hub->events()->update(edited));
    const qsizetype before = f->logged();
    const RunOutcome second = f->sync(kWork);
    QVERIFY(second.completed);
    // In the path "@" becomes %40 and "/" becomes %2F, so "a@b/c" stays one segment. A bare slash
    // would split it in two and name something else.
    QCOMPARE(f->requests(before),
        QStringList({ QStringLiteral("POST /calendars"),
            QStringLiteral("GET /calendars/work/events?since=%1").arg(calendar.delta_sync_token),
            QStringLiteral("PUT /calendars/work/events/a%40b%2Fc") }));
    QCOMPARE(item(f->cloud, QStringLiteral("a@b/c"))->body.value("title").toString(),
        QStringLiteral("Edited here"));

    // A deletion: DELETE of the same path, and the row is gone.
    QVERIFY(f->hub->events()->remove(mine.id));
    const qsizetype beforeDelete = f->logged();
    QVERIFY(f->sync(kWork).completed);
    QCOMPARE(f->requests(beforeDelete).last(),
        QStringLiteral("DELETE /calendars/work/events/a%40b%2Fc"));
    // The local row stays, marked as deleted, until the server has confirmed the DELETE; only then
    // is it removed for good.
    QVERIFY(!f->hub->events()->getById(mine.id));
    // The server keeps its item with a deletion time, which is how other devices learn of the
    // deletion. That is why the lookup here is item(), which finds deleted ones too.
    QVERIFY(item(f->cloud, QStringLiteral("a@b/c"))->deletedAt);
}

// A row that came from the server is known there: its first edit goes out as
// a PUT with its etag, never as a new event.
void TestCloudSyncClient::rowsTheServerHoldsGoOutWithPut()
{
    f->addCalendar(kWork, kWorkUrl);
    const QString etag = f->serverEvent(kWork, QStringLiteral("pulled"), QStringLiteral("Pulled"));
    QVERIFY(f->sync(kWork).completed);
    Event row = *f->row(kWork, QStringLiteral("pulled"));
    // The pull must store the etag, since the later PUT has no other place to get it from.
    QCOMPARE(row.etag, etag);
    row.title = QStringLiteral("Changed");
    row.sync_status = pending();
    QVERIFY(f->hub->events()->update(row));

    const qsizetype before = f->logged();
    QVERIFY(f->sync(kWork).completed);
    const QList<FakeCloud::Logged> sent = f->cloud.apiRequests().mid(before);
    QCOMPARE(sent.last().method, QByteArray("PUT"));
    // The etag sent is the one of the version that was edited, so the server can tell whether the
    // event has changed since.
    QCOMPARE(sent.last().body.value("etag").toString(), etag);
    QCOMPARE(f->row(kWork, QStringLiteral("pulled"))->sync_status, QStringLiteral("synced"));
}

// The user edits a row while its push is on its way: the answer stores the
// server's etag but leaves the row pending, so the edit goes up next time.
void TestCloudSyncClient::editDuringThePushStaysPending()
{
    f->addCalendar(kWork, kWorkUrl);
    const Event row = f->addPending(kWork, QStringLiteral("busy"), QStringLiteral("First"));
    EventRepository* events = f->hub->events();
    FakeCloud& cloud = f->cloud;
    // The route replaces the fake's own handler and runs while the client waits for its answer,
    // which puts the edit exactly between sending and answer.
    f->cloud.route("POST", QStringLiteral("/calendars/{}/events"),
        [events, &cloud, id = row.id](const FakeCloud::Call& call) {
            Event edited = *events->getById(id);
            edited.title = QStringLiteral("Edited meanwhile");
            edited.sync_status = QStringLiteral("pending");
            events->update(edited);
            // Stores the body as it was sent, with the title "First", so the etag in the answer
            // belongs to a version older than the local row.
            const QString etag = cloud.storeEvent(call.user, call.segments[0], call.request.json());
            return LocalHttpServer::Response::json(200, { { QStringLiteral("etag"), etag } });
        });
    // A row that changed on the way is no failure: the run completes. Marking it synced would lose
    // the second edit, as nothing would send it again.
    QVERIFY(f->sync(kWork).completed);
    const Event after = *events->getById(row.id);
    QCOMPARE(after.sync_status, pending());
    QCOMPARE(after.title, QStringLiteral("Edited meanwhile"));
    // Etag and href are stored although the row stays pending; without them the next push would
    // create the event a second time instead of updating it.
    QCOMPARE(after.etag, f->cloud.event(CloudFixture::kAda, kWork, QStringLiteral("busy"))->etag);
    QVERIFY(!after.href.isEmpty());
}

// The deletion is undone while its DELETE is out: the row stays, pending,
// and the next run creates it on the server again.
void TestCloudSyncClient::undoDuringTheDeleteGoesUpAgain()
{
    f->addCalendar(kWork, kWorkUrl);
    f->serverEvent(kWork, QStringLiteral("doomed"), QStringLiteral("Doomed"));
    QVERIFY(f->sync(kWork).completed);
    EventRepository* events = f->hub->events();
    const QString id = f->row(kWork, QStringLiteral("doomed"))->id;
    // Leaves the row in place with a deletion mark, which the push turns into a DELETE. The
    // handler below can therefore still read it by its id.
    QVERIFY(events->remove(id));
    FakeCloud& cloud = f->cloud;
    f->cloud.route("DELETE", QStringLiteral("/calendars/{}/events/{}"),
        [events, &cloud, id](const FakeCloud::Call& call) {
            // The row is restored first and deleted on the server after that, so when the answer
            // arrives the local row is live again and must not be removed.
            events->restoreDeleted(*events->getById(id));
            cloud.deleteEvents(call.user, call.segments[0], call.segments[1], std::nullopt);
            return LocalHttpServer::Response::json(200, {});
        });
    QVERIFY(f->sync(kWork).finished);
    const std::optional<Event> kept = events->getById(id);
    QVERIFY(kept && !kept->deleted_at);
    QCOMPARE(kept->sync_status, pending());
    // The server no longer has the event, so the row must lose its href. With the old one the next
    // push would be a PUT to something deleted.
    QVERIFY(kept->href.isEmpty());

    // The deletion came after the stored change sequence, so this run's pull reports it. The
    // pending row has to outlive that report and is then created with POST.
    QVERIFY(f->sync(kWork).completed);
    QVERIFY(f->cloud.event(CloudFixture::kAda, kWork, QStringLiteral("doomed")));
    QCOMPARE(events->getById(id)->sync_status, QStringLiteral("synced"));
}

void TestCloudSyncClient::pullReadsElements_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("token"); // the stored change sequence after the run
    QTest::addColumn<QStringList>("rows"); // "uid@recurrence id: title"

    // A raw literal: the \r\n are JSON escapes that the reader turns into line breaks. The piece
    // is put into several elements below, where "x" gets the title "Server".
    const QByteArray text
        = R"("raw_icalendar":"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART:20240603T090000Z\r\nSUMMARY:Server\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")";
    const QStringList unchanged = { "s@: Kept", "s@20240610T090000Z: Local", "x@: Local" };
    const QStringList retitled = { "s@: Kept", "s@20240610T090000Z: Local", "x@: Server" };
    // 1717000000123.75 is cut to 1717000000123. Rounding would give ...124 and could step over a
    // change, and the digits must not turn into exponent form.
    QTest::newRow("fraction of a number dropped")
        << QByteArray(R"({"events":[{"uid":"x",)" + text + R"(}],"timestamp":1717000000123.75})")
        << "1717000000123" << retitled;
    QTest::newRow("text kept as it is")
        << QByteArray(R"({"events":[],"timestamp":"2024-06-01T10:00:00+02:00"})")
        << "2024-06-01T10:00:00+02:00" << unchanged;
    // The event is applied even so. The old token "7" stays, so the next pull asks for the same
    // span again, which costs a repeat but loses nothing.
    QTest::newRow("no timestamp: token unchanged")
        << QByteArray(R"({"events":[{"uid":"x",)" + text + R"(}]})") << "7" << retitled;
    QTest::newRow("deleted_at null is no deletion")
        << QByteArray(R"({"events":[{"uid":"x","deleted_at":null,)" + text + R"(}],"timestamp":8})")
        << "8" << retitled;
    // What counts is a value other than null, not its content: an empty text deletes "x", while
    // the null in the row above does not.
    QTest::newRow("empty deleted_at is one")
        << QByteArray(R"({"events":[{"uid":"x","deleted_at":""}],"timestamp":8})") << "8"
        << QStringList({ "s@: Kept", "s@20240610T090000Z: Local" });
    // The element itself names no recurrence id. The text says 09:00 in RECURRENCE-ID and 10:00 in
    // DTSTART, so the match must use the former; the series row "Kept" shares the uid and must
    // stay untouched.
    QTest::newRow("instance found by the RECURRENCE-ID of its text") << QByteArray(
        R"({"events":[{"uid":"s","raw_icalendar":"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:s\r\nRECURRENCE-ID:20240610T090000Z\r\nDTSTART:20240610T100000Z\r\nSUMMARY:Moved\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"}],"timestamp":9})")
                                                                     << "9"
                                                                     << QStringList({ "s@: Kept",
                                                                            "s@20240610T090000Z: "
                                                                            "Moved",
                                                                            "x@: Local" });
    // Neither the title nor the uid of the second event may show up: "y" is not stored as a row of
    // its own.
    QTest::newRow("two events in one text: the first") << QByteArray(
        R"({"events":[{"uid":"x","raw_icalendar":"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART:20240603T090000Z\r\nSUMMARY:First\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:y\r\nDTSTART:20240604T090000Z\r\nSUMMARY:Second\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"}],"timestamp":9})")
                                                       << "9"
                                                       << QStringList({ "s@: Kept",
                                                              "s@20240610T090000Z: Local",
                                                              "x@: First" });
}

// What the pull takes from the elements of a reply, given as written.
void TestCloudSyncClient::pullReadsElements()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, token);
    QFETCH(QStringList, rows);

    QVERIFY(syncedBefore(QStringLiteral("7")));
    // Synced rows: "x", and the series "s" whose 10 June occurrence moved.
    for (const auto& [uid, title, recurrenceId] :
        { std::tuple { QStringLiteral("x"), QStringLiteral("Local"), QString() },
            std::tuple { QStringLiteral("s"), QStringLiteral("Kept"), QString() },
            std::tuple { QStringLiteral("s"), QStringLiteral("Local"),
                QStringLiteral("20240610T090000Z") } }) {
        Event event;
        // Uid and recurrence id together, as both "s" rows share a uid: the ids are "x", "s" and
        // "s20240610T090000Z".
        event.id = uid + recurrenceId;
        event.calendar_id = kWork;
        event.uid = uid;
        event.recurrence_id = recurrenceId;
        event.master_event_uid = recurrenceId.isEmpty() ? QString() : uid;
        event.title = title;
        event.start_time = QDateTime(QDate(2024, 6, 3), QTime(9, 0), Qt::UTC);
        // Etag and href make these rows known to the server, and the synced mark below lets the
        // pull overwrite or delete them. Pending rows would be treated as unsent edits instead.
        event.etag = QStringLiteral("old");
        event.href = QStringLiteral("/calendars/work/events/") + uid;
        event.raw_icalendar
            = CloudFixture::vcalendar(uid, title, QStringLiteral("20240603T090000Z"));
        event.sync_status = QStringLiteral("synced");
        QVERIFY(f->hub->events()->insert(event));
    }
    // Sends the bytes as they stand. Building the reply from a JSON object could change the number
    // with the fraction, which is what one of the rows is about.
    f->cloud.route("GET", QStringLiteral("/calendars/{}/events"), [reply](const FakeCloud::Call&) {
        return LocalHttpServer::Response::text(200, reply, "application/json");
    });

    const RunOutcome outcome = f->sync(kWork);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QCOMPARE(f->calendar(kWork).delta_sync_token, token);
    QStringList stored;
    // Gives "s@20240610T090000Z: Moved" for an occurrence and "x@: Server" for a plain event. Both
    // lists are sorted, so the order of the store plays no part.
    for (const Event& event : f->hub->events()->getByCalendar(kWork))
        stored.append(event.uid + u'@' + event.recurrence_id + QStringLiteral(": ") + event.title);
    stored.sort();
    rows.sort();
    QCOMPARE(stored, rows);
}

// A re-pull of everything (the change sequence dropped) writes no row that
// is already as the server has it, and announces nothing.
void TestCloudSyncClient::unchangedPullWritesNothing()
{
    f->addCalendar(kWork, kWorkUrl);
    for (int n = 0; n < 3; ++n)
        f->serverEvent(kWork, QStringLiteral("u%1").arg(n), QStringLiteral("Event %1").arg(n));
    // A row made here is pushed in the first run and comes back in the full pull, so it must be
    // recognised as unchanged like the three from the server.
    f->addPending(kWork, QStringLiteral("mine"), QStringLiteral("Mine"));
    QVERIFY(f->sync(kWork).completed);
    // The change signal arrives with a delay. Without this wait the one from the first pull would
    // reach the spy set up below and be taken for a second.
    QTest::qWait(2 * 150); // the change notification of the first pull
    QMap<QString, qint64> counts;
    for (const Event& event : f->hub->events()->getByCalendar(kWork))
        counts.insert(event.id, event.change_count);
    QCOMPARE(counts.size(), 4);

    Calendar calendar = f->calendar(kWork);
    // An empty token makes the next pull ask for everything, so all four events come down again.
    calendar.delta_sync_token.clear();
    QVERIFY(f->hub->calendars()->update(calendar));
    QSignalSpy changed(f->hub->events(), &EventRepository::eventsChanged);
    const RunOutcome again = f->sync(kWork);
    QVERIFY(again.completed);
    QCOMPARE(again.count, 0);
    // The counter shows a write even when the new values equal the old ones, which a comparison of
    // the fields would miss.
    for (const Event& event : f->hub->events()->getByCalendar(kWork))
        QCOMPARE(event.change_count, counts.value(event.id));
    // Gives a delayed signal time to arrive; checking at once would pass even if one were on its
    // way.
    QTest::qWait(2 * 150);
    QCOMPARE(changed.size(), 0);
}

// A pull rewrites a row from the server's text and keeps what only this
// device holds of it; reminders and attendees come from the text.
void TestCloudSyncClient::pullKeepsWhatTheTextDoesNotCarry()
{
    f->addCalendar(kWork, kWorkUrl);
    f->serverEvent(kWork, QStringLiteral("meet"), QStringLiteral("Planning"));
    QVERIFY(f->sync(kWork).completed);
    const Event pulled = *f->row(kWork, QStringLiteral("meet"));
    // Written with SQL so that the row stays synced. As a pending row it would meet the server's
    // change below as a conflict, and the pull would not rewrite it.
    QVERIFY(
        f->store.exec(QStringLiteral("UPDATE events SET color = '#AA3355', geo_location = "
                                     "'52.5;13.4', conference_url = 'https://meet.example.org/x', "
                                     "related_to_uid = 'task-1' WHERE id = ?"),
            { pulled.id }));

    // The same uid again replaces the server's version. The new text brings an attendee and an
    // alarm but none of the four values set above.
    f->serverEvent(kWork, QStringLiteral("meet"), QStringLiteral("Planning, moved"),
        QStringLiteral("ATTENDEE;CN=Bob;PARTSTAT=ACCEPTED:mailto:bob@example.org\r\n"
                       "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-PT15M\r\n"
                       "END:VALARM\r\n"));
    const RunOutcome outcome = f->sync(kWork);
    QVERIFY(outcome.completed);
    QCOMPARE(outcome.count, 1);
    const Event row = *f->row(kWork, QStringLiteral("meet"));
    // The pull updates the row in place. A new id would break whatever refers to the event by it.
    QCOMPARE(row.id, pulled.id);
    QCOMPARE(row.title, QStringLiteral("Planning, moved"));
    QCOMPARE(row.color, QStringLiteral("#AA3355"));
    QCOMPARE(row.geo_location, QStringLiteral("52.5;13.4"));
    QCOMPARE(row.conference_url, QStringLiteral("https://meet.example.org/x"));
    QCOMPARE(row.related_to_uid, QStringLiteral("task-1"));
    QCOMPARE(row.reminders.size(), 1);
    // The alarm's TRIGGER:-PT15M, 15 minutes before the start, becomes minutes_before = 15.
    QCOMPARE(row.reminders.first().minutes_before, 15);
    QCOMPARE(row.attendees.size(), 1);
    QCOMPARE(row.attendees.first().email, QStringLiteral("bob@example.org"));
}

// Deleted on the server while edited here: the edit stays and goes up again
// as a new event; a synced row the server deleted goes.
void TestCloudSyncClient::serverDeletionKeepsAnUnpushedEdit()
{
    f->addCalendar(kWork, kWorkUrl);
    f->serverEvent(kWork, QStringLiteral("edited"), QStringLiteral("Before"));
    f->serverEvent(kWork, QStringLiteral("plain"), QStringLiteral("Plain"));
    QVERIFY(f->sync(kWork).completed);
    Event edited = *f->row(kWork, QStringLiteral("edited"));
    edited.title = QStringLiteral("Edited here");
    edited.sync_status = pending();
    QVERIFY(f->hub->events()->update(edited));
    // Both events are deleted on the server after the last pull, so the next one reports two
    // deletions; only the pending mark on "edited" sets the rows apart.
    QVERIFY(
        f->cloud.deleteEvents(CloudFixture::kAda, kWork, QStringLiteral("edited"), std::nullopt));
    QVERIFY(
        f->cloud.deleteEvents(CloudFixture::kAda, kWork, QStringLiteral("plain"), std::nullopt));

    const qsizetype before = f->logged();
    QVERIFY(f->sync(kWork).completed);
    QVERIFY(!f->row(kWork, QStringLiteral("plain")));
    const Event kept = *f->row(kWork, QStringLiteral("edited"));
    QCOMPARE(kept.title, QStringLiteral("Edited here"));
    QCOMPARE(kept.sync_status, QStringLiteral("synced"));
    // The pull drops the row's tie to the server before the push begins, so within the same run
    // the edit leaves as POST and not as a PUT to a deleted event.
    QCOMPARE(f->requests(before).last(), QStringLiteral("POST /calendars/work/events"));
    const FakeCloud::Item* again
        = f->cloud.event(CloudFixture::kAda, kWork, QStringLiteral("edited"));
    QVERIFY(again);
    QCOMPARE(again->body.value("title").toString(), QStringLiteral("Edited here"));
    QCOMPARE(kept.etag, again->etag);
}

void TestCloudSyncClient::conflictIsHeldUntilTheUserDecides_data()
{
    QTest::addColumn<Sync::ConflictResolution>("choice");
    QTest::addColumn<QString>("serverTitle"); // after the run that follows the choice
    QTest::addColumn<int>("conflicts"); // held after that run
    QTest::newRow("keep local") << Sync::ConflictResolution::KeepLocal << "Mine" << 0;
    QTest::newRow("use server version") << Sync::ConflictResolution::KeepServer << "Theirs" << 0;
    QTest::newRow("decide later") << Sync::ConflictResolution::Skip << "Theirs" << 1;
}

// An event edited here and on another device between two runs: the run
// holds both versions for the user and sends nothing of it, and keeps the
// change sequence, so that the next run (after a restart, when the store is
// empty) finds it again. The choice then decides what the server gets.
void TestCloudSyncClient::conflictIsHeldUntilTheUserDecides()
{
    QFETCH(Sync::ConflictResolution, choice);
    QFETCH(QString, serverTitle);
    QFETCH(int, conflicts);

    Sync::ConflictResolutionService* store = f->hub->conflicts();
    f->addCalendar(kWork, kWorkUrl);
    f->serverEvent(kWork, QStringLiteral("both"), QStringLiteral("Original"));
    QVERIFY(f->sync(kWork).completed);
    // The state before either side changed. As long as the conflict is open the calendar must stay
    // at this value, or the next pull would no longer report the server's version.
    const QString token = f->calendar(kWork).delta_sync_token;
    Event mine = *f->row(kWork, QStringLiteral("both"));
    mine.title = QStringLiteral("Mine");
    mine.sync_status = pending();
    QVERIFY(f->hub->events()->update(mine));
    f->serverEvent(kWork, QStringLiteral("both"), QStringLiteral("Theirs"));

    // The first run finds the conflict and the second finds it once more after the store was
    // emptied. That works only because the change sequence was not moved on.
    for (int run = 0; run < 2; ++run) {
        const qsizetype before = f->logged();
        QVERIFY(f->sync(kWork).completed);
        QCOMPARE(store->conflicts().size(), 1);
        QCOMPARE(f->calendar(kWork).delta_sync_token, token);
        // Reading and registering are allowed; a PUT would put "Mine" over the other device's
        // version before the user has chosen.
        for (const QString& request : f->requests(before))
            QVERIFY2(request.startsWith(QLatin1String("GET"))
                    || request == QLatin1String("POST /calendars"),
                qPrintable(request));
        // Only after the first run: the conflict found by the second is needed for the choice
        // below.
        if (run == 0)
            store->clearAll(); // as after a restart
    }
    const Sync::EventConflict held = store->conflicts().first();
    QCOMPARE(held.localEvent.title, QStringLiteral("Mine"));
    QCOMPARE(held.serverEvent.title, QStringLiteral("Theirs"));
    // The server's version carries the id of the local row, so choosing it can overwrite that row
    // instead of adding another.
    QCOMPARE(held.serverEvent.id, mine.id);

    // The choice takes effect with the next run. Keeping the local version sends "Mine" up,
    // keeping the server's puts "Theirs" into the row, and skipping leaves the conflict and the
    // pending row as they are.
    store->resolve(held.id, choice);
    const RunOutcome after = f->sync(kWork);
    QVERIFY2(after.completed, qPrintable(after.reason));
    QCOMPARE(store->conflicts().size(), conflicts);
    QCOMPARE(f->cloud.event(CloudFixture::kAda, kWork, QStringLiteral("both"))
                 ->body.value("title")
                 .toString(),
        serverTitle);
    const Event row = *f->row(kWork, QStringLiteral("both"));
    if (conflicts == 0) {
        QCOMPARE(row.title, serverTitle);
        QCOMPARE(row.sync_status, QStringLiteral("synced"));
        QCOMPARE(row.etag, f->cloud.event(CloudFixture::kAda, kWork, QStringLiteral("both"))->etag);
        // With no conflict left the sequence may move on again.
        QVERIFY(f->calendar(kWork).delta_sync_token != token);
    } else {
        QCOMPARE(row.title, QStringLiteral("Mine"));
        QCOMPARE(row.sync_status, pending());
    }
}

void TestCloudSyncClient::pushAnswers_data()
{
    QTest::addColumn<QByteArray>("method"); // of the push that gets the answer
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason"); // empty: the run completes
    QTest::addColumn<QString>("state"); // of the row after the run: "pending", "synced", "gone"
    QTest::addColumn<bool>("fullPullNext");

    // The reason counts only the rows that failed; those that were stored do not appear in it.
    QTest::newRow("one of three POSTs answered 500")
        << QByteArray("POST") << 500 << "Orvessa push: 1 event(s) failed"
        << "pending" << false;
    // Not a failure: the event is missing on the server, so the row only has to forget its href
    // and etag. The run completes and leaves it pending.
    QTest::newRow("PUT answered 404: created again next time") << QByteArray("PUT") << 404 << ""
                                                               << "pending" << false;
    // The server has another version than the one the etag names. Dropping the change sequence
    // makes the next pull fetch everything, which brings that version down to be compared with the
    // local edit.
    QTest::newRow("PUT answered 412")
        << QByteArray("PUT") << 412 << "Orvessa push: 1 event(s) failed"
        << "pending" << true;
    QTest::newRow("PUT answered 409")
        << QByteArray("PUT") << 409 << "Orvessa push: 1 event(s) failed"
        << "pending" << true;
    // The event is already missing, which is what the deletion wanted, so the row is removed as
    // after a success.
    QTest::newRow("DELETE answered 404: gone") << QByteArray("DELETE") << 404 << ""
                                               << "gone" << false;
    QTest::newRow("DELETE answered 403")
        << QByteArray("DELETE") << 403 << "Orvessa push: 1 event(s) failed"
        << "pending" << false;
}

// Three rows go up at once (a new one, an edit and a deletion, each with the
// method it needs); one answer goes wrong, the others are stored.
void TestCloudSyncClient::pushAnswers()
{
    QFETCH(QByteArray, method);
    QFETCH(int, status);
    QFETCH(QString, reason);
    QFETCH(QString, state);
    QFETCH(bool, fullPullNext);

    f->addCalendar(kWork, kWorkUrl);
    f->serverEvent(kWork, QStringLiteral("known"), QStringLiteral("Known"));
    f->serverEvent(kWork, QStringLiteral("doomed"), QStringLiteral("Doomed"));
    // This first run gives "known" and "doomed" their href; without it the edit and the deletion
    // below would not go out as PUT and DELETE.
    QVERIFY(f->sync(kWork).completed);
    QVERIFY(!f->calendar(kWork).delta_sync_token.isEmpty());
    Event known = *f->row(kWork, QStringLiteral("known"));
    known.title = QStringLiteral("Known, edited");
    known.sync_status = pending();
    QVERIFY(f->hub->events()->update(known));
    QVERIFY(f->hub->events()->remove(f->row(kWork, QStringLiteral("doomed"))->id));
    // Now "known" waits for a PUT, "doomed" for a DELETE, and the two new events for a POST each.
    f->addPending(kWork, QStringLiteral("new-1"), QStringLiteral("New one"));
    f->addPending(kWork, QStringLiteral("new-2"), QStringLiteral("New two"));

    const QString target = method == "POST" ? QStringLiteral("new-2")
        : method == "PUT"                   ? QStringLiteral("known")
                                            : QStringLiteral("doomed");
    FakeCloud::Fault fault;
    fault.method = method;
    fault.path = QRegularExpression(QStringLiteral("^/calendars/work/events"));
    fault.status = status;
    // PUT and DELETE occur once in the run, so the method is enough to find them. POST occurs
    // twice and needs the uid from the body. The path pattern is open at the end because PUT and
    // DELETE have the uid after "events".
    if (method == "POST")
        fault.bodyContains = "\"uid\":\"new-2\"";
    f->cloud.addFault(fault);

    const RunOutcome outcome = f->sync(kWork);
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.completed, reason.isEmpty());
    QCOMPARE(outcome.reason, reason);
    const std::optional<Event> row = f->row(kWork, target);
    // A deleted row whose DELETE was refused is still found here, as "pending"; "gone" means that
    // there is no row at all.
    QCOMPARE(row ? row->sync_status : QStringLiteral("gone"), state);
    // Both must be empty: the href would lead to another PUT, and the etag belongs to an event the
    // server does not have.
    if (method == "PUT" && status == 404)
        QVERIFY(row->href.isEmpty() && row->etag.isEmpty());
    QCOMPARE(f->calendar(kWork).delta_sync_token.isEmpty(), fullPullNext);
    // The others went up.
    for (const QString& uid :
        { QStringLiteral("known"), QStringLiteral("new-1"), QStringLiteral("new-2") }) {
        // One bad answer must not hold up or undo the others, so each row that did not get the
        // fault has to be synced.
        if (uid != target)
            QCOMPARE(f->row(kWork, uid)->sync_status, QStringLiteral("synced"));
    }
    if (target != QLatin1String("doomed"))
        QVERIFY(!f->row(kWork, QStringLiteral("doomed")));

    // The next run mends it: a PUT answered 404 goes up with POST.
    if (method == "PUT" && status == 404) {
        const qsizetype before = f->logged();
        QVERIFY(f->sync(kWork).completed);
        // The fault was used up by the first run, so the mended row reaches the server now.
        QCOMPARE(f->requests(before).last(), QStringLiteral("POST /calendars/work/events"));
        QCOMPARE(f->row(kWork, target)->sync_status, QStringLiteral("synced"));
    }
}

void TestCloudSyncClient::pullFaultsChangeNothing_data()
{
    QTest::addColumn<int>("status"); // -1: no answer; -2: the answer cut off
    QTest::addColumn<int>("retryAfter");
    QTest::addColumn<QString>("reason");
    QTest::newRow("401") << 401 << -1 << "Orvessa pull failed (HTTP 401)";
    QTest::newRow("403") << 403 << -1 << "Orvessa pull failed (HTTP 403)";
    QTest::newRow("404") << 404 << -1 << "Orvessa pull failed (HTTP 404)";
    QTest::newRow("429 with Retry-After") << 429 << 30 << "Orvessa pull failed (HTTP 429)";
    QTest::newRow("500") << 500 << -1 << "Orvessa pull failed (HTTP 500)";
    // Silence and a reply cut short give the same reason, although the latter begins like a good
    // one: half a reply counts as none.
    QTest::newRow("silence") << -1 << -1 << "Orvessa pull failed (no answer from the server)";
    QTest::newRow("cut reply") << -2 << -1 << "Orvessa pull failed (no answer from the server)";
}

// A pull that gets no usable answer writes nothing, keeps the change
// sequence and pushes nothing.
void TestCloudSyncClient::pullFaultsChangeNothing()
{
    QFETCH(int, status);
    QFETCH(int, retryAfter);
    QFETCH(QString, reason);

    QVERIFY(syncedBefore(QStringLiteral("0")));
    // Twenty events make the reply longer than the 400 after which the cut row breaks it off, so
    // that some of it has arrived when it ends.
    for (int n = 0; n < 20; ++n)
        f->serverEvent(kWork, QStringLiteral("u%1").arg(n), QStringLiteral("Event %1").arg(n));
    f->addPending(kWork, QStringLiteral("mine"), QStringLiteral("Mine"));

    FakeCloud::Fault fault;
    fault.method = "GET";
    fault.path = QRegularExpression(QStringLiteral("^/calendars/work/events$"));
    // The fault applies to every matching request, so a repeated pull could not succeed either.
    fault.times = -1;
    fault.status = status;
    fault.retryAfter = retryAfter;
    // The negative statuses are only markers of the data table: -1 turns into silence, and -2 into
    // a reply that ends early.
    fault.silent = status == -1;
    fault.cutAfter = status == -2 ? 400 : -1;
    f->cloud.addFault(fault);
    const qsizetype before = f->logged();
    const RunOutcome outcome = f->sync(kWork);
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.reason, reason);
    // The one row is the local "mine"; none of the twenty was stored, not even from the part that
    // arrived.
    QCOMPARE(f->hub->events()->getByCalendar(kWork).size(), 1);
    QCOMPARE(f->calendar(kWork).delta_sync_token, QStringLiteral("0"));
    // The registration is a POST to "/calendars" and is allowed; the longer prefix catches only
    // pushes of events.
    for (const QString& request : f->requests(before))
        QVERIFY2(!request.startsWith(QLatin1String("POST /calendars/work")), qPrintable(request));
    QCOMPARE(f->row(kWork, QStringLiteral("mine"))->sync_status, pending());
}

// A row that cannot be stored ends the run as failed; what its step wrote is
// undone and the change sequence stays, so the next pull brings it all again.
void TestCloudSyncClient::failedWriteKeepsTheChangeSequence()
{
    f->addCalendar(kWork, kWorkUrl);
    f->serverEvent(kWork, QStringLiteral("first"), QStringLiteral("First"));
    f->serverEvent(kWork, QStringLiteral("broken"), QStringLiteral("Broken"));
    f->serverEvent(kWork, QStringLiteral("third"), QStringLiteral("Third"));
    f->addPending(kWork, QStringLiteral("mine"), QStringLiteral("Mine"));
    // Makes the store itself refuse one of three rows. The ABORT fails that insert only, so
    // undoing the others is left to the client.
    QVERIFY(f->store.exec(QStringLiteral(
        "CREATE TRIGGER refuse_broken BEFORE INSERT ON events WHEN NEW.title = 'Broken' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END")));

    const qsizetype before = f->logged();
    const RunOutcome failed = f->sync(kWork);
    QCOMPARE(failed.reason,
        QStringLiteral("The events of \"work\" could not be stored on this computer."));
    QVERIFY(f->calendar(kWork).delta_sync_token.isEmpty());
    // "first" must be missing too: the rows of a step are stored together or not at all.
    QVERIFY(!f->row(kWork, QStringLiteral("first")));
    QCOMPARE(f->requests(before).size(), 2); // registration and pull: no push

    QVERIFY(f->store.exec(QStringLiteral("DROP TRIGGER refuse_broken")));
    const RunOutcome mended = f->sync(kWork);
    QVERIFY(mended.completed);
    // All three are counted, since the first run kept none of them and left the token empty, so
    // this pull asks for everything again.
    QCOMPARE(mended.count, 3);
    QVERIFY(!f->calendar(kWork).delta_sync_token.isEmpty());
}

// A stored text without a VEVENT would leave the other device nothing to
// read: the event goes out with the text of its record.
void TestCloudSyncClient::textWithoutEventGoesOutFromTheRecord()
{
    f->addCalendar(kWork, kWorkUrl);
    f->addPending(kWork, QStringLiteral("bare"), QStringLiteral("From the record"),
        QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n"));
    QVERIFY(f->sync(kWork).completed);
    const QString text = f->cloud.event(CloudFixture::kAda, kWork, QStringLiteral("bare"))
                             ->body.value("raw_icalendar")
                             .toString();
    // The stored text is not empty, so a check for empty text would not be enough. The title and
    // the uid must come from the fields of the row.
    QVERIFY2(text.contains(QLatin1String("BEGIN:VEVENT")), qPrintable(text));
    QVERIFY(text.contains(QLatin1String("SUMMARY:From the record")));
    QVERIFY(text.contains(QLatin1String("UID:bare")));
}

// Ids that would name another resource in a path are never sent.
void TestCloudSyncClient::unusableCalendarIdIsRefused()
{
    // Put into a path, this id would give "/calendars/../events", which resolves to a place
    // outside the calendar.
    f->addCalendar(QStringLiteral("dots"), QStringLiteral("orvessa://.."));
    f->addPending(QStringLiteral("dots"), QStringLiteral("x"), QStringLiteral("X"));
    const RunOutcome outcome = f->sync(QStringLiteral("dots"));
    QVERIFY(outcome.finished && !outcome.completed);
    QCOMPARE(outcome.reason, QStringLiteral("\"dots\" has no cloud address that can be used"));
    // The refusal comes before the registration, so not even that request goes out.
    QVERIFY(f->requests().isEmpty());

    f->cloud.route("GET", QStringLiteral("/calendars"), [](const FakeCloud::Call&) {
        return LocalHttpServer::Response::text(200,
            R"({"calendars":[{"id":""},{"id":"."},{"id":".."},{"id":"fine"}]})",
            "application/json");
    });
    // One answer with the number of calendars added. The empty id, "." and ".." are passed over
    // without spoiling the rest of the list, and only "fine" is new.
    QCOMPARE(f->pullList(), QList<int>({ 1 }));
    QStringList urls;
    for (const Calendar& calendar : f->hub->calendars()->getAll())
        urls.append(calendar.url);
    urls.sort();
    QCOMPARE(
        urls, QStringList({ QStringLiteral("orvessa://.."), QStringLiteral("orvessa://fine") }));
}

// A calendar another user shares with this one is marked so from the list,
// and its runs pull and push its events without ever registering it.
void TestCloudSyncClient::sharedCalendarIsNeverRegistered()
{
    // The calendar belongs to another user, and the one who syncs here is only a member. The list
    // must show it to both, but only the owner may register it.
    FakeCloud::Calendar& team
        = f->cloud.addCalendar(CloudFixture::kBob, QStringLiteral("team"), QStringLiteral("Team"));
    team.members = QStringList({ CloudFixture::kAda });
    f->cloud.storeEvent(CloudFixture::kBob, QStringLiteral("team"),
        { { "uid", "standup" },
            { "raw_icalendar",
                CloudFixture::vcalendar(QStringLiteral("standup"), QStringLiteral("Stand-up"),
                    QStringLiteral("20240603T090000Z")) } });

    QCOMPARE(f->pullList(), QList<int>({ 1 }));
    std::optional<Calendar> shared;
    // The list pull chooses the id of the new row, so the calendar has to be found by its address.
    for (const Calendar& calendar : f->hub->calendars()->getAll()) {
        if (calendar.url == QLatin1String("orvessa://team"))
            shared = calendar;
    }
    QVERIFY(shared);
    QVERIFY(shared->shared_with_me);
    QCOMPARE(shared->name, QStringLiteral("Team"));

    f->addPending(shared->id, QStringLiteral("retro"), QStringLiteral("Retro"));
    const qsizetype before = f->logged();
    QVERIFY(f->sync(shared->id).completed);
    // No "POST /calendars" in front, unlike the runs of the user's own calendars. Registering
    // would create a second "team" under this user, which the check below rules out.
    QCOMPARE(f->requests(before),
        QStringList({ QStringLiteral("GET /calendars/team/events"),
            QStringLiteral("POST /calendars/team/events") }));
    QVERIFY(f->row(shared->id, QStringLiteral("standup")));
    QVERIFY(!f->cloud.calendar(CloudFixture::kAda, QStringLiteral("team")));
    // The new event ends up in the owner's calendar, where the other members can see it.
    QVERIFY(f->cloud.event(CloudFixture::kBob, QStringLiteral("team"), QStringLiteral("retro")));
}

// The list pull's matches, inserts and drops.
void TestCloudSyncClient::listPull()
{
    // The sample data's account comes first in the store's order but is excluded.
    QVERIFY(f->addAccount(QString::fromLatin1(LocalDefaults::SampleAccountId), true));
    // Sorts the sample account to the front. Code that simply took the first account would put the
    // new calendar there, and the check of account_id at the end would fail.
    QVERIFY(f->store.exec(
        QStringLiteral("UPDATE accounts SET sort_order = CASE id WHEN ? THEN 0 ELSE 5 END"),
        { QString::fromLatin1(LocalDefaults::SampleAccountId) }));
    // The list's "personal" belongs to this row: it is neither added a second time nor given
    // another address.
    f->addCalendar(QString::fromLatin1(LocalDefaults::PersonalCalendarId),
        QString::fromLatin1(LocalDefaults::PersonalCalendarUrl));
    Calendar stub = f->addCalendar(QStringLiteral("stub"), QStringLiteral("orvessa://travel"));
    stub.is_read_only = true;
    stub.sync_enabled = false;
    // "stub" and "off" are both read-only with sync off, but only "stub" gets its canonical key
    // set here. After the pull sync is on for both, while only "stub" has become writable.
    stub.canonical_key = Orvessa::CalendarKey::compute(QStringLiteral("orvessa"), stub.url).value();
    QVERIFY(f->hub->calendars()->update(stub));
    Calendar off = f->addCalendar(QStringLiteral("off"), QStringLiteral("orvessa://archive"));
    off.is_read_only = true;
    off.sync_enabled = false;
    QVERIFY(f->hub->calendars()->update(off));
    // The list has "demo", yet the row is on the excluded account: its sync stays off, and no
    // second "demo" is added on the real one.
    Calendar sample = f->addCalendar(QStringLiteral("sample"), QStringLiteral("orvessa://demo"),
        QString::fromLatin1(LocalDefaults::SampleAccountId));
    sample.sync_enabled = false;
    QVERIFY(f->hub->calendars()->update(sample));
    f->addCalendar(QStringLiteral("deleted"), QStringLiteral("orvessa://old"));
    // The server still lists "old". A calendar deleted here must neither come back nor be added
    // anew, as its deletion may just not have been sent yet.
    QVERIFY(f->hub->calendars()->softDelete(QStringLiteral("deleted")));
    // Neither this calendar nor the next is in the list. This one is dropped; the next holds an
    // event that was never sent and stays, since dropping it would lose that event.
    f->addCalendar(QStringLiteral("gone"), QStringLiteral("orvessa://gone"));
    f->addCalendar(QStringLiteral("gone-pending"), QStringLiteral("orvessa://gone-too"));
    f->addPending(QStringLiteral("gone-pending"), QStringLiteral("p"), QStringLiteral("Pending"));
    // Not a cloud address, so its absence from the list says nothing about it.
    f->addCalendar(QStringLiteral("device"), QStringLiteral("local://calendar/device"));

    f->cloud.route("GET", QStringLiteral("/calendars"), [](const FakeCloud::Call&) {
        return LocalHttpServer::Response::text(200,
            R"({"calendars":[{"id":"personal"},{"id":"travel"},{"id":"archive"},{"id":"demo"},)"
            R"({"id":"old"},{"id":"new","name":"New one","color":"#112233"},{"id":"new"}]})",
            "application/json");
    });
    // Of the seven entries five meet a known row, and "new" stands there twice. The second entry,
    // without a name, must not add a copy or clear the name of the first.
    QCOMPARE(f->pullList(), QList<int>({ 1 })); // "new", once

    QCOMPARE(f->calendar(QString::fromLatin1(LocalDefaults::PersonalCalendarId)).url,
        QString::fromLatin1(LocalDefaults::PersonalCalendarUrl));
    QVERIFY(f->calendar(QStringLiteral("stub")).sync_enabled);
    QVERIFY(!f->calendar(QStringLiteral("stub")).is_read_only);
    QVERIFY(f->calendar(QStringLiteral("off")).sync_enabled);
    QVERIFY(f->calendar(QStringLiteral("off")).is_read_only);
    QVERIFY(!f->calendar(QStringLiteral("sample")).sync_enabled);
    QVERIFY(!f->hub->calendars()->getById(QStringLiteral("deleted")));
    QVERIFY(!f->hub->calendars()->getById(QStringLiteral("gone")));
    QVERIFY(f->hub->calendars()->getById(QStringLiteral("gone-pending")));
    QVERIFY(f->hub->calendars()->getById(QStringLiteral("device")));
    std::optional<Calendar> added;
    int copies = 0;
    for (const Calendar& calendar : f->hub->calendars()->getAll()) {
        if (calendar.url == QLatin1String("orvessa://new")) {
            added = calendar;
            ++copies;
        }
    }
    QCOMPARE(copies, 1);
    QCOMPARE(added->account_id, QString::fromLatin1(CloudFixture::kAccountId));
    QCOMPARE(added->name, QStringLiteral("New one"));
    QCOMPARE(added->color, QStringLiteral("#112233"));
    // The entry names no time zone, and UTC is filled in.
    QCOMPARE(added->timezone, QStringLiteral("UTC"));
    QVERIFY(added->sync_enabled && !added->shared_with_me);
}

void TestCloudSyncClient::listPullThatCannotBeReadDropsNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("failed") << 500 << QByteArray(R"({"calendars":[]})");
    QTest::newRow("no array") << 200 << QByteArray("{}");
    QTest::newRow("not an array") << 200 << QByteArray(R"({"calendars":"all"})");
    // This reply can be read, but an empty list would drop every cloud calendar at once, so it is
    // treated like a failed one.
    QTest::newRow("empty array") << 200 << QByteArray(R"({"calendars":[]})");
    // "other" is readable and "work" is not in the list, which would normally drop it. One bad
    // element makes the list incomplete, though, and an incomplete list proves no calendar gone.
    QTest::newRow("an unreadable element")
        << 200 << QByteArray(R"({"calendars":[{"id":"other"},5]})");
    QTest::newRow("an element without a text id")
        << 200 << QByteArray(R"({"calendars":[{"id":"other"},{"id":7}]})");
}

void TestCloudSyncClient::listPullThatCannotBeReadDropsNothing()
{
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    f->addCalendar(kWork, kWorkUrl);
    f->cloud.route("GET", QStringLiteral("/calendars"), [status, reply](const FakeCloud::Call&) {
        return LocalHttpServer::Response::text(status, reply, "application/json");
    });
    // The caller gets its one answer in the failed cases too and is not left waiting.
    QCOMPARE(f->pullList().size(), 1);
    QVERIFY(f->hub->calendars()->getById(kWork));
}

// Deletions of cloud calendars go to the server; the others, and those the
// server no longer has, are removed here; a refused one waits for the next pass.
void TestCloudSyncClient::calendarDeletions()
{
    SyncClient client(f->hub.get(), f->api(), nullptr);
    int calls = 0;
    client.pushCalendarDeletions([&calls] { ++calls; });
    // With no deletion waiting the callback runs inside the call, before the event loop turns.
    QCOMPARE(calls, 1); // nothing to send: at once
    QVERIFY(f->requests().isEmpty());

    Account caldav;
    caldav.id = QStringLiteral("dav");
    caldav.name = QStringLiteral("DAV");
    caldav.type = QStringLiteral("caldav");
    caldav.created_at = caldav.updated_at = Clock::now();
    QVERIFY(f->hub->accounts()->insert(caldav));
    f->cloud.addCalendar(CloudFixture::kAda, kWork, QStringLiteral("Work"));
    f->cloud.addCalendar(CloudFixture::kAda, QStringLiteral("kept"), QStringLiteral("Kept"));
    // Four deleted calendars: "work" is on the server, "never" was not, "kept" meets the fault,
    // and "dav-cal" is on another kind of account, so it is removed here without a request.
    for (const auto& [id, url, account] :
        { std::tuple { kWork, kWorkUrl, QString::fromLatin1(CloudFixture::kAccountId) },
            std::tuple { QStringLiteral("never"), QStringLiteral("orvessa://never"),
                QString::fromLatin1(CloudFixture::kAccountId) },
            std::tuple { QStringLiteral("kept"), QStringLiteral("orvessa://kept"),
                QString::fromLatin1(CloudFixture::kAccountId) },
            std::tuple { QStringLiteral("dav-cal"), QStringLiteral("https://dav.example.org/c/"),
                QStringLiteral("dav") } }) {
        f->addCalendar(id, url, account);
        f->addPending(id, id + QStringLiteral("-event"), QStringLiteral("Inside"));
        QVERIFY(f->hub->calendars()->softDelete(id));
    }
    FakeCloud::Fault refused;
    refused.method = "DELETE";
    refused.path = QRegularExpression(QStringLiteral("^/calendars/kept$"));
    refused.status = 503;
    f->cloud.addFault(refused);

    client.pushCalendarDeletions([&calls] { ++calls; });
    // Still 1, because requests are now open; the second callback may come only after the last of
    // them has its answer.
    QCOMPARE(calls, 1);
    QTRY_COMPARE(calls, 2);
    // Leaves time for a callback too many, such as one per request, to show up.
    QTest::qWait(20);
    QCOMPARE(calls, 2);
    QStringList sent = f->requests();
    sent.sort();
    QCOMPARE(sent,
        QStringList({ QStringLiteral("DELETE /calendars/kept"),
            QStringLiteral("DELETE /calendars/never"), QStringLiteral("DELETE /calendars/work") }));
    QStringList left;
    for (const Calendar& calendar : f->hub->calendars()->getDeleted())
        left.append(calendar.id);
    // "kept" was answered 503 and stays marked as deleted, so a later pass can send it again.
    // "never" is finished: a calendar the server does not have needs no further DELETE.
    QCOMPARE(left, QStringList({ QStringLiteral("kept") }));
    QVERIFY(!f->cloud.calendar(CloudFixture::kAda, kWork));
    // The events go with their calendar, the unsent one included; looking only at live events
    // could miss rows left behind with a deletion mark.
    QVERIFY(f->hub->events()->getByCalendarIncludingDeleted(QStringLiteral("dav-cal")).isEmpty());
}

// Starts a QCoreApplication without a window system, which is enough for the event loop that
// requests, timers and waits depend on.
QTEST_GUILESS_MAIN(TestCloudSyncClient)
#include "tst_cloudsyncclient.moc"
