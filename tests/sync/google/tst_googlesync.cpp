/*
 * Runs the Google sync client against a fake service and compares what is left on both sides: the
 * rows in the local event store and the resources the fake holds. Each test gets a new fixture and
 * client, seeds events on Google with put() or here with addLocal(), syncs, and then reads the
 * rows, the stored resources and the request log. Counts are taken from that log, so a test clears
 * it before the run it measures whenever earlier requests would count too. Races are staged in
 * onRequest, a callback that acts while a request is being served, and refusals with addFault().
 * Many tests begin with a plain run, which brings the rows to "synced" and stores a cursor, so
 * that the next run is an incremental one.
 */
#include "GoogleSyncTestSupport.h"
#include "model/EventExpansion.h"
#include "storage/RecurringEdits.h"
#include "sync/common/AccessTokenGate.h"
#include "sync/common/SyncRefusals.h"
#include "sync/google/EventMapper.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// This is the decoded path, with a plain '@'. Logged paths and fault patterns use this form, while
// the raw request target carries %40.
const QString kEvents = QStringLiteral("/calendars/me@gmail.example/events");

// For a Google row raw_icalendar holds the JSON resource as Google gave it, not iCalendar text.
// Text that does not parse gives an empty object, so a comparison with a real resource fails.
QJsonObject resourceOf(const Event& row)
{
    return QJsonDocument::fromJson(row.raw_icalendar.toUtf8()).object();
}

// Parses the raw target instead of the path, since the parameters are only there. A key that was
// not sent gives an empty string, so isEmpty() covers both an absent and an empty parameter.
// Without a '?' indexOf gives -1 and the whole target is parsed as if it were the query.
QString query(const FakeService::Logged& request, const char* key)
{
    const QByteArray target = request.target;
    const QUrlQuery items(QString::fromLatin1(target.mid(target.indexOf('?') + 1)));
    return items.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

// Builds a failure for requests of one method and path. Tests pass -1 as times for a fault that
// has to last through the run, and a status of 0 together with the silent flag.
FakeService::Fault fault(const QByteArray& method, const QString& path, int status, int times = 1)
{
    FakeService::Fault made;
    made.method = method;
    // The path is a regular expression that must match the whole request path, so a fault on the
    // events listing leaves requests for a single event below it alone. Callers can append a
    // pattern such as "/.*" to reach those.
    made.path = QRegularExpression(QRegularExpression::anchoredPattern(path));
    made.status = status;
    made.times = times;
    return made;
}

// Has the nested shape of a Google API error: the machine-readable reason sits in the inner list,
// while the message appears both there and beside the code. Tests of failure texts and rate limits
// depend on these two places.
QJsonObject googleError(int status, const QString& reason, const QString& message)
{
    return { { QStringLiteral("error"),
        QJsonObject { { QStringLiteral("errors"),
                          QJsonArray { QJsonObject { { QStringLiteral("domain"), "global" },
                              { QStringLiteral("reason"), reason },
                              { QStringLiteral("message"), message } } } },
            { QStringLiteral("code"), status }, { QStringLiteral("message"), message } } } };
}

// The occurrences of the calendar's events in [from, to), by start.
QList<Event> shown(const GoogleFixture& fixture, const QDateTime& from, const QDateTime& to)
{
    // The store is asked for rows that touch the range and the expansion turns each series into
    // occurrences, so this shows what a calendar view would get and not just what is stored.
    QList<Event> occurrences = EventExpansion::expand(
        fixture.hub->events()->getInRange(from, to, { fixture.calendar.id }), from, to);
    // Keeps the range half open. An occurrence that starts at to or ends at from is dropped: for
    // 11 to 13 March, one that ends at midnight on the 11th does not count. An event without an
    // end is taken to end at its start.
    occurrences.removeIf([&](const Event& event) {
        return event.start_time >= to || event.end_time.value_or(event.start_time) <= from;
    });
    // The tests compare lists by position, so the order must not depend on how rows and overrides
    // come out of the expansion.
    std::sort(occurrences.begin(), occurrences.end(),
        [](const Event& a, const Event& b) { return a.start_time < b.start_time; });
    return occurrences;
}

} // namespace

// Google sync against a fake Google that lists, writes and refuses as the
// Calendar API's documentation says.
class TestGoogleSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstAndIncrementalRuns();
    void editKeepsWhatTheRecordDoesNotHold();
    void seriesShowEachOccurrenceOnce();
    void seriesGoesUpInItsOwnZone();
    void overrideMadeHerePatchesItsInstance();
    void seriesMovedHereKeepsItsResource();
    void undoDuringTheDeleteBringsTheEventBack();
    void lostInsertAnswerGivesOneEvent();
    void runsOfOneCalendarTakeTurns();
    void takenIdsAreTold_data();
    void takenIdsAreTold();
    void editDuringThePushStaysPending();
    void conflictsResolve();
    void goneOnGoogleWhileEditedHere();
    void refusalIsNamedAndRemembered();
    void expiredCursor();
    void expiredFullListingFailsOnce();
    void failedCommitKeepsTheCursor();
    void tokenGate_data();
    void tokenGate();
    void oneRefreshServesTheAccountsRuns();
    void rateLimits_data();
    void rateLimits();
    void atMostSixInFlight();
    void failureTextsArePlainAndShort();

private:
    // The client holds a plain pointer to the fixture's hub. Members are destroyed in reverse
    // order, so the fixture has to be declared before the client.
    std::unique_ptr<GoogleFixture> m_fixture;
    std::unique_ptr<Google::SyncClient> m_client;

    GoogleFixture& f() { return *m_fixture; }
    // Reads the calendar from the store for each run, so the client is handed the cursor that the
    // run before has saved and not the one the test started with.
    RunOutcome run() { return runGoogle(*m_client, f().storedCalendar()); }
};

// Qt Test calls this before every test function and also before each data row, so rows of one
// table share neither the database nor the fake's events.
void TestGoogleSync::init()
{
    m_fixture = std::make_unique<GoogleFixture>();
    QVERIFY(m_fixture->open());
    // Comes after open(), because the client takes the fixture's hub.
    m_client = std::make_unique<Google::SyncClient>(m_fixture->hub.get());
}

// Runs after a failed test too. The fixed time is global state, so it is released here; otherwise
// the time set by the token test would stay in force for the tests that follow.
void TestGoogleSync::cleanup()
{
    Clock::setFixedNow(std::nullopt);
    // The client goes first, while the hub it points to still exists.
    m_client.reset();
    m_fixture.reset();
}

