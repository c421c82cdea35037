// Checks the reader and the writer against two independent implementations:
// libical (linked into this test only) and Python's icalendar module.
#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "support/LibicalErrors.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

const QString kCrlf = QStringLiteral("\r\n");

// Dumps, per file, every VEVENT as [uid, start, end] and every VTODO as
// [uid, due, start, summary, categories joined, alarm count]; dates as "D" + yyyyMMdd,
// date-times as "T" + the UTC time (floating ones taken as local time).
const char* const kPythonReader = R"PY(
import datetime, json, sys
from icalendar import Calendar

def fmt(dt):
    if dt is None:
        return None
    if isinstance(dt, datetime.datetime):
        if dt.tzinfo is None:
            dt = dt.astimezone()
        return 'T' + dt.astimezone(datetime.timezone.utc).strftime('%Y%m%dT%H%M%SZ')
    return 'D' + dt.strftime('%Y%m%d')

def value(component, name):
    prop = component.get(name)
    return None if prop is None else prop.dt

out = {}
for path in sys.argv[1:]:
    with open(path, 'rb') as f:
        cal = Calendar.from_ical(f.read())
    events, todos = [], []
    for c in cal.walk('VEVENT'):
        start, end = value(c, 'DTSTART'), value(c, 'DTEND')
        if end is None and start is not None and c.get('DURATION') is not None:
            end = start + c.get('DURATION').dt
        events.append([str(c.get('UID')), fmt(start), fmt(end)])
    for c in cal.walk('VTODO'):
        cats = c.get('CATEGORIES')
        # This module unescapes before it splits, so a category holding a comma
        # comes back as two: the categories are compared joined.
        cats = '' if cats is None else ','.join(str(x) for x in (cats.cats if hasattr(cats, 'cats') else [cats]))
        todos.append([str(c.get('UID')), fmt(value(c, 'DUE')), fmt(value(c, 'DTSTART')),
                      str(c.get('SUMMARY', '')), cats, len(c.walk('VALARM'))])
    out[path] = {'events': events, 'todos': todos}
json.dump(out, sys.stdout)
)PY";

const char* const kBerlinZone = R"(BEGIN:VTIMEZONE
TZID:Europe/Berlin
X-LIC-LOCATION:Europe/Berlin
BEGIN:DAYLIGHT
TZOFFSETFROM:+0100
TZOFFSETTO:+0200
TZNAME:CEST
DTSTART:19700329T020000
RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU
END:DAYLIGHT
BEGIN:STANDARD
TZOFFSETFROM:+0200
TZOFFSETTO:+0100
TZNAME:CET
DTSTART:19701025T030000
RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU
END:STANDARD
END:VTIMEZONE
)";

// The examples of RFC 5545 (sections 3.6.1, 3.6.2 and 4).
const char* const kRfcExamples = R"(BEGIN:VCALENDAR
PRODID:-//RDU Software//NONSGML HandCal//EN
VERSION:2.0
BEGIN:VTIMEZONE
TZID:America/New_York
BEGIN:STANDARD
DTSTART:19981025T020000
TZOFFSETFROM:-0400
TZOFFSETTO:-0500
TZNAME:EST
END:STANDARD
BEGIN:DAYLIGHT
DTSTART:19990404T020000
TZOFFSETFROM:-0500
TZOFFSETTO:-0400
TZNAME:EDT
END:DAYLIGHT
END:VTIMEZONE
BEGIN:VEVENT
DTSTAMP:19980309T231000Z
UID:guid-1.example.com
ORGANIZER:mailto:mrbig@example.com
ATTENDEE;RSVP=TRUE;ROLE=REQ-PARTICIPANT;CUTYPE=GROUP:
 mailto:employee-A@example.com
