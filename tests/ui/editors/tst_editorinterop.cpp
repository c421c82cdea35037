// What the editors store, judged by other readers: libical's parser and its
// RFC 5545 restriction check, python3-icalendar for the values, and
// python3-dateutil and libical for the occurrences of every rule the
// recurrence editor writes. The fixtures standing for a server's copy are
// written by python3-icalendar.

#include "ical/ICalParser.h"
#include "model/LocalDefaults.h"
#include "model/RruleExpander.h"
#include "storage/EventRepository.h"
#include "storage/TaskRepository.h"
#include "support/LibicalErrors.h"
#include "ui/common/EditorFixture.h"
#include "ui/common/ModalDriver.h"
#include "ui/editors/EventFormDialog.h"
#include "ui/editors/TaskFormDialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <libical/ical.h>

namespace {

// write <dir>: the rich fixtures. read <file>: what the text holds, as JSON.
// occurrences <file> <n>: the first n starts of its rule, by dateutil.
const char* const kPython = R"PY(
import datetime, json, sys, zoneinfo
import icalendar
from dateutil.rrule import rrulestr

def write(folder):
    cal = icalendar.Calendar()
    cal.add('prodid', '-//Another Server//EN')
    cal.add('version', '2.0')
    ev = icalendar.Event()
    ev.add('uid', 'rich-event@example.org')
    ev.add('dtstamp', datetime.datetime(2025, 1, 2, 10, 0, tzinfo=datetime.timezone.utc))
    ev.add('summary', 'Team offsite')
    ev.add('description', 'Bring laptops; agenda, later')
    ev.add('location', 'Hut 7, Lake Road')
    ev.add('dtstart', datetime.date(2025, 3, 1))
    ev.add('dtend', datetime.date(2025, 3, 2))
    ev.add('rrule', {'freq': 'weekly', 'byday': 'SA', 'count': 10})
    ev.add('exdate', [datetime.date(2025, 3, 15)])
    ev.add('x-custom-flag', 'keep-me')
    ev.add('class', 'CONFIDENTIAL')
    for name, mail, status in (('Ana Lima', 'ana@example.org', 'ACCEPTED'),
                               ('Bo Chen', 'bo@example.org', 'TENTATIVE')):
        who = icalendar.vCalAddress('mailto:' + mail)
        who.params['cn'] = icalendar.vText(name)
        who.params['role'] = icalendar.vText('REQ-PARTICIPANT')
        who.params['partstat'] = icalendar.vText(status)
        who.params['x-num-guests'] = icalendar.vText('1')
        ev.add('attendee', who, encode=0)
    alarm = icalendar.Alarm()
    alarm.add('action', 'DISPLAY')
    alarm.add('description', 'Pack the bags')
    alarm.add('trigger', datetime.timedelta(minutes=-30))
    alarm.add('x-alarm-note', 'from the server')
    ev.add_component(alarm)
    cal.add_component(ev)
    open(folder + '/event.ics', 'wb').write(cal.to_ical())