// The first run lists the whole calendar page by page and stores the last
// page's cursor; the next lists the changes since, and one without changes
// makes one request and writes nothing.
void TestGoogleSync::firstAndIncrementalRuns()
{
    // The fake cuts pages at two events whatever maxResults asks for, so the three events below
    // need two pages, 2 + 1.
    f().google.pageSize = 2;
    const QString a = f().google.put(kSelf, googleEvent("Standup", berlin(2024, 6, 3, 9)));
    const QString b = f().google.put(kSelf, googleEvent("Review", berlin(2024, 6, 4, 14)));
    QJsonObject allDay { { "summary", "Offsite" },
        { "start", QJsonObject { { "date", "2024-06-10" } } },
        { "end", QJsonObject { { "date", "2024-06-12" } } } };
    const QString c = f().google.put(kSelf, allDay);

    RunOutcome outcome = run();
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QCOMPARE(outcome.count, 3);
    QCOMPARE(f().hub->events()->getByCalendar(f().calendar.id).size(), 3);
    const QList<FakeService::Logged> pages = f().requests("GET");
    QCOMPARE(pages.size(), 2);
    // Checked on the raw target, because the '@' of the calendar id has to be escaped there and
    // the logged path no longer shows it.
    QVERIFY(pages[0].target.contains("/calendars/me%40gmail.example/events?"));
    // With singleEvents false Google lists a series as one event with its rule, plus its
    // exceptions, and the expansion is done here. With true there would be one row for each
    // occurrence.
    QCOMPARE(query(pages[0], "singleEvents"), "false");
    QCOMPARE(query(pages[0], "showDeleted"), "true");
    QCOMPARE(query(pages[0], "maxResults"), "2500");
    // No cursor is stored yet, so the first request has to be a full listing. The second one is
    // told apart from it by its page token.
    QVERIFY(query(pages[0], "syncToken").isEmpty());
    QVERIFY(!query(pages[1], "pageToken").isEmpty());
    const QString cursor = f().storedCalendar().sync_token;
    QVERIFY(!cursor.isEmpty());

    const Event standup = *f().rowOf(a);
    // An event that comes from Google takes Google's id as its uid. One made here keeps its own
    // uid, as the series test below shows.
    QCOMPARE(standup.uid, a);
    QCOMPARE(standup.timezone, "Europe/Berlin");
    QCOMPARE(standup.start_time, berlin(2024, 6, 3, 9));
    QCOMPARE(standup.sync_status, "synced");
    // The row keeps the complete resource, including what has no column of its own. Later patches
    // depend on it.
    QCOMPARE(resourceOf(standup), f().google.event(kSelf, a)->resource);
    const Event offsite = *f().rowOf(c);
    QVERIFY(offsite.is_all_day);
    // An all-day event starts at midnight in local time, with no zone conversion that could shift
    // the date. Its end is exclusive: the 12th means that the 10th and the 11th are taken.
    QCOMPARE(offsite.start_time, QDateTime(QDate(2024, 6, 10), QTime(0, 0)));
    QCOMPARE(offsite.end_time->date(), QDate(2024, 6, 12));

    // Another device renames one, deletes one and adds one.
    QJsonObject renamed = f().google.event(kSelf, a)->resource;
    renamed.insert("summary", "Standup (moved room)");
    f().google.put(kSelf, renamed);
    f().google.cancel(kSelf, b);
    const QString d = f().google.put(kSelf, googleEvent("Lunch", berlin(2024, 6, 5, 12)));
    f().google.log.clear();
    outcome = run();
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    // One rename, one cancellation and one new event make three changes, which again fill two
    // pages of two. A removed row counts as a change like the others.
    QCOMPARE(outcome.count, 3);
    QCOMPARE(f().requests("GET").size(), 2);
    QCOMPARE(query(f().requests("GET").first(), "syncToken"), cursor);
    QCOMPARE(query(f().requests("GET").first(), "showDeleted"), "true");
    QCOMPARE(f().rowOf(a)->title, "Standup (moved room)");
    QVERIFY(!f().rowOf(b));
    QCOMPARE(f().rowOf(d)->title, "Lunch");
    // The all-day event did not change, so its counter has to stand still. A rising counter would
    // mean that the run rewrote a row the listing had not named.
    QCOMPARE(f().rowOf(c)->change_count, offsite.change_count);

    f().google.log.clear();
    QTest::qWait(300); // the change notice of the run before
    // The spy is set up after the wait, so a delayed notice of the earlier run is not charged to
    // this one.
    QSignalSpy changed(f().hub->events(), &EventRepository::eventsChanged);
    const qint64 counter = f().rowOf(d)->change_count;
    outcome = run();
    QVERIFY(outcome.completed);
    QCOMPARE(outcome.count, 0);
    QCOMPARE(f().google.apiRequests().size(), 1);
    QCOMPARE(f().rowOf(d)->change_count, counter);
    // Notices arrive with a delay. Without this second wait the count would be zero even if the
    // run had written something.
    QTest::qWait(300);
    QCOMPARE(changed.count(), 0);
}

// A title edit here patches the title alone, over the etag it was read with:
// the guests, the conference, the colour and the exception dates stay on
// Google, and Google's answer becomes the row's resource.
void TestGoogleSync::editKeepsWhatTheRecordDoesNotHold()
{
    QJsonObject series = googleEvent("Planning", berlin(2024, 3, 4, 9, 30));
    series.insert("recurrence",
        QJsonArray { "RRULE:FREQ=WEEKLY;COUNT=10", "EXDATE;TZID=Europe/Berlin:20240318T093000" });
    series.insert("attendees",
        QJsonArray { QJsonObject { { "email", kSelf }, { "responseStatus", "accepted" } },
            QJsonObject { { "email", "ann@example.com" }, { "responseStatus", "needsAction" },
                { "comment", "on leave until Tuesday" } } });
    // The conference, the colour and the guest's comment are there to be lost: a push that sent
    // the whole event built from the row would drop or reset them on Google.
    series.insert("conferenceData",
        QJsonObject { { "conferenceId", "abc-defg-hij" },
            { "entryPoints",
                QJsonArray { QJsonObject { { "uri", "https://meet.example/abc" } } } } });
    series.insert("colorId", "5");
    const QString id = f().google.put(kSelf, series);
    QVERIFY(run().completed);
    Event row = *f().rowOf(id);
    // Exception dates are stored in UTC. On 18 March Berlin is still one hour ahead, so 09:30
    // there becomes 08:30Z; the clocks go forward only on 31 March 2024.
    QCOMPARE(row.exception_dates, "[\"20240318T083000Z\"]");
    QCOMPARE(row.attendees.size(), 2);
    // Remembered before the edit, since the push has to name the version the edit was based on and
    // not a later one.
    const QString etag = row.etag;

    row.title = QStringLiteral("Planning (quarterly)");
    QVERIFY(f().edit(row));
    f().google.log.clear();
    const RunOutcome outcome = run();
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    const QList<FakeService::Logged> patches = f().requests("PATCH");
    QCOMPARE(patches.size(), 1);
    // The whole body is compared, not just the title, because each further field in a patch would
    // overwrite Google's value for it.
    QCOMPARE(patches.first().body, (QJsonObject { { "summary", "Planning (quarterly)" } }));
    // The etag is read from the server's own request list, which keeps the headers. The patch is
    // the last request of the run, so last() finds it.
    QCOMPARE(f().google.server().requests().last().header("if-match"), etag.toUtf8());
    const QJsonObject stored = f().google.event(kSelf, id)->resource;
    QCOMPARE(stored.value("summary"), "Planning (quarterly)");
    QCOMPARE(stored.value("attendees"), series.value("attendees"));
    QCOMPARE(stored.value("conferenceData"), series.value("conferenceData"));
    QCOMPARE(stored.value("colorId"), "5");
    QCOMPARE(stored.value("recurrence"), series.value("recurrence"));
    const Event after = *f().rowOf(id);
    QCOMPARE(after.sync_status, "synced");
    // The patch gave the event a new etag and the row has to take it over. With the old one the
    // next edit would be answered 412.
    QCOMPARE(after.etag, stored.value("etag").toString());
    QCOMPARE(resourceOf(after), stored);

    // An occurrence deleted here goes up as one more exception date.
    Event shorter = after;
    // Adds 25 March to the stored list in the same UTC form: 08:30Z is 09:30 in Berlin on that
    // day.
    shorter.exception_dates
        = Google::EventMapper::withDates(after.exception_dates, { "20240325T083000Z" });
    QVERIFY(f().edit(shorter));
    f().google.log.clear();
    QVERIFY(run().completed);
    // A patch replaces an array as a whole, so the rule and the first exception date are sent
    // along; the new date alone would wipe them. The lines Google gave are repeated unchanged, and
    // 08:30Z comes back as 09:30 in the zone of the series.
    QCOMPARE(f().requests("PATCH").first().body,
        (QJsonObject { { "recurrence",
            QJsonArray { "RRULE:FREQ=WEEKLY;COUNT=10", "EXDATE;TZID=Europe/Berlin:20240318T093000",
                "EXDATE;TZID=Europe/Berlin:20240325T093000" } } }));
    QCOMPARE(f().google.event(kSelf, id)->resource.value("attendees"), series.value("attendees"));
}

