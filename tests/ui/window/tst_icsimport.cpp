// The import of iCalendar files written by another program (python3-icalendar):
// the stored rows match what an independent reader finds in the file, a
// second import updates every instance in place, failures are named, and a
// long import answers between its batches and can be cancelled whole.

#include "app/IcsImportReader.h"
#include "ical/ICalParser.h"
#include "model/Event.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/RecurringEdits.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/ModalAnswers.h"
#include "ui/window/IcsImportChooser.h"
#include "ui/window/IcsImportDialog.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <sqlite3.h>

namespace {

// 9:00 in Berlin, the very start of the standup's first occurrence in series.ics.
const QDateTime kNow(QDate(2025, 3, 3), QTime(8, 0), Qt::UTC);
// The calendar an import goes to when no preference is set and importFile() gets no calendar id.
const QString kPersonal = QStringLiteral("orvessa-personal-default");

// write <dir> [<count>]: the fixtures. read <file>: each VEVENT as JSON, the
// times as UTC ("Z") or as a date.
const char* const kPython = R"PY(
import datetime, json, sys, zoneinfo
import icalendar

UTC = datetime.timezone.utc
BERLIN = zoneinfo.ZoneInfo('Europe/Berlin')
NEW_YORK = zoneinfo.ZoneInfo('America/New_York')

def calendar():
    cal = icalendar.Calendar()
    cal.add('prodid', '-//Another Program//EN')
    cal.add('version', '2.0')
    return cal

def event(uid, summary, start, end=None, **extra):
    ev = icalendar.Event()
    if uid:
        ev.add('uid', uid)
    ev.add('dtstamp', datetime.datetime(2025, 3, 1, 12, 0, tzinfo=UTC))
    ev.add('summary', summary)
    if start is not None:
        ev.add('dtstart', start)
    if end is not None:
        ev.add('dtend', end)
    for key, value in extra.items():
        ev.add(key.replace('_', '-'), value)
    return ev

def alarm(minutes):
    a = icalendar.Alarm()
    a.add('action', 'DISPLAY')
    a.add('description', 'Reminder')
    a.add('trigger', datetime.timedelta(minutes=-minutes))
    return a

def attendee(mail, name):
    who = icalendar.vCalAddress('mailto:' + mail)
    who.params['cn'] = icalendar.vText(name)
    who.params['partstat'] = icalendar.vText('ACCEPTED')
    return who

def series(with_children, moved_weeks=((1, 11), (2, 10))):
    cal = calendar()
    master = event('standup@example.org', 'Standup', datetime.datetime(2025, 3, 3, 9, 0, tzinfo=BERLIN),
                   datetime.datetime(2025, 3, 3, 9, 15, tzinfo=BERLIN),
                   rrule={'freq': 'weekly', 'count': 10})
    if with_children:
        master.add_component(alarm(15))
        master.add('attendee', attendee('ana@example.org', 'Ana Lima'), encode=0)
    cal.add_component(master)
    for week, hour in moved_weeks:
        day = datetime.date(2025, 3, 3) + datetime.timedelta(weeks=week)
        cal.add_component(event('standup@example.org', 'Standup (moved)',
            datetime.datetime(day.year, day.month, day.day, hour, 0, tzinfo=BERLIN),
            datetime.datetime(day.year, day.month, day.day, hour, 30, tzinfo=BERLIN),
            recurrence_id=datetime.datetime(day.year, day.month, day.day, 9, 0, tzinfo=BERLIN)))
    cal.add_component(event('holiday@example.org', 'Carnival', datetime.date(2025, 3, 4),
                            datetime.date(2025, 3, 5)))
    cal.add_component(event('call@example.org', 'Call with New York',
        datetime.datetime(2025, 3, 6, 10, 0, tzinfo=NEW_YORK), datetime.datetime(2025, 3, 6, 11, 0, tzinfo=NEW_YORK),
        description='Über die Preise sprechen — Änderungen für 2025 ' * 4 + '🎉 Ende',
        location='Café Zürich'))
    return cal.to_ical()

def write(folder, count):
    open(folder + '/series.ics', 'wb').write(series(True))
    open(folder + '/series-bare.ics', 'wb').write(series(False))
    # The organiser moved the fifth week since.
    open(folder + '/series-later.ics', 'wb').write(series(True, ((1, 11), (2, 10), (4, 14))))
    cal = calendar()
    cal.add_component(event(None, 'No identifier', datetime.datetime(2025, 3, 7, 8, 0, tzinfo=UTC)))
    open(folder + '/no-uid.ics', 'wb').write(cal.to_ical())
    cal = calendar()
    cal.add_component(event('cafe@example.org', 'Café crème', datetime.datetime(2025, 3, 8, 8, 0, tzinfo=UTC)))
    open(folder + '/windows-1252.ics', 'wb').write(cal.to_ical().decode('utf-8').encode('cp1252'))
    cal = calendar()
    cal.add_component(event('one@example.org', 'Fine', datetime.datetime(2025, 3, 9, 8, 0, tzinfo=UTC)))
    cal.add_component(event('broken@example.org', 'Broken', datetime.datetime(2025, 3, 9, 9, 0, tzinfo=UTC)))
    cal.add_component(event('nostart@example.org', 'No start', None))
    open(folder + '/failing.ics', 'wb').write(cal.to_ical())
    cal = calendar()
    cal.add_component(event('notes@example.org', 'Long notes', datetime.datetime(2025, 3, 9, 8, 0, tzinfo=UTC),
                            description='Notes of the meeting. ' * 20000))
    open(folder + '/notes.ics', 'wb').write(cal.to_ical())
    cal = calendar()
    start = datetime.datetime(2025, 1, 1, 8, 0, tzinfo=UTC)
    for n in range(count):
        at = start + datetime.timedelta(hours=n)
        cal.add_component(event('big-%d@example.org' % n, 'Item %d' % n, at, at + datetime.timedelta(minutes=30)))
    open(folder + '/big.ics', 'wb').write(cal.to_ical())
    print('written')

def stamp(value):
    value = value.dt
    if isinstance(value, datetime.datetime):
        return value.astimezone(UTC).strftime('%Y-%m-%dT%H:%M:%SZ')
    return value.isoformat()

def read(path):
    cal = icalendar.Calendar.from_ical(open(path, 'rb').read())
    out = []
    for ev in cal.walk('VEVENT'):
        out.append({'uid': str(ev.get('uid', '')), 'summary': str(ev.get('summary', '')),
                    'description': str(ev.get('description', '')),
                    'location': str(ev.get('location', '')),
                    'start': stamp(ev['dtstart']),
                    'recurrence': stamp(ev['recurrence-id']) if 'recurrence-id' in ev else '',
                    'alarms': len(ev.walk('VALARM')),
                    'attendees': len(ev.get('attendee', [])) if isinstance(ev.get('attendee'), list)
                                 else (1 if 'attendee' in ev else 0)})
    print(json.dumps(out))

if sys.argv[1] == 'write':
    write(sys.argv[2], int(sys.argv[3]))
else:
    read(sys.argv[2])
)PY";

