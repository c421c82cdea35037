// Google's event resources, written by hand in the shapes the Calendar API
// documents, read into records and written back; the occurrences of the
// series they describe are judged by python3-dateutil.

#include "model/Clock.h"
#include "model/RruleExpander.h"
#include "model/TimeZones.h"
#include "sync/google/EventMapper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include <QTimeZone>

using namespace Google;

// Lets an Event be a column of test data, as writesBodies_data() needs. The macro has to stand at
// global scope, outside the namespace below.
Q_DECLARE_METATYPE(Event)

namespace {

// The instant the Clock shows during each test; keepsTheResource() expects it as the change time
// of a resource that has no "updated".
const QDateTime kNow(QDate(2024, 5, 15), QTime(10, 0), Qt::UTC);

// A parse error gives a "fixture:" warning and an empty object, not a failed test.
QJsonObject object(const char* json)
{
    QJsonParseError error;
    const QJsonObject parsed = QJsonDocument::fromJson(json, &error).object();
    if (error.error != QJsonParseError::NoError)
        qWarning("fixture: %s", qPrintable(error.errorString()));
    return parsed;
}

// Makes times comparable whatever zone or offset they carry: 09:30+01:00 becomes 08:30:00Z.
// Milliseconds are dropped by the format.
QString utc(const QDateTime& t)
{
    return t.isValid() ? t.toUTC().toString(Qt::ISODate) : QStringLiteral("invalid");
}

// What a test compares of a mapped record.
QJsonObject seen(const Event& event)
{
    QJsonArray attendees;
    for (const Attendee& attendee : event.attendees)
        attendees.append(attendee.email + u' ' + attendee.role + u' ' + attendee.status);
    QJsonArray reminders;
    for (const Reminder& reminder : event.reminders)
        reminders.append(QString::number(reminder.minutes_before) + u' ' + reminder.action);
    // The end is optional, and "none" keeps an absent one apart from an invalid time. The exdates
    // and rdates stay as the record holds them: a text that contains a JSON array.
    return { { "title", event.title }, { "start", utc(event.start_time) },
        { "end", event.end_time ? utc(*event.end_time) : QStringLiteral("none") },
        { "allDay", event.is_all_day }, { "timezone", event.timezone },
        { "rule", event.recurrence_rule }, { "exdates", event.exception_dates },
        { "rdates", event.recurrence_dates }, { "master", event.master_event_uid },
        { "recurrenceId", event.recurrence_id }, { "status", event.status },
        { "attendees", attendees }, { "reminders", reminders } };
}

// The occurrences dateutil gives a resource's "start" and "recurrence" in
// [from, to): UTC instants, or dates of an all-day series.
const char* const kJudge = R"PY(
import json, sys
from datetime import datetime, timezone
from zoneinfo import ZoneInfo
from dateutil.rrule import rrulestr, rruleset

# RDATE and EXDATE values as RFC 5545 writes them; dateutil takes the rules.
def values(line, zone, all_day):
    head, _, text = line.partition(':')
    params = dict(p.split('=', 1) for p in head.split(';')[1:])
    tz = ZoneInfo(params['TZID']) if 'TZID' in params else zone
    for value in text.split(','):
        if all_day:
            yield datetime.strptime(value[:8], '%Y%m%d')
        elif value.endswith('Z'):
            yield datetime.strptime(value, '%Y%m%dT%H%M%SZ').replace(tzinfo=timezone.utc)
        else:
            yield datetime.strptime(value, '%Y%m%dT%H%M%S').replace(tzinfo=tz)

def occurrences(case):
    start = case['start']
    all_day = 'date' in start
    if all_day:
        first = datetime.fromisoformat(start['date'])
        zone = None
        begin = datetime.fromisoformat(case['from'][:10])
        end = datetime.fromisoformat(case['to'][:10])
    else:
        zone = ZoneInfo(start['timeZone'])
        first = datetime.fromisoformat(start['dateTime']).astimezone(zone)
        begin = datetime.fromisoformat(case['from'].replace('Z', '+00:00'))
        end = datetime.fromisoformat(case['to'].replace('Z', '+00:00'))
    rules = rruleset()
    for line in case['recurrence']:
        if line.startswith('RRULE:'):
            rules.rrule(rrulestr(line[6:], dtstart=first))
        elif line.startswith('RDATE'):
            for value in values(line, zone, all_day):
                rules.rdate(value)
        elif line.startswith('EXDATE'):
            for value in values(line, zone, all_day):
                rules.exdate(value)
    found = [o for o in rules.between(begin, end, inc=True) if o < end]
    if all_day:
        return [o.strftime('%Y-%m-%d') for o in found]
    return [o.astimezone(timezone.utc).strftime('%Y-%m-%dT%H:%M:%SZ') for o in found]

cases = json.load(sys.stdin)
json.dump({name: occurrences(case) for name, case in cases.items()}, sys.stdout)
)PY";

