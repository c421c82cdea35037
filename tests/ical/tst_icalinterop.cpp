// Files in the shapes other calendar programs export (tests/ical/interop/,
// written by hand), read by us and by two independent readers: python3-icalendar
// with the files' VTIMEZONEs resolved, and libical (linked into this test only).
// Our written texts must expand like the originals (python3-dateutil) and pass
// libical's restriction check.
#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "model/RruleExpander.h"
#include "support/LibicalErrors.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

// The fixtures that both expansion tests run on, listed by hand. UIDs must differ between these
// files: writtenSeriesExpandLikeTheOriginals gathers the reference starts of the whole list in one
// object keyed by UID, where a second series with the same UID would replace the first.
const char* const kRecurringFixtures[]
    = { "windows-client.ics", "custom-zones.ics", "rdate.ics", "allday-series.ics", "dst-gap.ics",
          "exchange-own-rules.ics", "notes-rdate-zone.ics", "floating-series.ics",
          "exchange-allday-until.ics", "exchange-escaped-tzid.ics", "byday-blanks.ics" };
// Two years, across four clock changes of each zone.
const char* const kWindowFrom = "20250101T000000Z";
// Both bounds are handed as text to the Python script and to icaltime_from_string, and our own
// side parses them with a fixed pattern, so they have to keep this exact shape, with seconds and
// the closing Z.
const char* const kWindowTo = "20270101T000000Z";

// With the variable unset this yields "/ical", and the first fixture read then ends the run in
// readFile.
QString sourceDir()
{
    return qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR") + QLatin1String("/ical");
}

QString fixturePath(const QString& name)
{
    return sourceDir() + QLatin1String("/interop/") + name;
}

// Ends the whole run on an unreadable file: QVERIFY returns without a value, so it cannot be used
// in a function that returns something.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Hands the path back so that a caller can write and collect it in one expression. The QFile is
// closed when it goes out of scope, so the text is on disk before the Python reader is started on
// it.
QString writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Runs the Python reader and returns its JSON, an object keyed by the file paths given as
// arguments. A failure comes back as an empty object, which would look like a file without
// entries, so callers check for it or compare against a value that can't be empty.
QJsonObject judge(const QStringList& arguments)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        QStringList { sourceDir() + QLatin1String("/ical_judge.py") } + arguments);
    // waitForFinished also returns false when the interpreter could not be started, so that case,
    // a run over two minutes and an error exit end the same way, with stderr in the test log.
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        qWarning().noquote() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Gives a time the form the readers are compared in: "D20250506" for a date, "T20250506T070809Z"
// for an instant. The letter keeps an all-day date from ever equalling a timed value. The date
// branch must not convert to UTC: midnight of 6 May in Berlin is 22:00 on 5 May in UTC, which
// would name the wrong day.
QJsonValue timeValue(const std::optional<QDateTime>& t, bool dateOnly)
{
    if (!t || !t->isValid())
        return QJsonValue::Null;
    if (dateOnly)
        return QLatin1String("D") + t->date().toString(QStringLiteral("yyyyMMdd"));
    return QLatin1String("T") + t->toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// A stored date list in the judge's form: "D" + date or "T" + UTC time, sorted.
// A floating series keeps local wall-clock times.
QJsonArray dateList(const QString& json)
{
    // An empty or unreadable JSON text parses to an empty array, so an event without such dates
    // compares equal to a reader that found none.
    QStringList out;
    for (const QJsonValue& v : QJsonDocument::fromJson(json.toUtf8()).array()) {
        const QString text = v.toString();
        // The length tells the stored forms apart: 8 characters are a date, 15 a wall-clock time
        // without Z, 16 a UTC time that just needs its "T" in front. On a machine in Berlin,
        // "20250405T073000" is read as local time and becomes "T20250405T053000Z".
        if (text.size() == 15)
            out << timeValue(
                QDateTime::fromString(text, QStringLiteral("yyyyMMdd'T'HHmmss")), false)
                       .toString();
        else
            out << (text.size() == 8 ? QLatin1String("D") : QLatin1String("T")) + text;
    }
    // The readers may list dates in another order than we store them. Both sides are sorted as
    // text, which for these fixed-width forms is also the order in time.
    out.sort();
    return QJsonArray::fromStringList(out);
}

// Keeps the order and the sign of the reminders, so a comparison fails on swapped alarms or on a
// reminder that changed from after to before.
QJsonArray reminderMinutes(const QList<Reminder>& reminders)
{
    QJsonArray out;
    for (const Reminder& r : reminders)
        out.append(r.minutes_before);
    return out;
}

// Our event under the same keys that the Python reader and libicalEvents use. compareEvent looks
// values up by those keys, so a key renamed here must be renamed on the other sides too.
QJsonObject eventView(const Event& e)
{
    return QJsonObject {
        { "uid", e.uid },
        { "start", timeValue(e.start_time, e.is_all_day) },
        { "end", timeValue(e.end_time, e.is_all_day) },
        // A floating series names its instances by local wall-clock time.
        { "rid",
            e.recurrence_id.isEmpty()          ? QJsonValue()
                : e.recurrence_id.size() == 15 ? timeValue(
                      QDateTime::fromString(e.recurrence_id, QStringLiteral("yyyyMMdd'T'HHmmss")),
                      false)
                                               : QJsonValue(QLatin1String("T") + e.recurrence_id) },
        { "rdates", dateList(e.recurrence_dates) },
        { "exdates", dateList(e.exception_dates) },
        { "alarms", reminderMinutes(e.reminders) },
    };
}

// Start and due each have their own date-only flag, since a task can mix the two.
// taskEditKeepsTheStoredTodo compares this object whole with Python's, so a key added here must
// exist there as well.
QJsonObject taskView(const Task& t)
{
    return QJsonObject {
        { "uid", t.uid },
        { "start", timeValue(t.start_date, t.start_is_date_only) },
        { "due", timeValue(t.due_date, t.due_is_date_only) },
        { "alarms", reminderMinutes(t.reminders) },
    };
}

// libical's instant of a time, with the zone its TZID names in `calendar`.
QJsonValue libicalTime(icaltimetype t, const char* tzid, icalcomponent* calendar)
{
    // Null stands for an absent time on every side; timeValue gives the same for ours.
    if (icaltime_is_null_time(t))
        return QJsonValue::Null;
    if (t.is_date)
        return QLatin1String("D")
            + QDate(t.year, t.month, t.day).toString(QStringLiteral("yyyyMMdd"));
    // The zone is looked for in order: the one libical attached while parsing, then the calendar's
    // own VTIMEZONE for the TZID, then libical's built-in zones. The file's definition has to come
    // before the built-in one, because a file may define a known name with rules of its own.
    const icaltimezone* zone = t.zone;
    if (!zone && tzid && !icaltime_is_utc(t)) {
        zone = icalcomponent_get_timezone(calendar, tzid);
        if (!zone)
            zone = icaltimezone_get_builtin_timezone(tzid);
    }
    // A time that ends up without a zone, be it floating or with a TZID nobody knows, is taken as
    // local time of this machine. Our floating times are read the same way in dateList and
    // eventView, so both sides move together when the machine's zone changes.
    QDateTime at;
    if (zone || icaltime_is_utc(t))
        at = QDateTime::fromSecsSinceEpoch(
            icaltime_as_timet_with_zone(t, zone ? zone : icaltimezone_get_utc_timezone()), Qt::UTC);
    else
        at = QDateTime(
            QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), Qt::LocalTime);
    return timeValue(at, false);
}

