/*
 * Runs the whole sync between stored rows and a fake Graph, then looks at both ends. init fixes
 * the clock and builds a MicrosoftFixture and a SyncClient on its hub; a test changes rows, the
 * fake or both, calls runMicrosoft and reads the outcome, the rows and the request log. Runs
 * inside one test build on each other, as each starts from the cursor the last one left in the
 * calendar's delta_sync_token. A run can finish without being completed, which is how a failure or
 * a row left behind is told.
 */
#include "MicrosoftSyncTestSupport.h"
#include "sync/common/SyncRefusals.h"
#include "sync/microsoft/DeltaCursor.h"
#include "sync/microsoft/EventMapper.h"

#include <QJsonDocument>

namespace {

// A Wednesday; the window of a first round runs from 2025-01-02 to 2027-07-02.
const QDateTime kNow(QDate(2025, 7, 2), QTime(8, 0), Qt::UTC);

// A weekly series without end. Its start date is taken in Berlin time, the zone these tests think
// in: 00:30 there in July is still the day before in UTC, and the range would begin a day early.
QJsonObject weekly(const QString& subject, const QDateTime& start, const QString& day)
{
    QJsonObject series = graphEvent(subject, start, 30);
    series.insert("recurrence",
        QJsonObject {
            { "pattern",
                QJsonObject { { "type", "weekly" }, { "interval", 1 },
                    { "daysOfWeek", QJsonArray { day } }, { "firstDayOfWeek", "sunday" } } },
            { "range",
                QJsonObject { { "type", "noEnd" },
                    { "startDate",
                        start.toTimeZone(QTimeZone("Europe/Berlin"))
                            .date()
                            .toString(Qt::ISODate) } } } });
    return series;
}

// Gives "title@month-day time" in Berlin time, sorted as text. Titles therefore decide the order
// before dates do: "Team sync, moved@..." comes before "Team sync@...", as a comma sorts before
// '@'. The year is left out, so the range asked for has to settle it.
QStringList titlesOf(const QList<Event>& events)
{
    QStringList titles;
    for (const Event& event : events)
        titles << event.title + u'@'
                + event.start_time.toTimeZone(QTimeZone("Europe/Berlin")).toString("MM-dd HH:mm");
    titles.sort();
    return titles;
}

} // namespace

// Microsoft 365 calendars synced both ways against a fake Graph that speaks
// v1.0 as its reference documents it.
class TestMicrosoftSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstRunAndDeltaRounds();
    void editsBothWays();
    void seriesFromElsewhereShowInTheWindow();
    void seriesMadeHere();
    void occurrencesChangedHere();
    void newWindowKeepsRowsOutside();
    void removedEventsKeepUnpushedEdits();
    void createWhoseAnswerWasLost();
    void rulesGraphCannotHoldStayHere();
    void conflictsAndLimits();
    void tokensAreRefreshedOncePerAccount();
    void expiredCursors();
    void answersReachTheOrganiser();

private:
    std::unique_ptr<MicrosoftFixture> m_fixture;
    // It works on the fixture's hub and must go before the fixture does. Being declared after it,
    // it is also destroyed first.
    std::unique_ptr<Microsoft::SyncClient> m_client;
};

// The clock is fixed before the fixture opens, so nothing the fixture does can see the real time.
void TestMicrosoftSync::init()
{
    Clock::setFixedNow(kNow);
    m_fixture = std::make_unique<MicrosoftFixture>();
    QVERIFY(m_fixture->open());
    m_client = std::make_unique<Microsoft::SyncClient>(m_fixture->hub.get());
}

// The client goes first because it was given a pointer into the fixture. The fixed time is global
// and would otherwise outlive the test.
void TestMicrosoftSync::cleanup()
{
    m_client.reset();
    m_fixture.reset();
    Clock::setFixedNow(std::nullopt);
}