// One recurring resource and the window to expand it in, with "from" included and "to" excluded.
// The name is also the key under which the Python script returns its result, so it must be unique.
struct Series
{
    const char* name;
    const char* resource;
    const char* from;
    const char* to;
};

// Each series has its own trap. Berlin's 09:30 is 08:30Z until the clocks change on 31 March and
// 07:30Z after. New York puts EXDATE before RRULE, in UTC: 22:00Z is 18:00 there in June. Tokyo's
// 08:00 falls on the day before in UTC. In the yearly series COUNT=5 includes the excluded 2026,
// which leaves 2024, 2025, 2027 and 2028.
const Series kSeries[] = {
    { "Berlin 09:30 weekly across the clock change",
        R"({"id":"s1","start":{"dateTime":"2024-03-04T09:30:00+01:00","timeZone":"Europe/Berlin"},
            "end":{"dateTime":"2024-03-04T10:30:00+01:00","timeZone":"Europe/Berlin"},
            "recurrence":["RRULE:FREQ=WEEKLY","EXDATE;TZID=Europe/Berlin:20240325T093000",
                          "RDATE;TZID=Europe/Berlin:20240320T093000"]})",
        "2024-03-01T00:00:00Z", "2024-08-01T00:00:00Z" },
    { "New York second Tuesday until the end of the year",
        R"({"id":"s2","start":{"dateTime":"2024-01-09T18:00:00-05:00","timeZone":"America/New_York"},
            "end":{"dateTime":"2024-01-09T19:00:00-05:00","timeZone":"America/New_York"},
            "recurrence":["EXDATE:20240611T220000Z","RRULE:FREQ=MONTHLY;BYDAY=2TU;UNTIL=20241231T235959Z"]})",
        "2024-01-01T00:00:00Z", "2025-03-01T00:00:00Z" },
    { "Tokyo every third day, twenty times",
        R"({"id":"s3","start":{"dateTime":"2024-10-01T08:00:00+09:00","timeZone":"Asia/Tokyo"},
            "end":{"dateTime":"2024-10-01T08:30:00+09:00","timeZone":"Asia/Tokyo"},
            "recurrence":["RRULE:FREQ=DAILY;INTERVAL=3;COUNT=20"]})",
        "2024-09-01T00:00:00Z", "2025-02-01T00:00:00Z" },
    { "all-day yearly with a skipped year",
        R"({"id":"s4","start":{"date":"2024-06-10"},"end":{"date":"2024-06-11"},
            "recurrence":["RRULE:FREQ=YEARLY;COUNT=5","EXDATE;VALUE=DATE:20260610"]})",
        "2024-01-01T00:00:00Z", "2029-01-01T00:00:00Z" },
};

} // namespace

// Tests the mapping in each direction: fromJson() for reading, toJson() for a full body,
// patchJson() for the difference from a stored resource and insertIdOf() for new ids. The last
// test passes records that were read on to RruleExpander and compares the result with another
// implementation.
class TestEventMapper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fixes the time before every row, so a value taken from the clock can be compared exactly.
    void init() { Clock::setFixedNow(kNow); }
    // Runs after a failed test too, so the fixed time does not stay set beyond it.
    void cleanup() { Clock::setFixedNow(std::nullopt); }
    void readsResources_data();
    void readsResources();
    void keepsTheResource();
    void writesBodies_data();
    void writesBodies();
    void patchesWhatChanged_data();
    void patchesWhatChanged();
    void insertIds_data();
    void insertIds();
    void occurrencesMatchDateutil();
};

