/*
 * Drives the ICalParser static functions with small iCalendar texts and checks what comes back.
 * Most tests are tables: a slot ending in `_data` lays out rows, and its partner fetches one row,
 * wraps or builds the text, parses it and compares one field or the whole result. The helpers in
 * the unnamed namespace build those texts and reduce events and tasks to QVariant or string values
 * that print well in a failure. The later tests run the other way, from a Task to text, and then
 * read that text back, so the writer is checked against the reader. The clock is set before each
 * row because written tasks carry a time stamp.
 */
#include "ical/ICalParser.h"
#include "model/Clock.h"

#include <QStringDecoder>
#include <QTest>
#include <QTimeZone>

// QTest stores column values in QVariant, so a Task must be a known metatype before
// `addColumn<Task>` and `QFETCH(Task, ...)` compile. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Task)

namespace {

const QString kCrlf = QStringLiteral("\r\n");

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// The result depends on the zone of the machine running the tests. Expected values built here
// therefore match a reader that uses local midnight, whatever that zone is.
QDateTime localMidnight(int y, int mo, int d)
{
    return QDateTime(QDate(y, mo, d), QTime(0, 0), Qt::LocalTime);
}

// Used for texts without a zone, which the reader takes as the machine's own time.
QDateTime local(int y, int mo, int d, int h, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::LocalTime);
}

// A calendar holding one component of `kind` with UID "u1" and `lines`.
QString component(const char* kind, const QStringList& lines)
{
    // The empty list is handled apart because joining it and adding a line end would put a blank
    // line into the component.
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:%1\r\nUID:u1\r\n").arg(kind)
        + (lines.isEmpty() ? QString() : lines.join(kCrlf) + kCrlf)
        + QStringLiteral("END:%1\r\nEND:VCALENDAR\r\n").arg(kind);
}

// Keeps three states apart: no value gives an invalid QVariant, an unreadable one gives a QVariant
// holding an invalid QDateTime, and a readable one holds the time. The "no due" and "unreadable
// due" rows rely on this difference.
QVariant optTime(const std::optional<QDateTime>& t)
{
    return t ? QVariant(*t) : QVariant();
}

// Flattens reminders to text such as "15:audio,0:display", so one comparison covers minutes,
// action, number and order.
QString remindersText(const QList<Reminder>& reminders)
{
    QStringList out;
    for (const Reminder& r : reminders)
        out << QStringLiteral("%1:%2").arg(r.minutes_before).arg(r.action);
    return out.join(u',');
}

// Picks one field by name, so that a single table with a QVariant column can test fields of
// different types. Each value must have the same type as the expected one in the row, which is why
// lists and optionals are converted here.
QVariant eventField(const Event& e, const QString& field)
{
    if (field == QLatin1String("title"))
        return e.title;
    if (field == QLatin1String("description"))
        return e.description;
    if (field == QLatin1String("location"))
        return e.location;
    if (field == QLatin1String("start"))
        return e.start_time;
    // The day is taken in local time because date-only starts are stored as local midnight; in UTC
    // they could fall on the day before.
    if (field == QLatin1String("startDay"))
        return e.start_time.toLocalTime().date();
    if (field == QLatin1String("end"))
        return optTime(e.end_time);
    if (field == QLatin1String("endDay"))
        return e.end_time ? QVariant(e.end_time->toLocalTime().date()) : QVariant();
    if (field == QLatin1String("allDay"))
        return e.is_all_day;
    if (field == QLatin1String("timezone"))
        return e.timezone;
    if (field == QLatin1String("rrule"))
        return e.recurrence_rule;
    if (field == QLatin1String("exdates"))
        return e.exception_dates;
    if (field == QLatin1String("rdates"))
        return e.recurrence_dates;
    // Two related fields are returned together, so a row checks both the instance's own id and the
    // UID of its series.
    if (field == QLatin1String("recurrenceId"))
        return QStringList { e.recurrence_id, e.master_event_uid };
    if (field == QLatin1String("status"))
        return e.status;
    if (field == QLatin1String("sequence"))
        return e.sequence;
    if (field == QLatin1String("url"))
        return e.event_url;
    if (field == QLatin1String("organizer"))
        return QStringList { e.organizer_email, e.organizer_name };
    if (field == QLatin1String("related"))
        return e.related_to_uid;
    if (field == QLatin1String("created"))
        return e.created;
    if (field == QLatin1String("reminders"))
        return remindersText(e.reminders);
    if (field == QLatin1String("attendees")) {
        QStringList out;
        for (const Attendee& a : e.attendees)
            out << QStringList { a.email, a.name, a.role, a.status, a.type,
                a.rsvp ? QStringLiteral("rsvp") : QString() }
                       .join(u'|');
        return out;
    }
    // Aborts the run on a misspelt field name. Returning an invalid QVariant instead would let
    // rows that expect "no value" pass by accident.
    qFatal("unknown event field %s", qPrintable(field));
}

// The counterpart of eventField for tasks, with the same rule that a field name it does not know
// aborts.
QVariant taskField(const Task& t, const QString& field)
{
    if (field == QLatin1String("title"))
        return t.title;
    if (field == QLatin1String("due"))
        return optTime(t.due_date);
    if (field == QLatin1String("dueDateOnly"))
        return t.due_is_date_only;
    if (field == QLatin1String("start"))
        return optTime(t.start_date);
    if (field == QLatin1String("startDateOnly"))
        return t.start_is_date_only;
    if (field == QLatin1String("completed"))
        return optTime(t.completed_date);
    if (field == QLatin1String("status"))
        return t.status;
    if (field == QLatin1String("priority"))
        return t.priority;
    if (field == QLatin1String("categories"))
        return t.categories;
    if (field == QLatin1String("parent"))
        return t.parent_task_uid;
    if (field == QLatin1String("repeatMode"))
        return t.repeat_mode;
    if (field == QLatin1String("itemType"))
        return t.item_type;
    if (field == QLatin1String("sortOrder"))
        return t.sort_order;
    if (field == QLatin1String("reminders"))
        return remindersText(t.reminders);
    qFatal("unknown task field %s", qPrintable(field));
}

// The fields the writer carries, compared one by one for a readable failure.
void compareWrittenFields(const Task& actual, const Task& expected)
{
    QCOMPARE(actual.uid, expected.uid);
    QCOMPARE(actual.title, expected.title);
    QCOMPARE(actual.description, expected.description);
    QCOMPARE(actual.status, expected.status);
    QCOMPARE(actual.sequence, expected.sequence);
    QCOMPARE(actual.priority, expected.priority);
    QCOMPARE(actual.percent_complete, expected.percent_complete);
    // QDateTime equality compares instants, so a due date given in Berlin time equals the UTC time
    // read back. Wrapping the optionals also makes a missing value differ from an invalid one.
    QCOMPARE(optTime(actual.start_date), optTime(expected.start_date));
    QCOMPARE(actual.start_is_date_only, expected.start_is_date_only);
    QCOMPARE(optTime(actual.due_date), optTime(expected.due_date));
    QCOMPARE(actual.due_is_date_only, expected.due_is_date_only);
    QCOMPARE(optTime(actual.completed_date), optTime(expected.completed_date));
    QCOMPARE(actual.recurrence_rule, expected.recurrence_rule);
    QCOMPARE(actual.categories, expected.categories);
    QCOMPARE(actual.parent_task_uid, expected.parent_task_uid);
    QCOMPARE(actual.repeat_mode, expected.repeat_mode);
    QCOMPARE(actual.item_type, expected.item_type);
    QCOMPARE(actual.sort_order, expected.sort_order);
    QCOMPARE(remindersText(actual.reminders), remindersText(expected.reminders));
}

Reminder reminder(int minutes, const QString& action = QStringLiteral("display"))
{
    Reminder r;
    r.minutes_before = minutes;
    r.action = action;
    return r;
}

// Only the UID and title are set; whatever else the writer puts out for such a task comes from
// Task's defaults.
Task task(const QString& uid, const QString& title)
{
    Task t;
    t.uid = uid;
    t.title = title;
    return t;
}

QStringList uids(const QList<Event>& events)
{
    QStringList out;
    for (const Event& e : events)
        out << e.uid;
    return out;
}

// Builds the same three events with a chosen line end, including one after the last line. The
// bad-input rows cut or edit this text and tell the events apart by the UIDs a, b and c.
QString threeEvents(const QString& eol)
{
    QStringList lines { QStringLiteral("BEGIN:VCALENDAR") };
    for (const char* uid : { "a", "b", "c" })
        lines << QStringLiteral("BEGIN:VEVENT") << QStringLiteral("UID:%1").arg(uid)
              << QStringLiteral("DTSTART:20240301T090000Z") << QStringLiteral("END:VEVENT");
    lines << QStringLiteral("END:VCALENDAR");
    return lines.join(eol) + eol;
}

} // namespace