// A weekly 09:30 series of March keeps 09:30 in Berlin after the clocks go
// forward; an occurrence moved on Google shows once, at its new time, and
// the cancelled and the excluded ones never.
void TestGoogleSync::seriesShowEachOccurrenceOnce()
{
    QJsonObject series = googleEvent("Yoga", berlin(2024, 3, 4, 9, 30));
    series.insert("recurrence",
        QJsonArray { "RRULE:FREQ=WEEKLY", "EXDATE;TZID=Europe/Berlin:20240325T093000" });
    const QString id = f().google.put(kSelf, series);
    QJsonObject moved = googleEvent("Yoga (garden)", berlin(2024, 3, 12, 14));
    // An instance's id is the series' id plus its original start in UTC. It keeps that id after
    // the move, so the occurrence of 11 March is found under 20240311T083000Z although it now
    // takes place on the 12th.
    moved.insert("id", id + "_20240311T083000Z");
    moved.insert("recurringEventId", id);
    moved.insert("originalStartTime",
        QJsonObject {
            { "dateTime", "2024-03-11T09:30:00+01:00" }, { "timeZone", "Europe/Berlin" } });
    f().google.put(kSelf, moved);
    // A cancelled instance has no title, start or end. Its original start is the only thing that
    // tells which occurrence to leave out.
    QJsonObject cancelled { { "id", id + "_20240318T083000Z" }, { "recurringEventId", id },
        { "status", "cancelled" },
        { "originalStartTime",
            QJsonObject {
                { "dateTime", "2024-03-18T09:30:00+01:00" }, { "timeZone", "Europe/Berlin" } } } };
    f().google.put(kSelf, cancelled);
    QVERIFY(run().completed);

    const Event instance = *f().rowOf(id + "_20240311T083000Z");
    QCOMPARE(instance.master_event_uid, id);
    // The recurrence id is the original start and not the new one. The expansion needs it to drop
    // the slot of 11 March when it shows the moved occurrence.
    QCOMPARE(instance.recurrence_id, "20240311T083000Z");
    const QList<Event> march = shown(f(), berlin(2024, 3, 1, 0), berlin(2024, 4, 9, 0));
    QStringList starts;
    for (const Event& occurrence : march)
        starts.append(
            occurrence.start_time.toTimeZone(QTimeZone("Europe/Berlin")).toString("MM-dd HH:mm"));
    // The Mondays in the range are 4, 11, 18 and 25 March and 1 and 8 April. The 11th appears as
    // the 12th at 14:00, the 18th is cancelled and the 25th is excluded, which leaves four. The
    // two in April lie after the clock change and still read 09:30.
    QCOMPARE(starts, (QStringList { "03-04 09:30", "03-12 14:00", "04-01 09:30", "04-08 09:30" }));
    const QList<Event> july = shown(f(), berlin(2024, 7, 1, 0), berlin(2024, 7, 2, 0));
    QCOMPARE(july.size(), 1);
    // 1 July is a Monday. 09:30 is 07:30Z in summer but 08:30Z in winter, so a series repeated at
    // a fixed UTC time would show at 10:30 here.
    QCOMPARE(july.first().start_time, berlin(2024, 7, 1, 9, 30));

    // Cancelled later, in an incremental listing: one more exception date.
    QVERIFY(f().google.cancel(kSelf, id + "_20240311T083000Z"));
    QVERIFY(run().completed);
    QVERIFY(!f().rowOf(id + "_20240311T083000Z"));
    // The range covers both days: the moved copy on the 12th has to go, and the regular slot on
    // the 11th must not come back in its place.
    QCOMPARE(shown(f(), berlin(2024, 3, 11, 0), berlin(2024, 3, 13, 0)).size(), 0);
    // The series changes on Google: what was cancelled stays so.
    QJsonObject renamed = f().google.event(kSelf, id)->resource;
    renamed.insert("summary", "Yoga class");
    f().google.put(kSelf, renamed);
    QVERIFY(run().completed);
    QCOMPARE(f().rowOf(id)->title, "Yoga class");
    // Only 4 March and 1 April are left, as the range ends before 8 April.
    QCOMPARE(shown(f(), berlin(2024, 3, 1, 0), berlin(2024, 4, 2, 0)).size(), 2);
}

// A series made here in Berlin time goes up in that zone, so Google expands
// it at 09:30 there the whole year.
void TestGoogleSync::seriesGoesUpInItsOwnZone()
{
    Event series = f().addLocal("Piano", berlin(2024, 3, 4, 9, 30));
    series.recurrence_rule = QStringLiteral("FREQ=WEEKLY;BYDAY=MO");
    // Here the exception is a bare date without a time. 1 April 2024 is a Monday, so it does name
    // an occurrence of this rule.
    series.exception_dates = QStringLiteral("[\"20240401\"]");
    QVERIFY(f().hub->events()->update(series));
    const RunOutcome outcome = run();
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    const QList<FakeService::Logged> inserts = f().requests("POST");
    QCOMPARE(inserts.size(), 1);
    const QJsonObject body = inserts.first().body;
    // The id is worked out from the row's id and sent along, so the same row leads to the same id
    // on a second attempt. The tests on lost answers and taken ids rely on this.
    QCOMPARE(body.value("id").toString(), Google::EventMapper::insertIdOf(series.id));
    QCOMPARE(body.value("start"),
        (QJsonObject {
            { "dateTime", "2024-03-04T09:30:00.000+01:00" }, { "timeZone", "Europe/Berlin" } }));
    // Google matches exception dates by the start of the occurrence, so the bare date has to be
    // given the series' start time, 09:30, in the series' zone.
    QCOMPARE(body.value("recurrence"),
        (QJsonArray { "RRULE:FREQ=WEEKLY;BYDAY=MO", "EXDATE;TZID=Europe/Berlin:20240401T093000" }));
    const Event stored = *f().hub->events()->getById(series.id);
    QCOMPARE(stored.provider_event_id, Google::EventMapper::insertIdOf(series.id));
    // The row now carries Google's id, but its own uid has to stay as it was made here.
    QCOMPARE(stored.uid, series.uid);
    QCOMPARE(stored.sync_status, "synced");
    const QList<Event> july = shown(f(), berlin(2024, 7, 1, 0), berlin(2024, 7, 2, 0));
    QCOMPARE(july.size(), 1);
    QCOMPARE(july.first().start_time, berlin(2024, 7, 1, 9, 30));
}

