/*
 * Checks, without a network, how Graph event resources become Event records and how records become
 * the JSON bodies sent back. Input comes from stored fixture files or from JSON literals in the
 * data tables, passes through EventMapper or GraphRecurrence, and is compared with plain values or
 * with compact JSON text. Several tests feed one direction's output into the other, so an
 * expectation changed on one side usually has a counterpart to change on the other. Rules that
 * Graph has no pattern for must yield no recurrence and a refusal text that names the offending
 * part. The tests share no state: each builds its own records, and the tables are filled anew by
 * their data functions.
 */
#include "model/TimeZones.h"
#include "sync/microsoft/EventMapper.h"
#include "sync/microsoft/GraphRecurrence.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

using namespace Microsoft;

namespace {

// Loads one stored Graph resource by file name. A missing file ends the run, but a file that is
// not valid JSON gives an empty object, so it shows up later as failed comparisons.
QJsonObject fixture(const QString& name)
{
    // An unset variable reads as an empty string, which leaves a path from the file system's root
    // and so ends in the qFatal below.
    QFile file(qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
        + QStringLiteral("/sync/microsoft/fixtures/") + name);
    // qFatal aborts the whole program, since a test that went on with an empty resource would
    // report misleading differences.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Malformed JSON silently gives an empty object here, so a typing slip in a literal looks like a
// mapper that read nothing. Callers pass temporary byte arrays, which live until the end of the
// calling expression, long enough for the parse.
QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// QJsonObject keeps its keys sorted, so the text has a fixed order whatever order the members were
// inserted in. Expected literals must therefore list members alphabetically, such as content
// before contentType.
QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Berlin is at UTC+1 in winter and UTC+2 in summer: 09:30 on 5 March 2024 is 08:30 UTC, while
// 09:30 on 7 July 2025 is 07:30 UTC. The expected UTC strings in this suite rest on that.
QDateTime berlin(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone("Europe/Berlin"));
}

// The zone of the start value and the event's zone name are set separately, so a row can hold a
// start in UTC for an event that belongs to Berlin. The end is 30 minutes after the start.
Event timedEvent(const QDateTime& start, const QString& zone)
{
    Event event;
    event.title = QStringLiteral("Weekly sync");
    event.start_time = start;
    event.end_time = start.addSecs(1800);
    event.timezone = zone;
    return event;
}

} // namespace

// The Graph event resource read into records and written back, and the
// recurrence object both ways, from resources in the shapes the v1.0
// reference documents.
class TestEventMapper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots in the order declared. A slot named like a test with _data
    // added is not a test itself: it fills the table, and the test then runs once per row. The two
    // names must be changed together, or QFETCH finds no columns.
    void readsAMeeting();
    void readsSeriesItems();
    void readsAnAllDayEvent();
    void times_data();
    void times();
    void statusWords_data();
    void statusWords();
    void reminders_data();
    void reminders();
    void writesInTheEventsZone_data();
    void writesInTheEventsZone();
    void writesBodiesAndEnds();
    void updatesSendOnlyWhatChanged_data();
    void updatesSendOnlyWhatChanged();
    void readsRecurrence_data();
    void readsRecurrence();
    void buildsRecurrence_data();
    void buildsRecurrence();
    void refusesWhatGraphCannotHold_data();
    void refusesWhatGraphCannotHold();
};

// Walks one full meeting through fromJson and checks the members one after another, then reads it
// again without the user's address to show what that argument changes.
void TestEventMapper::readsAMeeting()
{
    const QJsonObject resource = fixture(QStringLiteral("single-meeting.json"));
    const Event event = EventMapper::fromJson(resource, QStringLiteral("cal-1"), "ANN@contoso.com");
    // The local id is a fresh 36-character one, the length of a UUID with hyphens and no braces.
    // Graph's id goes to provider_event_id and uid instead.
    QCOMPARE(event.id.size(), 36);
    QCOMPARE(event.calendar_id, "cal-1");
    QCOMPARE(event.provider_event_id, "AAMkAGI2TG93AAA=");
    QCOMPARE(event.uid, event.provider_event_id);
    QCOMPARE(event.etag, "ZlnW4RIAV06KYYwlrfNZvQAAKGWwbw==");
    QCOMPARE(event.title, "Quarterly review");
    QVERIFY(event.description.contains("<b>numbers</b>"));
    QCOMPARE(event.location, "Room 4.01");
    QVERIFY(event.event_url.startsWith("https://outlook.office365.com/owa/"));
    QCOMPARE(event.conference_url,
        "https://teams.microsoft.com/l/meetup-join/19%3ameeting_NTg0%40thread.v2/0");
    // 08:30 UTC, held in the zone the meeting was made in.
    QCOMPARE(event.timezone, "Europe/Berlin");
    QCOMPARE(event.start_time, berlin(2024, 3, 5, 9, 30));
    // Comparing two QDateTime values compares instants, so the line above would also pass for
    // 08:30 held in UTC. The zone needs this check of its own.
    QCOMPARE(event.start_time.timeZone().id(), "Europe/Berlin");
    QCOMPARE(event.end_time, berlin(2024, 3, 5, 10, 30));
    // A single meeting has none of the three fields that tie an event to a series; the series test
    // below shows which item carries which.
    QVERIFY(event.recurrence_rule.isEmpty() && event.recurrence_id.isEmpty()
        && event.master_event_uid.isEmpty());
    QCOMPARE(event.status, "confirmed");
    QCOMPARE(event.organizer_email, "bo@contoso.com");
    QCOMPARE(event.organizer_name, "Bo Chen");
    QCOMPARE(event.sync_status, "synced");
    // The time stamp keeps its milliseconds and stays in UTC.
    QCOMPARE(event.last_modified, QDateTime(QDate(2024, 3, 2), QTime(9, 45, 12, 765), Qt::UTC));
    QCOMPARE(event.created, event.last_modified);
    // For an event read from Graph, raw_icalendar holds the whole resource as JSON and not
    // iCalendar text. Parsing it must give back the same object, so no member may be dropped on
    // the way.
    QCOMPARE(QJsonDocument::fromJson(event.raw_icalendar.toUtf8()).object(), resource);
    // The stored JSON is the compact form, on a single line.
    QVERIFY(!event.raw_icalendar.contains(u'\n'));

    // The address without e-mail is left out; the user's own row takes the
    // answer recorded on the event.
    QCOMPARE(event.attendees.size(), 3);
    // With the user's address given, this row says tentative; the last check of this test reads
    // the same row as needs-action without it.
    QCOMPARE(event.attendees[0].email, "ann@contoso.com");
    QCOMPARE(event.attendees[0].status, "tentative");
    QCOMPARE(event.attendees[0].role, "required");
    QVERIFY(event.attendees[0].rsvp);
    QCOMPARE(event.attendees[1].role, "optional");
    QCOMPARE(event.attendees[1].status, "declined");
    QCOMPARE(event.attendees[2].role, "required");
    QCOMPARE(event.attendees[2].status, "accepted");
    QCOMPARE(event.reminders.size(), 1);
    QCOMPARE(event.reminders.first().minutes_before, 15);

    // Without the user's address every row keeps its own answer.
    QCOMPARE(
        EventMapper::fromJson(resource, "cal-1", QString()).attendees[0].status, "needs-action");
}