void TestEventMapper::readsResources_data()
{
    QTest::addColumn<QByteArray>("resource");
    QTest::addColumn<QByteArray>("expected"); // members of seen() that must match

    // Absent members get defaults: a title of "Untitled Event" and the status "confirmed".
    QTest::newRow("no summary") << QByteArray(R"({"id":"a","start":{"date":"2024-06-10"}})")
                                << QByteArray(R"({"title":"Untitled Event","status":"confirmed"})");
    // Google's end date is the day after the last one, so a single day ends on the 11th. The
    // expected instants are midnights at +02:00, although the timezone member says UTC: 10 June
    // 00:00 there is 9 June 22:00Z.
    QTest::newRow("all-day, one day")
        << QByteArray(R"({"id":"a","summary":"Off","start":{"date":"2024-06-10"},
                          "end":{"date":"2024-06-11"}})")
        << QByteArray(R"({"allDay":true,"timezone":"UTC","start":"2024-06-09T22:00:00Z",
                          "end":"2024-06-10T22:00:00Z"})");
    // Where start and end disagree in kind, the start decides; the next row has it the other way
    // round.
    QTest::newRow("date start, dateTime end: all-day")
        << QByteArray(R"({"id":"a","start":{"date":"2024-06-10"},
                          "end":{"dateTime":"2024-06-10T12:00:00Z"}})")
        << QByteArray(R"({"allDay":true})");
    QTest::newRow("dateTime start, date end: timed")
        << QByteArray(R"({"id":"a","start":{"dateTime":"2024-06-10T09:00:00Z"},
                          "end":{"date":"2024-06-11"}})")
        << QByteArray(R"({"allDay":false,"timezone":"UTC","start":"2024-06-10T09:00:00Z"})");
    // The record has one zone, the start's. The end keeps its instant: 05:30 at -05:00 is 10:30Z,
    // an hour after the start's 09:30Z would be wrong, since 09:30 at +01:00 is 08:30Z.
    QTest::newRow("instant read into its zone")
        << QByteArray(R"({"id":"a","start":{"dateTime":"2024-03-04T09:30:00+01:00",
                          "timeZone":"Europe/Berlin"},"end":{"dateTime":"2024-03-04T05:30:00-05:00",
                          "timeZone":"America/New_York"}})")
        << QByteArray(R"({"timezone":"Europe/Berlin","start":"2024-03-04T08:30:00Z",
                          "end":"2024-03-04T10:30:00Z"})");
    // The Windows name is stored as its IANA equivalent, and the instant still follows from the
    // offset: 09:00+02:00 is 07:00Z.
    QTest::newRow("a Windows zone name")
        << QByteArray(R"({"id":"a","start":{"dateTime":"2024-07-01T09:00:00+02:00",
                          "timeZone":"W. Europe Standard Time"}})")
        << QByteArray(R"({"timezone":"Europe/Berlin","start":"2024-07-01T07:00:00Z"})");
    // An unknown zone is replaced by UTC without losing the moment, because the offset in dateTime
    // settles it: 09:00-03:00 is 12:00Z.
    QTest::newRow("a zone no one knows")
        << QByteArray(R"({"id":"a","start":{"dateTime":"2024-07-01T09:00:00-03:00",
                          "timeZone":"Mars/Olympus_Mons"}})")
        << QByteArray(R"({"timezone":"UTC","start":"2024-07-01T12:00:00Z"})");
    // An unreadable start stays as an invalid time, while an unreadable end leaves the optional
    // empty.
    QTest::newRow("unreadable times")
        << QByteArray(R"({"id":"a","start":{"dateTime":"next Tuesday"},"end":{"dateTime":"x"}})")
        << QByteArray(R"({"start":"invalid","end":"none"})");
    // The first line that starts with upper-case "RRULE:" gives the rule; the lower-case line and
    // the later MONTHLY one are passed over. EXDATE values are split at commas and gathered from
    // both lines. The RDATE in Berlin time is turned into UTC, 09:30 to 083000Z, while a plain
    // date stays a date.
    QTest::newRow("recurrence lines")
        << QByteArray(R"({"id":"a","start":{"dateTime":"2024-03-04T09:30:00+01:00",
                          "timeZone":"Europe/Berlin"},"recurrence":["EXDATE;VALUE=DATE:20240311",
                          "rrule:FREQ=DAILY","RRULE:FREQ=WEEKLY","RRULE:FREQ=MONTHLY",
                          "EXDATE:20240318T083000Z,20240401T073000Z",
                          "RDATE;TZID=Europe/Berlin:20240320T093000"]})")
        << QByteArray(R"({"rule":"FREQ=WEEKLY",
                          "exdates":"[\"20240311\",\"20240318T083000Z\",\"20240401T073000Z\"]",
                          "rdates":"[\"20240320T083000Z\"]"})");
    // The recurrence id comes from originalStartTime, the slot in the series, and not from the new
    // start: the instance moved to 12 March is still known as 20240311T083000Z.
    QTest::newRow("instance of a series")
        << QByteArray(R"({"id":"s1_20240311T083000Z","recurringEventId":"s1",
                          "originalStartTime":{"dateTime":"2024-03-11T09:30:00+01:00",
                          "timeZone":"Europe/Berlin"},"start":{"dateTime":"2024-03-12T14:00:00+01:00",
                          "timeZone":"Europe/Berlin"}})")
        << QByteArray(R"({"master":"s1","recurrenceId":"20240311T083000Z","rule":""})");
    // An all-day slot is named by its date alone, with no time and no conversion to UTC.
    QTest::newRow("instance of an all-day series")
        << QByteArray(R"({"id":"s4_20240311","recurringEventId":"s4",
                          "originalStartTime":{"date":"2024-03-11"},"start":{"date":"2024-03-12"}})")
        << QByteArray(R"({"master":"s4","recurrenceId":"20240311"})");
    // The member x-cancelledStarts holds starts of cancelled instances; they join the exception
    // dates, so expansion can leave them out.
    QTest::newRow("cancelled instances kept with the series")
        << QByteArray(R"({"id":"a","start":{"date":"2024-03-04"},"recurrence":["RRULE:FREQ=DAILY"],
                          "x-cancelledStarts":["20240306"]})")
        << QByteArray(R"({"exdates":"[\"20240306\"]"})");
    QTest::newRow("status words") << QByteArray(
        R"({"id":"a","status":"tentative","start":{"date":"2024-03-04"}})")
                                  << QByteArray(R"({"status":"tentative"})");
    // Status words are matched with their case, so "Tentative" is not recognised and reads as
    // "confirmed".
    QTest::newRow("an unknown status word")
        << QByteArray(R"({"id":"a","status":"Tentative","start":{"date":"2024-03-04"}})")
        << QByteArray(R"({"status":"confirmed"})");
    // Being the organizer outranks being optional, so the third guest is "chair". Answers are
    // matched without regard to case here, needsAction becomes needs-action, and the guest without
    // an address is dropped.
    QTest::newRow("guests") << QByteArray(R"({"id":"a","start":{"date":"2024-03-04"},"attendees":[
                          {"email":"ann@example.com","responseStatus":"ACCEPTED"},
                          {"email":"bob@example.com","responseStatus":"needsAction","optional":true},
                          {"email":"me@example.com","organizer":true,"optional":true,
                           "responseStatus":"declined"},
                          {"displayName":"No address","responseStatus":"accepted"}]})")
                            << QByteArray(R"({"attendees":["ann@example.com required accepted",
                          "bob@example.com optional needs-action","me@example.com chair declined"]})");
    // Three of the five survive: the one without minutes and the one with -5 are dropped, zero is
    // kept, and a missing method becomes "display".
    QTest::newRow("reminders") << QByteArray(
        R"({"id":"a","start":{"date":"2024-03-04"},"reminders":{"useDefault":false,
                          "overrides":[{"method":"popup","minutes":0},{"method":"email"},
                          {"method":"popup","minutes":-5},{"minutes":30},
                          {"method":"email","minutes":1440}]}})")
                               << QByteArray(
                                      R"({"reminders":["0 popup","30 display","1440 email"]})");
}