DESCRIPTION:Project XYZ Review Meeting
CATEGORIES:MEETING
CLASS:PUBLIC
CREATED:19980309T130000Z
SUMMARY:XYZ Project Review
DTSTART;TZID=America/New_York:19980312T083000
DTEND;TZID=America/New_York:19980312T093000
LOCATION:1CP Conference Room 4350
END:VEVENT
BEGIN:VEVENT
UID:19970901T130000Z-123401@example.com
DTSTAMP:19970901T130000Z
DTSTART:19970903T163000Z
DTEND:19970903T190000Z
SUMMARY:Annual Employee Review
CLASS:PRIVATE
CATEGORIES:BUSINESS,HUMAN RESOURCES
END:VEVENT
BEGIN:VEVENT
UID:19970901T130000Z-123402@example.com
DTSTAMP:19970901T130000Z
DTSTART:19970401T163000Z
DTEND:19970402T010000Z
SUMMARY:Laurel is in sensitivity awareness class.
CLASS:PUBLIC
CATEGORIES:BUSINESS,HUMAN RESOURCES
TRANSP:TRANSPARENT
END:VEVENT
BEGIN:VEVENT
UID:19970901T130000Z-123403@example.com
DTSTAMP:19970901T130000Z
DTSTART;VALUE=DATE:19971102
SUMMARY:Our Blissful Anniversary
TRANSP:TRANSPARENT
CLASS:CONFIDENTIAL
CATEGORIES:ANNIVERSARY,PERSONAL,SPECIAL OCCASION
RRULE:FREQ=YEARLY
END:VEVENT
BEGIN:VEVENT
UID:20070423T123432Z-541111@example.com
DTSTAMP:20070423T123432Z
DTSTART;VALUE=DATE:20070628
DTEND;VALUE=DATE:20070709
SUMMARY:Festival International de Jazz de Montreal
TRANSP:TRANSPARENT
END:VEVENT
BEGIN:VEVENT
DTSTAMP:19970324T120000Z
SEQUENCE:0
UID:uid3@example.com
ORGANIZER:mailto:jdoe@example.com
ATTENDEE;RSVP=TRUE:mailto:jsmith@example.com
DTSTART:19970324T123000Z
DTEND:19970324T210000Z
CATEGORIES:MEETING,PROJECT
CLASS:PUBLIC
SUMMARY:Calendaring Interoperability Planning Meeting
DESCRIPTION:Discuss how we can test c&s interoperability\n
 using iCalendar and other IETF standards.
LOCATION:LDB Lobby
ATTACH;FMTTYPE=application/postscript:ftp://example.com/pub/
 conf/bkgrnd.ps
END:VEVENT
BEGIN:VEVENT
UID:19970610T172345Z-AF23B2@example.com
DTSTAMP:19970610T172345Z
DTSTART;TZID=America/New_York:19970714T170000
DURATION:PT1H30M
SUMMARY:Bastille Day Party
RRULE:FREQ=DAILY;UNTIL=19971224T000000Z
EXDATE:19960402T010000Z,19960403T010000Z,19960404T010000Z
END:VEVENT
BEGIN:VTODO
DTSTAMP:19980130T134500Z
SEQUENCE:2
UID:uid4@example.com
ORGANIZER:mailto:unclesam@example.com
ATTENDEE;PARTSTAT=ACCEPTED:mailto:jqpublic@example.com
DUE:19980415T000000
STATUS:NEEDS-ACTION
SUMMARY:Submit Income Taxes
BEGIN:VALARM
ACTION:AUDIO
TRIGGER:19980403T120000Z
ATTACH;FMTTYPE=audio/basic:http://example.com/pub/audio-
 files/ssbanner.aud
REPEAT:4
DURATION:PT1H
END:VALARM
END:VTODO
BEGIN:VTODO
UID:20070313T123432Z-456553@example.com
DTSTAMP:20070313T123432Z
DUE;VALUE=DATE:20070501
SUMMARY:Submit Quebec Income Tax Return for 2006
CLASS:CONFIDENTIAL
CATEGORIES:FAMILY,FINANCE
STATUS:NEEDS-ACTION
END:VTODO
BEGIN:VTODO
UID:20070514T103211Z-123404@example.com
DTSTAMP:20070514T103211Z
DTSTART:20070514T110000Z
DUE:20070709T130000Z
COMPLETED:20070707T100000Z
SUMMARY:Submit Revised Internal Budget
PRIORITY:1
STATUS:NEEDS-ACTION
END:VTODO
END:VCALENDAR
)";