// QTest finds the private slots through the meta-object, so a new test must be declared in that
// section to run. A `_data` slot must carry the exact name of its test plus that suffix, or the
// test runs without rows.
class TestICalParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init and cleanup around each row, not just around each function. The time set
    // here is what minimalTaskText expects to see as DTSTAMP:20240506T070809Z.
    void init() { Clock::setFixedNow(utc(2024, 5, 6, 7, 8, 9)); }
    void cleanup() { Clock::setFixedNow(std::nullopt); }

    void nothingReadable_data();
    void nothingReadable();
    void eventFields_data();
    void eventFields();
    void durations_data();
    void durations();
    void taskFields_data();
    void taskFields();
    void secondBeginStartsOver();
    void rawTexts();
    void zonesFromTheTextsDefinitions_data();
    void zonesFromTheTextsDefinitions();
    void generatedUids();
    void alarmFloods();
    void badInput_data();
    void badInput();
    void hugeLines();
    void decodeBytes_data();
    void decodeBytes();

    void minimalTaskText();
    void writerLines_data();
    void writerLines();
    void writerRoundTrip_data();
    void writerRoundTrip();
    void encodeText_data();
    void encodeText();
    void retime_data();
    void retime();
};

// Each text goes to both the event and the task reader, so a row has to be unreadable for the two
// of them.
void TestICalParser::nothingReadable_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("html") << QStringLiteral("<html><body><p>Not found</p></body></html>");
    QTest::newRow("empty calendar") << QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    QTest::newRow("empty text") << QString();
    // Component lines in lower case open nothing, unlike property names, which the "property names
    // ignore case" row shows may be written either way.
    QTest::newRow("lower-case begin")
        << QStringLiteral("begin:vevent\r\nbegin:vtodo\r\nUID:x\r\nend:vtodo\r\nend:vevent\r\n");
    // An instance is tied to its series by UID, so one without a UID is dropped, whereas a plain
    // event without one gets a generated UID (see generatedUids). A task with an empty UID is
    // dropped as well.
    QTest::newRow("instance without uid")
        << QStringLiteral("BEGIN:VEVENT\r\nRECURRENCE-ID:20240301T090000Z\r\nEND:VEVENT\r\n"
                          "BEGIN:VTODO\r\nUID:\r\nEND:VTODO\r\n");
    // Neither component reaches its END line, and an unfinished component is not returned.
    QTest::newRow("cut off") << QStringLiteral("BEGIN:VEVENT\r\nUID:x\r\nBEGIN:VTODO\r\nUID:y\r\n");
}

void TestICalParser::nothingReadable()
{
    QFETCH(QString, text);
    QVERIFY(ICalParser::parse(text).isEmpty());
    QVERIFY(ICalParser::parseTasks(text).isEmpty());
}

