/*
 * Syncs a local store with real CalDAV servers and checks both ends: the rows in the store and,
 * through a separate device script, what the server holds. A typical test makes a calendar, fills
 * it from the other device, pulls it into a SyncFixture, changes one or both sides and syncs
 * again. Every run gets a new CalDavSyncClient, so what one run knows of the last comes from the
 * fixture's store and hub. DelayingProxy stands in between where requests are counted or held, and
 * LocalHttpServer replaces the server where its answers must be wrong. The Radicale tests share
 * one server and stay apart by calendar name.
 */
#include "CalDavSyncTestSupport.h"
#include "CalDavTestSupport.h"
#include "model/TimeZones.h"
#include "storage/RecurringEdits.h"
#include "support/DelayingProxy.h"
#include "support/LocalHttpServer.h"
#include "support/RadicaleServer.h"
#include "support/ServerProcess.h"
#include "sync/caldav/CalDavSyncMemory.h"

#include <QJsonObject>
#include <QTemporaryDir>

namespace {

const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("wonder land");

// Gives the form the device's dump uses, so times compare as text: 09:00 in Berlin on 3 June 2024
// becomes "2024-06-03T07:00:00Z".
QString utc(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"));
}

// Turns the dump's recurrence id into the form the rows store: "2024-06-03T07:00:00Z" becomes
// "20240603T070000Z". The Z is written as a plain letter without any conversion, so the input must
// be UTC already. A master has no id and gives an empty string, which finds the master's row.
QString recurrenceIdOf(const QJsonObject& component)
{
    const QString id = component.value(QStringLiteral("recurrence_id")).toString();
    return id.isEmpty()
        ? QString()
        : QDateTime::fromString(id, Qt::ISODate).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// Returns the whole component list of the first resource that holds the uid, not just the matching
// components. A test can therefore count what shares a resource, and an empty list means the uid
// is not on the server.
QJsonArray componentsOf(const QJsonArray& dump, const QString& uid)
{
    for (const QJsonValue& resource : dump) {
        const QJsonArray components
            = resource.toObject().value(QStringLiteral("components")).toArray();
        for (const QJsonValue& component : components) {
            if (component.toObject().value(QStringLiteral("uid")).toString() == uid)
                return components;
        }
    }
    return {};
}

// Matches as componentsOf does but returns the resource itself, for values kept beside the
// components such as href and timezones.
QJsonObject resourceOf(const QJsonArray& dump, const QString& uid)
{
    for (const QJsonValue& resource : dump) {
        const QJsonArray components
            = resource.toObject().value(QStringLiteral("components")).toArray();
        for (const QJsonValue& component : components) {
            if (component.toObject().value(QStringLiteral("uid")).toString() == uid)
                return resource.toObject();
        }
    }
    return {};
}

QJsonObject masterOf(const QJsonArray& components)
{
    for (const QJsonValue& component : components) {
        // The key has to be there with a JSON null: a missing key reads as undefined, for which
        // isNull is false, and the master would not be found.
        if (component.toObject().value(QStringLiteral("recurrence_id")).isNull())
            return component.toObject();
    }
    return {};
}

// A text for caldav_device.py's put, \n for its line ends.
QString deviceText(const char* component, const QString& uid, const QString& summary)
{
    // The component name fills both BEGIN and END. There is no DTEND, which a VTODO may not have,
    // so one text serves events and tasks.
    return QStringLiteral("BEGIN:VCALENDAR\\nVERSION:2.0\\nPRODID:-//Device//EN\\nBEGIN:%1\\n"
                          "UID:%2\\nDTSTAMP:20240501T080000Z\\nDTSTART:20240502T090000Z\\n"
                          "SUMMARY:%3\\nEND:%1\\nEND:VCALENDAR")
        .arg(QLatin1String(component), uid, summary);
}

// Sorted, so the order in which the server writes the components does not matter. Expected lists
// in the tests must be in sorted order too.
QStringList summaries(const QJsonArray& components)
{
    QStringList out;
    for (const QJsonValue& component : components)
        out.append(component.toObject().value(QStringLiteral("summary")).toString());
    out.sort();
    return out;
}

} // namespace

// QVERIFY expands to a bare return and cannot be used in the helpers that return a value. They
// pass failure back as an empty address, an empty array, false or an uncompleted outcome, and the
// test has to check it.
class TestCalDavSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void firstPullMatchesAnotherReader();
    void localCreateGoesUpAsItsUid();
    void seriesStaysOneResource();
    void oneOccurrenceEditJoinsItsSeries();
    void serverChangesArrive();
    void changedResourcesAloneAreRead();
    void tasksAndEventsShareOneListing();
    void changeDuringTheListingArrivesNextRun_data();
    void changeDuringTheListingArrivesNextRun();
    void xandikosSendsOnlyWhatChanged();
    void tasksTravelBothWays();
    void hostileServerMarksNothingSynced_data();
    void hostileServerMarksNothingSynced();

private:
    QString makeCalendar(const QString& name,
        const QStringList& components = { QStringLiteral("VEVENT"), QStringLiteral("VTODO") });
    QJsonArray dump(const QString& url);
    SyncOutcome sync(SyncFixture& fixture);
    // A run whose requests go through `proxy`.
    SyncOutcome sync(SyncFixture& fixture, const DelayingProxy& proxy);
    // The fixture calendar on the server, pulled into a fresh store.
    bool seedAndPull(const QString& url, SyncFixture& fixture);

    RadicaleServer m_radicale;
};

void TestCalDavSync::initTestCase()
{
    m_radicale.addUser(kUser, kPassword);
    // When this fails, Qt Test skips the test functions, so none of them runs without a server.
    QVERIFY2(m_radicale.start(), qPrintable(m_radicale.output()));
}

// Makes the calendar under alice's home and returns its full address, or an empty string when the
// server refused. The path ends in a slash, so resource names resolve below it.
QString TestCalDavSync::makeCalendar(const QString& name, const QStringList& components)
{
    const QString path = QStringLiteral("/alice/%1/").arg(name);
    if (!m_radicale.makeCalendar(kUser, kPassword, path, name, QString(), components))
        return {};
    return m_radicale.url(path).toString();
}

// Reads the calendar back through the other device, not through the code under test. Output that
// is no JSON array becomes an empty array, so a failed read shows up as a wrong size or a missing
// uid.
QJsonArray TestCalDavSync::dump(const QString& url)
{
    return QJsonDocument::fromJson(device({ QStringLiteral("dump"), url, kUser, kPassword }))
        .array();
}

// The calendar is read from the store again for each run, so the run sees the change tag the last
// one left there.
SyncOutcome TestCalDavSync::sync(SyncFixture& fixture)
{
    CalDavSyncClient client(fixture.hub.get());
    return runSync(client, fixture.storedCalendar(), kUser, kPassword, m_radicale.url().toString());
}

SyncOutcome TestCalDavSync::sync(SyncFixture& fixture, const DelayingProxy& proxy)
{
    // Works on a copy: the stored calendar keeps the server's own address, and a later run without
    // the proxy goes straight to Radicale.
    Calendar calendar = fixture.storedCalendar();
    QUrl through(calendar.url);
    // Only the port changes. The path stays as it was, so the hrefs in the answers still match
    // those of the stored rows.
    through.setPort(proxy.port());
    calendar.url = through.toString();
    QUrl server = m_radicale.url();
    // The server address needs the proxy's port as well; otherwise requests sent to it would pass
    // the proxy by and be missing from its counts.
    server.setPort(proxy.port());
    CalDavSyncClient client(fixture.hub.get());
    return runSync(client, calendar, kUser, kPassword, server.toString());
}