// An export the way a large web calendar writes it: its own zone components,
// a weekly series with exception dates and a moved occurrence, all-day days,
// folded descriptions, alarms and invitees.
QString googleStyleExport()
{
    return QLatin1String(
               "BEGIN:VCALENDAR\nPRODID:-//Google Inc//Google Calendar 70.9054//EN\nVERSION:2.0\n"
               "CALSCALE:GREGORIAN\nMETHOD:PUBLISH\nX-WR-CALNAME:Work\nX-WR-TIMEZONE:Europe/"
               "Berlin\n")
        + QLatin1String(kBerlinZone) + QLatin1String(R"(BEGIN:VTIMEZONE
TZID:America/New_York
X-LIC-LOCATION:America/New_York
BEGIN:DAYLIGHT
TZOFFSETFROM:-0500
TZOFFSETTO:-0400
TZNAME:EDT
DTSTART:19700308T020000
RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU
END:DAYLIGHT
BEGIN:STANDARD
TZOFFSETFROM:-0400
TZOFFSETTO:-0500
TZNAME:EST
DTSTART:19701101T020000
RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU
END:STANDARD
END:VTIMEZONE
BEGIN:VEVENT
DTSTART;TZID=Europe/Berlin:20240304T100000
DTEND;TZID=Europe/Berlin:20240304T103000
RRULE:FREQ=WEEKLY;BYDAY=MO
EXDATE;TZID=Europe/Berlin:20240318T100000
EXDATE;TZID=Europe/Berlin:20240401T100000,20240408T100000
DTSTAMP:20240301T120000Z
ORGANIZER;CN=Team Calendar:mailto:team@example.com
UID:7kukuqrfedlm2f9t9u4pbdc2c2@google.com
ATTENDEE;CUTYPE=INDIVIDUAL;ROLE=REQ-PARTICIPANT;PARTSTAT=ACCEPTED;CN=alex@e
 xample.com;X-NUM-GUESTS=0:mailto:alex@example.com
ATTENDEE;CUTYPE=INDIVIDUAL;ROLE=REQ-PARTICIPANT;PARTSTAT=NEEDS-ACTION;RSVP=
 TRUE;CN=sam@example.com;X-NUM-GUESTS=0:mailto:sam@example.com
CREATED:20240220T080000Z
DESCRIPTION:Weekly sync.\nJoin with Google Meet: https://meet.google.com/abc
 -defg-hij\n\n-::~:~::~:~:~:~:~:~:~:~:~:~:~:~:~:~:~:~:~:~:~:~:~:~:~:~:~:~:~:
 ~:~:~:~::~:~::-\nPlease do not edit this section of the description.
LAST-MODIFIED:20240228T093000Z
LOCATION:
SEQUENCE:0
STATUS:CONFIRMED
SUMMARY:Team sync
TRANSP:OPAQUE
BEGIN:VALARM
ACTION:DISPLAY
DESCRIPTION:This is an event reminder
TRIGGER:-P0DT0H10M0S
END:VALARM
END:VEVENT
BEGIN:VEVENT
DTSTART;TZID=Europe/Berlin:20240311T113000
DTEND;TZID=Europe/Berlin:20240311T120000
DTSTAMP:20240301T120000Z
UID:7kukuqrfedlm2f9t9u4pbdc2c2@google.com
RECURRENCE-ID;TZID=Europe/Berlin:20240311T100000
CREATED:20240220T080000Z
LAST-MODIFIED:20240305T101010Z
SEQUENCE:1
STATUS:CONFIRMED
SUMMARY:Team sync (moved)
TRANSP:OPAQUE
END:VEVENT
BEGIN:VEVENT
DTSTART;VALUE=DATE:20240329
DTEND;VALUE=DATE:20240330
DTSTAMP:20240301T120000Z
UID:20240329_holiday@google.com
CLASS:PUBLIC
SUMMARY:Good Friday
TRANSP:TRANSPARENT
END:VEVENT
BEGIN:VEVENT
DTSTART;VALUE=DATE:20241026
DTEND;VALUE=DATE:20241028
DTSTAMP:20240301T120000Z
UID:weekend-trip@google.com
SUMMARY:Weekend trip
END:VEVENT
BEGIN:VEVENT
DTSTART;TZID=America/New_York:20240310T013000
DTEND;TZID=America/New_York:20240310T033000
DTSTAMP:20240301T120000Z
UID:dst-night@google.com
SUMMARY:Across the clock change
END:VEVENT
BEGIN:VEVENT
DTSTART:20240312T150000Z
DTEND:20240312T160000Z
DTSTAMP:20240301T120000Z
UID:utc-call@google.com
SUMMARY:Call\, with comma
END:VEVENT
END:VCALENDAR
)");
}