// big.ics holds this many events, big-0 to big-9999, one hour apart. It has to be large enough for
// a cancel at the halfway mark to find thousands of rows stored and thousands still to come.
constexpr int kBigCount = 10000;

// Runs the helper script and returns what it prints. A null array means failure, after the
// script's error output went to the log; "write" prints a word at its end so that its success is
// not mistaken for that.
QByteArray python(const QStringList& arguments)
{
    QProcess process;
    // With "-c" the script text itself is the program, and the arguments after it arrive as
    // sys.argv[1] and up: the mode first, then the folder or file.
    process.start(QStringLiteral("/usr/bin/python3"),
        QStringList { QStringLiteral("-c"), QString::fromUtf8(kPython) } + arguments);
    // A program that does not start also ends up here, as waitForFinished() then returns false.
    // After a timeout the destructor of the process kills the script.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning().noquote() << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

// The stored instant or date of a row as the helper writes them.
QString stamp(const Event& event)
{
    // A date must not pass through UTC: midnight of 4 March in Berlin is 23:00 on 3 March there,
    // and Carnival would seem to be a day early.
    if (event.is_all_day)
        return event.start_time.date().toString(Qt::ISODate);
    // The standup at 9:00 in Berlin becomes "2025-03-03T08:00:00Z".
    return event.start_time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

// The recurrence id of a row ("yyyyMMddTHHmmssZ") in the helper's form.
QString recurrenceStamp(const Event& event)
{
    // Series masters and single events have no recurrence id; the helper writes an empty string
    // for them as well.
    if (event.recurrence_id.isEmpty())
        return QString();
    // The "Z" in the pattern is only matched as a letter, so the result is in local time. Setting
    // the zone afterwards keeps the clock reading: "20250310T080000Z" becomes
    // "2025-03-10T08:00:00Z" on a machine in any zone.
    QDateTime at = QDateTime::fromString(event.recurrence_id, QStringLiteral("yyyyMMddTHHmmssZ"));
    at.setTimeZone(QTimeZone::utc());
    return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

} // namespace

// The helper writes its files once for the whole run, while the fixture, the parent window and the
// status text are new for each test and each data row. A test arms its answers to the modal
// dialogs first, then runs the import and looks at the rows and the reported text.
class TestIcsImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void batchesReadAsTheWholeText_data();
    void batchesReadAsTheWholeText();
    void storedRowsMatchTheFile();
    void reimportUpdatesEachInstance();
    void fileWithoutChildrenKeepsStoredOnes();
    void reimportMatchesAnOccurrenceMovedHere();
    void otherFiles_data();
    void otherFiles();
    void chooser_data();
    void chooser();
    void failuresAreNamed();
    void longImportAnswersAndCancelsWhole();

private:
    QString file(const QString& name) const { return m_files.filePath(name); }
    // Imports `name` into the calendar the chooser preselects (or `calendarId`).
    void importFile(const QString& name, const QString& calendarId = QString());
    QList<Event> stored(const QString& calendarId = kPersonal) const
    {
        return m_fixture->state()->events()->getByCalendar(calendarId);
    }

    QTemporaryDir m_files;
    std::unique_ptr<DialogFixture> m_fixture;
    // The parent of the dialogs an import opens; the armed answers and the search for the progress
    // dialog go through it.
    QWidget* m_window = nullptr;
    // The last status text an import reported. It stays empty when the outcome is told in a
    // message box instead.
    QString m_status;
    // "account / calendar" for the personal calendar, the form in which the messages name their
    // target.
    QString m_label;
};

void TestIcsImport::initTestCase()
{
    QVERIFY(m_files.isValid());
    // The array is tested for null, the mark of failure in python(). If this fails, no test runs,
    // as they would lack their files.
    QVERIFY(
        !python({ QStringLiteral("write"), m_files.path(), QString::number(kBigCount) }).isNull());
}

void TestIcsImport::init()
{
    m_fixture = std::make_unique<DialogFixture>();
    QVERIFY(m_fixture->start(kNow));
    m_window = new QWidget;
    m_status.clear();
    // Read from the database, so the expected messages do not depend on what the fixture calls its
    // account and calendar.
    m_label = m_fixture->sql(QStringLiteral(
        "SELECT a.name || ' / ' || c.name FROM calendars c JOIN accounts a ON a.id = c.account_id "
        "WHERE c.id = '%1';")
                                 .arg(kPersonal));
}

void TestIcsImport::cleanup()
{
    // The window goes before the fixture, along with any dialog still under it, because those
    // dialogs work on the fixture's state.
    delete m_window;
    m_window = nullptr;
    m_fixture.reset();
}

// The answer has to be armed before run(), which does not return until the chooser is closed and
// the import is over.
void TestIcsImport::importFile(const QString& name, const QString& calendarId)
{
    ModalAnswers::onNext<IcsImportChooser>(m_window, [calendarId](IcsImportChooser* chooser) {
        if (!calendarId.isEmpty()) {
            auto* combo = chooser->findChild<QComboBox*>();
            // The entries carry the calendar id as their data. The id must be one the chooser
            // offers: findData() gives -1 for others, which would leave nothing selected.
            combo->setCurrentIndex(combo->findData(calendarId));
        }
        chooser->accept();
    });
    // The status text is kept for the tests to compare; the number that comes with it plays no
    // part in them.
    IcsImportDialog::run(m_fixture->state(), m_window, file(name),
        [this](const QString& text, int) { m_status = text; });
}

void TestIcsImport::batchesReadAsTheWholeText_data()
{
    QTest::addColumn<QString>("text");
    // The name is not one a system zone database knows, so only this block can tell that 9:00 in
    // it is 6:00 UTC.
    const QString zone = QStringLiteral(
        "BEGIN:VTIMEZONE\r\nTZID:Custom Zone\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
        "TZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n");
    // `start` begins with its own ":" or ";", so that parameters fit in: ";VALUE=DATE:20250312"
    // gives the line "DTSTART;VALUE=DATE:20250312".
    const auto event = [](const QString& uid, const QString& start) {
        return QStringLiteral("BEGIN:VEVENT\r\nUID:%1\r\nSUMMARY:%1\r\nDTSTART%2\r\nEND:VEVENT\r\n")
            .arg(uid, start);
    };
    // Reading in batches reaches both events before the zone's definition, yet has to give them
    // the same times as a parse of the whole text.
    QTest::newRow("a zone defined after the events that name it") << "BEGIN:VCALENDAR\r\n"
            + event("a", ";TZID=Custom Zone:20250310T090000")
            + event("b", ";TZID=Custom Zone:20250311T090000") + zone + "END:VCALENDAR\r\n";
    // "BEGIN:VEV", a line end and " ENT" unfold to "BEGIN:VEVENT". A reader that looks for the
    // begin line in the raw text, or only for CRLF line ends, would miss event "d".
    QTest::newRow("lone CR line ends and a folded BEGIN line")
        << QString("BEGIN:VCALENDAR\r" + event("c", ":20250310T090000Z")
               + "BEGIN:VEV\r\n ENT\r\nUID:d\r\nDTSTART:20250311T090000Z\r\nEND:VEVENT\r\n"
               + "END:VCALENDAR")
               .replace("\r\n", "\r")
               .replace("\rENT", "\r ENT");
    // The event "lost" has no end line before the next one begins, a stray property follows "e",
    // and the last event has its UID line cut out. What the parser makes of these is not fixed
    // here, only that both ways agree.
    QTest::newRow("an unfinished event, text between events, no UID")
        << "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:lost\r\nnot a line\r\n"
            + event("e", ";VALUE=DATE:20250312") + "X-JUNK:1\r\n"
            + QString(event("f", ":20250313T090000Z")).remove("UID:f\r\n") + "END:VCALENDAR\r\n";
}

void TestIcsImport::batchesReadAsTheWholeText()
{
    QFETCH(QString, text);
    // The parse of the whole text is the measure. It must find something, or the comparison below
    // would pass on two empty lists.
    const QList<Event> whole = ICalParser::parse(text);
    QVERIFY(!whole.isEmpty());
    IcsImportReader reader(text);
    QList<Event> batched;
    // Asking for one event at a time puts a batch boundary between any two events, where a lost
    // zone or a half-read event would show.
    while (!reader.atEnd())
        batched += reader.next(1);
    // The sizes come first: a mismatch ends the test here, before the loop could index past the
    // shorter list.
    QCOMPARE(batched.size(), whole.size());
    for (qsizetype i = 0; i < whole.size(); ++i) {
        QCOMPARE(batched[i].uid, whole[i].uid);
        QCOMPARE(batched[i].start_time, whole[i].start_time);
        QCOMPARE(batched[i].timezone, whole[i].timezone);
        // The raw text counts too, since it is stored with the event; a batch must not leave
        // traces of how the file was cut up.
        QCOMPARE(batched[i].raw_icalendar, whole[i].raw_icalendar);
    }
}

void TestIcsImport::storedRowsMatchTheFile()
{
    importFile(QStringLiteral("series.ics"));
    // The helper reads the same file with another library, so an error in the application's own
    // parser cannot hide in the expected values.
    const QJsonArray expected
        = QJsonDocument::fromJson(python({ QStringLiteral("read"), file("series.ics") })).array();
    // The standup series, its two moved weeks, Carnival and the call with New York.
    QCOMPARE(expected.size(), 5);
    QCOMPARE(m_status, QStringLiteral("Imported 5 events into %1.").arg(m_label));

    const QList<Event> rows = stored();
    QCOMPARE(rows.size(), expected.size());
    for (const QJsonValue& value : expected) {
        const QJsonObject want = value.toObject();
        // The UID alone would match three rows of the standup; together with the recurrence id it
        // matches one.
        const auto row = std::find_if(rows.cbegin(), rows.cend(), [&want](const Event& event) {
            return event.uid == want["uid"].toString()
                && recurrenceStamp(event) == want["recurrence"].toString();
        });
        QVERIFY2(row != rows.cend(), qPrintable(want["summary"].toString()));
        // The call at 10:00 in New York on 6 March is 15:00 UTC, as summer time has not begun
        // there; Carnival compares as the plain date "2025-03-04".
        QCOMPARE(stamp(*row), want["start"].toString());
        // The call's description is long enough to be folded in the file and has umlauts, a dash
        // and an emoji, so bytes lost or split at a fold would show.
        QCOMPARE(row->description, want["description"].toString());
        QCOMPARE(row->location, want["location"].toString());
        QCOMPARE(row->sync_status, QStringLiteral("pending"));
        QCOMPARE(row->reminders.size(), want["alarms"].toInt());
        QCOMPARE(row->attendees.size(), want["attendees"].toInt());
        QCOMPARE(row->title, want["summary"].toString());
        // The UID cannot serve as the row's key, because a series and its moved instances share
        // it.
        QVERIFY(row->id != row->uid);
    }
    // The instances of the series: three rows of one UID, told apart by their recurrence id.
    QCOMPARE(m_fixture->sql("SELECT COUNT(DISTINCT COALESCE(recurrence_id, '')) FROM events "
                            "WHERE uid = 'standup@example.org';"),
        QStringLiteral("3"));
}

void TestIcsImport::reimportUpdatesEachInstance()
{
    importFile(QStringLiteral("series.ics"));
    // As a sync would leave the rows: server identifiers, one of them deleted here since.
    QVERIFY(m_fixture->sql("UPDATE events SET href = '/cal/' || uid, etag = 'e1', "
                           "provider_event_id = 'p-' || id, sync_status = 'synced'; "
                           "UPDATE events SET deleted_at = '2025-03-02T00:00:00Z' "
                           "WHERE uid = 'holiday@example.org'; SELECT 1;")
        == "1");
    // What an update in place must not change: the row's own id, the server's identifiers and the
    // creation time. The fixed order makes the two texts comparable.
    const QString before = m_fixture->sql(
        "SELECT id, href, etag, provider_event_id, created FROM events ORDER BY id;");

    importFile(QStringLiteral("series.ics"));
    // All five count as updated, the one deleted here among them.
    QCOMPARE(m_status, QStringLiteral("Updated 5 existing events in %1.").arg(m_label));
    QCOMPARE(m_fixture->sql(
                 "SELECT id, href, etag, provider_event_id, created FROM events ORDER BY id;"),
        before);
    // Two things in one count: the rows went from "synced" back to "pending", and the deleted
    // Carnival is live again, or it would be 4.
    QCOMPARE(m_fixture->sql("SELECT COUNT(*) FROM events WHERE deleted_at IS NULL AND "
                            "sync_status = 'pending';"),
        QStringLiteral("5"));
    // Each instance kept its own content; the alarm and the guest are not doubled.
    QCOMPARE(m_fixture->sql("SELECT title FROM events WHERE uid = 'standup@example.org' "
                            "ORDER BY COALESCE(recurrence_id, '');"),
        QStringLiteral("Standup\nStandup (moved)\nStandup (moved)"));
    // Counted over the whole tables: the file has one alarm and one guest, both on the series
    // master.
    QCOMPARE(m_fixture->sql("SELECT COUNT(*) FROM reminders; SELECT COUNT(*) FROM attendees;"),
        QStringLiteral("1\n1"));

    // Into another calendar: new rows there, the first calendar untouched.
    QVERIFY(m_fixture->sql("INSERT INTO calendars (id, account_id, url, name, color) VALUES "
                           "('work', 'personal-local-account', 'local://work', 'Work', "
                           "'#00aa00'); SELECT 1;")
        == "1");
    importFile(QStringLiteral("series.ics"), QStringLiteral("work"));
    QCOMPARE(stored(QStringLiteral("work")).size(), 5);
    // The same UIDs now stand in two calendars, so an existing row is looked for only within the
    // chosen one.
    QCOMPARE(m_fixture->sql(
                 "SELECT id, href, etag, provider_event_id, created FROM events WHERE calendar_id "
                 "!= 'work' ORDER BY id;"),
        before);
}

// An occurrence moved here (an override under a UID of its own) is the one a
// later file's override of that occurrence updates: no second row for it.
void TestIcsImport::reimportMatchesAnOccurrenceMovedHere()
{
    importFile(QStringLiteral("series.ics"));
    EventRepository* events = m_fixture->state()->events();
    // The empty recurrence id asks for the series master and not for one of its moved weeks.
    const std::optional<Event> master
        = events->getByUidAndRecurrenceId(QStringLiteral("standup@example.org"), kPersonal, {});
    QVERIFY(master);
    const QTimeZone berlin("Europe/Berlin");
    // Four weeks after 3 March, and one day after Berlin went to summer time: 9:00 is 7:00 UTC
    // here, hence the "070000Z" in the queries, though the series began at 8:00 UTC.
    const QDateTime fifth(QDate(2025, 3, 31), QTime(9, 0), berlin);
    // Moves this one occurrence to 10:00 until 10:15, keeping its quarter of an hour; the other
    // weeks stay.
    QVERIFY(RecurringEdits::apply(events, *events->getById(master->id), fifth, fifth.addSecs(3600),
        fifth.addSecs(4500), RecurringEditScope::ThisEvent));
    // Found by its master's UID, as the override has another UID of its own. A second row for the
    // same occurrence would add a second line to this text and break the comparison after the
    // import.
    const QString moved
        = m_fixture->sql("SELECT id FROM events WHERE master_event_uid = 'standup@example.org' "
                         "AND recurrence_id = '20250331T070000Z';");
    QVERIFY(!moved.isEmpty());

    importFile(QStringLiteral("series-later.ics"));
    QCOMPARE(m_fixture->sql("SELECT id FROM events WHERE master_event_uid = 'standup@example.org' "
                            "AND recurrence_id = '20250331T070000Z';"),
        moved);
    // The series, now three moved weeks, Carnival and the call: six, with none counted as new.
    QCOMPARE(m_status, QStringLiteral("Updated 6 existing events in %1.").arg(m_label));
    // The file's 14:00 replaces the 10:00 set here, so the matched row was really rewritten and
    // not just left alone.
    QCOMPARE(
        events->getById(moved)->start_time, QDateTime(QDate(2025, 3, 31), QTime(14, 0), berlin));
}

void TestIcsImport::fileWithoutChildrenKeepsStoredOnes()
{
    importFile(QStringLiteral("series.ics"));
    // The moved weeks share the UID but have a recurrence id, so the null one picks the master,
    // which holds the alarm and the guest.
    const QString master = m_fixture->sql(
        "SELECT id FROM events WHERE uid = 'standup@example.org' AND recurrence_id IS NULL;");
    // The reminder's id is part of the text, so a reminder deleted and written anew would be
    // noticed even with the same minutes.
    const QString children = m_fixture->sql(QStringLiteral(
        "SELECT id, minutes_before, trigger_time FROM reminders WHERE event_id = '%1'; "
        "SELECT email, name FROM attendees WHERE event_id = '%1';")
                                                .arg(master));
    // Without this, a first import that lost the children would make the comparison below pass on
    // two empty texts.
    QVERIFY(!children.isEmpty());

    // The same events, but the master comes without alarm and guest. Their absence from the file
    // is no order to remove the stored ones.
    importFile(QStringLiteral("series-bare.ics"));
    QCOMPARE(m_fixture->sql(QStringLiteral(
                 "SELECT id, minutes_before, trigger_time FROM reminders WHERE event_id = '%1'; "
                 "SELECT email, name FROM attendees WHERE event_id = '%1';")
                                .arg(master)),
        children);
}

void TestIcsImport::otherFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content"); // written here when not empty
    QTest::addColumn<QString>("boxTitle"); // empty: imported
    QTest::addColumn<QString>("title"); // of the one stored row

    // It even opens an event, but never ends it, so a mere search for the begin line is not enough
    // to call it a calendar.
    QTest::newRow("not iCalendar") << "garbage.ics"
                                   << "This is not a calendar.\r\nBEGIN:VEVENT\r\nno end"
                                   << "Nothing to import" << QString();
    QTest::newRow("a calendar without events")
        << "empty.ics"
        << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n"
        << "Nothing to import" << QString();
    // The helper wrote this file and the next, so their content column stays empty.
    QTest::newRow("an event without UID")
        << "no-uid.ics" << QString() << QString() << "No identifier";
    // Here é and è are single bytes that do not form valid UTF-8 with what follows them, so the
    // title only comes out right if the file is read in the other encoding.
    QTest::newRow("Windows-1252 bytes")
        << "windows-1252.ics" << QString() << QString() << "Café crème";
}