// Each row's lines are placed in one VEVENT with UID u1 by `component`. The strings are C++
// literals, so a doubled backslash here is a single one in the calendar text.
void TestICalParser::eventFields_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("property names ignore case")
        << QStringList { "summary:Lunch" } << "title" << QVariant("Lunch");
    // Both \n and \N become a line break and a doubled backslash becomes one. The unknown escape
    // \t keeps its backslash and letter rather than turning into a tab.
    QTest::newRow("escapes") << QStringList { "SUMMARY:Q1\\, Q2\\; notes\\nline two\\N\\\\ \\t" }
                             << "title" << QVariant("Q1, Q2; notes\nline two\n\\ \\t");
    QTest::newRow("folded") << QStringList { "DESCRIPTION:abc", " def" } << "description"
                            << QVariant("abcdef");
    // Unfolding removes exactly one blank or tab per continuation line. The second blank before
    // "def" is content and stays, while the tab before "ghi" goes, giving "abc defghi".
    QTest::newRow("folded, two blanks") << QStringList { "DESCRIPTION:abc", "  def", "\tghi" }
                                        << "description" << QVariant("abc defghi");
    QTest::newRow("colon in a quoted parameter")
        << QStringList { "DESCRIPTION;ALTREP=\"cid:part1@example.org\":Agenda" } << "description"
        << QVariant("Agenda");
    QTest::newRow("later property wins")
        << QStringList { "LOCATION:A", "LOCATION:B" } << "location" << QVariant("B");

    // Dates and zones
    QTest::newRow("utc") << QStringList { "DTSTART:20240301T090000Z" } << "start"
                         << QVariant(utc(2024, 3, 1, 9));
    // The expected value is built in local time too, so the row holds in whichever zone the tests
    // run.
    QTest::newRow("floating is local")
        << QStringList { "DTSTART:20240301T090000" } << "start" << QVariant(local(2024, 3, 1, 9));
    // Berlin is one hour ahead of UTC on 1 March, so 09:00 there is 08:00 UTC.
    QTest::newRow("tzid") << QStringList { "DTSTART;TZID=Europe/Berlin:20240301T090000" } << "start"
                          << QVariant(utc(2024, 3, 1, 8));
    QTest::newRow("tzid kept") << QStringList { "DTSTART;TZID=Europe/Berlin:20240301T090000" }
                               << "timezone" << QVariant("Europe/Berlin");
    QTest::newRow("no tzid") << QStringList { "DTSTART:20240301T090000Z" } << "timezone"
                             << QVariant("UTC");
    // Quotes are syntax; a Windows name goes through Qt's mapping; only a name
    // neither a zone nor defined in the text is read as local time.
    QTest::newRow("quoted tzid") << QStringList { "DTSTART;TZID=\"Europe/Berlin\":20240301T090000" }
                                 << "start" << QVariant(utc(2024, 3, 1, 8));
    QTest::newRow("quoted tzid stored without quotes")
        << QStringList { "DTSTART;TZID=\"Europe/Berlin\":20240301T090000" } << "timezone"
        << QVariant("Europe/Berlin");
    QTest::newRow("windows tzid") << QStringList {
        "DTSTART;TZID=W. Europe Standard Time:20240301T090000"
    } << "start" << QVariant(utc(2024, 3, 1, 8));
    // The event stores the mapped zone name, not the Windows one, so later users of the field get
    // a name that Qt's zone functions know.
    QTest::newRow("windows tzid stored as the zone")
        << QStringList { "DTSTART;TZID=Eastern Standard Time:20240301T090000" } << "timezone"
        << QVariant("America/New_York");
    // The same name appears in zonesFromTheTextsDefinitions_data, where a definition in the text
    // turns it into Indian/Reunion. Without that definition there is nothing to go by but local
    // time.
    QTest::newRow("unknown letters-only tzid is local")
        << QStringList { "DTSTART;TZID=IndianReunion:20240301T090000" } << "start"
        << QVariant(local(2024, 3, 1, 9));
    QTest::newRow("path as tzid is local")
        << QStringList { "DTSTART;TZID=../../../../etc/passwd:20240301T090000" } << "start"
        << QVariant(local(2024, 3, 1, 9));
    // RFC 5545 3.3.5: in a gap the offset before it, in an overlap the first time.
    QTest::newRow("start in the spring gap")
        << QStringList { "DTSTART;TZID=Europe/Berlin:20250330T023000" } << "start"
        << QVariant(utc(2025, 3, 30, 1, 30));
    // On this day 02:30 occurs twice, first at +02:00 (00:30 UTC) and again at +01:00 (01:30 UTC);
    // the first is taken. In the spring row 02:30 does not exist, and the offset before the
    // change, +01:00, gives 01:30 UTC.
    QTest::newRow("start in the autumn overlap")
        << QStringList { "DTSTART;TZID=Europe/Berlin:20251026T023000" } << "start"
        << QVariant(utc(2025, 10, 26, 0, 30));
    // A start that can't be read leaves an invalid time but does not drop the event: eventFields
    // still demands exactly one. Callers therefore have to check the start before using it. The
    // next two rows follow the same rule for an offset and for 31 February.
    QTest::newRow("no seconds is invalid")
        << QStringList { "DTSTART:20240301T0900" } << "start" << QVariant(QDateTime());
    QTest::newRow("offset is invalid")
        << QStringList { "DTSTART:20240301T090000+0100" } << "start" << QVariant(QDateTime());
    QTest::newRow("impossible date")
        << QStringList { "DTSTART:20240231T090000Z" } << "start" << QVariant(QDateTime());
    // An unreadable end is present but invalid, which is different from the "date without end"
    // row, where no end is set.
    QTest::newRow("unreadable dtend") << QStringList { "DTSTART:20240301T090000Z", "DTEND:soon" }
                                      << "end" << QVariant(QDateTime());

    // Date-only values are local midnight, so they stay on their day in every zone.
    QTest::newRow("date start") << QStringList { "DTSTART;VALUE=DATE:20240301" } << "start"
                                << QVariant(localMidnight(2024, 3, 1));
    QTest::newRow("date start day") << QStringList { "DTSTART;VALUE=DATE:20240301" } << "startDay"
                                    << QVariant(QDate(2024, 3, 1));
    QTest::newRow("date is all day")
        << QStringList { "DTSTART;VALUE=DATE:20240301" } << "allDay" << QVariant(true);
    // Once a date-only start has been seen, a second DTSTART with a time does not clear the
    // all-day flag.
    QTest::newRow("later date-time keeps all day") << QStringList { "DTSTART;VALUE=DATE:20240301",
        "DTSTART:20240301T090000Z" } << "allDay" << QVariant(true);
    // Eight digits are enough to be read as a date, even without VALUE=DATE.
    QTest::newRow("date end") << QStringList { "DTSTART:20240301", "DTEND:20240302" } << "end"
                              << QVariant(localMidnight(2024, 3, 2));
    QTest::newRow("date without end")
        << QStringList { "DTSTART;VALUE=DATE:20240301" } << "end" << QVariant();
    // Days are counted on the calendar. Where clocks go back on 27 October 2024, adding 2 × 86400
    // seconds would end at 23:00 on the 27th instead of midnight on the 28th.
    QTest::newRow("all-day duration ends on midnight across a clock change")
        << QStringList { "DTSTART;VALUE=DATE:20241026", "DURATION:P2D" } << "end"
        << QVariant(localMidnight(2024, 10, 28));

    QTest::newRow("rrule") << QStringList { "RRULE:FREQ=WEEKLY;BYDAY=MO" } << "rrule"
                           << QVariant("FREQ=WEEKLY;BYDAY=MO");
    // In a zoned series, times are stored in UTC and dates stay dates. The value without a zone is
    // taken in the event's zone: 09:00 on 5 April is summer time in Berlin, hence 07:00 UTC, while
    // the March values are one hour behind. The unreadable entry is left out without losing the
    // others.
    QTest::newRow("exdates, every form")
        << QStringList { "DTSTART;TZID=Europe/Berlin:20240301T090000",
               "EXDATE;TZID=Europe/Berlin:20240308T090000,20240315T090000",
               "EXDATE:20240322T080000Z", "EXDATE;VALUE=DATE:20240329", "EXDATE:20240405T090000",
               "EXDATE:garbage" }
        << "exdates"
        << QVariant(QStringLiteral("[\"20240308T080000Z\",\"20240315T080000Z\","
                                   "\"20240322T080000Z\",\"20240329\",\"20240405T070000Z\"]"));
    // A floating series keeps its dates floating, so they follow its
    // occurrences into another zone; a UTC one becomes the local time it is.
    QTest::newRow("a floating series' exdates stay floating")
        << QStringList { "DTSTART:20240301T090000", "EXDATE:20240405T090000",
               "EXDATE:20240412T070000Z" }
        << "exdates"
        << QVariant(QStringLiteral("[\"20240405T090000\",\"%1\"]")
                        .arg(QDateTime(QDate(2024, 4, 12), QTime(7, 0), Qt::UTC)
                                 .toLocalTime()
                                 .toString("yyyyMMdd'T'HHmmss")));
    // Follows the EXDATE rules, and of a period only its start is kept: 20240401T080000Z/PT1H
    // becomes 20240401T080000Z.
    QTest::newRow("rdates, every form")
        << QStringList { "DTSTART;TZID=Europe/Berlin:20240301T090000",
               "RDATE;TZID=Europe/Berlin:20240309T100000,20240310T100000",
               "RDATE;VALUE=DATE:20240329", "RDATE;VALUE=PERIOD:20240401T080000Z/PT1H",
               "RDATE:20240405T090000" }
        << "rdates"
        << QVariant(QStringLiteral("[\"20240309T090000Z\",\"20240310T090000Z\",\"20240329\","
                                   "\"20240401T080000Z\",\"20240405T070000Z\"]"));
    // No dates give an empty string, not an empty JSON array, so a reader of the field must accept
    // both an empty string and an array.
    QTest::newRow("no exdates") << QStringList {} << "exdates" << QVariant(QString());
    // An instance shares the UID of its series, so the event's own UID is also stored as that of
    // the master.
    QTest::newRow("recurrence id")
        << QStringList { "RECURRENCE-ID;TZID=Europe/Berlin:20240301T090000" } << "recurrenceId"
        << QVariant(QStringList { "20240301T080000Z", "u1" });
    // A date stays a date, the same in every zone.
    QTest::newRow("date recurrence id stays a date")
        << QStringList { "RECURRENCE-ID;VALUE=DATE:20240301" } << "recurrenceId"
        << QVariant(QStringList { "20240301", "u1" });
    // An unreadable id is kept as its raw text, so the event is still recognisable as an instance
    // instead of passing for the series itself.
    QTest::newRow("unreadable recurrence id")
        << QStringList { "RECURRENCE-ID:tomorrow" } << "recurrenceId"
        << QVariant(QStringList { "tomorrow", "u1" });

    QTest::newRow("status") << QStringList { "STATUS:CANCELLED" } << "status"
                            << QVariant("cancelled");
    QTest::newRow("sequence") << QStringList { "SEQUENCE:3" } << "sequence" << QVariant(3);
    // A number that can't be read counts as zero and does not affect the rest of the event.
    QTest::newRow("bad sequence") << QStringList { "SEQUENCE:x" } << "sequence" << QVariant(0);
    QTest::newRow("url") << QStringList { "URL:https://example.com/e?a=1" } << "url"
                         << QVariant("https://example.com/e?a=1");
    QTest::newRow("created") << QStringList { "CREATED:20240101T120000Z" } << "created"
                             << QVariant(utc(2024, 1, 1, 12));
    // The comma is part of the name because it is quoted, the quotes themselves are removed, and
    // the mailto prefix is stripped in any case.
    QTest::newRow("organizer") << QStringList {
        "ORGANIZER;CN=\"Doe, Jane\":MAILTO:jane@example.com"
    } << "organizer" << QVariant(QStringList { "jane@example.com", "Doe, Jane" });
    // A relation without RELTYPE counts as a parent, and other kinds such as CHILD are passed
    // over. Events keep the first parent; tasks keep the last, as their own row shows.
    QTest::newRow("related to, first parent wins") << QStringList { "RELATED-TO;RELTYPE=CHILD:c",
        "RELATED-TO:p1", "RELATED-TO;RELTYPE=parent:p2" }
                                                   << "related" << QVariant("p1");

    // Alarms are the event's reminders and never touch the event's own fields.
    QTest::newRow("alarm keeps description") << QStringList { "DESCRIPTION:Mine", "BEGIN:VALARM",
        "DESCRIPTION:Reminder", "SUMMARY:x", "DURATION:PT5M", "UID:other", "END:VALARM" }
                                             << "description" << QVariant("Mine");
    // Of the four alarms two survive. The one with an absolute time and the one without a trigger
    // give no reminder, and a missing ACTION becomes "display".
    QTest::newRow("alarms become reminders") << QStringList { "BEGIN:VALARM", "ACTION:AUDIO",
        "TRIGGER:-PT15M", "END:VALARM", "BEGIN:VALARM", "TRIGGER;RELATED=START:PT0S", "END:VALARM",
        "BEGIN:VALARM", "TRIGGER;VALUE=DATE-TIME:20240301T080000Z", "END:VALARM", "BEGIN:VALARM",
        "ACTION:DISPLAY", "END:VALARM" } << "reminders"
                                             << QVariant("15:audio,0:display");
    // Reminders count from the start: after it is negative, RELATED=END counts
    // from the end, and an event without end ends where it starts.
    QTest::newRow("alarm signs and the end") << QStringList {
        "DTSTART:20240301T090000Z", "DTEND:20240301T100000Z", "BEGIN:VALARM", "TRIGGER:PT15M",
        "END:VALARM", "BEGIN:VALARM", "TRIGGER;RELATED=END:-PT5M", "END:VALARM", "BEGIN:VALARM",
        "TRIGGER;RELATED=\"END\":PT0S", "END:VALARM", "BEGIN:VALARM", "TRIGGER:-P1D", "END:VALARM"
    } << "reminders" << QVariant("-15:display,-55:display,-60:display,1440:display");
    // An all-day event without an end lasts until the next midnight. One hour before that is 1440
    // - 60 = 1380 minutes after the start, written as -1380 since reminders count backwards from
    // it.
    QTest::newRow("alarm on the end of an all-day event") << QStringList {
        "DTSTART;VALUE=DATE:20240301", "BEGIN:VALARM", "TRIGGER;RELATED=END:-PT1H", "END:VALARM"
    } << "reminders" << QVariant("-1380:display");
    // The clocks go forward during this day. 09:00 on the next day is at +02:00, so the end is
    // 07:00 UTC; adding 86400 seconds would give 08:00 UTC, which is 10:00 on the wall.
    QTest::newRow("duration of whole days keeps the wall clock")
        << QStringList { "DTSTART;TZID=Europe/Berlin:20250329T090000", "DURATION:P1D" } << "end"
        << QVariant(utc(2025, 3, 30, 7));
    // The first attendee is folded before its colon, and the second has a colon inside a quoted
    // parameter. Without ROLE the role is "required" and without PARTSTAT the status is
    // "needs-action", but a missing CUTYPE stays empty.
    QTest::newRow("attendees") << QStringList { "ATTENDEE;CUTYPE=INDIVIDUAL;ROLE=REQ-PARTICIPANT;"
                                                "PARTSTAT=ACCEPTED;RSVP=TRUE;CN=\"Kim, A\"",
        " :mailto:kim@example.com",
        "ATTENDEE;ROLE=CHAIR;PARTSTAT=TENTATIVE;DELEGATED-FROM=\"mailto:x@example.com\":mailto:lee@"
        "example.com",
        "ATTENDEE;ROLE=OPT-PARTICIPANT;CUTYPE=ROOM;PARTSTAT=DECLINED:room1@example.com",
        "ATTENDEE:mailto:plain@example.com" }
                               << "attendees"
                               << QVariant(QStringList {
                                      "kim@example.com|Kim, A|required|accepted|individual|rsvp",
                                      "lee@example.com||chair|tentative||",
                                      "room1@example.com||optional|declined|room|",
                                      "plain@example.com||required|needs-action||" });
}

void TestICalParser::eventFields()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    const QList<Event> events = ICalParser::parse(component("VEVENT", lines));
    // The size is checked first because `first()` on an empty list is not allowed; a failed
    // QCOMPARE leaves the function before that call.
    QCOMPARE(events.size(), 1);
    QCOMPARE(eventField(events.first(), field), expected);
}