// A series reaches the mapper as three kinds of item: the master holds the rule, while an
// occurrence or exception holds a link to its master and a recurrence id.
void TestEventMapper::readsSeriesItems()
{
    const Event occurrence
        = EventMapper::fromJson(fixture(QStringLiteral("series-occurrence.json")), "c", {});
    // The link is the master's Graph id, the same value that a master read from Graph has as its
    // uid.
    QCOMPARE(occurrence.master_event_uid,
        "AAMkADAwATM0MDAAMS0yMzYANi05NzEwLTAwAi0wMAoARgAAA7dQFrXAAIBEQ");
    // Named as the expansion names the occurrence it stands for.
    QCOMPARE(occurrence.recurrence_id, "20250707T073000Z");
    // 09:30 in Berlin in July is 07:30 UTC, which matches the recurrence id 20250707T073000Z: this
    // occurrence has not moved.
    QCOMPARE(occurrence.start_time, berlin(2025, 7, 7, 9, 30));
    QVERIFY(occurrence.recurrence_rule.isEmpty());
    QCOMPARE(occurrence.status, "tentative"); // shown as free
    QVERIFY(occurrence.reminders.isEmpty());

    const Event exception
        = EventMapper::fromJson(fixture(QStringLiteral("series-exception.json")), "c", {});
    // The recurrence id keeps the slot the series gave it, 14 July at 07:30 UTC, although the
    // exception itself now starts on 15 July at 14:00. Taking the id from the new start would
    // leave the old slot unclaimed in the expansion.
    QCOMPARE(exception.recurrence_id, "20250714T073000Z");
    QCOMPARE(exception.start_time, berlin(2025, 7, 15, 14, 0));
    QCOMPARE(exception.status, "cancelled");

    const Event master
        = EventMapper::fromJson(fixture(QStringLiteral("series-master.json")), "c", {});
    // WKST is written because this week starts on Sunday. A Monday start is the iCalendar default
    // and is left out, as the recurrence table below shows.
    QCOMPARE(master.recurrence_rule, "FREQ=WEEKLY;BYDAY=MO;WKST=SU");
    QVERIFY(master.recurrence_id.isEmpty() && master.master_event_uid.isEmpty());
    // The text came in the event's zone, not as local time.
    QCOMPARE(master.start_time, berlin(2024, 7, 1, 9, 30));
}

// All-day events are held as local midnights. The end is the midnight that closes the last day, so
// 5 March to 7 March covers the 5th and the 6th.
void TestEventMapper::readsAnAllDayEvent()
{
    const Event event = EventMapper::fromJson(fixture(QStringLiteral("all-day.json")), "c", {});
    QVERIFY(event.is_all_day);
    QCOMPARE(event.title, "Untitled Event");
    QCOMPARE(event.start_time, QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime));
    QCOMPARE(event.end_time, QDateTime(QDate(2024, 3, 7), QTime(0, 0), Qt::LocalTime));
    QCOMPARE(event.status, "confirmed");
    QCOMPARE(event.reminders.size(), 1);
    // Zero minutes is a real reminder, at the start itself, and must not be taken for a missing
    // one.
    QCOMPARE(event.reminders.first().minutes_before, 0);
    // The end is an optional, so it could be present and still hold a null time; this rules that
    // out, and the check below covers an end that is absent.
    QVERIFY(!event.end_time->isNull());
    // No end member: no end.
    QJsonObject open = fixture(QStringLiteral("all-day.json"));
    open.remove("end");
    QVERIFY(!EventMapper::fromJson(open, "c", {}).end_time);
}