bool TestCalDavSync::seedAndPull(const QString& url, SyncFixture& fixture)
{
    bool seeded = false;
    device({ QStringLiteral("seed"), url, kUser, kPassword }, &seeded);
    // Evaluated from left to right and stopped at the first failure: the server is filled before
    // the store is opened, and the pull comes last.
    return seeded && fixture.open(url) && sync(fixture).completed;
}

// Another device's calendar arrives as python3-icalendar reads it from the
// server: zones, all-day dates, a series with its overrides and exceptions,
// alarms, attendees and a task with our own properties.
void TestCalDavSync::firstPullMatchesAnotherReader()
{
    const QString url = makeCalendar(QStringLiteral("first"));
    QVERIFY(!url.isEmpty());
    bool seeded = false;
    device({ QStringLiteral("seed"), url, kUser, kPassword }, &seeded);
    QVERIFY(seeded);
    // Read before the first pull, so the expected values are those of the other device and cannot
    // have been touched by our sync.
    const QJsonArray server = dump(url);
    QCOMPARE(server.size(), 4);

    SyncFixture fixture;
    QVERIFY(fixture.open(url));
    const SyncOutcome outcome = sync(fixture);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QCOMPARE(outcome.count, 6); // five events, one task
    QVERIFY(!fixture.storedCalendar().ctag.isEmpty());
    // The series' spans came with the pull's own steps, bounded by its last
    // occurrence: the first view read after it has nothing left to derive.
    QCOMPARE(
        fixture.store.scalar(QStringLiteral("SELECT count(*) FROM event_span_queue")).toInt(), 0);
    QCOMPARE(fixture.store
                 .scalar(QStringLiteral("SELECT count(*) FROM event_spans "
                                        "WHERE span_end > 1e17"))
                 .toInt(),
        0);
    // SQLite's total_changes() counts the rows written on this connection since it was opened. An
    // equal number after the view's read shows that the read wrote nothing.
    const int written = fixture.store.scalar(QStringLiteral("SELECT total_changes()")).toInt();
    // The range must give events, or the check that follows would hold without anything having
    // been read.
    QVERIFY(!fixture.hub->events()
                 ->getInRangeForViews(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC),
                     QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC), {})
                 .isEmpty());
    QCOMPARE(fixture.store.scalar(QStringLiteral("SELECT total_changes()")).toInt(), written);

    // Counts the events that went through the checks, so a loop that skipped them cannot pass.
    int compared = 0;
    for (const QJsonValue& resourceValue : server) {
        const QJsonObject resource = resourceValue.toObject();
        for (const QJsonValue& value : resource.value(QStringLiteral("components")).toArray()) {
            const QJsonObject expected = value.toObject();
            if (expected.value(QStringLiteral("kind")).toString() != QLatin1String("VEVENT"))
                continue;
            const QString uid = expected.value(QStringLiteral("uid")).toString();
            // An override is looked up by uid and recurrence id together, since the rows of the
            // series share the uid.
            const std::optional<Event> row = fixture.row(uid, recurrenceIdOf(expected));
            QVERIFY2(row, qPrintable(uid));
            QCOMPARE(row->sync_status, QStringLiteral("synced"));
            QCOMPARE(row->href, resource.value(QStringLiteral("href")).toString());
            QVERIFY(!row->etag.isEmpty());
            QCOMPARE(row->title, expected.value(QStringLiteral("summary")).toString());
            QCOMPARE(row->location, expected.value(QStringLiteral("location")).toString());
            QCOMPARE(row->description, expected.value(QStringLiteral("description")).toString());
            const QString start = expected.value(QStringLiteral("start")).toString();
            // Ten characters are a date without a time, such as "2024-06-15", so the event is
            // all-day and is compared by date; longer values are instants and are compared in UTC.
            if (start.size() == 10) {
                QVERIFY(row->is_all_day);
                QCOMPARE(row->start_time.date().toString(Qt::ISODate), start);
                QCOMPARE(row->end_time->date().toString(Qt::ISODate),
                    expected.value(QStringLiteral("end")).toString());
            } else {
                QCOMPARE(utc(row->start_time), start);
                QCOMPARE(utc(*row->end_time), expected.value(QStringLiteral("end")).toString());
            }
            QStringList attendees;
            for (const Attendee& attendee : row->attendees)
                attendees.append(attendee.email.toLower());
            // The lists are compared item by item, so ours is put in lower case and sorted; the
            // dump has to deliver its addresses in that form.
            attendees.sort();
            QStringList expectedAttendees;
            for (const QJsonValue& email : expected.value(QStringLiteral("attendees")).toArray())
                expectedAttendees.append(email.toString());
            QCOMPARE(attendees, expectedAttendees);
            QCOMPARE(row->reminders.size(), expected.value(QStringLiteral("alarms")).toInt());
            // The dates are not compared one by one. Where the other reader saw exceptions the raw
            // text must have an EXDATE, and exception_dates must be empty exactly when it saw
            // none.
            const QJsonArray exdates = expected.value(QStringLiteral("exdates")).toArray();
            for (const QJsonValue& exdate : exdates)
                QVERIFY(row->raw_icalendar.contains(QLatin1String("EXDATE")));
            QCOMPARE(row->exception_dates.isEmpty(), exdates.isEmpty());
            if (!expectedAttendees.isEmpty())
                QVERIFY(row->raw_icalendar.contains(QLatin1String("ATTENDEE")));
            ++compared;
        }
    }
    // The master, its two overrides, "zoned" and "allday"; the task is skipped by the loop and
    // checked below.
    QCOMPARE(compared, 5);
    const std::optional<Event> master = fixture.row(QStringLiteral("series"));
    QCOMPARE(master->recurrence_rule, QStringLiteral("FREQ=WEEKLY;COUNT=6"));
    // The zone is kept by name, not reduced to an offset, so later occurrences can follow its
    // daylight saving changes.
    QCOMPARE(master->timezone, QStringLiteral("Europe/Berlin"));
    QCOMPARE(fixture.row(QStringLiteral("zoned"))->timezone, QStringLiteral("America/New_York"));

    const std::optional<Task> task
        = fixture.hub->tasks()->getByUid(QStringLiteral("todo-1"), fixture.calendar.id);
    QVERIFY(task);
    QCOMPARE(task->title, QStringLiteral("File taxes"));
    QCOMPARE(task->item_type, QStringLiteral("reminder"));
    QCOMPARE(task->sort_order, 20000);
    QCOMPARE(task->repeat_mode, QStringLiteral("fromCompletionDate"));
    QCOMPARE(task->due_date->date(), QDate(2024, 6, 15));
    QVERIFY(task->due_is_date_only);

    // The same server again: nothing is written, nothing wakes.
    QTest::qWait(300); // the first run's own change notice
    // The spies start after the wait, so a notice still on its way from the first run is not taken
    // for one of the second.
    QSignalSpy eventsChanged(fixture.hub->events(), &EventRepository::eventsChanged);
    QSignalSpy tasksChanged(fixture.hub->tasks(), &TaskRepository::tasksChanged);
    QSignalSpy calendarsChanged(fixture.hub->calendars(), &CalendarRepository::calendarsChanged);
    const QDateTime before = fixture.row(QStringLiteral("allday"))->last_modified;
    QVERIFY(sync(fixture).completed);
    // Notices can arrive after the run has ended; without this pause the counts of zero could be
    // read too early.
    QTest::qWait(300);
    QCOMPARE(eventsChanged.size(), 0);
    QCOMPARE(tasksChanged.size(), 0);
    QCOMPARE(calendarsChanged.size(), 0);
    QCOMPARE(fixture.row(QStringLiteral("allday"))->last_modified, before);

    // A new process finds the change tag kept with the calendar and reads
    // nothing; listed again (its tag gone), no resource of it has another
    // etag: the calendar reads nothing, writes nothing and takes the tag once
    // more.
    delete CalDavSyncMemory::of(fixture.hub.get());
    // The sync memory hung on the hub was deleted just above, so the change tag stored with the
    // calendar is what lets this run skip the reading.
    const SyncOutcome skipped = sync(fixture);
    QVERIFY(skipped.completed);
    QCOMPARE(skipped.count, 0);
    const QString tag = fixture.storedCalendar().ctag;
    QVERIFY(fixture.forgetChangeTag());
    // With the tag forgotten the run has to list the calendar, yet the count stays 0 because the
    // etags match those of the rows.
    const SyncOutcome listed = sync(fixture);
    QVERIFY(listed.completed);
    QCOMPARE(listed.count, 0);
    QTest::qWait(300);
    QCOMPARE(eventsChanged.size(), 0);
    QCOMPARE(tasksChanged.size(), 0);
    // The server was not changed in between, so the tag stored again must be the one that was
    // forgotten.
    QCOMPARE(fixture.storedCalendar().ctag, tag);
}