// Four kinds of round in a row: a first one with a window, quiet ones that should write nothing,
// one a day later that renews the cursor, and one with changes from elsewhere.
void TestMicrosoftSync::firstRunAndDeltaRounds()
{
    MicrosoftFixture& f = *m_fixture;
    const QString inside
        = f.graph.createEvent(kGraphCalendar, graphEvent("Inside", berlin(2025, 7, 3, 10)))
              .value("id")
              .toString();
    f.graph.createEvent(kGraphCalendar, graphEvent("Long ago", berlin(2024, 6, 1, 10)));
    f.graph.createEvent(kGraphCalendar, graphEvent("Far ahead", berlin(2028, 1, 1, 10)));
    // Lasts from 08:00 to 12:00 in Berlin, which is 07:00 to 11:00 UTC. The window opens at 08:00
    // UTC, so the event starts before it and ends inside it, and has to be listed.
    const QString across = f.graph
                               .createEvent(kGraphCalendar,
                                   graphEvent("Across the start", berlin(2025, 1, 2, 8), 240))
                               .value("id")
                               .toString();

    // The cursor is bookkeeping: the calendar's own time stays.
    Calendar before = f.storedCalendar();
    // Put back by a day and stored as it is, so a sync that stamped the calendar with the current
    // time would be noticed.
    before.updated_at = kNow.addDays(-1);
    QVERIFY(f.hub->calendars()->update(before, UpdatedAt::Kept));
    RunOutcome outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.count, 2);
    QCOMPARE(f.storedCalendar().updated_at, before.updated_at);
    QCOMPARE(titlesOf(f.hub->events()->getByCalendar(f.calendar.id)),
        (QStringList { "Across the start@01-02 08:00", "Inside@07-03 10:00" }));
    // The row is found by its Graph id. It must arrive as synced, or the next run would try to
    // send it back.
    const Event row = *f.rowOf(inside);
    QCOMPARE(row.timezone, "Europe/Berlin");
    QCOMPARE(row.sync_status, "synced");
    const auto first = f.requests("GET").first();
    // The window runs from six months before the fixed time to two years after it.
    QCOMPARE(first.query.queryItemValue("startDateTime"), "2025-01-02T08:00:00Z");
    QCOMPARE(first.query.queryItemValue("endDateTime"), "2027-07-02T08:00:00Z");
    const Microsoft::DeltaCursor::Cursor cursor
        = Microsoft::DeltaCursor::read(f.storedCalendar().delta_sync_token);
    QVERIFY(cursor.isValid());
    QVERIFY(cursor.deltaLink.contains("$deltatoken="));
    // The cursor keeps the end of its window beside the link, so a later run can tell when too
    // little of the window is left.
    QCOMPARE(cursor.to, QDateTime(QDate(2027, 7, 2), QTime(8, 0), Qt::UTC));

    // Nothing changed: one request, nothing written.
    f.graph.server().clearRequests();
    // Rewriting a row with the same values would still raise this counter, so it shows whether the
    // quiet round touched the row.
    const qint64 counter = f.rowOf(inside)->change_count;
    const QString stored = f.storedCalendar().delta_sync_token;
    outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY(outcome.completed);
    QCOMPARE(outcome.count, 0);
    QCOMPARE(f.graph.server().requests().size(), 1);
    QCOMPARE(f.rowOf(inside)->change_count, counter);
    QCOMPARE(f.storedCalendar().delta_sync_token, stored);
    // A day later a quiet round stores its cursor once more, by the time the
    // cursor carries.
    Clock::setFixedNow(kNow.addSecs(25 * 3600));
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    const QString renewed = f.storedCalendar().delta_sync_token;
    QVERIFY(renewed != stored);
    QCOMPARE(Microsoft::DeltaCursor::read(renewed).storedAt, Clock::now());
    // A second quiet run at the same time finds the cursor fresh and leaves it as it is.
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    QCOMPARE(f.storedCalendar().delta_sync_token, renewed);
    QCOMPARE(f.storedCalendar().updated_at, before.updated_at);

    // Another device renames one, deletes one and adds one.
    f.graph.updateEvent(inside, { { "subject", "Inside, renamed" } });
    // Removed on the fake, so the run can know of it only through the removal entry in the delta
    // round.
    f.graph.deleteEvent(across);
    f.graph.createEvent(kGraphCalendar, graphEvent("Added", berlin(2025, 8, 1, 9)));
    outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY(outcome.completed);
    // The rename, the deletion and the addition count one each; a removal is a change like the
    // others.
    QCOMPARE(outcome.count, 3);
    QCOMPARE(titlesOf(f.hub->events()->getByCalendar(f.calendar.id)),
        (QStringList { "Added@08-01 09:00", "Inside, renamed@07-03 10:00" }));
    QVERIFY(!f.rowOf(across));
    QVERIFY(f.storedCalendar().delta_sync_token != stored);
}