// Each row gives Graph's text, the zone that text is stated in and the zone the event was made in,
// then the instant and the zone name expected. An empty originalZone means the resource lacks that
// member.
void TestEventMapper::times_data()
{
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("timeZone");
    QTest::addColumn<QString>("originalZone");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("zone");

    const QDateTime utc(QDate(2024, 3, 5), QTime(9, 30), Qt::UTC);
    QTest::newRow("UTC") << "2024-03-05T09:30:00.0000000"
                         << "UTC"
                         << "" << utc << "UTC";
    // Zone names for UTC are matched without regard to case.
    QTest::newRow("lower case") << "2024-03-05T09:30:00.0000000"
                                << "utc"
                                << "" << utc << "UTC";
    QTest::newRow("Exchange's UTC") << "2024-03-05T09:30:00.0000000"
                                    << "tzone://Microsoft/Utc"
                                    << "tzone://Microsoft/Utc" << utc << "UTC";
    // The fraction is read to the millisecond, and the rows around it show that seven digits or
    // none are accepted as well.
    QTest::newRow("three digits") << "2024-03-05T09:30:00.123"
                                  << "UTC"
                                  << "" << utc.addMSecs(123) << "UTC";
    QTest::newRow("no fraction") << "2024-03-05T09:30:00"
                                 << "UTC"
                                 << "" << utc << "UTC";
    // With no original zone, the event takes the zone of its text, and the Windows name becomes
    // the IANA name that QTimeZone works with.
    QTest::newRow("Windows zone") << "2024-03-05T09:30:00.0000000"
                                  << "Eastern Standard Time"
                                  << ""
                                  << QDateTime(QDate(2024, 3, 5), QTime(9, 30),
                                         QTimeZone("America/New_York"))
                                  << "America/New_York";
    QTest::newRow("IANA zone") << "2024-07-05T09:30:00"
                               << "Asia/Tokyo"
                               << "Asia/Tokyo"
                               << QDateTime(
                                      QDate(2024, 7, 5), QTime(9, 30), QTimeZone("Asia/Tokyo"))
                               << "Asia/Tokyo";
    // Two zones play different parts here. The text is read as 07:30 UTC, then the event is placed
    // in its original zone, where that instant is 09:30 in July.
    QTest::newRow("UTC text, zone of its own")
        << "2024-07-05T07:30:00"
        << "UTC"
        << "W. Europe Standard Time" << berlin(2024, 7, 5, 9, 30) << "Europe/Berlin";
    // An original zone that cannot be resolved is passed over, so the event stays in the zone of
    // its text.
    QTest::newRow("customized zone") << "2024-03-05T09:30:00"
                                     << "UTC"
                                     << "Customized Time Zone" << utc << "UTC";
    // The wall time is kept and read as the machine's local time, while the zone name recorded for
    // the event falls back to UTC.
    QTest::newRow("unknown name reads as local time")
        << "2024-03-05T09:30:00"
        << "Gondwana Standard Time"
        << "" << QDateTime(QDate(2024, 3, 5), QTime(9, 30), Qt::LocalTime) << "UTC";
    // Text that is no date gives an invalid start, and the rest of the event is still read.
    QTest::newRow("unreadable") << "soon"
                                << "UTC"
                                << "" << QDateTime() << "UTC";
}

void TestEventMapper::times()
{
    QFETCH(QString, dateTime);
    QFETCH(QString, timeZone);
    QFETCH(QString, originalZone);
    QFETCH(QDateTime, start);
    QFETCH(QString, zone);
    QJsonObject resource { { "id", "x" },
        { "start", QJsonObject { { "dateTime", dateTime }, { "timeZone", timeZone } } } };
    // The member is left out and not set to an empty string, so that rows without an original zone
    // test its absence.
    if (!originalZone.isEmpty())
        resource.insert("originalStartTimeZone", originalZone);
    const Event event = EventMapper::fromJson(resource, "c", {});
    QCOMPARE(event.start_time, start);
    QCOMPARE(event.start_time.isValid(), start.isValid());
    QCOMPARE(event.timezone, zone);
    // The resource has no end member, and the mapper must not invent one when reading, although
    // toJson supplies one when writing.
    QVERIFY(!event.end_time);
}

// The table covers both directions: what showAs and isCancelled become on reading, and what that
// status turns into when written. The trip loses detail: oof is read as confirmed and goes back as
// busy, which is one reason updates send changed members only.
void TestEventMapper::statusWords_data()
{
    QTest::addColumn<QString>("showAs");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("written");

    QTest::newRow("free") << "free" << false << "tentative"
                          << "tentative";
    QTest::newRow("tentative") << "tentative" << false << "tentative"
                               << "tentative";
    QTest::newRow("busy") << "busy" << false << "confirmed"
                          << "busy";
    QTest::newRow("out of office") << "oof" << false << "confirmed"
                                   << "busy";
    // Unlike zone names, these words are matched in exact case, so a capital letter makes the word
    // unknown and it counts as confirmed.
    QTest::newRow("other case") << "Free" << false << "confirmed"
                                << "busy";
    QTest::newRow("absent") << "" << false << "confirmed"
                            << "busy";
    // A cancelled meeting stays cancelled whatever showAs says, and it is written as free because
    // it no longer takes up time.
    QTest::newRow("cancelled meeting") << "busy" << true << "cancelled"
                                       << "free";
}

void TestEventMapper::statusWords()
{
    QFETCH(QString, showAs);
    QFETCH(bool, cancelled);
    QFETCH(QString, status);
    QFETCH(QString, written);
    QJsonObject resource { { "id", "x" }, { "isCancelled", cancelled } };
    // An empty column stands for a resource without showAs, so the default is tested through a
    // missing member.
    if (!showAs.isEmpty())
        resource.insert("showAs", showAs);
    const Event event = EventMapper::fromJson(resource, "c", {});
    QCOMPARE(event.status, status);
    QCOMPARE(EventMapper::toJson(event).value("showAs").toString(), written);
}

// The members are given as raw JSON text, so that a row can leave the minutes out or give them the
// wrong type.
void TestEventMapper::reminders_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<int>("minutes"); // -1: none

    QTest::newRow("on, 0 minutes")
        << R"("isReminderOn": true, "reminderMinutesBeforeStart": 0)" << 0;
    // A reminder switched on without a usable number gives no reminder at all; defaulting to 0
    // would make it fire at the start.
    QTest::newRow("on, no minutes") << R"("isReminderOn": true)" << -1;
    QTest::newRow("on, text minutes")
        << R"("isReminderOn": true, "reminderMinutesBeforeStart": "15")" << -1;
    QTest::newRow("off") << R"("isReminderOn": false, "reminderMinutesBeforeStart": 15)" << -1;
}