    cal = icalendar.Calendar()
    cal.add('prodid', '-//Another Server//EN')
    cal.add('version', '2.0')
    todo = icalendar.Todo()
    todo.add('uid', 'rich-todo@example.org')
    todo.add('dtstamp', datetime.datetime(2025, 1, 2, 10, 0, tzinfo=datetime.timezone.utc))
    todo.add('summary', 'Renew the lease')
    todo.add('due', datetime.datetime(2025, 6, 20, 16, 0, tzinfo=datetime.timezone.utc))
    todo.add('location', 'Office 3')
    todo.add('url', 'https://example.org/lease')
    todo.add('class', 'PRIVATE')
    alarm = icalendar.Alarm()
    alarm.add('action', 'DISPLAY')
    alarm.add('description', 'Lease')
    alarm.add('trigger', datetime.datetime(2025, 6, 19, 8, 0, tzinfo=datetime.timezone.utc))
    todo.add_component(alarm)
    cal.add_component(todo)
    open(folder + '/todo.ics', 'wb').write(cal.to_ical())

def stamp(value):
    if isinstance(value, datetime.datetime):
        if value.tzinfo is None:
            return value.strftime('%Y-%m-%dT%H:%M:%S')
        return value.astimezone(datetime.timezone.utc).strftime('%Y-%m-%dT%H:%M:%SZ')
    return value.strftime('%Y-%m-%d')

def read(path):
    cal = icalendar.Calendar.from_ical(open(path, 'rb').read())
    out = []
    for comp in cal.walk():
        if comp.name not in ('VEVENT', 'VTODO'):
            continue
        item = {'kind': comp.name}
        for key in ('SUMMARY', 'DESCRIPTION', 'LOCATION', 'URL', 'CLASS', 'X-CUSTOM-FLAG', 'UID'):
            if key in comp:
                item[key] = str(comp[key])
        for key in ('DTSTART', 'DTEND', 'DUE'):
            if key in comp:
                item[key] = stamp(comp[key].dt)
        if 'RRULE' in comp:
            item['RRULE'] = comp['RRULE'].to_ical().decode()
        exdates = comp.get('EXDATE')
        if exdates is not None:
            if not isinstance(exdates, list):
                exdates = [exdates]
            item['EXDATE'] = sorted(stamp(d.dt) for e in exdates for d in e.dts)
        people = comp.get('ATTENDEE', [])
        if not isinstance(people, list):
            people = [people]
        item['ATTENDEE'] = sorted('%s|%s|%s|%s' % (str(p).lower(), p.params.get('CN', ''),
                                  p.params.get('PARTSTAT', ''), p.params.get('X-NUM-GUESTS', ''))
                                  for p in people)
        alarms = []
        for sub in comp.subcomponents:
            if sub.name == 'VALARM':
                trigger = sub['TRIGGER'].dt
                alarms.append('%s|%s|%s' % (sub.get('ACTION'),
                    stamp(trigger) if isinstance(trigger, datetime.datetime)
                    else int(trigger.total_seconds()), sub.get('X-ALARM-NOTE', '')))
        item['VALARM'] = sorted(alarms)
        out.append(item)
    print(json.dumps(out))

def occurrences(path, count):
    count = int(count)
    cal = icalendar.Calendar.from_ical(open(path, 'rb').read())
    ev = cal.walk('VEVENT')[0]
    start = ev['DTSTART'].dt
    if not isinstance(start, datetime.datetime):
        start = datetime.datetime(start.year, start.month, start.day)
    elif start.tzinfo is not None and hasattr(start.tzinfo, 'zone'):
        # pytz zones cannot move along a rule; the same zone from zoneinfo can.
        start = start.replace(tzinfo=zoneinfo.ZoneInfo(start.tzinfo.zone))
    rule = rrulestr(ev['RRULE'].to_ical().decode(), dtstart=start)
    out = []
    for when in rule:
        if len(out) == count:
            break
        out.append({'wall': when.strftime('%Y-%m-%dT%H:%M'), 'utc': stamp(when) if when.tzinfo else ''})
    print(json.dumps(out))

getattr(sys.modules[__name__], sys.argv[1])(*sys.argv[2:])
)PY";

// Runs the script above; the first argument names the Python function to call and the rest become
// its parameters. A timeout, a failed start or a nonzero exit gives a null document, whose array()
// is empty, so callers see missing values in their comparisons and the reason as a warning in the
// test log.
QJsonDocument python(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
        QStringList { QStringLiteral("-c"), QString::fromUtf8(kPython) } + arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning().noquote() << process.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput());
}

// Gives an empty string both for an empty file and for one that cannot be opened, so a caller has
// to test the text, or what was parsed from it, before relying on it.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Replaces a file of the same name. It is opened without the text flag, so the CRLF line ends of
// iCalendar reach the reader unchanged.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return path;
}