// Moving one occurrence here patches the instance Google has for it, found
// by its original start; no event is inserted.
void TestGoogleSync::overrideMadeHerePatchesItsInstance()
{
    // The last argument is the length in minutes, so the event ends at 09:45.
    QJsonObject series = googleEvent("Standup", berlin(2024, 3, 4, 9, 30), 15);
    series.insert("recurrence", QJsonArray { "RRULE:FREQ=DAILY;COUNT=10" });
    const QString id = f().google.put(kSelf, series);
    QVERIFY(run().completed);
    const Event master = *f().rowOf(id);
    // The first time names the occurrence by its original start; the next two are its new start
    // and end. With the ThisEvent scope the series itself stays as it is and the change goes into
    // a separate override.
    QVERIFY(RecurringEdits::apply(f().hub->events(), master, berlin(2024, 3, 6, 9, 30),
        berlin(2024, 3, 6, 11), berlin(2024, 3, 6, 11, 15), RecurringEditScope::ThisEvent));
    f().google.log.clear();
    const RunOutcome outcome = run();
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QCOMPARE(f().requests("POST").size(), 0);
    // The run's own listing is a GET as well, so the instance lookup is the last one and not the
    // only one.
    const QList<FakeService::Logged> lookups = f().requests("GET");
    QCOMPARE(lookups.last().path, kEvents + u'/' + id + "/instances");
    // 09:30 in Berlin on 6 March is 08:30Z. The lookup has to use the original start, because
    // Google does not yet know the new one, 11:00.
    QCOMPARE(query(lookups.last(), "originalStart"), "2024-03-06T08:30:00Z");
    const QList<FakeService::Logged> patches = f().requests("PATCH");
    QCOMPARE(patches.size(), 1);
    QCOMPARE(patches.first().path, kEvents + u'/' + id + "_20240306T083000Z");
    // Only the time was changed, so the title has no place in the patch.
    QVERIFY(!patches.first().body.contains("summary"));
    const FakeGoogle::Stored* instance = f().google.event(kSelf, id + "_20240306T083000Z");
    QVERIFY(instance);
    // The times are parsed before they are compared, so the way the offset is written in the text
    // does not matter.
    QCOMPARE(
        QDateTime::fromString(
            instance->resource.value("start").toObject().value("dateTime").toString(), Qt::ISODate),
        berlin(2024, 3, 6, 11));
    // The row is now found under the instance's own Google id, so a later listing of that instance
    // meets this row and does not add another.
    const Event row = *f().rowOf(id + "_20240306T083000Z");
    QCOMPARE(row.sync_status, "synced");
    QCOMPARE(row.master_event_uid, master.uid);
    const QList<Event> day = shown(f(), berlin(2024, 3, 6, 0), berlin(2024, 3, 7, 0));
    // The occurrence shows at 11:00 alone; a second entry at 09:30 would mean that the override is
    // no longer tied to its slot.
    QCOMPARE(day.size(), 1);
    QCOMPARE(day.first().start_time, berlin(2024, 3, 6, 11));
}

// Moving a whole series here keeps the resource Google gave the row: the
// patch moves the start and the end, and the guests stay.
void TestGoogleSync::seriesMovedHereKeepsItsResource()
{
    QJsonObject series = googleEvent("Standup", berlin(2024, 3, 4, 9, 30), 15);
    series.insert("recurrence", QJsonArray { "RRULE:FREQ=DAILY;COUNT=10" });
    series.insert("attendees", QJsonArray { QJsonObject { { "email", "ann@example.com" } } });
    const QString id = f().google.put(kSelf, series);
    QVERIFY(run().completed);
    const Event master = *f().rowOf(id);
    QVERIFY(RecurringEdits::apply(f().hub->events(), master, berlin(2024, 3, 4, 9, 30),
        berlin(2024, 3, 4, 10, 30), berlin(2024, 3, 4, 10, 45),
        RecurringEditScope::AllOccurrences));
    const Event moved = *f().rowOf(id);
    QCOMPARE(moved.sync_status, "pending");
    // The local edit changes the columns and leaves the stored resource untouched. The patch is
    // expected to hold just what differs from that resource.
    QCOMPARE(moved.raw_icalendar, master.raw_icalendar);
    f().google.log.clear();
    const RunOutcome outcome = run();
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    const QJsonObject body = f().requests("PATCH").first().body;
    // QJsonObject gives its keys in sorted order, so "end" comes before "start". The daily rule
    // names no time of day and does not have to be sent.
    QCOMPARE(body.keys(), (QStringList { "end", "start" }));
    QCOMPARE(body.value("start").toObject().value("dateTime"), "2024-03-04T10:30:00.000+01:00");
    const QJsonObject stored = f().google.event(kSelf, id)->resource;
    QCOMPARE(stored.value("attendees"), series.value("attendees"));
    QCOMPARE(stored.value("recurrence"), series.value("recurrence"));
}

// The deletion reached Google, and meanwhile an undo brought the row back:
// it stays, and the next run puts it up again.
void TestGoogleSync::undoDuringTheDeleteBringsTheEventBack()
{
    const QString id = f().google.put(kSelf, googleEvent("Lunch", berlin(2024, 6, 3, 12)));
    QVERIFY(run().completed);
    const Event row = *f().rowOf(id);
    QVERIFY(f().hub->events()->remove(row.id));
    // A removed row can still be read by its id while Google has not been told. This copy, with
    // its deletion mark, is what the undo hands back.
    const Event tombstone = *f().hub->events()->getById(row.id);
    // The undo has to fall between the sending of the DELETE and its answer. Before that the run
    // would have nothing to delete, and after it the row would already be gone. The hook takes
    // itself out so that it acts once.
    f().google.onRequest = [&](const LocalHttpServer::Request& request) {
        if (request.method == "DELETE") {
            f().hub->events()->restoreDeleted(tombstone);
            f().google.onRequest = nullptr;
        }
    };
    QVERIFY(run().completed);
    // Google did carry out the deletion, so the two sides disagree after this run: no live event
    // there, a restored row here.
    QCOMPARE(f().google.liveCount(kSelf), 0);
    const std::optional<Event> back = f().hub->events()->getById(row.id);
    QVERIFY(back && !back->deleted_at);
    // "pending" is what makes the next run send the row. Left as "synced" it would look complete
    // while Google has no such event.
    QCOMPARE(back->sync_status, "pending");
    const RunOutcome outcome = run();
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QCOMPARE(f().google.liveCount(kSelf), 1);
    QCOMPARE(f().hub->events()->getById(row.id)->sync_status, "synced");
}

// Google stored the insert but its answer broke off: the next run finds the
// event by the id the insert sent, and there is one event on both sides.
void TestGoogleSync::lostInsertAnswerGivesOneEvent()
{
    QVERIFY(run().completed); // the cursor, before the event is made
    const Event made = f().addLocal("Dentist", berlin(2024, 6, 3, 8));
    // The status is a success and the request is carried out; only the answer is lost. To the
    // client it looks like a failed insert, although the event exists.
    FakeService::Fault lost = fault("POST", kEvents, 200);
    lost.answerLost = true;
    f().google.addFault(lost);
    RunOutcome outcome = run();
    QVERIFY(outcome.finished && !outcome.completed);
    QVERIFY2(outcome.reason.contains("Dentist"), qPrintable(outcome.reason));
    // This is the state the second run has to repair: one event on Google, and a row that does not
    // know about it and still waits to be pushed.
    QCOMPARE(f().google.liveCount(kSelf), 1);
    QCOMPARE(f().hub->events()->getById(made.id)->sync_status, "pending");

    f().google.log.clear();
    outcome = run();
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    // The listing comes before the push and brings the event under the id derived from the row.
    // The row is matched to it there, so nothing is left to insert.
    QCOMPARE(f().requests("POST").size(), 0);
    QCOMPARE(f().google.liveCount(kSelf), 1);
    const QList<Event> rows = f().hub->events()->getByCalendar(f().calendar.id);
    QCOMPARE(rows.size(), 1);
    // The row keeps its local id, which shows that the event was joined to it and not stored as a
    // new row beside a removed one.
    QCOMPARE(rows.first().id, made.id);
    QCOMPARE(rows.first().provider_event_id, Google::EventMapper::insertIdOf(made.id));
    QCOMPARE(rows.first().sync_status, "synced");
}