// Reads each fragment and writes the event back. The minutes are sent only along with isReminderOn
// set to true.
void TestEventMapper::reminders()
{
    QFETCH(QString, members);
    QFETCH(int, minutes);
    const Event event = EventMapper::fromJson(
        parse(QStringLiteral("{\"id\": \"x\", %1}").arg(members).toUtf8()), "c", {});
    // A negative count in the table means that no reminder is expected, so the list must be empty.
    QCOMPARE(event.reminders.size(), minutes < 0 ? 0 : 1);
    const QJsonObject written = EventMapper::toJson(event);
    QCOMPARE(written.value("isReminderOn").toBool(), minutes >= 0);
    QCOMPARE(written.contains("reminderMinutesBeforeStart"), minutes >= 0);
    if (minutes >= 0) {
        QCOMPARE(event.reminders.first().minutes_before, minutes);
        QCOMPARE(written.value("reminderMinutesBeforeStart").toInt(), minutes);
    }
}

// The wall time sent is that of the event's zone, under its Windows name, and falls back to UTC
// where there is no name to send. In the last row the fixed offset of 7200 seconds puts 09:30 at
// 07:30 UTC.
void TestEventMapper::writesInTheEventsZone_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("timezone");
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("timeZone");

    // A weekly 09:30 Berlin meeting stays at 09:30 after the clocks change.
    QTest::newRow("Berlin in July") << berlin(2025, 7, 7, 9, 30) << "Europe/Berlin"
                                    << "2025-07-07T09:30:00"
                                    << "W. Europe Standard Time";
    // The event's zone name decides, not the zone the start is held in: 08:30 UTC on 6 January
    // goes out as 09:30 Berlin time. A series sent in UTC would shift by an hour when the clocks
    // change.
    QTest::newRow("held in UTC, zone Berlin")
        << QDateTime(QDate(2025, 1, 6), QTime(8, 30), Qt::UTC) << "Europe/Berlin"
        << "2025-01-06T09:30:00"
        << "W. Europe Standard Time";
    QTest::newRow("New York") << QDateTime(
        QDate(2025, 3, 10), QTime(9, 0), QTimeZone("America/New_York"))
                              << "America/New_York"
                              << "2025-03-10T09:00:00"
                              << "Eastern Standard Time";
    // The mapper must find the Windows name through another IANA name for the same zone, or this
    // event would lose its zone.
    QTest::newRow("an alias Qt has no Windows name for")
        << QDateTime(QDate(2025, 3, 10), QTime(9, 0), QTimeZone("Asia/Kolkata")) << "Asia/Kolkata"
        << "2025-03-10T09:00:00"
        << "India Standard Time";
    QTest::newRow("UTC") << QDateTime(QDate(2025, 3, 10), QTime(9, 0), Qt::UTC) << "UTC"
                         << "2025-03-10T09:00:00"
                         << "UTC";
    // Both spellings of UTC go out under the one name.
    QTest::newRow("Etc/UTC") << QDateTime(QDate(2025, 3, 10), QTime(9, 0), Qt::UTC) << "Etc/UTC"
                             << "2025-03-10T09:00:00"
                             << "UTC";
    // Local time of an event without zone: the machine's zone (the tests
    // run in Europe/Berlin).
    QTest::newRow("local time, no zone")
        << QDateTime(QDate(2025, 7, 7), QTime(9, 30), Qt::LocalTime) << "Gondwana"
        << QDateTime(QDate(2025, 7, 7), QTime(9, 30), Qt::LocalTime)
               .toTimeZone(TimeZones::system())
               .toString("yyyy-MM-dd'T'HH:mm:ss")
        << QString::fromLatin1(QTimeZone::ianaIdToWindowsId(TimeZones::system().id()));
    // A zone known only by its VTIMEZONE has no name Graph knows.
    QTest::newRow("definition") << QDateTime(QDate(2025, 7, 7), QTime(9, 30), QTimeZone(7200))
                                << "BEGIN:VTIMEZONE\r\n"
                                   "TZID:Mitte\r\n"
                                   "END:VTIMEZONE"
                                << "2025-07-07T07:30:00"
                                << "UTC";
}

// Checks the written start and end, then reads the body back to show that the instant survives the
// change of zone names.
void TestEventMapper::writesInTheEventsZone()
{
    QFETCH(QDateTime, start);
    QFETCH(QString, timezone);
    QFETCH(QString, dateTime);
    QFETCH(QString, timeZone);
    // The expected name in the local time row is worked out from the machine's zone, and it is
    // empty where Qt knows no Windows name for it.
    if (timeZone.isEmpty())
        QSKIP("the machine's zone has no Windows name");
    const QJsonObject body = EventMapper::toJson(timedEvent(start, timezone));
    QCOMPARE(body.value("start").toObject().value("dateTime").toString(), dateTime);
    QCOMPARE(body.value("start").toObject().value("timeZone").toString(), timeZone);
    QCOMPARE(body.value("end").toObject().value("timeZone").toString(), timeZone);
    QCOMPARE(body.value("isAllDay").toBool(), false);

    // Read back in the zone it went in, the instant is the same.
    QJsonObject resource = body;
    // A body to be sent has neither an id nor an original zone, so both are added here to make it
    // look like a resource that Graph returns.
    resource.insert("id", "x");
    resource.insert("originalStartTimeZone", timeZone);
    QCOMPARE(EventMapper::fromJson(resource, "c", {}).start_time, start);
}