// An export the way a desktop mail client writes it: Windows zone names,
// quoted TZIDs, HTML descriptions and its own X- properties.
const char* const kOutlookStyleExport = R"(BEGIN:VCALENDAR
PRODID:-//Microsoft Corporation//Outlook 16.0 MIMEDIR//EN
VERSION:2.0
METHOD:PUBLISH
X-MS-OLK-FORCEINSPECTOROPEN:TRUE
BEGIN:VTIMEZONE
TZID:W. Europe Standard Time
BEGIN:STANDARD
DTSTART:16011028T030000
RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10
TZOFFSETFROM:+0200
TZOFFSETTO:+0100
END:STANDARD
BEGIN:DAYLIGHT
DTSTART:16010325T020000
RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3
TZOFFSETFROM:+0100
TZOFFSETTO:+0200
END:DAYLIGHT
END:VTIMEZONE
BEGIN:VEVENT
CLASS:PUBLIC
CREATED:20240220T101010Z
DESCRIPTION:Agenda attached.\n
DTEND;TZID="W. Europe Standard Time":20240305T150000
DTSTAMP:20240301T080000Z
DTSTART;TZID="W. Europe Standard Time":20240305T140000
LAST-MODIFIED:20240220T101010Z
LOCATION:Online meeting
PRIORITY:5
SEQUENCE:0
SUMMARY;LANGUAGE=en-us:Quarterly review
TRANSP:OPAQUE
UID:040000008200E00074C5B7101A82E00800000000B0C1D2E3F4A5B6C7D8E9F0A1B2C3D4E5
X-ALT-DESC;FMTTYPE=text/html:<html><body><p>Agenda attached.</p></body></ht
 ml>
X-MICROSOFT-CDO-BUSYSTATUS:BUSY
X-MICROSOFT-CDO-IMPORTANCE:1
BEGIN:VALARM
TRIGGER:-PT15M
ACTION:DISPLAY
DESCRIPTION:Reminder
END:VALARM
END:VEVENT
BEGIN:VEVENT
CLASS:PUBLIC
DESCRIPTION:\n
DTEND;TZID="W. Europe Standard Time":20240306T093000
DTSTAMP:20240301T080000Z
DTSTART;TZID="W. Europe Standard Time":20240306T090000
EXDATE;TZID="W. Europe Standard Time":20240313T090000,20240320T090000
RRULE:FREQ=WEEKLY;COUNT=10;BYDAY=WE
SUMMARY;LANGUAGE=en-us:Stand-up
UID:040000008200E00074C5B7101A82E00800000000C1D2E3F4A5B6C7D8E9F0A1B2C3D4E5F6
X-MICROSOFT-CDO-ALLDAYEVENT:FALSE
END:VEVENT
BEGIN:VEVENT
DTSTART;VALUE=DATE:20240401
DTEND;VALUE=DATE:20240402
DTSTAMP:20240301T080000Z
SUMMARY;LANGUAGE=de-de:Ostermontag
UID:040000008200E00074C5B7101A82E00800000000D2E3F4A5B6C7D8E9F0A1B2C3D4E5F6A7
X-MICROSOFT-CDO-ALLDAYEVENT:TRUE
END:VEVENT
END:VCALENDAR
)";