// Two clients asked to sync one calendar at once take turns: the second
// lists only once the first has pushed, so a new event goes up once.
void TestGoogleSync::runsOfOneCalendarTakeTurns()
{
    QVERIFY(run().completed);
    f().addLocal("Dentist", berlin(2024, 6, 3, 8));
    // The two clients have only the hub in common, so taking turns has to work across clients and
    // not just within one.
    Google::SyncClient other(f().hub.get());
    QSignalSpy completed(m_client.get(), &Google::SyncClient::calendarSyncCompleted);
    QSignalSpy otherCompleted(&other, &Google::SyncClient::calendarSyncCompleted);
    f().google.log.clear();
    m_client->syncCalendar(f().storedCalendar());
    other.syncCalendar(f().storedCalendar());
    // Waits for the sum of both, as either may finish first. One completion from the first client
    // then leaves one for the other.
    QTRY_COMPARE_WITH_TIMEOUT(completed.size() + otherCompleted.size(), 2, kRunWaitMs);
    QCOMPARE(completed.size(), 1);
    QStringList methods;
    for (const FakeService::Logged& request : f().google.apiRequests())
        methods.append(QString::fromLatin1(request.method));
    // The first run lists and inserts, and the second lists and finds nothing to do. Had both
    // listed first, the order would be GET, GET and then the pushes.
    QCOMPARE(methods, (QStringList { "GET", "POST", "GET" }));
    QCOMPARE(f().google.liveCount(kSelf), 1);
    QCOMPARE(f().hub->events()->getByCalendar(f().calendar.id).size(), 1);
}

void TestGoogleSync::takenIdsAreTold_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("the row's own earlier insert") << true;
    QTest::newRow("a deleted event's") << false;
}

// An insert answered 409 reads the event of that id: a live one is the
// row's own insert (the row takes it and sends what changed since), a
// cancelled one keeps its id for good, so the row goes up under a new one.
void TestGoogleSync::takenIdsAreTold()
{
    QFETCH(bool, live);
    QVERIFY(run().completed);
    Event made = f().addLocal("Dentist", berlin(2024, 6, 3, 8));
    const QString id = Google::EventMapper::insertIdOf(made.id);
    // Meanwhile, as the listing was read: the first insert lands.
    f().google.onRequest = [&](const LocalHttpServer::Request& request) {
        if (request.method != "POST" || !request.path.endsWith("/events")
            || f().google.event(kSelf, id))
            return;
        QJsonObject landed = Google::EventMapper::toJson(made);
        landed.insert("id", id);
        // A different title leaves exactly one difference between the planted event and the row,
        // so the patch that follows can be compared as a whole.
        landed.insert("summary", "Dentist (first try)");
        f().google.put(kSelf, landed);
        if (!live)
            f().google.cancel(kSelf, id);
    };
    const RunOutcome outcome = run();
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    const Event row = *f().hub->events()->getById(made.id);
    QCOMPARE(row.sync_status, "synced");
    QCOMPARE(f().google.liveCount(kSelf), 1);
    if (live) {
        QCOMPARE(row.provider_event_id, id);
        QCOMPARE(f().requests("PATCH").size(), 1);
        // The row took over the existing event and then sent only the title, the one field in
        // which the two differ.
        QCOMPARE(f().requests("PATCH").first().body, (QJsonObject { { "summary", "Dentist" } }));
    } else {
        QVERIFY(row.provider_event_id != id);
        QCOMPARE(f().requests("POST").size(), 2);
        // The derived id is used up by the cancelled event and would be refused each time, so the
        // second insert sends none and leaves the choice to Google.
        QVERIFY(!f().requests("POST").last().body.contains("id"));
    }
    QCOMPARE(f().google.event(kSelf, row.provider_event_id)->resource.value("summary"), "Dentist");
}

// An edit made while its push is on the way stays pending, with Google's id
// and etag, and goes up with the next run.
void TestGoogleSync::editDuringThePushStaysPending()
{
    const QString id = f().google.put(kSelf, googleEvent("Call", berlin(2024, 6, 3, 10)));
    QVERIFY(run().completed);
    Event row = *f().rowOf(id);
    row.title = QStringLiteral("Call Ann");
    QVERIFY(f().edit(row));
    // The patch with the new title is already on its way when the location is edited. Marking the
    // row "synced" on the answer would then leave the location unsent.
    f().google.onRequest = [&](const LocalHttpServer::Request& request) {
        if (request.method != "PATCH")
            return;
        Event meanwhile = *f().rowOf(id);
        meanwhile.location = QStringLiteral("Phone");
        f().edit(meanwhile);
        f().google.onRequest = nullptr;
    };
    QVERIFY(run().completed);
    Event after = *f().rowOf(id);
    QCOMPARE(after.sync_status, "pending");
    QCOMPARE(after.location, "Phone");
    // The row stays pending but takes the new etag all the same, as the next patch would otherwise
    // be refused for a version this client itself has replaced.
    QCOMPARE(after.etag, f().google.event(kSelf, id)->resource.value("etag").toString());
    f().google.log.clear();
    QVERIFY(run().completed);
    // Google's answer to the first patch is the new basis for comparison. It already holds the
    // title, so only the location differs and is sent.
    QCOMPARE(f().requests("PATCH").first().body, (QJsonObject { { "location", "Phone" } }));
    QCOMPARE(f().rowOf(id)->sync_status, "synced");
    QCOMPARE(f().google.event(kSelf, id)->resource.value("summary"), "Call Ann");
}

// An etag that no longer matches (412): the newer copy is read and the
// change goes over it, in the same run.
void TestGoogleSync::conflictsResolve()
{
    const QString kept = f().google.put(kSelf, googleEvent("Edited", berlin(2024, 6, 3, 10)));
    const QString gone = f().google.put(kSelf, googleEvent("Deleted", berlin(2024, 6, 4, 10)));
    QVERIFY(run().completed);
    Event edited = *f().rowOf(kept);
    edited.title = QStringLiteral("Edited here");
    QVERIFY(f().edit(edited));
    QVERIFY(f().hub->events()->remove(f().rowOf(gone)->id));
    // Another device changes both after this run's listing.
    f().google.onRequest = [&](const LocalHttpServer::Request& request) {
        // The listing passes untouched. The first request after it, patch or delete, changes both
        // events, so both etags are out of date whichever request comes first.
        if (request.method == "GET")
            return;
        for (const QString& id : { kept, gone }) {
            QJsonObject resource = f().google.event(kSelf, id)->resource;
            resource.insert("location", "Room 4");
            f().google.put(kSelf, resource);
        }
        f().google.onRequest = nullptr;
    };
    const RunOutcome outcome = run();
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QCOMPARE(f().google.event(kSelf, kept)->resource.value("summary"), "Edited here");
    // Both changes survive, the title from here and the location from the other device, because
    // they concern different fields.
    QCOMPARE(f().google.event(kSelf, kept)->resource.value("location"), "Room 4");
    // The deletion is carried through although the other device changed the event in the meantime.
    QCOMPARE(f().google.event(kSelf, gone)->resource.value("status"), "cancelled");
    QCOMPARE(f().rowOf(kept)->sync_status, "synced");
    QCOMPARE(f().rowOf(kept)->location, "Room 4");
    QVERIFY(!f().rowOf(gone));
}