// Follows an edit, a creation and a deletion made here up to Graph. The meeting has an HTML body,
// a "free" mark and an attendee, so an update that sent more than the edited field could damage
// something the user never touched.
void TestMicrosoftSync::editsBothWays()
{
    MicrosoftFixture& f = *m_fixture;
    QJsonObject meeting = graphEvent("Review", berlin(2025, 7, 4, 9));
    meeting.insert("body",
        QJsonObject { { "contentType", "html" }, { "content", "<p>Bring <b>numbers</b></p>" } });
    meeting.insert("showAs", "free");
    meeting.insert("attendees",
        QJsonArray { QJsonObject { { "type", "required" },
            { "emailAddress", QJsonObject { { "address", "ann@contoso.example" } } } } });
    const QString id = f.graph.createEvent(kGraphCalendar, meeting).value("id").toString();
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);

    // A title edit here sends the title alone: the HTML body and "free" stay.
    Event row = *f.rowOf(id);
    // Graph's "free" is kept as "tentative" here. Sending the status back along with a title edit
    // could therefore turn it into something else, which is why unchanged fields stay out of the
    // PATCH.
    QCOMPARE(row.status, "tentative");
    row.title = QStringLiteral("Review, moved up");
    QVERIFY(f.edit(row));
    f.graph.server().clearRequests();
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    const auto patches = f.requests("PATCH");
    QCOMPARE(patches.size(), 1);
    QCOMPARE(patches.first().json(), (QJsonObject { { "subject", "Review, moved up" } }));
    // The edit is tied to the version it was based on, so a change made on Graph in the meantime
    // is not overwritten unseen.
    QVERIFY(patches.first().header("if-match").startsWith("W/\""));
    const QJsonObject onGraph = f.graph.event(id);
    QCOMPARE(onGraph.value("subject").toString(), "Review, moved up");
    QCOMPARE(onGraph.value("showAs").toString(), "free");
    QCOMPARE(onGraph.value("body").toObject().value("contentType").toString(), "html");
    QCOMPARE(onGraph.value("attendees").toArray().size(), 1);
    QCOMPARE(f.rowOf(id)->sync_status, "synced");
    // The PATCH gave the event another change key. The row must store that one, or its next edit
    // would be sent with a stale key.
    QCOMPARE(f.rowOf(id)->etag, onGraph.value("changeKey").toString());

    // A new event here goes with its zone and its row id as transaction.
    const Event made = f.addLocal("Lunch", berlin(2025, 7, 10, 12, 30));
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    // The log was last cleared before the title edit, and that run sent no POST, so the one found
    // here belongs to the new event.
    const auto posts = f.requests("POST");
    QCOMPARE(posts.size(), 1);
    // The row id stays the same however often the create is sent, so Graph can recognise a
    // repeated one.
    QCOMPARE(posts.first().json().value("transactionId").toString(), made.id);
    // The time goes as Berlin clock time without an offset, and the zone under its Windows name,
    // not as "Europe/Berlin".
    QCOMPARE(posts.first().json().value("start").toObject(),
        (QJsonObject {
            { "dateTime", "2025-07-10T12:30:00" }, { "timeZone", "W. Europe Standard Time" } }));
    const Event pushed = *f.hub->events()->getById(made.id);
    QVERIFY(!pushed.provider_event_id.isEmpty());
    QCOMPARE(pushed.sync_status, "synced");
    QCOMPARE(f.graph.event(pushed.provider_event_id).value("subject").toString(), "Lunch");

    // A deletion here deletes it there.
    QVERIFY(f.hub->events()->remove(made.id));
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    QVERIFY(f.graph.event(pushed.provider_event_id).isEmpty());
    QVERIFY(!f.hub->events()->getById(made.id));
}

// Graph lists no series master: a series made elsewhere is its occurrences
// inside the window, each once, moved ones where they went, cancelled and
// deleted ones not at all.
void TestMicrosoftSync::seriesFromElsewhereShowInTheWindow()
{
    MicrosoftFixture& f = *m_fixture;
    const QString series
        = f.graph
              .createEvent(kGraphCalendar, weekly("Team sync", berlin(2024, 7, 1, 9, 30), "monday"))
              .value("id")
              .toString();
    QVERIFY(!series.isEmpty());
    // Puts together the id the fake gives to one occurrence: the series id, "_OID_" and the start
    // in UTC. For 7 July at 09:30 in Berlin the last part is 20250707T073000. A day without an
    // occurrence gives an empty string.
    const auto occurrenceOn = [&](const QDate& day) {
        for (const QDateTime& start :
            f.graph.occurrenceStarts(series, QDateTime(day, QTime(0, 0), Qt::UTC),
                QDateTime(day.addDays(1), QTime(0, 0), Qt::UTC)))
            return series + "_OID_" + start.toString("yyyyMMdd'T'HHmmss");
        return QString();
    };
    QVERIFY(f.graph.updateEvent(occurrenceOn(QDate(2025, 7, 7)),
        graphEvent("Team sync, moved", berlin(2025, 7, 8, 14), 30)));
    QVERIFY(f.graph.updateEvent(occurrenceOn(QDate(2025, 7, 14)), { { "isCancelled", true } }));
    QVERIFY(f.graph.deleteEvent(occurrenceOn(QDate(2025, 7, 21))));

    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    // The range holds four Mondays. 30 June is untouched, 7 July went to the 8th, 14 July is
    // cancelled and 21 July is deleted, so two entries are left.
    QCOMPARE(titlesOf(f.shown(berlin(2025, 6, 30, 0), berlin(2025, 7, 28, 0))),
        (QStringList { "Team sync, moved@07-08 14:00", "Team sync@06-30 09:30" }));
    // Before the window nothing of it is stored.
    QVERIFY(f.shown(berlin(2024, 7, 1, 0), berlin(2024, 12, 1, 0)).isEmpty());
}