// A new event goes up as "<uid>.ics" and keeps the server's etag, which the
// next full read finds unchanged.
void TestCalDavSync::localCreateGoesUpAsItsUid()
{
    const QString url = makeCalendar(QStringLiteral("create"));
    SyncFixture fixture;
    QVERIFY(fixture.open(url));
    const Event created = fixture.addLocalEvent(QStringLiteral("local-1"),
        QStringLiteral("Dentist"), QDateTime(QDate(2024, 7, 1), QTime(8, 0), Qt::UTC));
    // A uid with colons, a slash and a space. Used as it is, the slash alone would split the
    // resource's path, so this event must go up under another name while its UID stays unchanged.
    const Event odd = fixture.addLocalEvent(QStringLiteral("urn:uuid:1/2 x"),
        QStringLiteral("Odd uid"), QDateTime(QDate(2024, 7, 2), QTime(8, 0), Qt::UTC));
    QVERIFY(sync(fixture).completed);

    const std::optional<Event> stored = fixture.hub->events()->getById(created.id);
    QCOMPARE(stored->sync_status, QStringLiteral("synced"));
    QCOMPARE(stored->href, QStringLiteral("/alice/create/local-1.ics"));
    QVERIFY(!stored->etag.isEmpty());
    const std::optional<Event> oddStored = fixture.hub->events()->getById(odd.id);
    QVERIFY(oddStored->href.startsWith(QLatin1String("/alice/create/")));
    // The name must not be derived from the uid; the lookup by uid in the dump below shows that
    // the UID inside the resource is still the original.
    QVERIFY(!oddStored->href.contains(QLatin1String("urn")));

    const QJsonArray server = dump(url);
    // Found on the server by its UID and compared with the row: the stored href has to be the
    // place where the event really is.
    QCOMPARE(resourceOf(server, QStringLiteral("local-1")).value(QStringLiteral("href")).toString(),
        stored->href);
    QCOMPARE(resourceOf(server, QStringLiteral("urn:uuid:1/2 x"))
                 .value(QStringLiteral("href"))
                 .toString(),
        oddStored->href);
    QCOMPARE(masterOf(componentsOf(server, QStringLiteral("local-1")))
                 .value(QStringLiteral("start"))
                 .toString(),
        QStringLiteral("2024-07-01T08:00:00Z"));

    // Our push changed the collection, but the rows hold what went up under
    // the etags the server gave it: the next run lists the etags and reads
    // nothing, and one that lists the whole calendar has nothing to write.
    const SyncOutcome again = sync(fixture);
    QVERIFY(again.completed);
    QCOMPARE(again.count, 0);
    QCOMPARE(fixture.hub->events()->getById(created.id)->etag, stored->etag);
    // Lets the notices of the earlier runs pass before the spy is made, so that the spy counts
    // those of the last run alone.
    QTest::qWait(300);
    QVERIFY(fixture.forgetChangeTag());
    QSignalSpy eventsChanged(fixture.hub->events(), &EventRepository::eventsChanged);
    QVERIFY(sync(fixture).completed);
    QTest::qWait(300);
    QCOMPARE(eventsChanged.size(), 0);
}