void TestIcsImport::otherFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(QString, boxTitle);
    QFETCH(QString, title);
    if (!content.isEmpty()) {
        // The file is closed at the end of this block, which brings its content to the disk before
        // the import opens it.
        QFile out(file(name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content.toUtf8());
    }
    // An import that finds nothing must leave the calendars as they are, too.
    const QString calendars = m_fixture->sql("SELECT * FROM calendars;");
    std::shared_ptr<ModalAnswers::Box> box;
    // Armed only where a box is expected and before the import, which waits until the box is
    // answered.
    if (!boxTitle.isEmpty())
        box = ModalAnswers::answerBox(m_window, QMessageBox::Ok);
    importFile(name);

    if (!boxTitle.isEmpty()) {
        QVERIFY(box->shown);
        QCOMPARE(box->title, boxTitle);
        QCOMPARE(box->text, QStringLiteral("No events found in \"%1\".").arg(name));
        QCOMPARE(m_fixture->sql("SELECT COUNT(*) FROM events;"), QStringLiteral("0"));
        QCOMPARE(m_fixture->sql("SELECT * FROM calendars;"), calendars);
        return;
    }
    const QList<Event> rows = stored();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().title, title);
    // The event without UID must be given one on the way in.
    QVERIFY(!rows.first().uid.isEmpty());
    QCOMPARE(m_status, QStringLiteral("Imported 1 event into %1.").arg(m_label));
}