// Accepts a null property, so callers can pass the result of a lookup straight in. The returned
// text belongs to the property and must not be used after the calendar is freed.
const char* tzidOf(icalproperty* p)
{
    icalparameter* param = p ? icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER) : nullptr;
    return param ? icalparameter_get_tzid(param) : nullptr;
}

// Collects the values of one property kind, RDATE or EXDATE, in the same sorted form as dateList.
// A value that libicalTime turns into null is left out.
QJsonArray libicalDates(icalcomponent* event, icalproperty_kind kind, icalcomponent* calendar)
{
    QStringList out;
    // The position of this iteration is kept inside the component, so nothing in the loop body may
    // start another walk over the properties of the same event.
    for (icalproperty* p = icalcomponent_get_first_property(event, kind); p;
         p = icalcomponent_get_next_property(event, kind)) {
        const icaltimetype t = kind == ICAL_RDATE_PROPERTY ? icalproperty_get_rdate(p).time
                                                           : icalproperty_get_exdate(p);
        const QJsonValue v = libicalTime(t, tzidOf(p), calendar);
        if (v.isString())
            out << v.toString();
    }
    out.sort();
    return QJsonArray::fromStringList(out);
}

// Every VEVENT as {uid, start, end, rid, rdates, exdates} the way libical reads it.
QJsonArray libicalEvents(const QByteArray& bytes)
{
    QJsonArray out;
    icalcomponent* calendar = icalparser_parse_string(bytes.constData());
    // An unparsable text gives an empty list, which the callers notice when they compare the
    // number of events.
    if (!calendar)
        return out;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        const char* uid = icalcomponent_get_uid(e);
        icalproperty* start = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
        icalproperty* end = icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY);
        icalproperty* rid = icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY);
        QJsonValue endValue = QJsonValue::Null;
        // libical derives the end from DURATION when there is no DTEND. Such an end is in the zone
        // of the start, hence the start's TZID. An event with neither property keeps a null end,
        // whatever libical would make up for it.
        if (end || icalcomponent_get_first_property(e, ICAL_DURATION_PROPERTY))
            endValue = libicalTime(icalcomponent_get_dtend(e), tzidOf(end ? end : start), calendar);
        out.append(QJsonObject {
            { "uid", uid ? QJsonValue(QString::fromUtf8(uid)) : QJsonValue() },
            { "start", libicalTime(icalcomponent_get_dtstart(e), tzidOf(start), calendar) },
            { "end", endValue },
            { "rid",
                rid ? libicalTime(icalproperty_get_recurrenceid(rid), tzidOf(rid), calendar)
                    : QJsonValue() },
            { "rdates", libicalDates(e, ICAL_RDATE_PROPERTY, calendar) },
            { "exdates", libicalDates(e, ICAL_EXDATE_PROPERTY, calendar) },
        });
    }
    // Frees the events and properties along with the calendar. The JSON holds its own copies of
    // the texts by now, so nothing in the result points into it.
    icalcomponent_free(calendar);
    return out;
}