// The expected lengths are counted from a UTC start at 09:00, which `durations` adds in front of
// each row's lines. UTC has no clock changes, so a day is exactly 86400 seconds here.
void TestICalParser::durations_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("seconds"); // -1: no end

    QTest::newRow("PT1H30M") << QStringList { "DURATION:PT1H30M" } << qint64(5400);
    QTest::newRow("P1W") << QStringList { "DURATION:P1W" } << qint64(604800);
    QTest::newRow("P2D") << QStringList { "DURATION:P2D" } << qint64(2 * 86400);
    QTest::newRow("P1DT12H") << QStringList { "DURATION:P1DT12H" } << qint64(86400 + 12 * 3600);
    QTest::newRow("PT5M") << QStringList { "DURATION:PT5M" } << qint64(300);
    // M before the T means months and after it minutes. A month counts as 30 days, so five of them
    // make 5 × 2592000 seconds, against 300 for PT5M.
    QTest::newRow("P5M is months") << QStringList { "DURATION:P5M" } << qint64(5 * 2592000);
    // The year is accepted but adds nothing, so only the one second after the T is left.
    QTest::newRow("years count nothing") << QStringList { "DURATION:P1YT1S" } << qint64(1);
    // A duration that does not lead forward gives no end at all, rather than an end before or at
    // the start. Zero and unreadable durations are treated alike.
    QTest::newRow("negative") << QStringList { "DURATION:-PT1H" } << qint64(-1);
    QTest::newRow("zero") << QStringList { "DURATION:PT0S" } << qint64(-1);
    QTest::newRow("garbage") << QStringList { "DURATION:soon" } << qint64(-1);
    // The end at 09:30 stands, 1800 seconds after the start, although the duration is read after
    // it.
    QTest::newRow("dtend wins, any order")
        << QStringList { "DTEND:20240301T093000Z", "DURATION:PT5H" } << qint64(1800);
    // The number of weeks doesn't fit into 64 bits. The length is capped at a fixed count of
    // seconds, so the end remains a valid time after the start.
    QTest::newRow("huge") << QStringList { "DURATION:P99999999999999999999999W" }
                          << qint64(1'000'000'000'000);
}

void TestICalParser::durations()
{
    QFETCH(QStringList, lines);
    QFETCH(qint64, seconds);

    const QList<Event> events = ICalParser::parse(
        component("VEVENT", QStringList { "DTSTART:20240301T090000Z" } + lines));
    QCOMPARE(events.size(), 1);
    const Event& e = events.first();
    if (seconds < 0) {
        QVERIFY(!e.end_time.has_value());
    } else {
        QVERIFY(e.end_time.has_value());
        QCOMPARE(e.start_time.secsTo(*e.end_time), seconds);
    }
}

// Works like eventFields_data, with the lines placed in a VTODO. The rows concentrate on what
// tasks have of their own and where they differ from events.
void TestICalParser::taskFields_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("summary") << QStringList { "SUMMARY:Buy milk\\, eggs" } << "title"
                             << QVariant("Buy milk, eggs");
    QTest::newRow("date due") << QStringList { "DUE;VALUE=DATE:20240301" } << "due"
                              << QVariant(localMidnight(2024, 3, 1));
    QTest::newRow("date due flag")
        << QStringList { "DUE;VALUE=DATE:20240301" } << "dueDateOnly" << QVariant(true);
    QTest::newRow("timed due flag")
        << QStringList { "DUE:20240301T090000Z" } << "dueDateOnly" << QVariant(false);
    QTest::newRow("timed start") << QStringList { "DTSTART;TZID=Europe/Berlin:20240301T090000" }
                                 << "start" << QVariant(utc(2024, 3, 1, 8));
    QTest::newRow("timed start flag")
        << QStringList { "DTSTART:20240301T090000Z" } << "startDateOnly" << QVariant(false);
    // The due date is set but invalid, so `has_value` alone does not tell whether it can be used.
    // The next row shows the truly missing one.
    QTest::newRow("unreadable due is set but invalid")
        << QStringList { "DUE:next week" } << "due" << QVariant(QDateTime());
    QTest::newRow("no due") << QStringList {} << "due" << QVariant();
    QTest::newRow("completed") << QStringList { "COMPLETED:20240302T100000Z" } << "completed"
                               << QVariant(utc(2024, 3, 2, 10));
    QTest::newRow("status") << QStringList { "STATUS:IN-PROCESS" } << "status"
                            << QVariant("in-process");
    QTest::newRow("priority") << QStringList { "PRIORITY:5" } << "priority" << QVariant(5);
    QTest::newRow("bad priority") << QStringList { "PRIORITY:high" } << "priority" << QVariant(0);

    // The list is split at unescaped commas first and unescaped afterwards; the other way round,
    // "Work,urgent" would fall into two categories.
    QTest::newRow("categories") << QStringList { "CATEGORIES:Work\\,urgent,Home" } << "categories"
                                << QVariant(QStringList { "Work,urgent", "Home" });
    // Entries that are empty or hold only blanks are left out, so no nameless category reaches the
    // task.
    QTest::newRow("empty categories dropped") << QStringList { "CATEGORIES:a,, ,b" } << "categories"
                                              << QVariant(QStringList { "a", "b" });
    // The text is `a\\,b\`. The two backslashes form one escaped backslash, so the comma after
    // them does separate. The lone backslash at the end escapes nothing and is kept.
    QTest::newRow("escaped backslash before comma")
        << QStringList { "CATEGORIES:a\\\\,b\\" } << "categories"
        << QVariant(QStringList { "a\\", "b\\" });
    // A second CATEGORIES line replaces the first list; the two are not merged.
    QTest::newRow("second categories replaces") << QStringList { "CATEGORIES:a", "CATEGORIES:b" }
                                                << "categories" << QVariant(QStringList { "b" });

    QTest::newRow("related to, last parent wins") << QStringList { "RELATED-TO:p1",
        "RELATED-TO;RELTYPE=PARENT:p2", "RELATED-TO;RELTYPE=CHILD:c" }
                                                  << "parent" << QVariant("p2");
    // The item type is lowered before it is stored, while the repeat mode below must match letter
    // for letter.
    QTest::newRow("item type ignores case")
        << QStringList { "X-ORVESSA-ITEM-TYPE:REMINDER" } << "itemType" << QVariant("reminder");
    // The capital F makes this an unknown mode, and an unknown mode falls back to "fromDueDate".
    // The next row shows that surrounding blanks are trimmed before the comparison.
    QTest::newRow("repeat mode is exact")
        << QStringList { "X-ORVESSA-REPEAT-MODE:FromCompletionDate" } << "repeatMode"
        << QVariant("fromDueDate");
    QTest::newRow("repeat mode") << QStringList { "X-ORVESSA-REPEAT-MODE: fromCompletionDate " }
                                 << "repeatMode" << QVariant("fromCompletionDate");
    QTest::newRow("sort order") << QStringList { "X-ORVESSA-SORT-ORDER:10000" } << "sortOrder"
                                << QVariant(10000);
    QTest::newRow("sort order zero")
        << QStringList { "X-ORVESSA-SORT-ORDER:0" } << "sortOrder" << QVariant(0);
    // A sort order is never negative: this value and the unreadable one below both read as 0.
    QTest::newRow("sort order negative")
        << QStringList { "X-ORVESSA-SORT-ORDER:-5" } << "sortOrder" << QVariant(0);
    QTest::newRow("sort order word")
        << QStringList { "X-ORVESSA-SORT-ORDER:x" } << "sortOrder" << QVariant(0);

    // A task's reminders count back from its due date. With no start given, the trigger without
    // RELATED counts from there as well, so PT15M is 15 minutes after it, or -15. The absolute
    // alarm and the one without a trigger give no reminder.
    QTest::newRow("alarms") << QStringList { "DUE:20240301T090000Z", "BEGIN:VALARM",
        "TRIGGER;RELATED=END:-PT15M", "ACTION:DISPLAY", "END:VALARM", "BEGIN:VALARM",
        "TRIGGER:PT15M", "ACTION:EMAIL", "END:VALARM", "BEGIN:VALARM", "TRIGGER:PT0S", "END:VALARM",
        "BEGIN:VALARM", "TRIGGER;VALUE=DATE-TIME:20240301T080000Z", "END:VALARM", "BEGIN:VALARM",
        "ACTION:AUDIO", "END:VALARM" }
                            << "reminders" << QVariant("15:display,-15:email,0:display");
    // The trigger is tied to the start at 07:00 but stored relative to the due date at 09:00, so
    // zero minutes from the start becomes 120 minutes before the due date.
    QTest::newRow("alarm before the due date, from the start")
        << QStringList { "DTSTART:20240301T070000Z", "DUE:20240301T090000Z", "BEGIN:VALARM",
               "TRIGGER;RELATED=START:PT0S", "END:VALARM" }
        << "reminders" << QVariant("120:display");
    // Tasks have no end field, so start plus duration becomes the due date: 09:00 plus 2 h 30 min
    // is 11:30.
    QTest::newRow("start and duration give the due date")
        << QStringList { "DTSTART:20240301T090000Z", "DURATION:PT2H30M" } << "due"
        << QVariant(utc(2024, 3, 1, 11, 30));
    // A date start plus whole days stays at local midnight, two calendar days later.
    QTest::newRow("date start and duration give a due date")
        << QStringList { "DTSTART;VALUE=DATE:20240301", "DURATION:P2D" } << "due"
        << QVariant(localMidnight(2024, 3, 3));
    // An explicit due date replaces the one computed from the duration, even when it comes last.
    QTest::newRow("due wins over duration")
        << QStringList { "DTSTART:20240301T090000Z", "DURATION:PT1H", "DUE:20240302T090000Z" }
        << "due" << QVariant(utc(2024, 3, 2, 9));
    QTest::newRow("alarm lines stay in the alarm") << QStringList { "SUMMARY:Mine", "BEGIN:VALARM",
        "SUMMARY:Alarm", "TRIGGER:-PT1H", "END:VALARM" }
                                                   << "title" << QVariant("Mine");
}

