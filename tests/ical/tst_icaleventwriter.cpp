// The event writer and the in-place update of stored event texts, read back by
// our reader and checked by libical (linked into this test only).
#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "support/LibicalErrors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

namespace {

// The T and Z are quoted and so written as plain letters. Nothing is converted by the format, so a
// time has to be in UTC before it is used.
const QString kUtcFormat = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");

// A time in 2025, the year these tests play in.
QDateTime utc(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2025, month, day), QTime(hour, minute), Qt::UTC);
}

// All-day events hold their days as midnight in local time, so the expected values are built the
// same way and hold in whatever zone the tests run.
QDateTime localMidnight(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::LocalTime);
}

// Ends the last line too, so the result is a complete text.
QString lines(const QStringList& list)
{
    return list.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

// The first VEVENT's start and exception-date count as libical reads them.
struct LibicalView
{
    QDateTime start;
    bool startIsDate = false;
    int exceptionDates = 0;
};

// Reads the text a second time without our parser, so an error that the writer and our reader
// share would still show.
LibicalView readWithLibical(const QString& text)
{
    LibicalView view;
    const QByteArray bytes = text.toUtf8();
    icalcomponent* calendar = icalparser_parse_string(bytes.constData());
    // An unreadable text gives the default view, whose invalid start fails the comparison in the
    // test.
    if (!calendar)
        return view;
    if (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT)) {
        const icaltimetype start = icalcomponent_get_dtstart(event);
        view.startIsDate = start.is_date;
        // A date has no zone and becomes local midnight, the form of an all-day start in our
        // events. A date-time is turned into an instant with the zone libical attached to it, so
        // it can be compared with a start in another zone.
        view.start = start.is_date
            ? QDateTime(QDate(start.year, start.month, start.day), QTime(0, 0), Qt::LocalTime)
            : QDateTime::fromSecsSinceEpoch(
                icaltime_as_timet_with_zone(start, start.zone), Qt::UTC);
        // Counts EXDATE properties; the test compares this with the number of entries in the
        // expected JSON array.
        view.exceptionDates = icalcomponent_count_properties(event, ICAL_EXDATE_PROPERTY);
    }
    // The view holds only values of its own, so nothing in it refers to the freed tree.
    icalcomponent_free(calendar);
    return view;
}

// Minutes count back from the start: 0 is the start itself and a negative number lies after it.
Reminder reminder(int minutes, const char* action)
{
    Reminder r;
    r.minutes_before = minutes;
    r.action = QLatin1String(action);
    return r;
}

Attendee attendee(const char* email, const char* name, const char* role, const char* status,
    const char* type, bool rsvp)
{
    Attendee a;
    a.email = QLatin1String(email);
    // The name alone is read as UTF-8; the other fields hold plain ASCII values.
    a.name = QString::fromUtf8(name);
    a.role = QLatin1String(role);
    a.status = QLatin1String(status);
    a.type = QLatin1String(type);
    a.rsvp = rsvp;
    return a;
}

} // namespace

class TestICalEventWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each data row. The fixed time, 20 February 2025 at 12:00 UTC, makes
    // DTSTAMP predictable.
    void init() { Clock::setFixedNow(utc(2, 20, 12)); }
    // Runs after each row, also a failed one, and gives the real clock back.
    void cleanup() { Clock::setFixedNow(std::nullopt); }

    void writtenEventsReadBack_data();
    void writtenEventsReadBack();
    void updatedTexts_data();
    void updatedTexts();
};