void TestEventMapper::readsResources()
{
    QFETCH(QByteArray, resource);
    QFETCH(QByteArray, expected);
    const Event event = EventMapper::fromJson(object(resource), QStringLiteral("cal"));
    const QJsonObject mapped = seen(event);
    const QJsonObject want = object(expected);
    // Only the members a row names are compared. A misspelt name fails, because the mapped record
    // has no value under it.
    for (auto it = want.begin(); it != want.end(); ++it)
        QCOMPARE(mapped.value(it.key()), it.value());
}

// The record carries the resource whole, Google's id and etag, and the time
// of its last change.
void TestEventMapper::keepsTheResource()
{
    const QJsonObject resource = object(R"({"id":"evt1","etag":"\"3181\"","summary":"Call",
        "htmlLink":"https://calendar.example/e","hangoutLink":"https://meet.example/x",
        "organizer":{"email":"ann@example.com","displayName":"Ann"},"sequence":3,
        "updated":"2024-05-01T10:00:00.123Z","colorId":"5",
        "start":{"dateTime":"2024-06-03T09:00:00Z"}})");
    const Event event = EventMapper::fromJson(resource, QStringLiteral("cal"));
    QCOMPARE(event.calendar_id, "cal");
    QCOMPARE(event.uid, "evt1");
    QCOMPARE(event.provider_event_id, "evt1");
    QCOMPARE(event.etag, "\"3181\"");
    // The record's own id has the length of a UUID and is new on each reading, so two readings of
    // one event can be matched only by uid or provider_event_id.
    QCOMPARE(event.id.size(), 36);
    QVERIFY(event.id != EventMapper::fromJson(resource, QStringLiteral("cal")).id);
    QCOMPARE(event.event_url, "https://calendar.example/e");
    QCOMPARE(event.conference_url, "https://meet.example/x");
    QCOMPARE(event.organizer_name, "Ann");
    QCOMPARE(event.sequence, 3);
    QCOMPARE(event.last_modified, QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0, 123), Qt::UTC));
    // The resource has no "created", so the time of the last change stands in for it.
    QCOMPARE(event.created, event.last_modified);
    QCOMPARE(event.sync_status, "synced");
    // For a Google event raw_icalendar holds the JSON resource as text. Members without a field
    // checked here, such as colorId, survive in it, and storedResource() reads it back.
    QCOMPARE(QJsonDocument::fromJson(event.raw_icalendar.toUtf8()).object(), resource);
    QCOMPARE(EventMapper::storedResource(event), resource);
    QCOMPARE(EventMapper::fromJson(object(R"({"id":"b"})"), {}).last_modified, kNow);
}