// A series made here is sent as one event with a rule, and Graph then lists its occurrences one by
// one. Both are stored: 109 Mondays from 2 June 2025 to the end of the window, beside the series
// itself. The test checks that they pair up, so that a week shows the event once.
void TestMicrosoftSync::seriesMadeHere()
{
    MicrosoftFixture& f = *m_fixture;
    const Event series
        = f.addLocal("Planning", berlin(2025, 6, 2, 9, 30), 30, QStringLiteral("FREQ=WEEKLY"));
    RunOutcome outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    const QJsonObject body = f.requests("POST").first().json();
    QCOMPARE(body.value("start").toObject().value("dateTime").toString(), "2025-06-02T09:30:00");
    // The local rule names no week start, and Monday is the default for an RRULE. It has to be
    // spelled out on Graph, where the day is a field of its own.
    QCOMPARE(body.value("recurrence")
                 .toObject()
                 .value("pattern")
                 .toObject()
                 .value("firstDayOfWeek")
                 .toString(),
        "monday");
    const QString graphId = f.hub->events()->getById(series.id)->provider_event_id;
    QVERIFY(!graphId.isEmpty());
    // On Graph it stays at 09:30 Berlin time through the summer.
    QCOMPARE(f.graph.occurrenceStarts(graphId, berlin(2025, 7, 7, 0), berlin(2025, 7, 8, 0)),
        (QList<QDateTime> { QDateTime(QDate(2025, 7, 7), QTime(7, 30), Qt::UTC) }));
    // Berlin is two hours ahead of UTC in July and one in December, so 09:30 is first 07:30 and
    // then 08:30 UTC. A series sent with a fixed offset would drift by an hour here.
    QCOMPARE(f.graph.occurrenceStarts(graphId, berlin(2025, 12, 1, 0), berlin(2025, 12, 2, 0)),
        (QList<QDateTime> { QDateTime(QDate(2025, 12, 1), QTime(8, 30), Qt::UTC) }));

    // Its occurrences came back in the same run and pair with it.
    QVERIFY(f.hub->events()->getByCalendar(f.calendar.id).size() > 100);
    // 7 July is covered twice, by the stored occurrence and by the rule of the series. Without the
    // pairing it would be shown twice.
    QCOMPARE(titlesOf(f.shown(berlin(2025, 7, 7, 0), berlin(2025, 7, 14, 0))),
        (QStringList { "Planning@07-07 09:30" }));
    // Past the window its rule carries it on.
    QCOMPARE(titlesOf(f.shown(berlin(2028, 1, 3, 0), berlin(2028, 1, 10, 0))),
        (QStringList { "Planning@01-03 09:30" }));

    // Renamed here: the series goes up, and its occurrences come back renamed.
    Event renamed = *f.hub->events()->getById(series.id);
    renamed.title = QStringLiteral("Planning, weekly");
    QVERIFY(f.edit(renamed));
    f.graph.server().clearRequests();
    outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    // One PATCH for the series is enough. Sending the new title to each stored occurrence as well
    // would make exceptions of them all.
    QCOMPARE(f.requests("PATCH").size(), 1);
    QCOMPARE(
        f.requests("PATCH").first().json(), (QJsonObject { { "subject", "Planning, weekly" } }));
    QCOMPARE(f.requests("POST").size(), 0);
    QCOMPARE(titlesOf(f.shown(berlin(2025, 7, 7, 0), berlin(2025, 7, 14, 0))),
        (QStringList { "Planning, weekly@07-07 09:30" }));
    QCOMPARE(f.hub->events()->getById(series.id)->sync_status, "synced");
}

// Covers three changes to single occurrences: one that Graph has listed, one past the window that
// it has not, and a deletion. All of them must end up on the existing series, none as an event of
// its own.
void TestMicrosoftSync::occurrencesChangedHere()
{
    MicrosoftFixture& f = *m_fixture;
    const Event series
        = f.addLocal("Standup", berlin(2025, 6, 2, 9), 15, QStringLiteral("FREQ=WEEKLY;BYDAY=MO"));
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    const QString graphId = f.hub->events()->getById(series.id)->provider_event_id;

    // A listed occurrence changed here goes to its occurrence.
    Event occurrence;
    // An occurrence is found by its original start in UTC: 09:00 in Berlin on 7 July is
    // 20250707T070000Z. This value stays when the occurrence is moved.
    for (const Event& row : f.hub->events()->getByCalendar(f.calendar.id)) {
        if (row.recurrence_id == QLatin1String("20250707T070000Z"))
            occurrence = *f.hub->events()->getById(row.id);
    }
    // Also stops the test if the loop above found no such row and left the event empty.
    QCOMPARE(occurrence.master_event_uid, series.uid);
    occurrence.location = QStringLiteral("Room 2");
    QVERIFY(f.edit(occurrence));
    // One changed here that Graph has not named (past the window).
    Event farOut = *f.hub->events()->getById(series.id);
    // The copy of the series needs an identity of its own. Without a Graph id and etag it counts
    // as not yet known there, and without a rule it is a single event, not a second series.
    farOut.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    farOut.uid = farOut.id;
    farOut.provider_event_id.clear();
    farOut.etag.clear();
    farOut.raw_icalendar = QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    farOut.reminders.clear();
    farOut.attendees.clear();
    farOut.recurrence_rule.clear();
    // The uid of the series and the original start together say which occurrence this row
    // replaces.
    farOut.master_event_uid = series.uid;
    // The original start, 09:00 in Berlin in winter, is 08:00 UTC. The new start is 11:00, so the
    // two differ and the test can see which one is used to find the occurrence on Graph.
    farOut.recurrence_id = QStringLiteral("20280103T080000Z");
    farOut.start_time = berlin(2028, 1, 3, 11);
    farOut.end_time = berlin(2028, 1, 3, 11, 15);
    farOut.title = QStringLiteral("Standup, later");
    // Marks the row as waiting to be sent.
    farOut.sync_status = QStringLiteral("pending");
    QVERIFY(f.hub->events()->insert(farOut));
    // And one deleted here.
    QString doomed;
    for (const Event& row : f.hub->events()->getByCalendar(f.calendar.id)) {
        if (row.recurrence_id == QLatin1String("20250714T070000Z")) {
            // The Graph id is noted before the row goes, as it is needed later to see that the
            // occurrence has gone there too.
            doomed = row.provider_event_id;
            QVERIFY(f.hub->events()->remove(row.id));
        }
    }

    f.graph.server().clearRequests();
    const RunOutcome outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QCOMPARE(f.requests("POST").size(), 0);
    QCOMPARE(f.graph.event(occurrence.provider_event_id)
                 .value("location")
                 .toObject()
                 .value("displayName")
                 .toString(),
        "Room 2");
    // The id carries the original start, 080000, not the new one of 10:00 UTC. The row must keep
    // this id, so that later edits reach the same occurrence.
    const QString farId = graphId + "_OID_20280103T080000";
    QCOMPARE(f.graph.event(farId).value("subject").toString(), "Standup, later");
    QCOMPARE(f.hub->events()->getById(farOut.id)->provider_event_id, farId);
    QVERIFY(f.graph.event(doomed).isEmpty());
    // The series has to remember the deleted date, or its rule would bring 14 July back as soon as
    // the row is gone.
    QVERIFY(f.hub->events()->getById(series.id)->exception_dates.contains("20250714T070000Z"));
    QCOMPARE(titlesOf(f.shown(berlin(2025, 7, 14, 0), berlin(2025, 7, 15, 0))), QStringList {});
    QCOMPARE(titlesOf(f.shown(berlin(2028, 1, 3, 0), berlin(2028, 1, 4, 0))),
        (QStringList { "Standup, later@01-03 11:00" }));
}