// Deleted on Google while edited here: the edit stays and goes up as a new
// event, whether the listing or the update tells (410 on the update is 404);
// a local deletion of it is done.
void TestGoogleSync::goneOnGoogleWhileEditedHere()
{
    const QString listed = f().google.put(kSelf, googleEvent("Listed", berlin(2024, 6, 3, 10)));
    const QString unlisted = f().google.put(kSelf, googleEvent("Unlisted", berlin(2024, 6, 4, 10)));
    const QString removed = f().google.put(kSelf, googleEvent("Removed", berlin(2024, 6, 5, 10)));
    QVERIFY(run().completed);
    for (const QString& id : { listed, unlisted }) {
        Event row = *f().rowOf(id);
        row.description = QStringLiteral("kept");
        QVERIFY(f().edit(row));
    }
    // Kept because the row can later be checked only by its own id. That lookup also returns rows
    // marked as deleted, so finding nothing proves that the mark is gone too.
    const QString removedRow = f().rowOf(removed)->id;
    QVERIFY(f().hub->events()->remove(removedRow));
    f().google.cancel(kSelf, listed);
    f().google.cancel(kSelf, removed);
    // Cancelled after the listing: its update gets 410.
    f().google.onRequest = [&](const LocalHttpServer::Request& request) {
        // Only the unlisted event leads to a patch. The other edited one is already reported as
        // cancelled by the listing and goes straight to an insert.
        if (request.method == "PATCH") {
            f().google.cancel(kSelf, unlisted);
            f().google.onRequest = nullptr;
        }
    };
    const RunOutcome outcome = run();
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QVERIFY(!f().hub->events()->getById(removedRow));
    // One insert for each edited row. The removed one must not add a third, and both sides end up
    // with two events.
    QCOMPARE(f().requests("POST").size(), 2);
    QCOMPARE(f().google.liveCount(kSelf), 2);
    for (const Event& row : f().hub->events()->getByCalendar(f().calendar.id)) {
        QCOMPARE(row.description, "kept");
        QCOMPARE(row.sync_status, "synced");
        // Google keeps the ids of cancelled events, so the rows must have moved on to new ones.
        QVERIFY(row.provider_event_id != listed && row.provider_event_id != unlisted);
        QCOMPARE(
            f().google.event(kSelf, row.provider_event_id)->resource.value("description"), "kept");
    }
}

// A row Google refuses is named in the run's failure, stays pending, and is
// left to the next user or periodic run: the change trigger does not send it.
void TestGoogleSync::refusalIsNamedAndRemembered()
{
    const QString id = f().google.put(kSelf, googleEvent("Board meeting", berlin(2024, 6, 3, 10)));
    const QString other = f().google.put(kSelf, googleEvent("Lunch", berlin(2024, 6, 3, 12)));
    QVERIFY(run().completed);
    for (const QString& googleId : { id, other }) {
        Event row = *f().rowOf(googleId);
        row.location = QStringLiteral("Room 1");
        QVERIFY(f().edit(row));
    }
    // Refuses just this event's patch, and does so for the rest of the test, so that the row next
    // to it can show that it is not held back.
    FakeService::Fault refused = fault("PATCH", kEvents + u'/' + id, 403, -1);
    refused.body = googleError(403, "forbiddenForNonOrganizer",
        "Shared properties can only be changed by the organizer of the event.");
    f().google.addFault(refused);
    RunOutcome outcome = run();
    QVERIFY(outcome.finished && !outcome.completed);
    // The text has three parts: the title of the row, the call that was refused, and Google's own
    // message. With a single failure no count is put in front.
    QCOMPARE(outcome.reason,
        "\"Board meeting\": Google rejected events.patch: Shared properties can only be changed "
        "by the organizer of the event.");
    const Event row = *f().rowOf(id);
    QCOMPARE(row.sync_status, "pending");
    QCOMPARE(row.location, "Room 1");
    // The refusal is kept for the hub and not in the row, whose status stays "pending" as for any
    // unsent edit.
    QVERIFY(SyncRefusals::of(f().hub.get())->isRefused(row));
    QCOMPARE(f().rowOf(other)->sync_status, "synced");

    // Stands for a run started by the change trigger. It counts as completed although the refused
    // row still waits, as that row is passed over without a request.
    m_client->setRetryRefusedRows(false);
    f().google.log.clear();
    outcome = run();
    QVERIFY(outcome.completed);
    QCOMPARE(f().requests("PATCH").size(), 0);
    m_client->setRetryRefusedRows(true);
    outcome = run();
    QVERIFY(!outcome.completed);
    // The log was not cleared since the quiet run, which sent no patch, so this one belongs to the
    // last run.
    QCOMPARE(f().requests("PATCH").size(), 1);
}

// An expired cursor is cleared before the full listing, which names every
// event: synced rows it leaves out are gone, edited ones go up again, and
// rows with the listed etag are not written.
void TestGoogleSync::expiredCursor()
{
    // The cursor's bookkeeping leaves the calendar's own time alone.
    Calendar before = f().storedCalendar();
    // Set back by a day so that a write with the current time would show; two stamps made within
    // the same moment could look alike. UpdatedAt::Kept makes the store accept this value.
    before.updated_at = Clock::now().addDays(-1);
    QVERIFY(f().hub->calendars()->update(before, UpdatedAt::Kept));
    const QDateTime stamped = f().storedCalendar().updated_at;
    const QString kept = f().google.put(kSelf, googleEvent("Kept", berlin(2024, 6, 3, 10)));
    const QString dropped = f().google.put(kSelf, googleEvent("Dropped", berlin(2024, 6, 4, 10)));
    const QString edited = f().google.put(kSelf, googleEvent("Edited", berlin(2024, 6, 5, 10)));
    QVERIFY(run().completed);
    const qint64 counter = f().rowOf(kept)->change_count;
    Event row = *f().rowOf(edited);
    row.title = QStringLiteral("Edited here");
    QVERIFY(f().edit(row));
    // Gone from Google so long ago that no listing names them any more.
    f().google.forget(kSelf, dropped);
    f().google.forget(kSelf, edited);
    f().google.expireSyncTokens();
    f().google.onRequest = [&](const LocalHttpServer::Request& request) {
        // A GET without a cursor is the full listing. The old cursor has to be gone from the store
        // by the time it is sent, not only once it has succeeded.
        if (request.method == "GET" && !request.query.hasQueryItem("syncToken")) {
            QVERIFY(f().storedCalendar().sync_token.isEmpty());
            f().google.onRequest = nullptr;
        }
    };
    f().google.log.clear();
    const RunOutcome outcome = run();
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    // One request with the expired cursor, answered 410, and one full listing, which fits on a
    // single page.
    QCOMPARE(f().requests("GET").size(), 2);
    QVERIFY(!f().rowOf(dropped));
    // The full listing names this event again with the same etag, so its row must not be written.
    QCOMPARE(f().rowOf(kept)->change_count, counter);
    // Looked up by the row's own id, because Google's id changes when the event is inserted anew.
    const std::optional<Event> again = f().hub->events()->getById(row.id);
    QVERIFY(again);
    QCOMPARE(again->title, "Edited here");
    QVERIFY(again->provider_event_id != edited);
    QCOMPARE(again->sync_status, "synced");
    QVERIFY(!f().storedCalendar().sync_token.isEmpty());
    QCOMPARE(f().storedCalendar().updated_at, stamped);
}