void TestICalEventWriter::writtenEventsReadBack_data()
{
    // The event goes in whole. The other two columns hold only what can read back differently from
    // what the event holds.
    QTest::addColumn<Event>("event");
    QTest::addColumn<QString>("exceptionDates"); // as read back
    QTest::addColumn<QString>("rule"); // as read back

    Event meeting;
    meeting.id = QStringLiteral("row-m1");
    meeting.uid = QStringLiteral("m1");
    // Comma, semicolon, line break and backslash are the characters that iCalendar text has to
    // escape.
    meeting.title = QStringLiteral("Plan, Q1; review\nsecond line \\ end");
    // The CRLF inside the value must not end up as a real line end in the text. It comes back as a
    // single line feed, which the comparison allows for.
    meeting.description = QStringLiteral("Agenda:\r\n- one, two; three\r\n- Ünïcødé ✓");
    meeting.location = QStringLiteral("Room 4, 2nd floor");
    // 09:30 in Berlin is 08:30 UTC in early March.
    meeting.start_time = QDateTime(QDate(2025, 3, 3), QTime(9, 30), QTimeZone("Europe/Berlin"));
    meeting.end_time = meeting.start_time.addSecs(90 * 60);
    meeting.timezone = QStringLiteral("Europe/Berlin");
    meeting.status = QStringLiteral("tentative");
    meeting.sequence = 3;
    meeting.event_url = QStringLiteral("https://calendar.example.test/e/m1");
    meeting.organizer_email = QStringLiteral("lead@example.test");
    // A parameter value cannot contain double quotes, so the name is expected back without them;
    // the colon is why it has to be written in quotes.
    meeting.organizer_name = QStringLiteral("Lead: Team \"A\"");
    // The names hold a comma, nothing, and a semicolon, and the second attendee has no type. Comma
    // and semicolon would break a parameter that is not quoted.
    meeting.attendees = {
        attendee("ana@example.test", "Smith, Ana", "required", "accepted", "individual", true),
        attendee("bo@example.test", "", "optional", "needs-action", "", false),
        attendee(
            "room4@example.test", "Room 4; east", "non-participant", "tentative", "room", false),
    };
    // At the start, a quarter of an hour and a day before it, and ten minutes after it. The empty
    // action is expected back as "display".
    meeting.reminders = { reminder(0, "display"), reminder(15, "audio"), reminder(1440, ""),
        reminder(-10, "email") };
    // Summer time has begun by 31 March, so the end of that day in Berlin, 23:59:59, is 21:59:59
    // UTC.
    meeting.recurrence_rule = QStringLiteral("FREQ=WEEKLY;UNTIL=20250331");
    // The second occurrence: Monday 10 March at 09:30 in Berlin, which is 08:30 UTC before summer
    // time.
    meeting.exception_dates = QStringLiteral("[\"20250310T083000Z\"]");
    meeting.related_to_uid = QStringLiteral("task-7");
    meeting.created = utc(1, 2, 3, 4);
    meeting.last_modified = utc(2, 3, 4, 5);
    // A bare-date UNTIL is written as the end of that day in the series' zone.
    QTest::newRow("meeting") << meeting << meeting.exception_dates
                             << "FREQ=WEEKLY;UNTIL=20250331T215959Z";

    // Rule and exceptions are cleared to keep the row to folding and to a second zone.
    Event longLines = meeting;
    longLines.recurrence_rule.clear();
    longLines.exception_dates.clear();
    longLines.timezone = QStringLiteral("Asia/Tokyo");
    // The instant stays the same: 09:30 in Berlin becomes 17:30 in Tokyo.
    longLines.start_time = longLines.start_time.toTimeZone(QTimeZone("Asia/Tokyo"));
    longLines.end_time = longLines.end_time->toTimeZone(QTimeZone("Asia/Tokyo"));
    longLines.title = QStringLiteral("会議: 第一四半期の計画と予算の見直し、次の四半期の目標 "
                                     "🗓️📈");
    // Folding counts octets but must not cut a character. "DESCRIPTION:" takes 12 octets and each
    // é two, so 31 of them reach 74 and the next would end at 76: the limit of 75 falls inside a
    // character. The emoji is four octets in UTF-8 and two units in a QString.
    longLines.description = QString(40, u'é') + QStringLiteral("🙂") + QString(100, u'x');
    QTest::newRow("long lines") << longLines << QString() << QString();

    Event holiday;
    holiday.uid = QStringLiteral("h1");
    holiday.title = QStringLiteral("Holiday");
    holiday.is_all_day = true;
    holiday.start_time = localMidnight(2025, 3, 10);
    // The end of an all-day event is exclusive, so this is the single day of 10 March.
    holiday.end_time = localMidnight(2025, 3, 11);
    holiday.recurrence_rule = QStringLiteral("FREQ=YEARLY;COUNT=5");
    // The three forms an exception date can have in the record: a date, a UTC time and a time
    // without a zone.
    holiday.exception_dates
        = QStringLiteral("[\"20260310\",\"20270310T090000Z\",\"20280310T090000\"]");
    // The time without a zone is taken as local time and comes back in UTC, so the expected text
    // depends on the machine's zone: at UTC+1 it is 20280310T080000Z. The other two forms come
    // back as they were.
    const QString floating
        = QDateTime(QDate(2028, 3, 10), QTime(9, 0), Qt::LocalTime).toUTC().toString(kUtcFormat);
    QTest::newRow("all-day series")
        << holiday << QStringLiteral("[\"20260310\",\"20270310T090000Z\",\"%1\"]").arg(floating)
        << holiday.recurrence_rule;

    // A single occurrence of the series "s1", stored as a row with an id of its own.
    Event instance;
    instance.id = QStringLiteral("row-i1");
    instance.uid = QStringLiteral("row-i1");
    instance.master_event_uid = QStringLiteral("s1");
    // Names the occurrence by its original time, 09:00 UTC; the instance itself was moved to
    // 11:00.
    instance.recurrence_id = QStringLiteral("20250305T090000Z");
    instance.title = QStringLiteral("Stand-up");
    instance.status = QStringLiteral("cancelled");
    instance.start_time = utc(3, 5, 11);
    instance.end_time = utc(3, 5, 12);
    instance.reminders = { reminder(10, "display") };
    QTest::newRow("cancelled instance") << instance << QString() << QString();

    Event dayInstance = instance;
    dayInstance.status = QStringLiteral("confirmed");
    dayInstance.is_all_day = true;
    // The occurrence of 5 March, moved to the next day.
    dayInstance.start_time = localMidnight(2025, 3, 6);
    dayInstance.end_time = localMidnight(2025, 3, 7);
    // Stored as the UTC time of local midnight, which can fall on the day before: 20250304T230000Z
    // at UTC+1. The text names the occurrence by its date, so the test compares instance keys and
    // not the stored strings.
    dayInstance.recurrence_id = localMidnight(2025, 3, 5).toUTC().toString(kUtcFormat);
    QTest::newRow("all-day instance") << dayInstance << QString() << QString();

    // The least an event can have: no title, no end and no status. The status is expected back as
    // "confirmed".
    Event bare;
    bare.uid = QStringLiteral("u1");
    bare.status.clear();
    bare.start_time = utc(3, 1, 8);
    QTest::newRow("untitled without end") << bare << QString() << QString();
}