// After thirteen months the time is 2026-08-02 and the old window, which ends on 2027-07-02, has
// eleven months left. The run must list a new one, from 2026-02-02 to 2028-08-02. A full listing
// names no removals, so missing rows inside it are deleted, while rows outside it can't be judged
// and stay.
void TestMicrosoftSync::newWindowKeepsRowsOutside()
{
    MicrosoftFixture& f = *m_fixture;
    const QString early
        = f.graph.createEvent(kGraphCalendar, graphEvent("Early", berlin(2025, 7, 3, 9)))
              .value("id")
              .toString();
    f.graph.createEvent(kGraphCalendar, graphEvent("Later", berlin(2026, 9, 1, 9)));
    const Event series
        = f.addLocal("Series", berlin(2025, 6, 2, 9, 30), 30, QStringLiteral("FREQ=WEEKLY"));
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    // A row Graph does not have, inside the coming window.
    Event ghost = *f.rowOf(early);
    // The new ids make this a second row, and its Graph id marks it as an event Graph once had.
    // Missing from the full listing, it therefore counts as deleted there and not as one still to
    // be sent.
    ghost.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ghost.provider_event_id = ghost.uid = QStringLiteral("ghost");
    ghost.title = QStringLiteral("Ghost");
    ghost.reminders.clear();
    ghost.attendees.clear();
    ghost.start_time = berlin(2026, 10, 1, 9);
    ghost.end_time = berlin(2026, 10, 1, 10);
    QVERIFY(f.hub->events()->insert(ghost));
    // Deleted on Graph, but it lies on 2025-07-03, before the new window opens. The listing says
    // nothing about that time, so the row is expected to stay.
    f.graph.deleteEvent(early);

    // Thirteen months on, less than a year of the window is left.
    Clock::setFixedNow(kNow.addMonths(13));
    f.graph.server().clearRequests();
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    // A request with a start date shows that the run asked for a new window and did not follow the
    // stored link.
    QCOMPARE(
        f.requests("GET").first().query.queryItemValue("startDateTime"), "2026-02-02T08:00:00Z");
    QVERIFY(!f.hub->events()->getById(ghost.id));
    // Outside the new window rows stay, whatever Graph now holds.
    QVERIFY(f.rowOf(early));
    // The series began in June 2025, also before the new window, and its later occurrences depend
    // on it.
    QVERIFY(f.hub->events()->getById(series.id));
    QCOMPARE(Microsoft::DeltaCursor::read(f.storedCalendar().delta_sync_token).to,
        QDateTime(QDate(2028, 8, 2), QTime(8, 0), Qt::UTC));
    QCOMPARE(titlesOf(f.shown(berlin(2026, 8, 31, 0), berlin(2026, 9, 7, 0))),
        (QStringList { "Later@09-01 09:00", "Series@08-31 09:30" }));
}