// A full listing that expires too fails the run once, with one report.
void TestGoogleSync::expiredFullListingFailsOnce()
{
    f().google.put(kSelf, googleEvent("Any", berlin(2024, 6, 3, 10)));
    QVERIFY(run().completed);
    // Hits the listing with a cursor and the full one alike, as both use the same path, and it
    // lasts for the whole test.
    f().google.addFault(fault("GET", kEvents, 410, -1));
    f().google.log.clear();
    const RunOutcome outcome = run();
    QVERIFY(outcome.finished && !outcome.completed);
    QCOMPARE(outcome.reason, "Google would not list the events of \"Personal\" (HTTP 410).");
    // One request with the cursor and one without. A third would mean that the client treats the
    // second 410 as another expired cursor and goes round again.
    QCOMPARE(f().requests("GET").size(), 2);
    // The cursor stays cleared after the failure, so the next run starts with a full listing.
    QVERIFY(f().storedCalendar().sync_token.isEmpty());
}

// A step whose commit fails rolls back: nothing of the listing is stored,
// the cursor stays where it was, and the run fails; the next run stores it.
void TestGoogleSync::failedCommitKeepsTheCursor()
{
    const QString kept = f().google.put(kSelf, googleEvent("Standup", berlin(2024, 6, 3, 9)));
    QVERIFY(run().completed);
    const QString cursor = f().storedCalendar().sync_token;
    QJsonObject renamed = f().google.event(kSelf, kept)->resource;
    renamed.insert("summary", "Standup (moved room)");
    f().google.put(kSelf, renamed);
    // The run now carries one harmless change and one that will spoil the commit, which shows
    // whether both are undone together.
    const QString poison = f().google.put(kSelf, googleEvent("Poison", berlin(2024, 6, 4, 9)));
    // A reference checked only at the commit makes the commit itself fail.
    QSqlQuery sql(f().hub->database()->db());
    // A deferred reference lets the insert itself succeed. SQLite counts the violation and refuses
    // at COMMIT, the point where a client that checks only its single statements would notice
    // nothing.
    QVERIFY(sql.exec("CREATE TABLE poison (calendar TEXT REFERENCES calendars(id) "
                     "DEFERRABLE INITIALLY DEFERRED)"));
    // The trigger acts only on the row titled "Poison" and adds a reference to a calendar that
    // does not exist, inside the same transaction as the listing.
    QVERIFY(sql.exec("CREATE TRIGGER poisoned AFTER INSERT ON events WHEN NEW.title = 'Poison' "
                     "BEGIN INSERT INTO poison VALUES ('no such calendar'); END"));

    RunOutcome outcome = run();
    QVERIFY(outcome.finished && !outcome.completed);
    QCOMPARE(outcome.reason, "The events of \"Personal\" could not be stored on this computer.");
    // A cursor moved on without its rows would lose these changes for good, since the next listing
    // names only what came later.
    QCOMPARE(f().storedCalendar().sync_token, cursor);
    // The rename had nothing wrong with it, yet it is rolled back too: the rows and the cursor
    // belong to one transaction.
    QCOMPARE(f().rowOf(kept)->title, "Standup");
    QVERIFY(!f().rowOf(poison));
    QVERIFY(sql.exec("PRAGMA integrity_check") && sql.next());
    QCOMPARE(sql.value(0).toString(), "ok");

    // With the trigger gone nothing stands in the way any more. The old cursor makes Google list
    // the same two changes again.
    QVERIFY(sql.exec("DROP TRIGGER poisoned"));
    outcome = run();
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QCOMPARE(f().rowOf(kept)->title, "Standup (moved room)");
    QCOMPARE(f().rowOf(poison)->title, "Poison");
    QVERIFY(f().storedCalendar().sync_token != cursor);
}

void TestGoogleSync::tokenGate_data()
{
    QTest::addColumn<QString>("access");
    QTest::addColumn<int>("expiresIn");
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<bool>("acceptedAccess");
    QTest::addColumn<bool>("acceptedRefresh");
    // Counts the refreshes the fake has granted. A refused one is not counted, which is why the
    // row with the refused grant expects 0.
    QTest::addColumn<int>("refreshes");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("accountError");
    QTest::newRow("lasting") << "a1" << 3600 << "r1" << true << true << 0 << ""
                             << "";
    // The limit is one minute and it is inclusive: with 60 seconds left the token is still used,
    // with 59 it is refreshed first.
    QTest::newRow("59 s left") << "a1" << 59 << "r1" << true << true << 1 << ""
                               << "";
    QTest::newRow("60 s left") << "a1" << 60 << "r1" << true << true << 0 << ""
                               << "";
    // The token looks good for an hour, so only Google's refusal can set off the refresh here.
    QTest::newRow("refused with time left") << "a1" << 3600 << "r1" << false << true << 1 << ""
                                            << "";
    // Fails although the access token would be accepted for another hour: without a refresh token
    // the credentials count as not saved. The account itself gets no error mark.
    QTest::newRow("no refresh token")
        << "a1" << 3600 << "" << true << true << 0 << "No saved Google credentials. Sign in again."
        << "";
    QTest::newRow("grant refused") << "a1" << 0 << "r1" << true << false << 0
                                   << "Google token refresh failed: Token refresh failed (HTTP "
                                      "400): invalid_grant: Token has been expired or revoked."
                                   << "Sign in required";
}

// The account's token is used while it lasts a minute more; otherwise, and
// when Google refuses it, it is refreshed once and the request sent again. A
// refresh token Google refused for good asks the user to sign in again.
void TestGoogleSync::tokenGate()
{
    QFETCH(QString, access);
    QFETCH(int, expiresIn);
    QFETCH(QString, refresh);
    QFETCH(bool, acceptedAccess);
    QFETCH(bool, acceptedRefresh);
    QFETCH(int, refreshes);
    QFETCH(QString, reason);
    QFETCH(QString, accountError);
    // The fixture's own tokens are removed, so that only those of the current data row are
    // accepted.
    f().google.accessTokens.clear();
    f().google.refreshTokens.clear();
    // The time stands still from here on. Otherwise some milliseconds would pass before the check
    // and the row with 60 seconds left would fall below the limit.
    Clock::setFixedNow(QDateTime::currentDateTimeUtc());
    Google::AuthService::storeTokens(
        f().account.id, { access, refresh, Clock::now().addSecs(expiresIn) });
    if (acceptedAccess)
        f().google.accessTokens.insert(access);
    if (acceptedRefresh)
        f().google.refreshTokens.insert(refresh);
    f().google.put(kSelf, googleEvent("Any", berlin(2024, 6, 3, 10)));
    Account before = *f().hub->accounts()->getById(f().account.id);
    // Moved back by a day, so that a write which also renews the account's time can be told from
    // one that leaves it.
    before.updated_at = Clock::now().addDays(-1);
    QVERIFY(f().hub->accounts()->update(before, UpdatedAt::Kept));
    const QDateTime stamped = f().hub->accounts()->getById(f().account.id)->updated_at;
    const RunOutcome outcome = run();
    QVERIFY(outcome.finished);
    // Covers success as well: a run that completes has an empty reason.
    QCOMPARE(outcome.reason, reason);
    QCOMPARE(f().google.refreshes, refreshes);
    const Account after = *f().hub->accounts()->getById(f().account.id);
    QCOMPARE(after.last_sync_error, accountError);
    // The mark is bookkeeping: the account's own time stays.
    QCOMPARE(after.updated_at, stamped);
    if (refreshes > 0) {
        const auto stored = Google::AuthService::loadTokens(f().account.id);
        QVERIFY(stored.accessToken.startsWith("access-"));
        // The refresh gives a new access token only. The refresh token has to be kept, or the
        // account could not be refreshed a second time.
        QCOMPARE(stored.refreshToken, refresh);
        QVERIFY(stored.expiresAt > QDateTime::currentDateTimeUtc().addSecs(3000));
    }
}