QDateTime windowTime(const char* text)
{
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
        .toUTC();
}

QDateTime asUtc(const char* text)
{
    QDateTime t = windowTime(text);
    t.setTimeZone(QTimeZone::utc());
    return t;
}

// Our own starts of a series in the window, in the judge's form.
QJsonArray ourStarts(const Event& master)
{
    // The starts stay in the order the expander returns them, so the comparisons in
    // seriesExpandLikeTheReferences check the order too. Whether they are dates or instants is
    // taken from the master, not from the single occurrence.
    QJsonArray out;
    for (const Event& o : RruleExpander::expand(master, asUtc(kWindowFrom), asUtc(kWindowTo)))
        out.append(timeValue(o.start_time, master.is_all_day));
    return out;
}

// What collectLibicalStart needs to know about the series it is called for, and where it puts the
// results. The two flags must be set before the iteration starts, since the callback gets nothing
// but a time span.
struct LibicalSeries
{
    bool floating = false;
    bool allDay = false;
    QStringList starts;
};

// Called by libical for each occurrence; the signature is the one icalcomponent_foreach_recurrence
// requires, with our LibicalSeries behind the untyped pointer. For a floating 07:30 on 5 April
// 2025 the span says 07:30 UTC; on a machine in Berlin it is rebuilt as 07:30 local time and
// stored as "T20250405T053000Z", the way our own side names it.
void collectLibicalStart(icalcomponent*, icaltime_span* span, void* data)
{
    auto* series = static_cast<LibicalSeries*>(data);
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(span->start, Qt::UTC);
    // The day has to be read off in UTC. Local time west of Greenwich would turn a midnight in UTC
    // into the day before.
    if (series->allDay)
        series->starts << QLatin1String("D") + utc.date().toString(QStringLiteral("yyyyMMdd"));
    else if (series->floating) // libical counts a floating time as UTC
        series->starts
            << timeValue(QDateTime(utc.date(), utc.time(), Qt::LocalTime), false).toString();
    else
        series->starts << timeValue(utc, false).toString();
}

// libical's starts of every rule (with its EXDATEs; instances left out) in the
// window, by UID. Its iteration reads RDATE values as UTC whatever their TZID,
// so they are left to dateutil.
QJsonObject libicalStarts(const QByteArray& bytes)
{
    QJsonObject out;
    icalcomponent* calendar = icalparser_parse_string(bytes.constData());
    if (!calendar)
        return out;
    const icaltimetype from = icaltime_from_string(kWindowFrom);
    const icaltimetype to = icaltime_from_string(kWindowTo);
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        // A series made of RDATEs alone gets no entry in the result, so the caller must not look
        // one up for it.
        if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)
            || !icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY))
            continue;
        // Asks for the first RDATE again after each removal, because taking a property out would
        // upset a running iteration. Removing hands the property over to us, so it has to be freed
        // here.
        while (icalproperty* rdate = icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY)) {
            icalcomponent_remove_property(e, rdate);
            icalproperty_free(rdate);
        }
        const icaltimetype start = icalcomponent_get_dtstart(e);
        LibicalSeries series;
        series.allDay = start.is_date;
        // Floating means a time of day with neither a zone nor the UTC mark. Dates are excluded
        // first, as they have no zone either and are handled as all-day.
        series.floating = !start.is_date && !start.zone && !icaltime_is_utc(start);
        icalcomponent_foreach_recurrence(e, from, to, collectLibicalStart, &series);
        // Sorted so that the list can be compared element by element with the starts our expander
        // returns.
        std::sort(series.starts.begin(), series.starts.end());
        out.insert(
            QString::fromUtf8(icalcomponent_get_uid(e)), QJsonArray::fromStringList(series.starts));
    }
    icalcomponent_free(calendar);
    return out;
}

// Reads a text and keeps the events that RruleExpander takes for the head of a series. Used on the
// fixtures and on texts written by us, where exactly one must be left.
QList<Event> masters(const QString& text)
{
    QList<Event> out;
    for (const Event& e : ICalParser::parse(text)) {
        if (RruleExpander::isSeriesMaster(e))
            out << e;
    }
    return out;
}

// The judges drop nothing; we drop an instance without UID and give every
// other component without UID one of its own.
QJsonArray expectedEvents(const QJsonArray& judged)
{
    // The order of the remaining events is kept, because the callers pair them with ours by index.
    QJsonArray out;
    for (const QJsonValue& v : judged) {
        const QJsonObject e = v.toObject();
        if (e.value("uid").isNull() && !e.value("rid").isNull())
            continue;
        out.append(e);
    }
    return out;
}