void TestICalParser::taskFields()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    const QList<Task> tasks = ICalParser::parseTasks(component("VTODO", lines));
    QCOMPARE(tasks.size(), 1);
    QCOMPARE(taskField(tasks.first(), field), expected);
}

// A BEGIN of the same kind inside an open component drops what was collected so far; components of
// one kind do not nest. The END:VEVENT left over afterwards is ignored.
void TestICalParser::secondBeginStartsOver()
{
    const QString text
        = QStringLiteral("BEGIN:VEVENT\r\nUID:lost\r\nSUMMARY:Lost\r\nBEGIN:VEVENT\r\nUID:kept\r\n"
                         "END:VEVENT\r\nEND:VEVENT\r\n"
                         "BEGIN:VTODO\r\nUID:lost\r\nBEGIN:VTODO\r\nUID:t\r\nEND:VTODO\r\n");
    const QList<Event> events = ICalParser::parse(text);
    QCOMPARE(uids(events), QStringList { "kept" });
    // The lost event's summary must not leak into the one that is kept.
    QVERIFY(events.first().title.isEmpty());
    const QList<Task> tasks = ICalParser::parseTasks(text);
    QCOMPARE(tasks.size(), 1);
    QCOMPARE(tasks.first().uid, QStringLiteral("t"));
}

// Checks the stored text of each component exactly. It is rebuilt from the unfolded lines, not
// copied: line ends become CRLF, the blank line and the stray continuation "  x" disappear, and
// the fold in the description is joined.
void TestICalParser::rawTexts()
{
    const QString text = QStringLiteral(
        "BEGIN:VCALENDAR\nPRODID:-//Other//EN\nBEGIN:VTIMEZONE\nTZID:Europe/Berlin\nEND:VTIMEZONE\n"
        "BEGIN:VEVENT\n\n  x\nUID:e1\nDESCRIPTION:folded\n  "
        "text\nBEGIN:VALARM\nTRIGGER:-PT5M\nEND:VALARM\n"
        "END:VEVENT\nBEGIN:VTODO\nUID:t1\nSUMMARY:x\nEND:VTODO\nEND:VCALENDAR\n");
    const QList<Event> events = ICalParser::parse(text);
    QCOMPARE(events.size(), 1);
    // An event is stored as a complete calendar with this program's PRODID in place of the
    // source's. The time zone definition that no line of the event refers to is absent.
    QCOMPARE(events.first().raw_icalendar,
        QStringLiteral(
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Orvessa//Calendar Desktop//EN\r\n"
            "BEGIN:VEVENT\r\nUID:e1\r\nDESCRIPTION:folded text\r\nBEGIN:VALARM\r\n"
            "TRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
    const QList<Task> tasks = ICalParser::parseTasks(text);
    QCOMPARE(tasks.size(), 1);
    // A task is stored as its bare VTODO block, without a calendar around it. Code that uses both
    // stored texts must allow for this difference.
    QCOMPARE(tasks.first().raw_icalendar,
        QStringLiteral("BEGIN:VTODO\r\nUID:t1\r\nSUMMARY:x\r\nEND:VTODO\r\n"));
    // Stored texts read back as the same single component.
    QCOMPARE(ICalParser::parse(events.first().raw_icalendar).size(), 1);
    // The reader never assigns row ids.
    QVERIFY(events.first().id.isEmpty() && events.first().calendar_id.isEmpty());
    QVERIFY(tasks.first().id.isEmpty() && tasks.first().calendar_id.isEmpty());
}

// Each row names a zone as a calendar might spell it and gives the offsets of its definition. An
// empty `storedZone` means that the definition's own text is expected in the event's timezone
// field.
void TestICalParser::zonesFromTheTextsDefinitions_data()
{
    QTest::addColumn<QString>("tzid");
    QTest::addColumn<QString>("definitionOffsets"); // winter and summer, as TZOFFSETTO
    QTest::addColumn<bool>("definitionFirst");
    QTest::addColumn<QString>("storedZone");
    QTest::addColumn<QDateTime>("start"); // of 20250701T090000

    // 1 July is in summer time, so the second offset applies: 09:00 at +02:00 is 07:00 UTC.
    QTest::newRow("underscore name")
        << "Europe_Berlin"
        << "+0100 +0200" << true << "Europe/Berlin" << utc(2025, 7, 1, 7);
    QTest::newRow("dashed name") << "US-Eastern"
                                 << "-0500 -0400" << true << "US/Eastern" << utc(2025, 7, 1, 13);
    // The event comes before the definition here, so zones can't be resolved in a single pass over
    // the lines without looking ahead.
    QTest::newRow("defined after its use")
        << "Europe_Berlin"
        << "+0100 +0200" << false << "Europe/Berlin" << utc(2025, 7, 1, 7);
    // A single offset makes the test build a definition without daylight time; 09:00 at +04:00 is
    // 05:00 UTC.
    QTest::newRow("letters only") << "IndianReunion"
                                  << "+0400" << true << "Indian/Reunion" << utc(2025, 7, 1, 5);
    // No platform zone has these rules: the definition itself is the zone.
    QTest::newRow("rules of its own") << QStringLiteral("Моя зона") << "+0115 +0215" << true
                                      << QString() << utc(2025, 7, 1, 6, 45);
}

void TestICalParser::zonesFromTheTextsDefinitions()
{
    QFETCH(QString, tzid);
    QFETCH(QString, definitionOffsets);
    QFETCH(bool, definitionFirst);
    QFETCH(QString, storedZone);
    QFETCH(QDateTime, start);

    // The order is winter first, then summer; the code below uses the positions 0 and 1 in that
    // sense.
    const QStringList offsets = definitionOffsets.split(u' ');
    QStringList zone { "BEGIN:VTIMEZONE", "TZID:" + tzid };
    if (offsets.size() == 1) {
        zone << "BEGIN:STANDARD"
             << "DTSTART:19700101T000000"
             << "TZOFFSETFROM:" + offsets[0] << "TZOFFSETTO:" + offsets[0] << "END:STANDARD";
    } else {
        // The US and the EU change on different Sundays.
        const bool us = offsets[0].startsWith(u'-');
        // Each block moves from one offset to the other, so TZOFFSETFROM of one is TZOFFSETTO of
        // the other. Daylight time starts on the second Sunday of March in the US and on the last
        // one in the EU, and standard time returns on the first Sunday of November or the last of
        // October.
        zone << "BEGIN:DAYLIGHT"
             << "DTSTART:19700308T020000"
             << (us ? "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU"
                    : "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU")
             << "TZOFFSETFROM:" + offsets[0] << "TZOFFSETTO:" + offsets[1] << "END:DAYLIGHT"
             << "BEGIN:STANDARD" << (us ? "DTSTART:19701101T020000" : "DTSTART:19701025T030000")
             << (us ? "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU"
                    : "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU")
             << "TZOFFSETFROM:" + offsets[1] << "TZOFFSETTO:" + offsets[0] << "END:STANDARD";
    }
    zone << "END:VTIMEZONE";
    // The start quotes the zone name and the end does not, so both spellings have to find the same
    // definition.
    const QStringList event { "BEGIN:VEVENT", "UID:z1",
        "DTSTART;TZID=\"" + tzid + "\":20250701T090000", "DTEND;TZID=" + tzid + ":20250701T100000",
        "END:VEVENT" };
    const QStringList lines = QStringList { "BEGIN:VCALENDAR", "VERSION:2.0" }
        + (definitionFirst ? zone + event : event + zone) + QStringList { "END:VCALENDAR" };
    const QList<Event> events = ICalParser::parse(lines.join(kCrlf) + kCrlf);
    QCOMPARE(events.size(), 1);
    const Event& e = events.first();
    QCOMPARE(e.start_time.toUTC(), start);
    QCOMPARE(e.end_time->toUTC(), start.addSecs(3600));
    // When the definition itself is the zone, the field holds the whole VTIMEZONE block with CRLF
    // line ends, not a name. Code that reads the field has to expect either form.
    if (storedZone.isEmpty())
        QCOMPARE(e.timezone, zone.join(kCrlf) + kCrlf);
    else
        QCOMPARE(e.timezone, storedZone);
    // The stored text holds the definition and reads back the same.
    QVERIFY(e.raw_icalendar.contains(QStringLiteral("BEGIN:VTIMEZONE\r\nTZID:") + tzid));
    // Reading the stored text once more must give the same time and the same text. A difference
    // would mean that the stored form changes with each pass.
    const QList<Event> again = ICalParser::parse(e.raw_icalendar);
    QCOMPARE(again.size(), 1);
    QCOMPARE(again.first().start_time.toUTC(), start);
    QCOMPARE(again.first().raw_icalendar, e.raw_icalendar);
}

// The UID made for an event without one depends on its content but not on DTSTAMP, CREATED or
// LAST-MODIFIED. Importing the same export again therefore finds the same event instead of adding
// a copy.
void TestICalParser::generatedUids()
{
    const QString body
        = QStringLiteral("BEGIN:VEVENT\r\nDTSTAMP:%1\r\nCREATED:%1\r\nLAST-MODIFIED:%1\r\n"
                         "DTSTART:20240301T090000Z\r\nSUMMARY:%2\r\nEND:VEVENT\r\n");
    // Anything other than exactly one event gives an empty UID, which the check below turns into a
    // failure.
    const auto uidOf = [&](const char* stamp, const char* title) {
        const QList<Event> events = ICalParser::parse(body.arg(stamp, title));
        return events.size() == 1 ? events.first().uid : QString();
    };
    const QString uid = uidOf("20240101T000000Z", "Export");
    QVERIFY(!uid.isEmpty());
    // A new export of the same event changes its stamps, not its UID.
    QCOMPARE(uidOf("20250505T050505Z", "Export"), uid);
    // The title takes part in the UID, so two events that differ in nothing else stay apart.
    QVERIFY(uidOf("20240101T000000Z", "Other") != uid);

    // The generated UID is also written into the stored text, as the last line of the event, so a
    // later read takes it from there instead of making it again.
    const Event e = ICalParser::parse(body.arg("20240101T000000Z", "Export")).first();
    QVERIFY(e.raw_icalendar.contains(
        QStringLiteral("\r\nUID:") + uid + QStringLiteral("\r\nEND:VEVENT")));
    QCOMPARE(ICalParser::parse(e.raw_icalendar).first().uid, uid);
}

void TestICalParser::alarmFloods()
{
    // 2,000 alarms: 150 distinct ones, each repeated; RELATED and ACTION count.
    QStringList lines { "DTSTART:20240301T090000Z", "RRULE:FREQ=DAILY" };
    for (int i = 0; i < 2000; ++i) {
        // The remainders by 2 and 3 fix the RELATED and ACTION parts, and k / 6 gives minutes 0 to
        // 24, so 25 × 6 = 150 alarms differ. For k = 7 this is DISPLAY, RELATED=END and -PT1M.
        const int k = i % 150;
        lines << "BEGIN:VALARM" << QStringLiteral("ACTION:%1").arg(k % 3 ? "DISPLAY" : "AUDIO")
              << QStringLiteral("TRIGGER%1:-PT%2M").arg(k % 2 ? ";RELATED=END" : "").arg(k / 6)
              << "DESCRIPTION:x"
              << "END:VALARM";
    }
    const QList<Event> events = ICalParser::parse(component("VEVENT", lines));
    QCOMPARE(events.size(), 1);
    // At most 100 alarms are kept. With no end given, the end is the start, so alarms that differ
    // only in RELATED give equal reminders and yet count separately; merging by minutes and action
    // alone would leave 25 × 2 = 50.
    QCOMPARE(events.first().reminders.size(), 100);
    // The limit holds for the stored text too, and complete alarms are dropped, so the BEGIN and
    // END lines stay balanced.
    QCOMPARE(events.first().raw_icalendar.count(QLatin1String("BEGIN:VALARM")), 100);
    QCOMPARE(events.first().raw_icalendar.count(QLatin1String("END:VALARM")), 100);

    // The same alarm twice is one, also in a task.
    const QStringList twice { "DUE:20240301T090000Z", "BEGIN:VALARM", "TRIGGER:-PT5M",
        "ACTION:DISPLAY", "END:VALARM", "BEGIN:VALARM", "ACTION:DISPLAY", "TRIGGER:-PT5M",
        "DESCRIPTION:other text", "END:VALARM" };
    // The two alarms differ in the order of their lines and in the description, but neither counts
    // when alarms are compared.
    const QList<Task> tasks = ICalParser::parseTasks(component("VTODO", twice));
    QCOMPARE(remindersText(tasks.first().reminders), QStringLiteral("5:display"));
    QCOMPARE(tasks.first().raw_icalendar.count(QLatin1String("BEGIN:VALARM")), 1);
}

// The damaged texts still hold complete events, and each complete one must come back. Damage costs
// at most the component it cuts short.
void TestICalParser::badInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    const QStringList all { "a", "b", "c" };
    const QString crlf = threeEvents(kCrlf);
    QTest::newRow("byte-order mark") << QChar(0xFEFF) + crlf << all;
    QTest::newRow("bare LF") << threeEvents("\n") << all;
    QTest::newRow("bare CR") << threeEvents("\r") << all;
    QTest::newRow("no final line end") << crlf.chopped(2) << all;
    // The text ends in "UID" inside the third event, which has no END line and is dropped.
    QTest::newRow("cut inside a component")
        << crlf.left(crlf.indexOf("UID:c") + 3) << QStringList { "a", "b" };
    // Ends in "END:V". A partial END line does not close the component, so the third event is not
    // returned.
    QTest::newRow("cut inside a line")
        << crlf.left(crlf.lastIndexOf("END:VEVENT") + 5) << QStringList { "a", "b" };
    QTest::newRow("cut after BEGIN")
        << crlf.left(crlf.lastIndexOf("BEGIN:VEVENT") + 6) << QStringList { "a", "b" };
    // The added bytes are not valid UTF-8, and fromUtf8 turns them into replacement characters.
    // The parser has to accept these; choosing the right encoding is the job of decodeBytes.
    QByteArray latin1 = crlf.toUtf8();
    latin1.replace("UID:b", "UID:b\r\nSUMMARY:Caf\xe9 \xfc\x80");
    QTest::newRow("latin-1 read as utf-8") << QString::fromUtf8(latin1) << all;
    // Adds a null character, half a surrogate pair and lines that have no property name at all.
    // They must neither end the text early nor disturb the UIDs.
    QTest::newRow("control characters and lone surrogates") << QString(crlf).replace("UID:b",
        QStringLiteral("UID:b\r\nSUMMARY:") + QChar(0) + QChar(0xD800) + QChar(0x7F)
            + QStringLiteral("\r\n:\r\n;;;\r\n;\"\r\n\"\r\n"))
                                                            << all;
    // The quote is never closed, so no colon of this line lies outside quotes. The row asks only
    // that the damage stays within the line and the event survives.
    QTest::newRow("unbalanced quote")
        << QString(crlf).replace("UID:b", "UID:b\r\nSUMMARY;X=\"a:b;c:Title") << all;
}

void TestICalParser::badInput()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(uids(ICalParser::parse(text)), expected);
    // The same damage is replayed with VTODO in place of VEVENT. The replacement leaves cut-off
    // remains such as "END:V" as they are, so the expected number stays the same.
    QString tasks = text;
    tasks.replace("VEVENT", "VTODO");
    const QList<Task> parsed = ICalParser::parseTasks(tasks);
    QCOMPARE(parsed.size(), expected.size());
}