void TestIcsImport::chooser_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("preferred"); // "ui/defaultCalendarId"
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("listed"); // the labels after the account's name
    QTest::addColumn<QString>("current");

    // In alphabetical order, although "Zeta" is inserted before "Archive"; "Feed" is missing
    // because it is read-only.
    const QStringList listed { "Archive", "Personal", "Zeta" };
    // The preference beats the default calendar, which would be "Personal".
    QTest::newRow("one event, the preferred calendar")
        << "windows-1252.ics"
        << "zeta"
        << "Import 1 event from \"windows-1252.ics\" into:" << listed << "Zeta";
    // A read-only calendar is never offered: the default calendar comes next.
    QTest::newRow("five events, a read-only preference")
        << "series.ics"
        << "feed"
        << "Import 5 events from \"series.ics\" into:" << listed << "Personal";
    QTest::newRow("no preference")
        << "series.ics" << QString() << "Import 5 events from \"series.ics\" into:" << listed
        << "Personal";
}

void TestIcsImport::chooser()
{
    QFETCH(QString, file);
    QFETCH(QString, preferred);
    QFETCH(QString, prompt);
    QFETCH(QStringList, listed);
    QFETCH(QString, current);
    // A hidden calendar is offered (visibility plays no part), a read-only one is not.
    QVERIFY(m_fixture->sql(
                "INSERT INTO calendars (id, account_id, url, name, color, is_visible) VALUES "
                "('zeta', 'personal-local-account', 'local://zeta', 'Zeta', '#aa0000', 1), "
                "('archive', 'personal-local-account', 'local://archive', 'Archive', '#777777', 0);"
                "INSERT INTO calendars (id, account_id, url, name, color, is_read_only) VALUES "
                "('feed', 'personal-local-account', 'local://feed', 'Feed', '#0000aa', 1);"
                "SELECT 1;")
        == "1");
    // Without a preferred calendar the setting is not written at all, which differs from storing
    // an empty value.
    if (!preferred.isEmpty())
        m_fixture->state()->preferences()->set(QStringLiteral("ui/defaultCalendarId"), preferred);

    // The chooser exists only while run() is waiting on it, so its texts are copied out in the
    // handler and compared afterwards.
    QString shownPrompt;
    QStringList shownLabels;
    QString shownCurrent;
    ModalAnswers::onNext<IcsImportChooser>(m_window, [&](IcsImportChooser* chooser) {
        QCOMPARE(chooser->windowTitle(), QStringLiteral("Import events"));
        shownPrompt = chooser->findChild<QLabel*>()->text();
        auto* combo = chooser->findChild<QComboBox*>();
        // The entries read "account / calendar"; the part from the first separator on leaves the
        // calendar's name.
        for (int i = 0; i < combo->count(); ++i)
            shownLabels.append(combo->itemText(i).section(QStringLiteral(" / "), 1));
        shownCurrent = combo->currentText().section(QStringLiteral(" / "), 1);
        // One picture is enough, so only one of the data rows takes it.
        if (QTest::currentDataTag() == QByteArray("five events, a read-only preference"))
            QVERIFY(saveScreenshots(m_fixture->state()->theme(), chooser, "ics-import-chooser"));
        chooser->reject();
    });
    // The fetched column named "file" hides the method of that name, hence the "this->".
    IcsImportDialog::run(
        m_fixture->state(), m_window, this->file(file), [](const QString&, int) {});
    QCOMPARE(shownPrompt, prompt);
    QCOMPARE(shownLabels, listed);
    QCOMPARE(shownCurrent, current);
    // The chooser was turned down, so the import must end without storing an event.
    QCOMPARE(m_fixture->sql("SELECT COUNT(*) FROM events;"), QStringLiteral("0"));
}