// A series lives in one resource: editing its master keeps the overrides,
// deleting an override leaves an exception in the master, editing an
// override keeps the master; every row takes the one etag.
void TestCalDavSync::seriesStaysOneResource()
{
    const QString url = makeCalendar(QStringLiteral("series"));
    SyncFixture fixture;
    QVERIFY(seedAndPull(url, fixture));

    EventRepository* events = fixture.hub->events();
    // The copy is edited and written back with update; until then the store does not change.
    Event master = *fixture.row(QStringLiteral("series"));
    master.title = QStringLiteral("Weekly sync");
    // The summary is held twice, as title and within raw_icalendar. Both are changed, or the row
    // would contradict its own text.
    master.raw_icalendar.replace(
        QLatin1String("SUMMARY:Weekly review"), QLatin1String("SUMMARY:Weekly sync"));
    // "pending" marks the row as a local change to send; a finished push sets it to "synced",
    // which is checked below.
    master.sync_status = QStringLiteral("pending");
    ++master.sequence;
    QVERIFY(events->update(master));
    QVERIFY(sync(fixture).completed);

    QJsonArray series = componentsOf(dump(url), QStringLiteral("series"));
    QCOMPARE(summaries(series),
        QStringList({ QStringLiteral("Weekly review (afternoon)"),
            QStringLiteral("Weekly review (late)"), QStringLiteral("Weekly sync") }));
    // The seeded exception and the alarm must survive the edit: the push may not rebuild the
    // master from the changed summary alone.
    QCOMPARE(masterOf(series).value(QStringLiteral("exdates")).toArray().size(), 1);
    QCOMPARE(masterOf(series).value(QStringLiteral("alarms")).toInt(), 1);
    QStringList etags;
    for (const Event& row : events->getByCalendar(fixture.calendar.id)) {
        if (row.uid == QLatin1String("series")) {
            QCOMPARE(row.sync_status, QStringLiteral("synced"));
            etags.append(row.etag);
        }
    }
    // Master and two overrides. The size is checked first because first() on an empty list is not
    // allowed.
    QCOMPARE(etags.size(), 3);
    QCOMPARE(etags.count(etags.first()), 3);

    // Deleting the late override removes that one occurrence.
    const std::optional<Event> late
        = fixture.row(QStringLiteral("series"), QStringLiteral("20240527T070000Z"));
    QVERIFY(late);
    QVERIFY(events->remove(late->id));
    QVERIFY(sync(fixture).completed);
    series = componentsOf(dump(url), QStringLiteral("series"));
    QCOMPARE(summaries(series),
        QStringList(
            { QStringLiteral("Weekly review (afternoon)"), QStringLiteral("Weekly sync") }));
    QJsonArray exdates = masterOf(series).value(QStringLiteral("exdates")).toArray();
    // One exception came with the seed and the other stands for the removed override. Without it
    // the rule would produce the occurrence of 27 May again at its usual time.
    QCOMPARE(exdates.size(), 2);
    QVERIFY(exdates.contains(QStringLiteral("2024-05-27T07:00:00Z")));
    // The sync has dealt with the deletion, so no row is left under the old id, not even a marked
    // one that getById would return.
    QVERIFY(!events->getById(late->id));
    // The resource has been rewritten twice by now; the times of the series refer to
    // Europe/Berlin, so its definition has to be in the text still.
    QVERIFY(resourceOf(dump(url), QStringLiteral("series"))
                .value(QStringLiteral("timezones"))
                .toArray()
                .contains(QStringLiteral("Europe/Berlin")));

    // Editing the remaining override keeps the master.
    Event afternoon = *fixture.row(QStringLiteral("series"), QStringLiteral("20240513T070000Z"));
    afternoon.raw_icalendar.replace(
        QLatin1String("SUMMARY:Weekly review (afternoon)"), QLatin1String("SUMMARY:Moved review"));
    // Title and raw text are changed together here too, this time on the override's row; the
    // master's row is left alone.
    afternoon.title = QStringLiteral("Moved review");
    afternoon.sync_status = QStringLiteral("pending");
    QVERIFY(events->update(afternoon));
    QVERIFY(sync(fixture).completed);
    series = componentsOf(dump(url), QStringLiteral("series"));
    QCOMPARE(summaries(series),
        QStringList({ QStringLiteral("Moved review"), QStringLiteral("Weekly sync") }));
    // Still two: pushing an override writes the whole resource again, and the master's exceptions
    // have to come through unchanged.
    QCOMPARE(masterOf(series).value(QStringLiteral("exdates")).toArray().size(), 2);

    // Read back by a fresh store, the resource becomes the same rows again.
    SyncFixture second;
    QVERIFY(second.open(url));
    QVERIFY(sync(second).completed);
    QCOMPARE(second.row(QStringLiteral("series"))->title, QStringLiteral("Weekly sync"));
    QCOMPARE(second.row(QStringLiteral("series"), QStringLiteral("20240513T070000Z"))->title,
        QStringLiteral("Moved review"));
    // The occurrence deleted earlier must not come back as an override in a store that never knew
    // it.
    QVERIFY(!second.row(QStringLiteral("series"), QStringLiteral("20240527T070000Z")));
}

// A "this occurrence only" move makes an override row with a UID of its own;
// it goes up inside its series' resource under the series' UID, and the next
// read of that resource finds the same row instead of adding one.
void TestCalDavSync::oneOccurrenceEditJoinsItsSeries()
{
    const QString url = makeCalendar(QStringLiteral("occurrence"));
    SyncFixture fixture;
    QVERIFY(seedAndPull(url, fixture));
    EventRepository* events = fixture.hub->events();
    // Taken before the edit; the test ends by expecting exactly one row more, the moved
    // occurrence.
    const qsizetype rows = events->getByCalendar(fixture.calendar.id).size();

    const Event master = *fixture.row(QStringLiteral("series"));
    const QTimeZone berlin("Europe/Berlin");
    // 09:00 in Berlin in June is 07:00 UTC, hence the recurrence id 20240603T070000Z. Seven hours
    // later is 16:00 there and 14:00 UTC, the start expected on the server; the end is an hour
    // after it.
    const QDateTime oldStart(QDate(2024, 6, 3), QTime(9, 0), berlin);
    QVERIFY(RecurringEdits::apply(events, master, oldStart, oldStart.addSecs(7 * 3600),
        oldStart.addSecs(8 * 3600), RecurringEditScope::ThisEvent));
    const std::optional<Event> moved
        = fixture.row(QStringLiteral("series"), QStringLiteral("20240603T070000Z"));
    // The series' uid finds nothing yet, because the new override has a uid of its own until it
    // has been synced.
    QVERIFY(!moved);
    std::optional<Event> own;
    // Searched by recurrence id alone for that reason; the row's id is kept to recognise it after
    // the push and the next read.
    for (const Event& row : events->getByCalendar(fixture.calendar.id)) {
        if (row.recurrence_id == QLatin1String("20240603T070000Z"))
            own = row;
    }
    QVERIFY(own);
    QVERIFY(own->uid != QLatin1String("series"));

    QVERIFY(sync(fixture).completed);
    const QJsonArray server = dump(url);
    const QJsonArray series = componentsOf(server, QStringLiteral("series"));
    // The master, the two seeded overrides and the new one, all in one resource.
    QCOMPARE(series.size(), 4);
    bool found = false;
    for (const QJsonValue& component : series) {
        QCOMPARE(
            component.toObject().value(QStringLiteral("uid")).toString(), QStringLiteral("series"));
        if (recurrenceIdOf(component.toObject()) == QLatin1String("20240603T070000Z")) {
            found = true;
            QCOMPARE(component.toObject().value(QStringLiteral("start")).toString(),
                QStringLiteral("2024-06-03T14:00:00Z"));
        }
    }
    QVERIFY(found);
    // The override's own uid must not appear on the server, neither as a second resource nor
    // inside the series.
    QVERIFY(componentsOf(server, own->uid).isEmpty());
    const Event pushed = *events->getById(own->id);
    QCOMPARE(pushed.sync_status, QStringLiteral("synced"));
    // One resource has one href and one etag, so the override's row has to take those of its
    // master.
    QCOMPARE(pushed.href, fixture.row(QStringLiteral("series"))->href);
    QCOMPARE(pushed.etag, fixture.row(QStringLiteral("series"))->etag);

    // Another device touches the series: the read gives the same rows back.
    device({ QStringLiteral("retitle"), url, kUser, kPassword, QStringLiteral("series"),
        QStringLiteral("Weekly sync") });
    QVERIFY(sync(fixture).completed);
    QCOMPARE(fixture.row(QStringLiteral("series"))->title, QStringLiteral("Weekly sync"));
    // A read that failed to recognise the override would add a second row for 3 June and make this
    // two more.
    QCOMPARE(events->getByCalendar(fixture.calendar.id).size(), rows + 1);
    const std::optional<Event> read
        = fixture.row(QStringLiteral("series"), QStringLiteral("20240603T070000Z"));
    QVERIFY(read);
    // The row is now found under the series' uid and is the same one as before: the read matched
    // it instead of replacing it.
    QCOMPARE(read->id, own->id);
    QCOMPARE(read->start_time, QDateTime(QDate(2024, 6, 3), QTime(14, 0), Qt::UTC));
}