// Checks the fields that theirs has, so a reader can leave out a field it does not supply.
// QVERIFY2 returns from this helper only: a mismatch fails the test, but the caller's loop goes on
// to the next event. The objects are taken by value because the UID may be removed from both.
void compareEvent(QJsonObject ours, QJsonObject theirs, const QString& where)
{
    // For a component that came without UID, ours must have made one up. Its text can't be
    // predicted, so it is checked for being non-empty and then left out of the comparison.
    if (theirs.value("uid").isNull()) {
        QVERIFY2(!ours.value("uid").toString().isEmpty(), qPrintable(where));
        ours.remove("uid");
        theirs.remove("uid");
    }
    // QJsonDocument can print an array or object but no bare value, hence the one-element arrays
    // in the message.
    for (auto it = theirs.constBegin(); it != theirs.constEnd(); ++it)
        QVERIFY2(ours.value(it.key()) == it.value(),
            qPrintable(QStringLiteral("%1 %2: ours %3, theirs %4")
                           .arg(where, it.key(),
                               QString::fromUtf8(QJsonDocument(QJsonArray { ours.value(it.key()) })
                                                     .toJson(QJsonDocument::Compact)),
                               QString::fromUtf8(QJsonDocument(QJsonArray { it.value() })
                                                     .toJson(QJsonDocument::Compact)))));
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the rows for the test of
// the same name, and init and cleanup run around every single row.
class TestICalInterop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fixes the time that Clock reports, so that results don't depend on the day the tests are
    // run.
    void init() { Clock::setFixedNow(QDateTime(QDate(2025, 5, 6), QTime(7, 8, 9), Qt::UTC)); }
    // Also runs after a failed test, so the fixed time never leaks into what follows.
    void cleanup() { Clock::setFixedNow(std::nullopt); }

    void readsLikeTheReferences_data();
    void readsLikeTheReferences();
    void writtenSeriesExpandLikeTheOriginals();
    void seriesExpandLikeTheReferences_data();
    void seriesExpandLikeTheReferences();
    void storedTextsKeepTheirZones();
    void writtenTextsKeepTheShapesTheyCameIn();
    void foldedCharactersReadWhole();
    void taskEditKeepsTheStoredTodo();
};

void TestICalInterop::readsLikeTheReferences_data()
{
    QTest::addColumn<QString>("file");
    // Takes whatever .ics files the directory holds, so a new fixture is covered here without
    // being named. For the expansion tests it must also be added to kRecurringFixtures.
    const QStringList files = QDir(sourceDir() + QLatin1String("/interop"))
                                  .entryList({ QStringLiteral("*.ics") }, QDir::Files, QDir::Name);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file;
}

// The readers get the same file in different ways: Python opens it itself, libical parses the raw
// bytes, and our parser gets the text from decodeBytes. Events are compared with both, tasks with
// Python alone.
void TestICalInterop::readsLikeTheReferences()
{
    QFETCH(QString, file);
    const QString path = fixturePath(file);
    const QByteArray bytes = readFile(path);
    const QString text = ICalParser::decodeBytes(bytes);
    const QJsonObject python = judge({ QStringLiteral("read"), path }).value(path).toObject();
    QVERIFY2(!python.isEmpty(), "the Python reader failed");

    const QList<Event> events = ICalParser::parse(text);
    const QJsonArray expected = expectedEvents(python.value("events").toArray());
    // Checked before the loop, since the events are paired by index and a surplus on one side
    // would otherwise shift the pairs or read past the end.
    QCOMPARE(events.size(), expected.size());
    for (qsizetype i = 0; i < events.size(); ++i)
        compareEvent(eventView(events[i]), expected[i].toObject(), file + QLatin1String(" python"));

    const QJsonArray libical = expectedEvents(libicalEvents(bytes));
    QCOMPARE(events.size(), libical.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        QJsonObject ours = eventView(events[i]);
        QJsonObject theirs = libical[i].toObject();
        ours.remove("alarms");
        // libical reads a time in a gap with the offset after it, against RFC
        // 5545 3.3.5; Python follows the RFC, and so do we.
        if (events[i].uid == QLatin1String("gap-start@example.com"))
            theirs.remove("start");
        compareEvent(ours, theirs, file + QLatin1String(" libical"));
    }

    const QList<Task> tasks = ICalParser::parseTasks(text);
    const QJsonArray expectedTasks = python.value("todos").toArray();
    QCOMPARE(tasks.size(), expectedTasks.size());
    for (qsizetype i = 0; i < tasks.size(); ++i)
        compareEvent(
            taskView(tasks[i]), expectedTasks[i].toObject(), file + QLatin1String(" todo"));
}