// Covers what toJson adds when the event lacks it, what it leaves out, and how it chooses between
// a text and an HTML body.
void TestEventMapper::writesBodiesAndEnds()
{
    Event event = timedEvent(berlin(2025, 3, 5, 9, 0), "Europe/Berlin");
    // Without an end the body gets one an hour after the start, so 09:00 becomes 10:00 below.
    event.end_time.reset();
    QJsonObject body = EventMapper::toJson(event);
    QCOMPARE(body.value("end").toObject().value("dateTime").toString(), "2025-03-05T10:00:00");
    // Empty members are left out of a full body. An update differs: there, a cleared location has
    // to be sent.
    QVERIFY(!body.contains("body") && !body.contains("location") && !body.contains("recurrence"));
    QCOMPARE(body.value("subject").toString(), "Weekly sync");
    QCOMPARE(body.value("showAs").toString(), "busy");
    QCOMPARE(body.value("isReminderOn").toBool(), false);

    // The angle brackets here are not HTML markup, so the description must go out as plain text
    // with its characters unescaped. The paragraph with bold text further down is sent as html.
    event.description = QStringLiteral("Bring the <numbers> & notes");
    event.location = QStringLiteral("Room 4");
    body = EventMapper::toJson(event);
    QCOMPARE(compact(body.value("body").toObject()),
        R"({"content":"Bring the <numbers> & notes","contentType":"text"})");
    QCOMPARE(body.value("location").toObject().value("displayName").toString(), "Room 4");
    event.description = QStringLiteral("<p>Bring the <b>numbers</b></p>");
    QCOMPARE(EventMapper::toJson(event).value("body").toObject().value("contentType").toString(),
        "html");

    // All-day: dates at midnight; an end on the start's date is the next day.
    Event allDay;
    allDay.title = QStringLiteral("Trip");
    allDay.is_all_day = true;
    allDay.start_time = QDateTime(QDate(2025, 3, 5), QTime(0, 0), Qt::LocalTime);
    // An end equal to the start would give an all-day event no length, so 5 March to 5 March must
    // go out as 5 March to 6 March.
    allDay.end_time = allDay.start_time;
    allDay.timezone = QStringLiteral("Europe/Berlin");
    body = EventMapper::toJson(allDay);
    QCOMPARE(body.value("isAllDay").toBool(), true);
    QCOMPARE(compact(body.value("start").toObject()),
        R"({"dateTime":"2025-03-05T00:00:00","timeZone":"W. Europe Standard Time"})");
    QCOMPARE(body.value("end").toObject().value("dateTime").toString(), "2025-03-06T00:00:00");
    // A missing end gives an all-day event one whole day, not the single hour that a timed event
    // gets.
    allDay.end_time.reset();
    QCOMPARE(EventMapper::toJson(allDay).value("end").toObject().value("dateTime").toString(),
        "2025-03-06T00:00:00");
}

// The first column is a keyword that the test turns into an edit, and the second lists the members
// the update may hold. They must be in alphabetical order because they are compared with the
// sorted keys of the body.
void TestEventMapper::updatesSendOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("members");

    QTest::newRow("nothing") << "" << QStringList {};
    QTest::newRow("title") << "title" << QStringList { "subject" };
    QTest::newRow("description") << "description" << QStringList { "body" };
    // Leaving a member out of an update means unchanged, so clearing the location has to send one
    // with an empty name.
    QTest::newRow("location cleared") << "location" << QStringList { "location" };
    // The times travel as a group: moving the start by half an hour also sends the end and the
    // all-day flag, though neither was edited.
    QTest::newRow("start") << "start" << QStringList { "end", "isAllDay", "start" };
    QTest::newRow("status") << "status" << QStringList { "showAs" };
    QTest::newRow("reminder") << "reminder"
                              << QStringList { "isReminderOn", "reminderMinutesBeforeStart" };
    // The event starts on 1 July, so FREQ=MONTHLY and FREQ=MONTHLY;BYMONTHDAY=1 describe the same
    // series. Rules are compared by meaning, and a different spelling sends nothing.
    QTest::newRow("rule written otherwise") << "same rule" << QStringList {};
    QTest::newRow("rule") << "rule" << QStringList { "recurrence" };
}

// Makes one edit to a copy of the event as read, then asks changedMembers for the difference
// between the two.
void TestEventMapper::updatesSendOnlyWhatChanged()
{
    QFETCH(QString, change);
    QFETCH(QStringList, members);
    // The stored resource shows as free and has an HTML body; neither may
    // go back changed when the user changes something else.
    QJsonObject resource = fixture(QStringLiteral("series-master.json"));
    resource.insert("showAs", "free");
    resource.insert("body", QJsonObject { { "contentType", "html" }, { "content", "<p>Hi</p>" } });
    resource.insert("location", QJsonObject { { "displayName", "Room 4" } });
    // The weekly pattern is replaced by day 1 of each month, which is also the day of the start,
    // as the row with the same rule written otherwise needs.
    resource.insert("recurrence",
        parse(R"({"pattern": {"type": "absoluteMonthly", "interval": 1, "dayOfMonth": 1},
                  "range": {"type": "noEnd", "startDate": "2024-07-01"}})"));
    const Event before = EventMapper::fromJson(resource, "c", {});
    QCOMPARE(before.recurrence_rule, "FREQ=MONTHLY;BYMONTHDAY=1");
    // The untouched copy serves as the base of the comparison, so the edits below must go to this
    // one.
    Event now = before;
    if (change == QLatin1String("title"))
        now.title = QStringLiteral("Renamed");
    else if (change == QLatin1String("description"))
        now.description = QStringLiteral("<p>Hi <b>all</b></p>");
    else if (change == QLatin1String("location"))
        now.location.clear();
    else if (change == QLatin1String("start"))
        now.start_time = now.start_time.addSecs(1800);
    else if (change == QLatin1String("status"))
        now.status = QStringLiteral("confirmed");
    else if (change == QLatin1String("reminder"))
        now.reminders = { Reminder() };
    else if (change == QLatin1String("same rule"))
        now.recurrence_rule = QStringLiteral("FREQ=MONTHLY");
    else if (change == QLatin1String("rule"))
        now.recurrence_rule = QStringLiteral("FREQ=MONTHLY;BYDAY=1MO");
    QString refusal;
    const QJsonObject body = EventMapper::changedMembers(now, before, &refusal);
    // Comparing the complete key list catches a member too many as well as one too few.
    QCOMPARE(body.keys(), members);
    QVERIFY(refusal.isEmpty());
    if (change == QLatin1String("description"))
        QCOMPARE(body.value("body").toObject().value("contentType").toString(), "html");
    if (change == QLatin1String("location"))
        QCOMPARE(compact(body.value("location").toObject()), R"({"displayName":""})");
    if (change == QLatin1String("rule"))
        QCOMPARE(body.value("recurrence").toObject().value("pattern").toObject().value("index"),
            "first");

    // Runs after each row's own edit. A rule Graph cannot hold is left out of the update and named
    // in the refusal, so the caller can tell it from a rule that did not change.
    now.recurrence_rule = QStringLiteral("FREQ=MONTHLY;BYMONTHDAY=1,15");
    QVERIFY(!EventMapper::changedMembers(now, before, &refusal).contains("recurrence"));
    QVERIFY(refusal.contains("BYMONTHDAY=1,15"));
}