// What another device changes arrives at the next pull; what it deletes goes
// here too, but never a row with a change still to push.
void TestCalDavSync::serverChangesArrive()
{
    const QString url = makeCalendar(QStringLiteral("changes"));
    SyncFixture fixture;
    QVERIFY(seedAndPull(url, fixture));

    device({ QStringLiteral("retitle"), url, kUser, kPassword, QStringLiteral("allday"),
        QStringLiteral("Conference (moved hall)") });
    device({ QStringLiteral("delete"), url, kUser, kPassword, QStringLiteral("zoned") });
    // The server drops the whole series, master and overrides together, as they are one resource.
    device({ QStringLiteral("delete"), url, kUser, kPassword, QStringLiteral("series") });
    // The series was edited here meanwhile: that change stays and goes up again.
    EventRepository* events = fixture.hub->events();
    Event master = *fixture.row(QStringLiteral("series"));
    // The status is the only thing changed. A pending row is enough to make the master survive the
    // server's deletion and go up again.
    master.sync_status = QStringLiteral("pending");
    QVERIFY(events->update(master));

    QVERIFY(sync(fixture).completed);
    QCOMPARE(
        fixture.row(QStringLiteral("allday"))->title, QStringLiteral("Conference (moved hall)"));
    QVERIFY(!fixture.row(QStringLiteral("zoned")));
    QCOMPARE(fixture.row(QStringLiteral("series"))->sync_status, QStringLiteral("synced"));
    // The overrides were synced rows of a resource the server dropped: gone
    // with it; the master the user still wanted is on the server again.
    QVERIFY(!fixture.row(QStringLiteral("series"), QStringLiteral("20240513T070000Z")));
    const QJsonArray series = componentsOf(dump(url), QStringLiteral("series"));
    // The master alone: the overrides were dropped here with the resource, so the new push has
    // nothing else to send.
    QCOMPARE(summaries(series), QStringList { QStringLiteral("Weekly review") });
}

// Tasks go up with the program's own properties and come down with them.
void TestCalDavSync::tasksTravelBothWays()
{
    const QString url = makeCalendar(QStringLiteral("tasks"));
    SyncFixture fixture;
    QVERIFY(fixture.open(url));
    Task task = fixture.addLocalTask(QStringLiteral("task-up"), QStringLiteral("Water plants"));
    // Type, order and repeat mode have no standard VTODO property in this test's terms; they are
    // expected on the server under X- names.
    task.item_type = QStringLiteral("reminder");
    task.sort_order = 30000;
    task.repeat_mode = QStringLiteral("fromCompletionDate");
    task.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
    task.due_date = QDateTime(QDate(2024, 8, 1), QTime(0, 0));
    QVERIFY(fixture.hub->tasks()->update(task));
    QVERIFY(sync(fixture).completed);

    const QJsonArray server = dump(url);
    const QJsonObject pushed = componentsOf(server, QStringLiteral("task-up")).first().toObject();
    QCOMPARE(pushed.value(QStringLiteral("kind")).toString(), QStringLiteral("VTODO"));
    const QJsonObject x = pushed.value(QStringLiteral("x")).toObject();
    QCOMPARE(x.value(QStringLiteral("X-ORVESSA-ITEM-TYPE")).toString(), QStringLiteral("reminder"));
    // Property values are text in the dump, so the number 30000 comes back as a string here and as
    // a number in the second store.
    QCOMPARE(x.value(QStringLiteral("X-ORVESSA-SORT-ORDER")).toString(), QStringLiteral("30000"));
    QCOMPARE(x.value(QStringLiteral("X-ORVESSA-REPEAT-MODE")).toString(),
        QStringLiteral("fromCompletionDate"));
    const std::optional<Task> stored = fixture.hub->tasks()->getById(task.id);
    QCOMPARE(stored->sync_status, QStringLiteral("synced"));
    QCOMPARE(stored->href, QStringLiteral("/alice/tasks/task-up.ics"));

    // A fresh store reads them back as they were.
    SyncFixture second;
    QVERIFY(second.open(url));
    QVERIFY(sync(second).completed);
    const std::optional<Task> read
        = second.hub->tasks()->getByUid(QStringLiteral("task-up"), second.calendar.id);
    // Checked before the fields below are read, since getByUid gives an empty optional when the
    // task did not arrive.
    QVERIFY(read);
    QCOMPARE(read->item_type, QStringLiteral("reminder"));
    QCOMPARE(read->sort_order, 30000);
    QCOMPARE(read->repeat_mode, QStringLiteral("fromCompletionDate"));
    QCOMPARE(read->recurrence_rule, QStringLiteral("FREQ=WEEKLY"));

    // A calendar that takes no tasks is not read for them, but its pending
    // tasks still go up.
    const QString eventsOnly = makeCalendar(QStringLiteral("eventsonly"));
    SyncFixture third;
    // Tasks are missing only from the fixture's own component list; the server's calendar is made
    // with makeCalendar's default, which names both kinds.
    QVERIFY(third.open(eventsOnly, QStringLiteral("[\"VEVENT\"]")));
    const Task orphan = third.addLocalTask(QStringLiteral("task-orphan"), QStringLiteral("Call"));
    QVERIFY(sync(third).completed);
    QCOMPARE(third.hub->tasks()->getById(orphan.id)->sync_status, QStringLiteral("synced"));
    QVERIFY(!componentsOf(dump(eventsOnly), QStringLiteral("task-orphan")).isEmpty());
}

// What a server that is not what it claims answers, in place of the real one.
enum class Hostile { Portal, Junk, Oversized, Trickle, EmptyListing };

// Every row names the exact reason shown to the user. Besides the wording, this tells the kinds of
// failure apart, so a run that fails for another cause does not pass.
void TestCalDavSync::hostileServerMarksNothingSynced_data()
{
    QTest::addColumn<Hostile>("hostile");
    QTest::addColumn<QString>("reason");
    QTest::newRow("200 text/html")
        << Hostile::Portal
        << QStringLiteral("The server did not answer as a CalDAV server (HTTP 200, text/html).");
    QTest::newRow("207 junk") << Hostile::Junk
                              << QStringLiteral("The server did not answer as a CalDAV server "
                                                "(HTTP 207, application/xml).");
    QTest::newRow("500 MB") << Hostile::Oversized
                            << QStringLiteral("Network error: The server's answer is larger than "
                                              "50 MB and was not read.");
    // The 3 seconds are the deadline the test sets on its client with setDeadline(3000); changing
    // one means changing the other.
    QTest::newRow("one byte a second")
        << Hostile::Trickle
        << QStringLiteral("Network error: The server took longer than 3 second(s) to answer.");
    // Eleven of the thirteen events: twelve were pulled, one of them is edited and pending, and
    // the one made here was never on a server. Neither pending event would be removed by an empty
    // listing.
    QTest::newRow("empty listing")
        << Hostile::EmptyListing
        << QStringLiteral("The server listed the calendar \"Work\" as empty, so its 11 event(s) "
                          "stay on this computer. If it was emptied on purpose, Force Full Sync "
                          "removes them here too.");
}