void TestEventMapper::writesBodies_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<QByteArray>("body");

    Event allDay;
    allDay.title = QStringLiteral("Offsite");
    allDay.is_all_day = true;
    // Midnight in local time; an all-day event is written by this date alone, without a zone.
    allDay.start_time = QDateTime(QDate(2024, 6, 10), QTime(0, 0));
    QTest::newRow("all-day without end")
        << allDay << QByteArray(R"({"summary":"Offsite","start":{"date":"2024-06-10"},
                          "end":{"date":"2024-06-11"},"status":"confirmed"})");
    // The end date is exclusive, so an end on the start date would cover no day; it is written as
    // the day after. The row above already holds its own copy of the event.
    allDay.end_time = allDay.start_time;
    QTest::newRow("all-day ending on its start date")
        << allDay << QByteArray(R"({"summary":"Offsite",
        "start":{"date":"2024-06-10"},"end":{"date":"2024-06-11"},"status":"confirmed"})");

    Event timed;
    timed.title = QStringLiteral("Call");
    timed.description = QStringLiteral("Agenda");
    timed.timezone = QStringLiteral("Europe/Berlin");
    // 08:30Z is 09:30 in Berlin in winter, and the body has to show that wall time with its
    // offset. No end is set, so the body ends an hour later, at 10:30.
    timed.start_time = QDateTime(QDate(2024, 3, 4), QTime(8, 30), Qt::UTC);
    Reminder email;
    email.minutes_before = 1440;
    email.action = QStringLiteral("email");
    Reminder display;
    display.minutes_before = 10;
    Reminder bare;
    bare.minutes_before = 0;
    // A reminder without an action is sent as "popup", and so is the display one with its default
    // action.
    bare.action.clear();
    // Given as 1440, 10, 0 and expected as 0, 10, 1440: the body lists reminders by rising
    // minutes.
    timed.reminders = { email, display, bare };
    QTest::newRow("timed in its zone, an hour without end, reminders")
        << timed << QByteArray(R"({"summary":"Call","description":"Agenda",
            "start":{"dateTime":"2024-03-04T09:30:00.000+01:00","timeZone":"Europe/Berlin"},
            "end":{"dateTime":"2024-03-04T10:30:00.000+01:00","timeZone":"Europe/Berlin"},
            "status":"confirmed","reminders":{"useDefault":false,"overrides":[
            {"method":"popup","minutes":0},{"method":"popup","minutes":10},
            {"method":"email","minutes":1440}]}})");

    Event local;
    local.title = QStringLiteral("Quick");
    // No timezone is set on the event, so the body uses the machine's. The expected text is
    // therefore computed from TimeZones::system() and not written out.
    local.start_time = QDateTime(QDate(2024, 7, 1), QTime(9, 0), Qt::LocalTime);
    local.end_time = local.start_time.addSecs(1800);
    local.location = QStringLiteral("Desk");
    QTest::newRow("local time, in the machine's zone")
        << local
        << QByteArray(
               QStringLiteral(R"({"summary":"Quick","location":"Desk",
            "start":{"dateTime":"%1","timeZone":"%2"},"end":{"dateTime":"%3","timeZone":"%2"},
            "status":"confirmed"})")
                   .arg(
                       local.start_time.toTimeZone(TimeZones::system()).toString(Qt::ISODateWithMs),
                       QString::fromLatin1(TimeZones::system().id()),
                       local.end_time->toTimeZone(TimeZones::system()).toString(Qt::ISODateWithMs))
                   .toUtf8());

    Event defined = timed;
    defined.reminders.clear();
    defined.description.clear();
    // The zone field can hold a whole VTIMEZONE instead of a name. Its text cannot go into
    // timeZone, so both times are sent in UTC: 09:30 at +01:00 becomes 08:30Z.
    defined.timezone = QStringLiteral("BEGIN:VTIMEZONE\r\nTZID:Custom\r\nEND:VTIMEZONE");
    defined.start_time = QDateTime(QDate(2024, 3, 4), QTime(9, 30), Qt::OffsetFromUTC, 3600);
    QTest::newRow("a zone known by its definition goes in UTC")
        << defined << QByteArray(R"({"summary":"Call",
            "start":{"dateTime":"2024-03-04T08:30:00.000Z","timeZone":"UTC"},
            "end":{"dateTime":"2024-03-04T09:30:00.000Z","timeZone":"UTC"},"status":"confirmed"})");

    Event series = defined;
    series.timezone = QStringLiteral("America/New_York");
    series.start_time = QDateTime(QDate(2024, 3, 4), QTime(9, 0), QTimeZone("America/New_York"));
    series.end_time = series.start_time.addSecs(1800);
    // UNTIL is only a date, while the start has a time. It is written as the last second of 1
    // April in New York, 23:59:59 at -04:00, which is 03:59:59Z on 2 April.
    series.recurrence_rule = QStringLiteral("FREQ=WEEKLY;UNTIL=20240401");
    // Three spellings of a 09:00 occurrence: a date, which takes the start's time; a UTC instant,
    // 13:00Z being 09:00 once summer time began on 10 March; and a local time. Each is written as
    // its own EXDATE line in the series' zone.
    series.exception_dates = QStringLiteral(R"(["20240311","20240318T130000Z","20240325T090000"])");
    // An extra date keeps its own hour: 15:00Z is 11:00 in New York on that day.
    series.recurrence_dates = QStringLiteral(R"(["20240320T150000Z"])");
    QTest::newRow("series: its rule, extra and exception dates")
        << series << QByteArray(R"({"summary":"Call",
            "start":{"dateTime":"2024-03-04T09:00:00.000-05:00","timeZone":"America/New_York"},
            "end":{"dateTime":"2024-03-04T09:30:00.000-05:00","timeZone":"America/New_York"},
            "recurrence":["RRULE:FREQ=WEEKLY;UNTIL=20240402T035959Z",
                "RDATE;TZID=America/New_York:20240320T110000",
                "EXDATE;TZID=America/New_York:20240311T090000",
                "EXDATE;TZID=America/New_York:20240318T090000",
                "EXDATE;TZID=America/New_York:20240325T090000"],"status":"confirmed"})");
}