void TestIcsImport::failuresAreNamed()
{
    // The trigger refuses a single row. Its message says "disk full", yet the box below must name
    // an ordinary storing failure: the wording of an error does not make the disk full.
    QVERIFY(m_fixture->sql("CREATE TRIGGER refuse_broken BEFORE INSERT ON events "
                           "WHEN NEW.title = 'Broken' BEGIN SELECT RAISE(ABORT, 'disk full'); "
                           "END; SELECT 1;")
        == "1");
    auto box = ModalAnswers::answerBox(m_window, QMessageBox::Ok);
    importFile(QStringLiteral("failing.ics"));
    QVERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("Import incomplete"));
    // Of the three events one is stored, one lacks its start and one is refused; each failure is
    // listed under its own reason with the event's title.
    QCOMPARE(box->text,
        QStringLiteral("Imported 1 event into %1.\n\n1 event(s) have a start that could not be "
                       "read:\n• No start\n\n1 event(s) could not be stored:\n• Broken")
            .arg(m_label));
    // The titles come from the file, so the box must not read them as markup.
    QCOMPARE(box->format, Qt::PlainText);
    // A refused row does not take the good one with it.
    QCOMPARE(m_fixture->sql("SELECT title FROM events;"), QStringLiteral("Fine"));

    // A disk without room is named as such: the file may grow no further.
    QSqlQuery full(m_fixture->state()->database()->db());
    // VACUUM gives back the free pages. With the page count then set as the maximum, a write that
    // needs a new page fails as on a full disk. The limit belongs to the connection, so it is set
    // on the application's own.
    QVERIFY(full.exec(QStringLiteral("VACUUM")));
    QVERIFY(full.exec(QStringLiteral("PRAGMA page_count")) && full.next());
    const int pages = full.value(0).toInt();
    QVERIFY(full.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
    box = ModalAnswers::answerBox(m_window, QMessageBox::Ok);
    // Its one description is 22 characters times 20000, about 440 kB, far more than the room left
    // in the pages in use.
    importFile(QStringLiteral("notes.ics"));
    QVERIFY(box->shown);
    QCOMPARE(box->text,
        QStringLiteral("Nothing was imported into %1.\n\nThe disk is full: 1 event(s) could not "
                       "be stored:\n• Long notes")
            .arg(m_label));
    // Lifts the limit again, so that the failures below come from the refused inserts alone.
    QVERIFY(full.exec(QStringLiteral("PRAGMA max_page_count = 1073741823")));

    // Nothing stored is never reported as a success.
    QVERIFY(m_fixture->refuse(QStringLiteral("INSERT"), QStringLiteral("events")));
    // "Fine" is stored from the first import and would be updated rather than inserted, which the
    // refusal of inserts does not stop. With the table empty, both readable events have to be
    // inserted and fail.
    QVERIFY(m_fixture->sql("DELETE FROM events; SELECT 1;") == "1");
    box = ModalAnswers::answerBox(m_window, QMessageBox::Ok);
    importFile(QStringLiteral("failing.ics"));
    QVERIFY(box->shown);
    // Only the beginning is compared; the titles listed after it are left open.
    QVERIFY2(box->text.startsWith(
                 QStringLiteral("Nothing was imported into %1.\n\n1 event(s) have a start that "
                                "could not be read:\n• No start\n\n2 event(s) could not be stored")
                     .arg(m_label)),
        qPrintable(box->text));
    // None of the three imports reported a status text, since each ended in a box.
    QCOMPARE(m_status, QString());
}