// Both events are deleted on Graph while the rows have changes of their own. The edited one is
// worth keeping and is created again; the one deleted here as well has nothing left to save.
void TestMicrosoftSync::removedEventsKeepUnpushedEdits()
{
    MicrosoftFixture& f = *m_fixture;
    const QString kept
        = f.graph.createEvent(kGraphCalendar, graphEvent("Kept", berlin(2025, 7, 3, 9)))
              .value("id")
              .toString();
    const QString dropped
        = f.graph.createEvent(kGraphCalendar, graphEvent("Dropped", berlin(2025, 7, 4, 9)))
              .value("id")
              .toString();
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    Event edited = *f.rowOf(kept);
    edited.title = QStringLiteral("Kept, edited here");
    QVERIFY(f.edit(edited));
    // Both sides now delete the same event, so the run sends a deletion for something that is
    // already gone. This must not fail the run.
    QVERIFY(f.hub->events()->remove(f.rowOf(dropped)->id));
    f.graph.deleteEvent(kept);
    f.graph.deleteEvent(dropped);

    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    const Event again = *f.hub->events()->getById(edited.id);
    // The old id no longer exists on Graph, so the edit can survive only as a new event with
    // another id. The local row keeps its own id.
    QVERIFY(!again.provider_event_id.isEmpty() && again.provider_event_id != kept);
    QCOMPARE(again.sync_status, "synced");
    QCOMPARE(
        f.graph.event(again.provider_event_id).value("subject").toString(), "Kept, edited here");
    QVERIFY(!f.rowOf(dropped));
    QCOMPARE(f.graph.eventsOf(kGraphCalendar).size(), 1);
}

// The event is made on Graph, but the reply with its id never arrives whole. The row must not be
// lost, and trying again must not make a second event.
void TestMicrosoftSync::createWhoseAnswerWasLost()
{
    MicrosoftFixture& f = *m_fixture;
    const Event made = f.addLocal("Dentist", berlin(2025, 7, 9, 15));
    // Every answer cut, once Graph has made the event; the network stack
    // itself sends the request again after a cut, as a client would.
    FakeService::Fault cut = FakeGraph::fault("POST", "/events", 200, -1);
    // Breaks the answer off partway, after the fake has already stored the event.
    cut.cutAfter = 60;
    f.graph.addFault(cut);
    RunOutcome outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY(outcome.finished && !outcome.completed);
    QVERIFY2(outcome.reason.contains("Dentist"), qPrintable(outcome.reason));
    // Several requests arrived, yet one event exists, because each carried the row id as its
    // transaction.
    QCOMPARE(f.graph.eventsOf(kGraphCalendar).size(), 1);
    // Still pending, so the next run sends it again without the user doing anything.
    QCOMPARE(f.hub->events()->getById(made.id)->sync_status, "pending");
    // A failure of the connection is no refusal of the row.
    QVERIFY(!SyncRefusals::of(f.hub.get())->isRefused(*f.hub->events()->getById(made.id)));
    QVERIFY(f.requests("POST").size() > 1);
    // The fault was set to last until it is taken away, so this has to come before the run that
    // should succeed.
    f.graph.clearFaults();

    outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    // The repeated create is answered with the event that is already there, and the row takes its
    // id.
    QCOMPARE(f.graph.eventsOf(kGraphCalendar).size(), 1);
    const Event row = *f.hub->events()->getById(made.id);
    QCOMPARE(
        row.provider_event_id, f.graph.eventsOf(kGraphCalendar).first().value("id").toString());
    QCOMPARE(row.sync_status, "synced");
    // The listing of this run brings the same event too. It has to meet the row by its Graph id
    // and not become a second one.
    QCOMPARE(f.hub->events()->getByCalendar(f.calendar.id).size(), 1);
}

// A monthly pattern on Graph has room for one day of the month, and this rule names two, the 1st
// and the 15th. The row is held back before any request is made, and the reason names both the
// event and the part of the rule that does not fit.
void TestMicrosoftSync::rulesGraphCannotHoldStayHere()
{
    MicrosoftFixture& f = *m_fixture;
    const Event series = f.addLocal(
        "Payday", berlin(2025, 7, 1, 9), 30, QStringLiteral("FREQ=MONTHLY;BYMONTHDAY=1,15"));
    RunOutcome outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY(outcome.finished && !outcome.completed);
    QVERIFY2(outcome.reason.contains("\"Payday\"") && outcome.reason.contains("BYMONTHDAY=1,15"),
        qPrintable(outcome.reason));
    QVERIFY(f.requests("POST").isEmpty());
    QCOMPARE(f.hub->events()->getById(series.id)->sync_status, "pending");

    // The change trigger leaves it for a sync the user asks for.
    m_client->setRetryRefusedRows(false);
    outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QVERIFY(f.requests("POST").isEmpty());
}