// Three calendars of one account synced at once share one refresh.
void TestGoogleSync::oneRefreshServesTheAccountsRuns()
{
    // Expired ten seconds ago, so each of the three runs finds by itself that it needs a new
    // token.
    f().signIn(QStringLiteral("stale"), QDateTime::currentDateTimeUtc().addSecs(-10));
    QList<Calendar> calendars { f().calendar };
    const QStringList others { "team@group.example", "family@group.example" };
    for (const QString& id : others) {
        calendars.append(f().newCalendar(id, id));
        QVERIFY(f().hub->calendars()->insert(calendars.last()));
        f().google.put(id, googleEvent(id, berlin(2024, 6, 3, 10)));
    }
    QSignalSpy completed(m_client.get(), &Google::SyncClient::calendarSyncCompleted);
    QSignalSpy failed(m_client.get(), &Google::SyncClient::calendarSyncFailed);
    // The three runs are started without returning to the event loop, so no refresh can finish
    // before all of them have asked.
    for (const Calendar& calendar : calendars)
        m_client->syncCalendar(calendar);
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 3, kRunWaitMs);
    QCOMPARE(failed.size(), 0);
    QCOMPARE(f().google.refreshes, 1);
    // The first calendar's completion alone would not show that the others were read with the
    // shared token, so one of them is checked for its event.
    QCOMPARE(f().hub->events()->getByCalendar(calendars[1].id).size(), 1);
}

void TestGoogleSync::rateLimits_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    // A count of 1 lets the repeated request through; -1 keeps refusing, so the wait does not
    // help.
    QTest::addColumn<int>("times");
    QTest::addColumn<bool>("completes");
    QTest::newRow("403 rateLimitExceeded once") << 403 << "rateLimitExceeded" << 1 << true;
    QTest::newRow("429 once") << 429 << "rateLimitExceeded" << 1 << true;
    QTest::newRow("429 again after the wait") << 429 << "rateLimitExceeded" << -1 << false;
}

// Google asks to slow down: the push waits once, for Retry-After, and sends
// again; asked again after that wait, it ends and the rows stay pending.
void TestGoogleSync::rateLimits()
{
    QFETCH(int, status);
    QFETCH(QString, reason);
    QFETCH(int, times);
    QFETCH(bool, completes);
    QStringList ids;
    for (int n = 0; n < 3; ++n)
        ids.append(
            f().google.put(kSelf, googleEvent(QString::number(n), berlin(2024, 6, 3, 8 + n))));
    QVERIFY(run().completed);
    for (const QString& id : std::as_const(ids)) {
        Event row = *f().rowOf(id);
        row.location = QStringLiteral("Room 2");
        QVERIFY(f().edit(row));
    }
    // Matches the patch of any single event, so with a count of 1 it is the first patch to arrive
    // that is refused.
    FakeService::Fault limited = fault("PATCH", kEvents + "/.*", status, times);
    limited.body = googleError(status, reason, "Rate Limit Exceeded");
    // Only the 429 rows name a waiting time. The 403 row sends no Retry-After, and the client
    // still has to wait by itself.
    if (status == 429)
        limited.retryAfter = 1;
    f().google.addFault(limited);
    QElapsedTimer clock;
    clock.start();
    const RunOutcome outcome = run();
    // A little less than the full second, which leaves room for a coarse timer but still rules out
    // an immediate retry.
    QVERIFY(clock.elapsed() >= 900);
    QCOMPARE(outcome.completed, completes);
    if (completes) {
        for (const QString& id : std::as_const(ids))
            QCOMPARE(f().rowOf(id)->sync_status, "synced");
        return;
    }
    // All three rows are counted, not only the ones whose request was answered with the limit.
    QCOMPARE(outcome.reason, "Google asked to slow down: 3 change(s) wait for the next sync.");
    for (const QString& id : std::as_const(ids))
        QCOMPARE(f().rowOf(id)->sync_status, "pending");
    // A limit says nothing about the row itself. If it were remembered as a refusal, the change
    // trigger would pass over the row from then on.
    QVERIFY(!SyncRefusals::of(f().hub.get())->isRefused(*f().rowOf(ids.first())));
}

// Ten edits: six requests go out, the others wait for a place; a silent
// Google times them out after the configured second.
void TestGoogleSync::atMostSixInFlight()
{
    QStringList ids;
    for (int n = 0; n < 10; ++n)
        ids.append(
            f().google.put(kSelf, googleEvent(QString::number(n), berlin(2024, 6, 3, 8 + n))));
    QVERIFY(run().completed);
    for (const QString& id : std::as_const(ids)) {
        Event row = *f().rowOf(id);
        row.location = QStringLiteral("Room 3");
        QVERIFY(f().edit(row));
    }
    FakeService::Fault silent = fault("PATCH", kEvents + "/.*", 0, -1);
    // The fake takes the request and never answers, so each one holds its place until the client
    // gives up on it.
    silent.silent = true;
    f().google.addFault(silent);
    f().google.log.clear();
    QSignalSpy failed(m_client.get(), &Google::SyncClient::calendarSyncFailed);
    // Started directly and not through run(), which would return only at the end; the requests
    // have to be counted while they are in flight.
    m_client->syncCalendar(f().storedCalendar());
    QTRY_COMPARE(f().requests("PATCH").size(), 6);
    // Half the timeout is long enough for a seventh request to show up and too short for the first
    // six to give up their places.
    QTest::qWait(kRequestTimeoutMs / 2);
    QCOMPARE(f().requests("PATCH").size(), 6);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, kRunWaitMs);
    // Each timeout frees a place, so the remaining four go out and also time out: 6 + 4 = 10.
    QCOMPARE(f().requests("PATCH").size(), 10);
    QVERIFY2(failed.first().at(1).toString().startsWith("10 item(s) could not be synced: "),
        qPrintable(failed.first().at(1).toString()));
    // A timeout does not tell whether Google stored the change, so the rows must stay pending and
    // be sent again.
    for (const QString& id : std::as_const(ids))
        QCOMPARE(f().rowOf(id)->sync_status, "pending");
}

// Failure texts carry Google's own "error.message", on one line and cut to
// 200 characters, as plain text; a silent listing times out.
void TestGoogleSync::failureTextsArePlainAndShort()
{
    // Has markup, a line break and a length well above the limit, one feature for each thing the
    // failure text has to handle.
    const QString message = QStringLiteral("<b>Invalid</b> start\ntime: ") + QString(300, u'x');
    FakeService::Fault refused = fault("GET", kEvents, 400);
    refused.body = googleError(400, "invalid", message);
    f().google.addFault(refused);
    RunOutcome outcome = run();
    const QString prefix = QStringLiteral("Google rejected events.list (HTTP 400): ");
    // The line break has become a space, and the tags stand there as written: they are neither
    // removed nor escaped.
    QVERIFY2(outcome.reason.startsWith(prefix + "<b>Invalid</b> start time: xxx"),
        qPrintable(outcome.reason));
    // The limit covers Google's message alone and includes the ellipsis, so 199 characters of the
    // message remain and U+2026 is the 200th.
    QCOMPARE(outcome.reason.size() - prefix.size(), 200);
    QVERIFY(outcome.reason.endsWith(QChar(0x2026)));

    FakeService::Fault silent = fault("GET", kEvents, 0);
    // The first fault was used up by the run above, so this one alone decides how the second
    // listing ends.
    silent.silent = true;
    f().google.addFault(silent);
    outcome = run();
    QCOMPARE(outcome.reason,
        "Google's events could not be read: No answer from the server within 1 second(s).");
}

// Gives the tests a core application, whose event loop the sockets and timers need, without asking
// for a display. The moc output is included below because the class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestGoogleSync)
#include "tst_googlesync.moc"