// Lets Python expand the fixtures and the texts we write from them and compares the starts. Our
// own expander takes no part, so a difference points to the writers or to the parser before them.
void TestICalInterop::writtenSeriesExpandLikeTheOriginals()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList originals;
    QStringList written;
    for (const char* name : kRecurringFixtures) {
        const QString path = fixturePath(QLatin1String(name));
        originals << path;
        const QList<Event> events = ICalParser::parse(ICalParser::decodeBytes(readFile(path)));
        // Counts across the events of a fixture and both writers, so that each text gets its own
        // file: "rdate.ics-0.ics", "rdate.ics-1.ics" and so on.
        int k = 0;
        for (const Event& e : events) {
            // Events without a rule or extra dates, such as moved instances, are no series and
            // have nothing to expand.
            if (e.recurrence_rule.isEmpty() && e.recurrence_dates.isEmpty())
                continue;
            // The whole-text writer, and the in-place update of the stored text.
            for (const QString& text :
                { ICalParser::serializeEventToVCalendar(e), ICalParser::updateEventText(e) }) {
                const QStringList errors = LibicalErrors::of(text);
                QVERIFY2(
                    errors.isEmpty(), qPrintable(e.uid + ": " + errors.join("; ") + "\n" + text));
                written << writeFile(
                    dir.filePath(QStringLiteral("%1-%2.ics").arg(QLatin1String(name)).arg(k++)),
                    text);
            }
        }
    }
    // Two years across four clock changes each.
    const QJsonObject reference
        = judge(QStringList { QStringLiteral("expand"), kWindowFrom, kWindowTo } + originals);
    // The written files go to Python in a single call, and the results are told apart by their
    // paths.
    const QJsonObject ours
        = judge(QStringList { QStringLiteral("expand"), kWindowFrom, kWindowTo } + written);
    QVERIFY2(!reference.isEmpty() && !ours.isEmpty(), "the Python expansion failed");
    // The results come grouped by file. They are flattened to one object by UID, because a written
    // file has another path than the fixture its series came from.
    QJsonObject expected;
    for (const QString& path : originals) {
        const QJsonObject series = reference.value(path).toObject();
        for (auto it = series.constBegin(); it != series.constEnd(); ++it)
            expected.insert(it.key(), it.value());
    }
    int compared = 0;
    for (const QString& path : written) {
        const QJsonObject series = ours.value(path).toObject();
        // A written text comes from one event, so it must expand to exactly one series.
        QCOMPARE(series.size(), 1);
        const QString uid = series.constBegin().key();
        QVERIFY2(expected.contains(uid), qPrintable(uid));
        // Two empty lists would compare equal and hide a series that neither side expanded, so at
        // least one start in the window is required.
        QVERIFY2(!series.constBegin().value().toArray().isEmpty(), qPrintable(uid));
        QCOMPARE(series.constBegin().value().toArray(), expected.value(uid).toArray());
        ++compared;
    }
    QCOMPARE(compared, written.size());
}