// Default values leave no trace in the rule: an interval of 1, a week from Monday and a range
// without end add no part.
void TestEventMapper::readsRecurrence_data()
{
    QTest::addColumn<QString>("recurrence");
    QTest::addColumn<QString>("rule");

    QTest::newRow("daily")
        << R"({"pattern":{"type":"daily","interval":1},"range":{"type":"noEnd"}})"
        << "FREQ=DAILY";
    // Day names are read in either case, and the Monday start of the week is dropped as the
    // default.
    QTest::newRow("weekly, two days, numbered")
        << R"({"pattern":{"type":"weekly","interval":2,"daysOfWeek":["Monday","friday"],
              "firstDayOfWeek":"monday"},"range":{"type":"numbered","numberOfOccurrences":10}})"
        << "FREQ=WEEKLY;BYDAY=MO,FR;INTERVAL=2;COUNT=10";
    // Unknown days are skipped, and with none left BYDAY is omitted, since an empty list would not
    // be a valid rule.
    QTest::newRow("weekly, unknown days")
        << R"({"pattern":{"type":"weekly","daysOfWeek":["someday"]}})"
        << "FREQ=WEEKLY";
    // The days keep Graph's order. WKST matters with an interval of 2, because it decides which
    // Sunday and Tuesday fall in the same week.
    QTest::newRow("week from Sunday")
        << R"({"pattern":{"type":"weekly","interval":2,"daysOfWeek":["tuesday","sunday"],
              "firstDayOfWeek":"sunday"},"range":{"type":"noEnd"}})"
        << "FREQ=WEEKLY;BYDAY=TU,SU;INTERVAL=2;WKST=SU";
    // The end date is a plain day, so UNTIL is written as a date without a time.
    QTest::newRow("absolute monthly, end date")
        << R"({"pattern":{"type":"absoluteMonthly","interval":1,"dayOfMonth":31},
              "range":{"type":"endDate","endDate":"2025-01-31"}})"
        << "FREQ=MONTHLY;BYMONTHDAY=31;UNTIL=20250131";
    QTest::newRow("second Tuesday")
        << R"({"pattern":{"type":"relativeMonthly","interval":1,"daysOfWeek":["tuesday"],
              "index":"second"},"range":{"type":"noEnd"}})"
        << "FREQ=MONTHLY;BYDAY=2TU";
    // The pattern has no index, which reads as first and gives 1FR.
    QTest::newRow("last Friday, first by default")
        << R"({"pattern":{"type":"relativeMonthly","daysOfWeek":["friday"]}})"
        << "FREQ=MONTHLY;BYDAY=1FR";
    // The first weekday is one day out of five, so it needs BYSETPOS. Writing 1MO,1TU and so on
    // would instead give the first of each of those days.
    QTest::newRow("first weekday")
        << R"({"pattern":{"type":"relativeMonthly","daysOfWeek":["monday","tuesday",
              "wednesday","thursday","friday"],"index":"first"}})"
        << "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1";
    // The month and day are not written out; a bare yearly rule takes them from the start of the
    // event.
    QTest::newRow("absolute yearly")
        << R"({"pattern":{"type":"absoluteYearly","interval":1,"month":3,"dayOfMonth":15}})"
        << "FREQ=YEARLY";
    // Reading accepts this rule, yet buildRecurrence refuses the very same text, as the refusal
    // table shows. Such a series can be shown but its rule cannot be sent back.
    QTest::newRow("last Sunday of March")
        << R"({"pattern":{"type":"relativeYearly","month":3,"daysOfWeek":["sunday"],
              "index":"last"}})"
        << "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU";
    // A count of 0 is treated as no limit, as COUNT=0 would describe a series without occurrences.
    QTest::newRow("no occurrences, no end")
        << R"({"pattern":{"type":"daily"},"range":{"type":"numbered","numberOfOccurrences":0}})"
        << "FREQ=DAILY";
    QTest::newRow("empty end date")
        << R"({"pattern":{"type":"daily"},"range":{"type":"endDate","endDate":""}})"
        << "FREQ=DAILY";
    // An unknown pattern type gives an empty rule, and so does a missing pattern.
    QTest::newRow("hourly") << R"({"pattern":{"type":"hourly"}})"
                            << "";
    QTest::newRow("no pattern") << R"({"range":{"type":"noEnd"}})"
                                << "";
}

void TestEventMapper::readsRecurrence()
{
    QFETCH(QString, recurrence);
    QFETCH(QString, rule);
    QCOMPARE(GraphRecurrence::parseRecurrenceRule(parse(recurrence.toUtf8())), rule);
}