void TestICalEventWriter::writtenEventsReadBack()
{
    QFETCH(Event, event);
    QFETCH(QString, exceptionDates);
    QFETCH(QString, rule);

    const QString text = ICalParser::serializeEventToVCalendar(event);
    QVERIFY(text.startsWith(QLatin1String("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                          "PRODID:-//Orvessa//Calendar Desktop//EN\r\n")));
    QVERIFY(text.endsWith(QLatin1String("END:VEVENT\r\nEND:VCALENDAR\r\n")));
    QVERIFY(text.contains(QLatin1String("\r\nDTSTAMP:20250220T120000Z\r\n")));
    // Finds a line feed without a carriage return before it, or a carriage return without a line
    // feed after it.
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\\r]\\n|\\r[^\\n]"))));
    // Measured in UTF-8, as the limit counts octets and not characters.
    for (const QString& line : text.split(QLatin1String("\r\n")))
        QVERIFY2(line.toUtf8().size() <= 75, qPrintable(line));
    // A zoned event keeps its zone: TZID on its times and the zone's VTIMEZONE.
    if (event.timezone != QLatin1String("UTC") && !event.is_all_day) {
        const QString tzid = QLatin1String(";TZID=") + event.timezone + u':';
        QVERIFY(text.contains(QLatin1String("BEGIN:VTIMEZONE\r\nTZID:") + event.timezone));
        QVERIFY(text.contains(QLatin1String("\r\nDTSTART") + tzid));
        QVERIFY(text.contains(QLatin1String("\r\nDTEND") + tzid));
        // Looks only from the event on, since the VTIMEZONE before it has DTSTART lines that
        // rightly carry no zone. In the event a colon straight after the name would be a time
        // without its TZID.
        QVERIFY(!text.sliced(text.indexOf(QLatin1String("BEGIN:VEVENT")))
                     .contains(QRegularExpression(QStringLiteral("(DTSTART|DTEND|EXDATE):"))));
    }

    const QStringList errors = LibicalErrors::of(text);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    const LibicalView libical = readWithLibical(text);
    // Checked before our own reader, so a wrong text is noticed even if that reader would accept
    // it.
    QCOMPARE(libical.startIsDate, event.is_all_day);
    QCOMPARE(libical.start, event.start_time);
    // An empty string is no JSON document and gives an empty array, so rows without exceptions
    // expect 0.
    QCOMPARE(libical.exceptionDates,
        int(QJsonDocument::fromJson(exceptionDates.toUtf8()).array().size()));

    const QList<Event> parsed = ICalParser::parse(text);
    QCOMPARE(parsed.size(), 1);
    const Event& read = parsed.first();
    // An instance is written under the UID of its series, since iCalendar tells instances apart by
    // RECURRENCE-ID. Its own uid is not in the text and cannot come back.
    const bool instance = !event.master_event_uid.isEmpty();
    QCOMPARE(read.uid, instance ? event.master_event_uid : event.uid);
    QCOMPARE(read.master_event_uid, event.master_event_uid);
    // An all-day instance comes back named by its date, whatever form it was stored in.
    QCOMPARE(EventExpansion::instanceKey(read), EventExpansion::instanceKey(event));
    // iCalendar text has one escape for a line break, so a CRLF in the record returns as a line
    // feed.
    QCOMPARE(read.title, QString(event.title).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    QCOMPARE(read.description,
        QString(event.description).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    QCOMPARE(read.location, event.location);
    QCOMPARE(read.is_all_day, event.is_all_day);
    QCOMPARE(read.start_time, event.start_time);
    // A missing end on both sides compares as two invalid times; a missing end on one side fails.
    QCOMPARE(read.end_time.value_or(QDateTime()), event.end_time.value_or(QDateTime()));
    QCOMPARE(read.recurrence_rule, rule);
    QCOMPARE(read.exception_dates, exceptionDates);
    QCOMPARE(read.status, event.status.isEmpty() ? QStringLiteral("confirmed") : event.status);
    QCOMPARE(read.sequence, event.sequence);
    QCOMPARE(read.event_url, event.event_url);
    QCOMPARE(read.organizer_email, event.organizer_email);
    QCOMPARE(read.organizer_name, QString(event.organizer_name).remove(u'"'));
    QCOMPARE(read.related_to_uid, event.related_to_uid);
    QCOMPARE(read.created, event.created);
    QCOMPARE(read.last_modified, event.last_modified);
    QCOMPARE(read.attendees.size(), event.attendees.size());
    // Compared by position, so the order of the attendees has to be kept as well.
    for (qsizetype i = 0; i < event.attendees.size(); ++i) {
        const Attendee& a = read.attendees[i];
        const Attendee& b = event.attendees[i];
        QCOMPARE(a.email, b.email);
        QCOMPARE(a.name, b.name);
        QCOMPARE(a.role, b.role);
        QCOMPARE(a.status, b.status);
        QCOMPARE(a.type, b.type);
        QCOMPARE(a.rsvp, b.rsvp);
    }
    QCOMPARE(read.reminders.size(), event.reminders.size());
    for (qsizetype i = 0; i < event.reminders.size(); ++i) {
        QCOMPARE(read.reminders[i].minutes_before, event.reminders[i].minutes_before);
        QCOMPARE(read.reminders[i].action,
            event.reminders[i].action.isEmpty() ? QStringLiteral("display")
                                                : event.reminders[i].action);
    }
}

// Each row gives a stored text, the new values of the record and the exact text expected. The
// comparison covers the whole text, so it also checks the order of the lines and those that must
// stay.
void TestICalEventWriter::updatedTexts_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("exceptionDates");
    QTest::addColumn<QString>("masterUid");
    QTest::addColumn<QString>("recurrenceId");
    QTest::addColumn<int>("sequence");
    QTest::addColumn<QString>("expected"); // empty: the complete text of the record

    // The zone has only its standard time, +0100, which is the offset the March dates below need.
    const QStringList zone { "BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Server//EN",
        "BEGIN:VTIMEZONE", "TZID:Europe/Berlin", "BEGIN:STANDARD", "DTSTART:19701025T030000",
        "TZOFFSETFROM:+0200", "TZOFFSETTO:+0100", "END:STANDARD", "END:VTIMEZONE" };
    const QStringList alarm { "BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Stand-up",
        "TRIGGER:-PT15M", "END:VALARM" };
    const QStringList end { "END:VEVENT", "END:VCALENDAR" };

    // The start 10:00 UTC is written as 11:00 in the Berlin zone the text already uses. DTEND
    // takes the place of DURATION, and the folded list of two exceptions shrinks to the one the
    // record has. DTSTAMP, the server's own property and the alarm stay as they were.
    QTest::newRow("series moved in a server's text")
        << lines(zone
               + QStringList { "BEGIN:VEVENT", "UID:series-1", "DTSTAMP:20250101T000000Z",
                   "DTSTART;TZID=Europe/Berlin:20250303T090000", "DURATION:PT1H",
                   "RRULE:FREQ=DAILY;COUNT=10", "EXDATE;TZID=Europe/Berlin:20250304T090000,",
                   " 20250305T090000", "SUMMARY:Stand-up", "SEQUENCE:2", "X-SERVER-KEPT:yes" }
               + alarm + end)
        << utc(3, 3, 10) << utc(3, 3, 11) << "FREQ=DAILY;UNTIL=20250312T110000Z"
        << "[\"20250304T100000Z\"]" << QString() << QString() << 3
        << lines(zone
               + QStringList { "BEGIN:VEVENT", "UID:series-1", "DTSTAMP:20250101T000000Z",
                   "DTSTART;TZID=Europe/Berlin:20250303T110000",
                   "DTEND;TZID=Europe/Berlin:20250303T120000",
                   "RRULE:FREQ=DAILY;UNTIL=20250312T110000Z",
                   "EXDATE;TZID=Europe/Berlin:20250304T110000", "SUMMARY:Stand-up", "SEQUENCE:3",
                   "X-SERVER-KEPT:yes" }
               + alarm + end);

    // The rule's UNTIL takes the start's value type; the record keeps its form.
    QTest::newRow("bare-date until of a zoned series")
        << lines(zone
               + QStringList { "BEGIN:VEVENT", "UID:series-2",
                   "DTSTART;TZID=Europe/Berlin:20250303T090000",
                   "DTEND;TZID=Europe/Berlin:20250303T100000", "RRULE:FREQ=DAILY" }
               + end)
        << utc(3, 3, 8) << utc(3, 3, 9) << "FREQ=DAILY;UNTIL=20250331;BYDAY=MO,TU" << QString()
        << QString() << QString() << 1
        << lines(zone
               + QStringList { "BEGIN:VEVENT", "UID:series-2",
                   "DTSTART;TZID=Europe/Berlin:20250303T090000",
                   "DTEND;TZID=Europe/Berlin:20250303T100000",
                   "RRULE:FREQ=DAILY;UNTIL=20250331T215959Z;BYDAY=MO,TU", "SEQUENCE:1" }
               + end);
    // UNTIL loses its time because the start is a date. The stored event has no end, so DTEND is
    // added after the existing lines, and a sequence of 0 adds no SEQUENCE line.
    QTest::newRow("date-time until of an all-day series")
        << lines({ "BEGIN:VEVENT", "UID:h2", "DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=DAILY",
               "END:VEVENT" })
        << localMidnight(2025, 3, 3) << localMidnight(2025, 3, 4)
        << "FREQ=DAILY;UNTIL=20250310T235959Z" << QString() << QString() << QString() << 0
        << lines({ "BEGIN:VEVENT", "UID:h2", "DTSTART;VALUE=DATE:20250303",
               "RRULE:FREQ=DAILY;UNTIL=20250310", "DTEND;VALUE=DATE:20250304", "END:VEVENT" });

    // Start and exception both move two days, from 3 to 5 and from 10 to 12 March. They stay
    // dates, and DURATION gives way to DTEND.
    QTest::newRow("all-day series moves by dates")
        << lines({ "BEGIN:VEVENT", "UID:h1", "DTSTART;VALUE=DATE:20250303", "DURATION:P1D",
               "RRULE:FREQ=WEEKLY", "EXDATE;VALUE=DATE:20250310", "END:VEVENT" })
        << localMidnight(2025, 3, 5) << localMidnight(2025, 3, 6) << "FREQ=WEEKLY"
        << "[\"20250312\"]" << QString() << QString() << 1
        << lines({ "BEGIN:VEVENT", "UID:h1", "DTSTART;VALUE=DATE:20250305",
               "DTEND;VALUE=DATE:20250306", "RRULE:FREQ=WEEKLY", "EXDATE;VALUE=DATE:20250312",
               "SEQUENCE:1", "END:VEVENT" });

    // UID and RECURRENCE-ID follow the new series. The old RECURRENCE-ID was given in Berlin time;
    // the new one is written in UTC and drops the TZID parameter. The times of the instance are
    // the same as before.
    QTest::newRow("instance attached to another series")
        << lines({ "BEGIN:VEVENT", "UID:old-series",
               "RECURRENCE-ID;TZID=Europe/Berlin:20250306T090000", "DTSTART:20250306T130000Z",
               "DTEND:20250306T140000Z", "SEQUENCE:1", "END:VEVENT" })
        << utc(3, 6, 13) << utc(3, 6, 14) << QString() << QString() << "new-series"
        << "20250306T100000Z" << 2
        << lines({ "BEGIN:VEVENT", "UID:new-series", "RECURRENCE-ID:20250306T100000Z",
               "DTSTART:20250306T130000Z", "DTEND:20250306T140000Z", "SEQUENCE:2", "END:VEVENT" });

    // With nothing to update, the result has to be the complete text the writer gives for the
    // record.
    QTest::newRow("no stored event") << QString() << utc(3, 3, 10) << utc(3, 3, 11) << "FREQ=DAILY"
                                     << QString() << QString() << QString() << 1 << QString();
}

void TestICalEventWriter::updatedTexts()
{
    QFETCH(QString, raw);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QString, rule);
    QFETCH(QString, exceptionDates);
    QFETCH(QString, masterUid);
    QFETCH(QString, recurrenceId);
    QFETCH(int, sequence);
    QFETCH(QString, expected);

    const QList<Event> stored = ICalParser::parse(raw);
    // Starts from the stored event, so the fields a row does not set agree with its text.
    Event event = stored.isEmpty() ? Event() : stored.first();
    if (stored.isEmpty())
        event.uid = QStringLiteral("fresh");
    // The text that updateEventText() works on; the fields set below are what it has to bring in.
    event.raw_icalendar = raw;
    event.start_time = start;
    event.end_time = end;
    event.recurrence_rule = rule;
    event.exception_dates = exceptionDates;
    event.master_event_uid = masterUid;
    event.recurrence_id = recurrenceId;
    event.sequence = sequence;

    const QString text = ICalParser::updateEventText(event);
    // For an empty `expected` the writer is called a second time. Both texts carry the same
    // DTSTAMP only because init() fixed the clock.
    QCOMPARE(text, expected.isEmpty() ? ICalParser::serializeEventToVCalendar(event) : expected);
    const QList<Event> parsed = ICalParser::parse(text);
    QCOMPARE(parsed.size(), 1);
    // The exact text alone could still be misread, so the values are compared as our reader sees
    // them.
    QCOMPARE(parsed.first().start_time, start);
    QCOMPARE(parsed.first().end_time.value_or(QDateTime()), end);
    QCOMPARE(parsed.first().exception_dates, exceptionDates);
    // Some rows store a bare VEVENT, while libical's check is meant for a whole calendar, so those
    // are wrapped in one first.
    const QString calendar = text.startsWith(QLatin1String("BEGIN:VCALENDAR"))
        ? text
        : QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//T//EN\r\n") + text
            + QStringLiteral("END:VCALENDAR\r\n");
    const QStringList errors = LibicalErrors::of(calendar);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestICalEventWriter)
#include "tst_icaleventwriter.moc"