void TestICalInterop::seriesExpandLikeTheReferences_data()
{
    QTest::addColumn<QString>("file");
    for (const char* name : kRecurringFixtures)
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Our expansion of every series, as read and as read again after each writer,
// gives the starts that dateutil and libical give the original.
void TestICalInterop::seriesExpandLikeTheReferences()
{
    QFETCH(QString, file);
    const QString path = fixturePath(file);
    const QByteArray bytes = readFile(path);
    const QJsonObject python
        = judge(QStringList { QStringLiteral("expand"), kWindowFrom, kWindowTo, path })
              .value(path)
              .toObject();
    QVERIFY2(!python.isEmpty(), "the Python expansion failed");
    const QJsonObject libical = libicalStarts(bytes);
    const QList<Event> series = masters(ICalParser::decodeBytes(bytes));
    // The loop looks series up by UID from our side, so without this check a series that only
    // Python found would go unnoticed.
    QCOMPARE(series.size(), python.size());
    for (const Event& master : series) {
        const QJsonArray expected = python.value(master.uid).toArray();
        QVERIFY2(!expected.isEmpty(), qPrintable(master.uid));
        QCOMPARE(ourStarts(master), expected);
        // libical moves a start that a clock change skips by the hour skipped.
        if (!master.recurrence_rule.isEmpty() && file != QLatin1String("dst-gap.ics")) {
            // libicalStarts takes the RDATEs out before it iterates, so ours are cleared as well.
            // The exception dates stay in, as libical applies them too.
            Event rule = master;
            rule.recurrence_dates.clear();
            QCOMPARE(ourStarts(rule), libical.value(master.uid).toArray());
        }
        // Writing and reading again must change neither the starts nor the zone, for the text
        // written from scratch as for the updated stored one.
        for (const QString& text : { ICalParser::serializeEventToVCalendar(master),
                 ICalParser::updateEventText(master) }) {
            const QList<Event> again = masters(text);
            QCOMPARE(again.size(), 1);
            QCOMPARE(ourStarts(again.first()), expected);
            // A name that named no zone was local time, and is written as floating time.
            if (master.start_time.timeSpec() != Qt::LocalTime)
                QCOMPARE(again.first().timezone, master.timezone);
        }
    }
}

void TestICalInterop::storedTextsKeepTheirZones()
{
    // The text that gets pushed holds the VTIMEZONEs its TZIDs name, as they
    // came, and reads back to the same instants.
    const QString text
        = ICalParser::decodeBytes(readFile(fixturePath(QStringLiteral("windows-client.ics"))));
    const QList<Event> events = ICalParser::parse(text);
    QVERIFY(events.size() >= 3);
    QVERIFY(events[0].raw_icalendar.contains(
        QLatin1String("BEGIN:VTIMEZONE\r\nTZID:W. Europe Standard Time\r\n")));
    // Only the zones an event refers to go with it: the first event must not carry the zone of the
    // third, although the file defines both.
    QVERIFY(!events[0].raw_icalendar.contains(QLatin1String("TZID:Eastern Standard Time")));
    QVERIFY(events[2].raw_icalendar.contains(
        QLatin1String("BEGIN:VTIMEZONE\r\nTZID:Eastern Standard Time\r\n")));
    QVERIFY(!events[3].raw_icalendar.contains(QLatin1String("VTIMEZONE")));
    // The stored text of an event is a complete calendar of its own, which must parse to that one
    // event.
    for (const Event& e : events) {
        QVERIFY2(LibicalErrors::of(e.raw_icalendar).isEmpty(), qPrintable(e.uid));
        const QList<Event> again = ICalParser::parse(e.raw_icalendar);
        QCOMPARE(again.size(), 1);
        QCOMPARE(again.first().start_time, e.start_time);
        QCOMPARE(again.first().timezone, e.timezone);
    }
    // Windows names are stored as the zone they stand for.
    QCOMPARE(events[0].timezone, QStringLiteral("Europe/Berlin"));
    QCOMPARE(events[2].timezone, QStringLiteral("America/New_York"));
    // Sending a text that lacks a VTIMEZONE adds it.
    const QString bare = QStringLiteral(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//T//EN\r\nBEGIN:VEVENT\r\nUID:x\r\n"
        "DTSTAMP:20250101T000000Z\r\nDTSTART;TZID=Australia/Adelaide:20251005T013000\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n");
    const QString completed = ICalParser::addMissingTimeZones(bare);
    QVERIFY(completed.contains(QLatin1String("BEGIN:VTIMEZONE\r\nTZID:Australia/Adelaide\r\n")));
    QVERIFY2(LibicalErrors::of(completed).isEmpty(), qPrintable(completed));
    // Adelaide moves its clocks forward at 02:00 on this very day. 01:30 is still standard time,
    // UTC+9:30, so the instant is 16:00 UTC on 4 October. With the summer offset of 10:30 it would
    // be 15:00, so the added VTIMEZONE must have the change in the right place.
    QCOMPARE(libicalEvents(completed.toUtf8()).first().toObject().value("start").toString(),
        QStringLiteral("T20251004T160000Z"));
    // Completing a text that is already complete must change nothing, or repeated sending would
    // keep altering it.
    QCOMPARE(ICalParser::addMissingTimeZones(completed), completed);
}

// What the writers write of the shapes other programs send: a zone known by
// its VTIMEZONE keeps its TZID and definition, floating times stay floating,
// an all-day UNTIL becomes its date, a rule loses the blanks in its lists. An
// occurrence deleted here (an exception date in UTC, as the views add it) is
// written in the series' own time.
void TestICalInterop::writtenTextsKeepTheShapesTheyCameIn()
{
    const auto read = [](const char* name) {
        return ICalParser::parse(
            ICalParser::decodeBytes(readFile(fixturePath(QLatin1String(name)))));
    };
    // Split into lines, so that a contains() on the result asks for a whole line and not for a
    // part of one.
    const auto lines = [](const QString& text) { return text.split(QLatin1String("\r\n")); };
    // Long lines are folded as a line break and a space. They must be joined before searching, or
    // a break could fall inside the text looked for. The parameter is a copy, because replace()
    // changes the string in place.
    const auto unfolded
        = [](QString text) { return text.replace(QLatin1String("\r\n "), QString()); };

    const QList<Event> own = read("exchange-own-rules.ics");
    QCOMPARE(own.size(), 2);
    // For such a zone the timezone field holds the whole VTIMEZONE text instead of a zone name.
    // The blank at the end of the TZID belongs to the name and must survive.
    QVERIFY(own[0].timezone.startsWith(
        QStringLiteral("BEGIN:VTIMEZONE\r\nTZID:Mitteleuropäische Zeit \r\n")));
    QCOMPARE(own[1].timezone, own[0].timezone);
    QCOMPARE(own[1].recurrence_id, QStringLiteral("20251111T080000Z"));
    // The moved instance takes the place of its occurrence, on its own wall clock.
    const auto titlesOn = [](const QList<Event>& events, QDate day) {
        QStringList titles;
        for (const Event& e :
            EventExpansion::expand(events, asUtc(kWindowFrom), asUtc(kWindowTo))) {
            if (e.start_time.date() == day)
                titles << e.title;
        }
        return titles;
    };
    // Exactly one title on that day shows that the original occurrence is gone and not listed
    // beside the moved one.
    QCOMPARE(titlesOn(own, QDate(2025, 11, 11)), QStringList { own[1].title });
    Event master = own[0];
    // The two dates lie on either side of the end of summer time on 26 October 2025. 07:00 UTC at
    // two hours' offset and 08:00 UTC at one hour's are both 09:00 on the series' clock, which is
    // what the EXDATE lines below must say.
    master.exception_dates = QStringLiteral(R"(["20251021T070000Z","20251118T080000Z"])");
    for (const QString& text : { ICalParser::serializeEventToVCalendar(master),
             ICalParser::updateEventText(master), ICalParser::updateEventText(own[1]) }) {
        QVERIFY2(LibicalErrors::of(text).isEmpty(), qPrintable(text));
        // Neither writer may add a second copy of the definition next to the one that came with
        // the event.
        QCOMPARE(text.count(QLatin1String("BEGIN:VTIMEZONE")), 1);
        QVERIFY(unfolded(text).contains(own[0].timezone));
    }
    const QStringList written = lines(unfolded(ICalParser::updateEventText(master)));
    QVERIFY(written.contains(
        QStringLiteral("DTSTART;TZID=\"Mitteleuropäische Zeit \":20250902T090000")));
    QVERIFY(written.contains(
        QStringLiteral("EXDATE;TZID=\"Mitteleuropäische Zeit \":20251021T090000")));
    QVERIFY(written.contains(
        QStringLiteral("EXDATE;TZID=\"Mitteleuropäische Zeit \":20251118T090000")));
    QVERIFY(
        written.contains(QStringLiteral("RDATE;TZID=\"Mitteleuropäische Zeit \":20251030T090000")));
    // The instance is stored under 08:00 UTC, as checked above. In November the zone is one hour
    // ahead, so it is written as 09:00.
    QVERIFY(lines(unfolded(ICalParser::serializeEventToVCalendar(own[1])))
                .contains(QStringLiteral(
                    "RECURRENCE-ID;TZID=\"Mitteleuropäische Zeit \":20251111T090000")));

    const QList<Event> floating = read("floating-series.ics");
    QCOMPARE(floating.size(), 3);
    QCOMPARE(titlesOn(floating, QDate(2025, 4, 5)), QStringList { floating[1].title });
    Event walk = floating[0];
    // One exception is already in wall-clock form, the other is 07:30 on 3 May turned into UTC
    // with the zone of the machine. Both must come out as floating 07:30, whatever that zone is.
    walk.exception_dates = QStringLiteral(R"(["20250329T073000","%1"])")
                               .arg(QDateTime(QDate(2025, 5, 3), QTime(7, 30), Qt::LocalTime)
                                        .toUTC()
                                        .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
    for (const QString& text :
        { ICalParser::serializeEventToVCalendar(walk), ICalParser::updateEventText(walk) }) {
        const QStringList l = lines(text);
        QVERIFY2(l.contains(QStringLiteral("DTSTART:20250301T073000")), qPrintable(text));
        QVERIFY(l.contains(QStringLiteral("DTEND:20250301T083000")));
        QVERIFY(l.contains(QStringLiteral("RRULE:FREQ=WEEKLY;UNTIL=20260630T073000;BYDAY=SA")));
        QVERIFY(l.contains(QStringLiteral("EXDATE:20250329T073000")));
        QVERIFY(l.contains(QStringLiteral("EXDATE:20250503T073000")));
        QVERIFY(l.contains(QStringLiteral("RDATE:20251027T073000")));
        QVERIFY(!text.contains(QLatin1String("VTIMEZONE")));
    }
    QVERIFY(lines(ICalParser::serializeEventToVCalendar(floating[1]))
                .contains(QStringLiteral("RECURRENCE-ID:20250405T073000")));
    // A zone that named nothing was read as local time: floating it stays,
    // also when its stored text is sent as it came (a server refuses a TZID
    // without VTIMEZONE).
    QVERIFY(lines(ICalParser::updateEventText(floating[2]))
                .contains(QStringLiteral("DTSTART:20251020T091500")));
    const QString sent = ICalParser::addMissingTimeZones(floating[2].raw_icalendar);
    QVERIFY2(!sent.contains(QLatin1String("TZID")), qPrintable(sent));
    QVERIFY(lines(sent).contains(QStringLiteral("EXDATE:20251029T091500")));
    // Exactly three TZID parameters of 26 characters each may go, 78 in all. Any other change in
    // length would mean the stored text was touched elsewhere.
    QCOMPARE(sent.size(),
        floating[2].raw_icalendar.size() - 3 * qsizetype(strlen(";TZID=Customized Time Zone")));

    // RFC 5545 wants UNTIL to be of the same kind as DTSTART, so a series of dates needs a date
    // here. The other parts of the rule keep their order.
    const QList<Event> allDay = read("exchange-allday-until.ics");
    QVERIFY(lines(ICalParser::serializeEventToVCalendar(allDay[0]))
                .contains(QStringLiteral("RRULE:FREQ=DAILY;UNTIL=20260818;INTERVAL=1")));

    const QList<Event> blanks = read("byday-blanks.ics");
    QVERIFY(lines(ICalParser::updateEventText(blanks[0]))
                .contains(QStringLiteral(
                    "RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;UNTIL=20251107T070000Z")));

    // Here the zone is stored under its IANA name, unlike the one in exchange-own-rules.ics, which
    // is kept as its VTIMEZONE text.
    const QList<Event> bangkok = read("exchange-escaped-tzid.ics");
    QCOMPARE(bangkok[0].timezone, QStringLiteral("Asia/Bangkok"));
}

// Line folding counts bytes, so a fold can fall inside a character that takes several bytes in
// UTF-8. Such a character has to be put together again before decoding, or it would turn into
// replacement characters.
void TestICalInterop::foldedCharactersReadWhole()
{
    const QList<Event> events = ICalParser::parse(
        ICalParser::decodeBytes(readFile(fixturePath(QStringLiteral("folded-utf8.ics")))));
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().title, QStringLiteral("Café – Grüße aus Köln 🍰"));
    QCOMPARE(events.first().description, QStringLiteral("日本語"));
    // Written back, the long line is folded between characters only.
    Event e = events.first();
    // Mixes characters of three, four and two bytes, 90 + 12 + 60 = 162 bytes, so the line must be
    // folded more than once. The cakes are also surrogate pairs in a QString, which a fold must
    // not cut in half either.
    e.description = QString(30, QChar(0x65E5)) + QStringLiteral("🍰🍰🍰") + QString(30, QChar(0xE9));
    const QString text = ICalParser::serializeEventToVCalendar(e);
    // 75 is the limit RFC 5545 sets for a line, in bytes and without the line break, so the UTF-8
    // size is measured and not the number of characters.
    for (const QString& line : text.split(QLatin1String("\r\n")))
        QVERIFY2(line.toUtf8().size() <= 75, qPrintable(line));
    QCOMPARE(ICalParser::parse(ICalParser::decodeBytes(text.toUtf8())).first().description,
        e.description);
}

void TestICalInterop::taskEditKeepsTheStoredTodo()
{
    const QString stored
        = ICalParser::decodeBytes(readFile(fixturePath(QStringLiteral("task-rich.ics"))));
    const QList<Task> tasks = ICalParser::parseTasks(stored);
    QCOMPARE(tasks.size(), 1);
    // A copy is edited, so that the task as first read is still there for comparing the reminders
    // at the end.
    Task edited = tasks.first();
    edited.title = QStringLiteral("Book the big venue");
    edited.sequence += 1;
    const QString text = ICalParser::serializeTaskToVCalendar(edited);

    const QStringList errors = LibicalErrors::of(text);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ") + "\n" + text));
    // Properties that must come through an edit of title and sequence unchanged. Each is searched
    // with a line break on both sides, so a line with something added to it does not count, while
    // the order of the lines is left open.
    for (const char* kept : { "LOCATION:Town hall\\, room 2", "URL:https://tasks.example.com/t/42",
             "CLASS:CONFIDENTIAL", "ORGANIZER;CN=Sam:mailto:sam@example.com",
             "ATTENDEE;CN=Kim;PARTSTAT=NEEDS-ACTION:mailto:kim@example.com",
             "RELATED-TO;RELTYPE=CHILD:sub-task@example.com", "X-SERVER-COLOR:teal",
             "X-APPLE-SORT-ORDER:12345", "DESCRIPTION:Own reminder text",
             "TRIGGER;VALUE=DATE-TIME:20250611T070000Z", "TRIGGER;RELATED=END:PT1H",
             "CREATED:20250301T080000Z" })
        QVERIFY2(text.contains(QLatin1String("\r\n") + QLatin1String(kept) + QLatin1String("\r\n")),
            kept);
    // The new title must replace the stored SUMMARY and not be added beside it.
    QCOMPARE(text.count(QLatin1String("\r\nSUMMARY:")), 1);
    QVERIFY(text.contains(QLatin1String("\r\nSUMMARY:Book the big venue\r\n")));
    QVERIFY(!text.contains(QLatin1String("LAST-MODIFIED:20250302T080000Z")));
    // All three alarms stay in the text, although the list of reminders checked below has two
    // entries.
    QCOMPARE(text.count(QLatin1String("BEGIN:VALARM")), 3);

    // Read back by us and by Python: the same task and reminders, signs kept.
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath(QStringLiteral("task.ics")), text);
    const QJsonObject python = judge({ QStringLiteral("read"), path }).value(path).toObject();
    const QList<Task> again = ICalParser::parseTasks(text);
    QCOMPARE(again.size(), 1);
    QCOMPARE(again.first().title, edited.title);
    QCOMPARE(reminderMinutes(again.first().reminders), reminderMinutes(tasks.first().reminders));
    // Compares whole objects, unlike compareEvent, so an extra or absent key on either side fails
    // too.
    QCOMPARE(python.value("todos").toArray().first().toObject(), taskView(again.first()));
    // Minutes count backwards from the task's time, so the alarm with PT1H, one hour after the
    // end, is -60. Losing the sign would ring it two hours early.
    QCOMPARE(reminderMinutes(again.first().reminders), (QJsonArray { 30, -60 }));
}

// Runs the tests with a QCoreApplication and no GUI. The .moc file has to be included below
// because the Q_OBJECT class is declared in this .cpp file and not in a header.
QTEST_GUILESS_MAIN(TestICalInterop)
#include "tst_icalinterop.moc"