// Puts one event through a series of failures that differ in what they say about the row. A stale
// key, throttling and silence may pass by themselves; a 400 is an answer to the content, and only
// that one leaves the row marked as refused.
void TestMicrosoftSync::conflictsAndLimits()
{
    MicrosoftFixture& f = *m_fixture;
    const QString id
        = f.graph.createEvent(kGraphCalendar, graphEvent("Call", berlin(2025, 7, 3, 9)))
              .value("id")
              .toString();
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);

    // A stale change key: the newer copy gives the key, the change goes over it.
    Event row = *f.rowOf(id);
    row.title = QStringLiteral("Call, longer");
    QVERIFY(f.edit(row));
    // Given without a count, the fault hits one PATCH. The second attempt of the same run goes
    // through, so the run completes.
    f.graph.addFault(FakeGraph::fault("PATCH", "/events/", 412));
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    QCOMPARE(f.graph.event(id).value("subject").toString(), "Call, longer");

    // Throttled: one wait of the server's Retry-After, then the rest waits.
    row = *f.rowOf(id);
    row.title = QStringLiteral("Call, throttled");
    QVERIFY(f.edit(row));
    // Two faults, one for the first PATCH and one for the attempt after the wait. With both used
    // up, the next run finds the way free.
    FakeService::Fault throttled = FakeGraph::fault("PATCH", "/events/", 429, 2);
    throttled.retryAfter = 1;
    f.graph.addFault(throttled);
    RunOutcome outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY(outcome.finished && !outcome.completed);
    QVERIFY2(outcome.reason.contains("slow down"), qPrintable(outcome.reason));
    QCOMPARE(f.rowOf(id)->sync_status, "pending");
    // Being told to slow down is not the row's fault, so it is not set aside and the next run can
    // send it.
    QVERIFY(!SyncRefusals::of(f.hub.get())->isRefused(*f.rowOf(id)));
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    QCOMPARE(f.graph.event(id).value("subject").toString(), "Call, throttled");

    // Silence: the listing times out.
    FakeService::Fault silent = FakeGraph::fault("GET", "calendarView", 0);
    // Leaves the request without an answer, so the run ends by the client's own timeout.
    silent.silent = true;
    f.graph.addFault(silent);
    outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY(outcome.finished && !outcome.completed);
    QVERIFY2(outcome.reason.contains("No answer from the server within 1 second"),
        qPrintable(outcome.reason));

    // Graph's own words reach the user, plainly.
    row = *f.rowOf(id);
    row.start_time = QDateTime(QDate(2025, 7, 3), QTime(9, 0), QTimeZone("Europe/Berlin"));
    row.title = QStringLiteral("<b>Call</b>");
    QVERIFY(f.edit(row));
    FakeService::Fault refused = FakeGraph::fault("PATCH", "/events/", 400);
    // The code and the message are joined in the reason as they stand, apostrophe included.
    refused.body = { { "error",
        QJsonObject { { "code", "ErrorInvalidRequest" },
            { "message", "Your request can't be completed." } } } };
    f.graph.addFault(refused);
    outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY(!outcome.completed);
    QVERIFY2(outcome.reason.contains("ErrorInvalidRequest: Your request can't be completed."),
        qPrintable(outcome.reason));
    // Sending the same content again would fail in the same way, so the refusal is remembered for
    // this row.
    QVERIFY(SyncRefusals::of(f.hub.get())->isRefused(*f.rowOf(id)));
}

// Token handling in three steps: a token that has run out by the clock, one that looks valid but
// is turned away, and a refresh that is itself refused. The fake counts its refreshes, so a
// needless one shows up.
void TestMicrosoftSync::tokensAreRefreshedOncePerAccount()
{
    MicrosoftFixture& f = *m_fixture;
    f.graph.addCalendar("second", "Second");
    Calendar second = f.newCalendar("second", "Second");
    QVERIFY(f.hub->calendars()->insert(second));
    f.graph.createEvent("second", graphEvent("Elsewhere", berlin(2025, 7, 3, 9)));
    // The stored token has run out.
    f.signIn(QStringLiteral("expired"), Clock::now().addSecs(-60));
    f.graph.accessTokens = {};
    // The client is never given this token, so nothing it already holds can be accepted and it has
    // to refresh.
    f.graph.accessTokens.insert(QStringLiteral("nothing-yet"));
    QSignalSpy completed(m_client.get(), &Microsoft::SyncClient::calendarSyncCompleted);
    QSignalSpy failed(m_client.get(), &Microsoft::SyncClient::calendarSyncFailed);
    // Both runs start before the event loop turns, so the second asks for a token while the first
    // has not got one yet. They must share one refresh: the refresh token changes with its use,
    // and a second request could arrive with the old one.
    m_client->syncCalendar(f.calendar);
    m_client->syncCalendar(second);
    // Failures are counted too, so a failed run ends the wait early and the next check tells it
    // apart.
    QTRY_COMPARE_WITH_TIMEOUT(completed.size() + failed.size(), 2, kRunWaitMs);
    QCOMPARE(completed.size(), 2);
    QCOMPARE(f.graph.refreshes, 1);
    // The rotated refresh token was kept.
    QCOMPARE(Microsoft::AuthService::loadTokens(f.account.id).refreshToken, "refresh-2");

    // A token Graph turns away is refreshed once and the request sent again.
    f.graph.accessTokens = { QStringLiteral("only-new-ones") };
    // By its stored expiry this token is good for another hour, so the client sends it. Only the
    // refusal from the server can tell it to refresh.
    Microsoft::AuthService::storeTokens(f.account.id,
        { QStringLiteral("turned-away"), QStringLiteral("refresh-2"), Clock::now().addSecs(3600) });
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    QCOMPARE(f.graph.refreshes, 2);

    // A refused grant: sign in again.
    f.graph.refreshTokens.clear();
    f.graph.accessTokens = { QStringLiteral("only-new-ones") };
    // Expired five seconds ago, so a refresh is due at once, and the fake has no refresh token
    // left that it would accept.
    Microsoft::AuthService::storeTokens(f.account.id,
        { QStringLiteral("old"), QStringLiteral("refresh-3"), Clock::now().addSecs(-5) });
    const RunOutcome outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY(!outcome.completed);
    QVERIFY2(
        outcome.reason.startsWith("Microsoft token refresh failed:"), qPrintable(outcome.reason));
    // The account keeps a short text that tells the user what to do, while the outcome holds the
    // full reason.
    QCOMPARE(f.hub->accounts()->getById(f.account.id)->last_sync_error, "Sign in required");
}