// A calendar pulled from Radicale, edited here, then synced against a server
// that answers as no CalDAV server does at the same address: the run fails
// with its reason, marks nothing synced and deletes nothing. Back on
// Radicale, the edits reach it.
void TestCalDavSync::hostileServerMarksNothingSynced()
{
    QFETCH(Hostile, hostile);
    QFETCH(QString, reason);
    // The row's number goes into the name, from hostile-0 to hostile-4, so every data row starts
    // with a calendar of its own.
    const QString url = makeCalendar(QStringLiteral("hostile-%1").arg(int(hostile)));
    QVERIFY(!url.isEmpty());
    bool filled = false;
    device({ QStringLiteral("bulk"), url, kUser, kPassword, QStringLiteral("12") }, &filled);
    QVERIFY(filled);
    SyncFixture fixture;
    QVERIFY(fixture.open(url));
    QVERIFY(sync(fixture).completed);
    EventRepository* events = fixture.hub->events();
    const QString calendarId = fixture.calendar.id;
    QCOMPARE(events->getByCalendar(calendarId).size(), 12);
    Event edited = *fixture.row(QStringLiteral("bulk-00003"));
    edited.title = QStringLiteral("Edited here");
    edited.raw_icalendar.replace(
        QLatin1String("SUMMARY:Bulk 3"), QLatin1String("SUMMARY:Edited here"));
    edited.sync_status = QStringLiteral("pending");
    QVERIFY(events->update(edited));
    // The second pending change, an event no server has seen yet; with the edited one it shows
    // that both updates and creations wait.
    fixture.addLocalEvent(QStringLiteral("made-here"), QStringLiteral("Made here"),
        QDateTime(QDate(2024, 7, 1), QTime(9, 0), Qt::UTC));

    // A correct answer for the calendar with a change tag other than the stored one. With a
    // matching tag the run could end as unchanged and never ask for the listing.
    const QByteArray ctag = "<d:response><d:href>" + QUrl(url).path().toUtf8()
        + "</d:href><d:propstat><d:prop><cs:getctag xmlns:cs=\"http://calendarserver.org/ns/\">"
          "elsewhere</cs:getctag></d:prop></d:propstat></d:response>";
    // Both start as well-formed answers, an empty listing and a new change tag; the cases below
    // spoil one or both of them.
    LocalHttpServer::Response listing = multistatus({});
    LocalHttpServer::Response change = multistatus(ctag);
    switch (hostile) {
    case Hostile::Portal:
        // Portal and Junk replace both answers, so the run already fails at its first request.
        change = listing = LocalHttpServer::Response::text(
            200, "<html><body>Welcome! Accept the terms to go on.</body></html>", "text/html");
        break;
    case Hostile::Junk:
        change = listing = LocalHttpServer::Response::text(207, "}{ not xml", "application/xml");
        break;
    case Hostile::Oversized:
        // The length is merely announced; no such body is built. The PROPFIND keeps its proper
        // answer, so it is the listing that is refused as too large.
        listing.announcedLength = 500LL * 1024 * 1024;
        break;
    case Hostile::Trickle:
        // At one byte a second the answer cannot be complete before the client's deadline of 3
        // seconds, although data keeps arriving and the connection is never silent.
        change.trickleMs = 1000;
        break;
    // Nothing to spoil: a valid but empty listing is the whole case.
    case Hostile::EmptyListing:
        break;
    }
    LocalHttpServer elsewhere;
    QVERIFY(elsewhere.listen());
    elsewhere.on("PROPFIND", QUrl(url).path(), change);
    // The lambda copies listing, so it has to be made after the switch has chosen the answer. It
    // serves whatever the PROPFIND rule above does not match.
    elsewhere.setFallback([listing](const LocalHttpServer::Request&) { return listing; });
    Calendar moved = fixture.storedCalendar();
    // Same path on another port, so the hrefs of the stored rows still belong to this calendar.
    // The change is made to a copy, and the last sync goes to Radicale again.
    moved.url = elsewhere.url(QUrl(url).path()).toString();
    CalDavSyncClient client(fixture.hub.get());
    client.setDeadline(3000);
    const SyncOutcome outcome
        = runSync(client, moved, kUser, kPassword, elsewhere.url().toString());
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.reason, reason);
    // Twelve pulled and one made here: no row may be deleted, not even when the listing is empty.
    QCOMPARE(events->getByCalendar(calendarId).size(), 13);
    QCOMPARE(events->getPending(calendarId).size(), 2);
    // Reading requests alone: a PUT or DELETE here would mean that changes were sent to a server
    // that had not proved itself.
    for (const LocalHttpServer::Request& request : elsewhere.requests())
        QVERIFY(request.method == "PROPFIND" || request.method == "REPORT");

    QVERIFY(sync(fixture).completed);
    // The failed run left both changes pending, and this is what lets them go up now without
    // another edit.
    QVERIFY(events->getPending(calendarId).isEmpty());
    QCOMPARE(events->getByCalendar(calendarId).size(), 13);
    const QJsonArray server = dump(url);
    QCOMPARE(server.size(), 13);
    QCOMPARE(summaries(componentsOf(server, QStringLiteral("bulk-00003"))),
        QStringList { QStringLiteral("Edited here") });
    QCOMPARE(summaries(componentsOf(server, QStringLiteral("made-here"))),
        QStringList { QStringLiteral("Made here") });
}

// A calendar pulled before is listed by etag: only the resources changed on
// the server travel, in one multiget, and one gone from it is deleted here.
void TestCalDavSync::changedResourcesAloneAreRead()
{
    const QString url = makeCalendar(QStringLiteral("etags"), { QStringLiteral("VEVENT") });
    const QString events = QStringLiteral("[\"VEVENT\"]");
    bool filled = false;
    device({ QStringLiteral("bulk"), url, kUser, kPassword, QStringLiteral("300") }, &filled);
    QVERIFY(filled);
    SyncFixture fixture;
    QVERIFY(fixture.open(url, events));
    QVERIFY(sync(fixture).completed);
    QCOMPARE(fixture.hub->events()->getByCalendar(fixture.calendar.id).size(), 300);

    // The rows another device leaves alone are not written again.
    auto untouchedChanges = [&] {
        // Sums the write counters of the rows nobody touches: bulk-00000 to 00099 are retitled and
        // 00299 is deleted. The numbers are padded with zeros, so BETWEEN on text follows their
        // order.
        return fixture.store
            .scalar(QStringLiteral("SELECT sum(change_count) FROM events "
                                   "WHERE uid BETWEEN 'bulk-00100' AND 'bulk-00298'"))
            .toLongLong();
    };
    const qint64 untouched = untouchedChanges();
    device(
        { QStringLiteral("retitle-bulk"), url, kUser, kPassword, QStringLiteral("100") }, &filled);
    QVERIFY(filled);
    device({ QStringLiteral("delete"), url, kUser, kPassword, QStringLiteral("bulk-00299") });
    // Made after the first pull, so its record holds the second run's requests and nothing of the
    // initial reading of 300 events.
    DelayingProxy proxy(quint16(m_radicale.url().port()));
    QVERIFY(proxy.listen());
    const SyncOutcome outcome = sync(fixture, proxy);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));

    const QByteArray sent = proxy.sent();
    QCOMPARE(sent.count("REPORT "), 2); // the etag listing, the multiget
    QCOMPARE(sent.count("calendar-multiget"), 2); // its opening and closing tag
    // One href in the multiget for each retitled event; the deleted one shows by its absence from
    // the listing and is not asked for.
    QCOMPARE(sent.count("<d:href>"), 100);
    QCOMPARE(sent.count("calendar-data"), 1); // asked of the multiget alone
    const QList<Event> rows = fixture.hub->events()->getByCalendar(fixture.calendar.id);
    // 300 less the one deleted on the server.
    QCOMPARE(rows.size(), 299);
    int renamed = 0;
    for (const Event& row : rows)
        renamed += row.title.startsWith(QLatin1String("Renamed ")) ? 1 : 0;
    QCOMPARE(renamed, 100);
    QVERIFY(!fixture.row(QStringLiteral("bulk-00299")));
    // Equal sums mean that the 199 untouched rows were not written again, not even with the same
    // values.
    QCOMPARE(untouchedChanges(), untouched);
    QVERIFY(!fixture.storedCalendar().ctag.isEmpty());

    // Nothing changed since: the change tag alone is asked.
    proxy.clearTraffic();
    QVERIFY(sync(fixture, proxy).completed);
    // The last run stored the new change tag, so this one ends after comparing it and lists
    // nothing.
    QCOMPARE(proxy.sent().count("REPORT "), 0);
}