// Gives the properties of the first VEVENT or VTODO in the text, as python3-icalendar reads them.
// Every call writes the same read.ics, which works because python() waits for the script to end
// before returning. If the script fails the object is empty, and each value() taken from it is
// undefined and converts to an empty string or array.
QJsonObject pythonRead(const QTemporaryDir& dir, const QString& text)
{
    return python({ QStringLiteral("read"), writeFile(dir, QStringLiteral("read.ics"), text) })
        .array()
        .first()
        .toObject();
}

// Wall-clock starts of the first `count` occurrences of the rule of the
// first VEVENT, as libical's iterator gives them.
QStringList libicalWallStarts(const QString& text, int count)
{
    const QByteArray bytes = text.toUtf8();
    icalcomponent* calendar = icalparser_parse_string(bytes.constData());
    icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    const icaltimetype start = icalcomponent_get_dtstart(event);
    icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    icalrecur_iterator* it = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
    QStringList out;
    // The iterator returns a null time once the rule is used up, so a rule with COUNT=5 gives five
    // entries even when 20 are asked for. The size check is what ends a rule with neither COUNT
    // nor UNTIL.
    for (icaltimetype t = icalrecur_iterator_next(it);
         !icaltime_is_null_time(t) && out.size() < count; t = icalrecur_iterator_next(it)) {
        // Zero-padded to the shape the script and the test use, such as 2025-03-20T09:00, because
        // the lists are compared as strings. A date-only start counts as midnight, as it does in
        // the script.
        out << QStringLiteral("%1-%2-%3T%4:%5")
                   .arg(t.year, 4, 10, QLatin1Char('0'))
                   .arg(t.month, 2, 10, QLatin1Char('0'))
                   .arg(t.day, 2, 10, QLatin1Char('0'))
                   .arg(t.is_date ? 0 : t.hour, 2, 10, QLatin1Char('0'))
                   .arg(t.is_date ? 0 : t.minute, 2, 10, QLatin1Char('0'));
    }
    // The iterator and the parsed tree are both freed here; event and rule are parts of the tree
    // and go with it.
    icalrecur_iterator_free(it);
    icalcomponent_free(calendar);
    return out;
}

// A rule's parts in a fixed order: readers write them in their own.
QStringList ruleParts(const QString& rule)
{
    // "FREQ=DAILY;COUNT=5" and "COUNT=5;FREQ=DAILY" both become COUNT=5, FREQ=DAILY. Skipping
    // empty parts turns an empty rule into an empty list, so an event without a rule equals a text
    // without RRULE.
    QStringList parts = rule.split(u';', Qt::SkipEmptyParts);
    parts.sort();
    return parts;
}

QJsonArray strings(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}

} // namespace