void TestICalParser::hugeLines()
{
    // Ten million characters without a colon stand before and after the events, and the last run
    // has no line end. Neither may hide the events between them.
    const QString junk(10 * 1024 * 1024, u'x');
    const QString text = junk + kCrlf + threeEvents(kCrlf) + junk;
    QCOMPARE(uids(ICalParser::parse(text)), (QStringList { "a", "b", "c" }));

    // A 10 MB description, as one line and folded every 75 characters.
    const QString description(10 * 1024 * 1024, u'd');
    QString foldedDescription;
    // Pieces of 74 characters plus the leading blank make 75 per continuation line. The
    // description splits into 141,700 pieces, so a reader that copied the whole value at each fold
    // would take time growing with the square of its size.
    for (qsizetype i = 0; i < description.size(); i += 74)
        foldedDescription += (i ? QStringLiteral("\r\n ") : QString()) + description.mid(i, 74);
    for (const QString& value : { description, foldedDescription }) {
        const QList<Event> events
            = ICalParser::parse(component("VEVENT", { "DESCRIPTION:" + value }));
        QCOMPARE(events.size(), 1);
        // Both forms must give the full length, so no line is cut and no blank from a fold is left
        // in the value.
        QCOMPARE(events.first().description.size(), description.size());
    }
}