void TestEventMapper::writesBodies()
{
    QFETCH(Event, event);
    QFETCH(QByteArray, body);
    // Whole objects are compared, so a member too many in the body fails just as a missing one
    // does.
    QCOMPARE(EventMapper::toJson(event), object(body));
}

void TestEventMapper::patchesWhatChanged_data()
{
    QTest::addColumn<QByteArray>("stored");
    // A keyword that patchesWhatChanged() turns into an edit. A new one needs a branch there,
    // since an unknown word changes nothing, just like "none".
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("patch");

    // Holds members that must not appear in any of the patches below, such as colorId and
    // attendees, and an EXRULE line that has to survive when the recurrence is rewritten.
    const QByteArray stored
        = R"({"id":"a","etag":"\"1\"","summary":"Planning","description":"Agenda",
              "location":"Room 1","colorId":"4","attendees":[{"email":"ann@example.com"}],
              "start":{"dateTime":"2024-03-04T09:30:00+01:00","timeZone":"Europe/Berlin"},
              "end":{"dateTime":"2024-03-04T10:30:00+01:00","timeZone":"Europe/Berlin"},
              "recurrence":["RRULE:FREQ=WEEKLY","EXRULE:FREQ=MONTHLY","EXDATE;TZID=Europe/Berlin:20240311T093000"],
              "reminders":{"useDefault":false,"overrides":[{"method":"popup","minutes":10}]}})";
    // The test restates the start with a fixed offset before comparing; the same instant in
    // another form must not count as a change.
    QTest::newRow("nothing") << stored << "none" << QByteArray("{}");
    QTest::newRow("title") << stored << "title" << QByteArray(R"({"summary":"Planning 2"})");
    // A patch leaves absent members alone, so clearing a text means sending it empty.
    QTest::newRow("description cleared")
        << stored << "description" << QByteArray(R"({"description":""})");
    // Start and end are sent together, even though only the end moved: 10:30 plus 1800 seconds is
    // 11:00.
    QTest::newRow("end moved") << stored << "end"
                               << QByteArray(
                                      R"({"start":{"dateTime":"2024-03-04T09:30:00.000+01:00",
            "timeZone":"Europe/Berlin"},"end":{"dateTime":"2024-03-04T11:00:00.000+01:00",
            "timeZone":"Europe/Berlin"}})");
    // An empty list with useDefault false means no reminders at all, rather than the calendar's
    // defaults.
    QTest::newRow("reminders removed")
        << stored << "reminders"
        << QByteArray(R"({"reminders":{"useDefault":false,"overrides":[]}})");
    // The recurrence array is replaced as a whole, so the patch repeats the lines that stay,
    // EXRULE among them. The added 08:30Z is written as 09:30 Berlin time.
    QTest::newRow("an exception date added")
        << stored << "exdate"
        << QByteArray(R"({"recurrence":["RRULE:FREQ=WEEKLY","EXRULE:FREQ=MONTHLY",
            "EXDATE;TZID=Europe/Berlin:20240311T093000",
            "EXDATE;TZID=Europe/Berlin:20240318T093000"]})");
    // Without a rule the old exception dates have no meaning, so the array is sent empty and the
    // EXRULE and EXDATE lines go with it.
    QTest::newRow("no longer recurring")
        << stored << "single" << QByteArray(R"({"recurrence":[]})");
}