// A calendar of events and tasks is listed once, by etag: what another
// device changed or made of either kind is read in one multiget and lands in
// its own table; a task deleted there goes here too, unless it has a change
// still to push, which goes up again.
void TestCalDavSync::tasksAndEventsShareOneListing()
{
    const QString url = makeCalendar(QStringLiteral("mixed"));
    bool stored = false;
    device({ QStringLiteral("seed"), url, kUser, kPassword }, &stored);
    QVERIFY(stored);
    for (const QString& uid : { QStringLiteral("todo-gone"), QStringLiteral("todo-kept") }) {
        device({ QStringLiteral("put"), url, kUser, kPassword, uid, deviceText("VTODO", uid, uid) },
            &stored);
        QVERIFY(stored);
    }
    SyncFixture fixture;
    QVERIFY(fixture.open(url));
    QVERIFY(sync(fixture).completed);
    TaskRepository* tasks = fixture.hub->tasks();
    const QString calendarId = fixture.calendar.id;
    QCOMPARE(tasks->getByCalendar(calendarId).size(), 3);
    // Write counter of an event that neither side changes; it is compared at the end to show that
    // the shared listing left the row alone.
    const qint64 untouched
        = fixture.store
              .scalar(QStringLiteral("SELECT change_count FROM events WHERE uid = 'zoned'"))
              .toLongLong();

    device({ QStringLiteral("retitle"), url, kUser, kPassword, QStringLiteral("allday"),
        QStringLiteral("Conference (moved hall)") });
    const QList<QPair<const char*, QString>> made = { { "VTODO", QStringLiteral("todo-1") },
        { "VEVENT", QStringLiteral("made-there") }, { "VTODO", QStringLiteral("todo-there") } };
    for (const auto& [component, uid] : made) {
        device({ QStringLiteral("put"), url, kUser, kPassword, uid,
                   deviceText(component, uid, QStringLiteral("There ") + uid) },
            &stored);
        QVERIFY(stored);
    }
    device({ QStringLiteral("delete"), url, kUser, kPassword, QStringLiteral("todo-gone") });
    device({ QStringLiteral("delete"), url, kUser, kPassword, QStringLiteral("todo-kept") });
    Task kept = *tasks->getByUid(QStringLiteral("todo-kept"), calendarId);
    kept.title = QStringLiteral("Kept here");
    kept.sync_status = QStringLiteral("pending");
    QVERIFY(tasks->update(kept));

    DelayingProxy proxy(quint16(m_radicale.url().port()));
    QVERIFY(proxy.listen());
    const SyncOutcome outcome = sync(fixture, proxy);
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    const QByteArray sent = proxy.sent();
    QCOMPARE(sent.count("REPORT "), 2); // the listing, the multiget
    QVERIFY(!sent.contains("comp-filter name=\"VTODO\"")); // no listing of one kind
    QVERIFY(!sent.contains("comp-filter name=\"VEVENT\""));
    QCOMPARE(sent.count("<d:href>"), 4);
    QCOMPARE(
        fixture.row(QStringLiteral("allday"))->title, QStringLiteral("Conference (moved hall)"));
    QCOMPARE(fixture.row(QStringLiteral("made-there"))->title, QStringLiteral("There made-there"));
    QCOMPARE(tasks->getByUid(QStringLiteral("todo-1"), calendarId)->title,
        QStringLiteral("There todo-1"));
    QCOMPARE(tasks->getByUid(QStringLiteral("todo-there"), calendarId)->title,
        QStringLiteral("There todo-there"));
    // One multiget brings both kinds, so each uid is looked up in the other table too: nothing may
    // land in the wrong one or in both.
    QVERIFY(!tasks->getByUid(QStringLiteral("made-there"), calendarId));
    QVERIFY(!fixture.row(QStringLiteral("todo-there")));
    QVERIFY(!tasks->getByUid(QStringLiteral("todo-gone"), calendarId));
    const std::optional<Task> stillHere = tasks->getByUid(QStringLiteral("todo-kept"), calendarId);
    QVERIFY(stillHere);
    QCOMPARE(stillHere->sync_status, QStringLiteral("synced"));
    // The edited title is on the server again, so the task was put back after its deletion there
    // and not merely kept in the store.
    QCOMPARE(summaries(componentsOf(dump(url), QStringLiteral("todo-kept"))),
        QStringList { QStringLiteral("Kept here") });
    QCOMPARE(
        fixture.store.scalar(QStringLiteral("SELECT change_count FROM events WHERE uid = 'zoned'"))
            .toLongLong(),
        untouched);

    // The push changed the server's tag: the next run lists again and reads
    // nothing, not even the task it pushed.
    proxy.clearTraffic();
    QVERIFY(sync(fixture, proxy).completed);
    // One REPORT is the etag listing. A multiget would be a second and would mean that the pushed
    // task's etag had not been kept.
    QCOMPARE(proxy.sent().count("REPORT "), 1);
    QVERIFY(!proxy.sent().contains("calendar-multiget"));
}

void TestCalDavSync::changeDuringTheListingArrivesNextRun_data()
{
    QTest::addColumn<bool>("task");
    QTest::newRow("event") << false;
    QTest::newRow("task") << true;
}