void TestICalParser::decodeBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // The title has é and € because their bytes differ between the encodings: C3 A9 and E2 82 AC
    // in UTF-8, but E9 and 80 in Windows-1252. A wrong choice shows up in the title.
    const QString text
        = QStringLiteral("BEGIN:VEVENT\r\nUID:u1\r\nSUMMARY:Café €\r\nEND:VEVENT\r\n");
    // These encoders write no byte-order mark by default. The rows add it by hand, and the same
    // UTF-16 encoder serves the rows with and without one.
    QStringEncoder utf16le(QStringConverter::Utf16LE);
    QStringEncoder utf16be(QStringConverter::Utf16BE);
    QStringEncoder utf32(QStringConverter::Utf32LE);
    QTest::newRow("utf-8") << text.toUtf8();
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("utf-16le with mark") << QByteArray("\xFF\xFE") + QByteArray(utf16le(text));
    QTest::newRow("utf-16be with mark") << QByteArray("\xFE\xFF") + QByteArray(utf16be(text));
    // With no mark, the encoding has to be recognised from the bytes themselves.
    QTest::newRow("utf-16le without mark") << QByteArray(utf16le(text));
    // The length is given because the mark contains zero bytes, at which a plain C string would
    // end. It also begins like the UTF-16LE mark, so the longer one has to be tested first.
    QTest::newRow("utf-32le with mark") << QByteArray("\xFF\xFE\0\0", 4) + QByteArray(utf32(text));
    // The byte E9 followed by a blank is not valid UTF-8, so the text is read as Windows-1252,
    // where 80 is the euro sign.
    QTest::newRow("windows-1252") << QByteArray(
        "BEGIN:VEVENT\r\nUID:u1\r\nSUMMARY:Caf\xe9 \x80\r\nEND:VEVENT\r\n");
    // A fold inside a character: only the unfolded bytes are UTF-8.
    QTest::newRow("utf-8 split by a fold") << QByteArray(
        "BEGIN:VEVENT\r\nUID:u1\r\nSUMMARY:Caf\xc3\r\n \xa9 \xe2\x82\n\t\xac\r\nEND:VEVENT\r\n");
    // The mark must not lead to decoding before unfolding: C3 and A9 are one character split over
    // two lines. The literal is broken after BF because the B and E of BEGIN would otherwise be
    // read as more hex digits.
    QTest::newRow("utf-8 with mark split by a fold") << QByteArray(
        "\xEF\xBB\xBF"
        "BEGIN:VEVENT\r\nUID:u1\r\nSUMMARY:Caf\xc3\r\n \xa9 \xe2\x82\xac\r\nEND:VEVENT\r\n");
}

void TestICalParser::decodeBytes()
{
    QFETCH(QByteArray, bytes);
    const QList<Event> events = ICalParser::parse(ICalParser::decodeBytes(bytes));
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().title, QStringLiteral("Café €"));
}

// Pins the exact text for a task that has only a UID and a title, including the order of the
// lines. The stamp comes from the clock set in init.
void TestICalParser::minimalTaskText()
{
    QCOMPARE(ICalParser::serializeTaskToVCalendar(task("t1", "Buy milk")),
        QStringLiteral(
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Orvessa//Calendar Desktop//EN\r\n"
            "BEGIN:VTODO\r\nUID:t1\r\nDTSTAMP:20240506T070809Z\r\nSUMMARY:Buy milk\r\n"
            "STATUS:NEEDS-ACTION\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"));
}

// The rows reuse one variable `t`: some assign a fresh task, others change the previous one and
// keep the rest of its state. Reordering them changes what they test.
void TestICalParser::writerLines_data()
{
    QTest::addColumn<Task>("input");
    QTest::addColumn<QStringList>("expected"); // in this order, each a whole line
    QTest::addColumn<QStringList>("absent"); // line prefixes that must not occur

    Task t = task("t", "Call the bank, re: Q1; bring notes\nsecond line");
    QTest::newRow("escaped title")
        << t << QStringList { "SUMMARY:Call the bank\\, re: Q1\\; bring notes\\nsecond line" }
        << QStringList {};
    // An empty title writes no SUMMARY, and empty categories are skipped. The alarm still needs a
    // description, so "Reminder" stands in for the title; the due date is there because no alarm
    // is written without a date.
    t = task("t", QString());
    t.categories = QStringList { QString(), "Home" };
    t.reminders = { reminder(5) };
    t.due_date = utc(2024, 3, 1, 9);
    QTest::newRow("no empty values")
        << t << QStringList { "CATEGORIES:Home", "DESCRIPTION:Reminder" }
        << QStringList { "SUMMARY" };

    const QDateTime nineAtPlusOne(QDate(2024, 3, 1), QTime(9, 0), QTimeZone(3600));
    t = task("t", "x");
    t.due_date = nineAtPlusOne;
    t.due_is_date_only = false;
    QTest::newRow("timed due in UTC")
        << t << QStringList { "DUE:20240301T080000Z" } << QStringList { "DTSTART" };
    // The day is written as it stands in the value's own offset. Converting to UTC first would
    // move a midnight at +01:00 to the day before.
    t.due_is_date_only = true;
    QTest::newRow("date due as stored")
        << t << QStringList { "DUE;VALUE=DATE:20240301" } << QStringList {};
    // The optional is set but holds an invalid time, as after reading an unreadable DUE. Writing
    // nothing keeps an empty DUE line out of the text.
    t.due_date = QDateTime();
    QTest::newRow("invalid due is not written") << t << QStringList {} << QStringList { "DUE" };

    t = task("t", "x");
    t.status = QStringLiteral("in-process");
    t.priority = 5;
    t.sequence = 2;
    t.percent_complete = 40;
    // 09:00 at +01:00 is written as 08:00 UTC.
    t.completed_date = nineAtPlusOne;
    QTest::newRow("numbers and status")
        << t
        << QStringList { "STATUS:IN-PROCESS", "SEQUENCE:2", "PRIORITY:5", "PERCENT-COMPLETE:40",
               "COMPLETED:20240301T080000Z" }
        << QStringList {};
    t = task("t", "x");
    // Zero stands for "not set" in these numbers, and the X-ORVESSA lines appear only for values
    // other than the defaults. The reader supplies the same defaults when a line is missing.
    QTest::newRow("zero numbers unwritten")
        << t << QStringList {}
        << QStringList { "PRIORITY", "SEQUENCE", "PERCENT-COMPLETE", "X-ORVESSA" };

    t = task("t", "x");
    t.repeat_mode = QStringLiteral("fromCompletionDate");
    t.item_type = QStringLiteral("reminder");
    t.sort_order = 10000;
    t.description = QStringLiteral("notes");
    t.recurrence_rule = QStringLiteral("FREQ=DAILY;COUNT=3");
    t.categories = QStringList { "Work,urgent", "Home" };
    t.parent_task_uid = QStringLiteral("p1");
    // The recurrence rule is written without escaping, since its semicolons are syntax, whereas
    // the comma inside a category is escaped.
    QTest::newRow("own properties before description")
        << t
        << QStringList { "RRULE:FREQ=DAILY;COUNT=3", "CATEGORIES:Work\\,urgent,Home",
               "RELATED-TO;RELTYPE=PARENT:p1", "X-ORVESSA-REPEAT-MODE:fromCompletionDate",
               "X-ORVESSA-ITEM-TYPE:reminder", "X-ORVESSA-SORT-ORDER:10000", "DESCRIPTION:notes" }
        << QStringList {};

    t = task("t", "Pay, now");
    // The second reminder has no action and is written as DISPLAY. With a due date present both
    // triggers are tied to the end, which for a task is that date.
    t.reminders = { reminder(0), reminder(15, QString()) };
    t.due_date = utc(2024, 3, 1, 9);
    QTest::newRow("alarms on due")
        << t
        << QStringList { "BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Pay\\, now",
               "TRIGGER;RELATED=END:PT0S", "END:VALARM", "BEGIN:VALARM", "ACTION:DISPLAY",
               "DESCRIPTION:Pay\\, now", "TRIGGER;RELATED=END:-PT15M", "END:VALARM" }
        << QStringList {};
    // Without a due date the same reminders are tied to the start instead.
    t.due_date.reset();
    t.start_date = utc(2024, 3, 1, 9);
    QTest::newRow("alarms on start")
        << t << QStringList { "TRIGGER;RELATED=START:PT0S", "TRIGGER;RELATED=START:-PT15M" }
        << QStringList {};
    t.start_date.reset();
    // A relative trigger needs a date to count from, so reminders are left out when the task has
    // neither.
    QTest::newRow("no alarms without dates")
        << t << QStringList {} << QStringList { "BEGIN:VALARM" };

    t = task("evil\r\nATTENDEE:mailto:x@example.com", "x");
    t.parent_task_uid = QStringLiteral("p\nX-INJECTED:1");
    QTest::newRow("line breaks never reach unescaped values")
        << t
        << QStringList { "UID:evilATTENDEE:mailto:x@example.com",
               "RELATED-TO;RELTYPE=PARENT:pX-INJECTED:1" }
        << QStringList { "ATTENDEE", "X-INJECTED" };
}

void TestICalParser::writerLines()
{
    QFETCH(Task, input);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);

    const QString text = ICalParser::serializeTaskToVCalendar(input);
    // Checks the end on its own because the search for expected lines below passes over lines it
    // doesn't know.
    QVERIFY(text.endsWith(QLatin1String("END:VTODO\r\nEND:VCALENDAR\r\n")));
    // The final line end is removed first; otherwise the split would add an empty last line.
    const QStringList lines = text.chopped(2).split(kCrlf);
    for (const QString& line : lines)
        QVERIFY2(!line.contains(u'\r') && !line.contains(u'\n'), qPrintable(line));
    // The search resumes after the last match. That checks the order while allowing other lines in
    // between, and lets the second BEGIN:VALARM match a second line rather than the first again.
    qsizetype at = 0;
    for (const QString& line : expected) {
        const qsizetype found = lines.indexOf(line, at);
        QVERIFY2(found >= 0,
            qPrintable(QStringLiteral("missing or out of order: %1\n%2").arg(line, text)));
        at = found + 1;
    }
    // These are prefixes, so "DUE" rules out both the timed and the VALUE=DATE form.
    for (const QString& prefix : absent) {
        for (const QString& line : lines)
            QVERIFY2(!line.startsWith(prefix), qPrintable(line));
    }
}