// A subscription feed with thousands of events of every time form.
QString largeFeed(int count)
{
    QString text = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Feed//EN\r\n")
        + QString::fromLatin1(kBerlinZone).replace(u'\n', kCrlf);
    const QDateTime base(QDate(2023, 1, 2), QTime(6, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        const QDateTime start = base.addSecs(qint64(i) * 7 * 3600);
        text += QStringLiteral(
            "BEGIN:VEVENT\r\nUID:feed-%1@example.org\r\nDTSTAMP:20230101T000000Z\r\n")
                    .arg(i);
        switch (i % 4) {
        case 0:
            text += QStringLiteral("DTSTART:%1\r\nDTEND:%2\r\n")
                        .arg(start.toString("yyyyMMdd'T'HHmmss'Z'"),
                            start.addSecs(2700).toString("yyyyMMdd'T'HHmmss'Z'"));
            break;
        case 1:
            text += QStringLiteral("DTSTART;TZID=Europe/Berlin:%1\r\nDURATION:PT1H15M\r\n")
                        .arg(start.toString("yyyyMMdd'T'HHmmss"));
            break;
        case 2:
            text += QStringLiteral("DTSTART;VALUE=DATE:%1\r\nDTEND;VALUE=DATE:%2\r\n")
                        .arg(start.date().toString("yyyyMMdd"),
                            start.date().addDays(1 + i % 3).toString("yyyyMMdd"));
            break;
        default:
            text += QStringLiteral("DTSTART:%1\r\n").arg(start.toString("yyyyMMdd'T'HHmmss"));
        }
        text += QStringLiteral(
            "SUMMARY:Feed item %1\r\nDESCRIPTION:Line one of item %1 with a longer text that\r\n"
            "  needs folding\\, twice\r\n over three lines\r\nEND:VEVENT\r\n")
                    .arg(i);
    }
    return text + QLatin1String("END:VCALENDAR\r\n");
}

QJsonValue timeValue(const std::optional<QDateTime>& t, bool dateOnly)
{
    if (!t || !t->isValid())
        return QJsonValue::Null;
    if (dateOnly)
        return QLatin1String("D") + t->toLocalTime().date().toString("yyyyMMdd");
    return QLatin1String("T") + t->toUTC().toString("yyyyMMdd'T'HHmmss'Z'");
}

QJsonArray ourEvents(const QString& text)
{
    QJsonArray out;
    for (const Event& e : ICalParser::parse(text))
        out.append(QJsonArray {
            e.uid, timeValue(e.start_time, e.is_all_day), timeValue(e.end_time, e.is_all_day) });
    return out;
}

QJsonArray ourTodos(const QString& text)
{
    QJsonArray out;
    for (const Task& t : ICalParser::parseTasks(text)) {
        out.append(QJsonArray { t.uid, timeValue(t.due_date, t.due_is_date_only),
            timeValue(t.start_date, t.start_is_date_only), t.title, t.categories.join(u','),
            int(t.reminders.size()) });
    }
    return out;
}

// Runs the Python reader over the files; their parsed contents by path.
QJsonObject pythonRead(const QStringList& paths)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList { "-c", kPythonReader } + paths);
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        qWarning().noquote() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The categories of the first VTODO as libical reads them.
QStringList libicalCategories(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    icalcomponent* calendar = icalparser_parse_string(bytes.constData());
    QStringList out;
    icalcomponent* todo = icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT);
    for (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_CATEGORIES_PROPERTY); p;
         p = icalcomponent_get_next_property(todo, ICAL_CATEGORIES_PROPERTY))
        out << QString::fromUtf8(icalproperty_get_categories(p));
    icalcomponent_free(calendar);
    return out;
}

Reminder reminder(int minutes, const char* action)
{
    Reminder r;
    r.minutes_before = minutes;
    r.action = QString::fromLatin1(action);
    return r;
}

// Tasks the way the editors, quick add and the completion write them.
QList<Task> writerSamples()
{
    QList<Task> tasks;
    Task t;
    t.uid = QStringLiteral("w-plain");
    t.title = QStringLiteral("Buy milk");
    tasks << t;

    t = Task();
    t.uid = QStringLiteral("w-full");
    t.title = QStringLiteral("Report, Q1; draft\nsecond line \\ end");
    t.description = QStringLiteral("Notes:\r\n- one, two; three\r\n- Ünïcødé ✓");
    t.status = QStringLiteral("in-process");
    t.sequence = 3;
    t.priority = 2;
    t.percent_complete = 50;
    t.start_date = QDateTime(QDate(2024, 3, 1), QTime(9, 30), QTimeZone("Europe/Berlin"));
    t.start_is_date_only = false;
    t.due_date = QDateTime(QDate(2024, 3, 8), QTime(17, 0), Qt::UTC);
    t.due_is_date_only = false;
    t.recurrence_rule = QStringLiteral("FREQ=WEEKLY;BYDAY=FR;COUNT=4");
    t.categories = QStringList { "Work,urgent", "Home" };
    t.parent_task_uid = QStringLiteral("w-plain");
    t.repeat_mode = QStringLiteral("fromCompletionDate");
    t.sort_order = 10000;
    t.reminders = { reminder(0, "display"), reminder(30, "audio"), reminder(1440, "") };
    tasks << t;

    t = Task();
    t.uid = QStringLiteral("w-reminder");
    t.title = QStringLiteral("Water the plants");
    t.item_type = QStringLiteral("reminder");
    t.due_date = QDateTime(QDate(2024, 12, 31), QTime(0, 0), Qt::LocalTime);
    t.start_date = QDateTime(QDate(2024, 12, 1), QTime(0, 0), Qt::LocalTime);
    t.reminders = { reminder(60, "display") };
    tasks << t;

    t = Task();
    t.uid = QStringLiteral("w-done");
    t.title = QString();
    t.status = QStringLiteral("completed");
    t.percent_complete = 100;
    t.completed_date = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    t.start_date = QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
    t.start_is_date_only = false;
    t.reminders = { reminder(15, "display") };
    tasks << t;
    return tasks;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class TestICalReference : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Clock::setFixedNow(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC)); }
    void cleanup() { Clock::setFixedNow(std::nullopt); }

    void corpusReadsLikePython();
    void storedEventTextsPassLibical();
    void writerTextsPassBothReferences();
};