// The server changes a resource (an event, or a task of a calendar that
// takes them) after the etag listing answered with the old etag: the run
// does not store the new change tag, so the next run lists the calendar
// again and reads that resource.
void TestCalDavSync::changeDuringTheListingArrivesNextRun()
{
    QFETCH(bool, task);
    const QStringList components = task
        ? QStringList { QStringLiteral("VEVENT"), QStringLiteral("VTODO") }
        : QStringList { QStringLiteral("VEVENT") };
    // A separate name for each data row, as both run against the same server.
    const QString url = makeCalendar(
        task ? QStringLiteral("inflight-task") : QStringLiteral("inflight"), components);
    bool filled = false;
    device({ QStringLiteral("bulk"), url, kUser, kPassword, QStringLiteral("10") }, &filled);
    QVERIFY(filled);
    const QString chore = QStringLiteral("chore");
    // The bulk command's rows are events, so the task case needs a task of its own to change
    // later.
    if (task) {
        device({ QStringLiteral("put"), url, kUser, kPassword, chore,
                   deviceText("VTODO", chore, QStringLiteral("Chore")) },
            &filled);
        QVERIFY(filled);
    }
    SyncFixture fixture;
    // The separator brings the inner quotes and the pattern the outer ones: two components become
    // ["VEVENT","VTODO"], one becomes ["VEVENT"].
    QVERIFY(fixture.open(
        url, QStringLiteral("[\"%1\"]").arg(components.join(QStringLiteral("\",\"")))));
    QVERIFY(sync(fixture).completed);
    // Reads the title from the store at every call, so the same lambda serves before the runs,
    // between them and after.
    auto changedTitle = [&] {
        return task ? fixture.hub->tasks()->getByUid(chore, fixture.calendar.id)->title
                    : fixture.row(QStringLiteral("bulk-00005"))->title;
    };
    const QString before = changedTitle();

    // One event is retitled beforehand so that the run has something to fetch. Without it the
    // listing would show no difference and there would be no second REPORT to hook the change to.
    device({ QStringLiteral("retitle-bulk"), url, kUser, kPassword, QStringLiteral("1") }, &filled);
    QVERIFY(filled);
    DelayingProxy proxy(quint16(m_radicale.url().port()));
    QVERIFY(proxy.listen());
    int reports = 0;
    // The second REPORT is the multiget: the listing has answered by then.
    proxy.hold("REPORT", 10, [&] {
        // The first REPORT, the listing, passes untouched and reports the old etag; the change is
        // made while the second is held.
        if (++reports != 2)
            return;
        if (task)
            device({ QStringLiteral("put"), url, kUser, kPassword, chore,
                deviceText("VTODO", chore, QStringLiteral("Changed meanwhile")) });
        else
            device({ QStringLiteral("retitle"), url, kUser, kPassword, QStringLiteral("bulk-00005"),
                QStringLiteral("Changed meanwhile") });
    });
    QVERIFY(sync(fixture, proxy).completed);
    // Exactly two, so the change was made once and at the intended moment, between the listing and
    // the end of the multiget.
    QCOMPARE(reports, 2);
    QCOMPARE(fixture.row(QStringLiteral("bulk-00000"))->title, QStringLiteral("Renamed 0"));
    // The multiget asked for bulk-00000 alone, so the later change is not here yet. It must not be
    // lost either, which the next run shows.
    QCOMPARE(changedTitle(), before);

    // Ends the hold, so the next runs are neither delayed nor trigger another change on the
    // server.
    proxy.hold({}, 0);
    proxy.clearTraffic();
    QVERIFY(sync(fixture, proxy).completed);
    QCOMPARE(changedTitle(), QStringLiteral("Changed meanwhile"));
    // The late change is the one resource whose etag differs now; bulk-00000 was stored with its
    // new etag and is not read twice.
    QCOMPARE(proxy.sent().count("<d:href>"), 1);

    proxy.clearTraffic();
    QVERIFY(sync(fixture, proxy).completed);
    // With nothing changing during the last run its tag could be stored, so this one needs no
    // listing.
    QCOMPARE(proxy.sent().count("REPORT "), 0);
}

// On Xandikos too: a row pushed from here is stored as it went up, under
// the etag of its PUT, so the next listing of the events and tasks reads
// only what another device changed.
void TestCalDavSync::xandikosSendsOnlyWhatChanged()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    ServerProcess xandikos;
    QVERIFY2(xandikos.startXandikos(root.path()), qPrintable(xandikos.output()));
    const QString url
        = QStringLiteral("http://127.0.0.1:%1/user/calendars/calendar/").arg(xandikos.port());
    // Three events and, below, one task: later alpha is changed here, beta and the task there, and
    // gamma by nobody.
    for (const char* uid : { "alpha", "beta", "gamma" }) {
        bool stored = false;
        device({ QStringLiteral("put"), url, QString(), QString(), QString(),
                   QStringLiteral("BEGIN:VCALENDAR\\nVERSION:2.0\\nPRODID:-//Device//EN\\n"
                                  "BEGIN:VEVENT\\nUID:%1\\nDTSTAMP:20240501T080000Z\\n"
                                  "DTSTART:20240502T090000Z\\nDTEND:20240502T100000Z\\n"
                                  "SUMMARY:%1\\nEND:VEVENT\\nEND:VCALENDAR")
                       .arg(QLatin1String(uid)) },
            &stored);
        QVERIFY(stored);
    }
    bool stored = false;
    device({ QStringLiteral("put"), url, QString(), QString(), QStringLiteral("chore"),
               deviceText("VTODO", QStringLiteral("chore"), QStringLiteral("Chore")) },
        &stored);
    QVERIFY(stored);
    SyncFixture fixture;
    QVERIFY(fixture.open(url));
    // Syncs through the given address, used for both the calendar and the server, on a copy of the
    // stored calendar. No user or password is sent to this server.
    auto run = [&](const QString& through) {
        Calendar calendar = fixture.storedCalendar();
        calendar.url = through;
        CalDavSyncClient client(fixture.hub.get());
        return runSync(client, calendar, QString(), QString(), through);
    };
    QVERIFY(run(url).completed);
    QCOMPARE(fixture.hub->events()->getByCalendar(fixture.calendar.id).size(), 3);

    Event alpha = *fixture.row(QStringLiteral("alpha"));
    alpha.title = QStringLiteral("Alpha here");
    // The text is changed along with the title; what goes up is what the row must match when the
    // calendar is listed next.
    alpha.raw_icalendar.replace(
        QLatin1String("SUMMARY:alpha"), QLatin1String("SUMMARY:Alpha here"));
    alpha.sync_status = QStringLiteral("pending");
    QVERIFY(fixture.hub->events()->update(alpha));
    // Pushed straight to the server before the proxy exists, so this PUT does not appear in the
    // counts below.
    QVERIFY(run(url).completed);
    device({ QStringLiteral("retitle"), url, QString(), QString(), QStringLiteral("beta"),
        QStringLiteral("Beta there") });
    device({ QStringLiteral("put"), url, QString(), QString(), QStringLiteral("chore"),
        deviceText("VTODO", QStringLiteral("chore"), QStringLiteral("Chore there")) });

    DelayingProxy proxy(quint16(xandikos.port()));
    QVERIFY(proxy.listen());
    QUrl through(url);
    through.setPort(proxy.port());
    const SyncOutcome outcome = run(through.toString());
    QVERIFY2(outcome.completed, qPrintable(outcome.reason));
    QCOMPARE(proxy.sent().count("REPORT "), 2); // events and tasks listed together
    // beta and the task. A third href would be alpha, read back although the row already holds
    // what was pushed under the etag of its PUT.
    QCOMPARE(proxy.sent().count("<d:href>"), 2);
    QVERIFY(proxy.sent().contains("beta"));
    QCOMPARE(fixture.row(QStringLiteral("beta"))->title, QStringLiteral("Beta there"));
    QCOMPARE(fixture.hub->tasks()->getByUid(QStringLiteral("chore"), fixture.calendar.id)->title,
        QStringLiteral("Chore there"));
    // The title edited here is still in place after the listing, so the pull did not overwrite it
    // with an older text.
    QCOMPARE(fixture.row(QStringLiteral("alpha"))->title, QStringLiteral("Alpha here"));
    QCOMPARE(fixture.row(QStringLiteral("alpha"))->sync_status, QStringLiteral("synced"));
}

// Runs with a QCoreApplication: the tests need an event loop for network and signals but no
// display.
QTEST_GUILESS_MAIN(TestCalDavSync)
#include "tst_caldavsync.moc"