void TestEventMapper::patchesWhatChanged()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, change);
    QFETCH(QByteArray, patch);
    const QJsonObject resource = object(stored);
    Event event = EventMapper::fromJson(resource, QStringLiteral("cal"));
    // As the store gives it back: the instant with its offset, reminders by offset.
    event.start_time = event.start_time.toOffsetFromUtc(3600);
    // Each branch edits one thing in the record, so the patch shows exactly what that edit causes.
    if (change == QLatin1String("title"))
        event.title = QStringLiteral("Planning 2");
    else if (change == QLatin1String("description"))
        event.description.clear();
    else if (change == QLatin1String("end"))
        event.end_time = event.end_time->addSecs(1800);
    else if (change == QLatin1String("reminders"))
        event.reminders.clear();
    else if (change == QLatin1String("exdate"))
        event.exception_dates
            = EventMapper::withDates(event.exception_dates, { "20240318T083000Z" });
    else if (change == QLatin1String("single"))
        event.recurrence_rule.clear();
    QCOMPARE(EventMapper::patchJson(event, resource), object(patch));
}

void TestEventMapper::insertIds_data()
{
    QTest::addColumn<QString>("rowId");
    QTest::addColumn<QString>("sent");
    // Without its hyphens and in lower case a UUID is 32 hexadecimal digits, which all lie within
    // base32hex, so it is sent unencoded.
    QTest::newRow("a UUID") << "6F9619FF-8B86-D011-B42D-00C04FC964FF"
                            << "6f9619ff8b86d011b42d00c04fc964ff";
    // The byte of "p" is 01110000. In groups of five bits that is 01110, digit e, and 000 filled
    // up to 00000, digit 0; zeros then bring "e0" to the minimum of 5 characters.
    QTest::newRow("short, base32hex of its bytes") << "p"
                                                   << "e0000";
    // The letters w to z lie outside base32hex, so the text is encoded, hyphen included: 9 bytes
    // are 72 bits, which take 15 digits.
    QTest::newRow("letters beyond v") << "wxyz-1234"
                                      << "ets7iuhd64p36d0";
}