void TestICalParser::writerRoundTrip_data()
{
    QTest::addColumn<Task>("input");

    Task t = task("round-1", "Report, Q1; draft\nwith a back\\slash");
    // Mixes two kinds of line break on purpose; writerRoundTrip expects both to come back as plain
    // line feeds.
    t.description = QStringLiteral("Line one\r\nline two\rline three");
    t.status = QStringLiteral("in-process");
    t.sequence = 4;
    t.priority = 1;
    t.percent_complete = 30;
    t.start_date = utc(2024, 3, 1, 9, 30);
    t.start_is_date_only = false;
    // Given in Berlin time, written as 16:00 UTC and still equal, since the comparison is by
    // instant.
    t.due_date = QDateTime(QDate(2024, 3, 8), QTime(17, 0), QTimeZone("Europe/Berlin"));
    t.due_is_date_only = false;
    t.recurrence_rule = QStringLiteral("FREQ=WEEKLY;BYDAY=FR");
    // Holds the three characters that escaping must protect inside a list: comma, semicolon and
    // backslash.
    t.categories = QStringList { "Work,urgent", "Home;side", "back\\slash" };
    t.parent_task_uid = QStringLiteral("parent-1");
    t.repeat_mode = QStringLiteral("fromCompletionDate");
    t.item_type = QStringLiteral("reminder");
    t.sort_order = 20000;
    // The task has both a start and a due date. The minutes come back unchanged only if writer and
    // reader count from the same one.
    t.reminders = { reminder(0), reminder(90, QStringLiteral("audio")) };
    QTest::newRow("every field") << t;

    t = task("round-2", QString());
    t.status = QStringLiteral("completed");
    // The dates are local midnights and the date-only flags keep their defaults. Both days must
    // come back the same in whichever zone the tests run.
    t.due_date = localMidnight(2024, 12, 31);
    t.start_date = localMidnight(2024, 12, 1);
    t.completed_date = utc(2024, 12, 30, 23, 59, 59);
    t.reminders = { reminder(1440) };
    QTest::newRow("dates only, empty title") << t;

    t = task("round-3", "No dates");
    QTest::newRow("defaults") << t;
}

void TestICalParser::writerRoundTrip()
{
    QFETCH(Task, input);
    Task expected = input;
    // The format has one escape for a line break, so the original kind is lost. CRLF is replaced
    // first; otherwise each pair would turn into two line feeds.
    expected.description.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');

    const QList<Task> read = ICalParser::parseTasks(ICalParser::serializeTaskToVCalendar(input));
    QCOMPARE(read.size(), 1);
    compareWrittenFields(read.first(), expected);
    // The writer produces a whole calendar, but the reader stores the VTODO block alone.
    QVERIFY(read.first().raw_icalendar.startsWith(QLatin1String("BEGIN:VTODO\r\n")));
}

void TestICalParser::encodeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");

    QTest::newRow("plain") << "Lunch"
                           << "Lunch";
    QTest::newRow("specials") << "a,b;c\\d"
                              << "a\\,b\\;c\\\\d";
    // CRLF, CR and LF each become one \n escape, and the two breaks at the end are kept, not
    // trimmed.
    QTest::newRow("line ends") << "1\r\n2\r3\n4\n\n"
                               << "1\\n2\\n3\\n4\\n\\n";
    QTest::newRow("tab stays") << "a\tb"
                               << "a\tb";
}

void TestICalParser::encodeText()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(ICalParser::encodeText(text), encoded);
    // The same text is also read back through a SUMMARY line, which shows that the escapes are the
    // ones the reader undoes.
    QString expected = text;
    expected.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const QList<Event> read = ICalParser::parse(component("VEVENT", { "SUMMARY:" + encoded }));
    QCOMPARE(read.first().title, expected);
}

// Each row gives a stored text, the new times and the exact text expected back, so lines that
// should stay untouched are compared as well.
void TestICalParser::retime_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("expected");

    const QDateTime ten = utc(2024, 3, 1, 10);
    const QDateTime eleven = utc(2024, 3, 1, 11);
    // The start is rewritten in place as UTC without its zone. The event's DURATION is removed, as
    // it would compete with the new DTEND, which goes just before END:VEVENT. Lines with the same
    // names inside the alarm stay as they are.
    QTest::newRow("zoned start, duration and alarm")
        << QStringLiteral("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:e\r\nDTSTART;TZID=Europe/"
                          "Berlin:20240301T090000\r\n"
                          "DURATION:PT1H\r\nBEGIN:VALARM\r\nDURATION:PT5M\r\nREPEAT:2\r\nDTSTART:"
                          "19700101T000000Z\r\n"
                          "END:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
        << ten << eleven
        << QStringLiteral(
               "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:e\r\nDTSTART:20240301T100000Z\r\n"
               "BEGIN:VALARM\r\nDURATION:PT5M\r\nREPEAT:2\r\nDTSTART:19700101T000000Z\r\n"
               "END:VALARM\r\nDTEND:20240301T110000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // 11:00 at +01:00 is 10:00 UTC, and the invalid end takes that same value. Property names
    // match in any case, an existing DTEND is replaced where it stands, and the missing final line
    // end stays missing.
    QTest::newRow("invalid end takes the start, LF becomes CRLF")
        << QStringLiteral("BEGIN:VEVENT\nDTSTART:20240101T000000Z\ndtend;value=date-time:"
                          "20240101T010000Z\nEND:VEVENT")
        << QDateTime(QDate(2024, 3, 1), QTime(11, 0), QTimeZone(3600)) << QDateTime()
        << QStringLiteral(
               "BEGIN:VEVENT\r\nDTSTART:20240301T100000Z\r\nDTEND:20240301T100000Z\r\nEND:VEVENT");
    // The second event keeps its start and its duration, so a stored text with more events has
    // only its first one moved.
    QTest::newRow("only the first event")
        << QStringLiteral(
               "BEGIN:VEVENT\r\nDTSTART:20240101T000000Z\r\nEND:VEVENT\r\n"
               "BEGIN:VEVENT\r\nDTSTART:20240101T000000Z\r\nDURATION:PT1H\r\nEND:VEVENT\r\n")
        << ten << eleven
        << QStringLiteral(
               "BEGIN:VEVENT\r\nDTSTART:20240301T100000Z\r\nDTEND:20240301T110000Z\r\nEND:"
               "VEVENT\r\n"
               "BEGIN:VEVENT\r\nDTSTART:20240101T000000Z\r\nDURATION:PT1H\r\nEND:VEVENT\r\n");
    // Continuation lines are dropped together with the property they belong to. Left behind, "
    // 0301T090000" would be joined to the new DTSTART line.
    QTest::newRow("folded lines go with the line they continue")
        << QStringLiteral(
               "BEGIN:VEVENT\r\nUID:e\r\nDTSTART;TZID=Europe/Berlin:2024\r\n 0301T0"
               "90000\r\nDTEND;TZID=Europe/Berlin:20240301T\r\n 100000\r\nEND:VEVENT\r\n")
        << ten << eleven
        << QStringLiteral("BEGIN:VEVENT\r\nUID:e\r\nDTSTART:20240301T100000Z\r\nDTEND:"
                          "20240301T110000Z\r\nEND:VEVENT\r\n");
    // An all-day event is returned with its dates although times are passed in, and no timed DTEND
    // is added beside the existing one.
    QTest::newRow("date values stay")
        << QStringLiteral("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240301\r\nDTEND;VALUE=DATE:"
                          "20240302\r\nEND:VEVENT\r\n")
        << ten << eleven
        << QStringLiteral("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240301\r\nDTEND;VALUE=DATE:"
                          "20240302\r\nEND:VEVENT\r\n");
    // The whole property name has to match, so DTSTARTX is kept. As the event has neither DTSTART
    // nor DTEND, both are added before its END line.
    QTest::newRow("similar names are other properties")
        << QStringLiteral("BEGIN:VEVENT\r\nDTSTARTX:1\r\nEND:VEVENT\r\n") << ten << eleven
        << QStringLiteral("BEGIN:VEVENT\r\nDTSTARTX:1\r\nDTSTART:20240301T100000Z\r\nDTEND:"
                          "20240301T110000Z\r\nEND:VEVENT\r\n");
    // Mixes LF and CRLF to show that a text without an event comes back character for character,
    // without even its line ends being changed.
    const QString unchanged
        = QStringLiteral("BEGIN:VTODO\nDTSTART:20240101T000000Z\r\nEND:VTODO\n");
    QTest::newRow("no event") << unchanged << ten << eleven << unchanged;
    QTest::newRow("empty") << QString() << ten << eleven << QString();
    const QString event = QStringLiteral("BEGIN:VEVENT\nDTSTART:20240101T000000Z\nEND:VEVENT\n");
    // An invalid start changes nothing, not even the LF line ends, and the valid end is ignored.
    // An invalid end, by contrast, only falls back to the start.
    QTest::newRow("invalid start") << event << QDateTime() << eleven << event;
}

void TestICalParser::retime()
{
    QFETCH(QString, raw);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QString, expected);
    QCOMPARE(ICalParser::replaceVeventDtstartDtend(raw, start, end), expected);
}

// Creates a QCoreApplication, so the tests run without a display. The moc file is included below
// because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(TestICalParser)
#include "tst_icalparser.moc"