// An expired link is answered with a new window in the same run, once. If that fails in the same
// way, the run ends with an error instead of starting over again and again.
void TestMicrosoftSync::expiredCursors()
{
    MicrosoftFixture& f = *m_fixture;
    f.graph.createEvent(kGraphCalendar, graphEvent("One", berlin(2025, 7, 3, 9)));
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    const QString stale = f.storedCalendar().delta_sync_token;
    f.graph.expireDeltaTokens();
    // Added after the links expired, so only the new window can bring it in.
    f.graph.createEvent(kGraphCalendar, graphEvent("Two", berlin(2025, 7, 4, 9)));
    f.graph.server().clearRequests();
    RunOutcome outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    // The stale round, then a new window.
    QCOMPARE(f.requests("GET").size(), 2);
    // The last request names a window again, so the stale link was given up.
    QVERIFY(f.requests("GET").last().query.hasQueryItem("startDateTime"));
    QVERIFY(f.storedCalendar().delta_sync_token != stale);
    // "One" was listed a second time in the new window and must meet its stored row, which leaves
    // two rows and not three.
    QCOMPARE(f.hub->events()->getByCalendar(f.calendar.id).size(), 2);

    // Every round expiring fails once, not forever.
    f.graph.addFault(FakeGraph::fault("GET", "calendarView", 410, -1));
    // The fault has no end, so it hits the stored link and the new window alike.
    outcome = runMicrosoft(*m_client, f.calendar);
    QVERIFY(outcome.finished && !outcome.completed);
    QVERIFY2(outcome.reason.contains("HTTP 410"), qPrintable(outcome.reason));
    // The stale link is dropped even though the run failed, so the next run begins with a window
    // and is not stuck on it.
    QVERIFY(f.storedCalendar().delta_sync_token.isEmpty());
    // Clearing the cursor is bookkeeping as well and leaves the calendar's own time alone.
    QCOMPARE(f.storedCalendar().updated_at, f.calendar.updated_at);
}

// Answers an invitation through SyncClient, which turns the local word into the action Graph
// knows: "tentative" becomes "tentativelyAccept". The account's own address is among the
// attendees, so there is an invitation to answer.
void TestMicrosoftSync::answersReachTheOrganiser()
{
    MicrosoftFixture& f = *m_fixture;
    QJsonObject invite = graphEvent("Board meeting", berlin(2025, 7, 10, 9));
    invite.insert("attendees",
        QJsonArray { QJsonObject {
            { "type", "required" }, { "emailAddress", QJsonObject { { "address", kSelf } } } } });
    const QString id = f.graph.createEvent(kGraphCalendar, invite).value("id").toString();
    QVERIFY(runMicrosoft(*m_client, f.calendar).completed);
    const Event row = *f.rowOf(id);

    QSignalSpy sent(m_client.get(), &Microsoft::SyncClient::rsvpSent);
    QSignalSpy failed(m_client.get(), &Microsoft::SyncClient::rsvpFailed);
    m_client->respondToEvent(f.calendar, row, QStringLiteral("tentative"));
    QVERIFY(sent.wait(kRunWaitMs));
    QCOMPARE(sent.first().first().toString(), QString());
    QCOMPARE(f.graph.answers().size(), 1);
    QCOMPARE(f.graph.answers().first().value("id").toString(), id);
    QCOMPARE(f.graph.answers().first().value("action").toString(), "tentativelyAccept");
    QVERIFY(f.graph.answers().first().value("sendResponse").toBool());

    // No word for taking an answer back: refused before anything is read or sent.
    f.graph.server().clearRequests();
    for (const char* word : { "needs-action", "Accepted", "" }) {
        failed.clear();
        m_client->respondToEvent(f.calendar, row, QString::fromLatin1(word));
        // The wait sees only signals emitted after it begins, so the refusal has to come through
        // the event loop and not from inside respondToEvent.
        QVERIFY(failed.wait(kRunWaitMs));
        QVERIFY(failed.first().first().toString().startsWith(
            "Microsoft accounts can't take back a response."));
    }
    QVERIFY(f.graph.server().requests().isEmpty());
    // Still the one answer from before: a refused word must not also be reported as sent.
    QCOMPARE(sent.size(), 1);
}

QTEST_GUILESS_MAIN(TestMicrosoftSync)
#include "tst_microsoftsync.moc"