// The start column matters as much as the rule, since missing days, months and the start date of
// the range are filled in from it. The literals list their keys alphabetically to match compact.
void TestEventMapper::buildsRecurrence_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<QString>("recurrence");

    // 4 March 2024 is a Monday, which is where the bare weekly rule gets its day.
    const QDateTime monday = berlin(2024, 3, 4, 9, 30);
    const QDateTime fifteenth = berlin(2024, 3, 15, 9, 30);
    QTest::newRow("weekly, two days, count")
        << "FREQ=WEEKLY;BYDAY=MO,WE;INTERVAL=2;COUNT=10" << monday << false
        << R"({"pattern":{"daysOfWeek":["monday","wednesday"],"firstDayOfWeek":"monday",)"
           R"("interval":2,"type":"weekly"},"range":{"numberOfOccurrences":10,)"
           R"("startDate":"2024-03-04","type":"numbered"}})";
    // Graph needs the days and the week's start of a weekly pattern.
    QTest::newRow("bare weekly") << "FREQ=WEEKLY" << monday << false
                                 << R"({"pattern":{"daysOfWeek":["monday"],"firstDayOfWeek":)"
                                    R"("monday","interval":1,"type":"weekly"},"range":)"
                                    R"({"startDate":"2024-03-04","type":"noEnd"}})";
    QTest::newRow("week from Sunday")
        << "FREQ=WEEKLY;BYDAY=TU,SU;INTERVAL=2;WKST=SU" << monday << false
        << R"({"pattern":{"daysOfWeek":["tuesday","sunday"],"firstDayOfWeek":"sunday",)"
           R"("interval":2,"type":"weekly"},"range":{"startDate":"2024-03-04","type":"noEnd"}})";
    // Graph's daily pattern has no days, so this becomes a weekly pattern with five days. That
    // works for an interval of 1 only; the refusal table has the same kind of rule with 2.
    QTest::newRow("weekdays, written daily")
        << "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR" << monday << false
        << R"({"pattern":{"daysOfWeek":["monday","tuesday","wednesday","thursday","friday"],)"
           R"("firstDayOfWeek":"monday","interval":1,"type":"weekly"},"range":)"
           R"({"startDate":"2024-03-04","type":"noEnd"}})";
    QTest::newRow("monthly on the start's day") << "FREQ=MONTHLY" << fifteenth << false
                                                << R"({"pattern":{"dayOfMonth":15,"interval":1,)"
                                                   R"("type":"absoluteMonthly"},"range":)"
                                                   R"({"startDate":"2024-03-15","type":"noEnd"}})";
    // The range starts on the event's own date, 15 March, although the second Tuesday of that
    // month was the 12th. The start date is not moved to a matching day.
    QTest::newRow("second Tuesday") << "FREQ=MONTHLY;BYDAY=2TU" << fifteenth << false
                                    << R"({"pattern":{"daysOfWeek":["tuesday"],"index":)"
                                       R"("second","interval":1,"type":"relativeMonthly"},)"
                                       R"("range":{"startDate":"2024-03-15","type":"noEnd"}})";
    QTest::newRow("last Friday") << "FREQ=MONTHLY;BYDAY=-1FR" << fifteenth << false
                                 << R"({"pattern":{"daysOfWeek":["friday"],"index":"last",)"
                                    R"("interval":1,"type":"relativeMonthly"},"range":)"
                                    R"({"startDate":"2024-03-15","type":"noEnd"}})";
    QTest::newRow("yearly") << "FREQ=YEARLY" << fifteenth << false
                            << R"({"pattern":{"dayOfMonth":15,"interval":1,"month":3,"type":)"
                               R"("absoluteYearly"},"range":{"startDate":"2024-03-15",)"
                               R"("type":"noEnd"}})";
    // Part names are read in any case, and an interval that is no number counts as 1. Values are
    // stricter: FREQ=hourly is refused under its own spelling.
    QTest::newRow("lower-case names, text interval")
        << "freq=DAILY;interval=often" << monday << false
        << R"({"pattern":{"interval":1,"type":"daily"},"range":{"startDate":"2024-03-04",)"
           R"("type":"noEnd"}})";
    // UNTIL and COUNT: UNTIL wins. Its instant (in the event's zone) names
    // the last day an occurrence may start on.
    QTest::newRow("until the last start")
        << "FREQ=DAILY;UNTIL=20240310T083000Z;COUNT=3" << monday << false
        << R"({"pattern":{"interval":1,"type":"daily"},"range":{"endDate":"2024-03-10",)"
           R"("startDate":"2024-03-04","type":"endDate"}})";
    // 08:00 UTC is 09:00 in Berlin, half an hour before the start on 10 March, so the last day is
    // the 9th.
    QTest::newRow("until before the day's start")
        << "FREQ=DAILY;UNTIL=20240310T080000Z" << monday << false
        << R"({"pattern":{"interval":1,"type":"daily"},"range":{"endDate":"2024-03-09",)"
           R"("startDate":"2024-03-04","type":"endDate"}})";
    // 23:00 UTC on 10 March is midnight on the 11th in Berlin. The occurrence at 09:30 on the 11th
    // comes too late, so the end date is the 10th.
    QTest::newRow("until just after midnight in the event's zone")
        << "FREQ=DAILY;UNTIL=20240310T230000Z" << monday << false
        << R"({"pattern":{"interval":1,"type":"daily"},"range":{"endDate":"2024-03-10",)"
           R"("startDate":"2024-03-04","type":"endDate"}})";
    QTest::newRow("until a date")
        << "FREQ=DAILY;UNTIL=20240310" << monday << false
        << R"({"pattern":{"interval":1,"type":"daily"},"range":{"endDate":"2024-03-10",)"
           R"("startDate":"2024-03-04","type":"endDate"}})";
    // An all-day event takes the date as written, 9 March, although that instant is already 10
    // March in Berlin.
    QTest::newRow("all-day until a UTC time")
        << "FREQ=DAILY;UNTIL=20240309T230000Z"
        << QDateTime(QDate(2024, 3, 4), QTime(0, 0), Qt::LocalTime) << true
        << R"({"pattern":{"interval":1,"type":"daily"},"range":{"endDate":"2024-03-09",)"
           R"("startDate":"2024-03-04","type":"endDate"}})";
    QTest::newRow("unreadable until reads as none")
        << "FREQ=DAILY;UNTIL=2024" << monday << false
        << R"({"pattern":{"interval":1,"type":"daily"},"range":{"startDate":"2024-03-04",)"
           R"("type":"noEnd"}})";
    // No rule is not a refusal: both the recurrence and the refusal stay empty.
    QTest::newRow("empty") << "" << monday << false << "{}";
}