// The id an insert sends is base32hex, 5 to 1024 characters, as Google asks.
void TestEventMapper::insertIds()
{
    QFETCH(QString, rowId);
    QFETCH(QString, sent);
    QCOMPARE(EventMapper::insertIdOf(rowId), sent);
}

// A series read from Google expands, in its own zone, to the occurrences
// dateutil finds in the same lines.
void TestEventMapper::occurrencesMatchDateutil()
{
    // All series go to Python in one object keyed by name, so the interpreter starts only once.
    QJsonObject cases;
    for (const Series& series : kSeries) {
        const QJsonObject resource = object(series.resource);
        // The script gets the raw start and recurrence lines, not the mapped record, so a mistake
        // in fromJson() cannot affect both sides alike.
        cases.insert(QLatin1String(series.name),
            QJsonObject { { "start", resource.value("start") },
                { "recurrence", resource.value("recurrence") },
                { "from", QLatin1String(series.from) }, { "to", QLatin1String(series.to) } });
    }
    QProcess python;
    // The script is passed with -c, which leaves standard input free for the cases. It needs
    // Python's zoneinfo and dateutil modules.
    python.start(
        QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QLatin1String(kJudge) });
    QVERIFY(python.waitForStarted());
    python.write(QJsonDocument(cases).toJson());
    // json.load() reads to the end of its input; without this close the script would keep waiting
    // and the next check would time out.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(120000));
    // Shows the script's own error output, such as a missing module, when it fails.
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonObject judged = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    for (const Series& series : kSeries) {
        const Event event = EventMapper::fromJson(object(series.resource), QStringLiteral("cal"));
        const QDateTime from = QDateTime::fromString(QLatin1String(series.from), Qt::ISODate);
        const QDateTime to = QDateTime::fromString(QLatin1String(series.to), Qt::ISODate);
        QStringList ours;
        for (const Event& occurrence : RruleExpander::expand(event, from, to)) {
            // The script drops an occurrence that starts exactly at "to", so the same is done here
            // before the lists are compared.
            if (occurrence.start_time >= to)
                continue;
            // An all-day occurrence is compared by its date, because its midnight in UTC may fall
            // on the day before.
            ours.append(event.is_all_day ? occurrence.start_time.date().toString(Qt::ISODate)
                                         : occurrence.start_time.toUTC().toString(Qt::ISODate));
        }
        QStringList theirs;
        for (const QJsonValue& value : judged.value(QLatin1String(series.name)).toArray())
            theirs.append(value.toString());
        // Two empty lists would be equal, so a series for which the script found nothing must fail
        // here.
        QVERIFY2(!theirs.isEmpty(), series.name);
        QCOMPARE(ours, theirs);
    }
}

QTEST_GUILESS_MAIN(TestEventMapper)
#include "tst_eventmapper.moc"