void TestIcsImport::longImportAnswersAndCancelsWhole()
{
    // A stored instance the file updates: the cancel must bring it back as it was.
    importFile(QStringLiteral("series.ics"));
    // The call takes on the UID of the sixth event in big.ics, so the import overwrites its title
    // "Before" with "Item 5" well ahead of the cancel.
    QVERIFY(m_fixture->sql("UPDATE events SET uid = 'big-5@example.org', title = 'Before' "
                           "WHERE uid = 'call@example.org'; SELECT 1;")
        == "1");
    // Every column but the change counter, which the restoring write moves.
    const QString columns
        = m_fixture
              ->sql("SELECT group_concat(name, ', ') FROM pragma_table_info('events') "
                    "WHERE name != 'change_count';")
              .trimmed();
    // Built from the table's own column list, so a column added later is compared without a change
    // here.
    const QString rows = QStringLiteral("SELECT %1 FROM events ORDER BY id;").arg(columns);
    const QString before = m_fixture->sql(rows);

    // While the import runs, the window's event loop turns, never inside a transaction.
    int turns = 0;
    int turnsInTransaction = 0;
    QTimer probe;
    // SQLite itself is asked about the transaction: autocommit is off on a connection from BEGIN
    // until the commit or rollback.
    sqlite3* handle = m_fixture->state()->database()->handle();
    // With an interval of 0 the timer fires whenever the event loop gets to run, so each call
    // stands for a moment in which the window could answer.
    connect(&probe, &QTimer::timeout, this, [&] {
        ++turns;
        if (!sqlite3_get_autocommit(handle))
            ++turnsInTransaction;
        // Cancel once a good part is saved.
        auto* progress = m_window->findChild<QProgressDialog*>();
        // The label tells the saving from other work in the same dialog, and the value from 5000
        // on makes sure there are many stored rows for the cancel to take back.
        if (progress && progress->labelText().startsWith(QStringLiteral("Saving"))
            && progress->value() >= kBigCount / 2)
            progress->cancel();
    });
    probe.start(0);
    importFile(QStringLiteral("big.ics"));
    probe.stop();

    // Guards the next line: had the loop hardly turned, a count of 0 inside transactions would
    // prove nothing.
    QVERIFY(turns > 10);
    QCOMPARE(turnsInTransaction, 0);
    QCOMPARE(m_status, QStringLiteral("Import cancelled; nothing was stored."));
    // The clock stands still here, so even the restored row's modification time matches.
    QCOMPARE(m_fixture->sql(rows), before);

    // Without a cancel the whole file goes in.
    probe.disconnect();
    importFile(QStringLiteral("big.ics"));
    // 9999 events are new, and big-5 again meets the row prepared above. That the count is the
    // full one also shows that the cancelled run left none of its rows behind.
    QCOMPARE(m_status,
        QStringLiteral("Imported %1 and updated 1 in %2.")
            .arg(QString::number(kBigCount - 1), m_label));
}

QTEST_MAIN(TestIcsImport)
#include "tst_icsimport.moc"