// Each test saves through a real form, takes raw_icalendar from the stored row and has other
// readers judge it. The fixture is new for each test and data row, while the folder stays for the
// whole run, so the files in it are overwritten as the tests go on.
class TestEditorInterop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<EditorFixture>();
        QVERIFY(m_fixture->start());
        QVERIFY(m_dir.isValid());
        // Pins the local time, so that nothing a form derives from the current moment depends on
        // the day the suite runs.
        fixLocalNow(QDate(2025, 2, 20), QTime(10, 0));
    }

    void cleanup() { m_fixture.reset(); }

    // A server's all-day series edited in its title only: everything else
    // the server sent goes back with the next push.
    void richEventSurvivesATitleEdit()
    {
        python({ QStringLiteral("write"), m_dir.path() });
        const QString original = readFile(m_dir.filePath(QStringLiteral("event.ics")));
        QVERIFY(!original.isEmpty());
        // value(0) gives a default Event when nothing was parsed; the uid check on the next line
        // catches that before an empty event is stored.
        Event pulled = ICalParser::parse(original).value(0);
        QVERIFY(!pulled.uid.isEmpty());
        // The text carries no row id, calendar or sync state, so they are added by hand. The id
        // matters most: a form opened on an event without one saves it as new instead of editing
        // it.
        pulled.id = QStringLiteral("row-1");
        pulled.calendar_id = QLatin1String(LocalDefaults::PersonalCalendarId);
        pulled.sync_status = QStringLiteral("synced");
        QVERIFY(m_fixture->state->events()->insert(pulled));

        // Opened on the row read back from storage and not on the parsed object, so a loss on the
        // way into the database would show up too.
        EventFormDialog dialog(
            m_fixture->state.get(), *m_fixture->state->events()->getById(pulled.id));
        auto* title = dialog.findChild<QLineEdit*>(QStringLiteral("title"));
        title->setText(QStringLiteral("Team offsite (spring)"));
        // In place before the click, so that a warning raised by the save is counted; zero boxes
        // means the form accepted the event.
        MessageBoxCatcher boxes;
        clickOk(&dialog);
        QCOMPARE(boxes.count, 0);

        const QString saved = m_fixture->state->events()->getById(pulled.id)->raw_icalendar;
        QCOMPARE(LibicalErrors::of(saved), QStringList());
        // Both texts go through the same reader, so folding and the order of properties do not
        // matter. The script also sorts exception dates, attendees and alarms, which leaves only
        // real changes of value to differ.
        QJsonObject before = pythonRead(m_dir, original);
        QJsonObject after = pythonRead(m_dir, saved);
        QCOMPARE(after.value(QLatin1String("SUMMARY")).toString(),
            QStringLiteral("Team offsite (spring)"));
        // The title is the one intended change. With it taken out of both sides the rest must be
        // equal, including the custom flag, the guests' X-NUM-GUESTS and the alarm's X-ALARM-NOTE.
        before.remove(QLatin1String("SUMMARY"));
        after.remove(QLatin1String("SUMMARY"));
        QCOMPARE(after, before);
        QVERIFY(saved.contains(QLatin1String("CLASS:CONFIDENTIAL")));
        // The script does not report an alarm's description, so the comparison above cannot notice
        // its loss; it is looked for in the text itself.
        QVERIFY(saved.contains(QLatin1String("DESCRIPTION:Pack the bags")));
    }

    void richTodoSurvivesATitleEdit()
    {
        // Writes both fixture files again, so this test does not depend on the event test having
        // run before it.
        python({ QStringLiteral("write"), m_dir.path() });
        const QString original = readFile(m_dir.filePath(QStringLiteral("todo.ics")));
        Task pulled = ICalParser::parseTasks(original).value(0);
        QVERIFY(!pulled.uid.isEmpty());
        pulled.id = QStringLiteral("row-t");
        pulled.calendar_id = QLatin1String(LocalDefaults::PersonalCalendarId);
        QVERIFY(m_fixture->state->tasks()->insert(pulled));

        TaskFormDialog dialog(
            m_fixture->state.get(), *m_fixture->state->tasks()->getById(pulled.id));
        dialog.findChild<QLineEdit*>(QStringLiteral("title"))
            ->setText(QStringLiteral("Renew the lease now"));
        MessageBoxCatcher boxes;
        clickOk(&dialog);
        QCOMPARE(boxes.count, 0);

        const QString saved = m_fixture->state->tasks()->getById(pulled.id)->raw_icalendar;
        QCOMPARE(LibicalErrors::of(saved), QStringList());
        QJsonObject before = pythonRead(m_dir, original);
        QJsonObject after = pythonRead(m_dir, saved);
        QCOMPARE(after.value(QLatin1String("SUMMARY")).toString(),
            QStringLiteral("Renew the lease now"));
        // Only the listed properties are compared here. DUE and the alarm's absolute trigger are
        // brought to UTC by the script, so the same instant written in another zone still counts
        // as equal.
        for (const char* key : { "LOCATION", "URL", "CLASS", "DUE", "VALARM" })
            QCOMPARE(after.value(QLatin1String(key)), before.value(QLatin1String(key)));
    }

    // Texts the event form writes from scratch and after an edit.
    void writtenTextsReadBackAlike_data()
    {
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("exdates");
        QTest::newRow("timed single") << false << ""
                                      << "";
        // The exception must hit a real occurrence: 5 March 2025 is a Wednesday, and the 09:00
        // start is 08:00 UTC on that day. The column has the form of the stored field, a JSON
        // array of iCalendar times.
        QTest::newRow("timed series with exception") << false << "FREQ=WEEKLY;BYDAY=MO,WE"
                                                     << "[\"20250305T080000Z\"]";
        // 3 April is the second of the six monthly dates. An all-day series names its exceptions
        // by date, without a time.
        QTest::newRow("all-day series") << true << "FREQ=MONTHLY;BYMONTHDAY=3;COUNT=6"
                                        << "[\"20250403\"]";
    }

    void writtenTextsReadBackAlike()
    {
        QFETCH(bool, allDay);
        QFETCH(QString, rule);
        QFETCH(QString, exdates);
        Event event;
        // The comma, the line break and the semicolon have to be escaped in iCalendar text, and
        // the comma in the guest's name below needs a quoted parameter. A slip in either writing
        // or reading would change the values compared later.
        event.title = QStringLiteral("Planning, round 2");
        event.description = QStringLiteral("Line one\nLine two; with a semicolon");
        event.location = QStringLiteral("Room 1");
        event.is_all_day = allDay;
        // The end of an all-day event is exclusive: one day on 3 March ends at midnight of 4
        // March. The timed event lasts from 09:00 to 10:00.
        event.start_time = allDay ? local(QDate(2025, 3, 3), 0, 0) : local(QDate(2025, 3, 3), 9, 0);
        event.end_time = allDay ? local(QDate(2025, 3, 4), 0, 0) : local(QDate(2025, 3, 3), 10, 0);
        event.recurrence_rule = rule;
        event.exception_dates = exdates;
        Attendee ana;
        ana.email = QStringLiteral("ana@example.org");
        ana.name = QStringLiteral("Ana, Lima");
        ana.status = QStringLiteral("accepted");
        event.attendees = { ana };
        Reminder reminder;
        reminder.minutes_before = 15;
        event.reminders = { reminder };

        // Saved as new (no id), then edited: both texts are judged.
        EventFormDialog create(m_fixture->state.get(), event);
        MessageBoxCatcher boxes;
        clickOk(&create);
        QCOMPARE(boxes.count, 0);
        const QList<Event> rows = m_fixture->state->events()->getByCalendar(
            QLatin1String(LocalDefaults::PersonalCalendarId));
        // Exactly one row, so rows.first() is the event just created. It also keeps the text of
        // the first save after the edit below has replaced it in storage.
        QCOMPARE(rows.size(), 1);
        EventFormDialog edit(m_fixture->state.get(), rows.first());
        edit.findChild<QLineEdit*>(QStringLiteral("location"))->setText(QStringLiteral("Room 2"));
        clickOk(&edit);
        QCOMPARE(boxes.count, 0);
        const Event stored = *m_fixture->state->events()->getById(rows.first().id);

        for (const QString& text : { rows.first().raw_icalendar, stored.raw_icalendar }) {
            QCOMPARE(LibicalErrors::of(text), QStringList());
            const QJsonObject read = pythonRead(m_dir, text);
            // Both texts are held against the uid of the final row, so the edit must have kept the
            // uid given at creation.
            QCOMPARE(read.value(QLatin1String("UID")).toString(), stored.uid);
            QCOMPARE(read.value(QLatin1String("SUMMARY")).toString(), stored.title);
            QCOMPARE(read.value(QLatin1String("DESCRIPTION")).toString(), stored.description);
            // Writes a time the way the script's stamp() does: a plain date for an all-day event,
            // otherwise UTC with a trailing Z.
            const auto instant = [allDay](const QDateTime& t) {
                return allDay ? t.date().toString(Qt::ISODate)
                              : t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
            };
            QCOMPARE(read.value(QLatin1String("DTSTART")).toString(), instant(event.start_time));
            QCOMPARE(read.value(QLatin1String("DTEND")).toString(), instant(*event.end_time));
            QCOMPARE(ruleParts(read.value(QLatin1String("RRULE")).toString()), ruleParts(rule));
            // A text without EXDATE has no such key, and toArray() turns the missing value into an
            // empty array, the expected result of the first row.
            QCOMPARE(read.value(QLatin1String("EXDATE")).toArray(),
                exdates.isEmpty() ? QJsonArray()
                                  : strings({ allDay ? QStringLiteral("2025-04-03")
                                                     : QStringLiteral("2025-03-05T08:00:00Z") }));
            // The fields are address, name, status and X-NUM-GUESTS, the last empty because the
            // form's guest has none. The row's lower-case "accepted" must be written as ACCEPTED.
            QCOMPARE(read.value(QLatin1String("ATTENDEE")).toArray(),
                strings({ QStringLiteral("mailto:ana@example.org|Ana, Lima|ACCEPTED|") }));
            // Fifteen minutes before the start is a trigger of -15 * 60 = -900 seconds.
            QCOMPARE(read.value(QLatin1String("VALARM")).toArray(),
                strings({ QStringLiteral("DISPLAY|-900|") }));
        }
        // Checked outside the loop, because only the second text was written after the location
        // had changed.
        QCOMPARE(
            pythonRead(m_dir, stored.raw_icalendar).value(QLatin1String("LOCATION")).toString(),
            QStringLiteral("Room 2"));
    }

    // Every rule the recurrence editor writes, on a start that matches it,
    // saved through the event form: the stored text read by dateutil and by
    // libical gives the first occurrences our expansion gives the row.
    void editorRulesExpandAlike_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<bool>("allDay");
        // Twenty days from 20 March reach 8 April and cross the change to summer time on 30 March.
        // The wall time stays 09:00 while the UTC time moves from 08:00 to 07:00, so a series
        // expanded in UTC would fail here.
        QTest::newRow("daily across the clock change")
            << "FREQ=DAILY" << local(QDate(2025, 3, 20), 9, 0) << false;
        QTest::newRow("every third day, five times")
            << "FREQ=DAILY;INTERVAL=3;COUNT=5" << local(QDate(2025, 3, 20), 9, 0) << false;
        QTest::newRow("weekdays") << "FREQ=WEEKLY;BYDAY=MO,WE,FR" << local(QDate(2025, 3, 17), 9, 0)
                                  << false;
        // Seven steps of two weeks from 18 March land on 24 June, the UNTIL day itself. The eighth
        // and last start is kept only if that day counts to its end.
        QTest::newRow("fortnightly until a Tuesday")
            << "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU;UNTIL=20250624" << local(QDate(2025, 3, 18), 9, 0)
            << false;
        QTest::newRow("day of the month")
            << "FREQ=MONTHLY;BYMONTHDAY=15" << local(QDate(2025, 1, 15), 10, 0) << false;
        QTest::newRow("second Tuesday")
            << "FREQ=MONTHLY;BYDAY=2TU" << local(QDate(2025, 1, 14), 10, 0) << false;
        QTest::newRow("last Friday")
            << "FREQ=MONTHLY;BYDAY=-1FR;COUNT=12" << local(QDate(2025, 1, 31), 18, 30) << false;
        QTest::newRow("yearly") << "FREQ=YEARLY;COUNT=10" << local(QDate(2025, 3, 3), 8, 0)
                                << false;
        // 1 March and 31 May 2025 are both Saturdays, 13 weeks apart, so the series has 14 days
        // and its last one is the UNTIL date.
        QTest::newRow("all-day Saturdays until")
            << "FREQ=WEEKLY;BYDAY=SA;UNTIL=20250531" << local(QDate(2025, 3, 1), 0, 0) << true;
    }

    void editorRulesExpandAlike()
    {
        QFETCH(QString, rule);
        QFETCH(QDateTime, start);
        QFETCH(bool, allDay);
        // Upper limit for rules without an end. Shorter series are compared whole, so the readers
        // must also agree on where they stop.
        constexpr int kCount = 20;
        Event event;
        event.title = QStringLiteral("Series");
        event.start_time = start;
        event.end_time = allDay ? start.addDays(1) : start.addSecs(3600);
        event.is_all_day = allDay;
        event.recurrence_rule = rule;
        EventFormDialog dialog(m_fixture->state.get(), event);
        MessageBoxCatcher boxes;
        clickOk(&dialog);
        QCOMPARE(boxes.count, 0);
        const Event row = m_fixture->state->events()
                              ->getByCalendar(QLatin1String(LocalDefaults::PersonalCalendarId))
                              .value(0);
        const QString text = row.raw_icalendar;
        // The row keeps the rule exactly as given, with a bare-date UNTIL; only the text carries
        // the converted form checked below.
        QCOMPARE(row.recurrence_rule, rule);
        // A zoned series is written in its zone, and its UNTIL in the start's
        // value type: the end of that day in the zone, in UTC.
        if (!allDay) {
            QVERIFY(text.contains(QLatin1String("DTSTART;TZID=")));
            if (rule.contains(QLatin1String("UNTIL")))
                QVERIFY(text.contains(QRegularExpression(QStringLiteral("UNTIL=\\d{8}T\\d{6}Z"))));
        }
        QCOMPARE(LibicalErrors::of(text), QStringList());

        // Wall times are compared in the zone of the stored start, the same zone the script takes
        // from DTSTART.
        const QTimeZone zone
            = row.is_all_day ? QTimeZone::systemTimeZone() : row.start_time.timeZone();
        QStringList ourWall;
        QStringList ourUtc;
        // Twenty years are wide enough for the slowest row, ten yearly starts, to come to its end.
        // The limit inside the loop cuts the frequent rules.
        for (const Event& occurrence :
            RruleExpander::expand(row, row.start_time, row.start_time.addYears(20))) {
            if (ourWall.size() == kCount)
                break;
            const QDateTime at
                = allDay ? occurrence.start_time : occurrence.start_time.toTimeZone(zone);
            ourWall << at.toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
            // An all-day start has no instant; the script reports an empty string for it too, so
            // the two UTC lists keep the same length.
            ourUtc << (allDay ? QString()
                              : at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
        }
        // A bare-date UNTIL counts its whole day.
        if (rule.contains(QLatin1String("UNTIL")))
            QVERIFY(ourWall.contains(QLatin1String(
                rule.endsWith(QLatin1String("0624")) ? "2025-06-24T09:00" : "2025-05-31T00:00")));

        QStringList pythonWall;
        QStringList pythonUtc;
        // The rule and the start are both taken from the stored text, so dateutil expands what
        // another program would receive and not the values of the test row.
        const QJsonArray occurrences = python(
            { QStringLiteral("occurrences"), writeFile(m_dir, QStringLiteral("series.ics"), text),
                QString::number(kCount) })
                                           .array();
        for (const QJsonValue& value : occurrences) {
            pythonWall << value.toObject().value(QLatin1String("wall")).toString();
            pythonUtc << value.toObject().value(QLatin1String("utc")).toString();
        }
        // Wall and UTC times are compared apart: a wrong offset after a clock change shows in only
        // one of the two lists.
        QCOMPARE(ourWall, pythonWall);
        QCOMPARE(ourUtc, pythonUtc);
        QCOMPARE(ourWall, libicalWallStarts(text, kCount));
    }

private:
    std::unique_ptr<EditorFixture> m_fixture;
    // Made once with the test object and removed, with the files in it, when that object is
    // destroyed.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestEditorInterop)
#include "tst_editorinterop.moc"