void TestICalReference::corpusReadsLikePython()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QList<std::pair<QString, QString>> corpus {
        { "rfc5545.ics", QString::fromLatin1(kRfcExamples).replace(u'\n', kCrlf) },
        { "google.ics", googleStyleExport() },
        { "outlook.ics", QString::fromLatin1(kOutlookStyleExport).replace(u'\n', kCrlf) },
        { "feed.ics", largeFeed(4000) },
    };
    QStringList paths;
    for (const auto& [name, text] : corpus)
        paths << writeFile(dir, name, text);
    const QJsonObject reference = pythonRead(paths);
    QVERIFY2(!reference.isEmpty(), "the Python reader failed");

    for (qsizetype i = 0; i < corpus.size(); ++i) {
        const QString& text = corpus[i].second;
        const QJsonObject expected = reference.value(paths[i]).toObject();
        const QJsonArray events = ourEvents(text);
        QVERIFY2(!events.isEmpty(), qPrintable(corpus[i].first));
        QCOMPARE(events.size(), expected.value("events").toArray().size());
        for (qsizetype k = 0; k < events.size(); ++k)
            QCOMPARE(events[k].toArray(), expected.value("events").toArray()[k].toArray());
        // Alarms with absolute triggers give no reminder, so alarm counts are
        // compared on the writer's texts only.
        const QJsonArray todos = ourTodos(text);
        const QJsonArray expectedTodos = expected.value("todos").toArray();
        QCOMPARE(todos.size(), expectedTodos.size());
        for (qsizetype k = 0; k < todos.size(); ++k) {
            QJsonArray ours = todos[k].toArray();
            QJsonArray theirs = expectedTodos[k].toArray();
            ours.removeLast();
            theirs.removeLast();
            QCOMPARE(ours, theirs);
        }
    }
}

void TestICalReference::storedEventTextsPassLibical()
{
    // The reader's texts are pushed to servers as they are: they may carry the
    // source's own faults (an empty LOCATION), but never add one.
    const QString texts[] = { QString::fromLatin1(kRfcExamples), googleStyleExport(),
        QString::fromLatin1(kOutlookStyleExport) };
    for (const QString& text : texts) {
        const QStringList sourceErrors = LibicalErrors::of(text);
        for (const Event& e : ICalParser::parse(text)) {
            QVERIFY2(ICalParser::parse(e.raw_icalendar).size() == 1, qPrintable(e.uid));
            for (const QString& error : LibicalErrors::of(e.raw_icalendar))
                QVERIFY2(sourceErrors.contains(error), qPrintable(e.uid + ": " + error));
        }
    }
}

void TestICalReference::writerTextsPassBothReferences()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QList<Task> tasks = writerSamples();
    QStringList paths;
    QStringList texts;
    for (const Task& t : tasks) {
        texts << ICalParser::serializeTaskToVCalendar(t);
        paths << writeFile(dir, t.uid + ".ics", texts.last());
        const QStringList errors = LibicalErrors::of(texts.last());
        QVERIFY2(errors.isEmpty(), qPrintable(t.uid + ": " + errors.join("; ")));
        QCOMPARE(libicalCategories(texts.last()), t.categories);
    }
    const QJsonObject reference = pythonRead(paths);
    QVERIFY2(!reference.isEmpty(), "the Python reader failed");
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const QJsonArray python = reference.value(paths[i]).toObject().value("todos").toArray();
        QCOMPARE(python.size(), 1);
        const QJsonArray ours = ourTodos(texts[i]);
        QCOMPARE(ours.size(), 1);
        // Python gives the title escaped back as the writer's input; line ends
        // come back as LF in every reader.
        QString title = tasks[i].title;
        title.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QCOMPARE(ours[0].toArray()[3].toString(), title);
        QCOMPARE(python[0].toArray(), ours[0].toArray());
    }
}

QTEST_GUILESS_MAIN(TestICalReference)
#include "tst_icalreference.moc"