// Checks the exact JSON, then sends it through the reading side and back again.
void TestEventMapper::buildsRecurrence()
{
    QFETCH(QString, rule);
    QFETCH(QDateTime, start);
    QFETCH(bool, allDay);
    QFETCH(QString, recurrence);
    const GraphRecurrence::Built built = GraphRecurrence::buildRecurrence(rule, start, allDay);
    QCOMPARE(built.refusal, QString());
    QCOMPARE(compact(built.recurrence), recurrence);
    // What goes out reads back as the same series.
    if (!built.recurrence.isEmpty()) {
        // The rule read back may be spelled differently, such as a daily rule with weekdays
        // returning as a weekly one. The comparison is therefore between the two built objects and
        // not between the rule texts.
        const QString back = GraphRecurrence::parseRecurrenceRule(built.recurrence);
        QCOMPARE(
            compact(GraphRecurrence::buildRecurrence(back, start, allDay).recurrence), recurrence);
    }
}

// The second column is the piece of the rule that the refusal text must contain, so a user can see
// which part is the obstacle.
void TestEventMapper::refusesWhatGraphCannotHold_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("named");

    QTest::newRow("monthday list") << "FREQ=MONTHLY;BYMONTHDAY=1,15"
                                   << "BYMONTHDAY=1,15";
    QTest::newRow("last day of the month") << "FREQ=MONTHLY;BYMONTHDAY=-1"
                                           << "BYMONTHDAY=-1";
    QTest::newRow("set position") << "FREQ=MONTHLY;BYDAY=MO,TU;BYSETPOS=2"
                                  << "BYSETPOS=2";
    // Graph's index goes from first to fourth, plus last, so neither a fifth Monday nor a second
    // to last Friday has a value.
    QTest::newRow("fifth Monday") << "FREQ=MONTHLY;BYDAY=5MO"
                                  << "BYDAY=5MO";
    QTest::newRow("second to last") << "FREQ=MONTHLY;BYDAY=-2FR"
                                    << "BYDAY=-2FR";
    QTest::newRow("two positions") << "FREQ=MONTHLY;BYDAY=1MO,3MO"
                                   << "BYDAY=1MO,3MO";
    // Without a number this means four or five Mondays a month, whereas a relative monthly pattern
    // picks one.
    QTest::newRow("every Monday of the month") << "FREQ=MONTHLY;BYDAY=MO"
                                               << "BYDAY=MO";
    QTest::newRow("yearly weekday") << "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU"
                                    << "BYDAY=-1SU";
    QTest::newRow("yearly months") << "FREQ=YEARLY;BYMONTH=3,9"
                                   << "BYMONTH=3,9";
    QTest::newRow("ordinal in a week") << "FREQ=WEEKLY;BYDAY=2TU"
                                       << "BYDAY=2TU";
    // Working days in alternation cannot be turned into a weekly pattern: an interval of 2 would
    // then skip weeks and not days.
    QTest::newRow("every other weekday") << "FREQ=DAILY;INTERVAL=2;BYDAY=MO,TU"
                                         << "BYDAY=MO,TU";
    QTest::newRow("hourly") << "FREQ=HOURLY"
                            << "FREQ=HOURLY";
    QTest::newRow("lower-case value") << "FREQ=hourly"
                                      << "FREQ=hourly";
    // With no frequency to quote, the refusal names the part with nothing after it.
    QTest::newRow("no FREQ") << "INTERVAL=2"
                             << "FREQ=";
    QTest::newRow("property name kept") << "RRULE:FREQ=DAILY"
                                        << "RRULE:FREQ=DAILY";
    QTest::newRow("week numbers") << "FREQ=YEARLY;BYWEEKNO=20"
                                  << "BYWEEKNO=20";
    // The limit lies three days before the start on 4 March, so the range would end before it
    // begins.
    QTest::newRow("ends before it starts") << "FREQ=DAILY;UNTIL=20240301T000000Z"
                                           << "UNTIL=20240301T000000Z";
}

// Checks the refusal at both levels, first from buildRecurrence and then through toJson, which
// must pass it on.
void TestEventMapper::refusesWhatGraphCannotHold()
{
    QFETCH(QString, rule);
    QFETCH(QString, named);
    const QDateTime start = berlin(2024, 3, 4, 9, 30);
    const GraphRecurrence::Built built = GraphRecurrence::buildRecurrence(rule, start, false);
    QVERIFY(built.recurrence.isEmpty());
    // On failure the actual refusal text is printed, since a failed contains alone would not show
    // it.
    QVERIFY2(built.refusal.contains(named), qPrintable(built.refusal));

    // The body of such an event has no rule and says why it must stay here.
    Event event = timedEvent(start, QStringLiteral("Europe/Berlin"));
    event.recurrence_rule = rule;
    QString refusal;
    // A refusal does not stop toJson from returning a body. A caller must look at the refusal
    // text, or the event would go out as a single one.
    QVERIFY(!EventMapper::toJson(event, &refusal).contains("recurrence"));
    QCOMPARE(refusal, built.refusal);
}

// Runs the tests with a core application and no display. The generated moc code is included at the
// end because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestEventMapper)
#include "tst_eventmapper.moc"
